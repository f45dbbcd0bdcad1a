// Services of imprint cells over bodies: removal with journal, incidence to imprint cells,
// replacement of the older attributes, deactivation of the generic propagation, and the
// performance simulations of the look-ups.

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttributeContainer.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxImprintAttribute.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrOrxnull.h"
#include "KyrTopImprintCellAttribute.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopOrxAttributeCells.h"
#include "KyrTopOrxAttributeLabel.h"
#include "KyrVqTools.h"

namespace Cells = KyrTopOrxAttributeCells;

// Works cell by cell through the single-cell overload. A result of 0 means that the arguments were
// accepted, not that each attribute came off: a cell whose removal fails is passed over without a
// journal item.
long KyrTopImprintCellServices::UnSetImprint(KyrBody* body, KyrOrxJournalList* journal,
                                             int dimension) {
  if (!body || dimension < -1 || dimension > 2) return kFailure;
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, static_cast<short>(dimension));
  for (KyrCell* cell : cells) {
    // The single-cell overload answers kFailure for a cell without the attribute, so such cells
    // are filtered out first.
    if (!HasImprintAttribut(cell)) continue;
    // The removal comes first in the condition, so it also happens without a journal; only a
    // successful one is reported.
    if (UnSetImprint(cell) != 0 || !journal) continue;
    KyrListPtrKyrIOrxObject objects;
    objects.Append(cell);
    // The same list serves as firsts and lasts, so each item names its one cell on both sides.
    journal->ReportInternal(KyrOrxJournal::Deletion, objects, objects, nullptr);
  }
  return 0;
}

// Goes from the vertex up to its edges in the body and, when `borderCheck` is set, from the
// imprinted edges up to their faces. A cell that is not of dimension 0 answers false.
bool KyrTopImprintCellServices::IsCellIncidentToImprintCell(KyrCell* cell, KyrBody* body,
                                                            unsigned char borderCheck) {
  if (!cell || !body || Cells::Dim(cell) != 0) return false;
  KyrListPtrKyrCell edges;
  Cells::BoundedCells(cell, body, edges,
                      "Throw from KyrTopImprintCellServices::IsCellIncidentToImrintCell : Cell "
                      "not bolong to the body");
  KyrListPtrKyrCell imprinted;
  for (KyrCell* edge : edges)
    if (HasImprintAttribut(edge)) imprinted.Append(edge);
  if (imprinted.Size() == 0) return false;
  if (!borderCheck) return true;
  for (KyrCell* edge : imprinted) {
    KyrListPtrKyrCell faces;
    Cells::BoundedCells(edge, body, faces);
    // An edge with a single face in the body does not count. With imprinted edges bounding 1 and 2
    // faces the second one gives true; with 1 and 1 the answer is false.
    if (faces.Size() > 1) return true;
  }
  return false;
}

long KyrTopImprintCellServices::GetSeamVerticesOfBody(KyrSoftwareConfiguration* configuration,
                                                      KyrBody* body, KyrOrxHashTable*& table) {
  if (!configuration || !body) return kFailure;
  (void)table;
  KYR_NOT_YET_BUILT("KyrTopImprintCellServices::GetSeamVerticesOfBody");
}

// Handles each body in two passes: the first strips the older attributes and remembers their
// cells, the second imprints those cells. Objects that are not bodies are skipped.
void KyrTopImprintCellServices::ReplaceByNewImprintAttribute(KyrGeoFactory* factory,
                                                             const KyrListPtrKyrIOrxObject& objects) {
  if (!factory) return;
  for (KyrIOrxObject* object : objects) {
    auto* body = dynamic_cast<KyrBody*>(object);
    if (!body) continue;
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, -1);
    KyrListPtrKyrCell remembered;
    for (KyrCell* cell : cells) {
      KyrOrxObject* impl = cell ? cell->GetBoundImplementation() : nullptr;
      if (!impl) continue;
      // Collected first and removed after the walk, because removing an attribute during it would
      // disturb the GetNext chain being followed.
      std::vector<KyrOrxAttribute*> carried;
      for (KyrOrxAttribute* a = impl->GetFirstAttribute(); a; a = a->GetNext()) {
        auto* streamed = dynamic_cast<KyrOrxStreamAttribute*>(a);
        if (streamed && streamed->IsOfId(KyrOrxImprintAttribute::GetId())) carried.push_back(a);
      }
      if (carried.empty()) continue;
      remembered.Append(cell);
      for (KyrOrxAttribute* a : carried) impl->RemoveAttribute(a);
    }
    // Only bodies of dimension 2 or 3 go on to the new attribute; for the others the work ends
    // with the removal above.
    const int dimension = KyrVqTools::GetDimBody(body);
    if (dimension != 2 && dimension != 3) continue;
    for (KyrCell* cell : remembered) {
      if (KyrOrxStreamAttribute::FindOn(cell->GetBoundImplementation(),
                                        KyrOrxImprintAttribute::GetId()))
        KyrOrxnull();
      SetImprint(cell);
      // The status of SetImprint is not read; this test checks the outcome instead, and after a
      // report the loop goes on with the next cell.
      if (!HasImprintAttribut(cell)) KyrOrxnull();
    }
  }
}

// True means that there is an extension, at least one body and no imprint on the bodies, whether
// or not the status had to be set here.
bool KyrTopImprintCellServices::EventuallyDeactiveGenericPropag(KyrExtTopOperator* extension,
                                                                const KyrListPtrKyrBody& bodies) {
  if (!extension || bodies.Size() == 0 || HasImprintAttribut(bodies)) return false;
  // Tests the imprint bit alone, so other handled attributes do not matter and an already handled
  // imprint is not set again.
  if (!(extension->GetHandledOrxAttributes() & KyrTopOrxAttributeLabel_Imprint))
    extension->SetOrxAttributeManagingStatus(KyrTopOrxAttributeLabel_Imprint);
  return true;
}

bool KyrTopImprintCellServices::PerfSimul_ThereIsImprintInSomeBody(const KyrListPtrKyrBody& bodies,
                                                                   int mode) {
  // Null bodies are skipped because the call would report them. Its answers are dropped, as only
  // the time spent counts.
  for (KyrBody* body : bodies)
    if (body) PerfSimul_BodyHasImprintAttribut(body, mode);
  return false;
}

bool KyrTopImprintCellServices::PerfSimul_FactoryHasImprintAttribut(KyrGeoFactory* factory,
                                                                    int mode) {
  const KyrOrxAttributeContainer* container = KyrOrxAttributeContainer::GetContainer(factory, 0);
  (void)KyrTopImprintCellAttribute::GetShared(container);
  // The answer depends on `mode` alone, not on what the look-up found: 1 and 5 give true, 0 and 6
  // give false.
  return mode >= 1 && mode <= 5;
}

// Both look-ups are made for their cost and their results discarded, so the answer is false even
// for an imprinted object. A null object costs no look-up.
bool KyrTopImprintCellServices::PerfSimul_TopologyHasImprintAttribut(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  if (impl) {
    (void)KyrTopImprintCellAttribute::GetShared(
        KyrOrxAttributeContainer::GetContainer(impl->GetFactory(), 0));
    (void)KyrTopImprintCellAttribute::GetOn(impl);
  }
  return false;
}
