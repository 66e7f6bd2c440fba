#include "resident/driver.h"

#include <fmt/format.h>

namespace sixtyfour {

namespace {

constexpr FarPtr kServiceVectorOffset{0, Driver::kServiceVector * 4};
constexpr FarPtr kServiceVectorSegment{0, Driver::kServiceVector * 4 + 2};
// The return address a service routine's near call leaves on the private stack.
constexpr std::uint16_t kAfterServiceCall = Driver::kDispatcherEntry + 0x20;

}  // namespace

Driver::Driver(Cpu& cpu, Backend& backend, const ResidentLayout& layout)
    : cpu_(cpu), screen_(*backend.screen), layout_(layout) {
  routines_.fill(&Driver::NotYetOffered);
  routines_[0] = &Driver::RemoveDriver;
  routines_[1] = &Driver::Initialise;
  routines_[4] = &Driver::ClearStatusLine;
  routines_[30] = &Driver::ReadAdapterLetter;
}

void Driver::Install() {
  Registers& r = cpu_.regs();
  cpu_.Write16(Data(data::kProgramSegment), r.ds);
  r.ds = r.ss = layout_.data;
  r.sp = data::kPrivateStackTop;
  for (std::uint16_t n = 0; n < data::kServiceCount; ++n) {
    cpu_.Write16(Data(static_cast<std::uint16_t>(data::kServiceTable + 2 * n)),
                 static_cast<std::uint16_t>(kServiceEntries + 16 * n));
  }
  cpu_.RegisterCode(FarPtr{layout_.code, kDispatcherEntry}, [this] { Dispatch(); });

  cpu_.Write16(Data(data::kSavedServiceVector), cpu_.Read16(kServiceVectorOffset));
  cpu_.Write16(Data(data::kSavedServiceVector + 2), cpu_.Read16(kServiceVectorSegment));
  cpu_.Write16(kServiceVectorOffset, kDispatcherEntry);
  cpu_.Write16(kServiceVectorSegment, layout_.code);

  Registers keep;
  keep.set_ax(0x31, 0x47);
  keep.dx = kResidentParagraphs;
  cpu_.Int86(0x21, keep);
}

void Driver::Dispatch() {
  Registers& r = cpu_.regs();
  for (std::uint16_t value : {r.ax, r.bx, r.cx, r.dx, r.si, r.di, r.bp, r.ds, r.es, r.flags}) cpu_.Push16(value);
  cpu_.Sti();
  r.ds = layout_.data;
  cpu_.Write16(Data(data::kSavedCallerStack), r.ss);
  cpu_.Write16(Data(data::kSavedCallerStack + 2), r.sp);
  r.ss = layout_.data;
  r.sp = data::kPrivateStackTop;

  CallService(r.si);

  // SS and SP change together, as a load of SS holds interrupts off for the load of SP that
  // follows it: a tick in between would push its frame through the host's SS and the private SP.
  const std::uint16_t caller_ss = cpu_.Read16(Data(data::kSavedCallerStack));
  const std::uint16_t caller_sp = cpu_.Read16(Data(data::kSavedCallerStack + 2));
  r.ss = caller_ss;
  r.sp = caller_sp;
  for (std::uint16_t* reg : {&r.flags, &r.es, &r.ds, &r.bp, &r.di, &r.si, &r.dx, &r.cx, &r.bx, &r.ax}) {
    *reg = cpu_.Pop16();
  }
}

void Driver::CallService(std::uint16_t number) {
  // BUGFIX: a number beyond the table would call whatever word follows it; such a call returns at once.
  if (number >= data::kServiceCount) return;
  const std::uint16_t entry = cpu_.Read16(Data(static_cast<std::uint16_t>(data::kServiceTable + 2 * number)));
  const std::uint16_t index = static_cast<std::uint16_t>((entry - kServiceEntries) / 16);
  if (entry < kServiceEntries || (entry - kServiceEntries) % 16 != 0 || index >= data::kServiceCount) {
    throw MachineFault(fmt::format("service table entry {} calls {:04X}:{:04X}, where there is no routine", number,
                                   layout_.code, entry));
  }
  cpu_.Push16(kAfterServiceCall);
  (this->*routines_[index])();
  cpu_.Pop16();
}

void Driver::RemoveDriver() {
  cpu_.Write16(kServiceVectorOffset, cpu_.Read16(Data(data::kSavedServiceVector)));
  cpu_.Write16(kServiceVectorSegment, cpu_.Read16(Data(data::kSavedServiceVector + 2)));
  Registers free;
  free.set_ax(0x49, 0);
  free.es = cpu_.Read16(Data(data::kProgramSegment));
  cpu_.Int86(0x21, free);
}

void Driver::Initialise() {
  screen_.SetVideoMode();
  screen_.BuildScanlineTables();
}

void Driver::ClearStatusLine() { screen_.ClearStatusLine(); }

void Driver::ReadAdapterLetter() {
  const Registers& r = cpu_.regs();
  cpu_.Write8(FarPtr{r.es, r.di}, screen_.AdapterLetter());
}

}  // namespace sixtyfour
