// The board page at /board in headless Chromium, served by a dorb-board of
// its own (SQLite in a scratch folder) with the browser build as its site:
// the boards paged, the player's own place, today's board, and a Watch link
// that plays the entry's replay in the game.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { until, launchChromium, startBoard, stopBoard, ageTickets as ageBoardTickets, call as boardCall } from './helpers.mjs';

const site = process.env.DORB_SITE;
const sim = process.env.DORB_SIM;
const boardBin = process.env.DORB_BOARD;

// Without the server built (its libraries missing), the test says so and skips.
const skip = !boardBin || !fs.existsSync(boardBin) ? 'dorb-board is not built' : false;
let work, board, base, browser;
const problems = [];

const call = (method, route, body, token) => boardCall(board, method, route, body, token);

// One game from the seed, idle after the title: what dorb-sim records.
function idleGame(seed, bestBefore) {
  const keys = path.join(work, 'idle.keys');
  const out = path.join(work, 'idle.replay');
  fs.writeFileSync(keys, '2 F\n3 -\n');
  execFileSync(sim, ['--seed', String(seed), '--frames', '600', '--keys', keys, '--record', out]);
  return fs.readFileSync(out, 'utf8').replace('# best-before 0', `# best-before ${bestBefore}`);
}

// Tickets made older in the store, as if the games had taken their time.
const ageTickets = () => ageBoardTickets(board);

function verdict(run) {
  return until(async () => {
    const { body } = await call('GET', `/api/runs/${run}`);
    return body.status !== 'pending' ? body : null;
  }, `the verdict on run ${run}`);
}

before(async () => {
  if (skip) return;
  assert.ok(site && sim, 'DORB_SITE and DORB_SIM must be set');
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'dorb-board-page-'));
  board = await startBoard(boardBin, site, path.join(work, 'data'));
  base = board.base;
  browser = await launchChromium();
});

after(async () => {
  if (browser) await browser.close();
  await stopBoard(board);
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

test('the board page pages the boards, shows the player\'s place and watches an entry', { skip }, async () => {
  // 22 players on the all-time board, three of them on today's too.
  const players = [];
  const tickets = [];
  for (let i = 0; i < 22; i++) {
    const { status, body } = await call('POST', '/api/players', { name: `PAGE ${String.fromCharCode(65 + i)}` });
    assert.equal(status, 201);
    players.push(body);
    for (const kind of i < 3 ? ['all', 'daily'] : ['all']) {
      tickets.push([body, (await call('POST', '/api/tickets', { board: kind }, body.token)).body]);
    }
  }
  ageTickets();
  const runs = [];
  for (const [i, [p, t]] of tickets.entries()) {
    const { status, body } = await call('POST', '/api/runs', { ticket: t.ticket, replay: idleGame(t.seed, i) }, p.token);
    assert.equal(status, 202, JSON.stringify(body));
    runs.push(body.run);
  }
  for (const run of runs) assert.equal((await verdict(run)).status, 'accepted');

  const context = await browser.newContext();
  const page = await context.newPage();
  page.on('pageerror', (e) => problems.push(`exception: ${e.message}`));
  // A 404 is an answer the page expects from the around-me of a board the
  // player has no game on; any other failed load is a fault.
  page.on('response', (r) => {
    if (r.status() >= 400 && !(r.status() === 404 && /\/around\//.test(r.url()))) problems.push(`${r.status()} ${r.url()}`);
  });
  page.on('console', (m) => {
    if (m.type() === 'error' && !/status of 404/.test(m.text())) problems.push(`console: ${m.text()}`);
  });
  const me = players[21];
  await page.goto(`${base}/board?player=${me.player}`);
  const rows = () => page.locator('#entries tr').count();
  await page.waitForFunction(() => document.querySelectorAll('#entries tr').length === 20);
  await page.waitForFunction(() => document.getElementById('my-rank'));
  // DORB_BOARD_SHOT=FILE keeps a picture of the page to look at.
  if (process.env.DORB_BOARD_SHOT) await page.screenshot({ path: process.env.DORB_BOARD_SHOT });
  assert.equal(await page.locator('#more').isVisible(), true);
  await page.click('#more');
  await page.waitForFunction(() => document.querySelectorAll('#entries tr').length === 22);
  assert.equal(await page.locator('#more').isVisible(), false);
  // The ranks are the API's: all 22 scored the same, so all share rank 1.
  const api = (await call('GET', '/api/boards/all?limit=100')).body.entries;
  const shown = await page.locator('#entries tr').evaluateAll((trs) => trs.map((tr) => ({
    run: Number(tr.dataset.run), rank: Number(tr.cells[0].textContent), name: tr.cells[1].textContent })));
  assert.deepEqual(shown, api.map((e) => ({ run: e.run, rank: e.rank, name: e.name })));
  assert.equal(await page.locator('tr.me').count(), 1);
  assert.equal(await page.textContent('#my-rank'), `Your place: 1 with ${api[0].score}`);

  // Today's board: the three daily games.
  await page.click('#tab-daily');
  await page.waitForFunction(() => document.querySelectorAll('#entries tr').length === 3);
  assert.equal(await page.textContent('#my-rank'), 'You have no game on this board yet.');
  assert.equal(await rows(), 3);

  // Watch: the game opens with the entry's replay in its link and plays it.
  const first = await page.locator('#entries tr').first().getAttribute('data-run');
  const replay = await (await fetch(`${base}/api/runs/${first}/replay`)).text();
  await page.locator('#entries tr').first().locator('a.watch').click();
  await page.waitForURL(/\/#run=/);
  await page.waitForFunction(() => window.dorbTest && window.dorbTest.started);
  await page.evaluate(() => window.dorbTest.started);
  const fragment = new URL(page.url()).hash.slice('#run='.length);
  const unpacked = zlib.inflateRawSync(Buffer.from(fragment.replace(/-/g, '+').replace(/_/g, '/'), 'base64'));
  assert.equal(unpacked.toString('utf8'), replay);
  await page.waitForFunction(() => window.dorbTest.watching());
  assert.equal(await page.evaluate(() => window.dorbTest.sharedRunOpened()), '');
  await context.close();
  assert.deepEqual(problems, []);
});
