/*
 * Wires the parts of the PC together, then turns input events into mouse and keyboard calls.
 * Members are built in the order machine.h declares them, so memory_ and card_ must stay ahead of
 * the parts that dereference them. Delayed input ends in the same Apply as immediate input.
 */
#include "platform/machine.h"

#include "platform/cga.h"
#include "platform/ega.h"
#include "platform/overloaded.h"

namespace sixtyfour {

namespace {

std::unique_ptr<VideoCard> MakeCard(Adapter adapter, const Scheduler& clock) {
  if (adapter == Adapter::kCga) return std::make_unique<Cga>(clock);
  // Any adapter value other than kCga gets the EGA.
  return std::make_unique<Ega>(clock);
}

}  // namespace

Machine::Machine(const MachineConfig& config)
    : memory_(std::make_unique<Memory>()),
      timer_(scheduler_, pic_),
      cpu_(*memory_, ports_, scheduler_, pic_),
      card_(MakeCard(config.adapter, scheduler_)),
      monitor_(*card_),
      bios_(cpu_, *memory_, *card_, keyboard_),
      mouse_(cpu_, config.mouse),
      dos_(cpu_, *memory_, config.root) {
  ports_.Attach(Pic::kCommandPort, &pic_);
  ports_.Attach(Pic::kMaskPort, &pic_);
  card_->AttachPorts(ports_);
  memory_->MapVideo(card_.get());
  bios_.PowerOn();
  cpu_.SetTickStorm(config.tick_storm);
  SetVector(*memory_, Mouse::kVector, mouse_.VectorFor(Bios::kIret));
}

void Machine::Apply(const InputEvent& event) {
  std::visit(Overloaded{
                 [&](const MouseMotion& m) { mouse_.Move(m.dx, m.dy); },
                 [&](const MouseButtonChange& b) { mouse_.SetButton(b.button, b.down); },
                 [&](const KeyTyped& k) { keyboard_.Type(k.character); },
             },
             event);
}

void Machine::ScheduleInput(Nanoseconds at, InputEvent event) {
  // The event is captured by value since it outlives this call; `this` stays valid because a
  // Machine cannot be copied or moved.
  scheduler_.At(at, [this, event] { Apply(event); });
}

}  // namespace sixtyfour
