#pragma once
// The platform's error types. They reach the application's standard error box, which shows
// the message and keeps the program running.

#include <stdexcept>
#include <string>

class EZenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A 16-bit sum or index outside its range.
class EIntOverflow : public EZenError {
 public:
  EIntOverflow() : EZenError("Integer overflow") {}
};

// A list index outside the list.
class EListError : public EZenError {
 public:
  EListError() : EZenError("List index out of bounds") {}
};

// The heap could not supply a block.
class EOutOfMemory : public EZenError {
 public:
  EOutOfMemory() : EZenError("Out of memory") {}
};

// A file that exists could not be opened for reading.
class EFOpenError : public EZenError {
 public:
  explicit EFOpenError(const std::string& name) : EZenError("Cannot open file " + name) {}
};

// A file could not be created or written.
class EFCreateError : public EZenError {
 public:
  explicit EFCreateError(const std::string& name) : EZenError("Cannot create file " + name) {}
};

// A read or write failed, or a file to be read is missing.
class EInOutError : public EZenError {
 public:
  explicit EInOutError(const std::string& what) : EZenError("I/O error: " + what) {}
};
