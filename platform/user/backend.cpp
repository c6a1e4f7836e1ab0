// The backend in use, and the headless one used until another is set.
#include "user/backend.h"

#include <stdexcept>

namespace w16::user {
namespace {

// No host and no input: the clock jumps to each deadline.
class Headless : public Backend {
 public:
  DWORD now() override { return clock_; }
  void wait(std::optional<DWORD> deadline) override {
    if (inputPending()) return;
    if (!deadline)
      throw std::runtime_error("the program waits for input, but no backend delivers any (no timer is due)");
    if (*deadline > clock_) clock_ = *deadline;
  }

 private:
  DWORD clock_ = 0;
};

std::unique_ptr<Backend>& current() {
  static std::unique_ptr<Backend> b = std::make_unique<Headless>();
  return b;
}

}  // namespace

Backend& backend() { return *current(); }

void setBackend(std::unique_ptr<Backend> b) { current() = b ? std::move(b) : std::make_unique<Headless>(); }

}  // namespace w16::user
