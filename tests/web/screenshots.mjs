// Pictures of the page for docs/web: every tab, and the help and licence
// windows, at a desktop's size and at a phone's width (360 CSS pixels, two
// device pixels to one), with a value typed on each tab. Usage: node tests/web/screenshots.mjs OUTPUT_DIR
// against the page at KVALON_WEB_URL.
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';
import {
  clickMenuItem, clickTab, openPage, retype, screenOfTab, startBrowser, tabCaptions,
  waitReady,
} from './kvalon-page.mjs';

const out = process.argv[2] ?? 'docs/web';
const sizes = {
  desktop: {width: 1024, height: 768},
  phone: {width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
};
const windows = {help: 'О программе', licence: 'Лицензионное соглашение'};
const typed = {'Давление': '2,5', 'Температура': '36,6', 'Площадь': '1000', 'Мощность': '100'};

// On a desktop, the page's windows and a margin; on a phone, the screen.
async function shoot(page, size, name) {
  const path = join(out, `${name}-${size}.png`);
  if (size !== 'desktop') return page.screenshot({path});
  const clip = await page.evaluate(() => {
    const boxes = [...document.querySelectorAll('[role=main], [role=dialog]')]
      .filter((e) => e.checkVisibility() && !e.closest('[hidden]'))
      .map((e) => e.getBoundingClientRect());
    const left = Math.max(0, Math.min(...boxes.map((b) => b.left)) - 8);
    const top = Math.max(0, Math.min(...boxes.map((b) => b.top)) - 8);
    return {x: left, y: top, width: Math.max(...boxes.map((b) => b.right)) + 8 - left,
            height: Math.max(...boxes.map((b) => b.bottom)) + 8 - top};
  });
  return page.screenshot({path, clip});
}

mkdirSync(out, {recursive: true});
const run = await startBrowser();
try {
  for (const [size, viewport] of Object.entries(sizes)) {
    const page = await openPage(run.browser);
    await page.setViewport(viewport);
    await page.reload();
    await waitReady(page);
    for (const caption of tabCaptions) {
      await clickTab(page, caption);
      await retype(page, typed[caption]);
      await shoot(page, size, screenOfTab[caption]);
    }
    for (const [name, item] of Object.entries(windows)) {
      await clickMenuItem(page, item);
      await shoot(page, size, name);
      const close = await page.$$('[role=dialog]:not([hidden]) button[aria-label="Закрыть"]');
      for (const button of close) await button.click();
    }
    await page.close();
  }
} finally {
  await run.close();
}
