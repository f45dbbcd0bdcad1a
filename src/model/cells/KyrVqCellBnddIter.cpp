/*
 * Binds a bounded-cells iterator to its starting cell and body, and hands out the entries
 * collected for that pair. The public Set turns interface objects into model objects and passes
 * them to the derived class's own Set, while Start resets the shared state and tells whether there
 * is anything to collect. TakeEntry then serves the entries one at a time.
 */
#include "KyrVqCellBnddIter.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeBnddIter.h"
#include "KyrVqFace.h"
#include "KyrVqFaceBnddIter.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexBnddIter.h"

namespace {
// The cell as the model class an iterator walks from; null for another kind of cell.
template <class Cell>
Cell* CastCell(KyrVqCell* cell);
template <>
KyrVqEdge* CastCell<KyrVqEdge>(KyrVqCell* cell) {
  return cell->CastToEdge();
}
template <>
KyrVqFace* CastCell<KyrVqFace>(KyrVqCell* cell) {
  return cell->CastToFace();
}
template <>
KyrVqVertex* CastCell<KyrVqVertex>(KyrVqCell* cell) {
  return cell->CastToVertex();
}
}  // namespace

template <class Derived, class Cell>
void KyrVqCellBnddIter<Derived, Cell>::Set(KyrCell* cell, KyrBody* body) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!vq) {
    KyrOrxnull();
    return;
  }
  Cell* own = CastCell<Cell>(vq);
  if (!own) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension);
  static_cast<Derived*>(this)->Set(own,
                                   body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr);
}

template <class Derived, class Cell>
KyrBody* KyrVqCellBnddIter<Derived, Cell>::GetBody() const {
  return body_ ? static_cast<KyrBody*>(body_->GetInterface()) : nullptr;
}

template <class Derived, class Cell>
KyrCell* KyrVqCellBnddIter<Derived, Cell>::GetCell() const {
  return cell_ ? static_cast<KyrCell*>(cell_->GetInterface()) : nullptr;
}

template <class Derived, class Cell>
bool KyrVqCellBnddIter<Derived, Cell>::Start(Cell* cell, KyrVqBody* body, const char* caller) {
  // The whole state is replaced before the null test, so a refused cell or body leaves an empty
  // walk instead of the entries of the previous setting.
  body_ = body;
  cell_ = cell;
  index_ = 0;
  entries_.clear();
  if (!body_ || !cell_) {
    KyrOrxnull();
    return false;
  }
  // The cache must be current before the cell is asked for its upward links in this body.
  if (body_->GetUpwardLinksBody() != body_) body_->EnsureInverseCache(body_, caller, 1);
  return cell_->HasUpwardLinksInContextOfBody(body_);
}

template <class Derived, class Cell>
const typename KyrVqCellBnddIter<Derived, Cell>::Entry*
KyrVqCellBnddIter<Derived, Cell>::TakeEntry() {
  // The position moves even past the end: with two entries, the third call returns null and leaves
  // index_ at 3.
  const int at = index_++;
  return at < static_cast<int>(entries_.size()) ? &entries_[at] : nullptr;
}

// The member bodies live in this source file, so a further iterator class needs its own
// instantiation here and a CastCell specialisation above.
template class KyrVqCellBnddIter<KyrVqEdgeBnddIter, KyrVqEdge>;
template class KyrVqCellBnddIter<KyrVqFaceBnddIter, KyrVqFace>;
template class KyrVqCellBnddIter<KyrVqVertexBnddIter, KyrVqVertex>;
