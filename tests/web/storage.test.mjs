// What only a browser shows of storage and files: the autosave surviving a reload, a real download,
// Load through the file chooser (the same file twice), files that are refused, writable file
// handles through the glue, and a store that is really full.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, openSync, ftruncateSync, closeSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launch, openSheet, WEB_DIR, PLAIN, sheetWithFiles, loadThroughChooser, toastIs, until } from './harness.mjs';

let srv, chrome, tmp;
before(async () => {
  srv = await serve(WEB_DIR);
  chrome = await launch();
  tmp = mkdtempSync(join(tmpdir(), 'vk-files-'));
});
after(async () => { await chrome.close(); await srv.close(); rmSync(tmp, { recursive: true, force: true }); });

const sheet = (init) => sheetWithFiles(chrome.browser, srv.url, init);

const pill = (page) => page.locator('#pill').innerText();
function file(name, content) {
  const p = join(tmp, name);
  writeFileSync(p, content);
  return p;
}
const record = (fields) => JSON.stringify({ schema: 4, app: 'vk-crew-cadrex', ...fields }, null, 2);

test('the autosave survives a reload', async () => {
  const { page, context, errors } = await sheet(PLAIN);
  assert.equal(await pill(page), 'New sheet · autosaves here');
  await page.click('text=+ Add note');
  await page.locator('input[placeholder="Heading"]').first().fill('Docking bay 7');
  assert.equal(await pill(page), 'Saved in browser · export to back up');
  await page.reload();
  await page.waitForSelector('html[data-booted="1"]');
  assert.equal(await pill(page), 'Loaded from browser');
  assert.equal(await page.locator('input[placeholder="Heading"]').first().inputValue(), 'Docking bay 7');
  assert.deepEqual(errors, []);
  await context.close();
});

test('Load through the file chooser, the same file twice, then a real download', async () => {
  const { page, context, errors } = await sheet(PLAIN);
  const path = file('zoe.json', record({ name: 'Zoë Null!', level: 3, turnTracker: { round: 2 } }));
  await loadThroughChooser(page, path);
  await toastIs(page, 'Loaded zoe.json (kept 1 unrecognised field)');
  assert.equal(await page.locator('#brand-name').innerText(), 'Zoë Null!');
  await page.click('text=+ Add note');
  assert.equal(await page.locator('input[placeholder="Heading"]').count(), 1);
  await page.evaluate(() => { document.getElementById('toast').textContent = ''; });
  await loadThroughChooser(page, path); // the chooser was cleared, so the same file is read again
  await toastIs(page, 'Loaded zoe.json (kept 1 unrecognised field)');
  assert.equal(await page.locator('input[placeholder="Heading"]').count(), 0, 'the file replaced the edited sheet');

  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#btn-save')]);
  assert.equal(download.suggestedFilename(), 'Zo Null_Velkar.json');
  const text = readFileSync(await download.path(), 'utf8');
  const saved = JSON.parse(text);
  assert.equal(saved.name, 'Zoë Null!');
  assert.deepEqual(saved._extra, { turnTracker: { round: 2 } });
  assert.ok(!text.endsWith('\n'), 'no trailing newline');
  assert.ok(text.startsWith('{\n  "schema": 4,'), 'two-space indentation in record order');
  assert.equal(await pill(page), 'Saved Zo Null_Velkar.json');
  assert.deepEqual(errors, []);
  await context.close();
});

test('files that are refused change nothing', async () => {
  const { page, context } = await sheet(PLAIN);
  const big = join(tmp, 'big.json');
  const fd = openSync(big, 'w');
  ftruncateSync(fd, 26214401);
  closeSync(fd);
  const cases = [
    [file('notes.json', 'just some notes'), 'Could not load: That file is not valid JSON.'],
    [file('five.json', '5'), 'Could not load: File does not contain a character object.'],
    [file('latin1.json', Buffer.from('{"name":"Zo\xeb"}', 'latin1')), 'Could not load: latin1.json: the file is not UTF-8 text.'],
    [big, 'Could not load: File is larger than 25 MB.'],
  ];
  for (const [path, message] of cases) {
    await loadThroughChooser(page, path);
    await toastIs(page, message);
    assert.equal(await pill(page), 'Load failed');
    assert.equal(await page.locator('#brand-name').innerText(), 'Crew Cadrex');
  }
  await context.close();
});

test('writable file handles: Save asks once, then writes back; Load keeps its handle', async () => {
  const { page, context, errors } = await sheet(() => {
    window.picks = 0;
    window.files = {};
    const handle = (name) => ({
      name,
      createWritable: async () => {
        let text = '';
        return { write: async (t) => { text += t; }, close: async () => { window.files[name] = text; }, abort: async () => {} };
      },
      getFile: async () => new File([window.files[name] || ''], name),
    });
    window.showSaveFilePicker = async (o) => { window.picks++; return handle('picked-' + o.suggestedName); };
    window.showOpenFilePicker = async () => {
      window.picks++;
      window.files['Visitor.json'] = JSON.stringify({ schema: 4, name: 'Visitor', _rid: 'v1' });
      return [handle('Visitor.json')];
    };
  });
  assert.equal(await page.locator('#btn-saveas').isVisible(), true);
  await page.click('#btn-save');
  await toastIs(page, 'Saved to picked-character_Velkar.json');
  await page.click('text=+ Add note');
  await page.click('#btn-save');
  await toastIs(page, 'Saved to picked-character_Velkar.json');
  let state = await page.evaluate(() => ({ picks: window.picks, file: JSON.parse(window.files['picked-character_Velkar.json']) }));
  assert.equal(state.picks, 1, 'the second Save reused the handle');
  assert.equal(state.file.custom.play.length, 1, 'and wrote the new content');

  await page.click('#topbar [data-act="import"]');
  await toastIs(page, 'Loaded Visitor.json');
  await page.click('text=+ Add note');
  await page.click('#btn-save');
  await toastIs(page, 'Saved to Visitor.json');
  state = await page.evaluate(() => ({ picks: window.picks, file: JSON.parse(window.files['Visitor.json']) }));
  assert.equal(state.picks, 2, 'Save wrote back to the loaded file without asking');
  assert.equal(state.file.custom.play.length, 1);
  assert.deepEqual(errors, []);
  await context.close();
});

// Fills the origin's storage until not one more character fits.
async function fillStorage(page) {
  return page.evaluate(() => {
    let n = 0;
    for (let size = 1 << 20; size >= 1; size >>= 1) {
      const chunk = 'x'.repeat(size);
      for (;;) {
        try { localStorage.setItem('filler' + n, chunk); n++; } catch (e) { break; }
      }
    }
    return n;
  });
}

test('a really full store: the autosave says so, a Load that would lose the character stops', async () => {
  const { page, context, errors } = await sheet(PLAIN);
  await page.click('text=+ Add note');
  const heading = page.locator('input[placeholder="Heading"]').first();
  await heading.fill('Before');
  // The page writes a change once it has shown it: the store takes 'Before' before it fills up.
  await until(page, () => (localStorage.getItem('vk_cadrex_v3') || '').includes('"title":"Before"'));
  assert.ok(await fillStorage(page) > 0);
  await heading.fill('After the store filled up');
  const failed = 'Could not save to this browser — export a .json backup now';
  await until(page, (t) => document.getElementById('pill').textContent === t, failed);
  assert.equal(await pill(page), failed);
  const stored = await page.evaluate(() => JSON.parse((window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3'))).custom.play[0].title);
  assert.equal(stored, 'Before', 'the stored record stays as it was');

  await loadThroughChooser(page, file('other.json', record({ name: 'Other' })));
  await page.waitForSelector('#dlg[open]');
  assert.equal(await page.locator('#dlg-body p').first().innerText(),
    "This character can't be kept in this browser (browser storage is full) and is in no file yet. Loading other.json replaces it.");
  await page.click('#dlg-body [data-act="dlg-close"]');
  assert.equal(await heading.inputValue(), 'After the store filled up');

  await page.evaluate(() => { for (const k of Object.keys(localStorage)) if (k.startsWith('filler')) localStorage.removeItem(k); });
  await heading.fill('Room again');
  const saved = 'Saved in browser · export to back up';
  await until(page, (t) => document.getElementById('pill').textContent === t, saved);
  assert.equal(await pill(page), saved);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a long file name in the pill is cut with its whole name in the tooltip, and the bar\'s height follows', async () => {
  const long = 'a-very-long-character-file-name-'.repeat(6) + '.json';
  const { page, context, errors } = await sheet(`window.showSaveFilePicker = async () => ({ name: ${JSON.stringify(long)},
    createWritable: async () => ({ write: async () => {}, close: async () => {}, abort: async () => {} }) });`);
  for (const width of [1440, 700, 390]) {
    await page.setViewportSize({ width, height: 900 });
    await page.click('text=+ Add note'); // a change, so that Save writes the name into the pill again
    await page.click('#btn-save');
    await toastIs(page, `Saved to ${long}`);
    const r = await page.evaluate(() => {
      const pill = document.getElementById('pill'), bar = document.getElementById('topbar');
      return { title: pill.title, cut: pill.scrollWidth > pill.clientWidth, inside: pill.getBoundingClientRect().right <= innerWidth,
        published: getComputedStyle(document.documentElement).getPropertyValue('--topbar-h').trim(), bar: bar.offsetHeight + 'px' };
    });
    assert.ok(r.title.includes(long), `${width}: ${r.title}`);
    assert.ok(r.cut && r.inside, `${width}: the pill is cut inside the window`);
    assert.equal(r.published, r.bar, `${width}: the published height is the bar's`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

// Opens the settings dialog.
async function settings(page) {
  await page.click('#topbar [data-act="settings"]');
  await page.waitForSelector('#dlg[open]');
}
const question = (page) => page.locator('#dlg-body p').first().innerText();

test('a full store at every step: Load asks and the question stays; switch, new sheet and store current', async () => {
  const { page, context, errors } = await sheet(PLAIN);
  page.on('dialog', (d) => d.accept());
  // A stored friend to switch to, then Beacon live.
  await loadThroughChooser(page, file('friend.json', record({ name: 'Friend', _rid: 'f1' })));
  await toastIs(page, 'Loaded friend.json');
  await loadThroughChooser(page, file('beacon.json', record({ name: 'Beacon', _rid: 'b1' })));
  await toastIs(page, 'Loaded beacon.json');
  await page.click('text=+ Add note');
  await until(page, () => (localStorage.getItem('vk_cadrex_v3') || '').includes('"custom"'));
  assert.ok(await fillStorage(page) > 0);

  // Store current: the roster can't take it.
  await settings(page);
  await page.click('#dlg [data-act="roster-save"]');
  await toastIs(page, 'Browser storage is full — export characters to .json instead');
  // Switch: refused, Beacon stays.
  await page.click('#dlg [data-act="roster-load"][data-id="f1"]');
  await toastIs(page, "Could not switch: browser storage is full, so Beacon can't be kept here first. " +
    'Save it to a .json file or delete a stored character in Settings, then try again.');
  assert.equal(await page.locator('#brand-name').innerText(), 'Beacon');
  await page.click('#dlg [data-act="dlg-close"]');

  // Load: the question names Beacon and stays until it is answered, past any toast's time.
  await loadThroughChooser(page, file('P3.json', record({ name: 'P3' })));
  await page.waitForSelector('#dlg[open]');
  assert.equal(await question(page),
    "Beacon can't be kept in this browser (browser storage is full) and is in no file yet. Loading P3.json replaces it.");
  await page.waitForTimeout(3600);
  assert.equal(await page.locator('#dlg[open]').count(), 1, 'still asking');
  assert.notEqual(await page.locator('#toast').innerText(), 'Loaded P3.json');
  assert.equal(await page.locator('#brand-name').innerText(), 'Beacon');
  // Save it to a file first: the download, then the Load.
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#dlg [data-act="load-save-first"]')]);
  assert.equal(download.suggestedFilename(), 'Beacon_Velkar.json');
  await toastIs(page, 'Loaded P3.json');
  assert.equal(await page.locator('#brand-name').innerText(), 'P3');

  // P3 changed and kept nowhere: the next Load asks again; Replace anyway goes on.
  await page.click('text=+ Add note');
  await loadThroughChooser(page, file('P4.json', record({ name: 'P4' })));
  await page.waitForSelector('#dlg[open]');
  assert.match(await question(page), /^P3 can't be kept in this browser/);
  await page.click('#dlg [data-act="load-replace"]');
  await toastIs(page, 'Loaded P4.json');

  // New blank sheet keeps its own question and leaves roster and backup as they were.
  const before = await page.evaluate(() => [localStorage.getItem('vk_cadrex_roster'), localStorage.getItem('vk_cadrex_migration_backup')]);
  await settings(page);
  await page.click('#dlg [data-act="new-sheet"]');
  assert.ok(await until(page, () => document.getElementById('brand-name').textContent === 'Crew Cadrex'));
  assert.deepEqual(await page.evaluate(() => [localStorage.getItem('vk_cadrex_roster'), localStorage.getItem('vk_cadrex_migration_backup')]), before);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a file of a stored character in another state asks; Keep both keeps both', async () => {
  const { page, context, errors } = await sheet(PLAIN);
  await loadThroughChooser(page, file('star.json', record({ name: 'Star', _rid: 's1' })));
  await toastIs(page, 'Loaded star.json');
  await settings(page);
  await page.click('#dlg [data-act="roster-save"]');
  await toastIs(page, 'Stored a copy of Star in this browser');
  await page.click('#dlg [data-act="dlg-close"]');
  await page.click('text=+ Add note'); // the live Star now differs from the file

  await loadThroughChooser(page, file('star.json', record({ name: 'Star', _rid: 's1' })));
  await page.waitForSelector('#dlg[open]');
  assert.match(await question(page), /^A different copy of Star is stored in this browser \(stored .+\)\.$/);
  await page.click('#dlg [data-act="load-keep-both"]');
  await toastIs(page, 'Loaded star.json');
  const roster = await page.evaluate(() => JSON.parse(localStorage.getItem('vk_cadrex_roster')));
  assert.equal(Object.keys(roster).length, 1, 'the stored copy stays under its id');
  assert.equal(roster.s1.data.custom.play.length, 1, 'the stored copy is the edited Star');
  assert.ok(await until(page, () => { const live = JSON.parse(localStorage.getItem('vk_cadrex_v3')); return live.name === 'Star' && live._rid && live._rid !== 's1'; }),
    'the file took a new id');
  await settings(page);
  assert.equal(await page.locator('#dlg .rrow .badge').count(), 0, 'the stored Star is not the loaded one');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a damaged roster is kept aside and Settings says so', async () => {
  const { page, context, errors } = await sheet(() => {
    if (!sessionStorage.getItem('seeded')) { localStorage.setItem('vk_cadrex_roster', '[not a list'); sessionStorage.setItem('seeded', '1'); }
    delete window.showSaveFilePicker; delete window.showOpenFilePicker;
  });
  await settings(page);
  assert.equal(await page.locator('#dlg .note.warn').first().innerText().then((t) => t.split('\n')[0]),
    'A damaged list of stored characters was kept aside.');
  await page.click('#dlg [data-act="roster-save"]');
  await toastIs(page, 'Stored a copy of this character in this browser');
  const kept = await page.evaluate(() => [localStorage.getItem('vk_cadrex_roster_damaged_v1'), Object.keys(JSON.parse(localStorage.getItem('vk_cadrex_roster'))).length]);
  assert.deepEqual(kept, ['[not a list', 1]);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#dlg [data-act="unreadable-download"][data-what="roster"]')]);
  assert.equal(readFileSync(await download.path(), 'utf8'), '[not a list');
  assert.deepEqual(errors, []);
  await context.close();
});
