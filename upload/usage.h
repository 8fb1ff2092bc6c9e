#pragma once
// The upload program's command line as "--help" and the manual page tell it.

#include "platform/core/usage.h"

extern const TUsage kUploadUsage;
