// What both program images share: program start builds the resident layout in the block DOS gave
// the program, binds the screen back-end and installs the driver.
#pragma once

#include <memory>
#include <optional>

#include "platform/program.h"
#include "resident/backend.h"
#include "resident/driver.h"
#include "memory_map/resident_layout.h"

namespace sixtyfour {

class DisplayProgram : public Program {
 public:
  void Start(Cpu& cpu) final;

 protected:
  explicit DisplayProgram(const ImageSizes& sizes) : sizes_(sizes) {}
  virtual Backend MakeBackend(Cpu& cpu, const ResidentLayout& layout) = 0;
  // The layout once the program has been started.
  const std::optional<ResidentLayout>& layout() const { return layout_; }

 private:
  ImageSizes sizes_;
  std::optional<ResidentLayout> layout_;
  Backend backend_;
  std::unique_ptr<Driver> driver_;
};

}  // namespace sixtyfour
