// The editor's frame list: the frame store's operations (new, open, add,
// replace, save, insert, copy, remove, swap, move, format), the questions
// before work is discarded, and the selection's clipboard.
#pragma once

#include <w16/w16.h>

#include "seqfile/seqfile.h"
