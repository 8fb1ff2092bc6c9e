#include "resources/countries.h"

#include <QByteArray>
#include <QFile>

#include "resources/resinit.h"

std::vector<std::string> CountryList() {
  InitZendrelResources();
  QFile file(QStringLiteral(":/data/countries.txt"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  std::vector<std::string> lines;
  for (QByteArray line : bytes.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    if (!line.isEmpty())
      lines.emplace_back(line.constData(), static_cast<std::size_t>(line.size()));
  }
  return lines;
}
