#include "KyrOrxThread.h"

#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "KyrOrxThreadManager.h"

// Runs the threads by batches of `simultaneous`, each batch joined before the next starts. The
// first error raised by a thread's work is kept and raised again here after all have finished,
// so that no thread outlives the call.
int KyrOrxThreadManager::MultiRun(KyrOrxThread** threads, int count, int simultaneous) {
  if (!threads || count <= 0) return 0;
  if (simultaneous <= 0) simultaneous = count;
  std::exception_ptr first;
  std::mutex firstLock;
  for (int from = 0; from < count; from += simultaneous) {
    const int to = from + simultaneous < count ? from + simultaneous : count;
    std::vector<std::thread> running;
    running.reserve(static_cast<size_t>(to - from));
    for (int i = from; i < to; ++i) {
      KyrOrxThread* work = threads[i];
      if (!work) continue;
      running.emplace_back([work, &first, &firstLock]() {
        try {
          work->Run();
        } catch (...) {
          std::lock_guard<std::mutex> hold(firstLock);
          if (!first) first = std::current_exception();
        }
      });
    }
    for (std::thread& thread : running) thread.join();
  }
  if (first) std::rethrow_exception(first);
  return 0;
}
