// The journal tools object: what it holds, its construction and destruction, the declaration of
// its bodies and the settings of its corrections.

#include "KyrTopJournalTools.h"

#include "CellHashTableAssocList.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrVqCell.h"

KyrTopJournalTools::KyrTopJournalTools(KyrOrxJournalList* journal, KyrBody* outputBody,
                                       KyrSoftwareConfiguration* configuration)
    : copyKinds_(new KyrRawCollint()),
      outputBody_(outputBody),
      journal_(journal),
      configuration_(configuration) {
  // Holds a reference for the lifetime of the tools, given back in the destructor. The journal and
  // the output body are kept as plain pointers and must outlive their use here.
  if (configuration_) configuration_->AddRef();
}

KyrTopJournalTools::KyrTopJournalTools(KyrSoftwareConfiguration* configuration)
    : KyrTopJournalTools(nullptr, nullptr, configuration) {}

KyrTopJournalTools::~KyrTopJournalTools() {
  delete outputInternalCells_;
  if (insideCells_) {
    // The collection counts from 1 and holds untyped pointers, so each entry is cast back to its
    // real type for its destructor to run.
    for (int i = 1; i <= insideCells_->Size(); ++i)
      delete static_cast<KyrCellHashTable*>((*insideCells_)[i]);
    delete insideCells_;
  }
  for (KyrCellHashTable* table : cellsOfInputBodies_) delete table;
  delete cellsOfOutputBody_;
  DestroyUpwardLinksForAllBodies();
  delete copyKinds_;
  if (configuration_) configuration_->Release();
}

void KyrTopJournalTools::SetOutputBodyAndJournal(KyrBody* body, KyrOrxJournalList* journal) {
  // Drops the output's upward links only if the body changes; replacing the journal alone leaves
  // them in place.
  SetOutputBody(body);
  journal_ = journal;
}

void KyrTopJournalTools::AddInputBodies(const KyrListPtrKyrBody& bodies) {
  // Nulls are filtered before the call because AddInputBody drops the upward links even for a null
  // body.
  for (KyrBody* body : bodies)
    if (body) AddInputBody(body, 0);
}

void KyrTopJournalTools::AddInputBodies(const KyrListPtrKyrBody& copied,
                                        const KyrListPtrKyrBody& notCopied) {
  // Copied bodies are appended first, which fixes the indices: on tools without inputs, two copied
  // bodies and one not copied give kinds 40, 40, 41 at indices 1, 2, 3.
  for (KyrBody* body : copied)
    if (body) AddInputBody(body, 40);
  for (KyrBody* body : notCopied)
    if (body) AddInputBody(body, 41);
}

// The output body's upward links describe the former body: they go when the body changes.
void KyrTopJournalTools::SetOutputBody(KyrBody* body) {
  // Entry 1 is the output body's table. Setting the same body again keeps it.
  if (body != outputBody_) DeleteUpwardLinksForOneBody(1);
  outputBody_ = body;
}

void KyrTopJournalTools::AddInputBody(KyrBody* body) { AddInputBody(body, 0); }

void KyrTopJournalTools::AddInputCopyBody(KyrBody* body) { AddInputBody(body, 40); }

void KyrTopJournalTools::AddInputNoCopyBody(KyrBody* body) { AddInputBody(body, 41); }

// Every table of upward links is indexed by the set of bodies: a new body drops them all, and
// the next operation that needs them builds them again.
void KyrTopJournalTools::AddInputBody(KyrBody* body, int kind) {
  DestroyUpwardLinksForAllBodies();
  if (!body) return;
  // Both lists grow together, so one 1-based index names a body here and its kind in copyKinds_.
  inputBodies_.Append(body);
  copyKinds_->Append(kind);
}

void KyrTopJournalTools::SetCreateUpwardLinksOnlyForFollowedDimensions(unsigned char flag) {
  onlyFollowedDimensions_ = flag;
}

int KyrTopJournalTools::IsInBody(KyrIOrxObject* object, KyrBody* body) {
  if (!object) {
    KyrOrxnull();
    return 0;
  }
  KyrCell* cell = KyrTopJournalToolsCells::AsCell(object);
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  // Covers both an object that is no cell and a cell without an implementation.
  if (!impl) return 0;
  return impl->IsInside(body, nullptr, 0) ? 1 : 0;
}

void KyrTopJournalTools::KeepOrphan() {}

void KyrTopJournalTools::ActivateOldJournal() { oldJournal_ = 1; }

int KyrTopJournalTools::GetInputBodyKind(int index) const {
  // Without input bodies every index raises, as the valid range 1..0 is empty.
  if (index < 1 || index > copyKinds_->Size()) KyrSubdBlockThrowInternalError();
  return (*copyKinds_)[index];
}

void KyrTopJournalTools::SetTreatItemsWithInfo(unsigned char flag) {
  // Reduced to 0 or 1 because GetTreatItemsWithInfo takes any other value as not yet known.
  treatItemsWithInfo_ = flag ? 1 : 0;
}

int KyrTopJournalTools::GetTreatItemsWithInfo() {
  if (treatItemsWithInfo_ == 0 || treatItemsWithInfo_ == 1) return treatItemsWithInfo_;
  const int general = KyrTopJournalToolsCells::GeneralLevel(RetrieveConfiguration());
  // The answer is kept from here on: a journal with another configuration set later does not
  // change it, only SetTreatItemsWithInfo does. A level equal to the threshold counts as reached.
  treatItemsWithInfo_ =
      general >= KyrOrxVersionLevel_JournalTools_CorrectOutputs_ConsiderInfo ? 1 : 0;
  return treatItemsWithInfo_;
}

KyrSoftwareConfiguration* KyrTopJournalTools::RetrieveConfiguration() const {
  // The tools' own configuration wins over the journal's. No reference is added for the caller on
  // this path.
  if (configuration_) return configuration_;
  if (!journal_) {
    KyrOrxnull();
    return nullptr;
  }
  return journal_->GetConfiguration();
}
