// VELUMO_SCREEN and VELUMO_COLOURS: usable values taken, others refused with
// a line for the user naming the value, and the default in their place.
#include <gtest/gtest.h>

#include <string>

#include "gdi/display.h"

namespace {

// Runs readDisplaySettings over a table of screen and colour strings and compares the size, colour
// count and complaint text with each row. A null pointer takes the default without a complaint,
// while an empty string is refused and complained about. The two settings are judged apart:
// "640x480x8" with "16" falls back to 1024 by 768 yet keeps 16 colours.
struct Case {
  const char* screen;
  const char* colours;
  int width, height, colourCount;
  bool badScreen, badColours;
};

TEST(DisplaySettings, UsableValuesAreTakenOthersToldAndDefaulted) {
  const Case cases[] = {
      {nullptr, nullptr, 1024, 768, 256, false, false},   {"640x480", "16", 640, 480, 16, false, false},
      {"800X600", "2", 800, 600, 2, false, false},        {"64x64", "256", 64, 64, 256, false, false},
      {"640x480x8", "16", 1024, 768, 16, true, false},    {"640", nullptr, 1024, 768, 256, true, false},
      {"x480", nullptr, 1024, 768, 256, true, false},     {"63x480", nullptr, 1024, 768, 256, true, false},
      {"9000x480", nullptr, 1024, 768, 256, true, false}, {"", nullptr, 1024, 768, 256, true, false},
      {"640x480", "8", 640, 480, 256, false, true},       {nullptr, "16 ", 1024, 768, 256, false, true},
      {nullptr, "", 1024, 768, 256, false, true},         {"big", "two", 1024, 768, 256, true, true},
  };
  for (const Case& c : cases) {
    const auto s = w16::gdi::readDisplaySettings(c.screen, c.colours);
    const std::string what = std::string(c.screen ? c.screen : "-") + " " + (c.colours ? c.colours : "-");
    EXPECT_EQ(s.width, c.width) << what;
    EXPECT_EQ(s.height, c.height) << what;
    EXPECT_EQ(s.colours, c.colourCount) << what;
    // The search result is compared with the flag, so an unexpected complaint fails the row as
    // surely as a lacking one. For null the bare "VELUMO_SCREEN=" is sought, which matches a
    // complaint about any value.
    EXPECT_EQ(
        s.complaints.find("VELUMO_SCREEN=" + std::string(c.screen ? c.screen : "")) != std::string::npos,
        c.badScreen)
        << what << ": " << s.complaints;
    EXPECT_EQ(
        s.complaints.find("VELUMO_COLOURS=" + std::string(c.colours ? c.colours : "")) != std::string::npos,
        c.badColours)
        << what << ": " << s.complaints;
  }
}

}  // namespace
