// The page's server against requests and files it must refuse: targets that do not parse, files
// that are not plain files under plain folders, and downloads the client gives up.
// Usage: node serve_test.js   (talks to 127.0.0.1 only)
"use strict";

const assert = require("assert");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const test = require("node:test");
const { execFileSync } = require("child_process");
const { serve } = require("./serve.js");

// A page folder with every served file, the data file large enough that a download takes many writes.
function makeFolder() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "sixtyfour-serve-"));
  fs.mkdirSync(path.join(folder, "engine"));
  for (const name of ["index.html", "page.js", "page.css", "sixtyfour.js", "sixtyfour.wasm",
    "engine/stockfish-19-lite-single.js", "engine/stockfish-19-lite-single.wasm"]) {
    fs.writeFileSync(path.join(folder, name), `${name}\n`);
  }
  fs.writeFileSync(path.join(folder, "sixtyfour.data"), Buffer.alloc(64 << 20, 7));
  return folder;
}

function start(folder) {
  return new Promise((resolve) => {
    const server = serve(folder, 0, (port) => resolve({ server, port }));
  });
}

function get(port, target) {
  return new Promise((resolve, reject) => {
    const request = http.request({ host: "127.0.0.1", port, path: target, timeout: 5000 }, (response) => {
      let body = "";
      response.on("data", (chunk) => { body += chunk; });
      response.on("end", () => resolve({ status: response.statusCode, body }));
    });
    request.on("timeout", () => request.destroy(new Error(`${target}: no answer in 5 s`)));
    request.on("error", reject);
    request.end();
  });
}

// The served files this process holds open (the server runs in it); sockets come and go with the
// connections of other tests, and are not counted.
const openFilesUnder = (folder) =>
  fs.readdirSync("/proc/self/fd").filter((fd) => {
    try {
      return fs.readlinkSync(path.join("/proc/self/fd", fd)).startsWith(folder + path.sep);
    } catch {
      return false;  // closed meanwhile, or the listing's own descriptor
    }
  }).length;

test("the server", async (t) => {
  const folder = makeFolder();
  const { server, port } = await start(folder);
  t.after(() => {
    server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  });

  await t.test("a target that does not parse is answered 400, and the server goes on", async () => {
    for (const target of ["//a:99999/", "//[", "http://[", "//%zz/", "http://a:99999/", "*", "ftp://a/page.js"]) {
      assert.strictEqual((await get(port, target)).status, 400, target);
      assert.strictEqual((await get(port, "/page.js")).body, "page.js\n", `after ${target}`);
    }
    assert.strictEqual((await get(port, "http://127.0.0.1/page.css")).body, "page.css\n");
  });

  await t.test("a served name that is not a plain file under plain folders is not found", async () => {
    const elsewhere = fs.mkdtempSync(path.join(os.tmpdir(), "sixtyfour-serve-elsewhere-"));
    t.after(() => fs.rmSync(elsewhere, { recursive: true, force: true }));
    fs.writeFileSync(path.join(elsewhere, "stockfish-19-lite-single.js"), "elsewhere\n");
    fs.writeFileSync(path.join(elsewhere, "page.css"), "elsewhere\n");
    const plant = {
      // Opened for reading, a FIFO would hold the request until a writer comes.
      "/page.js": (file) => execFileSync("mkfifo", [file]),
      "/page.css": (file) => fs.symlinkSync(path.join(elsewhere, "page.css"), file),
      "/engine/stockfish-19-lite-single.js": () => {
        fs.renameSync(path.join(folder, "engine"), path.join(folder, "engine-moved"));
        fs.symlinkSync(elsewhere, path.join(folder, "engine"));
      },
      "/sixtyfour.js": (file) => fs.mkdirSync(file),
    };
    for (const [target, make] of Object.entries(plant)) {
      const file = path.join(folder, target);
      fs.rmSync(file, { force: true });
      make(file);
      assert.strictEqual((await get(port, target)).status, 404, target);
    }
    // The folder's own entries through the link stay unreachable, its plain files do not.
    assert.strictEqual((await get(port, "/engine/stockfish-19-lite-single.wasm")).status, 404);
    assert.strictEqual((await get(port, "/index.html")).body, "index.html\n");
  });

  await t.test("a download the client aborts closes its file", async () => {
    const open = () => openFilesUnder(fs.realpathSync(folder));
    // The files of the tests before are closed a moment after their answers.
    await new Promise((r) => setTimeout(r, 200));
    const before = open();
    for (let round = 0; round < 4; ++round) {
      await new Promise((resolve, reject) => {
        const request = http.get({ host: "127.0.0.1", port, path: "/sixtyfour.data" }, (response) => {
          response.once("data", () => { request.destroy(); resolve(); });
        });
        request.on("error", (error) => { if (!request.destroyed) reject(error); });
      });
    }
    // The server sees each connection close a moment later.
    const deadline = Date.now() + 5000;
    while (open() > before && Date.now() < deadline) await new Promise((r) => setTimeout(r, 50));
    assert.ok(open() <= before, "aborted downloads left files open");
  });
});
