// The built page through axe-core's rules (WCAG 2.0 to 2.2 A and AA and best practice) and by
// keyboard alone: the seven pages for a blank sheet and for the heavy character, and every dialog
// they open. A finding of impact serious or critical fails, and so does any finding of the rules a
// Lighthouse audit scores (allowed roles, target size) or that the sheet once broke (a page without
// a level-one heading, a header cell without text) whatever its impact.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { serve, launch, pageWithBook, openSheet, withAxe, toastIs, until } from './harness.mjs';

const TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'];
const ALWAYS = ['aria-allowed-role', 'target-size', 'page-has-heading-one', 'empty-table-header', 'heading-order'];
const HEAVY = readFileSync(new URL('../../bench/fixtures/heavy-character.json', import.meta.url), 'utf8');

// The built page with a small made-up book, so the page viewer has a page to show.
let dir, srv, chrome;
before(async () => {
  dir = pageWithBook('vk-a11y-');
  srv = await serve(dir + '/');
  chrome = await launch();
});
after(async () => { await chrome.close(); await srv.close(); rmSync(dir, { recursive: true, force: true }); });

// The findings that fail, one line each, in the document or in the part a selector picks.
async function findings(page, selector = null) {
  await withAxe(page);
  return page.evaluate(async ([sel, tags, always]) => {
    const r = await window.axe.run(sel ? document.querySelector(sel) : document, { runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'] });
    return r.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical' || always.includes(v.id))
      .flatMap((v) => v.nodes.map((n) => `${v.id} (${v.impact}) ${n.target.join(' ')}: ${n.html.slice(0, 160)}`));
  }, [selector, TAGS, ALWAYS]);
}

// Controls a pointer can use but Tab never reaches: an action on an element that is neither a
// native control nor given a place in the tab order.
const FRAME = '#topbar [data-act], #rail [data-act], #strip [data-act], #page [data-act]';
const unreachable = (page, sel = FRAME) => page.$$eval(sel,
  (els) => els.filter((el) => !el.disabled && el.tabIndex < 0 && !el.closest('[hidden]'))
    .map((el) => el.outerHTML.slice(0, 120)));

const dialogOpen = (page) => page.evaluate(() => document.getElementById('dlg').open);
const tab = (page, key) => page.click(`#strip [data-act="tab"][data-page="${key}"]`);
const OUTSIDE = ['#page', '#rail', '#topbar'];
const UNDER_POLICY = { bypassCSP: false }; // these walks run under the page's own policy
const DIALOG_OPEN = () => document.getElementById('dlg').open;

// Every dialog with the way it opens: on a page, a click on the first control with the first act
// (in the page, the rail or the top bar), then on the first with each further act inside the dialog;
// or steps of its own. `heavy` marks a dialog that needs the heavy character's things.
const DIALOGS = [
  { page: 'play', acts: ['settings'] },
  { page: 'play', acts: ['settings', 'ref-page'], title: /^Velkar 5\.5e · page \d+$/ },
  { page: 'play', acts: ['rest-pick'] },
  { page: 'play', acts: ['print'] },
  { page: 'play', acts: ['rest'] },
  { page: 'play', acts: ['hp-dlg'] },
  { page: 'play', acts: ['loh-dlg'] },
  { page: 'play', acts: ['abil-edit'] },
  { page: 'play', acts: ['ac-why'] },
  { page: 'play', acts: ['fx-new'] },
  { page: 'play', acts: ['atk-add'] },
  { page: 'play', acts: ['weapon-catalogue'] },
  { page: 'play', acts: ['res-new'] },
  { page: 'character', acts: ['mastery-pick'] },
  { page: 'class', acts: ['class-apply'] },
  { page: 'class', acts: ['kit-open'] },
  { page: 'class', acts: ['asi-open'] },
  { page: 'spells', acts: ['spell-view'] },
  { page: 'gear', acts: ['slot-open'] },
  { page: 'gear', acts: ['custom-new'] },
  { page: 'ship', acts: ['ship-props'] },
  { page: 'ship', acts: ['shipw-pick'] },
  { page: 'ship', acts: ['shipsys-pick'] },
  { page: 'ship', acts: ['shipup-pick'] },
  { page: 'ship', acts: ['frame-weapons'] },
  { page: 'ship', acts: ['ship-level'] },
  { page: 'ship', acts: ['jump-roll'] },
  { page: 'ship', acts: ['ship-repair'] },
  { page: 'journal', acts: ['ref-page'] },
  { page: 'gear', title: /^Which weapon is it\?$/, steps: async (page) => {
    await page.fill('#invQ', 'weapon +1');
    await page.locator('.cat-hit', { hasText: 'Weapon +1' }).first().click();
  } },
  { page: 'character', title: /^Reconfigure/, steps: async (page) => {
    await page.selectOption('[data-bind="species"]', 'Vect');
    await page.click('[data-act="swap-open"]');
  } },
  // The New character guide: its first step, then the ability scores and the class choices.
  { page: 'character', title: /^New character$/, steps: async (page) => {
    await page.locator('#page [data-act="guide-open"]').click();
  } },
  ...['4', '6'].map((to) => ({ page: 'character', title: /^New character$/, steps: async (page) => {
    await page.locator('#page [data-act="guide-open"]').click();
    await page.locator(`#dlg-body [data-act="guide-go"][data-to="${to}"]`).first().click();
  } })),
  { heavy: true, page: 'play', acts: ['atk-why'] },
  { heavy: true, page: 'play', acts: ['mastery-info'] },
  { heavy: true, page: 'play', acts: ['atk-edit'] },
  { heavy: true, page: 'play', acts: ['fx-edit'] },
  { heavy: true, page: 'play', acts: ['quick-cast'] },
  { heavy: true, page: 'class', acts: ['myfeat-view'] },
  { heavy: true, page: 'class', acts: ['bonus-edit'] },
  { heavy: true, page: 'spells', acts: ['cast-open'] },
  { page: 'gear', acts: ['slot-open'], pick: '[data-slot="attune"]', title: /^Attune an item$/ },
  // The item editor opens in its row of the pack, not in a dialog.
  { heavy: true, page: 'gear', acts: ['item-open'], inPage: '[data-panel="inventory"] details[open]' },
  { heavy: true, page: 'ship', acts: ['ship-mastery'] },
  { heavy: true, page: 'ship', acts: ['sys-dawn'], title: /^Dawn recharge$/ },
];

async function openDialog(page, d) {
  if (d.steps) await d.steps(page);
  else {
    const [first, ...inside] = d.acts;
    // A control in a folded panel opens its dialog all the same.
    await page.$eval(OUTSIDE.map((s) => `${s} [data-act="${first}"]${d.pick || ''}`).join(', '), (el) => el.click());
    for (const act of inside) {
      assert.ok(await until(page, DIALOG_OPEN), `${d.acts}: a dialog opens`);
      await page.locator(`#dlg-body [data-act="${act}"]:visible`).first().click();
    }
  }
  if (!d.inPage) assert.ok(await until(page, DIALOG_OPEN), `${d.acts || d.title}: the dialog opens`);
}

test('every page and every dialog, blank and heavy, passes the accessibility rules', async () => {
  const { page, context, errors } = await openSheet(chrome.browser, srv.url, UNDER_POLICY);
  await page.waitForSelector('html[data-book="1"]');
  const found = [];
  for (const heavy of [false, true]) {
    if (heavy) {
      await page.evaluate((t) => localStorage.setItem('vk_cadrex_v3', t), HEAVY);
      await page.reload();
      await page.waitForSelector('html[data-book="1"]');
      assert.equal(await page.locator('#brand-name').innerText(), 'Beacon');
    }
    const pages = await page.$$eval('#strip [data-act="tab"]', (tabs) => tabs.map((t) => t.dataset.page));
    assert.equal(pages.length, 7);
    for (const key of pages) {
      await tab(page, key);
      const who = `${heavy ? 'heavy' : 'blank'} ${key}`;
      found.push(...(await findings(page)).map((f) => `${who}: ${f}`));
      found.push(...(await unreachable(page)).map((f) => `${who}: not reachable by Tab: ${f}`));
      for (const d of DIALOGS.filter((x) => x.page === key && !!x.heavy === heavy)) {
        await openDialog(page, d);
        if (d.inPage) {
          assert.ok(await until(page, (sel) => !!document.querySelector(sel), d.inPage), `${d.acts}: ${d.inPage}`);
          found.push(...(await findings(page, d.inPage)).map((f) => `${who}, ${d.acts}: ${f}`));
          continue;
        }
        const title = await page.locator('#dlg-title').innerText();
        if (d.title) assert.match(title, d.title);
        found.push(...(await findings(page, '#dlg')).map((f) => `${who}, dialog "${title}": ${f}`));
        found.push(...(await unreachable(page, '#dlg [data-act]')).map((f) => `${who}, dialog "${title}": not reachable by Tab: ${f}`));
        await page.keyboard.press('Escape');
        assert.equal(await dialogOpen(page), false, `Escape closes "${title}"`);
      }
    }
  }
  assert.deepEqual(found, []);
  assert.deepEqual(errors, []);
  await context.close();
});

// The checks are live: a control inside a control, a role a button may not take, two targets too
// small and too close, a name that leaves out the visible label, a header cell without text, a page
// without a level-one heading, and a pointer-only control.
test('the walk\'s checks report each kind of fault they guard against', async () => {
  const { page, context } = await openSheet(chrome.browser, srv.url, UNDER_POLICY);
  const cases = [
    ['nested-interactive', '<header role="button" tabindex="0">Probe <button type="button">Pin</button></header>'],
    ['aria-allowed-role', '<button type="button" role="heading" aria-level="2">Probe</button>'],
    ['target-size', '<button type="button" style="all:unset;width:8px;height:8px">a</button><button type="button" style="all:unset;width:8px;height:8px">b</button>'],
    ['label-content-name-mismatch', '<button type="button" aria-label="Remove the item">Del</button>'],
    ['empty-table-header', '<table><thead><tr><th>Name</th><th></th></tr></thead><tbody><tr><td>a</td><td>b</td></tr></tbody></table>'],
    ['heading-order', '<h2>Probe</h2><h4>Skipped a level</h4>'],
  ];
  for (const [rule, html] of cases) {
    await page.evaluate((h) => {
      document.getElementById('probe-box')?.remove();
      const probe = document.createElement('div');
      probe.id = 'probe-box';
      probe.innerHTML = h;
      document.body.prepend(probe);
    }, html);
    const out = await findings(page, '#probe-box');
    assert.ok(out.some((f) => f.startsWith(rule + ' ')), `${rule}: ${out.join('\n')}`);
  }
  assert.deepEqual(await unreachable(page), []);
  // The page's title demoted to a second-level heading leaves the page without a first.
  await page.evaluate(() => document.getElementById('probe-box').remove());
  assert.deepEqual(await findings(page), []);
  await page.evaluate(() => { document.querySelector('.phead h1').outerHTML = '<h2>Probe</h2>'; });
  assert.ok((await findings(page)).some((f) => f.startsWith('page-has-heading-one ')));
  await page.evaluate(() => {
    const s = document.createElement('span');
    s.setAttribute('data-act', 'probe');
    document.getElementById('page').append(s);
  });
  assert.deepEqual(await unreachable(page), ['<span data-act="probe"></span>']);
  await context.close();
});

// Where the focus is: its region of the frame, its act or id, and whether it sits in the dialog.
const focused = (page) => page.evaluate(() => {
  const el = document.activeElement;
  const region = el.closest('#topbar, #rail, #strip, #page, #dlg');
  const box = el.getBoundingClientRect();
  return { region: region ? region.id : el.nodeName, act: el.getAttribute('data-act'), id: el.id,
    shown: box.width > 0 && box.height > 0 };
});

test('At the table by keyboard alone: Hit points, damage, close, undo', async () => {
  const { page, context, errors } = await openSheet(chrome.browser, srv.url, UNDER_POLICY);
  const wounded = { ...JSON.parse(HEAVY), hp: { max: 150, cur: 120, temp: 3 } };
  await page.evaluate((t) => localStorage.setItem('vk_cadrex_v3', t), JSON.stringify(wounded));
  await page.reload();
  await page.waitForSelector('html[data-booted="1"]');
  const hp = () => page.evaluate(() => JSON.parse((window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3'))).hp);
  const before = await hp();

  // Tab from the top reaches the Hit points button through the top bar and the rail in the order
  // they stand in, every stop a control that can be seen.
  const order = ['topbar', 'rail', 'strip', 'page'];
  const stops = [];
  for (let i = 0; i < 60; i++) {
    await page.keyboard.press('Tab');
    const f = await focused(page);
    stops.push(f);
    assert.ok(f.shown, `stop ${i} (${f.region} ${f.act || f.id}) can be seen`);
    if (f.act === 'hp-dlg') break;
  }
  assert.equal(stops.at(-1).act, 'hp-dlg', stops.map((s) => s.act || s.id).join(' '));
  const regions = stops.map((s) => order.indexOf(s.region));
  assert.deepEqual(regions, [...regions].sort((a, b) => a - b), 'Tab follows the frame from the top bar down');
  assert.deepEqual([...new Set(stops.map((s) => s.region))], ['topbar', 'rail']);

  await page.keyboard.press('Enter');
  assert.ok(await until(page, DIALOG_OPEN));
  assert.equal(await page.locator('#dlg-title').innerText(), 'Hit points');
  // The focus stays in the dialog however far Tab goes, both ways.
  for (const key of ['Tab', 'Shift+Tab']) {
    for (let i = 0; i < 14; i++) {
      await page.keyboard.press(key);
      const f = await focused(page);
      assert.equal(f.region, 'dlg', `${key} ${i}: ${f.region} ${f.act || f.id}`);
    }
  }
  // To the amount, a new amount typed over the old, on to Damage.
  for (let i = 0; i < 20 && (await focused(page)).id !== 'hp-amt'; i++) await page.keyboard.press('Tab');
  assert.equal((await focused(page)).id, 'hp-amt');
  await page.keyboard.press('Control+a');
  await page.keyboard.type('7');
  await page.keyboard.press('Tab');
  assert.equal((await focused(page)).act, 'damage');
  await page.keyboard.press('Enter');
  const hurt = await hp();
  assert.deepEqual([hurt.cur, hurt.temp], [116, 0], 'the temporary hit points go first');

  // Escape closes; the focus goes back to the button that opened the dialog.
  await page.keyboard.press('Escape');
  assert.equal(await dialogOpen(page), false);
  assert.equal((await focused(page)).act, 'hp-dlg');

  // Ctrl+Z takes the damage back; the toast says so, politely.
  await page.keyboard.press('Control+z');
  await toastIs(page, 'Undone: damage');
  assert.deepEqual(await page.$eval('#toast', (t) => [t.getAttribute('role'), t.getAttribute('aria-live')]), ['status', 'polite']);
  const healed = await hp();
  assert.deepEqual([healed.cur, healed.temp], [before.cur, before.temp]);
  assert.deepEqual(errors, []);
  await context.close();
});

// A dialog opened from the top bar, the rail or the page takes the focus and hands it back to its
// opener, closed by Escape or by its own close button.
test('a dialog closed by Escape or by its own button gives the focus back to its opener', async () => {
  const { page, context, errors } = await openSheet(chrome.browser, srv.url, UNDER_POLICY);
  for (const [opener, close] of [['[data-act="ac-why"]', 'Escape'], ['#rail [data-act="loh-dlg"]', '#dlg .dlg-head [data-act="dlg-close"]'],
    ['#topbar [data-act="settings"]', 'Escape']]) {
    await page.focus(opener);
    await page.keyboard.press('Enter');
    assert.ok(await until(page, DIALOG_OPEN));
    const inside = await focused(page);
    assert.equal(inside.region, 'dlg', `${opener}: the focus moves into the dialog`);
    if (close === 'Escape') await page.keyboard.press('Escape');
    else { await page.focus(close); await page.keyboard.press('Enter'); }
    assert.equal(await dialogOpen(page), false);
    assert.ok(await page.$eval(opener, (el) => el === document.activeElement), `${opener}: the focus is back`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

// Every text keeps 4.5:1 on both backdrops, the opaque Plain one too, and so do rows switched off
// (an attack that does not apply, an effect or a feat switched off), which lose their colour rather
// than fade.
test('every text keeps 4.5:1 contrast on both backdrops, on every page', async () => {
  const { page, context } = await openSheet(chrome.browser, srv.url);
  await page.evaluate((t) => localStorage.setItem('vk_cadrex_v3', t), HEAVY);
  await page.reload();
  await page.waitForSelector('html[data-booted="1"]');
  await withAxe(page);
  const tabs = await page.locator('#strip [data-act="tab"]').evaluateAll((b) => b.map((x) => x.getAttribute('data-page')));
  const low = [];
  for (const bg of ['plain', 'nebula']) {
    for (const key of tabs) {
      await tab(page, key);
      await page.evaluate((b) => document.documentElement.setAttribute('data-bg', b), bg);
      low.push(...await page.evaluate(async (where) => {
        const r = await window.axe.run(document, { runOnly: { type: 'rule', values: ['color-contrast'] }, resultTypes: ['violations'] });
        return r.violations.flatMap((v) => v.nodes)
          .map((n) => `${where}: ${n.target.join(' ')} ${n.any[0] && n.any[0].data.contrastRatio}`);
      }, `${key} on ${bg}`));
    }
  }
  assert.deepEqual(low, []);
  await context.close();
});
