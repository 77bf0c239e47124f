// Level up in a real browser: a level-3 Paladin goes to 4 from the Class page — the preview, Apply,
// the Ability Score Improvement the level owes — counting every interaction, then Undo.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { serve, launch, openSheet, toastIs, WEB_DIR } from './harness.mjs';

let srv, chrome;
before(async () => { srv = await serve(WEB_DIR); chrome = await launch(); });
after(async () => { await chrome.close(); await srv.close(); });

const PALADIN = { schema: 4, app: 'vk-crew-cadrex', name: 'Sera', className: 'Paladin', level: 3,
  abilities: { str: 16, dex: 10, con: 14, int: 8, wis: 12, cha: 15 },
  hp: { max: 28, cur: 28, temp: 0 }, hd: { size: 10, total: 3, left: 3 } };

test('a level-3 Paladin goes to 4 in at most 6 interactions, then undo', async () => {
  const { page, context, errors } = await openSheet(chrome.browser, srv.url);
  await page.evaluate((r) => localStorage.setItem('vk_cadrex_v3', JSON.stringify(r)), PALADIN);
  await page.reload();
  await page.waitForSelector('html[data-booted="1"]');
  const stored = () => page.evaluate(() => JSON.parse((window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3'))));
  const hp = page.locator('#rail .rbox.hp .hp-now');
  const dlg = page.locator('#dlg');
  const title = page.locator('#dlg-title');

  let interactions = 0;
  const click = async (loc) => { interactions++; await loc.click(); };
  const choose = async (loc, v) => { interactions++; await loc.selectOption(v); };

  await click(page.locator('[data-act="tab"][data-page="class"]'));
  const table = page.locator('[data-panel="class-table"]');
  await click(table.getByRole('button', { name: 'Level up' }));
  await dlg.waitFor({ state: 'visible' });
  assert.equal(await title.innerText(), 'Level up to 4');
  const rows = (await dlg.locator('tr').allInnerTexts()).map((r) => r.replace(/\s+/g, ' ').trim());
  assert.deepEqual(rows, [
    'Level 3 → 4',
    'Hit point maximum 28 → 36 (+8: 6 fixed on the d10, Constitution +2)',
    'Current hit points 28 → 36',
    'Hit Dice d10 × 3 → d10 × 4 · 3 → 4 left',
    'Prepared spells 4 → 5',
    'Lay On Hands pool 15 → 20',
    'Features Ability Score Improvement',
    'Level feat an Ability Score Improvement or a General feat — its choice opens once the level is applied',
  ]);
  assert.equal((await stored()).level, 3, 'nothing applied before Apply');

  await click(dlg.getByRole('button', { name: 'Apply', exact: true }));
  await textIs(title, 'Ability Score Improvement');
  await choose(dlg.locator('#asi-a'), 'str');
  await click(dlg.getByRole('button', { name: 'Apply', exact: true }));
  await dlg.waitFor({ state: 'hidden' });
  console.log(`interactions for a level-3 Paladin to level 4: ${interactions}`);
  assert.ok(interactions <= 6, `${interactions} interactions`);

  assert.match(await hp.innerText(), /36\s*\/\s*36/);
  let rec = await stored();
  assert.equal(rec.level, 4);
  assert.deepEqual([rec.hp.max, rec.hp.cur], [36, 36]);
  assert.deepEqual(rec.hd, { size: 10, total: 4, left: 4 });
  assert.equal(rec.abilities.str, 18);
  assert.deepEqual(rec.feats.map((f) => f.name), ['Ability Score Improvement']);
  assert.match(await page.locator('.level-feats').innerText(), /1 owed .* 1 taken/);
  await page.screenshot({ path: '/tmp/level-up.png' });

  await page.click('#btn-undo');
  await toastIs(page, 'Undone: Ability Score Improvement');
  await page.click('#btn-undo');
  await toastIs(page, 'Undone: level up');
  assert.match(await hp.innerText(), /28\s*\/\s*28/);
  rec = await stored();
  assert.equal(rec.level, 3);
  assert.deepEqual(rec.hd, { size: 10, total: 3, left: 3 });
  assert.deepEqual(errors, []);
  await context.close();
});

// Waits until the locator's text reads exactly `text`.
async function textIs(loc, text) {
  for (let i = 0; i < 50; i++) {
    if ((await loc.innerText().catch(() => '')) === text) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.equal(await loc.innerText(), text);
}
