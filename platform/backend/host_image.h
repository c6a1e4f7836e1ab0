// The clipboard's bitmap payload (a bottom-up DIB: 8 bits with a colour
// table, or 24 bits) as the host's image files, and back. Kept apart from
// the w16 headers so that the X11 code can use it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace w16::backend {

using Bytes = std::vector<std::uint8_t>;

// A palette PNG for a payload with a colour table, else a true-colour one;
// nothing for a payload that is not a valid bitmap.
std::optional<Bytes> payloadToPng(const Bytes& payload);
// A bitmap file: its 14-byte file header and the payload.
std::optional<Bytes> payloadToBmp(const Bytes& payload);

// A PNG of any kind: a palette image keeps its indices and colours, any
// other becomes 24 bits (alpha composed over white).
std::optional<Bytes> pngToPayload(const Bytes& png);
// An uncompressed bitmap file of 1, 4, 8, 24 or 32 bits a pixel, bottom-up
// or top-down; nothing for one that lies about its sizes.
std::optional<Bytes> bmpToPayload(const Bytes& bmp);

}  // namespace w16::backend
