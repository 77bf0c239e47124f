// The Equipment page in a real browser: the Pack search into the catalogue, "Weapon +1" added as a
// Laser Sword after its question, a custom item from its dialog, a potion used twice and the last use
// undone, and a save from before 1.2 whose conversion notes are read and then hidden.
import assert from 'node:assert/strict';
import { writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test, after, before } from 'node:test';
import { serve, launch, WEB_DIR, PLAIN, sheetWithFiles, loadThroughChooser, toastIs, withAxe } from './harness.mjs';

let srv, chrome, tmp;
before(async () => {
  srv = await serve(WEB_DIR);
  chrome = await launch();
  tmp = mkdtempSync(join(tmpdir(), 'vk-gear-'));
});
after(async () => { await chrome.close(); await srv.close(); rmSync(tmp, { recursive: true, force: true }); });

async function equipment(name, record) {
  const opened = await sheetWithFiles(chrome.browser, srv.url, PLAIN);
  const path = join(tmp, name);
  writeFileSync(path, JSON.stringify(record));
  await loadThroughChooser(opened.page, path);
  await toastIs(opened.page, `Loaded ${name}`);
  await opened.page.click('#strip [data-page="gear"]');
  await opened.page.waitForSelector('[data-panel="inventory"]');
  return opened;
}

test('search, add Weapon +1 as a Laser Sword, add a custom item, use a potion twice and undo', async () => {
  const { context, page, errors } = await equipment('quartermaster.json', {
    schema: 4, app: 'vk-crew-cadrex', name: 'Quartermaster',
    inventory: [{ id: 'p1', name: 'Healing Potion', cat: 'Consumable', qty: 2, desc: 'You regain 2d4 + 2 Hit Points. Drink it.' },
      { id: 'z1', name: 'Zip ties', cat: 'Gear' }],
  });
  const pack = page.locator('[data-panel="inventory"]');

  await page.click('#invQ');
  await page.keyboard.type('zip', { delay: 20 });
  await page.waitForSelector('.cat-hit');
  assert.deepEqual(await page.evaluate(() => [document.activeElement.id, document.activeElement.selectionStart]), ['invQ', 3],
    'the caret stays in the search after the redraw');
  assert.equal(await pack.locator('.item-row').count(), 1, 'only the zip ties are listed');
  assert.equal((await pack.locator('.cat-hit').first().innerText()).replace(/\s+/g, ' '), 'Zipgun Velkar · Weapon · Uncommon');
  assert.equal(await pack.locator('.add-custom').innerText(), 'Add “zip” as a custom item');

  await page.fill('#invQ', 'weapon +1');
  await page.waitForSelector('.cat-hit >> text=Weapon +1');
  await pack.locator('.cat-hit', { hasText: 'Weapon +1' }).first().click();
  assert.equal(await page.locator('#dlg-title').innerText(), 'Which weapon is it?');
  await page.click('#dlg >> text=Laser Sword — 1d8 Radiant');
  await toastIs(page, 'Added Laser Sword +1');
  assert.equal(await page.inputValue('#invQ'), '', 'the search is cleared');
  const row = pack.locator('.item-row', { hasText: 'Laser Sword +1' });
  assert.equal(await row.locator('details').getAttribute('open'), '', 'the new row is open');
  const slot = page.locator('[data-panel="loadout"] .slot.filled', { hasText: 'Laser Sword +1' });
  assert.match((await slot.innerText()).replace(/\s+/g, ' '), /Weapon Laser Sword \+1 \+1/);

  // The tick takes the sword off without folding its row.
  await row.locator('.tick').click();
  assert.equal(await row.locator('.tick').getAttribute('aria-pressed'), 'false');
  assert.equal(await row.locator('details').getAttribute('open'), '');
  await row.locator('.tick').click();

  // A custom item: the dialog's fields go with its Add button.
  await page.click('[data-panel="inventory"] [data-act="custom-new"]');
  await page.fill('#ci-name', 'Lucky coin');
  await page.selectOption('#ci-cat', 'Wondrous');
  await page.click('#dlg >> text=Add item');
  await toastIs(page, 'Added Lucky coin');
  assert.equal(await pack.locator('.item-row', { hasText: 'Lucky coin' }).count(), 1);

  const potion = page.locator('[data-panel="quick-use"] .qu', { hasText: 'Healing Potion' });
  assert.equal(await potion.locator('.hint').innerText(), 'You regain 2d4 + 2 Hit Points.');
  await potion.getByRole('button', { name: 'Use' }).click();
  await toastIs(page, 'Used Healing Potion — 1 left');
  await potion.getByRole('button', { name: 'Use' }).click();
  await toastIs(page, 'Used Healing Potion — 0 left');
  assert.equal(await potion.getByRole('button', { name: 'Use' }).isDisabled(), true);
  assert.match(await pack.locator('.item-row', { hasText: 'Healing Potion' }).innerText(), /\(none left\)/);
  await page.click('#btn-undo');
  await toastIs(page, 'Undone: use');
  assert.equal(await potion.locator('.qu-count').innerText(), '×1');
  assert.equal(await potion.getByRole('button', { name: 'Use' }).isDisabled(), false);

  await page.click('#strip [data-page="play"]');
  assert.match(await page.locator('[data-panel="attacks"]').innerText(), /Laser Sword \+1/);
  await page.click('#strip [data-page="gear"]');
  // Rows, ticks and the loadout: no control sits inside another.
  await withAxe(page);
  const nested = await page.evaluate(async () => {
    const r = await window.axe.run(document.getElementById('page'), { runOnly: { type: 'rule', values: ['nested-interactive'] } });
    return r.violations.flatMap((v) => v.nodes.map((n) => n.html));
  });
  assert.deepEqual(nested, []);
  await page.screenshot({ path: join(tmpdir(), 'vk-gear-page.png'), fullPage: true });
  assert.deepEqual(errors, []);
  await context.close();
});

test('a loadout slot opens its item row, scrolled into view', async () => {
  const inventory = Array.from({ length: 40 }, (_, i) => ({ id: `g${i}`, name: `Gear ${i}`, cat: 'Gear' }));
  inventory.push({ id: 'a1', name: 'Flight Jacket', cat: 'Armour', base: 'Flight Jacket', eq: true });
  const { context, page, errors } = await equipment('packrat.json', { schema: 4, app: 'vk-crew-cadrex', name: 'Packrat', inventory });
  await page.click('[data-panel="loadout"] .slot.filled');
  const row = page.locator('.item-row', { hasText: 'Flight Jacket' });
  await page.waitForFunction(() => {
    const r = [...document.querySelectorAll('.item-row')].find((e) => e.textContent.includes('Flight Jacket'));
    const box = r && r.getBoundingClientRect();
    return box && box.top >= 0 && box.top < window.innerHeight;
  });
  assert.equal(await row.locator('details').getAttribute('open'), '');

  // On paper the loadout slots and attunement chips stay; other buttons go.
  await page.emulateMedia({ media: 'print' });
  const loadout = page.locator('[data-panel="loadout"]');
  assert.equal(await loadout.locator('.slot.filled').isVisible(), true);
  assert.equal(await loadout.locator('.att-chip').first().isVisible(), true);
  assert.equal(await loadout.getByRole('button', { name: 'Why?' }).isVisible(), false);
  assert.equal(await row.locator('.tick').isVisible(), false);
  await page.emulateMedia({ media: 'screen' });
  assert.deepEqual(errors, []);
  await context.close();
});

test('a save from before 1.2 shows what to check, until Done hides it; Undo brings it back', async () => {
  const { context, page, errors } = await equipment('old.json', {
    name: 'Old Timer', schema: 3, armour: { shield: true },
    inventory: [{ name: 'Buckler', cat: 'Shield' }],
    attacks: [{ name: 'Old blaster', weaponKey: 'Antimatter Pistol' }],
  });
  const notes = page.locator('[data-panel="check-these-after-the-update"]');
  const text = await notes.innerText();
  assert.match(text, /Check these after the update/);
  assert.match(text, /The attack "Old blaster" wasn't linked to a weapon \(no item called Antimatter Pistol\)\./);
  assert.match(text, /Your shield was ticked on, so Buckler is now equipped\./);
  await notes.getByRole('button', { name: 'Done, hide this' }).click();
  await notes.waitFor({ state: 'detached' });
  const stored = await page.evaluate(() => JSON.parse((window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3'))));
  assert.equal(stored.convertNotes, undefined);
  await page.click('#btn-undo');
  await toastIs(page, 'Undone: notes');
  await notes.waitFor();
  assert.deepEqual(errors, []);
  await context.close();
});
