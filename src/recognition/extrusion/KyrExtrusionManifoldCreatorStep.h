#pragma once

#include "KyrError.h"
#include "KyrExtrusionManifoldCreatorBase.h"
#include "KyrTopObjInternalError.h"

/// Runs the working form of a step of an extrusion-manifold creator, `work(done)`, inside an
/// error context and answers the step's status: 0 when `done` came back true, kRefused when not.
/// An error of the platform's error class is flushed into kFailure; a not-yet-built error, and
/// any error of another class, is raised again.
template <class Work>
long KyrRunExtrusionManifoldCreatorStep(Work&& work) {
  bool done = false;
  try {
    work(done);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return KyrExtrusionManifoldCreatorBase::kFailure;
  }
  return done ? 0 : KyrExtrusionManifoldCreatorBase::kRefused;
}

/// Runs the working form of a creator's image creation, `work(primitives, recognised)`, and
/// answers its status: 0 when every primitive was recognised (also when there is none),
/// kRefused when some were, kFailure when none of at least one was. An error of the platform's
/// error class is flushed into kFailure; a not-yet-built error, and any error of another class,
/// is raised again.
template <class Work>
long KyrRunCountedExtrusionCreation(Work&& work) {
  int primitives = 0;
  int recognised = 0;
  try {
    work(primitives, recognised);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return KyrExtrusionManifoldCreatorBase::kFailure;
  }
  if (primitives == recognised) return 0;
  return recognised > 0 ? KyrExtrusionManifoldCreatorBase::kRefused
                        : KyrExtrusionManifoldCreatorBase::kFailure;
}
