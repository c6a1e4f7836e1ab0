/*
 * Builds the list of usable font families from fontconfig and answers questions about their names.
 * The list is read on the first call of faceFamilies and then stays unchanged, so the pointers
 * findFamily hands out remain valid. While reading, bitmap files are filtered, files are grouped
 * under a lower-cased family name, and families with outlines drop their strikes. readFaceFile
 * serves the matcher as well, so listed and matched fonts have their weight and slant derived in
 * the same way and can be compared directly.
 */
#include "gdi/text/face_catalog.h"

#include <w16/gdi_text.h>

#include <algorithm>
#include <map>
#include <memory>

#include "gdi/text/font_library.h"
#include "kernel/cp1252.h"

namespace w16::gdi::text {
namespace {

// Changes ASCII letters only, whatever the locale; the bytes of multi-byte UTF-8 characters pass
// through untouched.
std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

// A font that can write the programs' text: the Latin letters and digits.
// (Cursor, box-drawing and other scripts' bitmap fonts cannot.)
bool writesLatin(FcPattern* font) {
  // The character set still belongs to the pattern and must not be destroyed here.
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !chars) return false;
  for (FcChar32 c :
       {FcChar32('A'), FcChar32('Z'), FcChar32('a'), FcChar32('z'), FcChar32('0'), FcChar32('9')})
    if (!FcCharSetHasChar(chars, c)) return false;
  return true;
}

// The X bitmap sets keep 8-bit copies of each Unicode strike (ISO 8859-n,
// KOI8-R); the Unicode file alone serves every character those hold.
bool eightBitCopy(const std::string& file) {
  return file.find("-ISO8859-") != std::string::npos || file.find("-KOI8-") != std::string::npos;
}

std::vector<FaceFamily> readFamilies() {
  FcPattern* all = FcPatternCreate();
  // Listed patterns carry just these properties. readFaceFile puts a default in place of a missing
  // one, so without FC_WEIGHT each file would read as weight 400; without FC_CHARSET writesLatin
  // would reject all bitmap fonts.
  FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_SCALABLE,
                                         FC_SPACING, FC_CHARSET, nullptr);
  FcFontSet* set = FcFontList(fontConfig(), all, wanted);
  // The lower-cased key joins spellings that differ in case and gives the families their sorted
  // order.
  std::map<std::string, FaceFamily> byName;
  for (int i = 0; set && i < set->nfont; ++i) {
    std::string name;
    FaceFile face;
    if (!readFaceFile(set->fonts[i], name, face)) continue;
    // Only bitmap files have to pass these tests; an outline font is kept even without Latin
    // letters.
    if (!face.scalable && (eightBitCopy(face.file) || !writesLatin(set->fonts[i]))) continue;
    FaceFamily& entry = byName[lowerAscii(name)];
    // The first spelling met becomes the family's name.
    if (entry.name.empty()) entry.name = name;
    entry.scalable = entry.scalable || face.scalable;
    entry.files.push_back(std::move(face));
  }
  // The set can go now: readFaceFile copied its strings.
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(wanted);
  FcPatternDestroy(all);

  std::vector<FaceFamily> families;
  for (auto& [key, family] : byName) {
    // A family with outlines is used through them; its bitmap strikes would
    // only confuse the size list.
    if (family.scalable) std::erase_if(family.files, [](const FaceFile& f) { return !f.scalable; });
    // A fixed order keeps choices repeatable: the matcher takes the earlier file when two serve
    // equally well.
    std::sort(family.files.begin(), family.files.end(),
              [](const FaceFile& a, const FaceFile& b) { return a.file < b.file; });
    families.push_back(std::move(family));
  }
  return families;
}

}  // namespace

// Family and file are required; each other property keeps its default when the pattern lacks it.
// `family` may already be overwritten when this returns false.
bool readFaceFile(FcPattern* font, std::string& family, FaceFile& face) {
  FcChar8* text = nullptr;
  if (FcPatternGetString(font, FC_FAMILY, 0, &text) != FcResultMatch) return false;
  family = reinterpret_cast<const char*>(text);
  if (FcPatternGetString(font, FC_FILE, 0, &text) != FcResultMatch) return false;
  face.file = reinterpret_cast<const char*>(text);
  FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
  // fontconfig has its own weight scale: its bold, 200, becomes 700 here, the scale LOGFONT uses.
  face.weight = FcWeightToOpenType(weight);
  int slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(font, FC_SLANT, 0, &slant);
  // Oblique counts as italic too.
  face.italic = slant != FC_SLANT_ROMAN;
  FcBool scalable = FcTrue;
  FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
  face.scalable = scalable;
  int spacing = FC_PROPORTIONAL;
  FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
  // Takes in FC_CHARCELL, which lies above FC_MONO; dual-width fonts lie below it and count as
  // proportional.
  face.fixedPitch = spacing >= FC_MONO;
  return true;
}

const std::vector<FaceFamily>& faceFamilies() {
  static const std::vector<FaceFamily> families = readFamilies();
  return families;
}

const FaceFamily* findFamily(std::string_view name) {
  const std::string key = lowerAscii(name);
  for (const FaceFamily& family : faceFamilies())
    if (lowerAscii(family.name) == key) return &family;
  return nullptr;
}

std::string ansiFaceName(std::string_view utf8) { return utf8ToCp1252(utf8).value_or(std::string(utf8)); }
std::string hostFaceName(std::string_view ansi) { return cp1252ToUtf8(ansi).value_or(std::string(ansi)); }

// The tests run from special to general, and fixed pitch outweighs any name. "Sans" rules out
// roman, so a name with "sans serif" in it ends as FF_SWISS although it contains "serif". A name
// that fits no list is FF_SWISS as well.
int familyBitsOf(std::string_view name, bool fixedPitch) {
  if (fixedPitch) return FF_MODERN;
  const std::string lower = lowerAscii(name);
  static constexpr const char* kRoman[] = {"serif",  "times", "roman", "schoolbook", "charter",
                                           "bright", "c059",  "p052",  "bookman",    "georgia"};
  static constexpr const char* kDecorative[] = {"symbol", "d050000l", "dingbat"};
  static constexpr const char* kScript[] = {"z003", "chancery", "script"};
  auto has = [&](const auto& words) {
    return std::any_of(std::begin(words), std::end(words),
                       [&](const char* w) { return lower.find(w) != std::string::npos; });
  };
  if (has(kDecorative)) return FF_DECORATIVE;
  if (has(kScript)) return FF_SCRIPT;
  if (lower.find("sans") == std::string::npos && has(kRoman)) return FF_ROMAN;
  return FF_SWISS;
}

}  // namespace w16::gdi::text
