/*
 * Reduces paths to one clean spelling and uses its upper-case form as the key that decides whether
 * a file is already in the set. The list keeps the clean path in its own case.
 */
#include "model/uploadset.h"

#include <vector>

ShortString CleanPath(std::string_view path) {
  // The part before the first "\" (the drive, 'D:') stays as it is.
  const std::size_t root = path.find('\\');
  if (root == std::string_view::npos) return path;
  std::vector<std::string_view> names;
  std::string_view rest = path.substr(root + 1);
  // For 'D:\WEB\PICS\..\A.GIF' the names grow to WEB, PICS, lose PICS at "..", then take A.GIF,
  // giving 'D:\WEB\A.GIF'. An empty name counts only at the end, so 'D:\WEB\' keeps its last
  // backslash.
  while (true) {
    const std::size_t cut = rest.find('\\');
    const std::string_view name = rest.substr(0, cut);
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (name != "." && (!name.empty() || cut == std::string_view::npos)) {
      names.push_back(name);
    }
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  std::string out(path.substr(0, root + 1));
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += '\\';
    out += names[i];
  }
  return out;
}

std::string PathKey(std::string_view path) {
  return UpperCaseAZ(CleanPath(path).view());
}

bool TUploadSet::Add(std::string_view path) {
  const ShortString clean = CleanPath(path);
  if (!keys_.insert(UpperCaseAZ(clean.view())).second) return false;
  files_.Add(clean);
  return true;
}

bool TUploadSet::Contains(std::string_view path) const {
  return keys_.contains(PathKey(path));
}
