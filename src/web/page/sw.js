// Keeps the page's files for offline use, then serves them from the cache
// first. A new build has a new cache name (the build script puts a hash of
// the files in its place), so the browser installs the new worker, which
// drops the old caches when it takes over.
//
// Each file is fetched once: the worker takes the files the page has just
// loaded from the browser's HTTP cache, checked against the hashes the
// build script writes in INTEGRITY; only a file missing there or of another
// build is fetched again from the server.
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
  'site.html',  // the maker's page the link button opens
  'icon-192.png',
  'icon-512.png',
];
const INTEGRITY = {/*@KVALON_INTEGRITY@*/};

async function keep(cache, file) {
  const integrity = INTEGRITY[file === './' ? 'index.html' : file];
  let response = null;
  if (integrity) {
    try {
      response = await fetch(new Request(file, {cache: 'force-cache', integrity}));
    } catch {
      response = null;  // not in the HTTP cache as this build has it
    }
  }
  // 'reload' passes by the HTTP cache, which may still hold the last build.
  if (!response || !response.ok)
    response = await fetch(new Request(file, {cache: 'reload', integrity: integrity ?? ''}));
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  await cache.put(file, response);
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => Promise.all(FILES.map((file) => keep(cache, file))))
    .then(() => {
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
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key, {ignoreSearch: true}))
    .then((cached) => cached || fetch(request)));
});
