// The New character guide in a real browser: a level-3 Paladin (standard array) made from a blank
// sheet by a player who knows nothing of the sheet, counting every click and typed field, then Undo.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { serve, launch, openSheet, toastIs, WEB_DIR } from './harness.mjs';

let srv, chrome;
before(async () => { srv = await serve(WEB_DIR); chrome = await launch(); });
after(async () => { await chrome.close(); await srv.close(); });

const stored = (page) => page.evaluate(() => JSON.parse((window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3'))));

test('a level-3 Paladin from a blank sheet in at most 40 interactions, then undo', async () => {
  const { page, context, errors } = await openSheet(chrome.browser, srv.url);
  await page.evaluate(() => localStorage.clear());
  await page.reload();
  await page.waitForSelector('html[data-booted="1"]');
  const rail = page.locator('#rail');
  const hp = rail.locator('.rbox.hp');
  assert.match(await hp.innerText(), /Hit points · not set up/i);
  assert.equal(await rail.getByText('Death saves').count(), 0);

  const dlg = page.locator('#dlg');
  let interactions = 0;
  const click = async (loc) => { interactions++; await loc.click(); };
  const fill = async (loc, v) => { interactions++; await loc.fill(v); };
  const choose = async (loc, v) => { interactions++; await loc.selectOption(v); };
  const next = () => click(dlg.getByRole('button', { name: 'Next', exact: true }));
  const step = async (title) => assert.match(await dlg.locator('.guide-title').innerText(), new RegExp(title));

  await click(hp.getByRole('button', { name: 'Set up' }));
  await dlg.waitFor({ state: 'visible' });
  assert.equal(await page.locator('#dlg-title').innerText(), 'New character');
  await step('Step 1 of 9: Name and player');
  await fill(dlg.getByLabel('Character name'), 'Beacon');
  await fill(dlg.getByLabel('Player'), 'Ada');
  await next();

  await step('Species');
  await choose(dlg.getByLabel('Species'), 'Vect');
  assert.match(await dlg.innerText(), /Suit armour: Embedded Armor/);
  await next();

  await step('Background');
  await choose(dlg.getByLabel('Background'), 'Security Guard');
  await choose(dlg.getByLabel('+1 to'), 'cha');
  await next();

  await step('Class');
  assert.match(await dlg.innerText(), /Hit Die: d10/);
  await next();

  await step('Ability scores');
  for (const [ability, score] of [['Strength', '15'], ['Dexterity', '10'], ['Constitution', '13'],
    ['Intelligence', '8'], ['Wisdom', '12'], ['Charisma', '14']])
    await choose(dlg.getByLabel(ability), score);
  assert.match(await dlg.locator('.guide-scores tr.ab-str').innerText(), /\+2\s+17\s+\+3/);
  await next();

  await step('Level and hit points');
  await choose(dlg.getByLabel('Level'), '3');
  assert.match(await dlg.innerText(), /Hit point maximum 25 · Hit Dice 3d10, all left/);
  await next();

  await step('Class choices');
  await click(dlg.getByRole('button', { name: 'Insight', exact: true }));
  await click(dlg.getByRole('button', { name: 'Persuasion', exact: true }));
  await choose(dlg.getByLabel('Fighting Style'), 'Defense');
  await choose(dlg.getByLabel('First weapon'), 'Laser Sword');
  await choose(dlg.getByLabel('Second weapon'), 'Repeater');
  await choose(dlg.getByLabel('Oath'), 'sun');
  for (const spell of ['Bless', 'Cure Wounds', 'Shield of Faith', 'Heroism'])
    await click(dlg.getByRole('button', { name: `${spell} (1st)` }));
  assert.match(await dlg.innerText(), /Prepared spells: 4 of 4/);
  await next();

  await step('Starting equipment');
  await click(dlg.getByRole('button', { name: 'Take kit A' }));
  await next();

  await step('Review');
  assert.match(await dlg.innerText(), /Hit points\s+25 \(/);
  assert.equal((await stored(page))?.name ?? '', '', 'nothing applied before Create');
  await click(dlg.getByRole('button', { name: 'Create character' }));
  await dlg.waitFor({ state: 'hidden' });
  console.log(`interactions for a level-3 Paladin: ${interactions}`);
  assert.ok(interactions <= 40, `${interactions} interactions`);

  assert.match(await hp.innerText(), /^Hit points\n/i);
  assert.equal((await hp.locator('.hp-now').innerText()).replace(/\s+/g, ' ').trim(), '25 / 25');
  assert.equal(await rail.locator('.rdef .rcell').first().locator('b').innerText(), '19', 'hardsuit 16, shield 2, Defense 1');
  const rec = await stored(page);
  assert.deepEqual([rec.name, rec.player, rec.species, rec.background, rec.className, rec.level, rec.oath],
    ['Beacon', 'Ada', 'Vect', 'Security Guard', 'Paladin', 3, 'sun']);
  assert.deepEqual(rec.abilities, { str: 17, dex: 10, con: 13, int: 8, wis: 12, cha: 15 });
  assert.deepEqual(rec.hd, { size: 10, total: 3, left: 3 });
  assert.deepEqual(rec.feats.map((f) => f.name), ['Alert']);
  assert.deepEqual(rec.attacks.map((a) => a.name), ['Laser Sword', 'Utility Axe', 'Repeater']);
  assert.deepEqual(rec.prepared, ['Bless', 'Cure Wounds', 'Shield of Faith', 'Heroism']);
  await page.screenshot({ path: '/tmp/guide-made.png' });

  await page.click('#btn-undo');
  await toastIs(page, 'Undone: new character');
  assert.match(await hp.innerText(), /Hit points · not set up/i);
  assert.equal((await stored(page)).name, '');
  assert.deepEqual(errors, []);
  await context.close();
});
