// EnumFonts: faces once each; sizes of one scalable and one raster face.
#include <map>
#include <set>
#include <vector>

#include "text_fixture.h"

namespace {
struct Seen {
  LOGFONT logFont;
  TEXTMETRIC metrics;
  int type;
};

int collect(const LOGFONT* lf, const TEXTMETRIC* tm, int type, LPARAM data) {
  LParamToPtr<std::vector<Seen>>(data)->push_back(Seen{*lf, *tm, type});
  return 1;
}

std::vector<Seen> enumerate(HDC dc, const char* face) {
  std::vector<Seen> seen;
  EnumFonts(dc, face, collect, PtrToLParam(&seen));
  return seen;
}
}  // namespace

TEST_F(TextTest, EveryFaceIsReportedOnce) {
  const std::vector<Seen> faces = enumerate(dc, nullptr);
  std::map<std::string, int> types;
  for (const Seen& s : faces) {
    EXPECT_TRUE(types.emplace(s.logFont.lfFaceName, s.type).second) << "twice: " << s.logFont.lfFaceName;
  }
  EXPECT_EQ(types["System"], RASTER_FONTTYPE);
  EXPECT_EQ(types["Helvetica"], RASTER_FONTTYPE);
  EXPECT_EQ(types["DejaVu Sans"] & TRUETYPE_FONTTYPE, TRUETYPE_FONTTYPE);
}

TEST_F(TextTest, ScalableFaceIsReportedOnceWithTheTrueTypeBit) {
  const std::vector<Seen> fonts = enumerate(dc, "DejaVu Sans");
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0].type, TRUETYPE_FONTTYPE);
  EXPECT_STREQ(fonts[0].logFont.lfFaceName, "DejaVu Sans");
  EXPECT_EQ(fonts[0].logFont.lfCharSet, ANSI_CHARSET);
  EXPECT_EQ(fonts[0].logFont.lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
  EXPECT_EQ(enumerate(dc, "dejavu sans").size(), 1u);  // names match without case
}

TEST_F(TextTest, RasterFaceIsReportedOncePerSize) {
  const std::vector<Seen> fonts = enumerate(dc, "Helvetica");
  std::vector<int> heights;
  for (const Seen& s : fonts) {
    EXPECT_EQ(s.type, RASTER_FONTTYPE);
    EXPECT_EQ(s.logFont.lfHeight, s.metrics.tmHeight);
    heights.push_back(s.logFont.lfHeight);
  }
  // The cells of the 8, 10, 12, 14, 18 and 24 pixel strikes of the 75 dpi set.
  EXPECT_EQ(heights, (std::vector<int>{10, 12, 14, 16, 21, 27}));
  // Each reported size makes a font of exactly that cell.
  for (int h : heights) {
    HFONT f = font("Helvetica", h);
    SelectObject(dc, f);
    EXPECT_EQ(metrics().tmHeight, h);
  }
}

TEST_F(TextTest, SystemFaceIsOneRasterSizeThatScalesByWholeFactors) {
  const std::vector<Seen> fonts = enumerate(dc, "System");
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0].type, RASTER_FONTTYPE);
  EXPECT_EQ(fonts[0].logFont.lfHeight, 16);
  SelectObject(dc, font("System", 32));
  EXPECT_EQ(metrics().tmHeight, 32);
  char face[LF_FACESIZE];
  GetTextFace(dc, sizeof face, face);
  EXPECT_STREQ(face, "System");
}

TEST_F(TextTest, EnumerationStopsWhenTheCallbackSaysSo) {
  int calls = 0;
  auto once = [](const LOGFONT*, const TEXTMETRIC*, int, LPARAM data) {
    ++*LParamToPtr<int>(data);
    return 0;
  };
  EXPECT_EQ(EnumFonts(dc, "Helvetica", once, PtrToLParam(&calls)), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(enumerate(dc, "No Such Face").empty());
}
