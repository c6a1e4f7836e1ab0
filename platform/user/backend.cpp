// The backend in use (the headless one until another is set), and what a
// stall does.
#include "user/backend.h"

#include <stdexcept>

#include "user/null_backend.h"

namespace w16::user {
namespace {

std::unique_ptr<Backend>& current() {
  static std::unique_ptr<Backend> b = std::make_unique<backend::NullBackend>();
  return b;
}

std::function<void()>& stallHandler() {
  static std::function<void()> handler;
  return handler;
}

}  // namespace

Backend& backend() { return *current(); }

void setBackend(std::unique_ptr<Backend> b) {
  current() = b ? std::move(b) : std::make_unique<backend::NullBackend>();
}

void onStall(std::function<void()> handler) { stallHandler() = std::move(handler); }

void stalled() {
  if (stallHandler()) {
    stallHandler()();
    return;
  }
  throw std::runtime_error(
      "the program waits for input that will never come (no timer is due, nothing queued)");
}

}  // namespace w16::user
