// The face order of a result body: numbering of the input faces, inheritance of the numbers
// through the journal, and the rewriting of every shell of the result in number order.

#include "KyrFaceOrder.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceOrderWalk.h"
#include "KyrListPtrOf.h"
#include "KyrOrxPointerMap.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"

namespace {

// The journal item types whose last faces inherit the indexes of their first objects.
bool IsIndexedItemType(int type) { return type == 21 || type == 23 || type == 24 || type == 25; }

// The active items of `journal` of the indexed types, in journal order (the journal is compacted
// by the caller, so every child is an item).
std::vector<KyrOrxJournalItem*> IndexedItems(KyrOrxJournalList* journal) {
  std::vector<KyrOrxJournalItem*> items;
  for (KyrOrxJournal* e = journal->Next(); e; e = journal->Next(e)) {
    KyrOrxJournalItem* item = e->CastToReportItem();
    if (!item || !item->IsActive() || !IsIndexedItemType(item->GetType())) continue;
    items.push_back(item);
  }
  return items;
}

// Sorts `list` in ascending order.
void SortAscending(KyrRawCollint& list) {
  // Most faces hold one index or two, which need no buffer.
  const int size = list.Size();
  if (size < 2) return;
  if (size == 2) {
    if (list[2] < list[1]) {
      const int first = list[1];
      list[1] = list[2];
      list[2] = first;
    }
    return;
  }
  std::vector<int> values;
  for (int i = 1; i <= list.Size(); ++i) values.push_back(list[i]);
  std::sort(values.begin(), values.end());
  for (int i = 1; i <= list.Size(); ++i) list[i] = values[i - 1];
}

// Sorts `placed` by bucket (1 to `bucketCount`), the items of one bucket keeping their order:
// a count of the items per bucket gives where each bucket starts, so that the sort reads every
// item twice whatever the order it is in (a shell is mostly in order already, rewritten at each
// boolean, and often rewritten twice).
void SortByBucket(std::vector<std::pair<int, int>>& placed, int bucketCount) {
  if (placed.size() < 2) return;
  std::vector<int> start(static_cast<std::size_t>(bucketCount) + 2, 0);
  bool sorted = true;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    ++start[static_cast<std::size_t>(placed[i].first) + 1];
    sorted = sorted && (i == 0 || placed[i - 1].first <= placed[i].first);
  }
  if (sorted) return;
  for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
  std::vector<std::pair<int, int>> out(placed.size());
  for (const auto& entry : placed) out[static_cast<std::size_t>(start[entry.first]++)] = entry;
  placed.swap(out);
}

void AppendAll(KyrRawCollint& into, const KyrRawCollint& from) {
  for (int i = 1; i <= from.Size(); ++i) into.Append(from[i]);
}

}  // namespace

void KyrFaceOrderWalk::ForEachShell(KyrVqBody* body, const std::function<void(KyrVqShell*)>& visit) {
  if (!body) return;
  KyrVqLocatedDomains* domains = body->GetDomains();
  const int count = domains ? domains->Size() : 0;
  // Shells of the volumes of the lumps first, then the skin shells of the body.
  for (int d = 0; d < count; ++d) {
    KyrVqDomain* domain = (*domains)[d];
    KyrVqLump* lump = domain ? domain->CastToLump() : nullptr;
    if (!lump) continue;
    for (int c = 1; c <= domain->GetNbCellUses(); ++c) {
      KyrVqCell* cell = domain->GetCellImpl(c);
      KyrVqVolume* volume = cell ? cell->CastToVolume() : nullptr;
      KyrVqLocatedDomains* bounding = volume ? cell->GetDomains() : nullptr;
      for (int s = 0; bounding && s < bounding->Size(); ++s) {
        KyrVqDomain* shellDomain = (*bounding)[s];
        if (KyrVqShell* shell = shellDomain ? shellDomain->CastToShell() : nullptr) visit(shell);
      }
    }
  }
  for (int d = 0; d < count; ++d) {
    KyrVqDomain* domain = (*domains)[d];
    if (KyrVqShell* shell = domain ? domain->CastToShell() : nullptr) visit(shell);
  }
}

KyrFaceOrderItem::KyrFaceOrderItem(KyrFaceOrder* owner, KyrVqFace* face, short orientation,
                                   KyrRawCollint* indexes)
    : _Owner(owner), _Face(face), _Orientation(orientation), _Indexes(indexes) {}

KyrFaceOrderItem::KyrFaceOrderItem(KyrFaceOrderItem&& other) noexcept
    : _Owner(other._Owner),
      _Face(other._Face),
      _Orientation(other._Orientation),
      _Indexes(other._Indexes),
      _ParamBox(std::exchange(other._ParamBox, nullptr)),
      _SpaceBox(std::exchange(other._SpaceBox, nullptr)),
      _ParamU(std::exchange(other._ParamU, nullptr)),
      _ParamV(std::exchange(other._ParamV, nullptr)),
      _ParamStart(other._ParamStart),
      _SpaceX(std::exchange(other._SpaceX, nullptr)),
      _SpaceY(std::exchange(other._SpaceY, nullptr)),
      _SpaceZ(std::exchange(other._SpaceZ, nullptr)),
      _SpaceStart(other._SpaceStart) {}

KyrFaceOrderItem::~KyrFaceOrderItem() {
  delete _ParamBox;
  delete _SpaceBox;
  delete _ParamU;
  delete _ParamV;
  delete _SpaceX;
  delete _SpaceY;
  delete _SpaceZ;
}

// The level name under which the configuration gives the general level of the engine.
static const char kFaceOrderLevelName[] = "Vb yu v kqgn !";

KyrFaceOrder::KyrFaceOrder() = default;

KyrFaceOrder::KyrFaceOrder(KyrSoftwareConfiguration* configuration)
    : configuration_(configuration) {
  if (configuration_) {
    configuration_->AddRef();
    level_ = static_cast<short>(configuration_->GetOrxLevel(kFaceOrderLevelName));
  }
}

KyrFaceOrder::KyrFaceOrder(KyrSoftwareConfiguration* configuration, KyrListPtrKyrBody* inputs,
                           KyrOrxJournalList* journal, KyrBody* output) {
  Init(configuration, inputs, journal, output);
}

void KyrFaceOrder::Init(KyrSoftwareConfiguration* configuration, KyrListPtrKyrBody* inputs,
                        KyrOrxJournalList* journal, KyrBody* output) {
  if (configuration) configuration->AddRef();
  if (configuration_) configuration_->Release();
  configuration_ = configuration;
  level_ = configuration_ ? static_cast<short>(configuration_->GetOrxLevel(kFaceOrderLevelName)) : 0;
  SetListOfInputBody(inputs);
  journal_ = journal;
  output_ = output;
}

KyrFaceOrder::~KyrFaceOrder() {
  Reset();
  result_ = nullptr;
  if (configuration_) configuration_->Release();
  configuration_ = nullptr;
}

KyrFaceOrder& KyrFaceOrder::operator=(const KyrFaceOrder& source) {
  if (this == &source) return *this;
  Reset();
  if (source.configuration_) source.configuration_->AddRef();
  if (configuration_) configuration_->Release();
  configuration_ = source.configuration_;
  level_ = source.level_;
  if (source.inputs_) SetListOfInputBody(source.inputs_);
  journal_ = source.journal_;
  output_ = source.output_;
  result_ = source.result_;
  acceptFrozenBody_ = source.acceptFrozenBody_;
  acceptOrphanedFace_ = source.acceptOrphanedFace_;
  stabilisation_ = source.stabilisation_;
  exponentOfTen_ = source.exponentOfTen_;
  return *this;
}

void KyrFaceOrder::AddInputBody(KyrBody* body) {
  if (!inputs_) inputs_ = new KyrListPtrKyrBody();
  inputs_->Append(body);
}

void KyrFaceOrder::SetListOfInputBody(KyrListPtrKyrBody* bodies) {
  if (!bodies) return;
  for (int i = 1; i <= bodies->Size(); ++i) AddInputBody((*bodies)[i]);
}

void KyrFaceOrder::SetAssocForJournalIndexing(KyrCell* cell, KyrFace* face) {
  if (!assocForJournal_) assocForJournal_ = new CellHashTableAssocList(6);
  assocForJournal_->AddAssoc(cell, face);
}

KyrRawCollint* KyrFaceOrder::GetIndexes(KyrVqFace* face) const {
  if (!faceIndexes_) return nullptr;
  KyrRawCollint* const* indexes = faceIndexes_->Find(face);
  return indexes ? *indexes : nullptr;
}

void KyrFaceOrder::FreeIndexTable() {
  delete faceIndexes_;
  faceIndexes_ = nullptr;
  indexBlocks_.clear();
  usedInLastBlock_ = 0;
}

KyrRawCollint* KyrFaceOrder::NewIndexList() {
  // Every face of the inputs and of the result takes a list: made one by one, they were one
  // allocation a face on top of the list's own values.
  constexpr int kListsPerBlock = 64;
  if (indexBlocks_.empty() || usedInLastBlock_ == kListsPerBlock) {
    indexBlocks_.emplace_back(new KyrRawCollint[kListsPerBlock]);
    usedInLastBlock_ = 0;
  }
  return &indexBlocks_.back()[usedInLastBlock_++];
}

void KyrFaceOrder::Reset() {
  delete inputs_;
  inputs_ = nullptr;
  journal_ = nullptr;
  output_ = nullptr;
  nextIndex_ = 2;
  indexCount_ = 0;
  FreeIndexTable();
  delete assocForJournal_;
  assocForJournal_ = nullptr;
  delete journalChildren_;
  journalChildren_ = nullptr;
}

void KyrFaceOrder::Run() {
  if (!inputs_ || inputs_->Size() < 1 || !journal_ || !output_) return;
  journal_->Tass();
  Run_IndexingOfInputs();
  Run_IndexingOfJournal();
  Run_OrderingSubstitution();
}

// Numbers every face of the input bodies in walk order, once; the table is sized from the
// faces of the inputs and the face pairs of the journal.
void KyrFaceOrder::Run_IndexingOfInputs() {
  if (!inputs_ || indexCount_ != 0) return;
  if (inputs_->Size() < 1) {
    indexCount_ = nextIndex_;
    return;
  }
  if (!faceIndexes_) {
    int estimate = 0;
    for (int b = 1; b <= inputs_->Size(); ++b) {
      KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody((*inputs_)[b]);
      KyrFaceOrderWalk::ForEachShell(body, [&](KyrVqShell* shell) { estimate += shell->GetNbFaces(); });
    }
    if (journal_) {
      for (KyrOrxJournalItem* item : IndexedItems(journal_)) {
        int firsts = 0, lasts = 0;
        const KyrListPtrKyrIOrxObject& f = item->GetFirstObjs();
        const KyrListPtrKyrIOrxObject& l = item->GetLastObjs();
        for (int i = 1; i <= f.Size(); ++i) firsts += KyrOrxTopologyImpl::GetImplementVqFace(f[i]) != nullptr;
        for (int i = 1; i <= l.Size(); ++i) lasts += KyrOrxTopologyImpl::GetImplementVqFace(l[i]) != nullptr;
        estimate += firsts * lasts;
      }
    }
    faceIndexes_ = new IndexTable(estimate);
  }
  nextIndex_ = 2;
  for (int b = 1; b <= inputs_->Size(); ++b) {
    KyrBody* input = (*inputs_)[b];
    if (!input) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(input);
    KyrFaceOrderWalk::ForEachShell(body, [&](KyrVqShell* shell) {
      Indexing(shell, faceIndexes_, nextIndex_);
    });
  }
  indexCount_ = nextIndex_;
}

void KyrFaceOrder::Indexing(KyrVqShell* shell, IndexTable* table, int& next) {
  const KyrVqOrientedFaces& faces = shell->GetOrientedFacesForOrdering();
  for (int p = 0; p < faces.Size(); ++p) {
    KyrVqFace* face = faces[p];
    if (!face) {
      KyrOrxnull(__FILE__, __LINE__);
      ++next;
      continue;
    }
    KyrRawCollint** held = table->Find(face);
    if (!held) {
      KyrRawCollint* indexes = NewIndexList();
      indexes->Append(next);
      table->Insert(face, indexes);
    } else if (level_ >= KyrOrxVersionLevel_FaceOrder_NewEqualIndexSort) {
      (*held)->Append(next);
    }
    ++next;
  }
}

void KyrFaceOrder::AddJournalChild(KyrVqFace* face) {
  if (!faceIndexes_) KyrSubdBlockThrowInternalError(0x2000d);
  if (!journalChildren_) journalChildren_ = new KyrAdaptiveHashTable(2 * faceIndexes_->Size());
  journalChildren_->Insert(face);
}

void KyrFaceOrder::ResetIndexesForJournalChildren() {
  if (!journalChildren_) return;
  for (int i = 0; i < journalChildren_->Size(); ++i)
    if (KyrRawCollint* indexes = GetIndexes(static_cast<KyrVqFace*>(journalChildren_->Get(i))))
      indexes->RemoveAll();
}

// Each face that an item of creation, modification, subdivision or absorption names as a child
// receives the indexes of the item's parents (or of the faces associated with a parent).
void KyrFaceOrder::Run_IndexingOfJournal() {
  if (!journal_ || !faceIndexes_) return;
  if (level_ >= KyrOrxVersionLevel_FaceOrder_BestLevelForBooleans) ResetIndexesForJournalChildren();
  journal_->Tass();
  for (KyrOrxJournalItem* item : IndexedItems(journal_)) {
    KyrRawCollint inherited;
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    for (int i = 1; i <= firsts.Size(); ++i) {
      KyrIOrxObject* parent = firsts[i];
      if (KyrRawCollint* indexes = GetIndexes(KyrOrxTopologyImpl::GetImplementVqFace(parent)))
        AppendAll(inherited, *indexes);
      if (inherited.Size() != 0 || !assocForJournal_) continue;
      auto* cell = dynamic_cast<KyrCell*>(parent);
      if (cell && assocForJournal_->IsInside(cell)) {
        KyrListPtrOrxVoid* faces = assocForJournal_->LocateAssoc(cell);
        for (int a = 1; faces && a <= faces->Size(); ++a) {
          auto* assoc = static_cast<KyrCell*>((*faces)[a]);
          KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(assoc);
          if (KyrRawCollint* indexes = GetIndexes(face)) AppendAll(inherited, *indexes);
        }
      }
    }
    if (inherited.Size() == 0 && acceptOrphanedFace_) inherited.Append(1);
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    for (int i = 1; i <= lasts.Size(); ++i) {
      KyrVqFace* child = KyrOrxTopologyImpl::GetImplementVqFace(lasts[i]);
      if (!child) continue;
      AddJournalChild(child);
      if (KyrRawCollint* indexes = GetIndexes(child)) {
        AppendAll(*indexes, inherited);
      } else {
        KyrRawCollint* created = NewIndexList();
        AppendAll(*created, inherited);
        faceIndexes_->Insert(child, created);
      }
    }
  }
}

// Rewrites the shells of the result; the output itself, or a copy with shells of its own when
// the output is frozen and frozen bodies are accepted.
void KyrFaceOrder::Run_OrderingSubstitution() {
  if (!output_ || !faceIndexes_) return;
  KyrRawCollPV buckets(indexCount_);
  for (int i = 0; i < indexCount_; ++i) buckets.Append(nullptr);
  auto freeBuckets = [&] {
    for (int b = 1; b <= buckets.Size(); ++b) {
      auto* bucket = static_cast<KyrRawCollPV*>(buckets[b]);
      if (!bucket) continue;
      for (int i = 1; i <= bucket->Size(); ++i) delete static_cast<KyrFaceOrderItem*>((*bucket)[i]);
      delete bucket;
      buckets[b] = nullptr;
    }
  };
  try {
    KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(output_);
    if (!vq) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    KyrVqBody* target = nullptr;
    if (!vq->IsFrozen()) {
      result_ = output_;
      target = vq;
    } else if (acceptFrozenBody_) {
      KyrSoftwareConfiguration* passed =
          configuration_ && configuration_->GetOrxLevel("") >=
                                KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV2
              ? configuration_
              : nullptr;
      result_ = DuplicateAllShells(output_, passed);
      target = result_ ? KyrOrxTopologyImpl::GetImplementVqBody(result_) : nullptr;
    } else {
      // A frozen result cannot be rewritten in place: reported, left as it is.
      KyrOrxnull(__FILE__, __LINE__);
    }
    KyrFaceOrderWalk::ForEachShell(target, [&](KyrVqShell* shell) { Substitution(shell, buckets); });
  } catch (const KyrError&) {
    freeBuckets();
    throw;
  }
  freeBuckets();
}

void KyrFaceOrder::Substitution(KyrVqShell* shell, KyrRawCollPV& buckets) {
  // The shell hands out its face list read-only; the face order is the one client that rewrites
  // it in place, slot by slot, with the same faces and orientations (so no link changes), and
  // SimpleReplaceByIndex keeps the shell's freeze check.
  auto& faces = const_cast<KyrVqOrientedFaces&>(shell->GetOrientedFacesForOrdering());
  const int count = faces.Size();
  // Each face of the shell in shell order. Each placed face is paired with its bucket (its
  // smallest index, 1 to buckets.Size()); a stable sort by bucket then gives each bucket's faces
  // in the order of the shell, as appending them to a list per bucket would, without a list per
  // bucket: most buckets hold one face, which is written as it is. The faces of a bucket that
  // holds several are sorted as items, made for that bucket (the geometric data an item computes
  // serves the sort of its bucket only). `buckets` only gives the number of buckets and is left
  // empty.
  struct Entry {
    KyrVqFace* face;
    short orientation;
    KyrRawCollint* indexes;
  };
  std::vector<Entry> entries;
  entries.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  std::vector<std::pair<int, int>> placed;  // (bucket, entry)
  placed.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  // A face without indexes cannot go into a bucket: it is reported and kept, after the
  // ordered faces, in its former relative order, so that every face stays in the shell once.
  std::vector<int> unplaced;
  for (int p = 0; p < count; ++p) {
    KyrVqFace* face = nullptr;
    short orientation = 0;
    faces.Access(p, face, orientation);
    KyrRawCollint* indexes = face ? GetIndexes(face) : nullptr;
    const int entry = static_cast<int>(entries.size());
    entries.push_back({face, orientation, indexes});
    if (!indexes || indexes->Size() == 0) {
      KyrOrxnull(__FILE__, __LINE__);
      unplaced.push_back(entry);
      continue;
    }
    SortAscending(*indexes);
    if ((*indexes)[1] == 1 && indexes->Size() >= 2) {
      if ((*indexes)[indexes->Size()] > 1) {
        while (indexes->Size() > 0 && (*indexes)[1] == 1) indexes->RemovePosition(1);
      } else {
        while (indexes->Size() > 1) indexes->RemovePosition(2);
      }
      SortAscending(*indexes);
    }
    const int first = (*indexes)[1];
    if (first < 1 || first > buckets.Size()) {
      // An index beyond the numbering of the inputs: no bucket holds it.
      KyrOrxnull(__FILE__, __LINE__);
      unplaced.push_back(entry);
      continue;
    }
    placed.emplace_back(first, entry);
  }
  SortByBucket(placed, buckets.Size());

  int written = 0;
  std::exception_ptr held;
  auto write = [&](KyrVqFace* face, short orientation) {
    if (held) return;
    try {
      faces.SimpleReplaceByIndex(written++, face, orientation, 1);
    } catch (const KyrError&) {
      held = std::current_exception();
    }
  };
  KyrRawCollPV bucket;
  std::vector<KyrFaceOrderItem> items;
  for (std::size_t begin = 0; begin < placed.size() && !held;) {
    std::size_t end = begin + 1;
    while (end < placed.size() && placed[end].first == placed[begin].first) ++end;
    if (end - begin == 1) {
      const Entry& entry = entries[static_cast<std::size_t>(placed[begin].second)];
      write(entry.face, entry.orientation);
    } else {
      // The room for every item of the bucket is taken at once, so that the array never moves
      // them while the bucket lists them.
      items.clear();
      items.reserve(end - begin);
      bucket.RemoveAll();
      for (std::size_t i = begin; i < end; ++i) {
        const Entry& entry = entries[static_cast<std::size_t>(placed[i].second)];
        items.emplace_back(this, entry.face, entry.orientation, entry.indexes);
        bucket.Append(&items.back());
      }
      try {
        GeometricSort(&bucket);
      } catch (const KyrError&) {
        held = std::current_exception();
      }
      for (int i = 1; i <= bucket.Size(); ++i) {
        auto* item = static_cast<KyrFaceOrderItem*>(bucket[i]);
        write(item->_Face, item->_Orientation);
      }
    }
    begin = end;
  }
  for (int entry : unplaced) {
    const Entry& kept = entries[static_cast<std::size_t>(entry)];
    if (kept.face) write(kept.face, kept.orientation);
  }
  if (held) std::rethrow_exception(held);
}
