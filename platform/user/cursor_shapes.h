// The system's own cursor shapes, drawn as text: '.' transparent, 'X' black,
// 'o' white, '~' inverted.
#pragma once

#include <w16/types.h>

#include <string_view>
#include <vector>

namespace w16::user {

struct CursorShape {
  int id;  // the IDC_ number
  POINT hotSpot;
  std::vector<std::string_view> rows;
};

const CursorShape* systemCursorShape(int id);

}  // namespace w16::user
