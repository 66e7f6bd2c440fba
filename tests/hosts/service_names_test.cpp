/*
 * Checks the service name lookup at its edges: 0 and 32 are the lowest and highest numbers named,
 * and 33 and 0xFFFF give nullopt.
 */
#include "hosts/script/service_names.h"

#include <gtest/gtest.h>

namespace sixtyfour {
namespace {

TEST(ServiceNames, NameTheCatalogueAndNothingBeyondIt) {
  EXPECT_EQ(ServiceName(0), "remove driver");
  EXPECT_EQ(ServiceName(1), "initialise");
  EXPECT_EQ(ServiceName(28), "lift and drag");
  EXPECT_EQ(ServiceName(32), "read language name");
  EXPECT_EQ(ServiceName(33), std::nullopt);
  EXPECT_EQ(ServiceName(0xFFFF), std::nullopt);
}

}  // namespace
}  // namespace sixtyfour
