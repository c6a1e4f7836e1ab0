// DrawText: lines broken at CR/LF and, with DT_WORDBREAK, at blanks to fit
// the rectangle; aligned in it; '&' underlines the next character unless
// DT_NOPREFIX.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gdi/dc_state.h"
#include "gdi/text/text_run.h"

namespace w16::gdi::text {
namespace {

// Both members must keep the same length, since wrapping and drawing use one offset for the two.
struct Line {
  std::string text;
  std::vector<BYTE> marked;  // per character: underlined by a prefix
};

Line plainLine(std::string_view text) { return Line{std::string(text), std::vector<BYTE>(text.size())}; }

// "&x" underlines x, "&&" is one '&'.
Line stripPrefixes(std::string_view text) {
  Line line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool marked = false;
    if (text[i] == '&') {
      // A single '&' at the very end is dropped, having nothing to mark.
      if (++i == text.size()) break;
      marked = text[i] != '&';
    }
    line.text += text[i];
    line.marked.push_back(marked);
  }
  return line;
}

// The views point into text, which must outlive them. CR, LF and CR LF each count as one break.
// The loop runs one step past the end to push the last piece, so empty text gives one empty
// paragraph and a closing break adds one.
std::vector<std::string_view> paragraphs(std::string_view text, bool singleLine) {
  std::vector<std::string_view> out;
  if (singleLine) return {text};
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    out.push_back(text.substr(start, i - start));
    if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return out;
}

// Measures and breaks text with the advances of one font, which it holds by reference and which
// must outlive it. A tab width of 0 means tabs are measured like other characters.
class Layout {
 public:
  Layout(RealizedFont& font, int extra, int tabWidth) : font_(font), extra_(extra), tabWidth_(tabWidth) {}

  // The pen position after text, tabs jumping to the next stop.
  int width(std::string_view text) const {
    // With stops every 40, a tab at 39 moves to 40 and a tab at 40 moves on to 80.
    int x = 0;
    for (char c : text)
      x = c == '\t' && tabWidth_ > 0 ? (x / tabWidth_ + 1) * tabWidth_ : x + font_.advance(BYTE(c)) + extra_;
    return x;
  }
  // Divides by the tab width, so call it only when expandsTabs() is true.
  int tabStop(int x) const { return (x / tabWidth_ + 1) * tabWidth_; }
  bool expandsTabs() const { return tabWidth_ > 0; }

  // Greedy breaking at blanks; a word wider than the limit keeps a line of its own.
  std::vector<Line> wrap(const Line& paragraph, int limit) const {
    std::vector<Line> lines;
    const std::string& s = paragraph.text;
    std::size_t start = 0;
    while (true) {
      // fit is the end of the last word accepted, end the place to look for the next one. With
      // characters 10 wide and a limit of 50, "aa bb cc" accepts "aa" and then "aa bb" at exactly
      // 50, stops at 80, and goes on with "cc".
      std::size_t end = start;
      std::size_t fit = std::string::npos;
      while (end < s.size()) {
        std::size_t wordEnd = s.find(' ', end);
        if (wordEnd == std::string::npos) wordEnd = s.size();
        // The first word is taken without measuring; otherwise one that is too wide would never be
        // placed and the loop would not advance.
        if (fit != std::string::npos && width(std::string_view(s).substr(start, wordEnd - start)) > limit)
          break;
        fit = wordEnd;
        end = wordEnd;
        if (end < s.size()) ++end;
      }
      // Reached without a fit only for an empty paragraph, which still yields one empty line.
      if (fit == std::string::npos) fit = s.size();
      lines.push_back(Line{s.substr(start, fit - start),
                           std::vector<BYTE>(paragraph.marked.begin() + std::ptrdiff_t(start),
                                             paragraph.marked.begin() + std::ptrdiff_t(fit))});
      // The blanks at a break belong to neither line.
      start = fit;
      while (start < s.size() && s[start] == ' ') ++start;
      if (start >= s.size()) break;
    }
    return lines;
  }

 private:
  RealizedFont& font_;
  int extra_;
  int tabWidth_;
};

// Draws the pieces between tabs as separate runs. pen counts from x, not from the left of the
// device, so the tab stops agree with those width() used for aligning the line.
void drawLine(HDC dc, FontObject& font, const Layout& layout, int x, int y, const Line& line,
              const RunOptions& base) {
  std::string_view rest = line.text;
  int offset = 0;  // of rest within line.text
  int pen = 0;
  while (true) {
    std::size_t tab = layout.expandsTabs() ? rest.find('\t') : std::string_view::npos;
    std::string_view piece = rest.substr(0, tab);
    RunOptions options = base;
    // The marks are indexed from the start of the run, so the pointer moves along with rest.
    options.underlined = line.marked.data() + offset;
    pen += drawRun(dc, font, x + pen, y, piece, options);
    if (tab == std::string_view::npos) break;
    pen = layout.tabStop(pen);
    rest.remove_prefix(tab + 1);
    offset += int(tab + 1);
  }
}

}  // namespace

int drawText(HDC dc, std::string_view text, RECT& rect, UINT format) {
  DcState* state = dcFromHandle(dc);
  if (!state) return 0;
  FontObject& font = fontOfDc(dc);
  RealizedFont& realized = font.realized();
  const TEXTMETRIC& tm = realized.metrics();
  int tabChars = 8;
  // Here bits 8 to 15 hold the tab size instead of flags. They are cleared once read, or a size of
  // 4 would be taken for DT_CALCRECT below.
  if (format & DT_TABSTOP) {
    tabChars = (format >> 8) & 0xFF;
    format &= 0xFF;
  }
  // At least 1 when tabs expand, because 0 would switch expansion off.
  const int tabWidth = (format & DT_EXPANDTABS) ? std::max(1, tabChars * tm.tmAveCharWidth) : 0;
  const Layout layout(realized, state->charExtra, tabWidth);
  const bool singleLine = format & DT_SINGLELINE;

  std::vector<Line> lines;
  for (std::string_view paragraph : paragraphs(text, singleLine)) {
    Line line = (format & DT_NOPREFIX) ? plainLine(paragraph) : stripPrefixes(paragraph);
    if ((format & DT_WORDBREAK) && !singleLine) {
      for (Line& wrapped : layout.wrap(line, rect.right - rect.left)) lines.push_back(std::move(wrapped));
    } else {
      lines.push_back(std::move(line));
    }
  }
  const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  const int height = lineHeight * int(lines.size());

  // Nothing is drawn, and only right and bottom change. Word breaking has already used the width
  // the caller passed in.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& line : lines) widest = std::max(widest, layout.width(line.text));
    rect.right = rect.left + widest;
    rect.bottom = rect.top + height;
    return height;
  }

  int y = rect.top;
  if (singleLine && (format & DT_VCENTER))
    y = rect.top + (rect.bottom - rect.top - lineHeight) / 2;
  else if (singleLine && (format & DT_BOTTOM))
    y = rect.bottom - lineHeight;
  RunOptions options;
  options.extra = state->charExtra;
  options.clip = (format & DT_NOCLIP) ? nullptr : &rect;
  options.background = state->bkMode == OPAQUE;
  for (const Line& line : lines) {
    const int width = layout.width(line.text);
    int x = rect.left;
    if (format & DT_CENTER)
      x = rect.left + (rect.right - rect.left - width) / 2;
    else if (format & DT_RIGHT)
      x = rect.right - width;
    drawLine(dc, font, layout, x, y, line, options);
    y += lineHeight;
  }
  // Measured from the top of the rectangle, so the shift of a centred or bottom-aligned line is
  // included: 16 high at the bottom of 20 returns 20.
  return y - rect.top;
}

}  // namespace w16::gdi::text

int DrawText(HDC dc, LPCSTR text, int count, RECT* rect, UINT format) {
  if (!text || !rect || count < -1) return 0;
  // Only a count of -1 needs a terminating zero; otherwise exactly count bytes are taken.
  const std::size_t length = count == -1 ? std::strlen(text) : std::size_t(count);
  return w16::gdi::text::drawText(dc, std::string_view(text, length), *rect, format);
}
