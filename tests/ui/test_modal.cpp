// The modal driver: common dialogs and boxes through the script, forms run modally, the find and
// replace dialogs, and the real Qt driver once for a box and a file dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/core/errors.h"
#include "platform/core/msgbox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/finddlg.h"
#include "platform/ui/guard.h"
#include "tests/support/testdrive.h"
#include "tests/uisupport/realmodal.h"
#include "tests/uisupport/scripted.h"

TEST(Modal, OpenDialogHandsOverTheRequestAndGivesADosPath) {
  TTestDrive drive;
  TOpenDialog dlg;
  dlg.Title = "Load Project";
  dlg.Filter = "Zendrel Project|*.zpj";
  dlg.DefaultExt = "zpj";
  dlg.FileName = "*.zpj";
  dlg.Options = ofHideReadOnly | ofPathMustExist | ofCreatePrompt | ofShareAware;
  drive.Write("Web/Site.zpj", "1\r\n");
  Script().PickFile("D:\\WEB\\SITE.ZPJ");
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FileName, "D:\\Web\\Site.zpj");  // as the host spells it
  ASSERT_EQ(Script().asked.size(), 1u);
  const TFileRequest& r = Script().asked[0].file;
  EXPECT_FALSE(r.save);
  EXPECT_EQ(r.title, "Load Project");
  EXPECT_EQ(r.filter, "Zendrel Project|*.zpj");
  EXPECT_EQ(r.defaultExt, "zpj");
  EXPECT_EQ(r.fileName, "*.zpj");
  EXPECT_EQ(r.options, dlg.Options);

  Script().CancelFile();
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ(dlg.FileName, "D:\\Web\\Site.zpj");

  TSaveDialog save;
  Script().PickFile("D:\\NEW.ZPJ");
  ASSERT_TRUE(save.Execute());
  EXPECT_TRUE(Script().asked.back().file.save);
  EXPECT_EQ(save.FileName, "D:\\NEW.ZPJ");
}

TEST(Modal, HostNameWithoutDosPathIsRefused) {
  TTestDrive drive;
  TOpenDialog dlg;
  dlg.FileName = "keep";
  const std::string bad = drive.Host("a|b.htm").string();
  Script().PickHostFile(bad);
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ(dlg.FileName, "keep");
  ASSERT_EQ(Script().Messages(),
            std::vector<std::string>{std::string(kNoDosPathText) + "\r\n" + bad});
}

TEST(Modal, ColourDialogOffersTheLastColourAndKeepsItOnCancel) {
  TColorDialog dlg;
  dlg.Color = 0x00C0C0C0;
  Script().PickColor(0x00FF0000);
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.Color, 0x00FF0000u);
  Script().CancelColor();
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ(dlg.Color, 0x00FF0000u);
  EXPECT_EQ(Script().asked[0].color, 0x00C0C0C0u);
  EXPECT_EQ(Script().asked[1].color, 0x00FF0000u);
}

TEST(Modal, CoreMessagesAndBeepGoThroughTheDriver) {
  SetApplicationTitle("Zendrel");
  Script().Answer(TMsgResult::No);
  EXPECT_EQ(MessageBox(TMsgKind::Confirm, TMsgButtons::YesNoCancel, "Save changes?"),
            TMsgResult::No);
  Beep();
  ASSERT_EQ(Script().asked.size(), 1u);
  EXPECT_EQ(Script().asked[0].buttons, TMsgButtons::YesNoCancel);
  EXPECT_EQ(Script().beeps, 1);
}

TEST(Modal, FormRunIsScriptedAndGivesOkOrCancel) {
  QDialog form;
  form.setObjectName("UserDlg");
  auto* edit = new QLineEdit(&form);
  bool shownWhenScripted = false;
  Script().RunForm("UserDlg", [&](QDialog& f) {
    shownWhenScripted = f.isVisible();
    edit->setText("Ann");
    f.accept();
  });
  EXPECT_TRUE(ShowModal(form));
  EXPECT_TRUE(shownWhenScripted);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(edit->text(), "Ann");
  Script().RunForm("UserDlg", nullptr);
  EXPECT_FALSE(ShowModal(form));
}

TEST(Modal, FindAndReplaceDialogsCallTheirHandlers) {
  TReplaceDialog dlg;
  std::vector<std::string> calls;
  dlg.OnFind = [&] { calls.push_back("find " + dlg.FindText()); };
  dlg.OnReplace = [&] { calls.push_back("replace " + dlg.ReplaceText()); };
  dlg.OnReplaceAll = [&] { calls.push_back("all"); };
  dlg.Execute();
  ASSERT_EQ(Script().asked.size(), 1u);
  EXPECT_EQ(Script().asked[0].kind, TAskKind::Modeless);
  EXPECT_TRUE(dlg.isVisible());
  for (QPushButton* b : dlg.findChildren<QPushButton*>())  // nothing to find yet
    EXPECT_EQ(b->isEnabled(), b->text() == "Cancel") << b->text().toStdString();
  dlg.SetFindText("abc\xE9");
  dlg.SetReplaceText("x");
  for (QPushButton* b : dlg.findChildren<QPushButton*>())
    if (b->text() != "Cancel") QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_EQ(calls, (std::vector<std::string>{"find abc\xE9", "replace x", "all"}));
  dlg.OnFind = [] { throw EZenError("boom"); };
  dlg.ClickFindNext();
  EXPECT_EQ(Script().Messages(), std::vector<std::string>{"boom"});
}

// The real driver, answered the way a user would, through calls on the open window.
TEST(QtModal, RealMessageBoxAndFileDialog) {
  TTestDrive drive;
  drive.Write("PAGES/A.HTM", "x");
  TQtModalDriver real;
  WhenModalOpens([](QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(real.Message(TMsgKind::Confirm, TMsgButtons::YesNo, "Exit?"), TMsgResult::No);

  TFileRequest r;
  r.title = "Load Page";
  r.filter = "HTML|*.htm;*.html|All|*.*";
  r.initialDir = "D:\\PAGES";
  std::string title;
  QStringList filters;
  WhenModalOpens([&](QWidget* w) {
    auto* dlg = qobject_cast<QFileDialog*>(w);
    if (!dlg) return;
    title = dlg->windowTitle().toStdString();
    filters = dlg->nameFilters();
    ChooseInFileDialog(*dlg, "A.HTM");
  });
  const std::optional<std::string> chosen = real.ChooseFile(r);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, drive.Host("PAGES/A.HTM").string());
  EXPECT_EQ(title, "Load Page");
  EXPECT_EQ(filters, (QStringList{"HTML (*.htm *.html)", "All (*.*)"}));
}

// The question about a file changed on disk: its three buttons by their access keys, Cancel
// for Enter, Escape and the close box, so that no key pressed on writes or drops anything.
TEST(QtModal, KeepOrTakeQuestionAnswersByItsButtons) {
  TQtModalDriver real;
  const struct {
    std::function<void(QMessageBox&)> answer;
    TMsgResult result;
  } cases[] = {
      {[](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_K, Qt::AltModifier); },
       TMsgResult::KeepMine},
      {[](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_T, Qt::AltModifier); },
       TMsgResult::TakeTheirs},
      {[](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, TMsgResult::Cancel},
      {[](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, TMsgResult::Cancel},
      {[](QMessageBox& b) { b.close(); }, TMsgResult::Cancel},
  };
  for (const auto& c : cases) {
    QStringList buttons;
    QString text;
    WhenModalOpens([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box) return;
      text = box->text();
      for (QAbstractButton* b : box->buttons()) buttons << b->text();
      QMetaObject::invokeMethod(
          box, [box, &c] { c.answer(*box); }, Qt::QueuedConnection);
    });
    EXPECT_EQ(real.Message(TMsgKind::Warning, TMsgButtons::KeepTakeCancel,
                           "D:\\WEB\\A.HTM\r\nchanged on disk"),
              c.result);
    EXPECT_EQ(text, QStringLiteral("D:\\WEB\\A.HTM\nchanged on disk"));
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"&Keep Mine", "&Take Theirs", "Cancel"}));
  }
}
