#include "gdi/text/font_library.h"

#include <cstdio>
#include <cstdlib>

namespace w16::gdi::text {
namespace {

// The raster families of the X 75 dpi set. Accepting them by family keeps
// the terminal and cursor fonts of the misc set out of the face list. The
// ISO 8859-1 copies duplicate the Unicode files with fewer characters.
constexpr const char* kSuiteConfig = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
 <selectfont>
  <acceptfont>
   <pattern><patelt name="family"><string>Helvetica</string></patelt></pattern>
   <pattern><patelt name="family"><string>Times</string></patelt></pattern>
   <pattern><patelt name="family"><string>Courier</string></patelt></pattern>
   <pattern><patelt name="family"><string>New Century Schoolbook</string></patelt></pattern>
   <pattern><patelt name="family"><string>Charter</string></patelt></pattern>
   <pattern><patelt name="family"><string>Lucida</string></patelt></pattern>
   <pattern><patelt name="family"><string>LucidaBright</string></patelt></pattern>
   <pattern><patelt name="family"><string>LucidaTypewriter</string></patelt></pattern>
  </acceptfont>
  <rejectfont><glob>*-ISO8859-1.pcf.gz</glob></rejectfont>
 </selectfont>
</fontconfig>
)";

FcConfig* loadConfig() {
  FcConfig* config = FcInitLoadConfig();
  if (!config) config = FcConfigCreate();
  if (!config) {
    std::fprintf(stderr, "velumo: fontconfig cannot be initialised\n");
    std::abort();
  }
  if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kSuiteConfig), FcTrue))
    std::fprintf(stderr, "velumo: the suite's font configuration was not accepted\n");
  FcConfigBuildFonts(config);
  return config;
}

}  // namespace

FcConfig* fontConfig() {
  // Destroyed at exit: fontconfig keeps its patterns where leak checkers
  // cannot see them, so an undestroyed configuration reads as leaked.
  struct Owner {
    FcConfig* config = loadConfig();
    ~Owner() { FcConfigDestroy(config); }
  };
  static Owner owner;
  return owner.config;
}

FT_Library freeType() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
      std::fprintf(stderr, "velumo: FreeType cannot be initialised\n");
      std::abort();
    }
    return lib;
  }();
  return library;
}

}  // namespace w16::gdi::text
