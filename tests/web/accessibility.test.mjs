// The browser's accessibility tree: every field of the shown tab is there
// once, named as the page names it (its unit label's caption or the
// model's accessible name), no field of a hidden tab is, and the labels
// that name fields are not read a second time as text.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {clickTab, sharedPage, shownFields, tabCaptions} from './kvalon-page.mjs';

const page = await sharedPage();

function nodes(tree, out = []) {
  out.push(tree);
  for (const child of tree.children ?? []) nodes(child, out);
  return out;
}

for (const caption of tabCaptions) {
  test(`${caption}: the accessibility tree names every field once`, async () => {
    await clickTab(page, caption);
    const fields = await shownFields(page);
    const tree = nodes(await page.accessibility.snapshot());
    const treeFields = tree.filter((n) => n.role === 'textbox' || n.role === 'combobox')
      .map((n) => `${n.role === 'combobox' ? 'list' : 'field'} ${n.name}`).sort();
    const pageFields = fields.map((f) => `${f.kind} ${f.label}`).sort();
    assert.ok(fields.every((f) => f.label), 'every field has a name');
    assert.deepEqual(treeFields, pageFields);

    const resultNames = new Set(fields.filter((f) => f.readOnly).map((f) => f.label));
    const readTwice = tree.filter((n) => n.role === 'StaticText' && resultNames.has(n.name));
    assert.deepEqual(readTwice.map((n) => n.name), [], 'labels read as text too');
    assert.deepEqual(tree.filter((n) => n.role === 'tab').map((n) => n.name), tabCaptions);
  });
}

// Where the models' names, made for the desktop's windows, say too little
// in a page: the value field and the unit list are named as what they are,
// the two power panels apart, the calculator's first number as a named
// status and its signs by their tips.
test('the page names the value field, the unit list, the panels and the keys apart', async () => {
  // Every node: a group is not among the "interesting" ones.
  const snapshot = async () => nodes(await page.accessibility.snapshot({interestingOnly: false}));
  await clickTab(page, 'Мощность');
  let tree = await snapshot();
  const named = (role) => tree.filter((n) => n.role === role).map((n) => n.name);
  assert.deepEqual(named('textbox').slice(0, 1), ['Значение']);
  assert.deepEqual(named('combobox'), ['Единица измерения']);
  assert.deepEqual(named('group'),
                   ['Ввод исходных данных', 'Мощность, кал/сек – Вт', 'Мощность, кВт – кДж/час']);

  await clickTab(page, 'Температура');
  tree = await snapshot();
  assert.deepEqual(named('status'), ['Первое число']);
  assert.deepEqual(named('button').filter((n) => n !== 'Сталвер'),
                   ['7', '8', '9', 'Прибавить', '4', '5', '6', 'Вычесть', '1', '2', '3', 'Умножить',
                    '0', 'Отчистить', '.', 'Делить', 'Равно']);
});
