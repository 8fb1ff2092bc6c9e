#pragma once
// The caches of a report keep what the last report used: each entry is marked used when it is
// asked for, and what no report asked for since the last sweep goes.

// Erases the entries of Entries (a map whose values have a bool `used`) not marked used since
// the last call, and clears the mark of the others.
template <typename Map>
void DropUnusedEntries(Map& entries) {
  for (auto it = entries.begin(); it != entries.end();) {
    if (!it->second.used) {
      it = entries.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}
