// After one visit the page works with its server gone: the service worker
// serves every file from its cache, and the page computes. The page is
// served here by a server of this test's own, so it can be stopped.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {
  clickValueField, cliRows, openPage, pickUnit, retype, serveFolder, settle, shownResults,
  startBrowser, waitReady,
} from './kvalon-page.mjs';

const dist = process.env.KVALON_WEB_DIST ?? 'dist/web';
const port = Number(process.env.KVALON_WEB_SPARE_PORT ?? 8182);
test('after one visit the page loads and computes offline', async () => {
  const server = await serveFolder(dist, port);
  const run = await startBrowser();
  try {
    const url = `http://127.0.0.1:${port}/`;
    const page = await openPage(run.browser, url);
    const controlled = await page.evaluate(async () => {
      for (let i = 0; !navigator.serviceWorker.controller && i < 200; ++i)
        await new Promise((r) => setTimeout(r, 50));
      return Boolean(navigator.serviceWorker.controller);
    });
    assert.ok(controlled, 'a service worker controls the page');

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
