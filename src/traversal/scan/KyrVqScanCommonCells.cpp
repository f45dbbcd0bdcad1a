/*
 * Finds shared boundary cells by nesting walks: the downward walk hands its visited array to
 * statistics, which starts an upward walk from each candidate cell and keeps the cell if that walk
 * reports a hit.
 */
#include "KyrVqScanCommonCells.h"

#include "KyrCell.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxnull.h"
#include "KyrVqScanCommonOnBorder.h"
#include "KyrVqScanVisited.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqScanCommonCells, kyrorxPoolTEMP, 3)

KyrVqScanCommonCells::KyrVqScanCommonCells(const KyrOrxHashTable& second, short dimension,
                                           KyrListPtrKyrCell& output)
    : second_(second), dimension_(dimension), output_(output) {}

KyrVqScanCommonCells::~KyrVqScanCommonCells() = default;

const char* KyrVqScanCommonCells::IsA() const { return "KyrVqScanCommonCells"; }

// The walker has cleared its marks before it calls this, so the upward walks may run from here.
void KyrVqScanCommonCells::statistics(int count, KyrVqTopology** visited) {
  // A count of 0 or 1 needs no array, as the loop below starts at 1.
  if (count > 1 && !visited) {
    KyrOrxnull();
    return;
  }
  for (int i = 1; i < count; ++i) {
    KyrVqTopology* t = KyrVqScanVisitedAt(visited, i);
    if (!t || t->IsDomain() || t->IsBody() || t->GetDimension() != dimension_) continue;
    // A fresh scanner per candidate keeps one cell's hit from counting for the next. With
    // dimension_ 1, it looks for cells of dimension 2 in second_.
    KyrVqScanCommonOnBorder onBorder(second_, static_cast<short>(dimension_ + 1));
    t->Up(KyrVqTopology::ScanClosure, KyrVqTopology::ActionCollect, &onBorder,
          static_cast<KyrVqTopology*>(nullptr), 1);
    if (onBorder.HasHit()) output_.Append(static_cast<KyrCell*>(t->GetInterface()));
  }
}
