// Measuring text and asking about the selected font.
#include <algorithm>
#include <cstring>

#include "gdi/dc_state.h"
#include "gdi/text/face_catalog.h"
#include "gdi/text/text_run.h"

using namespace w16::gdi;

BOOL GetTextExtentPoint(HDC dc, LPCSTR text, int count, SIZE* size) {
  DcState* state = dcFromHandle(dc);
  // Null text passes only with a count of zero; the run is then empty, so the width is 0 but the
  // height is still a full cell.
  if (!state || !size || count < 0 || (count > 0 && !text)) return FALSE;
  text::RealizedFont& font = text::fontOfDc(dc).realized();
  size->cx = text::runWidth(font, std::string_view(text ? text : "", std::size_t(count)), state->charExtra);
  size->cy = font.metrics().tmHeight;
  return TRUE;
}

DWORD GetTextExtent(HDC dc, LPCSTR text, int count) {
  SIZE size;
  if (!GetTextExtentPoint(dc, text, count, &size)) return 0;
  // Each half holds 16 bits, so a width of 70000 is reported as 65535 rather than wrapping to
  // 4464, and a negative one becomes 0.
  return DWORD(MAKELONG(WORD(std::clamp(size.cx, 0, 0xFFFF)), WORD(size.cy)));
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
  if (!dcFromHandle(dc) || !metrics) return FALSE;
  *metrics = text::fontOfDc(dc).metrics();
  return TRUE;
}

int GetTextFace(HDC dc, int count, LPSTR face) {
  if (!dcFromHandle(dc) || !face || count <= 0) return 0;
  const std::string name = text::ansiFaceName(text::fontOfDc(dc).realized().source().family);
  // One byte is kept for the terminator: a count of 5 copies at most 4 characters, and the result
  // excludes the terminator.
  const std::size_t copied = std::min(name.size(), std::size_t(count - 1));
  std::memcpy(face, name.data(), copied);
  face[copied] = '\0';
  return int(copied);
}
