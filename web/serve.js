// SPDX-License-Identifier: MIT
// A static server for the browser build, on 127.0.0.1 only: node web/serve.js DIR [PORT].
// Tests require() it and close it when they are done.
"use strict";

const http = require("http");
const fs = require("fs");
const path = require("path");

const TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
};

/// Serves `dir` at http://127.0.0.1:port/; resolves to the server once it listens.
function serve(dir, port) {
    const root = path.resolve(dir);
    const server = http.createServer((request, response) => {
        let name = decodeURIComponent(new URL(request.url, "http://x").pathname);
        if (name.endsWith("/"))
            name += "index.html";
        const file = path.join(root, path.normalize(name));
        if (!file.startsWith(root + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        fs.readFile(file, (error, body) => {
            if (error) {
                response.writeHead(404).end();
                return;
            }
            response.writeHead(200, {
                "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
                "Cache-Control": "no-cache",
            });
            response.end(body);
        });
    });
    return new Promise((resolve, reject) => {
        server.once("error", reject);
        server.listen(port, "127.0.0.1", () => resolve(server));
    });
}

module.exports = { serve };

if (require.main === module) {
    const dir = process.argv[2] || "build-web";
    const port = Number(process.argv[3] || 8080);
    serve(dir, port).then(
        () => console.log("Tabbix is served at http://127.0.0.1:" + port + "/ (Ctrl-C stops)"),
        (error) => {
            console.error("serve: " + error.message);
            process.exit(1);
        });
}
