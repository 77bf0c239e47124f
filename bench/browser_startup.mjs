// Start-up of the built page in Chromium, warm: the second and later visits, with the cache worker
// installed and in control and the HTTP cache filled. Each of the reloads is timed from navigation
// start to html[data-booted] and to the first frame painted after the first panel is on the page,
// on a blank character and on the heavy one (bench/fixtures/heavy-character.json in the local
// store). The first (cold) visit is reported once. Then the built page's size: every file the page
// and its cache worker fetched on the first visit, plain and after Brotli (quality 11).
// Usage: node bench/browser_startup.mjs [web dir] [--reloads N]   (after scripts/build)
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';
import { serve, launch } from '../tests/web/harness.mjs';

const args = process.argv.slice(2);
const at = args.indexOf('--reloads');
const reloads = at >= 0 ? Number(args.splice(at, 2)[1]) : 20;
const dir = args[0] ? args[0].replace(/\/?$/, '/') : new URL('../dist/web/', import.meta.url).pathname;
const heavyText = readFileSync(new URL('./fixtures/heavy-character.json', import.meta.url), 'utf8');

// Every path the server was asked for, in order.
const asked = [];
const srv = await serve(dir, (req) => { asked.push(new URL(req.url, 'http://x').pathname); return false; });
const chrome = await launch();

// Run in the page before its own scripts: notes when the core has booted and when the first panel
// has been painted (the frame after the panel joined the page).
function watchStart() {
  const marks = {};
  window.__vkStart = marks;
  const seen = () => {
    const root = document.documentElement;
    if (marks.booted === undefined && root.getAttribute('data-booted') === '1') marks.booted = performance.now();
    if (marks.panel === undefined && document.querySelector('#page .panel')) {
      marks.panel = -1;
      requestAnimationFrame(() => setTimeout(() => { marks.panel = performance.now(); }, 0));
    }
  };
  new MutationObserver(seen).observe(document, { subtree: true, childList: true, attributes: true });
}

async function timedLoad(page, go) {
  await go();
  await page.waitForFunction(() => window.__vkStart && window.__vkStart.booted !== undefined && window.__vkStart.panel > 0);
  return page.evaluate(() => ({ booted: window.__vkStart.booted, panel: window.__vkStart.panel }));
}

const stats = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const q = (p) => s[Math.floor(p * (s.length - 1))];
  return `median ${q(0.5).toFixed(1)} ms, p90 ${q(0.9).toFixed(1)} ms`;
};

async function run(label, heavy) {
  const context = await chrome.browser.newContext({ viewport: { width: 1440, height: 920 }, bypassCSP: true });
  await context.addInitScript(watchStart);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const cold = await timedLoad(page, () => page.goto(srv.url));
  // The worker installs and takes control; the page's own later checks settle.
  await page.evaluate(async () => {
    const sw = navigator.serviceWorker;
    await sw.ready;
    if (!sw.controller) await new Promise((ok) => sw.addEventListener('controllerchange', ok, { once: true }));
  });
  if (heavy) {
    await page.evaluate((t) => localStorage.setItem('vk_cadrex_v3', t), heavyText);
    await timedLoad(page, () => page.reload());
    if (await page.locator('#brand-name').innerText() !== 'Beacon') throw new Error('the heavy character did not load');
  }
  await timedLoad(page, () => page.reload()); // fills the code caches
  const booted = [], panel = [];
  for (let i = 0; i < reloads; i++) {
    const t = await timedLoad(page, () => page.reload());
    booted.push(t.booted);
    panel.push(t.panel);
  }
  if (errors.length) throw new Error(errors.join('\n'));
  console.log(`${label}: first visit booted ${cold.booted.toFixed(1)} ms, panel ${cold.panel.toFixed(1)} ms`);
  console.log(`${label}: warm over ${reloads} reloads: booted ${stats(booted)}; first panel painted ${stats(panel)}`);
  await context.close();
}

try {
  await run('blank character', false);
  const fetched = [...new Set(asked.map((p) => (p.endsWith('/') ? p + 'index.html' : p)))];
  await run('heavy character', true);

  let plain = 0, packed = 0;
  const rows = [];
  for (const p of fetched) {
    const body = readFileSync(join(dir, p));
    const br = brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    plain += body.length;
    packed += br;
    rows.push(`  ${p.padEnd(28)} ${String(body.length).padStart(9)} ${String(br).padStart(9)}`);
  }
  console.log(`page size (every file fetched on the first visit), plain and brotli bytes:\n${rows.join('\n')}`);
  console.log(`  ${'total'.padEnd(28)} ${String(plain).padStart(9)} ${String(packed).padStart(9)}` +
    ` (${(packed / 1024 / 1024).toFixed(2)} MiB brotli)`);
} finally {
  await chrome.close();
  await srv.close();
}
