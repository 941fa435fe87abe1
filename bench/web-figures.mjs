// The browser front end's figures (a measurement, not a test), each beside
// the same figure of a floor page (bench/floor-page: a plain static page with
// a 12-field form, written for the bench) in the same run: the bytes the
// first visit transfers (every response the server sends, gzip -9), the
// time from navigation to the page ready on a first visit (a fresh profile)
// and on a second one, and a keystroke to all results shown; medians.
// Usage (after tests/web/run.sh or scripts/build-web.sh and `npm ci` in
// tests/web): node bench/web-figures.mjs [DIST_DIR] [PORT] [VISITS]
//   DIST_DIR  the built page (dist/web); PORT 8183 (the floor page on the
//   next one); VISITS 5, each first and second visit measured so often
import {gzipSync} from 'node:zlib';
import {serveFolder, startBrowser, waitControlled, waitReady} from '../tests/web/kvalon-page.mjs';

const dist = process.argv[2] ?? 'dist/web';
const port = Number(process.argv[3] ?? 8183);
const visits = Number(process.argv[4] ?? 5);
const floorDir = new URL('floor-page/', import.meta.url).pathname;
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
// The least and the most of `values`, to tell how noisy a median is.
const spread = (values, digits = 0) =>
  `${Math.min(...values).toFixed(digits)} to ${Math.max(...values).toFixed(digits)}`;

// The figures of the page in `dir`, served on `port`; `worker`: whether it
// has a service worker, whose keeping of the page the first visit waits for.
async function figures(dir, port, worker) {
  const url = `http://127.0.0.1:${port}/`;
  let served = [];
  const server = await serveFolder(dir, port, (path, body) => served.push({path, body}));
  const result = {};
  try {
    // The first visit, cold, until the page is kept (a file sent twice
    // counts twice).
    const cold = await startBrowser();
    const page = await cold.browser.newPage();
    served = [];
    await page.goto(url);
    await waitReady(page);
    if (worker) await waitControlled(page);
    result.files = served.map(({path, body}) => ({path, raw: body.length,
                                                  gzip: gzipSync(body, {level: 9}).length}));
    result.raw = result.files.reduce((sum, f) => sum + f.raw, 0);
    result.gzip = result.files.reduce((sum, f) => sum + f.gzip, 0);
    await cold.close();

    // Navigation to the page ready, then its first keystroke to every
    // result shown.
    async function visit(browser) {
      const tab = await browser.newPage();
      await tab.evaluateOnNewDocument(instrument);
      await tab.goto(url);
      await waitReady(tab);
      await tab.evaluate(() => kvFigures.nextKey());
      await tab.keyboard.type('1');
      const key = await tab.evaluate(() => kvFigures.pending);
      const ready = await tab.evaluate(() => kvFigures.ready);
      await tab.close();
      return {ready, key};
    }
    result.first = [];
    for (let i = 0; i < visits; ++i) {
      const fresh = await startBrowser();
      result.first.push(await visit(fresh.browser));
      await fresh.close();
    }
    const warm = await startBrowser();
    try {
      const kept = await warm.browser.newPage();
      await kept.goto(url);
      await waitReady(kept);
      if (worker) await waitControlled(kept);
      await kept.close();
      result.again = [];
      for (let i = 0; i < visits; ++i) result.again.push(await visit(warm.browser));

      // Keystrokes: a 5 typed after "1", then taken back, in turn; each
      // changes every result field.
      const typing = await warm.browser.newPage();
      await typing.evaluateOnNewDocument(instrument);
      await typing.goto(url);
      await waitReady(typing);
      await typing.keyboard.type('1');
      result.keys = [];
      for (let i = 0; i < keystrokes; ++i) {
        await typing.evaluate(() => kvFigures.nextKey());
        await typing.keyboard.press(i % 2 ? 'Backspace' : '5');
        result.keys.push(await typing.evaluate(() => kvFigures.pending));
      }
    } finally {
      await warm.close();
    }
  } finally {
    server.close();
  }
  return result;
}

const kvalon = await figures(dist, port, true);
const floor = await figures(floorDir, port + 1, false);

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const ms = (values, digits = 0) => `${median(values).toFixed(digits)} ms`;
const ratio = (a, b) => `${(a / b).toFixed(2)}×`;
console.log(`files sent at the first visit: ${kvalon.files
  .map((f) => `${f.path} ${kb(f.gzip)}`).join(', ')}`);
console.log(`first visit, bytes transferred: ${kb(kvalon.gzip)} gzip -9 (${kb(kvalon.raw)} raw) ` +
            `vs ${kb(floor.gzip)} (${kb(floor.raw)} raw) for the floor page; goal 200 KB`);
for (const [name, key, goal] of [['first visit', 'first', 2.5], ['second visit', 'again', 2]]) {
  const ready = (r) => r[key].map((v) => v.ready);
  const shown = (r) => r[key].map((v) => v.ready + v.key);
  console.log(`${name}, navigation to ready: ${ms(ready(kvalon))} vs ${ms(ready(floor))} ` +
              `for the floor page, ${ratio(median(ready(kvalon)), median(ready(floor)))}; ` +
              `goal ${goal}× (the first typed value shown at ${ms(shown(kvalon))} vs ` +
              `${ms(shown(floor))}; medians of ${visits}, ready from ${spread(ready(kvalon))} ` +
              `vs ${spread(ready(floor))} ms)`);
}
console.log(`keystroke to all results shown: ${ms(kvalon.keys, 2)} vs ${ms(floor.keys, 2)} for ` +
            `the floor page, ${ratio(median(kvalon.keys), median(floor.keys))}; goal 1.5× ` +
            `(from ${spread(kvalon.keys, 2)} vs ${spread(floor.keys, 2)} ms; ` +
            `medians of ${keystrokes})`);
