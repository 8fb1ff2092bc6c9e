#pragma once
// TFileStamps: the files the preview has served, each as it stood on the disk when it was read,
// so that a rendering can tell whether the engine's copies of them are out of date. A file
// counts as changed when its size, times or identity differ, or when it is gone.

#include <map>
#include <string>

class TFileStamps {
 public:
  // Takes Path as it stands now; call it before reading the file.
  void Note(const std::string& path);
  bool AnyChanged() const;
  void Clear() { stamps_.clear(); }

  struct TStamp {
    unsigned long long device = 0, inode = 0;
    long long size = 0, modified = 0, changed = 0;  // times in nanoseconds
    bool operator==(const TStamp&) const = default;
  };

 private:
  std::map<std::string, TStamp> stamps_;
};
