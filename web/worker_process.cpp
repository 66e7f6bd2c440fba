// The page's child program: a Web Worker started from a script on the page's server, written to
// with postMessage and read from by the lines it posts back. Reading waits by sleeping through
// Asyncify, so the browser goes on drawing and taking input while the worker thinks.
#include <emscripten.h>

#include <string>

#include "hosts/demo/child_process.h"

namespace sixtyfour::demo {
namespace {

constexpr std::size_t kMaxLine = 64 * 1024;
constexpr int kClosed = -2;

// clang-format off
EM_JS(int, StartWorker, (const char* url), {
  const workers = Module.sixtyfourWorkers || (Module.sixtyfourWorkers = { next: 1 });
  const entry = { lines: [], closed: false, worker: null };
  try {
    entry.worker = new Worker(UTF8ToString(url));
  } catch (e) {
    return -1;
  }
  entry.worker.onmessage = (event) => {
    const page = Module.sixtyfourPage;
    for (let line of String(event.data).split(String.fromCharCode(10))) {
      if (line.endsWith(String.fromCharCode(13))) line = line.slice(0, -1);
      entry.lines.push(line);
      if (page && page.engineLine) page.engineLine(line);
    }
  };
  entry.worker.onerror = () => { entry.closed = true; };
  const id = workers.next++;
  workers[id] = entry;
  return id;
});

EM_JS(int, PostToWorker, (int id, const char* line), {
  const entry = Module.sixtyfourWorkers[id];
  if (!entry || entry.closed) return -1;
  entry.worker.postMessage(UTF8ToString(line));
  return 0;
});

// The size in bytes of the next line; -1 when none is waiting, kClosed when the worker ended.
EM_JS(int, NextLineSize, (int id), {
  const entry = Module.sixtyfourWorkers[id];
  if (!entry) return -2;
  if (entry.lines.length > 0) return lengthBytesUTF8(entry.lines[0]);
  return entry.closed ? -2 : -1;
});

EM_JS(void, TakeLine, (int id, char* buffer, int size), {
  stringToUTF8(Module.sixtyfourWorkers[id].lines.shift(), buffer, size);
});

EM_JS(void, StopWorker, (int id), {
  const entry = Module.sixtyfourWorkers[id];
  if (!entry) return;
  entry.worker.terminate();
  delete Module.sixtyfourWorkers[id];
});
// clang-format on

}  // namespace

// No search path in a browser: the engine is named by the URL of its worker script.
std::optional<std::filesystem::path> FindExecutable(std::string_view name, std::string_view) {
  if (name.find('/') == std::string_view::npos) return std::nullopt;
  return std::filesystem::path(name);
}

ChildProcess::ChildProcess(const std::filesystem::path& program) : pid_(StartWorker(program.c_str())) {
  if (pid_ < 0) throw ChildProcessError("the browser cannot start a worker for " + program.string());
}

ChildProcess::~ChildProcess() { Kill(); }

void ChildProcess::WriteLine(std::string_view line) {
  if (pid_ < 0 || PostToWorker(pid_, std::string(line).c_str()) != 0) {
    throw ChildProcessError("the worker has ended");
  }
}

ChildProcess::ReadResult ChildProcess::ReadLine(std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    const int size = pid_ < 0 ? kClosed : NextLineSize(pid_);
    if (size == kClosed) return ReadResult{ReadStatus::kClosed, {}};
    if (size >= 0) {
      if (static_cast<std::size_t>(size) > kMaxLine) throw ChildProcessError("the worker wrote a line over 64 KiB");
      std::string line(static_cast<std::size_t>(size) + 1, '\0');
      TakeLine(pid_, line.data(), size + 1);
      line.resize(static_cast<std::size_t>(size));
      return ReadResult{ReadStatus::kLine, std::move(line)};
    }
    if (std::chrono::steady_clock::now() >= deadline) return ReadResult{ReadStatus::kTimedOut, {}};
    emscripten_sleep(1);
  }
}

void ChildProcess::Kill() {
  if (pid_ < 0) return;
  StopWorker(pid_);
  pid_ = -1;
}

void ChildProcess::Reap(std::chrono::milliseconds) { Kill(); }

}  // namespace sixtyfour::demo
