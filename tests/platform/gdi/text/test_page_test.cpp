// Draws the test page (system font, three faces in bold, italic and
// underlined at 8, 12 and 24 pixels) and saves it for a look.
#include "bmp_writer.h"
#include "text_fixture.h"

TEST_F(TextTest, TestPageIsDrawnAndSaved) {
  int y = 4;
  draw(4, y,
       "System font: The quick brown fox jumps over the lazy dog. 3\xD7 4 \xA4 20\xB0 \x80 \x93Quotes\x94");
  // y is the running top of the next line; it moves on by the height of the font just used, so it
  // must be updated before another is selected.
  y += metrics().tmHeight + 2;
  RECT menu{4, y, 400, y + 16};
  DrawText(dc, "&File   &Edit   &Options   A&nimation   &Help", -1, &menu, DT_SINGLELINE);
  y += metrics().tmHeight + 2;
  SelectObject(dc, font("DejaVu Sans", -13, FW_BOLD));
  draw(4, y, "DejaVu Sans Bold 13 (the other candidate): The quick brown fox jumps over the lazy dog.");
  y += metrics().tmHeight + 8;

  struct Style {
    const char* label;
    int weight;
    bool italic, underline;
  };
  for (const char* face : {"DejaVu Sans", "DejaVu Serif", "Helvetica"}) {
    for (int size : {8, 12, 24}) {
      // The sample before left its own font selected. The label needs the system font again, and
      // its cell height is the least height of the row.
      SelectObject(dc, w16::gdi::text::systemFont());
      const std::string label = std::string(face) + " " + std::to_string(size);
      draw(4, y, label);
      int x = 150;
      int lineHeight = metrics().tmHeight;
      for (Style s : {Style{"Bold", FW_BOLD, false, false}, Style{"Italic", FW_NORMAL, true, false},
                      Style{"Underlined", FW_NORMAL, false, true}}) {
        SelectObject(dc, font(face, -size, s.weight, s.italic, s.underline));
        const std::string text = std::string(s.label) + " Ag \xD7\xA4\xB0";
        draw(x, y, text);
        // Measured while the sample's font is still selected; the next sample starts 16 pixels
        // after it.
        x += LOWORD(GetTextExtent(dc, text.data(), int(text.size()))) + 16;
        // The row takes the height of its tallest font, so that large samples do not run into the
        // next row.
        lineHeight = std::max(lineHeight, metrics().tmHeight);
      }
      y += lineHeight + 2;
    }
  }
  // A low bar that only tells a drawn page from a nearly blank one; the details are left to the
  // eye.
  EXPECT_GT(inkCount(), 1000);
  const std::string path = std::string(VELUMO_BINARY_DIR) + "/text_test_page.bmp";
  EXPECT_TRUE(saveBmp(surface(), path)) << path;
}
