// Entry points of the editor's other subsystems that are not written yet:
// each does nothing (a window procedure the default), so every command that
// reaches one is harmless. Each goes when its real one arrives.
#include "editor/animation/animation.h"
#include "editor/frames/frames.h"
#include "editor/paint/paint.h"
#include "editor/shell/shell.h"
#include "engine/engine.h"

