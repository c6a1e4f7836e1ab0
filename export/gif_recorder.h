// An animated GIF of a show: one image per change, holding only the
// rectangle that changed, each shown until the next change.
#pragma once

#include <optional>
#include <string>

#include "export/headless_show.h"

struct GifFileType;

class GifRecorder {
 public:
  // scale: each pixel as a scale x scale block. wholeImages stores every
  // change as the whole picture (for comparing sizes).
  GifRecorder(std::string path, int scale, bool wholeImages = false);
  ~GifRecorder();
  GifRecorder(const GifRecorder&) = delete;
  GifRecorder& operator=(const GifRecorder&) = delete;

  // The picture as shown from `milliseconds` on; unchanged pictures add nothing.
  bool add(const Picture& picture, unsigned milliseconds);
  // Ends the last image at `milliseconds` and closes the file; a GIF that
  // does not loop plays once.
  bool finish(unsigned milliseconds, bool loop);
  const std::string& error() const { return error_; }
  int images() const { return images_; }

 private:
  bool begin(const Picture& first);
  bool writePending(unsigned until);
  bool fail(const std::string& what);
  bool removeLoopBlock();

  std::string path_;
  int scale_;
  bool wholeImages_;
  GifFileType* gif_ = nullptr;
  Picture shown_;    // what the GIF shows after the images written so far
  Picture pending_;  // the picture waiting for its delay
  std::array<Rgb, 256> globalPalette_{};
  struct Area {
    int left, top, width, height;
  };
  std::optional<Area> pendingArea_;
  unsigned pendingSince_ = 0;
  bool started_ = false;
  int images_ = 0;
  std::string error_;
};
