#pragma once

#include "KyrListTypes.h"

class KyrCellManifoldGroupCarrier;
class KyrCellManifoldSpecificGroupCarrierManager;

/// What the pattern attribute and the pattern specification attribute share to carry their
/// group through the carrier's pattern group carrier manager.
namespace KyrPatternGroupCarrying {
/// The pattern group carrier manager of `carrier`; none is invalid internal data (the error
/// thrown with the caller's source `file` and `line`).
KyrCellManifoldSpecificGroupCarrierManager* ManagerOf(KyrCellManifoldGroupCarrier* carrier,
                                                      const char* file, int line);
/// Has `manager` compute the specific attribute of `parents` into `sonImages`, with one new
/// navigator per input body of the carrier's cell-manifolds manager that has a live body (none
/// without manager). The attribute made is released and the navigators deleted, also when the
/// computation throws.
void ComputeSpecificAttribute(KyrCellManifoldSpecificGroupCarrierManager& manager,
                              KyrCellManifoldGroupCarrier& carrier,
                              const KyrListPtrKyrCellManifoldGroup& parents,
                              KyrListPtrKyrCellManifoldGroup& sonImages);
}  // namespace KyrPatternGroupCarrying
