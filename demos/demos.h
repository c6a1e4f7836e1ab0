// The four demonstration sequences; each writes its sequence file and frame
// files into the current folder and returns false when a file failed.
#pragma once

bool makeIntro();    // INTRO.ANS, I*.BMP: the starter, continues with WKVELU
bool makeWkvelu();   // WKVELU.ANS, WK*.BMP: what the suite does
bool makeBall();     // BALL.ANS, BALL*.BMP: a bouncing ball
bool makeTrolley();  // TROLLEY.ANS, TROLLEY.BMP: a tram crossing the window
bool makeWide();     // WIDE.ANS, WIDE*.BMP: full-window frames, for measuring (not shipped)
