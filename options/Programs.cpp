/*
 * Lets the user type or browse for the three external programs: editor, viewer and PubWiz. Each
 * showing fills the fields from Global, and only OK writes them back, so closing the dialog any
 * other way changes nothing. The three Browse buttons share one file dialog, whose file name and
 * start folder therefore carry over from one browse to the next unless they are reset.
 */
#include "options/Programs.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "app/Global.h"
#include "platform/core/dospath.h"
#include "platform/ui/ansi.h"
#include "platform/ui/execute.h"
#include "platform/ui/frame.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpkey.h"

namespace {

// Qt makes push buttons in a dialog auto-default, so Enter could press a Browse or Help button
// that has the focus. Turning that off leaves Enter to OK, which the constructor makes the
// default.
QPushButton* MakeButton(const char* name, const char* caption, QWidget* parent) {
  auto* b = new QPushButton(QString::fromLatin1(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

QLineEdit* MakeEdit(const char* name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setFixedWidth(305);
  return e;
}

}  // namespace

TProgramsDlg::TProgramsDlg(QWidget* parent)
    : QDialog(parent),
      Label1(new QLabel(QStringLiteral("HTML &Editor"), this)),
      EditorName(MakeEdit("EditorName", this)),
      bro_Editor(MakeButton("bro_Editor", "Browse...", this)),
      Label2(new QLabel(QStringLiteral("HTML &Viewer"), this)),
      ViewerName(MakeEdit("ViewerName", this)),
      bro_Viewer(MakeButton("bro_Viewer", "Browse...", this)),
      Label3(new QLabel(QStringLiteral("&PubWiz"), this)),
      PubWizName(MakeEdit("PubWizName", this)),
      bro_PubWiz(MakeButton("bro_PubWiz", "Browse...", this)),
      OKBtn(MakeButton("OKBtn", "OK", this)),
      HelpBtn(MakeButton("HelpBtn", "&Help", this)) {
  setObjectName(QStringLiteral("ProgramsDlg"));
  setWindowTitle(QStringLiteral("Programs"));
  SetDialogFrame(*this);
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setFixedSize(420, 374);
  SelExeDlg.Title = "Select Program ";
  // Programs of this host have no extension to filter on.
  SelExeDlg.Filter = "Programs|*";
  SelExeDlg.Options = ofFileMustExist;

  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(4);
  // Each program takes three grid rows: its label, its field with the Browse button, and an empty
  // row at least 28 pixels high as a gap. The editor thus has rows 0 to 2, the viewer 3 to 5 and
  // PubWiz 6 to 8.
  int row = 0;
  for (auto [label, edit, browse] :
       {std::tuple{Label1, EditorName, bro_Editor}, std::tuple{Label2, ViewerName, bro_Viewer},
        std::tuple{Label3, PubWizName, bro_PubWiz}}) {
    // Makes the label's "&" shortcut move the focus to its field.
    label->setBuddy(edit);
    grid->addWidget(label, row++, 0, 1, 2);
    grid->addWidget(edit, row, 0);
    grid->addWidget(browse, row++, 1);
    grid->setRowMinimumHeight(row++, 28);
    setTabOrder(edit, browse);
  }
  OKBtn->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  OKBtn->setDefault(true);
  HelpBtn->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(HelpBtn);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->addLayout(grid);
  column->addStretch();
  column->addLayout(buttons);
  // The loop above linked each field to its own Browse button; these calls join those pairs into
  // one chain that ends at OK and Help.
  setTabOrder(bro_Editor, ViewerName);
  setTabOrder(bro_Viewer, PubWizName);
  setTabOrder(bro_PubWiz, OKBtn);
  setTabOrder(OKBtn, HelpBtn);

  connect(bro_Editor, &QPushButton::clicked, this, Guard([this] { bro_EditorClick(); }));
  connect(bro_Viewer, &QPushButton::clicked, this, Guard([this] { bro_ViewerClick(); }));
  connect(bro_PubWiz, &QPushButton::clicked, this, Guard([this] { bro_PubWizClick(); }));
  connect(OKBtn, &QPushButton::clicked, this, Guard([this] { OKBtnClick(); }));
  connect(HelpBtn, &QPushButton::clicked, this, Guard([this] { HelpBtnClick(); }));
}

TProgramsDlg::~TProgramsDlg() = default;

// Runs at each showing, so the fields are filled afresh and text left from a cancelled showing
// does not come back.
void TProgramsDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  CentreOnScreen(*this);
  Guarded([this] { FormShow(); });
}

void TProgramsDlg::FormShow() {
  EditorName->setText(FromAnsi(Global->HtmlEditor->GetProgramName()));
  ViewerName->setText(FromAnsi(Global->PageViewer->GetProgramName()));
  PubWizName->setText(FromAnsi(Global->PubWiz->GetProgramName()));
  activateWindow();
  EditorName->setFocus(Qt::OtherFocusReason);
}

// A cancelled browse leaves the field as it was.
void TProgramsDlg::Browse(QLineEdit& edit) {
  if (SelExeDlg.Execute()) edit.setText(FromAnsi(SelExeDlg.FileName));
}

void TProgramsDlg::bro_EditorClick() {
  Browse(*EditorName);
}

void TProgramsDlg::bro_ViewerClick() {
  Browse(*ViewerName);
}

// A field that already has text browses like the other two. An empty one starts in the program
// folder with no file name preset.
void TProgramsDlg::bro_PubWizClick() {
  if (!PubWizName->text().isEmpty()) return Browse(*PubWizName);
  // Only this browse starts in the program folder; the shared dialog's last choice stays for
  // the other two when it is cancelled.
  const ShortString last = SelExeDlg.FileName;
  SelExeDlg.FileName.clear();
  SelExeDlg.InitialDir = Global->ProgramDir;
  const bool chosen = SelExeDlg.Execute();
  // Cleared whether or not a file was chosen, or the next editor or viewer browse would start in
  // the program folder too.
  SelExeDlg.InitialDir.clear();
  if (chosen)
    PubWizName->setText(FromAnsi(SelExeDlg.FileName));
  else
    SelExeDlg.FileName = last;
}

// The names are stored before the dialog closes, so if storing them throws, accept is not reached
// and the dialog stays open with what was typed.
void TProgramsDlg::OKBtnClick() {
  Global->SetPrograms(ToAnsi(EditorName->text()), ToAnsi(ViewerName->text()),
                      ToAnsi(PubWizName->text()));
  accept();
}

// The dialog's own topic, the one F1 opens too.
void TProgramsDlg::HelpBtnClick() {
  ShowHelpFor(this);
}
