// w16 USER: windows and classes, messages, painting, input, timers, hooks,
// cursors, menus, dialogs, controls, message boxes, clipboard, DDE, help.
#pragma once

#include <w16/types.h>
#include <w16/user_clipboard.h>
#include <w16/user_controls.h>
#include <w16/user_dde.h>
#include <w16/user_dialogs.h>
#include <w16/user_help.h>
#include <w16/user_input.h>
#include <w16/user_menus.h>
#include <w16/user_messages.h>
#include <w16/user_msgbox.h>
#include <w16/user_paint.h>
#include <w16/user_timers.h>
#include <w16/user_windows.h>
