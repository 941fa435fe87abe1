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
