// The cells that a cell bounds on one of its sides, and the generic neighbour search.

#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqScanGetAllCells.h"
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
  return 0;
}
