// The animated About box shared by the editor and the player: a picture
// with a ball that drops in and bounces to rest and a star that twinkles at
// one of 18 places. A click or Enter closes it, Escape does not.
#pragma once

#include <w16/w16.h>

// The dialog procedure of "ABOUT". Its init parameter selects the start-up
// form (StartupForm): no falling ball, and the box closes itself.
BOOL ABOUT(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs "ABOUT" modally, owned by `owner`; `dialogParameter` is passed as the
// init parameter. Always 1 once the box was shown.
int showAboutBox(HINSTANCE instance, HWND owner, int dialogParameter = 0);

constexpr int StartupForm = -66;
constexpr UINT AboutTimerId = 777;
constexpr UINT AboutTimerMs = 10;

constexpr int AboutWidth = 330;
constexpr int AboutHeight = 238;
constexpr int BallX = 72;
constexpr int BallWidth = 22;
constexpr int BallHeight = 21;
constexpr int BallRestY = 167;
constexpr int StarWidth = 15;
constexpr int StarHeight = 13;
constexpr int StarFrames = 5;
constexpr int StarPlaceCount = 18;
constexpr int BallPathEnd = 999;

// The ball's top edge, one value per tick, then the end mark.
extern const int BallPath[35];
// The stars' top-left corners.
extern const POINT StarPlaces[StarPlaceCount];

// ---- State of the one About box ----

extern UINT AboutTimer;    // SetTimer result for timer 777; 0 none
extern BOOL AboutStartup;  // the start-up form is shown
extern int BallStep;       // index into BallPath
extern int PreviousBallY;  // where the ball was drawn last
extern int StarFrame;      // -1 none, else 0..4
extern int StarDirection;  // +1 growing, -1 shrinking
extern POINT StarPlace;    // where the current star stands
extern int LastStarIndex;  // the place chosen last; kept between showings
extern int SplashTicks;    // ticks left in the start-up form
