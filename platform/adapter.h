// Which display adapter a machine has and a program drives.
#pragma once

namespace sixtyfour {

enum class Adapter { kEga, kCga };

}  // namespace sixtyfour
