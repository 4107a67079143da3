// Ranked games in the page served by a dorb-board of its own (SQLite in a
// scratch folder): the menu's entry finds the page's own board, asks for the
// name, plays one game from the ticket's seed by the test's keys, and the
// board lists it under the name; the player and the sent game are kept in
// local storage, the token only with the player.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const site = process.env.DORB_SITE;
const boardBin = process.env.DORB_BOARD;
// The page holds the board only when built with it (make web WEB_BOARD=on).
const skip = !boardBin || !fs.existsSync(boardBin) ? 'dorb-board is not built'
  : process.env.DORB_WEB_BOARD !== 'on' ? 'the browser build leaves the board out (make web WEB_BOARD=on)' : false;
let work, board, base, browser;

function sql(statement) {
  return execFileSync('python3', ['-c', 'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); '
    + 'r=c.execute(sys.argv[2]).fetchall(); c.commit(); print(r[0][0] if r else "")',
  path.join(work, 'data', 'board.sqlite3'), statement], { encoding: 'utf8' }).trim();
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

before(async () => {
  if (skip) return;
  assert.ok(site, 'DORB_SITE must be set');
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'dorb-ranked-page-'));
  const portFile = path.join(work, 'port');
  board = spawn(boardBin, ['--data', path.join(work, 'data'), '--listen', '127.0.0.1:0', '--port-file', portFile,
    '--site', path.resolve(site), '--rate-address', '100000', '--rate-token', '100000'], { stdio: 'ignore' });
  await until(() => fs.existsSync(portFile) || board.exitCode !== null, 'the board to start');
  assert.equal(board.exitCode, null, 'dorb-board did not start');
  base = `http://127.0.0.1:${fs.readFileSync(portFile, 'utf8').trim()}`;
  browser = await chromium.launch({
    executablePath: process.env.DORB_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (board) board.kill('SIGTERM');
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
  // As if the game had taken its real time.
  sql('UPDATE tickets SET issued_ms = issued_ms - 3600000');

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
