#include "seqfile/file_pieces.h"

#include <algorithm>

namespace {
// A UINT count reaches far past the 16-bit limits the pieces once had, so a
// read or write is one call for anything a sequence holds.
constexpr std::size_t PieceSize = std::size_t(1) << 30;
}  // namespace

bool readFully(HFILE file, void* destination, std::size_t count) {
  BYTE* at = static_cast<BYTE*>(destination);
  while (count > 0) {
    UINT piece = UINT(std::min(count, PieceSize));
    if (_lread(file, at, piece) != piece) return false;
    at += piece;
    count -= piece;
  }
  return true;
}

bool writeFully(HFILE file, const void* source, std::size_t count) {
  const BYTE* at = static_cast<const BYTE*>(source);
  while (count > 0) {
    UINT piece = UINT(std::min(count, PieceSize));
    if (_lwrite(file, at, piece) != piece) return false;
    at += piece;
    count -= piece;
  }
  return true;
}
