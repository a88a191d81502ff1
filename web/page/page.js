// SPDX-License-Identifier: MIT
// The page around the game: one game per browser (a second tab says so and does not
// start), a loading line, the phone's back gesture as Escape, the audio context resumed by
// the first touch or click, nothing of the page's own gestures, and the service worker
// that keeps every file for offline starts. Everything is loaded by relative paths.
"use strict";

(function () {
    const canvas = document.getElementById("canvas");
    const status = document.getElementById("status");

    function say(text) {
        status.textContent = text;
        status.hidden = false;
    }

    // ---- the game -----------------------------------------------------------------------
    function startGame() {
        const args = [];
        const query = new URLSearchParams(location.search);
        for (const name of ["epoch", "autoplay"]) {
            if (query.get(name) !== null)
                args.push("--" + name, query.get(name));
        }
        window.Module = {
            canvas: canvas,
            arguments: args,
            print: (text) => console.log(text),
            printErr: (text) => console.warn(text),
            // "Downloading data... (loaded/total)" while the assets arrive.
            setStatus: (text) => {
                const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
                if (m && Number(m[2]) > 0)
                    say("Loading… " + Math.floor((100 * Number(m[1])) / Number(m[2])) + " %");
            },
            onFirstFrame: () => {
                status.hidden = true;
                performance.mark("tabbix-first-frame");
                document.body.dataset.state = "running";
            },
            onAbort: (what) => say("Tabbix stopped: " + what),
            // "?autoplay=N" has played its levels.
            onDriverDone: (status) => {
                document.body.dataset.driver = "done " + status;
            },
        };
        const script = document.createElement("script");
        script.src = "tabbix.js";
        script.onerror = () => say("Tabbix could not be loaded. Check the connection and reload.");
        document.body.appendChild(script);
    }

    // Two games on one record would overwrite each other's changes: the page that holds the
    // lock plays; another says so and waits, starting once the first one is closed. The lock
    // goes with the page.
    function startOnce() {
        if (!navigator.locks) {
            startGame();
            return;
        }
        const playWhileHeld = () => {
            startGame();
            return new Promise(() => {});
        };
        navigator.locks.request("tabbix-game", { ifAvailable: true }, (lock) => {
            if (lock)
                return playWhileHeld();
            document.body.dataset.state = "elsewhere";
            say("Tabbix is open in another tab. Play on there; this tab starts when that one closes.");
            navigator.locks.request("tabbix-game", playWhileHeld);
            return undefined;
        });
    }

    // ---- the phone's back gesture: Escape, with the history entry armed again ----------
    let armed = false;
    function arm() {
        if (!armed) {
            history.pushState({ tabbix: true }, "");
            armed = true;
        }
    }
    window.addEventListener("popstate", () => {
        armed = false;
        arm();
        if (window.Module && window.Module._tabbix_back)
            window.Module._tabbix_back();
    });

    // ---- audio: browsers start sound only after a gesture; touchstart is none on phones --
    function resumeAudio() {
        const sdl = window.Module && window.Module.SDL2;
        const context = sdl && sdl.audioContext;
        if (context && context.state !== "running")
            context.resume();
    }
    function onGesture() {
        // A history entry made without a gesture may be skipped by the back button.
        arm();
        resumeAudio();
    }
    document.addEventListener("touchend", onGesture, true);
    document.addEventListener("click", onGesture, true);
    document.addEventListener("keydown", onGesture, true);

    // ---- none of the page's own gestures -----------------------------------------------
    const stop = (event) => event.preventDefault();
    document.addEventListener("contextmenu", stop);
    document.addEventListener("touchmove", stop, { passive: false });
    document.addEventListener("gesturestart", stop);
    document.addEventListener("dblclick", stop);
    document.addEventListener("selectstart", stop);

    // ---- offline -----------------------------------------------------------------------
    if ("serviceWorker" in navigator) {
        window.addEventListener("load", () => {
            navigator.serviceWorker.register("sw.js").catch((error) =>
                console.warn("page: no offline copy (" + error + ")"));
        });
    }

    arm();
    startOnce();
})();
