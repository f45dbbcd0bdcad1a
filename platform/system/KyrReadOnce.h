#pragma once

#include <atomic>
#include <mutex>

/// Test support of the values read once per process.
namespace KyrReadOnceHooks {
/// Makes every KyrReadOnce value be read again at its next use, as in a new process: a test that
/// changes what they read (the environment, the debug availability, the measure settings) calls
/// it, and the test main calls it before each test so that no test sees what an earlier test of
/// its process read.
void ForgetAll();
/// The number of ForgetAll calls so far.
unsigned Generation();
}  // namespace KyrReadOnceHooks

/// A value that the library reads once per process and keeps (an environment switch, a setting
/// of the platform): the first Get runs the reader and keeps its answer, later ones answer it
/// without reading again, until KyrReadOnceHooks::ForgetAll or Forget. Made for function-local
/// and file-level statics (the constructor is constant, so the value is ready before any
/// initialiser of the library runs). Two threads that meet the value unread read it once: the
/// second waits for the first.
template <typename T>
class KyrReadOnce {
 public:
  constexpr KyrReadOnce() = default;
  KyrReadOnce(const KyrReadOnce&) = delete;
  KyrReadOnce& operator=(const KyrReadOnce&) = delete;

  /// The value, read with `reader` (a callable answering a T) when it is not read yet.
  template <typename Reader>
  const T& Get(Reader reader) {
    const unsigned current = KyrReadOnceHooks::Generation() + 1;
    if (readIn_.load(std::memory_order_acquire) != current) {
      std::lock_guard<std::mutex> hold(lock_);
      if (readIn_.load(std::memory_order_relaxed) != current) {
        value_ = reader();
        readIn_.store(current, std::memory_order_release);
      }
    }
    return value_;
  }
  /// Makes this value be read again at its next Get.
  void Forget() { readIn_.store(0, std::memory_order_release); }

 private:
  std::atomic<unsigned> readIn_{0};  // 1 + the generation it was read in; 0 when unread
  std::mutex lock_;
  T value_{};
};
