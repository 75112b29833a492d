// The page's service worker: every file of the site is kept on the first visit, and served
// from there afterwards, so that the page opens and draws with no network. A new build has a
// new cache name (written in when the site is built) and fills its cache with the files the
// server holds now: each request is revalidated with the server (what the page has just fetched
// comes back as a short "not modified" and is taken from the browser's HTTP cache, so that a
// first visit transfers each file once), never taken unasked from that cache, which may still
// hold the old build's files. It waits
// while an older build serves open pages, until the page asks it to take over («обновить») or
// every page of the old build has closed; the old cache goes once it takes over.
"use strict";

const CACHE = "zorvel-@ZORVEL_SITE_VERSION@";
const FILES = ["@ZORVEL_SITE_FILES@"];

// The page's two addresses ("./" and "./index.html") are one file, fetched once and kept under
// both.
const PAGE = "./";
const PAGE_FILE = "./index.html";

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE).then(async (cache) => {
      const fetched = FILES.filter((file) => file !== PAGE_FILE);
      await cache.addAll(fetched.map((file) => new Request(file, { cache: "no-cache" })));
      await cache.put(PAGE_FILE, await cache.match(PAGE));
    }),
  );
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") {
    self.skipWaiting();
  }
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith("zorvel-") && name !== CACHE)
            .map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  // The page's address with ?locale= or a window's hash is the page itself.
  event.respondWith(
    caches
      .match(request, { ignoreSearch: request.mode === "navigate" })
      .then((kept) => kept || fetch(request)),
  );
});
