#include "markup/Backgrd.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "markup/dlgparts.h"
#include "platform/ui/frame.h"
#include "platform/ui/guard.h"
#include "text/paths.h"

namespace {

QColor ColorOf(TColorRef c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

}  // namespace

TBackDlg::TBackDlg(QWidget* parent)
    : QDialog(parent),
      ImgSrc(MakeTextBox(this, "ImgSrc")),
      FileBtn(MakeBrowseButton(this, "FileBtn")),
      BBtn(MakeButton(this, "BBtn", QStringLiteral("B&ackground"))),
      TBtn(MakeButton(this, "TBtn", QStringLiteral("&Text"))),
      LBtn(MakeButton(this, "LBtn", QStringLiteral("&Links"))),
      Panel1(new QFrame(this)),
      TxtLbl(new QLabel(QStringLiteral("This is normal text"), Panel1)),
      LnkLbl(new QLabel(QStringLiteral("This is a link"), Panel1)),
      BitBtn2(MakeButton(this, "BitBtn2", QStringLiteral("&Default"))) {
  setObjectName(QStringLiteral("BackDlg"));
  setWindowTitle(QStringLiteral("Background"));
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setAutoFillBackground(true);
  auto* sample = new QVBoxLayout(Panel1);
  for (QLabel* l : {TxtLbl, LnkLbl}) {
    l->setAutoFillBackground(true);
    sample->addWidget(l);
  }
  QFont underlined = LnkLbl->font();
  underlined.setUnderline(true);
  LnkLbl->setFont(underlined);

  auto* grid = new QGridLayout;
  grid->addWidget(MakeLabel(this, QStringLiteral("Background &Image File:"), ImgSrc), 0, 0, 1, 3);
  grid->addWidget(ImgSrc, 1, 0, 1, 2);
  grid->addWidget(FileBtn, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Colors"), this), 2, 0, 1, 3);
  grid->addWidget(BBtn, 3, 0);
  grid->addWidget(TBtn, 3, 1);
  grid->addWidget(LBtn, 3, 2);
  grid->addWidget(new QLabel(QStringLiteral("Sample:"), this), 4, 0, 1, 3);
  grid->addWidget(Panel1, 5, 0, 1, 3);
  grid->addWidget(BitBtn2, 6, 0);
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  AddOkCancel(*this, *column, OKBtn, CancelBtn, false);
  OKBtn->setDefault(true);
  SetDialogFrame(*this);
  SetUpImageFileDialog(ImgFileDlg);
  connect(FileBtn, &QPushButton::clicked, this, Guard([this] { FileBtnClick(); }));
  connect(BBtn, &QPushButton::clicked, this, Guard([this] { BBtnClick(); }));
  connect(TBtn, &QPushButton::clicked, this, Guard([this] { TBtnClick(); }));
  connect(LBtn, &QPushButton::clicked, this, Guard([this] { LBtnClick(); }));
  connect(BitBtn2, &QPushButton::clicked, this, [this] { SetDefaultColors(); });
  connect(OKBtn, &QPushButton::clicked, this, Guard([this] { OKBtnClick(); }));
  PaintSample();
}

TBackDlg::~TBackDlg() = default;

void TBackDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

void TBackDlg::FormShow() {
  SetDefaultColors();
  ImgSrc->clear();
  ImgSrc->setFocus(Qt::OtherFocusReason);
}

void TBackDlg::SetDefaultColors() {
  TextColor = kBlack;
  LinkColor = kBlue;
  BackColor = kSilver;
  PaintSample();
}

void TBackDlg::PaintSample() {
  QPalette panel = Panel1->palette();
  panel.setColor(QPalette::Window, ColorOf(BackColor));
  Panel1->setPalette(panel);
  const std::pair<QLabel*, TColorRef> labels[] = {{TxtLbl, TextColor}, {LnkLbl, LinkColor}};
  for (const auto& [label, color] : labels) {
    QPalette p = label->palette();
    p.setColor(QPalette::Window, ColorOf(BackColor));
    p.setColor(QPalette::WindowText, ColorOf(color));
    label->setPalette(p);
  }
}

void TBackDlg::FileBtnClick() {
  if (ImgFileDlg.Execute()) SetBoxText(*ImgSrc, MakeLinkPath(PageFile, ImgFileDlg.FileName));
}

void TBackDlg::BBtnClick() {
  if (!ColorDlg.Execute()) return;
  BackColor = ColorDlg.Color;
  PaintSample();
}

void TBackDlg::TBtnClick() {
  if (!ColorDlg.Execute()) return;
  TextColor = ColorDlg.Color;
  PaintSample();
}

void TBackDlg::LBtnClick() {
  if (!ColorDlg.Execute()) return;
  LinkColor = ColorDlg.Color;
  PaintSample();
}

void TBackDlg::OKBtnClick() {
  TBackgroundOptions background;
  background.image = LinkFromFileBox(PageFile, BoxText(*ImgSrc));
  background.text = TextColor;
  background.link = LinkColor;
  background.back = BackColor;
  BodyTag = BuildBodyTag(background);
  accept();
}
