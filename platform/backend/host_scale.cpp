/*
 * Picks the whole factor by which the host window enlarges the screen, from the room available and
 * an optional request. The result of largestFittingScale is passed to chooseHostScale, where 0
 * means the room is unknown.
 */
#include "backend/host_scale.h"

#include <algorithm>
#include <cstdlib>

namespace w16::backend {

constexpr int MaxScale = 16;

int largestFittingScale(int width, int height, int usableWidth, int usableHeight) {
  if (usableWidth <= 0 || usableHeight <= 0 || width <= 0 || height <= 0) return 0;
  // On 1920 x 1080, a 640 x 480 screen gives min(1904 / 640, 1032 / 480) = 2. The clamp returns 1
  // even if that does not fit.
  return std::clamp(std::min((usableWidth - 16) / width, (usableHeight - 48) / height), 1, MaxScale);
}

ScaleChoice chooseHostScale(const char* requested, int fits) {
  const int fallback = fits > 0 ? fits : 1;
  if (!requested) return ScaleChoice{fallback, ""};
  char* end = nullptr;
  const long v = std::strtol(requested, &end, 10);
  const std::string text = requested;
  // Rejects empty text and trailing characters; a number too large for strtol also fails the range
  // test.
  if (end == requested || *end != '\0' || v < 1 || v > MaxScale)
    return ScaleChoice{fallback, "velumo: VELUMO_SCALE=" + text + " is not a whole number from 1 to " +
                                     std::to_string(MaxScale) + "; using " + std::to_string(fallback) +
                                     ", the largest that fits the host screen\n"};
  if (fits > 0 && v > fits)
    return ScaleChoice{fits, "velumo: VELUMO_SCALE=" + text + " does not fit the host screen; using " +
                                 std::to_string(fits) + ", the largest that fits\n"};
  return ScaleChoice{int(v), ""};
}

}  // namespace w16::backend
