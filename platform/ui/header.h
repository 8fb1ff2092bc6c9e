#pragma once
// THeader: a header bar of sizable sections. OnSized runs (inside the error guard) when the
// user drags a section border, not when the program sets a width.

#include <QHeaderView>
#include <functional>
#include <string>
#include <string_view>

class QStandardItemModel;

class THeader : public QHeaderView {
  Q_OBJECT
 public:
  explicit THeader(QWidget* parent = nullptr);
  ~THeader() override;

  // Appends a section; gives its index.
  int AddSection(std::string_view text, int width);
  int SectionCount() const;
  std::string SectionText(int i) const;
  // With Utf8 the text is a UTF-8 page's bytes: shown as UTF-8, and SectionText gives them back.
  void SetSectionText(int i, std::string_view text, bool utf8 = false);
  int SectionWidth(int i) const;
  void SetSectionWidth(int i, int width);

  std::function<void(int section, int width)> OnSized;

 private:
  QStandardItemModel* model_;
  bool settingWidth_ = false;
};
