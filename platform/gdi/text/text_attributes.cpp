// The text attributes of a DC that belong to the text module.
#include <algorithm>

#include "gdi/dc_state.h"

using namespace w16::gdi;

UINT SetTextAlign(HDC dc, UINT align) {
  DcState* state = dcFromHandle(dc);
  if (!state) return 0;
  const UINT old = state->textAlign;
  state->textAlign = align & (TA_UPDATECP | TA_CENTER | TA_BASELINE);
  return old;
}

UINT GetTextAlign(HDC dc) {
  DcState* state = dcFromHandle(dc);
  return state ? state->textAlign : 0;
}

int SetTextCharacterExtra(HDC dc, int extra) {
  DcState* state = dcFromHandle(dc);
  if (!state) return 0;
  const int old = state->charExtra;
  // A signed 16-bit value, as classic.
  state->charExtra = std::clamp(extra, -32768, 32767);
  return old;
}

int GetTextCharacterExtra(HDC dc) {
  DcState* state = dcFromHandle(dc);
  return state ? state->charExtra : 0;
}
