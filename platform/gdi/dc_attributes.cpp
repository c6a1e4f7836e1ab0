// The simple DC attributes: colours, modes, brush origin.
#include "gdi/dc_state.h"

using namespace w16::gdi;

namespace {

// The field function must return a reference, which is why the setters spell out the return type
// of their lambdas: a plain lambda would return a copy, and the new value could not be stored
// through it. The old value is copied out before the write.
template <class T, class F>
T swapAttribute(HDC dc, T fallback, F field, T value) {
  DcState* s = dcFromHandle(dc);
  if (!s) return fallback;
  T old = field(*s);
  field(*s) = value;
  return old;
}

// Here the field function may return a copy, since nothing is written. The fallback answers an
// unknown DC.
template <class T, class F>
T readAttribute(HDC dc, T fallback, F field) {
  DcState* s = dcFromHandle(dc);
  return s ? field(*s) : fallback;
}

}  // namespace

COLORREF SetBkColor(HDC dc, COLORREF c) {
  return swapAttribute(
      dc, CLR_INVALID, [](DcState& s) -> COLORREF& { return s.bkColour; }, c);
}
COLORREF GetBkColor(HDC dc) {
  return readAttribute(dc, CLR_INVALID, [](DcState& s) { return s.bkColour; });
}
COLORREF SetTextColor(HDC dc, COLORREF c) {
  return swapAttribute(
      dc, CLR_INVALID, [](DcState& s) -> COLORREF& { return s.textColour; }, c);
}
COLORREF GetTextColor(HDC dc) {
  return readAttribute(dc, CLR_INVALID, [](DcState& s) { return s.textColour; });
}

int SetBkMode(HDC dc, int mode) {
  // Refused before the DC is looked up, so a bad mode changes nothing. Zero is neither mode and
  // can stand for failure.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return swapAttribute(
      dc, 0, [](DcState& s) -> int& { return s.bkMode; }, mode);
}
int GetBkMode(HDC dc) {
  return readAttribute(dc, 0, [](DcState& s) { return s.bkMode; });
}

int SetROP2(HDC dc, int mode) {
  // The raster operations are numbered without gaps, so a range check covers them.
  if (mode < R2_BLACK || mode > R2_WHITE) return 0;
  return swapAttribute(
      dc, 0, [](DcState& s) -> int& { return s.rop2; }, mode);
}
int GetROP2(HDC dc) {
  return readAttribute(dc, 0, [](DcState& s) { return s.rop2; });
}

int SetStretchBltMode(HDC dc, int mode) {
  if (mode < BLACKONWHITE || mode > COLORONCOLOR) return 0;
  return swapAttribute(
      dc, 0, [](DcState& s) -> int& { return s.stretchMode; }, mode);
}
int GetStretchBltMode(HDC dc) {
  return readAttribute(dc, 0, [](DcState& s) { return s.stretchMode; });
}

int SetPolyFillMode(HDC dc, int mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  return swapAttribute(
      dc, 0, [](DcState& s) -> int& { return s.polyFillMode; }, mode);
}
int GetPolyFillMode(HDC dc) {
  return readAttribute(dc, 0, [](DcState& s) { return s.polyFillMode; });
}

namespace w16::gdi {
// Each coordinate is cut to 16 bits in the answer: (-1,2) comes back as 0x0002FFFF. An unknown DC
// answers 0, which a caller cannot tell from a previous point of (0,0).
DWORD exchangePoint(HDC dc, POINT DcState::*member, POINT value) {
  DcState* s = dcFromHandle(dc);
  if (!s) return 0;
  const POINT old = s->*member;
  s->*member = value;
  return packPoint(old);
}
DWORD readPoint(HDC dc, POINT DcState::*member) {
  DcState* s = dcFromHandle(dc);
  return s ? packPoint(s->*member) : 0;
}
}  // namespace w16::gdi

// No clipChanged is needed, as the effective clip does not depend on the brush origin.
DWORD SetBrushOrg(HDC dc, int x, int y) { return exchangePoint(dc, &DcState::brushOrg, POINT{x, y}); }
DWORD GetBrushOrg(HDC dc) { return readPoint(dc, &DcState::brushOrg); }
