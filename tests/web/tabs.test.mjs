// One tab edits at a time: real pages of one browser context share the store and the edit lock.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { serve, launch, WEB_DIR, until, withAxe } from './harness.mjs';

let srv, chrome;
before(async () => {
  srv = await serve(WEB_DIR);
  chrome = await launch();
});
after(async () => { await chrome.close(); await srv.close(); });

const BANNER = 'This sheet is open in another tab.';

async function tab(context) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(srv.url);
  await page.waitForSelector('html[data-booted="1"]');
  page.errors = errors;
  return page;
}

// What a tab shows of the lock: watching (banner, nothing that writes) or editing.
async function role(page) {
  return page.evaluate(() => {
    const banner = document.getElementById('tab-lock');
    const watching = !banner.hidden;
    return {
      watching,
      banner: watching ? banner.innerText.replace(/\s+/g, ' ').trim() : '',
      readonly: document.documentElement.hasAttribute('data-readonly'),
      inert: ['page', 'rail'].every((id) => document.getElementById(id).inert),
      saveShown: document.getElementById('btn-save').offsetParent !== null,
    };
  });
}
const isWatching = (page) => until(page, () => !document.getElementById('tab-lock').hidden);
const isEditing = (page) => until(page, () => document.getElementById('tab-lock').hidden && !document.documentElement.hasAttribute('data-readonly'));
const brandIs = (page, name) => until(page, (n) => document.getElementById('brand-name').textContent === n, name);

async function setName(page, name) {
  await page.click('[data-act="tab"][data-page="character"]');
  await page.locator('input[data-bind="name"]').fill(name);
}

test('a second tab watches; Edit here takes over without losing the last change', async () => {
  const context = await chrome.browser.newContext({ viewport: { width: 1200, height: 900 }, bypassCSP: true });
  const a = await tab(context);
  assert.ok(await isEditing(a));
  await setName(a, 'Beacon');
  const b = await tab(context);
  assert.ok(await isWatching(b), 'the second tab watches');
  assert.deepEqual(await role(b), { watching: true, banner: `${BANNER} Edit here`, readonly: true, inert: true, saveShown: false });
  assert.equal((await role(a)).watching, false);
  assert.equal(await b.locator('#brand-name').innerText(), 'Beacon');
  // The banner reads and works by keyboard, with enough contrast.
  await withAxe(b);
  const faults = await b.evaluate(async () => (await window.axe.run(document.getElementById('tab-lock'),
    { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa'] }, resultTypes: ['violations'] })).violations.map((v) => v.id));
  assert.deepEqual(faults, []);

  // Every change the editing tab stores shows in the watching one.
  await a.locator('input[data-bind="name"]').fill('Beacon of Hope');
  assert.ok(await brandIs(b, 'Beacon of Hope'), 'the watching tab follows the store');

  // The watching tab shows the other pages, and lets nothing write: keys and fields reach no core.
  await b.click('[data-act="tab"][data-page="character"]');
  assert.ok(await until(b, () => document.querySelector('[data-act="tab"][data-page="character"][aria-current="page"]') !== null));
  await b.keyboard.press('Control+z');
  await b.evaluate(() => {
    const el = document.querySelector('input[data-bind="name"]');
    el.value = 'From B';
    el.dispatchEvent(new Event('input', { bubbles: true }));
    el.dispatchEvent(new Event('change', { bubbles: true }));
  });
  await b.waitForTimeout(300);
  assert.equal(await a.evaluate(() => JSON.parse(localStorage.getItem('vk_cadrex_v3')).name), 'Beacon of Hope');
  assert.equal(await b.locator('#brand-name').innerText(), 'Beacon of Hope');

  // A change made the moment before Edit here is not lost.
  await a.locator('input[data-bind="name"]').fill('Last word');
  await b.click('#tab-take');
  assert.ok(await isEditing(b), 'the taking tab edits');
  assert.ok(await isWatching(a), 'the other tab watches at once');
  assert.equal(await b.locator('#brand-name').innerText(), 'Last word');
  assert.equal(await b.locator('#btn-undo').isDisabled(), true, 'no undo step from before');
  assert.deepEqual(await role(a), { watching: true, banner: `${BANNER} Edit here`, readonly: true, inert: true, saveShown: false });

  await setName(b, 'Written in B');
  assert.ok(await brandIs(a, 'Written in B'));
  assert.equal(await b.evaluate(() => JSON.parse(localStorage.getItem('vk_cadrex_v3')).name), 'Written in B');

  // And back: A takes over again and B's last change stands.
  await a.click('#tab-take');
  assert.ok(await isEditing(a));
  assert.ok(await isWatching(b));
  assert.equal(await a.locator('#brand-name').innerText(), 'Written in B');
  assert.deepEqual([...a.errors, ...b.errors], []);
  await context.close();
});

test('three tabs: one edits; closing or killing the editing tab lets a watching one edit', async () => {
  const context = await chrome.browser.newContext({ viewport: { width: 1200, height: 900 }, bypassCSP: true });
  const a = await tab(context);
  const b = await tab(context);
  const c = await tab(context);
  assert.ok(await isEditing(a));
  assert.ok(await isWatching(b));
  assert.ok(await isWatching(c));

  await c.click('#tab-take');
  assert.ok(await isEditing(c));
  assert.ok(await isWatching(a));
  assert.ok(await isWatching(b), 'the third tab goes on watching');
  await setName(c, 'From C');
  assert.ok(await brandIs(a, 'From C'));
  assert.ok(await brandIs(b, 'From C'));

  // The editing tab closes: exactly one of the others edits, with what C stored.
  await c.close();
  const editors = async (pages) => (await Promise.all(pages.map(async (p) => !(await role(p)).watching))).filter(Boolean).length;
  const end = Date.now() + 5000;
  while ((await editors([a, b])) !== 1 && Date.now() < end) await new Promise((ok) => setTimeout(ok, 50));
  assert.equal(await editors([a, b]), 1, 'one tab edits after the editing one closed');
  const editing = (await role(a)).watching ? b : a;
  const other = editing === a ? b : a;
  assert.equal(await editing.locator('#brand-name').innerText(), 'From C');

  // The editing tab's process dies: the lock is freed with it.
  const cdp = await context.newCDPSession(editing);
  const crashed = new Promise((ok) => editing.once('crash', ok));
  cdp.send('Page.crash').catch(() => {}); // answered only once the page is gone
  await crashed;
  assert.ok(await isEditing(other), 'the remaining tab edits after the other crashed');
  await setName(other, 'Survivor');
  assert.ok(await until(other, () => JSON.parse(localStorage.getItem('vk_cadrex_v3')).name === 'Survivor'), 'and writes');
  await context.close();
});
