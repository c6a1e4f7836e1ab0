// The X11 clipboard selection in plain types, so that neither the X11 nor
// the w16 headers need the other's names.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace w16::backend {

class X11Selection {
 public:
  enum class Holder { Nobody, Us, OtherWithImage, OtherWithoutImage };
  virtual ~X11Selection() = default;
  // Takes the selection, serving these bytes for the image/png and
  // image/bmp targets until another program takes it.
  virtual void own(std::vector<std::uint8_t> png, std::vector<std::uint8_t> bmp) = 0;
  virtual void disown() = 0;
  virtual Holder holder() = 0;
  // Another program's image: its type ("image/png" or "image/bmp") and bytes.
  virtual std::optional<std::pair<std::string, std::vector<std::uint8_t>>> fetchImage() = 0;
};

// Null without an X11 display.
std::unique_ptr<X11Selection> openX11Selection();

}  // namespace w16::backend
