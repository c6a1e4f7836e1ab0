// w16 GDI text: logical fonts, enumeration, drawing and measuring text.
#pragma once

#include <w16/types.h>
