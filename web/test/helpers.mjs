// What the browser tests share: PNG files read and written, waiting on a
// condition within a time limit, the headless Chromium they drive, and a
// dorb-board of a test's own on 127.0.0.1 (its SQLite store in a scratch
// folder, read and changed through python3's sqlite3).
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

// The RGB bytes of an 8-bit, non-interlaced RGB or RGBA PNG.
export function readPngRgb(file) {
  const data = fs.readFileSync(file);
  let pos = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < data.length) {
    const length = data.readUInt32BE(pos);
    const type = data.toString('latin1', pos + 4, pos + 8);
    const body = data.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.equal(body[8], 8, 'bit depth');
      assert.equal(body[12], 0, 'interlace');
      channels = { 2: 3, 6: 4 }[body[9]];
      assert.ok(channels, `colour type ${body[9]}`);
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let p = line[x];
      if (filter === 1) p += a;
      else if (filter === 2) p += b;
      else if (filter === 3) p += (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = p & 255;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; i++) pixels.copy(rgb, i * 3, i * channels, i * channels + 3);
  return { width, height, rgb };
}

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
// A PNG of RGB bytes at scale times their size, pixel for pixel.
export function pngOf(rgb, width, height, scale) {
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
// The predicate's first truthy value, asked every 50 ms; fails after ms.
export async function until(predicate, what, ms = 20000) {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = await predicate();
    if (value) return value;
    assert.ok(Date.now() < deadline, `timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Debian's Chromium, headless; extra: more of its switches.
export function launchChromium(extra = []) {
  return chromium.launch({
    executablePath: process.env.DORB_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', ...extra],
  });
}

// A dorb-board on 127.0.0.1 with its own data folder serving site, rate
// limits out of the way; port 0 takes a free port, which a restart then
// asks for again.
export async function startBoard(boardBin, site, data, port = 0) {
  const portFile = path.join(data, `port-${Date.now()}`);
  fs.mkdirSync(data, { recursive: true });
  const proc = spawn(boardBin, ['--data', data, '--listen', `127.0.0.1:${port}`, '--port-file', portFile,
    '--site', path.resolve(site), '--rate-address', '100000', '--rate-token', '100000'], { stdio: 'ignore' });
  await until(() => fs.existsSync(portFile) || proc.exitCode !== null, 'the board to start');
  assert.equal(proc.exitCode, null, 'dorb-board did not start');
  const got = Number(fs.readFileSync(portFile, 'utf8').trim());
  return { proc, data, port: got, base: `http://127.0.0.1:${got}` };
}

export async function stopBoard(board) {
  if (!board || board.proc.exitCode !== null) return;
  const exited = new Promise((resolve) => board.proc.once('exit', resolve));
  board.proc.kill('SIGTERM');
  await exited;
}

// A statement on the board's store; the first column of its first row.
export function sql(board, statement) {
  return execFileSync('python3', ['-c', 'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); '
    + 'r=c.execute(sys.argv[2]).fetchall(); c.commit(); print(r[0][0] if r else "")',
  path.join(board.data, 'board.sqlite3'), statement], { encoding: 'utf8' }).trim();
}

// As if the games had taken their real time.
export const ageTickets = (board) => sql(board, 'UPDATE tickets SET issued_ms = issued_ms - 3600000');

// One request of the board's API: its status and its body (JSON when it is).
export async function call(board, method, route, body, token) {
  const headers = { 'Content-Type': 'application/json' };
  if (token) headers.Authorization = `Bearer ${token}`;
  const res = await fetch(board.base + route, { method, headers, body: body ? JSON.stringify(body) : undefined });
  const text = await res.text();
  return { status: res.status, body: text.startsWith('{') ? JSON.parse(text) : text };
}
