// The layout for the finger: at a phone's sizes (and a desktop at 200 %)
// every shown control is at least 44 × 44 CSS pixels, no text is under
// 14 pixels and no field cuts its text, on every tab, in the page's menu
// and in both text windows; a tap on a result copies its whole number and
// says so, a long press shows the whole text; a new width switches the
// layout at once, keeping the focus and the values.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {
  clickMenuItem, clickTab, clickValueField, cliRows, pageUrl, pickUnit, retype, settle,
  sharedPage, shownElement, shownResults, waitReady,
} from './kvalon-page.mjs';

const page = await sharedPage();
await page.browserContext().overridePermissions(new URL(pageUrl).origin,
                                                 ['clipboard-read', 'clipboard-write']);

const phones = {
  '360 × 740': {width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
  '412 × 915': {width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true,
                hasTouch: true},
  'a desktop of 1024 at 200 %': {width: 512, height: 384, deviceScaleFactor: 2},
};

// What in the shown page is too small: controls under 44 × 44, texts under
// 14 px, fields whose text is wider than they are.
function faults() {
  const shown = (e) => e.checkVisibility() && !e.closest('[hidden]');
  const name = (e) => `${e.tagName.toLowerCase()} «${e.getAttribute('aria-label') ??
    (e.value || e.textContent).trim().slice(0, 24)}»`;
  const found = [];
  const dialog = [...document.querySelectorAll('[role=dialog]')].find(shown);
  const scope = dialog ?? document.body;
  for (const e of scope.querySelectorAll('button, input, select, textarea, [role=tab]')) {
    if (!shown(e) || e.type === 'file') continue;
    const box = e.getBoundingClientRect();
    if (box.width < 44 || box.height < 44)
      found.push(`${name(e)} ${box.width.toFixed(1)} × ${box.height.toFixed(1)}`);
    if (e.tagName === 'INPUT' && e.scrollWidth > e.clientWidth)
      found.push(`${name(e)} cut: ${e.scrollWidth} > ${e.clientWidth}`);
  }
  for (const e of scope.querySelectorAll('*')) {
    const hasText = [...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim()) ||
      e.tagName === 'INPUT' || e.tagName === 'SELECT' || e.tagName === 'TEXTAREA';
    if (!hasText || !shown(e)) continue;
    const size = parseFloat(getComputedStyle(e).fontSize);
    if (size < 14) found.push(`${name(e)} text ${size} px`);
  }
  return found;
}

// Values whose results run to 15 digits, or as long as the tab gives.
const longValue = {'Давление': '1234567,891', 'Площадь': '1234567,891'};

for (const [size, viewport] of Object.entries(phones)) {
  test(`${size}: every control is 44 × 44 or more, every text 14 px, no text cut`, async () => {
    await page.setViewport(viewport);
    const captions = await page.$$eval('[role=tab]', (tabs) => tabs.map((t) => t.textContent));
    for (const caption of captions) {
      await clickTab(page, caption);
      await clickValueField(page);
      await retype(page, longValue[caption] ?? '98765,4321');
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r))));
      assert.deepEqual(await page.evaluate(faults), [], `the tab ${caption}`);
    }
    // The tab strip lies above the value field, the results below it.
    const tops = await page.evaluate(() => ['[role=tablist]', 'input:not([readonly])']
      .map((s) => [...document.querySelectorAll(s)].find((e) => e.checkVisibility() &&
        !e.closest('[hidden]')).getBoundingClientRect().top));
    assert.ok(tops[0] < tops[1], 'the tab strip on top');

    await (await page.$('.kv-page-item')).click();
    assert.deepEqual(await page.evaluate(faults), [], 'the page\'s menu');
    const menu = await shownElement(page, '[role=menu]');
    const screen = await page.evaluate(() => [document.documentElement.clientWidth,
                                              document.documentElement.clientHeight]);
    const sheet = await menu.boundingBox();
    assert.deepEqual([sheet.x, sheet.y, sheet.width, sheet.height], [0, 0, ...screen],
                     'the menu on the whole screen');
    await (await menu.$('button[aria-label="Закрыть"]')).click();
    assert.equal(await menu.evaluate((m) => m.hidden), true, 'closed by its button');
    for (const item of ['О программе', 'Лицензионное соглашение']) {
      await clickMenuItem(page, item);
      const dialog = await shownElement(page, '[role=dialog]');
      assert.deepEqual(await page.evaluate(faults), [], item);
      const box = await dialog.boundingBox();
      assert.deepEqual([box.x, box.y, box.width, box.height], [0, 0, ...screen],
                       `${item}: the whole screen`);
      await (await dialog.$('button[aria-label="Закрыть"]')).click();
    }
  });
}

test('the tab strip scrolls to the tab a link or a key chooses', async () => {
  await page.setViewport(phones['360 × 740']);
  await waitReady(page);
  const seen = () => page.evaluate(() => {
    const strip = document.querySelector('[role=tablist]').getBoundingClientRect();
    const tab = document.querySelector('[role=tab][aria-selected=true]').getBoundingClientRect();
    return tab.left >= strip.left - 0.5 && tab.right <= strip.right + 0.5 ||
      JSON.stringify([strip.left, strip.right, tab.left, tab.right]);
  });
  assert.ok(await page.$eval('[role=tablist]', (s) => s.scrollWidth > s.clientWidth),
            'the tabs do not fit at 360 pixels');
  for (const [hash, caption] of [['power=1&unit=кВт', 'Мощность'],
                                 ['pressure=1&unit=бар', 'Давление']]) {
    await page.evaluate((h) => { location.hash = h; }, hash);
    await page.waitForFunction((c) => document.querySelector('[role=tab][aria-selected=true]')
      .textContent === c, {}, caption);
    assert.equal(await seen(), true, caption);
  }
  await (await page.$('[role=tab][aria-selected=true]')).focus();
  await page.keyboard.press('End');
  assert.equal(await seen(), true, 'End');
});

test('a tap on a result copies its whole number and says so; a long press shows it', async () => {
  await page.setViewport(phones['360 × 740']);
  await clickTab(page, 'Давление');
  await pickUnit(page, 'бар');
  await clickValueField(page);
  await retype(page, '1234567,891');
  const want = cliRows('pressure', '1234567,891', 'бар');
  assert.deepEqual(await settle(page, shownResults, want), want);
  const field = await shownElement(page, 'input[readonly][aria-label="мм.рт.ст."]');
  const box = await field.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  const toast = await page.waitForSelector('#kv-toast:not([hidden])');
  assert.equal(await toast.evaluate((n) => n.textContent),
               `Скопировано: ${want['мм.рт.ст.']}`);
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), want['мм.рт.ст.']);

  const other = await shownElement(page, 'input[readonly][aria-label="атм"]');
  const at = await other.boundingBox();
  await page.touchscreen.touchStart(at.x + 20, at.y + at.height / 2);
  await new Promise((r) => setTimeout(r, 800));
  await page.touchscreen.touchEnd();
  await page.waitForFunction((text) => document.getElementById('kv-toast')?.textContent === text,
                             {timeout: 3000}, `атм: ${want['атм']}`);
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), want['мм.рт.ст.'],
               'a long press copies nothing');
});

test('a new width switches the layout at once, keeping the focus and the values', async () => {
  await page.setViewport(phones['360 × 740']);
  await clickTab(page, 'Площадь');
  await clickValueField(page);
  await retype(page, '42,5');
  const results = await shownResults(page);
  const layout = () => page.evaluate(async () => ({
    frame: await new Promise((r) => requestAnimationFrame(() => setTimeout(r))),
    narrow: getComputedStyle(document.documentElement).getPropertyValue('--kv-narrow').trim(),
    width: document.querySelector('.kv-main').getBoundingClientRect().width,
    focused: document.activeElement.getAttribute('aria-label'),
    value: document.activeElement.value,
  }));
  const phone = await layout();
  assert.deepEqual([phone.narrow, phone.value], ['1', '42.5']);
  // Turned on its side, and a wider window (the same device: puppeteer
  // loads the page again when touch or the mobile flag change).
  for (const turn of [{width: 740, height: 360}, {width: 1024, height: 768}]) {
    const viewport = {...phones['360 × 740'], ...turn};
    await page.setViewport(viewport);
    const wide = await layout();
    assert.deepEqual([wide.narrow, wide.width, wide.focused, wide.value],
                     ['', 464, phone.focused, '42.5'], `${viewport.width} wide`);
  }
  await page.setViewport(phones['412 × 915']);
  assert.deepEqual(await layout(), {...phone, width: 412});
  assert.deepEqual(await shownResults(page), results);
});

// The further tab on a phone: its list of quantities stands right under the
// value and its unit, above the results it changes, and Tab goes through
// the controls in the order they are seen; a wide window has the window's
// own order (and Tab order) again.
test('the further tab: the list of quantities above the results, Tab as they are seen',
     async () => {
  const wide = {...phones['360 × 740'], width: 1024, height: 768};
  const childOrder = () => page.evaluate(async () => {
    await new Promise((r) => requestAnimationFrame(() => setTimeout(r)));  // laid out again
    return [...document.querySelectorAll('.kv-main > .kv-client > *')]
      .map((e) => `${e.className} ${e.getAttribute('aria-label')}`);
  });
  await page.setViewport(wide);
  await clickTab(page, 'Другие');
  const windowOrder = await childOrder();

  await page.setViewport(phones['360 × 740']);
  await childOrder();
  const tops = await page.$$eval('.kv-main > .kv-client input, .kv-main > .kv-client select',
    (elements) => Object.fromEntries(elements
      .filter((e) => e.checkVisibility() && !e.closest('[hidden]'))
      .map((e) => [e.readOnly ? `result ${e.getAttribute('aria-label')}`
                              : e.getAttribute('aria-label'), e.getBoundingClientRect().top])));
  const choice = tops['Выбор величины'];
  const results = Object.entries(tops).filter(([name]) => name.startsWith('result '));
  assert.ok(results.length > 0, JSON.stringify(tops));
  assert.ok(tops['Единица измерения'] < choice, JSON.stringify(tops));
  for (const [name, top] of results) assert.ok(choice < top, `${name} at ${top}, the list at ${choice}`);

  await clickValueField(page);
  const visited = [];
  for (let i = 0; i <= results.length + 1; ++i) {
    visited.push(await page.evaluate(() => ({
      label: document.activeElement.getAttribute('aria-label'),
      top: document.activeElement.getBoundingClientRect().top + window.scrollY,
    })));
    await page.keyboard.press('Tab');
  }
  assert.deepEqual(visited.slice(0, 3).map((v) => v.label),
                   ['Значение', 'Единица измерения', 'Выбор величины']);
  for (let i = 1; i < visited.length; ++i)
    assert.ok(visited[i - 1].top < visited[i].top, JSON.stringify(visited));

  await page.setViewport(wide);
  assert.deepEqual(await childOrder(), windowOrder);
});
