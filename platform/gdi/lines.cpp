// MoveTo, LineTo, Polyline and LineDDA.
#include "gdi/gdi_objects.h"
#include "gdi/line_walk.h"
#include "gdi/pen_drawing.h"

using namespace w16::gdi;

DWORD MoveTo(HDC dc, int x, int y) { return exchangePoint(dc, &DcState::position, POINT{x, y}); }

DWORD GetCurrentPosition(HDC dc) { return readPoint(dc, &DcState::position); }

BOOL LineTo(HDC dc, int x, int y) {
  DcState* s = dcFromHandle(dc);
  if (!s) return FALSE;
  POINT from = s->position, to{x, y};
  // The position moves before the pen is looked at, so a PS_NULL pen or a DC without a surface
  // still advances it.
  s->position = to;
  const PenObject* pen = activePen(*s);
  if (!pen || !s->surface()) return TRUE;
  SpanSet spans;
  addLine(spans, *s, pen->width, from, to);
  spans.apply(*s, rop2Index(*s), penPattern(*s, *pen));
  return TRUE;
}

// Neither reads nor moves the DC's position. Each line leaves out its last point, which the next
// one draws, so the final point of the whole figure stays undrawn.
BOOL Polyline(HDC dc, const POINT* points, int count) {
  DcState* s = dcFromHandle(dc);
  if (!s || !points || count < 2) return FALSE;
  const PenObject* pen = activePen(*s);
  if (!pen || !s->surface()) return TRUE;
  // One span set, so joints are drawn once.
  SpanSet spans;
  for (int i = 1; i < count; ++i) addLine(spans, *s, pen->width, points[i - 1], points[i]);
  spans.apply(*s, rop2Index(*s), penPattern(*s, *pen));
  return TRUE;
}

// From (0,0) to (4,2) the callback gets (0,0), (1,0), (2,1) and (3,1). Equal end points give no
// call.
void LineDDA(int x1, int y1, int x2, int y2, LINEDDAPROC proc, LPARAM data) {
  if (!proc) return;
  walkLine(x1, y1, x2, y2, [&](int x, int y) { proc(x, y, data); });
}
