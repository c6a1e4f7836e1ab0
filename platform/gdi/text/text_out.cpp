// TextOut and ExtTextOut: one line at a reference point chosen by the DC's
// text alignment, optionally updating the current position.
#include "gdi/dc_state.h"
#include "gdi/text/text_run.h"

namespace w16::gdi::text {
namespace {

// The top-left corner of the text's cell for a reference point.
POINT cellOrigin(UINT align, POINT reference, int width, const TEXTMETRIC& tm) {
  POINT p = reference;
  // TA_CENTER contains the TA_RIGHT bit, so the whole pattern is compared first; a plain bit test
  // would take right for centre. With width 40 and x 100 the cell starts at 80 centred, 60
  // right-aligned.
  if ((align & TA_CENTER) == TA_CENTER)
    p.x -= width / 2;
  else if (align & TA_RIGHT)
    p.x -= width;
  // TA_BASELINE likewise contains the TA_BOTTOM bit and must be tested first.
  if ((align & TA_BASELINE) == TA_BASELINE)
    p.y -= tm.tmAscent;
  else if (align & TA_BOTTOM)
    p.y -= tm.tmHeight;
  return p;
}

BOOL textOut(HDC dc, int x, int y, std::string_view text, RunOptions options) {
  DcState* state = dcFromHandle(dc);
  if (!state) return FALSE;
  FontObject& font = fontOfDc(dc);
  RealizedFont& realized = font.realized();
  int width = 0;
  // Caller's advances replace both the font's and the character extra, matching penPositions, so
  // the alignment fits what drawRun draws.
  if (options.dx)
    for (std::size_t i = 0; i < text.size(); ++i) width += options.dx[i];
  else
    width = runWidth(realized, text, state->charExtra);
  const bool updateCp = state->textAlign & TA_UPDATECP;
  const POINT reference = updateCp ? state->position : POINT{x, y};
  const POINT origin = cellOrigin(state->textAlign, reference, width, realized.metrics());
  options.extra = state->charExtra;
  options.background = options.background || state->bkMode == OPAQUE;
  drawRun(dc, font, origin.x, origin.y, text, options);
  // Left-aligned text moves the position right by the width, right-aligned text moves it left, and
  // centred text leaves it alone; y stays unchanged.
  if (updateCp && (state->textAlign & TA_CENTER) != TA_CENTER)
    state->position.x += (state->textAlign & TA_RIGHT) ? -width : width;
  return TRUE;
}

}  // namespace
}  // namespace w16::gdi::text

using namespace w16::gdi;

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count) {
  // A negative count must be refused before the cast to size_t, which would turn it into a huge
  // length.
  if (count < 0 || (count > 0 && !text)) return FALSE;
  return text::textOut(dc, x, y, std::string_view(text ? text : "", std::size_t(count)), {});
}

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const int* dx) {
  if (count > 0 && !text) return FALSE;
  DcState* state = dcFromHandle(dc);
  if (!state) return FALSE;
  // This precedes the empty-text return, so a count of 0 still fills the rectangle.
  if ((options & ETO_OPAQUE) && rect) fillLogicalRect(dc, *rect, colourIndex(dc, state->bkColour));
  text::RunOptions run;
  run.dx = dx;
  if ((options & ETO_CLIPPED) && rect) run.clip = rect;
  if (count == 0) return TRUE;
  return text::textOut(dc, x, y, std::string_view(text, count), run);
}
