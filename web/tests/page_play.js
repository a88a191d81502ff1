// SPDX-License-Identifier: MIT
// How the browser tests and the measurements play the page: the game's own nodes found
// through its probe, real touches on them and on board cells, the record in localStorage.
"use strict";

const EPOCH = 1767225600;
const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true,
                hasTouch: true };

function expect(condition, message) {
    if (!condition)
        throw new Error(message);
}

async function nodeShown(page, name) {
    return page.evaluate((nodeName) => {
        const M = window.Module;
        const where = M._malloc(8);
        const found = M.ccall("tabbix_node_centre", "number", ["string", "number"], [nodeName, where]);
        M._free(where);
        return !!found;
    }, name);
}

// A real touch at the centre of the topmost visible node named `name`.
async function tapNode(page, name) {
    const point = await page.evaluate((nodeName) => {
        const M = window.Module;
        const where = M._malloc(8);
        const found = M.ccall("tabbix_node_centre", "number", ["string", "number"], [nodeName, where]);
        const fx = M.HEAPF32[where >> 2], fy = M.HEAPF32[(where >> 2) + 1];
        M._free(where);
        if (!found)
            return null;
        const rect = document.getElementById("canvas").getBoundingClientRect();
        return { x: rect.left + fx * rect.width, y: rect.top + fy * rect.height };
    }, name);
    expect(point, "no visible node named " + name);
    await page.touchscreen.tap(point.x, point.y);
}

// A board cell (row 0 at the bottom), as the design area's 72-point cells.
async function tapCell(page, row, col) {
    const rect = await page.evaluate(() => {
        const r = document.getElementById("canvas").getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const x = rect.left + ((72 * col + 36) / 720) * rect.width;
    const y = rect.top + ((1280 - (72 * row + 36)) / 1280) * rect.height;
    await page.touchscreen.tap(x, y);
}

async function stored(page, key) {
    const raw = await page.evaluate((k) => localStorage.getItem("tabbix." + k), key);
    return raw === null ? undefined : JSON.parse(raw);
}

// Repeats `attempt` (a tap that the game may ignore while it is busy, such as the pause
// button during the deal) until `done` holds; the page's speed decides how long that takes.
async function until(page, attempt, done, what, seconds = 40) {
    const end = Date.now() + seconds * 1000;
    let lastError = null;
    while (Date.now() < end) {
        // A button not there yet (a screen still coming in) is tried again.
        await attempt().catch((error) => { lastError = error; });
        await page.waitForTimeout(700);
        if (await done())
            return;
    }
    throw new Error("timed out: " + what + (lastError ? " (" + lastError.message + ")" : ""));
}

// The player's localStorage items, in key order.
async function playerRecord(page) {
    return page.evaluate(() => Object.fromEntries(
        Object.keys(localStorage).filter((k) => k.startsWith("tabbix.")).sort()
            .map((k) => [k, localStorage.getItem(k)])));
}

async function started(page) {
    await page.waitForSelector("body[data-state=running]", { timeout: 30000 });
}

// The first cell, bottom-left first, of the largest group of a saved board.
function largestGroup(board) {
    const color = (r, c) => board[r * 10 + c];
    const seen = new Set();
    let best = { size: 0, row: 0, col: 0 };
    for (let r = 0; r < 10; ++r) {
        for (let c = 0; c < 10; ++c) {
            if (seen.has(r * 10 + c) || "12345".indexOf(color(r, c)) < 0)
                continue;
            let size = 0;
            const pending = [[r, c]];
            seen.add(r * 10 + c);
            while (pending.length) {
                const [pr, pc] = pending.pop();
                ++size;
                for (const [nr, nc] of [[pr + 1, pc], [pr - 1, pc], [pr, pc + 1], [pr, pc - 1]]) {
                    if (nr < 0 || nr > 9 || nc < 0 || nc > 9 || seen.has(nr * 10 + nc) ||
                        color(nr, nc) !== color(r, c))
                        continue;
                    seen.add(nr * 10 + nc);
                    pending.push([nr, nc]);
                }
            }
            if (size > best.size)
                best = { size, row: r, col: c };
        }
    }
    return best;
}

module.exports = { EPOCH, PHONE, expect, nodeShown, tapNode, tapCell, stored, until,
                   playerRecord, started, largestGroup };
