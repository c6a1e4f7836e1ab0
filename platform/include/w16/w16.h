// The whole w16 desktop API: kernel, GDI and USER.
#pragma once

#include <w16/types.h>
#include <w16/kernel.h>
#include <w16/gdi.h>
#include <w16/user.h>
