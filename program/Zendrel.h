#pragma once
// TZendrel: the program's main window with every subsystem wired into it. The one place that
// knows them all: the window (app/) holds the menus, the toolbar and its own commands; markup
// fills the tag notebook, publish, options and the preview wire their commands and add their
// controls. Each subsystem lives as long as the window and is freed before it.

#include "app/Main.h"
#include "markup/MarkupCommands.h"
#include "options/OptionCommands.h"
#include "platform/core/shortstr.h"
#include "preview/PreviewCommands.h"
#include "publish/PublishCommands.h"

class TZendrel {
 public:
  // ExeName: the program file's DOS path (TZendrelForm).
  explicit TZendrel(const ShortString& exeName);
  TZendrel(const TZendrel&) = delete;
  TZendrel& operator=(const TZendrel&) = delete;

  TZendrelForm Form;
  TMarkupCommands Markup;
  TPublishCommands Publish;
  TOptionCommands Options;
  TPreviewCommands Preview;
};
