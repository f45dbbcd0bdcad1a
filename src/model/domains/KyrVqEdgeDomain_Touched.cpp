// The touched state of an edge domain after a boolean and the index table of its cells.

#include "KyrOrxHashTableWithAssoc.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"

// Every edge is asked, so that each model edge gets its report-done field cleared even after a
// touched edge was met; gap edges are skipped by the walk.
void KyrVqEdgeDomain::CalculateTouched(const KyrSoftwareConfiguration* configuration,
                                       KyrSubdBoolean mode) {
  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  bool touched = false;
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    KyrSubdBoundingEdge* next = GetNextEdgeInDomain(edge);
    if (edge->CalculateTouched(configuration, mode) == KyrSubdBooleanTrue) touched = true;
    if (KyrVqEdge* model = edge->GetVqEdge()) model->SetReportDone(KyrSubdBooleanFalse);
    edge = next;
    if (edge == first) break;
  }
  SetTouched(touched);
}

void KyrVqEdgeDomain::BuildEdgeDomainHashTable(KyrOrxHashTableWithAssoc*& table) {
  table = nullptr;
  const int uses = GetNbCellUses();
  if (uses < 1) return;
  table = new KyrOrxHashTableWithAssoc(uses);
  for (int i = 1; i <= uses; ++i)
    table->Insert(GetCellImpl(i, nullptr), reinterpret_cast<void*>(static_cast<intptr_t>(i)));
}
