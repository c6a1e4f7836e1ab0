#include "backend/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "backend/host_idle.h"
#include "backend/sdl_keys.h"
#include "gdi/gdi_internal.h"
#include "user/backend.h"
#include "user/message_internal.h"
#include "user/rect_set.h"

namespace w16::backend {
namespace {

class SdlBackend : public user::Backend {
 public:
  ~SdlBackend() override { close(); }

  std::string open(std::optional<DWORD> endAt, std::function<void()> endAction);
  void close();

  DWORD now() override { return DWORD(SDL_GetTicks64() - start_); }
  void wait(std::optional<DWORD> deadline) override;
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
  POINT toScreen(int x, int y) const {
    return POINT{(x - offset_.x) / std::max(scale_, 1), (y - offset_.y) / std::max(scale_, 1)};
  }
  void checkEnd();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Cursor* cursor_ = nullptr;
  Uint64 start_ = 0;
  int scale_ = 1;
  POINT offset_{};
  bool fullScreen_ = false;
  Uint64 settledAt_ = 0;  // after switching full screen on or off, when motion counts again
  bool cursorVisible_ = true;
  SDL_Rect windowedBounds_{};
  user::RectSet dirty_;
  bool paletteChanged_ = true;
  std::optional<DWORD> endAt_;
  std::function<void()> endAction_;
  std::unique_ptr<HostInputSource> hostInput_;  // the rest of the desktop, where the host shows it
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
  if (const char* s = std::getenv("VELUMO_SCALE"); s && *s) {
    int v = std::atoi(s);
    if (v >= 1 && v <= 16) return v;
  }
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  int scale = std::min((usable.w - 16) / width, (usable.h - 48) / height);
  return std::max(scale, 1);
}

std::string SdlBackend::open(std::optional<DWORD> endAt, std::function<void()> endAction) {
  endAt_ = endAt;
  endAction_ = std::move(endAction);
  std::string driver = chooseVideoDriver();
  if (driver.empty())
    return "no display to show the screen on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
           "VELUMO_BACKEND=null runs without one";
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0 || SDL_VideoInit(driver.c_str()) != 0)
    return "cannot open the display with the " + driver + " video driver: " + SDL_GetError();
  const gdi::Surface& screen = gdi::screen();
  scale_ = chooseScale(screen.width, screen.height);
  window_ = SDL_CreateWindow("Velumo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.width * scale_,
                             screen.height * scale_, 0);
  if (!window_) return std::string("cannot create the host window: ") + SDL_GetError();
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return std::string("cannot create a renderer: ") + SDL_GetError();
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, screen.width,
                               screen.height);
  if (!texture_) return std::string("cannot create the screen texture: ") + SDL_GetError();
  start_ = SDL_GetTicks64();
  hostInput_ = openHostInputSource();
  dirty_.add(RECT{0, 0, screen.width, screen.height});
  gdi::onScreenChanged([](const RECT& r) {
    if (active) active->dirty_.add(r);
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
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  cursor_ = nullptr;
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  SDL_VideoQuit();
}

void SdlBackend::present() {
  if (!texture_) return;
  const gdi::Surface& screen = gdi::screen();
  if (paletteChanged_) {
    dirty_.clear();
    dirty_.add(RECT{0, 0, screen.width, screen.height});
    paletteChanged_ = false;
  }
  if (dirty_.empty()) return;
  const auto& palette = gdi::systemPalette();
  Uint32 lut[256];
  for (int i = 0; i < 256; ++i)
    lut[i] = 0xFF000000u | (Uint32(palette[std::size_t(i)].red) << 16) |
             (Uint32(palette[std::size_t(i)].green) << 8) | palette[std::size_t(i)].blue;
  RECT all{0, 0, screen.width, screen.height};
  for (const RECT& raw : dirty_.rects()) {
    RECT r = user::intersectRects(raw, all);
    if (user::isEmptyRect(r)) continue;
    SDL_Rect area{r.left, r.top, r.right - r.left, r.bottom - r.top};
    void* pixels;
    int pitch;
    if (SDL_LockTexture(texture_, &area, &pixels, &pitch) != 0) continue;
    for (int y = 0; y < area.h; ++y) {
      const BYTE* src = screen.row(r.top + y) + r.left;
      auto* dst = reinterpret_cast<Uint32*>(static_cast<BYTE*>(pixels) + std::size_t(y) * std::size_t(pitch));
      for (int x = 0; x < area.w; ++x) dst[x] = lut[src[x]];
    }
    SDL_UnlockTexture(texture_);
  }
  dirty_.clear();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect dest{offset_.x, offset_.y, screen.width * scale_, screen.height * scale_};
  SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  SDL_RenderPresent(renderer_);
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
      if (in.virtualKey) user::deliverInput(in);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        const gdi::Surface& s = gdi::screen();
        dirty_.add(RECT{0, 0, s.width, s.height});
      }
      break;
    case SDL_QUIT:
      user::requestClose();
      break;
  }
}

void SdlBackend::poll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  if (hostInput_)
    reportHostInput(*hostInput_, SDL_GetKeyboardFocus() == window_, SDL_GetMouseFocus() == window_);
  checkEnd();
}

void SdlBackend::wait(std::optional<DWORD> deadline) {
  if (user::inputPending()) return;
  present();
  if (endAt_ && (!deadline || *endAt_ < *deadline)) deadline = endAt_;
  int timeout = -1;
  if (deadline) timeout = *deadline > now() ? int(*deadline - now()) : 0;
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, timeout)) handle(e);
  poll();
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
  paletteChanged_ = true;
  present();
}

}  // namespace

std::string startSdlBackend(std::optional<DWORD> endAt, std::function<void()> endAction) {
  auto b = std::make_unique<SdlBackend>();
  std::string error = b->open(endAt, std::move(endAction));
  if (!error.empty()) return error;
  active = b.get();
  user::setBackend(std::move(b));
  return "";
}

void stopSdlBackend() {
  if (!active) return;
  active = nullptr;
  user::setBackend(nullptr);
}

}  // namespace w16::backend
