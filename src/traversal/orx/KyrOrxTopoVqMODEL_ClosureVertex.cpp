// The two routes of closure-vertex insertion: this model's registered implementation for exact
// topology, the polyhedral operators' bridge for the rest; the live route carries the manifolds
// of the inputs over to the result.

#include "KyrOrxTopoVqMODEL_ClosureVertex.h"

#include <atomic>
#include <memory>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrListTypes.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopData.h"
#include "live/KyrLiveBody.h"

namespace {

using Bridge = int (*)(const KyrTopData&, KyrGeoFactory*, KyrBody*, KyrBody*, KyrBody*&);

// Found once for the process; a failed look-up is tried again at the next call.
std::atomic<Bridge> sBridge{nullptr};

Bridge LoadBridge() {
  Bridge bridge = sBridge.load();
  if (!bridge) {
    bridge = reinterpret_cast<Bridge>(KyrOrxFunctionRegistry::Find(
        "KyrGMPolyOperators", "KyrPolyWireInsertClosureVertex_Bridge"));
    if (bridge) sBridge.store(bridge);
  }
  return bridge;
}

// Appends copies of the children of `from` to `into`, in order, with their active marks.
void CopyJournal(const KyrOrxJournalList& from, KyrOrxJournalList& into) {
  for (KyrOrxJournal* child = from.Next(); child; child = from.Next(child)) {
    if (KyrOrxJournalItem* item = child->CastToReportItem()) {
      KyrOrxJournalItem* copy = item->DuplicateItem();
      copy->SetActiveMode(item->IsActive() ? 1 : 0);
      into.InsertItem(copy);
      copy->RemoveReference();
    } else if (KyrOrxJournalList* list = child->CastToReportList()) {
      into.InsertJournal(list->Duplicate());
    }
  }
}

}  // namespace

int KyrTopInsertClosureVertex(KyrGeoFactory* factory, KyrBody* body, KyrBody* second,
                              KyrBody*& result, const KyrTopData& data) {
  if (KyrOrxTopologyImpl::IsOrxExact(body))
    return KyrOrxTopoVqMODEL::InsertClosureVertex(factory, body, second, result, data);
  Bridge bridge = LoadBridge();
  if (!bridge) return 1;
  return bridge(data, factory, body, second, result);
}

int KyrTopInsertLiveClosureVertex(KyrGeoFactory* factory, KyrBody* body, KyrBody* second,
                                  KyrBody*& result, const KyrTopData& data) {
  const int answer = KyrOrxTopoVqMODEL::InsertClosureVertex(factory, body, second, result, data);
  if (answer != 0) return answer;
  KyrOrxJournalList* journal = data.GetJournal();
  if (!journal || !body || !second || !KyrLiveBody::GetLiveBody(body) ||
      !KyrLiveBody::GetLiveBody(second))
    return 0;
  // The result's manifolds are the images of the inputs' through the journal of the insertion;
  // when they are made, the journal of their making replaces the insertion's. The manager also
  // answers 0 when it had nothing to do (no result, or a result already live): no image was
  // made then, so the result made live by this run is what tells that the images were made.
  const bool resultWasLive = result && KyrLiveBody::GetLiveBody(result);
  KyrSoftwareConfiguration* configuration = data.GetSoftwareConfiguration();
  KyrListPtrKyrBody inputs;
  inputs.Append(body);
  inputs.Append(second);
  const KyrListPtrKyrBody none;
  std::unique_ptr<KyrCellManifoldsManager> manager(
      new KyrCellManifoldsManager(factory, configuration, inputs, none, result, journal));
  std::unique_ptr<KyrOrxJournalList> local(new KyrOrxJournalList(configuration));
  if (manager->CreateImageManifolds(local.get()) == 0 && !resultWasLive && result &&
      KyrLiveBody::GetLiveBody(result)) {
    journal->ClearFrom(nullptr);
    CopyJournal(*local, *journal);
  }
  return 0;
}
