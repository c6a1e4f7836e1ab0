/*
 * Defines the storage for the player's shared variables, numbers starting at zero.
 */
#include "player/player.h"

i16 ScreenWidth = 0;
i16 ScreenHeight = 0;
HCURSOR ArrowCursor;
HOOKPROC JournalHook = nullptr;
BOOL JournalHookInstalled = FALSE;
DWORD IdleTicks = 0;
DWORD IdleLimit = 0;
