// How large the host window shows the screen: VELUMO_SCALE if it is a whole
// factor that fits the host's screen, else the largest that fits, said on
// stderr.
#pragma once

#include <string>

namespace w16::backend {

struct ScaleChoice {
  int scale = 1;
  std::string complaint;  // a line for the user; empty when the request was taken
};

// The largest whole factor at which a screen of width x height fits an area
// of the host (leaving room for the window's frame); at least 1. An unknown
// area (0 x 0) fits any factor: 0 is returned.
int largestFittingScale(int width, int height, int usableWidth, int usableHeight);

// requested: VELUMO_SCALE (null when not set); fits: largestFittingScale.
ScaleChoice chooseHostScale(const char* requested, int fits);

}  // namespace w16::backend
