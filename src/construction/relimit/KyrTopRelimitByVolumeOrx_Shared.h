#pragma once

// What the files of KyrTopRelimitByVolumeOrx (KyrTopRelimitByVolumeOrx*.cpp) share: the public
// body of a model body, the overridable thresholds of its behaviours, and the release of an
// engine session step's garbage collector and session.

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqBody.h"

namespace KyrTopRelimitByVolumeOrxShared {

/// The public body of a model body (null for null).
inline KyrBody* PublicOf(KyrVqBody* body) {
  return body ? static_cast<KyrBody*>(body->GetInterface()) : nullptr;
}

/// The threshold of a behaviour with a process-wide override: the override when set, else
/// `constant`.
inline int Threshold(const char* name, int constant) {
  const int forced = Get_BOO_Versionning_OrxLevel(name);
  return forced != -2 ? forced : constant;
}

/// Takes the garbage collector that a step made for itself (`collector`, null when the session
/// had one) off the session's parameters, flushes and deletes it, and forgets it.
inline void ReleaseCollector(KyrSubdParameters* parameters, KyrSubdGarbageCollector*& collector) {
  if (!collector) return;
  if (parameters->_GarbageCollector == collector) parameters->_GarbageCollector = nullptr;
  collector->Flush();
  delete collector;
  collector = nullptr;
}

/// Ends a step's engine session: the step's `occurrences` leave the parameters' output when they
/// stand there, and the session cleans up after `error` (null when the step succeeded) and is
/// deleted.
inline void EndSession(KyrSubdSession* session, KyrSubdParameters* parameters,
                       const KyrSubdArrayOccurenceP* occurrences, KyrError* error) {
  if (parameters->_OutputOccurences == occurrences) parameters->_OutputOccurences = nullptr;
  session->SubdCleaner(error);
  delete session;
}

}  // namespace KyrTopRelimitByVolumeOrxShared
