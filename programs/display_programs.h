// The two driver programs, for hosts that start one of them by adapter.
#pragma once

#include <memory>

#include "platform/program.h"
#include "platform/video_card.h"

namespace sixtyfour {

std::unique_ptr<Program> MakeDisplayProgram(Adapter adapter);

}  // namespace sixtyfour
