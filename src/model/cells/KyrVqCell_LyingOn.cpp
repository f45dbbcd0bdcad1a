/*
 * Collects the cells, leader topologies and support geometries recorded in lying-on uses. The base
 * cell methods answer nothing; the free functions work on a walk passed in by the caller, which
 * hands uses to a visitor. A visitor returns true to go on and false once it needs no more. Body
 * filters compare the leader's upward-links body, so PrepareBody has to run before the walk. The
 * list collectors remove duplicates at the end, the yes/no query does not.
 */
#include "KyrCell.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdOccurence.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqLyingOnQueries.h"

// Faces and volumes hold no lying-on objects: the base queries leave their lists untouched.

void KyrVqCell::GetLyingOn(KyrListPtrKyrCell&, KyrBody*) {}

KyrGeometry* KyrVqCell::GetLyingGeometryOn(KyrCell*) { return nullptr; }

unsigned char KyrVqCell::IsLyingOn(KyrTopology*, KyrListPtrKyrCell*, KyrListPtrKyrGeometry*) {
  return 0;
}

void KyrVqCell::GetLyingGeometriesOn(KyrCell*, KyrListPtrKyrGeometry&) {}

void KyrVqCell::GetFederatorsLyingOn(KyrBody*, KyrListPtrKyrTopology&) {}

void KyrVqCell::GetSubdLyingOns(KyrListPtrKyrSubdOccurence&) {}

void KyrVqCell::SetLyingOn(KyrCell*, KyrGeometry*) {}

void KyrVqCell::UnsetLyingOn(KyrCell*) {}

// ---- The walk shared by the edge and vertex queries ----------------------------------------

namespace {
KyrCell* CellItf(KyrVqCell* cell) { return dynamic_cast<KyrCell*>(cell->GetInterface()); }

// The model body of `body`, with its inverse cache made current for the upward-link filter;
// null when `body` has no model body.
KyrVqBody* PrepareBody(KyrBody* body, const char* reason) {
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
  // A body that is its own upward-links body needs no refresh; otherwise the filters would compare
  // against outdated links.
  if (vqBody && vqBody->GetUpwardLinksBody() != vqBody)
    vqBody->EnsureInverseCache(vqBody, reason, 0);
  return vqBody;
}

// Whether a cell of type (dC, kC) can lie inside a topology of type (dT, kT), which the
// containment test then decides.
bool MayBeInside(int dC, int kC, int dT, int kT) {
  // Equal types are refused here because the caller has already compared the cell with the target
  // itself.
  if ((dC == dT && kC == kT) || dC == 4) return false;
  if (dT == 4) return true;
  // With dT 5 the bound is kT: dC 1 and kC 0 against kT 2 gives 1 < 2, so the cell may be inside.
  if (dT == 5) return (kC != 0 ? kC : dC) < kT;
  if (kC != 0) return !((kT == 0 && dC >= dT) || kC > dT);
  // A plain cell must be of strictly lower dimension when kT is 0, but may equal dT otherwise: dC
  // 1 passes for dT 2, kT 0 and also for dT 1, kT 2.
  return !((kT != 0 && dC > dT) || (kT == 0 && dC >= dT));
}
}  // namespace

bool KyrLyingOnIsHiddenLive(KyrSubdOccurence* object) {
  // Liveness is tested first, so a dead object is never asked whether it is hidden.
  if (!KyrSubdOccurence::IsLive(object) || object->IsHiddenOccurence() != KyrSubdBooleanTrue) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  return true;
}

// Use the record only when this returns true: a missing class or leader is found after the fields
// are written. A null support is accepted here and left to the queries that need one.
bool KyrLyingOnUse::Fill(KyrSubdOccurence* object, KyrGeometry* support, KyrLyingOnUse& use) {
  KyrSubdOccurence* container = object->HasContainer();
  if (!KyrSubdOccurence::IsLive(container)) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  use.object = object;
  use.cell = container->GetClass();
  use.leader = container->GetVqTopologyLeader();
  use.support = support;
  if (!use.cell || !use.leader) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  return true;
}

void KyrLyingOnCollectCells(KyrListPtrKyrCell& cells, KyrBody* body, const KyrLyingOnWalk& walk) {
  KyrVqBody* vqBody = nullptr;
  // A null body means no filter, whereas a body without a model body ends the query with the list
  // untouched.
  if (body && !(vqBody = PrepareBody(body, "GetLyingOn"))) return;
  walk([&](const KyrLyingOnUse& use) {
    if (!vqBody || use.leader->GetUpwardLinksBody() == vqBody) cells.Append(CellItf(use.cell));
    return true;
  });
  // Runs over the whole list, so repeats among entries the caller had already put there go too.
  cells.RemoveDuplicates();
}

void KyrLyingOnCollectFederators(KyrListPtrKyrTopology& federators, KyrBody* body,
                                 const KyrLyingOnWalk& walk) {
  KyrVqBody* vqBody = nullptr;
  if (body && !(vqBody = PrepareBody(body, "GetFederatorsLyingOn"))) return;
  walk([&](const KyrLyingOnUse& use) {
    if (!vqBody || use.leader->GetUpwardLinksBody() == vqBody)
      federators.Append(dynamic_cast<KyrTopology*>(use.leader->GetInterface()));
    return true;
  });
  federators.RemoveDuplicates();
}

void KyrLyingOnCollectGeometries(KyrListPtrKyrGeometry& geometries, KyrCell* cell,
                                 const KyrLyingOnWalk& walk) {
  KyrVqCell* wanted = nullptr;
  if (cell) {
    if (!KyrOrxTopologyImpl::GetImplementOrxTopo(cell, KyrOrxTopologyImpl::kCellCode)) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    // A cell that passed the check above but has no model cell ends the query without a null
    // report.
    if (!(wanted = KyrOrxTopologyImpl::GetImplementVqCell(cell))) return;
  }
  walk([&](const KyrLyingOnUse& use) {
    if (wanted && use.cell != wanted) return true;
    if (!use.support) {
      KyrOrxnull(__FILE__, __LINE__);
      // Stops the walk but keeps the geometries gathered so far, which are still freed of
      // duplicates below.
      return false;
    }
    geometries.Append(use.support);
    return true;
  });
  geometries.RemoveDuplicates();
}

KyrGeometry* KyrLyingOnFirstGeometry(KyrCell* cell, const KyrLyingOnWalk& walk) {
  if (!cell || !KyrOrxTopologyImpl::GetImplementOrxTopo(cell, KyrOrxTopologyImpl::kCellCode)) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrVqCell* wanted = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  if (!wanted) return nullptr;
  KyrGeometry* found = nullptr;
  walk([&](const KyrLyingOnUse& use) {
    if (use.cell != wanted) return true;
    // A matching use without support is reported and still ends the search, so null comes back
    // just as when nothing matches.
    if (!use.support) KyrOrxnull(__FILE__, __LINE__);
    found = use.support;
    return false;
  });
  return found;
}

unsigned char KyrLyingOnIsLyingOn(KyrTopology* topology, KyrListPtrKyrCell* cells,
                                  KyrListPtrKyrGeometry* geometries, const KyrLyingOnWalk& walk) {
  if (!topology) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // A topology without model view (another kind of implementation, or none) holds no cell of
  // this model: nothing can match it.
  KyrVqTopology* target = KyrOrxTopologyImpl::GetImplementVqTopology(topology);
  if (!target) return 0;
  unsigned char result = 0;
  walk([&](const KyrLyingOnUse& use) {
    KyrVqCell* cell = use.cell;
    // Identity is tried first, then the cheap type filter, and only then the containment test.
    bool match = cell == target;
    if (!match && MayBeInside(cell->GetDimension(), cell->GetHighDimension(),
                              target->GetDimension(), target->GetHighDimension()))
      match = cell->IsInside(nullptr, topology, 0) == 1;
    if (!match) return true;
    result = 1;
    // Without lists to fill, the first match settles the answer.
    if (!cells && !geometries) return false;
    if (cells) cells->Append(CellItf(cell));
    if (geometries) {
      if (!use.support) {
        KyrOrxnull(__FILE__, __LINE__);
        // The result stays 1 here, and a cell appended just above stays in its list.
        return false;
      }
      geometries->Append(use.support);
    }
    return true;
  });
  return result;
}
