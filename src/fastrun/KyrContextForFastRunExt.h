#pragma once

/// The fast-run context of an operator: it lets an operator reuse the result of an older run.
/// Only its process-wide switches are provided here.
class KyrContextForFastRunExt {
 public:
  KyrContextForFastRunExt() = delete;

  /// Whether the fast-run context completes the journals of old results before the run: TRUE
  /// (1) unless the environment switch "DoJournalCompletionBeforeRun" holds an integer other
  /// than 1 (an unset switch counts as 1). The switch is read once per process, under a
  /// thread-safe one-time initialisation.
  static unsigned char GetDoJournalCompletionBeforeRun();
};
