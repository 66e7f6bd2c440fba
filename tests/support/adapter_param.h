// Tests run once on each adapter: the adapter as gtest prints it in names and failure messages.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/video_card.h"

namespace sixtyfour {

// Found by gtest through the argument's namespace, for an adapter alone or inside a tuple.
inline void PrintTo(Adapter adapter, std::ostream* os) { *os << (adapter == Adapter::kEga ? "EGA" : "CGA"); }

namespace testing {

// Runs a test once on each adapter.
class BothAdapters : public ::testing::TestWithParam<Adapter> {};

inline std::string AdapterName(const ::testing::TestParamInfo<Adapter>& info) {
  return info.param == Adapter::kEga ? "Ega" : "Cga";
}

#define SIXTYFOUR_ON_BOTH_ADAPTERS(suite) \
  INSTANTIATE_TEST_SUITE_P(Adapters, suite, ::testing::Values(Adapter::kEga, Adapter::kCga), ::sixtyfour::testing::AdapterName)

}  // namespace testing
}  // namespace sixtyfour
