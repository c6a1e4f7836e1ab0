// velexport: a sequence played as the player shows it, recorded as an
// animated GIF, or its frames as a sprite sheet.
#include <unistd.h>
#include <w16/w16.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "export/export_options.h"
#include "export/gif_recorder.h"
#include "export/headless_show.h"
#include "export/output_file.h"
#include "export/sprite_sheet.h"

namespace {
const char Usage[] =
    "usage: velexport SEQUENCE.ANS OUT.gif [--seconds N | --cycles N] [--scale K]\n"
    "       velexport SEQUENCE.ANS OUT.png [--scale K]   (sprite sheet and OUT.json)\n";

int fail(const std::string& message) {
  std::fprintf(stderr, "velexport: %s\n", message.c_str());
  return 1;
}

// A bar on stderr once an export has taken more than a second.
class Progress {
 public:
  // done is a fraction from 0 to 1. The carriage return redraws the bar in place, and the
  // precision cuts the marks to length: 0.5 prints 15 of 30 and pads the rest.
  void show(double done) {
    using namespace std::chrono;
    if (steady_clock::now() - start_ < seconds(1)) return;
    const int filled = int(done * 30);
    std::fprintf(stderr, "\rvelexport [%-30.*s] %3d%%", filled, "##############################",
                 int(done * 100));
    shown_ = true;
  }
  // Ends the bar's line, so that later output starts on a fresh one.
  ~Progress() {
    if (shown_) std::fputc('\n', stderr);
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  bool shown_ = false;
};

// Captures the window, then advances one timer tick, until the time limit, the wanted cycles or
// the window's end. An early return leaves the temporary to OutputFile's destructor.
int recordGif(const ExportOptions& o) {
  OutputFile out(o.output);
  const unsigned tick = w16::timerTickMilliseconds();
  // When cycles are asked for, time is only an upper bound, for a sequence that never comes round.
  const unsigned limit = (o.cycles ? MaxExportSeconds : o.seconds) * 1000;
  GifRecorder gif(out.temporaryPath(), o.scale, o.wholeImages);
  Picture picture;
  unsigned t = 0;
  unsigned cycles = 0;
  int lastFrame = shownFrame();
  bool closed = false;
  Progress progress;
  while (t < limit) {
    if (!captureShow(picture)) {
      closed = true;
      break;
    }
    if (!gif.add(picture, t)) break;
    advanceShow(tick);
    t += tick;
    if (!showRunning()) {
      closed = true;
      break;
    }
    const int frame = shownFrame();
    // A cycle is complete when frame 0 follows another frame: 0, 1, 2, 0 counts one. With o.cycles
    // at zero the last test keeps the loop going.
    if (frame == 0 && lastFrame != 0 && ++cycles >= o.cycles && o.cycles) break;
    lastFrame = frame;
    progress.show(o.cycles ? double(cycles) / o.cycles : double(t) / limit);
  }
  if (!gif.error().empty()) return fail(gif.error());
  // A show that closes itself plays once; any other loops.
  if (!gif.finish(t, !closed)) return fail(gif.error());
  if (!out.commit()) return fail("cannot write " + o.output);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  ExportOptions o;
  const std::string error = parseExportOptions(argc, argv, o);
  if (!error.empty()) {
    std::fprintf(stderr, "velexport: %s\n%s", error.c_str(), Usage);
    return 2;
  }
  std::error_code ec;
  // Made absolute before openShow changes the current folder, or a relative output would land
  // beside the sequence.
  o.output = std::filesystem::absolute(o.output, ec).string();
  const std::string problem = openShow(o.sequence);
  if (!problem.empty()) return fail(problem);
  if (o.sheet) {
    const std::string sheetError = writeSpriteSheet(o.output, o.scale);
    return sheetError.empty() ? 0 : fail(sheetError);
  }
  return recordGif(o);
}
