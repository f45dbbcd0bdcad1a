#pragma once

/// Debugging of the face-editing layer's progress bar.
class KyrtfoProgressBarDebug {
 public:
  /// 1 when the debug integer "KyrtfoProgressBar_Debug" is not 0 at load (0 without debugging).
  static unsigned char _DebugMode;

  // The companion's recording of progress steps and its forced bars are owed.
  /// Records the progress step `progressId` reported from `fileName`.
  void Inform(int progressId, const char* fileName);
  /// Whether a manager without bar must make one.
  unsigned char GetForceProgressBarCreation() const;
};
