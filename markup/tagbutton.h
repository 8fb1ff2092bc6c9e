#pragma once
// The buttons of the tag notebook's pages: flat 25 by 25 speed buttons that never take the
// focus, laid out left to right on their page.

class QToolButton;
class QWidget;

// A button on the notebook page Page, after the buttons already there, with the picture named
// after it (or Caption when one is given) and its hint. Disabled until its command is wired.
QToolButton* AddTagButton(QWidget* page, const char* name, const char* hint,
                          const char* caption = nullptr);
