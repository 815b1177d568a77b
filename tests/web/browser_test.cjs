// The web build in a real browser: Debian's chromium, headless, with software WebGL, driven by
// puppeteer-core through real touch and mouse events (tests/web/run sets it up). It plays the
// test build of the page (test.html: the served page with the script runner and the questions
// the test asks the running game); packs_test.cjs plays the served one.
//
//   node browser_test.cjs WEB_DIR BRIMWASH OUT_DIR SCRIPT...
//
// 1. Each SCRIPT gives the same trace natively (BRIMWASH --headless --script) and in the page
//    (?script=), line for line.
// 2. The page plays by touch: title, motorbikes, a bike and its whole jigsaw, with screenshots
//    that are not blank (OUT_DIR/*.png) and the scenes checked in the game's trace (?trace).
// 3. Sound waits for the first touch; hiding the page pauses the game and its sound, showing it
//    goes on; after the jigsaw, the loading screen has the service worker keep every pack for a
//    visit without the network; the settings file survives a reload.
// 4. On a tablet's shape at a device pixel ratio of 2 the canvas has the device's pixels and a
//    tap on the play button still plays.
// It prints the jigsaw's frames per second and the page's download size.
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const {serve, launchBrowser, waitForScene} = require('./page_kit.cjs');

const [webDir, brimwash, outDir, ...scripts] = process.argv.slice(2);
const kWidth = 1300, kHeight = 768;  // CSS pixels at ratio 1: world points with y turned over
const started = Date.now();
const step = (what) => console.log(`web test: ${((Date.now() - started) / 1000).toFixed(1)} s: ${what}`);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const linesOf = (trace) => trace.split('\n').filter((l) => l);

function nativeTrace(script) {
  const out = path.join(outDir, path.basename(script) + '.native.jsonl');
  childProcess.execFileSync(brimwash, ['--headless', '--script', script, '--trace', out], {stdio: 'inherit'});
  return fs.readFileSync(out, 'utf8');
}

async function pageTrace(page, base, script) {
  const text = fs.readFileSync(script, 'utf8');
  await page.goto(`${base}/test.html?script=${encodeURIComponent(text)}`);
  await page.waitForFunction(() => window.Module && Module.brimwashScript, {timeout: 120000});
  const result = await page.evaluate(() => Module.brimwashScript);
  assert.strictEqual(result.exitCode, 0, `the page's run of ${script} failed: ${result.error}`);
  fs.writeFileSync(path.join(outDir, path.basename(script) + '.web.jsonl'), result.trace);
  return result.trace;
}

// The page's trace so far, as parsed events.
const traceOf = (page) => page.evaluate(() => Module.brimwashTrace.slice()).then((l) => l.map((x) => JSON.parse(x)));
const scenesOf = (events) => events.filter((e) => e.ev === 'scene').map((e) => e.name);

// A screenshot, saved, that shows a picture: many colours, none of them most of the screen.
async function shot(browser, page, name) {
  const png = await page.screenshot({path: path.join(outDir, name + '.png')});
  const look = await browser.newPage();
  const colours = await look.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    for (let i = 0; i < pixels.length; i += 4 * 7) {  // every 7th pixel is plenty
      const key = (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    return {distinct: counts.size, largest: Math.max(...counts.values()) / (pixels.length / 28)};
  }, Buffer.from(png).toString('base64'));
  await look.close();
  assert(colours.distinct > 100 && colours.largest < 0.8,
         `${name}.png looks blank: ${colours.distinct} colours, the commonest on ${(colours.largest * 100).toFixed(0)}%`);
}

// A tap at a world point (y up) through the touchscreen.
const tap = (page, x, y) => page.touchscreen.tap(x, kHeight - y);
const nextFrame = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
const engineFrames = (page) => page.evaluate(() => Module._bwWebEngineFrames());
const audioState = (page) => page.evaluate(() => Module.bwAudioState());

// A tap at a point of the running screen's layer, wherever the screen's shape puts it.
async function tapLayer(page, x, y) {
  const at = await page.evaluate((lx, ly) => Module.ccall('bwWebLayerToPage', 'string', ['number', 'number'], [lx, ly]), x, y);
  assert(at, 'no screen is running');
  const [px, py] = JSON.parse(at);
  await page.touchscreen.tap(px, py);
}

async function nextDrag(page) {
  const text = await page.evaluate(() => Module.ccall('bwWebJigsawNextDrag', 'string', [], []));
  return text ? JSON.parse(text) : null;
}

// Drags every offered piece home with the mouse, as a child's finger would, in about 0.4 s each.
async function solveJigsaw(page) {
  let placed = 0;
  for (let guard = 0; guard < 200; ++guard) {
    const drag = await nextDrag(page);
    assert(drag, 'the jigsaw is not running');
    if (!drag.ready) {
      await sleep(50);
      continue;
    }
    if (drag.offered === 0) return placed;
    const [gx, gy] = drag.grip, [hx, hy] = drag.home;
    await page.mouse.move(gx, gy);
    await page.mouse.down();
    await nextFrame(page);
    for (let k = 1; k <= 24; ++k) {
      await page.mouse.move(gx + (hx - gx) * k / 24, gy + (hy - gy) * k / 24);
      await nextFrame(page);
    }
    await nextFrame(page);
    await page.mouse.up();
    ++placed;
    await sleep(300);
  }
  throw new Error(`the jigsaw is not done after ${placed} drags`);
}

async function framesPerSecond(page, seconds) {
  return page.evaluate((ms) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const count = () => {
      ++frames;
      if (performance.now() - start < ms) requestAnimationFrame(count);
      else resolve(frames * 1000 / (performance.now() - start));
    };
    requestAnimationFrame(count);
  }), seconds * 1000);
}

// The page hidden and shown as when a tab goes to the back and comes forward again: another
// tab in front hides it (headless chromium tells the page, as a desktop one does).
async function hideBehind(browser) {
  const front = await browser.newPage();
  await front.bringToFront();
  return front;
}

async function main() {
  fs.mkdirSync(outDir, {recursive: true});
  const server = await serve(path.resolve(webDir));
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => console.log(`web test: page error: ${e.message}`));
    await page.setViewport({width: kWidth, height: kHeight, deviceScaleFactor: 1, hasTouch: true});

    for (const script of scripts) {
      step(`the same trace natively and in the page: ${script}`);
      const native = linesOf(nativeTrace(script));
      const web = linesOf(await pageTrace(page, base, script));
      assert(native.length > 50, `the native trace of ${script} is short`);
      for (let i = 0; i < Math.max(native.length, web.length); ++i)
        assert.strictEqual(web[i], native[i], `${script}: the traces part at line ${i + 1}`);
    }

    step('playing by touch: the title');
    await page.goto(`${base}/test.html?trace`);
    await waitForScene(page, 'MainScreen');
    await sleep(1000);
    assert.strictEqual((await audioState(page)).context, 'none', 'sound started before any touch');
    await shot(browser, page, '1-title');
    const firstLaunch = await traceOf(page);
    assert(firstLaunch.some((e) => e.ev === 'store' && e.key === 'IsFirstTime' && e.value === true),
           'the first launch did not store IsFirstTime');

    await tap(page, 225, 332);
    await waitForScene(page, 'MainLevelScreen');
    const sound = await audioState(page);
    assert.strictEqual(sound.context, 'running', 'the first touch did not start the sound');
    assert.strictEqual(sound.music, '/assets/MUSIC.mp3');
    await page.waitForFunction(() => Module.bwAudioState().musicSounding, {timeout: 10000});
    await sleep(1000);
    await shot(browser, page, '2-category');

    await tap(page, 934, 473);
    await waitForScene(page, 'LevelScreen');
    await sleep(1000);
    await shot(browser, page, '3-vehicles');

    await tap(page, 690, 334);
    await waitForScene(page, 'JIgSaw');
    await sleep(1500);
    const fps = await framesPerSecond(page, 3);
    await shot(browser, page, '4-jigsaw');
    step('the jigsaw, by mouse');
    const placed = await solveJigsaw(page);
    await sleep(1500);
    await shot(browser, page, '5-jigsaw-done');
    const played = await traceOf(page);
    assert.deepStrictEqual(scenesOf(played).slice(0, 4), ['MainScreen', 'MainLevelScreen', 'LevelScreen', 'JIgSaw']);
    assert(placed >= 4, `only ${placed} pieces were placed`);
    assert(played.some((e) => e.ev === 'sound' && e.file === 'cheer.mp3'), 'the finished jigsaw gave no cheer');
    assert.deepStrictEqual((await audioState(page)).undecodable, [], 'the browser could not decode these sounds');

    step('the browser\'s back and Escape are the game\'s back key, which the jigsaw ignores');
    const url = page.url();
    await page.goBack({timeout: 5000});
    await page.keyboard.press('Escape');
    await sleep(500);
    assert.strictEqual(page.url(), url, 'the browser\'s back left the game');
    assert.strictEqual(scenesOf(await traceOf(page)).pop(), 'JIgSaw');

    step('hidden and shown');
    const front = await hideBehind(browser);
    await page.waitForFunction(() => document.hidden, {timeout: 5000});
    const hiddenAt = await engineFrames(page);
    await sleep(500);
    assert.strictEqual(await engineFrames(page), hiddenAt, 'the game ran frames while hidden');
    await page.waitForFunction(() => Module.bwAudioState().context === 'suspended', {timeout: 5000});
    await page.bringToFront();
    await front.close();
    await page.waitForFunction(() => !document.hidden, {timeout: 5000});
    await sleep(500);
    assert(await engineFrames(page) > hiddenAt + 10, 'the game did not go on once shown');
    await page.waitForFunction(() => Module.bwAudioState().context === 'running', {timeout: 5000});
    const logs = (await traceOf(page)).filter((e) => e.ev === 'log').map((e) => e.text);
    assert(logs.includes('web: the page is hidden; the game pauses'));
    assert(logs.includes('web: the page is shown again; the game goes on'));

    step('after the first activity the service worker keeps every pack');
    await sleep(1200);  // the settings panel wakes a second after the jigsaw is done
    const next = await page.evaluate(() => Module.ccall('bwWebPanelItemToPage', 'string', ['number'], [4]));
    assert(next, 'the jigsaw shows no settings panel');
    await page.touchscreen.tap(...JSON.parse(next));
    await waitForScene(page, 'Loading_Screen');
    await page.waitForFunction(async () => {
      const name = (await caches.keys()).find((n) => n.startsWith('brimwash-'));
      if (!name) return false;
      const kept = new Set((await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname.slice(1)));
      return Object.values(Module.bwPacks.index()).every((p) => kept.has(p.url));
    }, {timeout: 60000, polling: 500});

    step('the settings after a reload');
    await page.waitForFunction(() => !Module.bwStorageBusy || !Module.bwStorageBusy(), {timeout: 5000});
    await page.reload();
    await waitForScene(page, 'MainScreen');
    const stored = await page.evaluate(() => FS.readFile('/brimwash-data/settings.xml', {encoding: 'utf8'}));
    assert(/name="IsFirstTime" value="true"/.test(stored), `the reloaded settings lack IsFirstTime:\n${stored}`);
    const relaunch = await traceOf(page);
    assert(!relaunch.some((e) => e.ev === 'store' && e.op === 'set' && e.key === 'IsFirstTime'),
           'the reload was a first start again');

    step('a tablet at twice the pixels: the canvas follows the ratio, touches land on the buttons');
    const tablet = await browser.newPage();
    await tablet.setViewport({width: 1024, height: 768, deviceScaleFactor: 2, hasTouch: true});
    await tablet.goto(`${base}/test.html?trace`);
    await waitForScene(tablet, 'MainScreen');
    assert.deepStrictEqual(await tablet.evaluate(() => [Module.canvas.width, Module.canvas.height]), [2048, 1536]);
    await sleep(1000);
    await tapLayer(tablet, 225, 332);
    await waitForScene(tablet, 'MainLevelScreen');
    await sleep(800);
    await shot(browser, tablet, '6-tablet-category');
    await tablet.close();

    step('done');
    const code = ['index.html', 'packs.js', 'packs.json', 'brimwash.js', 'brimwash.wasm']
                     .reduce((sum, f) => sum + fs.statSync(path.join(webDir, f)).size, 0);
    const packs = Object.values(JSON.parse(fs.readFileSync(path.join(webDir, 'packs.json'))).packs);
    const everyPack = packs.reduce((sum, p) => sum + p.bytes, 0);
    console.log(`web test: the jigsaw at ${fps.toFixed(1)} frames per second; the page is ` +
                `${(code / 1e6).toFixed(2)} MB of code and ${(everyPack / 1e6).toFixed(2)} MB in ` +
                `${packs.length} packs; ${placed} pieces placed by mouse`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(`web test: FAILED: ${e.stack || e}`);
  process.exit(1);
});
