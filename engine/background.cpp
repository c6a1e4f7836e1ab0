// The background of the animation buffer: a solid colour, or a picture file
// looked for where the sequence's files usually are.
#include <cstring>
#include <string>

#include "engine/window_parts.h"

namespace {

bool canOpen(const std::string& path) {
  if (path.empty() || path.size() >= std::size_t(PathBufferSize)) return false;
  HFILE file = _lopen(path.c_str(), OF_READ);
  if (file == HFILE_ERROR) return false;
  _lclose(file);
  return true;
}

std::string folderOf(const char* path) { return std::string(path, std::size_t(fileNameStart(path))); }

// The first place the picture is found: its file name in the current folder,
// (player) in the sequence's folder, last the path as stored.
std::string pictureFile() {
  const char* stored = Sequence.backgroundBitmap;
  std::string name(stored + fileNameStart(stored));
  if (canOpen(name)) return name;
  if (!isEditorPreview()) {
    std::string inSequenceFolder = folderOf(SequenceFileName) + name;
    if (canOpen(inSequenceFolder)) return inSequenceFolder;
  }
  return stored;
}

}  // namespace

COLORREF backgroundColour(COLORREF pictureColour) {
  int index = Sequence.backgroundColour;
  if (index < 0 || index >= BackgroundColourCount) return pictureColour;
  return BackgroundColours[index];
}

void prepareBackground() {
  if (!AnimationBuffer) return;
  HBRUSH brush = CreateSolidBrush(backgroundColour(RGB(0, 0, 0)));
  RECT all{0, 0, animationWidth(), animationHeight()};
  FillRect(BufferDC, &all, brush);
  DeleteObject(brush);
  if (Sequence.backgroundColour != -1) return;

  std::string file = pictureFile();
  std::strncpy(PathBuffer, file.c_str(), PathBufferSize - 1);
  PathBuffer[PathBufferSize - 1] = '\0';
  PictureDC = BufferDC;
  PictureAreaWidth = animationWidth();
  PictureAreaHeight = animationHeight();
  // On failure the reader has told the user and the buffer stays black.
  readFrameFile(BackgroundPicture, 0);
}
