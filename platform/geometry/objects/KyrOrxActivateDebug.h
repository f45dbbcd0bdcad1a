#pragma once

#include <string>

/// A named interactive debug object of the platform, and the process-wide interactive debug
/// mode. This platform has no interactive debugger: the object carries its name, the mode is a
/// plain integer that tests can read, and a check point is the platform's counted debug check
/// point (KyrOrxDebugCheckPoint.h).
class KyrOrxActivateDebug {
 public:
  explicit KyrOrxActivateDebug(const char* name) : name_(name ? name : "") {}
  /// Switches the debug mode off (SetDebugMode(0)) when SetSwitchOffOnDelete asked it.
  ~KyrOrxActivateDebug();
  KyrOrxActivateDebug(const KyrOrxActivateDebug&) = delete;
  KyrOrxActivateDebug& operator=(const KyrOrxActivateDebug&) = delete;

  const std::string& GetName() const { return name_; }

  /// With `on`, deleting the object switches the debug mode off.
  void SetSwitchOffOnDelete(bool on) { switchOffOnDelete_ = on; }
  /// Stops at the debug check point labelled `text` (null counts as ""). `command` would be run
  /// by an interactive debugger at the stop; this platform has none and ignores it.
  void CheckPoint(const char* text, const char* command = nullptr);

  /// Sets the interactive debug mode (0 off, 1 on).
  static void SetDebugMode(int mode);
  /// The interactive debug mode, 0 until set.
  static int GetDebugMode();

 private:
  std::string name_;
  bool switchOffOnDelete_ = false;
};
