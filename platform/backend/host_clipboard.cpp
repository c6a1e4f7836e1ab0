// The clipboard's bitmaps as the host's image types.
#include "backend/host_clipboard.h"

#include "backend/host_image.h"
#include "backend/x11_selection.h"

namespace w16::backend {

namespace {

// Translates between the clipboard's payload bytes and the PNG and BMP images that the X11
// selection exchanges. It owns the selection for as long as it lives.
class SelectionClipboard : public user::HostClipboard {
 public:
  explicit SelectionClipboard(std::unique_ptr<X11Selection> selection) : selection_(std::move(selection)) {}

  void offer(const std::vector<BYTE>& payload) override {
    auto png = payloadToPng(payload);
    auto bmp = payloadToBmp(payload);
    // Ownership is taken only if both conversions succeed, since both formats are handed over
    // together.
    if (png && bmp) selection_->own(std::move(*png), std::move(*bmp));
  }
  void withdraw() override { selection_->disown(); }

  Holding holding() override {
    switch (selection_->holder()) {
      case X11Selection::Holder::OtherWithImage:
        return Holding::Picture;
      case X11Selection::Holder::OtherWithoutImage:
        return Holding::Other;
      // Any holder but the two above counts as the suite itself.
      default:
        return Holding::Suite;
    }
  }

  std::optional<std::vector<BYTE>> picture() override {
    auto image = selection_->fetchImage();
    if (!image) return std::nullopt;
    // The image comes with its type's name; whatever is not PNG is read as BMP.
    return image->first == "image/png" ? pngToPayload(image->second) : bmpToPayload(image->second);
  }

 private:
  std::unique_ptr<X11Selection> selection_;
};

}  // namespace

std::unique_ptr<user::HostClipboard> openHostClipboard() {
  auto selection = openX11Selection();
  // Without a selection there is no clipboard object at all, and the caller must expect null.
  if (!selection) return nullptr;
  return std::make_unique<SelectionClipboard>(std::move(selection));
}

}  // namespace w16::backend
