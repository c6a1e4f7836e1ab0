/*
 * Writes a show as a GIF while it runs, always one image behind. A GIF image carries its own
 * delay, which is known only when the next change or the end arrives, so add() holds the newest
 * picture back and writes the one before it. The first add() opens the file and fixes size and
 * global palette; finish() writes the last image and closes. The first error is kept, and later
 * calls then fail without writing.
 */
#include "export/gif_recorder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
// GIF delays are hundredths of a second; rounding each moment (not each
// delay) keeps the sum exact over a long show.
int centiseconds(unsigned milliseconds) { return int((milliseconds + 5) / 10); }

// The caller frees the map. Its 256 entries give the table size that removeLoopBlock() counts on.
ColorMapObject* colourMap(const Picture& p) {
  ColorMapObject* map = GifMakeMapObject(256, nullptr);
  if (!map) return nullptr;
  for (int i = 0; i < 256; ++i) {
    const Rgb& c = p.palette[std::size_t(i)];
    map->Colors[i] = GifColorType{c.red, c.green, c.blue};
  }
  return map;
}

bool samePalette(const Picture& a, const Picture& b) { return a.palette == b.palette; }
}  // namespace

GifRecorder::GifRecorder(std::string path, int scale, bool wholeImages)
    : path_(std::move(path)), scale_(std::max(1, scale)), wholeImages_(wholeImages) {}

// Closes a file that finish() did not get to; finish() clears gif_, so it is not closed twice.
GifRecorder::~GifRecorder() {
  if (gif_) {
    int err = 0;
    EGifCloseFile(gif_, &err);
  }
}

bool GifRecorder::fail(const std::string& what) {
  if (error_.empty()) error_ = what;
  return false;
}

bool GifRecorder::begin(const Picture& first) {
  int err = 0;
  gif_ = EGifOpenFileName(path_.c_str(), false, &err);
  if (!gif_) return fail("cannot write " + path_ + ": " + GifErrorString(err));
  EGifSetGifVersion(gif_, true);
  ColorMapObject* map = colourMap(first);
  const int rc = EGifPutScreenDesc(gif_, first.width * scale_, first.height * scale_, 8, 0, map);
  GifFreeMapObject(map);
  if (rc == GIF_ERROR) return fail("cannot write " + path_);
  // Whether the show loops is known only at its end: the loop block is
  // written now and taken out again by finish() for a show that ends.
  static const GifByteType netscape[] = "NETSCAPE2.0";
  // Sub-block 1 with a loop count of 0, which means repeat without end.
  static const GifByteType forever[] = {1, 0, 0};
  if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(gif_, 11, netscape) == GIF_ERROR ||
      EGifPutExtensionBlock(gif_, 3, forever) == GIF_ERROR || EGifPutExtensionTrailer(gif_) == GIF_ERROR)
    return fail("cannot write " + path_);
  // No image is out yet, although shown_ is already set; add() therefore makes the first image a
  // whole picture.
  shown_ = first;
  globalPalette_ = first.palette;
  started_ = true;
  return true;
}

bool GifRecorder::writePending(unsigned until) {
  if (!pendingArea_) return true;
  const Area a = *pendingArea_;
  GraphicsControlBlock gcb{};
  // Each image stays in place and the next one is laid over it, which is what lets an image hold
  // only the changed rectangle.
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.TransparentColor = NO_TRANSPARENT_COLOR;
  // Changes at 0, 33, 66 and 100 ms round to 0, 3, 7 and 10, giving delays 3, 4 and 3. The minimum
  // of 1 keeps two close changes from getting no delay.
  gcb.DelayTime = std::max(1, centiseconds(until) - centiseconds(pendingSince_));
  GifByteType extension[4];
  EGifGCBToExtension(&gcb, extension);
  if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_ERROR)
    return fail("cannot write " + path_);
  // A palette other than the screen's (a next sequence's) goes with the image.
  ColorMapObject* local = pending_.palette != globalPalette_ ? colourMap(pending_) : nullptr;
  const int rc = EGifPutImageDesc(gif_, a.left * scale_, a.top * scale_, a.width * scale_, a.height * scale_,
                                  false, local);
  GifFreeMapObject(local);
  if (rc == GIF_ERROR) return fail("cannot write " + path_);
  // One picture row is widened here by scale_, then written scale_ times.
  std::vector<GifPixelType> line(std::size_t(a.width * scale_));
  for (int y = a.top; y < a.top + a.height; ++y) {
    const std::uint8_t* row = pending_.pixels.data() + std::size_t(y) * std::size_t(pending_.width);
    for (int x = 0; x < a.width; ++x)
      std::fill_n(line.begin() + std::ptrdiff_t(x * scale_), scale_, row[a.left + x]);
    for (int r = 0; r < scale_; ++r)
      if (EGifPutLine(gif_, line.data(), int(line.size())) == GIF_ERROR) return fail("cannot write " + path_);
  }
  // What was pending is now shown. The old picture left in pending_ is not read again before add()
  // replaces it.
  std::swap(shown_, pending_);
  ++images_;
  pendingArea_.reset();
  return true;
}

bool GifRecorder::add(const Picture& picture, unsigned milliseconds) {
  if (!error_.empty()) return false;
  if (!started_ && !begin(picture)) return false;
  if (picture.width != shown_.width || picture.height != shown_.height)
    return fail("the animation window changed its size; the GIF keeps the first size");
  // Compare with what the GIF will show once the pending image is out.
  const Picture& before = pendingArea_ ? pending_ : shown_;
  const bool wholePicture = images_ == 0 && !pendingArea_;
  // An empty box to start with; right stays -1 if no row differs.
  int left = picture.width, top = picture.height, right = -1, bottom = -1;
  // With another palette the same index may be another colour, so comparing pixels would miss
  // changes.
  if (wholePicture || !samePalette(before, picture)) {
    left = top = 0, right = picture.width - 1, bottom = picture.height - 1;
  } else {
    for (int y = 0; y < picture.height; ++y) {
      const std::uint8_t* a = before.pixels.data() + std::size_t(y) * std::size_t(picture.width);
      const std::uint8_t* b = picture.pixels.data() + std::size_t(y) * std::size_t(picture.width);
      // Rows that pass here differ somewhere, which is what stops the two searches below. If row 2
      // differs at x 3 to 5 and row 4 at x 4 to 7, the area becomes left 3, top 2, width 5, height
      // 3.
      if (std::memcmp(a, b, std::size_t(picture.width)) == 0) continue;
      int x0 = 0, x1 = picture.width - 1;
      while (a[x0] == b[x0]) ++x0;
      while (a[x1] == b[x1]) --x1;
      left = std::min(left, x0), right = std::max(right, x1);
      top = std::min(top, y), bottom = y;
    }
  }
  if (right < 0) return true;  // nothing changed
  if (wholeImages_) left = top = 0, right = picture.width - 1, bottom = picture.height - 1;
  // Must come before pending_ is overwritten: this change's time is the end of the pending image.
  if (!writePending(milliseconds)) return false;
  pending_ = picture;
  pendingArea_ = Area{left, top, right - left + 1, bottom - top + 1};
  pendingSince_ = milliseconds;
  return true;
}

bool GifRecorder::finish(unsigned milliseconds, bool loop) {
  if (!error_.empty() || !gif_) return fail(error_.empty() ? "nothing was shown" : error_);
  if (!writePending(milliseconds)) return false;
  int err = 0;
  const int rc = EGifCloseFile(gif_, &err);
  gif_ = nullptr;
  if (rc == GIF_ERROR) return fail("cannot write " + path_ + ": " + GifErrorString(err));
  // The loop block can be cut out only once the file is closed, because it is read back from disk.
  return loop || removeLoopBlock();
}

// The loop block follows the header (6 bytes), the screen descriptor (7) and
// the global colour table (256 x 3).
bool GifRecorder::removeLoopBlock() {
  // At is 781. The block's 19 bytes are 2 for the introducer, 12 for the name with its length, 4
  // for the data with its length and 1 terminator; the name starts 3 bytes in.
  constexpr std::size_t At = 6 + 7 + 256 * 3, Size = 19;
  std::vector<char> bytes;
  {
    std::ifstream in(path_, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  if (bytes.size() < At + Size || std::memcmp(bytes.data() + At + 3, "NETSCAPE2.0", 11) != 0)
    return fail("cannot write " + path_);
  bytes.erase(bytes.begin() + std::ptrdiff_t(At), bytes.begin() + std::ptrdiff_t(At + Size));
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  out.flush();
  return out ? true : fail("cannot write " + path_);
}
