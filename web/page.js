// The page around the game: fitting the screen to the window by whole
// factors, full screen, the Esc menu and the About box as HTML overlays, the
// touch pad, game pads, the screen kept awake while playing, the offline
// copy (service worker), the best score in the browser's storage, and the
// hooks the browser test drives. The game, its keys and its pacing live in
// dorb.js.

(() => {
  'use strict';

  const params = new URLSearchParams(location.search);
  const manualStepping = params.get('step') === 'manual';
  const gameArguments = [];
  if (/^\d{1,19}$/.test(params.get('seed') || '')) gameArguments.push('--seed', params.get('seed'));
  if (manualStepping) gameArguments.push('--manual');
  // Stepped by the tests, a game over enters the hall at once, as dorb-sim
  // does, unless the initials entry is asked for.
  if (manualStepping && params.get('initials') === 'ask') gameArguments.push('--ask-initials');

  let startedResolve;
  let sharedRunOpened = Promise.resolve('');
  const started = new Promise((resolve) => { startedResolve = resolve; });

  // emscripten's module settings, read by dorb.js when it loads.
  window.Module = {
    arguments: gameArguments,
    postRun: [() => { window.dorbTest.readyAtMs = performance.now(); sharedRunOpened = openSharedRun(); startedResolve(); }],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  // The build this page belongs to; the service worker keeps its files
  // under the same name.
  const kBuild = '@BUILD@';
  const kBestScoreKey = 'dorb-tumbo-zuziva/Hiscore.dat';
  const kSettingsKey = 'dorb-tumbo-zuziva/settings.ini';
  const kBestRunKey = 'dorb-tumbo-zuziva/Best.replay';
  // The hall of fame's files ("Hall.dat" and a replay an entry), each under this and its name.
  const kHallPrefix = 'dorb-tumbo-zuziva/hall/';
  // A shared run travels in the link's fragment: #run= and the replay's
  // text, deflated and base64url-encoded. Unpacked, it may be no larger
  // than the game's cap on a replay.
  const kRunFragment = '#run=';
  const kMostRunBytes = 2 * 1024 * 1024;
  const kCreditIntervalMs = 11000;
  // The room a side of touch controls takes beside the picture, in CSS pixels.
  const kSideControlsWidth = 170;
  const $ = (id) => document.getElementById(id);

  const canvas = $('screen');
  const context = canvas.getContext('2d', { alpha: false });
  // The game sets the canvas to its screen's size as it starts.
  const screenWidth = () => canvas.width;
  const screenHeight = () => canvas.height;

  // What the game shows and the tests read (dorb_state in main.cpp).
  function gameState() { return JSON.parse(Module.ccall('dorb_state', 'string', [], [])); }
  function choose(name) { return Module.ccall('dorb_choose', 'string', ['string'], [name]); }

  // ---- the screen ------------------------------------------------------------

  // The largest whole factor of device pixels that fits the stage, so every
  // game pixel is a square of the same size.
  // With the touch controls shown on a wide screen, they stand beside the
  // picture (body.beside), which then takes the stage's whole height.
  function fitScreen() {
    const stage = $('stage');
    const dpr = window.devicePixelRatio || 1;
    const touch = !$('touch').hidden;
    const beside = touch && window.innerWidth > window.innerHeight;
    document.body.classList.toggle('beside', beside);
    const controls = beside ? 2 * kSideControlsWidth : 0;
    const factor = Math.max(1, Math.floor(Math.min(
      ((stage.clientWidth - controls) * dpr) / screenWidth(), (stage.clientHeight * dpr) / screenHeight())));
    canvas.style.width = `${(screenWidth() * factor) / dpr}px`;
    canvas.style.height = `${(screenHeight() * factor) / dpr}px`;
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else document.documentElement.requestFullscreen().catch(() => {});
  }

  // ---- the best score --------------------------------------------------------

  // The stored line holds the bytes of a Hiscore.dat file, base64-encoded.
  function loadBestBytes() {
    try {
      const binary = atob(localStorage.getItem(kBestScoreKey) || '');
      return Uint8Array.from(binary, (c) => c.charCodeAt(0));
    } catch (e) {
      return new Uint8Array(0); // unreadable storage or text: damaged means 0
    }
  }

  function storeBestBytes(bytes) {
    try {
      localStorage.setItem(kBestScoreKey, btoa(String.fromCharCode(...bytes)));
    } catch (e) {
      // Storage full or switched off: the game goes on with the score in memory.
    }
  }

  // The run that set the best score, kept as its replay's text.
  function loadBestRun() {
    try {
      return localStorage.getItem(kBestRunKey) || '';
    } catch (e) {
      return '';
    }
  }

  function storeBestRun(text) {
    try {
      if (text) localStorage.setItem(kBestRunKey, text);
      else localStorage.removeItem(kBestRunKey);
    } catch (e) {
      // Storage full: no run kept; the kept score is not the run's, so none is shown.
      try { localStorage.removeItem(kBestRunKey); } catch (e2) { /* storage switched off */ }
    }
  }

  // ---- the hall of fame --------------------------------------------------------

  // A stored file's text: null when there is none, undefined when the
  // storage cannot be read (switched off), which the hall reports.
  function hallRead(name) {
    try {
      return localStorage.getItem(kHallPrefix + name);
    } catch (e) {
      return undefined;
    }
  }

  function hallWrite(name, text) {
    try {
      localStorage.setItem(kHallPrefix + name, text);
      return true;
    } catch (e) {
      return false; // storage full or switched off: the hall says it was not saved
    }
  }

  function hallRemove(name) {
    try { localStorage.removeItem(kHallPrefix + name); } catch (e) { /* storage switched off */ }
  }

  function hallNames(prefix) {
    const names = [];
    try {
      for (let i = 0; i < localStorage.length; i++) {
        const key = localStorage.key(i);
        if (key && key.startsWith(kHallPrefix + prefix)) names.push(key.slice(kHallPrefix.length));
      }
    } catch (e) { /* storage switched off: nothing listed */ }
    return names.join('\n');
  }

  // ---- shared runs -----------------------------------------------------------

  let noticeTimer = 0;
  function notice(text) {
    $('notice').textContent = text;
    $('notice').hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => { $('notice').hidden = true; }, 8000);
  }

  async function packRun(text) {
    const stream = new Blob([text]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    const bytes = new Uint8Array(await new Response(stream).arrayBuffer());
    let binary = '';
    for (const b of bytes) binary += String.fromCharCode(b);
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  // The link's text, or null when it is not base64url, not deflated or unpacks
  // to more than kMostRunBytes (read piece by piece, never all at once).
  async function unpackRun(packed) {
    try {
      if (!/^[A-Za-z0-9_-]*$/.test(packed) || packed.length > kMostRunBytes) return null;
      const binary = atob(packed.replace(/-/g, '+').replace(/_/g, '/'));
      const bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
      const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
      const parts = [];
      let size = 0;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        size += value.length;
        if (size > kMostRunBytes) { reader.cancel().catch(() => {}); return null; }
        parts.push(value);
      }
      return new TextDecoder('utf-8', { fatal: true }).decode(await new Blob(parts).arrayBuffer());
    } catch (e) {
      return null;
    }
  }

  function watch(text) {
    return Module.ccall('dorb_watch', 'string', ['string'], [text]);
  }

  async function shareRun() {
    const text = Module.ccall('dorb_best_run', 'string', [], []);
    if (!text) { notice('No best run to share yet: set a best score first.'); return ''; }
    const link = location.origin + location.pathname + location.search + kRunFragment + await packRun(text);
    history.replaceState(null, '', link);
    try { await navigator.clipboard.writeText(link); } catch (e) { /* no clipboard: the address bar has it */ }
    notice(`Link to your best run (${link.length} characters) copied and in the address bar.`);
    return link;
  }

  // A link with a run plays it as the page opens; a damaged or foreign one
  // says so and plays nothing.
  async function openSharedRun() {
    if (!location.hash.startsWith(kRunFragment)) return '';
    const text = await unpackRun(location.hash.slice(kRunFragment.length));
    const why = text === null ? 'the link is damaged' : watch(text);
    notice(why ? `This link's run cannot be played: ${why}.` : 'Watching a shared run: fire x4, P pauses, Esc ends.');
    return why;
  }

  // ---- the settings ----------------------------------------------------------

  // The settings file's text, as the desktop keeps it in settings.ini.
  function loadSettings() {
    try {
      return localStorage.getItem(kSettingsKey);
    } catch (e) {
      return null; // storage switched off: the defaults
    }
  }

  function storeSettings(text) {
    try {
      localStorage.setItem(kSettingsKey, text);
      return true;
    } catch (e) {
      return false; // storage full or switched off: kept for this visit only
    }
  }

  // ---- overlays --------------------------------------------------------------

  let openOverlay = null; // 'menu', 'about' or null
  let creditIndex = 0;
  let creditTimer = 0;

  function showOverlay(name) {
    const wasOpen = openOverlay !== null;
    openOverlay = name;
    $('menu').hidden = name !== 'menu';
    $('about').hidden = name !== 'about';
    if (!wasOpen) Module._dorb_overlay_opened();
  }

  function closeOverlay() {
    if (openOverlay === null) return;
    if (openOverlay === 'about') clearInterval(creditTimer);
    openOverlay = null;
    $('menu').hidden = true;
    $('about').hidden = true;
    canvas.focus({ preventScroll: true });
    Module._dorb_overlay_closed();
  }

  // The session's entries (their labels with '&' before the letter that
  // chooses them) and the page's own "Share run".
  function menuEntries() {
    const lines = Module.ccall('dorb_menu', 'string', [], []).split('\n').filter((l) => l);
    const entries = lines.map((line) => {
      const [act, label, enabled, checked] = line.split('|');
      return { act, label, enabled: enabled === '1', checked: checked === '1' };
    });
    // "Share run" follows "Watch best run" and keeps its H, so the hall of
    // fame is chosen here by its F.
    for (const e of entries) if (e.act === 'hall') e.label = 'Hall o&f fame';
    const share = { act: 'share', label: 'S&hare run', enabled: true, checked: false };
    const watchAt = entries.findIndex((e) => e.act === 'watch');
    entries.splice(watchAt < 0 ? entries.length : watchAt + 1, 0, share);
    return entries;
  }

  let mnemonics = {};

  function openMenu() {
    const box = $('menu').querySelector('.box');
    box.textContent = '';
    mnemonics = {};
    for (const e of menuEntries()) {
      const button = document.createElement('button');
      button.type = 'button';
      button.setAttribute('role', 'menuitem');
      button.dataset.act = e.act;
      const at = e.label.indexOf('&');
      const letter = e.label[at + 1];
      button.append(e.label.slice(0, at));
      const u = document.createElement('u');
      u.textContent = letter;
      button.append(u, e.label.slice(at + 2));
      if (e.act === 'pause') button.setAttribute('aria-pressed', e.checked ? 'true' : 'false');
      button.disabled = !e.enabled;
      button.addEventListener('click', () => menuAction(e.act));
      mnemonics[letter.toLowerCase()] = e.act;
      box.appendChild(button);
    }
    showOverlay('menu');
    $('menu').querySelector('button').focus();
  }

  function menuAction(act) {
    if (act === 'about') { openAbout(); return; }
    closeOverlay();
    if (act === 'share') { shareRun(); return; }
    const why = choose(act);
    if (why) notice(`The best run cannot be played: ${why}.`);
  }

  function gameText(pointer) { return Module.UTF8ToString(pointer); }

  function showCredit(index) {
    const field = (f) => gameText(Module._dorb_credit_field(index, f));
    $('credit-name').textContent = field(0);
    $('credit-nick').textContent = field(1);
    $('credit-message').textContent = field(2);
    const anchor = $('credit-link');
    anchor.textContent = field(3);
    // Only web addresses become links (the game says which).
    const web = field(4);
    if (web) anchor.href = web;
    else anchor.removeAttribute('href');
  }

  function nextCredit() {
    creditIndex = (creditIndex + 1) % Module._dorb_credits_shown();
    showCredit(creditIndex);
  }

  function restartCreditTimer() {
    clearInterval(creditTimer);
    creditTimer = setInterval(nextCredit, kCreditIntervalMs);
  }

  function openAbout() {
    creditIndex = Number(choose('about')); // pauses the game
    const memo = $('memo');
    memo.textContent = '';
    for (let i = 0; i < 5; i++) {
      const line = document.createElement('div');
      line.textContent = gameText(Module._dorb_memo_line(i));
      memo.appendChild(line);
    }
    showCredit(creditIndex);
    restartCreditTimer();
    $('poke-address').maxLength = Module._dorb_poke_address_length();
    $('poke-value').maxLength = Module._dorb_poke_value_length();
    $('poke-error').textContent = '';
    showOverlay('about');
    $('poke-address').focus();
  }

  function pokeOk() {
    const error = Module.ccall('dorb_apply_poke', 'string', ['string', 'string'],
      [$('poke-address').value, $('poke-value').value]);
    if (error) {
      $('poke-error').textContent = error; // the box stays open
      return;
    }
    closeOverlay();
  }

  // The boxes show and hold upper case, as typed or pasted.
  function keepUpperCase(input) {
    const { selectionStart, selectionEnd } = input;
    const upper = input.value.toUpperCase();
    if (upper !== input.value) {
      input.value = upper;
      input.setSelectionRange(selectionStart, selectionEnd);
    }
  }

  function wireOverlays() {
    $('menu').addEventListener('click', (e) => { if (e.target === $('menu')) closeOverlay(); });
    $('menu').addEventListener('keydown', (e) => {
      const items = [...$('menu').querySelectorAll('button')];
      const at = items.indexOf(document.activeElement);
      const mnemonic = mnemonics[e.key.toLowerCase()];
      if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
        const step = e.key === 'ArrowDown' ? 1 : items.length - 1;
        items[(Math.max(at, 0) + step) % items.length].focus();
        e.preventDefault();
      } else if (mnemonic && !e.ctrlKey && !e.altKey && !e.metaKey) {
        e.preventDefault();
        menuAction(mnemonic);
      }
    });
    $('about-close').addEventListener('click', closeOverlay);
    $('credit-next').addEventListener('click', () => { nextCredit(); restartCreditTimer(); });
    $('poke-ok').addEventListener('click', pokeOk);
    const address = $('poke-address');
    // Typed characters pass the address box's key filter; pasted text does not
    // go through it, as in the desktop dialog.
    address.addEventListener('beforeinput', (e) => {
      if (e.inputType !== 'insertText' || !e.data) return;
      for (const ch of e.data) {
        if (!Module._dorb_poke_key_allowed(ch.codePointAt(0))) { e.preventDefault(); return; }
      }
    });
    address.addEventListener('input', () => keepUpperCase(address));
    $('poke-value').addEventListener('input', () => keepUpperCase($('poke-value')));
    $('menu-button').addEventListener('click', () => { if (openOverlay === null) openMenu(); });
    // A click or tap on the options screen or the hall's, drawn on the canvas, in its pixels.
    canvas.addEventListener('pointerdown', (e) => {
      if (!Module._dorb_state) return;
      const shown = gameState();
      if (!shown.optionsOpen && !shown.hallOpen) return;
      e.preventDefault();
      const r = canvas.getBoundingClientRect();
      Module._dorb_tap(e.clientX - r.left, e.clientY - r.top, r.width, r.height);
    });
    $('fullscreen-button').addEventListener('click', toggleFullScreen);
    if (!document.fullscreenEnabled) $('fullscreen-button').hidden = true;
  }

  function showPauseState(paused, away) {
    const badge = $('pause-badge');
    badge.hidden = !paused && !away;
    badge.textContent = away ? 'Paused while the page is in the background'
      : 'Paused \u2014 Esc, then Pause, to go on';
    updateWakeLock();
  }

  // ---- the screen kept awake -------------------------------------------------

  // While the game runs in a shown tab the screen stays on; paused, in the
  // menu or hidden, the lock is let go. Browsers drop the lock themselves
  // when the tab is hidden, so it is asked for again when play goes on.
  const wake = { wanted: false, held: false, sentinel: null };

  async function updateWakeLock() {
    const wanted = !document.hidden && typeof Module._dorb_state === 'function' && gameState().running;
    wake.wanted = wanted;
    if (wanted && !wake.sentinel && navigator.wakeLock) {
      try {
        const sentinel = await navigator.wakeLock.request('screen');
        if (!wake.wanted) { sentinel.release(); return; }
        wake.sentinel = sentinel;
        wake.held = true;
        sentinel.addEventListener('release', () => { wake.sentinel = null; wake.held = false; });
      } catch (e) {
        // Refused (battery saver, no permission): the screen may dim.
      }
    } else if (!wanted && wake.sentinel) {
      const sentinel = wake.sentinel;
      wake.sentinel = null;
      wake.held = false;
      sentinel.release().catch(() => {});
    }
  }

  // ---- game pads -------------------------------------------------------------

  // Pads through the Gamepad API's standard layout, as on the desktop: each
  // read is handed to the game, which finds the presses and the moves and
  // says what the page's menu is to do with them (menuStep). Any number of
  // pads, plugged in and pulled out at any time. A pad without the standard
  // layout is not guessed at.
  const padsSeen = new Set();
  const padsRefused = new Set();
  let padPoll = 0;

  function buttonDown(pad, i) {
    const b = pad.buttons[i];
    return !!b && (b.pressed || b.value > 0.5);
  }

  // A pad's step in the open menu: 1 up, 2 down, 3 choose, 4 close; in the
  // About box only closing.
  function menuStep(step) {
    if (openOverlay === 'menu') {
      const items = [...$('menu').querySelectorAll('button:not([disabled])')];
      const at = Math.max(items.indexOf(document.activeElement), 0);
      if (step === 1) items[(at + items.length - 1) % items.length].focus();
      if (step === 2) items[(at + 1) % items.length].focus();
      if (step === 3) { if (items.includes(document.activeElement)) document.activeElement.click(); }
      else if (step === 4) closeOverlay();
    } else if (openOverlay !== null && step === 4) {
      closeOverlay();
    }
  }

  function readPads() {
    const pads = navigator.getGamepads ? [...navigator.getGamepads()] : [];
    const seen = new Set();
    for (const pad of pads) {
      if (!pad || pad.connected === false) continue;
      if (pad.mapping !== 'standard') {
        if (!padsRefused.has(pad.id)) {
          padsRefused.add(pad.id);
          notice(`The pad "${pad.id}" has no standard button layout: it is not supported.`);
        }
        continue;
      }
      seen.add(pad.index);
      let bits = 0;
      for (let i = 0; i < Math.min(pad.buttons.length, 32); i++) if (buttonDown(pad, i)) bits |= 1 << i;
      const axis = (i) => Math.max(-32768, Math.min(32767, Math.round((pad.axes[i] || 0) * 32767)));
      Module._dorb_pad_reading(pad.index, bits, axis(0), axis(1));
    }
    for (const index of [...padsSeen]) if (!seen.has(index)) Module._dorb_pad_gone(index);
    padsSeen.clear();
    for (const index of seen) padsSeen.add(index);
    // Read every 16 ms while a pad is there; otherwise only look now and then.
    const wanted = padsSeen.size > 0;
    if (wanted && !padPoll) padPoll = setInterval(readPads, 16);
    if (!wanted && padPoll) { clearInterval(padPoll); padPoll = 0; }
  }

  function wirePads() {
    if (!navigator.getGamepads) return;
    window.addEventListener('gamepadconnected', readPads);
    window.addEventListener('gamepaddisconnected', readPads);
    setInterval(() => { if (!padPoll) readPads(); }, 1000);
  }

  // ---- the offline copy ------------------------------------------------------

  // After one visit the service worker keeps this build's files, so the game
  // loads and plays with no network; a new build is taken whole on a later
  // visit, never mixed with the old one.
  function registerOfflineCopy() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch(() => { /* no offline copy this time */ });
  }

  // ---- touch pad -------------------------------------------------------------

  const kLeft = 1, kRight = 2, kUp = 4, kDown = 8, kFire = 16;
  let padMask = 0;
  let fireHeld = false;

  function sendTouchKeys() {
    Module._dorb_set_touch_keys(padMask | (fireHeld ? kFire : 0));
    const pad = $('pad');
    pad.classList.toggle('on-l', !!(padMask & kLeft));
    pad.classList.toggle('on-r', !!(padMask & kRight));
    pad.classList.toggle('on-u', !!(padMask & kUp));
    pad.classList.toggle('on-d', !!(padMask & kDown));
    $('fire').classList.toggle('on', fireHeld);
  }

  // The direction of a finger on the pad, in eight sectors round a small dead
  // centre, so sliding the finger changes direction without lifting it.
  function padDirection(e) {
    const r = $('pad').getBoundingClientRect();
    const dx = (e.clientX - (r.left + r.width / 2)) / (r.width / 2);
    const dy = (e.clientY - (r.top + r.height / 2)) / (r.height / 2);
    if (Math.hypot(dx, dy) < 0.25) return 0;
    const sector = Math.round(Math.atan2(dy, dx) / (Math.PI / 4)) & 7; // 0 = right, 2 = down
    return [kRight, kRight | kDown, kDown, kDown | kLeft, kLeft, kLeft | kUp, kUp, kUp | kRight][sector];
  }

  function showTouchControls() {
    if (!$('touch').hidden) return;
    $('touch').hidden = false;
    fitScreen();
  }

  function wireTouch() {
    const pad = $('pad');
    const fire = $('fire');
    const padMove = (e) => { e.preventDefault(); padMask = padDirection(e); sendTouchKeys(); };
    const padEnd = (e) => { e.preventDefault(); padMask = 0; sendTouchKeys(); };
    pad.addEventListener('pointerdown', (e) => { pad.setPointerCapture(e.pointerId); padMove(e); });
    pad.addEventListener('pointermove', (e) => { if (pad.hasPointerCapture(e.pointerId)) padMove(e); });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) pad.addEventListener(type, padEnd);
    fire.addEventListener('pointerdown', (e) => {
      e.preventDefault(); fire.setPointerCapture(e.pointerId); fireHeld = true; sendTouchKeys();
    });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
      fire.addEventListener(type, (e) => { e.preventDefault(); fireHeld = false; sendTouchKeys(); });
    }
    // No context menu from a long press on the controls.
    $('touch').addEventListener('contextmenu', (e) => e.preventDefault());
    if (window.matchMedia('(pointer: coarse)').matches) showTouchControls();
    window.addEventListener('touchstart', showTouchControls, { passive: true, once: true });
  }

  // ---- sound -----------------------------------------------------------------

  // The game renders one frame of samples per frame; each frame goes to an
  // AudioWorklet (the browser's audio thread), which keeps them in a small
  // ring and plays them out, so a stall of the page is no gap in the sound
  // until the ring runs dry. Browsers start sound only after a key or a tap,
  // so the output is made then; before that the frames' samples are dropped.
  // A paused game steps no frames: the ring runs dry and the output is
  // silent until frames come again.
  const kSampleRate = 48000;
  // The worklet's code, loaded from a blob: no file of its own to fetch.
  // It waits for two frames before it plays, so the first blocks do not
  // stutter, and never holds more than four (late sound is worse than a
  // gap). Each frame comes with the audio clock at which the page sent it,
  // so the worklet can say how long frames wait before they are heard; it
  // reports its figures now and then, and when asked. For the browser test
  // it can keep every frame and a copy of what it played.
  const kWorklet = `
class DorbRing extends AudioWorkletProcessor {
  constructor() {
    super();
    this.frames = []; this.at = 0; this.queued = 0; this.frameSize = 1584; this.primed = false;
    this.keepAll = false; this.played = null; this.blocks = 0; this.dry = 0;
    this.waitSum = 0; this.waitMax = 0; this.waits = 0;
    this.port.onmessage = (e) => {
      const m = e.data;
      if (m.samples) {
        this.frameSize = m.samples.length;
        this.frames.push(m); this.queued += m.samples.length;
        while (!this.keepAll && this.queued > 4 * this.frameSize) {
          const old = this.frames.shift(); this.queued -= old.samples.length - this.at; this.at = 0;
        }
      } else if (m.keepAll !== undefined) {
        this.keepAll = m.keepAll; this.played = m.keepAll ? [] : null;
      } else if (m.ask) {
        this.report(true);
      }
    };
  }
  report(answer) {
    this.port.postMessage({ answer, queued: this.queued, blocks: this.blocks, dry: this.dry,
      waitMeanMs: this.waits ? this.waitSum / this.waits : 0, waitMaxMs: this.waitMax,
      played: answer && this.played ? this.played.splice(0) : null });
  }
  process(inputs, outputs) {
    const out = outputs[0][0];
    this.blocks++;
    if (!this.primed && this.queued >= 2 * this.frameSize) this.primed = true;
    for (let i = 0; i < out.length; i++) {
      if (!this.primed || this.queued === 0) { out[i] = 0; continue; }
      const f = this.frames[0];
      if (this.at === 0 && f.sentAt !== undefined) {
        const waitMs = (currentTime + i / sampleRate - f.sentAt) * 1000;
        this.waitSum += waitMs; this.waits++; if (waitMs > this.waitMax) this.waitMax = waitMs;
      }
      out[i] = f.samples[this.at++] / 32768;
      this.queued--;
      if (this.at === f.samples.length) { this.frames.shift(); this.at = 0; }
    }
    if (this.queued === 0 && this.primed) { this.primed = false; this.dry++; }
    if (this.played) this.played.push(out.slice());
    if (this.blocks % 32 === 0) this.report(false);
    return true;
  }
}
registerProcessor('dorb-ring', DorbRing);
`;
  let audio = null;
  let ringNode = null;
  let lastReport = { queued: 0, blocks: 0, dry: 0, waitMeanMs: 0, waitMaxMs: 0 };
  const reportWaiters = [];

  function unlockSound() {
    if (audio) {
      if (audio.state === 'suspended') audio.resume().catch(() => {});
      return;
    }
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass || !window.AudioWorkletNode) return;
    try {
      audio = new AudioContextClass({ sampleRate: kSampleRate, latencyHint: 'interactive' });
      const url = URL.createObjectURL(new Blob([kWorklet], { type: 'text/javascript' }));
      audio.audioWorklet.addModule(url).then(() => {
        ringNode = new AudioWorkletNode(audio, 'dorb-ring', { numberOfInputs: 0, outputChannelCount: [1] });
        ringNode.port.onmessage = (e) => {
          lastReport = e.data;
          if (e.data.answer && reportWaiters.length) reportWaiters.shift()(e.data);
        };
        ringNode.connect(audio.destination);
      }).catch(() => { ringNode = null; });
    } catch (e) {
      audio = null; // no sound on this browser; the game goes on
    }
  }

  function queueSound(samples) {
    if (!ringNode || audio.state !== 'running') return;
    const copy = new Int16Array(samples);
    ringNode.port.postMessage({ samples: copy, sentAt: audio.currentTime }, [copy.buffer]);
  }

  // What the worklet says of itself (and, when it keeps them, the samples it
  // played since the last question).
  function askSound() {
    if (!ringNode) return Promise.resolve(null);
    return new Promise((resolve) => { reportWaiters.push(resolve); ringNode.port.postMessage({ ask: true }); });
  }

  window.addEventListener('keydown', unlockSound, true);
  window.addEventListener('pointerdown', unlockSound, true);

  // ---- hooks for the browser test --------------------------------------------

  function screenRgbBase64() {
    const rgba = context.getImageData(0, 0, screenWidth(), screenHeight()).data;
    let binary = '';
    for (let i = 0; i < rgba.length; i += 4) {
      binary += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    }
    return btoa(binary);
  }

  window.dorbTest = {
    started,
    // Runs frames up to `toFrame` of a dorb-sim key script (its lines already
    // split into {frame, kind, keys | address, value}), as dorb-sim does, and
    // returns the screens of the frames listed in `capture`.
    runScript(events, toFrame, capture = []) {
      const word = (text) => `"${text}"`;
      const lines = events.map((ev) => (ev.kind === 'keys' ? `${ev.frame} ${ev.keys || '-'}`
        : ev.kind === 'poke' ? `${ev.frame} poke ${word(ev.address)} ${word(ev.value)}` : `${ev.frame} ${ev.kind}`));
      const error = Module.ccall('dorb_test_script', 'string', ['string'], [lines.join('\n')]);
      if (error) throw new Error(`key script: ${error}`);
      const screens = {};
      for (const frame of [...new Set(capture)].sort((a, b) => a - b)) {
        if (frame > toFrame) break;
        Module._dorb_test_run_to(frame);
        screens[frame] = screenRgbBase64();
      }
      Module._dorb_test_run_to(toFrame);
      return screens;
    },
    screenRgbBase64,
    // "Share run": the link made (empty when there is no best run).
    shareRun,
    // What opening the page's link did: '' when its run plays (or it has
    // none), else why it does not.
    sharedRunOpened() { return sharedRunOpened; },
    watching() { return gameState().watching; },
    notice() { return $('notice').hidden ? '' : $('notice').textContent; },
    state() {
      const { scene, frames, hiscore, cheat, paused, moves, soundOn, musicVolume, effectsVolume, optionsOpen,
        hallOpen, padButtons, texts } = gameState();
      // The pad buttons of fire, pause and the menu, as the settings write them.
      return { scene, frames, hiscore, cheat, paused, moves, soundOn, musicVolume, effectsVolume, optionsOpen,
        hallOpen, padButtons: padButtons.slice(0, 3), texts };
    },
    periods() { return JSON.parse(Module.ccall('dorb_figures', 'string', [], [])).periods; },
    frameCost() {
      const { meanMs, maxMs } = JSON.parse(Module.ccall('dorb_figures', 'string', [], []));
      return { meanMs, maxMs };
    },
    clearFigures() { Module._dorb_clear_figures(); },
    soundState() {
      return { output: audio ? audio.state : 'none', worklet: ringNode !== null, queued: lastReport.queued,
        blocks: lastReport.blocks };
    },
    // Asks the worklet for its figures: frames waiting, blocks played, how
    // long a frame waited before it was heard, and the output's own latency.
    async soundReport() {
      const r = await askSound();
      return r && { ...r, played: undefined, baseLatencyMs: (audio.baseLatency || 0) * 1000,
        outputLatencyMs: (audio.outputLatency || 0) * 1000, sampleRate: audio.sampleRate };
    },
    // The worklet keeps every frame and a copy of what it plays (on), or
    // goes back to its ring of four frames (off).
    keepSound(on) { ringNode.port.postMessage({ keepAll: on }); },
    // The samples the worklet played since the last call, as 16-bit values.
    async playedSound() {
      const r = await askSound();
      const blocks = r.played || [];
      const out = [];
      for (const b of blocks) for (const v of b) out.push(Math.round(v * 32768));
      return { samples: out, queued: r.queued };
    },
    wakeLock() { return { wanted: wake.wanted, held: wake.held }; },
    build: kBuild,
  };

  // ---- what dorb.js calls ----------------------------------------------------

  window.dorbPage = {
    present(bytes, width, height) {
      const pixels = new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, width * height * 4);
      context.putImageData(new ImageData(pixels, width, height), 0, 0);
    },
    openMenu,
    closeOverlay,
    menuStep,
    toggleFullScreen,
    showPauseState,
    loadBestBytes,
    loadBestRun,
    storeBestRun,
    loadSettings,
    storeSettings,
    storeBestBytes,
    queueSound,
    hallRead,
    hallWrite,
    hallRemove,
    hallNames,
  };

  wireOverlays();
  wireTouch();
  wirePads();
  registerOfflineCopy();
  document.addEventListener('visibilitychange', updateWakeLock);
  fitScreen();
  window.addEventListener('resize', fitScreen);
  document.addEventListener('fullscreenchange', fitScreen);
})();
