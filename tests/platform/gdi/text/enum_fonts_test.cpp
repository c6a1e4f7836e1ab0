// EnumFonts: faces once each; sizes of one scalable and one raster face.
#include <algorithm>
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

TEST_F(TextTest, EveryBitmapFaceThatWritesLatinIsOffered) {
  std::set<std::string> names;
  for (const Seen& s : enumerate(dc, nullptr)) names.insert(s.logFont.lfFaceName);
  // The misc set's faces, hidden by the system's default configuration.
  EXPECT_TRUE(names.count("Fixed"));
  EXPECT_TRUE(names.count("Clean"));
  // Cursor and terminal-graphics fonts carry no letters; fontconfig names
  // them after their files.
  for (const std::string& name : names) EXPECT_EQ(name.find(".pcf"), std::string::npos) << name;

  std::vector<int> heights;
  for (const Seen& s : enumerate(dc, "Fixed")) heights.push_back(s.logFont.lfHeight);
  EXPECT_TRUE(std::is_sorted(heights.begin(), heights.end()));
  EXPECT_EQ(std::set<int>(heights.begin(), heights.end()).size(), heights.size());  // one per strike
  // 6x13 and 10x20 among them; each makes a font of its cell.
  for (int h : {13, 20}) {
    EXPECT_NE(std::find(heights.begin(), heights.end(), h), heights.end()) << h;
    SelectObject(dc, font("Fixed", h));
    EXPECT_EQ(metrics().tmHeight, h);
  }
}
