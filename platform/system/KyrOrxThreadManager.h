#pragma once

class KyrOrxThread;

/// The process-wide setting of the platform's parallel services: how many threads they may use.
/// A plain global, not guarded: it is set between runs, on the thread that drives them. The count
/// is stored as given (0 and negative values included); its meaning is left to the services that
/// read it. Before any call it is 1.
class KyrOrxThreadManager {
 public:
  /// Sets the number of threads of the parallel services.
  static void SetNbThreads(int count);
  /// The number of threads last set (1 before any call).
  static int GetNbThreads();
  /// Runs the work of the `count` threads `threads` (null entries are skipped), at most
  /// `simultaneous` at once (not positive: all at once), and returns when every one has
  /// finished; answers 0. An error raised by a thread's work is raised again here, once all
  /// have finished (defined in KyrOrxThread.cpp).
  static int MultiRun(KyrOrxThread** threads, int count, int simultaneous);
};

/// Queries on the machine's processors.
class KyrThreads {
 public:
  /// The number of processors the machine offers to the process, at least 1 (1 when the
  /// machine does not tell).
  static int GetProcessorsNumber();
};
