#include "resources/pictures.h"

#include <QDir>
#include <QHash>
#include <QString>

#include "resources/resinit.h"

namespace {

QString UpperAToZ(QString s) {
  for (QChar& c : s)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
  return s;
}

// Resource paths by upper-cased name, built once from the compiled-in list.
const QHash<QString, QString>& BitmapIndex() {
  static const QHash<QString, QString> index = [] {
    InitZendrelResources();
    QHash<QString, QString> h;
    const QDir dir(QStringLiteral(":/bitmaps"));
    for (const QString& name : dir.entryList(QDir::Files))
      h.insert(UpperAToZ(name), dir.filePath(name));
    return h;
  }();
  return index;
}

}  // namespace

QPixmap LoadBitmap(std::string_view resourceName) {
  const QString key = UpperAToZ(
      QString::fromLatin1(resourceName.data(), static_cast<qsizetype>(resourceName.size())));
  const auto it = BitmapIndex().constFind(key);
  return it == BitmapIndex().constEnd() ? QPixmap() : QPixmap(it.value());
}

QIcon ProgramIcon() {
  QIcon icon;
  icon.addPixmap(LoadBitmap("ICON16"));
  icon.addPixmap(LoadBitmap("ICON32"));
  return icon;
}

QPixmap SplashPicture() {
  return LoadBitmap("SPLASH");
}
