#include "KyrTopCreateDomainsFromCells.h"

#include <memory>
#include <unordered_set>
#include <vector>

#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrDomain.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopPropagateAttr.h"
#include "KyrTopToolsAttr.h"
#include "KyrTopToolsAttrGroup.h"
#include "KyrTopoDebug.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqThrowModelError.h"

namespace {
// Domains made free in space: living in 3D, located 3.
constexpr short kInSpace = 3;

short DimensionOf(const KyrCell* cell) {
  const KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return vq ? vq->GetDimension() : -1;
}

// The wanted orientation of the input cell at `pos`; a missing one leaves the cell free.
int WantedAt(const KyrRawCollint& orientations, int pos) {
  return pos <= orientations.Size() ? orientations[pos] : 0;
}

bool DebugHooksOn() { return KyrTopoDebug::IsActive() && !KyrTopoDebug::_TemporaryInactivated; }

// Puts the working attribute on `cell` and, for a cell of dimension 1 or more, on its boundary
// cells (recursively, free), linking each boundary cell and the cell with the orientation the
// boundary iterator answers. A cell that already carries one keeps it and is not walked again;
// a fixed wanted orientation replaces its status. Every cell that carries one enters `table`.
KyrTopToolsAttr* Attach(KyrCell* cell, int wanted, KyrCellTagHashTable& table) {
  if (KyrTopToolsAttr* attr = KyrTopToolsAttr::GetOn(cell)) {
    if (wanted == 1 || wanted == -1) attr->SetStatus(static_cast<short>(wanted));
    return attr;
  }
  KyrTopToolsAttr* attr = KyrTopToolsAttr::PutOn(cell, wanted);
  if (!attr) return nullptr;
  table.Insert(cell);
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  if (!vq || vq->GetDimension() < 1) return attr;
  std::unique_ptr<KyrBoundaryIterator> boundaries(vq->CreateBoundaryIterator());
  if (!boundaries) {
    KyrOrxnull(__FILE__, __LINE__);
    return attr;
  }
  short side = 2;
  while (KyrCell* boundary = boundaries->Next(&side, nullptr, nullptr)) {
    KyrTopToolsAttr* boundaryAttr = Attach(boundary, 0, table);
    if (!boundaryAttr) continue;
    boundaryAttr->BoundedCells().Append(cell);
    boundaryAttr->BoundedOrientations().Append(side);
    attr->BoundaryCells().Append(boundary);
    attr->BoundaryOrientations().Append(side);
  }
  return attr;
}

// Takes the working attribute off every cell of the table.
void TakeOffAll(const KyrCellTagHashTable& table) {
  for (int i = 0; i < table.Size(); ++i) KyrTopToolsAttr::TakeOff(table.Get(i));
}

// The input cells to start groups from: volumes first, then faces, edges and vertices; within a
// dimension the cells with a non-zero wanted orientation in input order, then the others in
// reverse input order. Each cell comes once; null cells and cells without attribute are left out.
std::vector<KyrCell*> WorkList(const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations) {
  std::vector<KyrCell*> work;
  std::unordered_set<const KyrTopToolsAttr*> taken;
  auto take = [&](int pos) {
    KyrTopToolsAttr* attr = KyrTopToolsAttr::GetOn(cells[pos]);
    if (attr && taken.insert(attr).second) work.push_back(cells[pos]);
  };
  for (short dimension = 3; dimension >= 0; --dimension) {
    for (int i = 1; i <= cells.Size(); ++i) {
      if (DimensionOf(cells[i]) == dimension && WantedAt(orientations, i) != 0) take(i);
    }
    for (int i = cells.Size(); i >= 1; --i) {
      if (DimensionOf(cells[i]) == dimension && WantedAt(orientations, i) == 0) take(i);
    }
  }
  return work;
}

// Whether `cell` still starts a component: it carries its attribute, neither taken off nor
// settled by a component already built (which took the cell in).
bool IsPending(const KyrCell* cell) {
  const KyrTopToolsAttr* attr = KyrTopToolsAttr::GetOn(cell);
  return attr && !attr->IsSettled();
}

// Makes the domains of the component of `start` and appends them to `created`. The cells of the
// component's dimension lose their attributes; its boundary cells stay settled on theirs, so that
// they leave the work list and a later component of lower dimension (an edge touching a face
// already built) keeps them as its boundary without taking them in.
void BuildComponent(KyrBody* body, KyrCell* start, KyrListPtrKyrDomain& created) {
  KyrTopToolsAttrGroup group;
  KyrTopToolsAttr* attr = KyrTopToolsAttr::GetOn(start);
  if (attr && attr->GetStatus() == KyrTopToolsAttr::kStatusUnset) attr->SetStatus(1);
  KyrTopPropagateAttr(start, &group);
  if (group.Size() == 0) KYR_VQ_THROW_MODEL_ERROR(KyrVqModelErrorAssertion);
  const short dimension = DimensionOf(start);
  group.CreateDomains(body, dimension);
  created.Append(group.GetDomains());
  group.Settle(dimension);
}
}  // namespace

// Groups the cells through temporary attributes: attached first (with the cells of their
// boundaries), then spread component by component from the work list, each component giving
// its domains before its attributes are taken off. Whatever happens, no attribute stays.
void KyrTopCreateDomainsFromCells(KyrBody* body, const KyrListPtrKyrCell& cells,
                                  const KyrRawCollint& orientations, KyrListPtrKyrDomain* domains) {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (cells.Size() == 1) {
    KyrCell* cell = cells[1];
    const short dimension = DimensionOf(cell);
    if (dimension < 0) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    KyrDomain* domain = body->CreateDomain(dimension, kInSpace, kInSpace);
    KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
    if (!vq) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    body->AddDomain(domain, kInSpace);
    vq->AddCell(cell, WantedAt(orientations, 1) == -1 ? -1 : 1);
    if (domains) domains->Append(domain);
    return;
  }

  KyrListPtrKyrCell debugCells = cells;
  KyrRawCollint debugOrientations = orientations;
  if (DebugHooksOn()) {
    KyrTopoDebug::_Debug->DebugCreateDomainsBefore(body, debugCells, debugOrientations);
  }

  KyrCellTagHashTable table(2 * cells.Size());
  KyrListPtrKyrDomain created;
  try {
    for (int i = 1; i <= cells.Size(); ++i) {
      if (!cells[i]) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      Attach(cells[i], WantedAt(orientations, i), table);
    }
    for (KyrCell* start : WorkList(cells, orientations)) {
      if (IsPending(start)) BuildComponent(body, start, created);
    }
  } catch (...) {
    TakeOffAll(table);
    throw;
  }
  TakeOffAll(table);
  table.RemoveAll();

  if (domains) domains->Append(created);
  if (DebugHooksOn()) {
    KyrListPtrKyrTopology debugDomains;
    for (int i = 1; i <= created.Size(); ++i) debugDomains.Append(created[i]);
    KyrTopoDebug::_Debug->DebugCreateDomains(body, debugCells, debugOrientations, debugDomains);
  }
}
