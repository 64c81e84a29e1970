// Plays the web version in headless Chromium as a player would, by pointer events only: the menu is
// drawn (arena and PLAY button), PLAY starts the tutorial, its steps are taken, the car is driven by
// drags that turn it both ways until tiles change colour, after a reload the profile still counts
// the match, a link opens in a new tab, and the page's size, pixel ratio and safe area reach the
// game's display.
// Usage: node web-test.mjs URL OUTPUT_DIR   (screenshots go to OUTPUT_DIR; exits non-zero on a failure)
import puppeteer from 'puppeteer-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [url, outDir] = process.argv.slice(2);
if (!url || !outDir) {
  console.error('usage: node web-test.mjs URL OUTPUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const WIDTH = 540;
const HEIGHT = 960;
const results = [];
const pageErrors = [];

function check(name, ok, detail) {
  results.push({ name, ok });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
  return ok;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function launch(profile) {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: 'new',
    userDataDir: profile,
    defaultViewport: { width: WIDTH, height: HEIGHT },
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--use-gl=angle',
      '--autoplay-policy=no-user-gesture-required', `--window-size=${WIDTH},${HEIGHT}`],
  });
  const page = await browser.newPage();
  page.on('pageerror', (error) => {
    pageErrors.push(error.message);
    console.log(`  page error: ${error.stack || error.message}`);
  });
  page.on('console', (message) => {
    if (process.env.SD_WEB_TEST_LOG || message.type() === 'error') console.log(`  page: ${message.text()}`);
  });
  return { browser, page };
}

/** The game's own account of itself: screen, popup, buttons (CSS pixels in the canvas), tiles. */
async function probe(page) {
  return page.evaluate(() => JSON.parse(Module.ccall('sd_probe', 'string', [], [])));
}

async function waitFor(page, what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  let state = null;
  while (Date.now() < until) {
    state = await probe(page).catch(() => null);
    if (state && test(state)) return state;
    await sleep(200);
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(state)}`);
}

async function canvasOrigin(page) {
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top };
  });
}

/** Presses the named button of the top screen or popup with the mouse; false when it is not there. */
async function press(page, name) {
  const state = await probe(page);
  const button = state.buttons.find((b) => b.name === name);
  if (!button) return false;
  const origin = await canvasOrigin(page);
  await page.mouse.move(origin.x + button.x, origin.y + button.y);
  await page.mouse.down();
  await sleep(80);
  await page.mouse.up();
  await sleep(400);
  return true;
}

/** Colour statistics of a screenshot, computed in the page from the PNG. */
async function pixels(page, png, regions) {
  return page.evaluate(async (b64, regions) => {
    const image = new Image();
    image.src = `data:image/png;base64,${b64}`;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const out = {};
    for (const [key, r] of Object.entries(regions)) {
      const d = g.getImageData(r.x, r.y, r.w, r.h).data;
      let n = 0, sum = 0, sum2 = 0, green = 0;
      const colours = new Set();
      for (let i = 0; i < d.length; i += 4) {
        const [red, gr, bl] = [d[i], d[i + 1], d[i + 2]];
        const lum = 0.3 * red + 0.59 * gr + 0.11 * bl;
        n++; sum += lum; sum2 += lum * lum;
        if (gr > red + 40 && gr > bl + 40) green++;
        colours.add((red >> 4) << 8 | (gr >> 4) << 4 | (bl >> 4));
      }
      const mean = sum / n;
      out[key] = { mean, spread: Math.sqrt(Math.max(0, sum2 / n - mean * mean)), green: green / n, colours: colours.size };
    }
    return out;
  }, png.toString('base64'), regions);
}

async function shot(page, file) {
  const png = await page.screenshot({ path: path.join(outDir, file) });
  return png;
}

/** Closes whatever popup the menu shows first (the car event's, the daily ones). */
async function closePopups(page) {
  for (let i = 0; i < 6; i++) {
    const state = await probe(page);
    if (!state.popup) return;
    const names = ['OkButton', 'GetItButton', 'CloseButton', 'ClaimButton'];
    const name = names.find((n) => state.buttons.some((b) => b.name === n)) || (state.buttons[0] || {}).name;
    if (!name || !(await press(page, name))) return;
    await sleep(600);
  }
}

async function loadToMenu(page) {
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction('window.sdReady || window.sdFailed', { timeout: 120000 });
  const failed = await page.evaluate('window.sdFailed');
  if (failed) throw new Error(`the game stopped while loading: ${failed}`);
  await waitFor(page, 'the menu', (s) => s.screen && s.buttons.length > 0, 60);
  return (Date.now() - started) / 1000;
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sd-web-profile-'));
let exitCode = 0;
try {
  // 1. The menu.
  let { browser, page } = await launch(profile);
  const loadSeconds = await loadToMenu(page);
  check('the page loads to the menu', true, `${loadSeconds.toFixed(1)} s`);
  await sleep(1500);
  await closePopups(page);
  await sleep(800);
  let state = await probe(page);
  const play = state.buttons.find((b) => b.name === 'PlayButton');
  const menuPng = await shot(page, 'menu.png');
  if (check('the menu shows a PLAY button', !!play, state.screen)) {
    const stats = await pixels(page, menuPng, {
      arena: { x: 0, y: 250, w: WIDTH, h: 400 },
      play: { x: Math.round(play.x - 60), y: Math.round(play.y - 15), w: 120, h: 30 },
    });
    check('the arena is drawn', stats.arena.spread > 8 && stats.arena.colours > 20,
      `spread ${stats.arena.spread.toFixed(1)}, ${stats.arena.colours} colours`);
    check('the PLAY button is drawn', stats.play.green > 0.5, `${Math.round(stats.play.green * 100)} % green`);
  }
  const matchesBefore = state.matches ?? 0;

  // 2. PLAY, the tutorial's steps.
  check('PLAY is pressed by the mouse', await press(page, 'PlayButton'));
  state = await waitFor(page, 'the match', (s) => s.screen && !/Menu/i.test(s.screen), 30);
  let tutorialSteps = 0;
  for (let i = 0; i < 10; i++) {
    state = await probe(page);
    if (!/Tutorial/i.test(state.screen)) break;
    if (tutorialSteps === 0) await shot(page, 'tutorial.png');
    await sleep(700);
    if (await press(page, 'NextStepButton') || await press(page, 'CloseAreaButton')) tutorialSteps++;
  }
  check('the tutorial\'s steps are taken', tutorialSteps >= 1, `${tutorialSteps} steps, then ${state.screen}`);

  // 3. Drive by dragging: a finger held down and swept left and right across the lower half.
  const origin = await canvasOrigin(page);
  const beforeDrive = await probe(page);
  const startPng = await shot(page, 'match-start.png');
  await page.mouse.move(origin.x + WIDTH / 2, origin.y + HEIGHT * 0.75);
  await page.mouse.down();
  const headings = [];
  let drivePng = null;
  for (let step = 0; step < 120; step++) {
    if (step === 20) drivePng = await shot(page, 'driving.png');
    const phase = Math.sin(step / 8);
    await page.mouse.move(origin.x + WIDTH / 2 + phase * 120, origin.y + HEIGHT * 0.75 - 60, { steps: 2 });
    await sleep(60);
    if (step % 4 === 0) {
      const car = (await probe(page)).car;
      if (car) headings.push(car.heading);
    }
  }
  await shot(page, 'drive-end.png');
  await page.mouse.up();
  // The drags swing the finger left and right: the car's heading must follow, both ways.
  let left = 0, right = 0;
  for (let i = 1; i < headings.length; i++) {
    const turn = ((headings[i] - headings[i - 1] + 540) % 360) - 180;
    if (turn > 0) left += turn; else right -= turn;
  }
  check('the drags steer the car both ways', left > 30 && right > 30,
    `${headings.length} samples, ${left.toFixed(0)} degrees one way, ${right.toFixed(0)} the other`);
  state = await probe(page);
  console.log(`match frames: median ${state.frameMs.toFixed(2)} ms over the last ${state.playFrames} frames of play (${WIDTH} x ${HEIGHT})`);
  check('tiles changed colour under the cars', state.tilesTouched > 0,
    `${state.tilesTouched} of ${state.tiles} tiles touched (${beforeDrive.tilesTouched} before)`);
  const diff = await pixels(page, drivePng, { field: { x: 0, y: 200, w: WIDTH, h: 500 } });
  const start = await pixels(page, startPng, { field: { x: 0, y: 200, w: WIDTH, h: 500 } });
  check('the field looks different after driving', Math.abs(diff.field.mean - start.field.mean) > 0.5 ||
    diff.field.colours !== start.field.colours, `${start.field.colours} -> ${diff.field.colours} colours`);

  // 4. The profile survives a reload: the stored copy is written back after the match's commits.
  const counted = await waitFor(page, 'the match to be counted', (s) => (s.matches ?? 0) > matchesBefore, 60);
  await page.waitForFunction('Module.sdStorageIdle() && Module.sdStorageWrites() > 0', { timeout: 30000 });
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction('window.sdReady || window.sdFailed', { timeout: 120000 });
  state = await waitFor(page, 'the menu after the reload',
    (s) => s.screen && s.matches !== undefined && s.buttons.length > 0, 60);
  await shot(page, 'after-reload.png');
  check('the profile survives a reload', state.matches === counted.matches,
    `matches ${matchesBefore} -> ${counted.matches}, after the reload ${state.matches}`);

  // 5. Frame times: the page's own animation frames over a few seconds of the menu.
  const frames = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    let last = performance.now();
    function tick(now) {
      times.push(now - last);
      last = now;
      if (times.length < 180) requestAnimationFrame(tick); else resolve(times);
    }
    requestAnimationFrame(tick);
  }));
  frames.sort((a, b) => a - b);
  const mean = frames.reduce((a, b) => a + b, 0) / frames.length;
  console.log(`frames: mean ${mean.toFixed(2)} ms, median ${frames[frames.length >> 1].toFixed(2)} ms over ${frames.length} frames (540 x 960)`);

  // 6. A link opens in a new tab, and the game's page stays where it was.
  await closePopups(page);
  const gear = (await probe(page)).buttons.find((b) => b.name === 'SettingButton');
  let opened = null;
  if (gear && await press(page, gear.name)) {
    const newTab = new Promise((resolve) => browser.once('targetcreated', (target) => resolve(target)));
    if (await press(page, 'TermsAndPrivacyButton')) {
      const target = await Promise.race([newTab, sleep(5000).then(() => null)]);
      opened = target && (target.url() !== 'about:blank' ? target.url() : await target.page().then((p) => p && p.url()));
      // A tab in the background gets no animation frames: close the new one, back to the game.
      const tab = target && await target.page();
      if (tab) await tab.close();
      await page.bringToFront();
    }
  }
  check('a link opens in a new tab', !!opened && /^https:\/\//.test(opened) && page.url() === url,
    `${gear ? gear.name : 'no settings button'}: ${opened}`);
  await closePopups(page);

  // 7. The page's size, pixel ratio and safe area (here a stand-in for a phone's notch and bar) feed
  // the game's display.
  await page.evaluate(() => { document.getElementById('safe').style.padding = '44px 0px 34px 0px'; });
  await page.setViewport({ width: 360, height: 740, deviceScaleFactor: 2 });
  state = await waitFor(page, 'the new page size', (s) => s.display && s.display.w === 360, 20);
  const d = state.display;
  check('the page size and pixel ratio feed the display', d.w === 360 && d.h === 740 && d.pixelsW === 720 &&
    d.pixelsH === 1480, `${d.w} x ${d.h} window units, ${d.pixelsW} x ${d.pixelsH} pixels`);
  check('the safe area comes from the page', JSON.stringify(d.safe) === JSON.stringify([0, 44, 360, 662]),
    `safe area ${JSON.stringify(d.safe)}`);
  await sleep(1000);
  await shot(page, 'phone-size.png');

  check('no script error on the page', pageErrors.length === 0, pageErrors.slice(0, 3).join(' | '));
  await browser.close();
} catch (error) {
  check('the test ran to its end', false, error.message);
}
fs.rmSync(profile, { recursive: true, force: true });
const failed = results.filter((r) => !r.ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed > 0 ? 1 : exitCode);
