#include "KyrTopHiddenSeamCellQuery.h"

#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxnull.h"
#include "KyrTopHiddenSeamCellDecorator.h"

bool KyrTopHiddenSeamCellQuery::ExpandSelection(KyrBody* body, KyrCell* cell,
                                                KyrListPtrKyrCell& expanded,
                                                KyrListPtrKyrCell& bordered) {
  if (!body || !cell) KyrOrxnull();
  return KyrTopHiddenSeamCellDecorator::ExpandSelection(body, cell, expanded, bordered);
}

bool KyrTopHiddenSeamCellQuery::IsActive(KyrGeoFactory* factory) {
  return KyrTopHiddenSeamCellDecorator::IsActive(factory);
}

void KyrTopHiddenSeamCellQuery::SetActive(KyrGeoFactory* factory) {
  if (!factory) KyrOrxnull();
  KyrTopHiddenSeamCellDecorator::SetActive(factory);
}

// A missing body or cell is reported through the null report and answers true, the answer
// callers take to leave the cell alone.
bool KyrTopHiddenSeamCellQuery::IsHiddenSeamCell(KyrBody* body, KyrCell* cell) {
  if (!body || !cell) {
    KyrOrxnull();
    return true;
  }
  return KyrTopHiddenSeamCellDecorator::IsHiddenSeamCell(body, cell);
}

namespace {
// The public query of the platform reaches the decorator through these registrations.
const bool kRegistered = [] {
  KyrOrxFunctionRegistry::Register(
      "KyrTopologicalObjects", "KyrTopHiddenSeamCellQuery_ExpandSelection",
      reinterpret_cast<void*>(&KyrTopHiddenSeamCellDecorator::ExpandSelection));
  KyrOrxFunctionRegistry::Register(
      "KyrTopologicalObjects", "KyrTopHiddenSeamCellQuery_IsHiddenSeamCell",
      reinterpret_cast<void*>(&KyrTopHiddenSeamCellDecorator::IsHiddenSeamCell));
  return true;
}();
}  // namespace
