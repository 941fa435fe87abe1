// After one visit the page works with its server gone: the service worker
// serves every file from its cache, and the page computes. The page is
// served here by a small server of this test's own, so it can be stopped.
import assert from 'node:assert/strict';
import {readFile} from 'node:fs/promises';
import {createServer} from 'node:http';
import {extname, join, normalize} from 'node:path';
import {test} from 'node:test';
import {
  clickValueField, cliRows, openPage, pickUnit, retype, settle, shownResults, startBrowser,
  waitReady,
} from './kvalon-page.mjs';

const dist = process.env.KVALON_WEB_DIST ?? 'dist/web';
const port = Number(process.env.KVALON_WEB_SPARE_PORT ?? 8182);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.css': 'text/css', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

function serve() {
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://x').pathname;
    const file = join(dist, normalize(path.endsWith('/') ? path + 'index.html' : path));
    try {
      const body = await readFile(file);
      response.writeHead(200, {'Content-Type': types[extname(file)] ?? 'application/octet-stream'});
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

test('after one visit the page loads and computes offline', async () => {
  const server = await serve();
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
