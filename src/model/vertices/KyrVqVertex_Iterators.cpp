/*
 * Creates the boundary and bounded-cell iterators of a vertex, which the caller then owns, and
 * answers the neighbour query with an empty list.
 */
#include <memory>

#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrOrxnull.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexBnddIter.h"
#include "KyrVqVertexBrdrIter.h"

KyrBoundaryIterator* KyrVqVertex::CreateBoundaryIterator() {
  auto iterator = std::make_unique<KyrVqVertexBrdrIter>();
  iterator->SetCell(static_cast<KyrVertex*>(GetInterface()));
  return iterator.release();
}

KyrBoundedCellsIterator* KyrVqVertex::CreateBoundedCellsIterator(KyrBody* body) {
  auto iterator = std::make_unique<KyrVqVertexBnddIter>();
  if (!iterator) {
    KyrOrxnull();
    return nullptr;
  }
  iterator->Set(static_cast<KyrCell*>(GetInterface()), body);
  return iterator.release();
}

// A vertex reports no neighbours: earlier contents of the list are dropped and the body is
// ignored.
long KyrVqVertex::CellNeighbours(KyrBody*, KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  return 0;
}
