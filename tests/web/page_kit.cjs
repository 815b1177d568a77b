// What the browser tests share: a static server on 127.0.0.1, Debian's chromium launched headless
// with software WebGL, and a wait for a scene of the game's trace (the page's ?trace).
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');

// A static server of DIR on 127.0.0.1, on a free port.
function serve(dir) {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(dir, path.normalize(name));
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function launchBrowser() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
  return puppeteer.launch({executablePath: '/usr/lib/chromium/chromium', headless: true, args});
}

async function waitForScene(page, name) {
  await page.waitForFunction(
      (n) => window.Module && Module.brimwashTrace.some((l) => l.includes('"ev":"scene"') && l.includes(`"name":"${n}"`)),
      {timeout: 20000}, name);
}

module.exports = {serve, launchBrowser, waitForScene};
