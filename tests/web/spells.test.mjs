// The Spells and Gadgets page in a real browser: preparing a spell and casting it with a level 2
// slot (the slot spent, concentration in the rail, Undo), the level filter drawing at once, and a
// Gadgeteer adding a gadget and spending its use.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { serve, launch, openSheet, toastIs, WEB_DIR } from './harness.mjs';

let srv, chrome;
before(async () => { srv = await serve(WEB_DIR); chrome = await launch(); });
after(async () => { await chrome.close(); await srv.close(); });

const PALADIN = { schema: 4, app: 'vk-crew-cadrex', name: 'Sera', className: 'Paladin', level: 5,
  hp: { max: 44, cur: 44, temp: 0 }, prepared: [] };
const GADGETEER = { schema: 4, app: 'vk-crew-cadrex', name: 'Vix', className: 'Gadgeteer', level: 5,
  hp: { max: 33, cur: 33, temp: 0 }, gadg: { sub: 'ai', gadgets: [] } };

async function sheetWith(rec) {
  const opened = await openSheet(chrome.browser, srv.url);
  const { page } = opened;
  await page.evaluate((r) => localStorage.setItem('vk_cadrex_v3', JSON.stringify(r)), rec);
  await page.reload();
  await page.waitForSelector('html[data-booted="1"]');
  await page.click('#strip [data-act="tab"][data-page="spells"]');
  return { ...opened, stored: () => page.evaluate(() => JSON.parse((window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3')))) };
}

test('prepare Bless, cast it with a level 2 slot, then Undo', async () => {
  const { page, context, errors, stored } = await sheetWith(PALADIN);
  const list = page.locator('[data-panel="paladin-spell-list"]');
  await page.getByLabel('Filter by level').selectOption('1');
  await list.locator('[data-card="spell-level-2"]').waitFor({ state: 'detached' });
  await page.getByLabel('Search spells').fill('bles');
  await page.waitForFunction(() => document.querySelectorAll('[data-panel="paladin-spell-list"] .spell-row').length === 1);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'spellQ', 'the search keeps the focus');
  assert.equal(await page.evaluate(() => document.activeElement.selectionStart), 4, 'and the caret');

  await list.getByLabel('Prepare Bless').check();
  const prepared = page.locator('[data-panel="prepared-spells"]');
  await prepared.getByRole('button', { name: 'Bless' }).waitFor();
  assert.deepEqual((await stored()).prepared, ['Bless']);

  await prepared.getByRole('button', { name: 'Cast' }).click();
  const dlg = page.locator('#dlg');
  await dlg.waitFor({ state: 'visible' });
  assert.equal(await page.locator('#dlg-title').innerText(), 'Bless');
  await dlg.getByRole('button', { name: '2nd slot · 2 left' }).click();
  await dlg.waitFor({ state: 'hidden' });

  const slots = page.locator('[data-panel="spell-slots"]');
  assert.match(await slots.innerText(), /2nd[\s\S]*1\/2/);
  assert.match(await page.locator('#rail').innerText(), /Concentrating\s*Bless/i);
  let rec = await stored();
  assert.equal(rec.slots['2'], 1);
  assert.equal(rec.conc.spell, 'Bless');

  await page.click('#btn-undo');
  await toastIs(page, 'Undone: cast Bless');
  rec = await stored();
  assert.equal(rec.slots['2'] || 0, 0);
  assert.match(await page.locator('#rail').innerText(), /Not concentrating/i);
  assert.match(await slots.innerText(), /2nd[\s\S]*2\/2/);
  await page.screenshot({ path: 'build/spells-page.png', fullPage: true });
  assert.deepEqual(errors, []);
  await context.close();
});

// Level groups are drawn open on every render: a group the player folds opens again at the next
// click, also when that click leaves the spell list itself unchanged.
test('a folded level group opens again at the next render', async () => {
  const { page, context, errors } = await sheetWith(PALADIN);
  const group = page.locator('[data-card="spell-level-2"]');
  await group.locator('summary').click();
  assert.equal(await group.evaluate((d) => d.open), false, 'the player folded it');
  const slots = page.locator('[data-panel="spell-slots"]');
  const before = await slots.innerText();
  await slots.locator('[data-act="pip"]').first().click();
  await page.waitForFunction((t) => document.querySelector('[data-panel="spell-slots"]').innerText !== t, before);
  assert.equal(await group.evaluate((d) => d.open), true);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a Gadgeteer adds a gadget, chooses its item and spends a use', async () => {
  const { page, context, errors, stored } = await sheetWith(GADGETEER);
  assert.equal(await page.locator('#strip [data-page="spells"]').innerText().then((t) => /Gadgets/.test(t)), true);
  const mine = page.locator('[data-panel="my-gadgets"]');
  await mine.locator('.gcat-row', { hasText: 'Magic Item' }).getByRole('button', { name: 'Add' }).click();
  const choice = mine.getByLabel('Magic item for this Gadget');
  await choice.waitFor();
  await choice.selectOption('Jetpack');
  const use = mine.locator('.gadget-card').getByRole('button', { name: 'Use' });
  await use.waitFor();
  assert.match(await mine.locator('.gadget-card').innerText(), /Magic Item: Jetpack[\s\S]*4\/4 · Long Rest/);
  await use.click();
  await page.waitForFunction(() => /3\/4 · Long Rest/.test(document.querySelector('[data-panel="my-gadgets"] .gadget-card').innerText));
  const rec = await stored();
  const jetpack = rec.gadg.gadgets[0];
  assert.equal(jetpack.item, 'Jetpack');
  assert.equal(rec.gadg.used['g_' + jetpack.id], 1);
  await page.click('#btn-undo');
  await toastIs(page, 'Undone: Jetpack');
  await page.screenshot({ path: 'build/gadgets-page.png', fullPage: true });
  assert.deepEqual(errors, []);
  await context.close();
});
