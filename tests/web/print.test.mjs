// Print: the choice between this page and the whole character, and the whole character on paper —
// printed to PDF on A4 and Letter, its pages counted and its text read back with poppler.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test, after, before } from 'node:test';
import { serve, launch, openSheet, WEB_DIR } from './harness.mjs';

// The bench's heavy character, with the hit points a level-20 Paladin has.
const HEAVY = { ...JSON.parse(readFileSync(new URL('../../bench/fixtures/heavy-character.json', import.meta.url), 'utf8')),
  hp: { max: 184, cur: 150 } };
const PALADIN3 = {
  schema: 4, name: 'Ser Odile', species: 'Human', background: 'Soldier', className: 'Paladin', level: 3, oath: 'gamma',
  abilities: { str: 16, dex: 10, con: 14, int: 8, wis: 12, cha: 15 }, saveProf: { wis: true, cha: true },
  skillProf: { Athletics: true, Persuasion: true }, hp: { max: 28, cur: 28 }, hd: { size: 10, total: 3, left: 3 },
  prepared: ['Bless', 'Cure Wounds', 'Shield of Faith'],
  attacks: [{ name: 'Longsword', dice: '1d8', type: 'Slashing', proficient: true, abil: 'str', mastery: 'Sap' },
    { name: 'Javelin', dice: '1d6', type: 'Piercing', proficient: true, abil: 'str', props: 'Thrown (30/120)' }],
  inventory: [{ name: 'Chain Mail', cat: 'Armor', qty: 1, wt: 55, eq: true }, { name: 'Rations', cat: 'Gear', qty: 5, wt: 2 }],
  currency: { gp: 15 },
  bio: { backstory: 'Raised on the relay station; sworn to the Gamma oath at sixteen.' },
};

let srv, chrome, dir;
before(async () => {
  srv = await serve(WEB_DIR);
  chrome = await launch();
  dir = mkdtempSync(join(tmpdir(), 'vk-print-'));
});
after(async () => { await chrome.close(); await srv.close(); rmSync(dir, { recursive: true, force: true }); });

// A sheet holding the record, with window.print counting its calls instead of opening a dialog.
async function sheetOf(record) {
  const s = await openSheet(chrome.browser, srv.url);
  await s.page.evaluate((r) => localStorage.setItem('vk_cadrex_v3', JSON.stringify(r)), record);
  await s.page.reload();
  await s.page.waitForSelector('html[data-booted="1"]');
  await s.page.evaluate(() => { window.printed = 0; window.print = () => { window.printed += 1; }; });
  return s;
}

async function choose(page, label) {
  await page.evaluate(() => { window.printed = 0; });
  await page.click('#topbar [data-act="print"]');
  await page.waitForSelector('#dlg[open] .picker');
  assert.equal(await page.textContent('#dlg-title'), 'Print');
  await page.click(`#dlg .picker button:has-text("${label}")`);
  await page.waitForFunction(() => window.printed > 0);
}

function pdfText(buffer, name) {
  const file = join(dir, `${name}.pdf`);
  writeFileSync(file, buffer);
  const pages = Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [file], { encoding: 'utf8' }))[1]);
  const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
  return { pages, text: text.replace(/[ \t]+/g, ' ') };
}

// What a game master must find on the paper: the numbers as the screen shows them.
async function screenNumbers(page) {
  return page.evaluate(() => {
    const rail = document.querySelector('#rail');
    const cell = (label) => [...rail.querySelectorAll('.rcell')].find((c) => c.querySelector('.rlab').textContent === label)
      .querySelector('b').textContent;
    return { ac: cell('AC'), max: rail.querySelector('.hp-now .of').textContent.replace(/[^0-9]/g, '') };
  });
}

const cases = [
  { name: 'heavy', record: HEAVY, most: 4 },
  { name: 'level 3', record: PALADIN3, most: 2 },
];

for (const c of cases) {
  test(`whole character: ${c.name} prints in at most ${c.most} pages on A4 and Letter with every number`, async () => {
    const { page, context, errors } = await sheetOf(c.record);
    const shown = await screenNumbers(page);
    await choose(page, 'Whole character');
    assert.equal(await page.evaluate(() => document.documentElement.classList.contains('printing-sheet')), true);
    // What the sheet lists, read from the sheet the core drew.
    const want = await page.evaluate(() => ({
      attacks: [...document.querySelectorAll('#print-sheet .ps-attacks tbody tr')].map((tr) =>
        [...tr.children].slice(0, 3).map((td) => td.textContent.trim())),
      spells: [...document.querySelectorAll('#print-sheet .ps-spells li')].map((li) => li.firstChild.textContent.trim()),
    }));
    assert.equal(want.attacks.length, c.record.attacks.length);
    for (const format of ['A4', 'Letter']) {
      // Printing ends with afterprint, which takes the sheet away: each paper size is a print of its own.
      if (format !== 'A4') await choose(page, 'Whole character');
      const { pages, text } = pdfText(await page.pdf({ format }), `${c.name}-${format}`);
      assert.ok(pages <= c.most, `${format}: ${pages} pages`);
      assert.ok(text.includes(c.record.name), 'the name');
      for (const ab of ['Strength', 'Dexterity', 'Constitution', 'Intelligence', 'Wisdom', 'Charisma'])
        assert.ok(text.includes(ab), ab);
      // The top row: Armour Class, initiative, speed and the hit point maximum, as the rail shows them.
      assert.match(text, new RegExp(`(^|\\n) ?${shown.ac} \\S+ \\d+ ft ${shown.max} `), 'Armour Class and hit points');
      assert.ok(/Armour Class/.test(text) && /Hit point/.test(text), 'their labels');
      for (const [name, hit, dmg] of want.attacks)
        assert.ok(text.includes(`${name} ${hit} ${dmg}`), `${format}: attack line ${name} ${hit} ${dmg}`);
      for (const spell of c.record.prepared) assert.ok(text.includes(spell), spell);
    }
    assert.deepEqual(want.spells.filter((s) => c.record.prepared.includes(s)).sort(), [...new Set(c.record.prepared)].sort());

    // Paper colours: every text of the sheet is black or #333.
    await choose(page, 'Whole character');
    await page.emulateMedia({ media: 'print' });
    const pale = await page.evaluate(() => [...document.querySelectorAll('#print-sheet *')].filter((el) =>
      [...el.childNodes].some((n) => n.nodeType === 3 && n.nodeValue.trim()) &&
      !['rgb(0, 0, 0)', 'rgb(51, 51, 51)'].includes(getComputedStyle(el).color))
      .map((el) => `${el.className || el.nodeName} ${getComputedStyle(el).color}`));
    assert.deepEqual(pale, []);
    // Only the print sheet is on paper; no control prints.
    const onPaper = await page.evaluate(() => ({
      page: getComputedStyle(document.querySelector('.shell')).display,
      sheet: getComputedStyle(document.querySelector('#print-sheet')).display,
      controls: document.querySelectorAll('#print-sheet button, #print-sheet input, #print-sheet [data-act]').length,
    }));
    assert.deepEqual(onPaper, { page: 'none', sheet: 'block', controls: 0 });
    // After printing the screen is the sheet again.
    await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
    assert.equal(await page.evaluate(() => document.documentElement.classList.contains('printing-sheet')), false);
    assert.equal(await page.evaluate(() => document.querySelector('#print-sheet').childElementCount), 0);
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('this page still prints the page as it looks, without the print sheet', async () => {
  const { page, context, errors } = await sheetOf(PALADIN3);
  // A whole-character print whose dialog never said afterprint leaves nothing behind for this one.
  await choose(page, 'Whole character');
  await choose(page, 'This page');
  await page.emulateMedia({ media: 'print' });
  const paper = await page.evaluate(() => ({
    marked: document.documentElement.classList.contains('printing-sheet'),
    sheet: getComputedStyle(document.querySelector('#print-sheet')).display,
    page: getComputedStyle(document.querySelector('#page')).display,
    rail: getComputedStyle(document.querySelector('#rail')).display,
    dialog: getComputedStyle(document.querySelector('#dlg')).display,
  }));
  assert.deepEqual(paper, { marked: false, sheet: 'none', page: 'block', rail: 'grid', dialog: 'none' });
  const { text } = pdfText(await page.pdf({ format: 'A4' }), 'this-page');
  assert.ok(text.includes('Longsword'), 'the At the table page prints');
  assert.deepEqual(errors, []);
  await context.close();
});
