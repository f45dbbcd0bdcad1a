// Parameters along fillet faces, the centre of their sections, the curvature continuity of
// fillets with their supports and the radius samples of variable fillets.

#include <algorithm>
#include <vector>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrRawColl.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrSurfaceRecognizer.h"

namespace {
constexpr long kFailure = static_cast<long>(0x80004005);
}  // namespace

bool KyrGMLiveFilletUtilities::CheckG2ConnectionToSupports(KyrSoftwareConfiguration*,
                                                           KyrGeoFactory*,
                                                           const KyrListPtrKyrEdge& edges, double&,
                                                           bool) {
  // With no edges there is no gap to measure: the connection counts as good and the double is left
  // unwritten.
  if (edges.Size() == 0) return true;
  // The connect checker of surfaces that measures the curvature gap is a platform service not
  // yet provided.
  KYR_NOT_YET_BUILT("KyrGMLiveFilletUtilities::CheckG2ConnectionToSupports");
}

// Samples the radius law of a variable fillet face. The given recognizer must already see a
// variable or law fillet; a second one is then run on the part of the surface between the face's
// ends, and its anchors fill the outputs. The seven collections are parallel, entry i of each
// describing the same anchor. They are emptied first and filled only after the last check, so a
// failure leaves them all empty.
long KyrGMLiveFilletUtilities::ExtractVariableRadiusFilletData(
    KyrSurfaceRecognizer* recognizer, KyrRecognizerContext* context, KyrBody* body, KyrFace* face,
    double lengthTolerance, double angleTolerance, const KyrListPtrKyrFace& supports1,
    const KyrListPtrKyrFace& supports2, int isopar, KyrRawColldouble& parameters,
    KyrRawColldouble& radii, KyrRawColldouble& doubles2, KyrRawColldouble& doubles3,
    KyrRawCollint& ints1, KyrRawCollint& ints2, KyrListPtrOf<KyrMathPoint>& points) {
  parameters = KyrRawColldouble();
  radii = KyrRawColldouble();
  doubles2 = KyrRawColldouble();
  doubles3 = KyrRawColldouble();
  ints1 = KyrRawCollint();
  ints2 = KyrRawCollint();
  points.RemoveAll();
  KyrGeoFactory* factory = body ? body->GetFactory() : nullptr;
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  if (!factory || !surface || !recognizer) return kFailure;
  if (isopar != 1 && isopar != 2) {
    // An `isopar` other than 1 or 2 asks for the direction to be found from the edges shared with
    // the supports. It is passed by value, so the caller does not learn the result.
    if (GetCircularIsopar(face, supports1, supports2, isopar, nullptr) != 0) return kFailure;
    if (isopar != 1 && isopar != 2) return kFailure;
  }
  // Shared by both recognizers, so the narrowed one is held to the same test as the original.
  auto variable = [](const KyrSurfaceRecognizer& on, int direction) {
    int type = 0;
    double radius = 0.0, further = 0.0;
    on.GetFilletData(direction, type, radius, further);
    return type == KyrSurfaceRecognizer::kVariableFillet ||
           type == KyrSurfaceRecognizer::kLawFillet;
  };
  if (!variable(*recognizer, isopar)) return kFailure;
  // The ends of the face along the fillet narrow its limits to the fillet's extent.
  KyrListPtrKyrFace single;
  single.Append(face);
  KyrRawCollint isopars;
  isopars.Append(isopar);
  KyrListPtrKyrEdge endEdges1, endEdges2;
  KyrVertex *endVertex1 = nullptr, *endVertex2 = nullptr;
  if (GetEndCells(body, single, isopars, supports1, supports2, endEdges1, endEdges2, endVertex1,
                  endVertex2, false) != 0)
    return kFailure;
  double p1 = 0.0, p2 = 0.0;
  // The extremes are asked for in the other iso-parameter kind, 2 for 1 and 1 for 2, because the
  // ends lie across the direction being narrowed.
  if (GetExtremeIsoParameter(GetSoftwareConfiguration(), face, isopar == 1 ? 2 : 1, endEdges1,
                             endEdges2, endVertex1, endVertex2, p1, p2) != 0)
    return kFailure;
  const KyrSurLimits* faceLimits = face->Get2DBoundingBox();
  if (!faceLimits) return kFailure;
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  faceLimits->GetExtremities(lowU, lowV, highU, highV);
  // The two ends can come in either parameter order, while the limits need the lower value first.
  const double low = std::min(p1, p2), high = std::max(p1, p2);
  // Only one parameter is narrowed: V when isopar is 2, U when it is 1. With isopar 1, p1 = 8, p2
  // = 3 and a face box of U 0 to 10 and V 0 to 1, the limits are (3, 0, 8, 1).
  const KyrSurLimits limits =
      isopar == 2 ? KyrSurLimits(lowU, low, highU, high) : KyrSurLimits(low, lowV, high, highV);
  KyrSurfaceRecognizer* narrowed =
      CreateSurfaceRecognizer(factory, GetSoftwareConfiguration(), surface, 0, nullptr, nullptr,
                              limits, lengthTolerance, angleTolerance);
  if (!narrowed) return kFailure;
  // The context and both detection settings must be in place before Run, which does the
  // recognition.
  if (context) narrowed->SetRecognizerContext(context);
  narrowed->SetFilletDetection();
  narrowed->SetAcceptG2FilletDetection();
  narrowed->Run();
  // Narrowing can change the verdict, so the type and the variable radius are tested again. From
  // here on, each way out must call Remove on the narrowed recognizer.
  if (narrowed->GetSurfaceType() != KyrSurfaceRecognizer::kFillet || !variable(*narrowed, isopar)) {
    narrowed->Remove();
    return kFailure;
  }
  std::vector<double> anchorParameters, anchorRadii, further;
  std::vector<int> indices;
  std::vector<KyrMathPoint> centres;
  const int canonicity = narrowed->ComputeRadiusLawAnchors(isopar, anchorParameters, indices,
                                                           anchorRadii, centres, further);
  // The anchors are already in local vectors, so the recognizer can go before the test below, and
  // one call serves both outcomes.
  narrowed->Remove();
  // At least two anchors are needed to describe a radius that changes along an interval.
  if (canonicity == 1 || anchorParameters.size() < 2) return kFailure;
  for (size_t i = 0; i < anchorParameters.size(); ++i) {
    parameters.Append(anchorParameters[i]);
    radii.Append(anchorRadii[i]);
    doubles2.Append(further[i]);
    // This zero, like the one for ints2, only keeps the collections the same length.
    doubles3.Append(0.0);
    ints1.Append(indices[i]);
    ints2.Append(0);
    // Each point is allocated here and handed over through the list; this method does not delete
    // it.
    points.Append(new KyrMathPoint(centres[i]));
  }
  return 0;
}

// Gathers the edges the face shares with both support sides and lets the edge-based overload
// choose the direction. On failure `isopar` is not 1 or 2, so callers can test either it or the
// return value.
long KyrGMLiveFilletUtilities::GetCircularIsopar(KyrFace* face, const KyrListPtrKyrFace& supports1,
                                                 const KyrListPtrKyrFace& supports2, int& isopar,
                                                 KyrSoftwareConfiguration* configuration) {
  isopar = 0;
  KyrListPtrKyrFace single;
  single.Append(face);
  KyrListPtrKyrEdge first, second;
  KyrGMTessformUtilities::GetCommonBoundingEdges(single, supports1, first);
  KyrGMTessformUtilities::GetCommonBoundingEdges(single, supports2, second);
  // `first` now holds the edges of both sides, and the choice no longer depends on which side an
  // edge came from.
  first.Append(second);
  isopar = GetCircularIsopar(face, first, configuration);
  return isopar == 1 || isopar == 2 ? 0 : kFailure;
}
