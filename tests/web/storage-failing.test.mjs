// The browser's storage failing under the page: full, or refused to the
// site altogether. No alert: a notice in the page, naming the browser's
// storage, stays while changes are not stored; «Скачать save.ft» gives what
// the screens show all the while; once the storage takes them again, they
// are stored and the notice goes.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {
  clickValueField, downloadSaveFile, openPage, pageUrl, retype, sectionValue, shownValueField,
  startBrowser, storedFiles, waitReady,
} from './kvalon-page.mjs';

let run;
before(async () => { run = await startBrowser(); });
after(async () => { await run.close(); });

// The notice's text, or null while it is hidden.
function noticeText(page) {
  return page.evaluate(() => {
    const notice = document.getElementById('kv-notice');
    return notice.hidden ? null : notice.querySelector('p').textContent;
  });
}

async function waitForNotice(page, shown, timeout = 10000) {
  await page.waitForFunction((s) => document.getElementById('kv-notice').hidden !== s,
                             {timeout}, shown);
}

// Fills the page's storage to the last character, with an item of its own.
function fillStorage(page) {
  return page.evaluate(() => {
    let filler = '';
    for (let size = 1 << 20; size > 0; size >>= 1) {
      for (;;) {
        try {
          localStorage.setItem('filler', filler + 'x'.repeat(size));
          filler += 'x'.repeat(size);
        } catch {
          break;
        }
      }
    }
  });
}

function emptyFiller(page) {
  return page.evaluate(() => localStorage.removeItem('filler'));
}

function storedValue(files, section) {
  return sectionValue(files['kvalon:/save.ft'] ?? Buffer.alloc(0), section);
}

test('a full storage: a notice until the values are stored, the download has them', async () => {
  const page = await openPage(run.browser);
  await clickValueField(page);
  await retype(page, '12');
  assert.equal(storedValue(await storedFiles(page), 'savedate'), '12');
  await fillStorage(page);

  await retype(page, '345');
  await waitForNotice(page, true);
  const text = await noticeText(page);
  assert.match(text, /хранилище браузера/, text);
  assert.doesNotMatch(text, /диск/, text);
  assert.match(text, /Скачать save\.ft/, text);
  assert.notEqual(storedValue(await storedFiles(page), 'savedate'), '345', 'not stored yet');
  const downloaded = await downloadSaveFile(page, run.downloads);
  assert.equal(sectionValue(downloaded, 'savedate'), '345', 'the download has what is shown');
  await clickValueField(page);
  await page.keyboard.press('End');
  await page.keyboard.type('6');
  await new Promise((r) => setTimeout(r, 1500));  // tried again meanwhile, in vain
  assert.notEqual(await noticeText(page), null, 'still not stored');
  assert.deepEqual(page.alerts, [], 'no alert');

  await emptyFiller(page);  // room again: the next try stores it, with no key typed
  await waitForNotice(page, false);
  assert.equal(storedValue(await storedFiles(page), 'savedate'), '3456');
  await page.reload();
  await waitReady(page);
  assert.equal((await shownValueField(page)).value, '3456', 'shown again after the reload');
  assert.deepEqual(page.alerts, []);
  await page.close();
});

test('storage refused to the site: a notice, no alert, and a download with the values',
     async () => {
  const page = await run.browser.newPage({type: 'window'});
  page.alerts = [];
  page.on('dialog', async (dialog) => {
    page.alerts.push(dialog.message());
    await dialog.dismiss();
  });
  // As a browser that blocks the site's data: every use of localStorage throws.
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('The site may not keep data.', 'SecurityError'); },
    });
  });
  for (const visit of ['first', 'second']) {
    if (visit === 'first') await page.goto(pageUrl);
    else await page.reload();
    await waitReady(page);
    await clickValueField(page);
    await retype(page, '77');
    await waitForNotice(page, true);
    const text = await noticeText(page);
    assert.match(text, /браузер не даёт этой странице хранить данные/, text);
    const downloaded = await downloadSaveFile(page, run.downloads);
    assert.equal(sectionValue(downloaded, 'savedate'), '77', `${visit} visit: ${downloaded}`);
    assert.deepEqual(page.alerts, [], `${visit} visit: no alert`);
  }
  await page.close();
});
