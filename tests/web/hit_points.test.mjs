// Hit points in a real browser: the dialog's Amount field reaches the damage, heal and temporary HP
// buttons, the dialog and the panel follow each change and Ctrl+Z, and the roll prompt takes the
// focus for the Hit Die result.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { serve, launch, openSheet, WEB_DIR } from './harness.mjs';

let srv, chrome;
before(async () => { srv = await serve(WEB_DIR); chrome = await launch(); });
after(async () => { await chrome.close(); await srv.close(); });

test('damage, heal and temporary HP from the dialog, undo, then a Hit Die', async () => {
  const { page, context, errors } = await openSheet(chrome.browser, srv.url);
  await page.evaluate(() => localStorage.clear());
  const panel = page.locator('#rail .rbox.hp');
  const shown = async () => [(await panel.locator('.hp-now').innerText()).replace(/\s+/g, ' ').trim(),
    ...await panel.locator('.badge').allInnerTexts()].join(' ');
  const rail = page.locator('#rail');
  const dlg = page.locator('#dlg');

  await panel.getByRole('button', { name: 'Edit', exact: true }).click();
  await dlg.waitFor({ state: 'visible' });
  assert.equal(await page.locator('#dlg-title').innerText(), 'Hit points');
  const amount = dlg.getByLabel('Amount');
  const temp = dlg.getByLabel('Temporary HP');
  assert.equal(await amount.inputValue(), '5');

  await dlg.getByLabel('Max HP').fill('30');
  await dlg.getByLabel('Max HP').press('Tab');
  assert.equal(await shown(), '0 / 30');
  assert.equal(await rail.getByText('Death saves').count(), 1);

  await amount.fill('30');
  await dlg.getByRole('button', { name: 'Heal' }).click();
  assert.equal(await shown(), '30 / 30');
  assert.equal(await rail.getByText('Death saves').count(), 0);

  await amount.fill('5');
  await dlg.getByRole('button', { name: 'Temporary HP' }).click();
  assert.equal(await temp.inputValue(), '5');
  assert.equal(await shown(), '30 / 30 +5');

  await amount.fill('8');
  await dlg.getByRole('button', { name: 'Damage' }).click();
  assert.equal(await shown(), '27 / 30');
  assert.equal(await temp.inputValue(), '0');
  assert.equal(await amount.inputValue(), '8');

  // Ctrl+Z outside the fields takes the damage back; the open dialog shows it.
  await dlg.getByRole('button', { name: 'Damage' }).focus();
  await page.keyboard.press('Control+z');
  assert.match(await page.locator('#toast').innerText(), /Undone: damage/);
  assert.equal(await shown(), '30 / 30 +5');
  assert.equal(await temp.inputValue(), '5');

  await dlg.getByLabel('Hit Dice left').fill('2');
  await dlg.getByLabel('Hit Dice left').press('Tab');
  await dlg.getByRole('button', { name: 'Done' }).click();
  await dlg.waitFor({ state: 'hidden' });

  await panel.getByRole('button', { name: '\u22125' }).click();
  await panel.getByRole('button', { name: '\u22125' }).click();
  assert.equal(await shown(), '25 / 30');

  // A Hit Die is spent from the Short Rest dialog; the prompt takes its place, then it comes back.
  await page.click('#topbar [data-act="rest-pick"]');
  await dlg.getByRole('button', { name: 'Short Rest' }).click();
  await dlg.getByRole('button', { name: /^Spend a Hit Die/ }).click();
  assert.equal(await page.locator('#dlg-title').innerText(), 'Spend a Hit Die');
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'ask-roll-val');
  await page.keyboard.type('4');
  await dlg.getByRole('button', { name: 'Apply' }).click();
  assert.match(await page.locator('#toast').innerText(), /Healed 4 → 29\/30 HP/);
  assert.equal(await page.locator('#dlg-title').innerText(), 'Short Rest');
  assert.match(await dlg.innerText(), /Hit Dice spent\s+1 this rest/);
  // The die is part of the rest: Cancel gives it back with its healing, Complete keeps both.
  await dlg.getByRole('button', { name: 'Cancel' }).click();
  await dlg.waitFor({ state: 'hidden' });
  assert.equal(await shown(), '25 / 30');
  await page.click('#topbar [data-act="rest-pick"]');
  await dlg.getByRole('button', { name: 'Short Rest' }).click();
  await dlg.getByRole('button', { name: /^Spend a Hit Die/ }).click();
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'ask-roll-val');
  await page.keyboard.type('4');
  await dlg.getByRole('button', { name: 'Apply' }).click();
  await dlg.getByRole('button', { name: 'Complete Short Rest' }).click();
  await dlg.waitFor({ state: 'hidden' });
  assert.equal(await shown(), '29 / 30');
  const hp = await page.evaluate(() => JSON.parse((window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3'))));
  assert.deepEqual([hp.hp.cur, hp.hp.temp, hp.hd.left], [29, 0, 1]);

  assert.deepEqual(errors, []);
  await context.close();
});
