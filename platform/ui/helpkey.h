#pragma once
// The help of each window: F1 anywhere in the program opens the help topic of what has the
// focus (a control, the window or dialog it lies in, or the nearest of its owners that has one;
// in an open menu, the item under the cursor or else the menu), and a dialog's Help button
// opens the same topic. Windows and controls are named in one table of the program's, by their
// object names or, for a window, by its title (the common file dialogs and the one-line prompt
// say by their titles what they are for); giving a window its own topic is one line there.

#include <functional>
#include <span>
#include <string>

class QPushButton;
class QWidget;

struct THelpTopicEntry {
  const char* name;   // an object name, or a window's title
  const char* topic;  // the id of a topic or section of the help file
};

// Installs the table and the way to the help file (its host path, asked each time) for the
// whole program, and from then on answers F1. A later call replaces both.
void InstallHelpTopics(std::span<const THelpTopicEntry> topics,
                       std::function<std::string()> helpFileHostPath);

// The topic of Widget: its own, or that of the nearest widget it lies in or window it belongs
// to; empty (the contents) when none of them has one.
std::string HelpTopicOf(const QWidget* widget);

// Opens the topic of Widget in the help window.
void ShowHelpFor(const QWidget* widget);

// A "Help" button for Dialog's row of buttons: it opens the topic that F1 opens in Dialog.
QPushButton* MakeHelpButton(QWidget* dialog);
