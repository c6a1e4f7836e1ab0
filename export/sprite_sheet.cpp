/*
 * Lays the stored frames out in one row of an RGBA image and describes them in JSON. The image is
 * built in memory from the frame store, so a sequence must have been opened first. Both outputs go
 * to temporary files, and neither is renamed until both are written.
 */
#include "export/sprite_sheet.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "export/headless_show.h"
#include "export/output_file.h"
#include "export/png_file.h"

namespace {
std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

std::string jsonPathFor(const std::string& pngPath) {
  const std::size_t dot = pngPath.find_last_of('.');
  const std::size_t slash = pngPath.find_last_of('/');
  // A dot counts only after the last slash, so "a.b/out" becomes "a.b/out.json" and not "a.json".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? pngPath.substr(0, dot) : pngPath) + ".json";
}

std::string fileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

std::string writeSpriteSheet(const std::string& pngPath, int scale) {
  const int count = storedFrameCount();
  const int w = storedFrameWidth() * scale;
  const int h = storedFrameHeight() * scale;
  if (count <= 0 || w <= 0 || h <= 0) return "the sequence has no frames";
  // Multiplied as long long so that many wide frames cannot overflow; the limit below then lets
  // the width and each f * w fit an int.
  const long long sheetWidth = 1LL * w * count;
  if (sheetWidth > 1'000'000) return "the sprite sheet would be too wide";
  const Rgb transparent = storedTransparentColour();
  std::vector<std::uint8_t> sheet(std::size_t(sheetWidth) * std::size_t(h) * 4);
  for (int f = 0; f < count; ++f) {
    const std::vector<Rgb> frame = storedFramePixels(f);
    const int fw = storedFrameWidth();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Integer division repeats source pixels: at scale 3, columns 0 to 2 read source column 0
        // and column 3 reads column 1.
        const Rgb c = frame[std::size_t(y / scale) * std::size_t(fw) + std::size_t(x / scale)];
        std::uint8_t* p =
            sheet.data() + (std::size_t(y) * std::size_t(sheetWidth) + std::size_t(f * w + x)) * 4;
        // Transparency goes by colour alone, so each pixel of that colour is clear, wherever it
        // lies in the frame.
        p[0] = c.red, p[1] = c.green, p[2] = c.blue, p[3] = c == transparent ? 0 : 255;
      }
  }
  std::ostringstream json;
  json << "{\n  \"image\": " << jsonString(fileNameOf(pngPath)) << ",\n  \"frameWidth\": " << w
       << ",\n  \"frameHeight\": " << h << ",\n  \"frames\": [\n";
  for (int f = 0; f < count; ++f) {
    json << "    {\"index\": " << f << ", \"file\": " << jsonString(storedFrameName(f))
         << ", \"x\": " << f * w << ", \"y\": 0, \"offsetX\": " << storedFrameOffsetX(f) * scale
         << ", \"offsetY\": " << storedFrameOffsetY(f) * scale << "}" << (f + 1 < count ? "," : "") << "\n";
  }
  json << "  ]\n}\n";

  OutputFile png(pngPath);
  std::string error;
  if (!writePng(png.temporaryPath(), int(sheetWidth), h, 4, sheet, error)) return error;
  const std::string jsonPath = jsonPathFor(pngPath);
  OutputFile jsonFile(jsonPath);
  {
    // The block closes the stream before commit renames its file.
    std::ofstream out(jsonFile.temporaryPath(), std::ios::binary);
    out << json.str();
    out.flush();
    if (!out) return "cannot write " + jsonPath;
  }
  if (!png.commit() || !jsonFile.commit()) return "cannot write " + pngPath;
  return "";
}
