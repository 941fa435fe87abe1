// What every browser test shares: Debian's chromium started headless with a
// profile of its own, the page opened and waited for, its fields read, a
// user's clicks and typing, the downloaded and the stored save.ft, the
// alerts it shows, what kvalon-cli prints for the same input, and a static
// server a test can stop.
import {execFileSync, spawnSync} from 'node:child_process';
import {existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {readFile} from 'node:fs/promises';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join, normalize} from 'node:path';
import {after} from 'node:test';
import {isDeepStrictEqual} from 'node:util';
import puppeteer from 'puppeteer-core';

// The kvalon-cli whose digits the page must show.
export const kvalonCli = process.env.KVALON_CLI ?? 'build/src/cli/kvalon-cli';
export const pageUrl = process.env.KVALON_WEB_URL ?? 'http://127.0.0.1:8181/';
export const tabCaptions = ['Давление', 'Температура', 'Площадь', 'Мощность', 'Другие'];
// The kvalon-cli screen of each tab; of the further tab, the quantity it
// shows first.
export const screenOfTab = {
  'Давление': 'pressure', 'Температура': 'temperature', 'Площадь': 'area', 'Мощность': 'power',
  'Другие': 'length',
};
// The calculator's display, a read-only field no kvalon-cli row shows.
export const calculatorDisplay = 'Дисплей калькулятора';
// The name of the calculator's key `caption`: a sign is named by its tip.
const calculatorKeyNames = {
  '+': 'Прибавить', '-': 'Вычесть', '*': 'Умножить', '/': 'Делить', '=': 'Равно', 'CE': 'Отчистить',
};
export const calculatorKeyName = (caption) => calculatorKeyNames[caption] ?? caption;

// Without the networking switches chromium waits on a network this machine
// does not have. The browser speaks Russian (headless, only --accept-lang
// sets navigator.languages), so the page does.
const chromiumSwitches = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--lang=ru-RU', '--accept-lang=ru-RU,ru',
];

// A browser with a fresh profile and a fresh downloads folder; close() ends
// it and removes both.
export async function startBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'kvalon-profile-'));
  const downloads = mkdtempSync(join(tmpdir(), 'kvalon-downloads-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.KVALON_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: chromiumSwitches,
    ignoreDefaultArgs: ['--hide-scrollbars'],  // shown as a user sees them, in the pictures too
    userDataDir: profile,
    defaultViewport: {width: 1024, height: 768},
  });
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  return {
    browser,
    downloads,
    async close() {
      await browser.close();
      rmSync(profile, {recursive: true, force: true});
      rmSync(downloads, {recursive: true, force: true});
    },
  };
}

// A browser and one page for all the tests of a file, closed after them;
// an exception the page left uncaught fails the file.
export async function sharedPage() {
  const run = await startBrowser();
  const page = await openPage(run.browser);
  after(async () => {
    await run.close();
    if (page.errors) throw new Error(`the page threw: ${page.errors.join('; ')}`);
  });
  return page;
}

// A new window showing the page once it is ready. Its alerts are dismissed and
// kept in page.alerts.
export async function openPage(browser, url = pageUrl) {
  const page = await browser.newPage({type: 'window'});  // a tab behind another is throttled
  page.alerts = [];
  page.on('dialog', async (dialog) => {
    page.alerts.push(dialog.message());
    await dialog.dismiss();
  });
  page.on('pageerror', (error) => { page.errors = [...(page.errors ?? []), error.message]; });
  await page.goto(url);
  await waitReady(page);
  return page;
}

// A promise of the page loaded again and ready: a new document, not the
// same one with another address (the page keeps its address up to date,
// which puppeteer counts as a navigation of its own).
export async function pageReloaded(page) {
  await page.evaluate(() => { window.kvOldDocument = true; });
  return () => page.waitForFunction(
    () => !window.kvOldDocument && document.documentElement.dataset.kvReady === '1',
    {timeout: 15000});
}

export async function waitReady(page) {
  await page.waitForFunction(() => document.documentElement.dataset.kvReady === '1',
                             {timeout: 15000});
}

// Whether a service worker controls the page, waited for up to 10 s.
export function waitControlled(page) {
  return page.evaluate(async () => {
    for (let i = 0; !navigator.serviceWorker.controller && i < 200; ++i)
      await new Promise((r) => setTimeout(r, 50));
    return Boolean(navigator.serviceWorker.controller);
  });
}

// The shown fields, in document order: {label, value, readOnly, kind}.
// Shown means laid out and not inside anything hidden.
export async function shownFields(page) {
  return page.$$eval('input[type=text], select', (elements) => elements
    .filter((e) => e.checkVisibility() && !e.closest('[hidden]'))
    .map((e) => ({
      label: e.getAttribute('aria-label'),
      value: e.value,
      readOnly: e.readOnly,
      kind: e.tagName === 'SELECT' ? 'list' : 'field',
    })));
}

// The shown result fields' texts by their labels, without the calculator's.
export async function shownResults(page) {
  const results = {};
  for (const field of await shownFields(page)) {
    if (field.kind === 'field' && field.readOnly && field.label !== calculatorDisplay)
      results[field.label] = field.value;
  }
  return results;
}

export async function shownValueField(page) {
  return (await shownFields(page)).find((f) => f.kind === 'field' && !f.readOnly);
}

// The first shown element matching `selector`, as a handle.
export async function shownElement(page, selector) {
  const handle = await page.evaluateHandle((s) => [...document.querySelectorAll(s)]
    .find((e) => e.checkVisibility() && !e.closest('[hidden]')), selector);
  const element = handle.asElement();
  if (!element) throw new Error(`no shown ${selector}`);
  return element;
}

export async function clickValueField(page) {
  await (await shownElement(page, 'input[type=text]:not([readonly])')).click();
}

// The element of `role` named `name` in the accessibility tree.
export function byRole(page, role, name) {
  return page.waitForSelector(`::-p-aria([name="${name}"][role="${role}"])`, {timeout: 10000});
}

export async function clickTab(page, caption) {
  await (await byRole(page, 'tab', caption)).click();
  await page.waitForFunction((c) => [...document.querySelectorAll('[role=tab]')]
    .some((t) => t.getAttribute('aria-selected') === 'true' &&
                 (t.getAttribute('aria-label') ?? t.textContent.trim()) === c), {}, caption);
}

// Clicks the menu item `caption`, opening first the menu that holds it
// when it is in one (as a user opens it: a click on the item that has it).
export async function clickMenuItem(page, caption) {
  const opener = await page.evaluateHandle((c) => {
    const item = [...document.querySelectorAll('[role=menuitem]')]
      .find((e) => (e.getAttribute('aria-label') ?? e.textContent.trim()) === c);
    const menu = item?.closest('[role=menu]');
    if (!menu || !menu.closest('[hidden]')) return null;
    return document.querySelector(`[aria-controls="${menu.id}"]`) ??
      menu.parentElement.querySelector('[role=menuitem][aria-haspopup]');
  }, caption);
  if (opener.asElement()) await opener.asElement().click();
  await (await byRole(page, 'menuitem', caption)).click();
}

// The focused element's aria-label (the value field's after a tab switch).
export async function focusedLabel(page) {
  return page.evaluate(() => document.activeElement?.getAttribute('aria-label') ?? null);
}

// Replaces the focused field's text as a user does: End, Backspace over the
// old text, then the new one key by key.
export async function retype(page, text) {
  const old = await page.evaluate(() => document.activeElement.value ?? '');
  await page.keyboard.press('End');
  for (let i = 0; i < old.length; ++i) await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
}

// Picks the option shown as `unit` in the shown unit list.
export async function pickUnit(page, unit) {
  const list = await shownElement(page, 'select');
  const value = await list.evaluate((l, u) => [...l.options].find((o) => o.text === u)?.value,
                                    unit);
  if (value === undefined) throw new Error(`no unit ${unit} in the shown list`);
  await list.select(value);
}

// Clicks «Скачать save.ft» and returns the bytes of the file it downloads.
export async function downloadSaveFile(page, downloads) {
  for (const name of readdirSync(downloads)) rmSync(join(downloads, name));
  await clickMenuItem(page, 'Скачать save.ft');
  const file = join(downloads, 'save.ft');
  for (let waited = 0; !existsSync(file); waited += 50) {
    if (waited > 10000) throw new Error('no save.ft downloaded');
    await new Promise((r) => setTimeout(r, 50));
  }
  return readFileSync(file);
}

// The stored save.ft items: {key: bytes} for every localStorage item of ours,
// once the page has stored its last change (in the task after the frame
// that shows it).
export async function storedFiles(page) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r))));
  const items = await page.evaluate(() => Object.fromEntries(Object.keys(localStorage)
    .filter((k) => k.startsWith('kvalon:')).map((k) => [k, localStorage.getItem(k)])));
  return Object.fromEntries(Object.entries(items).map(([k, v]) => [k, Buffer.from(v, 'latin1')]));
}

// The DATA of section `name` in a save.ft (Windows-1251, CR LF, perhaps
// after a UTF-8 byte-order mark), or undefined.
export function sectionValue(bytes, name) {
  const lines = bytes.toString('latin1').replace(/^\xEF\xBB\xBF/, '').split('\r\n');
  const at = lines.indexOf(`[${name}]`);
  if (at < 0) return undefined;
  for (const line of lines.slice(at + 1)) {
    if (line.startsWith('[')) return undefined;
    if (line.startsWith('DATA=')) return line.slice(5);
  }
  return undefined;
}

// `od -An -tx1 -v` of bytes, the form tests/golden/window-session.hex keeps.
export function hexDump(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 16) {
    text += [...bytes.subarray(i, i + 16)].map((b) => ' ' + b.toString(16).padStart(2, '0'))
      .join('') + '\n';
  }
  return text;
}

// kvalon-cli's rows for `value` typed in `unit` on `screen`: {label: text}.
export function cliRows(screen, value, unit) {
  const json = execFileSync(kvalonCli, ['convert', screen, value, unit, '--json'],
                            {encoding: 'utf8'});
  return Object.fromEntries(JSON.parse(json).rows.map((row) => [row.unit, row.text]));
}

// The units of `screen` in list order, as kvalon-cli names them.
export function cliUnits(screen) {
  return execFileSync(kvalonCli, ['units', screen], {encoding: 'utf8'}).trim().split('\n')
    .map((line) => line.split('\t')[1]);
}

// What kvalon-cli's `show` gives for `screen` restored from the save.ft
// `bytes`: {value, unit, rows: {label: text}}.
export function cliShow(screen, bytes) {
  const dir = mkdtempSync(join(tmpdir(), 'kvalon-show-'));
  try {
    writeFileSync(join(dir, 'save.ft'), bytes);
    const args = ['show', screen, '--settings', join(dir, 'save.ft'), '--json'];
    const shown = JSON.parse(execFileSync(kvalonCli, args, {encoding: 'utf8'}));
    return {value: shown.value, unit: shown.unit,
            rows: Object.fromEntries(shown.rows.map((row) => [row.unit, row.text]))};
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

// kvalon-cli's calculator after `keys`: {display, first operand}, and the
// messages it showed on the way (stderr; a message makes the status 1).
export function cliCalculator(keys) {
  const run = spawnSync(kvalonCli, ['calc', ...keys, '--trace'], {encoding: 'utf8'});
  if (run.status !== 0 && run.stderr === '') throw new Error(`kvalon-cli calc: ${run.status}`);
  const [, first, display] = run.stdout.trim().split('\n').at(-1).split('\t');
  return {display, first, messages: run.stderr};
}

// What the shown screen shows, in cliShow's form.
export async function shownScreen(page) {
  const list = await shownElement(page, 'select');
  return {value: (await shownValueField(page))?.value,
          unit: await list.evaluate((l) => l.selectedOptions[0]?.text ?? null),
          rows: await shownResults(page)};
}

// Waits until `read(page)` deep-equals `want` (the page computes on input
// events, perhaps a frame later), then returns the last reading for the
// caller to compare, so a mismatch shows as a difference.
export async function settle(page, read, want, timeout = 5000) {
  let got;
  for (const started = Date.now(); Date.now() - started < timeout;) {
    got = await read(page);
    if (isDeepStrictEqual(got, want)) break;
    await new Promise((r) => setTimeout(r, 30));
  }
  return got;
}

const contentTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.css': 'text/css', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

// A static server of `dir` on 127.0.0.1:`port`, for a test that stops it;
// `served(path, body)` is told of every file it sends.
export function serveFolder(dir, port, served = () => {}) {
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://x').pathname;
    const file = join(dir, normalize(path.endsWith('/') ? path + 'index.html' : path));
    try {
      const body = await readFile(file);
      const type = contentTypes[extname(file)] ?? 'application/octet-stream';
      response.writeHead(200, {'Content-Type': type});
      response.end(body);
      served(path, body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

