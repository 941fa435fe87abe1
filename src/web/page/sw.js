// Keeps the page's files for offline use: every file is fetched once when
// the worker installs, then served from the cache first. A new build has a
// new cache name (the build script puts a hash of the files in its place),
// so the browser installs the new worker, which drops the old caches.
'use strict';

const CACHE = 'kvalon-@KVALON_BUILD@';
const FILES = [
  './',
  'index.html',
  'kvalon.js',
  'kvalon.wasm',
  'kvalon.css',
  'kvalon-dom.js',
  'manifest.webmanifest',
  'site.html',  // the maker's page the link button opens
  'icon-192.png',
  'icon-512.png',
];

self.addEventListener('install', (event) => {
  // 'reload' passes by the HTTP cache, which may still hold the last build.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, {cache: 'reload'}))))
    .then(() => self.skipWaiting()));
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
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's address may carry a query; the cache keeps it without one.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, {ignoreSearch: true}))
    .then((cached) => cached || fetch(request)));
});
