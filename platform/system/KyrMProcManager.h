#pragma once

/// The process-wide multi-process manager of the platform's worker-process framework. This
/// platform runs everything in the calling process: no manager is ever available
/// (GetMProcManager answers null), so the callers take their in-process road. The framework's
/// lock is kept as a nesting counter: the engine takes it around its surface intersections and
/// releases it when its driver returns.
class KyrMProcManager {
 public:
  /// Takes the framework lock for `owner` (may be null; not recorded): the counter grows by one.
  static void MProcLock(void* owner = nullptr);
  /// Releases the framework lock taken by MProcLock: the counter shrinks by one; a null report
  /// and no change when it is not held.
  static void MProcUnlock(void* owner = nullptr);
  /// How many times the lock is held (0 when free).
  static int GetMProcLockCount();
  /// The manager of this process: always null here (no worker processes are available).
  static KyrMProcManager* GetMProcManager();

 private:
  KyrMProcManager() = default;
};
