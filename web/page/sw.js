// SPDX-License-Identifier: MIT
// Keeps every file of this build for offline starts. The cache's name carries a digest of
// the files, so a new build installs a new cache and the old one is dropped once it takes
// over. The list and the name are filled in when the build is made.
"use strict";

const CACHE = "tabbix-@CONTENT_HASH@";
const FILES = [@FILE_LIST@];

self.addEventListener("install", (event) => {
    event.waitUntil(
        // Past the browser's HTTP cache, so a host's stale copy never enters the new cache.
        caches.open(CACHE)
            .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" }))))
            .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(
        caches.keys()
            .then((names) => Promise.all(names.filter((name) => name.startsWith("tabbix-") &&
                                                                 name !== CACHE)
                                             .map((name) => caches.delete(name))))
            .then(() => self.clients.claim()));
});

// Cached files first (they are this build's), the network for anything else. A page
// address with a query ("?epoch=") is the same page.
self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET")
        return;
    event.respondWith(
        caches.open(CACHE)
            .then((cache) => cache.match(event.request, { ignoreSearch: true }))
            .then((hit) => hit || fetch(event.request)));
});
