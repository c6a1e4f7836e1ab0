// One line of text: measured with the DC's character extra, drawn with its
// colours and background mode into the DC through a coverage mask.
#pragma once

#include <string_view>

#include "gdi/text/font_object.h"

namespace w16::gdi::text {

// Sum of advances, each with `extra` added.
int runWidth(RealizedFont& font, std::string_view text, int extra);

struct RunOptions {
  int extra = 0;
  const int* dx = nullptr;           // advances given by the caller, one per character
  const RECT* clip = nullptr;        // logical; nothing drawn outside
  const BYTE* underlined = nullptr;  // one flag per character: underline it alone
  bool background = false;           // fill the cell with the background colour first
};

// Draws text whose cell has its top-left corner at logical (left, top);
// returns the run's width.
int drawRun(HDC dc, FontObject& font, int left, int top, std::string_view text, const RunOptions& options);

}  // namespace w16::gdi::text
