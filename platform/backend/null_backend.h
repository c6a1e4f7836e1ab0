// The headless backend is USER's own default (user/null_backend.h); this is
// its older place.
#pragma once

#include "user/null_backend.h"
