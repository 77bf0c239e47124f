// Items in a real browser: Armour Class from equipped armour and a shield with its explanation, the
// Dead Magic Zone entered and left from the settings dialog, and a save from before 1.2 converted on
// Load with its original kept for download.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test, after, before } from 'node:test';
import { serve, launch, WEB_DIR, PLAIN, sheetWithFiles, loadThroughChooser, toastIs } from './harness.mjs';

let srv, chrome, tmp;
before(async () => {
  srv = await serve(WEB_DIR);
  chrome = await launch();
  tmp = mkdtempSync(join(tmpdir(), 'vk-items-'));
});
after(async () => { await chrome.close(); await srv.close(); rmSync(tmp, { recursive: true, force: true }); });

const sheet = () => sheetWithFiles(chrome.browser, srv.url, PLAIN);
async function load(page, name, text) {
  const path = join(tmp, name);
  writeFileSync(path, text);
  await loadThroughChooser(page, path);
}

test('Armour Class explained, then a Dead Magic Zone entered and left', async () => {
  const { context, page, errors } = await sheet();
  await load(page, 'guard.json', JSON.stringify({
    schema: 4, app: 'vk-crew-cadrex', name: 'Guard', abilities: { dex: 14 },
    inventory: [
      { id: 'a1', name: 'Flight Jacket', cat: 'Armour', base: 'Flight Jacket', eq: true },
      { id: 's1', name: 'Shield', cat: 'Shield', eq: true },
      { id: 'r1', name: 'Ring of Protection', cat: 'Wondrous', magic: 'magic', attuneReq: true, attuned: true,
        bonus: { ac: 1 } },
    ],
  }));
  await toastIs(page, 'Loaded guard.json');
  const acPanel = page.locator('[data-panel="defence-senses"]');
  assert.match(await acPanel.innerText(), /16\s*Armour Class/);

  await acPanel.getByRole('button', { name: 'Why this AC?' }).click();
  const dlg = page.locator('#dlg');
  await dlg.waitFor({ state: 'visible' });
  assert.equal(await page.locator('#dlg-title').innerText(), 'Why this Armour Class');
  const rows = await dlg.locator('.why-row').allInnerTexts();
  assert.deepEqual(rows.map((r) => r.replace(/\s+/g, ' ')), [
    'Flight Jacket (Padded Armor) — 11 + Dex 13', 'Shield +2', 'Ring of Protection (item) +1',
  ]);
  assert.match(await dlg.innerText(), /Total 16\. Options considered: .* = 13 · Unarmoured \(10 \+ Dex\) = 12\./);
  await page.keyboard.press('Escape');
  await dlg.waitFor({ state: 'hidden' });

  await page.click('#topbar [data-act="settings"]');
  await page.click('#dlg >> text=Enter a Dead Magic Zone');
  await toastIs(page, 'Dead Magic Zone: magic is off until you leave');
  await dlg.waitFor({ state: 'hidden' });
  const banner = page.locator('.zone-banner');
  assert.match(await banner.innerText(), /^Dead Magic Zone\. Magic items and Magical Technology have stopped/);
  assert.match(await acPanel.innerText(), /15\s*Armour Class/, 'the ring stops');

  await page.click('#topbar [data-act="settings"]');
  await page.click('#dlg >> text=Leave the zone');
  await toastIs(page, 'Left the Dead Magic Zone');
  assert.equal(await banner.count(), 0);
  assert.match(await acPanel.innerText(), /16\s*Armour Class/);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a save from before 1.2 is converted on Load and its original can be downloaded', async () => {
  const { context, page, errors } = await sheet();
  const old = JSON.stringify({ name: 'Old Timer', schema: 3, armour: { id: 'Flight Jacket', shield: true },
                               grafts: [{ slot: 'Head', name: 'Logic Unit', fx: 'skills' }] }, null, 1);
  await load(page, 'old.json', old);
  await page.waitForTimeout(300);
  const stored = await page.evaluate(() => JSON.parse((window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3'))));
  assert.equal(stored.schema, 4);
  assert.equal(stored.armour.id, '');
  assert.deepEqual(stored.inventory.map((i) => i.name).sort(), ['Flight Jacket', 'Logic Unit', 'Shield']);

  await page.click('#topbar [data-act="settings"]');
  const [download] = await Promise.all([page.waitForEvent('download'),
    page.click('#dlg >> text=Download the save from before 1.2')]);
  assert.equal(readFileSync(await download.path(), 'utf8'), old);
  assert.deepEqual(errors, []);
  await context.close();
});
