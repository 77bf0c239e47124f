// The web page's Content-Security-Policy in a real browser: the sheet, its book, its pictures and its
// cache worker run under it without one refusal, and script that arrives any other way than the
// page's own files never runs.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { serve, launch, pageWithBook, until } from './harness.mjs';

// The built page with a small made-up book.
let dir, srv, chrome;
before(async () => {
  dir = pageWithBook('vk-policy-');
  srv = await serve(dir + '/');
  chrome = await launch();
});
after(async () => { await chrome.close(); await srv.close(); rmSync(dir, { recursive: true, force: true }); });

// A 2 x 2 PNG, as a picture file the player chooses.
const PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAEUlEQVR4nGM4oaHxH4QZYAwASgQIXRyHR0QAAAAASUVORK5CYII=', 'base64');

// Records every refusal of the policy and every run of a probe, before the page's own script.
const WATCH = () => {
  window.refused = [];
  window.ran = [];
  document.addEventListener('securitypolicyviolation', (e) => window.refused.push(`${e.effectiveDirective} ${e.blockedURI}`));
};

async function sheet() {
  const context = await chrome.browser.newContext({ viewport: { width: 1280, height: 900 } });
  await context.addInitScript(WATCH);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(srv.url);
  await page.waitForSelector('html[data-booted="1"]');
  return { context, page, errors };
}

test('the sheet runs under its policy: every page, the book, pictures and the cache worker', async () => {
  const { context, page, errors } = await sheet();
  const heavy = readFileSync(new URL('../../bench/fixtures/heavy-character.json', import.meta.url), 'utf8');
  await page.evaluate((t) => localStorage.setItem('vk_cadrex_v3', t), heavy);
  await page.reload();
  await page.waitForSelector('html[data-book="1"]');
  const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
  assert.match(policy, /script-src 'self' 'wasm-unsafe-eval';/);
  for (const key of await page.$$eval('#strip [data-act="tab"]', (t) => t.map((x) => x.dataset.page)))
    await page.click(`#strip [data-act="tab"][data-page="${key}"]`);
  // The book: a page of it in the viewer.
  await page.locator('#page [data-act="ref-page"]:visible').first().click();
  assert.match(await page.locator('#dlg-body pre').innerText(), /^Page \d+ of the test book\.$/);
  await page.keyboard.press('Escape');
  // The stored portrait shows from a blob; a chosen picture is read, decoded and kept.
  await page.click('#strip [data-act="tab"][data-page="character"]');
  assert.match(await page.$eval('.portrait img', (i) => i.src), /^blob:/);
  await page.click('text=Remove portrait');
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('.portrait')]);
  await chooser.setFiles({ name: 'dot.png', mimeType: 'image/png', buffer: PNG });
  assert.ok(await until(page, () => !!document.querySelector('.portrait.has-pic img')), 'the chosen picture is shown');
  assert.equal(await page.evaluate(() => JSON.parse((window.vkCore && window.vkCore.storeNow(), localStorage.getItem('vk_cadrex_v3'))).portrait),
    'data:image/png;base64,' + PNG.toString('base64'));
  assert.ok(await page.evaluate(() => navigator.serviceWorker.ready.then((r) => !!r.active)), 'the cache worker runs');
  assert.deepEqual(await page.evaluate(() => window.refused), []);
  assert.deepEqual(errors, []);
  await context.close();
});

test('script that did not come from the page\'s own files never runs', async () => {
  const { context, page } = await sheet();
  const cases = [
    ['an inline script element', 'script-src-elem', () => {
      const s = document.createElement('script');
      s.textContent = 'window.ran.push("inline")';
      document.body.append(s);
    }],
    ['an event handler in markup', 'script-src-attr', () => {
      const box = document.createElement('div');
      box.innerHTML = '<img src="data:," onerror="window.ran.push(\'handler\')">';
      document.body.append(box);
    }],
    ['a script from a data URL', 'script-src-elem', () => {
      const s = document.createElement('script');
      s.src = 'data:text/javascript,window.ran.push("data")';
      document.body.append(s);
    }],
    ['a javascript: link', 'script-src-elem', () => {
      const a = document.createElement('a');
      a.href = 'javascript:window.ran.push("link")';
      document.body.append(a);
      a.click();
    }],
    ['an object element', 'object-src', () => {
      const o = document.createElement('object');
      o.data = 'data:text/html,<script>parent.ran.push("object")<\/script>';
      document.body.append(o);
    }],
  ];
  for (const [what, directive, probe] of cases) {
    const before = await page.evaluate(() => window.refused.length);
    await page.evaluate(probe);
    assert.ok(await until(page, (n) => window.refused.length > n, before), `${what}: the policy refused nothing`);
    assert.match((await page.evaluate(() => window.refused)).slice(before).join('\n'), new RegExp(directive), what);
  }
  assert.deepEqual(await page.evaluate(() => window.ran), []);
  await context.close();
});
