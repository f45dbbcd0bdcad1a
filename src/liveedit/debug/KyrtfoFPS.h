#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "KyrOrxPool.h"

class KyrOrxOutput;

/// The frame counter of interactive callers: called once per displayed frame, it writes the
/// time between two calls and the frame rate, either in the debug file of the counter
/// (class "tfoFPS" of the debug files) or in one file, TFOFPS_OneFPS.txt in the debug
/// temporary folder, opened anew at every frame (so that it holds the latest rate).
///
/// Errors: from its second call on, a counter without output raises the invalid-internal-data
/// error (source "KyrtfoFPS").
class KyrtfoFPS {
 public:
  KYR_DECLARE_POOL();
  explicit KyrtfoFPS(unsigned char oneFile);
  /// Closes its file (one-file) or its debug file.
  virtual ~KyrtfoFPS();
  KyrtfoFPS(const KyrtfoFPS&) = delete;
  KyrtfoFPS& operator=(const KyrtfoFPS&) = delete;

  /// Counts one frame.
  void Incr();

 private:
  void OpenOneFile();
  void CloseOneFile();

  double ticksPerMillisecond_ = 0.0;
  int count_ = 0;
  unsigned previous_ = 0;
  std::unique_ptr<std::ofstream> file_;
  std::unique_ptr<KyrOrxOutput> output_;
  unsigned char oneFile_ = 0;
};

/// Counts one frame of the counter of the mode (one file when `oneFile` is nonzero), making it
/// at its first use.
void TFOFPSIncr(unsigned char oneFile);
/// Deletes the counter of the mode; the next TFOFPSIncr starts a new count.
void TFOFPSClose(unsigned char oneFile);

namespace KyrtfoFPSHooks {
/// The performance counter in ticks (null: the steady clock) and its ticks per millisecond.
void SetCounter(long long (*ticks)(), double ticksPerMillisecond);
/// The folder of the one-file counter's file (empty: the debug temporary folder).
void SetFolder(const std::string& folder);
}  // namespace KyrtfoFPSHooks
