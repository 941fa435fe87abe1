// The page's address carries what it shows («#pressure=2.5&unit=бар»): a
// link opens a fresh profile on that tab, value and unit, with kvalon-cli's
// results; a link pasted over an open page shows what it names; a link that
// names no quantity, no number or no unit of its list changes nothing, not
// a byte of save.ft.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {
  clickTab, clickValueField, cliRows, openPage, pageUrl, pickUnit, retype, sectionValue, settle,
  shownScreen, startBrowser, storedFiles, waitReady,
} from './kvalon-page.mjs';

const selectedTab = (page) => page.$eval('[role=tab][aria-selected=true]', (t) => t.textContent);
const address = (page) => page.evaluate(() => decodeURIComponent(location.hash));

// Links and what a fresh profile shows for each.
const links = [
  {hash: 'pressure=2.5&unit=кПа', tab: 'Давление', screen: 'pressure', value: '2.5', unit: 'кПа'},
  {hash: 'temperature=-40&unit=градус+Фаренгейта', tab: 'Температура', screen: 'temperature',
   value: '-40', unit: 'градус Фаренгейта'},
  {hash: 'area=1234567,891&unit=квадратный+метр&from=mail', tab: 'Площадь', screen: 'area',
   value: '1234567.891', unit: 'квадратный метр'},
  {hash: 'unit=МВт&power=0.125', tab: 'Мощность', screen: 'power', value: '0.125', unit: 'МВт'},
  // A further quantity by its name: the tab «Другие» on it.
  {hash: 'mass=2&unit=фунт', tab: 'Другие', screen: 'mass', value: '2', unit: 'фунт'},
];

for (const link of links) {
  test(`a link #${link.hash} opens a fresh profile on it`, async () => {
    const run = await startBrowser();
    try {
      const page = await openPage(run.browser, `${pageUrl}#${encodeURI(link.hash)}`);
      assert.equal(await selectedTab(page), link.tab);
      const want = {value: link.value, unit: link.unit,
                    rows: cliRows(link.screen, link.value.replace('.', ','), link.unit)};
      assert.deepEqual(await settle(page, shownScreen, want), want);
      assert.equal(await page.evaluate(() => document.activeElement.readOnly), false,
                   'the focus in the value field');
      assert.equal(await address(page),
                   `#${link.screen}=${link.value}&unit=${link.unit.replace(' ', '+')}`);
      assert.deepEqual(page.errors ?? [], []);
    } finally {
      await run.close();
    }
  });
}

test('the address follows the tab, the unit and the value typed', async () => {
  const run = await startBrowser();
  try {
    const page = await openPage(run.browser);
    await clickTab(page, 'Мощность');
    await pickUnit(page, 'кВт');
    await clickValueField(page);
    await retype(page, '7,5');
    await page.waitForFunction(() => decodeURIComponent(location.hash) === '#power=7.5&unit=кВт');
    const history = await page.evaluate(() => history.length);
    await clickTab(page, 'Давление');
    await page.waitForFunction(() => location.hash.startsWith('#pressure='));
    assert.equal(await page.evaluate(() => history.length), history, 'no step added to history');

    // Pasted over the open page's address.
    await page.evaluate(() => { location.hash = 'temperature=100&unit=градус Цельсия'; });
    const want = {value: '100', unit: 'градус Цельсия',
                  rows: cliRows('temperature', '100', 'градус Цельсия')};
    assert.deepEqual(await settle(page, shownScreen, want), want);
    assert.equal(await selectedTab(page), 'Температура');
  } finally {
    await run.close();
  }
});

test('a bad link is passed by and changes nothing in save.ft', async () => {
  const run = await startBrowser();
  try {
    const page = await openPage(run.browser);
    await clickValueField(page);
    await retype(page, '3');
    const saved = async (p) => sectionValue((await storedFiles(p))['kvalon:/save.ft'] ??
                                            Buffer.alloc(0), 'savedate');
    assert.equal(await settle(page, saved, '3'), '3');
    const stored = await storedFiles(page);
    const shown = await shownScreen(page);
    for (const hash of ['pressure=abc&unit=бар', 'pressure=2&unit=фунт', 'pressure=2',
                        'temperature=2&unit=F', 'temperature=2&unit=бар',
                        'pressure=&unit=бар', 'pressure=-&unit=бар', 'pressure=2e&unit=бар',
                        'volume=2&unit=бар',
                        'unit=бар', 'pressure=1%2C2%2C3&unit=бар', '%E0%A0=1&unit=%',
                        'pressure=2%0A3&unit=бар', '']) {
      await page.evaluate((h) => { location.hash = h; }, hash);
      await page.evaluate(() => new Promise((r) => setTimeout(r, 50)));
      assert.deepEqual(await shownScreen(page), shown, hash);
      assert.deepEqual(await storedFiles(page), stored, hash);
      const fresh = await openPage(run.browser, `${pageUrl}#${hash}`);
      assert.deepEqual(await storedFiles(fresh), stored, `${hash}, a new window`);
      assert.deepEqual(fresh.errors ?? [], []);
      await fresh.close();
    }
    assert.deepEqual(page.errors ?? [], []);
  } finally {
    await run.close();
  }
});

test('a reload starts on save.ft, not on an address that may lag behind it', async () => {
  const run = await startBrowser();
  try {
    const page = await openPage(run.browser, `${pageUrl}#${encodeURI('area=25&unit=гектар')}`);
    const want = {value: '25', unit: 'гектар', rows: cliRows('area', '25', 'гектар')};
    assert.deepEqual(await settle(page, shownScreen, want), want);
    await page.evaluate(() => history.replaceState(null, '', '#area=9&unit=ар+(сотка)'));
    await page.reload();
    await waitReady(page);
    await clickTab(page, 'Площадь');
    assert.deepEqual(await settle(page, shownScreen, want), want);
  } finally {
    await run.close();
  }
});
