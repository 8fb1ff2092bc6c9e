#include "preview/previewicon.h"

#include <QPixmap>

// Outside any namespace, as the resource's initialiser must be.
static void InitPreviewResources() {
  Q_INIT_RESOURCE(preview);
}

QIcon PreviewIcon() {
  InitPreviewResources();
  return QIcon(QPixmap(QStringLiteral(":/preview/PreviewBtn")));
}
