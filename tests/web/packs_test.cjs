// The served page (index.html, its program without the test code) and its asset packs in a
// real browser (headless chromium, as browser_test.cjs):
//
//   node packs_test.cjs WEB_DIR OUT_DIR
//
// 1. What a fresh visit fetches before the title's first frame (the code, the index and the
//    title's pack, at most kFirstBytes), and how long that frame takes on puppeteer's Fast 4G and Slow 4G:
//    five fresh visits each, their least and median times printed (the targets are printed
//    beside them; the time is a measure, not a pass or fail, as the machine's load moves it).
//    Every pack together is at most kEveryPackBytes.
// 2. Play tapped on the title while the rest of the menus' pack is still coming: the title stays
//    until it comes. A vehicle picked while its jigsaw's packs are still coming: the loading screen
//    stays, full, past its fill, and the jigsaw opens once they come, with every picture (no
//    missing file). No pack is fetched twice.
// 3. After one visit into a jigsaw, a reload with the network off plays from the title into the
//    jigsaw again; the manifest and the service worker pass Chromium's installability check.
// 4. Held upright (390 x 844) the page shows its turn-your-device picture; turned (844 x 390),
//    the game, which plays on (on the test build of the page, which finds the play button).
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {PredefinedNetworkConditions} = require('puppeteer-core');
const {serve, launchBrowser, waitForScene} = require('./page_kit.cjs');

const [webDir, outDir] = process.argv.slice(2);
const kFirstBytes = 2.5e6, kEveryPackBytes = 9e6;
const kTargetSeconds = {'Fast 4G': 3, 'Slow 4G': 8};
const kVisits = 5;
const kWidth = 1300, kHeight = 768;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const tap = (page, x, y) => page.touchscreen.tap(x, kHeight - y);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Run in the page before its own scripts: notes the page's clock at the trace line that starts
// the title's scene (the game hands each line to Module.brimwashTraceLine as it happens).
function noteTheTitlesStart() {
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (m) => {
      if (m && m.brimwashTraceLine && !m.brimwashTitleNoted) {
        const hand = m.brimwashTraceLine;
        m.brimwashTraceLine = (line) => {
          if (window.bwTitleStartedAt === undefined && line.includes('"ev":"scene"') &&
              line.includes('"name":"MainScreen"'))
            window.bwTitleStartedAt = performance.now();
          hand(line);
        };
        m.brimwashTitleNoted = true;
      }
      module = m;
    },
  });
}

// A fresh visit (a context of its own: nothing cached) on the network given: the seconds to the
// title's first frame and the bytes that came over the network before it.
async function visit(browser, base, network) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({width: kWidth, height: kHeight, deviceScaleFactor: 1});
    // The worker's own fetches are not slowed by the page's network conditions, and would fill
    // the cache the page then reads from: the first visit is measured without it.
    await page.setBypassServiceWorker(true);
    if (network) await page.emulateNetworkConditions(PredefinedNetworkConditions[network]);
    await page.evaluateOnNewDocument(noteTheTitlesStart);
    const started = Date.now();
    await page.goto(`${base}/index.html?trace`);
    // The page's own clock when the title's scene started: its first frame follows, and the
    // title asks for the next pack only after that frame (on a slow machine one real frame can
    // carry several of the game's, so a later reading could already see that request).
    const seen = await page.waitForFunction(() => window.bwTitleStartedAt, {timeout: 60000, polling: 'raf'});
    const at = await seen.jsonValue();
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));  // its frame drawn
    const seconds = (Date.now() - started) / 1000;
    // What was asked for until then, as it came over the network (the title asks for the next
    // pack only after its first frame).
    const fetched = await page.evaluate((until) =>
        [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
            .filter((e) => e.startTime < until).map((e) => [new URL(e.name).pathname, e.transferSize]), at);
    const bytes = fetched.reduce((sum, [, size]) => sum + size, 0);
    const files = fetched.map(([file, size]) => `${file} ${(size / 1e3).toFixed(0)} kB`);
    return {seconds, bytes, files};
  } finally {
    await context.close();
  }
}

async function firstFrames(browser, base) {
  const plain = await visit(browser, base, null);
  console.log(`packs test: ${(plain.bytes / 1e6).toFixed(2)} MB fetched before the title's first frame: ` +
              plain.files.join(', '));
  assert(plain.bytes <= kFirstBytes, `the title needed ${plain.bytes} bytes, over ${kFirstBytes}`);
  assert(!plain.files.some((f) => f.startsWith('/packs/') && !f.startsWith('/packs/title.')),
         'a pack other than the title\'s came before the title\'s first frame');
  const figures = {};
  for (const network of Object.keys(kTargetSeconds)) {
    const times = [];
    for (let i = 0; i < kVisits; ++i) times.push((await visit(browser, base, network)).seconds);
    figures[network] = {least: Math.min(...times), median: median(times)};
    console.log(`packs test: the title's first frame on ${network}: least ${figures[network].least.toFixed(2)} s, ` +
                `median ${figures[network].median.toFixed(2)} s of ${kVisits} (target ${kTargetSeconds[network]} s; ` +
                `load ${os.loadavg().map((l) => l.toFixed(1)).join(' ')})`);
  }
  return figures;
}

// Taps play on the title while the menus' pack is held back, then picks motorbike 1 while its
// jigsaw's packs are held back, and lets each come.
async function pickWhilePacksCome(browser, base) {
  const page = await browser.newPage();
  await page.setViewport({width: kWidth, height: kHeight, deviceScaleFactor: 1, hasTouch: true});
  page.on('pageerror', (e) => console.log(`packs test: page error: ${e.message}`));
  const held = [];
  const asked = [];
  let holding = true, holdingMenus = true;
  const heldMenus = [];
  await page.setBypassServiceWorker(true);  // every pack from the server, where it can be held
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const url = new URL(request.url()).pathname;
    if (url.startsWith('/packs/')) asked.push(url);
    if (holding && /^\/packs\/JIgSaw[-.]/.test(url)) held.push(request);
    else if (holdingMenus && /^\/packs\/start\./.test(url)) heldMenus.push(request);
    else request.continue();
  });
  const scenes = () => page.evaluate(() => Module.brimwashTrace.map((l) => JSON.parse(l)));
  await page.goto(`${base}/index.html?trace`);
  await waitForScene(page, 'MainScreen');
  await sleep(800);
  assert.strictEqual(heldMenus.length, 1, 'the title did not ask for the rest of the menus');
  await tap(page, 225, 332);
  await sleep(1500);
  let trace = await scenes();
  assert(!trace.some((e) => e.ev === 'scene' && e.name === 'MainLevelScreen'), 'the category opened without its pictures');
  assert(trace.some((e) => e.ev === 'log' && e.text === 'title: waiting for the pictures of MainLevelScreen'),
         'the title did not say it waits');
  holdingMenus = false;
  heldMenus[0].continue();
  await waitForScene(page, 'MainLevelScreen');
  await sleep(800);
  await tap(page, 934, 473);  // the motorbikes
  await waitForScene(page, 'LevelScreen');
  await sleep(1000);
  assert(held.length >= 2, `the shown motorbike's jigsaw packs were not asked for: ${asked.join(', ')}`);
  await tap(page, 690, 334);  // motorbike 1
  await waitForScene(page, 'Loading_Screen');
  await sleep(7500);  // past the fill
  trace = await scenes();
  assert(!trace.some((e) => e.ev === 'scene' && e.name === 'JIgSaw'), 'the jigsaw opened without its pictures');
  assert(trace.some((e) => e.ev === 'log' && e.text === 'loading: waiting for the pictures of JIgSaw'),
         trace.filter((e) => e.ev === 'log' || e.ev === 'scene').map((e) => e.text || e.name).join('\n'));
  await page.screenshot({path: path.join(outDir, 'packs-waiting.png')});

  holding = false;
  for (const request of held) request.continue();
  await waitForScene(page, 'JIgSaw');
  await sleep(1500);
  await page.screenshot({path: path.join(outDir, 'packs-jigsaw.png')});
  trace = await scenes();
  const missing = trace.filter((e) => e.ev === 'log' && /^cannot (load|decode) image/.test(e.text));
  assert.deepStrictEqual(missing, [], 'pictures were missing');
  const twice = asked.filter((url, i) => asked.indexOf(url) !== i);
  assert.deepStrictEqual(twice, [], 'packs were fetched twice');
  console.log(`packs test: play tapped while the menus' pack was held: the title waited; ` +
              `motorbike 1 picked while ${held.length} packs were held: the loading screen waited, ` +
              `the jigsaw opened whole; ${new Set(asked).size} packs fetched, none twice`);
  await page.close();
}

// Plays from the title into a motorbike's jigsaw once, then again after a reload with the
// network off, from what the service worker kept; the manifest and worker make the page
// installable (Chromium's own check finds nothing wanting).
async function offlineAfterOneVisit(browser, base) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({width: kWidth, height: kHeight, deviceScaleFactor: 1, hasTouch: true});
    page.on('pageerror', (e) => console.log(`packs test: page error: ${e.message}`));
    const intoTheJigsaw = async () => {
      await waitForScene(page, 'MainScreen');
      await sleep(800);
      await tap(page, 225, 332);
      await waitForScene(page, 'MainLevelScreen');
      await sleep(800);
      await tap(page, 934, 473);
      await waitForScene(page, 'LevelScreen');
      await sleep(1000);
      await tap(page, 690, 334);
      await waitForScene(page, 'JIgSaw');
      await sleep(1000);
    };
    await page.goto(`${base}/index.html?trace`);
    await page.waitForFunction(() => navigator.serviceWorker.controller, {timeout: 20000});
    await intoTheJigsaw();
    const cdp = await page.createCDPSession();
    // A fresh context is an incognito one, where nothing installs: the one error not the page's.
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    assert.deepStrictEqual(installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'), [],
                           'Chromium finds the page not installable');
    const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
    assert.strictEqual(manifest.display, 'fullscreen');
    assert.strictEqual(manifest.orientation, 'landscape');

    await page.setOfflineMode(true);
    await page.reload();
    await intoTheJigsaw();
    const trace = await page.evaluate(() => Module.brimwashTrace.map((l) => JSON.parse(l)));
    const missing = trace.filter((e) => e.ev === 'log' && /^cannot (load|decode) image/.test(e.text));
    assert.deepStrictEqual(missing, [], 'pictures were missing offline');
    await page.screenshot({path: path.join(outDir, 'packs-offline-jigsaw.png')});
    console.log('packs test: installable; with the network off a reload plays from the title into the jigsaw');
  } finally {
    await context.close();
  }
}

// Held upright at 390 x 844 the page shows the turn-your-device picture over the game; turned
// to 844 x 390 the picture is gone and a tap on play plays.
async function heldUpright(browser, base) {
  const page = await browser.newPage();
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 1, hasTouch: true, isMobile: true});
  await page.goto(`${base}/test.html?trace`);
  await waitForScene(page, 'MainScreen');
  const prompt = () => page.evaluate(() => {
    const turn = document.getElementById('turn');
    const picture = turn.querySelector('img');
    return {shown: getComputedStyle(turn).display !== 'none', drawn: picture.complete && picture.naturalWidth > 0};
  });
  assert.deepStrictEqual(await prompt(), {shown: true, drawn: true}, 'upright, no turn-your-device picture');
  await page.screenshot({path: path.join(outDir, 'packs-upright.png')});
  await page.setViewport({width: 844, height: 390, deviceScaleFactor: 1, hasTouch: true, isMobile: true});
  await sleep(800);
  assert.strictEqual((await prompt()).shown, false, 'turned, the picture still hides the game');
  const at = JSON.parse(await page.evaluate(() => Module.ccall('bwWebLayerToPage', 'string', ['number', 'number'], [225, 332])));
  await page.touchscreen.tap(at[0], at[1]);
  await waitForScene(page, 'MainLevelScreen');
  await page.screenshot({path: path.join(outDir, 'packs-turned.png')});
  console.log('packs test: upright, the turn-your-device picture; turned, the game plays');
  await page.close();
}

async function main() {
  fs.mkdirSync(outDir, {recursive: true});
  const index = JSON.parse(fs.readFileSync(path.join(webDir, 'packs.json'))).packs;
  const everyPack = Object.values(index).reduce((sum, p) => sum + p.bytes, 0);
  console.log(`packs test: ${Object.keys(index).length} packs, ${(everyPack / 1e6).toFixed(2)} MB together; ` +
              `the start pack ${(index.start.bytes / 1e6).toFixed(2)} MB`);
  assert(everyPack <= kEveryPackBytes, `every pack together is ${everyPack} bytes, over ${kEveryPackBytes}`);
  const server = await serve(path.resolve(webDir));
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await launchBrowser();
  try {
    await pickWhilePacksCome(browser, base);
    await offlineAfterOneVisit(browser, base);
    await heldUpright(browser, base);
    await firstFrames(browser, base);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(`packs test: FAILED: ${e.stack || e}`);
  process.exit(1);
});
