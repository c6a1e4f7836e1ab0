// The driving API's older place inside the platform; it is declared in
// <w16/automation.h>.
#pragma once

#include <w16/automation.h>
