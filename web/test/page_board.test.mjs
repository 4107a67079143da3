// The online board in the page served by a dorb-board of its own (SQLite in
// a scratch folder, loopback only), in headless Chromium: a ranked game
// finished while the server is down waits in the page's queue, survives a
// reload from the offline copy and is sent once when the server is back;
// the board's pages in the hall show what the board holds and watch another
// player's entry; a pad alone drives the name entry and the board's pages,
// and a refused game shows the board's whole reason.
// What the player sees is read from the board layer's shown texts
// (dorb_board_shown) and from the canvas; what the board holds from its
// database and its API. DORB_WEB_SHOTS=DIR keeps the screens at 3x as PNG.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { readPngRgb, pngOf, until, launchChromium, startBoard as startBoardServer, stopBoard, sql, ageTickets, call }
  from './helpers.mjs';

const site = process.env.DORB_SITE;
const sim = process.env.DORB_SIM;
const boardBin = process.env.DORB_BOARD;
const shots = process.env.DORB_WEB_SHOTS;
const skip = !boardBin || !fs.existsSync(boardBin) ? 'dorb-board is not built'
  : process.env.DORB_WEB_BOARD !== 'on' ? 'the browser build leaves the board out (make web WEB_BOARD=off)' : false;
const kWidth = 290;
const kHeight = 230;
let work, browser;
const problems = [];

// ---- the board's server ------------------------------------------------------

// This test's own board serving the page; port: the one it had before a restart.
const startBoard = (data, port = 0) => startBoardServer(boardBin, site, data, port);

// One game from the seed, idle after the title, as dorb-sim records it;
// each one's best-before line differs, so no two games have the same bytes
// (the day's games share a seed).
let gamesMade = 0;
function idleGame(seed, frames = 600) {
  const keys = path.join(work, 'idle.keys');
  const out = path.join(work, `idle-${seed}.replay`);
  fs.writeFileSync(keys, '2 F\n3 -\n');
  execFileSync(sim, ['--seed', String(seed), '--frames', String(frames), '--keys', keys, '--record', out]);
  return fs.readFileSync(out, 'utf8').replace('# best-before 0', `# best-before ${++gamesMade}`);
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

// The screen at three times its size, pixel for pixel.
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
  browser = await launchChromium();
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
  assert.equal(offline.yours, 'YOURS  WAITING FOR THE BOARD');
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
  assert.equal(online.yours, 'YOURS  ON THE BOARD  PLACE 1');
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

// The page's player planted as the page keeps it, before the page loads.
async function contextWithPlayer(player, options = {}) {
  const context = await browser.newContext(options);
  await context.addInitScript((kept) => {
    if (!localStorage.getItem('dorb-tumbo-board-player')) localStorage.setItem('dorb-tumbo-board-player', kept);
  }, JSON.stringify({ players: [{ board: '', player: player.player, name: player.name, token: player.token }] }));
  return context;
}

test('the board\'s pages in the hall show what the board holds, all time, today and around me, and Watch plays another player\'s entry', { skip }, async (t) => {
  const board = await startBoard(path.join(work, 'pages'));
  t.after(() => stopBoard(board));
  // Three other players, two of them on today's board too, and the page's own.
  const others = [];
  for (const [name, kinds] of [['RIVAL 1', ['all', 'daily']], ['RIVAL 2', ['all']], ['RIVAL 3', ['all', 'daily']]]) {
    others.push(await playerWithGame(board, name, kinds));
  }
  const me = await playerWithGame(board, 'PAGE ME', ['all']);
  const today = new Date().toISOString().slice(0, 10);
  const all = apiRows((await call(board, 'GET', '/api/boards/all?limit=7')).body.entries);
  const daily = apiRows((await call(board, 'GET', `/api/boards/daily/${today}?limit=7`)).body.entries);
  const around = apiRows((await call(board, 'GET', `/api/boards/all/around/${me.player}?limit=7`)).body.entries);
  assert.equal(all.length, 4);
  assert.equal(daily.length, 2);
  assert.ok(around.some((r) => r.name === 'PAGE ME'), JSON.stringify(around));

  const context = await contextWithPlayer(me);
  const page = await openPage(context, `${board.base}/?step=manual`);
  await untilShown(page, (s) => s.hasBoard && s.player === 'PAGE ME', 'the kept player of the page\'s board');
  await choose(page, 'board');
  const views = [['BOARD  ALL TIME', all, 'board-all-time'], ['BOARD  TODAY', daily, 'board-today'],
    ['BOARD  AROUND ME', around, 'board-around-me']];
  for (const [i, [title, rows, name]] of views.entries()) {
    if (i) await page.keyboard.press('ArrowRight');
    const s = await untilShown(page, (v) => v.pageOpen && v.title === title && v.line === '', title);
    assert.deepEqual(s.rows.map(({ mine, ...row }) => row), rows, title);
    // The page's own entries, and only they, stand on a band (seen in the
    // left margin of each row, where no text is drawn).
    const screen = Buffer.from(await page.evaluate(() => window.dorbTest.screenRgbBase64()), 'base64');
    for (const [r, row] of s.rows.entries()) {
      assert.equal(row.mine, row.name === 'PAGE ME', `${title}: ${row.name}`);
      const at = ((34 + r * 22 + 5) * kWidth + 2) * 3;
      const banded = screen[at] === 0x3f && screen[at + 1] === 0x3f && screen[at + 2] === 0x74;
      assert.equal(banded, row.mine, `${title}: ${row.name} on a band`);
    }
    await shot(page, name);
  }
  // Round to all time again; down to another player's entry, and watch it.
  await page.keyboard.press('ArrowRight');
  await untilShown(page, (v) => v.title === 'BOARD  ALL TIME' && v.line === '', 'all time again');
  const target = all.findIndex((r) => r.name === 'RIVAL 3');
  for (let i = 0; i < target; i++) await page.keyboard.press('ArrowDown');
  assert.equal((await shown(page)).chosen, target);
  await page.keyboard.press('Enter');
  await until(() => page.evaluate(() => window.dorbTest.watching()), 'the entry to be watched');
  assert.equal((await shown(page)).pageOpen, false);

  // The watched run is RIVAL 3's replay: after n steps the page shows its
  // frame n + 1 (a watch starts on its first frame) as dorb-sim draws it,
  // but for the REPLAY mark in the top right corner.
  const replay = (await call(board, 'GET', `/api/runs/${all[target].run}/replay`)).body;
  const file = path.join(work, 'watched.replay');
  fs.writeFileSync(file, replay);
  const seed = /^# seed (\d+)$/m.exec(replay)[1];
  const frames = [30, 200, 400];
  execFileSync(sim, ['--seed', seed, '--frames', '401', '--keys', file, '--png', path.join(work, 'watched'),
    '--png-frames', frames.map((f) => f + 1).join(',')]);
  const screens = await page.evaluate((list) => window.dorbTest.runScript([], 400, list), frames);
  const inMark = (x, y) => x >= 222 && y < 28;
  for (const f of frames) {
    const got = Buffer.from(screens[f], 'base64');
    const expected = readPngRgb(path.join(work, 'watched', `frame-${String(f + 1).padStart(5, '0')}.png`)).rgb;
    let outside = 0, inside = 0;
    for (let i = 0; i < got.length; i += 3) {
      if (got[i] === expected[i] && got[i + 1] === expected[i + 1] && got[i + 2] === expected[i + 2]) continue;
      if (inMark((i / 3) % kWidth, Math.floor(i / 3 / kWidth))) inside++;
      else outside++;
    }
    assert.equal(outside, 0, `watched frame ${f}: ${outside} pixels differ from dorb-sim's frame ${f + 1}`);
    assert.ok(inside > 500, `watched frame ${f}: the REPLAY mark is drawn`);
  }
  await shot(page, 'watching', screens[400]);
  assert.notEqual(screens[200], screens[400], 'the watched run moves');
  assert.equal((await state(page)).frames, 0, 'the live game stood still');
  await context.close();
});

test('a pad alone: the menu\'s ranked game, the name entry (a name taken, another given), the refusal shown with its reason, and the board\'s pages', { skip }, async (t) => {
  const board = await startBoard(path.join(work, 'pad'));
  t.after(() => stopBoard(board));
  await playerWithGame(board, 'BAA');
  await playerWithGame(board, 'RIVAL 9');
  const context = await browser.newContext();
  // A standard pad whose readings the test sets; each setting is read at once.
  await context.addInitScript(() => {
    window.fakePads = [];
    navigator.getGamepads = () => window.fakePads;
  });
  const page = await openPage(context, `${board.base}/?step=manual`);
  const setPad = (buttons) => page.evaluate((down) => {
    const list = Array.from({ length: 17 }, (_, b) => ({ pressed: down.includes(b), value: 0 }));
    window.fakePads[0] = { index: 0, id: 'Test pad', mapping: 'standard', connected: true, buttons: list, axes: [0, 0, 0, 0] };
    window.dispatchEvent(new Event('gamepadconnected'));
  }, buttons);
  const kA = 0, kB = 1, kStart = 9, kUp = 12, kDown = 13, kLeft = 14, kRight = 15;
  const press = async (button, times = 1) => {
    for (let i = 0; i < times; i++) {
      await setPad([button]);
      await setPad([]);
    }
  };
  const focused = () => page.evaluate(() => document.activeElement.dataset.act);
  // Start opens the menu; the D-pad goes down to an entry and A takes it.
  const fromMenu = async (entry) => {
    await press(kStart);
    await page.waitForFunction(() => !document.getElementById('menu').hidden);
    for (let i = 0; i < 12 && (await focused()) !== entry; i++) await press(kDown);
    assert.equal(await focused(), entry);
    await press(kA);
    await page.waitForFunction(() => document.getElementById('menu').hidden);
  };
  await setPad([]);

  await fromMenu('ranked');
  let s = await untilShown(page, (v) => v.nameOpen, 'the name entry');
  assert.equal(s.name, 'A.........');
  // B, A, A: up a letter at each of the first three, A to move on; then
  // right to END and A.
  await press(kUp);
  await press(kA);
  for (let i = 0; i < 2; i++) {
    await press(kUp);
    await press(kA);
  }
  s = await shown(page);
  assert.equal(s.name, 'BAA.......');
  assert.equal(s.cursor, 3);
  await press(kRight, 7);
  assert.equal((await shown(page)).cursor, 10);
  await press(kA);
  // Taken: asked again, with the reason and the name offered.
  s = await untilShown(page, (v) => v.nameOpen && v.nameProblem !== '', 'the name asked again');
  assert.equal(s.nameProblem, 'NAME TAKEN, ANOTHER PLEASE');
  assert.equal(s.name, 'BAA.......');
  await shot(page, 'name-taken');
  await press(kRight, 2);
  await press(kUp);
  assert.equal((await shown(page)).name, 'BAB.......');
  await press(kRight, 8);
  await press(kA);
  s = await untilShown(page, (v) => !v.nameOpen && v.player === 'BAB', 'the player registered');
  assert.equal(sql(board, "SELECT COUNT(*) FROM players WHERE name = 'BAB'"), '1');
  await until(() => sql(board, 'SELECT COUNT(*) FROM tickets') === '3', 'the ranked game\'s ticket');
  await untilShown(page, (v) => v.news === 'RANKED GAME FIRE TO START', 'the ranked game');

  // Sent at once, sooner than its frames could have been played: the board
  // refuses it, and the game over says so with the board's reason.
  assert.ok(await playToGameOver(page), 'the game reached its game over');
  s = await untilShown(page, (v) => v.over === 'REFUSED', 'the refusal');
  // The whole reason, each line cut at a blank.
  const frames = /^# frames (\d+)$/m.exec(sql(board, "SELECT replay FROM runs WHERE status = 'refused'"))[1];
  assert.deepEqual(s.overReason, ['SENT SOONER AFTER ITS TICKET', `THAN ITS ${frames} FRAMES TAKE TO`, 'PLAY']);
  assert.equal(sql(board, "SELECT status FROM runs WHERE player = (SELECT id FROM players WHERE name = 'BAB')"), 'refused');
  await shot(page, 'status-refused');

  // The board's pages: right to today, left back, down a row, B leaves;
  // opened again, A on a row watches it.
  await fromMenu('board');
  await untilShown(page, (v) => v.pageOpen && v.title === 'BOARD  ALL TIME' && v.rows.length === 2, 'all time');
  await press(kRight);
  await untilShown(page, (v) => v.title === 'BOARD  TODAY' && v.line !== 'ASKING THE BOARD', 'today');
  await press(kLeft);
  s = await untilShown(page, (v) => v.title === 'BOARD  ALL TIME' && v.rows.length === 2, 'all time again');
  assert.equal(s.chosen, 0);
  await press(kDown);
  assert.equal((await shown(page)).chosen, 1);
  await press(kB);
  assert.equal((await shown(page)).pageOpen, false);
  await fromMenu('board');
  s = await untilShown(page, (v) => v.pageOpen && v.rows.length === 2, 'the board page again');
  await press(kDown);
  await press(kA);
  await until(() => page.evaluate(() => window.dorbTest.watching()), 'the entry chosen by pad to be watched');
  await context.close();
});

test('no page of the board\'s tests threw', { skip }, () => {
  assert.deepEqual(problems, []);
});
