// The Character page in a real browser: portraits read from real picture files (made here on a
// canvas), the refusals, an SVG that carries a script, and one run of the bonus editor that changes a
// save in the rail.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { serve, launch, openSheet, WEB_DIR } from './harness.mjs';

let srv, chrome;
before(async () => { srv = await serve(WEB_DIR); chrome = await launch(); });
after(async () => { await chrome.close(); await srv.close(); });

const portrait = (page) => page.evaluate(() => JSON.parse((window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3'))).portrait);

// A picture drawn on a canvas in the page: flat colour (small) or noise (large), as PNG or JPEG bytes.
async function makePicture(page, w, h, type, noisy) {
  const b64 = await page.evaluate(async ({ w, h, type, noisy }) => {
    const c = document.createElement('canvas');
    c.width = w; c.height = h;
    const g = c.getContext('2d');
    if (noisy) {
      const img = g.createImageData(w, h);
      let s = 12345;
      for (let i = 0; i < img.data.length; i++) { s = (s * 1103515245 + 12345) & 0x7fffffff; img.data[i] = s >> 16; }
      for (let i = 3; i < img.data.length; i += 4) img.data[i] = 255;
      g.putImageData(img, 0, 0);
    } else {
      g.fillStyle = '#3b78b0'; g.fillRect(0, 0, w, h);
      g.fillStyle = '#f0c46a'; g.fillRect(w / 4, h / 4, w / 2, h / 2);
    }
    const blob = await new Promise((ok) => c.toBlob(ok, type, 0.97));
    const bytes = new Uint8Array(await blob.arrayBuffer());
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }, { w, h, type, noisy });
  return Buffer.from(b64, 'base64');
}

async function choose(page, file) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('.portrait')]);
  await chooser.setFiles(file);
}

async function toastSays(page, text) {
  await page.waitForFunction((t) => document.getElementById('toast').textContent === t, text);
}

// The stored picture's own size, decoded by the browser.
const sizeOf = (page, url) => page.evaluate(async (u) => {
  const img = new Image();
  img.src = u;
  await img.decode();
  return [img.naturalWidth, img.naturalHeight];
}, url);

test('portraits: a small PNG kept byte for byte, a large JPEG shrunk to WebP, refusals, an SVG', async () => {
  const { page, context, errors } = await openSheet(chrome.browser, srv.url);
  await page.evaluate(() => localStorage.clear());
  await page.click('[data-act="tab"][data-page="character"]');
  assert.equal(await page.locator('.portrait').getAttribute('aria-label'), 'Add portrait');

  const png = await makePicture(page, 300, 300, 'image/png', false);
  assert.ok(png.length < 400 * 1024);
  await choose(page, { name: 'token.png', mimeType: 'image/png', buffer: png });
  await page.waitForSelector('.portrait.has-pic');
  assert.equal(await portrait(page), 'data:image/png;base64,' + png.toString('base64'));
  assert.equal(await page.locator('.portrait').getAttribute('aria-label'), 'Change portrait');

  const jpeg = await makePicture(page, 2000, 1500, 'image/jpeg', true);
  assert.ok(jpeg.length > 400 * 1024, `the photo is ${jpeg.length} bytes`);
  await choose(page, { name: 'photo.jpg', mimeType: 'image/jpeg', buffer: jpeg });
  await page.waitForFunction(() => JSON.parse((window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3'))).portrait.startsWith('data:image/webp'));
  const shrunk = await portrait(page);
  assert.deepEqual(await sizeOf(page, shrunk), [640, 480]);
  assert.ok(shrunk.length < jpeg.length);

  // Refused with a toast; the portrait stays.
  await choose(page, { name: 'huge.jpg', mimeType: 'image/jpeg', buffer: Buffer.alloc(30 * 1024 * 1024) });
  await toastSays(page, 'Image is larger than 25 MB \u2014 pick a smaller one');
  await choose(page, { name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('hello') });
  await toastSays(page, 'That is not an image');
  await choose(page, { name: 'broken.png', mimeType: 'image/png', buffer: png.subarray(0, 40) });
  await toastSays(page, 'Could not read that image');
  assert.equal(await portrait(page), shrunk);

  // An SVG is stored as it is, but only ever drawn as an image: its scripts never run.
  const svg = '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" onload="window.pwned=1">' +
    '<script>window.pwned=2</script><rect width="64" height="64" fill="#7cc4ff"/></svg>';
  await choose(page, { name: 'evil.svg', mimeType: 'image/svg+xml', buffer: Buffer.from(svg) });
  await page.waitForFunction(() => JSON.parse((window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3'))).portrait.startsWith('data:image/svg+xml'));
  await page.waitForFunction(() => document.querySelector('.portrait img').complete);
  assert.equal(await page.evaluate(() => window.pwned), undefined);
  assert.equal(await page.locator('#page svg').count(), 0);

  await page.click('text=Remove portrait');
  assert.equal(await portrait(page), null);
  assert.equal(await page.locator('.portrait .initials').getAttribute('data-initials'), '?');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a feat bonus typed as a sentence changes a save in the rail', async () => {
  const { page, context, errors } = await openSheet(chrome.browser, srv.url);
  await page.evaluate(() => localStorage.clear());
  await page.click('[data-act="tab"][data-page="class"]');
  const wis = page.locator('.rsaves .ab-wis b');
  const before = await wis.innerText();

  await page.locator('#featQ').fill('alert');
  await page.waitForSelector('[data-card="feat-Alert"]');
  await page.click('[data-card="feat-Alert"] summary');
  await page.click('[data-card="feat-Alert"] >> text=Add to my feats');
  await page.click('text=+ Bonuses');
  const dlg = page.locator('#dlg');
  await dlg.waitFor({ state: 'visible' });
  assert.equal(await page.locator('#dlg-title').innerText(), 'Bonuses \u2014 Alert');
  await dlg.getByLabel('Wisdom saving throw bonus').fill('2');
  await dlg.getByLabel('Wisdom saving throw bonus').press('Tab');
  await page.waitForFunction((b) => document.querySelector('.rsaves .ab-wis b').textContent !== b, before);
  assert.equal(Number((await wis.innerText()).replace('\u2212', '-')), Number(before.replace('\u2212', '-')) + 2);

  await page.click('#dlg >> text=Done');
  await dlg.waitFor({ state: 'hidden' });
  const feats = await page.evaluate(() => JSON.parse((window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3'))).feats);
  assert.deepEqual(feats[0].bonus, { saveAb: { wis: 2 } });
  assert.match(await page.locator('[data-act="bonus-edit"]').innerText(), /^Bonuses: /);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the Vect swap dialog hands both of its choices to Apply', async () => {
  const { page, context, errors } = await openSheet(chrome.browser, srv.url);
  await page.evaluate(() => localStorage.clear());
  await page.click('[data-act="tab"][data-page="character"]');
  await page.selectOption('[data-bind="species"]', 'Vect');
  await page.click('text=Reconfigure two scores');
  await page.locator('#dlg').waitFor({ state: 'visible' });
  await page.click('#dlg >> text=Apply swap');  // both start at Strength
  await toastSays(page, 'Choose two different abilities');
  await page.selectOption('#swap-b', 'int');
  await page.click('#dlg >> text=Apply swap');
  await page.locator('#dlg').waitFor({ state: 'hidden' });
  const rec = await page.evaluate(() => JSON.parse((window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3'))));
  assert.deepEqual(rec.abilitySwap, ['str', 'int']);
  assert.match(await page.locator('#page').innerText(), /Reconfigured: STR ⇄ INT \(Vect trait\)\./);
  assert.deepEqual(errors, []);
  await context.close();
});

test('Enter in a chip field adds the entry, and after a chip\'s ✕ the focus moves on', async () => {
  const { page, context, errors } = await openSheet(chrome.browser, srv.url);
  await page.evaluate(() => localStorage.clear());
  await page.click('#strip [data-act="tab"][data-page="character"]');
  const field = page.locator('#chip-languages');
  for (const lang of ['Lunar', 'Martian', 'Binary']) {
    await field.fill(lang);
    await field.press('Enter');
  }
  const chips = () => page.locator('[data-panel="languages"] .chip').evaluateAll((c) => c.map((x) => x.firstChild.textContent));
  assert.deepEqual(await chips(), ['Lunar', 'Martian', 'Binary']);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'chip-languages');
  assert.equal(await field.inputValue(), '');
  // The first chip's ✕: the focus lands on the chip that took its place; the last one's: on the field.
  const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.getAttribute('aria-label'));
  await page.getByRole('button', { name: 'Remove Lunar' }).click();
  assert.equal(await focused(), 'Remove Martian');
  await page.getByRole('button', { name: 'Remove Binary' }).click();
  assert.equal(await focused(), 'chip-languages');
  assert.deepEqual(await chips(), ['Martian']);
  assert.deepEqual(errors, []);
  await context.close();
});
