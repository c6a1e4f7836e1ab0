// The faces fontconfig offers: every family with its files, as EnumFonts
// reports them and as the matcher picks raster sizes from them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gdi/text/font_library.h"

namespace w16::gdi::text {

struct FaceFile {
  std::string file;
  int index = 0;
  int weight = 400;  // 100..900
  bool italic = false;
  bool scalable = false;
  bool fixedPitch = false;
};

struct FaceFamily {
  std::string name;  // fontconfig's first family name
  bool scalable = false;
  std::vector<FaceFile> files;
};

// A font fontconfig listed or matched; false without a family or file.
bool readFaceFile(FcPattern* font, std::string& family, FaceFile& file);

// Every family, sorted by name; read once.
const std::vector<FaceFamily>& faceFamilies();
// Case-insensitive; null if no such family.
const FaceFamily* findFamily(std::string_view name);

// Face names between fontconfig's UTF-8 and the programs' cp1252; a name
// that does not convert is passed on as it is.
std::string ansiFaceName(std::string_view utf8);
std::string hostFaceName(std::string_view ansi);

// The classic family bits (FF_ROMAN, FF_SWISS ...) guessed from a family's
// name and pitch: fontconfig does not record them.
int familyBitsOf(std::string_view name, bool fixedPitch);

}  // namespace w16::gdi::text
