// One player's whole evening in a real browser, by clicking and typing only: a new Paladin set up on
// the Character and Class pages, levelled to 5, a feat with a bonus, an effect, a fight's damage, both
// rests, a spell, an item, a ship jump; then Save to a file, a new blank sheet, and Load of that file
// bringing back every number the rail showed.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launch, WEB_DIR, PLAIN, sheetWithFiles, loadThroughChooser, toastIs, until } from './harness.mjs';

let srv, chrome, tmp;
before(async () => {
  srv = await serve(WEB_DIR);
  chrome = await launch();
  tmp = mkdtempSync(join(tmpdir(), 'vk-evening-'));
});
after(async () => { await chrome.close(); await srv.close(); rmSync(tmp, { recursive: true, force: true }); });

// Every number the rail shows, in reading order, with the page's minus sign read as a minus.
async function railNumbers(page) {
  const text = await page.locator('#rail').innerText();
  return (text.replace(/\u2212/g, '-').match(/[+-]?\d+/g) || []).map(Number);
}
const flat = (s) => s.replace(/\s+/g, ' ').trim();

test('a new Paladin from a blank sheet to a saved file and back', async () => {
  const { page, context, errors } = await sheetWithFiles(chrome.browser, srv.url, PLAIN);
  const confirms = [];
  page.on('dialog', (d) => { confirms.push(d.message()); d.accept(); });
  const rail = page.locator('#rail');
  const dlg = page.locator('#dlg');
  const tab = (name) => page.click(`#strip [data-act="tab"][data-page="${name}"]`);
  const type = async (field, value) => { await field.fill(String(value)); await field.press('Tab'); };
  // VK_SHOTS=dir keeps a picture of each key moment there.
  const shot = (name) => process.env.VK_SHOTS &&
    page.screenshot({ path: join(process.env.VK_SHOTS, `evening-${name}.png`) });
  const railText = async () => flat(await rail.innerText());
  const hpShown = async () => flat(await rail.locator('.rbox.hp .hp-now').innerText());
  const spentPips = (box) => rail.locator('.rbox', { hasText: box }).getByRole('button', { name: /^Spent / }).count();

  // Identity and the six scores.
  await tab('character');
  await type(page.getByLabel('Character name'), 'Ilsa Varn');
  await type(page.getByLabel('Player'), 'Mara');
  await page.getByLabel('Species').selectOption('Wrothian');
  await page.getByLabel('Background').selectOption('Mercenary');
  const scores = { Strength: 16, Dexterity: 10, Constitution: 14, Intelligence: 8, Wisdom: 12, Charisma: 15 };
  for (const [ability, score] of Object.entries(scores)) await type(page.getByLabel(`${ability} score`), score);
  assert.equal(await page.locator('#brand-name').innerText(), 'Ilsa Varn');
  const crewId = page.locator('[data-panel="crew-id"]');
  assert.match(await crewId.innerText(), /Wrothian Paladin 1, Oath of the Gamma Knight/);
  // Paladins save with Wisdom and Charisma: 12 and 15 give +1 and +2, plus the proficiency bonus of 2.
  assert.match(await railText(), /STR \+3 DEX \+0 CON \+2 INT −1 WIS \+3 CHA \+4/);

  // Class basics and kit A on the Class page.
  await tab('class');
  const setup = page.locator('[data-panel="class-setup"]');
  await setup.getByRole('button', { name: 'Apply class basics…' }).click();
  await dlg.getByRole('button', { name: 'Apply' }).click();
  await dlg.waitFor({ state: 'hidden' });
  assert.match(await setup.innerText(), /Hit dice, saves and proficiencies match the class\./);
  await setup.getByRole('button', { name: 'Starting equipment…' }).click();
  await dlg.getByRole('button', { name: 'Take option A' }).click();
  await dlg.waitFor({ state: 'hidden' });
  assert.match(await railText(), /AC 18 /, 'chain mail and a shield');

  // Level 5: more slots and a bigger Lay On Hands pool at once; the class setup asks for the Hit Dice.
  await tab('character');
  await type(page.getByLabel('Level', { exact: true }), 5);
  assert.match(await railText(), /PROF \+3 .* 1st 4\/4 2nd 2\/2 .* 25 \/ 25/);
  await tab('class');
  assert.match(await setup.innerText(), /Hit Dice total is 1, your level is 5/);
  await setup.getByRole('button', { name: 'Apply class basics…' }).click();
  assert.match(flat(await dlg.innerText()), /Hit Dice d10 × 1 → d10 × 5/);
  await dlg.getByRole('button', { name: 'Apply' }).click();
  assert.match(await setup.innerText(), /Hit dice, saves and proficiencies match the class\./);

  // Alert from the feat catalogue, its initiative bonus typed into the bonus editor.
  await page.locator('#featQ').fill('alert');
  await page.click('[data-card="feat-Alert"] summary');
  await page.click('[data-card="feat-Alert"] >> text=Add to my feats');
  await page.getByRole('button', { name: '+ Bonuses' }).click();
  assert.equal(await page.locator('#dlg-title').innerText(), 'Bonuses \u2014 Alert');
  await type(dlg.getByLabel('Initiative bonus'), 3);
  await dlg.getByRole('button', { name: 'Done' }).click();
  assert.match(await railText(), /INIT \+3 /);

  // An effect worth one point of Armour Class.
  await tab('play');
  await page.getByRole('button', { name: '+ Manual effect' }).click();
  await type(dlg.getByLabel('Name', { exact: true }), 'Deflector field');
  await type(dlg.getByLabel('AC', { exact: true }), 1);
  await dlg.getByRole('button', { name: 'Done' }).click();
  assert.match(await railText(), /AC 19 .*EFFECTS \+ Deflector field/);

  // Hit points: the maximum, healed up to it, Hit Dice to spend, then 13 damage.
  await rail.locator('.rbox.hp').getByRole('button', { name: 'Edit', exact: true }).click();
  await type(dlg.getByLabel('Max HP'), 44);
  await type(dlg.getByLabel('Hit Dice left'), 5);
  const amount = dlg.getByLabel('Amount');
  await amount.fill('44');
  await dlg.getByRole('button', { name: 'Heal' }).click();
  assert.equal(await hpShown(), '44 / 44');
  await amount.fill('13');
  await dlg.getByRole('button', { name: 'Damage' }).click();
  assert.equal(await hpShown(), '31 / 44');
  await dlg.getByRole('button', { name: 'Done' }).click();

  // Lay On Hands and Channel Divinity spent from the rail, to see the rests bring them back.
  await rail.locator('.rbox', { hasText: 'Lay on hands' }).getByRole('button', { name: '\u22125' }).click();
  await rail.locator('.rbox', { hasText: 'Channel div.' }).getByRole('button', { name: 'Use' }).click();
  assert.match(await railText(), /20 \/ 25/);
  assert.equal(await spentPips('Channel div.'), 1);

  // A Short Rest: one Hit Die rolled (a 6, plus Constitution +2) and one Channel Divinity use back.
  await page.click('#topbar [data-act="rest-pick"]');
  await dlg.getByRole('button', { name: 'Short Rest' }).click();
  assert.match(flat(await dlg.innerText()), /Channel Divinity 1 → 2/);
  await dlg.getByRole('button', { name: /^Spend a Hit Die/ }).click();
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'ask-roll-val');
  await page.keyboard.type('6');
  await shot('roll-prompt');
  await dlg.getByRole('button', { name: 'Apply' }).click();
  await toastIs(page, 'Healed 8 \u2192 39/44 HP');
  await dlg.getByRole('button', { name: 'Complete Short Rest' }).click();
  await dlg.waitFor({ state: 'hidden' });
  assert.equal(await hpShown(), '39 / 44');
  assert.equal(await spentPips('Channel div.'), 0);
  assert.match(await railText(), /20 \/ 25/, 'a Short Rest leaves Lay On Hands alone');

  // A Long Rest: full hit points, the pool refilled, and the hour-long effect over.
  await page.click('#topbar [data-act="rest-pick"]');
  await dlg.getByRole('button', { name: 'Long Rest' }).click();
  const preview = flat(await dlg.innerText());
  for (const row of [/Hit Points 39 → 44/, /Hit Dice 4 → 5/, /Lay On Hands 20 → 25/])
    assert.match(preview, row);
  await dlg.getByRole('button', { name: 'Complete Long Rest' }).click();
  await dlg.waitFor({ state: 'hidden' });
  assert.equal(await hpShown(), '44 / 44');
  assert.match(await railText(), /25 \/ 25/);

  // Bless prepared and cast with a 1st-level slot.
  await tab('spells');
  await page.getByLabel('Search spells').fill('bles');
  await page.locator('[data-panel="paladin-spell-list"]').getByLabel('Prepare Bless').check();
  await page.locator('[data-panel="prepared-spells"]').getByRole('button', { name: 'Cast' }).click();
  await dlg.getByRole('button', { name: '1st slot · 4 left' }).click();
  await dlg.waitFor({ state: 'hidden' });
  assert.match(await railText(), /CONCENTRATING Bless .* 1st 3\/4 2nd 2\/2/);
  await shot('spell-cast');

  // A Diode Beam from the catalogue and one charge used; the Laser Sword and the Utility Axe came in hand
  // with kit A.
  await tab('gear');
  const search = page.getByRole('searchbox', { name: 'Search your gear or the item catalogue' });
  await search.fill('diode');
  await page.locator('[data-panel="inventory"]').getByRole('button', { name: /^Diode Beam/ }).click();
  await search.fill('');
  // Both are melee weapons: Strength +3 and the proficiency bonus of 3, thrown or not.
  assert.match(await railText(), /ATTACKS .*Laser Sword \+6 1d8\+3 Utility Axe \+6 1d6\+3/);
  const quick = page.locator('[data-panel="quick-use"]');
  assert.match(flat(await quick.innerText()), /Diode Beam 3\/3 · Long Rest/);
  await quick.getByRole('button', { name: 'Use', exact: true }).click();
  assert.match(flat(await quick.innerText()), /Diode Beam 2\/3 · Long Rest/);
  // The loadout's slots hold their names: no other page's style shrinks them.
  const armour = page.locator('.loadout .slot', { hasText: 'Tactical Carbonic Hardsuit' });
  const slotBox = await armour.boundingBox();
  const nameBox = await armour.locator('.sname').boundingBox();
  assert.ok(slotBox.height >= nameBox.height && slotBox.width >= nameBox.width,
    `the slot (${slotBox.width}×${slotBox.height}) holds its name (${nameBox.width}×${nameBox.height})`);
  await shot('equipment');

  // A void jump from the Ship page.
  await tab('ship');
  const registry = page.locator('[data-panel="ship-registry"]');
  assert.match(await registry.innerText(), /2 jumps left today/);
  await registry.getByRole('button', { name: 'Make a jump' }).click();
  assert.match(await registry.innerText(), /1 jump left today/);

  // Save to a file: the download carries the evening.
  const before = await railNumbers(page);
  await shot('before-save');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#btn-save')]);
  assert.equal(download.suggestedFilename(), 'Ilsa Varn_Velkar.json');
  const file = join(tmp, download.suggestedFilename());
  await download.saveAs(file);
  const saved = JSON.parse(readFileSync(file, 'utf8'));
  assert.equal(saved.name, 'Ilsa Varn');
  assert.equal(saved.level, 5);

  // A new blank sheet, after the browser's own question.
  await page.click('#topbar [data-act="settings"]');
  await dlg.getByRole('button', { name: 'New blank sheet' }).click();
  assert.equal(confirms.length, 1);
  assert.match(confirms[0], /^Replace the character in this browser with a blank sheet\?/);
  // The blank sheet offers the New character guide; the evening loads its file instead.
  await until(page, () => document.getElementById('dlg-title').textContent === 'New character');
  await dlg.getByRole('button', { name: 'Cancel' }).click();
  await dlg.waitFor({ state: 'hidden' });
  assert.equal(await page.locator('#brand-name').innerText(), 'Crew Cadrex');
  assert.notDeepEqual(await railNumbers(page), before);

  // Load the file: the rail shows every number it showed before Save.
  await loadThroughChooser(page, file);
  await toastIs(page, 'Loaded Ilsa Varn_Velkar.json');
  assert.equal(await page.locator('#brand-name').innerText(), 'Ilsa Varn');
  const loaded = await railNumbers(page);
  assert.ok(before.length > 30, `the rail showed ${before.length} numbers`);
  assert.deepEqual(loaded, before);
  await shot('after-load');

  // Saved again, the file is the same as the first one.
  const [again] = await Promise.all([page.waitForEvent('download'), page.click('#btn-save')]);
  assert.deepEqual(JSON.parse(readFileSync(await again.path(), 'utf8')), saved);
  assert.deepEqual(errors, []);
  await context.close();
});
