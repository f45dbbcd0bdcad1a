#pragma once

#include <string>

/// A named interactive debug object of the platform, and the process-wide interactive debug
/// mode. This platform has no interactive debugger: the object only carries its name, and the
/// mode is a plain integer that tests can read.
class KyrOrxActivateDebug {
 public:
  explicit KyrOrxActivateDebug(const char* name) : name_(name ? name : "") {}
  const std::string& GetName() const { return name_; }

  /// Sets the interactive debug mode (0 off, 1 on).
  static void SetDebugMode(int mode);
  /// The interactive debug mode, 0 until set.
  static int GetDebugMode();

 private:
  std::string name_;
};
