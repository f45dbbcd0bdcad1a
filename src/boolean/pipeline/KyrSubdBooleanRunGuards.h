#pragma once

// Helpers shared by the boolean's runs (the multi-volume pipeline and the cut road): the
// platform's measure node, the clean-up steps that keep a not-yet-built error for the caller, and
// the debug save of the operand bodies.

#include <exception>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrTopObjInternalError.h"
#include "KyrVq_NOrx.h"
#include "KyrYbnMeasure.h"

class KyrVqBody;

namespace KyrSubdBooleanRun {

// The measure node `name`, opened when the platform's measures are monitored and closed on every
// way out.
class MeasureNode {
 public:
  explicit MeasureNode(const char* name) : open_(KyrYbnMeasure::IsMonitored()) {
    if (open_) KyrYbnMeasure::OpenNode(name, KyrYbnMeasure::kGeoFactoryDomain);
  }
  ~MeasureNode() {
    if (open_) KyrYbnMeasure::CloseNode();
  }
  MeasureNode(const MeasureNode&) = delete;
  MeasureNode& operator=(const MeasureNode&) = delete;

 private:
  bool open_;
};

// Runs one step of a clean-up: a platform error it raises is flushed and forgotten so that the
// other steps still run, except a not-yet-built error, which is kept in `owed` (the first one)
// to be thrown once the clean-up is over. Other errors pass at once.
template <class Step>
void CleanUpStep(std::exception_ptr& owed, Step&& step) {
  try {
    step();
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      if (!owed) owed = std::current_exception();
    } else {
      error.Flush();
    }
  }
}

// Whether the error held by `error` is a not-yet-built error.
inline bool IsOwed(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (KyrError& e) {
    return KyrTopObjInternalError::IsNotYetBuilt(e);
  } catch (...) {
    KyrTopObjInternalError::RethrowIfNotYetBuilt();
    return false;
  }
}

// Lets go of what a failed run made after its result body `result` and left to nobody: every
// object made after it that nothing froze and that no other body holds leaves the factory,
// newest first, the loops dismantled before.
void ReleaseNewerLeftovers(KyrVqBody* result);

// Dismantles the loops that a failed run made after its result body `result` and left to
// nobody (the first step of ReleaseNewerLeftovers). A run whose engine objects are about to be
// freed by its garbage collector does this first: the edges of those loops still name engine
// objects (the carriers of their twin records) that the collector deletes.
void IsolateNewerLoops(KyrVqBody* result);

// Saves the bodies of both lists under the debug switch `name`, when it is on.
void SaveBodies(const char* name, const KyrListPtrKyrBody& first, const KyrListPtrKyrBody& second);

}  // namespace KyrSubdBooleanRun
