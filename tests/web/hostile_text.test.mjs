// Texts that try to run script (tests/web/fixtures/hostile-text.json) in everything the sheet shows
// from a file or from typing: a character file whose every text is one of them, loaded under a file
// name that is one too, with sourcebook pages that carry them; then the same texts typed into every
// bound field. A hook set before the sheet boots records any script run, alert, confirm or prompt,
// element or attribute that could run one, navigation and request leaving the page's own address;
// the walk expects none, and each text shown exactly as it was given.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serve, launch, WEB_DIR, loadThroughChooser, toastIs } from './harness.mjs';

const corpus = JSON.parse(readFileSync(new URL('./fixtures/hostile-text.json', import.meta.url), 'utf8'));
const PAYLOADS = corpus.map((p) => p.text.repeat(p.repeat || 1));
// The over-long text goes into one note; the others take turns in every other text.
const ROTATION = PAYLOADS.filter((p, i) => !corpus[i].repeat);
const LONG = PAYLOADS.find((p, i) => corpus[i].repeat);
const SVG_BASE64 = Buffer.from('<svg xmlns="http://www.w3.org/2000/svg"><script>localStorage.setItem("pwned", "1")</script></svg>').toString('base64');
const heavyText = readFileSync(new URL('../../bench/fixtures/heavy-character.json', import.meta.url), 'utf8');

// The book carries a payload on each of its first pages, after the word the search looks for.
const bookJson = JSON.stringify(Array.from({ length: 445 }, (_, i) => ({
  page: i + 1, text: `Page ${i + 1}.\nquarantined ${PAYLOADS[i % PAYLOADS.length]}\n`,
})));

let chrome, srv, tmp;
before(async () => {
  chrome = await launch();
  tmp = mkdtempSync(join(tmpdir(), 'vk-hostile-'));
  const web = join(tmp, 'web');
  cpSync(WEB_DIR, web, { recursive: true });
  writeFileSync(join(web, 'book.js'), `window.vkBookPages = "${gzipSync(Buffer.from(bookJson)).toString('base64')}";\n`);
  srv = await serve(web + '/');
});
after(async () => { await chrome.close(); await srv.close(); rmSync(tmp, { recursive: true, force: true }); });

// Runs before the sheet's own scripts: the plain file chooser, and the recorder.
function hook() {
  delete window.showSaveFilePicker;
  delete window.showOpenFilePicker;
  const hits = [];
  window.__hits = hits;
  window.__pwn = (n) => hits.push('script ran: ' + n);
  for (const f of ['alert', 'confirm', 'prompt']) {
    window[f] = (m) => { hits.push(f + ': ' + String(m).slice(0, 80)); return f === 'confirm'; };
  }
  document.addEventListener('securitypolicyviolation', (e) => hits.push('blocked by the policy: ' + e.violatedDirective + ' ' + e.blockedURI));
  // Anything that could run script, arriving anywhere in the document.
  const BAD = /^(script|iframe|frame|object|embed|svg|math|template|noscript|style|link|meta|base|form|xmp|plaintext|video|audio|source|keygen|x-card)$/i;
  const look = (el, deep) => {
    if (el.nodeType !== 1) return;
    if (BAD.test(el.localName) && !el.closest('head')) hits.push('element <' + el.localName + '>');
    for (const a of el.attributes) {
      if (/^on/i.test(a.name)) hits.push('handler ' + a.name + ' on <' + el.localName + '>');
      if (/^(href|src|srcset|action|formaction|xlink:href|srcdoc)$/i.test(a.name) &&
          !/^(blob:|data:image\/)/.test(a.value) && !(el.localName === 'a' && /^blob:/.test(a.value)) &&
          !(el.localName === 'script' && a.value === 'book.js')) // the sheet's own sourcebook, fetched after boot
        hits.push(a.name + '="' + a.value.slice(0, 60) + '" on <' + el.localName + '>');
    }
    if (deep) for (const c of el.children) look(c, true);
  };
  // From the end of the page's own markup: what arrives later comes from the sheet.
  document.addEventListener('DOMContentLoaded', () => {
    new MutationObserver((list) => {
      for (const m of list) {
        if (m.type === 'attributes') look(m.target, false);
        for (const n of m.addedNodes) look(n, true);
      }
    }).observe(document, { subtree: true, childList: true, attributes: true });
  });
}

// A sheet on a fresh profile with the hook in place; requests that leave the page's own address are
// recorded and never sent, and so is any navigation away.
async function openHooked() {
  const context = await chrome.browser.newContext({ viewport: { width: 1440, height: 920 } });
  await context.addInitScript(hook);
  await context.addInitScript(seer, PAYLOADS);
  const outside = [];
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (url.startsWith(srv.url) || /^(data|blob):/.test(url)) return route.continue();
    outside.push(url);
    return route.abort();
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('popup', (p) => outside.push('popup ' + p.url()));
  await page.goto(srv.url);
  await page.waitForSelector('html[data-booted="1"]');
  page.on('framenavigated', (f) => { if (f === page.mainFrame()) outside.push('navigated to ' + f.url()); });
  const hits = () => page.evaluate(() => window.__hits.slice());
  return { context, page, errors, outside, hits };
}

const PAGES = ['play', 'character', 'class', 'spells', 'gear', 'ship', 'journal'];

// Mirrors the record walk of the native test: one text always becomes the same payload, empty texts
// take the next in turn; the ship's notes hold the over-long text. The pictures carry a script that
// writes to the sheet's storage: an SVG, and an SVG that calls itself a PNG.
function poison(rec) {
  const seen = new Map();
  let next = 0;
  const walk = (v, key) => {
    if (['schema', 'app', 'className', 'oath', 'settings'].includes(key)) return v;
    if (typeof v === 'string') {
      if (v === '') return ROTATION[next++ % ROTATION.length];
      if (!seen.has(v)) seen.set(v, ROTATION[next++ % ROTATION.length]);
      return seen.get(v);
    }
    if (Array.isArray(v)) return v.map((x) => walk(x, ''));
    if (v && typeof v === 'object') return Object.fromEntries(Object.entries(v).map(([k, x]) => [k, walk(x, k)]));
    return v;
  };
  const out = walk(rec, '');
  out.portrait = 'data:image/svg+xml;base64,' + SVG_BASE64;
  out.ship.image = 'data:image/png;base64,' + SVG_BASE64;
  out.ship.notes = LONG;
  return out;
}

// Runs in the page: reads everything it shows as text now (regions, title, message, field values,
// titles and accessible names) and notes which payloads show exactly as given (line breaks as LF and
// without NUL, as a browser keeps text) and which escaped forms show where a payload was escaped a
// second time (its entities visible), once the payloads that hold entities themselves are taken out.
function seer(payloads) {
  const plain = (s) => s.replace(/\r\n?/g, '\n').replace(/\0|\uFFFD/g, '');
  const wanted = payloads.map(plain);
  const withEntities = payloads.filter((p) => p.includes('&'));
  const found = new Set(), twice = new Set();
  window.__seen = { found, twice };
  window.__see = () => {
    const texts = [];
    for (const id of ['strip', 'rail', 'page', 'brand-name', 'toast', 'dlg-title', 'dlg-body']) {
      const el = document.getElementById(id);
      if (el) texts.push(el.textContent);
    }
    for (const el of document.querySelectorAll('input, textarea')) texts.push(el.value);
    for (const el of document.querySelectorAll('[title], [aria-label], [placeholder]'))
      for (const a of ['title', 'aria-label', 'placeholder']) if (el.hasAttribute(a)) texts.push(el.getAttribute(a));
    for (let t of texts) {
      const p = plain(t);
      wanted.forEach((w, i) => { if (!found.has(i) && p.includes(w)) found.add(i); });
      for (const e of withEntities) t = t.split(e).join('');
      for (const e of ['&lt;', '&gt;', '&quot;', '&#39;', '&amp;']) if (t.includes(e)) twice.add(e + ' in ' + t.slice(0, 100));
    }
  };
}

// Lists of the second value fill the empty lists of the first, at any depth.
function fillEmptyLists(into, from) {
  if (Array.isArray(into)) return into.length || !Array.isArray(from) ? into : from;
  if (!into || typeof into !== 'object' || !from || typeof from !== 'object') return into;
  const out = { ...into };
  for (const [k, v] of Object.entries(from)) out[k] = k in into ? fillEmptyLists(into[k], v) : v;
  return out;
}

// Puts the heavy character on the page with one entry in each list a page can add to, and returns
// the record. The entries are added by the pages' own add buttons on a fresh sheet (quick to draw)
// and go into the heavy character's empty lists; the first call makes the file, later calls load it.
let withLists = null;
async function heavyWithEveryList(page) {
  if (!withLists) {
    const added = await page.evaluate((pages) => {
      for (const key of pages) {
        document.querySelector(`#strip [data-page="${key}"]`).click();
        for (const b of [...document.querySelectorAll('#page [data-act$="-add"]')]) {
          if (!b.isConnected || b.disabled) continue;
          b.click();
          if (document.getElementById('dlg').open) document.querySelector('#dlg [data-act="dlg-close"]').click();
        }
      }
      document.querySelector('#strip [data-page="play"]').click();
      return (window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3'));
    }, PAGES);
    // Without its portrait: the poisoned record gets pictures of its own.
    const heavy = { ...JSON.parse(heavyText), portrait: null };
    withLists = join(tmp, 'lists.json');
    writeFileSync(withLists, JSON.stringify(fillEmptyLists(heavy, JSON.parse(added)), null, 2));
  }
  await loadThroughChooser(page, withLists);
  await toastIs(page, 'Loaded lists.json');
  return JSON.parse(readFileSync(withLists, 'utf8'));
}

test('a shared file, its name and the sourcebook full of script show as text on every page and dialog', async () => {
  const { context, page, errors, outside, hits } = await openHooked();
  const rec = poison(await heavyWithEveryList(page));
  // The file name is a payload as well (one a file system takes).
  const name = '<img src=x onerror=__pwn(90)> & "quoted" \'single\'.json';
  const path = join(tmp, name);
  writeFileSync(path, JSON.stringify(rec, null, 2));
  await loadThroughChooser(page, path);
  await toastIs(page, `Loaded ${name}`);
  assert.equal(await page.locator('#brand-name').textContent(), rec.name);

  // Each page, then each control once (a change it makes is undone), a dialog read and closed.
  const SKIP = /^(tab|portrait|portrait-clear|ship-pic|panel-.*|class-apply|undo)$/;
  const { dialogs, pictures } = await page.evaluate(async ({ pages, skip }) => {
    const dialogs = [], done = new Set(), pictures = new Set();
    const store = () => (window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3'));
    const tab = (key) => document.querySelector(`#strip [data-page="${key}"]`).click();
    for (const key of pages) {
      tab(key);
      window.__see();
      for (const img of document.querySelectorAll('img[data-pic]')) pictures.add(img.src);
      for (const b of [...document.querySelectorAll('#page [data-act], #rail [data-act]')]) {
        const act = b.getAttribute('data-act');
        if (done.has(act) || new RegExp(skip).test(act) || !b.isConnected || b.disabled) continue;
        done.add(act);
        const before = store();
        b.click();
        window.__see();
        const dlg = document.getElementById('dlg');
        if (dlg.open) {
          dialogs.push(document.getElementById('dlg-title').textContent);
          document.querySelector('#dlg [data-act="dlg-close"]').click();
        }
        if (store() !== before) document.getElementById('btn-undo').click();
        if (!document.querySelector(`#strip .cur[data-page="${key}"]`)) tab(key);
      }
    }
    // The sourcebook searched on the Journal page (drawn after the search's pause), a hit opened in the
    // viewer; the settings dialog, which names the character and its stored copies.
    tab('journal');
    const q = document.getElementById('refQ');
    q.value = 'quarantined';
    q.dispatchEvent(new Event('input', { bubbles: true }));
    await new Promise((ok) => setTimeout(ok, 400));
    window.__see();
    for (const opener of [document.querySelector('.ref-hit'), document.querySelector('#topbar [data-act="settings"]')]) {
      if (!opener) { dialogs.push('(missing)'); continue; }
      opener.click();
      dialogs.push(document.getElementById('dlg-title').textContent);
      window.__see();
      document.querySelector('#dlg [data-act="dlg-close"]').click();
    }
    return { dialogs, pictures: [...pictures] };
  }, { pages: PAGES, skip: SKIP.source });
  assert.ok(!dialogs.includes('(missing)'), 'the search found the pages and the settings opened');
  // A picture opened in its own tab (as "Open image in new tab" does) runs nothing with the sheet's
  // storage.
  assert.equal(pictures.length, 2, 'the portrait and the ship picture are shown');
  for (const src of pictures) {
    const alone = await context.newPage();
    await alone.goto(src).catch(() => {});
    await alone.waitForTimeout(150);
    await alone.close();
  }
  assert.equal(await page.evaluate(() => localStorage.getItem('pwned')), null);
  await page.waitForTimeout(300); // the last render settles: a late handler would fire now

  assert.ok(dialogs.length >= 20, `only ${dialogs.length} dialogs opened`);
  assert.deepEqual(await hits(), []);
  assert.deepEqual(outside, []);
  assert.deepEqual(errors, []);
  const seen = await page.evaluate(() => ({ found: [...window.__seen.found], twice: [...window.__seen.twice] }));
  const missing = corpus.filter((p, i) => !seen.found.includes(i)).map((p) => p.what);
  assert.deepEqual(missing, [], 'every payload shows as given somewhere');
  assert.deepEqual(seen.twice, []);
  await context.close();
});

test('texts typed into every field of every page and dialog are kept and shown as typed, and never run', async () => {
  const { context, page, errors, outside, hits } = await openHooked();
  await heavyWithEveryList(page);
  const SKIP = /^(tab|portrait|portrait-clear|ship-pic|panel-.*|class-apply|undo)$/;
  // The bonus editor drops a skills bonus of 0 as it closes, the list of skills with it.
  const TIDIED = /\.bonus\.skills\.list$/;
  const wrong = await page.evaluate(({ pages, skip, payloads, long, tidied }) => {
    let rotation = payloads;
    const out = [];
    const TIDIED = new RegExp(tidied);
    let next = 0;
    const fields = (scope) => [...scope.querySelectorAll(
      'input[data-bind]:not([type="number"]):not([type="checkbox"]), textarea[data-bind]')];
    // One field of each kind: the name of the 3rd item stands for every item's name.
    const kinds = new Set();
    const oneOfEach = (list) => list.filter((el) => {
      const kind = el.getAttribute('data-bind').replace(/\.\d+(?=\.|$)/g, '.N');
      if (kinds.has(kind)) return false;
      kinds.add(kind);
      return true;
    });
    // Types a payload into each field as the page hands an edit to the sheet: the input, then the
    // change as the field is left. The field's own value is what was typed (a one-line field drops
    // line breaks).
    const type = (list) => list.map((el) => {
      el.focus();
      el.value = rotation[next++ % rotation.length];
      el.dispatchEvent(new Event('input', { bubbles: true }));
      el.dispatchEvent(new Event('change', { bubbles: true }));
      el.blur();
      return [el.getAttribute('data-bind'), el.value];
    });
    const compare = (where, scope, typed) => {
      const now = new Map(fields(scope).map((el) => [el.getAttribute('data-bind'), el.value]));
      for (const [path, value] of typed)
        if (now.get(path) !== value) out.push(`${where} ${path}: ${JSON.stringify((now.get(path) ?? '(gone)').slice(0, 60))} for ${JSON.stringify(value.slice(0, 60))}`);
    };
    const tab = (key) => document.querySelector(`#strip [data-page="${key}"]`).click();
    const dlg = document.getElementById('dlg'), close = () => document.querySelector('#dlg [data-act="dlg-close"]').click();
    const done = new Set();
    for (const key of pages) {
      tab(key);
      const typed = type(oneOfEach(fields(document.getElementById('page'))));
      tab(key === 'play' ? 'character' : 'play'); // drawn anew from the record
      tab(key);
      compare(key, document.getElementById('page'), typed);
      window.__see();
      // Each dialog this page opens with fields of its own: typed into, closed, opened again.
      for (const b of [...document.querySelectorAll('#page [data-act], #rail [data-act]')]) {
        const act = b.getAttribute('data-act');
        if (done.has(act) || new RegExp(skip).test(act) || !b.isConnected || b.disabled) continue;
        done.add(act);
        const args = JSON.stringify(b.dataset);
        b.click();
        if (!dlg.open) continue;
        const list = oneOfEach(fields(document.getElementById('dlg-body')));
        if (!list.length) { close(); continue; }
        const inDialog = type(list);
        close();
        // Kept in the record as typed (a "new" dialog made its entry on opening), and shown so when
        // the same control opens the dialog again.
        const stored = JSON.parse((window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3')));
        for (const [path, value] of inDialog) {
          if (TIDIED.test(path)) continue;
          const kept = path.split('.').reduce((v, k) => (v == null ? v : v[k]), stored);
          if (kept !== value) out.push(`${key} ${act} kept ${path}: ${JSON.stringify(String(kept).slice(0, 60))} for ${JSON.stringify(value.slice(0, 60))}`);
        }
        const again = [...document.querySelectorAll(`[data-act="${act}"]`)].find((x) => JSON.stringify(x.dataset) === args);
        if (!again) continue;
        again.click();
        const shown = new Set(fields(document.getElementById('dlg-body')).map((el) => el.getAttribute('data-bind')));
        compare(`${key} ${act}`, document.getElementById('dlg-body'), inDialog.filter(([path]) => shown.has(path) && !TIDIED.test(path)));
        window.__see();
        close();
        if (!document.querySelector(`#strip .cur[data-page="${key}"]`)) tab(key);
      }
    }
    // Last, as it makes every later store slow: the over-long text in a note.
    tab('journal');
    const note = document.querySelector('#page textarea[data-bind]');
    next = 0;
    rotation = [long];
    const typed = type([note]);
    tab('play');
    tab('journal');
    compare('journal', document.getElementById('page'), typed);
    window.__see();
    return out;
  }, { pages: PAGES, skip: SKIP.source, payloads: ROTATION, long: LONG, tidied: TIDIED.source });
  // The search fields, drawn again after their pause with the typed text in them.
  const searches = [['gear', '#invQ', ROTATION[1]], ['spells', '#spellQ', ROTATION[5]], ['journal', '#refQ', ROTATION[13]]];
  for (const [key, field, text] of searches) {
    await page.click(`#strip [data-page="${key}"]`);
    await page.fill(field, text);
    await page.waitForTimeout(400);
    assert.equal(await page.locator(field).inputValue(), text, field);
    await page.evaluate(() => window.__see());
  }
  await page.waitForTimeout(300); // a late handler would fire now

  assert.deepEqual(wrong, []);
  assert.deepEqual(await hits(), []);
  assert.deepEqual(outside, []);
  assert.deepEqual(errors, []);
  const seen = await page.evaluate(() => [...window.__seen.twice]);
  assert.deepEqual(seen, []);
  await context.close();
});

test('broken encodings: a lone surrogate typed is kept as U+FFFD beside its neighbours; broken files are refused', async () => {
  const { context, page, errors, outside, hits } = await openHooked();
  await page.click('#strip [data-page="character"]');
  const name = 'input[data-bind="name"]';
  // Typed (or pasted) text and the text the sheet keeps and shows.
  const typed = [
    ['A\ud800B<b>', 'A\ufffdB<b>'],             // a high surrogate with no low one after it
    ['\udc00<img src=x onerror=__pwn(1)>', '\ufffd<img src=x onerror=__pwn(1)>'], // a low one alone
    ['Z\ud800', 'Z\ufffd'],                     // a high surrogate at the end
    ['Ship \ud83d\ude80 one', 'Ship \ud83d\ude80 one'], // a real pair stays
  ];
  for (const [text, kept] of typed) {
    await page.evaluate(([sel, t]) => {
      const el = document.querySelector(sel);
      el.focus();
      el.value = t;
      el.dispatchEvent(new Event('input', { bubbles: true }));
      el.dispatchEvent(new Event('change', { bubbles: true }));
    }, [name, text]);
    await page.click('#strip [data-page="play"]');
    await page.click('#strip [data-page="character"]');
    assert.equal(await page.locator(name).inputValue(), kept, JSON.stringify(text));
    assert.equal(await page.locator('#brand-name').textContent(), kept);
    assert.equal(await page.evaluate(() => JSON.parse((window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3'))).name), kept);
  }

  // Files whose bytes or escapes are broken are refused whole, and the sheet stays as it was.
  const files = [
    ['overlong.json', Buffer.concat([Buffer.from('{"name":"'), Buffer.from([0xc0, 0xbc]), Buffer.from('script>"}')]),
      'Could not load: overlong.json: the file is not UTF-8 text.'],
    ['surrogate.json', Buffer.from('{"schema":4,"app":"vk-crew-cadrex","name":"\\ud800<b>x</b>"}'),
      'Could not load: That file is not valid JSON.'],
  ];
  for (const [file, bytes, message] of files) {
    const path = join(tmp, file);
    writeFileSync(path, bytes);
    await loadThroughChooser(page, path);
    await toastIs(page, message);
    assert.equal(await page.locator('#brand-name').textContent(), 'Ship \ud83d\ude80 one');
  }
  await page.waitForTimeout(200);
  assert.deepEqual(await hits(), []);
  assert.deepEqual(outside, []);
  assert.deepEqual(errors, []);
  await context.close();
});
