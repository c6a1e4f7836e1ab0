/*
 * Drives device contexts, bitmaps, palettes and handles through the GDI calls a program makes,
 * then reads the result back from the bitmap, the DC or the screen surface. The display mode is
 * shared state, so the test that needs other modes calls resetDisplay before it creates its DC.
 * Selection ties objects to DCs: a bitmap has to be selected out, or its DC deleted, before
 * DeleteObject accepts it, which sets the order of the clean-up steps. The screen test also shares
 * a listener and its record with later runs in the same process.
 */
#include <functional>

#include "gdi_fixture.h"

using namespace w16::gdi;

// A new memory DC holds a monochrome bitmap, and CreateCompatibleBitmap follows the bitmap
// selected at that moment, not the display.
TEST_F(GdiTest, FreshMemoryDcGivesMonochromeCompatibleBitmap) {
  HDC dc = CreateCompatibleDC(HDC());
  HBITMAP placeholder = CreateCompatibleBitmap(dc, 8, 8);
  BITMAP info{};
  ASSERT_EQ(GetObject(placeholder, sizeof info, &info), int(sizeof info));
  EXPECT_EQ(info.bmBitsPixel, 1);
  EXPECT_EQ(info.bmWidth, 8);
  // Eight pixels of 1 bit fill one byte, and rows are rounded up to a WORD, hence 2.
  EXPECT_EQ(info.bmWidthBytes, 2);
  // With a colour bitmap selected, compatible bitmaps are colour.
  HBITMAP colour = CreateBitmap(4, 4, 1, 8, nullptr, 0);
  HBITMAP old = SelectObject(dc, colour);
  HBITMAP second = CreateCompatibleBitmap(dc, 8, 8);
  GetObject(second, sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 8);
  // The old bitmap goes back in first, because a colour bitmap still selected could not be deleted
  // below.
  SelectObject(dc, old);
  DeleteDC(dc);
  for (HBITMAP b : {placeholder, colour, second}) EXPECT_TRUE(DeleteObject(b));
}

TEST_F(GdiTest, BitmapSelectedIntoOneDcOnlyAndNotDeletedWhileSelected) {
  HDC a = CreateCompatibleDC(HDC());
  HDC b = CreateCompatibleDC(HDC());
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 1, nullptr, 0);
  HBITMAP oldA = SelectObject(a, bitmap);
  EXPECT_TRUE(oldA);
  EXPECT_FALSE(SelectObject(b, bitmap));
  EXPECT_FALSE(DeleteObject(bitmap));
  // Selecting the first bitmap back releases the tested one from DC a, so the same call on b that
  // failed above now succeeds.
  SelectObject(a, oldA);
  EXPECT_TRUE(SelectObject(b, bitmap));
  DeleteDC(b);  // releases the bitmap
  EXPECT_TRUE(DeleteObject(bitmap));
  DeleteDC(a);
}

TEST_F(GdiTest, DeviceCapsFollowTheDisplay) {
  struct Case {
    int colours, bits, numColors, sizePalette;
  };
  // The 256-colour mode reports 16 in NUMCOLORS and its full size in SIZEPALETTE; the modes
  // without a palette report a palette size of 0.
  for (Case c : {Case{256, 8, 16, 256}, Case{16, 4, 16, 0}, Case{2, 1, 2, 0}}) {
    resetDisplay(640, 480, c.colours);
    HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_TRUE(ic);
    EXPECT_EQ(GetDeviceCaps(ic, HORZRES), 640);
    EXPECT_EQ(GetDeviceCaps(ic, VERTRES), 480);
    EXPECT_EQ(GetDeviceCaps(ic, PLANES), 1);
    EXPECT_EQ(GetDeviceCaps(ic, BITSPIXEL), c.bits);
    EXPECT_EQ(GetDeviceCaps(ic, NUMCOLORS), c.numColors);
    EXPECT_EQ(GetDeviceCaps(ic, SIZEPALETTE), c.sizePalette);
    EXPECT_EQ((GetDeviceCaps(ic, RASTERCAPS) & RC_PALETTE) != 0, c.colours == 256);
    EXPECT_EQ(GetDeviceCaps(ic, LOGPIXELSY), 96);
    DeleteDC(ic);
  }
  EXPECT_FALSE(CreateIC("PRINTER", nullptr, nullptr, nullptr));
}

TEST_F(GdiTest, SystemPaletteHoldsStaticsAtBothEnds) {
  // The first eight static colours sit at 0 to 7 and the other eight at 248 to 255, so light grey
  // is 7, dark grey 248 and red 249.
  const auto& pal = systemPalette();
  EXPECT_EQ(pal[0].red, 0);
  EXPECT_EQ(pal[7].red, 192);
  EXPECT_EQ(pal[248].red, 128);
  EXPECT_EQ(pal[249].red, 255);
  EXPECT_EQ(pal[249].green, 0);
  EXPECT_EQ(pal[255].blue, 255);
}

TEST_F(GdiTest, SolidColoursMatchTheNearestStatic) {
  auto m = memoryDc(4, 1);
  struct Case {
    COLORREF colour;
    BYTE index;
  };
  // The last two colours are not in the palette: (250, 10, 5) goes to pure red at 249, and (0, 0,
  // 120) to the dark blue at 4.
  for (Case c : {Case{RGB(0, 0, 0), 0}, Case{RGB(255, 255, 255), 255}, Case{RGB(192, 192, 192), 7},
                 Case{RGB(128, 128, 128), 248}, Case{RGB(250, 10, 5), 249}, Case{RGB(0, 0, 120), 4}}) {
    EXPECT_EQ(colourIndex(m.dc, c.colour), c.index);
  }
  auto mono = memoryDc(4, 1, true);
  EXPECT_EQ(colourIndex(mono.dc, RGB(255, 255, 255)), 1);
  EXPECT_EQ(colourIndex(mono.dc, RGB(0, 0, 128)), 0);
}

TEST_F(GdiTest, SetPixelGetPixelAndClipToBitmap) {
  auto m = memoryDc(4, 4);
  EXPECT_EQ(SetPixel(m.dc, 1, 2, RGB(255, 0, 0)), RGB(255, 0, 0));
  EXPECT_EQ(pixel(m.bitmap, 1, 2), 249);
  EXPECT_EQ(GetPixel(m.dc, 1, 2), RGB(255, 0, 0));
  // Column 4 is the first one past a bitmap 4 wide. Drawing or reading outside returns CLR_INVALID
  // instead of a colour.
  EXPECT_EQ(SetPixel(m.dc, 4, 0, RGB(255, 0, 0)), CLR_INVALID);
  EXPECT_EQ(GetPixel(m.dc, -1, 0), CLR_INVALID);
}

TEST_F(GdiTest, ScreenDcDrawsAtItsOriginWithinVisibleRectsAndNotifies) {
  // Listeners stay for the process: the record lives as long.
  static std::vector<RECT> dirty;
  static bool subscribed = false;
  // The flag keeps a repeated run in one process from adding a second listener to the same record.
  if (!subscribed) onScreenChanged([](const RECT& r) { dirty.push_back(r); });
  subscribed = true;
  dirty.clear();
  HDC dc = createScreenDc();
  setDcOrigin(dc, POINT{10, 20});
  // The visible rectangle is in screen coordinates and its right and bottom edges are excluded:
  // columns 10 to 14 and rows 20 to 24 may be drawn.
  setDcVisibleRects(dc, {RECT{10, 20, 15, 25}});
  RECT r{0, 0, 100, 100};
  FillRect(dc, &r, handle_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  Surface& s = screen();
  EXPECT_EQ(s.row(20)[10], 0);
  EXPECT_EQ(s.row(24)[14], 0);
  EXPECT_EQ(s.row(25)[14], 0);  // the screen starts black
  // The black fill cannot show clipping on a black screen. The white one can: (14, 24) turns white
  // while (14, 25) and (15, 20) stay black.
  RECT white{0, 0, 100, 100};
  FillRect(dc, &white, handle_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(s.row(24)[14], 255);
  EXPECT_EQ(s.row(25)[14], 0);
  EXPECT_EQ(s.row(20)[15], 0);
  ASSERT_FALSE(dirty.empty());
  // Listeners get the clipped area in screen coordinates, 10 to 15, whereas GetClipBox below
  // answers in the DC's own: 15 - 10 = 5.
  EXPECT_EQ(dirty.back().left, 10);
  EXPECT_EQ(dirty.back().right, 15);
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 5);
  EXPECT_EQ(box.bottom, 5);
  DeleteDC(dc);
}

TEST_F(GdiTest, SaveDcAndRestoreDcPutAttributesBack) {
  auto m = memoryDc(2, 2);
  SetTextColor(m.dc, RGB(1, 2, 3));
  int level = SaveDC(m.dc);
  EXPECT_EQ(level, 1);
  SetTextColor(m.dc, RGB(9, 9, 9));
  SetROP2(m.dc, R2_NOT);
  IntersectClipRect(m.dc, 0, 0, 1, 1);
  SaveDC(m.dc);
  SetBkMode(m.dc, TRANSPARENT);
  // -1 goes back to the latest save, made after R2_NOT was set, so only the background mode is
  // undone here.
  EXPECT_TRUE(RestoreDC(m.dc, -1));
  EXPECT_EQ(GetBkMode(m.dc), OPAQUE);
  EXPECT_EQ(GetROP2(m.dc), R2_NOT);
  EXPECT_TRUE(RestoreDC(m.dc, level));
  EXPECT_EQ(GetTextColor(m.dc), RGB(1, 2, 3));
  EXPECT_EQ(GetROP2(m.dc), R2_COPYPEN);
  RECT box{};
  GetClipBox(m.dc, &box);
  EXPECT_EQ(box.right, 2);
  // Restoring a level also drops it from the stack, so level 1 cannot be restored twice.
  EXPECT_FALSE(RestoreDC(m.dc, 1));
}

TEST_F(GdiTest, StockObjectsSurviveDeleteObject) {
  for (int i : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN,
                NULL_PEN, DEFAULT_PALETTE}) {
    HGDIOBJ h = GetStockObject(i);
    ASSERT_TRUE(h) << i;
    // DeleteObject reports success for a stock object but must leave it alive under the same
    // handle.
    EXPECT_TRUE(DeleteObject(h));
    EXPECT_EQ(GetStockObject(i), h);
    EXPECT_NE(findObject(h), nullptr);
  }
}

// A deleted object's, DC's or icon's handle stays dead when its slot serves
// a new one of its kind.
TEST_F(GdiTest, AStaleHandleIsRefusedNotTakenForANewOneOfItsKind) {
  // One row of 32 one-bit pixels takes 4 bytes, times 32 rows. Being static, the arrays can be
  // used by the lambdas below without a capture.
  static const BYTE andBits[32 * 4] = {}, xorBits[32 * 4] = {};
  // The bits under slotMask tell whether two handles share a slot; the remaining bits must differ
  // between an old handle and the one that reuses its slot.
  struct Kind {
    const char* name;
    WORD slotMask;
    std::function<WORD()> make;
    std::function<bool(WORD)> destroy;
  };
  const Kind kinds[] = {
      {"brush", 0x1FFF, [] { return CreateSolidBrush(RGB(4, 5, 6)).value; },
       [](WORD h) { return DeleteObject(HBRUSH(h)) != FALSE; }},
      {"DC", 0xFFF, [] { return CreateCompatibleDC(HDC()).value; },
       [](WORD h) { return DeleteDC(HDC(h)) != FALSE; }},
      {"icon", 0xFFF,
       [] {
         return CreateIcon(HINSTANCE(), 32, 32, 1, 1, andBits, sizeof andBits, xorBits, sizeof xorBits).value;
       },
       [](WORD h) { return DestroyIcon(HICON(h)) != FALSE; }},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    const WORD old = k.make();
    ASSERT_TRUE(k.destroy(old));
    WORD reused = 0;
    // Handles in other slots are destroyed at once, so the table does not fill up while the loop
    // waits for the old slot to come round. The bound equals the number of WORD values and ends
    // the loop if it never does.
    for (int i = 0; i < 0x10000 && !reused; ++i) {
      const WORD h = k.make();
      ASSERT_NE(h, 0);
      if ((h & k.slotMask) == (old & k.slotMask))
        reused = h;
      else
        k.destroy(h);
    }
    ASSERT_NE(reused, 0);
    EXPECT_NE(reused, old);
    EXPECT_FALSE(k.destroy(old));  // refused: the new one lives on
    EXPECT_TRUE(k.destroy(reused));
  }
}
