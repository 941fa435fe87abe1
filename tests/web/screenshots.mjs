// Pictures of the page for docs/web: every tab, and the help and licence
// windows, at a desktop's size and at a phone's width (360 CSS pixels, two
// device pixels to one). Usage: node tests/web/screenshots.mjs OUTPUT_DIR
// against the page at KVALON_WEB_URL.
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';
import {
  clickMenuItem, clickTab, openPage, screenOfTab, startBrowser, tabCaptions,
  waitReady,
} from './kvalon-page.mjs';

const out = process.argv[2] ?? 'docs/web';
const sizes = {
  desktop: {width: 1024, height: 768},
  phone: {width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
};
const windows = {help: 'О программе', licence: 'Лицензионное соглашение'};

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
      await page.screenshot({path: join(out, `${screenOfTab[caption]}-${size}.png`),
                             fullPage: true});
    }
    for (const [name, item] of Object.entries(windows)) {
      await clickMenuItem(page, item);
      await page.screenshot({path: join(out, `${name}-${size}.png`), fullPage: true});
      const close = await page.$$('[role=dialog]:not([hidden]) button[aria-label="Закрыть"]');
      for (const button of close) await button.click();
    }
    await page.close();
  }
} finally {
  await run.close();
}
