// The page in a real browser: Debian's Chromium, headless, driven by playwright-core. Builds on a
// built page folder; writes screenshots and the figures it measured into OUT.
// Usage: node browser_test.js PAGE_FOLDER OUT SIXTYFOUR (the native program, for the tour's hashes)
"use strict";

const assert = require("assert");
const fs = require("fs");
const path = require("path");
const { execFileSync } = require("child_process");
const { chromium } = require("playwright-core");
const { serve } = require("./serve.js");

const [pageFolder, out, sixtyfour] = process.argv.slice(2);
if (!pageFolder || !out || !sixtyfour) {
  console.error("usage: node browser_test.js PAGE_FOLDER OUT SIXTYFOUR");
  process.exit(2);
}
// The tour's session is timed this many times on each side; the figure is the median.
const kTourRounds = 3;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
fs.mkdirSync(out, { recursive: true });

// Where the perspective board of a new game shows them (the hot spot's picture pixel): the white
// pawn on e2, and the floor of e4 as far from e2's floor as the carried pawn must travel.
const kE2Pawn = { x: 164, y: 131 };
const kE2ToE4 = { x: 8, y: -19 };
// The first entry of the language menu (English), and the last of the Game list (Quit).
const kEnglish = { x: 157, y: 20 };
const kQuit = { x: 40, y: 46 };
// Flat view, the first entry of the Board list.
const kFlatView = { x: 60, y: 17 };
// A point below the language menu, and one in the middle of the board.
const kOffTheMenu = { x: 157, y: 150 };
const kBoardMiddle = { x: 160, y: 110 };
// Black's legal replies to 1. e4.
const kRepliesToE4 = new Set(["a7a6", "a7a5", "b7b6", "b7b5", "c7c6", "c7c5", "d7d6", "d7d5", "e7e6", "e7e5",
  "f7f6", "f7f5", "g7g6", "g7g5", "h7h6", "h7h5", "b8a6", "b8c6", "g8f6", "g8h6"]);

const kFlags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];

let passed = 0;
const figures = {};

async function check(name, body) {
  const started = Date.now();
  await body();
  ++passed;
  console.log(`ok ${passed} - ${name} (${Date.now() - started} ms)`);
}

// The client point of picture pixel `point` on the page's canvas.
async function clientPoint(page, point) {
  const box = await page.locator("#picture").boundingBox();
  return { x: box.x + ((point.x + 0.5) * box.width) / 320, y: box.y + ((point.y + 0.5) * box.height) / 200 };
}

async function moveTo(page, point, steps = 8) {
  const target = await clientPoint(page, point);
  await page.mouse.move(target.x, target.y, { steps });
}

const waitFor = (page, condition, arg, timeout = 30000) => page.waitForFunction(condition, arg, { timeout, polling: 50 });
const activity = (page, name) => waitFor(page, (wanted) => window.sixtyfour.activity === wanted, name);

async function main() {
  const browserPath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
  let port = 0;
  const server = await new Promise((resolve) => {
    const s = serve(path.resolve(pageFolder), 0, (actual) => { port = actual; resolve(s); });
  });
  const browser = await chromium.launch({ executablePath: browserPath, args: kFlags });
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
    const errors = [];
    page.on("pageerror", (error) => errors.push(String(error)));
    page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
    const base = `http://127.0.0.1:${port}/`;

    await check("a page of another site that sends targets that do not parse leaves the server answering", async () => {
      // Chromium keeps a page of a public site from reaching the loopback address; not every
      // browser does, so that guard is off here and the server has to stand on its own.
      const hostileBrowser = await chromium.launch({ executablePath: browserPath,
        args: [...kFlags, "--disable-features=LocalNetworkAccessChecks"] });
      const targets = ["//a:99999/", "//[", "//%zz/"];
      const arrived = [];
      const onRequest = (request) => arrived.push(request.url);
      server.on("request", onRequest);
      try {
        const hostile = await hostileBrowser.newPage();
        await hostile.route("http://hostile.example/**", (route) => route.fulfill({ contentType: "text/html",
          body: targets.map((target) => `<img src="http://127.0.0.1:${port}${target}">`).join("") }));
        await hostile.goto("http://hostile.example/");
        await waitFor(hostile, () => [...document.images].every((image) => image.complete));
      } finally {
        server.off("request", onRequest);
        await hostileBrowser.close();
      }
      assert.deepStrictEqual([...arrived].sort(), [...targets].sort(), "the hostile page's requests did not reach the server");
      const response = await fetch(base);
      assert.strictEqual(response.status, 200);
      assert.match(await response.text(), /<title>Sixty-Four<\/title>/);
    });

    await check("the page loads, its title and the first picture appear", async () => {
      await page.goto(`${base}?adapter=ega&lock=off`);
      assert.strictEqual(await page.title(), "Sixty-Four");
      await waitFor(page, () => window.sixtyfour.drawn > 0);
      figures.first_picture_ms = Math.round(await page.evaluate(() => window.sixtyfour.firstPicture));
      await page.waitForTimeout(700);
      await page.screenshot({ path: path.join(out, "web-ega-title.png") });
    });

    await check("the language menu appears and English is chosen by a click far shorter than a tick, the mouse moving off at once", async () => {
      await activity(page, "choosing a language");
      await page.waitForTimeout(600);
      await page.screenshot({ path: path.join(out, "web-ega-language-menu.png") });
      await moveTo(page, kEnglish);
      await page.waitForTimeout(200);
      await page.mouse.down();
      await page.mouse.up();
      // Well within the tick that has yet to see the release: the click counts where it was made.
      await moveTo(page, kOffTheMenu, 2);
      await activity(page, "waiting for you");
      assert.ok(await page.evaluate(() => window.sixtyfour.engine), "the engine's worker did not start");
      await page.screenshot({ path: path.join(out, "web-ega-board.png") });
    });

    await check("a pawn dragged from e2 to e4 with the mouse, and the engine replies with a legal move", async () => {
      await moveTo(page, kE2Pawn);
      await page.waitForTimeout(200);
      await page.mouse.down();
      // The host is busy once it lifts the pawn; the driver carries it a moment later.
      await activity(page, "busy");
      await page.waitForTimeout(400);
      await moveTo(page, { x: kE2Pawn.x + kE2ToE4.x, y: kE2Pawn.y + kE2ToE4.y }, 6);
      await page.waitForTimeout(300);
      await page.screenshot({ path: path.join(out, "web-ega-drag.png") });
      await page.mouse.up();
      await waitFor(page, () => window.sixtyfour.engineLines.length > 0);
      const reply = (await page.evaluate(() => window.sixtyfour.engineLines[0])).split(" ")[1];
      assert.ok(kRepliesToE4.has(reply), `the engine's reply ${reply} is not a legal reply to 1. e4`);
      await activity(page, "waiting for you");
      await page.waitForTimeout(500);
      await page.screenshot({ path: path.join(out, "web-ega-engine-reply.png") });
    });

    await check("the board turns while the right button is held and the mouse moves", async () => {
      const pixels = () => page.evaluate(() => {
        const canvas = document.getElementById("picture");
        return Array.from(canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data);
      });
      await moveTo(page, kBoardMiddle);
      await page.waitForTimeout(300);
      const before = await pixels();
      await page.mouse.down({ button: "right" });
      await activity(page, "busy");
      await page.waitForTimeout(200);
      await moveTo(page, { x: kBoardMiddle.x + 10, y: kBoardMiddle.y }, 4);
      await page.waitForTimeout(300);
      await page.mouse.up({ button: "right" });
      await activity(page, "waiting for you");
      await page.waitForTimeout(300);
      await page.screenshot({ path: path.join(out, "web-ega-turned.png") });
      const after = await pixels();
      let changed = 0;
      for (let i = 0; i < before.length; i += 4) changed += before[i] !== after[i] || before[i + 1] !== after[i + 1] || before[i + 2] !== after[i + 2];
      // Far more than the pointer's two places.
      assert.ok(changed > 4000, `only ${changed} pixels changed`);
    });

    await check("the bar opens with the pointer on the top line", async () => {
      const before = await page.evaluate(() => window.sixtyfour.drawn);
      await moveTo(page, { x: 40, y: 2 });
      await waitFor(page, (count) => window.sixtyfour.drawn > count && window.sixtyfour.activity === "busy", before);
      await page.waitForTimeout(500);
      await page.screenshot({ path: path.join(out, "web-ega-bar.png") });
    });

    await check("the page is idle while nothing changes", async () => {
      await moveTo(page, { x: 200, y: 150 });
      await activity(page, "waiting for you");
      await page.waitForTimeout(1000);
      const [presented, drawn] = await page.evaluate(() => [window.sixtyfour.presented, window.sixtyfour.drawn]);
      await page.waitForTimeout(1000);
      const [presentedLater, drawnLater] = await page.evaluate(() => [window.sixtyfour.presented, window.sixtyfour.drawn]);
      // The session goes on giving pictures (60 a second of virtual time); the canvas is drawn only
      // for a change (the icons and the pointer stand still).
      assert.ok(presentedLater > presented, "the session gave no picture in a second");
      assert.strictEqual(drawnLater, drawn, "the canvas was drawn again with nothing changed");
      figures.pictures_per_second = presentedLater - presented;
    });

    await check("the moves are listed as played, Copy PGN gives a game that reads back, a pasted FEN starts from it and a bad paste says why as text", async () => {
      await page.context().grantPermissions(["clipboard-read", "clipboard-write"], { origin: base });
      const reply = (await page.evaluate(() => window.sixtyfour.engineLines[0])).split(" ")[1];
      const moves = await page.locator("#moves").textContent();
      assert.match(moves, /^1\. e4 [a-hNB][1-8a-hx]*[1-8]$/, `the move list ${moves} is not 1. e4 and a reply`);
      assert.strictEqual(moves.slice(-1), reply.slice(-1), `the move list ${moves} does not end on the reply ${reply}`);
      const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
      const copy = async (button) => {
        const copies = await page.evaluate(() => window.sixtyfour.copies);
        await page.locator(button).click();
        await waitFor(page, (before) => window.sixtyfour.copies > before, copies);
        return clipboard();
      };
      const startFrom = async (text) => {
        await page.locator("#paste").fill(text);
        await page.locator("#start-from").click();
      };
      const pgn = await copy("#copy-pgn");
      assert.match(pgn, /^\[Event "Sixty-Four demo game"\]\n/);
      assert.ok(pgn.includes(`\n${moves} *\n`), `the PGN does not hold ${moves}: ${pgn}`);
      // Read back: the game starts again from it with the same moves.
      await startFrom(pgn);
      assert.strictEqual(await page.locator("#paste-error").textContent(), "");
      await activity(page, "waiting for you");
      assert.strictEqual(await page.locator("#moves").textContent(), moves);

      const fen = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1";
      await startFrom(fen);
      await waitFor(page, () => window.sixtyfour.moves === "");
      await activity(page, "waiting for you");
      assert.strictEqual(await copy("#copy-fen"), fen);
      await page.screenshot({ path: path.join(out, "web-ega-from-fen.png") });

      await startFrom("1. e4 e5 2. <b>Ke3</b> *");
      const error = page.locator("#paste-error");
      assert.match(await error.textContent(), /move 2\. "<b>Ke3<\/b>" is not a legal move/);
      assert.strictEqual(await error.locator("b").count(), 0, "the message was taken as HTML");
      assert.strictEqual(await copy("#copy-fen"), fen, "a refused paste changed the game");
    });

    await check("Game, Quit from the bar ends the game and the page says so", async () => {
      await moveTo(page, { x: 40, y: 2 });
      await activity(page, "busy");
      await page.waitForTimeout(300);
      await moveTo(page, kQuit, 4);
      await page.waitForTimeout(300);
      await page.mouse.down();
      await page.waitForTimeout(200);
      await page.mouse.up();
      await page.waitForTimeout(800);
      await page.keyboard.press("1");
      await activity(page, "finished");
      assert.match(await page.locator("#status").textContent(), /The game has ended/);
    });

    await check("the settings round trip through localStorage: the language chosen is kept, a reload skips the language menu, the flat view chosen from the bar is written back and kept", async () => {
      const remembered = () => page.evaluate(() => localStorage.getItem("sixtyfour.settings") || "");
      assert.match(await remembered(), /^language = English$/m);
      // The language menu waits for a choice: the first of the two seen tells whether it came.
      const started = async () => {
        await waitFor(page, () => ["choosing a language", "waiting for you"].includes(window.sixtyfour.activity));
        assert.strictEqual(await page.evaluate(() => window.sixtyfour.activity), "waiting for you");
      };
      await page.reload();
      await started();
      await moveTo(page, { x: 60, y: 2 });
      await activity(page, "busy");
      await page.waitForTimeout(300);
      await moveTo(page, kFlatView, 4);
      await page.waitForTimeout(300);
      await page.mouse.down();
      await page.waitForTimeout(200);
      await page.mouse.up();
      await moveTo(page, kBoardMiddle);
      await activity(page, "waiting for you");
      assert.match(await remembered(), /^view = flat$/m);
      await page.reload();
      await started();
      assert.match(await remembered(), /^language = English$/m);
      assert.match(await remembered(), /^view = flat$/m);
      await page.screenshot({ path: path.join(out, "web-ega-remembered.png") });
    });

    await check("CGA with the pointer locked: the language by its digit, the bar by moving the mouse up", async () => {
      const cga = await browser.newPage({ viewport: { width: 1280, height: 800 } });
      cga.on("pageerror", (error) => errors.push(String(error)));
      await cga.goto(`${base}?adapter=cga`);
      await activity(cga, "choosing a language");
      await moveTo(cga, { x: 160, y: 150 });
      await cga.mouse.click((await clientPoint(cga, { x: 160, y: 150 })).x, (await clientPoint(cga, { x: 160, y: 150 })).y);
      await waitFor(cga, () => document.pointerLockElement === document.getElementById("picture"));
      await cga.keyboard.press("1");
      await activity(cga, "waiting for you");
      await cga.screenshot({ path: path.join(out, "web-cga-board.png") });
      // Locked, the mouse moves the pointer by its motion, wherever the browser's cursor would be.
      const start = await clientPoint(cga, { x: 160, y: 150 });
      await cga.mouse.move(start.x, start.y - 700, { steps: 12 });
      await activity(cga, "busy");
      await cga.waitForTimeout(500);
      await cga.screenshot({ path: path.join(out, "web-cga-bar.png") });
      await cga.close();
    });

    await check("on a phone: the page fits its width, English chosen by a tap, e2-e4 dragged with a finger, the engine's reply, the board turned by a finger as the right button", async () => {
      const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                               hasTouch: true, isMobile: true });
      const touch = await phone.newPage();
      touch.on("pageerror", (error) => errors.push(String(error)));
      const cdp = await phone.newCDPSession(touch);
      const finger = (type, point) => cdp.send("Input.dispatchTouchEvent",
                                               { type, touchPoints: type === "touchEnd" ? [] : [point] });
      // A finger put down on picture pixel `from`, carried to `to` in steps and lifted, with
      // `whileDown` run after it lands.
      const drag = async (from, to, whileDown) => {
        const start = await clientPoint(touch, from), end = await clientPoint(touch, to);
        await finger("touchStart", start);
        await whileDown();
        for (let step = 1; step <= 6; ++step) {
          await finger("touchMove", { x: start.x + ((end.x - start.x) * step) / 6, y: start.y + ((end.y - start.y) * step) / 6 });
          await touch.waitForTimeout(30);
        }
        await touch.waitForTimeout(300);
        await finger("touchEnd");
      };
      await touch.goto(`${base}?adapter=ega`);
      // Laid out at the device's width, not a desktop's, with the whole picture on the screen.
      const [layoutWidth, box] = await Promise.all([touch.evaluate(() => window.innerWidth),
                                                    touch.locator("#picture").boundingBox()]);
      assert.strictEqual(layoutWidth, 390);
      assert.ok(box.x >= 0 && box.x + box.width <= 390 && box.width >= 300, `the picture stands at ${JSON.stringify(box)}`);
      await activity(touch, "choosing a language");
      await touch.waitForTimeout(600);
      const english = await clientPoint(touch, kEnglish);
      await touch.touchscreen.tap(english.x, english.y);
      await activity(touch, "waiting for you");
      await drag(kE2Pawn, { x: kE2Pawn.x + kE2ToE4.x, y: kE2Pawn.y + kE2ToE4.y }, async () => {
        await activity(touch, "busy");
        await touch.waitForTimeout(400);
      });
      await waitFor(touch, () => window.sixtyfour.engineLines.length > 0);
      const reply = (await touch.evaluate(() => window.sixtyfour.engineLines[0])).split(" ")[1];
      assert.ok(kRepliesToE4.has(reply), `the engine's reply ${reply} is not a legal reply to 1. e4`);
      await activity(touch, "waiting for you");
      await touch.waitForTimeout(500);
      await touch.screenshot({ path: path.join(out, "web-ega-phone.png") });
      const before = await touch.screenshot({ clip: box });
      await touch.locator("#right-button").tap();
      await drag(kBoardMiddle, { x: kBoardMiddle.x + 10, y: kBoardMiddle.y }, () => activity(touch, "busy"));
      await activity(touch, "waiting for you");
      await touch.waitForTimeout(300);
      assert.notDeepStrictEqual(await touch.screenshot({ clip: box }), before, "the board did not turn");
      assert.strictEqual(await touch.locator("#right-button").getAttribute("aria-pressed"), "false");
      await phone.close();
    });

    await check("opened from the file system, the page says it must be served and how", async () => {
      const file = await browser.newPage();
      await file.goto(`file://${path.resolve(pageFolder, "index.html")}`);
      await waitFor(file, () => /must be served/.test(document.getElementById("status").textContent), undefined, 10000);
      assert.match(await file.locator("#status").textContent(), /scripts\/play --web/);
      await file.close();
    });

    for (const adapter of ["ega", "cga"]) {
      await check(`the tour's pictures on ${adapter.toUpperCase()} hash to the same bytes as natively`, async () => {
        // Side by side: the native program's session and the page's, each timed from its start to its end.
        const nativeSeconds = [], browserSeconds = [];
        let native = "", hashes = "";
        for (let round = 0; round < kTourRounds; ++round) {
          const started = process.hrtime.bigint();
          native = execFileSync(sixtyfour, ["tour-hashes", "--adapter", adapter]).toString();
          nativeSeconds.push(Number(process.hrtime.bigint() - started) / 1e9);
          const tour = await browser.newPage();
          await tour.goto(`${base}?adapter=${adapter}&tour`);
          await waitFor(tour, () => typeof window.sixtyfour.tourHashes === "string", undefined, 120000);
          let seconds;
          [hashes, seconds] = await tour.evaluate(() => [window.sixtyfour.tourHashes, window.sixtyfour.tourSeconds]);
          browserSeconds.push(seconds);
          await tour.close();
        }
        fs.writeFileSync(path.join(out, `tour-hashes-${adapter}-native.txt`), native);
        fs.writeFileSync(path.join(out, `tour-hashes-${adapter}-web.txt`), hashes);
        assert.ok(native.split("\n").length > 100, "the native tour recorded too few pictures");
        assert.ok(hashes === native, `the browser's tour pictures differ from the native ones (see ${out})`);
        const virtualSeconds = Number(/^end (\d+)$/m.exec(hashes)[1]) / 1000;
        figures[`tour_${adapter}`] = {
          virtual_s: virtualSeconds,
          native_s: median(nativeSeconds),
          browser_s: median(browserSeconds),
          native_real_time_factor: Math.round(virtualSeconds / median(nativeSeconds)),
          browser_real_time_factor: Math.round(virtualSeconds / median(browserSeconds)),
        };
      });
    }

    assert.deepStrictEqual(errors, [], `the page reported errors: ${errors.join("; ")}`);
  } finally {
    await browser.close();
    server.close();
  }
  figures.module_bytes = fs.statSync(path.join(pageFolder, "sixtyfour.wasm")).size;
  figures.data_bytes = fs.statSync(path.join(pageFolder, "sixtyfour.data")).size;
  fs.writeFileSync(path.join(out, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
  console.log(`browser test: ${passed} passed; figures in ${path.join(out, "figures.json")}`);
}

main().catch((error) => {
  console.error(`browser test failed: ${error.stack || error}`);
  process.exit(1);
});
