// The sourcebook on the Journal & reference page in a real browser: pages carried by the build are
// unpacked and searched while typing keeps the caret, the viewer opens from a hit, and a player's
// own imported pages are kept in the browser across a reload (a made-up book, never the real one).
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { cpSync, mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serve, launch, WEB_DIR, PLAIN, sheetWithFiles, toastIs } from './harness.mjs';

// 445 pages; "zephyr" on every fourth page (100 pages).
const pages = Array.from({ length: 445 }, (_, i) => ({
  page: i + 1,
  text: `Page ${i + 1} of the test book.\n  Crews trade and travel.\n` + ((i + 1) % 4 === 0 ? 'The zephyr engine hums.\n' : ''),
}));
const bookJson = JSON.stringify(pages);

let chrome, builtIn, plain;
const dirs = [];
function copyWith(bookJs) {
  const dir = mkdtempSync(join(tmpdir(), 'vk-web-'));
  cpSync(WEB_DIR, dir, { recursive: true });
  writeFileSync(join(dir, 'book.js'), bookJs);
  dirs.push(dir);
  return dir + '/';
}
before(async () => {
  chrome = await launch();
  builtIn = await serve(copyWith(`window.vkBookPages = "${gzipSync(Buffer.from(bookJson)).toString('base64')}";\n`));
  plain = await serve(copyWith('window.vkBookPages = null;\n'));
});
after(async () => {
  await chrome.close();
  await builtIn.close();
  await plain.close();
  for (const d of dirs) rmSync(d, { recursive: true, force: true });
});

// The sheet on its Journal & reference page, once the boot's toasts and the pages are settled.
async function journal(url, init) {
  const opened = await sheetWithFiles(chrome.browser, url, init);
  await opened.page.waitForSelector('html[data-book]');
  await opened.page.click('#strip [data-page="journal"]');
  return opened;
}

test('the carried pages are searched as the player types, and a hit opens the viewer', async () => {
  const { page, context, errors } = await journal(builtIn.url);
  assert.equal(await page.getAttribute('html', 'data-book'), '1');
  await page.click('#refQ');
  await page.keyboard.type('zeph', { delay: 20 });
  await page.waitForSelector('.ref-hit');
  assert.equal(await page.locator('.ref-hit').count(), 60, 'the first 60 of 100 pages');
  assert.deepEqual(await page.evaluate(() => [document.activeElement.id, document.activeElement.selectionStart]), ['refQ', 4]);
  assert.equal(await page.locator('.ref-hit').first().innerText(), 'p.4 …Page 4 of the test book. Crews trade and travel. The zephyr engine hums. …');

  await page.locator('.ref-hit').nth(1).click();
  assert.equal(await page.locator('#dlg-title').innerText(), 'Velkar 5.5e · page 8');
  assert.match(await page.locator('#dlg-body pre').innerText(), /^Page 8 of the test book\.\n {2}Crews/);
  await page.click('#dlg-body >> text=Next ▸');
  assert.equal(await page.locator('#dlg-title').innerText(), 'Velkar 5.5e · page 9');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a player imports the pages once; a wrong file is refused; the copy outlives a reload and can be removed', async () => {
  const { page, context, errors } = await journal(plain.url, PLAIN);
  assert.equal(await page.getAttribute('html', 'data-book'), '0');
  await page.fill('#refQ', 'zephyr');
  await page.waitForSelector('.ref-results >> text=This sheet carries no sourcebook text. Import your copy in Settings → Data.');

  const importFile = async (name, text) => {
    await page.click('#topbar [data-act="settings"]');
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('[data-act="book-import"]')]);
    await chooser.setFiles({ name, mimeType: 'application/json', buffer: Buffer.from(text) });
  };
  await importFile('wrong.json', JSON.stringify(pages.slice(0, 444)));
  await toastIs(page, 'This is not a sourcebook pages file: it holds 444 records, not 445.');
  await page.click('[data-act="dlg-close"]');

  await importFile('pages.json', bookJson);
  await toastIs(page, 'Sourcebook pages imported and kept in this browser');
  assert.equal(await page.locator('[data-act="book-remove"]').count(), 1);
  await page.click('[data-act="dlg-close"]');
  assert.equal(await page.locator('.ref-hit').count(), 60);
  const record = await page.evaluate(() => (window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3')) || '');
  assert.ok(!record.includes('zephyr'), 'the pages are not in the character record');

  await page.reload();
  await page.waitForSelector('html[data-book="1"]');
  await page.click('#strip [data-page="journal"]');
  await page.fill('#refQ', 'zephyr');
  await page.waitForSelector('.ref-hit');

  await page.click('#topbar [data-act="settings"]');
  await page.click('[data-act="book-remove"]');
  await toastIs(page, 'Imported sourcebook pages removed from this browser');
  await page.reload();
  await page.waitForSelector('html[data-book="0"]');
  assert.deepEqual(errors, []);
  await context.close();
});
