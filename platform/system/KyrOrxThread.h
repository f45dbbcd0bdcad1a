#pragma once

#include <mutex>

/// A piece of work that the thread manager runs on a thread of its own (MultiRun). The work is
/// the Run override; the object is made, owned and deleted by the caller.
class KyrOrxThread {
 public:
  KyrOrxThread() = default;
  KyrOrxThread(const KyrOrxThread&) = delete;
  KyrOrxThread& operator=(const KyrOrxThread&) = delete;
  virtual ~KyrOrxThread() = default;
  /// The work of the thread. Errors it raises are caught by MultiRun and raised again on the
  /// calling thread once every thread has finished (the first one met).
  virtual void Run() = 0;
};

/// A mutual exclusion shared by the threads of one MultiRun. Not recursive.
class KyrOrxMutex {
 public:
  KyrOrxMutex() = default;
  KyrOrxMutex(const KyrOrxMutex&) = delete;
  KyrOrxMutex& operator=(const KyrOrxMutex&) = delete;
  /// Waits until the calling thread holds the mutex.
  void Lock() { mutex_.lock(); }
  /// Releases the mutex held by the calling thread.
  void Unlock() { mutex_.unlock(); }

 private:
  std::mutex mutex_;
};

/// Holds a KyrOrxMutex for the lifetime of the object.
class KyrOrxMutexHold {
 public:
  explicit KyrOrxMutexHold(KyrOrxMutex& mutex) : mutex_(mutex) { mutex_.Lock(); }
  KyrOrxMutexHold(const KyrOrxMutexHold&) = delete;
  KyrOrxMutexHold& operator=(const KyrOrxMutexHold&) = delete;
  ~KyrOrxMutexHold() { mutex_.Unlock(); }

 private:
  KyrOrxMutex& mutex_;
};
