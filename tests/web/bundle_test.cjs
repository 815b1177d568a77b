// The release's web bundle as a host serves it: unzipped into a scratch folder and served as it
// is by a plain static server, it shows the title and says its version. It holds the served page
// alone: not the test build of the page, its program or a symbol map.
//
//   node bundle_test.cjs SITE_DIR VERSION SHOT.png
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {serve, launchBrowser, waitForScene} = require('./page_kit.cjs');

const [siteDir, version, shotPath] = process.argv.slice(2);

async function main() {
  const testParts = fs.readdirSync(siteDir).filter((f) => /^test\.html$|^brimwash-test\.|\.symbols$/.test(f));
  assert.deepStrictEqual(testParts, [], 'the bundle holds the test build of the page');
  const server = await serve(path.resolve(siteDir));
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => console.log(`bundle test: page error: ${e.message}`));
    await page.setViewport({width: 1300, height: 768, deviceScaleFactor: 1});
    await page.goto(`http://127.0.0.1:${server.address().port}/index.html?trace`);
    await waitForScene(page, 'MainScreen');
    assert.strictEqual(await page.evaluate(() => Module.version), version, 'the page names another version');
    await page.screenshot({path: shotPath});
    console.log(`bundle test: the bundle's page shows the title (version ${version})`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(`bundle test: ${e.stack || e}`);
  process.exit(1);
});
