// A Long Rest in a real browser: the top bar's Rest button, the preview, completing the rest, and
// Undo putting hit points and spell slots back.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { serve, launch, openSheet, WEB_DIR } from './harness.mjs';

let srv, chrome;
before(async () => { srv = await serve(WEB_DIR); chrome = await launch(); });
after(async () => { await chrome.close(); await srv.close(); });

const PALADIN = { schema: 4, app: 'vk-crew-cadrex', name: 'Sera', className: 'Paladin', level: 3,
  hp: { max: 28, cur: 9, temp: 0 }, hd: { size: 10, total: 3, left: 1 }, slots: { 1: 2 } };

test('a Long Rest from the rest picker restores hit points and slots; Undo puts them back', async () => {
  const { page, context, errors } = await openSheet(chrome.browser, srv.url);
  await page.evaluate((r) => localStorage.setItem('vk_cadrex_v3', JSON.stringify(r)), PALADIN);
  await page.reload();
  await page.waitForSelector('html[data-booted="1"]');
  const stored = () => page.evaluate(() => JSON.parse((window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3'))));
  const hpPanel = page.locator('#rail .rbox.hp');
  assert.match(await hpPanel.locator('.hp-now').innerText(), /9\s*\/\s*28/);

  await page.click('#topbar [data-act="rest-pick"]');
  const dlg = page.locator('#dlg');
  await dlg.waitFor({ state: 'visible' });
  await dlg.getByRole('button', { name: 'Long Rest' }).click();
  assert.equal(await page.locator('#dlg-title').innerText(), 'Long Rest');
  const rows = await dlg.locator('tr').allInnerTexts();
  assert.equal(rows[0].replace(/\s+/g, ' '), 'Hit Points 9 → 28');
  assert.ok(rows.some((r) => /Spell slots\s+all restored/.test(r)), rows.join('\n'));
  await dlg.getByRole('button', { name: 'Complete Long Rest' }).click();
  await dlg.waitFor({ state: 'hidden' });

  assert.match(await hpPanel.locator('.hp-now').innerText(), /28\s*\/\s*28/);
  let rec = await stored();
  assert.equal(rec.hp.cur, 28);
  assert.equal(rec.slots['1'], 0);
  assert.equal(rec.hd.left, 3);

  await page.click('#btn-undo');
  assert.match(await page.locator('#toast').innerText(), /Undone: long rest/);
  rec = await stored();
  assert.equal(rec.hp.cur, 9);
  assert.equal(rec.slots['1'], 2);
  assert.match(await hpPanel.locator('.hp-now').innerText(), /9\s*\/\s*28/);
  assert.deepEqual(errors, []);
  await context.close();
});
