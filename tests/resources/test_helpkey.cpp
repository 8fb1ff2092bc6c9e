// Which topic F1 and a Help button open: a control's own, its window's by title or name, its
// owner's; the item under the cursor of an open menu; the contents when nothing is named.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/helpkey.h"
#include "platform/ui/helpviewer.h"
#include "tests/support/testdrive.h"
#include "tests/uisupport/scripted.h"

namespace {

constexpr THelpTopicEntry kTopics[] = {
    {"Owner", "owner"},     {"Dlg", "dlg"},        {"Field", "field"},
    {"Load It", "load-it"}, {"item", "menu-item"}, {"Menu", "menu"},
};

class THelpKey : public ::testing::Test {
 protected:
  void SetUp() override {
    drive.Write("H.HLP", "# Contents\n# Owner\n# Dlg\n## Field\n# Load it\n# Menu item\n# Menu\n");
    InstallHelpTopics(kTopics, [this] { return drive.Host("H.HLP").string(); });
  }
  void TearDown() override {
    InstallHelpTopics({}, {});
    if (THelpWindow* w = THelpWindow::Existing()) w->close();
  }
  TTestDrive drive;
};

}  // namespace

TEST_F(THelpKey, TheNearestNamedWidgetOrWindowTitleGivesTheTopic) {
  QWidget owner;
  owner.setObjectName("Owner");
  QDialog dlg(&owner);
  dlg.setObjectName("Dlg");
  auto* field = new QLineEdit(&dlg);
  field->setObjectName("Field");
  auto* inner = new QLineEdit(field);  // unnamed: its parent's topic
  auto* other = new QLineEdit(&dlg);
  QDialog plain(&owner);  // unnamed: its owner's topic
  QWidget alone;
  EXPECT_EQ(HelpTopicOf(inner), "field");
  EXPECT_EQ(HelpTopicOf(other), "dlg");
  EXPECT_EQ(HelpTopicOf(&plain), "owner");
  EXPECT_EQ(HelpTopicOf(&alone), "");  // the contents
  EXPECT_EQ(HelpTopicOf(nullptr), "");
  dlg.setWindowTitle("Load It");  // a window's title comes before its name
  EXPECT_EQ(HelpTopicOf(other), "load-it");
  EXPECT_EQ(HelpTopicOf(inner), "field");
}

TEST_F(THelpKey, F1InAnOpenMenuOpensTheItemsTopicAndClosesTheMenu) {
  QWidget owner;
  owner.setObjectName("Owner");
  QMenu menu(&owner);
  menu.setObjectName("Menu");
  QAction* named = menu.addAction("Named");
  named->setObjectName("item");
  QAction* unnamed = menu.addAction("Unnamed");
  menu.popup(QPoint(10, 10));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  menu.setActiveAction(unnamed);
  EXPECT_EQ(HelpTopicOf(&menu), "menu");
  menu.setActiveAction(named);
  QTest::keyClick(&menu, Qt::Key_F1);
  ASSERT_NE(THelpWindow::Existing(), nullptr);
  EXPECT_EQ(THelpWindow::Existing()->CurrentId(), "menu-item");
  EXPECT_FALSE(menu.isVisible());
  EXPECT_TRUE(Script().asked.empty());
}

TEST_F(THelpKey, F1AndTheHelpButtonOpenTheDialogsTopic) {
  QDialog dlg;
  dlg.setObjectName("Dlg");
  auto* field = new QLineEdit(&dlg);
  field->setObjectName("Field");
  QPushButton* help = MakeHelpButton(&dlg);
  auto* layout = new QVBoxLayout(&dlg);
  layout->addWidget(field);
  layout->addWidget(help);
  EXPECT_EQ(help->text(), "&Help");
  EXPECT_FALSE(help->autoDefault());  // Enter in the dialog keeps pressing its OK
  QTest::keyClick(field, Qt::Key_F1);
  ASSERT_NE(THelpWindow::Existing(), nullptr);
  EXPECT_EQ(THelpWindow::Existing()->CurrentId(), "field");
  help->click();
  EXPECT_EQ(THelpWindow::Existing()->CurrentId(), "dlg");
  QTest::keyClick(field, Qt::Key_F1, Qt::ShiftModifier);  // not F1 alone: the field's own key
  EXPECT_EQ(THelpWindow::Existing()->CurrentId(), "dlg");
  EXPECT_TRUE(Script().asked.empty());
}
