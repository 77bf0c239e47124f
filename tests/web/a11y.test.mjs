// The built page through axe-core's accessibility rules, page by page: no control may sit inside
// another (a screen reader would announce the two as one), blank or with a note on every page.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { createRequire } from 'node:module';
import { serve, launch, openSheet, WEB_DIR } from './harness.mjs';

const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const RULES = ['nested-interactive'];

let srv, chrome;
before(async () => { srv = await serve(WEB_DIR); chrome = await launch(); });
after(async () => { await chrome.close(); await srv.close(); });

// The violations of the rules above, one line each, in the document as it stands or in the part
// of it that a selector picks.
async function violations(page, selector = null) {
  return page.evaluate(async ([rules, sel]) => {
    const r = await window.axe.run(sel || document, { runOnly: { type: 'rule', values: rules } });
    return r.violations.flatMap((v) => v.nodes.map((n) => `${v.id}: ${n.html}`));
  }, [RULES, selector]);
}

test('no control of any page sits inside another control', async () => {
  const { page, context, errors } = await openSheet(chrome.browser, srv.url);
  await page.addScriptTag({ path: AXE });
  const pages = await page.$$eval('#strip [data-act="tab"]', (tabs) => tabs.map((t) => t.dataset.page));
  assert.equal(pages.length, 7);
  for (const withNote of [false, true]) {
    for (const key of pages) {
      await page.click(`#strip [data-act="tab"][data-page="${key}"]`);
      if (withNote) await page.click('text=+ Add note');
      assert.ok(await page.locator('#page .phd').count() > 0, `${key}: panel headers are drawn`);
      assert.deepEqual(await violations(page), [], `${key}${withNote ? ' with a note' : ''}`);
    }
  }
  // The frame around the pages, with the settings dialog open.
  await page.click('[aria-label="Settings"]');
  await page.waitForFunction(() => document.getElementById('dlg').open);
  assert.deepEqual(await violations(page), [], 'settings dialog');
  assert.deepEqual(errors, []);
  await context.close();
});

// The check is live: markup with a button inside a role=button header is reported.
test('axe reports a control inside a control', async () => {
  const { page, context } = await openSheet(chrome.browser, srv.url);
  await page.addScriptTag({ path: AXE });
  await page.evaluate(() => {
    const probe = document.createElement('div');
    probe.id = 'probe-box';
    probe.innerHTML = '<header role="button" tabindex="0" id="probe">Probe <button type="button">Pin</button></header>';
    document.body.append(probe);
  });
  const found = await violations(page, '#probe-box');
  assert.equal(found.length, 1, found.join('\n'));
  assert.match(found[0], /^nested-interactive: <header role="button"/);
  await context.close();
});
