// The station look as the browser computes it: accents per page, the text-size table with the rail
// widths, the plain backdrop, the narrow layouts, paper and reduced motion.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { serve, launch, openSheet, WEB_DIR } from './harness.mjs';

let srv, chrome, sheet;
before(async () => {
  srv = await serve(WEB_DIR);
  chrome = await launch();
  sheet = await openSheet(chrome.browser, srv.url);
  await sheet.page.evaluate(() => localStorage.clear());
});
after(async () => { await sheet.context.close(); await chrome.close(); await srv.close(); });

const style = (page, sel, props, pseudo = null) => page.evaluate(([s, ps, pe]) => {
  const el = document.querySelector(s);
  if (!el) return null;
  const cs = getComputedStyle(el, pe);
  return Object.fromEntries(ps.map((p) => [p, p.startsWith('--') ? cs.getPropertyValue(p).trim() : cs[p]]));
}, [sel, props, pseudo]);
const box = (page, sel) => page.evaluate((s) => {
  const r = document.querySelector(s).getBoundingClientRect();
  return { top: r.top, bottom: r.bottom, width: r.width };
}, sel);
const setRoot = (page, name, value) => page.evaluate(([n, v]) => document.documentElement.setAttribute(n, v), [name, value]);
async function openTab(page, label) {
  await page.click(`.tab:has-text("${label}")`);
  await page.waitForFunction((l) => document.querySelector('.tab.cur')?.textContent.includes(l), label);
}

test('each page wears its accent while the strip and the rail keep the steel blue', async () => {
  const { page, errors } = sheet;
  const cases = [
    { tab: 'At the table', pri: '#7cc4ff', rgb: 'rgb(124, 196, 255)' },
    { tab: 'Spells', pri: '#c99bff', rgb: 'rgb(201, 155, 255)' },
    { tab: 'Journal', pri: '#6fd6c4', rgb: 'rgb(111, 214, 196)' },
    { tab: 'Character', pri: '#7cc4ff', rgb: 'rgb(124, 196, 255)' },
  ];
  for (const c of cases) {
    await openTab(page, c.tab);
    const wrap = await style(page, '.pagewrap', ['--pri']);
    const heading = await style(page, '.phead h1', ['backgroundImage']);
    const panel = await style(page, '.pagewrap .panel .chev', ['color']);
    assert.equal(wrap['--pri'] || '#7cc4ff', c.pri, c.tab);
    assert.ok(heading.backgroundImage.startsWith(`linear-gradient(100deg, ${c.rgb}`), `${c.tab}: ${heading.backgroundImage}`);
    assert.equal(panel.color, c.rgb, `${c.tab} chevron`);
    const tab = await style(page, '.tab.cur', ['borderBottomColor']);
    assert.equal(tab.borderBottomColor, 'rgb(124, 196, 255)', `${c.tab}: the strip keeps the sheet's blue`);
  }
  const root = await style(page, 'html', ['--void', '--panel', '--r', '--frame-w', '--wis', 'lineHeight', 'fontSize']);
  assert.deepEqual(root, { '--void': '#03060b', '--panel': 'rgba(12,20,31,.82)', '--r': '11px', '--frame-w': '28px',
    '--wis': '#e5a8ff', lineHeight: '24.025px', fontSize: '15.5px' });
  await openTab(page, 'At the table');
  assert.deepEqual(errors, []);
});

test('the text size sets the type scale, and the rail and the brand block grow together', async () => {
  const { page } = sheet;
  const table = [
    { size: 'normal', md: '15.5px', xl: '26px', rail: 302 },
    { size: 'large', md: '17px', xl: '28px', rail: 322 },
    { size: 'xl', md: '19px', xl: '31px', rail: 348 },
  ];
  for (const row of table) {
    await setRoot(page, 'data-text', row.size);
    const root = await style(page, 'html', ['fontSize', '--text-xl']);
    assert.deepEqual(root, { fontSize: row.md, '--text-xl': row.xl }, row.size);
    assert.equal((await box(page, '#rail')).width, row.rail, `${row.size} rail`);
    assert.equal((await box(page, '.brand')).width, row.rail, `${row.size} brand block`);
  }
  await setRoot(page, 'data-text', 'normal');
});

test("the rail's controls are compact beside the page's", async () => {
  const { page } = sheet;
  const size = (sel) => page.evaluate((s) => {
    const el = document.querySelector(s);
    return el ? `${el.getBoundingClientRect().height}px ${getComputedStyle(el).fontSize}` : 'missing';
  }, sel);
  assert.equal(await size('#rail .btn.sm'), '23px 11.5px');
  assert.equal(await size('#page .btn:not(.sm)'), '34px 14px');
  assert.equal(await size('#page .btn.sm'), '27px 12.5px');
  assert.equal((await style(page, '#page input[type="number"]', ['minHeight', 'fontFamily'])).minHeight, '34px');
});

test('the guide light lights the part of the channel that the window shows, like a scroll bar', async () => {
  const { page } = sheet;
  const band = async () => {
    const mask = await page.evaluate(() => getComputedStyle(document.querySelector('.cockpit .strut.l'), '::after').maskImage);
    return [...mask.matchAll(/([\d.]+)%/g)].map((m) => Number(m[1]));
  };
  const view = () => page.evaluate(() => ({ sv: innerHeight / document.documentElement.scrollHeight,
    sp: getComputedStyle(document.documentElement).getPropertyValue('--sp') }));
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.waitForFunction(() => getComputedStyle(document.documentElement).getPropertyValue('--sp') === '0.0000');
  // The lights follow the page's height as it settles.
  await page.waitForFunction(() => Math.abs(Number(getComputedStyle(document.documentElement).getPropertyValue('--sv')) -
    innerHeight / document.documentElement.scrollHeight) < 0.0005);
  const top = await view();
  assert.ok(top.sv < 1, 'the page is taller than the window');
  const near = (a, b) => Math.abs(a - b) < 0.05;
  let [a, , , d] = await band();
  assert.ok(near(a, 0) && near(d, top.sv * 100), `at the top: ${a}..${d}`);
  await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
  await page.waitForFunction(() => getComputedStyle(document.documentElement).getPropertyValue('--sp') === '1.0000');
  [a, , , d] = await band();
  assert.ok(near(a, (1 - top.sv) * 100) && near(d, 100), `at the bottom: ${a}..${d}`);
  await page.evaluate(() => window.scrollTo(0, 0));
});

test('the plain backdrop hides the station picture, drops every blur and makes the glass opaque', async () => {
  const { page } = sheet;
  const glass = ['.topbar', '.rail', '.strip', '.panel', '.rbox'];
  const station = await style(page, '.backdrop', ['display', 'backgroundImage', 'opacity']);
  assert.equal(station.display, 'block');
  assert.ok(station.backgroundImage.startsWith('url("data:image/webp;base64,UklGR'), 'the embedded WebP picture');
  assert.equal(station.opacity, '0.58');
  for (const sel of glass) assert.equal((await style(page, sel, ['backdropFilter'])).backdropFilter, 'blur(5px)', sel);

  await setRoot(page, 'data-bg', 'plain');
  assert.equal((await style(page, '.backdrop', ['display'])).display, 'none');
  for (const sel of glass) assert.equal((await style(page, sel, ['backdropFilter'])).backdropFilter, 'none', sel);
  assert.equal((await style(page, '.panel', ['backgroundColor'])).backgroundColor, 'rgb(17, 27, 40)');
  await setRoot(page, 'data-bg', 'nebula');
});

test('narrow windows: half-width panels, then full width, then the rail above the page without the frame', async () => {
  const { page } = sheet;
  const span = (sel) => page.evaluate((s) => getComputedStyle(document.querySelector(s)).gridColumnStart, sel);
  await openTab(page, 'At the table');
  await page.setViewportSize({ width: 1440, height: 900 });
  assert.equal((await style(page, '.cockpit', ['display'])).display, 'block');
  assert.equal((await style(page, '#rail', ['position'])).position, 'sticky');
  // A panel of width 6 or less: six columns up to 1240 px, twelve below.
  const panelSel = '.grid > .panel.w6, .grid > .panel.w5, .grid > .panel.w7';
  await page.setViewportSize({ width: 1300, height: 900 });
  assert.equal(await span(panelSel), 'span 6');
  await page.setViewportSize({ width: 1200, height: 900 });
  assert.equal(await span(panelSel), 'span 12');

  await page.setViewportSize({ width: 1000, height: 700 });
  assert.equal((await style(page, '.cockpit', ['display'])).display, 'none');
  assert.equal((await style(page, 'html', ['--frame-w']))['--frame-w'], '0px');
  const rail = await style(page, '#rail', ['position', 'display', 'gridTemplateColumns', 'height']);
  assert.equal(rail.position, 'static');
  assert.equal(rail.display, 'grid');
  const cols = rail.gridTemplateColumns.split(' ').map(parseFloat);
  assert.ok(cols.length >= 3 && cols.every((w) => w >= 188), rail.gridTemplateColumns);
  const before = await box(page, '#rail');
  assert.ok(before.bottom <= (await box(page, '#strip')).top + 0.5, 'the rail sits above the page strip');
  await page.evaluate(() => window.scrollTo(0, 300));
  await page.waitForFunction(() => window.scrollY > 0);
  const scrolled = await page.evaluate(() => window.scrollY);
  assert.equal((await box(page, '#rail')).top, before.top - scrolled, 'the rail scrolls with the page');
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.setViewportSize({ width: 1440, height: 900 });
});

test('paper: no controls, every panel body printed, pips as circles, white sheet', async () => {
  const { page } = sheet;
  // Fold the first panel that can fold: its body still prints.
  const id = await page.evaluate(() => document.querySelector('.panel.open:not(.always)').dataset.panel);
  await page.click(`[data-panel="${id}"] .ptitle`);
  await page.waitForSelector(`[data-panel="${id}"]:not(.open)`);
  assert.equal((await style(page, `[data-panel="${id}"] .pbody`, ['display'])).display, 'none');

  await page.emulateMedia({ media: 'print' });
  const shown = await page.evaluate((pid) => {
    const d = (el) => getComputedStyle(el).display;
    const all = (sel) => [...document.querySelectorAll(sel)];
    return {
      visibleButtons: all('#rail .btn, #page .btn, #topbar .btn').filter((b) => d(b) !== 'none').length,
      chrome: ['.topbar', '.strip', '.cockpit', '.backdrop', '.toast'].map((s) => d(document.querySelector(s))),
      foldedBody: d(document.querySelector(`[data-panel="${pid}"] .pbody`)),
      hiddenBodies: all('.panel .pbody').filter((b) => d(b) === 'none').length,
      pips: all('.pip').filter((p) => d(p) === 'none').length,
      titles: all('.ptitle').filter((t) => d(t) === 'none').length,
      paper: getComputedStyle(document.documentElement).backgroundColor,
      ink: getComputedStyle(document.querySelector('.phead h1')).color,
      panel: getComputedStyle(document.querySelector('.panel')).borderTopColor,
      railCols: getComputedStyle(document.getElementById('rail')).gridTemplateColumns.split(' ').length,
    };
  }, id);
  assert.deepEqual(shown, { visibleButtons: 0, chrome: ['none', 'none', 'none', 'none', 'none'], foldedBody: 'block',
    hiddenBodies: 0, pips: 0, titles: 0, paper: 'rgb(255, 255, 255)', ink: 'rgb(0, 0, 0)', panel: 'rgb(153, 153, 153)', railCols: 3 });
  await page.emulateMedia({ media: 'screen' });
  await page.click(`[data-panel="${id}"] .ptitle`);
  await page.waitForSelector(`[data-panel="${id}"].open`);
});

test('reduced motion: no transitions and no animations', async () => {
  const { page } = sheet;
  const motion = () => page.evaluate(() => {
    const t = (s, pe = null) => getComputedStyle(document.querySelector(s), pe).transitionDuration;
    return [t('.btn'), t('.panel'), t('.chev'), t('.toast'), t('.tab')];
  });
  assert.ok((await motion()).every((d) => d.split(', ').some((x) => x !== '0s')), 'transitions at rest');
  await page.emulateMedia({ reducedMotion: 'reduce' });
  assert.deepEqual((await motion()).map((d) => d.split(', ').every((x) => x === '0s')), [true, true, true, true, true]);
  await page.emulateMedia({ reducedMotion: 'no-preference' });
});

test('the window colour and the installed app colour are the same ink', async () => {
  const { page } = sheet;
  const meta = await page.evaluate(() => document.querySelector('meta[name="theme-color"]').content);
  const manifest = await (await fetch(new URL('manifest.webmanifest', srv.url))).json();
  assert.deepEqual({ meta, theme: manifest.theme_color, background: manifest.background_color },
    { meta: '#03060b', theme: '#03060b', background: '#03060b' });
});

test('paper: every text prints black or dark grey, loadout slots keep their label apart, long names wrap', async () => {
  const { page, context } = await openSheet(chrome.browser, srv.url);
  const spell = 'Resplendent Interstellar Shield of the Thousand Burning Suns and Their Many Moons';
  await page.evaluate((s) => localStorage.setItem('vk_cadrex_v3', JSON.stringify({ schema: 4, name: 'Printer',
    className: 'Paladin', level: 5, hp: { cur: 0, max: 40 }, exhaustion: 2, conc: { spell: s }, ship: { name: 'Ember Wake' } })), spell);
  await page.reload();
  await page.waitForSelector('html[data-booted="1"]');
  await page.emulateMedia({ media: 'print' });
  const pale = [];
  for (const tab of ['play', 'gear', 'ship']) {
    await page.evaluate((t) => document.querySelector(`#strip [data-page="${t}"]`).click(), tab); // the strip is not printed
    await page.waitForSelector(`#strip [data-page="${tab}"][aria-current="page"]`, { state: 'attached' });
    pale.push(...await page.evaluate(() => [...document.querySelectorAll('#rail *, #page *')].filter((el) =>
      [...el.childNodes].some((n) => n.nodeType === 3 && n.nodeValue.trim()) && el.getClientRects().length &&
      !['rgb(0, 0, 0)', 'rgb(51, 51, 51)'].includes(getComputedStyle(el).color))
      .map((el) => `${el.className || el.nodeName}: ${el.textContent.trim().slice(0, 30)} ${getComputedStyle(el).color}`)));
    if (tab === 'gear') {
      const slot = await page.evaluate(() => {
        const s = document.querySelector('.loadout .slot');
        const [a, b] = [s.children[0].getBoundingClientRect(), s.children[1].getBoundingClientRect()];
        return { display: getComputedStyle(s).display, apart: b.top >= a.bottom - 1 };
      });
      assert.deepEqual(slot, { display: 'flex', apart: true });
    }
    if (tab === 'play') {
      const name = await page.evaluate((s) => [...document.querySelectorAll('#rail .ell')].find((e) => e.textContent === s), spell);
      assert.ok(name, 'the concentration box names the spell');
      assert.ok(await page.evaluate((s) => { const e = [...document.querySelectorAll('#rail .ell')].find((x) => x.textContent === s);
        return e.scrollWidth <= e.clientWidth + 1; }, spell),
      'the long name wraps');
    }
  }
  assert.deepEqual(pale, []);
  await page.emulateMedia({ media: 'screen' });
  await context.close();
});

test('nothing runs out of its panel: a long chip without spaces and a very long name wrap inside, the Ship page never scrolls sideways', async () => {
  const { page, context } = await openSheet(chrome.browser, srv.url);
  await page.evaluate(() => localStorage.setItem('vk_cadrex_v3', JSON.stringify({ schema: 4, name: 'N'.repeat(5000),
    languages: ['L'.repeat(300)], ship: { name: 'S'.repeat(5000), weapons: [{ name: 'Long Lance Battery', notes: 'Twin-linked' }],
      systems: [{ name: 'Sensor Suite' }], upgrades: [{ name: 'Armour Plating' }] } })));
  await page.reload();
  await page.waitForSelector('html[data-booted="1"]');
  const found = [];
  for (const [width, tab] of [[1440, 'character'], [1440, 'play'], [1440, 'ship'], [390, 'character'], [390, 'play'], [390, 'ship']]) {
    await page.setViewportSize({ width, height: 900 });
    await page.click(`#strip [data-act="tab"][data-page="${tab}"]`);
    found.push(...await page.evaluate((where) => {
      const out = [];
      for (const p of document.querySelectorAll('#page .panel')) {
        const edge = p.getBoundingClientRect().right;
        // A wide table scrolls sideways inside its own box.
        const inBox = (el) => { for (let a = el.parentElement; a && a !== p; a = a.parentElement)
          if (['auto', 'scroll'].includes(getComputedStyle(a).overflowX)) return true; return false; };
        const past = [...p.querySelectorAll('*')].find((el) => el.getBoundingClientRect().right > edge + 1 && !inBox(el));
        if (past) out.push(`${where}: ${p.dataset.panel} ${past.className || past.nodeName}`);
      }
      if (document.documentElement.scrollWidth > innerWidth) out.push(`${where}: the page scrolls sideways`);
      return out;
    }, `${tab} at ${width}`));
  }
  assert.deepEqual(found, []);
  await context.close();
});
