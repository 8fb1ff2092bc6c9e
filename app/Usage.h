#pragma once
// Zendrel's command line as "--help" and the manual page tell it.

#include "platform/core/usage.h"

extern const TUsage kZendrelUsage;
