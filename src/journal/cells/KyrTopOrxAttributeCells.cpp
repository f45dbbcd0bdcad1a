/*
 * Reaches the implementation behind a cell or body and asks it for dimension, neighbours,
 * attributes, name or tag. Queries on topology go through KyrOrxTopologyImpl, the others through
 * the bound implementation. Null cells are accepted and give a neutral answer such as -1, false, 0
 * or an untouched list. The functions keep no state, so they can be called in any order.
 */
#include "KyrTopOrxAttributeCells.h"

#include <memory>

#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqCell.h"
#include "KyrVqName.h"
#include "KyrBody.h"

namespace KyrTopOrxAttributeCells {

int Dim(KyrCell* cell) {
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return impl ? impl->GetDimension() : -1;
}

bool InFactory(KyrCell* cell) {
  const KyrOrxObject* impl = cell ? cell->GetBoundImplementation() : nullptr;
  return impl && impl->GetContainer();
}

bool IsInside(KyrCell* cell, KyrBody* body) {
  KyrVqCell* impl = cell && body ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return impl && impl->IsInside(body, nullptr, 1) != 0;
}

void BoundedCells(KyrCell* cell, KyrBody* body, KyrListPtrKyrCell& cells, const char* trace) {
  KyrVqCell* impl = cell && body ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!impl) return;
  try {
    // The unique_ptr also frees the iterator when Next throws. Cells appended before the error
    // stay in the list.
    std::unique_ptr<KyrBoundedCellsIterator> iterator(impl->CreateBoundedCellsIterator(body));
    if (!iterator) return;
    while (KyrCell* bounded = iterator->Next(nullptr, nullptr))
      if (!cells.Locate(bounded)) cells.Append(bounded);
  } catch (KyrError& error) {
    // This test comes before the trace and the Flush, so a not-yet-built error reaches the caller
    // intact.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    if (trace) KyrOrxOutput::GetOut() << trace << "\n";
    error.Flush();
  }
}

void LowerCells(KyrCell* cell, KyrListPtrKyrCell& cells) {
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  // A vertex has nothing below it; without this test a dimension of -1 would be requested from
  // GetAllCells.
  if (!impl || impl->GetDimension() == 0) return;
  impl->GetAllCells(cells, static_cast<short>(impl->GetDimension() - 1));
}

KyrOrxAttribute* FindAttribute(KyrCell* cell, const KyrOrxAttrId& id) {
  const KyrOrxObject* impl = cell ? cell->GetBoundImplementation() : nullptr;
  return impl ? KyrOrxStreamAttribute::FindOn(impl, id) : nullptr;
}

void WriteName(KyrOrxOutput& out, KyrCell* cell) {
  KyrVqName(out, cell ? cell->GetBoundImplementation() : nullptr, 7);
}

void WriteName(KyrOrxOutput& out, KyrBody* body) {
  KyrVqName(out, body ? body->GetBoundImplementation() : nullptr, 7);
}

unsigned Tag(KyrCell* cell) {
  const KyrOrxObject* impl = cell ? cell->GetBoundImplementation() : nullptr;
  return impl ? static_cast<unsigned>(impl->GetTag()) : 0u;
}

}  // namespace KyrTopOrxAttributeCells
