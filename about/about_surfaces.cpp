// The About box's memory surfaces: the picture, into which the sprites are
// drawn for one tick and then removed; the sprite surface, which holds the
// ball and lends itself to the save bitmaps; the ball's mask.
#include "about/about_parts.h"

namespace {

HDC PictureSurface, SpriteSurface, MaskSurface;
HBITMAP PictureKept, SpriteKept, MaskKept;  // what the surfaces held when made
HBITMAP Picture, Ball, Stars[StarFrames];
HBITMAP BallSave, StarSave, BallMask;

// Runs `work` with `bitmap` in the sprite surface, then gives the ball back.
template <class Work>
void withSprite(HBITMAP bitmap, Work work) {
  SelectObject(SpriteSurface, bitmap);
  work();
  SelectObject(SpriteSurface, Ball);
}

void deleteBitmap(HBITMAP& bitmap) {
  if (bitmap) DeleteObject(bitmap);
  bitmap = nullptr;
}

}  // namespace

void openAboutSurfaces(HWND dialog) {
  HINSTANCE instance{};
  Picture = LoadBitmap(instance, "AHGR");
  Ball = LoadBitmap(instance, "ACOR");
  char name[] = "AST0";
  for (int i = 0; i < StarFrames; ++i) {
    name[3] = char('0' + i);
    Stars[i] = LoadBitmap(instance, name);
  }
  HDC dc = GetDC(dialog);
  SetBkColor(dc, RGB(255, 255, 255));
  PictureSurface = CreateCompatibleDC(dc);
  SpriteSurface = CreateCompatibleDC(dc);
  MaskSurface = CreateCompatibleDC(dc);
  BallSave = CreateCompatibleBitmap(dc, BallWidth, BallHeight);
  StarSave = CreateCompatibleBitmap(dc, StarWidth, StarHeight);
  BallMask = CreateBitmap(BallWidth, BallHeight, 1, 1, nullptr, 0);
  ReleaseDC(dialog, dc);
  PictureKept = SelectObject(PictureSurface, Picture);
  SpriteKept = SelectObject(SpriteSurface, Ball);
  MaskKept = SelectObject(MaskSurface, BallMask);
}

void closeAboutSurfaces() {
  if (PictureSurface) SelectObject(PictureSurface, PictureKept);
  if (SpriteSurface) SelectObject(SpriteSurface, SpriteKept);
  if (MaskSurface) SelectObject(MaskSurface, MaskKept);
  for (HDC* surface : {&PictureSurface, &SpriteSurface, &MaskSurface}) {
    if (*surface) DeleteDC(*surface);
    *surface = nullptr;
  }
  deleteBitmap(Picture);
  deleteBitmap(Ball);
  deleteBitmap(BallSave);
  deleteBitmap(BallMask);
  for (HBITMAP& star : Stars) deleteBitmap(star);
  deleteBitmap(StarSave);
}

void copyAboutPicture(HDC dc) { BitBlt(dc, 0, 0, AboutWidth, AboutHeight, PictureSurface, 0, 0, SRCCOPY); }

void copyPictureArea(HDC dc, int x, int y, int width, int height) {
  BitBlt(dc, x, y, width, height, PictureSurface, x, y, SRCCOPY);
}

void drawBallAtRest(HDC dc) {
  BitBlt(dc, BallX, BallRestY, BallWidth, BallHeight, SpriteSurface, 0, 0, SRCAND);
}

void drawBallIntoPicture(int y) {
  withSprite(BallSave,
             [&] { BitBlt(SpriteSurface, 0, 0, BallWidth, BallHeight, PictureSurface, BallX, y, SRCCOPY); });
  // White ball pixels (the sprite surface's background colour) become 0 in
  // the mask, every other 1: OR whitens the ball's shape, AND then paints it.
  BitBlt(MaskSurface, 0, 0, BallWidth, BallHeight, SpriteSurface, 0, 0, NOTSRCCOPY);
  BitBlt(PictureSurface, BallX, y, BallWidth, BallHeight, MaskSurface, 0, 0, SRCPAINT);
  BitBlt(PictureSurface, BallX, y, BallWidth, BallHeight, SpriteSurface, 0, 0, SRCAND);
}

void restoreUnderBall(int y) {
  withSprite(BallSave,
             [&] { BitBlt(PictureSurface, BallX, y, BallWidth, BallHeight, SpriteSurface, 0, 0, SRCCOPY); });
}

void drawStarIntoPicture(int frame) {
  withSprite(StarSave, [&] {
    BitBlt(SpriteSurface, 0, 0, StarWidth, StarHeight, PictureSurface, StarPlace.x, StarPlace.y, SRCCOPY);
  });
  // 1 bits become the picture's background colour, white; 0 bits leave it.
  withSprite(Stars[frame], [&] {
    BitBlt(PictureSurface, StarPlace.x, StarPlace.y, StarWidth, StarHeight, SpriteSurface, 0, 0, SRCPAINT);
  });
}

void restoreUnderStar() {
  withSprite(StarSave, [&] {
    BitBlt(PictureSurface, StarPlace.x, StarPlace.y, StarWidth, StarHeight, SpriteSurface, 0, 0, SRCCOPY);
  });
}
