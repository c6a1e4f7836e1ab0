// Another host program's picture on the desktop clipboard, fed any file as
// its PNG and as its BMP: what the readers make must be a bitmap payload the
// clipboard takes, survive the way back to the host, and become a bitmap.
#include <w16/w16.h>

#include <cstdlib>

#include "backend/host_image.h"
#include "fuzz_input.h"
#include "user/clipboard_files.h"

namespace {

using w16::backend::Bytes;

// A desktop clipboard that holds one picture and takes nothing.
class OtherProgramsPicture : public w16::user::HostClipboard {
 public:
  explicit OtherProgramsPicture(Bytes payload) : payload_(std::move(payload)) {}
  void offer(const std::vector<BYTE>&) override {}
  void withdraw() override {}
  Holding holding() override { return Holding::Picture; }
  std::optional<std::vector<BYTE>> picture() override { return payload_; }

 private:
  Bytes payload_;
};

void paste(const Bytes& payload) {
  w16::user::setHostClipboard(std::make_unique<OtherProgramsPicture>(payload));
  if (OpenClipboard(HWND())) {
    if (HANDLE bitmap = GetClipboardData(CF_BITMAP)) {
      BITMAP info{};
      if (!GetObject(handle_cast<HBITMAP>(bitmap), sizeof info, &info)) std::abort();
    }
    CloseClipboard();
  }
  w16::user::setHostClipboard(nullptr);
}

void checkPayload(const Bytes& payload) {
  // A reader that hands on a payload the clipboard refuses loses the picture.
  if (!w16::user::validBitmapPayload(payload)) std::abort();
  const auto png = w16::backend::payloadToPng(payload);
  const auto bmp = w16::backend::payloadToBmp(payload);
  if (!png || !bmp) std::abort();
  if (!w16::backend::pngToPayload(*png) || !w16::backend::bmpToPayload(*bmp)) std::abort();
  paste(payload);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::useDisplayOnce();
  const Bytes file(data, data + size);
  if (auto payload = w16::backend::pngToPayload(file)) checkPayload(*payload);
  if (auto payload = w16::backend::bmpToPayload(file)) checkPayload(*payload);
  // The file as a payload of its own, as a host backend might pass it on.
  if (w16::user::validBitmapPayload(file)) checkPayload(file);
  return 0;
}
