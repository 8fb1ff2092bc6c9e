#pragma once
// The help viewer and the help file format.
//
// The help file ("ZENDREL.HLP") is plain text, Windows-1252, with lines ending in LF or CR LF:
//
//   ; a comment line (only at the start of a line)
//   @topic <id> <context> <title>
//   A paragraph runs over one or more lines; a blank line ends it.
//   - A line starting with "- " is a list item.
//   A cross-reference is [[id]] (shown as the topic's title) or [[id|shown text]].
//
// <id> is a word of letters, digits, "_" and "-", unique in the file; <context> is the
// topic's context number (0 to 65535, unique), or "-" for none. The topic with the id
// "contents" is the contents topic and must be there. Nothing but comments and blank lines
// may come before the first topic.

#include <QPointer>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

// --- The parsed help file (Qt-free) -----------------------------------------------------------

struct THelpSpan {
  std::string text;
  std::string link;  // the target topic's id; empty for plain text
};

struct THelpParagraph {
  bool item = false;  // a list item
  std::vector<THelpSpan> spans;
};

struct THelpTopic {
  std::string id;
  int context = -1;  // -1: none
  std::string title;
  std::vector<THelpParagraph> body;
};

struct THelpFile {
  std::vector<THelpTopic> topics;  // in file order
  const THelpTopic* Find(std::string_view id) const;
  const THelpTopic* FindContext(int context) const;
};

struct THelpParseResult {
  THelpFile file;
  std::string error;  // empty when the file is sound
  int errorLine = 0;  // 1-based line of the error
  bool ok() const { return error.empty(); }
};

// Parses help file text. A link's shown text defaults to its target's title; a link to a
// topic that does not exist, a duplicate id or context, a malformed topic line, text before
// the first topic or a missing contents topic are errors.
THelpParseResult ParseHelpFile(std::string_view text);

// --- The viewer ----------------------------------------------------------------------------------

// Shows the contents topic of the help file at the host path HelpFileHostPath.
void ShowHelpContents(const std::string& helpFileHostPath);
// Shows the topic of that context number. A file that cannot be read or parsed, or a context
// it does not hold, is reported in a message box and nothing else happens.
void ShowHelpContext(const std::string& helpFileHostPath, int context);
// Shows the topic Id, or the contents when the file holds no such topic. A file that cannot be
// read or parsed is reported in a message box.
void ShowHelpTopic(const std::string& helpFileHostPath, const std::string& id);

class QListWidget;
class QPushButton;
class QTextBrowser;
class QUrl;

// The one help window: the topic list, the topic's text with its cross-references, Back and
// Contents. Created on first use, reused and never modal; it lives until the application ends.
class THelpWindow : public QWidget {
  Q_OBJECT

 public:
  // The window, created on first call.
  static THelpWindow& Instance();
  // The window if it was created; null otherwise.
  static THelpWindow* Existing();

  // Takes a new file and shows its topic Id (which must exist); the history starts afresh.
  void Open(THelpFile file, const std::string& id);
  // Shows topic Id, remembering the topic shown before for Back.
  void Go(const std::string& id);
  void Back();

  const std::string& CurrentId() const { return current_; }
  QTextBrowser& Browser() const { return *text_; }
  QListWidget& TopicList() const { return *list_; }
  QPushButton& BackButton() const { return *back_; }

 private:
  THelpWindow();
  void Show(const std::string& id);
  void LinkClicked(const QUrl& url);

  static QPointer<THelpWindow> instance_;
  THelpFile file_;
  std::string current_;
  std::vector<std::string> history_;
  QListWidget* list_;
  QTextBrowser* text_;
  QPushButton* back_;
  QPushButton* contents_;
};
