// draw_pictures RESOURCES: writes the About box's pictures to
// RESOURCES/common, the player's icons to RESOURCES/player and the editor's
// button faces, patterns, film strips, cursor and icons to RESOURCES/editor.
#include <cstdio>
#include <string>

#include "picture_files.h"
#include "pictures.h"

using namespace pictures;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw_pictures RESOURCES-FOLDER\n");
    return 2;
  }
  // The three folders must exist already, since opening an output file creates no folder.
  const std::string common = std::string(argv[1]) + "/common/", player = std::string(argv[1]) + "/player/",
                    editor = std::string(argv[1]) + "/editor/";
  bool ok = writeColourBitmap(common + "AHGR.BMP", drawAboutPicture());
  // The write stands before && ok, so it runs even after an earlier failure; with ok first, the
  // short circuit would skip the remaining pictures.
  ok = writeColourBitmap(common + "ACOR.BMP", drawAboutBall()) && ok;
  for (int n = 0; n < 5; ++n)
    ok = writeMonochromeBitmap(common + "AST" + std::to_string(n) + ".BMP", drawStarFrame(n)) && ok;
  ok = writeIcon(player + "FILM.ICO", drawFilmIcon(), IconTransparent) && ok;
  ok = writeIcon(player + "BURN.ICO", drawBurnIcon(), IconTransparent) && ok;
  // b counts the button faces from 0 but the file names count from 1: b = 3 gives BPR4.BMP,
  // pressed, and BRE4.BMP, released.
  for (int b = 0; b < 4; ++b) {
    const std::string n = std::to_string(b + 1);
    ok = writeColourBitmap(editor + "BPR" + n + ".BMP", drawToolButtonFace(b, true)) && ok;
    ok = writeColourBitmap(editor + "BRE" + n + ".BMP", drawToolButtonFace(b, false)) && ok;
  }
  ok = writeMonochromeBitmap(editor + "X4.BMP", drawGridPattern(4)) && ok;
  ok = writeMonochromeBitmap(editor + "X8.BMP", drawGridPattern(8)) && ok;
  ok = writeColourBitmap(editor + "FILM.BMP", drawFilmStrip(554, 20)) && ok;
  ok = writeColourBitmap(editor + "FILM2.BMP", drawFilmStrip(640, 10)) && ok;
  // The hot spot 16, 16 is the middle of the 32 x 32 cursor, between its two arrows.
  ok = writeCursor(editor + "SWAPCUR.CUR", drawSwapCursor(), IconTransparent, 16, 16) && ok;
  ok = writeIcon(editor + "ICON.ICO", drawEditorIcon(), IconTransparent) && ok;
  ok = writeIcon(editor + "FILMICO.ICO", drawAnimationIcon(), IconTransparent) && ok;
  // One message stands for any number of failed pictures; the exit code is then 1, against 2 for
  // wrong arguments.
  if (!ok) std::fprintf(stderr, "draw_pictures: a picture could not be written below %s\n", argv[1]);
  return ok ? 0 : 1;
}
