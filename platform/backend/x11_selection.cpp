// The CLIPBOARD selection through Xlib. Two connections: one served by a
// thread of its own, which owns the selection and answers other programs'
// requests at any time (the program may be busy or blocked in a dialog);
// one used by the program's thread to ask the present owner for its image.
#include "backend/x11_selection.h"

#ifdef VELUMO_HOST_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#endif

namespace w16::backend {

#ifdef VELUMO_HOST_X11
namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t MaxImage = 64u << 20;
constexpr auto AnswerTime = std::chrono::milliseconds(1500);

Display* ServeDisplay = nullptr;
Display* AskDisplay = nullptr;
XErrorHandler PreviousHandler = nullptr;

// A requestor that went away, a property that vanished: our connections
// shrug that off; the rest keeps the handler that was there.
int ignoreOurErrors(Display* display, XErrorEvent* error) {
  if (display == ServeDisplay || display == AskDisplay) return 0;
  return PreviousHandler ? PreviousHandler(display, error) : 0;
}

class Selection : public X11Selection {
 public:
  Selection(Display* serve, Display* ask, int wakeRead, int wakeWrite)
      : serve_(serve), ask_(ask), wakeRead_(wakeRead), wakeWrite_(wakeWrite) {
    ServeDisplay = serve;
    AskDisplay = ask;
    PreviousHandler = XSetErrorHandler(ignoreOurErrors);
    // Atoms are the server's: the same on both connections.
    clipboard_ = XInternAtom(ask_, "CLIPBOARD", False);
    targets_ = XInternAtom(ask_, "TARGETS", False);
    png_ = XInternAtom(ask_, "image/png", False);
    bmp_ = XInternAtom(ask_, "image/bmp", False);
    incr_ = XInternAtom(ask_, "INCR", False);
    property_ = XInternAtom(ask_, "VELUMO_CLIPBOARD", False);
    serveWindow_ = XCreateSimpleWindow(serve_, DefaultRootWindow(serve_), 0, 0, 1, 1, 0, 0, 0);
    askWindow_ = XCreateSimpleWindow(ask_, DefaultRootWindow(ask_), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(ask_, askWindow_, PropertyChangeMask);
    const long extended = XExtendedMaxRequestSize(serve_);
    largest_ = std::size_t(extended ? extended : XMaxRequestSize(serve_)) * 4 - 1024;
    XSync(serve_, False);
    XSync(ask_, False);
    thread_ = std::thread([this] { serveRequests(); });
  }

  ~Selection() override {
    wake('q');
    thread_.join();
    XDestroyWindow(ask_, askWindow_);
    XCloseDisplay(ask_);
    XCloseDisplay(serve_);
    ::close(wakeRead_);
    ::close(wakeWrite_);
    XSetErrorHandler(PreviousHandler);
    ServeDisplay = AskDisplay = nullptr;
  }

  void own(Bytes png, Bytes bmp) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      pngBytes_ = std::move(png);
      bmpBytes_ = std::move(bmp);
    }
    command('o');
  }

  void disown() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      pngBytes_.clear();
      bmpBytes_.clear();
    }
    command('d');
  }

  Holder holder() override {
    const Window owner = XGetSelectionOwner(ask_, clipboard_);
    if (owner == None) return Holder::Nobody;
    if (owner == serveWindow_) return Holder::Us;
    return imageTarget() != None ? Holder::OtherWithImage : Holder::OtherWithoutImage;
  }

  std::optional<std::pair<std::string, Bytes>> fetchImage() override {
    const Window owner = XGetSelectionOwner(ask_, clipboard_);
    if (owner == None || owner == serveWindow_) return std::nullopt;
    const Atom target = imageTarget();
    if (target == None) return std::nullopt;
    auto bytes = convert(target);
    if (!bytes || bytes->empty()) return std::nullopt;
    return std::make_pair(std::string(target == png_ ? "image/png" : "image/bmp"), std::move(*bytes));
  }

 private:
  void wake(char c) {
    while (::write(wakeWrite_, &c, 1) < 0 && errno == EINTR) {
    }
  }

  // Waits until the serving thread has carried the command out, so that a
  // paste right after a copy already finds the selection ours.
  void command(char c) {
    std::unique_lock<std::mutex> lock(mutex_);
    const unsigned long wanted = ++asked_;
    lock.unlock();
    wake(c);
    lock.lock();
    done_.wait_for(lock, AnswerTime, [&] { return carried_ >= wanted; });
  }

  // ---- The serving thread ----

  void serveRequests() {
    pollfd fds[2] = {{ConnectionNumber(serve_), POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    for (;;) {
      while (XPending(serve_)) {
        XEvent e;
        XNextEvent(serve_, &e);
        if (e.type == SelectionRequest) answer(e.xselectionrequest);
        if (e.type == SelectionClear) {
          std::lock_guard<std::mutex> lock(mutex_);
          pngBytes_.clear();
          bmpBytes_.clear();
        }
      }
      if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
      if (fds[1].revents & POLLIN) {
        char commands[16];
        const ssize_t n = ::read(wakeRead_, commands, sizeof commands);
        for (ssize_t i = 0; i < n; ++i) {
          if (commands[i] == 'q') return;
          if (commands[i] == 'o') XSetSelectionOwner(serve_, clipboard_, serveWindow_, CurrentTime);
          if (commands[i] == 'd' && XGetSelectionOwner(serve_, clipboard_) == serveWindow_)
            XSetSelectionOwner(serve_, clipboard_, None, CurrentTime);
        }
        XSync(serve_, False);
        {
          std::lock_guard<std::mutex> lock(mutex_);
          for (ssize_t i = 0; i < n; ++i) ++carried_;
        }
        done_.notify_all();
      }
    }
  }

  void answer(const XSelectionRequestEvent& request) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = request.display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None;
    // Old clients name no property: the target's name serves.
    const Atom property = request.property == None ? request.target : request.property;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      const bool holding = !pngBytes_.empty();
      if (holding && request.target == targets_) {
        const Atom offered[3] = {targets_, png_, bmp_};
        XChangeProperty(serve_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), 3);
        reply.property = property;
      } else if (holding && (request.target == png_ || request.target == bmp_)) {
        const Bytes& bytes = request.target == png_ ? pngBytes_ : bmpBytes_;
        // Larger than one request: refused rather than sent in pieces.
        if (bytes.size() <= largest_) {
          XChangeProperty(serve_, request.requestor, property, request.target, 8, PropModeReplace,
                          bytes.data(), int(bytes.size()));
          reply.property = property;
        }
      }
    }
    XSendEvent(serve_, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(serve_);
  }

  // ---- Asking the owner, on the program's thread ----

  // Waits for an event of the asking window that `match` accepts.
  template <class Match>
  bool waitFor(XEvent& e, Match match) {
    const auto deadline = Clock::now() + AnswerTime;
    for (;;) {
      while (XCheckWindowEvent(ask_, askWindow_, PropertyChangeMask, &e) ||
             XCheckTypedWindowEvent(ask_, askWindow_, SelectionNotify, &e))
        if (match(e)) return true;
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      pollfd fd{ConnectionNumber(ask_), POLLIN, 0};
      ::poll(&fd, 1, int(left));
    }
  }

  std::optional<Bytes> convert(Atom target) {
    XEvent e;
    // Whatever an earlier, abandoned request left behind.
    while (XCheckTypedWindowEvent(ask_, askWindow_, SelectionNotify, &e)) {
    }
    XDeleteProperty(ask_, askWindow_, property_);
    XConvertSelection(ask_, clipboard_, target, property_, askWindow_, CurrentTime);
    XFlush(ask_);
    if (!waitFor(e, [](const XEvent& x) { return x.type == SelectionNotify; })) return std::nullopt;
    if (e.xselection.property == None) return std::nullopt;
    Atom type = None;
    auto bytes = readProperty(type);
    if (!bytes || type != incr_) return bytes;
    // In pieces: each one is a new value of the property, the last empty.
    Bytes all;
    for (;;) {
      if (!waitFor(e, [this](const XEvent& x) {
            return x.type == PropertyNotify && x.xproperty.atom == property_ &&
                   x.xproperty.state == PropertyNewValue;
          }))
        return std::nullopt;
      auto piece = readProperty(type);
      if (!piece) return std::nullopt;
      if (piece->empty()) return all;
      if (all.size() + piece->size() > MaxImage) return std::nullopt;
      all.insert(all.end(), piece->begin(), piece->end());
    }
  }

  // The property's value, deleted once read (which also asks an INCR
  // owner for the next piece).
  std::optional<Bytes> readProperty(Atom& type) {
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(ask_, askWindow_, property_, 0, long(MaxImage / 4), True, AnyPropertyType, &type,
                           &format, &items, &after, &data) != Success)
      return std::nullopt;
    Bytes bytes;
    if (data && format == 8) bytes.assign(data, data + items);
    if (data && format == 32) {
      // 32-bit items come as longs.
      const long* values = reinterpret_cast<const long*>(data);
      for (unsigned long i = 0; i < items; ++i) {
        const std::uint32_t v = std::uint32_t(values[i]);
        for (int k = 0; k < 4; ++k) bytes.push_back(std::uint8_t(v >> (8 * k)));
      }
    }
    if (data) XFree(data);
    if (after) return std::nullopt;  // larger than we take
    return bytes;
  }

  // image/png where offered, else image/bmp, else None.
  Atom imageTarget() {
    auto list = convert(targets_);
    if (!list) return None;
    bool png = false, bmp = false;
    for (std::size_t i = 0; i + 4 <= list->size(); i += 4) {
      const Atom a = Atom(std::uint32_t((*list)[i]) | std::uint32_t((*list)[i + 1]) << 8 |
                          std::uint32_t((*list)[i + 2]) << 16 | std::uint32_t((*list)[i + 3]) << 24);
      png = png || a == png_;
      bmp = bmp || a == bmp_;
    }
    return png ? png_ : bmp ? bmp_ : None;
  }

  Display* serve_;
  Display* ask_;
  int wakeRead_, wakeWrite_;
  Atom clipboard_, targets_, png_, bmp_, incr_, property_;
  Window serveWindow_, askWindow_;
  std::size_t largest_;
  std::mutex mutex_;
  std::condition_variable done_;
  unsigned long asked_ = 0, carried_ = 0;  // commands sent to the thread, and carried out
  Bytes pngBytes_, bmpBytes_;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<X11Selection> openX11Selection() {
  Display* serve = XOpenDisplay(nullptr);
  if (!serve) return nullptr;
  Display* ask = XOpenDisplay(nullptr);
  int fds[2];
  if (!ask || ::pipe(fds) != 0) {
    if (ask) XCloseDisplay(ask);
    XCloseDisplay(serve);
    return nullptr;
  }
  return std::make_unique<Selection>(serve, ask, fds[0], fds[1]);
}

#else

std::unique_ptr<X11Selection> openX11Selection() { return nullptr; }

#endif

}  // namespace w16::backend
