// The page's server: the built page's files from one folder, on 127.0.0.1 only.
// Usage: node serve.js FOLDER [PORT]   (PORT 0 or none: a free port; the address is printed)
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");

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

function serve(folder, port, onListening) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    const entry = kFiles[url.pathname];
    if (!entry || (request.method !== "GET" && request.method !== "HEAD")) {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    // Opened once and read from the descriptor: what was checked is what is sent.
    fs.open(path.join(folder, entry[0]), fs.constants.O_RDONLY | fs.constants.O_NOFOLLOW, (error, fd) => {
      if (error) {
        response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
      }
      fs.fstat(fd, (statError, stat) => {
        if (statError || !stat.isFile()) {
          fs.close(fd, () => {});
          response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
          return;
        }
        response.writeHead(200, { "Content-Type": entry[1], "Content-Length": stat.size, "Cache-Control": "no-cache" });
        if (request.method === "HEAD") {
          fs.close(fd, () => {});
          response.end();
          return;
        }
        fs.createReadStream(null, { fd }).pipe(response);
      });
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
