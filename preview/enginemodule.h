#pragma once
// Loading the engine module (zendrel-preview.so). It is looked for beside the program (as in
// the build tree), then in the installed library folder; it stays loaded for the rest of the
// run.

#include <QString>
#include <string>

#include "preview/previewengine.h"

inline constexpr char kPreviewModuleName[] = "zendrel-preview.so";

// The module's factory, or null with Error saying why.
TCreatePreviewEngine LoadPreviewEngine(std::string& error);
// The same from the module file Path.
TCreatePreviewEngine LoadPreviewEngineFrom(const QString& path, std::string& error);
