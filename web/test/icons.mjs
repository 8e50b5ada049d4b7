// Renders the page's app icon (web/icons/icon.svg, drawn by web/icons/make-icons.py from the
// game's art) to the PNG sizes a phone's home screen asks for, in headless Chromium.
//
//   node web/test/icons.mjs
import { readFile } from "node:fs/promises";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const icons = join(dirname(fileURLToPath(import.meta.url)), "..", "icons");
const svg = await readFile(join(icons, "icon.svg"), "utf8");
const browser = await chromium.launch({ executablePath: process.env.ARENA_CHROMIUM || "/usr/bin/chromium" });
for (const size of [192, 512]) {
  const page = await browser.newPage({ viewport: { width: size, height: size } });
  await page.setContent(`<body style="margin:0">${svg.replace("<svg ", `<svg style="display:block;width:${size}px;height:${size}px" `)}</body>`);
  await page.screenshot({ path: join(icons, `icon-${size}.png`), omitBackground: true });
  await page.close();
}
await browser.close();
