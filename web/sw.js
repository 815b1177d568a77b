// The page's service worker: keeps the page, its code and every pack fetched, so that a later
// visit plays without the network. Each build has a cache of its own, named by its version and
// a hash of its files (web/write_worker.py writes them in below); a new build's worker fills its
// own cache, and once it takes over removes every other, so a page never mixes two builds.
const kCache = 'brimwash-@BUILD@';
const kCode = ['index.html', 'packs.js', 'packs.json', 'brimwash.js', 'brimwash.wasm',
               'manifest.webmanifest', 'icon.png', 'turn-device.png'];

// The code and the menus' packs, before this worker takes over.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then(async (cache) => {
    await cache.addAll(kCode);
    const index = await (await cache.match('packs.json')).json();
    await cache.addAll([index.packs.title.url, index.packs.start.url]);
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('brimwash-') && n !== kCache)
                                        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The page asks, after its first activity, for every pack: those not kept yet are stored one
// after another, in the background, for a visit without the network.
self.addEventListener('message', (event) => {
  const urls = (event.data && event.data.keep) || [];
  event.waitUntil(caches.open(kCache).then(async (cache) => {
    for (const url of urls) {
      if (await cache.match(url)) continue;
      await cache.add(url).catch(() => {});  // the next visit's own fetch tries again
    }
  }));
});

// From the cache when there (the page's address whatever its query), else from the network,
// kept for the next time.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  const key = url.pathname.endsWith('/') ? url.pathname + 'index.html' : url.pathname;
  event.respondWith(caches.open(kCache).then(async (cache) => {
    const kept = await cache.match(key);
    if (kept) return kept;
    const response = await fetch(event.request);
    if (response.ok && url.search === '') cache.put(key, response.clone());
    return response;
  }));
});
