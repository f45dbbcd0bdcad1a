/*
 * Filters the visited array once into a local vector, then fills whichever outputs were asked for
 * from it. Filtering first gives the final number of cells, which sizes both the table and the
 * array, and keeps the same visiting order in the list and the array.
 */
#include "KyrVqScanGetAllCells.h"

#include <vector>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrVqScanVisited.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqScanGetAllCells, kyrorxPoolTEMP, 3)

KyrVqScanGetAllCells::KyrVqScanGetAllCells(short dimension, KyrCellHashTable** table,
                                           KyrListPtrKyrCell* list, int* count,
                                           KyrVqTopology*** array, int* nbVertices, int* nbEdges,
                                           int* nbFaces, int* nbVolumes)
    : dimension_(dimension),
      table_(table),
      list_(list),
      count_(count),
      array_(array),
      nbVertices_(nbVertices),
      nbEdges_(nbEdges),
      nbFaces_(nbFaces),
      nbVolumes_(nbVolumes) {}

KyrVqScanGetAllCells::~KyrVqScanGetAllCells() = default;

const char* KyrVqScanGetAllCells::IsA() const { return "KyrVqScanGetAllCells"; }

void KyrVqScanGetAllCells::statistics(int count, KyrVqTopology** visited) {
  std::vector<KyrVqTopology*> kept;
  kept.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
  int perDimension[4] = {0, 0, 0, 0};
  for (int i = 1; i < count; ++i) {
    KyrVqTopology* t = KyrVqScanVisitedAt(visited, i);
    if (!t || t->IsDomain() || t->IsBody()) continue;
    if (dimension_ != -1 && t->GetDimension() != dimension_) continue;
    kept.push_back(t);
    // The four slots are indexed by dimension, so this relies on a cell's dimension being 0 to 3;
    // domains and bodies have already been skipped.
    ++perDimension[t->GetDimension()];
  }
  const int n = static_cast<int>(kept.size());
  if (table_) {
    *table_ = new KyrCellHashTable(n > 0 ? n : 1);
    for (KyrVqTopology* t : kept) (*table_)->Insert(static_cast<KyrCell*>(t->GetInterface()));
  }
  if (list_) {
    // Cells without an interface are left out, so the list can grow by less than the count
    // reported below.
    for (KyrVqTopology* t : kept)
      if (KyrIOrxObject* itf = t->GetInterface()) list_->Append(static_cast<KyrCell*>(itf));
  }
  if (count_) *count_ = n;
  if (array_) {
    *array_ = n > 0 ? new KyrVqTopology*[n] : nullptr;
    for (int i = 0; i < n; ++i) (*array_)[i] = kept[i];
  }
  // These count only kept cells: with dimension_ 1 and 5 edges kept, nbEdges_ gets 5 and the other
  // three get 0.
  if (nbVertices_) *nbVertices_ = perDimension[0];
  if (nbEdges_) *nbEdges_ = perDimension[1];
  if (nbFaces_) *nbFaces_ = perDimension[2];
  if (nbVolumes_) *nbVolumes_ = perDimension[3];
}
