#include "KyrVqScanSensitiveBoundedCells.h"

#include "KyrCell.h"
#include "KyrVqScanReachedCell.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqScanSensitiveBoundedCells, kyrorxPoolTEMP, 3)

KyrVqScanSensitiveBoundedCells::KyrVqScanSensitiveBoundedCells(KyrVqTopology* root, short side,
                                                               KyrListPtrKyrCell& cells)
    : root_(root), side_(side), cells_(cells) {}

KyrVqScanSensitiveBoundedCells::~KyrVqScanSensitiveBoundedCells() = default;

const char* KyrVqScanSensitiveBoundedCells::IsA() const { return "KyrVqScanSensitiveBoundedCells"; }

// The upper path starts at the first object above the root and ends at the reached cell; the
// root's own link is its first link, and the object above it is the domain of the use when the
// path has more than one level. With every side asked the orientation is not needed, so the
// path is not decoded.
int KyrVqScanSensitiveBoundedCells::enableGetUpperPath(int depth) {
  short orientation = 2;
  KyrVqTopology* reached =
      KyrVqScanReachedCell(*this, root_, depth, side_ != 2 ? &orientation : nullptr);
  if (!reached) return 0;
  if (side_ != 2 && orientation != side_) return 0;
  cells_.Append(static_cast<KyrCell*>(reached->GetInterface()));
  return 0;
}
