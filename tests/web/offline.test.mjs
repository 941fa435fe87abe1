// The page installs as an app, and after one visit it works with its
// server gone: the service worker serves every file from its cache, and the
// page computes. A new build
// replaces the cache. The page is served here by a server of this test's
// own, so it can be stopped.
import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';
import {
  clickValueField, cliRows, openPage, pickUnit, retype, serveFolder, settle, shownResults,
  startBrowser, waitControlled, waitReady,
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
  } finally {
    await run.close();
    server.close();
  }
});

test('a new build replaces the cache of the last one', async () => {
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

    // The next build: another hash in the worker's cache name.
    await new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); });
    const worker = join(copy, 'sw.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(old, `${old}0`));
    server = await serveFolder(copy, port);
    await page.reload();
    await waitReady(page);
    let names;
    for (let i = 0; i < 100; ++i) {
      names = await cacheNames(page);
      if (names.length === 1 && names[0] === `${old}0`) break;
      await new Promise((r) => setTimeout(r, 100));
    }
    assert.deepEqual(names, [`${old}0`]);
  } finally {
    await run.close();
    server.close();
    rmSync(copy, {recursive: true, force: true});
  }
});
