// Marking a condition in a real browser: "+ Condition" in the rail lists the conditions, Poisoned
// becomes a chip in the rail and on At the table, its Disadvantage stands beside the attack rolls and
// the ability checks, the record keeps it, "×" takes it off, and Undo brings it back.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { serve, launch, openSheet, toastIs, WEB_DIR } from './harness.mjs';

let srv, chrome;
before(async () => { srv = await serve(WEB_DIR); chrome = await launch(); });
after(async () => { await chrome.close(); await srv.close(); });

const FIGHTER = { schema: 4, app: 'vk-crew-cadrex', name: 'Sera', className: 'Paladin', level: 3,
  hp: { max: 28, cur: 28, temp: 0 },
  attacks: [{ id: 'a1', name: 'Longsword', abil: 'auto', dice: '1d8', type: 'Slashing' }] };

const stored = (page) => page.evaluate(
  () => JSON.parse((window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3'))).activeConditions);

test('Mark Poisoned from the rail, see its Disadvantage, take it off and undo', async () => {
  const { page, context, errors } = await openSheet(chrome.browser, srv.url);
  await page.evaluate((r) => localStorage.setItem('vk_cadrex_v3', JSON.stringify(r)), FIGHTER);
  await page.reload();
  await page.waitForSelector('html[data-booted="1"]');
  const box = page.locator('#rail .rbox.conds');
  const dlg = page.locator('#dlg');
  assert.match(await box.innerText(), /None/);

  await box.getByRole('button', { name: '+ Condition' }).click();
  await dlg.waitFor({ state: 'visible' });
  assert.equal(await page.locator('#dlg-title').innerText(), 'Mark a condition');
  assert.equal(await dlg.locator('[data-act="cond-add"]').count(), 14);
  await dlg.getByRole('button', { name: 'Poisoned', exact: true }).click();
  await dlg.waitFor({ state: 'hidden' });

  const chip = box.getByRole('button', { name: 'Poisoned', exact: true });
  assert.match(await chip.getAttribute('title'), /Disadvantage on attack rolls and ability checks/);
  assert.match(await page.locator('#rail').innerText(), /Disadvantage on attack rolls \(Poisoned\)/);
  const attacks = page.locator('[data-panel="attacks"]');
  assert.match(await attacks.innerText(), /Disadvantage on attack rolls \(Poisoned\)/);
  assert.equal(await attacks.locator('.atk-card .badge', { hasText: 'Disadvantage' }).count(), 1);
  assert.match(await page.locator('[data-panel="skills"]').innerText(), /Disadvantage on ability checks/);
  assert.equal(await page.locator('[data-panel="conditions"]').getByRole('button', { name: 'Poisoned', exact: true }).count(), 1);
  assert.deepEqual(await stored(page), ['Poisoned']);

  // Its rules in a dialog, then "×" takes it off with one click.
  await chip.click();
  await dlg.waitFor({ state: 'visible' });
  assert.equal(await page.locator('#dlg-title').innerText(), 'Poisoned');
  await dlg.getByRole('button', { name: 'Done' }).click();
  await dlg.waitFor({ state: 'hidden' });
  await box.getByRole('button', { name: 'Remove Poisoned' }).click();
  assert.equal(await box.getByRole('button', { name: 'Poisoned', exact: true }).count(), 0);
  assert.doesNotMatch(await page.locator('#rail').innerText(), /Disadvantage/);
  assert.equal(await stored(page), undefined, 'no list is written once it is empty');

  await page.click('#btn-undo');
  await toastIs(page, 'Undone: condition');
  assert.equal(await box.getByRole('button', { name: 'Poisoned', exact: true }).count(), 1);
  assert.deepEqual(errors, []);
  await context.close();
});
