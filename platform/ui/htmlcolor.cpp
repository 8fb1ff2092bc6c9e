/*
 * Colours HTML source line by line, in colours worked out from the palette. highlightBlock takes
 * up the state in which the line before ended and lets Until, InText or InTag consume one stretch
 * at a time; each returns where to go on and changes the state when a construct begins or ends.
 * The state left at the end is stored with the line, so a comment, tag or quoted value can run
 * over several lines. TakePalette fills formats_, which the others read, so the constructor calls
 * it first.
 */
#include "platform/ui/htmlcolor.h"

#include <QPalette>
#include <QTextDocument>

namespace {

// The state a line ends in, carried to the next line.
enum TState : int { kText = 0, kComment, kDeclaration, kTag, kDoubleQuoted, kSingleQuoted };

// An "&" whose ";" is more than this many characters away stays plain text.
constexpr qsizetype kMaxEntity = 32;

bool IsSpace(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\f');
}

bool IsNameChar(QChar c) {
  return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char(':') ||
         c == QLatin1Char('_') || c == QLatin1Char('.');
}

// Hues run round a circle from 0 to 1, so the whole part is dropped: 0.6 + 0.75 = 1.35 becomes
// 0.35. The hue must not be negative. The lightness is high on a dark background and low on a
// light one.
QColor Hued(double hue, bool dark) {
  hue -= static_cast<int>(hue);
  return QColor::fromHslF(static_cast<float>(hue), 0.75f, dark ? 0.72f : 0.36f);
}

}  // namespace

THtmlHighlighter::THtmlHighlighter(QTextDocument* document, const QPalette& palette)
    : QSyntaxHighlighter(document) {
  TakePalette(palette);
}

std::vector<QColor> THtmlHighlighter::Colours() const {
  std::vector<QColor> c;
  for (const QTextCharFormat& f : formats_) c.push_back(f.foreground().color());
  return c;
}

void THtmlHighlighter::TakePalette(const QPalette& palette) {
  const std::vector<QColor> before = Colours();
  // The pane's own text colour is not used: it changes while a page is hidden for a change.
  const QColor base = palette.color(QPalette::Base);
  const QColor text = palette.color(QPalette::PlaceholderText);
  const bool dark = base.lightnessF() < 0.5f;
  const float linkHue = palette.color(QPalette::Link).hslHueF();
  const double hue = linkHue < 0 ? 0.6 : linkHue;  // an achromatic link colour: blue
  formats_[Tag].setForeground(Hued(hue, dark));
  formats_[Declaration].setForeground(Hued(hue, dark));
  formats_[Declaration].setFontWeight(QFont::Bold);
  formats_[AttrName].setForeground(Hued(hue + 0.5, dark));
  formats_[AttrValue].setForeground(Hued(hue + 0.75, dark));
  formats_[Entity].setForeground(Hued(hue + 0.2, dark));
  // Three parts of a to one of b: text 200 on base 40 gives (600 + 40) / 4 = 160, a little nearer
  // the background.
  const auto mix = [&](int a, int b) { return (a * 3 + b) / 4; };
  formats_[Comment].setForeground(QColor(
      mix(text.red(), base.red()), mix(text.green(), base.green()), mix(text.blue(), base.blue())));
  formats_[Comment].setFontItalic(true);
  // Colouring the whole document again is costly, so it is done only on a change. Comparing
  // colours is enough, as weight and italics are the same on each call.
  if (before != Colours()) rehighlight();
}

void THtmlHighlighter::highlightBlock(const QString& text) {
  // The first line has -1 before it, which becomes kText.
  int state = std::max(previousBlockState(), 0);
  // Each step must return an index beyond i, or the loop would not end. An empty line skips the
  // loop and passes its state on.
  for (qsizetype i = 0; i < text.size();) {
    switch (state) {
      case kComment:
        i = Until(text, i, u"-->", Comment, state, kText);
        break;
      case kDeclaration:
        i = Until(text, i, u">", Declaration, state, kText);
        break;
      case kDoubleQuoted:
        i = Until(text, i, u"\"", AttrValue, state, kTag);
        break;
      case kSingleQuoted:
        i = Until(text, i, u"'", AttrValue, state, kTag);
        break;
      case kTag:
        i = InTag(text, i, state);
        break;
      default:
        i = InText(text, i, state);
        break;
    }
  }
  // When this differs from the value stored before, Qt goes on to colour the next line again, so
  // an opened comment spreads downwards.
  setCurrentBlockState(state);
}

// Colours up to and including End (or the rest of the line) in Role; after End the state is
// After.
qsizetype THtmlHighlighter::Until(const QString& text, qsizetype i, QStringView end, TRole role,
                                  int& state, int after) {
  // For the rest of a double-quoted value, x y" id, the quote is at 3, so four characters are
  // coloured and the state returns to kTag.
  const qsizetype j = text.indexOf(end, i);
  const qsizetype stop = j < 0 ? text.size() : j + end.size();
  setFormat(static_cast<int>(i), static_cast<int>(stop - i), formats_[role]);
  if (j >= 0) state = after;
  return stop;
}

qsizetype THtmlHighlighter::InText(const QString& text, qsizetype i, int& state) {
  qsizetype j = i;
  while (j < text.size() && text[j] != QLatin1Char('<') && text[j] != QLatin1Char('&')) ++j;
  if (j == text.size()) return j;
  const qsizetype n = text.size();
  if (text[j] == QLatin1Char('&')) {
    qsizetype k = j + 1;
    if (k < n && text[k] == QLatin1Char('#')) ++k;
    while (k < n && k - j < kMaxEntity && text[k].isLetterOrNumber()) ++k;
    // In "&#39;" k stops at the ";" at 4 and five characters are coloured. In "a && b" nothing
    // stands between "&" and the next character that is no letter or digit, so it stays text.
    if (k < n && text[k] == QLatin1Char(';') && k > j + 1) {
      setFormat(static_cast<int>(j), static_cast<int>(k + 1 - j), formats_[Entity]);
      return k + 1;
    }
    return j + 1;
  }
  // Must be tested before the declaration below, since "<!--" also begins with "<!".
  if (QStringView(text).mid(j, 4) == u"<!--") {
    setFormat(static_cast<int>(j), 4, formats_[Comment]);
    state = kComment;
    return j + 4;
  }
  // Null at the end of the line; like the blank in "a < b", it leaves the "<" as plain text.
  const QChar next = j + 1 < n ? text[j + 1] : QChar();
  if (next == QLatin1Char('!') || next == QLatin1Char('?')) {
    setFormat(static_cast<int>(j), 2, formats_[Declaration]);
    state = kDeclaration;
    return j + 2;
  }
  if (!next.isLetter() && next != QLatin1Char('/')) return j + 1;
  qsizetype k = next == QLatin1Char('/') ? j + 2 : j + 1;
  while (k < n && IsNameChar(text[k])) ++k;
  // For "</p>" this colours "</p"; the ">" is left to InTag.
  setFormat(static_cast<int>(j), static_cast<int>(k - j), formats_[Tag]);
  state = kTag;
  return k;
}

qsizetype THtmlHighlighter::InTag(const QString& text, qsizetype i, int& state) {
  const qsizetype n = text.size();
  while (i < n && IsSpace(text[i])) ++i;
  // The state stays kTag, so the attributes go on in the next line.
  if (i == n) return i;
  const QChar c = text[i];
  if (c == QLatin1Char('>') || (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == '>')) {
    const int len = c == QLatin1Char('>') ? 1 : 2;
    setFormat(static_cast<int>(i), len, formats_[Tag]);
    state = kText;
    return i + len;
  }
  if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
    setFormat(static_cast<int>(i), 1, formats_[AttrValue]);
    state = c == QLatin1Char('"') ? kDoubleQuoted : kSingleQuoted;
    return i + 1;
  }
  if (c == QLatin1Char('=')) {
    qsizetype j = i + 1;
    while (j < n && IsSpace(text[j])) ++j;
    // An unquoted value: in "width=50>" it runs from 6 to 8. Before a quote it is empty, and the
    // quote is left to the next call.
    qsizetype k = j;
    while (k < n && !IsSpace(text[k]) && text[k] != QLatin1Char('>') &&
           text[k] != QLatin1Char('"') && text[k] != QLatin1Char('\''))
      ++k;
    setFormat(static_cast<int>(j), static_cast<int>(k - j), formats_[AttrValue]);
    return k > j ? k : j;
  }
  qsizetype k = i;
  // A "/" ends the name only when ">" follows, so that "/>" is coloured as the tag's end.
  while (k < n && !IsSpace(text[k]) && text[k] != QLatin1Char('=') && text[k] != QLatin1Char('>') &&
         !(text[k] == QLatin1Char('/') && k + 1 < n && text[k + 1] == QLatin1Char('>')))
    ++k;
  if (k == i) ++k;
  setFormat(static_cast<int>(i), static_cast<int>(k - i), formats_[AttrName]);
  return k;
}
