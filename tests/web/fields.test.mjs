// What the fields take and show: typing key by key takes the digit groups
// and the decimal comma as a paste does and ignores a second minus; a text
// too wide for the calculator's first-number line or the closed unit list
// shows its beginning and an ellipsis, and is whole in the tip.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {
  byRole, calculatorKeyName, clickTab, clickValueField, pickUnit, retype, settle, sharedPage,
  shownElement, shownResults, shownValueField,
} from './kvalon-page.mjs';

const page = await sharedPage();

// After each key: the field's text and the row "мбар" (the unit is бар).
const groups = [['1', '1000'], ['1 ', '1000'], ['12', '12000'], ['123', '123000'],
                ['1234', '1234000'], ['1234.', '1234000'], ['1234.5', '1234500']];
const typing = [
  ['1 234,5', groups],
  ['1\u00A0234,5', groups],
  ['1\u202F234,5', groups],
  ['--5', [['-', '0'], ['-', '0'], ['-5', '-5000']]],
];

test('typing takes digit groups and the decimal comma, and ignores a second minus', async () => {
  await clickTab(page, 'Давление');
  await pickUnit(page, 'бар');
  const shown = async () => ({
    text: (await shownValueField(page)).value,
    millibar: (await shownResults(page))['мбар'],
  });
  for (const [keys, steps] of typing) {
    await clickValueField(page);
    await retype(page, '');
    assert.equal(keys.length, steps.length);
    for (let k = 0; k < keys.length; ++k) {
      await page.keyboard.type(keys[k]);
      const want = {text: steps[k][0], millibar: steps[k][1]};
      assert.deepEqual(await settle(page, shown, want), want, `${JSON.stringify(keys)} key ${k}`);
      assert.equal(await page.evaluate(() => document.activeElement.selectionStart),
                   steps[k][0].length, 'the caret at the end');
    }
  }
  assert.deepEqual(page.alerts, []);
});

// A number too long for the value field: while the user edits it the field
// marks no cut (it scrolls to the caret), once the focus has gone it does;
// whole in the tip either way.
test('the value field being edited is not marked, and is once left', async () => {
  await clickTab(page, 'Давление');
  await clickValueField(page);
  await retype(page, '123456789');
  const field = await shownElement(page, 'input[type=text]:not([readonly])');
  const state = () => field.evaluate((e) => ({
    tip: e.title, focused: document.activeElement === e,
    overflow: getComputedStyle(e).textOverflow,
  }));
  const editing = {tip: '123456789', focused: true, overflow: 'clip'};
  assert.deepEqual(await settle(page, state, editing), editing);
  await page.keyboard.press('Tab');
  const left = {tip: '123456789', focused: false, overflow: 'ellipsis'};
  assert.deepEqual(await settle(page, state, left), left);
  await clickValueField(page);
  await retype(page, '');
});

// The tip a node carries and whether it cuts its text with an ellipsis.
const cutState = (element) => element.evaluate((e) => ({
  tip: e.title,
  ellipsis: getComputedStyle(e).textOverflow === 'ellipsis' &&
            (e.tagName === 'SELECT' || getComputedStyle(e).overflow === 'hidden'),
}));

test('a long first number is cut with an ellipsis and whole in its tip', async () => {
  await clickTab(page, 'Температура');
  const line = await shownElement(page, '[aria-label="Первое число"]');
  for (const key of ['CE', '9', '+']) {
    await (await byRole(page, 'button', calculatorKeyName(key))).click();
  }
  assert.deepEqual(await settle(page, () => cutState(line), {tip: '', ellipsis: true}),
                   {tip: '', ellipsis: true}, 'a short number: no tip');
  const nines = '9'.repeat(30);
  await (await byRole(page, 'button', calculatorKeyName('CE'))).click();
  for (let k = 0; k < 30; ++k) await (await byRole(page, 'button', '9')).click();
  await (await byRole(page, 'button', calculatorKeyName('+'))).click();
  assert.equal(await line.evaluate((e) => e.textContent.trim()), nines, 'whole for a reader');
  assert.deepEqual(await settle(page, () => cutState(line), {tip: nines, ellipsis: true}),
                   {tip: nines, ellipsis: true});
  await (await byRole(page, 'button', calculatorKeyName('CE'))).click();
});

test('the closed unit list cuts a long name with an ellipsis, whole in its tip', async () => {
  await clickTab(page, 'Площадь');
  const list = await shownElement(page, 'select');
  for (const [unit, tip] of [['квадратный миллиметр', 'квадратный миллиметр'], ['гектар', '']]) {
    await pickUnit(page, unit);
    assert.deepEqual(await settle(page, () => cutState(list), {tip, ellipsis: true}),
                     {tip, ellipsis: true}, unit);
  }
  await pickUnit(page, 'квадратный миллиметр');
});
