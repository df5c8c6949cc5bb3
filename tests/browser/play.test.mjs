// Plays the web build in headless chromium as a player on a phone would: opens the served page in
// a phone-sized viewport with touch, waits for the first frame, buys an upgrade (a button, so the
// phone vibrates), taps to start (which also starts the sound, heard playing), drags a pipe part
// from the bag onto the board with touch events and checks, in the page's log and on the
// screenshot, that it plugged in; switches the sound off, hides the page (the game pauses and
// storage is written), reloads and finds the money, the upgrade and the switch as they were left;
// checks the manifest and icons a home screen needs, cuts the network and reloads: the service
// worker's cache plays the game with the progress as left; turns the phone to landscape and checks
// that the canvas keeps its portrait shape and the page asks to turn the phone upright. It does so
// on phones of three shapes, the tall ones with a notch and a home bar (the browser's simulated
// safe-area insets); where it taps and looks comes from the desktop build's layout report for that
// shape, so a new layout moves the spots with it. On a desktop browser the mouse plugs a part in
// too; a browser without WebGL 2 gets a message. SwiftShader draws (no GPU); every wait is on a
// condition, with room for a slow machine.
//
//   node tests/browser/play.test.mjs build/web [screenshot folder] [save tool] [game]
//
// The save files the page keeps in IndexedDB are checked and read by the desktop's save tool
// (build/piperocket-save by default): they are the desktop's files.
// Prints the download size (gzip) and the time to the first frame; exits non-zero on a failure.

import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { gzipSync } from 'node:zlib';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';

const folder = process.argv[2] ?? 'build/web';
const shots = process.argv[3] ?? 'build/browser-screenshots';
const saveTool = process.argv[4] ?? 'build/piperocket-save';
// The desktop's game, whose layout report says where the game's buttons are.
const game = process.argv[5] ?? join(dirname(saveTool), 'piperocket');
const CHROMIUM = process.env.CHROMIUM ?? '/usr/bin/chromium';
// Where the page's runtime mounts the data directory (WebRuntime.js); IDBFS names its database so.
const DATA_DIRECTORY = '/persistent/piperocket';
// Generous: a 2-core machine drawing with SwiftShader runs a few frames a second at worst. Only
// what no frame count can bound (the page loading, a log line) waits this long; the game itself
// is waited for in frames, which a slow machine runs slower, never fewer.
const LONG = Number(process.env.BROWSER_TEST_TIMEOUT_MS ?? 180_000);
// Frames within which a camera move, a colour change or a resize has happened: the moves take
// a second or two of the game's time, which advances with every frame.
const LONGEST_WAIT_FRAMES = 1200;
// The phones it plays on, in CSS pixels: 9:16, 9:19.5 with a notch and a home bar, 9:20 with a
// camera hole and a gesture bar (insets top, right, bottom, left, simulated through the browser).
const PHONES = [
  { name: '360x640', width: 360, height: 640, insets: [0, 0, 0, 0] },
  { name: '390x844', width: 390, height: 844, insets: [47, 0, 34, 0] },
  { name: '412x915', width: 412, height: 915, insets: [36, 0, 24, 0] },
];
const PHONE = PHONES[0];

// Where the board's spots are seen on a 9:16 screen, as fractions of the canvas (x from the left,
// y from the top): the free OUT point of the root part is the cell under it, where the tutorial's
// ring points. The puzzle's camera keeps its sides on every phone, so a spot keeps its x fraction
// and its distance from the middle in widths (see boardSpot).
const BOARD = {
  freeCell: [0.5, 0.452],
  freeCellEdge: [0.453, 0.478], // inside that cell, near its lower left corner
  boardCorner: [0.111, 0.319], // the board's frame, top left
};
const MIDDLE = [0.5, 0.6];

/** A board spot of BOARD on a canvas of `width` x `height`. */
function boardSpot(shape, [fx, fy]) {
  const fromMiddle = ((fy - 0.5) * 16) / 9; // in widths, as on 9:16
  return [fx, 0.5 + (fromMiddle * shape.width) / shape.height];
}

/**
 * The game's own layout on a screen of the phone's shape and insets, from the desktop build's
 * layout report of a new game: the rectangles, in CSS pixels, of the elements named, by phase.
 */
function layoutOf(shape) {
  const directory = mkdtempSync(join(tmpdir(), 'piperocket-layout-'));
  try {
    const run = spawnSync(game, ['--layout-report', `${shape.width}x${shape.height}`, '--safe-area', shape.insets.join(','),
                                 '--data-dir', directory], { encoding: 'utf8' });
    if (run.status !== 0) fail(`the layout report at ${shape.name} failed (${run.status}):\n${run.stderr}`);
    const layout = {};
    for (const line of run.stdout.split('\n').filter((text) => text.startsWith('{'))) {
      const element = JSON.parse(line);
      (layout[element.phase] ??= []).push(element);
    }
    return layout;
  } finally {
    rmSync(directory, { recursive: true, force: true });
  }
}

/** The spots and boxes (fractions of the canvas) of the elements the test touches and looks at. */
function spotsOf(shape) {
  const layout = layoutOf(shape);
  const find = (phase, test, what) => {
    const found = (layout[phase] ?? []).find(test);
    if (!found) fail(`the layout report at ${shape.name} lists no ${what} in the ${phase} phase`);
    const [x, y, w, h] = found.rect;
    return [x / shape.width, y / shape.height, (x + w) / shape.width, (y + h) / shape.height];
  };
  const centre = ([left, top, right, bottom]) => [(left + right) / 2, (top + bottom) / 2];
  const named = (name) => (element) => element.name.endsWith(name);
  const speed = find('initial', named('/SpeedUpgrade'), 'SPEED upgrade');
  const money = find('initial', named('/Money'), 'money box');
  const sound = find('initial', named('/SoundToggle'), 'sound switch');
  // The bag's first part: its plate beside the pipe, a seventh of its width in from its left
  // edge, half a cell under its top, clear of the pipe and of the label's inked letters.
  const part = find('puzzle', (element) => element.kind === 'part', 'part');
  const partWidth = part[2] - part[0];
  return {
    middle: MIDDLE,
    speedButton: centre(speed),
    moneyBox: centre(money),
    soundSwitch: centre(sound),
    raceButton: centre(find('puzzle', named('/RaceButton'), 'RACE button')),
    // Where the slash of a switched-off switch crosses, clear of the speaker and its waves.
    soundSlash: [sound[0] + (sound[2] - sound[0]) / 3, sound[1] + (sound[3] - sound[1]) / 3],
    bagPart: [part[0] + partWidth / 7, part[1] + (partWidth * shape.width) / shape.height / 2],
    freeCell: boardSpot(shape, BOARD.freeCell),
    freeCellEdge: boardSpot(shape, BOARD.freeCellEdge),
    boardCorner: boardSpot(shape, BOARD.boardCorner),
    MONEY_BOX: money,
    SPEED_BOX: speed,
  };
}

function fail(message) {
  throw new assert.AssertionError({ message });
}

/** Serves the folder with the project's own server on a free port; resolves to its URL. */
function serve() {
  const server = spawn('python3', ['tools/serve.py', folder, '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
  const url = new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /http:\/\/localhost:\d+\//.exec(text);
      if (found) resolve(found[0]);
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code}) before it served`)));
  });
  return { server, url };
}

/** The page's console, kept in order, with a wait for a line that matches. */
class ConsoleLog {
  constructor(page) {
    this.lines = [];
    this.waiters = [];
    page.on('console', (message) => this.add(message.text()));
    page.on('pageerror', (error) => this.add(`Error: [page] ${error.message}`));
  }
  add(line) {
    this.lines.push(line);
    this.waiters = this.waiters.filter((waiter) => !waiter(line));
  }
  /** Resolves with the first line from `from` on that matches `pattern`. */
  waitFor(pattern, what, from = 0, timeout = LONG) {
    const earlier = this.lines.slice(from).find((line) => pattern.test(line));
    if (earlier) return Promise.resolve(earlier);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no log line for ${what} within ${timeout / 1000} s`)), timeout);
      this.waiters.push((line) => {
        if (!pattern.test(line)) return false;
        clearTimeout(timer);
        resolve(line);
        return true;
      });
    });
  }
  mark() {
    return this.lines.length;
  }
  since(mark) {
    return this.lines.slice(mark);
  }
}

/** Waits for `frames` of the page's animation frames: the game runs one frame in each. */
function frames(page, count) {
  return page.evaluate(
    (n) => new Promise((resolve) => {
      const step = () => (--n <= 0 ? resolve() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }),
    count,
  );
}

/**
 * The page's frame times over `count` animation frames (the game runs one in each): the median and
 * the 95th percentile of the gaps, and the frames a second. Logged, never asserted: they follow
 * the machine's load.
 */
async function frameTimes(page, what, count = 120) {
  const stamps = await page.evaluate(
    (n) => new Promise((resolve) => {
      const seen = [];
      const step = (time) => {
        seen.push(time);
        if (seen.length > n) resolve(seen);
        else requestAnimationFrame(step);
      };
      requestAnimationFrame(step);
    }),
    count,
  );
  const gaps = stamps.slice(1).map((time, i) => time - stamps[i]).sort((a, b) => a - b);
  const quantile = (q) => gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))];
  const rate = (1000 * gaps.length) / (stamps[stamps.length - 1] - stamps[0]);
  console.log(`frame times (${what}): median ${quantile(0.5).toFixed(1)} ms, 95th percentile`
              + ` ${quantile(0.95).toFixed(1)} ms, ${rate.toFixed(0)} frames a second`);
}

/** A spot's CSS position on the page. */
async function at(page, [fx, fy]) {
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + fx * box.width, y: box.y + fy * box.height };
}

/**
 * The page's picture inside a box of fractions [left, top, right, bottom], as RGBA bytes, decoded
 * by the page itself from a screenshot (the WebGL canvas cannot be read back once presented).
 */
async function pixelsIn(page, box) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(
    async ({ png, box }) => {
      const image = new Image();
      image.src = `data:image/png;base64,${png}`;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const [x0, y0] = [Math.round(box[0] * image.width), Math.round(box[1] * image.height)];
      const [x1, y1] = [Math.round(box[2] * image.width), Math.round(box[3] * image.height)];
      return Array.from(context.getImageData(x0, y0, Math.max(1, x1 - x0), Math.max(1, y1 - y0)).data);
    },
    { png, box },
  );
}

/** The mean colour of a small square of the page's picture around a spot, as [r, g, b]. */
async function colourAt(page, [fx, fy]) {
  const pixels = await pixelsIn(page, [fx - 0.005, fy - 0.003, fx + 0.005, fy + 0.003]);
  const mean = [0, 0, 0];
  for (let i = 0; i < pixels.length; i += 4) for (let c = 0; c < 3; ++c) mean[c] += pixels[i + c];
  return mean.map((sum) => Math.round(sum / (pixels.length / 4)));
}

/** The mean difference per byte of two pictures of the same box. */
function difference(a, b) {
  let sum = 0;
  for (let i = 0; i < a.length; ++i) sum += Math.abs(a[i] - b[i]);
  return sum / a.length;
}

// The switches' icons are white on a dark panel.
const isLight = ([r, g, b]) => r > 170 && g > 170 && b > 170;
// The parts are green; the scene's light and haze pale the parts on the board a little.
const isGreen = ([r, g, b]) => g > r + 35 && g > b + 35;

/** Polls the picture until the colours at `spots` hold still over three looks (a camera move has ended). */
async function waitForStill(page, spots, what) {
  let last = null;
  let still = 0;
  for (let waited = 0; waited < LONGEST_WAIT_FRAMES; waited += 10) {
    const now = [];
    for (const spot of spots) now.push(await colourAt(page, spot));
    const same = last && now.every((colour, i) => colour.every((c, k) => Math.abs(c - last[i][k]) <= 4));
    still = same ? still + 1 : 0;
    if (still >= 2) return;
    last = now;
    await frames(page, 10);
  }
  fail(`${what}: the picture kept changing for ${LONGEST_WAIT_FRAMES} frames`);
}

/** Polls the picture until `test` holds for the colour at `spot`. */
async function waitForColour(page, spot, test, what) {
  let colour;
  for (let waited = 0; waited < LONGEST_WAIT_FRAMES; waited += 5) {
    colour = await colourAt(page, spot);
    if (test(colour)) return colour;
    await frames(page, 5);
  }
  fail(`${what}: the picture at ${spot} stayed rgb(${colour}) for ${LONGEST_WAIT_FRAMES} frames`);
}

/** Real touches through the browser's input (CDP), as a finger on the screen makes them. */
class Finger {
  constructor(cdp, page) {
    this.cdp = cdp;
    this.page = page;
  }
  async touch(type, point) {
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [{ ...point, id: 1 }] : [] });
  }
  async tap(point) {
    await this.touch('touchStart', point);
    await frames(this.page, 3);
    await this.touch('touchEnd');
    await frames(this.page, 3);
  }
  /** Presses, holds still a few frames so the game sees the press where it is, moves in steps, holds, lifts. */
  async drag(from, to, steps = 12) {
    await this.touch('touchStart', from);
    await frames(this.page, 10);
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.touch('touchMove', { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t });
      await frames(this.page, 2);
    }
    await frames(this.page, 10);
    await this.touch('touchEnd');
    await frames(this.page, 3);
  }
}

/** The files the page keeps in IndexedDB under the data directory, by path relative to it. */
function storedFiles(page) {
  return page.evaluate(
    (directory) => new Promise((resolve, reject) => {
      const request = indexedDB.open(directory);
      request.onerror = () => reject(request.error);
      request.onsuccess = () => {
        const files = {};
        const cursor = request.result.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').openCursor();
        cursor.onerror = () => reject(cursor.error);
        cursor.onsuccess = () => {
          const entry = cursor.result;
          if (!entry) return resolve(files);
          if (entry.value.contents) files[entry.key.slice(directory.length + 1)] = Array.from(entry.value.contents);
          entry.continue();
        };
      };
    }),
    DATA_DIRECTORY,
  );
}

/** Runs the desktop's save tool on the page's save files; its output. */
function readWithSaveTool(files) {
  if (!existsSync(saveTool)) fail(`no save tool at ${saveTool}: build the desktop first (make build)`);
  const directory = mkdtempSync(join(tmpdir(), 'piperocket-web-saves-'));
  try {
    mkdirSync(join(directory, 'savedata'));
    const saves = Object.keys(files).filter((name) => name.startsWith('savedata/'));
    if (saves.length === 0) fail(`no save files in the browser's storage: ${Object.keys(files).join(', ')}`);
    for (const name of saves) writeFileSync(join(directory, name), Buffer.from(files[name]));
    const run = (command) => spawnSync(saveTool, [command, directory], { encoding: 'utf8' });
    const check = run('check');
    if (check.status !== 0) fail(`the save tool refuses the browser's save files:\n${check.stdout}${check.stderr}`);
    return run('dump').stdout;
  } finally {
    rmSync(directory, { recursive: true, force: true });
  }
}

/** A desktop browser's mouse, through the browser's input. */
class Mouse {
  constructor(page) {
    this.page = page;
  }
  async tap(point) {
    await this.page.mouse.move(point.x, point.y);
    await this.page.mouse.down();
    await frames(this.page, 3);
    await this.page.mouse.up();
    await frames(this.page, 3);
  }
  async drag(from, to, steps = 12) {
    await this.page.mouse.move(from.x, from.y);
    await this.page.mouse.down();
    await frames(this.page, 10);
    for (let i = 1; i <= steps; ++i) {
      await this.page.mouse.move(from.x + (to.x - from.x) * (i / steps), from.y + (to.y - from.y) * (i / steps));
      await frames(this.page, 2);
    }
    await frames(this.page, 10);
    await this.page.mouse.up();
    await frames(this.page, 3);
  }
}

/**
 * Taps to start, waits for the board to come into view, drags the first part of the bag onto the
 * free OUT point under the root part with `pointer` (a finger or the mouse) and waits for the log
 * and the picture to show it plugged in. `SPOT` says where things are (spotsOf).
 */
async function plugAPart(page, log, pointer, SPOT) {
  const started = log.mark();
  await pointer.tap(await at(page, SPOT.middle));
  await log.waitFor(/Phase changed to: PuzzlePhase/, 'the puzzle phase', started);
  await waitForStill(page, [SPOT.bagPart, SPOT.boardCorner, SPOT.freeCellEdge], 'the camera moving to the board');
  await waitForColour(page, SPOT.bagPart, isGreen, 'a part in the bag');
  const before = await waitForColour(page, SPOT.freeCellEdge, (c) => !isGreen(c), 'the empty cell under the root part');
  const dragged = log.mark();
  await pointer.drag(await at(page, SPOT.bagPart), await at(page, SPOT.freeCell));
  const plugged = await log.waitFor(/'[^']+' connected to 'RootPipe' OUT PROP: 'OUT\d'/, 'the part plugging in', dragged);
  const after = await waitForColour(page, SPOT.freeCellEdge, isGreen, 'the plugged part on its cell');
  return { plugged, before, after };
}

/**
 * Installable: the page names its manifest; the manifest has what a home screen needs and its
 * icons are the sizes it says, square PNGs that load.
 */
async function checkInstallable(page) {
  const href = await page.evaluate(() => document.querySelector('link[rel="manifest"]')?.href);
  if (!href) fail('the page names no web app manifest');
  const manifest = await page.evaluate(async (url) => (await fetch(url)).json(), href);
  const wanted = { name: 'Pipe Rocket', display: 'standalone', orientation: 'portrait' };
  for (const [field, value] of Object.entries(wanted)) {
    if (manifest[field] !== value) fail(`the manifest's ${field} is ${JSON.stringify(manifest[field])}, not "${value}"`);
  }
  for (const field of ['short_name', 'description', 'start_url', 'theme_color', 'background_color']) {
    if (!manifest[field]) fail(`the manifest has no ${field}`);
  }
  const icons = manifest.icons ?? [];
  for (const [size, purpose] of [[192, 'any'], [512, 'any'], [512, 'maskable']]) {
    const icon = icons.find((i) => i.sizes === `${size}x${size}` && (i.purpose ?? 'any').split(' ').includes(purpose));
    if (!icon) fail(`the manifest has no ${size} px icon for "${purpose}": ${JSON.stringify(icons)}`);
    const drawn = await page.evaluate(async (src) => {
      const image = new Image();
      image.src = new URL(src, document.baseURI).href;
      await image.decode();
      return [image.naturalWidth, image.naturalHeight];
    }, icon.src);
    if (drawn[0] !== size || drawn[1] !== size) fail(`the icon ${icon.src} is ${drawn.join(' x ')}, not ${size} px square`);
  }
  return manifest;
}

/**
 * Offline: once the service worker controls the page, the network is cut and the page reloaded;
 * the game draws from the cache, with the money and the upgrade as `progress` shows them (at the
 * boxes of `SPOT`).
 */
async function playOffline(context, page, log, address, progress, SPOT) {
  await log.waitFor(/\[web\] Ready to play offline/, 'the service worker ready');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: LONG })
    .catch(() => fail('no service worker controls the page'));
  await context.setOffline(true);
  try {
    // The network is gone for the page's own requests too: what the cache lacks cannot be had.
    const reached = await page.evaluate(() => fetch('not-in-the-build.txt').then(() => true, () => false));
    if (reached) fail('the page still reached the server with the network cut');
    const mark = log.mark();
    const offline = await openGame(page, log, address);
    await log.waitFor(/\[Database::versionCheck\] Version: /, 'the saved game read back offline', mark);
    await waitForStill(page, [SPOT.speedButton, SPOT.moneyBox], 'the game screen offline');
    const restored = [await pixelsIn(page, SPOT.MONEY_BOX), await pixelsIn(page, SPOT.SPEED_BOX)];
    for (const [i, what] of [[0, 'money'], [1, 'SPEED upgrade']]) {
      const d = difference(restored[i], progress[i]);
      if (d > 1) fail(`offline, the ${what} is not what was saved (mean difference ${d.toFixed(2)})`);
    }
    await page.screenshot({ path: join(shots, 'web-offline.png') });
    return offline;
  } finally {
    await context.setOffline(false);
  }
}

function downloadSize() {
  const files = ['piperocket.wasm', 'piperocket.js', 'piperocket.data', 'index.html', 'service-worker.js',
                 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];
  let raw = 0;
  let gzip = 0;
  for (const name of files) {
    const bytes = readFileSync(join(folder, name));
    raw += bytes.length;
    gzip += gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, gzip };
}

async function openGame(page, log, url) {
  const mark = log.mark();
  const started = Date.now();
  await page.goto(url);
  const line = await log.waitFor(/\[web\] First frame drawn (\d+) ms/, 'the first frame', mark);
  return { pageMs: Number(/(\d+) ms/.exec(line)[1]), wallMs: Date.now() - started };
}

/**
 * A phone of `shape` plays: buys an upgrade, plugs a part in, switches the sound off, is hidden,
 * reloaded and turned. Each phone gets a context of its own, so a new game.
 */
async function playOnPhone(browser, address, shape, logs) {
  const PHONE = { width: shape.width, height: shape.height };
  const SPOT = spotsOf(shape);
  const { MONEY_BOX, SPEED_BOX } = SPOT;
  const context = await browser.newContext({ viewport: PHONE, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  // The phone's vibration motor, recorded: a tapped button gives the selection feedback. And the
  // loudest sample the page's script processor played, heard through its callback.
  await context.addInitScript(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => {
      window.vibrations.push(Array.isArray(pattern) ? pattern : [pattern]);
      return true;
    };
    window.loudest = 0;
    const create = AudioContext.prototype.createScriptProcessor;
    AudioContext.prototype.createScriptProcessor = function (...args) {
      const node = create.apply(this, args);
      let handler = null;
      Object.defineProperty(node, 'onaudioprocess', {
        get: () => handler,
        set: (play) => {
          handler = play;
          node.addEventListener('audioprocess', (event) => {
            play(event);
            for (const sample of event.outputBuffer.getChannelData(0)) window.loudest = Math.max(window.loudest, Math.abs(sample));
          });
        },
      });
      return node;
    };
  });
  const page = await context.newPage();
  const log = new ConsoleLog(page);
  logs.push(log);
  const cdp = await context.newCDPSession(page);
  // The notch and the home bar, as env(safe-area-inset-*) gives them to the page.
  const [top, right, bottom, left] = shape.insets;
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top, right, bottom, left } });
  const finger = new Finger(cdp, page);

  // First visit: a new game, saved at once.
  const first = await openGame(page, log, address);
  await log.waitFor(/\[Database::versionCheck\] First Installation\./, 'a first installation');
  await log.waitFor(/\[storage\] Progress written/, 'the new game written to storage');
  await page.screenshot({ path: join(shots, `web-start-${shape.name}.png`) });
  await frameTimes(page, `${shape.name} start screen`);

  // Progress: an upgrade bought with the starting money, which the game saves at once.
  await waitForStill(page, [SPOT.speedButton, SPOT.moneyBox], 'the game screen settling');
  const unbought = [await pixelsIn(page, MONEY_BOX), await pixelsIn(page, SPEED_BOX)];
  const bought = log.mark();
  await finger.tap(await at(page, SPOT.speedButton));
  await log.waitFor(/\[storage\] Progress written .*\(save\)/, 'the upgrade written to storage', bought);
  await frames(page, 5);
  const progress = [await pixelsIn(page, MONEY_BOX), await pixelsIn(page, SPEED_BOX)];
  if (difference(unbought[0], progress[0]) < 2) fail('the money did not change with the upgrade');
  if (difference(unbought[1], progress[1]) < 2) fail('the SPEED upgrade did not change when bought');
  const felt = await page.evaluate(() => window.vibrations);
  if (!felt.some((pattern) => pattern.join() === '10')) fail(`the button gave no 10 ms vibration: ${JSON.stringify(felt)}`);

  // The tap starts the puzzle, and a part dragged onto the board plugs in.
  const { plugged, before, after } = await plugAPart(page, log, finger, SPOT);
  await log.waitFor(/\[audio\] Sound started by the first gesture/, 'the sound starting with the first touch');
  await page.waitForFunction(() => window.loudest > 0.01, null, { timeout: LONG }).catch(async () => {
    fail(`the page played only silence (loudest sample ${await page.evaluate(() => window.loudest)})`);
  });
  await page.screenshot({ path: join(shots, `web-plugged-${shape.name}.png`) });
  await frameTimes(page, `${shape.name} puzzle`);
  console.log(`sound: loudest sample ${(await page.evaluate(() => window.loudest)).toFixed(3)}`);
  console.log(`plugged: ${plugged} (cell rgb(${before}) -> rgb(${after}))`);

  // The sound switch goes off; preferences are written through and reach storage.
  const soundOn = await colourAt(page, SPOT.soundSlash);
  if (isLight(soundOn)) fail(`the sound switch shows its slash while on: rgb(${soundOn})`);
  const saved = log.mark();
  await finger.tap(await at(page, SPOT.soundSwitch));
  await waitForColour(page, SPOT.soundSlash, isLight, 'the sound switch going off (its slash)');
  await log.waitFor(/\[storage\] Progress written/, 'the switch written to storage', saved);

  // A hidden page pauses the game and writes storage back.
  const hidden = log.mark();
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await log.waitFor(/\[web\] The page is hidden: pausing/, 'the pause', hidden);
  await log.waitFor(/\[storage\] Progress written .*\(pause\)/, 'storage written on pause', hidden);

  // The reload finds the saved game and the switch as it was left.
  const reloaded = log.mark();
  const second = await openGame(page, log, address);
  const versionLine = await log.waitFor(/\[Database::versionCheck\] Version: /, 'the saved game read back', reloaded);
  if (log.since(reloaded).some((line) => line.includes('First Installation'))) fail('the reload started a new game');
  await waitForColour(page, SPOT.soundSlash, isLight, 'the sound switch still off after the reload');
  await waitForStill(page, [SPOT.speedButton, SPOT.moneyBox], 'the reloaded game screen settling');
  const restored = [await pixelsIn(page, MONEY_BOX), await pixelsIn(page, SPEED_BOX)];
  for (const [i, what] of [[0, 'money'], [1, 'SPEED upgrade']]) {
    const d = difference(restored[i], progress[i]);
    if (d > 1) fail(`the ${what} after the reload is not what was saved (mean difference ${d.toFixed(2)})`);
  }
  await page.screenshot({ path: join(shots, `web-reload-${shape.name}.png`) });
  console.log(`reload: ${versionLine}`);

  // Installable, and playable with the network gone (once: the page is the same on every phone).
  if (shape === PHONES[0]) {
    const manifest = await checkInstallable(page);
    const offline = await playOffline(context, page, log, address, progress, SPOT);
    console.log(`installable: "${manifest.name}", ${manifest.icons.length} icons; offline: first frame ${offline.pageMs} ms`);
  }

  // Turned to landscape, the drawing buffer follows: the canvas's CSS size times the pixel ratio.
  await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
  const buffer = () => page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const rect = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio;
    return { width: canvas.width, height: canvas.height, wanted: [Math.round(rect.width * ratio), Math.round(rect.height * ratio)] };
  });
  let turned;
  let waited = 0;
  do {
    await frames(page, 2);
    waited += 2;
    turned = await buffer();
  } while ((turned.width !== turned.wanted[0] || turned.height !== turned.wanted[1]) && waited < LONGEST_WAIT_FRAMES);
  if (turned.width !== turned.wanted[0] || turned.height !== turned.wanted[1]) {
    fail(`after turning, the drawing buffer is ${turned.width} x ${turned.height}, not ${turned.wanted.join(' x ')}`);
  }
  if (turned.width > turned.height) fail(`the game left its portrait shape in landscape: ${turned.width} x ${turned.height}`);
  if (!(await page.locator('#turn').isVisible())) fail('held sideways, the page does not ask to turn the phone upright');
  await page.screenshot({ path: join(shots, `web-sideways-${shape.name}.png`) });

  // The saves in IndexedDB are the desktop's save files, with the upgrade's money in them.
  const dump = readWithSaveTool(await storedFiles(page));
  if (!/"money":\s*900\b/.test(dump)) fail(`the saved game does not hold the money left after the upgrade:\n${dump}`);

  // A second tab of the game says where the game is instead of playing, and leaves the storage
  // alone (once: the page is the same on every phone).
  if (shape === PHONES[0]) {
    const other = await context.newPage();
    const otherLog = new ConsoleLog(other);
    await other.goto(address);
    await other.waitForFunction(() => /open in another tab/.test(document.getElementById('status').textContent), null,
                                { timeout: LONG });
    await other.screenshot({ path: join(shots, 'web-second-tab.png') });
    if (otherLog.lines.some((line) => line.includes('[Database'))) fail('the second tab started a game of its own');
    await other.close();
  }

  const errors = log.lines.filter((line) => line.startsWith('Error:'));
  if (errors.length) fail(`errors in the page's log:\n  ${errors.join('\n  ')}`);
  await context.close();
  return { first, second };

}

async function main() {
  mkdirSync(shots, { recursive: true });
  const size = downloadSize();
  const { server, url } = serve();
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  const logs = [];
  try {
    const address = await url;
    let timing;
    for (const shape of PHONES) {
      const played = await playOnPhone(browser, address, shape, logs);
      timing ??= played;
      console.log(`${shape.name}: played`);
    }
    const { first, second } = timing;

    // A desktop browser: the mouse plays (a new context, so a new game).
    // Its browser asks for reduced motion, which the game hears.
    const desktop = await browser.newContext({ viewport: { width: 540, height: 960 }, reducedMotion: 'reduce' });
    const desk = await desktop.newPage();
    const deskLog = new ConsoleLog(desk);
    await openGame(desk, deskLog, address);
    await deskLog.waitFor(/\[web\] The browser asks for reduced motion/, 'the reduced-motion preference');
    if (logs.some((log) => log.lines.some((line) => line.includes('reduced motion')))) {
      fail('a phone, which asks for nothing, got reduced motion');
    }
    const deskSpots = spotsOf({ name: '540x960', width: 540, height: 960, insets: [0, 0, 0, 0] });
    await plugAPart(desk, deskLog, new Mouse(desk), deskSpots);
    // The race, the mouse held down so the engines fire while the frames are timed.
    const raced = deskLog.mark();
    await new Mouse(desk).tap(await at(desk, deskSpots.raceButton));
    await deskLog.waitFor(/Phase changed to: RacePhase/, 'the race phase', raced);
    const middle = await at(desk, deskSpots.middle);
    await desk.mouse.move(middle.x, middle.y);
    await desk.mouse.down();
    await frames(desk, 10);
    await frameTimes(desk, '540x960 race, engines firing');
    await desk.mouse.up();
    await desktop.close();

    // A browser without WebGL 2 gets the page's message instead of the game.
    const plain = await chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox', '--disable-webgl2'] });
    try {
      const bare = await plain.newPage({ viewport: PHONE });
      await bare.goto(address);
      await bare.waitForFunction(() => /needs WebGL 2/.test(document.getElementById('status').textContent), null,
                                 { timeout: LONG });
    } finally {
      await plain.close();
    }

    console.log(`download: ${(size.gzip / 1048576).toFixed(2)} MB gzip (${(size.raw / 1048576).toFixed(2)} MB raw)`);
    console.log(`first frame: ${first.pageMs} ms after the page began to load, ${first.wallMs} ms from the test's`
                + ` navigation (reload ${second.pageMs} ms)`);
    console.log('browser test: passed');
  } catch (error) {
    // The picture the test failed on, beside the build (not among the documentation's pictures).
    const page = browser.contexts().at(-1)?.pages()[0];
    if (page) await page.screenshot({ path: join(folder, '..', 'web-test-failure.png') }).catch(() => {});
    const log = logs[logs.length - 1];
    console.error(log ? `the page's log:\n  ${log.lines.slice(-40).join('\n  ')}` : '');
    throw error;
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch((error) => {
  console.error(`browser test: FAILED: ${error.message}`);
  process.exit(1);
});
