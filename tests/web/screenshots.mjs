// Pictures of the page for docs/web: every tab, the calculator, the page's
// menu and the help and licence windows, at a desktop's size
// (NAME-desktop.png) and in the layout for the finger at two phones' sizes:
// 360 × 740 CSS pixels, three device pixels to one (NAME-phone.png), and
// 412 × 915 (NAME-phone-large.png); with a value typed on each tab.
// Usage: node tests/web/screenshots.mjs OUTPUT_DIR [ru|en] against the page at
// KVALON_WEB_URL, in a browser that speaks Russian, or English with "en".
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';
import {
  clickMenuItem, clickTab, openPage, pickUnit, retype, screenOfTab, startBrowser, tabCaptions,
  waitReady,
} from './kvalon-page.mjs';

const out = process.argv[2] ?? 'docs/web';
const english = process.argv[3] === 'en';
const sizes = {
  desktop: {width: 1024, height: 768},
  phone: {width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
  'phone-large': {width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true,
                  hasTouch: true},
};
const windows = english ? {help: 'About', licence: 'Licence'}
  : {help: 'О программе', licence: 'Лицензионное соглашение'};
// The four tabs with a value typed; the further tab's pictures are of the Russian page.
const captions = english ? ['Pressure', 'Temperature', 'Area', 'Power'] : tabCaptions.slice(0, 4);
const typed = ['1234567,891', '36,6', '1000', '100'];
const closeName = english ? 'Close' : 'Закрыть';

// On a desktop, the page's windows and a margin; on a phone, the screen.
async function shoot(page, size, name) {
  const path = join(out, `${name}-${size}.png`);
  if (size !== 'desktop') return page.screenshot({path});
  const clip = await page.evaluate(() => {
    const boxes = [...document.querySelectorAll('[role=main], [role=dialog], [role=menu]')]
      .filter((e) => e.checkVisibility() && !e.closest('[hidden]'))
      .map((e) => e.getBoundingClientRect());
    const left = Math.max(0, Math.min(...boxes.map((b) => b.left)) - 8);
    const top = Math.max(0, Math.min(...boxes.map((b) => b.top)) - 8);
    return {x: left, y: top, width: Math.max(...boxes.map((b) => b.right)) + 8 - left,
            height: Math.max(...boxes.map((b) => b.bottom)) + 8 - top};
  });
  return page.screenshot({path, clip});
}

// The further tab, one quantity after another: the quantity, then its unit
// and a value (NAME-desktop.png as other-NAME).
const further = [
  {quantity: 'Длина', unit: 'м', value: '2,5', name: 'other-length'},
  {quantity: 'Энергия, работа, теплота', unit: 'кВт·ч', value: '1', name: 'other-energy'},
  {quantity: 'Объёмный расход', unit: 'галлон США/мин', value: '100', name: 'other-volume-flow'},
  {quantity: 'Угол', unit: 'градус', value: '90', name: 'other-angle'},
];

async function pickQuantity(page, caption) {
  const list = await page.evaluateHandle(() => [...document.querySelectorAll('select')]
    .find((l) => l.getAttribute('aria-label') === 'Выбор величины' && l.checkVisibility()));
  const value = await list.evaluate((l, c) => [...l.options].find((o) => o.text === c)?.value,
                                    caption);
  if (value === undefined) throw new Error(`no quantity ${caption} in the list`);
  await list.asElement().select(value);
}

mkdirSync(out, {recursive: true});
const run = await startBrowser();
try {
  for (const [size, viewport] of Object.entries(sizes)) {
    const page = await openPage(run.browser);
    if (english) {
      await page.evaluateOnNewDocument(() => {
        Object.defineProperty(navigator, 'languages', {get: () => ['en-US', 'en']});
      });
    }
    await page.setViewport(viewport);
    await page.reload();
    await waitReady(page);
    for (const [i, caption] of captions.entries()) {
      await clickTab(page, caption);
      await retype(page, typed[i]);
      await shoot(page, size, screenOfTab[tabCaptions[i]]);
    }
    if (!english) await clickTab(page, 'Другие');
    for (const shown of english ? [] : further) {
      await pickQuantity(page, shown.quantity);
      await pickUnit(page, shown.unit);
      await retype(page, shown.value);
      await shoot(page, size, shown.name);
    }
    // The calculator, on the temperature tab, with a sum under way.
    await clickTab(page, captions[1]);
    await page.evaluate(() => {
      const keys = document.querySelector('.kv-keys');
      keys.scrollIntoView({block: 'end'});
      for (const caption of ['1', '2', '+', '3', '0']) {
        [...keys.querySelectorAll('button')].find((b) => b.textContent === caption).click();
      }
    });
    await shoot(page, size, 'calculator');
    await page.evaluate(() => window.scrollTo(0, 0));
    await clickTab(page, captions[0]);
    await (await page.$('.kv-page-item')).click();
    await shoot(page, size, 'menu');
    await page.keyboard.press('Escape');
    for (const [name, item] of Object.entries(windows)) {
      await clickMenuItem(page, item);
      await shoot(page, size, name);
      const close = await page.$$(
        `[role=dialog]:not([hidden]) button[aria-label="${closeName}"]`);
      for (const button of close) await button.click();
    }
    await page.close();
  }
} finally {
  await run.close();
}
