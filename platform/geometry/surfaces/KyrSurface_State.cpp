/*
 * Keeps a count of nested locks, which Unlock never takes below zero, and an uncounted activation
 * flag.
 */
#include "KyrOrxnull.h"
#include "KyrSurface.h"

void KyrSurface::Lock() { ++lockCount_; }

void KyrSurface::Unlock() {
  if (lockCount_ == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  --lockCount_;
}

void KyrSurface::ActivateForFaceFaceIntersection() { activated_ = true; }

void KyrSurface::DeactivateForFaceFaceIntersection() { activated_ = false; }
