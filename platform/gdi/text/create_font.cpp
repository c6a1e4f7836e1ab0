// CreateFont and CreateFontIndirect: the logical font is kept as asked
// (height clamped, face name cut to fit); matching waits for first use.
#include <cstring>

#include "gdi/text/font_object.h"

namespace w16::gdi::text {

HFONT createFont(const LOGFONT& requested) {
  LOGFONT lf = requested;
  lf.lfHeight = lf.lfHeight == 0 ? 0 : requestedHeight(lf.lfHeight);
  const std::size_t length = strnlen(requested.lfFaceName, LF_FACESIZE - 1);
  std::memset(lf.lfFaceName, 0, LF_FACESIZE);
  std::memcpy(lf.lfFaceName, requested.lfFaceName, length);
  return handle_cast<HFONT>(addObject(std::make_unique<FontObject>(lf)));
}

}  // namespace w16::gdi::text

using w16::gdi::text::createFont;

HFONT CreateFontIndirect(const LOGFONT* logFont) {
  if (!logFont) return HFONT();
  return createFont(*logFont);
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                 BYTE quality, BYTE pitchAndFamily, LPCSTR face) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strikeOut;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = outPrecision;
  lf.lfClipPrecision = clipPrecision;
  lf.lfQuality = quality;
  lf.lfPitchAndFamily = pitchAndFamily;
  // A longer name is cut at the buffer; never read past its 32nd byte.
  if (face) std::memcpy(lf.lfFaceName, face, strnlen(face, LF_FACESIZE - 1));
  return createFont(lf);
}
