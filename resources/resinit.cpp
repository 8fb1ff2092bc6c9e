#include "resources/resinit.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterResources() {
  Q_INIT_RESOURCE(zendrel_pictures);
  Q_INIT_RESOURCE(zendrel_data);
}

void InitZendrelResources() {
  static const bool done = (RegisterResources(), true);
  (void)done;
}
