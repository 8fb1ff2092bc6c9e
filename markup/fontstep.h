#pragma once
// The font size step of the "Font" page: 1 to 5, wrapping around, shown on the two font
// size buttons.

#include "platform/core/types.h"

class QToolButton;

// The Tags of the font size buttons FontL and FontS: no tag pair, their tag is built from the
// step.
inline constexpr SmallInt kLargerFontTag = 151;
inline constexpr SmallInt kSmallerFontTag = 152;

// Step + Delta (1 or -1), where a step above 5 becomes 1 and one below 1 becomes 5.
int NextFontStep(int step, int delta);

// Captions "+" and the en dash (Windows-1252 byte 150), each followed by Step.
void ShowFontStep(QToolButton& larger, QToolButton& smaller, int step);
