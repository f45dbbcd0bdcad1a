// The output half of a generic-naming question: the answer turned into result bodies that a
// replay can map onto the recorded ones, their record, and the validation by body mapping.

#include "CallTopToolsCreateDomains.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrExtTopGenericServiceManager.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"

// Builds the result bodies at the first demand; the check, the writing and the validation all call
// this first, and the flag keeps the later ones from building again. BuildResultBodies adds its
// bodies through AddResultBody, and SetResults then passes the bodies and their journals on
// together. Reading goes the other way and puts the recorded bodies into the stream data.
void KyrExtTopGenericServiceManager::MakeResultBodies() {
  if (resultBodiesMade_) return;
  resultBodiesMade_ = true;
  BuildResultBodies();
  SetResults(bodies_, journals_);
}

void KyrExtTopGenericServiceManager::AddResultBody(const KyrListPtrKyrCell& cells) {
  // An empty group makes no body, so there can be fewer results than groups.
  if (cells.Size() == 0) return;
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  // Made only when the data has no configuration, and released on every way out from the try
  // onwards; the data's own configuration is not released here.
  KyrSoftwareConfiguration* own = configuration ? nullptr : new KyrSoftwareConfiguration();
  if (own) configuration = own;
  KyrRawCollint orientations;
  // The domain creation gets one orientation per cell, here 0 for each: three cells give three
  // zeros.
  for (int i = 1; i <= cells.Size(); ++i) orientations.Append(0);
  KyrBody* body = nullptr;
  try {
    body = CallTopToolsCreateDomains(GetFactory(), configuration, cells, orientations, 0);
    if (KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr)
      vq->Completed(1, "", &GetTopData());
  } catch (...) {
    if (own) own->Release();
    throw;
  }
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
  } else {
    // Body and journal are appended together, so that the same rank in both lists means the same
    // result.
    bodies_.Append(body);
    journals_.Append(new KyrOrxJournalList(configuration));
  }
  if (own) own->Release();
}

int KyrExtTopGenericServiceManager::CheckOutput(KyrOrxOutput&) {
  MakeResultBodies();
  return 0;
}

void KyrExtTopGenericServiceManager::WriteTopOutputExt(KyrOrxStream& stream) {
  MakeResultBodies();
  KyrListPtrKyrIOrxObject written;
  for (KyrBody* body : bodies_) {
    if (body)
      written.Append(body);
    else
      KyrOrxnull(__FILE__, __LINE__);
  }
  KyrOrxStreamImpl* impl = stream.GetImpl();
  impl->OpenFactoryForWrite(GetFactory(), 1);
  // ReadTopOutputExt looks for this same name inside a factory block, so the two must change
  // together.
  impl->WriteListOfLinkedObjects(written, "ResultBodies", 0);
  impl->CloseFactoryForWrite();
}

KyrTopCheckJournal* KyrExtTopGenericServiceManager::ReadTopOutputExt(KyrOrxStream& stream,
                                                                     KyrTopCheckJournal* check) {
  KyrGeoFactory* factory = check ? check->GetFactory() : nullptr;
  if (!factory) {
    // Without a factory to read into, the stream is left untouched and the check journal goes back
    // as it came.
    KyrOrxnull(__FILE__, __LINE__);
    return check;
  }
  KyrOrxStreamImpl* impl = stream.GetImpl();
  KyrListPtrKyrIOrxObject read;
  impl->OpenFactoryForRead(factory, 1);
  try {
    impl->ReadListOfLinkedObjects(read, "ResultBodies", 0);
  } catch (...) {
    // An error in closing the block is dropped so that the read error is the one that goes on,
    // unless the closing error is a not-yet-built one.
    try {
      impl->CloseFactoryForRead();
    } catch (...) {
      KyrTopObjInternalError::RethrowIfNotYetBuilt();
    }
    throw;
  }
  impl->CloseFactoryForRead();
  KyrTopStreamData* data = GetStreamData();
  // Missing stream data does not stop the loop: the objects read are still checked to be bodies,
  // but not kept.
  if (!data) KyrOrxnull(__FILE__, __LINE__);
  for (int i = 1; i <= read.Size(); ++i) {
    KyrIOrxObject* object = read[i];
    KyrBody* body = object && object->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode)
                        ? dynamic_cast<KyrBody*>(object)
                        : nullptr;
    if (!body)
      KyrOrxnull(__FILE__, __LINE__);
    else if (data)
      data->GetResultBodies().Append(body);
  }
  return check;
}

bool KyrExtTopGenericServiceManager::ValidateTopOutputExt(KyrTopCheckJournal*, KyrOrxOutput& out) {
  MakeResultBodies();
  return ValidateBodyMapping(out) == 1;
}

void KyrExtTopGenericServiceManager::DumpOutputExt(KyrOrxOutput&) {}
