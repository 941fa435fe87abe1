// Included in every program built for WebAssembly (cmake/wasm32-emscripten.cmake):
// the program sees the environment Node was started with, as a native
// program sees its own, instead of emscripten's made-up one (its USER,
// LOGNAME, PATH, PWD, HOME, LANG and _ are dropped unless Node has them).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  ['USER', 'LOGNAME', 'PATH', 'PWD', 'HOME', 'LANG', '_'].forEach(function(name) {
    ENV[name] = undefined;
  });
  Object.assign(ENV, process.env);
});
