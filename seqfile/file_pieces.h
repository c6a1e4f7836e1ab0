// Whole blocks through the file calls, in as few pieces as a UINT allows. Every piece
// must move in full: an error or a short count fails the whole transfer.
#pragma once

#include <w16/w16.h>

#include <cstddef>

bool readFully(HFILE file, void* destination, std::size_t count);
bool writeFully(HFILE file, const void* source, std::size_t count);
