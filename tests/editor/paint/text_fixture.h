// The text tool on a white frame: a click in the canvas opens "Insert Text",
// which a test fills in from a callback once the dialog waits for input.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tool_fixture.h"

namespace textids {
constexpr int Field = 701, Faces = 705, Sizes = 706, Bold = 707, Italic = 708, Underline = 709;
constexpr int Options = 711, Accept = 799;
constexpr int Left = 801, Spacing = 808, Top = 811, Colour = 819;
}  // namespace textids

class TextTest : public ToolTest {
 protected:
  int frameWidth() const override { return 160; }
  int frameHeight() const override { return 100; }

  void SetUp() override {
    ToolTest::SetUp();
    // The text settings last for one run of the editor; each test is a fresh run.
    TextFont = HFONT();
    TextAlignX = TextAlignY = CharSpacing = 0;
    DrawTool = ToolText;
    ZoomIndex = 0;
    buttonClick(ZoomButtonId);
    w16::automation::runUntilIdle();
  }
  void TearDown() override {
    deleteTextFont();
    ToolTest::TearDown();
  }

  // Runs `steps` in the active dialog once it waits for input.
  static void inDialog(std::function<void(HWND)> steps) {
    w16::automation::callback([steps] { steps(GetActiveWindow()); });
  }

  // Chooses an item of a drop-down list as the user does: the selection
  // changes and the dialog hears of it.
  static void choose(HWND dialog, int list, const std::string& text) {
    const std::vector<std::string> all = items(dialog, list);
    const auto at = std::find(all.begin(), all.end(), text);
    ASSERT_NE(at, all.end()) << text;
    HWND box = GetDlgItem(dialog, list);
    SendMessage(box, CB_SETCURSEL, WPARAM(at - all.begin()), 0);
    SendMessage(dialog, WM_COMMAND, WPARAM(list), MAKELPARAM(box.value, CBN_SELCHANGE));
  }

  // A click on a dialog item, through the input queue.
  static void clickItem(HWND dialog, int id) {
    RECT r;
    HWND item = GetDlgItem(dialog, id);
    GetClientRect(item, &r);
    POINT p{r.right / 2, r.bottom / 2};
    ClientToScreen(item, &p);
    w16::automation::click(p.x, p.y);
  }

  static std::string selected(HWND dialog, int list) {
    char text[64] = "";
    const LRESULT at = SendDlgItemMessage(dialog, list, CB_GETCURSEL, 0, 0);
    if (at < 0) return "";
    SendDlgItemMessage(dialog, list, CB_GETLBTEXT, WPARAM(at), PtrToLParam(text));
    return text;
  }
  static std::vector<std::string> items(HWND dialog, int list) {
    std::vector<std::string> all;
    const LRESULT count = SendDlgItemMessage(dialog, list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char text[64] = "";
      SendDlgItemMessage(dialog, list, CB_GETLBTEXT, WPARAM(i), PtrToLParam(text));
      all.push_back(text);
    }
    return all;
  }

  // Fills in the dialog and accepts it with Enter in the text field.
  static void fillIn(HWND dialog, const char* text, const char* face, const char* size) {
    if (face) choose(dialog, textids::Faces, face);
    if (size) choose(dialog, textids::Sizes, size);
    SetDlgItemText(dialog, textids::Field, text);
    SetFocus(GetDlgItem(dialog, textids::Field));
    w16::automation::key(VK_RETURN);
  }

  // A click at a frame pixel with the text tool; `steps` run in the dialog
  // it opens.
  void clickText(POINT at, std::function<void(HWND)> steps) {
    moveTo(at.x, at.y);
    const POINT p = cellPoint(at.x, at.y);
    w16::automation::mouseDown(p.x, p.y);
    inDialog(steps);
    w16::automation::runUntilIdle();
    w16::automation::mouseUp(p.x, p.y);
    w16::automation::runUntilIdle();
  }
  // The same with the dialog filled in and accepted.
  void insertText(POINT at, const char* text, const char* face = "DejaVu Sans", const char* size = "16") {
    clickText(at, [=](HWND dialog) { fillIn(dialog, text, face, size); });
  }

  // The same text drawn straight into a second bitmap of the frame's size:
  // the frame must show exactly this.
  std::vector<int> drawnDirectly(POINT at, UINT align, const std::vector<std::string>& lines, int step) {
    HBITMAP reference = CreateCompatibleBitmap(FrameDC, FrameWidth, FrameHeight);
    HDC dc = CreateCompatibleDC(FrameDC);
    HBITMAP old = SelectObject(dc, reference);
    SelectPalette(dc, CurrentPalette, FALSE);
    HBRUSH white = CreateSolidBrush(PALETTEINDEX(White));
    RECT all{0, 0, FrameWidth, FrameHeight};
    FillRect(dc, &all, white);
    DeleteObject(white);
    HFONT oldFont = SelectObject(dc, TextFont);
    SetTextAlign(dc, align);
    SetTextCharacterExtra(dc, CharSpacing);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PALETTEINDEX(WORD(TextColour)));
    int y = at.y;
    for (const std::string& line : lines) {
      TextOut(dc, at.x, y, line.data(), int(line.size()));
      y += step;
    }
    std::vector<int> pixels;
    for (int py = 0; py < FrameHeight; ++py)
      for (int px = 0; px < FrameWidth; ++px) pixels.push_back(indexOf(GetPixel(dc, px, py)));
    SelectObject(dc, oldFont);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(reference);
    return pixels;
  }

  // The palette index of a colour, remembered: frames are read pixel by pixel.
  int indexOf(COLORREF colour) {
    auto [at, added] = Indices.try_emplace(colour, 0);
    if (added) at->second = int(GetNearestPaletteIndex(CurrentPalette, colour));
    return at->second;
  }
  std::map<COLORREF, int> Indices;

  // The height of "X" in the text font: the step from line to line.
  static int lineStep() {
    SelectObject(FrameDC, TextFont);
    return HIWORD(GetTextExtent(FrameDC, "X", 1));
  }
};
