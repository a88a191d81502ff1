// SPDX-License-Identifier: MIT
// Figures of the browser build in headless Chromium (not a test: it asserts nothing):
// gzipped size of everything a first visit downloads, navigation to the first drawn frame
// of the menu (cold cache), frame work and rate while the largest group of a new board
// pops, the same while the game plays five levels itself ("?autoplay=5"), and memory after
// them. node web/tests/measure.js [RUNS [LEVELS [SCALE]]] (SCALE: the device pixel ratio
// of the autoplay run, 2 by default).
"use strict";

const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { serve } = require("../serve.js");
const { EPOCH, PHONE, nodeShown, tapNode, tapCell, stored, until, started, largestGroup } =
    require("./page_play.js");

const root = path.resolve(__dirname, "..", "..");
const out = path.join(root, "build-web");
const { chromium } = require(path.join(root, "build-web-tools", "node_modules", "playwright-core"));

const median = (xs) => {
    const s = [...xs].sort((a, b) => a - b);
    return s.length ? s[Math.floor(s.length / 2)] : NaN;
};
const quantile = (xs, q) => {
    const s = [...xs].sort((a, b) => a - b);
    return s[Math.min(s.length - 1, Math.floor(q * s.length))];
};

// Times every animation-frame callback: the game's whole frame (events, update, draw).
function timeFrames() {
    window.__frameWork = [];
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((time) => {
        const start = performance.now();
        callback(time);
        window.__frameWork.push([start, performance.now() - start]);
    });
}

// "N frames, F fps; frame work median, p90, p99" of [start, work] pairs.
function frameFigures(frames) {
    const work = frames.map(([, ms]) => ms);
    const span = (frames[frames.length - 1][0] - frames[0][0]) / 1000;
    return frames.length + " frames, " + ((frames.length - 1) / span).toFixed(1) +
           " fps; frame work median " + median(work).toFixed(2) + " ms, p90 " +
           quantile(work, 0.9).toFixed(2) + " ms, p99 " + quantile(work, 0.99).toFixed(2) + " ms";
}

// New Game, the board as the pause button saves it, back into the level, and a tap on its
// largest group: the frames of the next `seconds`, while its tiles pop one by one.
async function popFrames(browser, base, seconds) {
    const context = await browser.newContext(PHONE);
    await context.addInitScript(timeFrames);
    const page = await context.newPage();
    await page.goto(base + "?epoch=" + EPOCH);
    await started(page);
    await until(page, () => tapNode(page, "btn_startgame"), () => nodeShown(page, "btn_pause"),
                "the game screen");
    await until(page, () => tapNode(page, "btn_pause"),
                async () => String(await stored(page, "save_cur_stars")).length === 100,
                "the board saved");
    const group = largestGroup(await stored(page, "save_cur_stars"));
    await until(page, () => tapNode(page, "btn_continue"), () => nodeShown(page, "btn_pause"),
                "back in the level");
    await page.waitForTimeout(1500);
    const from = await page.evaluate(() => performance.now());
    await tapCell(page, group.row, group.col);
    await page.waitForTimeout(seconds * 1000);
    const frames = (await page.evaluate(() => window.__frameWork)).filter(([t]) => t >= from);
    await context.close();
    return { group, frames };
}

async function main() {
    const runs = Number(process.argv[2] || 5);
    const levels = Number(process.argv[3] || 5);
    const scale = Number(process.argv[4] || 2);
    let raw = 0, gz = 0;
    for (const name of fs.readdirSync(out)) {
        const body = fs.readFileSync(path.join(out, name));
        raw += body.length;
        const packed = zlib.gzipSync(body, { level: 9 }).length;
        gz += packed;
        console.log("  " + name.padEnd(22) + String(body.length).padStart(9) + " B  gzip " +
                    String(packed).padStart(9) + " B");
    }
    console.log("download: " + (raw / 1e6).toFixed(2) + " MB, gzipped " + (gz / 1e6).toFixed(2) + " MB");

    const server = await serve(out, 0);
    const base = "http://127.0.0.1:" + server.address().port + "/";
    const browser = await chromium.launch({
        executablePath: "/usr/bin/chromium",
        args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
               "--enable-precise-memory-info"],
    });
    try {
        const firsts = [];
        for (let i = 0; i < runs; ++i) {
            const context = await browser.newContext(PHONE);
            const page = await context.newPage();
            await page.goto(base + "?epoch=" + EPOCH);
            await page.waitForSelector("body[data-state=running]", { timeout: 60000 });
            firsts.push(await page.evaluate(
                () => performance.getEntriesByName("tabbix-first-frame")[0].startTime));
            await context.close();
        }
        console.log("navigation -> first menu frame, ms: " + firsts.map((t) => t.toFixed(0)).join(" ") +
                    " (median " + median(firsts).toFixed(0) + ")");

        const pops = await popFrames(browser, base, 3);
        console.log("a group of " + pops.group.size + " popping, the 3 s after the tap: " +
                    frameFigures(pops.frames));

        const context = await browser.newContext({ ...PHONE, deviceScaleFactor: scale });
        await context.addInitScript(timeFrames);
        const page = await context.newPage();
        page.on("console", (m) => {
            if (/^level \d+/.test(m.text()))
                console.log("  " + m.text());
        });
        const t0 = Date.now();
        await page.goto(base + "?epoch=" + EPOCH + "&autoplay=" + levels);
        await page.waitForSelector("body[data-driver]", { timeout: 15 * 60000 });
        const seconds = (Date.now() - t0) / 1000;
        const frames = await page.evaluate(() => window.__frameWork);
        console.log(levels + " level ends by autoplay at scale " + scale + ": " +
                    seconds.toFixed(0) + " s, " + frameFigures(frames));
        const client = await context.newCDPSession(page);
        await client.send("HeapProfiler.collectGarbage");
        await client.send("Performance.enable");
        const all = (await client.send("Performance.getMetrics")).metrics;
        const js = (all.find((m) => m.name === "JSHeapUsedSize") || {}).value || 0;
        const wasm = await page.evaluate(() => window.Module.HEAP8.length);
        console.log("memory after them: JS heap " + (js / 1048576).toFixed(1) +
                    " MB + WebAssembly " + (wasm / 1048576).toFixed(1) + " MB = " +
                    ((js + wasm) / 1048576).toFixed(1) + " MB");
        await context.close();
    } finally {
        await browser.close();
        server.close();
    }
}

main().catch((error) => {
    console.error(error);
    process.exitCode = 1;
});
