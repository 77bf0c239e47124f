// Click -> updated DOM on each of the seven pages, for a blank character and for the heavy character
// of bench/fixtures/heavy-character.json in the same run, plus a keystroke in a bound field.
// Each click comes after the previous one has been painted, as a player's clicks do; a click that
// leaves the page untouched stops the run.
// Usage: node bench/browser_pages.mjs [--clicks N] [--throttle R]   (after scripts/build; default 200 clicks;
// --throttle 4 slows the page's processor four times, as a phone's)
// With a few clicks (scripts/test.d/25-bench-smoke uses 3) it is the test command's smoke run.
import { readFileSync } from 'node:fs';
import { serve, launch, openSheet, WEB_DIR } from '../tests/web/harness.mjs';

const at = process.argv.indexOf('--clicks');
const CLICKS = at > 0 ? Number(process.argv[at + 1]) : 200;
const th = process.argv.indexOf('--throttle');
const THROTTLE = th > 0 ? Number(process.argv[th + 1]) : 1;
if (!(THROTTLE >= 1)) throw new Error('--throttle takes a rate of 1 or more');
const HEAVY = readFileSync(new URL('./fixtures/heavy-character.json', import.meta.url), 'utf8');

// The control a player clicks most on each page: the first that the character's page shows. Every
// one of them flips back on the next click, so 200 clicks leave the character as it was.
const CONTROLS = {
  play: ['[data-act="skill-cycle"]'],
  character: ['input[type="checkbox"][data-bind^="saveProf."]'],
  class: ['.pips [data-act="pip"]', '[data-act="panel-pin"]'],
  spells: ['[data-act="prep"]', '.pips [data-act="pip"]', '[data-act="panel-pin"]'],
  gear: ['[data-act="item-eq"]', '[data-act="panel-pin"]'],
  ship: ['.pips [data-act="pip"]', '[data-act="panel-pin"]'],
  journal: ['[data-act="panel-toggle"]'],
};

const q = (t, p) => t[Math.floor(p * (t.length - 1))];
const fmt = (v) => v.toFixed(2).padStart(6);

async function measure(page, key, clicks) {
  await page.click(`#strip [data-act="tab"][data-page="${key}"]`);
  await page.waitForFunction((k) => document.querySelector(`#strip [data-page="${k}"][aria-current="page"]`), key);
  return page.evaluate(async ([sels, n]) => {
    const sel = sels.find((s) => document.querySelector(`#page ${s}`));
    const target = () => document.querySelector(`#page ${sel}`);
    const painted = () => new Promise((ok) => requestAnimationFrame(() => setTimeout(ok, 0)));
    const seen = new MutationObserver(() => {});
    seen.observe(document.getElementById('page'), { subtree: true, childList: true, attributes: true, characterData: true });
    const out = [];
    for (let i = 0; i < n; i++) {
      await painted();
      seen.takeRecords();
      const t0 = performance.now();
      target().click();
      const changed = seen.takeRecords().length;
      out.push(performance.now() - t0);
      if (!changed) throw new Error(`${sel}: a click left the page as it was`);
    }
    seen.disconnect();
    return { sel, times: out.sort((a, b) => a - b) };
  }, [CONTROLS[key], clicks]);
}

// A keystroke in the Character page's name field (the input event, which saves the record); when the
// field is left, the top bar shows the last name typed.
async function keystrokes(page, n) {
  await page.click('#strip [data-act="tab"][data-page="character"]');
  return page.evaluate(async (count) => {
    const field = document.querySelector('#page input[data-bind="name"]');
    const start = field.value;
    const painted = () => new Promise((ok) => requestAnimationFrame(() => setTimeout(ok, 0)));
    const out = [];
    let name = start;
    for (let i = 0; i < count; i++) {
      await painted();
      name = start + 'x'.repeat(1 + (i % 20));
      const t0 = performance.now();
      field.value = name;
      field.dispatchEvent(new Event('input', { bubbles: true }));
      out.push(performance.now() - t0);
    }
    field.dispatchEvent(new Event('change', { bubbles: true }));
    if (document.getElementById('brand-name').textContent !== name) throw new Error('the typed name did not arrive');
    field.value = start;
    field.dispatchEvent(new Event('change', { bubbles: true }));
    return out.sort((a, b) => a - b);
  }, n);
}

const srv = await serve(WEB_DIR);
const chrome = await launch();
try {
  const rows = {};
  const keys = {};
  for (const who of ['blank', 'heavy']) {
    const { page, context, errors } = await openSheet(chrome.browser, srv.url);
    if (THROTTLE > 1) await (await context.newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate: THROTTLE });
    if (who === 'heavy') {
      await page.evaluate((t) => localStorage.setItem('vk_cadrex_v3', t), HEAVY);
      await page.reload();
      await page.waitForSelector('html[data-booted="1"]');
      if ((await page.locator('#brand-name').innerText()) !== 'Beacon') throw new Error('the heavy character did not load');
    }
    const pages = await page.$$eval('#strip [data-act="tab"]', (tabs) => tabs.map((t) => t.dataset.page));
    if (pages.length !== 7) throw new Error(`expected seven pages, found ${pages.join(', ')}`);
    for (const key of pages) {
      if (!CONTROLS[key]) throw new Error(`no control to click on the ${key} page`);
      (rows[key] ||= {})[who] = await measure(page, key, CLICKS);
    }
    keys[who] = await keystrokes(page, Math.max(CLICKS, 3));
    if (errors.length) throw new Error(`page errors: ${errors.join('\n')}`);
    await context.close();
  }
  console.log(`click -> updated DOM, ${CLICKS} clicks per page (ms)${THROTTLE > 1 ? `, processor throttled ${THROTTLE}x` : ''}`);
  console.log('page        control                                    blank med   p90 | heavy med   p90 | heavy/blank');
  for (const [key, r] of Object.entries(rows)) {
    const b = r.blank, h = r.heavy;
    const same = b.sel === h.sel;
    const line = (x) => `${fmt(q(x.times, 0.5))} ${fmt(q(x.times, 0.9))}`;
    console.log(`${key.padEnd(11)} ${h.sel.padEnd(42)} ${same ? line(b) : '   (other control) '} | ${line(h)} | ` +
      (same ? (q(h.times, 0.5) / q(b.times, 0.5)).toFixed(2) : 'n/a'));
    if (!same) console.log(`${''.padEnd(11)} ${b.sel.padEnd(42)} ${line(b)} |  (blank only)`);
  }
  console.log(`keystroke in the name field: blank median ${fmt(q(keys.blank, 0.5))} p90 ${fmt(q(keys.blank, 0.9))} | ` +
    `heavy median ${fmt(q(keys.heavy, 0.5))} p90 ${fmt(q(keys.heavy, 0.9))}`);
} finally {
  await chrome.close();
  await srv.close();
}
