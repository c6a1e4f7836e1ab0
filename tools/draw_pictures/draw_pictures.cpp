// draw_pictures RESOURCES: writes the About box's pictures to
// RESOURCES/common and the player's icons to RESOURCES/player.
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
  const std::string common = std::string(argv[1]) + "/common/", player = std::string(argv[1]) + "/player/";
  bool ok = writeColourBitmap(common + "AHGR.BMP", drawAboutPicture());
  ok = writeColourBitmap(common + "ACOR.BMP", drawAboutBall()) && ok;
  for (int n = 0; n < 5; ++n)
    ok = writeMonochromeBitmap(common + "AST" + std::to_string(n) + ".BMP", drawStarFrame(n)) && ok;
  ok = writeIcon(player + "FILM.ICO", drawFilmIcon(), IconTransparent) && ok;
  ok = writeIcon(player + "BURN.ICO", drawBurnIcon(), IconTransparent) && ok;
  if (!ok) std::fprintf(stderr, "draw_pictures: a picture could not be written below %s\n", argv[1]);
  return ok ? 0 : 1;
}
