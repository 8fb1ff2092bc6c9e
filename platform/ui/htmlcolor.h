#pragma once
// THtmlHighlighter: colours the editor pane's HTML. Tag names, attribute names, attribute
// values, comments, entities and declarations each take a colour derived from the palette (the
// link colour's hue turned round the wheel, light on a dark base and dark on a light one), so
// the text reads in light and dark themes. Comments, tags and quoted values may run over
// several lines.

#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <vector>

class QPalette;
class QTextDocument;

class THtmlHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  // Colours Document (a child of it) with colours from Palette.
  THtmlHighlighter(QTextDocument* document, const QPalette& palette);

  // Derives the colours from Palette; colours the text again when they changed.
  void TakePalette(const QPalette& palette);

  enum TRole { Tag, AttrName, AttrValue, Comment, Entity, Declaration, RoleCount };
  const QTextCharFormat& Format(TRole role) const { return formats_[role]; }

 protected:
  void highlightBlock(const QString& text) override;

 private:
  // Each colours from I on and gives where the next one starts; they may change the state.
  qsizetype InText(const QString& text, qsizetype i, int& state);
  qsizetype InTag(const QString& text, qsizetype i, int& state);
  qsizetype Until(const QString& text, qsizetype i, QStringView end, TRole role, int& state,
                  int after);

  std::vector<QColor> Colours() const;

  QTextCharFormat formats_[RoleCount];
};
