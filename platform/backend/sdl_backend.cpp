#include "backend/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "backend/disk_gesture.h"
#include "backend/display_loss.h"
#include "backend/host_clipboard.h"
#include "backend/host_idle.h"
#include "backend/host_scale.h"
#include "backend/pixel_convert.h"
#include "backend/sdl_keys.h"
#include "gdi/gdi_internal.h"
#include "gdi/region.h"
#include "user/backend.h"

namespace w16::backend {
namespace {

class SdlBackend : public user::Backend {
 public:
  ~SdlBackend() override { close(); }

  std::string open(std::optional<DWORD> endAt, std::function<void()> endAction);
  void close();

  DWORD now() override { return DWORD(SDL_GetTicks64() - start_); }
  bool wait(std::optional<DWORD> deadline) override;
  void poll() override;
  void present() override;
  void setCursorVisible(bool visible) override {
    cursorVisible_ = visible;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }
  void setCursorImage(const user::CursorImage& image) override;
  void moveHostCursor(POINT p) override {
    SDL_WarpMouseInWindow(window_, offset_.x + p.x * scale_, offset_.y + p.y * scale_);
  }
  void setFullScreen(bool on) override;

 private:
  void handle(const SDL_Event& e);
  bool crossesFocus(const SDL_KeyboardEvent& key);
  POINT toScreen(int x, int y) const {
    return POINT{(x - offset_.x) / std::max(scale_, 1), (y - offset_.y) / std::max(scale_, 1)};
  }
  void checkEnd();
  void presentWhileBusy();
  void refreshColourTable();
  void convert(SDL_Surface* target, const RECT& r);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the window's, as last drawn on
  HostColourTable lut_;             // screen index to ARGB
  std::vector<Uint32> row_;         // one converted row, for surfaces not in ARGB
  SDL_Cursor* cursor_ = nullptr;
  Uint64 start_ = 0;
  int scale_ = 1;
  POINT offset_{};
  bool fullScreen_ = false;
  Uint64 settledAt_ = 0;  // after switching full screen on or off, when motion counts again
  bool cursorVisible_ = true;
  SDL_Rect windowedBounds_{};
  gdi::Region dirty_;
  // When the screen was last shown and the program last came back from
  // waiting: a program that draws long after both is busy in a loop.
  Uint64 presentedAt_ = 0;
  Uint64 wokeAt_ = 0;
  bool paletteChanged_ = true;
  bool repaintAll_ = true;
  // Whether SDL can block until an event: drivers without (dummy, offscreen)
  // bring no input, and SDL's wait would poll them every millisecond.
  bool blockingWait_ = true;
  std::optional<DWORD> endAt_;
  std::function<void()> endAction_;
  std::unique_ptr<HostInputSource> hostInput_;  // the rest of the desktop, where the host shows it
  // Keys already down when the keyboard came to the window: SDL reports
  // them as pressed just after the focus, though they were pressed elsewhere.
  std::vector<SDL_Scancode> heldAtFocus_;
};

SdlBackend* active = nullptr;

// The video driver, chosen explicitly: SDL would otherwise fall back to an
// offscreen one without saying so.
std::string chooseVideoDriver() {
  if (const char* d = std::getenv("SDL_VIDEODRIVER"); d && *d) return d;
  if (const char* x = std::getenv("DISPLAY"); x && *x) return "x11";
  if (const char* w = std::getenv("WAYLAND_DISPLAY"); w && *w) return "wayland";
  return "";
}

int chooseScale(int width, int height) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{};
  ScaleChoice choice =
      chooseHostScale(std::getenv("VELUMO_SCALE"), largestFittingScale(width, height, usable.w, usable.h));
  if (!choice.complaint.empty()) std::fputs(choice.complaint.c_str(), stderr);
  return choice.scale;
}

std::string SdlBackend::open(std::optional<DWORD> endAt, std::function<void()> endAction) {
  endAt_ = endAt;
  endAction_ = std::move(endAction);
  std::string driver = chooseVideoDriver();
  if (driver.empty())
    return "no display to show the screen on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
           "VELUMO_BACKEND=null runs without one";
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  blockingWait_ = driver == "x11" || driver == "wayland";
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0 || SDL_VideoInit(driver.c_str()) != 0)
    return "cannot open the display with the " + driver + " video driver: " + SDL_GetError();
  const gdi::Surface& screen = gdi::screen();
  scale_ = chooseScale(screen.width, screen.height);
  window_ = SDL_CreateWindow("Velumo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.width * scale_,
                             screen.height * scale_, 0);
  if (!window_) return std::string("cannot create the host window: ") + SDL_GetError();
  endWhenDisplayLost(window_);
  if (!SDL_GetWindowSurface(window_)) return std::string("cannot draw on the host window: ") + SDL_GetError();
  start_ = wokeAt_ = SDL_GetTicks64();
  hostInput_ = openHostInputSource();
  dirty_ = gdi::Region(RECT{0, 0, screen.width, screen.height});
  gdi::onScreenChanged([](const RECT& r) {
    if (!active) return;
    active->dirty_ = active->dirty_.united(gdi::Region(r));
    active->presentWhileBusy();
  });
  // A palette animation shows at once, not at the next wait.
  gdi::onSystemPaletteChanged([] {
    if (!active) return;
    active->paletteChanged_ = true;
    active->present();
  });
  present();
  return "";
}

void SdlBackend::close() {
  hostInput_.reset();
  if (cursor_) SDL_FreeCursor(cursor_);
  if (window_) SDL_DestroyWindow(window_);
  cursor_ = nullptr;
  surface_ = nullptr;
  window_ = nullptr;
  SDL_VideoQuit();
}

// Screen pixels as host pixels, the palette looked up once per change.
void SdlBackend::refreshColourTable() {
  const auto& palette = gdi::systemPalette();
  for (std::size_t i = 0; i < palette.size(); ++i)
    lut_.set(int(i), 0xFF000000u | (Uint32(palette[i].red) << 16) | (Uint32(palette[i].green) << 8) |
                         palette[i].blue);
}

// Converts one rectangle of the screen into the window surface, scaled.
void SdlBackend::convert(SDL_Surface* target, const RECT& r) {
  const gdi::Surface& screen = gdi::screen();
  const int width = r.right - r.left, height = r.bottom - r.top;
  const std::size_t pitch = std::size_t(target->pitch);
  BYTE* topLeft = static_cast<BYTE*>(target->pixels) + std::size_t(offset_.y + r.top * scale_) * pitch +
                  std::size_t(offset_.x + r.left * scale_) * std::size_t(target->format->BytesPerPixel);
  const BYTE* src = screen.row(r.top) + r.left;
  const std::size_t srcPitch = std::size_t(screen.width);
  if (target->format->format == SDL_PIXELFORMAT_ARGB8888 ||
      target->format->format == SDL_PIXELFORMAT_RGB888) {
    convertIndexedRect(src, srcPitch, width, height, scale_, lut_, topLeft, pitch);
    return;
  }
  // Other host formats: through one converted row.
  const int hostWidth = width * scale_;
  row_.resize(std::size_t(hostWidth));
  for (int y = 0; y < height; ++y, src += srcPitch) {
    convertIndexedRow(src, width, scale_, lut_, row_.data());
    for (int copy = 0; copy < scale_; ++copy, topLeft += pitch)
      SDL_ConvertPixels(hostWidth, 1, SDL_PIXELFORMAT_ARGB8888, row_.data(), hostWidth * 4,
                        target->format->format, topLeft, target->pitch);
  }
}

// Only what changed goes to the host: the dirty rectangles, converted and
// updated one by one. The whole window only after a palette or layout change.
void SdlBackend::present() {
  if (!window_) return;
  const gdi::Surface& screen = gdi::screen();
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) return;
  if (target != surface_) {
    surface_ = target;
    repaintAll_ = true;
  }
  if (paletteChanged_) {
    refreshColourTable();
    paletteChanged_ = false;
    repaintAll_ = true;
  }
  // What of the screen the window shows (a host may make it smaller).
  RECT all{0, 0, std::min(screen.width, (target->w - offset_.x) / std::max(scale_, 1)),
           std::min(screen.height, (target->h - offset_.y) / std::max(scale_, 1))};
  if (repaintAll_) {
    dirty_ = gdi::Region(all);
  }
  if (dirty_.empty()) return;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  if (repaintAll_) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  std::vector<SDL_Rect> updated;
  const gdi::Region shown = dirty_.intersected(gdi::Region(all));
  for (const RECT& r : shown.rects()) {
    convert(target, r);
    updated.push_back(SDL_Rect{offset_.x + r.left * scale_, offset_.y + r.top * scale_,
                               (r.right - r.left) * scale_, (r.bottom - r.top) * scale_});
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  dirty_ = gdi::Region();
  presentedAt_ = SDL_GetTicks64();
  if (repaintAll_) {
    SDL_UpdateWindowSurface(window_);
    repaintAll_ = false;
  } else if (!updated.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, updated.data(), int(updated.size()));
  }
}

// A program that works in a long loop reads no messages, so the waits that
// show the screen do not come: what it draws (a wait cursor, a progress bar,
// a status line) is shown from here, at most every BusyPresentMs.
constexpr Uint64 BusyPresentMs = 50;

void SdlBackend::presentWhileBusy() {
  const Uint64 t = SDL_GetTicks64();
  if (t - wokeAt_ >= BusyPresentMs && t - presentedAt_ >= BusyPresentMs) present();
}

void SdlBackend::checkEnd() {
  if (endAt_ && now() >= *endAt_) {
    endAt_.reset();
    if (endAction_) endAction_();
  }
}

void SdlBackend::handle(const SDL_Event& e) {
  using user::InputEvent;
  InputEvent in;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      // While the window settles into its new size the pointer seems to
      // move under it, without the mouse moving.
      if (SDL_GetTicks64() < settledAt_) break;
      in.kind = InputEvent::Kind::MouseMove;
      in.point = toScreen(e.motion.x, e.motion.y);
      user::deliverInput(in);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      in.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
      in.point = toScreen(e.button.x, e.button.y);
      in.button = e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : 0;
      user::deliverInput(in);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      in.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
      in.virtualKey = virtualKeyForSdl(e.key.keysym.sym);
      if (isDiskGesture(in.virtualKey, e.key.keysym.mod & KMOD_CTRL, e.key.keysym.mod & KMOD_ALT)) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat) insertDiskForKey(in.virtualKey);
        break;
      }
      if (!in.virtualKey) break;
      if (crossesFocus(e.key))
        user::keyChangedAcrossFocus(in.virtualKey, e.type == SDL_KEYDOWN);
      else
        user::deliverInput(in);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        repaintAll_ = true;
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        heldAtFocus_.clear();
        int count = 0;
        const Uint8* state = SDL_GetKeyboardState(&count);
        for (int i = 0; i < count; ++i)
          if (state[i]) heldAtFocus_.push_back(SDL_Scancode(i));
      }
      break;
    case SDL_QUIT:
      user::requestClose();
      break;
  }
}

// SDL releases every held key when the window loses the keyboard and
// presses the held modifiers when it gets it back. Those strokes were made
// for another window (Alt+Tab): they set the key state but are no input.
bool SdlBackend::crossesFocus(const SDL_KeyboardEvent& key) {
  if (key.type == SDL_KEYUP && SDL_GetKeyboardFocus() != window_) return true;
  auto held = std::find(heldAtFocus_.begin(), heldAtFocus_.end(), key.keysym.scancode);
  if (held == heldAtFocus_.end()) return false;
  heldAtFocus_.erase(held);
  return key.type == SDL_KEYDOWN && !key.repeat;
}

void SdlBackend::poll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  if (hostInput_)
    reportHostInput(*hostInput_, SDL_GetKeyboardFocus() == window_, SDL_GetMouseFocus() == window_);
  checkEnd();
}

// The host can always bring input: never a stall.
bool SdlBackend::wait(std::optional<DWORD> deadline) {
  if (user::inputPending()) return true;
  present();
  if (endAt_ && (!deadline || *endAt_ < *deadline)) deadline = endAt_;
  int timeout = -1;
  if (deadline) timeout = *deadline > now() ? int(*deadline - now()) : 0;
  if (!blockingWait_) {
    // Short steps still notice a quit asked for by a signal.
    SDL_Delay(Uint32(timeout < 0 ? 100 : std::min(timeout, 100)));
  } else {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeout)) handle(e);
  }
  wokeAt_ = SDL_GetTicks64();
  poll();
  return true;
}

void SdlBackend::setCursorImage(const user::CursorImage& image) {
  if (image.width <= 0 || image.height <= 0) return;
  int w = image.width * scale_, h = image.height * scale_;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<BYTE*>(surface->pixels) +
                                          std::size_t(y) * std::size_t(surface->pitch));
    for (int x = 0; x < w; ++x) row[x] = image.rgba[std::size_t((y / scale_) * image.width + x / scale_)];
  }
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotSpot.x * scale_, image.hotSpot.y * scale_);
  SDL_FreeSurface(surface);
  if (!cursor) return;
  SDL_SetCursor(cursor);
  if (cursor_) SDL_FreeCursor(cursor_);
  cursor_ = cursor;
}

void SdlBackend::setFullScreen(bool on) {
  if (on == fullScreen_ || !window_) return;
  fullScreen_ = on;
  settledAt_ = SDL_GetTicks64() + 250;
  const gdi::Surface& screen = gdi::screen();
  if (on) {
    // Without a window manager a borderless window over the display is
    // what works; the desktop full-screen mode does not.
    SDL_GetWindowPosition(window_, &windowedBounds_.x, &windowedBounds_.y);
    SDL_GetWindowSize(window_, &windowedBounds_.w, &windowedBounds_.h);
    SDL_Rect display;
    SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    scale_ = std::max(1, std::min(display.w / screen.width, display.h / screen.height));
    offset_ = POINT{(display.w - screen.width * scale_) / 2, (display.h - screen.height * scale_) / 2};
    // The window now lies under the host pointer: the pointer goes where the
    // cursor is, so nothing seems to move (which would wake a screen saver).
    const POINT cursor = user::cursorPosition();
    SDL_WarpMouseGlobal(display.x + offset_.x + cursor.x * scale_, display.y + offset_.y + cursor.y * scale_);
  } else {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowedBounds_.w, windowedBounds_.h);
    SDL_SetWindowPosition(window_, windowedBounds_.x, windowedBounds_.y);
    scale_ = std::max(1, windowedBounds_.w / screen.width);
    offset_ = POINT{};
  }
  // While a popup covers the screen (the screen saver's show) the host's
  // keyboard and pointer stay with it, so host shortcuts reach no other window.
  SDL_SetWindowKeyboardGrab(window_, on ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowMouseGrab(window_, on ? SDL_TRUE : SDL_FALSE);
  repaintAll_ = true;
  present();
}

}  // namespace

std::string startSdlBackend(std::optional<DWORD> endAt, std::function<void()> endAction) {
  auto b = std::make_unique<SdlBackend>();
  std::string error = b->open(endAt, std::move(endAction));
  if (!error.empty()) return error;
  active = b.get();
  user::setBackend(std::move(b));
  user::setHostClipboard(openHostClipboard());  // the desktop's clipboard is the suite's too
  return "";
}

void stopSdlBackend() {
  if (!active) return;
  active = nullptr;
  user::setHostClipboard(nullptr);
  user::setBackend(nullptr);
}

}  // namespace w16::backend
