// Ranked games in the page served by a dorb-board of its own (SQLite in a
// scratch folder): the menu's entry finds the page's own board, asks for the
// name, plays one game from the ticket's seed by the test's keys, and the
// board lists it under the name; the player and the sent game are kept in
// local storage, the token only with the player.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { until, launchChromium, startBoard, stopBoard, sql as boardSql, ageTickets } from './helpers.mjs';

const site = process.env.DORB_SITE;
const boardBin = process.env.DORB_BOARD;
// The page holds the board only when built with it (not make web WEB_BOARD=off).
const skip = !boardBin || !fs.existsSync(boardBin) ? 'dorb-board is not built'
  : process.env.DORB_WEB_BOARD !== 'on' ? 'the browser build leaves the board out (make web WEB_BOARD=off)' : false;
let work, board, base, browser;
const sql = (statement) => boardSql(board, statement);

before(async () => {
  if (skip) return;
  assert.ok(site, 'DORB_SITE must be set');
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'dorb-ranked-page-'));
  board = await startBoard(boardBin, site, path.join(work, 'data'));
  base = board.base;
  browser = await launchChromium();
});

after(async () => {
  if (browser) await browser.close();
  await stopBoard(board);
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

test('a ranked game in the page reaches the page\'s own board under the name typed', { skip }, async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(`exception: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  await page.goto(`${base}/?step=manual`);
  await page.waitForFunction(() => window.dorbTest && window.dorbTest.started);
  await page.evaluate(() => window.dorbTest.started);

  // The menu's "Ranked game": no board is set, the page's server is one.
  await page.evaluate(() => Module.ccall('dorb_choose', 'string', ['string'], ['ranked']));
  await page.waitForFunction(() => window.dorbTest.state().hallOpen === true);
  await page.keyboard.type('PIA');
  for (let i = 0; i < 7; i++) await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Enter');
  await until(() => sql('SELECT COUNT(*) FROM tickets') === '1', 'the ticket');
  await page.waitForFunction(() => window.dorbTest.state().hallOpen === false);
  ageTickets(board);

  // Fire on the title, then nothing until the enemies end the game.
  await page.evaluate(() => window.dorbTest.runScript(
    [{ frame: 2, kind: 'keys', keys: 'F' }, { frame: 3, kind: 'keys', keys: '' }], 3000));
  const entry = await until(async () => {
    const res = await fetch(`${base}/api/boards/all`);
    const { entries } = await res.json();
    return entries.length ? entries[0] : null;
  }, 'the board to list the game');
  assert.equal(entry.name, 'PIA');
  assert.equal(sql('SELECT seed FROM runs'), sql('SELECT seed FROM tickets'));

  // Kept in local storage: the player with the token, the game without it.
  const kept = await until(() => page.evaluate(() => {
    const games = localStorage.getItem('dorb-tumbo-board-games') || '';
    return games.includes('"accepted"') ? { games, player: localStorage.getItem('dorb-tumbo-board-player') } : null;
  }), 'the verdict kept in the page');
  const token = JSON.parse(kept.player).players[0].token;
  assert.ok(token.length >= 32);
  assert.ok(!kept.games.includes(token));
  assert.ok(!sql('SELECT replay FROM runs').includes(token));
  await context.close();
  assert.deepEqual(problems, []);
});
