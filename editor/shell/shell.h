// The editor shell: start-up, the main window "Animator" (HAUPTFKT) and its
// layout, the status line, command dispatch and menu state, the file dialog.
#pragma once

#include <w16/w16.h>
