// The page installs as an app, and after one visit it works with its
// server gone: the service worker serves every file from its cache, and the
// page computes, a link to a value too. The first visit fetches each file
// once, 200 KB gzipped at most. A new build is announced in a bar, taken on
// its click, and replaces the cache. The page is served here by a server of
// this test's own, so it can be stopped.
import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';
import {test} from 'node:test';
import {
  clickTab, clickValueField, cliRows, openPage, pageReloaded, pickUnit, retype, serveFolder,
  settle, shownResults, shownScreen, startBrowser, waitControlled, waitReady,
} from './kvalon-page.mjs';

const dist = process.env.KVALON_WEB_DIST ?? 'dist/web';
const port = Number(process.env.KVALON_WEB_SPARE_PORT ?? 8182);
test('the page installs, and after one visit it loads and computes offline', async () => {
  const server = await serveFolder(dist, port);
  const run = await startBrowser();
  try {
    const url = `http://127.0.0.1:${port}/`;
    const page = await openPage(run.browser, url);
    assert.ok(await waitControlled(page), 'a service worker controls the page');
    const cdp = await page.createCDPSession();
    assert.deepEqual((await cdp.send('Page.getAppManifest')).errors, [], 'the manifest');
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, [],
                     'chromium would install the page as an app');

    await new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); });
    await assert.rejects(fetch(url), 'the server is gone');

    await page.reload();
    await waitReady(page);
    const fresh = await openPage(run.browser, url);
    for (const shown of [page, fresh]) {
      await pickUnit(shown, 'бар');
      await clickValueField(shown);
      await retype(shown, '3,5');
      const want = cliRows('pressure', '3,5', 'бар');
      assert.deepEqual(await settle(shown, shownResults, want), want);
      assert.deepEqual(shown.errors ?? [], []);
    }
    // A link to a value, offline.
    const linked = await openPage(run.browser, `${url}#power=2&unit=${encodeURIComponent('кВт')}`);
    const want = {value: '2', unit: 'кВт', rows: cliRows('power', '2', 'кВт')};
    assert.deepEqual(await settle(linked, shownScreen, want), want);
  } finally {
    await run.close();
    server.close();
  }
});

// What a first visit may transfer at most, each response gzipped as a
// server would send it: the page's size goal.
const firstVisitBudget = 200 * 1024;

test('the first visit fetches each file once, within its size, and the cache holds the page',
     async () => {
  const served = [];
  let transferred = 0;
  const server = await serveFolder(dist, port, (path, body) => {
    served.push(path);
    transferred += gzipSync(body, {level: 9}).length;
  });
  const run = await startBrowser();
  try {
    const page = await openPage(run.browser, `http://127.0.0.1:${port}/`);
    assert.ok(await waitControlled(page), 'a service worker controls the page');
    const cached = await page.evaluate(async () => {
      const names = [];
      for (const key of await caches.keys())
        for (const request of await (await caches.open(key)).keys())
          names.push(new URL(request.url).pathname);
      return names.sort();
    });
    // The icons, which the browser fetches by itself, are kept when the
    // worker finds them in the HTTP cache, else when first asked for.
    const icon = (f) => f.startsWith('icon-');
    const files = readdirSync(dist).filter((f) => f !== 'sw.js' && f !== 'index.html' && !icon(f))
      .map((f) => `/${f}`);
    assert.deepEqual(cached.filter((f) => !icon(f.slice(1))), ['/', ...files].sort(),
                     'every file of the page is kept');
    const twice = served.filter((path, i) => served.indexOf(path) !== i);
    assert.deepEqual(twice, [], `fetched more than once, of ${served.join(' ')}`);
    assert.ok(transferred <= firstVisitBudget,
              `${(transferred / 1024).toFixed(1)} KB gzipped transferred, of ${served.join(' ')}`);
  } finally {
    await run.close();
    server.close();
  }
});

// The page after a click on the new-version bar, and the cache names.
async function takeNewVersion(page) {
  const bar = await page.waitForSelector('#kv-update button', {visible: true, timeout: 15000});
  assert.equal(await bar.evaluate((b) => b.textContent), 'Доступна новая версия — обновить');
  const reloaded = await pageReloaded(page);
  await bar.click();
  await reloaded();
}

test('a new build is announced, taken on a click, and replaces the cache of the last one',
     async () => {
  const copy = mkdtempSync(join(tmpdir(), 'kvalon-build-'));
  cpSync(dist, copy, {recursive: true});
  let server = await serveFolder(copy, port);
  const run = await startBrowser();
  const cacheNames = async (page) => {
    await waitControlled(page);
    return page.evaluate(() => caches.keys());
  };
  try {
    const url = `http://127.0.0.1:${port}/`;
    const page = await openPage(run.browser, url);
    const [old] = await cacheNames(page);
    assert.match(old ?? '', /^kvalon-./, 'the first build\'s cache');
    assert.equal(await page.$('#kv-update'), null, 'no new version at the first visit');
    await clickTab(page, 'Площадь');
    await pickUnit(page, 'гектар');
    await clickValueField(page);
    await retype(page, '7,25');

    // The next build: another hash in the worker's cache name, and a
    // changed page, which must come from the server once.
    await new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); });
    const worker = join(copy, 'sw.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(old, `${old}0`));
    const served = [];
    server = await serveFolder(copy, port, (path) => served.push(path));
    // The user comes back, by the address the page showed.
    await page.waitForFunction(() => decodeURIComponent(location.hash) ===
                               '#area=7.25&unit=гектар');
    const link = await page.evaluate(() => location.href);
    await page.goto('about:blank');
    await page.goto(link);
    await waitReady(page);
    await takeNewVersion(page);
    assert.equal(await page.$eval('[role=tab][aria-selected=true]', (t) => t.textContent),
                 'Площадь', 'the new version opens on the tab shown');
    let names;
    for (let i = 0; i < 100; ++i) {
      names = await cacheNames(page);
      if (names.length === 1 && names[0] === `${old}0`) break;
      await new Promise((r) => setTimeout(r, 100));
    }
    assert.deepEqual(names, [`${old}0`]);
    assert.equal(await page.$('#kv-update'), null, 'the bar is gone with the old version');
    const twice = served.filter((path, i) => served.indexOf(path) !== i);
    assert.deepEqual(twice, [], `fetched more than once, of ${served.join(' ')}`);
    const want = cliRows('area', '7,25', 'гектар');
    assert.deepEqual(await settle(page, shownResults, want), want,
                     'what was typed is kept, on its tab');
  } finally {
    await run.close();
    server.close();
    rmSync(copy, {recursive: true, force: true});
  }
});
