#pragma once
// The help viewer: the help file's topics (platform/ui/helpindex.h) rendered by Qt's own
// Markdown support, with a contents tree, links between topics and to their sections, Back and
// Forward, and Find across the whole help.

#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/ui/helpindex.h"

// Shows the contents (the first topic) of the help file at the host path HelpFileHostPath.
void ShowHelpContents(const std::string& helpFileHostPath);
// Shows the topic of that context number. A file that cannot be read or holds no topic, or a
// context it does not hold, is reported in a message box and nothing else happens.
void ShowHelpContext(const std::string& helpFileHostPath, int context);
// Shows the topic or section Id, or the contents when the file holds no such heading. A file
// that cannot be read or holds no topic is reported in a message box.
void ShowHelpTopic(const std::string& helpFileHostPath, const std::string& id);

class QLabel;
class QLineEdit;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QUrl;

// The one help window. Created on first use, reused and never modal; it lives until the
// application ends. Showing the same help file again keeps the history.
class THelpWindow : public QWidget {
  Q_OBJECT

 public:
  // The window, created on first call.
  static THelpWindow& Instance();
  // The window if it was created; null otherwise.
  static THelpWindow* Existing();

  // Takes the help file's text; when it differs from the text shown, its topics replace the
  // old ones and the history starts afresh. False when the text holds no topic.
  bool Open(std::string text);
  // Shows the topic or section Id, remembering the place shown before for Back; false when
  // the file holds no such heading.
  bool Go(const std::string& id);
  void Back();
  void Forward();
  // Opens the find bar with the focus in its text box.
  void ShowFind();
  // Selects the next (or the previous) occurrence of the find text, ignoring case: in the topic
  // shown from the selection on, then in the topics after it (or before it), round to the
  // topic shown. False, with "Not found" beside the box, when the help holds none.
  bool FindNext(bool backwards = false);

  // The id last gone to (a topic's or a section's), and the id of the topic shown.
  const std::string& CurrentId() const { return currentId_; }
  std::string CurrentTopic() const;
  const THelpIndex& Index() const { return index_; }

  QTextBrowser& Browser() const { return *text_; }
  QTreeWidget& TopicTree() const { return *tree_; }
  QToolButton& BackButton() const { return *back_; }
  QToolButton& ForwardButton() const { return *forward_; }
  QWidget& FindBar() const { return *findBar_; }
  QLineEdit& FindEdit() const { return *findEdit_; }
  QLabel& FindStatus() const { return *findStatus_; }

  // Scrolls to the section shown again, once the window has its final size.
  void ScrollToCurrent();

 private:
  struct TPlace {
    std::string id;
    int scroll = -1;  // the scroll position to come back to; -1: the heading's
  };

  THelpWindow();
  QWidget* MakeButtons();
  QWidget* MakeFindBar();
  void FillTree();
  void Show(const TPlace& place);
  void ShowTopic(std::size_t topic);
  void NameHeadings(const THelpTopic& topic);
  void SelectInTree(const std::string& id);
  void LinkClicked(const QUrl& url);
  TPlace Here() const;
  std::size_t TopicNumber(const std::string& id) const;
  const QString& PlainText(std::size_t topic);
  bool FindIn(std::size_t topic, const QString& what, bool backwards, bool fromEdge);
  void Escape();

  static QPointer<THelpWindow> instance_;
  std::string source_;  // the help file's text shown
  THelpIndex index_;
  std::vector<QString> plain_;  // each topic's text as shown, for Find; empty until needed
  std::size_t shown_ = 0;       // the topic in the browser
  bool anyShown_ = false;
  std::string currentId_;
  std::vector<TPlace> backStack_, forwardStack_;
  QToolButton* contents_;
  QToolButton* back_;
  QToolButton* forward_;
  QToolButton* find_;
  QTreeWidget* tree_;
  QTextBrowser* text_;
  QWidget* findBar_ = nullptr;  // the find bar's parts, made by MakeFindBar
  QLineEdit* findEdit_ = nullptr;
  QLabel* findStatus_ = nullptr;
};
