#pragma once
// The buttons of the tag notebook's pages: flat 25 by 25 speed buttons that never take the
// focus, laid out left to right on their page.

#include "platform/core/types.h"

class QObject;
class QToolButton;
class QWidget;

// A button on the notebook page Page, after the buttons already there, with the picture named
// after it (or Caption when one is given) and its hint. Disabled until its command is wired.
QToolButton* AddTagButton(QWidget* page, const char* name, const char* hint,
                          const char* caption = nullptr);

// The number a control keeps in its Tag (the tag pair of a tag button, the step of the font
// size spin button); 0 when none was set.
SmallInt TagOf(const QObject* control);
void SetTag(QObject* control, SmallInt tag);
