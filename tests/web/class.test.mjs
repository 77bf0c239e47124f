// The Class page in a real browser: a new character set up through "Apply class basics" and
// starting kit A, which brings its worn armour, its attacks and its credits; Undo takes each back.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { serve, launch, openSheet, toastIs, WEB_DIR } from './harness.mjs';

let srv, chrome;
before(async () => { srv = await serve(WEB_DIR); chrome = await launch(); });
after(async () => { await chrome.close(); await srv.close(); });

const stored = (page) => page.evaluate(() => JSON.parse((window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3'))));
const railAc = (page) => page.locator('.rdef .rcell').first().locator('b').innerText();

test('a new Paladin: class basics, kit A, then undo both', async () => {
  const { page, context, errors } = await openSheet(chrome.browser, srv.url);
  await page.evaluate(() => localStorage.clear());
  await page.click('[data-act="tab"][data-page="class"]');
  const setup = page.locator('[data-panel="class-setup"]');
  await setup.waitFor();
  assert.match(await setup.innerText(), /Doesn't match the class yet:/);

  const dlg = page.locator('#dlg');
  await setup.getByRole('button', { name: 'Apply class basics…' }).click();
  await dlg.waitFor({ state: 'visible' });
  assert.equal(await page.locator('#dlg-title').innerText(), 'Apply Paladin basics');
  await dlg.getByRole('button', { name: 'Apply' }).click();
  await dlg.waitFor({ state: 'hidden' });
  assert.match(await setup.innerText(), /Hit dice, saves and proficiencies match the class\./);

  const acBefore = await railAc(page);
  await setup.getByRole('button', { name: 'Starting equipment…' }).click();
  await dlg.waitFor({ state: 'visible' });
  assert.equal(await page.locator('#dlg-title').innerText(), 'Paladin starting equipment');
  assert.match(await dlg.innerText(), /900 CR\./);
  await dlg.getByRole('button', { name: 'Take option A' }).click();
  await dlg.waitFor({ state: 'hidden' });
  assert.equal(await railAc(page), '18');
  let rec = await stored(page);
  assert.equal(rec.currency.cr, 13);
  assert.deepEqual(rec.attacks.map((a) => a.name), ['Laser Sword', 'Utility Axe', 'Repeater']);
  await page.screenshot({ path: '/tmp/class-page.png', fullPage: true });

  await page.click('[data-act="tab"][data-page="play"]');
  const attacks = page.locator('.atk-name');
  assert.deepEqual(await attacks.allInnerTexts(), ['Laser Sword', 'Utility Axe', 'Repeater']);

  await page.click('#btn-undo');
  await toastIs(page, 'Undone: starting equipment');
  assert.equal(await railAc(page), acBefore);
  assert.equal(await attacks.count(), 0);
  rec = await stored(page);
  assert.equal(rec.currency.cr ?? 0, 0);
  await page.click('#btn-undo');
  await toastIs(page, 'Undone: class basics');
  await page.click('[data-act="tab"][data-page="class"]');
  assert.match(await setup.innerText(), /Doesn't match the class yet:/);
  assert.deepEqual(errors, []);
  await context.close();
});
