// Draws the program's icon for the desktop: PNGs of the freedesktop sizes from the program's own
// 16 and 32 pixel pictures, into OUT/hicolor/<n>x<n>/apps/zendrel.png.
//   make_icons ICON16.xpm ICON32.xpm OUT
// Whole multiples of 32 keep the picture's pixels sharp; other sizes are scaled smoothly.
#include <QDir>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_icons ICON16.xpm ICON32.xpm OUT\n");
    return 2;
  }
  const QImage small(QString::fromLocal8Bit(argv[1]));
  const QImage large(QString::fromLocal8Bit(argv[2]));
  if (small.isNull() || large.isNull()) {
    std::fprintf(stderr, "make_icons: cannot read the pictures\n");
    return 1;
  }
  for (const int n : {16, 22, 24, 32, 48, 64, 128, 256}) {
    QImage icon;
    if (n == small.width())
      icon = small;
    else if (n % large.width() == 0)
      icon = large.scaled(n, n, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    else
      icon = large.scaled(n, n, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString dir =
        QStringLiteral("%1/hicolor/%2x%2/apps").arg(QString::fromLocal8Bit(argv[3])).arg(n);
    if (!QDir().mkpath(dir) ||
        !icon.convertToFormat(QImage::Format_ARGB32).save(dir + "/zendrel.png")) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(dir));
      return 1;
    }
  }
  return 0;
}
