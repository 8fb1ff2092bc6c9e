// F1 and the Help buttons through the real window and the shipped help file: every entry of
// the program's table leads to a heading; each part of the main window, each menu item and
// each dialog opens its own topic; over a real modal dialog the help window can be read.
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/Global.h"
#include "app/HelpTopics.h"
#include "app/LinkReport.h"
#include "markup/Backgrd.h"
#include "markup/Line2.h"
#include "markup/List.h"
#include "markup/Tag_hr.h"
#include "markup/Tag_img.h"
#include "markup/Tag_int.h"
#include "options/Programs.h"
#include "options/Userdlg.h"
#include "platform/ui/finddlg.h"
#include "platform/ui/helpviewer.h"
#include "publish/Proinfo.h"
#include "tests/app/appfixture.h"
#include "tests/uisupport/realmodal.h"

namespace {

std::string ShippedHelpText() {
  std::ifstream in(ZENDREL_HELP_FILE, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class THelpKey : public TAppTest {
 protected:
  void SetUp() override {
    drive.Write("PRG\\ZENDREL.HLP", ShippedHelpText());
    HelpFile = "ZENDREL.HLP";
    WriteSettings(kSite, "[User1]\r\nLast=Smith\r\nFirst=Ann\r\nEmail=ann@example.org\r\n");
    Start();
    Activate();
  }
  void TearDown() override {
    if (THelpWindow* help = THelpWindow::Existing()) help->close();
  }

  // The id shown after F1 on Widget; empty when no help window came up.
  static std::string F1On(QWidget* widget) {
    if (THelpWindow* help = THelpWindow::Existing()) help->close();
    QTest::keyClick(widget, Qt::Key_F1);
    THelpWindow* help = THelpWindow::Existing();
    return help && help->isVisible() ? help->CurrentId() : "";
  }
  static std::string Shown() {
    THelpWindow* help = THelpWindow::Existing();
    return help && help->isVisible() ? help->CurrentId() : "";
  }
};

}  // namespace

TEST(HelpTopics, EveryEntryOfTheProgramsTableLeadsToAHeadingOfTheShippedHelp) {
  const THelpIndex index = IndexHelp(ShippedHelpText());
  ASSERT_FALSE(ProgramHelpTopics().empty());
  for (const THelpTopicEntry& e : ProgramHelpTopics())
    EXPECT_NE(index.TopicOf(e.topic), nullptr) << e.name << ": " << e.topic;
}

TEST_F(THelpKey, F1OnEachPartOfTheMainWindowOpensItsTopic) {
  EXPECT_EQ(F1On(form->PageListBox), "pages");
  EXPECT_EQ(F1On(form->LinkBox), "the-link-box");
  EXPECT_EQ(F1On(form->Memo1), "the-editor-pane");
  EXPECT_EQ(F1On(form.get()), "the-main-window");
  form->z_help_cont->trigger();
  EXPECT_EQ(Shown(), "zendrel-help");
  EXPECT_TRUE(Script().Messages().empty());
}

TEST_F(THelpKey, F1InAnOpenMenuOpensTheTopicOfTheItemUnderTheCursor) {
  const std::pair<QAction*, const char*> items[] = {
      {form->z_pro_checklinks, "the-link-report"},
      {form->z_pro_publish, "publishing"},
      {form->z_edit_replace, "replace"},
      {form->z_page_saveas, "saving-a-page-under-another-name"},
      {form->z_opt_programs, "programs"},
  };
  for (const auto& [item, topic] : items) {
    auto* menu = qobject_cast<QMenu*>(item->parent());
    ASSERT_NE(menu, nullptr);
    menu->popup(form->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    menu->setActiveAction(item);
    EXPECT_EQ(F1On(menu), topic);
    EXPECT_FALSE(menu->isVisible()) << topic;
  }
}

TEST_F(THelpKey, F1InEachDialogOpensItsTopic) {
  struct Case {
    const char* form;
    std::function<void()> open;
    const char* topic;
  };
  const Case cases[] = {
      {"P2LineDlg", [this] { MarkupCmds().Tag_extLink_Btn->click(); }, "external-link"},
      {"Tag_int_dlg", [this] { MarkupCmds().Tag_intLink_Btn->click(); }, "internal-link"},
      {"Tag_img_dlg", [this] { MarkupCmds().Tag_img_BtnClick->click(); }, "image-file"},
      {"PLineDlg", [this] { MarkupCmds().Tag_mail_BtnClick->click(); }, "email-link"},
      {"Tag_Hr_Dlg", [this] { MarkupCmds().Tag_hr_Btn->click(); }, "horizontal-rule"},
      {"ListDlg", [this] { MarkupCmds().OrderedListBtn->click(); }, "list-editor"},
      {"BackDlg", [this] { MarkupCmds().BGround->click(); }, "background"},
      {"PLineDlg", [this] { form->z_Page_New->trigger(); }, "new-page"},
      {"UserInfo", [this] { form->z_opt_user->trigger(); }, "user-information"},
      {"ProgramsDlg", [this] { form->z_opt_programs->trigger(); }, "programs"},
      {"AboutBox", [this] { form->z_help_about->trigger(); }, "the-menus"},
  };
  for (const Case& c : cases) {
    std::string topic = "(not shown)";
    Script().RunForm(c.form, [&](QDialog& d) {
      topic = F1On(d.focusWidget() ? d.focusWidget() : &d);
      d.reject();
    });
    form->Memo1->setFocus();
    c.open();
    EXPECT_EQ(topic, c.topic) << c.form;
  }
  // The modeless find and replace boxes.
  form->z_edit_find->trigger();
  EXPECT_EQ(F1On(&form->FindDialog1()), "find");
  form->z_edit_replace->trigger();
  EXPECT_EQ(F1On(&form->ReplaceDialog1()), "replace");
  EXPECT_TRUE(Script().Messages().empty());
}

TEST_F(THelpKey, EachHelpButtonOpensItsDialogsTopic) {
  std::string userTopic, programsTopic;
  Script().RunForm("UserInfo", [&](QDialog& d) {
    static_cast<TUserInfo&>(d).HelpBtn->click();
    userTopic = Shown();
    d.reject();
  });
  form->z_opt_user->trigger();
  Script().RunForm("ProgramsDlg", [&](QDialog& d) {
    static_cast<TProgramsDlg&>(d).HelpBtn->click();
    programsTopic = Shown();
    d.reject();
  });
  form->z_opt_programs->trigger();
  std::string promptTopic;
  Script().RunForm("PLineDlg", [&](QDialog& d) {
    d.findChild<QPushButton*>("HelpBtn")->click();
    promptTopic = Shown();
    d.reject();
  });
  form->z_Page_New->trigger();
  EXPECT_EQ(userTopic, "user-information");
  EXPECT_EQ(programsTopic, "programs");
  EXPECT_EQ(promptTopic, "new-page");  // the one-line prompt, by what it asks

  form->z_pro_checklinks->trigger();  // the report: its parts and its Help button
  ASSERT_NE(form->LinkReport.Made(), nullptr);
  EXPECT_EQ(F1On(form->LinkReport().RowTree), "the-link-report");
  EXPECT_EQ(F1On(form->LinkReport().MarkupBox), "markup");
  EXPECT_EQ(F1On(form->LinkReport().OutsideBtn), "outside-addresses");
  form->LinkReport().findChild<QPushButton*>("HelpBtn")->click();
  EXPECT_EQ(Shown(), "the-link-report");
  form->LinkReport().close();

  TProInfoDlg summary(form.get());
  const std::pair<QDialog*, const char*> dialogs[] = {
      {&MarkupCmds().P2LineDlg(), "external-link"}, {&MarkupCmds().Tag_int_dlg(), "internal-link"},
      {&MarkupCmds().Tag_img_dlg(), "image-file"},  {&MarkupCmds().Tag_Hr_Dlg(), "horizontal-rule"},
      {&MarkupCmds().ListDlg(), "list-editor"},     {&MarkupCmds().BackDlg(), "background"},
      {&summary, "the-summary-project-info"},
  };
  for (const auto& [dialog, topic] : dialogs) {
    auto* help = dialog->findChild<QPushButton*>("HelpBtn");
    ASSERT_NE(help, nullptr) << topic;
    help->click();
    EXPECT_EQ(Shown(), topic);
  }
  EXPECT_TRUE(Script().Messages().empty());
}

// Over a real modal dialog the help window is modal in its turn: it can be read, and closing
// it leaves the dialog as it was.
TEST_F(THelpKey, HelpOverAModalDialogCanBeRead) {
  TRealModal real;
  bool helpOnTop = false;
  std::string topic;
  WhenModalOpens([&](QWidget* dialog) {
    QMetaObject::invokeMethod(
        dialog,
        [&, dialog] {
          QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog,
                          Qt::Key_F1);
          THelpWindow* help = THelpWindow::Existing();
          // A transient of the dialog takes input while the dialog waits.
          helpOnTop = help && help->windowHandle() &&
                      help->windowHandle()->transientParent() == dialog->windowHandle();
          topic = help ? help->CurrentId() : "";
          if (help) help->close();
          QMetaObject::invokeMethod(MarkupCmds().BackDlg().CancelBtn, "click",
                                    Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
  });
  form->Memo1->setFocus();
  MarkupCmds().BGround->click();
  EXPECT_TRUE(helpOnTop);
  EXPECT_EQ(topic, "background");
  // Shown again without a modal dialog, it stands alone.
  QTest::keyClick(form->Memo1, Qt::Key_F1);
  ASSERT_NE(THelpWindow::Existing(), nullptr);
  EXPECT_EQ(THelpWindow::Existing()->windowHandle()->transientParent(), nullptr);
}
