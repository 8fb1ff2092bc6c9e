// The program's modal driver: real Qt message boxes and Qt's own file and colour dialogs.
#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>

#include "platform/core/dospath.h"
#include "platform/ui/ansi.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/frame.h"
#include "platform/ui/modal.h"

namespace {

// A box's text is Windows-1252 but for the file names in it, which are the host's UTF-8.
QString BoxText(const std::string& bytes) {
  QString s = FromDosPath(bytes);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return s;
}

QMessageBox::Icon IconOf(TMsgKind kind) {
  switch (kind) {
    case TMsgKind::Confirm:
      return QMessageBox::Question;
    case TMsgKind::Warning:
      return QMessageBox::Warning;
    case TMsgKind::Information:
      return QMessageBox::Information;
    case TMsgKind::Plain:
      break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(TMsgButtons buttons) {
  switch (buttons) {
    case TMsgButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case TMsgButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case TMsgButtons::Ok:
    case TMsgButtons::KeepTakeCancel:
      break;
  }
  return QMessageBox::Ok;
}

// "Text files|*.txt;*.log|All|*.*" -> {"Text files (*.txt *.log)", "All (*.*)"}.
QStringList NameFilters(const std::string& filter) {
  const QStringList parts = FromAnsi(filter).split(QLatin1Char('|'));
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1];
    pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    out << parts[i] + QStringLiteral(" (") + pattern + QLatin1Char(')');
  }
  return out;
}

QString HostQString(const std::string& dosPath) {
  return QFile::decodeName(QByteArray::fromStdString(HostPathOf(dosPath)));
}

bool IsPattern(const std::string& name) {
  return name.find_first_of("*?") != std::string::npos;
}

// The initial name goes into the name box: a bare name or a pattern ('SITE', '*.zpj') as it
// stands, a path as the host file it names; a pattern with a folder opens that folder.
void PresetName(QFileDialog& dlg, const std::string& name) {
  if (name.empty()) return;
  const std::size_t cut = name.find_last_of("\\:");
  if (cut == std::string::npos) return dlg.selectFile(FromAnsi(name));
  if (!IsPattern(name)) return dlg.selectFile(HostQString(name));
  dlg.setDirectory(HostQString(name.substr(0, cut + 1)));
  dlg.selectFile(FromAnsi(name.substr(cut + 1)));
}

void SetUpFileDialog(QFileDialog& dlg, const TFileRequest& r) {
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  // No minimise or maximise; unlike the program's own dialogs it may be resized, as a list of
  // files wants room.
  dlg.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  dlg.setWindowTitle(FromAnsi(r.title));
  dlg.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(!r.save && (r.options & ofFileMustExist) ? QFileDialog::ExistingFile
                                                           : QFileDialog::AnyFile);
  if (!(r.options & ofOverwritePrompt)) dlg.setOption(QFileDialog::DontConfirmOverwrite);
  const QStringList filters = NameFilters(r.filter);
  if (!filters.isEmpty()) dlg.setNameFilters(filters);
  dlg.setDefaultSuffix(FromAnsi(r.defaultExt));
  if (!r.initialDir.empty()) dlg.setDirectory(HostQString(r.initialDir));
  PresetName(dlg, r.fileName);
}

// The checks the dialog's options ask for once a name was chosen: false to show it again.
bool ChoiceAcceptable(QWidget* parent, const TFileRequest& r, const QString& path) {
  const QFileInfo info(path);
  if ((r.options & ofPathMustExist) && !info.absoluteDir().exists()) {
    QMessageBox::warning(parent, FromAnsi(r.title),
                         path + QStringLiteral("\nPath does not exist."));
    return false;
  }
  if (!r.save && (r.options & ofCreatePrompt) && !info.exists()) {
    return QMessageBox::question(
               parent, FromAnsi(r.title),
               path + QStringLiteral("\nThis file does not exist.\nCreate it?")) ==
           QMessageBox::Yes;
  }
  return true;
}

// A pattern typed into the name box ('*.htm') lists the files it matches, as the type box
// does; true when the name was such a pattern and the dialog is to be shown again.
bool FilterByTypedPattern(QFileDialog& dlg, const QString& path) {
  const QString name = QFileInfo(path).fileName();
  if (!name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?'))) return false;
  if (auto* model = dlg.findChild<QFileSystemModel*>())
    model->setNameFilters(name.split(QLatin1Char(';'), Qt::SkipEmptyParts));
  return true;
}

// Keep Mine, Take Theirs and Cancel; Cancel is the default, and Escape and the close box give
// it too, so that nothing is written or dropped by a key pressed on.
TMsgResult AskKeepOrTake(QMessageBox& box) {
  QPushButton* keep = box.addButton(QStringLiteral("&Keep Mine"), QMessageBox::AcceptRole);
  QPushButton* take = box.addButton(QStringLiteral("&Take Theirs"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QMessageBox::Cancel);
  keep->setToolTip(QStringLiteral("Write the text shown here over the file"));
  take->setToolTip(QStringLiteral("Read the file again; Undo brings back the text shown here"));
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == keep) return TMsgResult::KeepMine;
  if (box.clickedButton() == take) return TMsgResult::TakeTheirs;
  return TMsgResult::Cancel;
}

}  // namespace

TMsgResult TQtModalDriver::Message(TMsgKind kind, TMsgButtons buttons, const std::string& text) {
  QMessageBox box(
      IconOf(kind), FromAnsi(ApplicationTitle()), BoxText(text),
      buttons == TMsgButtons::KeepTakeCancel ? QMessageBox::NoButton : ButtonsOf(buttons),
      DialogOwner());
  SetDialogFrame(box);
  if (buttons == TMsgButtons::KeepTakeCancel) return AskKeepOrTake(box);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return TMsgResult::Yes;
    case QMessageBox::No:
      return TMsgResult::No;
    case QMessageBox::Cancel:
      return TMsgResult::Cancel;
    default:
      return buttons == TMsgButtons::Ok ? TMsgResult::Ok : TMsgResult::Cancel;
  }
}

std::optional<std::string> TQtModalDriver::ChooseFile(const TFileRequest& request) {
  QFileDialog dlg(DialogOwner());
  SetUpFileDialog(dlg, request);
  while (dlg.exec() == QDialog::Accepted) {
    const QStringList chosen = dlg.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    if (FilterByTypedPattern(dlg, chosen.front())) continue;
    if (ChoiceAcceptable(&dlg, request, chosen.front()))
      return QFile::encodeName(chosen.front()).toStdString();
  }
  return std::nullopt;
}

std::optional<TColorRef> TQtModalDriver::ChooseColor(TColorRef initial) {
  const QColor start(static_cast<int>(initial & 0xFF), static_cast<int>((initial >> 8) & 0xFF),
                     static_cast<int>((initial >> 16) & 0xFF));
  const QColor c =
      QColorDialog::getColor(start, DialogOwner(), QString(), QColorDialog::DontUseNativeDialog);
  if (!c.isValid()) return std::nullopt;
  return static_cast<TColorRef>(c.red()) | (static_cast<TColorRef>(c.green()) << 8) |
         (static_cast<TColorRef>(c.blue()) << 16);
}

bool TQtModalDriver::RunForm(QDialog& form) {
  // Placed before it is shown: Qt's own placement guesses the frame, and while the window manager
  // has not yet told the owner's frame it puts the dialog well above and left of the centre.
  if (!form.isVisible()) {
    if (QLayout* l = form.layout()) l->activate();
    CentreOnOwner(form);
  }
  return form.exec() == QDialog::Accepted;
}

void TQtModalDriver::ShowModeless(QDialog& dialog) {
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
}

void TQtModalDriver::Beep() {
  QApplication::beep();
}
