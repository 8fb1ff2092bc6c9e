#pragma once
// The help of each window: F1 anywhere in the program opens the help topic of the window or
// dialog that has the focus, or of the nearest of its owners that has one, and a dialog's Help
// button opens the same topic. Windows and controls are named by their object names in one
// table of the program's; giving a window its own topic is one line there.

#include <functional>
#include <span>
#include <string>

class QWidget;

struct THelpTopicEntry {
  const char* objectName;
  const char* topic;  // the help file's topic id
};

// Installs the table and the way to the help file (its host path, asked each time) for the
// whole program, and from then on answers F1. A later call replaces both.
void InstallHelpTopics(std::span<const THelpTopicEntry> topics,
                       std::function<std::string()> helpFileHostPath);

// The topic of Widget: its own, or that of the nearest widget it lies in or window it belongs
// to; "contents" when none of them has one.
std::string HelpTopicOf(const QWidget* widget);

// Opens the topic of Widget in the help window.
void ShowHelpFor(const QWidget* widget);
