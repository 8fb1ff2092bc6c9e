// The project's file dialogs as the real Qt dialog shows them: title, name box and filters.
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTimer>

#include "appfixture.h"
#include "tests/uisupport/realmodal.h"

namespace {

struct TSeen {
  std::string title;
  std::string nameBox;
  QStringList filters;
  Qt::WindowFlags flags;
};

class TProjectDialogs : public TAppTest {
 protected:
  void SetUp() override {
    WriteSettings(kSite);
    Start();
  }

  // Runs Command with the real dialogs; the file dialog it opens is looked at and cancelled.
  TSeen Look(void (TZendrelForm::*command)()) {
    TSeen seen;
    TRealModal real;
    WhenModalOpens([&](QWidget* w) {
      auto* dlg = qobject_cast<QFileDialog*>(w);
      ASSERT_TRUE(dlg);
      seen.title = dlg->windowTitle().toStdString();
      seen.nameBox = dlg->findChild<QLineEdit*>("fileNameEdit")->text().toStdString();
      seen.filters = dlg->nameFilters();
      seen.flags = dlg->windowFlags();
      QMetaObject::invokeMethod(dlg, "reject", Qt::QueuedConnection);
    });
    (form.get()->*command)();
    return seen;
  }
};

TEST_F(TProjectDialogs, SaveAsOffersTheProjectsName) {
  const TSeen seen = Look(&TZendrelForm::z_pro_saveasClick);
  EXPECT_EQ(seen.title, "Save Project");
  EXPECT_EQ(seen.nameBox, "SITE");
  EXPECT_FALSE(seen.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(seen.flags & Qt::CustomizeWindowHint);  // or the window manager offers them all
  EXPECT_EQ(seen.filters, QStringList{"Zendrel Project (*.zpj)"});
}

TEST_F(TProjectDialogs, LoadShowsThePatternInTheNameBox) {
  const TSeen seen = Look(&TZendrelForm::z_pro_loadClick);
  EXPECT_EQ(seen.title, "Load Project");
  EXPECT_EQ(seen.nameBox, "*.zpj");
  EXPECT_EQ(seen.filters, QStringList{"Zendrel Project (*.zpj)"});
}

// A pattern given in the name box filters the list, as the type box does: the dialog stays,
// and no file of that name is offered for creation.
TEST_F(TProjectDialogs, PatternInTheNameBoxFiltersTheList) {
  TRealModal real;
  std::string second;
  QStringList listed;
  WhenModalOpens([&](QWidget* w) {
    auto* dlg = qobject_cast<QFileDialog*>(w);
    ASSERT_TRUE(dlg);
    dlg->findChild<QLineEdit*>("fileNameEdit")->setText("*.htm");
    QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
    QTimer::singleShot(300, [&] {
      WhenModalOpens([&](QWidget* next) {
        second = next->metaObject()->className();
        if (auto* model = next->findChild<QFileSystemModel*>()) listed = model->nameFilters();
        QMetaObject::invokeMethod(next, "reject", Qt::QueuedConnection);
      });
    });
  });
  form->z_pro_loadClick();
  EXPECT_EQ(second, "QFileDialog");
  EXPECT_EQ(listed, QStringList{"*.htm"});
  EXPECT_EQ(PageTitles().size(), 3u);
}

}  // namespace
