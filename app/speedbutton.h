#pragma once
// The program's speed buttons: flat, 25 by 25, the picture named after the button, a hint, and
// never taking the focus. Each stays disabled until its command is wired.

class QToolButton;
class QWidget;

QToolButton* MakeSpeedButton(QWidget* parent, const char* name, const char* hint);
