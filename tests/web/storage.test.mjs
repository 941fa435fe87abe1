// save.ft in the browser's storage: the values come back at the next visit,
// a file that is no save.ft is refused and changes nothing, a good one is
// taken whole, a damaged one is taken and read as the desktop reads it, and
// two tabs typing at once lose none of each other's keys.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {
  clickMenuItem, clickTab, clickValueField, cliRows, cliShow, cliUnits, downloadSaveFile,
  kvalonCli, openPage, pageReloaded, pickUnit, retype, screenOfTab, sectionValue, settle,
  shownScreen, shownValueField, startBrowser, storedFiles, tabCaptions, waitReady,
} from './kvalon-page.mjs';

let run;
let scratch;
before(async () => {
  run = await startBrowser();
  scratch = mkdtempSync(join(tmpdir(), 'kvalon-files-'));
});
after(async () => {
  await run.close();
  rmSync(scratch, {recursive: true, force: true});
});

async function enter(page, caption, value, unit) {
  await clickTab(page, caption);
  await pickUnit(page, unit);
  await clickValueField(page);
  await retype(page, value);
}

// The one stored save.ft's bytes.
async function stored(page) {
  const files = Object.values(await storedFiles(page));
  assert.equal(files.length, 1, 'one stored save.ft');
  return files[0];
}

// Every tab shows what kvalon-cli restores from `bytes`.
async function expectShows(page, bytes, when) {
  for (const caption of tabCaptions) {
    await clickTab(page, caption);
    const want = cliShow(screenOfTab[caption], bytes);
    assert.deepEqual(await settle(page, shownScreen, want), want, `${caption} ${when}`);
  }
}

async function chooseFile(page, path) {
  const [chooser] = await Promise.all([page.waitForFileChooser({timeout: 5000}),
                                       clickMenuItem(page, 'Открыть save.ft…')]);
  await chooser.accept([path]);
}

test('values and units come back after a reload', async () => {
  const page = await openPage(run.browser);
  await enter(page, 'Температура', '451', 'градус Фаренгейта');
  await enter(page, 'Площадь', '6', 'ар (сотка)');
  await enter(page, 'Давление', '1,25', 'МПа');
  const bytes = await stored(page);
  assert.equal(sectionValue(bytes, 'savedate3'), '6');
  await page.reload();
  await waitReady(page);
  await expectShows(page, bytes, 'after the reload');
  assert.deepEqual(await stored(page), bytes, 'the restore changes no byte');
  await page.close();
});

test('a file that is no save.ft is refused and changes nothing', async () => {
  const page = await openPage(run.browser);
  await enter(page, 'Мощность', '12', 'кВт');
  const before = await stored(page);
  const text = join(scratch, 'notes.txt');
  writeFileSync(text, 'Это не файл настроек\r\nDATA=5\r\n');
  const picture = new URL('../../resources/ICON0.png', import.meta.url).pathname;
  for (const file of [picture, text]) {
    const alerts = page.alerts.length;
    await chooseFile(page, file);
    for (let waited = 0; page.alerts.length === alerts && waited < 5000; waited += 50)
      await new Promise((r) => setTimeout(r, 50));
    assert.equal(page.alerts.length, alerts + 1, `one message for ${file}`);
    assert.notEqual(page.alerts.at(-1).trim(), '', 'the message gives a reason');
    assert.deepEqual(await stored(page), before, `${file} changed the stored file`);
    await expectShows(page, before, `after ${file} was refused`);
  }
  await page.close();
});

test('a good save.ft is loaded whole and shown', async () => {
  // A save.ft as the desktop writes it, made by kvalon-cli.
  const file = join(scratch, 'save.ft');
  for (const args of [['pressure', '7', 'атм'], ['temperature', '3,5', 'K'],
                      ['power', '2e-5', 'МВт']])
    execFileSync(kvalonCli, ['--settings', file, 'convert', ...args]);
  const good = readFileSync(file);

  const page = await openPage(run.browser);
  await enter(page, 'Площадь', '77', 'гектар');  // not in the file: it goes
  const reloaded = await pageReloaded(page);
  await chooseFile(page, file);
  await reloaded();
  assert.deepEqual(page.alerts, []);
  assert.deepEqual(await stored(page), good, 'stored as loaded');
  await expectShows(page, good, 'after the load');
  await page.close();
});

test('a damaged save.ft is taken and starts on the first units, without a message', async () => {
  // An editor's byte-order mark, and unit positions none of the lists has.
  const damaged = Buffer.concat([Buffer.from([0xEF, 0xBB, 0xBF]), Buffer.from(
    '[savedate]\r\nDATA=2\r\n[savt]\r\nDATA=99\r\n[savt1]\r\nDATA=5\r\n' +
    '[savedate1]\r\nDATA=36.6\r\n[savt3]\r\nDATA=-1\r\n[savedate3]\r\nDATA=3\r\n' +
    '[savt4]\r\nDATA=word\r\n[savedate4]\r\nDATA=4\r\n[savq]\r\nDATA=99\r\n' +
    '[savt_length]\r\nDATA=40\r\n[savedate_length]\r\nDATA=5\r\n', 'latin1')]);
  const file = join(scratch, 'damaged.ft');
  writeFileSync(file, damaged);
  const values = {pressure: '2', temperature: '36.6', area: '3', power: '4', length: '5'};

  const page = await openPage(run.browser);
  const reloaded = await pageReloaded(page);
  await chooseFile(page, file);
  await reloaded();
  for (const caption of tabCaptions) {
    const screen = screenOfTab[caption];
    await clickTab(page, caption);
    const want = {value: values[screen], unit: cliUnits(screen)[0],
                  rows: cliRows(screen, values[screen], '0')};
    assert.deepEqual(await settle(page, shownScreen, want), want, caption);
  }
  // The restore wrote back the units shown; the mark stays first.
  const bytes = await stored(page);
  assert.deepEqual([...bytes.subarray(0, 3)], [0xEF, 0xBB, 0xBF]);
  for (const section of ['savt', 'savt1', 'savt3', 'savt4'])
    assert.equal(sectionValue(bytes, section), '0', section);

  await clickTab(page, 'Температура');
  await clickValueField(page);
  await page.keyboard.press('End');
  await page.keyboard.type('1');
  const typed = {value: '36.61', unit: 'градус Цельсия',
                 rows: cliRows('temperature', '36.61', '0')};
  assert.deepEqual(await settle(page, shownScreen, typed), typed, 'after a key');
  assert.deepEqual(page.alerts, [], 'no message at the start or at a key');
  await page.close();
});

test('two tabs typing at once lose no key', async () => {
  const left = await openPage(run.browser);
  const right = await openPage(run.browser);
  await enter(left, 'Давление', '', 'атм');
  await enter(right, 'Мощность', '', 'кВт');
  await Promise.all([left.keyboard.type('12345,5', {delay: 15}),
                     right.keyboard.type('67890', {delay: 15})]);
  // Every key taken by its page (a busy machine may lag behind the driver)
  // before a third page reads what they stored.
  const typedText = async (page) => (await shownValueField(page)).value;
  for (const [page, text] of [[left, '12345.5'], [right, '67890']])
    assert.equal(await settle(page, typedText, text, 10000), text);
  const third = await openPage(run.browser);
  const bytes = await downloadSaveFile(third, run.downloads);
  for (const [section, value] of [['savedate', '12345.5'], ['savt', '11'],
                                  ['savedate4', '67890'], ['savt4', '6']])
    assert.equal(sectionValue(bytes, section), value, `[${section}]`);
  for (const page of [left, right]) assert.deepEqual(await stored(page), bytes);
  for (const page of [left, right, third]) await page.close();
});
