// Geometric confirmation of a tri-tangent fillet piece: its two support sides are parallel walls,
// or its trace along the fillet (the iso-parametric curve through the middle of its sections)
// lies in one plane (and, on older versions, keeps a constant distance from a wall).

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrDistanceMinPtSur.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFilletAdvancedRecognizer.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrIntersectionCrvCrv.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrProjectionPtSur.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrWallFacesAnalyzer.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDeclarativeContext.h"
#include "live/KyrRecognizerContext.h"

namespace {

// Decides whether a fillet piece is tri-tangent and, if so, flags it. Cheap tests come first: the
// opening angle, then the number and kind of the supports. After these, parallel support walls can
// confirm the piece at once. Otherwise a section across the fillet gives a middle point, a trace
// is drawn along the fillet through it, and the trace must be planar, with a wall test added on
// older levels. The helpers report through a return code and an output flag, and the main method
// treats their failures as a no.
constexpr long kFail = static_cast<long>(0x80004005L);
constexpr unsigned kPlaneType = KyrGeometricTypes::kPlane;
constexpr unsigned kCylinderType = 0x6051005u;
constexpr unsigned kSphereType = 0x6052005u;
constexpr unsigned kConeType = 0x6053005u;
constexpr unsigned kCircularSectionType = 0x60F0004u;
constexpr unsigned kFilletSurfaceType = 0x6060004u;
constexpr const char* kLevelName = "KyrFilletAdvancedRecognizer_Recognize";

// Accepts null, so that the result of KyrDRepSeed::Locate can be passed straight in.
KyrGMLiveFilletRibbonPiece* PieceOf(KyrDRepSeed* seed) {
  return seed ? seed->GetAsFilletRibbonPiece() : nullptr;
}

// The parameter range of a curve made for the tests: a p-line runs from its start (0) to its end
// (1); any other curve over its own limits.
KyrCrvLimits RangeOf(const KyrCurve& curve) {
  if (dynamic_cast<const KyrPLine*>(&curve)) return KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1));
  KyrCrvLimits limits;
  curve.GetLimits(limits);
  return limits;
}

// Whether `a` and `b` are parallel (or opposite) within the angle `angle`.
bool Parallel(const KyrMathVector& a, const KyrMathVector& b, double angle) {
  // The length of a cross product is the product of both lengths times the sine of the angle, and
  // the sine is the same for opposite vectors. With an angle of 0.01, (2, 0, 0) and (-3, 0.01, 0)
  // give 0.02 against about 0.06, so they are parallel. A zero vector has no direction and answers
  // false.
  const double lengths = a.Norm() * b.Norm();
  if (lengths <= 0.0) return false;
  return (a ^ b).Norm() <= lengths * std::sin(angle);
}

// The surface must not be null, as it is used unchecked.
bool IsOneOf(KyrSurface* surface, std::initializer_list<unsigned> kinds) {
  for (unsigned kind : kinds)
    if (surface->IsATypeOf(kind)) return true;
  return false;
}

// The iso-parametric curve of `surface` on which the parameter `iso` (1 u, 2 v) keeps the value
// of `through`, across `limits`; null for no iso-parameter or empty limits.
KyrPLine* IsoCurve(KyrGeoFactory& factory, KyrSurface* surface, const KyrSurLimits& limits, int iso,
                   const KyrSurParam& through) {
  if (limits.IsEmpty() || (iso != 1 && iso != 2)) return nullptr;
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  double u = 0.0, v = 0.0;
  through.GetParams(u, v);
  // For iso 1 the line keeps u and runs over the whole v range of the limits; for iso 2 it is the
  // reverse. Only the kept parameter of `through` has an effect.
  if (iso == 1) return factory.CreatePLine(surface, KyrSurParam(u, lowV), KyrSurParam(u, highV));
  return factory.CreatePLine(surface, KyrSurParam(lowU, v), KyrSurParam(highU, v));
}

// Removes the curve made for a test from its factory.
struct CurveRemover {
  // Used as the deleter of MadeCurve, so a test curve leaves the factory on each way out, also
  // when an exception passes. The factory must outlive the curve.
  KyrGeoFactory* factory;
  void operator()(KyrCurve* curve) const {
    if (curve) factory->Remove(curve);
  }
};
using MadeCurve = std::unique_ptr<KyrCurve, CurveRemover>;

}  // namespace

// Confirms a piece whose opening angle lies in the tri-tangent window from the geometry. Every
// missing input or failed service answers false and leaves the piece as it is.
bool KyrFilletAdvancedRecognizer::GeometricTriTangencyRecognition(KyrListPtrKyrDRepSeed& all,
                                                                  KyrBody& body,
                                                                  KyrGMLiveFilletRibbonPiece* piece,
                                                                  double biTangentMax) {
  // 1. The factory and the piece.
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  // Without a configuration the global current level decides between the newer and the older
  // rules.
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  if (!factory || !piece) return false;
  const int level = configuration ? configuration->GetOrxLevel(kLevelName)
                                  : KyrSoftwareConfiguration::GetCurrentLevel();
  const bool current = level >= KyrOrxVersionLevel_FilletRecog_TriTangent;
  const double alpha = factory->GetTolerance().GetAngleTolerance();
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  // The tolerance grows with the values compared: with a relative part of 0.001 and an alpha of
  // 0.01, comparing 3 with 2 gives 0.013.
  auto margin = [&](double x, double y) {
    return relative * std::max(std::fabs(x), std::fabs(y)) + alpha;
  };

  // 2. The opening angle and a recognition context.
  double theta = 0.0;
  // Zero stands for an unknown angle, so a failed query and a true zero both end the attempt.
  if (!piece->GetOpeningAngle(theta)) theta = 0.0;
  if (theta == 0.0 || (!GetDeclarativeContext() && !GetRecognizerContext())) return false;

  // 3. The angle window.
  bool lower = false, upper = false;
  if (current) {
    // These defaults hold if the context leaves the values alone. The declarative context goes
    // before the recognizer context, and the check above makes sure that one of them exists.
    double openingMax = KyrPI, triTangentMin = 0.0;
    if (GetDeclarativeContext()) {
      GetDeclarativeContext()->GetFilletOpeningAngleMax(openingMax);
      GetDeclarativeContext()->GetTriTangentFilletMinAngle(triTangentMin);
    } else {
      GetRecognizerContext()->GetFilletOpeningAngleMax(openingMax);
      GetRecognizerContext()->GetTriTangentOpeningAngleMin(triTangentMin);
    }
    // Both bounds are widened by the margin: with a minimum of 3 and a margin of 0.013, an angle
    // of 2.99 still passes.
    lower = theta - triTangentMin >= -margin(triTangentMin, theta);
    upper = theta - openingMax <= margin(openingMax, theta);
  } else {
    // The older window is fixed around a half turn and uneven: 13 angle tolerances below it, but
    // only 1/800 of one above.
    lower = theta >= KyrPI - 13.0 * alpha;
    upper = theta <= KyrPI + alpha / 800.0;
  }
  if (!lower) return false;
  (void)piece->GetConvexity(&body);
  if (!upper) return false;

  // 4. The faces and the two support sides.
  KyrListPtrKyrFace faces, supports[2];
  piece->GetRep(faces);
  piece->GetSupportFaces(supports[0], supports[1]);

  // 5. Supports that are fillets of less than half the piece's radius do not count.
  int thinFillets[2] = {0, 0};
  // On older levels the counts stay 0, so the test after this block only rejects empty sides.
  if (current) {
    KyrGMLiveFilletRadiusData radii;
    piece->GetRadiusData(radii);
    double largest = 0.0, smallest = 0.0;
    radii.GetMinMaxRadius(largest, smallest);
    for (int s = 0; s < 2; ++s)
      for (int i = supports[s].Size(); i >= 1; --i) {
        KyrGMLiveFilletRibbonPiece* other = PieceOf(KyrDRepSeed::Locate(supports[s][i], all));
        if (!other) continue;
        KyrGMLiveFilletRadiusData otherRadii;
        other->GetRadiusData(otherRadii);
        double otherLargest = 0.0, otherSmallest = 0.0;
        otherRadii.GetMinMaxRadius(otherLargest, otherSmallest);
        // A piece whose largest radius is 10 counts a support fillet of smallest radius 4 as thin,
        // since 10 - 8 is well above the margin, but not one of 6. Thin faces are only counted;
        // they stay in the support lists. A side fails only when all its faces are thin.
        if (largest - 2.0 * otherSmallest > margin(2.0 * otherSmallest, largest)) ++thinFillets[s];
      }
  }

  // 6. and 7. Two real and distinct support sides, and faces.
  if (supports[0].Size() == 0 || supports[1].Size() == 0 || thinFillets[0] == supports[0].Size() ||
      thinFillets[1] == supports[1].Size())
    return false;
  // A face that bounds the fillet on both sides cannot give two separate walls, so one shared face
  // is enough to refuse.
  for (KyrFace* face : supports[0])
    if (supports[1].Locate(face) != 0) return false;
  if (faces.Size() == 0) return false;

  try {
    // 8. Parallel walls on both sides confirm a wide piece.
    unsigned char parallel = 0;
    (void)CheckTriTangentSupportsParallelism(body, supports[0], supports[1], parallel);
    // Parallel walls count only from biTangentMax upwards. A narrower piece must pass the trace
    // test even if its walls are parallel.
    if (theta >= biTangentMax && parallel) {
      piece->FlagAsTriTangent();
      return true;
    }

    // 9. The middle of the sections.
    KyrGMLiveFilletRadiusData radii;
    piece->GetRadiusData(radii);
    KyrIsoParameter kind = KyrIsoParameterNone;
    // A missing direction is not refused here but in the test after the surface is found, which
    // accepts only u or v.
    if (radii.IsEmpty() || radii.GetKind(kind) != 0) kind = KyrIsoParameterNone;
    // The tracks are the edges that the fillet faces share with each support side. The search for
    // the middle uses them as the ends of the section.
    KyrListPtrKyrEdge tracks[2];
    KyrGMTessformUtilities::GetCommonBoundingEdges(faces, supports[0], tracks[0]);
    KyrGMTessformUtilities::GetCommonBoundingEdges(faces, supports[1], tracks[1]);
    KyrSurface* surface = nullptr;
    KyrSurLimits limits;
    if (GetSurfaceAndLimitsFromTriTangent(faces, surface, limits) != 0 || !surface ||
        limits.IsEmpty() || (kind != KyrIsoParameterU && kind != KyrIsoParameterV))
      return false;
    KyrSurParam middle;
    {
      // The section keeps the sample direction at the middle of the limits and so crosses the
      // fillet from one track towards the other. The inner block removes it from the factory
      // before the trace is made.
      MadeCurve section(IsoCurve(*factory, surface, limits, kind, limits.GetParamAt(0.5, 0.5)),
                        CurveRemover{factory});
      if (!section) return false;
      if (FindMiddleSurParamOnTriTangent(factory, faces, limits, section.get(), tracks, middle) !=
          0)
        return false;
    }

    // 10. The trace along the fillet through that middle.
    const int other = kind == KyrIsoParameterU ? KyrIsoParameterV : KyrIsoParameterU;
    MadeCurve trace(IsoCurve(*factory, surface, limits, other, middle), CurveRemover{factory});
    if (!trace) return false;

    // 11. The wall (older versions) and the plane of the trace.
    unsigned char wall = 1;
    if (!current) {
      wall = 0;
      if (CheckTriTangentWallHeight(all, body, faces, supports[0], supports[1], trace.get(),
                                    wall) != 0)
        wall = 0;
    }
    unsigned char inPlane = 0;
    if (CheckTraceInAPlan(trace.get(), inPlane) != 0) inPlane = 0;
    if (wall && inPlane) {
      piece->FlagAsTriTangent();
      return true;
    }
    return false;
  } catch (KyrError& error) {
    // An error of the not-yet-built sort goes on to the caller. Others are flushed and count as
    // not confirmed. In both cases the test curves are already removed, since leaving the try
    // block destroys their holders.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return false;
  }
}

// Whether every face of one support side (both sides in turn when both hold several faces) has
// a partner on the other side with which it makes a wall.
long KyrFilletAdvancedRecognizer::CheckTriTangentSupportsParallelism(KyrBody& body,
                                                                     const KyrListPtrKyrFace& side0,
                                                                     const KyrListPtrKyrFace& side1,
                                                                     unsigned char& parallel) {
  if (side0.Size() == 0 || side1.Size() == 0) return kFail;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  std::vector<std::pair<const KyrListPtrKyrFace*, const KyrListPtrKyrFace*>> passes;
  // The larger side is walked, so that each of its faces must find a partner: with three faces
  // against one, all three are tried against that one. Two sides with several faces each are
  // checked in both directions, since a match one way does not prove that each face of the other
  // side has a partner.
  if (side0.Size() > 1 && side1.Size() > 1) {
    passes = {{&side0, &side1}, {&side1, &side0}};
  } else if (side0.Size() < side1.Size()) {
    passes = {{&side1, &side0}};
  } else {
    passes = {{&side0, &side1}};
  }
  long result = 0;
  bool all = true;
  for (const auto& [first, second] : passes) {
    for (KyrFace* a : *first) {
      bool found = false;
      for (KyrFace* b : *second) {
        if (!a || !b) {
          KyrOrxOutput::GetOut() << "\n"
                                 << "TriTangent Recognition : Les Faces Supports n'ont pas "
                                 << "\n";
          // A null face marks the result as failed but does not stop the search, and `parallel` is
          // still set at the end.
          result = kFail;
          continue;
        }
        const short ca = KyrGMLiveFilletUtilities::GetFilletFaceConvexity(a, &body, nullptr);
        const short cb = KyrGMLiveFilletUtilities::GetFilletFaceConvexity(b, &body, nullptr);
        KyrSurface* sa = a->GetSurface();
        KyrSurface* sb = b->GetSurface();
        KyrSurface* ga = sa ? sa->GetCanonicalSurface() : nullptr;
        KyrSurface* gb = sb ? sb->GetCanonicalSurface() : nullptr;
        if (!ga || !gb) continue;
        // The convexity test is one-way: a pair is skipped when b has 0 and a has not, but not in
        // the opposite case.
        if (cb == 0 && ca != 0) continue;
        // b must be of one of the five listed kinds, and a must be one of the four curved kinds
        // unless b is a plane. Plane with plane and cylinder with plane pass; a plane as a with a
        // cylinder as b does not.
        const bool eligible =
            (IsOneOf(ga, {kCylinderType, kCircularSectionType, kSphereType, kConeType}) ||
             gb->IsATypeOf(kPlaneType)) &&
            IsOneOf(gb, {kCylinderType, kCircularSectionType, kSphereType, kConeType, kPlaneType});
        if (!eligible) continue;
        std::unique_ptr<KyrWallFacesAnalyzer> analyzer(
            KyrCreateWallFacesAnalyzer(factory, configuration, a, b, 1, 1, 0, &body));
        // The value 0 from IsWall is taken as the yes. An analyzer that could not be made counts
        // as no wall, and the next partner is tried.
        if (analyzer && analyzer->IsWall() == 0) {
          found = true;
          break;
        }
      }
      // One face without a partner settles the answer, so the rest of this pass and the second
      // pass are skipped.
      if (!found) {
        all = false;
        break;
      }
    }
    if (!all) break;
  }
  parallel = all ? 1 : 0;
  return result;
}

// The one surface that the faces lie on and the union of their limits on it.
long KyrFilletAdvancedRecognizer::GetSurfaceAndLimitsFromTriTangent(const KyrListPtrKyrFace& faces,
                                                                    KyrSurface*& surface,
                                                                    KyrSurLimits& limits) {
  if (faces.Size() == 0) return kFail;
  limits.SetToEmpty();
  if (faces.Size() == 1) {
    // A single face needs no comparison: its box is copied, and an empty box is a failure.
    KyrFace* face = faces[1];
    const KyrSurLimits* box = face ? face->Get2DBoundingBox() : nullptr;
    if (!box || !face->GetSurface()) return kFail;
    limits = *box;
    surface = face->GetSurface();
    return limits.IsEmpty() ? kFail : 0;
  }
  KyrSurface* last = nullptr;
  bool first = true;
  for (KyrFace* face : faces) {
    if (!face || !face->GetSurface()) continue;
    KyrSurface* own = face->GetSurface();
    // Surfaces are compared by pointer, so faces on two separate surface objects fail even if the
    // shapes are equal. Null faces and faces without a surface are passed over.
    if (!first && own != last) return kFail;
    const KyrSurLimits* box = face->Get2DBoundingBox();
    if (box && !box->IsEmpty()) {
      // While nothing has been gathered the box replaces the limits, and later boxes are joined: u
      // 0 to 2 and u 2 to 5 give u 0 to 5. The union can also cover gaps that no face fills, which
      // is why the search for the middle checks the faces one by one.
      if (first || limits.IsEmpty())
        limits = *box;
      else
        limits.SetToUnion(*box);
    }
    first = false;
    last = own;
  }
  surface = last;
  return !surface || limits.IsEmpty() ? kFail : 0;
}

// The surface parameter in the middle of the section `curve`: the section's own middle when a
// face holds it, else the projection on the surface of the middle of the section's ends on the
// two tracks.
long KyrFilletAdvancedRecognizer::FindMiddleSurParamOnTriTangent(
    KyrGeoFactory* factory, const KyrListPtrKyrFace& faces, const KyrSurLimits& limits,
    KyrCurve* curve, const KyrListPtrKyrEdge tracks[2], KyrSurParam& middle) {
  if (!factory || faces.Size() == 0 || !curve) return kFail;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  const int level =
      configuration ? configuration->GetOrxLevel("") : KyrSoftwareConfiguration::GetCurrentLevel();
  // Below this level the intersection and projection operators are created with a null
  // configuration.
  KyrSoftwareConfiguration* operatorConfiguration =
      level >= KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4 ? configuration : nullptr;
  const double lengthEpsilon = factory->GetTolerance().GetEpsgForLengthTest();
  // The test is against the box of each face in the parameter plane, not its real boundary.
  auto inAFace = [&](const KyrSurParam& param) {
    for (KyrFace* face : faces) {
      const KyrSurLimits* box = face ? face->Get2DBoundingBox() : nullptr;
      if (box && box->IsContaining(param, lengthEpsilon)) return true;
    }
    return false;
  };

  // 2. The middle of the section.
  const KyrCrvLimits range = RangeOf(*curve);
  auto* onSurface = dynamic_cast<KyrPCurve*>(curve);
  // A curve on the surface gives its middle parameter directly. If a face box holds it, the tracks
  // are never looked at, so missing tracks only matter when this shortcut does not succeed.
  if (onSurface) {
    const KyrSurParam q = limits.GetEquivalentParam(onSurface->EvalParam(range.GetParamAt(0.5)), 3,
                                                    limits.GetParamAt(0.5, 0.5));
    if (inAFace(q)) {
      middle = q;
      return 0;
    }
  }

  // 3. The ends of the section on the two tracks.
  KyrMathPoint ends[2];
  KyrCrvParam onCurve[2];
  for (int s = 0; s < 2; ++s) {
    if (tracks[s].Size() == 0) return kFail;
    bool found = false;
    for (KyrEdge* edge : tracks[s]) {
      KyrEdgeCurve* edgeCurve = edge ? edge->GetCurve() : nullptr;
      if (!edgeCurve) continue;
      KyrCrvParam start, end;
      edge->GetVerticesParamsOnEdgeCurve(&start, &end);
      const KyrCrvLimits edgeLimits(start, end);
      // The whole curve under the edge is intersected, so solutions beyond the vertices of the
      // edge turn up as well and are filtered out by edgeLimits. The first one inside is taken,
      // and the other edges of that track are then left out.
      KyrIntersectionCrvCrv* intersection = KyrCreateIntersection(
          factory, operatorConfiguration, edgeCurve, curve, kKyrGeoSkillStandard);
      if (!intersection) continue;
      if (intersection->Run() == 0) {
        intersection->BeginningPoint();
        while (intersection->NextPoint()) {
          const KyrCrvParam onEdge = intersection->GetCrvParam(edgeCurve);
          if (!edgeLimits.IsContaining(onEdge, lengthEpsilon)) continue;
          ends[s] = edgeCurve->EvalPoint(onEdge);
          onCurve[s] = intersection->GetCrvParam(curve);
          found = true;
          break;
        }
      }
      // Reached after a failed run as well as after a hit, so the operator is released before the
      // loop goes on or ends.
      intersection->Remove();
      if (found) break;
    }
    if (!found) return kFail;
  }

  // 4. The direction from the middle of the ends to the middle of the section.
  const KyrMathVector half = (ends[1] - ends[0]) * 0.5;
  const KyrMathPoint m = ends[0] + half;
  KyrCrvParam c;
  c.SetParam(0.5, onCurve[0], onCurve[1]);
  KyrMathVector d = curve->EvalPoint(c) - m;
  // When the section's middle coincides with m there is no direction to take, and the x axis
  // stands in for it.
  if (d.Normalize() <= 0.0) d = KyrMathVector(1, 0, 0);
  const KyrMathDirection direction(d.GetX(), d.GetY(), d.GetZ());

  // 5. The projection of that middle on the surface, inside a face: the nearest.
  KyrFace* first = faces[1];
  // The first face is enough, because the faces passed in were already checked to lie on one
  // surface.
  KyrSurface* surface = first ? first->GetSurface() : nullptr;
  if (!surface) return kFail;
  KyrProjectionPtSur* projection = KyrCreateProjection(factory, operatorConfiguration, m, surface,
                                                       &direction, kKyrGeoSkillStandard);
  if (!projection) return kFail;
  bool found = false;
  double nearest = std::numeric_limits<double>::max();
  if (projection->Run() == 0) {
    projection->Beginning();
    while (projection->Next()) {
      const KyrSurParam param = projection->GetSurParam();
      // Several solutions are possible, for instance on the two sides of a closed surface. Those
      // outside the face boxes are dropped and the smallest distance wins. Without any, `middle`
      // is left alone and the call fails.
      if (!inAFace(param) || projection->GetDistance() >= nearest) continue;
      nearest = projection->GetDistance();
      middle = param;
      found = true;
    }
  }
  projection->Remove();
  return found ? 0 : kFail;
}

// Five points of `curve`: its ends, its middle and the middles of its two halves.
long KyrFilletAdvancedRecognizer::GetPointsOnTrace(KyrCurve* curve, KyrMathPoint points[5]) {
  if (!curve) return kFail;
  const KyrCrvLimits range = RangeOf(*curve);
  const double ratios[5] = {0.0, 0.25, 0.5, 0.75, 1.0};
  // Points follow the curve, so index 0 is the start, 2 the middle and 4 the end. The array must
  // have room for five.
  for (int i = 0; i < 5; ++i) points[i] = curve->EvalPoint(range.GetParamAt(ratios[i]));
  return 0;
}

// Whether `curve` lies in one plane, judged on its five points.
long KyrFilletAdvancedRecognizer::CheckTraceInAPlan(KyrCurve* curve, unsigned char& inPlane) {
  inPlane = 0;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  if (!factory || !curve) return kFail;
  // A straight line, or a p-line on a plane, is planar by nature and needs no sampling.
  auto* line = dynamic_cast<KyrPLine*>(curve);
  if (curve->IsATypeOf(KyrGeometricTypes::kLine) ||
      (line && line->GetSurface() && line->GetSurface()->IsATypeOf(kPlaneType))) {
    inPlane = 1;
    return 0;
  }
  KyrMathPoint p[5];
  GetPointsOnTrace(curve, p);
  const double lengthEpsilon = factory->GetTolerance().GetEpsgForLengthTest();
  const double angle = factory->GetTolerance().GetAngleTolerance();
  const KyrMathVector a = p[2] - p[0], b = p[4] - p[0], u = p[1] - p[0], v = p[3] - p[0];
  // A vector that is too short gives no usable direction, so the answer stays no. This covers a
  // closed trace, whose end meets its start.
  for (const KyrMathVector* w : {&a, &b, &u, &v})
    if (w->Norm() <= lengthEpsilon) return 0;
  // Start, middle and end on one line define no single plane, so no normal can be computed. The
  // trace is then accepted only if the quarter points lie on that line too.
  if (Parallel(a, b, angle)) {
    inPlane = Parallel(a, u, angle) && Parallel(b, v, angle) ? 1 : 0;
    return 0;
  }
  // The plane goes through start, middle and end. For (0, 0, 0), (5, 5, 0) and (10, 0, 0) the unit
  // normal is (0, 0, -1), and a quarter point (2, 4, 0.3) lies 0.3 away, so it fails if the length
  // tolerance is smaller.
  KyrMathVector normal = a ^ b;
  normal.Normalize();
  const bool near1 = std::fabs((p[1] - p[0]).Dot(normal)) < lengthEpsilon;
  const bool near3 = std::fabs((p[3] - p[0]).Dot(normal)) < lengthEpsilon;
  inPlane = near1 && near3 ? 1 : 0;
  return 0;
}

// Whether `curve` keeps one distance from a wall met beyond the supports of the piece's faces.
long KyrFilletAdvancedRecognizer::CheckTriTangentWallHeight(KyrListPtrKyrDRepSeed& all,
                                                            KyrBody& body,
                                                            const KyrListPtrKyrFace& faces,
                                                            const KyrListPtrKyrFace& side0,
                                                            const KyrListPtrKyrFace& side1,
                                                            KyrCurve* curve, unsigned char& ok) {
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  if (!factory || !curve) return kFail;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  const int level = configuration ? configuration->GetOrxLevel(kLevelName)
                                  : KyrSoftwareConfiguration::GetCurrentLevel();
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  const double wallEpsilon = factory->GetTolerance().GetResolution();
  ok = 0;
  long result = 0;
  // Collects the faces among the neighbouring cells of one face in the body.
  auto around = [&](KyrFace* face, KyrListPtrKyrFace& out) {
    KyrListPtrKyrCell cells, neighbours;
    cells.Append(face);
    KyrGMTessformUtilities::GetCellsNeighbourhood(cells, &body, neighbours);
    KyrGMTessformUtilities::GetFaces(neighbours, out);
  };
  auto isSupport = [&](KyrFace* face) {
    return side0.Locate(face) != 0 || side1.Locate(face) != 0;
  };
  // The search ends with the first face that leads to a suitable wall.
  for (int i = 1; i <= faces.Size() && !ok; ++i) {
    KyrFace* f = faces[i];
    if (!f) continue;
    KyrListPtrKyrFace neighbourhood, supports, others;
    around(f, neighbourhood);
    // The neighbours are split into supports of the piece and other faces. The others are kept so
    // that a face touching the fillet directly is not taken for a wall below.
    for (KyrFace* n : neighbourhood) {
      if (isSupport(n))
        supports.Append(n);
      else if (faces.Locate(n) == 0)
        others.Append(n);
    }
    KyrListPtrKyrFace walls;
    for (KyrFace* s : supports) {
      KyrListPtrKyrFace aroundSupport;
      around(s, aroundSupport);
      for (KyrFace* n : aroundSupport) {
        if (!n || others.Locate(n) != 0 || faces.Locate(n) != 0 || supports.Locate(n) != 0)
          continue;
        KyrListPtrKyrFace one, two;
        one.Append(s);
        two.Append(n);
        // A sharp edge between support and neighbour makes the neighbour itself a wall candidate.
        // Across a smooth edge it may be a fillet between the support and the wall, so the search
        // goes one step further.
        if (!KyrGMTessformUtilities::HaveSmoothFrontier(one, two, configuration)) {
          walls.Append(n);
          continue;
        }
        KyrSurface* surface = n->GetSurface();
        if (!surface) continue;
        if (level < KyrOrxVersionLevel_FilletRecog_TriTangent &&
            !IsOneOf(surface, {kFilletSurfaceType, kCircularSectionType}))
          continue;
        KyrGMLiveFilletRibbonPiece* owner = PieceOf(KyrDRepSeed::Locate(n, all));
        if (!owner) continue;
        KyrListPtrKyrFace ownerSides[2];
        owner->GetSupportFaces(ownerSides[0], ownerSides[1]);
        // The support s is on one side of the neighbouring fillet, so the faces on its opposite
        // side are the candidates.
        if (ownerSides[0].Locate(s) != 0) walls.Append(ownerSides[1]);
        if (ownerSides[1].Locate(s) != 0) walls.Append(ownerSides[0]);
      }
    }
    KyrMathPoint p[5];
    const long status = GetPointsOnTrace(curve, p);
    if (status != 0) {
      result = status;
      continue;
    }
    // The same wall can be reached from several supports, and each check costs three distance
    // computations.
    walls.RemoveDuplicates();
    for (KyrFace* w : walls) {
      KyrSurface* surface = w ? w->GetSurface() : nullptr;
      const KyrSurLimits* box = w ? w->Get2DBoundingBox() : nullptr;
      bool passes = true;
      if (surface && box) {
        double previous = 0.0;
        // Start, middle and end of the trace (indices 0, 2 and 4) are measured, each against the
        // one before. With a tolerance of 0.001, distances 5, 5.0004 and 5.0008 pass, while 5,
        // 5.0004 and 5.01 fail at the last.
        for (int k = 0; k < 5 && passes; k += 2) {
          KyrDistanceMinPtSur* distance = KyrCreateDistanceMinLim(
              factory, configuration, p[k], surface, *box, 1, 1, kKyrGeoSkillStandard);
          if (!distance) {
            passes = false;
            break;
          }
          // A failed run does not break out of the loop, so that the operator is still removed
          // below; the loop condition then ends it.
          if (distance->Run() != 0 || distance->GetNumberOfSolutions() == 0) {
            passes = false;
          } else {
            const double d = distance->GetDistance();
            if (k > 0 && std::fabs(d - previous) >
                             relative * std::max(std::fabs(d), std::fabs(previous)) + wallEpsilon)
              passes = false;
            previous = d;
          }
          distance->Remove();
        }
      }
      if (passes) {
        ok = 1;
        break;
      }
    }
  }
  return result;
}
