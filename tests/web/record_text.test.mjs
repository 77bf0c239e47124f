// Names in a real browser that carry a right-to-left override never closed, or right-to-left
// letters: the sheet's own words beside them keep their places. An item held twice shows its name
// and then "×2" to the right of it, whatever the name holds.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launch, WEB_DIR, openSheet } from './harness.mjs';

let srv, chrome;
before(async () => {
  srv = await serve(WEB_DIR);
  chrome = await launch();
});
after(async () => { await chrome.close(); await srv.close(); });

const NAMES = [
  ['a plain name', 'Rope'],
  ['an override never closed', '\u202eRope'],
  ['an override and an isolate left open', '\u202e\u2066Rope'],
  ['right-to-left letters', '\u05d7\u05d1\u05dc'],
  ['right-to-left letters and digits', '\u05d7\u05d1\u05dc 50'],
];

test('an item\'s count stays to the right of a name that runs right to left', async () => {
  const { context, page, errors } = await openSheet(chrome.browser, srv.url);
  const rec = {
    schema: 4, app: 'vk-crew-cadrex', name: '\u202eBeacon',
    inventory: NAMES.map(([, name], i) => ({ id: `i${i}`, name, cat: 'Gear', qty: 2 })),
  };
  await page.evaluate((t) => localStorage.setItem('vk_cadrex_v3', t), JSON.stringify(rec));
  await page.reload();
  await page.waitForSelector('html[data-booted="1"]');
  await page.click('#strip [data-act="tab"][data-page="gear"]');
  await page.waitForSelector('[data-panel="inventory"] .iname');
  // For each row: where the name ends and where the sheet's "×2" begins, and how the name's own
  // element and its row are isolated.
  const rows = await page.$$eval('[data-panel="inventory"] .iname', (els) => els.map((el) => {
    const name = el.firstElementChild;
    const count = [...el.childNodes].find((n) => n.nodeType === 3 && n.textContent.includes('\u00d7'));
    const range = document.createRange();
    range.selectNodeContents(count);
    const c = range.getBoundingClientRect(), n = name.getBoundingClientRect();
    return { name: name.textContent, nameRight: n.right, countLeft: c.left, countText: count.textContent,
      isolate: getComputedStyle(name).unicodeBidi, rowIsolate: getComputedStyle(el).unicodeBidi };
  }));
  // An isolate the name leaves open is closed where it ends, and nothing else is added.
  assert.deepEqual(rows.map((r) => r.name), NAMES.map(([, name]) => name.includes('\u2066') ? name + '\u2069' : name));
  for (const [i, [what]] of NAMES.entries()) {
    const r = rows[i];
    assert.equal(r.countText.trim(), '\u00d72', what);
    assert.ok(r.countLeft >= r.nameRight - 0.5, `${what}: "×2" begins at ${r.countLeft}, left of the name's end ${r.nameRight}`);
    assert.equal(r.isolate, 'isolate', what);
    assert.equal(r.rowIsolate, 'isolate', what);
  }
  await page.screenshot({ path: join(tmpdir(), 'vk-record-text.png'), fullPage: true });
  assert.deepEqual(errors, []);
  await context.close();
});
