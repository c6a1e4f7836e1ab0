/*
 * Holds the ball's path, the star places and the variables that painting and ticking share. A
 * paint rewinds the ball and clears the star; ticks then move both on from there.
 */
#include "about/about.h"

// Reaches 167 at indices 18, 26 and 33, with rebounds peaking at 127 and 140.
const int BallPath[35] = {-20, -19, -17, -14, -10, -5,  1,   8,   16,  25,  35,         46,
                          58,  71,  85,  101, 121, 142, 167, 148, 135, 130, 127,        130,
                          135, 148, 167, 153, 145, 140, 144, 150, 157, 167, BallPathEnd};

const POINT StarPlaces[StarPlaceCount] = {{26, 23},  {83, 36},  {85, 59},  {68, 51},  {103, 61}, {120, 46},
                                          {135, 71}, {147, 77}, {202, 48}, {190, 44}, {167, 66}, {209, 37},
                                          {235, 96}, {284, 34}, {284, 85}, {265, 56}, {214, 23}, {276, 70}};

UINT AboutTimer = 0;
BOOL AboutStartup = FALSE;
int BallStep = 0;
int PreviousBallY = -20;
int StarFrame = -1;
int StarDirection = 1;
POINT StarPlace{};
int LastStarIndex = 0;
int SplashTicks = 0;
