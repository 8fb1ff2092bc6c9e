// The module's one entry: the pane loads the module and calls this.
#include "preview/engine/engine.h"
#include "preview/engine/enginesetup.h"

extern "C" Q_DECL_EXPORT IPreviewEngine* ZendrelCreatePreviewEngine(QWidget* parent,
                                                                    const TPreviewHost& host,
                                                                    std::string* error) {
  try {
    PrepareEngineProcess();
    return new TPreviewEngine(parent, host);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return nullptr;
  }
}
