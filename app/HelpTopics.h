#pragma once
// The program's table of help topics (app/HelpTopics.cpp), which F1 and the Help buttons use.

#include <span>

#include "platform/ui/helpkey.h"

std::span<const THelpTopicEntry> ProgramHelpTopics();
