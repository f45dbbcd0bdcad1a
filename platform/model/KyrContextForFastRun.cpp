/*
 * Gives fast-run contexts their reference counting and neutral virtual defaults.
 */
#include "KyrContextForFastRun.h"

unsigned long KyrContextForFastRun::AddRef() { return ++refCount_; }

unsigned long KyrContextForFastRun::Release() {
  // A new context starts at 1, so a single Release with no AddRef ends here. Nothing may touch the
  // members after the delete.
  if (refCount_ <= 1) {
    refCount_ = 0;
    delete this;
    return 0;
  }
  return --refCount_;
}

KyrContextForFastRunAdapt* KyrContextForFastRun::CastToAdapt() { return nullptr; }

KyrContextForFastRunExt* KyrContextForFastRun::GetExtensible() { return nullptr; }

KyrString KyrContextForFastRun::GetType() { return KyrString(); }

KyrContextForFastRun::~KyrContextForFastRun() = default;
