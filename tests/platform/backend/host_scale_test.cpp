// VELUMO_SCALE: a whole factor that fits is taken; anything else gets the
// largest that fits, and a line saying why.
#include "backend/host_scale.h"

#include <gtest/gtest.h>

namespace {

using w16::backend::chooseHostScale;
using w16::backend::largestFittingScale;

TEST(HostScale, TheLargestWholeFactorThatFitsTheHostArea) {
  EXPECT_EQ(largestFittingScale(1024, 768, 1920, 1080), 1);
  EXPECT_EQ(largestFittingScale(640, 480, 1920, 1080), 2);
  EXPECT_EQ(largestFittingScale(320, 200, 3840, 2160), 10);
  EXPECT_EQ(largestFittingScale(1024, 768, 800, 600), 1);  // too small for any: 1 all the same
  EXPECT_EQ(largestFittingScale(1024, 768, 0, 0), 0);      // unknown
}

TEST(HostScale, RequestsTakenOrReplacedWithWhatFits) {
  struct Case {
    const char* requested;
    int fits, scale;
    bool told;
  };
  const Case cases[] = {{nullptr, 2, 2, false}, {nullptr, 0, 1, false}, {"2", 2, 2, false},
                        {"1", 3, 1, false},     {"3", 2, 2, true},      {"4", 0, 4, false},
                        {"1.5", 3, 3, true},    {"0", 2, 2, true},      {"-1", 2, 2, true},
                        {"17", 0, 1, true},     {"", 2, 2, true},       {"2x", 2, 2, true}};
  for (const Case& c : cases) {
    const auto choice = chooseHostScale(c.requested, c.fits);
    const std::string what = c.requested ? c.requested : "(unset)";
    EXPECT_EQ(choice.scale, c.scale) << what;
    EXPECT_EQ(!choice.complaint.empty(), c.told) << what;
    if (c.told) {
      EXPECT_NE(choice.complaint.find("VELUMO_SCALE=" + what), std::string::npos) << choice.complaint;
    }
  }
}

}  // namespace
