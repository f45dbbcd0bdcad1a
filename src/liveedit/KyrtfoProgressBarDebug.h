#pragma once

/// Debugging of the face-editing layer's progress bar.
class KyrtfoProgressBarDebug {
 public:
  /// 1 when the debug integer "KyrtfoProgressBar_Debug" is not 0 at load (0 without debugging).
  static unsigned char _DebugMode;
};
