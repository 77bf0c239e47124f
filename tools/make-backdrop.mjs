#!/usr/bin/env node
// Draws the station backdrop: a dim observation deck seen down its length — octagonal bulkhead
// frames, wall panels, ceiling light strips, consoles with their lamps and screens, and at the far
// end a wide viewport onto stars, a nebula and a planet's limb. The scene is drawn on a 2000 × 1125
// canvas in Debian's Chromium (via playwright-core) and saved as WebP in data/backdrop.webp.
// Run by hand when the picture should change; the picture is committed and the build only embeds it.
//   node tools/make-backdrop.mjs [out.webp] [--png preview.png]
import { writeFileSync, mkdirSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { chromium } from 'playwright-core';

const args = process.argv.slice(2);
const pngAt = args.indexOf('--png');
const preview = pngAt >= 0 ? args.splice(pngAt, 2)[1] : null;
const out = resolve(args[0] || new URL('../data/backdrop.webp', import.meta.url).pathname);
const QUALITY = 0.86;

// Everything below runs inside the browser page: one function, no outside state.
function draw({ W, H, seed, quality }) {
  const cv = document.createElement('canvas');
  cv.width = W; cv.height = H;
  const g = cv.getContext('2d');

  // A small seeded generator, so the same seed always draws the same picture.
  let s = seed >>> 0;
  const rnd = () => { s = (s + 0x6d2b79f5) >>> 0; let t = s; t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61); return ((t ^ (t >>> 14)) >>> 0) / 4294967296; };

  // One-point perspective: room coordinates (x across, y down, z depth) to the picture.
  const VX = 840, VY = 560, F = 900;
  const P = (x, y, z) => [VX + (x * F) / z, VY + (y * F) / z];
  const poly = (pts) => { g.beginPath(); pts.forEach(([a, b], i) => (i ? g.lineTo(a, b) : g.moveTo(a, b))); g.closePath(); };

  // The deck's cross-section: an octagon (chamfered box), clockwise from the ceiling's left end.
  const XW = 1.6, YT = -1.0, YB = 0.75, C = 0.42, CB = 0.26;
  const SECTION = [[-XW + C, YT], [XW - C, YT], [XW, YT + C], [XW, YB - CB], [XW - CB, YB], [-XW + CB, YB], [-XW, YB - CB], [-XW, YT + C]];
  const ZN = 0.45, ZB = 3.0; // nearest drawn depth, back wall
  const inset = (k) => SECTION.map(([x, y]) => [x * k, (y - (YT + YB) / 2) * k + (YT + YB) / 2]);

  // Light: the window at the back lights the far part of the deck; the near part is dim.
  const lit = (z) => Math.min(1, Math.max(0, (z - ZN) / (ZB - ZN)));
  const steel = (z, base, a = 1) => {
    const k = 0.35 + 0.65 * lit(z) ** 1.6;
    return `rgba(${Math.round(base[0] * k)},${Math.round(base[1] * k)},${Math.round(base[2] * k)},${a})`;
  };

  g.fillStyle = '#04070c';
  g.fillRect(0, 0, W, H);

  // --- The walls, ceiling and floor: one quad per side of the section, shaded toward the window.
  const SIDE_TONE = [[30, 44, 62], [36, 52, 72], [30, 44, 62], [26, 38, 54], [22, 30, 42], [14, 20, 30], [22, 30, 42], [26, 38, 54]];
  SECTION.forEach((a, i) => {
    const b = SECTION[(i + 1) % SECTION.length];
    const near = [P(a[0], a[1], ZN), P(b[0], b[1], ZN)];
    const far = [P(a[0], a[1], ZB), P(b[0], b[1], ZB)];
    const grad = g.createLinearGradient((near[0][0] + near[1][0]) / 2, (near[0][1] + near[1][1]) / 2,
      (far[0][0] + far[1][0]) / 2, (far[0][1] + far[1][1]) / 2);
    const t = SIDE_TONE[i];
    grad.addColorStop(0, steel(ZN, t));
    grad.addColorStop(0.55, steel(1.4, t));
    grad.addColorStop(1, steel(ZB, t.map((v) => v * 1.5)));
    poly([near[0], near[1], far[1], far[0]]);
    g.fillStyle = grad;
    g.fill();
  });

  // Panel seams along each side (lines of constant depth) and along the deck (constant position).
  g.lineWidth = 1.2;
  for (let z = 0.6; z < ZB; z *= 1.13) {
    g.strokeStyle = `rgba(0,0,0,${0.35 + 0.2 * lit(z)})`;
    poly(SECTION.map(([x, y]) => P(x, y, z)));
    g.stroke();
    g.strokeStyle = `rgba(150,185,230,${0.05 + 0.08 * lit(z)})`;
    poly(SECTION.map(([x, y]) => P(x, y, z * 1.004)));
    g.stroke();
  }
  const along = (x, y, alpha) => {
    g.strokeStyle = `rgba(0,0,0,${alpha})`;
    g.beginPath(); g.moveTo(...P(x, y, ZN)); g.lineTo(...P(x, y, ZB)); g.stroke();
  };
  for (const y of [-0.35, 0.05, 0.35]) { along(-XW, y, 0.5); along(XW, y, 0.5); }
  for (const x of [-0.6, 0.6]) along(x, YT, 0.45);

  // Pipes running along the upper walls.
  const pipe = (x, y, r, tone) => {
    // A band whose width follows depth, darker near, with a lit upper edge.
    const top = [], bot = [];
    for (let z = ZN; z <= ZB + 1e-9; z += 0.05) { top.push(P(x, y - r, z)); bot.unshift(P(x, y + r, z)); }
    poly([...top, ...bot]);
    const grad = g.createLinearGradient(...P(x, y, ZN), ...P(x, y, ZB));
    grad.addColorStop(0, 'rgba(20,28,40,1)'); grad.addColorStop(1, tone);
    g.fillStyle = grad; g.fill();
    g.strokeStyle = 'rgba(190,215,250,.12)'; g.lineWidth = 1;
    g.beginPath(); top.forEach((p, i) => (i ? g.lineTo(...p) : g.moveTo(...p))); g.stroke();
  };
  pipe(-XW + 0.02, -0.52, 0.035, 'rgba(62,80,104,1)');
  pipe(-XW + 0.02, -0.42, 0.022, 'rgba(70,60,52,1)');
  pipe(XW - 0.02, -0.5, 0.04, 'rgba(62,80,104,1)');
  pipe(XW - 0.02, -0.39, 0.02, 'rgba(84,66,50,1)');

  // --- The back wall and its viewport.
  const back = SECTION.map(([x, y]) => P(x, y, ZB));
  poly(back);
  const bw = g.createRadialGradient(VX, VY, 50, VX, VY, 620);
  bw.addColorStop(0, '#1d2a3b'); bw.addColorStop(1, '#111a26');
  g.fillStyle = bw; g.fill();

  const WX0 = -1.32, WX1 = 1.32, WY0 = -0.78, WY1 = 0.42, WC = 0.16;
  const win = [[WX0 + WC, WY0], [WX1 - WC, WY0], [WX1, WY0 + WC], [WX1, WY1 - WC], [WX1 - WC, WY1], [WX0 + WC, WY1], [WX0, WY1 - WC], [WX0, WY0 + WC]]
    .map(([x, y]) => P(x, y, ZB));
  const [wl, wt] = P(WX0, WY0, ZB), [wr, wb] = P(WX1, WY1, ZB);

  g.save();
  poly(win); g.clip();
  // Deep space, a nebula and stars.
  const sky = g.createLinearGradient(0, wt, 0, wb);
  sky.addColorStop(0, '#02040a'); sky.addColorStop(1, '#060a16');
  g.fillStyle = sky; g.fillRect(wl, wt, wr - wl, wb - wt);
  const cloud = (x, y, r, rgb, a) => {
    const c = g.createRadialGradient(x, y, 0, x, y, r);
    c.addColorStop(0, `rgba(${rgb},${a})`); c.addColorStop(1, `rgba(${rgb},0)`);
    g.fillStyle = c; g.fillRect(x - r, y - r, 2 * r, 2 * r);
  };
  g.globalCompositeOperation = 'lighter';
  for (let i = 0; i < 26; i++) {
    const t = rnd();
    const x = wl + (0.1 + 0.55 * t) * (wr - wl) + (rnd() - 0.5) * 120;
    const y = wt + (0.65 - 0.5 * t) * (wb - wt) + (rnd() - 0.5) * 90;
    const tone = rnd() < 0.55 ? '120,70,190' : rnd() < 0.5 ? '40,140,190' : '190,80,150';
    cloud(x, y, 60 + rnd() * 150, tone, 0.05 + rnd() * 0.07);
  }
  for (let i = 0; i < 900; i++) {
    const x = wl + rnd() * (wr - wl), y = wt + rnd() * (wb - wt);
    const m = rnd() ** 8;
    const r = 0.4 + m * 1.5;
    const warm = rnd();
    const col = warm < 0.2 ? '255,220,190' : warm < 0.45 ? '190,215,255' : '235,240,255';
    g.fillStyle = `rgba(${col},${0.35 + 0.65 * Math.min(1, m * 3 + rnd() * 0.4)})`;
    g.beginPath(); g.arc(x, y, r, 0, 7); g.fill();
    if (m > 0.55) cloud(x, y, 5 + m * 9, col, 0.3);
  }
  g.globalCompositeOperation = 'source-over';
  // The planet's limb low in the right pane, lit from the left.
  const PX = wr - 90, PY = wb + 470, PR = 560;
  const pl = g.createRadialGradient(PX - 260, PY - 380, 60, PX, PY, PR);
  pl.addColorStop(0, '#2f5f7e'); pl.addColorStop(0.45, '#163349'); pl.addColorStop(0.8, '#0a1826'); pl.addColorStop(1, '#050b12');
  g.fillStyle = pl; g.beginPath(); g.arc(PX, PY, PR, 0, 7); g.fill();
  // Cloud bands on the planet.
  g.save(); g.beginPath(); g.arc(PX, PY, PR, 0, 7); g.clip();
  for (let i = 0; i < 14; i++) {
    const rr = PR - 30 - rnd() * 160;
    g.strokeStyle = `rgba(170,215,235,${0.03 + rnd() * 0.05})`;
    g.lineWidth = 4 + rnd() * 14;
    g.beginPath(); g.arc(PX + (rnd() - 0.5) * 40, PY + 10, rr, Math.PI * 1.05, Math.PI * 1.75); g.stroke();
  }
  g.restore();
  // Atmosphere: a thin glowing rim.
  g.globalCompositeOperation = 'lighter';
  for (const [w, a] of [[22, 0.06], [10, 0.12], [3, 0.5]]) {
    g.strokeStyle = `rgba(90,200,255,${a})`; g.lineWidth = w;
    g.beginPath(); g.arc(PX, PY, PR + 2, Math.PI * 1.02, Math.PI * 1.78); g.stroke();
  }
  g.globalCompositeOperation = 'source-over';
  // Glass: a faint sheen across the panes.
  const sheen = g.createLinearGradient(wl, wt, wr, wb);
  sheen.addColorStop(0, 'rgba(160,200,255,.05)'); sheen.addColorStop(0.35, 'rgba(160,200,255,0)');
  sheen.addColorStop(0.62, 'rgba(160,200,255,.035)'); sheen.addColorStop(0.7, 'rgba(160,200,255,0)');
  g.fillStyle = sheen; g.fillRect(wl, wt, wr - wl, wb - wt);
  g.restore();

  // Window frame and the two mullions.
  g.lineJoin = 'round';
  poly(win);
  g.strokeStyle = '#0a1018'; g.lineWidth = 16; g.stroke();
  g.strokeStyle = 'rgba(150,185,225,.28)'; g.lineWidth = 2; g.stroke();
  for (const x of [-0.45, 0.45]) {
    const [ax, ay] = P(x, WY0, ZB), [, by] = P(x, WY1, ZB);
    g.fillStyle = '#0b121b'; g.fillRect(ax - 7, ay, 14, by - ay);
    g.fillStyle = 'rgba(150,185,225,.22)'; g.fillRect(ax - 7, ay, 1.5, by - ay);
  }
  // A sill of lamps under the window.
  const [sx0, sy] = P(WX0 + 0.1, WY1 + 0.08, ZB), [sx1] = P(WX1 - 0.1, WY1 + 0.08, ZB);
  g.fillStyle = '#0a1119'; g.fillRect(sx0, sy - 4, sx1 - sx0, 9);
  for (let x = sx0 + 10; x < sx1; x += 23) {
    g.fillStyle = 'rgba(120,210,255,.8)'; g.fillRect(x, sy - 1, 8, 2);
  }

  // --- Light on the floor from the window, and the floor grating.
  const floorY = P(0, YB, ZB)[1];
  g.save();
  poly([P(-XW + CB, YB, ZN), P(XW - CB, YB, ZN), P(XW - CB, YB, ZB), P(-XW + CB, YB, ZB)]); g.clip();
  const spill = g.createRadialGradient(VX, floorY, 20, VX, floorY + 120, 640);
  spill.addColorStop(0, 'rgba(110,150,210,.28)'); spill.addColorStop(1, 'rgba(110,150,210,0)');
  g.fillStyle = spill; g.fillRect(0, floorY - 10, W, H);
  g.lineWidth = 1;
  for (let x = -1.2; x <= 1.21; x += 0.12) {
    g.strokeStyle = `rgba(0,0,0,${Math.abs(x) < 0.4 ? 0.55 : 0.35})`;
    g.beginPath(); g.moveTo(...P(x, YB, ZN)); g.lineTo(...P(x, YB, ZB)); g.stroke();
  }
  for (let z = ZN; z < ZB; z *= 1.06) {
    g.strokeStyle = `rgba(0,0,0,${0.25 + 0.2 * lit(z)})`;
    g.beginPath(); g.moveTo(...P(-XW, YB, z)); g.lineTo(...P(XW, YB, z)); g.stroke();
  }
  // Guide lamps down both edges of the walkway.
  g.globalCompositeOperation = 'lighter';
  for (let z = 0.7; z < ZB; z *= 1.09) {
    for (const x of [-0.42, 0.42]) {
      const [px, py] = P(x, YB, z);
      const r = 2.6 / z;
      cloud(px, py, 16 / z, '90,200,255', 0.28);
      g.fillStyle = 'rgba(170,235,255,.9)'; g.beginPath(); g.ellipse(px, py, r * 2.2, r, 0, 0, 7); g.fill();
    }
  }
  g.globalCompositeOperation = 'source-over';
  g.restore();

  // --- Ceiling light strips (drawn in the ceiling's plane) with a soft glow.
  const strip = (x0, x1, z0, z1, a) => {
    g.save();
    g.shadowColor = 'rgba(150,210,255,.9)'; g.shadowBlur = 30;
    poly([P(x0, YT, z0), P(x1, YT, z0), P(x1, YT, z1), P(x0, YT, z1)]);
    const lg = g.createLinearGradient(...P(0, YT, z0), ...P(0, YT, z1));
    lg.addColorStop(0, `rgba(200,230,255,${a})`); lg.addColorStop(1, `rgba(200,230,255,${a * 0.7})`);
    g.fillStyle = lg; g.fill();
    g.restore();
  };
  for (let z = 0.55; z < ZB - 0.2; z *= 1.32) {
    strip(-0.62, -0.5, z, z * 1.22, 0.55);
    strip(0.5, 0.62, z, z * 1.22, 0.55);
  }

  // --- Consoles along the lower walls, between the frames.
  const lamp = (x, y, r, rgb, a = 1) => {
    cloud(x, y, r * 5, rgb, 0.25 * a);
    g.fillStyle = `rgba(${rgb},${a})`; g.beginPath(); g.arc(x, y, r, 0, 7); g.fill();
  };
  const LAMPS = ['255,190,110', '120,220,255', '140,240,180', '255,110,110', '200,160,255'];
  // A console on a side wall (side = -1 left, +1 right) from depth z0 to z1.
  const console_ = (side, z0, z1) => {
    const xw = side * XW, xf = side * (XW - 0.32);
    const yTop = 0.12, yDesk = 0.2, yBot = YB - CB;
    // The desk's top surface, front face and the screen panel on the wall above it.
    const face = [P(xf, yDesk, z0), P(xf, yDesk, z1), P(xf, yBot, z1), P(xf, yBot, z0)];
    const top = [P(xw, yTop, z0), P(xw, yTop, z1), P(xf, yDesk, z1), P(xf, yDesk, z0)];
    const end = [P(xw, yTop, z0), P(xf, yDesk, z0), P(xf, yBot, z0), P(xw, yBot, z0)];
    poly(top); g.fillStyle = steel((z0 + z1) / 2, [46, 62, 84]); g.fill();
    poly(face); g.fillStyle = steel((z0 + z1) / 2, [26, 36, 52]); g.fill();
    poly(end); g.fillStyle = steel(z0, [18, 25, 36]); g.fill();
    g.strokeStyle = 'rgba(170,205,250,.1)'; g.lineWidth = 1; g.stroke();
    g.strokeStyle = 'rgba(170,205,250,.18)'; g.lineWidth = 1.2;
    g.beginPath(); g.moveTo(...P(xf, yDesk, z0)); g.lineTo(...P(xf, yDesk, z1)); g.stroke();
    // Lamps on the desk top, in rows.
    const n = Math.round((z1 - z0) * 14);
    for (let i = 0; i < n; i++) {
      const z = z0 + ((i + 0.5) / n) * (z1 - z0);
      for (const f of [0.3, 0.62]) {
        if (rnd() < 0.3) continue;
        const [px, py] = P(xw + (xf - xw) * f, yTop + (yDesk - yTop) * f, z);
        lamp(px, py, 2.4 / z, LAMPS[Math.floor(rnd() * LAMPS.length)], 0.6 + rnd() * 0.4);
      }
    }
    // Screens on the wall above the desk.
    const scr = (za, zb, ya, yb, rgb) => {
      const q = [P(xw, ya, za), P(xw, ya, zb), P(xw, yb, zb), P(xw, yb, za)];
      g.save();
      g.shadowColor = `rgba(${rgb},.6)`; g.shadowBlur = 24;
      poly(q); g.fillStyle = `rgba(${rgb},.14)`; g.fill();
      g.restore();
      poly(q); g.strokeStyle = `rgba(${rgb},.55)`; g.lineWidth = 1.5; g.stroke();
      // Lines of readout inside the screen.
      g.save(); poly(q); g.clip();
      for (let k = 1; k < 9; k++) {
        const y = ya + ((yb - ya) * k) / 9;
        const len = 0.25 + rnd() * 0.65;
        g.strokeStyle = `rgba(${rgb},${0.25 + rnd() * 0.35})`; g.lineWidth = 2.2 / za;
        g.beginPath(); g.moveTo(...P(xw, y, za + (zb - za) * 0.08)); g.lineTo(...P(xw, y, za + (zb - za) * (0.08 + len * 0.84))); g.stroke();
      }
      g.restore();
    };
    const zm = (z0 + z1) / 2;
    scr(z0 + 0.04, zm - 0.03, -0.2, 0.06, '110,210,255');
    scr(zm + 0.03, z1 - 0.04, -0.2, 0.06, rnd() < 0.5 ? '140,240,180' : '255,190,110');
  };

  // --- Bulkhead frames, far to near, with the consoles between them.
  const frame = (z, depth) => {
    const outer = SECTION.map(([x, y]) => P(x, y, z));
    const inner = inset(0.9).map(([x, y]) => P(x, y, z));
    const innerBack = inset(0.9).map(([x, y]) => P(x, y, z + depth));
    // The frame's inner face (its thickness), then its front ring.
    g.beginPath();
    inner.forEach((p, i) => (i ? g.lineTo(...p) : g.moveTo(...p))); g.closePath();
    innerBack.slice().reverse().forEach((p, i) => (i ? g.lineTo(...p) : g.moveTo(...p))); g.closePath();
    g.fillStyle = steel(z, [34, 46, 62]); g.fill('evenodd');
    g.beginPath();
    outer.forEach((p, i) => (i ? g.lineTo(...p) : g.moveTo(...p))); g.closePath();
    inner.slice().reverse().forEach((p, i) => (i ? g.lineTo(...p) : g.moveTo(...p))); g.closePath();
    const fg = g.createLinearGradient(0, outer[0][1], 0, outer[4][1]);
    fg.addColorStop(0, steel(z, [40, 54, 74])); fg.addColorStop(0.5, steel(z, [28, 38, 54])); fg.addColorStop(1, steel(z, [16, 22, 32]));
    g.fillStyle = fg; g.fill('evenodd');
    // Bevel: a lit inner edge, a dark outer edge.
    poly(inner); g.strokeStyle = `rgba(180,210,250,${0.14 + 0.12 * lit(z)})`; g.lineWidth = 1.6; g.stroke();
    poly(outer); g.strokeStyle = 'rgba(0,0,0,.6)'; g.lineWidth = 2; g.stroke();
    // Rivets and a small status lamp on each frame's upper corners.
    for (let i = 0; i < inner.length; i++) {
      const [ax, ay] = outer[i], [bx, by] = inner[i];
      g.fillStyle = 'rgba(150,180,220,.25)';
      g.beginPath(); g.arc((ax + bx) / 2, (ay + by) / 2, 2.2 / z, 0, 7); g.fill();
    }
    for (const i of [1, 7]) {
      const [ax, ay] = outer[i + 1 > 7 ? 0 : i + 1], [bx, by] = inner[i + 1 > 7 ? 0 : i + 1];
      lamp((ax * 0.4 + bx * 0.6), (ay * 0.4 + by * 0.6) + 14 / z, 3 / z, i === 1 ? '255,170,90' : '110,210,255', 0.85);
    }
  };
  frame(2.45, 0.05);
  console_(1, 1.75, 2.35);
  console_(-1, 1.75, 2.35);
  frame(1.65, 0.05);
  console_(1, 1.12, 1.55);
  console_(-1, 1.12, 1.55);
  frame(1.05, 0.05);
  frame(0.62, 0.05);

  // --- Haze in the air in front of the window, then a vignette.
  g.globalCompositeOperation = 'lighter';
  cloud(VX, VY - 40, 700, '60,100,160', 0.1);
  g.globalCompositeOperation = 'source-over';
  const vg = g.createRadialGradient(VX, VY, 300, VX, VY, 1300);
  vg.addColorStop(0, 'rgba(0,0,0,0)'); vg.addColorStop(1, 'rgba(0,0,0,.55)');
  g.fillStyle = vg; g.fillRect(0, 0, W, H);

  return { webp: cv.toDataURL('image/webp', quality), png: cv.toDataURL('image/png') };
}

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-gpu'] });
try {
  const page = await browser.newPage();
  const { webp, png } = await page.evaluate(draw, { W: 2000, H: 1125, seed: 1875, quality: QUALITY });
  if (!webp.startsWith('data:image/webp;base64,')) throw new Error('this Chromium cannot encode WebP');
  const bytes = Buffer.from(webp.slice(webp.indexOf(',') + 1), 'base64');
  mkdirSync(dirname(out), { recursive: true });
  writeFileSync(out, bytes);
  if (preview) writeFileSync(preview, Buffer.from(png.slice(png.indexOf(',') + 1), 'base64'));
  console.log(`${out}: ${bytes.length} bytes`);
} finally {
  await browser.close();
}
