/*
 * Tidies the list of border cells shared by two cells of equal dimension, and passes the cutting
 * calls of a cell down to its boundary cells. The three cutting methods share one boundary walk
 * and differ only in the call they make on each cell.
 */
#include <memory>

#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqCell.h"
#include "KyrVqThrowModelError.h"

long KyrVqCell::CellNeighbours(KyrBody* body, KyrListPtrKyrCell& cells) { return CellNeighbours_Private(body, cells); }

void KyrVqCell::GetCommonBorderCells(KyrCell* other, short depth, KyrListPtrKyrCell& cells, short dimension) {
  // Emptied before the checks, so a rejected cell leaves an empty list, not old results.
  cells.RemoveAll();
  KyrVqCell* vq = other ? KyrOrxTopologyImpl::GetImplementVqCell(other) : nullptr;
  if (!vq) {
    KyrOrxnull();
    return;
  }
  if (vq->GetDimension() != GetDimension()) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension);
  GetCommonBorderCellsImpl(vq, depth, cells, dimension);
  // Keeps the first of each repeated cell and the order of arrival: A, B, A becomes A, B. Locate
  // answers 0 for a cell not yet held, as positions start at 1.
  KyrListPtrKyrCell distinct;
  for (int i = 1; i <= cells.Size(); ++i)
    if (distinct.Locate(cells[i]) == 0) distinct.Append(cells[i]);
  cells.RemoveAll();
  cells.Append(distinct);
}

namespace {
/// Calls `hook` on the Vq cell of every boundary cell of `cell`; a null iterator or a boundary
/// cell without Vq object is a null report.
template <class Hook>
void ForEachBoundaryCell(KyrVqCell* cell, Hook hook) {
  std::unique_ptr<KyrBoundaryIterator> iterator(cell->CreateBoundaryIterator());
  if (!iterator) {
    KyrOrxnull();
    return;
  }
  while (KyrCell* boundary = iterator->Next(nullptr, nullptr, nullptr)) {
    KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(boundary);
    if (!vq) {
      KyrOrxnull();
      // One unusable boundary cell does not keep the rest from being visited.
      continue;
    }
    hook(vq);
  }
}
}  // namespace

void KyrVqCell::ActivateCutting(KyrVqBody* body, int) {
  // Boundary cells get mode 0 whatever mode came in.
  ForEachBoundaryCell(this, [body](KyrVqCell* cell) { cell->ActivateCutting(body, 0); });
}

void KyrVqCell::DesactivateCutting() {
  ForEachBoundaryCell(this, [](KyrVqCell* cell) { cell->DesactivateCutting(); });
}

void KyrVqCell::DestroyCutting(KyrVqBody* body) {
  ForEachBoundaryCell(this, [body](KyrVqCell* cell) { cell->DestroyCutting(body); });
}
