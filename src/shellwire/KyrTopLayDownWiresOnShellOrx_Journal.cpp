// The journal of the lay-down of wires: the deletion items of the cells of a duplicated wire
// body, the cleaning of the items and the optional check at the end of the run.

#include <exception>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxJournalScan.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdOpenWireEnds.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopData.h"
#include "KyrTopLayDownWiresOnShellOrx.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

// Whether `cell` is one of the cells of `body`.
bool BodyHolds(KyrVqBody* body, KyrCell* cell) {
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, -1);
  for (int i = 1; i <= cells.Size(); ++i)
    if (cells[i] == cell) return true;
  return false;
}

void ReportDeleted(KyrOrxJournalList* journal, KyrIOrxObject* object) {
  KyrListPtrKyrIOrxObject deleted;
  deleted.Append(object);
  journal->ReportDeletion(deleted);
}

}  // namespace

void KyrTopLayDownWiresOnShellOrx::ReportWireBodyDeletions(KyrBody* wireBody) {
  KyrVqBody* vq = wireBody ? KyrOrxTopologyImpl::GetImplementVqBody(wireBody) : nullptr;
  if (!vq) KyrSubdBlockThrowInternalError();
  for (int i = 1; i <= wireBody->GetNbDomains(); ++i) {
    KyrDomain* domain = wireBody->GetDomain(i);
    // The type test: only a wire has a wire implementation.
    if (!domain || !KyrOrxTopologyImpl::GetImplementVqWire(domain)) continue;
    ReportWireDeletions(static_cast<KyrWire*>(domain));
  }
}

void KyrTopLayDownWiresOnShellOrx::ReportWireDeletions(KyrWire* wire) {
  KyrVqWire* vq = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
  if (!_Journal || !vq) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_LayDown_JournalModification")
                    : 0;
  const bool mayKeep = _ReportAllWireDeletions != 1 && _InitialWireBody &&
                       level >= KyrOrxVersionLevel_LayDown_JournalModification;
  for (int i = 1; i <= vq->GetNbCellUses(); ++i) {
    KyrVqCell* cell = vq->GetCellImpl(i);
    auto* edge = cell ? static_cast<KyrCell*>(cell->GetInterface()) : nullptr;
    if (!edge) KyrSubdBlockThrowInternalError();
    if (mayKeep && BodyHolds(_InitialWireBody, edge)) continue;
    ReportDeleted(_Journal, edge);
  }
  ReportWireEndDeletions(wire);
}

void KyrTopLayDownWiresOnShellOrx::ReportWireEndDeletions(KyrWire* wire) {
  KyrVqWire* vq = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
  if (!vq || !_Journal) KyrSubdBlockThrowInternalError();
  KyrSubdOpenWireEnds ends;
  if (!KyrSubdRetrieveOpenWireEnds(vq, ends)) return;
  for (KyrVqVertex* vertex : {ends.start, ends.end})
    if (vertex->OnlyUsedBy(vq) == KyrSubdBooleanTrue)
      ReportDeleted(_Journal, static_cast<KyrCell*>(vertex->GetInterface()));
}

// The end of the journal's run: compaction (or, from the level of the projection of edges on
// edges, the compaction with the repeated deletion items removed), the deletions of the cells of
// a duplicated wire body, and the check against the inputs and the result when asked.
void KyrTopLayDownWiresOnShellOrx::FinishJournal() {
  if (!_Journal) return;
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level =
      configuration
          ? configuration->GetOrxLevel("Orx_Versionning_LayDown_Journal_SharedTopology")
          : 0;
  if (level < KyrOrxVersionLevel_Projection_ProjEdgeEdge)
    _Journal->Tass();
  else
    KyrScanItems(_Journal, KyrTestDeletion, KyrJournalScan_Flatten | KyrJournalScan_Remove);
  if (level >= KyrOrxVersionLevel_LayDown_Journal_SharedTopology && _BodiesActivated) {
    if (!_ProjectedWire)
      ReportWireBodyDeletions(static_cast<KyrBody*>(_WireBody->GetInterface()));
    else
      ReportWireDeletions(static_cast<KyrWire*>(_ProjectedWire->GetInterface()));
    _Journal->Tass();
  }
  if (_CheckJournal != 1) return;
  if (!_Result || !_InitialWireBody) KyrSubdBlockThrowInternalError();
  // The checker reads the operator's journal without owning it.
  auto* checker =
      new KyrTopCheckJournal(_Journal, static_cast<KyrBody*>(_Result->GetInterface()));
  KyrTopCheckJournal::SetThrowOnError(2);
  try {
    checker->AddInputBody(static_cast<KyrBody*>(_ShellBody->GetInterface()),
                          KyrTopCheckJournalType_NoCopyMode);
    checker->AddInputBody(static_cast<KyrBody*>(_InitialWireBody->GetInterface()),
                          KyrTopCheckJournalType_NoCopyMode);
    checker->Check();
    KyrTopCheckJournal::UnsetThrowOnError();
  } catch (KyrError&) {
    KyrTopCheckJournal::UnsetThrowOnError();
    checker->Release();
    throw;
  }
  checker->Release();
}
