// Layout handlers: the lists follow the editor pane's height and the header's first section.
#include <QEvent>
#include <QFrame>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>
#include <charconv>

#include "app/Global.h"
#include "app/Main.h"
#include "app/panelsplitter.h"
#include "platform/core/inifile.h"
#include "platform/ui/guard.h"
#include "platform/ui/header.h"
#include "platform/ui/listbox.h"
#include "platform/ui/memo.h"

namespace {

// Lays out the main window: the left panel takes its width from the header's first section and the
// editor place gets the rest of the client area. The event filter turns resizes of the client area
// and the editor pane into new layouts. The panel width is kept in the ini file and read back
// through a range check.
constexpr const char* kPagesWidth = "Pages Width";

}  // namespace

void TZendrelForm::FormResize() {
  const int h = Memo1->height();  // the left panel's height too: both fill the same band
  const int width = Panel3->width() - 6;
  // Two thirds go to the pages: with h = 300 the page list is 200 high and the link box starts at
  // 205, 93 high, ending 2 pixels above the bottom.
  PageListBox->setGeometry(3, 0, width, (h / 3) * 2);
  const int linkTop = PageListBox->y() + PageListBox->height() + 5;
  LinkBox->setGeometry(3, linkTop, width, h - PageListBox->height() - 7);
}

// The left panel takes the first section's width; the second section's border thus moves
// nothing.
void TZendrelForm::Header1Sized(int, int) {
  FitPanelToHeader();
  pagesWidthSave_->start();
}

void TZendrelForm::FitPanelToHeader() {
  Panel3->resize(Header1->SectionWidth(0), Panel3->height());
  PageListBox->resize(Panel3->width() - 6, PageListBox->height());
  LinkBox->resize(Panel3->width() - 6, LinkBox->height());
  // Comes after the panel's resize, because it reads the panel's width to place the editor and
  // splitter.
  PlaceClientViews();
}

void TZendrelForm::SetPagesWidth(int width) {
  Header1->SetSectionWidth(0, std::max(width, 0));
  FitPanelToHeader();
}

void TZendrelForm::SavePagesWidth() {
  pagesWidthSave_->stop();
  if (Global) Global->IniFile->WriteInteger("Main", kPagesWidth, Header1->SectionWidth(0));
}

void TZendrelForm::RestorePagesWidth() {
  const ShortString kept = Global->IniFile->ReadString("Main", kPagesWidth, "");
  int width = -1;
  const auto [end, ec] =
      std::from_chars(kept.view().data(), kept.view().data() + kept.size(), width);
  // The whole entry must be a number from 0 to 4000: "250" passes, "250px" leaves text unread and
  // is refused, and an empty entry fails to parse.
  if (ec == std::errc() && end == kept.view().data() + kept.size() && width >= 0 && width <= 4000)
    SetPagesWidth(width);
}

void TZendrelForm::PlaceClientViews() {
  const int w = Panel3->width();
  const int h = ClientArea->height();
  Panel3->setGeometry(0, 0, w, h);
  EditorPlace->setGeometry(w, 0, std::max(0, ClientArea->width() - w), h);
  Splitter1->PlaceAt(w, h);
}

void TZendrelForm::TabSet1Change(int newTab) {
  Notebook1->setCurrentIndex(newTab);
}

bool TZendrelForm::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Resize) {
    if (watched == ClientArea) Guarded([this] { PlaceClientViews(); });
    if (watched == Memo1) Guarded([this] { FormResize(); });
  }
  return QMainWindow::eventFilter(watched, e);
}
