/*
 * Defines the saver's shared state; the show starts off, no password set.
 */
#include "player/saver.h"

BOOL SaverActive = FALSE;
BOOL SaverEnding = FALSE;
POINT SavedCursorPos{};
char SaverPassword[SaverPasswordMax + 1] = {};
BOOL PasswordSet = FALSE;
UINT WakingMessage = 0;
