// A host process on a machine of its own with one driver program started: it calls services with
// a virtual-time deadline, keeps clicking both buttons and typing "1" while a call runs so that a
// service that waits for the user can return, and checks that each call gave back the host's
// registers and wrote nothing of the host's memory but its buffer.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

#include "platform/machine.h"
#include "platform/program.h"

namespace sixtyfour::exercise {

// A call that had not returned when its deadline came; the machine is left mid-call and unusable.
class CallOverran : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A call that changed a host register or wrote host memory outside its buffer.
class CallingConventionBroken : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the user does while a call runs, besides the clicking the host keeps up.
struct Gesture {
  std::int16_t dx = 0, dy = 0;  // a mouse motion shortly after the call begins, in mickeys
  bool hold_left = false;       // the left button is down (and seen by a tick) when the call begins
};

struct ServiceCall {
  static constexpr std::size_t kMostInput = 48;

  std::uint16_t service = 0;
  std::uint16_t bx = 0, cx = 0, dx = 0, bp = 0;
  std::array<std::uint8_t, kMostInput> input{};  // placed at ES:DI
  std::uint8_t input_bytes = 0;
  Gesture gesture;
};

// A call of `service` with these registers and no input.
ServiceCall Service(std::uint16_t service, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0);
// The call with a NUL-terminated string at ES:DI (cut to fit the input).
ServiceCall WithString(ServiceCall call, std::string_view text);

struct HostOptions {
  Adapter adapter = Adapter::kEga;
  std::filesystem::path root;  // the folder DOS's files live in
  Nanoseconds deadline = 30 * kSecond;  // virtual time a call may take
  // Whether each call is checked for changed registers and stray writes (through the memory's one
  // write watch, which is then not free for anyone else).
  bool check_convention = true;
};

class ServiceHost {
 public:
  static constexpr std::uint16_t kBufferOffset = 0x1000;
  static constexpr std::uint16_t kBufferBytes = 0x1000;
  static constexpr std::uint8_t kSentinel = 0xCC;

  // Builds the machine and starts the adapter's driver program on it.
  explicit ServiceHost(const HostOptions& options);
  ServiceHost(const ServiceHost&) = delete;
  ServiceHost& operator=(const ServiceHost&) = delete;
  ~ServiceHost();

  // Issues INT 06h for `call`. Throws CallOverran at the deadline, CallingConventionBroken after
  // a call that broke the convention (when checked); what the machine throws passes through. Neither this nor
  // the clicking it keeps up allocates once the machine has run a while.
  void Call(const ServiceCall& call);

  // The byte the last call left at ES:DI + `index` (index below kBufferBytes).
  std::uint8_t Result(std::uint16_t index) { return machine_.memory().Read8(FarPtr{psp_, kBufferOffset} + index); }
  Machine& machine() { return machine_; }
  Program& program() { return *program_; }

  // The virtual time the last call spent in the driver, from INT 06h to its return; the host's own
  // wait before it (a button held until a tick has seen it) is not counted.
  Nanoseconds LastCallTime() const { return last_call_time_; }
  // Where the byte stores of the driver's calls are counted (only when calls are not checked,
  // since both use the memory's one write watch); null for none.
  void CountStores(WriteWatch* counter) { counter_ = counter; }

 private:
  // One step of the clicking: left press and release, "1", right press and release, each a few
  // ticks apart, again and again.
  void Act();
  void CheckConvention(const ServiceCall& call, const Registers& before);

  HostOptions options_;
  Machine machine_;
  std::unique_ptr<Program> program_;
  std::uint16_t psp_;
  Registers host_;
  WriteWatch watch_;
  std::array<std::uint8_t, kBufferBytes> buffer_bytes_;  // the sentinel, with a call's input in front while it is placed
  std::optional<Scheduler::EventId> acting_;
  int act_step_ = 0;
  Nanoseconds last_call_time_ = 0;
  WriteWatch* counter_ = nullptr;
};

}  // namespace sixtyfour::exercise
