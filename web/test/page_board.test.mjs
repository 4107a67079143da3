// The online board in the page served by a dorb-board of its own (SQLite in
// a scratch folder, loopback only), in headless Chromium: a ranked game
// finished while the server is down waits in the page's queue, survives a
// reload from the offline copy and is sent once when the server is back;
// the board's pages in the hall show what the board holds and watch another
// player's entry; a pad alone drives the name entry and the board's pages.
// What the player sees is read from the board layer's shown texts
// (dorb_board_shown) and from the canvas; what the board holds from its
// database and its API. DORB_WEB_SHOTS=DIR keeps the screens at 3x as PNG.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

const site = process.env.DORB_SITE;
const sim = process.env.DORB_SIM;
const boardBin = process.env.DORB_BOARD;
const shots = process.env.DORB_WEB_SHOTS;
const skip = !boardBin || !fs.existsSync(boardBin) ? 'dorb-board is not built'
  : process.env.DORB_WEB_BOARD !== 'on' ? 'the browser build leaves the board out (make web WEB_BOARD=on)' : false;
const kWidth = 290;
const kHeight = 230;
let work, browser;
const problems = [];

// ---- the board's server ------------------------------------------------------

// A dorb-board on 127.0.0.1 with its own data folder; port 0 takes a free
// port, which a restart then asks for again.
async function startBoard(data, port = 0) {
  const portFile = path.join(data, `port-${Date.now()}`);
  fs.mkdirSync(data, { recursive: true });
  const proc = spawn(boardBin, ['--data', data, '--listen', `127.0.0.1:${port}`, '--port-file', portFile,
    '--site', path.resolve(site), '--rate-address', '100000', '--rate-token', '100000'], { stdio: 'ignore' });
  await until(() => fs.existsSync(portFile) || proc.exitCode !== null, 'the board to start');
  assert.equal(proc.exitCode, null, 'dorb-board did not start');
  const got = Number(fs.readFileSync(portFile, 'utf8').trim());
  return { proc, data, port: got, base: `http://127.0.0.1:${got}` };
}

async function stopBoard(board) {
  if (board.proc.exitCode !== null) return;
  const exited = new Promise((resolve) => board.proc.once('exit', resolve));
  board.proc.kill('SIGTERM');
  await exited;
}

function sql(board, statement) {
  return execFileSync('python3', ['-c', 'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); '
    + 'r=c.execute(sys.argv[2]).fetchall(); c.commit(); print(r[0][0] if r else "")',
  path.join(board.data, 'board.sqlite3'), statement], { encoding: 'utf8' }).trim();
}

// As if the games had taken their real time.
const ageTickets = (board) => sql(board, 'UPDATE tickets SET issued_ms = issued_ms - 3600000');

async function call(board, method, route, body, token) {
  const headers = { 'Content-Type': 'application/json' };
  if (token) headers.Authorization = `Bearer ${token}`;
  const res = await fetch(board.base + route, { method, headers, body: body ? JSON.stringify(body) : undefined });
  const text = await res.text();
  return { status: res.status, body: text.startsWith('{') ? JSON.parse(text) : text };
}

async function until(predicate, what, ms = 20000) {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = await predicate();
    if (value) return value;
    assert.ok(Date.now() < deadline, `timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// One game from the seed, idle after the title, as dorb-sim records it.
function idleGame(seed, frames = 600) {
  const keys = path.join(work, 'idle.keys');
  const out = path.join(work, `idle-${seed}.replay`);
  fs.writeFileSync(keys, '2 F\n3 -\n');
  execFileSync(sim, ['--seed', String(seed), '--frames', String(frames), '--keys', keys, '--record', out]);
  return fs.readFileSync(out, 'utf8');
}

// A player of the board with one accepted game on the board kind ('all' or 'daily').
async function playerWithGame(board, name, kinds = ['all']) {
  const { status, body: player } = await call(board, 'POST', '/api/players', { name });
  assert.equal(status, 201, JSON.stringify(player));
  for (const kind of kinds) {
    const { body: ticket } = await call(board, 'POST', '/api/tickets', { board: kind }, player.token);
    ageTickets(board);
    const { status: sent, body } = await call(board, 'POST', '/api/runs',
      { ticket: ticket.ticket, replay: idleGame(ticket.seed) }, player.token);
    assert.equal(sent, 202, JSON.stringify(body));
    await until(async () => (await call(board, 'GET', `/api/runs/${body.run}`)).body.status === 'accepted',
      `${name}'s game accepted`);
  }
  return player;
}

// ---- the page ----------------------------------------------------------------

async function openPage(context, url) {
  const page = await context.newPage();
  page.on('pageerror', (e) => problems.push(`exception: ${e.message}`));
  await page.goto(url);
  await page.evaluate(() => window.dorbTest.started);
  return page;
}

// What the board's layer shows now (web/board_link.cpp).
const shown = (page) => page.evaluate(() => JSON.parse(Module.ccall('dorb_board_shown', 'string', [], [])));
const state = (page) => page.evaluate(() => window.dorbTest.state());
const choose = (page, entry) => page.evaluate((e) => Module.ccall('dorb_choose', 'string', ['string'], [e]), entry);
const untilShown = (page, predicate, what) => until(async () => {
  const s = await shown(page);
  return predicate(s) ? s : null;
}, what);

// Steps the game (?step=manual) frame by frame until its game over, and
// reads what the board layer shows in that same moment, before any answer
// of the board can come in.
function playToGameOver(page) {
  return page.evaluate(() => {
    const error = Module.ccall('dorb_test_script', 'string', ['string'], ['2 F\n3 -']);
    if (error) throw new Error(error);
    for (let frame = 1; frame <= 6000; frame++) {
      Module._dorb_test_run_to(frame);
      if (window.dorbTest.state().scene === 601) {
        return { frame, shown: JSON.parse(Module.ccall('dorb_board_shown', 'string', [], [])),
          screen: window.dorbTest.screenRgbBase64() };
      }
    }
    return null;
  });
}

// A PNG of the screen at three times its size, pixel for pixel.
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function pngOf(rgb, width, height, scale) {
  const w = width * scale, h = height * scale;
  const raw = Buffer.alloc(h * (w * 3 + 1));
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const from = (Math.floor(y / scale) * width + Math.floor(x / scale)) * 3;
      rgb.copy(raw, y * (w * 3 + 1) + 1 + x * 3, from, from + 3);
    }
  }
  const chunk = (type, body) => {
    const len = Buffer.alloc(4);
    len.writeUInt32BE(body.length);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([Buffer.from(type, 'latin1'), body])));
    return Buffer.concat([len, Buffer.from(type, 'latin1'), body, crc]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0);
  ihdr.writeUInt32BE(h, 4);
  ihdr.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}
async function shot(page, name, screenBase64) {
  if (!shots) return;
  const rgb = Buffer.from(screenBase64 || await page.evaluate(() => window.dorbTest.screenRgbBase64()), 'base64');
  fs.mkdirSync(shots, { recursive: true });
  fs.writeFileSync(path.join(shots, `${name}.png`), pngOf(rgb, kWidth, kHeight, 3));
}

// The rows of a board page as the API gives them.
const apiRows = (entries) => entries.map((e) => ({ rank: e.rank, name: e.name, score: e.score, run: e.run }));

before(async () => {
  if (skip) return;
  assert.ok(site && sim, 'DORB_SITE and DORB_SIM must be set');
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'dorb-page-board-'));
  browser = await chromium.launch({
    executablePath: process.env.DORB_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

test('offline: a ranked game finished while the board is down waits, survives a reload from the offline copy, and is sent once when the board is back', { skip }, async (t) => {
  let board = await startBoard(path.join(work, 'offline'));
  t.after(() => stopBoard(board));
  const context = await browser.newContext();
  // Every post of a game the page makes, and those the server answered.
  const posts = { made: 0, answered: 0 };
  context.on('request', (r) => { if (r.method() === 'POST' && /\/api\/runs$/.test(r.url())) posts.made++; });
  context.on('requestfinished', (r) => { if (r.method() === 'POST' && /\/api\/runs$/.test(r.url())) posts.answered++; });
  const url = `${board.base}/?step=manual`;
  let page = await openPage(context, url);
  assert.ok(await page.evaluate(() => Promise.race([navigator.serviceWorker.ready.then(() => true),
    new Promise((resolve) => setTimeout(() => resolve(false), 30000))])), 'the service worker did not install');

  // The menu's ranked game: the name typed, the ticket taken.
  await choose(page, 'ranked');
  await untilShown(page, (s) => s.nameOpen, 'the name entry');
  await page.keyboard.type('NOVA');
  await shot(page, 'name-entry');
  for (let i = 0; i < 6; i++) await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Enter');
  await until(() => sql(board, 'SELECT COUNT(*) FROM tickets') === '1', 'the ticket');
  await untilShown(page, (s) => !s.nameOpen && s.news === 'RANKED GAME FIRE TO START', 'the ranked game');
  ageTickets(board);

  // The board goes down; the game is played to its game over.
  await stopBoard(board);
  const over = await playToGameOver(page);
  assert.ok(over, 'the game reached its game over');
  assert.equal(over.shown.over, 'SENDING');
  await shot(page, 'status-sending', over.screen);
  await untilShown(page, (s) => s.over === 'WAITING FOR THE BOARD', 'the game over to say the game waits');
  await shot(page, 'status-waiting');
  const kept = await page.evaluate(() => localStorage.getItem('dorb-tumbo-board-games'));
  assert.match(kept, /"state":"waiting"/);
  assert.match(kept, /# seed /, 'the replay is kept with the waiting game');

  // A new visit while the board is down: the offline copy serves the page,
  // the game is still there and still waits; the board's page says so.
  await page.reload();
  await page.evaluate(() => window.dorbTest.started);
  await untilShown(page, (s) => s.games.length === 1 && s.games[0].status === 'WAITING FOR THE BOARD',
    'the kept game to wait again');
  await choose(page, 'board');
  const offline = await untilShown(page, (s) => s.pageOpen && s.line !== 'ASKING THE BOARD', 'the board page offline');
  assert.equal(offline.yours, 'WAITING FOR THE BOARD');
  assert.equal(offline.line, 'THE BOARD DOES NOT ANSWER');
  assert.deepEqual(offline.rows, []);
  await shot(page, 'board-offline');
  assert.equal(sql(board, 'SELECT COUNT(*) FROM runs'), '0');
  assert.equal(posts.answered, 0);
  assert.ok(posts.made >= 2, `${posts.made} posts tried while the board was down`);

  // The board is back on the same address: the game goes once, and its
  // verdict and place are shown.
  board = await startBoard(board.data, board.port);
  const done = await untilShown(page, (s) => s.games.length === 1 && /^ON THE BOARD/.test(s.games[0].status),
    'the verdict', 90000);
  assert.equal(done.games[0].status, 'ON THE BOARD  PLACE 1');
  assert.equal(sql(board, 'SELECT COUNT(*) FROM runs'), '1');
  assert.equal(sql(board, "SELECT status FROM runs"), 'accepted');
  assert.equal(sql(board, 'SELECT seed FROM runs'), sql(board, 'SELECT seed FROM tickets'));
  await choose(page, 'board');
  const online = await untilShown(page, (s) => s.pageOpen && s.rows.length === 1, 'the board page with the game');
  assert.equal(online.yours, 'ON THE BOARD  PLACE 1');
  assert.equal(online.rows[0].name, 'NOVA');
  assert.equal(online.rows[0].rank, 1);
  await shot(page, 'board-on-the-board');
  // Nothing goes again: another visit only shows the kept verdict.
  await page.reload();
  await page.evaluate(() => window.dorbTest.started);
  await untilShown(page, (s) => s.hasBoard && s.games.length === 1 && s.games[0].status === 'ON THE BOARD  PLACE 1',
    'the kept verdict after a reload');
  assert.equal(posts.answered, 1, 'the game was posted to the board once');
  assert.equal(sql(board, 'SELECT COUNT(*) FROM runs'), '1');
  await context.close();
});
