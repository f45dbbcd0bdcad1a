// Small cell-by-cell editing members of the boolean toolbox: removal of bodies and cells, boxes,
// loops touched, sizes, full duplication of a cell, and the relimitation of wires by shells.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathTransformation.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxContainer.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopologicalOperator.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqShell.h"

namespace {

// Whether `object` is withdrawn: being removed from its container, so never edited here.
bool IsWithdrawn(const KyrOrxObject* object) { return object->IsBeingRemoved(); }

// Takes `object` out of its container, unless it is withdrawn.
void RemoveFromContainer(KyrOrxObject* object) {
  if (!object || IsWithdrawn(object)) return;
  if (KyrOrxContainer* container = object->GetContainer()) container->Remove(object);
}

// Touches the loops of the shell domains among `domains`.
void TouchShellLoops(const KyrListPtrKyrDomain& domains) {
  for (int i = 1; i <= domains.Size(); ++i) {
    if (auto* shell =
            dynamic_cast<KyrVqShell*>(KyrOrxTopologyImpl::GetImplementVqDomain(domains[i])))
      shell->TouchLoops();
  }
}

}  // namespace

void KyrTopologicalOperator::RemoveBody(KyrBody* body) {
  RemoveFromContainer(body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr);
}

void KyrTopologicalOperator::RemoveCell(KyrCell* cell) {
  RemoveFromContainer(cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr);
}

void KyrTopologicalOperator::TouchLoops(KyrBody* body) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) return;
  KyrListPtrKyrDomain shells;
  vq->GetAllDomains(2, 3, shells);
  TouchShellLoops(shells);
  KyrListPtrKyrDomain lumps;
  vq->GetAllDomains(3, 3, lumps);
  for (int i = 1; i <= lumps.Size(); ++i) {
    KyrVqDomain* lump = KyrOrxTopologyImpl::GetImplementVqDomain(lumps[i]);
    if (!lump) continue;
    KyrListPtrKyrCell volumes;
    lump->GetAllCells(volumes, 3);
    for (int v = 1; v <= volumes.Size(); ++v) {
      KyrVqCell* volume = KyrOrxTopologyImpl::GetImplementVqCell(volumes[v]);
      if (!volume) continue;
      KyrListPtrKyrDomain volumeShells;
      volume->GetAllDomains(2, 3, volumeShells);
      TouchShellLoops(volumeShells);
    }
  }
}

void KyrTopologicalOperator::FullDuplicateCell(KyrCell* cell, KyrBody* target, KyrCell*& out) {
  KyrGeoFactory* factory = GetFactory();
  KyrVqBody* vq = target ? KyrOrxTopologyImpl::GetImplementVqBody(target) : nullptr;
  if (!cell || !vq || !factory || IsWithdrawn(vq)) return;
  // The copies land in the target for the length of the call, whatever happens.
  struct CloneBodyScope {
    explicit CloneBodyScope(KyrVqBody* body) { KyrVqBody::_CloneBody = body; }
    ~CloneBodyScope() { KyrVqBody::_CloneBody = nullptr; }
  } scope(vq);
  KyrTransfoManager manager(KyrMathTransformation(), factory, KyrTransfoManager::kCopyType,
                            GetSoftwareConfiguration());
  manager.Add(static_cast<KyrIOrxObject*>(cell));
  manager.Run();
  out = dynamic_cast<KyrCell*>(manager.ReadImage(static_cast<KyrIOrxObject*>(cell)));
  // The manager's report: its input, the cell, was modified into its image.
  KyrOrxJournalList* journal = GetJournal();
  if (journal && out) {
    KyrListPtrKyrIOrxObject firsts;
    KyrListPtrKyrIOrxObject lasts;
    firsts.Append(static_cast<KyrIOrxObject*>(cell));
    lasts.Append(static_cast<KyrIOrxObject*>(out));
    journal->Report(23, firsts, lasts);
  }
}

void KyrTopologicalOperator::RemoveCellFromBody(KyrCell*, KyrBody*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::RemoveCellFromBody");
}

void KyrTopologicalOperator::ResetBoxes(KyrBody*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::ResetBoxes");
}

void KyrTopologicalOperator::GetSizes(KyrBody*, int&, int&, int&, int&, int&, int&, int&, int&,
                                      int&, int&, int&, int&, int&, int&) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::GetSizes");
}
