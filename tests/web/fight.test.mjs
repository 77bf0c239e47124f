// A fight in a real browser: Shield of Faith raises the Armour Class, damage asks for the
// concentration save, "Lost it" ends the spell and the Armour Class goes back at once, and one Undo
// brings back the hit and the spell together.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { serve, launch, openSheet, toastIs, WEB_DIR } from './harness.mjs';

let srv, chrome;
before(async () => { srv = await serve(WEB_DIR); chrome = await launch(); });
after(async () => { await chrome.close(); await srv.close(); });

const PALADIN = { schema: 4, app: 'vk-crew-cadrex', name: 'Sera', className: 'Paladin', level: 5,
  hp: { max: 44, cur: 44, temp: 0 }, prepared: ['Shield of Faith'] };

test('Shield of Faith, damage with the concentration check, Lost it, then Undo', async () => {
  const { page, context, errors } = await openSheet(chrome.browser, srv.url);
  await page.evaluate((r) => localStorage.setItem('vk_cadrex_v3', JSON.stringify(r)), PALADIN);
  await page.reload();
  await page.waitForSelector('html[data-booted="1"]');
  const railAc = () => page.locator('#rail .rdef .rcell').first().locator('b').innerText();
  const dlg = page.locator('#dlg');
  assert.equal(await railAc(), '10');

  await page.click('#strip [data-act="tab"][data-page="spells"]');
  await page.locator('[data-panel="prepared-spells"]').getByRole('button', { name: 'Cast' }).click();
  await dlg.getByRole('button', { name: /^1st slot/ }).click();
  await dlg.waitFor({ state: 'hidden' });
  assert.equal(await railAc(), '12');

  await page.locator('#rail .rbox.hp').getByRole('button', { name: '\u22125' }).click();
  await dlg.waitFor({ state: 'visible' });
  assert.equal(await page.locator('#dlg-title').innerText(), 'Concentration check');
  assert.match(await dlg.innerText(), /Concentration: make a Constitution save, DC 10 \(your save [+−]\d+\)/);
  await dlg.getByRole('button', { name: 'Lost it' }).click();
  await dlg.waitFor({ state: 'hidden' });
  assert.equal(await railAc(), '10', 'the spell ended with its concentration');
  assert.match(await page.locator('#rail').innerText(), /Not concentrating/);
  assert.match(await page.locator('#rail .rbox.hp').innerText(), /39/);

  await page.click('#btn-undo');
  await toastIs(page, 'Undone: damage');
  assert.equal(await railAc(), '12');
  assert.match(await page.locator('#rail').innerText(), /Concentrating\s*Shield of Faith/i);
  assert.match(await page.locator('#rail .rbox.hp').innerText(), /44/);
  assert.deepEqual(errors, []);
  await context.close();
});
