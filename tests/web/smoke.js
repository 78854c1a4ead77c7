#!/usr/bin/env node
// The web build in a phone's browser: Debian's Chromium, headless, emulating a phone held in landscape
// (844x390 CSS pixels at a pixel ratio of 3, touch). It taps through the page as a player would: the
// first tap, the quick guide, the daily reward, PLAY and the forest's card; sees the forest running
// (its progress label above 0%); reloads the page and finds the record and the preferences kept (the
// guide does not open again, the daily reward is not offered again, the shields are still there).
//
//   node tests/web/smoke.js SITE_DIR [--screenshot FILE] [--figures]
//
// Needs puppeteer-core (scripts/web_check.sh installs it outside the clone and sets NODE_PATH). Serves
// SITE_DIR itself on 127.0.0.1, on a port the system picks. Prints "N passed, N failed" at the end.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const args = process.argv.slice(2);
const site = args[0];
const screenshotAt = args.includes('--screenshot') ? args[args.indexOf('--screenshot') + 1] : null;
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: smoke.js SITE_DIR [--screenshot FILE]   (SITE_DIR holds index.html, orvalen.js, ...)');
  process.exit(2);
}
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.png': 'image/png'};
function serve(root) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(path.resolve(root) + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      return res.end();
    }
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let passed = 0, failed = 0;
function check(ok, what, detail) {
  if (ok) {
    passed++;
    console.log('  ok   ' + what);
  } else {
    failed++;
    console.log('  FAIL ' + what + (detail !== undefined ? ': ' + detail : ''));
  }
  return ok;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The game's answer for a scenario selector (src/app/web_hooks.h).
async function query(page, selector) {
  return page.evaluate((s) => {
    if (typeof Module === 'undefined' || !Module.calledRun || !Module._orvalen_query) return {error: 'not running'};
    return JSON.parse(Module.ccall('orvalen_query', 'string', ['string'], [s]));
  }, selector);
}

async function waitFor(page, what, test, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < until) {
    last = await test().catch((e) => ({thrown: String(e)}));
    if (last === true) return true;
    await sleep(100);
  }
  throw new Error('timed out waiting for ' + what + (last && last !== false ? ' (last: ' + JSON.stringify(last) + ')' : ''));
}

const present = (page, name) => async () => !(await query(page, name)).error;
const field = async (page, selector, component, name) => {
  const a = await query(page, selector);
  return a.object && a.object[component] ? a.object[component][name] : undefined;
};

// A real tap (touchstart, touchend) at the middle of a UI element, in CSS pixels.
async function tap(page, name) {
  const a = await query(page, name);
  if (!a.rect) throw new Error('cannot tap ' + name + ': ' + (a.error || 'not a UI element'));
  const scale = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return c.clientWidth / c.width;
  });
  const [x, y, w, h] = a.rect;
  await page.touchscreen.tap((x + w / 2) * scale, (y + h / 2) * scale);
}

// Frames the page drew in `seconds` (the game's loop runs on the browser's animation frames).
async function framesPerSecond(page, seconds) {
  return page.evaluate((s) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    function tick(now) {
      frames++;
      if (now - start < s * 1000) requestAnimationFrame(tick);
      else resolve(frames * 1000 / (now - start));
    }
    requestAnimationFrame(tick);
  }), seconds);
}

async function main() {
  const server = await serve(path.resolve(site));
  const url = 'http://127.0.0.1:' + server.address().port + '/' + (process.env.ORVALEN_WEB_QUERY || '');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'orvalen-web-'));
  const browserArgs = ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
                       '--autoplay-policy=user-gesture-required', '--no-first-run', '--no-default-browser-check',
                       '--user-data-dir=' + profile];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid && process.getuid() === 0) browserArgs.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, args: browserArgs,
                                          protocolTimeout: 120000});
  const figures = {};
  const logs = [];
  let page;
  try {
    page = await browser.newPage();
    page.on('console', (m) => {
      logs.push(m.text());
      if (process.env.ORVALEN_WEB_LOG) console.log('    | ' + m.text());
    });
    page.on('pageerror', (e) => logs.push('page error: ' + e.message + (process.env.ORVALEN_WEB_STACKS ? '\n' + e.stack : '')));
    await page.emulate({
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
      viewport: {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true},
    });

    console.log('first visit');
    const loadStart = Date.now();
    await page.goto(url, {waitUntil: 'load'});
    await waitFor(page, 'the page to be ready', async () => page.evaluate(
        () => document.getElementById('status').classList.contains('ready')), 60);
    await waitFor(page, 'the main menu', present(page, 'type:MainMenuManager'), 60);
    figures.menuSeconds = (Date.now() - loadStart) / 1000;
    const size = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height, window.devicePixelRatio];
    });
    check(size[0] === 2532 && size[1] === 1170, 'the canvas fills the phone at its pixel ratio (2532x1170)', size.join('x'));

    // The first tap starts the sound and uncovers the game.
    await page.touchscreen.tap(422, 195);
    await waitFor(page, 'the cover to go', async () => page.evaluate(
        () => getComputedStyle(document.getElementById('status')).display === 'none'));
    check(true, 'the first tap uncovers the game');

    // The first run opens the quick guide; a tap on its close button must land on it (touch in CSS
    // pixels becomes the game's drawable pixels).
    await waitFor(page, 'the quick guide', present(page, 'GuidePanelA'));
    await tap(page, 'CloseGuideButton');
    await waitFor(page, 'the main panel', present(page, 'MainPanel'));
    check(true, 'a tap closes the quick guide');
    check(await field(page, 'type:MainMenuManager', 'MainMenuManager', 'isDailyRewardReady') === true,
          'the daily reward is ready on the first day');
    const shieldsBefore = await field(page, 'PlayerData', 'PlayerData', 'barrier');
    await tap(page, 'ShopButton');  // collects the daily reward
    await waitFor(page, 'the daily reward pop-up', present(page, 'DailyRewardPopUp'));
    const shields = await field(page, 'PlayerData', 'PlayerData', 'barrier');
    check(shields === shieldsBefore + 5, 'collecting the daily reward gives 5 shields', shieldsBefore + ' -> ' + shields);
    await tap(page, 'CloseDailyButton');
    await waitFor(page, 'the main panel again', async () =>
        await field(page, 'type:MainMenuManager', 'MainMenuManager', 'isInMenu') === true);

    await tap(page, 'PlayButton');
    await waitFor(page, 'the world selection', present(page, 'World_forest'));
    await tap(page, 'World_forest');
    await waitFor(page, 'the forest', present(page, 'type:GamePlayManager'), 60);
    check(true, 'PLAY and the forest card open the forest');
    // The start screen: a tap starts the run.
    await sleep(1500);
    await page.touchscreen.tap(422, 250);
    await waitFor(page, 'the run to start', async () =>
        (await field(page, 'type:GamePlayManager', 'GamePlayManager', 'progress')) > 0, 30);
    // Measured while the hero runs (nobody jumps for him: the first pit ends the run).
    figures.framesPerSecond = await framesPerSecond(page, 2);
    const label = await field(page, 'ProgressText', 'Text', 'text');
    check(/^\d+%$/.test(label || '') && parseInt(label, 10) > 0, 'the forest runs: the progress label is above 0%', label);
    if (screenshotAt) {
      await page.screenshot({path: screenshotAt});
      console.log('  screenshot saved to ' + screenshotAt);
    }

    // Turned to portrait: the hint covers the game and the running level pauses; turned back, the
    // canvas follows the screen again.
    const phone = {deviceScaleFactor: 3, isMobile: true, hasTouch: true};
    await page.setViewport({...phone, width: 390, height: 844, isLandscape: false});
    await waitFor(page, 'the turn-your-phone hint', async () => page.evaluate(
        () => getComputedStyle(document.getElementById('turn')).display !== 'none'));
    await waitFor(page, 'the level to pause', async () =>
        await field(page, 'type:GamePlayManager', 'GamePlayManager', 'isPaused') === true);
    check(true, 'in portrait the hint shows and the level pauses');
    await page.setViewport({...phone, width: 844, height: 390, isLandscape: true});
    await waitFor(page, 'the canvas to follow the turn back', async () => page.evaluate(() => {
      const c = document.getElementById('canvas');
      return c.width === 2532 && c.height === 1170 && getComputedStyle(document.getElementById('turn')).display === 'none';
    }));
    check(true, 'turned back to landscape, the canvas fills the screen again');

    // Everything written so far reaches the browser's storage before the reload (a player's reload
    // comes long after the write-back that every save starts at once).
    await page.evaluate(() => new Promise((resolve) => {
      Module.onDataWritten = resolve;
      Module.orvalenSync();
    }));

    console.log('after a reload');
    await page.reload({waitUntil: 'load'});
    await waitFor(page, 'the main menu after the reload', present(page, 'type:MainMenuManager'), 60);
    await sleep(500);
    check(!!(await query(page, 'GuidePanelA')).error, 'the quick guide does not open again');
    check(await field(page, 'type:MainMenuManager', 'MainMenuManager', 'isDailyRewardReady') === false,
          'the daily reward collected before the reload is not offered again');
    check(!!(await query(page, 'DailyRewardIcon')).error, 'the daily reward icon is gone');
    const kept = await field(page, 'PlayerData', 'PlayerData', 'barrier');
    check(kept === shields, 'the record keeps its shields', kept);

    // Another tab in front hides the page: the game hears of it at once (no frame runs while hidden)
    // and writes its data back.
    const pausesBefore = logs.filter((l) => l === 'Application paused').length;
    await page.evaluate(() => { window.orvalenWrites = 0; Module.onDataWritten = () => window.orvalenWrites++; });
    const other = await browser.newPage();
    await other.bringToFront();
    await waitFor(page, 'the page to be hidden', async () => page.evaluate(() => document.hidden));
    await waitFor(page, 'the game to pause', async () => logs.filter((l) => l === 'Application paused').length > pausesBefore, 10);
    await waitFor(page, 'the data written back', async () => page.evaluate(() => window.orvalenWrites > 0), 10);
    check(true, 'a hidden page pauses the game and writes its data back');
    await other.close();
    await page.bringToFront();
    // The game's own [error] lines are the desktop's too (its tests cover them); here only a crash counts.
    for (const l of logs.filter((l) => /\[error\]/.test(l))) console.log('  note: the game logged ' + l);
    const crashes = logs.filter((l) => /page error|Aborted|RuntimeError|uncaught/i.test(l));
    check(crashes.length === 0, 'nothing in the page failed', crashes.slice(0, 5).join(' | '));
  } catch (e) {
    check(false, 'the run went through', e.message);
    console.log('  the page\'s last lines:\n    ' + logs.slice(-25).join('\n    '));
    if (page && process.env.ORVALEN_WEB_FAILURE_SHOT) await page.screenshot({path: process.env.ORVALEN_WEB_FAILURE_SHOT}).catch(() => {});
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  if (figures.menuSeconds !== undefined) console.log('page load to menu: ' + figures.menuSeconds.toFixed(2) + ' s');
  if (figures.framesPerSecond !== undefined)
    console.log('frames per second in the forest: ' + figures.framesPerSecond.toFixed(1));
  console.log(passed + ' passed, ' + failed + ' failed');
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
