/*
 * Builds the operator on either a journal or topological data, both forms handing all their
 * arguments to the base, and releases the reference results at its end; it also gives the class
 * its meta-class and picks where the status lines go.
 */
#include "KyrTopMultiResultStreamed.h"

#include "KyrObjectModel.h"
#include "KyrOrxOutput.h"
#include "KyrTopData.h"

KyrTopMultiResultStreamed::KyrTopMultiResultStreamed(bool multiResult, KyrGeoFactory* factory,
                                                     KyrOrxJournalList* journal,
                                                     KyrBodyFreezeMode mode,
                                                     KyrExtTopMultiResult* extension,
                                                     const char* identifier)
    : KyrTopMultiResult(multiResult, factory, journal, mode, extension, identifier) {}

KyrTopMultiResultStreamed::KyrTopMultiResultStreamed(bool multiResult, KyrGeoFactory* factory,
                                                     const KyrTopData* data, KyrBodyFreezeMode mode,
                                                     KyrExtTopMultiResult* extension,
                                                     const char* identifier)
    : KyrTopMultiResult(multiResult, factory, data, mode, extension, identifier) {}

KyrTopMultiResultStreamed::~KyrTopMultiResultStreamed() { FreeReferenceResults(); }

const KyrOrxVirtualMetaClass* KyrTopMultiResultStreamed::StaticMetaClass() {
  // Made once, on the first call, and never deleted, so the pointer handed out stays valid until
  // the process ends.
  static const KyrOrxVirtualMetaClass* meta =
      new KyrOrxVirtualMetaClass("KyrTopMultiResultStreamed", KyrTopMultiResult::StaticMetaClass());
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopMultiResultStreamed::GetMetaClass() const {
  return StaticMetaClass();
}

KyrOrxOutput& KyrTopMultiResultStreamed::StatusOutput() const {
  // Chosen anew at each call, so SetStatusOutput takes effect at once; an output set there must
  // outlive its use here.
  return statusOutput_ ? *statusOutput_ : KyrOrxOutput::GetOut();
}
