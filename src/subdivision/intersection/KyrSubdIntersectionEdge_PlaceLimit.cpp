// One confusion limit put on the curve of the intersection edge that absorbs it: in the edge's
// own face the limit takes the edge's support and ends; in another face its curve must be
// carried by the edge's edge curve (a flattened merged curve is made for the two otherwise).

#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqCell.h"

namespace {

// The product of orientations, 2 as soon as one factor is undetermined.
int Times(int a, int b) {
  if ((a != 1 && a != -1) || (b != 1 && b != -1)) return KyrSubdBooleanUnset;
  return a * b;
}

}  // namespace

void KyrSubdIntersectionEdge::PlaceConfusionLimit(KyrSubdConfusionLimitEdge* limit,
                                                  KyrSubdBoolean& orientation) {
  if (!IsLive(limit)) KyrSubdBlockThrowInternalError();
  KyrSubdFace* face = RetrieveContainerFace(nullptr);
  KyrSubdBoundingFace* limitFace = limit->RetrieveFace();
  KyrSubdOccurence* holder = limitFace ? limitFace->GetContainer() : nullptr;
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!IsLive(face) || !IsLive(limitFace) || !IsLive(holder) || !IsLive(start) || !IsLive(end))
    KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* first = start->GetPOEC();
  KyrPointOnEdgeCurve* second = end->GetPOEC();

  const int a = GetOriVsClass();
  const int r = Times(Times(a, limit->GetOriVsClass()), orientation);

  if (static_cast<KyrSubdOccurence*>(face) != holder) {
    KyrEdgeCurve* curve = RetrieveEdgeCurve(nullptr);
    if (!curve || !curve->HasCurve(limit->ReturnPCurve())) {
      // The limit lies in another face on a curve the edge curve does not carry.
      KyrSubdBoolean diagnostic = KyrSubdBooleanUnset;
      KyrEdgeCurve* merged = CreateFlattenedMergedCurve(limit, orientation, KyrSubdBooleanFalse,
                                                        KyrSubdBooleanTrue, diagnostic, nullptr);
      if (!merged)
        merged = _CreateFlattenedMergedCurve(limit, orientation, nullptr, KyrSubdBooleanTrue,
                                             GetFactoryResolution(), KyrSubdSession::SafeGetConfig(),
                                             diagnostic, nullptr);
      if (!merged) {
        if (diagnostic != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
        KyrVqCell* startClass = start->GetClass();
        KyrVqCell* endClass = end->GetClass();
        KyrSubdBoundingVertex* limitStart = limit->GetStart();
        KyrSubdBoundingVertex* limitEnd = limit->GetEnd();
        if (startClass && endClass && startClass != endClass && limitStart && limitEnd &&
            limitStart->GetClass() == startClass && limitEnd->GetClass() == endClass)
          startClass->Merge(endClass, nullptr);
      }
      orientation = KyrSubdBooleanTrue;
      return;
    }
    limit->SetOriVsClass(static_cast<KyrSubdBoolean>(Times(r, a)));
    if (r == 1)
      limit->_UpdatePOECS(first, second, KyrSubdBooleanFalse);
    else if (r == -1)
      limit->_UpdatePOECS(second, first, KyrSubdBooleanFalse);
    else
      KyrSubdBlockThrowInternalError();
    return;
  }

  // In the edge's own face the limit runs on the edge's support.
  limit->SetSupportCurve(RetrieveCurve());
  limit->SetOriVsClass(GetOriVsClass());
  if (r == -1) {
    KyrSubdBoundingVertex* limitStart = limit->GetStart();
    limit->SetStart(limit->GetEnd());
    limit->SetEnd(limitStart);
    const KyrSubdBoolean domain = limit->GetOriVsEdgeDomain();
    if (domain == KyrSubdBooleanTrue || domain == KyrSubdBooleanFalse)
      limit->SetOriVsEdgeDomain(static_cast<KyrSubdBoolean>(-domain));
  }
  limit->_UpdatePOECS(first, second, KyrSubdBooleanFalse);
}
