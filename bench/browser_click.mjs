// Median time in Chromium from a click on a panel's pin to the updated DOM, over 200 clicks. Each
// click comes after the previous one has been painted, as a player's clicks do.
// Usage: node bench/browser_click.mjs [--heavy]   (after scripts/build)
// --heavy: on the heavy character of bench/fixtures/heavy-character.json, put in the local store first.
import { readFileSync } from 'node:fs';
import { serve, launch, openSheet } from '../tests/web/harness.mjs';

const heavy = process.argv.includes('--heavy');

const srv = await serve(new URL('../dist/web/', import.meta.url).pathname);
const chrome = await launch();
try {
  const { page } = await openSheet(chrome.browser, srv.url);
  if (heavy) {
    const text = readFileSync(new URL('./fixtures/heavy-character.json', import.meta.url), 'utf8');
    await page.evaluate((t) => localStorage.setItem('vk_cadrex_v3', t), text);
    await page.reload();
    await page.waitForSelector('html[data-booted]');
    if (await page.locator('.brand-name').innerText() !== 'Beacon') throw new Error('the heavy character did not load');
  }
  const times = await page.evaluate(async () => {
    const out = [];
    const painted = () => new Promise((ok) => requestAnimationFrame(() => setTimeout(ok, 0)));
    for (let i = 0; i < 200; i++) {
      await painted();
      const pin = document.querySelector('[data-act="panel-pin"]');
      const before = pin.textContent;
      const t0 = performance.now();
      pin.click();
      const after = document.querySelector('[data-act="panel-pin"]').textContent;
      out.push(performance.now() - t0);
      if (after === before) throw new Error('the pin did not change');
    }
    return out;
  });
  times.sort((a, b) => a - b);
  const q = (p) => times[Math.floor(p * (times.length - 1))].toFixed(3);
  console.log(`${heavy ? 'heavy character: ' : ''}pin click -> updated DOM over ${times.length} clicks: median ${q(0.5)} ms, p90 ${q(0.9)} ms, max ${q(1)} ms`);
} finally {
  await chrome.close();
  await srv.close();
}
