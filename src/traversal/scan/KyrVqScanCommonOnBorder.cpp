/*
 * Checks whether anything above a cell belongs to a given table, either over the whole visited
 * array after a collecting walk or path by path during a search. Both ways set the same hit flag,
 * which is never cleared, so each query needs its own scanner.
 */
#include "KyrVqScanCommonOnBorder.h"

#include "KyrOrxHashTable.h"
#include "KyrOrxnull.h"
#include "KyrVqScanVisited.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqScanCommonOnBorder, kyrorxPoolTEMP, 3)

KyrVqScanCommonOnBorder::KyrVqScanCommonOnBorder(const KyrOrxHashTable& selected, short dimension)
    : selected_(selected), dimension_(dimension) {}

KyrVqScanCommonOnBorder::~KyrVqScanCommonOnBorder() = default;

const char* KyrVqScanCommonOnBorder::IsA() const { return "KyrVqScanCommonOnBorder"; }

void KyrVqScanCommonOnBorder::statistics(int count, KyrVqTopology** visited) {
  if (count > 1 && !visited) {
    KyrOrxnull();
    return;
  }
  for (int i = 1; i < count && !hit_; ++i) {
    KyrVqTopology* t = KyrVqScanVisitedAt(visited, i);
    if (!t || t->IsDomain() || t->IsBody() || t->GetDimension() != dimension_) continue;
    if (selected_.Locate(t)) hit_ = true;
  }
}

int KyrVqScanCommonOnBorder::enableGetUpperPath(int depth) {
  if (depth <= 0 || depth != GetUpperPathLength()) {
    KyrOrxnull();
    return 0;
  }
  KyrVqTopology* reached = GetUpperObject();
  if (!reached || !selected_.Locate(reached)) return 0;
  hit_ = true;
  depth_ = depth;
  found_ = reached->IsBody() || reached->IsDomain() ? nullptr : reached;
  // The depth is at least 1 here, so the answer is non-zero and ends the walk, leaving the members
  // describing this hit.
  return depth;
}
