// The page's server: the built page's files from one folder, on 127.0.0.1 only.
// Usage: node serve.js FOLDER [PORT]   (PORT 0 or none: a free port; the address is printed)
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");
const { pipeline } = require("stream");

// Only these files are served: nothing else of the build folder is reachable.
const kFiles = {
  "/": ["index.html", "text/html; charset=utf-8"],
  "/index.html": ["index.html", "text/html; charset=utf-8"],
  "/page.js": ["page.js", "text/javascript; charset=utf-8"],
  "/page.css": ["page.css", "text/css; charset=utf-8"],
  "/sixtyfour.js": ["sixtyfour.js", "text/javascript; charset=utf-8"],
  "/sixtyfour.wasm": ["sixtyfour.wasm", "application/wasm"],
  "/sixtyfour.data": ["sixtyfour.data", "application/octet-stream"],
  "/engine/stockfish-19-lite-single.js": ["engine/stockfish-19-lite-single.js", "text/javascript; charset=utf-8"],
  "/engine/stockfish-19-lite-single.wasm": ["engine/stockfish-19-lite-single.wasm", "application/wasm"],
};

// The path of a request's target, or null when the target is not one: an origin-form "/path?query"
// or an absolute "http://host/path". A target starting "//" would be read as an authority by URL,
// so it is refused like any other that does not parse.
function requestPath(target) {
  if (target.startsWith("//")) return null;
  try {
    const url = target.startsWith("/") ? new URL(target, "http://127.0.0.1") : new URL(target);
    return url.protocol === "http:" ? url.pathname : null;
  } catch {
    return null;
  }
}

const { O_RDONLY, O_DIRECTORY, O_NOFOLLOW, O_NONBLOCK, O_NOCTTY } = fs.constants;

// Opens `relative` under the folder one name at a time, each relative to the folder opened before
// it (through /proc/self/fd, as openat would), and refuses a link at any step. The file itself is
// opened without blocking, so a FIFO or a device planted under its name is never waited on; the
// caller checks that it is a regular file.
async function openUnder(folder, relative) {
  let directory = await fs.promises.open(folder, O_RDONLY | O_DIRECTORY);
  try {
    const names = relative.split("/");
    for (const name of names.slice(0, -1)) {
      const next = await fs.promises.open(`/proc/self/fd/${directory.fd}/${name}`, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
      await directory.close();
      directory = next;
    }
    return await fs.promises.open(`/proc/self/fd/${directory.fd}/${names.at(-1)}`,
      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  } finally {
    await directory.close();
  }
}

function answer(response, status, text) {
  response.writeHead(status, { "Content-Type": "text/plain" }).end(`${text}\n`);
}

async function respond(folder, request, response) {
  const pathname = requestPath(request.url);
  if (pathname === null) {
    answer(response, 400, "bad request");
    return;
  }
  const entry = kFiles[pathname];
  if (!entry || (request.method !== "GET" && request.method !== "HEAD")) {
    answer(response, 404, "not found");
    return;
  }
  // Opened once and read from the descriptor: what was checked is what is sent.
  let file;
  try {
    file = await openUnder(folder, entry[0]);
  } catch {
    answer(response, 404, "not found");
    return;
  }
  let stat;
  try {
    stat = await file.stat();
  } catch {
    stat = null;
  }
  if (!stat || !stat.isFile()) {
    await file.close();
    answer(response, 404, "not found");
    return;
  }
  response.writeHead(200, { "Content-Type": entry[1], "Content-Length": stat.size, "Cache-Control": "no-cache" });
  if (request.method === "HEAD") {
    await file.close();
    response.end();
    return;
  }
  // pipeline, unlike pipe, destroys the file's stream (and so closes the file) when the client
  // goes away before the end.
  pipeline(file.createReadStream(), response, () => {});
}

function serve(folder, port, onListening) {
  const server = http.createServer((request, response) => {
    respond(folder, request, response).catch(() => {
      if (!response.headersSent) answer(response, 500, "server error");
      else response.destroy();
    });
  });
  server.listen(port, "127.0.0.1", () => onListening(server.address().port));
  return server;
}

module.exports = { serve };

if (require.main === module) {
  const folder = process.argv[2];
  const port = Number(process.argv[3] || 0);
  if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error("usage: node serve.js FOLDER [PORT]");
    process.exit(2);
  }
  serve(path.resolve(folder), port, (actual) => {
    console.log(`The page is at http://127.0.0.1:${actual}/ (Ctrl+C ends the server)`);
  });
}
