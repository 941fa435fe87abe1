// The page in English: chosen by the browser's languages, every text of
// the window and of the page itself without a Cyrillic letter (but the
// maker's name), and the menu item that switches at once, keeping the
// typed values, and is kept in save.ft.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {
  clickMenuItem, clickTab, sectionValue, shownValueField, startBrowser, storedFiles, waitReady,
  pageUrl,
} from './kvalon-page.mjs';

const cyrillic = /[\u0400-\u04FF]/;
const makersName = 'Сталвер';

// A page whose browser speaks `languages`, ready.
async function pageSpeaking(browser, languages) {
  const page = await browser.newPage({type: 'window'});
  page.alerts = [];
  page.on('dialog', async (dialog) => {
    page.alerts.push(dialog.message());
    await dialog.dismiss();
  });
  page.on('pageerror', (error) => { page.errors = [...(page.errors ?? []), error.message]; });
  await page.evaluateOnNewDocument((list) => {
    Object.defineProperty(navigator, 'languages', {get: () => list});
    Object.defineProperty(navigator, 'language', {get: () => list[0]});
  }, languages);
  await page.goto(pageUrl);
  await waitReady(page);
  return page;
}

// Every text the page shows or names: what is drawn, the names a screen
// reader gives, the tips, the page's title.
function pageTexts(page) {
  return page.evaluate(() => {
    const texts = [document.title];
    for (const el of document.querySelectorAll('body *')) {
      if (el.closest('noscript')) continue;
      for (const name of ['aria-label', 'title', 'placeholder'])
        if (el.hasAttribute(name)) texts.push(el.getAttribute(name));
      for (const node of el.childNodes)
        if (node.nodeType === Node.TEXT_NODE && node.textContent.trim()) texts.push(node.textContent);
      if (el instanceof HTMLInputElement && el.value) texts.push(el.value);
      if (el instanceof HTMLOptionElement) texts.push(el.textContent);
    }
    return texts;
  });
}

const notRussian = (texts) => texts.filter((t) => cyrillic.test(t.replaceAll(makersName, '')));

test('an English browser gets the page in English; the menu item switches both ways', async () => {
  const run = await startBrowser();
  try {
    const page = await pageSpeaking(run.browser, ['de-DE', 'en-US', 'ru']);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    assert.ok((await page.title()).startsWith('Kvalon'));
    assert.deepEqual(notRussian(await pageTexts(page)), [], 'no Cyrillic on the pressure tab');
    for (const caption of ['Temperature', 'Area', 'Power']) {
      await clickTab(page, caption);
      assert.deepEqual(notRussian(await pageTexts(page)), [], `no Cyrillic on ${caption}`);
    }
    await clickTab(page, 'Pressure');
    await page.keyboard.type('2.5');
    await clickMenuItem(page, 'RU');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'ru');
    assert.ok((await page.title()).startsWith('Квалон'));
    assert.equal((await shownValueField(page)).value, '2.5', 'the typed value is kept');
    await clickMenuItem(page, 'EN');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    assert.deepEqual(notRussian(await pageTexts(page)), [], 'English again');
    const stored = Object.values(await storedFiles(page));
    assert.equal(sectionValue(stored[0], 'language'), 'en', 'the choice is kept in save.ft');
    assert.deepEqual(page.alerts, []);
    assert.deepEqual(page.errors ?? [], []);
  } finally {
    await run.close();
  }
});

test('a browser that speaks Russian before English gets the page in Russian', async () => {
  const run = await startBrowser();
  try {
    const page = await pageSpeaking(run.browser, ['uk', 'ru-RU', 'en']);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'ru');
    assert.ok((await page.title()).startsWith('Квалон'));
    const stored = Object.values(await storedFiles(page));
    for (const file of stored) assert.equal(sectionValue(file, 'language'), undefined);
  } finally {
    await run.close();
  }
});
