// Reading and writing the shared clipboard files.
#include "user/clipboard_files.h"

#include <unistd.h>
#include <w16/user_clipboard.h>
#include <w16/w16.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "kernel/runtime_folder.h"

namespace w16::user {

namespace {

// Keeps each clipboard format in a file of its own: the magic bytes, then format, payload size and
// serial as little-endian 32-bit words, then the payload. writeClipboardFile fills a temporary
// file and renames it over the real one, so that a reader meets either the old contents or the
// new. readClipboardFile limits the length, loads the bytes and returns only what
// decodeClipboardFile accepts. Without a runtime folder clipboardPath has no result, and both
// reading and writing report failure.
constexpr char Magic[8] = {'W', '1', '6', 'C', 'L', 'I', 'P', 0};
constexpr std::size_t HeaderSize = 8 + 12;
constexpr DWORD MaxPayload = 64u << 20;
// Also keeps the row arithmetic small: 8192 * 3 + 3 is far within an int.
constexpr LONG MaxSide = 8192;

void putWord32(std::vector<BYTE>& out, DWORD v) {
  for (int i = 0; i < 4; ++i) out.push_back(BYTE(v >> (8 * i)));
}

DWORD word32(const std::vector<BYTE>& b, std::size_t at) {
  return DWORD(b[at]) | (DWORD(b[at + 1]) << 8) | (DWORD(b[at + 2]) << 16) | (DWORD(b[at + 3]) << 24);
}

// A DIB payload must be exactly the bottom-up bitmap its header says: 8 bits
// with a colour table of 2, 16 or 256 entries, or 24 bits without one.
bool validDib(const std::vector<BYTE>& p) {
  if (p.size() < sizeof(BITMAPINFOHEADER)) return false;
  BITMAPINFOHEADER h;
  std::memcpy(&h, p.data(), sizeof h);
  if (h.biSize != sizeof h || h.biPlanes != 1 || h.biCompression != BI_RGB) return false;
  if (h.biWidth <= 0 || h.biHeight <= 0 || h.biWidth > MaxSide || h.biHeight > MaxSide) return false;
  DWORD entries = 0, row = 0;
  if (h.biBitCount == 8) {
    entries = h.biClrUsed ? h.biClrUsed : 256;
    if (entries != 2 && entries != 16 && entries != 256) return false;
    row = DWORD((h.biWidth + 3) & ~3);
  } else if (h.biBitCount == 24) {
    if (h.biClrUsed != 0) return false;
    row = DWORD((h.biWidth * 3 + 3) & ~3);
  } else {
    return false;
  }
  const std::uint64_t image = std::uint64_t(row) * std::uint64_t(h.biHeight);
  // The sizes must agree to the byte. An 8-bit bitmap of 5 by 2 with 16 entries has rows of 8 and
  // an image of 16, so the payload is 40 + 64 + 16 = 120 bytes.
  return h.biSizeImage == image && p.size() == sizeof h + entries * 4 + image;
}

}  // namespace

bool validBitmapPayload(const std::vector<BYTE>& payload) { return validDib(payload); }

std::vector<BYTE> encodeClipboardFile(const ClipboardFile& file) {
  std::vector<BYTE> out(Magic, Magic + sizeof Magic);
  putWord32(out, file.format);
  putWord32(out, DWORD(file.payload.size()));
  putWord32(out, file.serial);
  out.insert(out.end(), file.payload.begin(), file.payload.end());
  return out;
}

std::optional<ClipboardFile> decodeClipboardFile(const std::vector<BYTE>& bytes) {
  if (bytes.size() < HeaderSize || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0) return std::nullopt;
  ClipboardFile file;
  file.format = word32(bytes, 8);
  DWORD size = word32(bytes, 12);
  file.serial = word32(bytes, 16);
  // The subtraction cannot wrap, since a length below HeaderSize was refused above. Both missing
  // and surplus bytes fail the comparison.
  if (size > MaxPayload || bytes.size() - HeaderSize != size) return std::nullopt;
  file.payload.assign(bytes.begin() + HeaderSize, bytes.end());
  if (file.format == CF_BITMAP) {
    if (!validDib(file.payload)) return std::nullopt;
  } else if (file.format != CF_TEXT) {
    return std::nullopt;
  }
  return file;
}

std::optional<std::string> clipboardPath(UINT format) {
  auto folder = runtimeSubfolder("clipboard");
  if (!folder) return std::nullopt;
  return *folder + (format == CF_BITMAP ? "/bitmap" : "/text");
}

bool writeClipboardFile(const ClipboardFile& file) {
  auto path = clipboardPath(file.format);
  if (!path) return false;
  // The process number keeps two processes from filling the same temporary file, and staying in
  // the same folder lets the rename replace the target in one step.
  std::string temporary = *path + ".tmp" + std::to_string(::getpid());
  std::vector<BYTE> bytes = encodeClipboardFile(file);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  // The stream has to be closed by now, which the inner block does; bytes still in its buffer
  // would be missing under the final name.
  return std::rename(temporary.c_str(), path->c_str()) == 0;
}

std::optional<ClipboardFile> readClipboardFile(UINT format) {
  auto path = clipboardPath(format);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  std::streamoff length = in.tellg();
  if (length < 0 || std::uint64_t(length) > HeaderSize + MaxPayload) return std::nullopt;
  in.seekg(0);
  std::vector<BYTE> bytes(static_cast<std::size_t>(length));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), length)) return std::nullopt;
  auto file = decodeClipboardFile(bytes);
  // The format inside must also be the one asked for, because objectFrom chooses what to build by
  // it.
  if (!file || file->format != format) return std::nullopt;
  return file;
}

void removeClipboardFiles() {
  for (UINT format : {CF_TEXT, CF_BITMAP})
    if (auto path = clipboardPath(format)) std::remove(path->c_str());
}

}  // namespace w16::user
