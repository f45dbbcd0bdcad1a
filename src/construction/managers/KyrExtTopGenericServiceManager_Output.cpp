// The output half of a generic-naming question: the answer turned into result bodies that a
// replay can map onto the recorded ones, their record, and the validation by body mapping.

#include <string>

#include "CallTopToolsCreateDomains.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrExtTopGenericServiceManager.h"
#include "KyrFactoryBlockRead.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrIOrxObjectName.h"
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
#include "TopoDebugTools.h"

// Checking, writing and validating the output all start here, so whichever comes first builds the
// bodies and the others reuse them. The flag is set before the build, so a nested call returns at
// once.
void KyrExtTopGenericServiceManager::MakeResultBodies() {
  if (resultBodiesMade_) return;
  resultBodiesMade_ = true;
  BuildResultBodies();
  SetResults(bodies_, journals_);
}

// An empty cell list returns null without a report, so callers may pass one freely. Body and
// journal are appended together, which keeps bodies_ and journals_ the same length and in the same
// order.
KyrBody* KyrExtTopGenericServiceManager::AddResultBody(const KyrListPtrKyrCell& cells,
                                                      const char* name) {
  if (cells.Size() == 0) return nullptr;
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  // A temporary configuration stands in only when the topology data has none. This method then
  // owns it and must release it on the normal path and on the exception path, but not before the
  // journal has been constructed from it.
  KyrSoftwareConfiguration* own = configuration ? nullptr : new KyrSoftwareConfiguration();
  if (own) configuration = own;
  KyrRawCollint orientations;
  // The domain builder gets one orientation per cell, each 0: three cells give 0, 0, 0.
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
    // A failed creation leaves both lists untouched and ends in a null return.
    KyrOrxnull(__FILE__, __LINE__);
  } else {
    if (name && *name) KyrIOrxObjectPutName(body, KyrUnicodeString(name));
    bodies_.Append(body);
    journals_.Append(new KyrOrxJournalList(configuration));
  }
  if (own) own->Release();
  return body;
}

// Each label is preceded by an underscore, the first included, so labels A and B give "_A_B" and
// an empty list gives an empty string.
std::string KyrExtTopGenericServiceManager::CellLabels(const KyrListPtrKyrCell& cells) {
  std::string labels;
  for (KyrCell* cell : cells) {
    KyrUnicodeString label;
    TopoDebugTools::DumpCell_TypeAndTag(cell, label);
    labels += "_";
    labels += label.CastToCharPtr();
  }
  return labels;
}

// Index 0 means a single, unnumbered result: a label A gives "Result_A", while index 3 gives
// "Result_3_A".
std::string KyrExtTopGenericServiceManager::ResultName(int index, KyrCell* cell) {
  std::string name = "Result_";
  if (index > 0) name += std::to_string(index) + "_";
  KyrUnicodeString label;
  TopoDebugTools::DumpCell_TypeAndTag(cell, label);
  return name + label.CastToCharPtr();
}

// Spreads the groups evenly over the colour range, giving a body and its source cells the same
// ratio. Four groups get 0, 0.25, 0.5 and 0.75, so 1 is not reached. Objects without a bound
// implementation are skipped.
void KyrExtTopGenericServiceManager::ColourGraded(
    const std::vector<std::pair<KyrBody*, KyrListPtrKyrCell>>& groups) {
  const double step = groups.empty() ? 0.0 : 1.0 / static_cast<double>(groups.size());
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const double ratio = step * static_cast<double>(i);
    if (KyrBody* body = groups[i].first)
      if (KyrOrxObject* impl = body->GetBoundImplementation())
        TopoDebugTools::GradualPutColor(impl, ratio);
    for (KyrCell* cell : groups[i].second)
      if (KyrOrxObject* impl = cell ? cell->GetBoundImplementation() : nullptr)
        TopoDebugTools::GradualPutColor(impl, ratio);
  }
}

// Compares nothing: it makes sure the result bodies exist and answers 0.
int KyrExtTopGenericServiceManager::CheckOutput(KyrOrxOutput&) {
  MakeResultBodies();
  return 0;
}

// The bodies must exist before the list is gathered. The label and the surrounding factory block
// have to match what ReadTopOutputExt expects.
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
  impl->WriteListOfLinkedObjects(written, "ResultBodies", 0);
  impl->CloseFactoryForWrite();
}

// The factory comes from the check journal; without one, nothing is consumed from the stream. The
// journal itself is handed back in either case.
KyrTopCheckJournal* KyrExtTopGenericServiceManager::ReadTopOutputExt(KyrOrxStream& stream,
                                                                     KyrTopCheckJournal* check) {
  KyrGeoFactory* factory = check ? check->GetFactory() : nullptr;
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return check;
  }
  KyrOrxStreamImpl* impl = stream.GetImpl();
  KyrListPtrKyrIOrxObject read;
  KyrFactoryBlockRead::InFactoryBlock(
      impl, factory, [&] { impl->ReadListOfLinkedObjects(read, "ResultBodies", 0); },
      KyrFactoryBlockRead::CloseErrorsDropped::kAnyError);
  // Looked up after the list has been read, so missing stream data does not change how much of the
  // stream is consumed; the bodies are then simply not stored.
  KyrTopStreamData* data = GetStreamData();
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

// Only an answer of 1 from the mapping counts as valid; any other value gives false.
bool KyrExtTopGenericServiceManager::ValidateTopOutputExt(KyrTopCheckJournal*, KyrOrxOutput& out) {
  MakeResultBodies();
  return ValidateBodyMapping(out) == 1;
}

void KyrExtTopGenericServiceManager::DumpOutputExt(KyrOrxOutput&) {}
