// Upward links of the bodies of the journal tools: entry 1 the output body, entry 1 + i input
// body i; each entry a table from a cell to the cells of the next kept dimension it bounds.

#include "CellHashTableAssocList.h"
#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrSubdInternalError.h"
#include "KyrTopJournalTools.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrVqDomain.h"

namespace {
// The lowest dimension of the body's domains, 3 for a body without domain.
int LowestDomainDimension(KyrBody* body) {
  // Starting at 3 means domains without an implementation leave the result unchanged; domains of
  // dimensions 2 and 1 give 1.
  int lowest = 3;
  const int count = body->GetNbDomains();
  for (int i = 1; i <= count; ++i) {
    KyrDomain* domain = body->GetDomain(i);
    KyrVqDomain* impl = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
    if (impl && impl->GetDimension() < lowest) lowest = impl->GetDimension();
  }
  return lowest;
}
}  // namespace

CellHashTableAssocList* KyrTopJournalTools::UpwardTable(int index) const {
  // Indexes start at 1. Tables not yet built and an index out of range both give null, so the
  // callers that need tables make their own check first.
  if (!upwardLinks_ || index < 1 || index > upwardLinks_->Size()) return nullptr;
  return static_cast<CellHashTableAssocList*>((*upwardLinks_)[index]);
}

// Builds a new table that the caller must store or delete. A non-zero argument `full` lifts the
// restriction to followed dimensions.
CellHashTableAssocList* KyrTopJournalTools::CreateUpwardLinksForOneBody(KyrBody* body,
                                                                        unsigned char full) {
  const int general = KyrTopJournalToolsCells::GeneralLevel(RetrieveConfiguration());
  // Whether the table may hold duplicates depends on the level of the tools' configuration.
  const bool duplicates = general >= KyrOrxVersionLevel_JournalTools_DuplicataAutorized;
  bool vertices = true;
  bool edges = true;
  if (onlyFollowedDimensions_ && !full && body) {
    // The lowest domain dimension tells which small cells matter: 3 drops vertices and edges, 2
    // drops only vertices, and 1 or less keeps both.
    const int lowest = LowestDomainDimension(body);
    if (lowest == 3) vertices = edges = false;
    if (lowest == 2) vertices = false;
  }
  return CellHashTableAssocList::CreateFromTopology(body, vertices, edges, true, true, duplicates);
}

// Fills only the empty entries, so it can be called again and keeps the tables already made. Entry
// 1 stays null here.
void KyrTopJournalTools::InitUpwardLinksForInputBodies() {
  const int expected = inputBodies_.Size() + 1;
  if (!upwardLinks_) {
    upwardLinks_ = new KyrRawCollPV(expected);
    // The collection is filled with nulls so that entries can then be set by index; 2 input bodies
    // give 3 entries.
    for (int i = 0; i < expected; ++i) upwardLinks_->Append(nullptr);
  }
  // The tables rely on a fixed number of input bodies: adding one after the first call makes the
  // sizes differ and throws here.
  if (upwardLinks_->Size() != expected || copyKinds_->Size() != inputBodies_.Size())
    KyrSubdBlockThrowInternalError();
  for (int i = 1; i <= inputBodies_.Size(); ++i) {
    if (!(*upwardLinks_)[i + 1])
      (*upwardLinks_)[i + 1] = CreateUpwardLinksForOneBody(inputBodies_[i], 0);
  }
}

// The argument `full` acts on the output table alone, and only when that table is built. A later
// call with another value changes nothing unless entry 1 was deleted in between.
void KyrTopJournalTools::Init_UpwardLinksForAllBodies(unsigned char full) {
  InitUpwardLinksForInputBodies();
  if (!(*upwardLinks_)[1]) (*upwardLinks_)[1] = CreateUpwardLinksForOneBody(outputBody_, full);
}

// The index is that of the entry, not of the input body: 1 for the output, 3 for input body 2.
// Setting the entry to null lets the next initialization rebuild it and keeps
// DestroyUpwardLinksForAllBodies from deleting it twice.
void KyrTopJournalTools::DeleteUpwardLinksForOneBody(int index) {
  if (!upwardLinks_ || index < 1 || index > upwardLinks_->Size()) return;
  delete static_cast<CellHashTableAssocList*>((*upwardLinks_)[index]);
  (*upwardLinks_)[index] = nullptr;
}

void KyrTopJournalTools::DestroyUpwardLinksForAllBodies() {
  if (!upwardLinks_) return;
  for (int i = 1; i <= upwardLinks_->Size(); ++i)
    delete static_cast<CellHashTableAssocList*>((*upwardLinks_)[i]);
  upwardLinks_->RemoveAll();
  delete upwardLinks_;
  // With the pointer null a second call does nothing and the tables can be built anew; until then
  // the getters below throw.
  upwardLinks_ = nullptr;
}

// Here the index is that of the input body. The copy kind is read at that index, the table one
// entry further. The table can still be null after DeleteUpwardLinksForOneBody.
CellHashTableAssocList* KyrTopJournalTools::GetTableForInputBody(int index, int& kind) const {
  if (!upwardLinks_ || index < 1 || index > inputBodies_.Size() ||
      upwardLinks_->Size() != inputBodies_.Size() + 1 || copyKinds_->Size() != inputBodies_.Size())
    KyrSubdBlockThrowInternalError();
  kind = (*copyKinds_)[index];
  return UpwardTable(index + 1);
}

// The result is null when only InitUpwardLinksForInputBodies has run, so callers must test it.
CellHashTableAssocList* KyrTopJournalTools::GetTableForOutputBody() const {
  if (!upwardLinks_) KyrSubdBlockThrowInternalError();
  return UpwardTable(1);
}

int KyrTopJournalTools::GetNbInputBodiesInHashTable() const {
  if (!upwardLinks_) KyrSubdBlockThrowInternalError();
  // The output entry is taken off: 3 entries give 2 input bodies, including those whose table is
  // null.
  return upwardLinks_->Size() - 1;
}
