/*
 * Keeps, on the object that carries it, a list of group and live body pairs that can be extended,
 * searched by layer and purged for one live body. The pairs are owned here while the groups and
 * live bodies are only pointed to, so a pair has to be removed before its group goes away.
 * Searches run straight through the list, and the attribute identifier is secured when the program
 * loads.
 */
#include "KyrCellManifoldGroupAttr.h"

#include "KyrCellManifoldGroupAttributeManager.h"
#include "KyrError.h"
#include "KyrOrxAttrId.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

namespace {
KyrOrxAttrId sId;
const KyrOrxAttributeDef* sDefinition = nullptr;

// Must stay below sId and sDefinition: variables of one source are initialised in the order they
// are written, and securing uses both.
[[maybe_unused]] const short kSecuredAtLoad = KyrCellManifoldGroupAttr::KyrOrxAttrIdSecureInit();
}  // namespace

short KyrCellManifoldGroupAttr::KyrOrxAttrIdSecureInit() {
  static const short marker = [] {
    sId.SecureInit("KyrCellManifoldGroupAttr", "KyrCellManifoldGroupAttrId",
                   KyrOrxAttrId::Root("KyrOrxAttribute"), 1, &CreateAttribute, 0, sDefinition);
    return KyrOrxAttrId::kRootMarker;
  }();
  return marker;
}

const KyrOrxAttrId& KyrCellManifoldGroupAttr::GetId() {
  KyrOrxAttrIdSecureInit();
  return sId;
}

const KyrOrxAttributeDef* KyrCellManifoldGroupAttr::GetAttributeDef() { return sDefinition; }

KyrOrxAttribute* KyrCellManifoldGroupAttr::CreateAttribute() {
  return new KyrCellManifoldGroupAttr;
}

KyrCellManifoldGroupAttr::KyrCellManifoldGroupAttr()
    : KyrOrxStreamAttribute("KyrCellManifoldGroupAttr") {}

// Frees the entries only; the groups and live bodies they name are left alone.
KyrCellManifoldGroupAttr::~KyrCellManifoldGroupAttr() {
  for (int i = 1; i <= entries_.Size(); ++i) delete entries_[i];
  entries_.RemoveAll();
}

bool KyrCellManifoldGroupAttr::AddEntry(KyrCellManifoldGroup* group, KyrLiveBody* liveBody) {
  for (int i = 1; i <= entries_.Size(); ++i)
    if (entries_[i]->group == group && entries_[i]->liveBody == liveBody) return false;
  entries_.Append(new Entry{group, liveBody});
  return true;
}

void KyrCellManifoldGroupAttr::RemoveEntry(KyrCellManifoldGroup* group, KyrLiveBody* liveBody) {
  for (int i = 1; i <= entries_.Size(); ++i) {
    if (entries_[i]->group == group && entries_[i]->liveBody == liveBody) {
      delete entries_[i];
      // The positions after i shift down here, so the method returns at once and does not go on
      // with a stale index.
      entries_.RemovePosition(i);
      return;
    }
  }
}

void KyrCellManifoldGroupAttr::RemoveEntriesOfLiveBody(KyrLiveBody* liveBody,
                                                       const KyrCellManifoldGroupLayer* layer) {
  // Going backwards keeps the positions still to be visited unchanged when an entry is removed.
  for (int i = entries_.Size(); i >= 1; --i) {
    Entry* entry = entries_[i];
    if (entry->liveBody != liveBody) continue;
    if (layer != nullptr) {
      if (entry->group == nullptr)
        KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
      if (!KyrCellManifoldGroupAttributeManager::LiesInLayer(entry->group, layer)) continue;
    }
    delete entry;
    entries_.RemovePosition(i);
  }
}

bool KyrCellManifoldGroupAttr::HasEntries() const {
  // An entry whose group is null does not count, so this can be false while the number of entries
  // is above 0.
  for (int i = 1; i <= entries_.Size(); ++i)
    if (entries_[i]->group != nullptr) return true;
  return false;
}

void KyrCellManifoldGroupAttr::GetGroupsOfLayer(KyrLiveBody* liveBody,
                                                const KyrCellManifoldGroupLayer* layer,
                                                KyrListPtrKyrCellManifoldGroup& groups) const {
  groups.RemoveAll();
  for (int i = entries_.Size(); i >= 1; --i) {
    const Entry* entry = entries_[i];
    if (entry->liveBody == liveBody &&
        KyrCellManifoldGroupAttributeManager::LiesInLayer(entry->group, layer))
      groups.Append(entry->group);
  }
}
