// SPDX-License-Identifier: MIT
// End-to-end tests of the browser build in Debian's Chromium, driven by playwright-core, on a
// phone-sized page (360 x 640, device scale 2, touch): one player's story from the first
// visit to an offline start. Run by scripts/test --web; prints "N passed, N failed".
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawnSync } = require("child_process");
const { serve } = require("../serve.js");

const root = path.resolve(__dirname, "..", "..");
const { chromium } = require(path.join(root, "build-web-tools", "node_modules", "playwright-core"));
const { EPOCH, PHONE, expect, nodeShown, tapNode, tapCell, stored, until, playerRecord, started,
        largestGroup } = require("./page_play.js");

const results = [];
const SKIPPED = "skipped";
async function check(name, body) {
    try {
        const outcome = await body();
        results.push([name, outcome === SKIPPED ? SKIPPED : null]);
        console.log((outcome === SKIPPED ? "skip " : "ok   ") + name);
    } catch (error) {
        results.push([name, error]);
        console.log("FAIL " + name + "\n     " + String(error && error.stack || error).split("\n").slice(0, 4).join("\n     "));
    }
}

// The desktop program of this tree (the CI build or the default one), if it is built.
function desktopProgram() {
    const candidates = [process.env.TABBIX_BIN, path.join(root, "build-ci", "tabbix"),
                        path.join(root, "build", "tabbix")];
    return candidates.find((file) => file && fs.existsSync(file));
}

// The board the desktop deals for New Game at the time of day `epoch`, as its pause button
// saves it.
function desktopDeal(program, epoch) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tabbix-deal-"));
    try {
        const script = path.join(dir, "deal.txt");
        fs.writeFileSync(script, "wait 0.2\npress btn_startgame\nwait 8\npress btn_pause\nwait 0.5\n");
        const data = path.join(dir, "data");
        const env = { ...process.env, SDL_AUDIODRIVER: "dummy", SDL_VIDEODRIVER: "dummy" };
        spawnSync(program, ["--headless", "--script", script, "--epoch", String(epoch),
                            "--data-dir", data], { env });
        const got = spawnSync(program, ["store", "get", "save_cur_stars", "--data-dir", data],
                              { env, encoding: "utf8" });
        return JSON.parse(got.stdout || "null");
    } finally {
        fs.rmSync(dir, { recursive: true, force: true });
    }
}

async function main() {
    const server = await serve(path.join(root, "build-web"), 0);
    const base = "http://127.0.0.1:" + server.address().port + "/";
    const browser = await chromium.launch({
        executablePath: process.env.TABBIX_CHROMIUM || "/usr/bin/chromium",
        args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
    });
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    const pageErrors = [];
    page.on("pageerror", (error) => pageErrors.push(String(error)));
    page.on("console", (message) => {
        if (process.env.TABBIX_WEB_VERBOSE)
            console.log("  console: " + message.text());
    });

    let savedBoard = "";
    let dealt = "";
    let dealSeconds = [];
    let savedScore = -1;
    try {
        await check("the menu draws, sharp, filling the portrait page", async () => {
            await page.goto(base + "?epoch=" + EPOCH);
            await started(page);
            await page.waitForTimeout(500);
            const canvas = await page.evaluate(() => {
                const c = document.getElementById("canvas");
                const r = c.getBoundingClientRect();
                return { w: c.width, h: c.height, cssW: r.width, cssH: r.height,
                         status: document.getElementById("status").hidden };
            });
            expect(canvas.cssW === 360 && canvas.cssH === 640, "canvas " + JSON.stringify(canvas));
            expect(canvas.w === 720 && canvas.h === 1280, "pixels " + JSON.stringify(canvas));
            expect(canvas.status, "the loading line is still shown");
            // A blank or one-colour canvas compresses to a few kilobytes.
            const shot = await page.screenshot();
            expect(shot.length > 60000, "the menu looks empty (" + shot.length + " bytes)");
        });

        await check("new game, then a tap on a group raises the score", async () => {
            // The deal's seed is the time of day in whole seconds when the game screen opens:
            // the game clock before the tap and once the screen is up bracket it.
            const clock = () => page.evaluate(() => window.Module._tabbix_clock_seconds());
            const before = await clock();
            await tapNode(page, "btn_startgame");
            await until(page, async () => {}, () => nodeShown(page, "btn_pause"), "the game screen");
            const after = await clock();
            for (let s = Math.floor(before); s <= Math.floor(after); ++s)
                dealSeconds.push(EPOCH + s);
            // The pause button saves the board once the deal has landed.
            await until(page, () => tapNode(page, "btn_pause"),
                        async () => String(await stored(page, "save_cur_stars")).length === 100,
                        "the board saved by the pause button");
            const board = await stored(page, "save_cur_stars");
            expect(typeof board === "string" && board.length === 100, "no saved board: " + board);
            dealt = board;
            expect(await stored(page, "pause_score") === 0, "a fresh level starts at 0");
            const group = largestGroup(board);
            expect(group.size >= 2, "no group on " + board);
            // The pause button has saved the board and gone back to the menu: continue, tap
            // the group, leave again. Each tile pops on its own beat before the next save.
            await until(page, async () => {
                await tapNode(page, "btn_continue");
                await page.waitForTimeout(1500);
                await tapCell(page, group.row, group.col);
                await page.waitForTimeout(2000);
                await tapNode(page, "btn_pause");
            }, async () => (await stored(page, "pause_score")) > 0, "the score saved", 60);
            savedScore = await stored(page, "pause_score");
            expect(savedScore === 5 * group.size * group.size,
                   "score " + savedScore + " for a group of " + group.size);
        });

        await check("the pause button stores the board in localStorage", async () => {
            savedBoard = await stored(page, "save_cur_stars");
            expect(/^[0-5]{100}$/.test(savedBoard), "board " + savedBoard);
            expect(/[0]/.test(savedBoard), "the popped cells are not empty: " + savedBoard);
            expect(await stored(page, "pause_lv") === 1, "level");
            const digest = await stored(page, "save_cur_stars_enc");
            expect(/^[0-9a-f]{32}$/.test(digest), "digest " + digest);
        });

        await check("after a reload, continue brings back the same board", async () => {
            await page.reload();
            await started(page);
            await page.waitForTimeout(500);
            await until(page, () => tapNode(page, "btn_continue"),
                        () => nodeShown(page, "btn_pause"), "the game screen");
            await until(page, () => tapNode(page, "btn_pause"),
                        () => nodeShown(page, "btn_continue"), "back on the menu");
            expect(await stored(page, "save_cur_stars") === savedBoard, "another board");
            expect(await stored(page, "pause_score") === savedScore, "another score");
        });

        await check("a seed deals the same board as on the desktop", async () => {
            const program = desktopProgram();
            if (!program)
                return SKIPPED;  // no desktop build in this tree
            const boards = dealSeconds.map((epoch) => desktopDeal(program, epoch));
            expect(boards.includes(dealt),
                   "browser " + dealt + "\ndesktop " + boards.join(" | ") + " for " + dealSeconds);
            return undefined;
        });

        await check("a second tab says the game is open elsewhere and does not start", async () => {
            const second = await context.newPage();
            second.on("pageerror", (error) => pageErrors.push(String(error)));
            await second.goto(base);
            await second.waitForSelector("body[data-state=elsewhere]", { timeout: 10000 });
            expect(!(await second.evaluate(() => !!(window.Module && window.Module.calledRun))),
                   "the second tab started the game");
            await second.close();
        });

        await check("the back gesture does what Escape does, and can be made again", async () => {
            await until(page, () => tapNode(page, "btn_continue"),
                        () => nodeShown(page, "btn_pause"), "the game screen");
            await page.waitForTimeout(1000);
            const address = page.url();
            for (let i = 0; i < 2; ++i) {
                await page.evaluate(() => history.back());
                await until(page, async () => {}, () => nodeShown(page, "btn_ok"),
                            "the leave-the-level question", 10);
                expect(page.url() === address, "the back gesture left the page");
                await tapNode(page, "btn_cancel");
                await until(page, async () => {}, async () => !(await nodeShown(page, "btn_ok")),
                            "the question closed", 10);
            }
        });

        await check("a hidden page stands still and plays on when shown again", async () => {
            const setHidden = (hidden) => page.evaluate((h) => {
                Object.defineProperty(document, "hidden", { value: h, configurable: true });
                Object.defineProperty(document, "visibilityState",
                                      { value: h ? "hidden" : "visible", configurable: true });
                document.dispatchEvent(new Event("visibilitychange"));
            }, hidden);
            const clock = () => page.evaluate(() => window.Module._tabbix_clock_seconds());
            await setHidden(true);
            await page.waitForTimeout(200);
            const hiddenAt = await clock();
            await page.waitForTimeout(1000);
            expect(await clock() === hiddenAt, "the game ran while hidden");
            await setHidden(false);
            await page.waitForTimeout(1000);
            expect(await clock() > hiddenAt + 0.3, "the game did not go on when shown");
        });

        await check("a reload with the network off still starts the game", async () => {
            await page.evaluate(() => navigator.serviceWorker.ready);
            await context.setOffline(true);
            await page.reload();
            await started(page);
            await page.waitForTimeout(300);
            const shot = await page.screenshot();
            expect(shot.length > 60000, "the offline menu looks empty");
            await context.setOffline(false);
        });

        await check("a page far from portrait shows the design centred, and follows resizes",
                    async () => {
            const other = await browser.newContext({ viewport: { width: 1000, height: 600 } });
            const p = await other.newPage();
            p.on("pageerror", (error) => pageErrors.push(String(error)));
            await p.goto(base);
            await started(p);
            const place = () => p.evaluate(() => {
                const c = document.getElementById("canvas");
                const r = c.getBoundingClientRect();
                return [r.left, r.top, r.width, r.height, c.width, c.height].join(" ");
            });
            expect(await place() === "331 0 338 600 338 600", "landscape: " + await place());
            await p.setViewportSize({ width: 360, height: 640 });
            await p.waitForTimeout(500);
            expect(await place() === "0 0 360 640 360 640", "portrait: " + await place());
            await other.close();
        });

        await check("?autoplay=1 plays the first level as the desktop's autoplay does, " +
                    "on a record apart from the player's", async () => {
            // At device scale 1 the frame is half the design size: aiming must not assume
            // they are the same.
            const other = await browser.newContext({ ...PHONE, deviceScaleFactor: 1 });
            // The player's record of the story so far, and an autoplay record left by an
            // earlier run: the autoplay must start afresh and leave the player's alone.
            const player = await playerRecord(page);
            expect(player["tabbix.save_cur_stars"], "no saved level to guard");
            await other.addInitScript((items) => {
                if (sessionStorage.getItem("seeded"))
                    return;
                sessionStorage.setItem("seeded", "1");
                for (const [k, v] of Object.entries(items))
                    localStorage.setItem(k, v);
                localStorage.setItem("tabbix-autoplay.pause_lv", "7");
                localStorage.setItem("tabbix-autoplay.save_cur_stars", JSON.stringify("1".repeat(100)));
            }, player);
            const p = await other.newPage();
            const lines = [];
            p.on("console", (message) => lines.push(message.text()));
            p.on("pageerror", (error) => pageErrors.push(String(error)));
            await p.goto(base + "?epoch=" + EPOCH + "&autoplay=1");
            await p.waitForSelector("body[data-driver]", { timeout: 120000 });
            const level = lines.filter((line) => /^level \d+ /.test(line));
            expect(await p.evaluate(() => document.body.dataset.driver) === "done 0", "status");
            const program = desktopProgram();
            if (program) {
                const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tabbix-autoplay-"));
                const desktop = spawnSync(program, ["--headless", "--autoplay", "--levels", "1",
                                                    "--epoch", String(EPOCH), "--data-dir", dir],
                                          { encoding: "utf8" });
                fs.rmSync(dir, { recursive: true, force: true });
                expect(level.join("\n") === desktop.stdout.trim(),
                       "browser: " + level.join(" | ") + "; desktop: " + desktop.stdout.trim());
            } else {
                expect(level.length === 1 && /^level 1 passed /.test(level[0]), level.join(" | "));
            }
            const after = await playerRecord(p);
            expect(JSON.stringify(after) === JSON.stringify(player),
                   "the player's record changed: " + JSON.stringify(after));
            expect(await p.evaluate(() => localStorage.getItem("tabbix-autoplay.pause_lv")) !== "7",
                   "the autoplay's record was not begun afresh");
            await other.close();
        });

        await check("?autoplay= with anything but a level count is logged and not played",
                    async () => {
            for (const bad of ["5x", "-1", "0", "+2", "1e3", ""]) {
                const other = await browser.newContext(PHONE);
                const p = await other.newPage();
                const lines = [];
                p.on("console", (message) => lines.push(message.text()));
                p.on("pageerror", (error) => pageErrors.push(String(error)));
                await p.goto(base + "?epoch=" + EPOCH + "&autoplay=" + encodeURIComponent(bad));
                await started(p);
                await p.waitForTimeout(1500);
                expect(lines.some((line) => line.includes("autoplay=" + bad + " is not")),
                       bad + ": no console line: " + lines.join(" | "));
                expect(await nodeShown(p, "btn_startgame"), bad + ": not on the menu");
                expect(!(await p.evaluate(() => "driver" in document.body.dataset)),
                       bad + ": the autoplay ran");
                await other.close();
            }
        });

        await check("a batch left half-written by a closed tab is completed at the next start",
                    async () => {
            const other = await browser.newContext(PHONE);
            await other.addInitScript(() => {
                if (sessionStorage.getItem("seeded"))
                    return;
                sessionStorage.setItem("seeded", "1");
                localStorage.setItem("tabbix.x_probe_a", "1");
                localStorage.setItem("tabbix-journal", JSON.stringify({ x_probe_a: 2, x_probe_b: "two" }));
            });
            const p = await other.newPage();
            p.on("pageerror", (error) => pageErrors.push(String(error)));
            await p.goto(base);
            await started(p);
            expect(await stored(p, "x_probe_a") === 2 && await stored(p, "x_probe_b") === "two",
                   "the journal was not applied");
            expect(await p.evaluate(() => localStorage.getItem("tabbix-journal")) === null,
                   "the journal is still there");
            await other.close();
        });

        await check("refused storage: the game plays on, says so once and on the menu", async () => {
            const other = await browser.newContext(PHONE);
            await other.addInitScript(() => {
                Storage.prototype.setItem = () => {
                    throw new DOMException("full", "QuotaExceededError");
                };
            });
            const p = await other.newPage();
            const lines = [];
            p.on("console", (message) => lines.push(message.text()));
            p.on("pageerror", (error) => pageErrors.push(String(error)));
            await p.goto(base + "?epoch=" + EPOCH);
            await started(p);
            await p.waitForTimeout(500);
            expect(await nodeShown(p, "ttf_unsaved"), "no notice on the menu");
            await until(p, () => tapNode(p, "btn_startgame"), () => nodeShown(p, "btn_pause"),
                        "a level started");
            await until(p, () => tapNode(p, "btn_pause"), () => nodeShown(p, "btn_continue"),
                        "back on the menu with a saved level");
            const said = lines.filter((line) => /settings: .*in memory/.test(line));
            expect(said.length === 1, "said " + said.length + " times: " + said.join(" | "));
            await other.close();
        });

        await check("no page error", async () => {
            expect(pageErrors.length === 0, pageErrors.join("\n"));
        });
    } finally {
        await browser.close();
        server.close();
    }
    const skipped = results.filter(([, outcome]) => outcome === SKIPPED).length;
    const failed = results.filter(([, outcome]) => outcome && outcome !== SKIPPED).length;
    console.log(results.length - failed - skipped + " passed, " + failed + " failed" +
                (skipped ? ", " + skipped + " skipped" : ""));
    process.exitCode = failed ? 1 : 0;
}

main().catch((error) => {
    console.error(error);
    process.exitCode = 1;
});
