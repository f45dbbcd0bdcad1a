/*
 * Ties the public fast-run context to its extension: construction links both ways and hands over
 * the operator, destruction undoes the link, and the queries answer from the extension, or with
 * null or an empty string without one.
 */
#include "KyrTopRelimitByVolumeContextForFastRun.h"

#include "KyrString.h"
#include "KyrTopRelimitByVolumeContextForFastRunExt.h"

KyrTopRelimitByVolumeContextForFastRun::KyrTopRelimitByVolumeContextForFastRun(
    KyrTopRelimitByVolumeContextForFastRunExt* extension, KyrTopOperator* op)
    : extension_(extension) {
  if (!extension_) return;
  extension_->SetInterface(this);
  extension_->SetOperator(op);
}

KyrTopRelimitByVolumeContextForFastRun::~KyrTopRelimitByVolumeContextForFastRun() {
  if (!extension_) return;
  // The back pointer is cleared before the release because the extension survives it if others
  // hold references.
  extension_->SetInterface(nullptr);
  extension_->Release();
}

KyrContextForFastRunExt* KyrTopRelimitByVolumeContextForFastRun::GetExtensible() {
  return extension_;
}

KyrString KyrTopRelimitByVolumeContextForFastRun::GetType() {
  return extension_ ? extension_->GetType() : KyrString();
}
