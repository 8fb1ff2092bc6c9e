/*
 * Steps the font size around a ring of 1 to 5 and shows it on both buttons.
 */
#include "markup/fontstep.h"

#include <QToolButton>
#include <string>

#include "platform/ui/ansi.h"

int NextFontStep(int step, int delta) {
  const int next = step + delta;
  // From 5 a step up gives 6, hence 1; from 1 a step down gives 0, hence 5.
  if (next > 5) return 1;
  if (next < 1) return 5;
  return next;
}

void ShowFontStep(QToolButton& larger, QToolButton& smaller, int step) {
  const std::string n = std::to_string(step);
  larger.setText(FromAnsi("+" + n));
  // Byte 96 is the en dash in Windows-1252.
  smaller.setText(FromAnsi("\x96" + n));
}
