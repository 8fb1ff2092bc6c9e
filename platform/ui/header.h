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
  void SetSectionText(int i, std::string_view text);
  int SectionWidth(int i) const;
  void SetSectionWidth(int i, int width);

  std::function<void(int section, int width)> OnSized;

 private:
  QStandardItemModel* model_;
  bool settingWidth_ = false;
};
