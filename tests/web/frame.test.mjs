// What only a browser shows of the frame: focus and caret through re-renders, the search debounce,
// Escape, Ctrl+Z in and out of fields, the toast's timing, record text shown as text, a page that
// actually paints.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { serve, launch, openSheet, WEB_DIR } from './harness.mjs';

let srv, chrome;
before(async () => { srv = await serve(WEB_DIR); chrome = await launch(); });
after(async () => { await chrome.close(); await srv.close(); });

async function fresh() {
  const s = await openSheet(chrome.browser, srv.url);
  await s.page.evaluate(() => localStorage.clear());
  return s;
}

test('typing into a bound field keeps focus and caret while the record follows', async () => {
  const { page, context, errors } = await fresh();
  await page.click('text=+ Add note');
  const heading = page.locator('input[placeholder="Heading"]').first();
  await heading.click();
  await page.keyboard.type('Docking bay');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.type('X');
  assert.equal(await heading.inputValue(), 'Docking bXay');
  const state = await page.evaluate(() => ({ active: document.activeElement.placeholder, caret: document.activeElement.selectionStart,
    stored: JSON.parse((window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3'))).custom.play[0].title }));
  assert.deepEqual(state, { active: 'Heading', caret: 10, stored: 'Docking bXay' });
  // Leaving the field renders; the note count in the summary follows.
  await page.keyboard.press('Tab');
  assert.match(await page.locator('[data-panel="your-notes-for-this-page"] .psum').innerText(), /1 note/);
  assert.deepEqual(errors, []);
  await context.close();
});

test('search fields render once, 220 ms after the last key, with the caret back', async () => {
  const { page, context } = await fresh();
  await page.evaluate(() => {
    const i = document.createElement('input');
    i.setAttribute('data-query', 'ref');
    i.id = 'probe-search';
    document.body.prepend(i);
    window.keys = [];
    window.renders = [];
    i.addEventListener('input', () => window.keys.push(performance.now()));
    const view = window.vkCore.view;
    window.vkCore.view = function () { window.renders.push(performance.now()); return view.apply(this, arguments); };
  });
  await page.focus('#probe-search');
  await page.keyboard.type('void', { delay: 30 });
  await page.waitForFunction(() => window.renders.length > 0);
  await page.waitForTimeout(300);
  const r = await page.evaluate(() => ({ renders: window.renders, keys: window.keys,
    id: document.activeElement.id, caret: document.activeElement.selectionStart }));
  // One render for the four keys, after the last. A busy machine may leave a pause of the full wait
  // between two keys, and then may render there too (or not: a key waiting in the queue runs before
  // a timer that came due); each render comes the full wait after the key before it.
  const pauses = r.keys.slice(1).filter((k, i) => k - r.keys[i] >= 220).length;
  assert.ok(r.renders.length >= 1 && r.renders.length <= 1 + pauses,
    `${r.renders.length} renders for four keys with ${pauses} long pauses`);
  assert.ok(Math.max(...r.renders) > Math.max(...r.keys), 'a render after the last key');
  for (const at of r.renders) {
    const before = Math.max(...r.keys.filter((k) => k < at));
    assert.ok(at - before >= 219, `rendered ${at - before} ms after the key before it`);
  }
  assert.equal(r.id, 'probe-search');
  assert.equal(r.caret, 4);
  await context.close();
});

test('Escape, the backdrop and the close button close the dialog', async () => {
  const { page, context } = await fresh();
  for (const how of ['escape', 'backdrop', 'x']) {
    await page.click('[aria-label="Settings"]');
    await page.waitForFunction(() => document.getElementById('dlg').open);
    assert.equal(await page.locator('#dlg-title').innerText(), 'Settings & data');
    if (how === 'escape') await page.keyboard.press('Escape');
    if (how === 'backdrop') await page.mouse.click(5, 900);
    if (how === 'x') await page.click('[aria-label="Close dialog"]');
    await page.waitForFunction(() => !document.getElementById('dlg').open);
  }
  await context.close();
});

test('Ctrl+Z undoes the field inside a field and the sheet step outside', async () => {
  const { page, context } = await fresh();
  await page.click('text=+ Add note');
  const heading = page.locator('input[placeholder="Heading"]').first();
  await heading.click();
  await page.keyboard.type('abc');
  await page.keyboard.press('Control+z');
  assert.equal(await page.locator('input[placeholder="Heading"]').count(), 1, 'the note is still there');
  assert.notEqual(await heading.inputValue(), 'abc', 'the browser undid the typing');
  await page.locator('.phead h1').click();
  await page.keyboard.press('Control+z');
  await page.waitForFunction(() => document.querySelectorAll('input[placeholder="Heading"]').length === 0);
  assert.equal(await page.locator('#toast').innerText(), 'Undone: note');
  await context.close();
});

test('the toast stays 3.2 s from the latest message', async () => {
  const { page, context } = await fresh();
  await page.waitForTimeout(900); // let the boot toast pass its delay
  await page.evaluate(() => window.vkHost.toast('first', 0));
  await page.waitForTimeout(2000);
  await page.evaluate(() => window.vkHost.toast('second', 0));
  await page.waitForTimeout(2000);
  assert.equal(await page.evaluate(() => document.getElementById('toast').classList.contains('show')), true);
  assert.equal(await page.locator('#toast').innerText(), 'second');
  await page.waitForTimeout(1500);
  assert.equal(await page.evaluate(() => document.getElementById('toast').classList.contains('show')), false);
  await context.close();
});

test('record text is shown as text, never run', async () => {
  const { page, context } = await fresh();
  await page.click('text=+ Add note');
  const evil = '<img src=x onerror="window.pwned=1">';
  await page.locator('input[placeholder="Heading"]').fill(evil);
  await page.locator('textarea[placeholder="Notes…"]').fill(evil);
  await page.locator('.phead h1').click();
  await page.click('[data-act="tab"][data-page="character"]');
  await page.click('[data-act="tab"][data-page="play"]');
  assert.equal(await page.locator('input[placeholder="Heading"]').inputValue(), evil);
  assert.equal(await page.evaluate(() => window.pwned), undefined);
  assert.equal(await page.locator('#page img').count(), 0);
  await context.close();
});

test('panels fold, pin and keep their arrangement through renders; Enter acts on focusable actions', async () => {
  const { page, context } = await fresh();
  const notes = page.locator('[data-panel="your-notes-for-this-page"]');
  // A click on the header away from the title folds the panel too.
  await notes.locator('.phd .chev').click();
  assert.equal(await notes.evaluate((n) => n.classList.contains('open')), false);
  await page.click('[data-act="tab"][data-page="gear"]');
  await page.click('[data-act="tab"][data-page="play"]');
  assert.equal(await notes.evaluate((n) => n.classList.contains('open')), false, 'folded state is kept');
  // The title is the fold button: Enter and Space on it fold and unfold.
  await notes.locator('[data-act="panel-toggle"]').focus();
  await page.keyboard.press('Enter');
  assert.equal(await notes.evaluate((n) => n.classList.contains('open')), true);
  await page.keyboard.press(' ');
  assert.equal(await notes.evaluate((n) => n.classList.contains('open')), false);
  assert.equal(await notes.locator('[data-act="panel-toggle"]').getAttribute('aria-expanded'), 'false');
  await notes.locator('[data-act="panel-toggle"]').click();
  assert.equal(await notes.evaluate((n) => n.classList.contains('open')), true);
  await notes.hover();
  await notes.locator('[data-act="panel-pin"]').click();
  assert.equal(await notes.locator('[data-act="panel-pin"]').innerText(), '★');
  assert.equal(await page.locator('#toast').innerText(), 'Pinned to the top of this page');
  await context.close();
});

test('the page paints: top bar, strip and page are visible and not blank', async () => {
  const { page, context } = await fresh();
  const png = await page.screenshot();
  assert.ok(png.length > 20000, 'a blank page compresses to almost nothing');
  assert.equal(await page.locator('.tab').count(), 7);
  assert.equal(await page.locator('#brand-name').innerText(), 'Crew Cadrex');
  const heights = await page.evaluate(() => [document.getElementById('topbar').offsetHeight,
    parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--topbar-h'))]);
  assert.ok(heights[0] > 30);
  assert.equal(heights[0], heights[1], '--topbar-h is published');
  await page.click('[aria-label="Settings"]');
  await page.click('text=Extra large');
  assert.equal(await page.evaluate(() => document.documentElement.dataset.text), 'xl');
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('rail')).width), '348px');
  await context.close();
});
