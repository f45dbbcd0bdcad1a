// The representation of a draft's parameters: the pulling direction drawn from the draft's base
// point on the location face (key 34), and the angle drawn as two segments meeting at the base
// point, one towards the direction axis and one to the face's centre (key 33).

#include <algorithm>

#include "KyrBody.h"
#include "KyrDraftManifold.h"
#include "KyrDraftManifoldOrx.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveUXDRepOpeImpl.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifold.h"
#include "live/KyrManifoldParameter.h"

namespace {
constexpr unsigned kDraftType = 0x1613406u;
constexpr int kPullingDirectionKey = 34;
constexpr int kAngleKey = 33;
// The length of the drawn pulling direction, whatever the size of the model.
constexpr double kDirectionLength = 10.0;

// Since this never returns, code after a failed check can use the tested pointer, and the switch
// cases below need no break after it.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrGMLiveUXDRepDraftImpl", line));
}
}  // namespace

// Each active parameter with one of the two keys adds an anchor and a body of segments to one
// shared result. A missing factory answers 1, inconsistent data raises, and a parameter without a
// location face or base point is merely skipped.
int KyrGMLiveUXDRepDraftImpl::ComputeRepresentation() {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return 1;
  }
  KyrBody* result = CreateRepresentationBody();
  const KyrListPtrKyrManifoldParameter& parameters = GetParameters();
  const KyrListPtrKyrManifold& manifolds = GetCurrentManifolds();
  // The lists count from 1. The index also goes to AddParameterBody, so it must remain the
  // position in the full parameter list, skipped entries included.
  for (int i = 1; i <= parameters.Size(); ++i) {
    KyrManifoldParameter* parameter = parameters[i];
    if (!parameter || !parameter->GetActive()) continue;
    const int key = parameter->GetKey();
    if (key != kPullingDirectionKey && key != kAngleKey) continue;
    KyrFace* face = GetLocationFaceInBody();
    if (!face) continue;

    // The feature is the last current manifold; an empty list leaves it null, which raises just
    // below.
    KyrManifold* feature = manifolds.Size() > 0 ? manifolds[manifolds.Size()] : nullptr;
    KyrOrxObject* featureImpl = feature ? feature->GetImpl() : nullptr;
    if (!featureImpl || !featureImpl->IsATypeOf(kDraftType)) Invalid(139);
    KyrDeclarativeManifold* declarative = feature->GetAsDeclarativeManifold();
    KyrDraftManifold* draft = declarative ? declarative->GetAsDraftManifold() : nullptr;
    // The x axis stands in when the feature gives no draft manifold.
    double pulling[3] = {1, 0, 0};
    if (draft) draft->GetPullingDirection(pulling);
    const KyrMathVector direction(pulling[0], pulling[1], pulling[2]);

    KyrSurParam centreParam;
    face->EstimateCenterParam(centreParam);
    KyrSurface* surface = face->GetSurface();
    if (!surface) Invalid(251);
    const KyrMathPoint centre = surface->EvalPoint(centreParam);

    auto* draftImpl = dynamic_cast<KyrDraftManifoldOrx*>(featureImpl);
    if (!draftImpl) Invalid(256);
    KyrMathPoint base;
    // Tested before anything is added to the result, so a skipped parameter leaves no lone anchor
    // behind.
    if (draftImpl->ComputeCharacteristicPoint(GetTopData().GetSoftwareConfiguration(), GetBody(),
                                              face, base) != 0)
      continue;

    // The direction is not normalised here, so the drawn length is kDirectionLength times its
    // norm: 10 for a unit vector.
    const KyrMathPoint directionEnd = base + direction * kDirectionLength;
    // The angle is drawn on the side of the direction axis nearer to the face's centre.
    KyrMathVector away = -direction;
    // A zero vector has no direction to normalise, so the x axis replaces it.
    if (away.Norm() == 0.0)
      away = KyrMathVector(1, 0, 0);
    else
      away.Normalize();
    // Using the distance to the centre as reach makes both sides of the drawn angle equally long.
    // With base (0,0,0), centre (3,0,4) and direction (0,0,1), reach is 5 and the candidates are
    // (0,0,-5) and (0,0,5). Their distances to the centre are about 9.49 and 3.16, so the second
    // is taken.
    const double reach = base.DistanceTo(centre);
    KyrMathPoint anglePoint = base + away * reach;
    const KyrMathPoint other = base + direction * reach;
    const double toAngle = anglePoint.DistanceTo(centre);
    const double toOther = other.DistanceTo(centre);
    // Combines the factory's absolute resolution with a share relative to the distances. Near ties
    // keep the candidate opposite to the direction, so rounding noise cannot flip the drawing:
    // with centre (3,0,0) instead, both distances are about 4.24 and (0,0,-3) stays.
    const double tolerance =
        factory->GetTolerance().GetResolution() +
        std::max(toAngle, toOther) * KyrGetDefaultTolerance().GetEpsgForRelativeTest();
    if (toAngle - toOther > tolerance) anglePoint = other;

    if (!AddAnchor(result, base)) Invalid(283);
    if (key == kPullingDirectionKey) {
      const KyrMathPoint points[2] = {base, directionEnd};
      // Two points give a single segment. Each failure listed raises, so a partly built drawing
      // never reaches CompleteRepresentation.
      switch (AddParameterBody(result, i, points, 2)) {
        case SegmentFailure::kNone:
          break;
        case SegmentFailure::kBody:
          Invalid(294);
        case SegmentFailure::kFirstEdge:
        case SegmentFailure::kSecondEdge:
          Invalid(296);
        case SegmentFailure::kWire:
          Invalid(298);
        case SegmentFailure::kResultWire:
          Invalid(304);
      }
    } else {
      // The order matters: the base point stands in the middle because consecutive points are
      // joined, which makes it the vertex of the angle.
      const KyrMathPoint points[3] = {anglePoint, base, centre};
      switch (AddParameterBody(result, i, points, 3)) {
        case SegmentFailure::kNone:
          break;
        case SegmentFailure::kBody:
          Invalid(311);
        case SegmentFailure::kFirstEdge:
          Invalid(314);
        case SegmentFailure::kSecondEdge:
          Invalid(319);
        case SegmentFailure::kWire:
          Invalid(322);
        case SegmentFailure::kResultWire:
          Invalid(329);
      }
    }
  }
  // Runs once after the loop, even when every parameter was skipped.
  CompleteRepresentation(result);
  return 0;
}
