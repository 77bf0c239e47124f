// The page keeps what the core sends as stubs: after every change the page it shows equals a complete
// view of the same record, also when a banner drawn before the page's panels comes or goes.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { serve, launch, openSheet, until, WEB_DIR } from './harness.mjs';

let srv, chrome;
before(async () => { srv = await serve(WEB_DIR); chrome = await launch(); });
after(async () => { await chrome.close(); await srv.close(); });

// The page as shown next to a complete view of the same record, both without drawing numbers, the
// pictures' decoded addresses and the heights the page gives growing text boxes.
const shownAndComplete = () => {
  const bare = (root) => {
    root.querySelectorAll('[data-h]').forEach((n) => n.removeAttribute('data-h'));
    root.querySelectorAll('textarea.grow').forEach((n) => n.removeAttribute('style'));
    root.querySelectorAll('img[data-pic]').forEach((n) => { n.removeAttribute('src'); n.removeAttribute('data-shown'); });
    return root.innerHTML;
  };
  const shown = document.getElementById('page').cloneNode(true);
  const tpl = document.createElement('template');
  tpl.innerHTML = JSON.parse(window.vkCore.resync()).page;
  const complete = document.createElement('main');
  complete.append(tpl.content);
  return { shown: bare(shown), complete: bare(complete), stubs: shown.querySelectorAll('[data-same]').length,
    panels: document.querySelectorAll('#page [data-panel]').length };
};

test('entering and leaving a Dead Magic Zone from the settings dialog leaves every page whole', async () => {
  const { page, context, errors } = await openSheet(chrome.browser, srv.url);
  await page.evaluate(() => localStorage.clear());
  const tabs = await page.locator('#strip [data-act="tab"]').evaluateAll((b) => b.map((x) => x.getAttribute('data-page')));
  assert.ok(tabs.length >= 5, `tabs: ${tabs}`);
  for (const tab of tabs) {
    await page.click(`#strip [data-act="tab"][data-page="${tab}"]`);
    for (const act of ['dead-magic-on', 'dead-magic-off']) {
      await page.click(`#strip [data-act="tab"][data-page="${tab}"]`); // the page's panels now go out as stubs
      await page.click('[aria-label="Settings"]');
      await page.waitForFunction(() => document.getElementById('dlg').open);
      await page.click(`#dlg [data-act="${act}"]`);
      assert.ok(await until(page, () => !document.getElementById('dlg').open));
      const r = await page.evaluate(shownAndComplete);
      assert.equal(r.stubs, 0, `${tab} ${act}: stubs left in the page`);
      assert.ok(r.panels > 0, `${tab} ${act}: no panels`);
      assert.equal(r.shown, r.complete, `${tab} ${act}: the page differs from a complete view`);
    }
  }
  assert.deepEqual(errors, []);
  await context.close();
});
