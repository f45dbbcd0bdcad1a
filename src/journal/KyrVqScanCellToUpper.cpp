/*
 * Turns a depth-first downward scan into child-to-upper associations in the caller's table. The
 * constructor works out from the kept dimensions which ones must look upward, and boundary applies
 * those flags at each link it is given. Between links the scanner relies on path_ and depth_, so
 * links must arrive in scan order for the upper cell to be the right one.
 */
#include "KyrVqScanCellToUpper.h"

#include "CellHashTableAssocList.h"
#include "KyrCell.h"
#include "KyrSubdInternalError.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqScanCellToUpper, kyrorxPoolTEMP, 3)

namespace {
// A topology that is a cell (neither a body nor a domain).
bool IsCell(const KyrVqTopology* t) { return t && !t->IsBody() && !t->IsDomain(); }
}  // namespace

KyrVqScanCellToUpper::KyrVqScanCellToUpper(CellHashTableAssocList* table, bool keepVertex,
                                           bool keepEdge, bool keepFace, bool keepVolume)
    : table_(table) {
  keep_[0] = keepVertex;
  keep_[1] = keepEdge;
  keep_[2] = keepFace;
  keep_[3] = keepVolume;
  // Keeping edges and volumes gives lowest_ 1, highest_ 3 and links for 1 and 2; the highest kept
  // dimension gets no link, since nothing kept lies above it.
  for (int d = 0; d < 4; ++d) {
    if (!keep_[d]) continue;
    if (lowest_ < 0) lowest_ = d;
    highest_ = d;
  }
  if (lowest_ < 0) KyrSubdBlockThrowInternalError(0x2000d);
  for (int d = lowest_; d < highest_; ++d) link_[d] = true;
}

KyrVqScanCellToUpper::~KyrVqScanCellToUpper() = default;

const char* KyrVqScanCellToUpper::IsA() const { return "KyrVqScanCellToUpper"; }

KyrVqTopology* KyrVqScanCellToUpper::GetPathEntry(int index) const {
  return index >= 0 && index <= depth_ ? path_[index] : nullptr;
}

bool KyrVqScanCellToUpper::IsLinked(int dimension) const {
  return dimension >= 0 && dimension < 5 && link_[dimension];
}

// The path is rebuilt from the parent: the scan goes depth first, so the parent of the link is
// on the current path unless a new root starts.
int KyrVqScanCellToUpper::boundary(KyrVqTopology* parent, KyrVqTopology* child, KyrVqLinkType) {
  int parentIndex = -1;
  for (int i = depth_; i >= 0; --i) {
    if (path_[i] == parent) {
      parentIndex = i;
      break;
    }
  }
  if (parentIndex < 0) {
    path_[0] = parent;
    parentIndex = 0;
  }
  const int childIndex = parentIndex + 1;
  if (childIndex >= kMaxPathLength) KyrSubdBlockThrowInternalError(0x2000d);
  // Writing just below the parent drops the previous sibling and its branch: entries past depth_
  // may remain in the array but are no longer read.
  path_[childIndex] = child;
  depth_ = static_cast<short>(childIndex);

  if (!IsCell(child)) return 0;
  const int dimension = child->GetDimension();
  if (dimension < 0 || dimension > 3 || !keep_[dimension]) return 0;

  KyrVqTopology* upper = nullptr;
  if (link_[dimension]) {
    // Bodies and domains are stepped over, but the first cell met ends the search, kept or not:
    // with edges and volumes kept, an edge under a face gets no upper cell rather than the volume.
    for (int i = parentIndex; i >= 0; --i) {
      KyrVqTopology* entry = path_[i];
      if (!entry) KyrSubdBlockThrowInternalError(0x2000d);
      if (!IsCell(entry)) continue;
      const int upperDimension = entry->GetDimension();
      if (upperDimension >= 0 && upperDimension <= 3 && keep_[upperDimension]) upper = entry;
      break;
    }
  }
  KyrCell* childItf = static_cast<KyrCell*>(child->GetInterface());
  KyrCell* upperItf = upper ? static_cast<KyrCell*>(upper->GetInterface()) : nullptr;
  if (table_) table_->AddAssoc(childItf, upperItf);
  return 0;
}
