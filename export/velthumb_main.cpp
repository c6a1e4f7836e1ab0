// velthumb: a desktop thumbnail of a sequence, its first frame over its
// background as the player shows it, scaled to fit the asked size.
//   velthumb [-s SIZE] SEQUENCE.ANS OUT.png
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "export/headless_show.h"
#include "export/output_file.h"
#include "export/png_file.h"

namespace {
int fail(const std::string& message) {
  std::fprintf(stderr, "velthumb: %s\n", message.c_str());
  return 1;
}

// Each output pixel the average of the source pixels it covers.
std::vector<std::uint8_t> scaled(const Picture& p, int width, int height) {
  std::vector<std::uint8_t> out(std::size_t(width) * std::size_t(height) * 3);
  for (int y = 0; y < height; ++y) {
    // The rows from y0 up to but not including y1 are averaged, at least one of them. Shrinking 5
    // rows to 2 takes rows 0 and 1, then 2 to 4, so none is skipped or counted twice.
    const int y0 = y * p.height / height, y1 = std::max(y0 + 1, (y + 1) * p.height / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * p.width / width, x1 = std::max(x0 + 1, (x + 1) * p.width / width);
      unsigned r = 0, g = 0, b = 0, n = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const Rgb c = p.at(sx, sy);
          r += c.red, g += c.green, b += c.blue, ++n;
        }
      std::uint8_t* o = out.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
      // n is at least 1 because both ranges hold at least one pixel.
      o[0] = std::uint8_t(r / n), o[1] = std::uint8_t(g / n), o[2] = std::uint8_t(b / n);
    }
  }
  return out;
}
}  // namespace

int main(int argc, char** argv) {
  int size = 128;
  std::string input, output;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-s" && i + 1 < argc) {
      char* end = nullptr;
      const long v = std::strtol(argv[++i], &end, 10);
      // Text left after the number is refused too, so "12x" fails.
      if (*end || v < 1 || v > 2048) return fail("-s takes a size of 1 to 2048 pixels");
      size = int(v);
    } else if (input.empty()) {
      input = a;
    } else if (output.empty()) {
      output = a;
    } else {
      return fail("usage: velthumb [-s SIZE] SEQUENCE.ANS OUT.png");
    }
  }
  if (input.empty() || output.empty()) return fail("usage: velthumb [-s SIZE] SEQUENCE.ANS OUT.png");
  if (input.starts_with("file://")) input = input.substr(7);
  std::error_code ec;
  // Has to come before openShow, which changes the current folder.
  output = std::filesystem::absolute(output, ec).string();
  const std::string problem = openShow(input);
  if (!problem.empty()) return fail(problem);
  Picture picture;
  // The clock has not been advanced, so this is the picture the window shows on opening.
  if (!captureShow(picture)) return fail("the sequence shows nothing");
  // Capped at 1 so that small pictures are not enlarged. A 640 x 480 window at size 128 gives 0.2,
  // and so 128 x 96.
  const double factor = std::min(1.0, double(size) / std::max(picture.width, picture.height));
  const int width = std::max(1, int(picture.width * factor + 0.5));
  // A very flat picture still gets one row: 1000 x 2 at size 128 would otherwise round to a height
  // of 0.
  const int height = std::max(1, int(picture.height * factor + 0.5));
  OutputFile out(output);
  std::string error;
  if (!writePng(out.temporaryPath(), width, height, 3, scaled(picture, width, height), error))
    return fail(error);
  if (!out.commit()) return fail("cannot write " + output);
  return 0;
}
