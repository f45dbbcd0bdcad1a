/*
 * Stores unordered pairs of cells in a vector searched from the front, and wraps that table in an
 * attribute that a cell can carry. Ownership is split: a pair holds references on its cells, the
 * table holds bare pointers, and the attribute deletes the pairs, so taking a pair out through it
 * means a table removal followed by a delete. Lookups build a temporary pair and compare cells by
 * their implementation objects. The identifier is secured once at load, and new attributes are
 * made through the creation function in its definition.
 */
#include "KyrOrxSeamAttribute.h"

#include <algorithm>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrError.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrOrxnull.h"

KYR_DEFINE_POOL(KyrOrxPaireOfCells, kyrorxPoolTEMP, 3)
KYR_DEFINE_POOL(KyrOrxHashTableOfPaireOfCells, kyrorxPoolTEMP, 3)
KYR_DEFINE_POOL(KyrOrxSeamAttribute, kyrorxPoolTEMP, 3)

namespace {
// The persistent tag of `cell`, or its tag in its factory when it was given none.
unsigned TagOf(const KyrCell* cell) {
  const KyrOrxObject* impl = cell ? cell->GetImpl() : nullptr;
  if (!impl) return 0u;
  return static_cast<unsigned>(impl->GetPersistentTag() != 0 ? impl->GetPersistentTag()
                                                             : impl->GetTag());
}

// Whether two interfaces stand for one cell.
bool Same(const KyrCell* a, const KyrCell* b) {
  if (a == b) return true;
  // One cell can be reached through different interface pointers, so the implementations are
  // compared as well; cells without an implementation match only by pointer.
  const KyrOrxObject* ia = a ? a->GetImpl() : nullptr;
  return ia && b && ia == b->GetImpl();
}

bool Equal(const KyrOrxPaireOfCells& a, const KyrOrxPaireOfCells& b) {
  return (Same(a.First(), b.First()) && Same(a.Second(), b.Second())) ||
         (Same(a.First(), b.Second()) && Same(a.Second(), b.First()));
}

KyrOrxAttrId& Id() {
  // Built on first use, so it is ready for the load-time call at the end whatever the order of
  // initialisation, and never destroyed.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
// Zero means that the identifier has not been secured yet.
short gMarker = 0;
}  // namespace

// Pairs.

KyrOrxPaireOfCells::KyrOrxPaireOfCells(KyrCell* first, KyrCell* second)
    : first_(first), second_(second) {
  // A pair made of the same cell twice takes two references, and the destructor gives back two.
  if (first_) first_->AddRef();
  if (second_) second_->AddRef();
}

KyrOrxPaireOfCells::~KyrOrxPaireOfCells() {
  if (first_) first_->Release();
  if (second_) second_->Release();
  first_ = nullptr;
  second_ = nullptr;
}

KyrOrxHashTableOfPaireOfCells::KyrOrxHashTableOfPaireOfCells(int estimatedSize) {
  if (estimatedSize > 0) pairs_.reserve(static_cast<size_t>(estimatedSize));
}

KyrOrxHashTableOfPaireOfCells::~KyrOrxHashTableOfPaireOfCells() = default;

unsigned KyrOrxHashTableOfPaireOfCells::Key(const KyrOrxPaireOfCells& pair) {
  if (!pair.First() || !pair.Second()) return 1u;
  // The sum makes the order irrelevant but is not unique: tags 5 and 9 give 14 either way round,
  // and so do 6 and 8, so a key match must still be confirmed by Equal.
  return TagOf(pair.First()) + TagOf(pair.Second());
}

unsigned KyrOrxHashTableOfPaireOfCells::Hash(const KyrOrxPaireOfCells* pair) {
  if (!pair) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0xFFFFFFFFu;
  }
  if (!pair->First() || !pair->Second()) {
    KyrOrxnull(__FILE__, __LINE__);
    return 1u;
  }
  return Key(*pair);
}

int KyrOrxHashTableOfPaireOfCells::Compare(const KyrOrxPaireOfCells* a,
                                           const KyrOrxPaireOfCells* b) {
  if (!a || !b) {
    KyrOrxnull(__FILE__, __LINE__);
    return -1;
  }
  return Equal(*a, *b) ? 0 : 1;
}

KyrOrxPaireOfCells* KyrOrxHashTableOfPaireOfCells::Locate(const KyrOrxPaireOfCells* pair) const {
  if (!pair) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // Keys are computed at each search and not stored, so a persistent tag given to a cell after
  // insertion does not hide its pair.
  const unsigned key = Key(*pair);
  for (KyrOrxPaireOfCells* stored : pairs_)
    if (Key(*stored) == key && Equal(*stored, *pair)) return stored;
  return nullptr;
}

int KyrOrxHashTableOfPaireOfCells::Insert(KyrOrxPaireOfCells* pair) {
  if (!pair) {
    KyrOrxnull(__FILE__, __LINE__);
    return -1;
  }
  // On 0 the table has not kept the pointer, so the caller still has to delete its pair.
  if (Locate(pair)) return 0;
  pairs_.push_back(pair);
  return 1;
}

int KyrOrxHashTableOfPaireOfCells::Remove(const KyrOrxPaireOfCells* pair) {
  if (!pair) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  return RemoveStored(Locate(pair));
}

int KyrOrxHashTableOfPaireOfCells::RemoveStored(const KyrOrxPaireOfCells* pair) {
  // Matches by address, not by content. Erasing keeps the order but moves each later pair down one
  // index.
  auto it = std::find(pairs_.begin(), pairs_.end(), pair);
  if (!pair || it == pairs_.end()) return 0;
  pairs_.erase(it);
  return 1;
}

KyrOrxPaireOfCells* KyrOrxHashTableOfPaireOfCells::Get(int index) const {
  return index >= 0 && index < Size() ? pairs_[static_cast<size_t>(index)] : nullptr;
}

// The attribute.

KyrOrxSeamAttribute::KyrOrxSeamAttribute()
    : KyrOrxStreamClonableAttribute("KyrOrxSeamAttribute"),
      pairs_(new KyrOrxHashTableOfPaireOfCells(3)) {
  if (!pairs_) KYR_THROW(KyrOrxNoMoreMemory());
}

KyrOrxSeamAttribute::~KyrOrxSeamAttribute() {
  if (!pairs_) return;
  // The table does not delete its pairs, so they must go before it does.
  for (int i = 0; i < pairs_->Size(); ++i) delete pairs_->Get(i);
  delete pairs_;
  pairs_ = nullptr;
}

short KyrOrxSeamAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  const KyrOrxAttrId* parent = KyrOrxAttrId::Root("KyrOrxStreamAttribute");
  // Set before the call below, so that a nested call would return at once instead of securing
  // again.
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrOrxSeamAttribute", "NoAppDef", parent, 1,
                  &KyrOrxSeamAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrOrxSeamAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrOrxSeamAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrOrxSeamAttribute::CreateAttribute() { return new KyrOrxSeamAttribute; }

KyrOrxSeamAttribute* KyrOrxSeamAttribute::GetOn(const KyrCell* cell) {
  const KyrOrxObject* impl = cell ? cell->GetImpl() : nullptr;
  return dynamic_cast<KyrOrxSeamAttribute*>(KyrOrxStreamAttribute::FindOn(impl, GetId()));
}

KyrOrxSeamAttribute* KyrOrxSeamAttribute::CreateKyrOrxSeamAttribute(KyrCell* seamCell,
                                                                    unsigned char link) {
  if (!seamCell) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const KyrOrxAttributeDef* definition = GetId().GetDefinition();
  KyrOrxAttribute* made = definition && definition->creation ? definition->creation() : nullptr;
  auto* attribute = dynamic_cast<KyrOrxSeamAttribute*>(made);
  // A creation function that answers another class of attribute has its object released here, so
  // it does not leak.
  if (!attribute) {
    if (made) made->Release();
    return nullptr;
  }
  if (link) {
    KyrOrxObject* impl = seamCell->GetImpl();
    if (!impl) {
      KyrOrxnull(__FILE__, __LINE__);
      // The attribute is on no cell at this point, so the caller keeps the creation reference, as
      // when no link is asked for.
      return attribute;
    }
    impl->AddAttribute(attribute);
    attribute->Release();  // the cell holds the attribute from now on
  }
  return attribute;
}

unsigned char KyrOrxSeamAttribute::SetHiddenSeamCell(KyrCell* first, KyrCell* second) {
  if (!first || !second || !pairs_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrOrxPaireOfCells probe(first, second);
  // Looking first avoids allocating a pair that Insert would refuse and that nobody would then
  // delete.
  if (pairs_->Locate(&probe)) return 0;
  pairs_->Insert(new KyrOrxPaireOfCells(first, second));
  return 1;
}

unsigned char KyrOrxSeamAttribute::IsHiddenSeamCell(KyrCell* first, KyrCell* second) const {
  if (!first || !second || !pairs_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // The probe lives on the stack and holds its references only until the function returns.
  KyrOrxPaireOfCells probe(first, second);
  return pairs_->Locate(&probe) ? 1 : 0;
}

unsigned char KyrOrxSeamAttribute::RemoveHiddenSeam(KyrCell* first, KyrCell* second) {
  if (!first || !second || !pairs_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrOrxPaireOfCells probe(first, second);
  KyrOrxPaireOfCells* stored = pairs_->Locate(&probe);
  if (!stored) return 0;
  // The pair leaves the table before it is deleted, otherwise the table would keep a dangling
  // pointer.
  pairs_->RemoveStored(stored);
  delete stored;
  return 1;
}

int32_t KyrOrxSeamAttribute::Size() const {
  if (!pairs_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  return pairs_->Size();
}

void KyrOrxSeamAttribute::GetIncidentCells(int32_t index, KyrCell*& first, KyrCell*& second) const {
  if (first || second) KyrOrxnull(__FILE__, __LINE__);
  const KyrOrxPaireOfCells* pair = pairs_ ? pairs_->Get(index) : nullptr;
  if (!pair) return;
  // No reference is added for the caller, who must take one to keep a cell beyond the life of the
  // pair.
  first = pair->First();
  second = pair->Second();
}

void KyrOrxSeamAttribute::GetTheOtherIncidentCell(const KyrCellHashTable* cells, KyrCell* cell,
                                                  KyrCell*& other) const {
  if (!cells || !cell) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (int i = 0; pairs_ && i < pairs_->Size(); ++i) {
    const KyrOrxPaireOfCells* pair = pairs_->Get(i);
    if (!pair) continue;
    // A pair counts only if its other cell is in the given set: with pairs (A, B) and (A, C) and a
    // set holding only C, asking for A passes over the first pair and answers C.
    if (Same(pair->First(), cell) && pair->Second() && cells->Locate(pair->Second())) {
      other = pair->Second();
      return;
    }
    if (Same(pair->Second(), cell) && pair->First() && cells->Locate(pair->First())) {
      other = pair->First();
      return;
    }
  }
}

void KyrOrxSeamAttribute::DropPairsOutOfFactory() {
  // Runs from the end because a removal shifts the later pairs down: going upwards, removing index
  // 0 would bring pair 1 to index 0 and the loop would skip it.
  for (int i = pairs_->Size() - 1; i >= 0; --i) {
    KyrOrxPaireOfCells* pair = pairs_->Get(i);
    auto inFactory = [](const KyrCell* cell) {
      const KyrOrxObject* impl = cell ? cell->GetImpl() : nullptr;
      // A cell without a container has left its factory; one such cell is enough to drop the pair.
      return impl && impl->GetContainer();
    };
    if (pair && inFactory(pair->First()) && inFactory(pair->Second())) continue;
    if (!pairs_->RemoveStored(pair)) KyrOrxnull(__FILE__, __LINE__);
    delete pair;
  }
}

namespace {
// The variable exists for its initialiser, which secures the identifier at load so that no caller
// has to do it first.
[[maybe_unused]] const short gSecuredAtLoad = KyrOrxSeamAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
