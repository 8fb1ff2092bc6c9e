#pragma once
// TTag_Hr_Dlg: the horizontal rule dialog. The rule's length (in percent of the page or in
// units), its height and its alignment. Nothing is reset when it is shown: each rule starts
// from the last one's values; "Default" puts them back.

#include <QDialog>

#include "markup/tagtext.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TTag_Hr_Dlg : public QDialog {
  Q_OBJECT
 public:
  explicit TTag_Hr_Dlg(QWidget* parent = nullptr);
  ~TTag_Hr_Dlg() override;

  // What the dialog holds.
  TRuleOptions Rule() const;

  QLineEdit* L;
  QLineEdit* H;
  QRadioButton* PercentRadio;
  QRadioButton* UnitRadio;
  QButtonGroup* align;  // ids 0 "Left", 1 "Center", 2 "Right"
  QPushButton* Button1;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 private:
  // Length "100", height "2", "Percent", "Center".
  void Button1Click();
};
