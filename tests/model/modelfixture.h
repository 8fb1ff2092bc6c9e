#pragma once
// The views of the main window that the project drives (page list, link box, editor pane,
// header), real offscreen controls, over a temporary drive D:.

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "model/linkitem.h"
#include "model/pro.h"
#include "platform/ui/header.h"
#include "platform/ui/listbox.h"
#include "platform/ui/memo.h"
#include "tests/support/testdrive.h"
#include "tests/uisupport/scripted.h"

class TModelTest : public testing::Test {
 protected:
  TModelTest() {
    window.resize(640, 480);
    header->AddSection("Pages", 128);
    header->AddSection("<empty>", 64);
    header->setGeometry(0, 0, 640, 25);
    pages->setGeometry(0, 25, 129, 200);
    links->setGeometry(0, 230, 129, 200);
    editor->setGeometry(130, 25, 510, 300);
    window.show();
    CreateLinkGlyphs();
  }
  ~TModelTest() override { FreeLinkGlyphs(); }

  // A fresh project attached to the views, as at start-up.
  TPro& NewProject() {
    project = std::make_unique<TPro>("<new>", lastProject);
    project->AttachViews(pages, links, editor, header);
    return *project;
  }

  // Start-up's sequence: a fresh project, load, fill the page list, show the home page.
  TPro& OpenProject(const ShortString& fileName) {
    NewProject().Load(fileName);
    project->RefreshPageList();
    project->ShowHomePage();
    return *project;
  }

  static std::string Page(const std::string& title, const std::string& body = "") {
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
  }

  std::vector<std::string> ListTexts(const TListBox& box) const {
    std::vector<std::string> out;
    for (int i = 0; i < box.Count(); ++i) out.push_back(box.Text(i));
    return out;
  }

  std::string HeaderTitle() const { return header->SectionText(1); }

  TTestDrive drive;
  QWidget window;
  THeader* header = new THeader(&window);
  TListBox* pages = new TListBox(&window, "PageListBox");
  TListBox* links = new TListBox(&window, "LinkBox");
  TMemo* editor = new TMemo(&window);
  ShortString lastProject = "D:\\LAST.ZPJ";
  std::unique_ptr<TPro> project;
};
