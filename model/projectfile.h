#pragma once
// The text side of the project file: splitting its bytes into lines and reading its user line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/shortstr.h"
#include "platform/core/strlist.h"
#include "platform/core/types.h"

// The largest file a project can be: 65,535 lines of 255 characters, each ended by CR LF.
inline constexpr long long kMaxProjectFileBytes = 65535LL * (255 + 2);

// A project file's bytes, or why there are none.
struct TProjectFileText {
  enum TStatus { Read, Unreadable, TooLarge };
  TStatus status = Unreadable;
  std::string text;
};

// Reads the project file at DosPath whole. A file larger than a project can be is refused
// before it is read (TooLarge), as is one that grows past that while it is read; a missing or
// unreadable file, or anything but a regular file, is Unreadable.
TProjectFileText ReadProjectFileText(std::string_view dosPath);

// The lines of a text: a line ends at CR LF, a lone CR or a lone LF; a line keeps its first 255
// characters; a NUL or Ctrl-Z byte ends the text. A last line without a line end counts; an
// empty text has no line.
std::vector<ShortString> SplitLines(std::string_view text);

// The user number of a project file's first line: decimal digits of a value from 0 to 4, where
// 0 means user 1. Nothing for any other line.
std::optional<SmallInt> ParseUserLine(std::string_view line);

// The bytes of a project file: the user number, then each page file name, each line ended by
// CR LF.
std::string ProjectFileText(SmallInt user, const std::vector<ShortString>& pageFiles);
