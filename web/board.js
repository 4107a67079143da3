// The page's network for the online board: each request the game asks for
// is made with fetch and its answer handed back to the game (board_link.cpp),
// which reads it. Redirects are refused, every request has a time limit, an
// answer is cut off at 4 MiB, and the token goes into the Authorization
// header only. The board's player and sent games live in local storage.
'use strict';

(() => {
  const kTimeLimitMs = 15000;
  const kMostAnswerChars = 4 * 1024 * 1024;
  const kKeys = ['dorb-tumbo-board-player', 'dorb-tumbo-board-games'];

  function answer(id, status, body, retryAfter, failure) {
    Module.ccall('dorb_board_answer', null, ['number', 'number', 'string', 'number', 'string'],
      [id, status, body, retryAfter, failure]);
  }

  async function perform(id, method, url, body, token) {
    const headers = { Accept: 'application/json' };
    if (method === 'POST') headers['Content-Type'] = 'application/json';
    if (token) headers.Authorization = `Bearer ${token}`;
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(), kTimeLimitMs);
    try {
      const res = await fetch(url, {
        method, headers, body: method === 'POST' ? body : undefined,
        redirect: 'error', cache: 'no-store', credentials: 'omit', signal: controller.signal,
      });
      const text = await res.text();
      if (text.length > kMostAnswerChars) {
        answer(id, 0, '', 0, "the board's answer is too long");
        return;
      }
      const retry = parseInt(res.headers.get('Retry-After') || '0', 10);
      answer(id, res.status, text, Number.isFinite(retry) && retry > 0 ? retry : 0, '');
    } catch (e) {
      answer(id, 0, '', 0, controller.signal.aborted ? 'the board did not answer in time'
        : 'the board does not answer');
    } finally {
      clearTimeout(timer);
    }
  }

  function load(what) {
    try {
      return localStorage.getItem(kKeys[what]);
    } catch (e) {
      return null; // storage switched off: nothing kept
    }
  }

  function store(what, text) {
    try {
      localStorage.setItem(kKeys[what], text);
      return true;
    } catch (e) {
      return false; // storage full or switched off: kept for this visit only
    }
  }

  // The server that serves the page is a board when it answers /api/health.
  // known: this origin's board already holds the player or a game kept
  // here; when it does not answer (offline, the page from the offline
  // copy) it is still taken as the board, so the game's queue waits for it
  // and is sent when it is back. A server that answers as no board is none.
  async function findOwnBoard(known) {
    let answered = false;
    let board = false;
    try {
      const res = await fetch('api/health', { redirect: 'error', cache: 'no-store', credentials: 'omit',
        signal: AbortSignal.timeout(kTimeLimitMs) });
      answered = true;
      const health = res.ok ? await res.json() : null;
      board = !!health && health.status === 'ok';
    } catch (e) {
      // No answer, or not JSON: a board only if known.
    }
    if (board || (known && !answered)) Module._dorb_board_same_origin(1);
  }

  window.dorbBoard = { perform, load, store, findOwnBoard };
})();
