#include "KyrNavigatorBase.h"

#include <memory>

#include "CellHashTableAssocList.h"
#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrDeclarativeShared.h"
#include "KyrError.h"
#include "KyrMathPoint.h"
#include "KyrNavigatorPseudoVertex.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_POOL(KyrNavigatorBase, kyrorxPoolTEMP, 3)

using KyrDeclarativeShared::DimensionOf;

namespace {
// Appends the cells of dimension `dimension` that `table` associates with `key`.
void AssociatedOf(const CellHashTableAssocList& table, KyrCell* key, int dimension,
                  KyrListPtrKyrCell& out) {
  const KyrListPtrOrxVoid* assoc = table.LocateAssoc(key);
  if (!assoc) return;
  for (void* entry : *assoc) {
    auto* cell = static_cast<KyrCell*>(entry);
    if (DimensionOf(cell) == dimension) out.Append(cell);
  }
}

// The neighbours of one cell through the table of upward links.
void NeighboursOf(KyrCell* cell, const CellHashTableAssocList& table, int dimension,
                  KyrListPtrKyrCell& out) {
  if (dimension < 0) return;
  if (dimension > 0) {
    AssociatedOf(table, cell, dimension, out);
    return;
  }
  const int own = DimensionOf(cell);
  KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  if (own < 1 || !impl) return;
  std::unique_ptr<KyrBoundaryIterator> boundary(impl->CreateBoundaryIterator());
  if (!boundary) return;
  while (KyrCell* bounding = boundary->Next(nullptr, nullptr, nullptr))
    if (DimensionOf(bounding) == own - 1) AssociatedOf(table, bounding, own, out);
}

[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrNavigatorBase", line));
}
}  // namespace

KyrNavigatorBase::KyrNavigatorBase(const KyrTopData& data, KyrBody* body)
    : topData_(data), body_(body) {
  ClearInputs();
  ClearOutputs();
}

KyrNavigatorBase::~KyrNavigatorBase() {
  ClearInputs();
  ClearOutputs();
  body_ = nullptr;
  delete table_;
}

long KyrNavigatorBase::GetCells(KyrListPtrKyrCell&) const { return KYR_E_FAIL; }

long KyrNavigatorBase::ComputeAdjacentElements(unsigned char, unsigned char, unsigned char) {
  Invalid(__LINE__);
}

long KyrNavigatorBase::ComputeBorderPseudoVertices(unsigned char, unsigned char) {
  Invalid(__LINE__);
}

long KyrNavigatorBase::ComputeCommonBorderEdges() { Invalid(__LINE__); }

long KyrNavigatorBase::NeutralContextToDraftManifold(KyrCellManifold*,
                                                     KyrOrxObjectHashTable&) const {
  Invalid(__LINE__);
}

void KyrNavigatorBase::SetCell(KyrCell* cell) {
  ClearInputs();
  ClearOutputs();
  cell_ = cell;
}

void KyrNavigatorBase::SetCellManifold(KyrCellManifold* first, KyrCellManifold* second) {
  ClearInputs();
  ClearOutputs();
  cellManifold_ = first;
  secondCellManifold_ = second;
}

void KyrNavigatorBase::ClearInputs() {
  cell_ = nullptr;
  cellManifold_ = nullptr;
  secondCellManifold_ = nullptr;
}

void KyrNavigatorBase::ClearOutputs() {
  faces_.RemoveAll();
  edges_.RemoveAll();
  vertices_.RemoveAll();
  manifolds_.RemoveAll();
  points_ = KyrListValKyrMathPoint();
  for (KyrNavigatorPseudoVertex* pseudoVertex : pseudoVertices_) delete pseudoVertex;
  pseudoVertices_.RemoveAll();
}

void KyrNavigatorBase::GetMathPoints(KyrListValKyrMathPoint& points) const {
  points = KyrListValKyrMathPoint();
  for (int i = 1; i <= points_.Size(); ++i) points.Append(points_[i]);
}

void KyrNavigatorBase::AddPseudovertex(KyrNavigatorPseudoVertex*& pseudoVertex) {
  pseudoVertices_.Append(pseudoVertex);
  pseudoVertex = nullptr;
}

void KyrNavigatorBase::StealPseudovertices(KyrListPtrKyrNavigatorPseudoVertex& pseudoVertices) {
  pseudoVertices.Append(pseudoVertices_);
  pseudoVertices_.RemoveAll();
}

long KyrNavigatorBase::FindNeighbours(const KyrListPtrKyrCell& cells, KyrListPtrKyrCell& neighbours,
                                      int dimension) {
  neighbours.RemoveAll();
  if (!table_) {
    if (!body_) {
      KyrOrxnull(__FILE__, __LINE__);
      return KYR_E_FAIL;
    }
    table_ = CreateCellHashTableAssocListFromBody(body_, true, true, true, true);
    if (!table_) {
      KyrOrxnull(__FILE__, __LINE__);
      return KYR_E_FAIL;
    }
  }
  for (KyrCell* cell : cells) {
    if (!cell) continue;
    KyrListPtrKyrCell found;
    NeighboursOf(cell, *table_, dimension, found);
    neighbours.Append(found);
  }
  neighbours.RemoveDuplicates();
  return KYR_S_OK;
}

long KyrNavigatorBase::FindNeighbours(KyrCell* cell, KyrListPtrKyrCell& neighbours, int dimension) {
  KyrListPtrKyrCell one;
  one.Append(cell);
  return FindNeighbours(one, neighbours, dimension);
}
