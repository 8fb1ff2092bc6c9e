/*
 * Finds the engine module by its full path and returns its factory function; Error is written only
 * when the result is null.
 */
#include "preview/enginemodule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

TCreatePreviewEngine LoadPreviewEngineFrom(const QString& path, std::string& error) {
  auto* module = new QLibrary(path, qApp);  // never unloaded: the engine's objects live on
  // Resolving loads the module first, so a null here means that either the load or the symbol
  // lookup failed, and errorString tells which.
  auto create = reinterpret_cast<TCreatePreviewEngine>(module->resolve(kCreatePreviewEngineSymbol));
  if (!create) error = module->errorString().toStdString();
  return create;
}

TCreatePreviewEngine LoadPreviewEngine(std::string& error) {
  const QString dir = QCoreApplication::applicationDirPath();
  // The first file that exists decides: if it fails to load, the second folder is not tried.
  for (const QString& folder : {dir, dir + QStringLiteral("/" ZENDREL_PREVIEW_FROM_BIN)}) {
    const QString path = folder + QStringLiteral("/") + QLatin1String(kPreviewModuleName);
    if (QFileInfo::exists(path)) return LoadPreviewEngineFrom(path, error);
  }
  error = std::string(kPreviewModuleName) + " was not found beside the program";
  return nullptr;
}
