/*
 * Lets an operator's adapter stand as a fast-run context while delegating the library's work to an
 * extension it keeps alive by one counted reference.
 */
#include "KyrContextForFastRunAdapt.h"

KyrContextForFastRunAdapt* KyrContextForFastRunAdapt::CastToAdapt() { return this; }

KyrContextForFastRunExt* KyrContextForFastRunAdapt::GetExtensible() {
  // The extension is asked in turn, so one that keeps the base default still yields null here.
  return extension_ ? extension_->GetExtensible() : nullptr;
}

void KyrContextForFastRunAdapt::SetExtension(KyrContextForFastRun* extension) {
  if (extension == extension_) return;
  // The new reference is taken before the old one is released, since the previous extension may
  // hold the last reference on the new one.
  if (extension) extension->AddRef();
  KyrContextForFastRun* previous = extension_;
  extension_ = extension;
  if (previous) previous->Release();
}

unsigned char KyrContextForFastRunAdapt::IsAttributeManagementActive() { return 0; }

void KyrContextForFastRunAdapt::FillFastRunBuffer(KyrOrxStream&) {}

void KyrContextForFastRunAdapt::TransferFastRunAttributeToResult() {}

unsigned char KyrContextForFastRunAdapt::GetAllOperatorInputObjects(KyrListPtrKyrIOrxObject*,
                                                                    KyrListPtrKyrIOrxObject*,
                                                                    KyrListPtrKyrIOrxObject*) {
  return 0;
}

KyrSoftwareConfiguration* KyrContextForFastRunAdapt::GetSoftwareConfiguration() { return nullptr; }

KyrContextForFastRunAdapt::~KyrContextForFastRunAdapt() {
  if (extension_) extension_->Release();
}
