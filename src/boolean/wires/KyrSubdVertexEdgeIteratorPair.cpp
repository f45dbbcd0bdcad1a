/*
 * Walks the cells bounded by a vertex or an edge, keeping one iterator per dimension for reuse.
 * Init picks the slot from the cell's dimension, fills or resets it and makes it current; Next
 * then steps that iterator, so Init must come first.
 */
#include "KyrSubdVertexEdgeIteratorPair.h"

#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrVqCell.h"

KyrSubdVertexEdgeIteratorPair::~KyrSubdVertexEdgeIteratorPair() {
  delete vertexIterator_;
  vertexIterator_ = nullptr;
  delete edgeIterator_;
  edgeIterator_ = nullptr;
  // The current iterator is an alias of one of the two deleted above, so it is cleared and not
  // deleted again.
  currentIterator_ = nullptr;
}

void KyrSubdVertexEdgeIteratorPair::Init(KyrCell* cell, KyrBody* body) {
  if (!cell || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  if (!impl) KyrSubdBlockThrowInternalError();
  KyrBoundedCellsIterator** iterator = nullptr;
  switch (impl->GetDimension()) {
    case 0:
      iterator = &vertexIterator_;
      break;
    case 1:
      iterator = &edgeIterator_;
      break;
    default:
      KyrSubdBlockThrowInternalError();
  }
  // The slot is reached by its address, so a new iterator lands directly in the member that owns
  // it.
  if (!*iterator) {
    *iterator = impl->CreateBoundedCellsIterator(body);
    if (!*iterator) KyrSubdBlockThrowInternalError();
  } else {
    (*iterator)->Set(cell, body);
  }
  currentIterator_ = *iterator;
}

KyrCell* KyrSubdVertexEdgeIteratorPair::Next(int dimension, short* orientation) {
  if (!currentIterator_) KyrSubdBlockThrowInternalError();
  if (dimension == -1) return currentIterator_->Next(orientation, nullptr);
  while (KyrCell* cell = currentIterator_->Next(orientation, nullptr)) {
    KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
    if (impl && impl->GetDimension() == dimension) return cell;
  }
  return nullptr;
}
