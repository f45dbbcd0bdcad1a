#pragma once

class KyrTrace;

/// The platform's debug facility: it exists only in a process where debugging is available
/// (KyrOrxDebugAvailable) and makes the debug trace channels that code asks for by name.
class KyrOrxDebugFacility {
 public:
  /// The facility, or null when debugging is not available in this process.
  static KyrOrxDebugFacility* Get();
  /// A new trace channel (owned by the caller) named `name` with `comment`, active mode `mode`,
  /// output `output` and buffer size `bufferSize`. Never null.
  KyrTrace* CreateTrace(const char* name, const char* comment, int mode, const char* output,
                        int bufferSize);
};
