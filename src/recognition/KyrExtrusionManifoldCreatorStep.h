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
