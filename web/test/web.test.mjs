// Plays the browser build in headless Chromium: the title, the corridor, the
// pacing, the pause while away, the menu and the About box, a whole game with
// its best score kept across a reload, damaged, full or switched-off storage,
// and screens that must equal dorb-sim's
// for the same seed and keys. Run by `make web-test`, which sets DORB_SITE
// (the built folder), DORB_SIM (dorb-sim) and DORB_KEYS (the golden key scripts).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { readPngRgb, launchChromium } from './helpers.mjs';

const site = process.env.DORB_SITE;
const sim = process.env.DORB_SIM;
const keysDir = process.env.DORB_KEYS;
// A page built with the board has the options screen's BOARD row, between
// KEYS AND PAD and RESET ALL.
const boardRows = process.env.DORB_WEB_BOARD === 'on' ? 1 : 0;
const kWidth = 290;
const kHeight = 230;

// ---- a static server on 127.0.0.1 -------------------------------------------

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

function serve(root, port = 0) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, path.normalize(name === '/' ? '/index.html' : name));
    if (req.method !== 'GET' || !file.startsWith(root + path.sep) || !fs.existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

// ---- dorb-sim's PNG frames and key scripts ---------------------------------

// A dorb-sim key script as events: keys held from a frame on, pokes, restarts.
function parseKeyScript(text) {
  const events = [];
  for (const rawLine of text.split('\n')) {
    const line = rawLine.replace(/#.*/, '').trim();
    if (!line) continue;
    const words = [...line.matchAll(/"([^"]*)"|(\S+)/g)].map((m) => m[1] ?? m[2]);
    const frame = Number(words[0]);
    if (words[1] === 'poke') events.push({ frame, kind: 'poke', address: words[2], value: words[3] });
    else if (words[1] === 'restart') events.push({ frame, kind: 'restart' });
    else events.push({ frame, kind: 'keys', keys: words[1] === '-' ? '' : words[1] });
  }
  return events;
}

function runSim(args) {
  execFileSync(sim, args, { stdio: ['ignore', 'inherit', 'inherit'] });
}

function framePng(dir, frame) {
  return path.join(dir, `frame-${String(frame).padStart(5, '0')}.png`);
}

// Counts differing pixels and names the first, for a readable failure.
function compareScreens(pageBase64, png, label) {
  const page = Buffer.from(pageBase64, 'base64');
  assert.equal(png.width, kWidth);
  assert.equal(png.height, kHeight);
  assert.equal(page.length, png.rgb.length, `${label}: screen size`);
  let differing = 0, first = -1;
  for (let i = 0; i < page.length; i += 3) {
    if (page[i] !== png.rgb[i] || page[i + 1] !== png.rgb[i + 1] || page[i + 2] !== png.rgb[i + 2]) {
      if (first < 0) first = i / 3;
      differing++;
    }
  }
  assert.equal(differing, 0,
    `${label}: ${differing} pixels differ, first at (${first % kWidth}, ${Math.floor(first / kWidth)})`);
}

// ---- the browser -------------------------------------------------------------

let server, base, browser, work;
const problems = []; // console errors and uncaught exceptions of every page

async function openPage(context, query = '') {
  const page = await context.newPage();
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console: ${m.text()}`);
    // Chromium warns of what it deprecates (as it did of ScriptProcessorNode).
    else if (/deprecat/i.test(m.text())) problems.push(`console ${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`exception: ${e.message}`));
  await page.goto(`${base}/${query}`);
  await page.evaluate(() => window.dorbTest.started);
  return page;
}

const state = (page) => page.evaluate(() => window.dorbTest.state());
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitForScene(page, scene, timeout = 15000) {
  await page.waitForFunction((s) => window.dorbTest.state().scene === s, scene, { timeout });
}

// Frames stepped over a while: nothing when the game stands still.
async function framesDuring(page, ms) {
  const before = (await state(page)).frames;
  await sleep(ms);
  return (await state(page)).frames - before;
}

before(async () => {
  assert.ok(site && sim && keysDir, 'DORB_SITE, DORB_SIM and DORB_KEYS must be set');
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'dorb-web-'));
  server = await serve(path.resolve(site));
  base = `http://127.0.0.1:${server.address().port}`;
  // Timers at full rate, as the pacing tests need them.
  browser = await launchChromium(['--disable-quic', '--disable-component-update', '--disable-sync',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding']);
});

after(async () => {
  await browser?.close();
  server?.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

test('the title shows, and space reaches the corridor without scrolling the page', async () => {
  const context = await browser.newContext({ viewport: { width: 900, height: 700 } });
  const page = await openPage(context, '?seed=3');
  console.log(`# the game was ready ${(await page.evaluate(() => window.dorbTest.readyAtMs)).toFixed(0)} ms` +
    ' after the page began to load (the sheets are painted at start-up)');
  await page.waitForFunction(() => window.dorbTest.state().texts.includes('! PUSH FIRE TO START !'));
  assert.equal((await state(page)).scene, 600);
  // The picture is on the canvas, scaled by a whole factor with square pixels.
  const shown = Buffer.from(await page.evaluate(() => window.dorbTest.screenRgbBase64()), 'base64');
  assert.ok(new Set(shown).size > 8, 'the canvas shows a picture');
  const box = await page.evaluate(() => {
    const c = document.getElementById('screen');
    return { w: c.clientWidth, h: c.clientHeight, rendering: getComputedStyle(c).imageRendering };
  });
  assert.equal(box.w % kWidth, 0);
  assert.equal(box.w / kWidth, box.h / kHeight);
  assert.equal(box.w / kWidth, Math.floor(Math.min(900 / kWidth, 700 / kHeight)));
  assert.equal(box.rendering, 'pixelated');

  await page.evaluate(() => {
    window.keysNotPrevented = [];
    window.addEventListener('keydown', (e) => { if (!e.defaultPrevented) window.keysNotPrevented.push(e.key); });
  });
  await page.keyboard.down('Space');
  await waitForScene(page, 602);
  await page.keyboard.up('Space');
  await waitForScene(page, 0);
  for (const key of ['ArrowDown', 'ArrowUp', 'ArrowLeft', 'ArrowRight', 'Space']) await page.keyboard.press(key);
  assert.deepEqual(await page.evaluate(() => window.keysNotPrevented), []);
  await context.close();
});

test('the desktop\'s keys play the page: W A S D, Ctrl and Z, P pauses, M switches the sound and is remembered', async () => {
  const context = await browser.newContext();
  const page = await openPage(context, '?seed=9');
  const kLeft = 1, kRight = 2, kUp = 4, kDown = 8, kFire = 16;
  for (const [key, bit] of [['KeyW', kUp], ['KeyA', kLeft], ['KeyS', kDown], ['KeyD', kRight],
    ['ArrowLeft', kLeft], ['Space', kFire], ['ControlLeft', kFire], ['KeyZ', kFire]]) {
    await page.keyboard.down(key);
    assert.equal((await state(page)).moves, bit, key);
    await page.keyboard.up(key);
    assert.equal((await state(page)).moves, 0, `${key} let go`);
  }
  await page.keyboard.press('KeyP');
  assert.equal((await state(page)).paused, true, 'P pauses');
  await page.keyboard.press('KeyP');
  assert.equal((await state(page)).paused, false, 'P goes on');
  assert.equal((await state(page)).soundOn, true);
  await page.keyboard.press('KeyM');
  assert.equal((await state(page)).soundOn, false, 'M switches the sound off');
  await page.reload();
  await page.evaluate(() => window.dorbTest.started);
  assert.equal((await state(page)).soundOn, false, 'and the page remembers it');
  await context.close();
});

test('a touch screen gets a pad and a fire button that play the game', async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 760 }, hasTouch: true, isMobile: true });
  const page = await openPage(context, '?seed=7');
  assert.equal(await page.isVisible('#touch'), true);
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('fire')).touchAction), 'none');
  assert.equal(await page.evaluate(() => getComputedStyle(document.body).touchAction), 'none');
  const fire = await page.locator('#fire').boundingBox();
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await touch('touchStart', [{ x: fire.x + fire.width / 2, y: fire.y + fire.height / 2 }]);
  await waitForScene(page, 602);
  await touch('touchEnd', []);
  await waitForScene(page, 0);
  // A finger on the pad's left side walks the hero left.
  const pad = await page.locator('#pad').boundingBox();
  await touch('touchStart', [{ x: pad.x + 10, y: pad.y + pad.height / 2 }]);
  await page.waitForFunction(() => document.getElementById('pad').classList.contains('on-l'));
  await touch('touchEnd', []);
  await page.waitForFunction(() => !document.getElementById('pad').classList.contains('on-l'));
  await context.close();
});

test('a key press starts the sound output on an AudioWorklet, and the frames feed it', async () => {
  const context = await browser.newContext();
  const page = await openPage(context, '?seed=8');
  assert.equal((await page.evaluate(() => window.dorbTest.soundState())).output, 'none');
  await page.keyboard.press('ArrowLeft');
  await page.waitForFunction(() => window.dorbTest.soundState().output === 'running');
  await page.waitForFunction(() => window.dorbTest.soundState().worklet);
  await page.waitForFunction(() => window.dorbTest.soundState().queued > 0);
  // The worklet plays on, block after block, on its own thread.
  const blocks = (await page.evaluate(() => window.dorbTest.soundState())).blocks;
  await page.waitForFunction((b) => window.dorbTest.soundState().blocks > b + 100, blocks);
  // From a frame to the speaker: the wait in the worklet's ring and the
  // output's own latency, as the browser states it.
  await sleep(1000);
  const r = await page.evaluate(() => window.dorbTest.soundReport());
  const total = r.waitMeanMs + r.baseLatencyMs + r.outputLatencyMs;
  console.log(`# sound: a frame waits ${r.waitMeanMs.toFixed(1)} ms in the worklet's ring on average ` +
    `(${r.waitMaxMs.toFixed(1)} at most), the output adds ${r.baseLatencyMs.toFixed(1)} + ` +
    `${r.outputLatencyMs.toFixed(1)} ms: ${total.toFixed(1)} ms from a frame to the speaker; ` +
    `${r.dry} times dry; ${r.sampleRate} Hz`);
  assert.ok(r.waitMeanMs > 0, 'frames were heard');
  // Two frames of cushion and a little: well under a tenth of a second.
  assert.ok(r.waitMeanMs < 100, `${r.waitMeanMs} ms in the ring`);
  // Paused, no frames come and the worklet runs dry to silence.
  await page.keyboard.press('p');
  await page.waitForFunction(() => window.dorbTest.state().paused);
  await page.waitForFunction(() => window.dorbTest.soundState().queued === 0);
  await context.close();
});

// Reads the samples of a 16-bit mono WAV.
function readWav(file) {
  const data = fs.readFileSync(file);
  let pos = 12;
  while (pos < data.length) {
    const id = data.toString('latin1', pos, pos + 4), size = data.readUInt32LE(pos + 4);
    if (id === 'data') {
      const out = new Int16Array(size / 2);
      for (let i = 0; i < out.length; i++) out[i] = data.readInt16LE(pos + 8 + 2 * i);
      return out;
    }
    pos += 8 + size;
  }
  throw new Error(`${file}: no data`);
}

test('the worklet plays a scripted game\'s sound sample for sample as dorb-sim writes it', async () => {
  // The title tune, the game's start and the hotel's tune.
  const frames = 240;
  const script = fs.readFileSync(path.join(keysDir, 'hotel_game.keys'), 'utf8');
  const wav = path.join(work, 'sound.wav');
  runSim(['--seed', '1', '--frames', String(frames), '--keys', path.join(keysDir, 'hotel_game.keys'),
    '--audio', wav]);
  const expected = readWav(wav);
  const context = await browser.newContext();
  const page = await openPage(context, '?seed=1&step=manual');
  // Shift wakes the sound output and means nothing to the game.
  await page.keyboard.press('Shift');
  await page.waitForFunction(() => window.dorbTest.soundState().worklet);
  await page.evaluate(() => window.dorbTest.keepSound(true));
  await page.evaluate(([events, n]) => { window.dorbTest.runScript(events, n); }, [parseKeyScript(script), frames]);
  const played = [];
  for (;;) {
    const got = await page.evaluate(() => window.dorbTest.playedSound());
    for (const v of got.samples) played.push(v);
    if (got.queued === 0 && played.length > expected.length) break;
    await sleep(250);
  }
  const r = await page.evaluate(() => window.dorbTest.soundReport());
  assert.equal(r.sampleRate, 48000, 'the output runs at the game\'s rate: nothing to resample');
  // The worklet's output begins with the silence before the first frames
  // came; from the first sound on it is the WAV.
  const start = played.findIndex((v) => v !== 0);
  const first = expected.findIndex((v) => v !== 0);
  assert.ok(start >= 0 && first >= 0, 'sound was played');
  let differing = 0, firstAt = -1;
  const n = expected.length - first;
  for (let i = 0; i < n; i++) {
    if (played[start + i] !== expected[first + i]) {
      if (firstAt < 0) firstAt = i;
      differing++;
    }
  }
  console.log(`# ${n} samples of a scripted game through the worklet: ${differing} differ from dorb-sim's WAV; ` +
    `${r.dry} times dry`);
  assert.equal(differing, 0, `first difference at sample ${firstAt}: ` +
    `${played.slice(start + firstAt, start + firstAt + 8)} against ${expected.slice(first + firstAt, first + firstAt + 8)}`);
  await context.close();
});

test('frames come every 33 ms, and a stall brings no burst of frames', async () => {
  const context = await browser.newContext();
  const page = await openPage(context, '?seed=4');
  await sleep(300);
  await page.evaluate(() => window.dorbTest.clearFigures());
  // Beside the game, a plain chain of 33 ms timers in the same page shows how
  // late this machine's timers run while it is busy with other work.
  const plain = await page.evaluate(() => new Promise((resolve) => {
    const periods = [];
    let last = performance.now();
    const tick = () => {
      const now = performance.now();
      periods.push(now - last);
      last = now;
      if (periods.length < 150) setTimeout(tick, 33); else resolve(periods);
    };
    setTimeout(tick, 33);
  }));
  const steady = await page.evaluate(() => window.dorbTest.periods());
  const ms = steady.map((p) => p.ms);
  const mean = (list) => list.reduce((a, b) => a + b, 0) / list.length;
  const cost = await page.evaluate(() => window.dorbTest.frameCost());
  console.log(`# ${ms.length} periods: mean ${mean(ms).toFixed(2)} ms, min ${Math.min(...ms).toFixed(2)},` +
    ` max ${Math.max(...ms).toFixed(2)}; a plain 33 ms timer beside it: mean ${mean(plain).toFixed(2)} ms;` +
    ` frame cost mean ${cost.meanMs.toFixed(3)} ms, max ${cost.maxMs.toFixed(3)} ms`);
  assert.ok(ms.length >= 100, `${ms.length} frames`);
  // 33 ms +- 1, unless the machine is so busy that its own timers run late;
  // then the game must still keep time at least as well as a plain timer.
  const machineBusy = mean(plain) > 35;
  assert.ok(Math.abs(mean(ms) - 33) <= 1 || (machineBusy && mean(ms) <= mean(plain) + 1),
    `mean period ${mean(ms)}, plain timer ${mean(plain)}`);
  assert.ok(Math.min(...ms) >= 30, `shortest period ${Math.min(...ms)}`);

  // The page's thread stalls for 400 ms; the game then goes on at its pace.
  await page.evaluate(() => window.dorbTest.clearFigures());
  await page.evaluate(() => { const end = performance.now() + 400; while (performance.now() < end); });
  await sleep(1000);
  const afterStall = await page.evaluate(() => window.dorbTest.periods());
  const stall = afterStall.reduce((a, b) => (b.ms > a.ms ? b : a));
  assert.ok(stall.ms >= 400, 'a long period for the stall');
  assert.ok(stall.afterGap, 'the stall starts a new timeline');
  const short = afterStall.filter((p) => p.ms < 30);
  assert.deepEqual(short, [], 'no frame closer than 30 ms to the one before');
  await context.close();
});

test('a hidden tab or a window without focus pauses the game', async () => {
  const context = await browser.newContext();
  const page = await openPage(context, '?seed=5');
  await page.waitForFunction(() => window.dorbTest.state().frames > 3);
  assert.ok(await framesDuring(page, 300) >= 3, 'running while shown');
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  assert.equal(await framesDuring(page, 400), 0, 'no frame while hidden');
  assert.equal(await page.isVisible('#pause-badge'), true);
  await setHidden(false);
  assert.ok(await framesDuring(page, 300) >= 3, 'running again when shown');
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
  assert.equal(await framesDuring(page, 400), 0, 'no frame without focus');
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
  assert.ok(await framesDuring(page, 300) >= 3, 'running again with focus');
  await context.close();
});

test('Esc opens the menu: Restart, Pause, and About with the poke row', async () => {
  const context = await browser.newContext();
  const page = await openPage(context, '?seed=6');
  await page.waitForFunction(() => window.dorbTest.state().frames > 3);
  await page.keyboard.press('Escape');
  assert.equal(await page.isVisible('#menu'), true);
  assert.equal(await framesDuring(page, 300), 0, 'no frame behind the menu');
  await page.keyboard.press('Escape');
  assert.equal(await page.isVisible('#menu'), false);
  assert.ok(await framesDuring(page, 300) >= 3, 'closing the menu goes on');

  // About pauses the game, and it stays paused after the box closes.
  await page.keyboard.press('Escape');
  await page.click('#menu [data-act="about"]');
  assert.equal(await page.isVisible('#about'), true);
  assert.notEqual(await page.textContent('#credit-name'), '');
  await page.click('#poke-address');
  await page.keyboard.type('h74x29');  // lower case and x do not pass the filter
  assert.equal(await page.inputValue('#poke-address'), '7429');
  await page.click('#poke-value');
  await page.keyboard.type('9');
  await page.click('#poke-ok');
  assert.equal(await page.isVisible('#about'), false);
  const afterPoke = await state(page);
  assert.equal(afterPoke.cheat, 1);
  assert.equal(afterPoke.paused, true);
  assert.equal(await framesDuring(page, 300), 0, 'still paused after About');

  // A mode-5 code with no number keeps the box open with the error.
  await page.keyboard.press('Escape');
  await page.click('#menu [data-act="about"]');
  // The boxes keep their texts from the last opening, as the desktop's do.
  assert.equal(await page.inputValue('#poke-address'), '7429');
  await page.fill('#poke-address', '');
  await page.click('#poke-address');
  await page.keyboard.type('&HB27A');
  await page.fill('#poke-value', '');
  await page.click('#poke-value');
  await page.keyboard.type('x');
  await page.click('#poke-ok');
  assert.equal(await page.textContent('#poke-error'), "'X' is not a valid integer value");
  assert.equal(await page.isVisible('#about'), true);
  assert.equal((await state(page)).cheat, 1);
  await page.keyboard.press('Escape');
  assert.equal(await page.isVisible('#about'), false);

  await page.keyboard.press('Escape');
  await page.click('#menu [data-act="pause"]');
  assert.equal((await state(page)).paused, false);
  assert.ok(await framesDuring(page, 300) >= 3, 'Pause lifts the pause');
  await page.keyboard.press('Escape');
  await page.click('#menu [data-act="restart"]');
  await page.waitForFunction(() => window.dorbTest.state().texts.includes('! CRACKED BY VELDRIN !'));
  await context.close();
});

test('one core, two front ends: a whole game plays pixel for pixel as in dorb-sim, and its best score is kept', async () => {
  const script = fs.readFileSync(path.join(keysDir, 'hotel_game.keys'), 'utf8');
  const frames = 2700;
  // Title, corridor, a subgame, caught, game over, back at the title, the
  // cheat pokes and the restart.
  const capture = [1, 60, 200, 400, 1300, 1480, 1937, 2136, 2300, 2400, 2460, 2626, 2628, 2700];
  const simDir = path.join(work, 'game');
  const bestDir = path.join(work, 'best');
  fs.mkdirSync(bestDir);
  runSim(['--seed', '1', '--frames', String(frames), '--keys', path.join(keysDir, 'hotel_game.keys'),
    '--png', simDir, '--png-frames', capture.join(','), '--hiscore-dir', bestDir]);

  const context = await browser.newContext();
  const page = await openPage(context, '?seed=1&step=manual');
  const screens = await page.evaluate(([events, n, list]) => window.dorbTest.runScript(events, n, list),
    [parseKeyScript(script), frames, capture]);
  const cost = await page.evaluate(() => window.dorbTest.frameCost());
  console.log(`# ${frames} frames of a scripted game stepped back to back: ` +
    `${cost.meanMs.toFixed(3)} ms a frame on average, ${cost.maxMs.toFixed(3)} ms at most`);
  for (const frame of capture) compareScreens(screens[frame], readPngRgb(framePng(simDir, frame)), `frame ${frame}`);

  // The best score went to the browser's storage as the bytes of Hiscore.dat.
  const stored = await page.evaluate(() => localStorage.getItem('dorb-tumbo-zuziva/Hiscore.dat'));
  const file = fs.readFileSync(path.join(bestDir, 'Hiscore.dat'));
  assert.deepEqual(Buffer.from(stored, 'base64'), file);
  assert.equal((await state(page)).hiscore, 120);

  // After a reload the title shows it, exactly as dorb-sim draws it from the file.
  runSim(['--seed', '1', '--frames', '60', '--png', path.join(work, 'title'), '--png-frames', '60',
    '--hiscore-dir', bestDir]);
  await page.goto(`${base}/?seed=1&step=manual`);
  await page.evaluate(() => window.dorbTest.started);
  const title = await page.evaluate(() => window.dorbTest.runScript([], 60, [60]));
  compareScreens(title[60], readPngRgb(framePng(path.join(work, 'title'), 60)), 'title after reload');
  await page.goto(`${base}/`);
  await page.evaluate(() => window.dorbTest.started);
  await page.waitForFunction(() => window.dorbTest.state().texts.some((t) => /^HI\xB0SCORE 120$/.test(t)));

  // A damaged line reads as 0.
  await page.evaluate(() => {
    const bytes = atob(localStorage.getItem('dorb-tumbo-zuziva/Hiscore.dat'));
    const damaged = String.fromCharCode(bytes.charCodeAt(0) + 1) + bytes.slice(1);
    localStorage.setItem('dorb-tumbo-zuziva/Hiscore.dat', btoa(damaged));
  });
  await page.reload();
  await page.evaluate(() => window.dorbTest.started);
  assert.equal((await state(page)).hiscore, 0);
  await context.close();
});

test('the best run is kept as dorb-sim keeps it, and a shared link plays it; a damaged or foreign link plays nothing', async () => {
  const script = fs.readFileSync(path.join(keysDir, 'hotel_game.keys'), 'utf8');
  const bestDir = path.join(work, 'best-run');
  fs.mkdirSync(bestDir);
  runSim(['--seed', '1', '--frames', '2000', '--keys', path.join(keysDir, 'hotel_game.keys'), '--hiscore-dir', bestDir]);
  const kept = fs.readFileSync(path.join(bestDir, 'Best.replay'), 'utf8');

  const context = await browser.newContext();
  const page = await openPage(context, '?seed=1&step=manual');
  await page.evaluate(([events]) => window.dorbTest.runScript(events, 2000), [parseKeyScript(script)]);
  assert.equal(await page.evaluate(() => localStorage.getItem('dorb-tumbo-zuziva/Best.replay')), kept);
  const link = await page.evaluate(() => window.dorbTest.shareRun());
  assert.ok(link.includes('#run='), link);
  console.log(`# a shared link of ${link.length} characters for a run of ${kept.length} bytes`);
  await context.close();

  // Each link opened in a page of its own, with nothing stored.
  const fragment = (text) => '#run=' + zlib.deflateRawSync(Buffer.from(text)).toString('base64url');
  const cases = [
    { what: 'the shared link', hash: link.slice(link.indexOf('#')), plays: true },
    { what: 'a damaged link', hash: '#run=' + link.slice(link.indexOf('#run=') + 5, -12) + 'x', plays: false },
    { what: 'not deflated', hash: '#run=' + Buffer.from(kept).toString('base64url'), plays: false },
    { what: 'another game version', hash: fragment(kept.replace('# game 1\n', '# game 0\n')), plays: false },
  ];
  for (const c of cases) {
    const other = await browser.newContext();
    const shown = await openPage(other, '?seed=5&step=manual' + c.hash);
    const why = await shown.evaluate(() => window.dorbTest.sharedRunOpened());
    assert.equal(why === '', c.plays, `${c.what}: ${why}`);
    assert.equal(await shown.evaluate(() => window.dorbTest.watching()), c.plays, c.what);
    if (!c.plays) assert.match(await shown.evaluate(() => window.dorbTest.notice()), /cannot be played/, c.what);
    else {
      // Watching changes nothing of the live game.
      await shown.evaluate(() => window.dorbTest.runScript([], 100));
      assert.equal((await state(shown)).frames, 0, c.what);
    }
    await other.close();
  }
});

test('a stored best score that is not base64, and storage full or switched off: the game starts, plays and says at most one line', async () => {
  const script = parseKeyScript(fs.readFileSync(path.join(keysDir, 'hotel_game.keys'), 'utf8'));
  const kBest = 'dorb-tumbo-zuziva/Hiscore.dat';
  const cases = [
    { what: 'a best score that is not base64', storage: 'not-base64' },
    { what: 'storage full', storage: 'full' },
    { what: 'storage switched off', storage: 'off' },
  ];
  for (const c of cases) {
    const context = await browser.newContext();
    await context.addInitScript(([kind, key]) => {
      if (kind === 'not-base64') {
        // Planted before the first visit only; the reload reads what the game wrote.
        if (!sessionStorage.getItem('planted')) {
          sessionStorage.setItem('planted', '1');
          localStorage.setItem(key, '%%% not base64 \u00ff');
        }
      } else if (kind === 'full') {
        Storage.prototype.setItem = function () { throw new DOMException('quota', 'QuotaExceededError'); };
      } else {
        Object.defineProperty(window, 'localStorage', {
          configurable: true, get() { throw new DOMException('storage is switched off', 'SecurityError'); },
        });
      }
    }, [c.storage, kBest]);
    const warnings = [];
    const page = await context.newPage();
    page.on('console', (m) => {
      if (m.type() === 'error') problems.push(`console (${c.what}): ${m.text()}`);
      if (m.type() === 'warning') warnings.push(m.text());
    });
    page.on('pageerror', (e) => problems.push(`exception (${c.what}): ${e.message}`));
    // A page that breaks on its storage never starts: that fails, not hangs.
    const started = () => page.evaluate(() => Promise.race([window.dorbTest.started,
      new Promise((resolve, reject) => setTimeout(() => reject(new Error('the game never started')), 30000))]));
    await page.goto(`${base}/?seed=1&step=manual`);
    await started();
    assert.equal((await state(page)).hiscore, 0, `${c.what}: the best score starts at 0`);
    // A whole game to its best score of 120, kept for the visit at least.
    await page.evaluate(([events]) => window.dorbTest.runScript(events, 2000), [script]);
    assert.equal((await state(page)).hiscore, 120, c.what);
    // The sound switched off, on and off again: two changes to write, at
    // most one line said about not keeping them.
    for (let i = 0; i < 3; i++) await page.keyboard.press('KeyM');
    assert.equal((await state(page)).soundOn, false, c.what);
    const cannot = warnings.filter((w) => /cannot write/.test(w));
    assert.equal(cannot.length, c.storage === 'not-base64' ? 0 : 1, `${c.what}: ${JSON.stringify(warnings)}`);
    if (c.storage === 'not-base64') {
      // The new best replaced the damaged line, readable again.
      const stored = await page.evaluate((key) => localStorage.getItem(key), kBest);
      assert.ok(Buffer.from(stored, 'base64').length > 0, stored);
      assert.equal(Buffer.from(stored, 'base64').toString('base64'), stored, 'stored as base64');
    }
    // A new visit starts and plays again: the score kept where storage
    // works, 0 where it does not.
    await page.reload();
    await started();
    assert.equal((await state(page)).hiscore, c.storage === 'not-base64' ? 120 : 0, `${c.what}: after a reload`);
    await page.evaluate(() => window.dorbTest.runScript([], 30));
    assert.equal((await state(page)).frames, 30, `${c.what}: plays after a reload`);
    await context.close();
  }
});

test('installable: the manifest names the game, a landscape display and icons that exist at their sizes', async () => {
  const context = await browser.newContext();
  const page = await openPage(context, '?seed=2');
  const manifestUrl = await page.evaluate(() => document.querySelector('link[rel=manifest]').href);
  const manifest = await (await fetch(manifestUrl)).json();
  assert.equal(manifest.name, 'Dorb Tumbo Zuziva');
  assert.ok(manifest.short_name && manifest.short_name.length <= 12, manifest.short_name);
  assert.ok(['fullscreen', 'standalone'].includes(manifest.display), manifest.display);
  assert.equal(manifest.orientation, 'landscape');
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
  const sizes = [];
  for (const icon of manifest.icons) {
    const png = Buffer.from(await (await fetch(new URL(icon.src, manifestUrl))).arrayBuffer());
    assert.equal(png.toString('latin1', 1, 4), 'PNG', icon.src);
    const [w, h] = icon.sizes.split('x').map(Number);
    assert.equal(png.readUInt32BE(16), w, `${icon.src} width`);
    assert.equal(png.readUInt32BE(20), h, `${icon.src} height`);
    sizes.push(w);
  }
  assert.ok(sizes.includes(192) && sizes.includes(512), `icons ${sizes}`);
  await context.close();
});

test('after one visit the game loads and plays offline, and a new build is taken whole on a later visit', async (t) => {
  // A copy of the site on a server of its own, stopped and restarted on the same address.
  const copy = fs.mkdtempSync(path.join(work, 'site-'));
  fs.cpSync(path.resolve(site), copy, { recursive: true });
  let own = await serve(copy);
  const port = own.address().port;
  const url = `http://127.0.0.1:${port}/?seed=6`;
  const context = await browser.newContext();
  // Stopped whatever the outcome, or the run would wait on its server.
  t.after(() => { own.closeAllConnections(); own.close(() => {}); });
  const visit = async () => {
    const page = await context.newPage();
    page.on('pageerror', (e) => problems.push(`exception: ${e.message}`));
    await page.goto(url);
    await page.evaluate(() => window.dorbTest.started);
    return page;
  };
  const builds = (page) => page.evaluate(() => ({
    page: window.dorbTest.build,
    html: document.querySelector('meta[name=dorb-build]').content,
  }));
  let page = await visit();
  const first = await builds(page);
  assert.equal(first.html, first.page, 'the page and its script are of one build');
  // A worker that fails to install (a script that does not parse, a file
  // of its list missing) never becomes ready: that fails here, not hangs.
  assert.ok(await page.evaluate(() => Promise.race([navigator.serviceWorker.ready.then(() => true),
    new Promise((resolve) => setTimeout(() => resolve(false), 30000))])), 'the service worker did not install');
  await page.close();

  await new Promise((resolve) => own.close(resolve));
  page = await visit(); // no server: the kept copy
  assert.deepEqual(await builds(page), first);
  await page.keyboard.down('Space');
  await waitForScene(page, 602);
  await page.keyboard.up('Space');
  assert.ok((await state(page)).frames > 0, 'it plays');
  await page.close();

  // A new build on the server: the open visit keeps the old files; once it is
  // closed, the next visit is wholly the new build.
  const renamed = (file) => {
    const f = path.join(copy, file);
    fs.writeFileSync(f, fs.readFileSync(f, 'utf8').replaceAll(first.page, 'b2b2b2b2b2b2b2b2'));
  };
  for (const file of ['index.html', 'page.js', 'sw.js']) renamed(file);
  own = await serve(copy, port);
  page = await visit();
  assert.deepEqual(await builds(page), first, 'an open visit is never switched over');
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    const next = registration.installing || registration.waiting;
    // Installed, or thrown away when it fails to install (then the checks
    // below fail); within a time limit either way.
    if (next && next.state !== 'installed') {
      await Promise.race([new Promise((resolve) => next.addEventListener('statechange', () => {
        if (['installed', 'activated', 'redundant'].includes(next.state)) resolve();
      })), new Promise((resolve) => setTimeout(resolve, 30000))]);
    }
  });
  await page.close();
  for (let i = 0; i < 20; i++) {
    page = await visit();
    const now = await builds(page);
    if (now.page !== first.page) break;
    await page.close();
    await sleep(250);
  }
  assert.deepEqual(await builds(page), { page: 'b2b2b2b2b2b2b2b2', html: 'b2b2b2b2b2b2b2b2' });
  await context.close();
  await new Promise((resolve) => own.close(resolve));
});

// A page whose navigator.getGamepads answers from window.fakePads.
async function openPageWithPads(context, query) {
  await context.addInitScript(() => {
    window.fakePads = [];
    navigator.getGamepads = () => window.fakePads;
  });
  return openPage(context, query);
}

test('a standard pad plays and drives the menu, pads come and go, and an unknown pad is refused once', async () => {
  const context = await browser.newContext();
  const page = await openPageWithPads(context, '?seed=5');
  const setPad = (index, pad) => page.evaluate(([i, p]) => {
    const buttons = Array.from({ length: 17 }, (_, b) => ({ pressed: (p.buttons || []).includes(b), value: 0 }));
    window.fakePads[i] = p.gone ? null : { index: i, id: p.id || 'Test pad', mapping: p.mapping ?? 'standard',
      connected: true, buttons, axes: p.axes || [0, 0, 0, 0] };
    window.dispatchEvent(new Event('gamepadconnected'));
  }, [index, pad]);
  const moves = async () => (await state(page)).moves;
  await setPad(0, {});
  await setPad(0, { buttons: [15] }); // D-pad right
  await page.waitForFunction(() => window.dorbTest.state().moves === 2);
  await setPad(1, { axes: [0, -0.9] }); // a second pad's stick up
  await page.waitForFunction(() => window.dorbTest.state().moves === (2 | 4));
  await setPad(1, { gone: true }); // pulled out
  await page.waitForFunction(() => window.dorbTest.state().moves === 2);
  await setPad(0, { axes: [0.2, 0] }); // a stick resting off centre moves nothing
  await page.waitForFunction(() => window.dorbTest.state().moves === 0);
  assert.equal(await moves(), 0);

  // Start opens the menu; the D-pad moves down to Pause and A chooses it.
  await setPad(0, { buttons: [9] });
  await page.waitForFunction(() => !document.getElementById('menu').hidden);
  await setPad(0, {});
  for (let i = 0; i < 2; i++) {
    await setPad(0, { buttons: [13] });
    await sleep(60);
    await setPad(0, {});
    await sleep(60);
  }
  assert.equal(await page.evaluate(() => document.activeElement.dataset.act), 'pause');
  await setPad(0, { buttons: [0] });
  await page.waitForFunction(() => document.getElementById('menu').hidden);
  assert.equal((await state(page)).paused, true, 'A chose Pause');
  await setPad(0, {});
  await sleep(60);
  await setPad(0, { buttons: [8] }); // Back goes on
  await page.waitForFunction(() => !window.dorbTest.state().paused);

  await setPad(2, { id: 'Odd stick', mapping: '' });
  await page.waitForFunction(() => /not supported/.test(document.getElementById('notice').textContent));
  await context.close();
});

test('a pad button is bound on the options screen from the pad alone and kept across a reload', async () => {
  const context = await browser.newContext();
  const page = await openPageWithPads(context, '?seed=6');
  const setPad = (buttons) => page.evaluate((down) => {
    const list = Array.from({ length: 17 }, (_, b) => ({ pressed: down.includes(b), value: 0 }));
    window.fakePads[0] = { index: 0, id: 'Test pad', mapping: 'standard', connected: true, buttons: list, axes: [0, 0, 0, 0] };
    window.dispatchEvent(new Event('gamepadconnected'));
  }, buttons);
  // Pressed and let go, each read by the page's 16 ms poll.
  const tap = async (button, times = 1) => {
    for (let i = 0; i < times; i++) {
      await setPad([button]);
      await sleep(60);
      await setPad([]);
      await sleep(60);
    }
  };
  await setPad([]);
  await sleep(60);
  // Start, the D-pad down to Options... and A.
  await tap(9);
  await page.waitForFunction(() => !document.getElementById('menu').hidden);
  await tap(13, 3);
  assert.equal(await page.evaluate(() => document.activeElement.dataset.act), 'options');
  await tap(0);
  await page.waitForFunction(() => window.dorbTest.state().optionsOpen);
  // Up round to KEYS AND PAD (past DONE, RESET ALL and BOARD where built),
  // A; up round to PAD PAUSE (past BACK, PAD SOUND and PAD MENU); right,
  // then Y (3).
  await tap(12, 3 + boardRows);
  await tap(0);
  await tap(12, 4);
  await tap(15);
  await tap(3);
  assert.deepEqual((await state(page)).padButtons, ['a, b', 'back, y', 'start']);
  // B leaves the keys page and Start the screen.
  await tap(1);
  await tap(9);
  await page.waitForFunction(() => !window.dorbTest.state().optionsOpen);
  const stored = await page.evaluate(() => localStorage.getItem('dorb-tumbo-zuziva/settings.ini'));
  assert.match(stored, /^\[pad\]\nfire=a, b\npause=back, y\nsound=\nmenu=start$/m);
  // Reloaded: still bound, and Y pauses.
  await page.reload();
  await page.evaluate(() => window.dorbTest.started);
  assert.deepEqual((await state(page)).padButtons, ['a, b', 'back, y', 'start']);
  await setPad([]);
  await sleep(60);
  assert.equal((await state(page)).paused, false);
  await tap(3);
  await page.waitForFunction(() => window.dorbTest.state().paused);
  await context.close();
});

test('a phone held sideways shows the picture at 5 device pixels a game pixel with the controls beside it, and upright below it', async () => {
  for (const [width, height, factor, beside] of [[844, 390, 5, true], [390, 844, 0, false]]) {
    const context = await browser.newContext({
      viewport: { width, height }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
    });
    const page = await openPage(context, '?seed=3');
    const picture = await page.locator('#screen').boundingBox();
    if (factor) assert.equal(Math.round((picture.width * 3) / kWidth), factor, `${width}x${height}`);
    assert.equal(Math.round(picture.width * 3) % kWidth, 0, 'whole device pixels');
    const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    for (const id of ['#pad', '#fire']) {
      const control = await page.locator(id).boundingBox();
      assert.ok(control, `${id} shown`);
      assert.ok(!overlaps(control, picture), `${id} off the picture at ${width}x${height}`);
      assert.ok(control.x >= 0 && control.x + control.width <= width && control.y + control.height <= height,
        `${id} on the screen`);
      if (beside) assert.ok(control.y < picture.y + picture.height && control.y + control.height > picture.y, `${id} beside it`);
    }
    await page.screenshot({ path: path.join(work, `phone-${width}x${height}.png`) });
    fs.copyFileSync(path.join(work, `phone-${width}x${height}.png`), path.join(os.tmpdir(), `dorb-phone-${width}x${height}.png`));
    await context.close();
  }
});

test('the screen is kept awake while the game plays and let go while it is paused or hidden', async () => {
  const context = await browser.newContext();
  const page = await openPage(context, '?seed=4');
  await page.bringToFront();
  await page.waitForFunction(() => window.dorbTest.wakeLock().wanted);
  await page.keyboard.press('KeyP');
  await page.waitForFunction(() => !window.dorbTest.wakeLock().wanted && !window.dorbTest.wakeLock().held);
  await page.keyboard.press('KeyP');
  await page.waitForFunction(() => window.dorbTest.wakeLock().wanted);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !window.dorbTest.wakeLock().wanted);
  await context.close();
});

test('options: opened by key and by tap, a volume changed and kept across a reload', async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 760 }, hasTouch: true, isMobile: true });
  const page = await openPage(context, '?seed=8');
  await page.waitForFunction(() => window.dorbTest.state().frames > 3);
  // By key: Esc, O. The screen is drawn on the canvas and the game waits.
  await page.keyboard.press('Escape');
  await page.keyboard.press('KeyO');
  await page.waitForFunction(() => window.dorbTest.state().optionsOpen);
  assert.equal(await page.isVisible('#menu'), false);
  assert.equal(await framesDuring(page, 300), 0, 'no frame behind the options screen');
  await page.keyboard.press('ArrowLeft');  // the first entry, MUSIC: 10 to 9
  await page.keyboard.press('ArrowLeft');
  assert.equal((await state(page)).musicVolume, 8);
  await page.screenshot({ path: path.join(os.tmpdir(), 'dorb-options-phone.png') });
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !window.dorbTest.state().optionsOpen);
  assert.ok(await framesDuring(page, 300) >= 3, 'leaving the options goes on');
  const stored = await page.evaluate(() => localStorage.getItem('dorb-tumbo-zuziva/settings.ini'));
  assert.match(stored, /^music=8$/m);
  // Reloaded: still 8. By tap: the Menu button, Options..., then a tap on
  // the left half of the EFFECTS row lowers it.
  await page.reload();
  await page.evaluate(() => window.dorbTest.started);
  assert.equal((await state(page)).musicVolume, 8);
  await page.tap('#menu-button');
  await page.tap('#menu [data-act="options"]');
  await page.waitForFunction(() => window.dorbTest.state().optionsOpen);
  const box = await page.locator('#screen').boundingBox();
  const at = (x, y) => ({ x: box.x + (x * box.width) / 290, y: box.y + (y * box.height) / 230 });
  const row = (n) => 1 + n * 18 + 9;  // the middle of a row of the options screen
  const effectsRow = row(2);
  const left = at(40, effectsRow);
  await page.touchscreen.tap(left.x, left.y);
  assert.equal((await state(page)).effectsVolume, 9);
  // DONE, the last row (after MUSIC, EFFECTS, MUSIC IN PLAY, GAME SPEED,
  // CALM FLASHING, PAUSE WHEN AWAY, KEYS AND PAD, BOARD where built and
  // RESET ALL), leaves.
  const done = at(40, row(9 + boardRows));
  await page.touchscreen.tap(done.x, done.y);
  await page.waitForFunction(() => !window.dorbTest.state().optionsOpen);
  await context.close();
});

test('the daily challenge plays as dorb-sim --daily, pixel for pixel, through the initials entry by keys and tap to the hall page', async () => {
  const script = fs.readFileSync(path.join(keysDir, 'hotel_game.keys'), 'utf8');
  // The day's game reaches its game over at 1937; the entry waits for the
  // player: keys at 1941 (Up, Return, B), a tap on END at 1942, then the hall.
  const simKeys = path.join(work, 'daily.keys');
  fs.writeFileSync(simKeys, script + '1941 key Up\n1941 key Return\n1941 key B\n1942 tap 220 120\n1950 menu hall\n');
  const capture = [1, 200, 1300, 1937];
  const simDir = path.join(work, 'daily');
  const hallDir = path.join(work, 'daily-hall');
  fs.mkdirSync(hallDir);
  runSim(['--daily', '2027-01-04', '--frames', '1950', '--keys', simKeys, '--ask-initials', '--hiscore-dir', hallDir,
    '--png', simDir, '--png-frames', [...capture, 1941, 1950].join(',')]);

  const context = await browser.newContext({ hasTouch: true });
  const page = await openPage(context, '?seed=5&step=manual&initials=ask');
  assert.equal(await page.evaluate(() => Module.ccall('dorb_test_daily', 'number', ['string'], ['2027-01-04'])), 1);
  const events = parseKeyScript(script);
  const screens = await page.evaluate(([ev, list]) => window.dorbTest.runScript(ev, 1940, list), [events, capture]);
  for (const frame of capture) compareScreens(screens[frame], readPngRgb(framePng(simDir, frame)), `daily frame ${frame}`);
  assert.equal((await state(page)).hallOpen, true, 'the initials entry is open');
  for (const key of ['ArrowUp', 'Enter', 'KeyB']) await page.keyboard.press(key);
  compareScreens(await page.evaluate(() => window.dorbTest.screenRgbBase64()), readPngRgb(framePng(simDir, 1941)),
    'initials entry');
  await page.screenshot({ path: path.join(os.tmpdir(), 'dorb-initials-page.png') });
  await page.evaluate((ev) => window.dorbTest.runScript(ev, 1941), events);
  const box = await page.locator('#screen').boundingBox();
  await page.touchscreen.tap(box.x + (220 * box.width) / 290, box.y + (120 * box.height) / 230);
  assert.equal((await state(page)).hallOpen, false, 'END finished the entry');
  await page.evaluate((ev) => window.dorbTest.runScript(ev, 1949), events);
  await page.evaluate(() => Module._dorb_hall_open());
  compareScreens(await page.evaluate(() => window.dorbTest.screenRgbBase64()), readPngRgb(framePng(simDir, 1950)),
    'hall page');
  await page.screenshot({ path: path.join(os.tmpdir(), 'dorb-hall-page.png') });
  // The hall as dorb-sim keeps it: the same index, the same replay.
  const stored = await page.evaluate(() => {
    const out = {};
    for (let i = 0; i < localStorage.length; i++) {
      const key = localStorage.key(i);
      if (key.startsWith('dorb-tumbo-zuziva/hall/')) out[key.slice('dorb-tumbo-zuziva/hall/'.length)] = localStorage.getItem(key);
    }
    return out;
  });
  const files = fs.readdirSync(hallDir).filter((f) => f.startsWith('Hall'));
  assert.deepEqual(Object.keys(stored).sort(), files.sort());
  for (const f of files) assert.equal(stored[f], fs.readFileSync(path.join(hallDir, f), 'utf8'), f);
  assert.match(stored['Hall.dat'], /^entry 2027-01-04 110 BBA 2027-01-04 100 1 Hall-[0-9a-f]{16}\.replay$/m);
  // Esc leaves the page.
  await page.keyboard.press('Escape');
  assert.equal((await state(page)).hallOpen, false);
  await context.close();
});

test('no page wrote an error to the console', () => {
  assert.deepEqual(problems, []);
});
