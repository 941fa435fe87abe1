// The window session the Qt and Wine end-to-end tests play
// (tests/support/window-session.sh), played in the browser: the save.ft the
// page downloads afterwards is the desktop's, byte for byte.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';
import {
  clickMenuItem, clickTab, cliShow, downloadSaveFile, hexDump, openPage, sectionValue,
  settle, shownScreen, startBrowser, storedFiles, tabCaptions, screenOfTab,
} from './kvalon-page.mjs';

const golden = new URL('../golden/window-session.hex', import.meta.url);

test('the window session leaves the recorded save.ft', async () => {
  const run = await startBrowser();
  try {
    // First run: a pressure with a decimal comma, the temperature tab and a
    // temperature there, the power tab and a power with a stray letter, the
    // help window opened from the menu.
    const first = await openPage(run.browser);
    assert.ok((await first.title()).startsWith('Квалон'), 'the main window\'s caption');
    await first.keyboard.type('2,5');  // the comma is the point
    await clickTab(first, 'Температура');
    await first.keyboard.type('-40,5');
    await clickTab(first, 'Мощность');
    await first.keyboard.type('1e3x');  // the x is undone
    await clickMenuItem(first, 'О программе');
    const shownDialogs = await first.$$eval('[role=dialog]', (dialogs) => dialogs
      .filter((d) => !d.hidden && d.checkVisibility()).map((d) => d.getAttribute('aria-label')));
    assert.deepEqual(shownDialogs, ['О программе'], 'the help window is shown, alone');
    assert.deepEqual(first.alerts, []);

    const stored = Object.values(await storedFiles(first));
    assert.equal(stored.length, 1, 'one stored save.ft');
    for (const [section, value] of [['savedate', '2.5'], ['savt', '0'], ['savedate1', '-40.5'],
                                    ['savedate4', '1000']])
      assert.equal(sectionValue(stored[0], section), value, `[${section}] after the first run`);
    await first.close();

    // Second run, a fresh page on the same origin: the restore writes the
    // values again unchanged, and they come back on every tab as kvalon-cli
    // restores them from the same file.
    const second = await openPage(run.browser);
    const bytes = await downloadSaveFile(second, run.downloads);
    assert.equal(hexDump(bytes), readFileSync(golden, 'latin1'),
                 'the downloaded save.ft is the recorded one');
    assert.deepEqual(Object.values(await storedFiles(second)), [bytes], 'stored as downloaded');
    for (const caption of tabCaptions) {
      if (caption !== tabCaptions[0]) await clickTab(second, caption);
      const want = cliShow(screenOfTab[caption], bytes);
      assert.deepEqual(await settle(second, shownScreen, want), want, `${caption} restored`);
    }
    assert.deepEqual(second.alerts, []);
    for (const page of [first, second]) assert.deepEqual(page.errors ?? [], [], 'uncaught');
  } finally {
    await run.close();
  }
});
