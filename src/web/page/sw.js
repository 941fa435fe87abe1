// Keeps the page's files for offline use, then serves them from the cache
// first. A new build has a new cache name (the build script puts a hash of
// the files in its place), so the browser installs the new worker, which
// drops the old caches when it takes over.
//
// Each file is fetched once: the worker takes the files the page has just
// loaded from the browser's HTTP cache, checked against the hashes the
// build script writes in INTEGRITY; only a file missing there or of another
// build is fetched again from the server. The icons the browser fetches by
// itself, perhaps while the worker installs: one not in the HTTP cache yet
// is kept when it is first asked for.
//
// The first worker takes the page at once. A later one waits until the
// page, which tells the user a new version is there, asks it to take over.
'use strict';

const CACHE = 'kvalon-@KVALON_BUILD@';
const FILES = [
  './',  // index.html, under the address the page is opened at
  'kvalon.js',
  'kvalon.wasm',
  'kvalon.css',
  'kvalon-dom.js',
  'manifest.webmanifest',
  'manifest.en.webmanifest',  // made from po/en.po by build-web.sh
  'site.html',  // the maker's page the link button opens
  'icon-192.png',
  'icon-512.png',
];
const LATER = ['icon-192.png', 'icon-512.png'];
const INTEGRITY = {/*@KVALON_INTEGRITY@*/};

async function keep(cache, file) {
  const integrity = INTEGRITY[file === './' ? 'index.html' : file];
  let response = null;
  if (integrity) {
    try {
      const mode = LATER.includes(file) ? {cache: 'only-if-cached', mode: 'same-origin'}
                                        : {cache: 'force-cache'};
      response = await fetch(new Request(file, {...mode, integrity}));
    } catch {
      response = null;  // not in the HTTP cache as this build has it
    }
  }
  if (LATER.includes(file) && (!response || !response.ok)) return;
  // 'reload' passes by the HTTP cache, which may still hold the last build.
  if (!response || !response.ok)
    response = await fetch(new Request(file, {cache: 'reload', integrity: integrity ?? ''}));
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  await cache.put(file, response);
}

// The browser serves the page's files from this build's cache without
// starting the worker (where it can); the icons and a query are the
// handler's.
function addRoutes(event) {
  if (!event.addRoutes) return Promise.resolve();
  const folder = new URL('./', self.location).pathname;
  const routes = FILES.filter((file) => !LATER.includes(file)).map((file) => ({
    condition: {urlPattern: {pathname: folder + (file === './' ? '' : file), search: ''}},
    source: {cacheName: CACHE},
  }));
  return Promise.resolve(event.addRoutes(routes)).catch(() => {});
}

self.addEventListener('install', (event) => {
  event.waitUntil(Promise.all([
    addRoutes(event),
    caches.open(CACHE).then((cache) => Promise.all(FILES.map((file) => keep(cache, file)))),
  ]).then(() => {
    if (!self.registration.active) return self.skipWaiting();
  }));
});

self.addEventListener('message', (event) => {
  if (event.data === 'kvalon-take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('kvalon-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page's address may carry a query; the cache keeps it without one,
  // and index.html as the folder's address.
  const key = url.pathname.endsWith('/index.html') ? new URL('./', url).href : request;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const cached = await cache.match(key, {ignoreSearch: true});
    if (cached) return cached;
    const response = await fetch(request);
    const file = url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
    if (response.ok && LATER.includes(file)) await cache.put(file, response.clone());
    return response;
  }));
});
