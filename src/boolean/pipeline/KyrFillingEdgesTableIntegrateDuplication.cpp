// The filling edges of the fast run after the activation duplicated the first operand: the
// remembered pairs and edges are carried onto the copies.

#include <memory>

#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrFillingEdgeRecord.h"
#include "KyrFillingEdgesManager.h"
#include "KyrListTypes.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"

namespace {

// The copy of a model object, or the object itself when it was not copied; a copy of another
// kind is the internal error.
template <class T>
T* CopyOf(const KyrVqSmartBodyDuplicator& duplicator, T* object) {
  if (!object) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqTopology* next = duplicator.FindNext(object);
  if (next == object) return object;
  auto* copy = dynamic_cast<T*>(next);
  if (!copy) KyrSubdBlockThrowInternalError(0x2000d);
  return copy;
}

// The public cell of the copy of `cell`'s model cell, `cell` itself when it was not copied.
KyrCell* CopyOfCell(const KyrVqSmartBodyDuplicator& duplicator, KyrCell* cell) {
  KyrVqCell* model = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!model) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqCell* copy = CopyOf(duplicator, model);
  if (copy == model) return cell;
  auto* itf = dynamic_cast<KyrCell*>(copy->GetInterface());
  if (!itf) KyrSubdBlockThrowInternalError(0x2000d);
  return itf;
}

}  // namespace

// The ordered table is keyed by its first vertices and the records by their pairs: both are
// made again on the copies (the records compare their ends by identity), each list and chain
// keeping its order.
void KyrFillingEdgesTableIntegrateDuplication(KyrFillingEdgesManager* manager,
                                              const KyrVqSmartBodyDuplicator& duplicator) {
  if (!manager) return;
  if (KyrOrxHashTableWithAssoc* byVertex = manager->byVertex_) {
    auto moved = std::make_unique<KyrOrxHashTableWithAssoc>(2 * byVertex->Size());
    for (int i = 0; i < byVertex->Size(); ++i) {
      auto* list = static_cast<KyrListPtrKyrCell*>(byVertex->GetAssoc(i));
      if (!list) KyrSubdBlockThrowInternalError(0x2000d);
      for (int k = 1; k <= list->Size(); ++k) (*list)[k] = CopyOfCell(duplicator, (*list)[k]);
      KyrCell* key = CopyOfCell(duplicator, static_cast<KyrCell*>(byVertex->GetKey(i)));
      if (!moved->Insert(key, list)) KyrSubdBlockThrowInternalError(0x2000d);
    }
    byVertex->RemoveAll();
    delete byVertex;
    manager->byVertex_ = moved.release();
  }
  if (KyrAdaptiveHashTable* byPair = manager->byPair_) {
    auto* moved = new KyrAdaptiveHashTable();
    for (int i = 0; i < byPair->Size(); ++i) {
      auto* record = static_cast<KyrFillingEdgeRecord*>(byPair->Get(i));
      if (!record) KyrSubdBlockThrowInternalError(0x2000d);
      auto* first = static_cast<KyrVqVertex*>(const_cast<void*>(record->GetFirstEnd()));
      auto* second = static_cast<KyrVqVertex*>(const_cast<void*>(record->GetSecondEnd()));
      KyrVqVertex* firstCopy = CopyOf(duplicator, first);
      KyrVqVertex* secondCopy = CopyOf(duplicator, second);
      auto* copy = new KyrFillingEdgeRecord(firstCopy, secondCopy);
      const KyrSubdArrayFillingChainP& chains = record->GetChains();
      for (int c = 0; c < chains.GetCount(); ++c) {
        if (!chains[c]) KyrSubdBlockThrowInternalError(0x2000d);
        KyrSubdArrayVqEdgeP edges(chains[c]->GetCount());
        for (int k = 0; k < chains[c]->GetCount(); ++k)
          edges.Add(CopyOf(duplicator, (*chains[c])[k]));
        copy->AddFillingEdges(firstCopy, secondCopy, edges.Data(), edges.GetCount());
      }
      moved->Insert(copy);
    }
    for (int i = 0; i < byPair->Size(); ++i)
      delete static_cast<KyrFillingEdgeRecord*>(byPair->Get(i));
    delete byPair;
    manager->byPair_ = moved;
  }
}
