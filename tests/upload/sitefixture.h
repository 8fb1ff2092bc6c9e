#pragma once
// A small published site on the temporary drive D: and its hand-off file, as publishing leaves
// them beside the program whose folder is D:\: pages in the upload folder D:\UPL, other files
// where they lie, names in upper case.

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/testdrive.h"
#include "upload/handoff.h"
#include "upload/plan.h"

class TPublishedSite {
 public:
  TPublishedSite() {
    std::string binary;
    for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
    Write("UPL\\INDEX.HTM", "<HTML><BODY><IMG SRC=\"LOGO.GIF\">\r\n</BODY></HTML>\r\n");
    Write("UPL\\MY PAGE.HTM", "<HTML>second page, a blank in its name</HTML>\n");
    Write("WEB\\PICS\\LOGO.GIF", "GIF89a" + binary + binary);
  }

  void Write(const std::string& rel, const std::string& bytes) {
    d.Write(rel, bytes);
    if (std::find(files_.begin(), files_.end(), rel) == files_.end()) files_.push_back(rel);
  }
  // The hand-off file's text for the files written so far, in order.
  std::string HandOffText() const {
    std::string t = "[FileList]\r\nFileCount=" + std::to_string(files_.size()) + "\r\n";
    for (std::size_t i = 0; i < files_.size(); ++i)
      t += "File" + std::to_string(i + 1) + "=D:\\" + files_[i] + "\r\n";
    return t + "HomePage=INDEX.HTM\r\n[UserInfo]\r\nFirstName=Ann\r\nLastName=Smith\r\n";
  }
  THandOff HandOff() {
    d.Write("PUBWIZ.INI", HandOffText());
    return ReadHandOff("D:\\PUBWIZ.INI");
  }
  // The plan of the hand-off file as it is now, the files outside the upload folder confirmed.
  std::vector<TPlanItem> Plan(const TManifest& manifest = {}, bool onlyChanged = true) {
    auto plan = MakePlan(HandOff(), Upl(), manifest, onlyChanged);
    CheckChanged(plan, manifest, {}, nullptr);
    ConfirmFolders(plan, [](const std::string&) { return true; });
    return plan;
  }
  TUploadFolder Upl() const { return UploadFolderAt(d.Host("UPL")); }
  // The name part of each file, as it goes to the server.
  std::vector<std::string> RemoteNames() const {
    std::vector<std::string> r;
    for (const std::string& f : files_) r.push_back(f.substr(f.rfind('\\') + 1));
    return r;
  }
  std::string Bytes(const std::string& remoteName) const {
    for (const std::string& f : files_)
      if (f.substr(f.rfind('\\') + 1) == remoteName) return d.Read(f);
    return {};
  }

  TTestDrive d;

 private:
  std::vector<std::string> files_;
};
