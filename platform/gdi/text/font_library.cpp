#include "gdi/text/font_library.h"

#include <cstdio>
#include <cstdlib>

namespace w16::gdi::text {
namespace {

// Every bitmap font counts as installed, though the system's configuration
// may hide them from other programs. Which of them make a face (those with
// Latin letters, one file per strike) the catalogue decides.
constexpr const char* kSuiteConfig = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
 <selectfont>
  <acceptfont>
   <pattern><patelt name="scalable"><bool>false</bool></patelt></pattern>
  </acceptfont>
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
