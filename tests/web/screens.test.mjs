// Every screen shows kvalon-cli's digits: a value typed in a unit picked
// from the list gives, in every shown result field, the text kvalon-cli
// prints for the same value and unit. The calculator's buttons and keys
// compute as kvalon-cli's calculator. And the rest of the window: the focus
// after a tab switch, the Tab order, the tab strip's keys, the text windows,
// the link.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';
import {
  byRole, calculatorKeyName, clickMenuItem, clickTab, clickValueField, cliCalculator, cliRows,
  cliUnits, focusedLabel, pickUnit, retype, screenOfTab, settle, sharedPage, shownElement,
  shownResults, shownValueField, tabCaptions,
} from './kvalon-page.mjs';

// Per tab: value and unit pairs, typed in this order. Commas, exponents, signs,
// digits past the shown precision and the list's first and last units.
const cases = {
  'Давление': [['2,5', 'кПа'], ['-1e-3', 'мм.рт.ст.'], ['123456789', 'атм'], ['0', 'бар']],
  'Температура': [['-40', 'градус Фаренгейта'], ['0', 'градус Кельвина'],
                  ['36,6', 'градус Цельсия'], ['100', 'градус Реомюра']],
  'Площадь': [['1', 'гектар'], ['0,5', 'квадратный миллиметр'], ['1e6', 'ар (сотка)']],
  'Мощность': [['1e3', 'кВт'], ['7', 'Гкал/час'], ['0,001', 'кал/сек'], ['42', 'кДж/час']],
  'Другие': [['2,5', 'м'], ['1', 'мор. миля'], ['12', 'дюйм']],
};

const page = await sharedPage();

for (const caption of tabCaptions) {
  test(`${caption}: every result field shows kvalon-cli's text`, async () => {
    await clickTab(page, caption);
    const list = await shownElement(page, 'select');
    assert.deepEqual(await list.evaluate((l) => [...l.options].map((o) => o.text)),
                     cliUnits(screenOfTab[caption]), 'the unit list');
    for (const [value, unit] of cases[caption]) {
      await pickUnit(page, unit);
      await clickValueField(page);
      await retype(page, value);
      const want = cliRows(screenOfTab[caption], value, unit);
      assert.deepEqual(await settle(page, shownResults, want), want, `${value} ${unit}`);
    }
    assert.deepEqual(page.alerts, []);
  });
}

test('a tab switch puts the focus in the value field, which asks for a decimal keypad',
     async () => {
  for (const caption of [...tabCaptions.slice(1), tabCaptions[0]]) {
    await clickTab(page, caption);
    assert.equal(await focusedLabel(page), (await shownValueField(page)).label, caption);
    assert.equal(await page.evaluate(() => document.activeElement.inputMode), 'decimal');
  }
});

// The accessible names Tab goes through from the menu bar: the keyboard
// table every front end follows (tests/widgets/keyboard-table.txt), but for
// the tab strip, which in the page comes first, before the panel it chooses;
// it is one stop, named as the strip. The value field and the unit list are
// named as what they are, the calculator's signs by their tips.
const keyName = calculatorKeyName;
const menuOrder = ['О программе', 'Лицензионное соглашение', 'Множители: точные', 'EN', 'save.ft'];
const keyboardTable = readFileSync(new URL('../widgets/keyboard-table.txt', import.meta.url),
                                   'utf8')
  .split('\n').filter((line) => line !== '' && !line.startsWith('#'))
  .map((line) => line.split('\t'));
const readingOrders = Object.fromEntries(keyboardTable.filter(([kind]) => kind === 'order')
  .map(([, caption, value, unit, ...rest]) => {
    const strip = rest.at(-1);
    assert.deepEqual([value, unit], ['Ввод исходных данных', 'Ввод исходных данных'], caption);
    return [caption, [...menuOrder, strip, 'Значение', 'Единица измерения',
                      ...rest.slice(0, -1).map(keyName)]];
  }));

const focusedName = () => page.evaluate(() => {
  const e = document.activeElement;
  const named = e.getAttribute('role') === 'tab' ? e.closest('[role=tablist]') : e;
  return named.getAttribute('aria-label') ?? named.textContent.trim();
});

test('Tab goes through the window in reading order, the tab strip first', async () => {
  for (const [caption, order] of Object.entries(readingOrders)) {
    await clickTab(page, caption);
    await (await byRole(page, 'menuitem', menuOrder[0])).focus();
    const names = [];
    for (const _ of order) {
      names.push(await focusedName());
      await page.keyboard.press('Tab');
    }
    assert.deepEqual(names, order, caption);
    // Back from the value field: the chosen tab, one stop away.
    await clickValueField(page);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-selected')),
                 'true', `${caption}: Shift+Tab from the value field`);
  }
});

test('the arrow keys, Home and End on the tab strip switch tabs', async () => {
  const selected = () => page.$eval('[role=tab][aria-selected=true]',
                                    (t) => t.getAttribute('aria-label') ?? t.textContent.trim());
  await clickTab(page, 'Давление');
  for (const [key, want] of [['ArrowRight', 'Температура'], ['ArrowRight', 'Площадь'],
                             ['End', 'Другие'], ['ArrowLeft', 'Мощность'],
                             ['Home', 'Давление']]) {
    await (await byRole(page, 'tab', await selected())).focus();
    await page.keyboard.press(key);
    await page.waitForFunction((w) => {
      const t = document.querySelector('[role=tab][aria-selected=true]');
      return (t.getAttribute('aria-label') ?? t.textContent.trim()) === w;
    }, {timeout: 2000}, want).catch(() => {});
    assert.equal(await selected(), want, key);
  }
});

// The temperature and area tabs show the same calculator: kvalon-cli is
// given every key pressed so far.
test('the calculator\'s buttons and keys compute and complain as kvalon-cli calc', async () => {
  const pressed = [];
  const calculator = () => page.evaluate(() => ({
    display: document.querySelector('input[aria-label="Дисплей калькулятора"]').value,
    first: document.querySelector('[aria-label="Первое число"]').textContent.trim(),
  }));
  const expectShows = async (keys, what) => {
    pressed.push(...keys);
    const {display, first} = cliCalculator(pressed);
    assert.deepEqual(await settle(page, calculator, {display, first}), {display, first}, what);
  };
  for (const [caption, keys] of [['Температура', ['1', '2', '+', '3', '*', '4', '=']],
                                 ['Площадь', ['1', '/', '3', '=']],
                                 ['Площадь', ['CE', '7', '.', '5', '-', '9', '=']]]) {
    await clickTab(page, caption);
    for (const key of keys) await (await byRole(page, 'button', keyName(key))).click();
    await expectShows(keys, `${caption}: ${keys.join(' ')}`);
  }
  // The keyboard, with the focus on a calculator button: Enter is =, Escape
  // is CE, a comma is the point.
  await (await byRole(page, 'button', '0')).click();
  await page.keyboard.press('Escape');
  await page.keyboard.type('12,5*3');
  await page.keyboard.press('Enter');
  await expectShows(['0', 'CE', '1', '2', '.', '5', '*', '3', '='], 'typed: 12,5*3 Enter');
  assert.deepEqual(page.alerts, []);

  // A division by zero: the calculator's message, as an alert.
  const division = ['CE', '1', '/', '0', '='];
  for (const key of division) await (await byRole(page, 'button', keyName(key))).click();
  await expectShows(division, 'after a division by zero');
  assert.deepEqual(page.alerts.map((text) => text.trim()),
                   [cliCalculator(pressed).messages.trim()]);
  // The next digit starts a new calculation: 5 + 1 = is 6, not 1 / 5 + 1.
  const after = ['5', '+', '1', '='];
  for (const key of after) await (await byRole(page, 'button', keyName(key))).click();
  await expectShows(after, 'a new calculation after the error');
  assert.equal(cliCalculator(pressed).display, '6');
});

test('the menu opens the text windows, and their button closes them', async () => {
  const shown = () => page.$$eval('[role=dialog]', (dialogs) => dialogs
    .filter((d) => !d.hidden && d.checkVisibility()).map((d) => d.getAttribute('aria-label')));
  for (const item of ['О программе', 'Лицензионное соглашение']) {
    await clickMenuItem(page, item);
    assert.deepEqual(await shown(), [item], `${item}: named as the model names it`);
    const close = await shownElement(page, '[role=dialog] button[aria-label="Закрыть"]');
    await close.click();
    assert.deepEqual(await settle(page, shown, []), [], `${item} closed`);
  }
});

// An open text window keeps the keyboard as a window of its own does: Tab
// and Shift+Tab go round its controls; Escape closes it and the keyboard
// goes back to what opened it. It leaves the menu bar free for the other item,
// and its text names the page by its public address, no folder.
test('a text window keeps the keyboard until Escape closes it', async () => {
  const inside = () => page.evaluate(() => {
    const dialog = document.activeElement?.closest('[role=dialog]');
    return dialog ? `${dialog.getAttribute('aria-label')}: ${document.activeElement.className}`
      : document.activeElement === document.body ? 'outside: the page itself'
      : `outside: ${document.activeElement?.getAttribute('aria-label') ??
                    document.activeElement?.textContent.trim()}`;
  });
  const items = ['О программе', 'Лицензионное соглашение'];
  for (const item of items) {
    await clickValueField(page);
    await clickMenuItem(page, item);
    await settle(page, inside, `${item}: kv-close`);
    const seen = [];
    for (const shift of [false, false, false, true, true, true]) {
      if (shift) await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      if (shift) await page.keyboard.up('Shift');
      seen.push(await inside());
    }
    assert.deepEqual(seen, [`${item}: kv-memo`, `${item}: kv-close`, `${item}: kv-memo`,
                            `${item}: kv-close`, `${item}: kv-memo`, `${item}: kv-close`],
                     `${item}: Tab and Shift+Tab go round`);

    const other = items.find((i) => i !== item);
    const reachable = await page.evaluate((caption) => {
      const button = [...document.querySelectorAll('[role=menuitem]')]
        .find((e) => (e.getAttribute('aria-label') ?? e.textContent.trim()) === caption);
      const box = button.getBoundingClientRect();
      return button.contains(document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2));
    }, other);
    assert.ok(reachable, `${item}: the item «${other}» is not covered`);

    const text = await page.$eval('[role=dialog]:not([hidden]) textarea', (t) => t.value);
    assert.doesNotMatch(text, /file:/, `${item}: no folder in the text`);
    assert.ok(text.includes(new URL('site.html', page.url()).href), `${item}: the page's address`);

    await page.keyboard.press('Escape');
    assert.equal(await settle(page, inside, `outside: ${item}`), `outside: ${item}`,
                 `${item}: closed, the keyboard back on the item that opened it`);
  }
});

// The page the link opens speaks to the program's users: what Квалон does
// and where to write, not how it is built.
test('the maker\'s page is the program\'s home page', async () => {
  const site = await page.evaluate(async () => (await fetch('site.html')).text());
  assert.match(site, /<html lang="ru">/);
  for (const told of ['Давление', 'Температура', 'Площадь', 'Мощность', 'Сталвер'])
    assert.ok(site.includes(told), told);
  assert.match(site, /href="mailto:[^"@]+@[^"]+"/, 'an address to write to');
  assert.doesNotMatch(site, /CMake|KVALON_|@PROJECT|@KVALON/);
});

test('the link button has its tool-tip and opens the maker\'s page in a new tab', async () => {
  await page.evaluate(() => {
    window.open = (...args) => { window.kvOpened = args; return null; };
  });
  const link = await byRole(page, 'button', 'Сталвер');
  assert.equal(await link.evaluate((e) => e.title), 'Нажав на кнопку вы попадете на наш сайт',
               'its tool-tip');
  await link.click();
  const opened = await page.evaluate(() => window.kvOpened);
  assert.deepEqual(opened?.slice(1), ['_blank', 'noopener']);
  assert.match(opened[0], /site\.html$/);
});
