#pragma once

class KyrFastRunAttribute;

/// The fast-run context of an operator: it lets an operator reuse the result of an older run.
/// Only its process-wide switches and the comparison of parameter attributes are provided here.
class KyrContextForFastRunExt {
 public:
  KyrContextForFastRunExt() = delete;

  /// Whether the fast-run context completes the journals of old results before the run: TRUE
  /// (1) unless the environment switch "DoJournalCompletionBeforeRun" holds an integer other
  /// than 1 (an unset switch counts as 1). The switch is read once per process, under a
  /// thread-safe one-time initialisation.
  static unsigned char GetDoJournalCompletionBeforeRun();

  // KyrContextForFastRunExt_AntiVariable.cpp
  /// Whether the environment switch "Orx_NOFASTRUN" forbids the fast run: TRUE (1) when it holds
  /// the integer 1 (atoi), FALSE for any other value and when it is not set. The switch is read
  /// once per process, under a thread-safe one-time initialisation.
  static unsigned char IsFastRunForbiddenByEnvironment();

  // KyrContextForFastRunExt_Attributes.cpp
  /// Whether the operation parameters of two runs are the same: the byte-for-byte equality of
  /// the buffers of `newAttribute` and `oldAttribute` (FALSE when either attribute or buffer is
  /// missing). With the fast-run traces on, writes the verdict to the standard trace output,
  /// and on a difference the rank of the first different byte. `context` is the context that
  /// filled the new buffer, or null; with a context, the traces also ask for the call stack of
  /// the writing of the first different byte.
  static unsigned char CompareFastRunAttributes(const KyrFastRunAttribute* oldAttribute,
                                                const KyrFastRunAttribute* newAttribute,
                                                KyrContextForFastRunExt* context);
};
