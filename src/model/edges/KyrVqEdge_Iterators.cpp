/*
 * Allocates a new iterator on each call, either over the edge's boundary or over its bounded
 * cells.
 */
#include "KyrBody.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeBnddIter.h"
#include "KyrVqEdgeBrdrIter.h"

KyrBoundaryIterator* KyrVqEdge::CreateBoundaryIterator() { return new KyrVqEdgeBrdrIter(this); }

KyrBoundedCellsIterator* KyrVqEdge::CreateBoundedCellsIterator(KyrBody* body) {
  KyrVqEdgeBnddIter* iterator = new KyrVqEdgeBnddIter();
  if (!iterator) {
    KyrOrxnull();
    return nullptr;
  }
  // Until Set returns, only this method holds the iterator, so a throw must delete it before
  // passing on.
  try {
    iterator->Set(this, body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr);
  } catch (...) {
    delete iterator;
    throw;
  }
  return iterator;
}
