// Inside the About box: its drawing surfaces and the pieces of ABOUT.
#pragma once

#include "about/about.h"

// Loads the pictures and makes the surfaces compatible with the dialog's DC.
void openAboutSurfaces(HWND dialog);
// Puts the kept bitmaps back, deletes surfaces and pictures.
void closeAboutSurfaces();

// The clean picture to `dc` at 0, 0.
void copyAboutPicture(HDC dc);
// Parts of the picture to the dialog's DC (same coordinates in both).
void copyPictureArea(HDC dc, int x, int y, int width, int height);
// ACOR by AND onto `dc` at the ball's place of rest.
void drawBallAtRest(HDC dc);
// Into the picture for one tick: the ball at y, a star frame at StarPlace.
// Each saves the picture's pixels first; restoreUnder*() puts them back.
void drawBallIntoPicture(int y);
void restoreUnderBall(int y);
void drawStarIntoPicture(int frame);
void restoreUnderStar();

void aboutTick(HWND dialog);
