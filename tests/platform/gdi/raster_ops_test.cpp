// Every ternary raster code against its boolean definition, and the fast
// paths against the generic evaluation.
#include <random>

#include "gdi/rop_kernel.h"
#include "gdi_fixture.h"

using namespace w16::gdi;

namespace {

// The definition: bit (p<<2 | s<<1 | d) of the code's index byte, per bit.
BYTE reference(BYTE index, BYTE p, BYTE s, BYTE d, BYTE mask) {
  BYTE out = 0;
  for (int bit = 0; bit < 8; ++bit) {
    // For SRCCOPY the index byte is 0xCC, with bits 2, 3, 6 and 7 set, the terms where s is 1.
    // With p = 1, s = 0, d = 1 the term is 5, bit 5 of 0xCC is clear, and the result bit stays 0.
    int term = ((p >> bit) & 1) << 2 | ((s >> bit) & 1) << 1 | ((d >> bit) & 1);
    if ((index >> term) & 1) out |= BYTE(1 << bit);
  }
  // Codes that invert would otherwise set bits above the bitmap's depth, which a pixel cannot
  // hold.
  return out & mask;
}

struct Depth {
  int colours;  // the display
  int bits;     // the bitmaps
  bool mono;
};

class AllRopCodes : public GdiTest, public ::testing::WithParamInterface<Depth> {};

TEST_P(AllRopCodes, MatchTheirBooleanDefinitionThroughBitBlt) {
  const Depth depth = GetParam();
  // The display is set up before any DC or bitmap of this test is made, so that all of them belong
  // to the depth under test.
  w16::gdi::resetDisplay(64, 64, depth.colours);
  // One bit gives 1, four bits 15 and eight bits 255, the largest pixel value of the depth.
  const BYTE mask = BYTE((1 << depth.bits) - 1);
  const int w = 21, h = 5;  // odd sizes reach the tails of the word loops
  // A fixed seed per depth gives the same pixels on every run, so a failing code can be
  // reproduced.
  std::mt19937 random(depth.bits);
  auto randomValues = [&](int n) {
    std::vector<BYTE> v(static_cast<std::size_t>(n));
    for (BYTE& b : v) b = BYTE(random() & mask);
    return v;
  };
  auto src = memoryDc(w, h, depth.mono);
  auto patternDc = memoryDc(8, 8, depth.mono);
  std::vector<BYTE> srcValues = randomValues(w * h), dstValues = randomValues(w * h),
                    patValues = randomValues(64);
  fill(src.bitmap, srcValues);
  fill(patternDc.bitmap, patValues);
  HBRUSH brush = CreatePatternBrush(patternDc.bitmap);
  auto dst = memoryDc(w, h, depth.mono);
  HBRUSH oldBrush = SelectObject(dst.dc, brush);
  for (int index = 0; index < 256; ++index) {
    // The destination is an operand too, so it is restored before each code; otherwise the result
    // of one code would be the input of the next.
    fill(dst.bitmap, dstValues);
    // The index byte sits in bits 16 to 23. The low word is left zero, so the blit has to work
    // from the index alone.
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, w, h, src.dc, 0, 0, DWORD(index) << 16));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // The pattern repeats every 8 pixels from the bitmap's corner: at x = 13, y = 4 its value
        // is number 4 * 8 + 5 = 37.
        BYTE expected = reference(BYTE(index), patValues[std::size_t((y & 7) * 8 + (x & 7))],
                                  srcValues[std::size_t(y * w + x)], dstValues[std::size_t(y * w + x)], mask);
        ASSERT_EQ(pixel(dst.bitmap, x, y), expected) << "code " << index << " at " << x << "," << y;
      }
  }
  // The brush must leave the DC before it is deleted.
  SelectObject(dst.dc, oldBrush);
  DeleteObject(brush);
}

INSTANTIATE_TEST_SUITE_P(Depths, AllRopCodes,
                         ::testing::Values(Depth{256, 1, true}, Depth{16, 4, false}, Depth{256, 8, false}),
                         [](const auto& info) { return std::to_string(info.param.bits) + "bpp"; });

TEST(RopFastPaths, EqualTheGenericEvaluationBitForBit) {
  std::mt19937 random(7);
  for (DWORD rop : {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, NOTSRCCOPY, MERGECOPY, PATCOPY, DSTINVERT,
                    BLACKNESS, WHITENESS}) {
    for (BYTE mask : {BYTE(0x01), BYTE(0x0F), BYTE(0xFF)}) {
      // The lengths lie below, at and beyond 8 bytes; 67 is eight groups of 8 with 3 bytes left
      // over.
      for (std::size_t n : {std::size_t(1), std::size_t(7), std::size_t(8), std::size_t(67)}) {
        std::vector<BYTE> s(n), p(n), d(n);
        for (std::size_t i = 0; i < n; ++i) {
          s[i] = BYTE(random() & mask);
          p[i] = BYTE(random() & mask);
          d[i] = BYTE(random() & mask);
        }
        // Both functions work in place and read the destination as an operand, so each gets its
        // own copy of the same start.
        std::vector<BYTE> fast = d, generic = d;
        ropRow(ropIndex(rop), fast.data(), s.data(), p.data(), n, mask);
        ropRowGeneric(ropIndex(rop), generic.data(), s.data(), p.data(), n, mask);
        EXPECT_EQ(fast, generic) << std::hex << rop << " mask " << int(mask) << " n " << n;
      }
    }
  }
}

TEST(RopCodes, Rop2ModesAsTernaryCodes) {
  // Pen p, destination d: the sixteen binary operations.
  struct Case {
    int mode;
    BYTE (*f)(BYTE p, BYTE d);
  };
  // The casts matter: ~ and the other operators promote BYTE to int, and the result has to come
  // back to eight bits.
  const Case cases[] = {
      {R2_BLACK, [](BYTE, BYTE) { return BYTE(0); }},
      {R2_NOTMERGEPEN, [](BYTE p, BYTE d) { return BYTE(~(p | d)); }},
      {R2_MASKNOTPEN, [](BYTE p, BYTE d) { return BYTE(~p & d); }},
      {R2_NOTCOPYPEN, [](BYTE p, BYTE) { return BYTE(~p); }},
      {R2_MASKPENNOT, [](BYTE p, BYTE d) { return BYTE(p & ~d); }},
      {R2_NOT, [](BYTE, BYTE d) { return BYTE(~d); }},
      {R2_XORPEN, [](BYTE p, BYTE d) { return BYTE(p ^ d); }},
      {R2_NOTMASKPEN, [](BYTE p, BYTE d) { return BYTE(~(p & d)); }},
      {R2_MASKPEN, [](BYTE p, BYTE d) { return BYTE(p & d); }},
      {R2_NOTXORPEN, [](BYTE p, BYTE d) { return BYTE(~(p ^ d)); }},
      {R2_NOP, [](BYTE, BYTE d) { return d; }},
      {R2_MERGENOTPEN, [](BYTE p, BYTE d) { return BYTE(~p | d); }},
      {R2_COPYPEN, [](BYTE p, BYTE) { return p; }},
      {R2_MERGEPENNOT, [](BYTE p, BYTE d) { return BYTE(p | ~d); }},
      {R2_MERGEPEN, [](BYTE p, BYTE d) { return BYTE(p | d); }},
      {R2_WHITE, [](BYTE, BYTE) { return BYTE(0xFF); }},
  };
  for (const Case& c : cases) {
    // These two values meet in all four bit pairs: bit 7 is 0 and 0, bit 6 is 0 and 1, bit 5 is 1
    // and 0, bit 4 is 1 and 1. One byte therefore tells all sixteen modes apart.
    BYTE pen = 0x3C, dst = 0x5A;
    BYTE out = dst;
    // The pen takes the pattern's place. A binary mode has no source, so null is passed for it and
    // the code must not depend on one.
    ropRow(rop2AsIndex(c.mode), &out, nullptr, &pen, 1, 0xFF);
    EXPECT_EQ(out, c.f(pen, dst)) << "mode " << c.mode;
  }
}

}  // namespace
