#pragma once

#include "KyrError.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

/// Runs `clean` (the clean-up after a failed skin run, whose own session is closed already) in a
/// subdivision session of kind TRUE of its own. The run's own garbage collector `ownCollector`
/// (null when the run had none) collects in that session what `clean` hands over, and is taken
/// out of its parameters before it closes. A KyrError closes the session with that error and is
/// thrown on; the caller decides whether it stops there.
template <class Clean>
void KyrRunInCleaningSession(KyrSubdGarbageCollector* ownCollector, Clean&& clean) {
  auto* cleaning = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  try {
    KyrSubdParameters* again = KyrSubdSession::GetParameters();
    if (again && ownCollector) again->_GarbageCollector = ownCollector;
    clean();
    if (again && ownCollector) again->_GarbageCollector = nullptr;
    cleaning->SubdCleaner(nullptr);
    delete cleaning;
  } catch (KyrError& cleaningError) {
    cleaning->SubdCleaner(&cleaningError);
    delete cleaning;
    throw;
  }
}
