// The cells that a cell bounds on one of its sides, and the generic neighbour search.

#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrError.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopoDebug.h"
#include "KyrVqScanGetAllCells.h"
#include "KyrVqScanGetNeighborCell.h"
#include "KyrVqScanSensitiveBoundedCells.h"
#include "KyrVqThrowModelError.h"

// The scanner decodes, at each cell reached one dimension up, the orientation of this cell
// there, and keeps the cells on the side asked; a seam is reached twice and listed twice.
void KyrVqCell::SensitiveGetBoundedCellsOnSide(short side, KyrBody* body,
                                               KyrListPtrKyrCell& cells) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) {
    KyrOrxnull();
    return;
  }
  if (GetDimension() == 3) return;
  if (vq->GetUpwardLinksBody() != vq)
    vq->EnsureInverseCache(vq, "SensitiveGetBoundedCellsOnSide", 1);
  if (!HasUpwardLinksInContextOfBody(vq)) KYR_VQ_THROW_MODEL_ERROR(0x20007);
  std::unique_ptr<KyrVqScanSensitiveBoundedCells> scanner(
      new KyrVqScanSensitiveBoundedCells(this, side, cells));
  Up(ScanSearch, ActionSearchPaths, scanner.get(), 0, static_cast<short>(GetDimension() + 1), 0);
}

namespace {
/// Tells the topology debug recorder, when there is one and it is not held back, the neighbours
/// found for `cell` in `body`.
void TellNeighboursToDebug(KyrVqCell* cell, KyrBody* body, KyrListPtrKyrCell& cells) {
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::IsTemporaryInactive()) return;
  KyrTopoDebug::_Debug->DebugCellNeighbours(static_cast<KyrCell*>(cell->GetInterface()), body,
                                            cells, 0);
}
}  // namespace

// The generic search: the cells one dimension down, then every cell of this dimension above
// any of them, in the order the upward scan meets them; this cell is taken out once.
long KyrVqCell::CellNeighbours_Private(KyrBody* body, KyrListPtrKyrCell& cells) {
  constexpr long kFailure = static_cast<long>(0x80004005);
  cells.RemoveAll();
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) {
    KyrOrxnull();
    return kFailure;
  }
  const short dimension = GetDimension();
  if (dimension == 0) return 0;
  KyrListPtrKyrCell boundary;
  GetAllCells(boundary, static_cast<short>(dimension - 1));
  if (boundary.Size() == 0) return 0;
  if (vq->GetUpwardLinksBody() != vq) vq->EnsureInverseCache(vq, "CellNeighbours", 1);
  if (!HasUpwardLinksInContextOfBody(vq)) return kFailure;
  std::vector<KyrVqTopology*> roots;
  for (int i = 1; i <= boundary.Size(); ++i)
    if (KyrVqTopology* root = KyrOrxTopologyImpl::GetImplementVqTopology(boundary[i]))
      roots.push_back(root);
  KyrVqScanGetAllCells scanner(dimension, nullptr, &cells);
  UpMany(static_cast<int>(roots.size()), roots.data(), ScanClosure, ActionCollect, &scanner, 0,
         dimension, 0);
  const int self = cells.Locate(static_cast<KyrCell*>(GetInterface()));
  if (self == 0) return kFailure;
  cells.RemovePosition(self);
  TellNeighboursToDebug(this, body, cells);
  return 0;
}

// The cells one dimension up that `common` bounds, each kept once with the orientation of
// `common` in it (2 when it holds it on both sides); this cell must be among them.
long KyrVqCell::GetNeighborCells(KyrCell* common, KyrBody* body, KyrListPtrKyrCell& cells,
                                 KyrRawCollKyrLONG32* orientations) {
  constexpr long kFailure = static_cast<long>(0x80004005);
  cells.RemoveAll();
  if (orientations) orientations->RemoveAll();
  try {
    KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    KyrVqCell* shared = common ? KyrOrxTopologyImpl::GetImplementVqCell(common) : nullptr;
    if (!vq || !shared) {
      KyrOrxnull();
      return 0;
    }
    const short dimension = GetDimension();
    if (shared->GetDimension() != dimension - 1) KYR_VQ_THROW_MODEL_ERROR(0x20010);
    if (dimension == 3) return kFailure;
    if (vq->GetUpwardLinksBody() != vq) vq->EnsureInverseCache(vq, "GetNeighborCells", 1);
    if (!HasUpwardLinksInContextOfBody(vq)) KYR_VQ_THROW_MODEL_ERROR(0x20007);
    std::unique_ptr<KyrVqScanGetNeighborCell> scanner(new KyrVqScanGetNeighborCell(shared));
    shared->Up(ScanSearch, ActionSearchPaths, scanner.get(), 0, dimension, 0);
    const std::vector<KyrVqScanGetNeighborCell::Entry>& reached = scanner->GetEntries();
    short own = 2;
    bool found = false;
    for (const KyrVqScanGetNeighborCell::Entry& entry : reached) {
      if (entry.cell != this) continue;
      own = entry.orientation;
      found = true;
    }
    // A common cell that bounds several cells but not this one still gives them; no orientation
    // relative to this cell exists then, and each is answered 2.
    if (!found && reached.size() <= 1) KYR_VQ_THROW_MODEL_ERROR(0x20010);
    for (const KyrVqScanGetNeighborCell::Entry& entry : reached) {
      if (entry.cell == this) continue;
      cells.Append(static_cast<KyrCell*>(entry.cell->GetInterface()));
      if (!orientations) continue;
      const int sense = !found ? 2 : own == 2 ? 1 : (entry.orientation == own ? -1 : 1);
      orientations->Append(sense);
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    cells.RemoveAll();
    if (orientations) orientations->RemoveAll();
    return kFailure;
  }
  return 0;
}

KyrCell* KyrVqCell::GetNeighborCell(KyrCell* common, KyrBody* body, short* orientation) {
  KyrListPtrKyrCell cells;
  KyrRawCollKyrLONG32 orientations;
  if (GetNeighborCells(common, body, cells, orientation ? &orientations : nullptr) != 0)
    KYR_VQ_THROW_MODEL_ERROR(0x20010);
  if (cells.Size() > 1) KYR_VQ_THROW_MODEL_ERROR(0x20006);
  if (orientation)
    *orientation = orientations.Size() == 1 ? static_cast<short>(orientations[1]) : short(1);
  return cells.Size() == 1 ? cells[1] : nullptr;
}
