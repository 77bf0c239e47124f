// Median time in Chromium from a click on the ship's hull step to the updated DOM, on the Ship & crew
// page of a ship with 20 weapons, 30 systems and a picture, over 200 clicks. Each click comes after
// the previous one has been painted, as a player's clicks do.
// Usage: node bench/ship_click.mjs   (after scripts/build)
import { serve, launch, openSheet } from '../tests/web/harness.mjs';

const srv = await serve(new URL('../dist/web/', import.meta.url).pathname);
const chrome = await launch();
try {
  const { page } = await openSheet(chrome.browser, srv.url);
  // A change makes the sheet store its record; the ship is then written into the stored copy.
  await page.click('[data-act="tab"][data-page="ship"]');
  await page.click('[data-act="ship-sp-full"]');
  const pictureBytes = await page.evaluate(() => {
    const c = document.createElement('canvas');
    c.width = 1280; c.height = 720;
    const g = c.getContext('2d');
    for (let i = 0; i < 4000; i++) {
      g.fillStyle = `hsl(${(i * 37) % 360},70%,${20 + (i % 50)}%)`;
      g.fillRect((i * 97) % 1280, (i * 53) % 720, 20 + (i % 40), 10 + (i % 30));
    }
    const image = c.toDataURL('image/webp', 0.88);
    const rec = JSON.parse(localStorage.getItem('vk_cadrex_v3'));
    const ship = rec.ship;
    ship.name = 'Bench Runner'; ship.mhpMax = 200; ship.mhpCur = 150; ship.spMax = 14; ship.spCur = 14; ship.slotsTotal = 40;
    ship.weapons = []; ship.systems = [];
    for (let i = 0; i < 20; i++)
      ship.weapons.push({ id: 'w' + i, name: 'Light Cannon ' + i, kind: 'Fixed', atk: i % 3 ? '' : '+5', dmg: '2d8 Mega Piercing',
        range: '4,000/12,000', mastery: 'Push', notes: 'Ammunition (4,000/12,000; Shell), Firearm, Fixed, Kinetic, Mega', ammo: 30 });
    for (let i = 0; i < 30; i++)
      ship.systems.push({ id: 's' + i, name: i % 5 ? 'Gunner Bay' : 'Cloaking', cost: 500, disabled: i === 3,
        notes: 'A gunnery post from which one Gunner fires the ship\'s weapons.', ...(i % 5 ? {} : { charges: 4, chargesMax: 6 }) });
    ship.crew = [{ id: 'c1', name: 'Ada', role: 'Engineer', notes: '' }, { id: 'c2', name: 'Bo', role: 'Gunner', notes: '' }];
    ship.image = image;
    ship.palette = { a: '#ff9e29', b: '#283c8c' };
    rec.crewRole = 'Engineer';
    localStorage.setItem('vk_cadrex_v3', JSON.stringify(rec));
    return image.length;
  });
  await page.reload();
  await page.waitForSelector('html[data-booted="1"]');
  await page.click('[data-act="tab"][data-page="ship"]');
  if (await page.locator('.ship-name').innerText() !== 'Bench Runner') throw new Error('the ship did not load');
  const times = await page.evaluate(async () => {
    const out = [];
    const painted = () => new Promise((ok) => requestAnimationFrame(() => setTimeout(ok, 0)));
    const value = () => document.querySelector('.gauge.hull .g-val').textContent;
    for (let i = 0; i < 200; i++) {
      await painted();
      const step = document.querySelector(`.gauge.hull [data-step="${i % 2 ? 1 : -1}"]`);
      const before = value();
      const t0 = performance.now();
      step.click();
      const after = value();
      out.push(performance.now() - t0);
      if (after === before) throw new Error('the hull did not change');
    }
    return out;
  });
  times.sort((a, b) => a - b);
  const q = (p) => times[Math.floor(p * (times.length - 1))].toFixed(3);
  console.log(`ship page (20 weapons, 30 systems, ${Math.round(pictureBytes / 1024)} KB picture): hull click -> ` +
    `updated DOM over ${times.length} clicks: min ${q(0)} ms, p10 ${q(0.1)} ms, median ${q(0.5)} ms, p90 ${q(0.9)} ms, max ${q(1)} ms`);
} finally {
  await chrome.close();
  await srv.close();
}
