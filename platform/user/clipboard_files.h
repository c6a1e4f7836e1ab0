// The clipboard's files in the runtime folder, one per format, so that the
// suite's processes share what is copied. Each file: "W16CLIP\0", the
// format, the payload size and a serial number (all 32-bit little-endian),
// then the payload: text bytes, or a bottom-up DIB (its 40-byte header, the
// colour table, the pixels): 8 bits a pixel with the colour of each value,
// or 24 bits. A file whose sizes or header do not agree is refused.
#pragma once

#include <w16/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace w16::user {

struct ClipboardFile {
  UINT format = 0;
  DWORD serial = 0;
  std::vector<BYTE> payload;
};

std::vector<BYTE> encodeClipboardFile(const ClipboardFile& file);
// Nothing for bytes that are not a clipboard file of a known format, or
// whose payload lies about its size.
std::optional<ClipboardFile> decodeClipboardFile(const std::vector<BYTE>& bytes);

// The file of a format in the runtime folder; nothing without a runtime folder.
std::optional<std::string> clipboardPath(UINT format);
// Written to a temporary sibling and renamed, so a reader never sees half a file.
bool writeClipboardFile(const ClipboardFile& file);
std::optional<ClipboardFile> readClipboardFile(UINT format);
void removeClipboardFiles();

// The host desktop's clipboard, where the backend reaches one: what the
// suite copies becomes the desktop's, and a picture another host program
// copied is what the suite pastes.
class HostClipboard {
 public:
  enum class Holding {
    Suite,    // ours, or nobody's: the suite's own clipboard counts
    Other,    // another program's, without a picture
    Picture,  // another program's picture
  };
  virtual ~HostClipboard() = default;
  // A bitmap payload was put on the clipboard.
  virtual void offer(const std::vector<BYTE>& payload) = 0;
  // The clipboard was emptied.
  virtual void withdraw() = 0;
  virtual Holding holding() = 0;
  // Another program's picture as a bitmap payload (a valid DIB as above);
  // nothing when there is none or it cannot be read.
  virtual std::optional<std::vector<BYTE>> picture() = 0;
};
// Null: the suite's processes share only the runtime folder.
void setHostClipboard(std::unique_ptr<HostClipboard> host);
// Whether a payload is a bitmap the clipboard takes.
bool validBitmapPayload(const std::vector<BYTE>& payload);

}  // namespace w16::user
