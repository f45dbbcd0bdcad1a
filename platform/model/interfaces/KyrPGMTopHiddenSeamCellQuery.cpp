/*
 * Forwards both queries to functions looked up by library and entry name in the registry, on each
 * call, so this code needs no link dependency on the topology library.
 */
#include "KyrPGMTopHiddenSeamCellQuery.h"

#include "KyrOrxFunctionRegistry.h"

bool KyrPGMTopHiddenSeamCellQuery::ExpandSelection(KyrBody* body, KyrCell* cell,
                                                   KyrListPtrKyrCell& expanded,
                                                   KyrListPtrKyrCell& bordered) {
  // The cast is unchecked: the registered function must have exactly this signature.
  auto function = reinterpret_cast<ExpandSelectionFunction>(KyrOrxFunctionRegistry::Find(
      "KyrTopologicalObjects", "KyrTopHiddenSeamCellQuery_ExpandSelection"));
  // With nothing registered, both lists stay as the caller passed them.
  return function ? function(body, cell, expanded, bordered) : false;
}

bool KyrPGMTopHiddenSeamCellQuery::IsHiddenSeamCell(KyrBody* body, KyrCell* cell) {
  auto function = reinterpret_cast<IsHiddenSeamCellFunction>(KyrOrxFunctionRegistry::Find(
      "KyrTopologicalObjects", "KyrTopHiddenSeamCellQuery_IsHiddenSeamCell"));
  return function ? function(body, cell) : false;
}
