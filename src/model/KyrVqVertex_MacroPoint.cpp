// A vertex whose macro point another vertex shares gets one of its own before its points
// change, so that the change does not move the other vertex.

#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqVertex.h"

void KyrVqVertex::DuplicateMacroPointIfShared() {
  KyrGeoFactory* container = GetFactory();
  KyrPoint* point = HasPendingPoints() ? nullptr : GetPoint();
  if (!container || !GetContainer() || !point) {
    KyrOrxnull();
    return;
  }
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  const bool healing = parameters && parameters->_OperationType == KyrSubdOperationHealing;
  if (point->GetUseCount() < 2 && !healing) return;
  auto* macro = dynamic_cast<KyrMacroPoint*>(point);
  if (!macro) KyrSubdBlockThrowInternalError(0x2000d);
  KyrMacroPoint* own = container->CreateMacroPoint();
  if (!own) {
    KyrOrxnull();
    return;
  }
  for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) own->AddPoint(macro->GetPoint(i));
  SetPoint(own, 1);
}
