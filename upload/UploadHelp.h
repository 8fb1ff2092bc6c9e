#pragma once
// The upload program's help: its topics in the help file that Zendrel ships, F1 in each of its
// windows and dialogs, and the Help menu of the upload window.

#include <span>
#include <string>

#include "platform/ui/helpkey.h"

class QMenuBar;
class QWidget;

// The table of the upload program's windows and controls and their topics.
std::span<const THelpTopicEntry> UploadHelpTopics();

// Installs F1 for the program, with the help file of the program at host path ExeHostPath (the
// shared data folder of an installed program, else its own folder).
void InstallUploadHelp(const std::string& exeHostPath);

// The Help menu for Window: Contents, Uploading from a script, About.
QMenuBar* MakeUploadHelpMenu(QWidget* window);
