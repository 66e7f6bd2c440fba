// Enter as the answer to a question: while a menu of the driver runs, the host's keyboard filter
// on INT 16h hands the menu the digit 1 for Enter, so that Enter chooses the first item (OK, Yes)
// as the key 1 does. The filter chains every call on to the handler it found.
#pragma once

#include "platform/machine.h"

namespace sixtyfour::demo {

class EnterAnswers {
 public:
  // The filter's code lives at `routine`, in the host's own memory.
  EnterAnswers(Machine& machine, FarPtr routine);

  // Runs `ask` with the filter in place of the INT 16h vector, and puts the vector back after,
  // whatever `ask` throws.
  template <typename Ask>
  auto While(Ask&& ask) {
    Install();
    struct Removal {
      EnterAnswers& filter;
      ~Removal() { filter.Remove(); }
    } removal{*this};
    return ask();
  }

 private:
  void Install();
  void Remove();
  void Filter();

  Machine& machine_;
  FarPtr routine_;
  FarPtr chained_{};
};

}  // namespace sixtyfour::demo
