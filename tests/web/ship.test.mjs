// The Ship & crew page in a real browser: a catalogue weapon fired until "Out of ammunition", a
// void jump and Undo, the roll prompt of an Explosion Saving Throw, and a picture's pixels sampled
// into the page's colours.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { serve, launch, openSheet, toastIs, WEB_DIR } from './harness.mjs';

let srv, chrome;
before(async () => { srv = await serve(WEB_DIR); chrome = await launch(); });
after(async () => { await chrome.close(); await srv.close(); });

async function shipPage() {
  const opened = await openSheet(chrome.browser, srv.url);
  await opened.page.evaluate(() => localStorage.clear());
  await opened.page.click('[data-act="tab"][data-page="ship"]');
  await opened.page.waitForSelector('[data-panel="ship-registry"]');
  return opened;
}

test('fire a weapon until out of ammunition, make a jump, undo', async () => {
  const { page, context, errors } = await shipPage();
  const fit = page.locator('[data-panel="fit-out"]');
  const dlg = page.locator('#dlg');

  await fit.locator('[data-act="shipw-pick"]').click();
  await dlg.waitFor({ state: 'visible' });
  assert.equal(await page.locator('#dlg-title').innerText(), 'Ship weapons — VK p.211-212');
  await dlg.getByRole('button', { name: /^Light Cannon — 2d8/ }).click();
  await dlg.waitFor({ state: 'hidden' });

  const weapons = page.locator('[data-panel="ship-weapons"]');
  const attack = weapons.getByRole('button', { name: 'Attack with Light Cannon' });
  await attack.click();
  await toastIs(page, 'Light Cannon: +2 to hit');

  const ammo = fit.getByLabel('Ammo');
  await ammo.fill('2');
  await ammo.press('Tab');
  assert.match(await weapons.innerText(), /2 ammunition/);
  await attack.click();
  await toastIs(page, 'Light Cannon: +2 to hit · 1 ammo left');
  await attack.click();
  await toastIs(page, 'Light Cannon: +2 to hit · 0 ammo left');
  await attack.click();
  await toastIs(page, 'Out of ammunition');
  assert.equal(await ammo.inputValue(), '0');

  const jumps = page.locator('[data-panel="void-jumps"]');
  const left = jumps.locator('.tile').first().locator('.tv');
  assert.equal(await left.innerText(), '2');
  await jumps.getByRole('button', { name: 'Make a jump' }).click();
  assert.equal(await left.innerText(), '1');
  assert.match(await page.locator('[data-panel="ship-registry"]').innerText(), /1 jump left today/);
  await page.click('#btn-undo');
  await toastIs(page, 'Undone: void jump');
  assert.equal(await left.innerText(), '2');
  await page.click('#btn-undo');
  await toastIs(page, 'Undone: ammunition');
  assert.equal(await ammo.inputValue(), '1');

  assert.deepEqual(errors, []);
  await context.close();
});

test('an Explosion Saving Throw through the roll prompt, and the picture sampled into colours', async () => {
  const { page, context, errors } = await shipPage();
  const reg = page.locator('[data-panel="ship-registry"]');
  await page.locator('[data-panel="registry-details"]').getByLabel('Mega HP max').fill('100');
  await page.locator('[data-panel="registry-details"]').getByLabel('Mega HP max').press('Tab');
  await reg.getByRole('button', { name: 'Hull down 1' }).click();
  assert.equal(await reg.locator('.mark.bad').count(), 1);
  await reg.getByRole('button', { name: 'Roll Explosion Save' }).click();
  const field = page.locator('#dlg').getByLabel('d20 result');
  await field.waitFor();
  await page.waitForFunction(() => document.activeElement && document.activeElement.closest('#dlg') &&
    document.activeElement.matches('input'));
  assert.ok(await field.evaluate((el) => el === document.activeElement), 'the prompt takes the focus');
  await field.fill('15');
  await page.locator('#dlg').getByRole('button', { name: 'Apply' }).click();
  await toastIs(page, 'Explosion Save: success (1/3)');
  assert.equal(await reg.locator('.mark.ok').count(), 1);

  // The page samples a picture it draws itself: orange engine glow on black space.
  const sampled = await page.evaluate(async () => {
    const c = document.createElement('canvas');
    c.width = 400; c.height = 200;
    const g = c.getContext('2d');
    g.fillStyle = '#020308'; g.fillRect(0, 0, 400, 200);
    g.fillStyle = '#ff8c00'; g.fillRect(180, 80, 40, 40);
    const url = c.toDataURL('image/png');
    const text = await window.vkHost.handlers['ship-pic-pixels']({ image: url, maxSide: 96 });
    return { length: atob(text).length };
  });
  assert.equal(sampled.length, 96 * 48 * 4, 'drawn at 96 px on the longer side');
  assert.deepEqual(errors, []);
  await context.close();
});
