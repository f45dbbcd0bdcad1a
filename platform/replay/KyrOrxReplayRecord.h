#pragma once

/// The process-wide state of the recording of operators: whether operators are being recorded
/// and the keep names of the recording (comma-separated fields naming what is to be kept; none
/// by default). Nothing in this platform starts a recording but the setters, which the code that
/// drives a recording (and tests) call; the state is not guarded: a recording must not overlap
/// runs of other threads.
class KyrOrxReplayRecord {
 public:
  /// Makes the recorder ready when it is not yet (nothing to prepare in this platform); answers
  /// whether it is recording.
  static bool InitIsRequired();
  /// Whether operators are being recorded.
  static bool IsRecording();
  /// Starts (true) or stops (false) the recording.
  static void SetRecording(bool on);
  /// The keep names of the recording, null when none.
  static const char* GetKeepName();
  /// Replaces the keep names (copied; null: none).
  static void SetKeepName(const char* names);
};
