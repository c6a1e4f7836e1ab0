// The SDL backend on SDL's dummy video driver, which saves every update of
// the window as a BMP file: what a program draws is shown at its next wait,
// and while it works in a long loop without waiting, at most every 50 ms.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <w16/w16.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/sdl_backend.h"
#include "gdi/dc_state.h"
#include "user/backend.h"

namespace {

namespace fs = std::filesystem;

// At scale 1 and 2: the window's pixels as the screen's, enlarged.
class SdlPresent : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("velumo-sdl-present-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    previous_ = fs::current_path();
    fs::current_path(dir_);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
    setenv("VELUMO_SCALE", std::to_string(GetParam()).c_str(), 1);
    w16::gdi::resetDisplay(160, 120, 16);
    const std::string error = w16::backend::startSdlBackend(std::nullopt, nullptr);
    ASSERT_EQ(error, "");
  }
  void TearDown() override {
    w16::backend::stopSdlBackend();
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }

  std::vector<fs::path> frames() const {
    std::vector<fs::path> saved;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().extension() == ".bmp") saved.push_back(entry.path());
    std::sort(saved.begin(), saved.end());
    return saved;
  }
  // The colour of a screen pixel in the last update, as 0xRRGGBB: the
  // window pixel at the far corner of its scale x scale block.
  std::uint32_t shownPixel(int x, int y) const {
    x = x * GetParam() + GetParam() - 1;
    y = y * GetParam() + GetParam() - 1;
    const auto saved = frames();
    if (saved.empty()) return 0xFFFFFFFF;
    SDL_Surface* s = SDL_LoadBMP(saved.back().c_str());
    if (!s) return 0xFFFFFFFF;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(s);
    std::uint32_t p = 0xFFFFFFFF;
    if (rgb) {
      p = static_cast<const std::uint32_t*>(rgb->pixels)[y * rgb->pitch / 4 + x] & 0xFFFFFF;
      SDL_FreeSurface(rgb);
    }
    return p;
  }
  static void fill(int x, int y, int w, int h, COLORREF colour) {
    HDC dc = GetDC(HWND());
    HBRUSH brush = CreateSolidBrush(colour);
    RECT r{x, y, x + w, y + h};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(HWND(), dc);
  }

  fs::path dir_, previous_;
};

TEST_P(SdlPresent, DrawingInALongLoopIsShownAtMostEvery50Ms) {
  // On the backend's own clock, from before the wait that shows the screen
  // as it is: n updates after it cannot come in less than n times 50 ms.
  const Uint64 start = SDL_GetTicks64();
  w16::user::backend().wait(w16::user::backend().now());
  const std::size_t before = frames().size();
  fill(10, 10, 20, 20, RGB(255, 0, 0));
  // Busy for 60 ms without waiting: the next drawing shows both.
  SDL_Delay(60);
  fill(40, 10, 5, 5, RGB(0, 0, 255));
  EXPECT_GT(frames().size(), before);
  EXPECT_EQ(shownPixel(15, 15), 0xFF0000u);
  EXPECT_EQ(shownPixel(42, 12), 0x0000FFu);
  // Drawing on and on: never more than one update per 50 ms.
  for (int i = 0; i < 2000; ++i) fill(i % 150, 50, 3, 3, RGB(0, 255, 0));
  EXPECT_LE(frames().size() - before, std::size_t((SDL_GetTicks64() - start) / 50));
}

TEST_P(SdlPresent, DrawingJustAfterAWaitWaitsForTheNextOne) {
  w16::user::backend().wait(w16::user::backend().now());
  const Uint64 woke = SDL_GetTicks64();
  const std::size_t before = frames().size();
  // A timer's work, drawn at once after the wait: the half-done picture is
  // not shown on its own, the whole one at the next wait.
  fill(10, 10, 20, 20, RGB(255, 0, 0));
  fill(10, 10, 20, 20, RGB(255, 255, 0));
  const bool quick = SDL_GetTicks64() - woke < 50;  // a stalled machine may take longer
  w16::user::backend().wait(w16::user::backend().now());
  if (quick) {
    EXPECT_EQ(frames().size(), before + 1);
  }
  EXPECT_EQ(shownPixel(15, 15), 0xFFFF00u);
}

INSTANTIATE_TEST_SUITE_P(Scales, SdlPresent, ::testing::Values(1, 2));

}  // namespace
