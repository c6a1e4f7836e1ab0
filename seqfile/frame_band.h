// Reading frame files with a band buffer the caller keeps, so that the
// frames of one sequence share it.
#pragma once

#include <w16/w16.h>

#include <vector>

int readFrameFile(int index, int refresh, std::vector<BYTE>& band);
