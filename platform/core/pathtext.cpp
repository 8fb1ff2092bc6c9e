// The platform's path operations: pure text, a path's parts split at the last "\" or ":".
#include "platform/core/dospath.h"

namespace {

// Where the name part begins.
std::size_t NameStart(std::string_view path) {
  const std::size_t cut = path.find_last_of("\\:");
  return cut == std::string_view::npos ? 0 : cut + 1;
}

}  // namespace

ShortString ExtractFilePath(std::string_view path) {
  return path.substr(0, NameStart(path));
}

ShortString ExtractFileName(std::string_view path) {
  return path.substr(NameStart(path));
}

ShortString ExtractFileExt(std::string_view path) {
  const std::string_view name = path.substr(NameStart(path));
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}
