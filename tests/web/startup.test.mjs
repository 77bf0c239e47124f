// Start-up of the page: the frame shows with its "Loading…" pill while the core is on its way, the
// rail, page and buttons appear only with the booted sheet, the sourcebook file is fetched after the
// first view, and a stored character's text reaches the core unchanged whatever its characters.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { serve, launch, openSheet, WEB_DIR } from './harness.mjs';

let chrome;
before(async () => { chrome = await launch(); });
after(async () => { await chrome.close(); });

test('the frame shows while the core is held back; the sheet appears whole once it has booted', async () => {
  let release;
  const held = new Promise((ok) => { release = ok; });
  const srv = await serve(WEB_DIR, (req, res) => {
    if (req.url !== '/core.wasm') return false;
    held.then(() => {
      res.writeHead(200, { 'content-type': 'application/wasm' });
      res.end(readFileSync(join(WEB_DIR, 'core.wasm')));
    });
    return true;
  });
  const context = await chrome.browser.newContext({ viewport: { width: 1440, height: 920 }, bypassCSP: true });
  const page = await context.newPage();
  await page.goto(srv.url);
  await page.waitForFunction(() => performance.getEntriesByType('paint').length > 0);
  const before = await page.evaluate(() => ({
    pill: document.getElementById('pill').textContent,
    pillShown: getComputedStyle(document.getElementById('pill')).visibility,
    shell: getComputedStyle(document.querySelector('.shell')).visibility,
    save: getComputedStyle(document.getElementById('btn-save')).visibility,
    booted: document.documentElement.hasAttribute('data-booted'),
  }));
  assert.deepEqual(before, { pill: 'Loading…', pillShown: 'visible', shell: 'hidden', save: 'hidden', booted: false });
  // The page's own requests (the cache worker fetches the file for itself when it installs).
  const bookAsked = () => page.evaluate(() => performance.getEntriesByType('resource').some((e) => e.name.endsWith('/book.js')));
  assert.equal(await bookAsked(), false, 'the sourcebook waits for the first view');

  release();
  await page.waitForSelector('html[data-booted="1"]');
  await page.waitForSelector('html[data-book]');
  const afterBoot = await page.evaluate(() => ({
    shell: getComputedStyle(document.querySelector('.shell')).visibility,
    save: getComputedStyle(document.getElementById('btn-save')).visibility,
    panels: document.querySelectorAll('#page .panel').length > 0,
  }));
  assert.deepEqual(afterBoot, { shell: 'visible', save: 'visible', panels: true });
  assert.equal(await bookAsked(), true);
  await context.close();
  await srv.close();
});

test('a stored character reaches the core with every character of its text', async () => {
  const srv = await serve(WEB_DIR);
  const { page, context, errors } = await openSheet(chrome.browser, srv.url);
  // Short and long, one to four bytes a character in UTF-8.
  const names = ['Beaçon − Ørsted', '星の船長 🚀', 'ß'.repeat(40000) + ' ✓ ' + '\u{1F680}'.repeat(20000) + 'x'.repeat(30000)];
  for (const name of names) {
    await page.evaluate((n) => localStorage.setItem('vk_cadrex_v3', JSON.stringify({ schema: 4, name: n })), name);
    await page.reload();
    await page.waitForSelector('html[data-booted="1"]');
    const shown = await page.locator('#brand-name').textContent();
    assert.ok(shown === name, `${name.length} characters stored, ${shown.length} shown, starting ${shown.slice(0, 20)}`);
  }
  assert.deepEqual(errors, []);
  await context.close();
  await srv.close();
});
