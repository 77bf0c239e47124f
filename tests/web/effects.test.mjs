// An active effect at the table, in a real browser: add it, edit it in its dialog, switch it off,
// and take the last step back.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { serve, launch, openSheet, WEB_DIR } from './harness.mjs';

let srv, chrome;
before(async () => { srv = await serve(WEB_DIR); chrome = await launch(); });
after(async () => { await chrome.close(); await srv.close(); });

const stored = (page) => page.evaluate(() => JSON.parse((window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3'))).effects);

test('add an effect, edit its AC and duration, switch it off, undo', async () => {
  const { page, context, errors } = await openSheet(chrome.browser, srv.url);
  await page.evaluate(() => localStorage.clear());
  const panel = page.locator('[data-panel="active-effects"]');
  assert.match(await panel.locator('.psum').innerText(), /none active/);

  await page.click('text=+ Manual effect');
  const dlg = page.locator('#dlg');
  await dlg.waitFor({ state: 'visible' });
  assert.equal(await page.locator('#dlg-title').innerText(), 'Edit effect');
  await dlg.getByLabel('AC', { exact: true }).fill('2');
  await dlg.getByLabel('Duration').fill('1 hour');
  await dlg.getByLabel('Duration').press('Tab');
  await page.click('#dlg >> text=Done');
  await dlg.waitFor({ state: 'hidden' });

  assert.match(await panel.innerText(), /\+2 AC/);
  assert.match(await panel.locator('.psum').innerText(), /1 active/);
  let fx = await stored(page);
  assert.equal(fx.length, 1);
  assert.equal(fx[0].ac, 2);
  assert.equal(fx[0].dur, '1 hour');

  await panel.getByLabel('Active', { exact: true }).uncheck();
  assert.match(await panel.locator('.psum').innerText(), /none active/);
  assert.equal(await panel.locator('.fx-card.off').count(), 1);
  assert.equal((await stored(page))[0].active, false);

  // Switching is a direct edit, so Undo takes back the last tracked step: adding the effect.
  await page.click('#btn-undo');
  assert.match(await page.locator('#toast').innerText(), /Undone: effect/);
  assert.equal((await stored(page)).length, 0);
  assert.match(await panel.innerText(), /Nothing active/);
  assert.deepEqual(errors, []);
  await context.close();
});
