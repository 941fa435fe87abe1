// The browser front end's figures (a measurement, not a test): the page's
// transfer size compressed, the time from navigation to the first typed
// value shown, and a keystroke to all results shown, from a local server.
// Usage (after tests/web/run.sh or scripts/build-web.sh and `npm ci` in
// tests/web): node bench/web-figures.mjs [DIST_DIR] [PORT]
//   DIST_DIR  the built page (dist/web); PORT 8183
import {gzipSync} from 'node:zlib';
import {serveFolder, startBrowser, waitControlled, waitReady} from '../tests/web/kvalon-page.mjs';

const dist = process.argv[2] ?? 'dist/web';
const port = Number(process.argv[3] ?? 8183);
const url = `http://127.0.0.1:${port}/`;
const keystrokes = 50;

// Installed in every document before its own scripts: the moment the page
// says it is ready, and a way to time a keystroke to the moment every
// shown result field has a new text. The time starts when the browser
// begins to put the typed character in (beforeinput: under puppeteer the
// key's press and its character arrive as two commands, so keydown would
// count the driver's round trip) and is taken at the end of the input
// event (after the page's own handler), else polled between tasks.
function instrument() {
  window.kvFigures = {};
  new MutationObserver(() => {
    if (document.documentElement.dataset.kvReady === '1' && !kvFigures.ready)
      kvFigures.ready = performance.now();
  }).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-kv-ready']});
  kvFigures.nextKey = () => {
    const fields = [...document.querySelectorAll('input[type=text][readonly]')]
      .filter((e) => e.checkVisibility() && !e.closest('[hidden]') &&
                     e.getAttribute('aria-label') !== 'Дисплей калькулятора');
    const before = fields.map((f) => f.value);
    kvFigures.pending = new Promise((resolve, reject) => {
      const tick = new MessageChannel();
      let pressed;
      const check = () => {
        if (fields.every((f, i) => f.value !== before[i])) resolve(performance.now() - pressed);
        else if (performance.now() - pressed > 2000) reject(new Error('results unchanged'));
        else tick.port1.postMessage(0);
      };
      tick.port2.onmessage = check;
      addEventListener('beforeinput', () => { pressed = performance.now(); },
                       {capture: true, once: true});
      addEventListener('input', check, {once: true});
    });
  };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Every file the server sends, as often as it sends it.
let served = [];
const server = await serveFolder(dist, port, (path, body) => served.push({path, body}));
const run = await startBrowser();
try {
  // The first visit, cold, until the service worker has kept the page:
  // every response the server sent (the page's and the worker's, a file
  // sent twice counted twice), gzip -9.
  const page = await run.browser.newPage();
  await page.evaluateOnNewDocument(instrument);
  served = [];
  await page.goto(url);
  await waitReady(page);
  await waitControlled(page);
  let raw = 0;
  let compressed = 0;
  const files = [];
  for (const {path, body} of served) {
    const size = gzipSync(body, {level: 9}).length;
    raw += body.length;
    compressed += size;
    files.push(`${path} ${(size / 1024).toFixed(1)} KB`);
  }
  await page.close();

  // Navigation to the first typed value shown, on a second visit and on a
  // first one (a fresh profile: nothing cached, no service worker): the
  // moment the page is ready plus its first keystroke's time to every
  // result shown, which is when a user typing at once sees the value (the
  // wall time to it here also counts this script's own round trips).
  async function firstValue(browser) {
    const visit = await browser.newPage();
    await visit.evaluateOnNewDocument(instrument);
    await visit.goto(url);
    await waitReady(visit);
    await visit.evaluate(() => kvFigures.nextKey());
    await visit.keyboard.type('1');
    const key = await visit.evaluate(() => kvFigures.pending);
    const ready = await visit.evaluate(() => kvFigures.ready);
    const parts = await visit.evaluate(() => ({
      loaded: performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd,
      wasm: performance.getEntriesByName(new URL('kvalon.wasm', location).href)[0]?.responseEnd,
      started: performance.getEntriesByName('kvalon-run')[0]?.startTime,  // WebAssembly ready
    }));
    await visit.close();
    return {ready, key, ...parts};
  }
  const again = await firstValue(run.browser);
  const cold = await startBrowser();
  const first = await firstValue(cold.browser);
  await cold.close();

  // Keystrokes: a 5 typed after "1", then taken back, in turn; each changes
  // every result field.
  const typing = await run.browser.newPage();
  await typing.evaluateOnNewDocument(instrument);
  await typing.goto(url);
  await waitReady(typing);
  await typing.keyboard.type('1');
  const times = [];
  for (let i = 0; i < keystrokes; ++i) {
    await typing.evaluate(() => kvFigures.nextKey());
    await typing.keyboard.press(i % 2 ? 'Backspace' : '5');
    times.push(await typing.evaluate(() => kvFigures.pending));
  }

  console.log(`files sent at the first visit: ${files.join(', ')}`);
  console.log(`transfer size: ${(compressed / 1024).toFixed(1)} KB gzip -9 ` +
              `(${(raw / 1024).toFixed(1)} KB raw); goal 300 KB`);
  for (const [name, visit] of [['first visit', first], ['second visit', again]]) {
    console.log(`${name}: ready ${visit.ready.toFixed(0)} ms after navigation, the first ` +
                `typed value shown ${visit.key.toFixed(1)} ms later: ` +
                `${(visit.ready + visit.key).toFixed(0)} ms; goal 300 ms (the document loaded at ` +
                `${visit.loaded.toFixed(0)} ms, kvalon.wasm at ${visit.wasm?.toFixed(0)} ms, ` +
                `the program started at ${visit.started?.toFixed(0)} ms)`);
  }
  console.log(`keystroke to all results shown: median ${median(times).toFixed(2)} ms, ` +
              `max ${Math.max(...times).toFixed(2)} ms over ${keystrokes}; goal 2 ms`);
} finally {
  await run.close();
  server.close();
}
