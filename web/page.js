// The page around the module: draws the 320 x 200 pictures on the canvas in the 4:3 shape of the
// monitor, queues the person's mouse and keys for the module, and starts the engine's worker.
"use strict";

(() => {
  const kWidth = 320, kHeight = 200;
  // The event kinds the module reads (web_view.cpp keeps the same numbers).
  const kMotion = 1, kCursor = 2, kButton = 3, kKey = 4, kCursorLost = 5;
  const kActivities = ["starting", "choosing a language", "waiting for you", "busy", "finished"];
  const kEngineUrl = "engine/stockfish-19-lite-single.js";
  // Where the player's settings are kept between visits: their key = value lines.
  const kSettingsKey = "sixtyfour.settings";

  const params = new URLSearchParams(location.search);
  const adapter = params.get("adapter") === "cga" ? "cga" : "ega";
  const canvas = document.getElementById("picture");
  const context = canvas.getContext("2d");
  const image = context.createImageData(kWidth, kHeight);
  const pixels = new Uint32Array(image.data.buffer);
  const status = document.getElementById("status");
  const typed = document.getElementById("typed");

  // What the page shows of the session, for a person and for the browser test.
  const state = { activity: "loading", engine: false, presented: 0, drawn: 0, firstPicture: null,
                  started: performance.now(), engineLines: [] };
  window.sixtyfour = state;

  let palette = new Uint32Array(16);
  const last = new Uint8Array(kWidth * kHeight).fill(0xff);
  let drawPending = false;
  const events = [];

  function draw() {
    drawPending = false;
    for (let i = 0; i < last.length; ++i) pixels[i] = palette[last[i] & 15];
    context.putImageData(image, 0, 0);
    ++state.drawn;
    if (state.firstPicture === null) state.firstPicture = performance.now() - state.started;
  }

  const page = {
    setPalette(rgb) {
      palette = new Uint32Array(16);
      const bytes = new Uint8Array(palette.buffer);
      for (let i = 0; i < 16; ++i) bytes.set([rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 255], 4 * i);
    },
    // Called for every picture of the session; the canvas is drawn at the next animation frame,
    // and only when the picture changed.
    showFrame(rgbi) {
      ++state.presented;
      let same = true;
      for (let i = 0; i < rgbi.length; ++i) {
        if (rgbi[i] !== last[i]) { same = false; break; }
      }
      if (same) return;
      last.set(rgbi);
      if (!drawPending) {
        drawPending = true;
        requestAnimationFrame(draw);
      }
    },
    takeEvent() { return events.shift(); },
    tourHashes(text) {
      state.tourHashes = text;
      state.tourSeconds = (performance.now() - state.tourStarted) / 1000;
    },
    settingsChanged(text) {
      try {
        localStorage.setItem(kSettingsKey, text);
      } catch (e) {
        // Storage refused (private browsing, quota): the settings last for this visit.
      }
    },
    engineLine(line) {
      if (line.startsWith("bestmove")) state.engineLines.push(line);
    },
    // The chess game's moves as the module numbers them; empty for draughts and before a move.
    moves(text) {
      state.moves = text;
      document.getElementById("moves").textContent = text || "None yet.";
    },
    typedMove(text) {
      typed.textContent = text ? `Typed: ${text}` : "";
    },
    hostActivity(activity, engine) {
      const name = kActivities[activity] || "busy";
      if (name === state.activity && engine === state.engine) return;
      state.activity = name;
      state.engine = engine;
      status.textContent = name === "finished"
        ? "The game has ended and the driver is removed: load the page again to play again."
        : `${adapter.toUpperCase()}: ${name}` + (engine ? ", chess against Stockfish" : ", chess for two players (no engine)");
    },
  };

  // The largest size at which every picture row is the same whole number of screen pixels tall,
  // in the 4:3 shape, that fits the window (a phone's width too), with the right-button control
  // below it where it is shown.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const room = canvas.parentElement.getBoundingClientRect();
    const control = document.getElementById("right-button").offsetHeight;
    const roomWidth = room.width * ratio;
    const roomHeight = Math.max(window.innerHeight - 32 - (control ? control + 8 : 0), 200) * ratio;
    let rows = Math.floor(Math.min(roomHeight / kHeight, roomWidth / (kHeight * 4 / 3)));
    rows = Math.max(rows, 1);
    canvas.style.height = `${(rows * kHeight) / ratio}px`;
    canvas.style.width = `${(rows * kHeight * 4) / 3 / ratio}px`;
  }
  window.addEventListener("resize", fit);
  fit();

  // The pointer, by Pointer Events: a mouse, a finger or a pen. Locked (a mouse only), motion in
  // picture pixels (remainders carried); otherwise the pixel under the cursor or the finger. A
  // touch is the left button where it lands, unless the right-button control beside the picture
  // was tapped first: then that one touch (a tap, or a drag to turn the board) is the right button.
  let carryX = 0, carryY = 0;
  const locked = () => document.pointerLockElement === canvas;
  const rightButton = document.getElementById("right-button");
  const setRightNext = (on) => rightButton.setAttribute("aria-pressed", on ? "true" : "false");
  let touchButton = null;  // the button the touch now on the picture holds, and its pointer
  function pointAt(event) {
    const rect = canvas.getBoundingClientRect();
    if (locked()) {
      carryX += (event.movementX * kWidth) / rect.width;
      carryY += (event.movementY * kHeight) / rect.height;
      const dx = Math.trunc(carryX), dy = Math.trunc(carryY);
      carryX -= dx;
      carryY -= dy;
      if (dx !== 0 || dy !== 0) events.push([kMotion, dx, dy]);
    } else {
      const x = Math.floor(((event.clientX - rect.left) * kWidth) / rect.width);
      const y = Math.floor(((event.clientY - rect.top) * kHeight) / rect.height);
      events.push([kCursor, Math.min(Math.max(x, 0), kWidth - 1), Math.min(Math.max(y, 0), kHeight - 1)]);
    }
  }
  // A mouse's buttons as Pointer Events give them (a second button pressed while one is held
  // comes as a pointermove): each change of the left (bit 1) and right (bit 2) buttons is sent.
  const isMouse = (event) => event.pointerType === "mouse";
  let mouseButtons = 0;
  function mouseEvent(event) {
    pointAt(event);
    for (const [bit, button] of [[1, 0], [2, 1]]) {
      const down = (event.buttons & bit) !== 0;
      if (down !== ((mouseButtons & bit) !== 0)) events.push([kButton, button, down ? 1 : 0]);
    }
    mouseButtons = event.buttons & 3;
  }
  canvas.addEventListener("pointerenter", (event) => {
    if (isMouse(event)) events.push([kCursorLost, 0, 0]);
  });
  document.addEventListener("pointerlockchange", () => events.push([kCursorLost, 0, 0]));
  canvas.addEventListener("pointerdown", (event) => {
    event.preventDefault();
    // Held on the picture, the pointer's moves and release reach it off the picture too.
    canvas.setPointerCapture(event.pointerId);
    if (isMouse(event)) return mouseEvent(event);
    if (touchButton) return;  // a second finger while one holds a button
    touchButton = { id: event.pointerId, button: rightButton.getAttribute("aria-pressed") === "true" ? 1 : 0 };
    setRightNext(false);
    pointAt(event);
    events.push([kButton, touchButton.button, 1]);
  });
  canvas.addEventListener("pointermove", (event) => {
    if (isMouse(event)) return mouseEvent(event);
    if (touchButton && touchButton.id === event.pointerId) pointAt(event);
  });
  const release = (event) => {
    if (isMouse(event)) return mouseEvent(event);
    if (!touchButton || touchButton.id !== event.pointerId) return;
    events.push([kButton, touchButton.button, 0]);
    touchButton = null;
  };
  canvas.addEventListener("pointerup", release);
  canvas.addEventListener("pointercancel", release);
  canvas.addEventListener("click", (event) => {
    // lock=off keeps the cursor free (the browser test plays that way too); a touch never locks.
    if (event.pointerType && event.pointerType !== "mouse") return;
    if (!locked() && params.get("lock") !== "off" && canvas.requestPointerLock) canvas.requestPointerLock();
  });
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
  rightButton.addEventListener("click", () => setRightNext(rightButton.getAttribute("aria-pressed") !== "true"));

  // Keys: printable ASCII, Enter, Esc, Backspace and Tab, and the game's commands Ctrl+N, Ctrl+Z,
  // Ctrl+T and Ctrl+Q as their control characters, also with Alt for the browsers that keep some
  // of those for themselves.
  const kSpecialKeys = { Enter: 0x0d, Escape: 0x1b, Backspace: 0x08, Tab: 0x09 };
  const kCommandLetters = "nztq";
  document.addEventListener("keydown", (event) => {
    const letter = event.key.toLowerCase();
    if ((event.ctrlKey || event.altKey) && !event.metaKey && letter.length === 1 && kCommandLetters.includes(letter)) {
      events.push([kKey, letter.charCodeAt(0) - 0x60, 0]);
      event.preventDefault();
      return;
    }
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    if (event.target instanceof HTMLTextAreaElement) return;  // typed into the page's own fields
    let code = kSpecialKeys[event.key];
    if (code === undefined && event.key.length === 1) {
      const c = event.key.charCodeAt(0);
      if (c >= 0x20 && c < 0x7f) code = c;
    }
    if (code === undefined) return;
    events.push([kKey, code, 0]);
    event.preventDefault();
  });

  // The adapter is chosen by loading the page again with it.
  for (const radio of document.querySelectorAll("#adapter input")) {
    radio.checked = radio.value === adapter;
    radio.addEventListener("change", () => {
      params.set("adapter", radio.value);
      location.search = params.toString();
    });
  }

  async function engineUrl() {
    if (params.get("engine") === "none") return "none";
    try {
      const response = await fetch(kEngineUrl, { method: "HEAD" });
      if (response.ok) return kEngineUrl;
    } catch (e) {
      // No engine on this server.
    }
    return "none";
  }

  // Opened from the file system the browser refuses to fetch the module's files.
  if (location.protocol === "file:") {
    status.textContent = "This page must be served, not opened as a file: run scripts/play --web in the " +
      "project's folder and open the address it prints.";
    state.activity = "not served";
    return;
  }

  // The game's record: copy its PGN or FEN, or start a chess game from a pasted one. The module's
  // messages are shown as text, never as HTML.
  const kMaxPaste = (1 << 20) + 1;  // the module refuses longer texts; more need not be copied in
  function connectRecord(module) {
    const note = document.getElementById("copy-note");
    const copied = document.getElementById("copied");
    const call = (name, text) => {
      if (text === undefined) return module.UTF8ToString(module[`_${name}`]());
      const size = module.lengthBytesUTF8(text) + 1;
      const buffer = module._malloc(size);
      try {
        module.stringToUTF8(text, buffer, size);
        return module.UTF8ToString(module[`_${name}`](buffer));
      } finally {
        module._free(buffer);
      }
    };
    state.copies = 0;
    const copy = async (what, text) => {
      if (!text) {
        note.textContent = "Only a chess game is copied.";
        return;
      }
      try {
        await navigator.clipboard.writeText(text);
        copied.hidden = true;
        note.textContent = `The ${what} is on the clipboard.`;
      } catch (error) {
        // No clipboard for the page (not allowed, or not a secure page): the text is shown selected.
        copied.value = text;
        copied.hidden = false;
        copied.focus();
        copied.select();
        note.textContent = `The ${what} is selected below: copy it with Ctrl+C.`;
      }
      ++state.copies;
    };
    document.getElementById("copy-pgn").addEventListener("click", () => copy("PGN", call("sixtyfour_game_pgn")));
    document.getElementById("copy-fen").addEventListener("click", () => copy("FEN", call("sixtyfour_game_fen")));
    const error = document.getElementById("paste-error");
    document.getElementById("start-from").addEventListener("click", () => {
      const refusal = call("sixtyfour_start_from", document.getElementById("paste").value.slice(0, kMaxPaste));
      error.textContent = refusal;
      state.pasteError = refusal;
    });
  }

  function rememberedSettings() {
    try {
      return localStorage.getItem(kSettingsKey) || "";
    } catch (e) {
      return "";
    }
  }

  async function start() {
    if (params.get("tour") !== null) {
      // The tour's scripted session at full speed, its pictures as hashes (the browser test compares them).
      const module = await createSixtyFour({ sixtyfourPage: page, printErr: (text) => console.warn(text) });
      status.textContent = `${adapter.toUpperCase()}: the tour's pictures as hashes`;
      state.tourStarted = performance.now();
      module.callMain([adapter, "tour-hashes"]);
      return;
    }
    const engine = await engineUrl();
    document.getElementById("engine-note").textContent = engine === "none"
      ? "No chess engine on this server: chess is for two players, taking turns; draughts has its own opponent."
      : "The chess engine is Stockfish (GPLv3), a separate program in a Web Worker, spoken to over UCI.";
    const module = await createSixtyFour({
      sixtyfourPage: page,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
    });
    status.textContent = `${adapter.toUpperCase()}: starting`;
    connectRecord(module);
    module.callMain([adapter, engine, rememberedSettings()]);
  }
  start().catch((error) => {
    status.textContent = `The game could not be loaded: ${error.message || error}`;
  });
})();
