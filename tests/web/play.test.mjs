// The At the table page in a real browser: the ring's six cards around the hub, the skill cycle, and a
// stored portrait shown from one decoded copy rather than carried in the page.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { serve, launch, openSheet, WEB_DIR } from './harness.mjs';

let srv, chrome;
before(async () => { srv = await serve(WEB_DIR); chrome = await launch(); });
after(async () => { await chrome.close(); await srv.close(); });

// A 2 × 2 red PNG.
const PNG = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAFklEQVR4nGP8z8DAwMDAxMDAwMDAAAANHQEDasKb6QAAAABJRU5ErkJggg==';

async function sheetWith(rec) {
  const { page, errors } = await openSheet(chrome.browser, srv.url);
  await page.setViewportSize({ width: 1440, height: 1000 });
  await page.evaluate((r) => localStorage.setItem('vk_cadrex_v3', JSON.stringify(r)), rec);
  await page.reload();
  await page.waitForSelector('html[data-booted="1"]');
  return { page, errors };
}

test('the ring: STR on top, INT at the bottom, DEX and CON on the right, WIS and CHA on the left', async () => {
  const { page, errors } = await sheetWith({ schema: 4, app: 'vk-crew-cadrex', name: 'Kira', className: 'Fighter',
    abilities: { str: 8, dex: 15, con: 12, int: 10, wis: 13, cha: 14 } });
  const box = async (sel) => page.locator(sel).boundingBox();
  const ring = await box('.ring');
  const hub = await box('.ring .hub');
  const c = {};
  for (const k of ['str', 'dex', 'con', 'int', 'wis', 'cha']) c[k] = await box(`.ring .ab-card.ab-${k}`);
  const mid = (b) => ({ x: b.x + b.width / 2, y: b.y + b.height / 2 });
  const centre = mid(ring);
  assert.ok(Math.abs(mid(hub).x - centre.x) < 2 && Math.abs(mid(hub).y - centre.y) < 2, 'hub centred');
  assert.ok(Math.abs(hub.width / ring.width - 0.4) < 0.01, 'hub 40 % of the ring');
  for (const k of Object.keys(c)) assert.ok(Math.abs(c[k].width / ring.width - 0.28) < 0.01, `${k} 28 % wide`);
  assert.ok(mid(c.str).y < mid(hub).y && mid(c.int).y > mid(hub).y);
  assert.ok(mid(c.dex).x > centre.x && mid(c.con).x > centre.x && mid(c.dex).y < mid(c.con).y);
  assert.ok(mid(c.cha).x < centre.x && mid(c.wis).x < centre.x && mid(c.cha).y < mid(c.wis).y);
  assert.equal(await page.locator('.ab-card.ab-str .ab-k').innerText(), 'STR · 08');
  assert.equal(await page.getByRole('button', { name: 'Dexterity, DEX · 15 +2, save +2', exact: true }).count(), 1);
  assert.deepEqual(errors, []);
});

test('a skill row cycles by keyboard; the portrait is decoded once and never put in the page', async () => {
  const { page, errors } = await sheetWith({ schema: 4, app: 'vk-crew-cadrex', name: 'Kira', portrait: PNG });
  const img = page.locator('.ring .hub img');
  await img.waitFor();
  const src = await img.getAttribute('src');
  assert.match(src, /^blob:/);
  assert.equal(await img.evaluate((i) => i.naturalWidth), 2);
  assert.ok(!(await page.locator('#page').innerHTML()).includes('base64'));

  const row = page.locator('.sk-row[data-name="Stealth"]');
  await row.focus();
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.querySelector('.sk-row[data-name="Stealth"]').classList.contains('prof'));
  assert.equal(await img.getAttribute('src'), src, 'the same decoded picture after a render');
  await page.keyboard.press(' ');
  await page.waitForFunction(() => document.querySelector('.sk-row[data-name="Stealth"]').classList.contains('exp'));
  const rec = await page.evaluate(() => JSON.parse((window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3'))));
  assert.equal(rec.skillExp.Stealth, true);

  await page.getByRole('button', { name: 'Remove picture' }).click();
  await page.getByRole('button', { name: 'Add the character picture' }).waitFor();
  assert.deepEqual(errors, []);
});

test('each skill row\'s ability tag is drawn in its ability\'s hue', async () => {
  const { page, context } = await openSheet(chrome.browser, srv.url);
  const tags = await page.evaluate(() => {
    const rgb = (c) => { const d = document.createElement('i'); d.style.color = c; document.body.append(d); const v = getComputedStyle(d).color; d.remove(); return v; };
    const root = getComputedStyle(document.documentElement);
    return ['str', 'dex', 'con', 'int', 'wis', 'cha'].map((k) => {
      const tag = document.querySelector(`.sk-row .sk-ab.ab-${k}`);
      return tag ? [k, getComputedStyle(tag).color === rgb(root.getPropertyValue(`--${k}`).trim())] : [k, 'no row'];
    }).filter(([k]) => k !== 'con'); // no skill reads Constitution
  });
  assert.deepEqual(tags, [['str', true], ['dex', true], ['int', true], ['wis', true], ['cha', true]]);
  await context.close();
});
