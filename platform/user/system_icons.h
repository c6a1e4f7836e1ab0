// The system's own icons (IDI_APPLICATION, IDI_HAND, IDI_QUESTION,
// IDI_EXCLAMATION, IDI_ASTERISK), drawn here at 32 x 32.
#pragma once

#include <w16/types.h>

namespace w16::user {

HICON systemIcon(int id);  // null for an unknown id

}  // namespace w16::user
