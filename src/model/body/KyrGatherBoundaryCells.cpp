/*
 * Sorts cells into caller-supplied face, edge and vertex lists, starting either from an
 * occurrence's boundaries or from a topology. Both entry points feed Sort, which picks the list by
 * the cell's dynamic type, and AddOnce, which drops nulls and repeats. The lists are not emptied
 * first, so results of several calls build up without duplicates.
 */
#include "KyrGatherBoundaryCells.h"

#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdOccurence.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"

namespace {

template <class Cell>
void AddOnce(KyrListPtrOf<Cell>* list, Cell* cell) {
  // Locate gives a position counted from 1, so 0 means the cell is not in the list yet.
  if (list && cell && list->Locate(cell) == 0) list->Append(cell);
}

// Appends `cell` to the list of its kind.
void Sort(KyrVqCell* cell, KyrListPtrOf<KyrVqFace>* faces, KyrListPtrOf<KyrVqEdge>* edges,
          KyrListPtrOf<KyrVqVertex>* vertices) {
  if (auto* face = dynamic_cast<KyrVqFace*>(cell))
    AddOnce(faces, face);
  else if (auto* edge = dynamic_cast<KyrVqEdge*>(cell))
    AddOnce(edges, edge);
  else if (auto* vertex = dynamic_cast<KyrVqVertex*>(cell))
    AddOnce(vertices, vertex);
}

}  // namespace

void KyrGatherBoundaryCells(KyrSubdOccurence* occurrence, KyrListPtrOf<KyrVqFace>* faces,
                            KyrListPtrOf<KyrVqEdge>* edges, KyrListPtrOf<KyrVqVertex>* vertices) {
  if (!occurrence) return;
  KyrSubdArrayOccurenceP boundaries;
  occurrence->GetBoundaries(boundaries, -1, KyrSubdBooleanTrue);
  for (int i = 0; i < boundaries.GetCount(); ++i)
    if (KyrSubdOccurence* boundary = boundaries[i])
      Sort(boundary->GetClass(), faces, edges, vertices);
}

void KyrGatherTopologyCells(KyrVqTopology* topology, KyrListPtrOf<KyrVqFace>* faces,
                            KyrListPtrOf<KyrVqEdge>* edges, KyrListPtrOf<KyrVqVertex>* vertices) {
  if (!topology) return;
  // Added first; if GetAllCells returns the topology again, AddOnce drops it.
  Sort(dynamic_cast<KyrVqCell*>(topology), faces, edges, vertices);
  for (short dimension : {2, 1, 0}) {
    // Skips the query when its list is null: with only edges given, just dimension 1 is asked for.
    if ((dimension == 2 && !faces) || (dimension == 1 && !edges) || (dimension == 0 && !vertices))
      continue;
    KyrListPtrKyrCell cells;
    topology->GetAllCells(cells, dimension);
    for (int i = 1; i <= cells.Size(); ++i)
      Sort(KyrOrxTopologyImpl::GetImplementVqCell(cells[i]), faces, edges, vertices);
  }
}
