/*
 * Turns one face of a body into a fillet piece by preparing and running the platform's surface
 * recognizer, then interpreting its answer. The border edges are listed once with their curves and
 * limits, and that order is the shared index between the recognizer's border types, the curve
 * array and the later classification loop. Neighbouring faces reached through smooth borders
 * become supports on two sides, either directly from the border type or by a geometric sort in a
 * cross-section plane. Radii are rounded, tested for being constant and finally stored in the
 * piece. Version levels from the configuration switch individual steps on, so results depend on
 * the level as well as on the geometry.
 */
#include "KyrGMSurfaceRecognizerUsageUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "KyrBody.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrIntersectionCrvSur.h"
#include "KyrMathAxis.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPersistentUtilities.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopSharpness.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "TopologicalBasic.h"
#include "live/KyrRecognizerContext.h"

KYR_DEFINE_POOL(KyrGMSurfaceRecognizerUsageUtils, kyrorxPoolTEMP, 1)

namespace {
// The angle between two vectors folded into [0, pi/2], so that the sense of travel does not count.
double FoldedAngle(const KyrMathVector& a, const KyrMathVector& b) {
  // atan2 of the cross norm and the dot product needs no normalised vectors and yields [0, pi]. An
  // angle of 170 degrees folds to 10. A zero vector gives 0, so it counts as parallel to
  // everything.
  const double angle = std::atan2((a ^ b).Norm(), a.Dot(b));
  return angle > KyrPIBY2 ? KyrPI - angle : angle;
}

// The curve of `edge` on `face` whatever the side, with the edge's start and end on it.
KyrPCurve* CurveOnFace(KyrEdge* edge, KyrFace* face, KyrCrvParam& start, KyrCrvParam& end) {
  // A null result leaves start and end as the caller passed them, so callers must test the curve
  // before using the limits.
  KyrVqEdge* vq = edge != nullptr ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  return vq != nullptr ? vq->GetGeometryOnFace(face, 2, nullptr, &start, &end) : nullptr;
}
}  // namespace

void KyrGMSurfaceRecognizerUsageUtils::CreateSurfaceRecognizerForSpecifiedFace(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrFace* face,
    double lengthTolerance, double angleTolerance, KyrSurfaceRecognizer*& recognizer) {
  int count = 0;
  KyrPCurve** pcurves = nullptr;
  KyrCrvLimits* limits = nullptr;
  CreateSurfaceRecognizerForSpecifiedFace(factory, configuration, face, lengthTolerance,
                                          angleTolerance, recognizer, count, pcurves, limits);
  // Only the arrays are released, since the curves belong to the geometry. When the preparation
  // returns early both pointers are still null and the deletes do nothing.
  delete[] pcurves;
  delete[] limits;
}

void KyrGMSurfaceRecognizerUsageUtils::CreateSurfaceRecognizerForSpecifiedFace(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrFace* face,
    double lengthTolerance, double angleTolerance, KyrSurfaceRecognizer*& recognizer, int& count,
    KyrPCurve**& pcurves, KyrCrvLimits*& limits) {
  recognizer = nullptr;
  if (face == nullptr) return;
  KyrSurface* surface = face->GetSurface();
  const KyrSurLimits* box = face->Get2DBoundingBox();
  if (surface == nullptr || box == nullptr || box->IsEmpty()) return;
  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(face, borders);
  const int n = borders.Size();
  count = n;
  // A face without borders still gets two zero-length arrays, which need delete[] like any others.
  pcurves = new KyrPCurve*[static_cast<size_t>(n)];
  limits = new KyrCrvLimits[static_cast<size_t>(n)];
  // The list counts from 1 and the arrays from 0, so border 1 is described by entry 0. Null edges
  // keep their slot, because closing the gap would shift every later index away from the border
  // order.
  for (int i = 1; i <= n; ++i) {
    pcurves[i - 1] = nullptr;
    if (borders[i] == nullptr) continue;
    KyrCrvParam start, end;
    pcurves[i - 1] = CurveOnFace(borders[i], face, start, end);
    // An edge without a curve on the face keeps default limits, so a reader of the arrays must
    // check the curve entry before trusting the limits beside it.
    if (pcurves[i - 1] != nullptr) limits[i - 1].SetExtremities(start, end);
  }
  recognizer = CreateSurfaceRecognizer(factory, configuration, surface, n, pcurves, limits, *box,
                                       lengthTolerance, angleTolerance);
}

bool KyrGMSurfaceRecognizerUsageUtils::IsSupportCandidateEdge(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrFace* face,
    int isoParameter, KyrEdge* edge) {
  if (face == nullptr) return false;
  KyrSurface* surface = face->GetSurface();
  KyrCrvParam start, end;
  KyrPCurve* curve = CurveOnFace(edge, face, start, end);
  if (surface == nullptr || curve == nullptr) return false;
  // The limits are built only after the curve is known to exist, because start and end are filled
  // in together with it.
  const KyrCrvLimits limits(start, end);
  return IsSupportCandidateEdge(factory, configuration, surface, isoParameter, curve, limits);
}

bool KyrGMSurfaceRecognizerUsageUtils::IsSupportCandidateEdge(KyrGeoFactory*,
                                                              KyrSoftwareConfiguration*,
                                                              KyrSurface* surface, int isoParameter,
                                                              const KyrPCurve* curve,
                                                              const KyrCrvLimits& limits) {
  if (isoParameter != kIsoParameterU && isoParameter != kIsoParameterV) return false;
  if (surface == nullptr || curve == nullptr) return false;
  bool answer = true;
  // Only the two extremities are sampled, so a border that bends away in between and comes back
  // still passes.
  for (double ratio : {0.0, 1.0}) {
    if (!answer) break;
    const KyrCrvParam param = limits.GetParamAt(ratio);
    const KyrSurParam at = curve->EvalParam(param);
    const KyrMathVector tangent = curve->EvalFirstDerivative(param);
    KyrMathVector du, dv;
    surface->EvalFirstDerivatives(at, du, dv);
    const double toU = FoldedAngle(tangent, du);
    const double toV = FoldedAngle(tangent, dv);
    // The comparisons are strict, so a tie passes for both directions. With toU = 0.2 and toV =
    // 1.3 the edge passes for u and fails for v; with both at pi/4 it passes for either.
    if ((toU > toV && isoParameter == kIsoParameterU) ||
        (toV > toU && isoParameter == kIsoParameterV))
      answer = false;
  }
  return answer;
}

namespace {
// The surface recognizer made for one call, released at its end.
struct RecognizerHolder {
  // Releasing through the destructor covers the many early returns of the recognition and any
  // error thrown through it.
  KyrSurfaceRecognizer* recognizer = nullptr;
  ~RecognizerHolder() {
    if (recognizer != nullptr) recognizer->Remove();
  }
};

// The border description handed by the preparation, released at the end of the call.
struct BorderHolder {
  // These fields are handed by reference to the preparation, which leaves them untouched when the
  // face is unusable. The zero and null defaults are what make the destructor valid in that case.
  int count = 0;
  KyrPCurve** pcurves = nullptr;
  KyrCrvLimits* limits = nullptr;
  ~BorderHolder() {
    delete[] pcurves;
    delete[] limits;
  }
};

// x rounded to a multiple of `step`.
double RoundToStep(double x, double step) {
  // Halves round upwards: 2.37 with step 0.5 gives floor(5.24) = 5, hence 2.5. A value under half
  // a step collapses to 0, and the step must not be zero, so callers test both conditions around
  // the call.
  const int k = static_cast<int>(std::floor(x / step + 0.5));
  return k * step;
}

// These are codes of the fillet type, not of the data type. Constant detection later overwrites
// the fillet type with 1, which makes this test false from then on.
bool IsVariable(int type) { return type == 2 || type == 5; }

// The global sharpness of `edge` between `face` and `other` within `tolerance` radians; false
// when it cannot be evaluated (the error flushed).
bool SharpnessWithin(KyrSoftwareConfiguration* configuration, double tolerance, KyrEdge* edge,
                     KyrFace* face, KyrFace* other, KyrTopSharpness& sharpness) {
  KyrVqEdge* vq = edge != nullptr ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (vq == nullptr) return false;
  KyrTopData data(configuration, nullptr);
  try {
    vq->GetGlobalSharpness(&data, face, other, sharpness, nullptr, nullptr, 1, 0, nullptr,
                           tolerance);
  } catch (KyrError& error) {
    // A not-yet-built error must reach the caller, so it is rethrown before the flush. Any other
    // failure just means that the edge cannot prove smoothness.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return false;
  }
  return true;
}

}  // namespace

void KyrGMSurfaceRecognizerUsageUtils::SortSupportFaces(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, int count, KyrPCurve** pcurves,
    KyrCrvLimits* limits, const std::vector<int>& indices, const KyrListPtrKyrFace& candidates,
    KyrSurface* surface, int isoParameter, KyrListPtrKyrFace& low, KyrListPtrKyrFace& high) {
  if (factory == nullptr || surface == nullptr) return;
  // Crossings closer than this to the reference count as neither above nor below, so borders
  // meeting at the reference point do not disturb the decision.
  const double epsilon = factory->GetTolerance().GetEpsgForLengthTest();
  // The parameter of a point of the surface that lies across the fillet's direction.
  auto across = [isoParameter](const KyrSurParam& at) {
    return isoParameter == kIsoParameterU ? at.GetV() : at.GetU();
  };
  for (int i = 1; i <= candidates.Size(); ++i) {
    // The index list runs parallel to the candidates: entry i - 1 names the border through which
    // candidate i was found.
    const int k = indices[static_cast<size_t>(i - 1)];
    if (k < 0 || k >= count || pcurves[k] == nullptr) continue;
    KyrPCurve* own = pcurves[k];
    const KyrSurParam middle = own->EvalParam(limits[k].GetParamAt(0.5));
    KyrMathVector du, dv;
    surface->EvalFirstDerivatives(middle, du, dv);
    const KyrMathVector normal = du ^ dv;
    // For a fillet along u the section runs along dv, and for one along v along du, which matches
    // the parameter that the lambda above reads.
    const KyrMathVector along = isoParameter == kIsoParameterU ? dv : du;
    // At a degenerate point, such as a pole where one derivative vanishes, no plane can be
    // spanned. The candidate is then left out of both sides.
    if (normal.Norm() == 0.0 || along.Norm() == 0.0 || (along ^ normal).Norm() == 0.0) continue;
    // The cross-section plane through the middle point, spanned by the derivative and the normal.
    KyrPlane* plane = factory->CreatePlane(surface->EvalPoint(middle), along, normal);
    if (plane == nullptr) continue;
    // The parameters across the fillet where `curve` meets the plane within `curveLimits`;
    // false when the intersection cannot be made for it.
    auto meet = [&](KyrPCurve* curve, const KyrCrvLimits& curveLimits,
                    std::vector<double>& values) {
      KyrIntersectionCrvSur* intersection = nullptr;
      try {
        // The pointer is declared outside the try block so that the handler can release the
        // intersection, and it is still null there if the creation itself threw.
        intersection = KyrCreateIntersection(factory, configuration, curve, plane, 1);
        intersection->SetLimits(curveLimits);
        intersection->Run();
        // The iteration is rewound after the run. Each crossing is turned from a curve parameter
        // into a surface parameter, of which only the component across the fillet is kept.
        intersection->BeginningPoint();
        while (intersection->NextPoint())
          values.push_back(across(curve->EvalParam(intersection->GetCrvParam())));
      } catch (KyrError& error) {
        if (intersection != nullptr) intersection->Remove();
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        error.Flush();
        return false;
      }
      intersection->Remove();
      return true;
    };
    std::vector<double> reference;
    // Exactly one crossing is required. With none or several there is no single reference value to
    // compare the other borders with.
    if (meet(own, limits[k], reference) && reference.size() == 1) {
      const double r = reference.front();
      bool below = false, above = false;
      for (int j = 0; j < count; ++j) {
        if (j == k || pcurves[j] == nullptr) continue;
        std::vector<double> values;
        meet(pcurves[j], limits[j], values);
        for (double value : values) {
          if (value < r - epsilon) below = true;
          if (value > r + epsilon) above = true;
        }
      }
      // With r = 0 and other crossings at 0.8 and 1.0, only above is set and the face goes to low.
      // Crossings at -1.0 and 1.0 set both flags, and no crossing sets neither; in both cases the
      // face is dropped.
      if (above && !below) low.Append(candidates[i]);
      if (below && !above) high.Append(candidates[i]);
    }
    factory->Remove(plane);
  }
}

// Works in numbered stages, each of which may give up by returning. The seed stays null on each of
// those returns, but the cone flag may already be set, so callers should judge success by the
// seed.
void KyrGMSurfaceRecognizerUsageUtils::RecognizeFilletFace(
    KyrBody* body, KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrFace* face,
    double lengthTolerance, double angleTolerance, KyrRecognizerContext* context,
    KyrDRepSeed*& seed, unsigned char& cone, unsigned char exactValues,
    unsigned char variableAllowed, double maximumRadius) {
  // 1. Preparation and recognition.
  seed = nullptr;
  cone = 0;
  // Without a configuration the level is the largest int, so every version test below takes its
  // newest branch.
  const int level =
      configuration != nullptr ? configuration->GetOrxLevel("RecognizeFilletFace") : INT_MAX;
  const KyrTolerance& tolerance =
      factory != nullptr ? factory->GetTolerance() : KyrGetDefaultTolerance();
  const double epsilon = tolerance.GetEpsgForLengthTest();
  // Without a context the merge step is 0, which disables rounding to multiples and leaves epsilon
  // alone as the comparison step.
  const double merge = context != nullptr ? context->GetMergeTol() : 0.0;
  RecognizerHolder held;
  BorderHolder border;
  CreateSurfaceRecognizerForSpecifiedFace(factory, configuration, face, lengthTolerance,
                                          angleTolerance, held.recognizer, border.count,
                                          border.pcurves, border.limits);
  KyrSurfaceRecognizer* recognizer = held.recognizer;
  if (recognizer == nullptr) return;
  // A non-null recognizer proves that the face and its surface exist, so neither is tested again.
  KyrSurface* surface = face->GetSurface();
  // The context and both detection modes must be in place before the run, because they configure
  // what it looks for.
  if (context != nullptr) recognizer->SetRecognizerContext(context);
  recognizer->SetFilletDetection();
  recognizer->SetAcceptG2FilletDetection();
  recognizer->Run();
  if (recognizer->GetSurfaceType() != KyrSurfaceRecognizer::kFillet) return;
  int canonicity = 0;
  recognizer->GetFilletCanonicity(canonicity);
  const int signature = canonicity >= 2 && canonicity <= 5 ? 2 : 1;
  cone = canonicity == 4 ? 1 : 0;
  // Values 1 and 2 match the u and v constants of the class, while 3 means that the recognizer
  // accepts both directions and the choice is made here.
  int direction = recognizer->GetFilletIsoparDir();

  // 2. An undecided direction.
  if (direction == 3) {
    int t1 = 0, k1 = 0, t2 = 0, k2 = 0;
    double r1 = 0.0, s1 = 0.0, q1 = 0.0, r2 = 0.0, s2 = 0.0, q2 = 0.0;
    recognizer->GetFilletData(1, t1, k1, r1, s1, q1);
    recognizer->GetFilletData(2, t2, k2, r2, s2, q2);
    // A direction with constant radius wins over one that sees a variable radius. Failing that, a
    // direction whose data type is 11 loses to the other: t1 = 11 with t2 = 3 gives direction 2.
    if (k1 == 1 && IsVariable(k2))
      direction = 1;
    else if (k2 == 1 && IsVariable(k1))
      direction = 2;
    else if (t1 == 11 && t2 != 11)
      direction = 2;
    else if (t2 == 11 && t1 != 11)
      direction = 1;
    if (direction == 3 && border.count == 3 &&
        level >= KyrOrxVersionLevel_AdvancedRecog_SharpnessTolerance) {
      std::vector<int> types1, types2;
      recognizer->GetFilletData(1, t1, k1, r1, s1, q1, types1);
      recognizer->GetFilletData(2, t2, k2, r2, s2, q2, types2);
      const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
      // The radii must differ by more than the length tolerance plus a share proportional to the
      // larger radius; otherwise the two readings are equivalent and the direction remains
      // undecided.
      if (t1 != 2 && t2 != 2 && k1 == k2 &&
          std::fabs(r1 - r2) >
              lengthTolerance + relative * std::max(std::fabs(r1), std::fabs(r2))) {
        // Types 1 and 2 are the borders filed later as first and second track. Direction 1 is
        // taken only if its reading contains both tracks, otherwise direction 2.
        const bool both = std::count(types1.begin(), types1.end(), 1) > 0 &&
                          std::count(types1.begin(), types1.end(), 2) > 0;
        direction = both ? 1 : 2;
      }
    }
    if (direction == 3) {
      // Still undecided, the face can only become a spherical piece, and only for canonicity 2.
      // Such a piece has no direction, so the ribbon stages below are skipped.
      if (canonicity != 2) return;
      // 3. A spherical piece.
      KyrMathAxis centre;
      double radius = 0.0;
      recognizer->GetSphereData(centre, radius);
      if (!exactValues) {
        if (level >= KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision) {
          const double read = radius;
          KyrGMLiveFilletUtilities::RoundRadius(configuration, factory, read, radius);
        } else if (context != nullptr && level >= KyrOrxVersionLevel_AdvancedRecog_RoundValues2 &&
                   merge != 0.0 && radius > merge + epsilon) {
          // The radius must exceed the merge step before it is rounded; with a step of 0.5, a
          // radius of 0.2 would become 0.
          radius = RoundToStep(radius, merge);
        }
      }
      KyrListPtrKyrFace filletFaces;
      filletFaces.Append(face);
      seed = new KyrGMLiveFilletSphericalPiece(filletFaces, radius);
      return;
    }
  }
  if (direction != 1 && direction != 2) return;

  // 4. Fillet data, chordal test and rounding.
  int dataType = 0, filletType = 0;
  double r1 = 0.0, r2 = 0.0, r3 = 0.0;
  std::vector<int> borderTypes;
  recognizer->GetFilletData(direction, dataType, filletType, r1, r2, r3, borderTypes);
  // The radii as read are kept for the constant test below, since rounding first could hide or
  // exaggerate the difference between them.
  const double readR1 = r1, readR2 = r2;
  bool chordal = false;
  double chord = 0.0;
  if (level >= KyrOrxVersionLevel_FilletRecognizer_ConstantChordalFilletDetection) {
    chordal = recognizer->IsChordal(direction, chord);
    if (!chordal) chord = 0.0;
  }
  // Data type 11 is rounded only from the G2 level on. The same flag later enables constant
  // detection and the thinning of samples, so exact values switch those off too.
  const bool rounding = !exactValues && level >= KyrOrxVersionLevel_AdvancedRecog_RoundValues2 &&
                        (level >= KyrOrxVersionLevel_FilletRecog_VariableG2 || dataType != 11);
  const bool precision = level >= KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision;
  if (rounding) {
    if (precision) {
      const double read1 = r1, read2 = r2, readChord = chord;
      KyrGMLiveFilletUtilities::RoundRadius(configuration, factory, read1, r1);
      KyrGMLiveFilletUtilities::RoundRadius(configuration, factory, read2, r2);
      KyrGMLiveFilletUtilities::RoundRadius(configuration, factory, readChord, chord);
    } else if (context != nullptr && merge != 0.0 && r1 > merge + epsilon && r2 > merge + epsilon) {
      // All three values are rounded together or not at all: if either radius is within one merge
      // step of zero, the chord also stays as read.
      r1 = RoundToStep(r1, merge);
      r2 = RoundToStep(r2, merge);
      chord = RoundToStep(chord, merge);
    }
  }

  // 5. Constant detection of a variable fillet.
  bool rangeMarked = false;
  double range[2] = {0.0, 0.0};
  if (rounding && context != nullptr && IsVariable(filletType)) {
    // The range is recorded before constant detection can make both radii equal, so a piece that
    // ends up constant still carries the two original rounded values.
    range[0] = r1;
    range[1] = r2;
    rangeMarked = true;
    double minimum = readR1, maximum = readR2;
    // The two radii read above need not be the extremes along the fillet, so the real minimum and
    // maximum replace them where the level and the caller permit variable fillets.
    if (variableAllowed && level >= KyrOrxVersionLevel_FilletRecog_VariableRobustness2)
      recognizer->GetFilletMinMaxRadii(direction, minimum, maximum);
    double constantRadius = 0.0;
    const double step = merge + epsilon;
    if (precision) {
      if (KyrGMLiveFilletUtilities::CanBeConsideredAsConstant(configuration, factory, context,
                                                              minimum, maximum, constantRadius)) {
        double used = constantRadius;
        if (level >= KyrOrxVersionLevel_FilletRecog_MergeBonesForClosedFilletRibFinder &&
            !variableAllowed) {
          // When variable pieces are not allowed, the test is repeated on the extremes of the
          // whole fillet. If it succeeds its constant is preferred; if it fails, the constant
          // found first still stands.
          double smallest = minimum, largest = maximum, again = 0.0;
          recognizer->GetFilletMinMaxRadii(direction, smallest, largest);
          if (KyrGMLiveFilletUtilities::CanBeConsideredAsConstant(configuration, factory, context,
                                                                  smallest, largest, again))
            used = again;
        }
        filletType = 1;
        KyrGMLiveFilletUtilities::RoundRadius(configuration, factory, used, r1);
        r2 = r1;
      }
    } else if (std::fabs(maximum - minimum) < step && minimum > step && maximum > step) {
      filletType = 1;
      // With a merge step of 0.5, radii 2.1 and 2.5 differ by less than the step, average 2.3 and
      // round to 2.5. If the rounded value falls under the length tolerance, the plain average is
      // used.
      const double average = (minimum + maximum) / 2.0;
      double constant = merge != 0.0 ? RoundToStep(average, merge) : average;
      if (merge == 0.0 || constant < lengthTolerance) constant = average;
      r1 = r2 = constant;
    }
  }

  // 6. Maximum radius.
  if (maximumRadius > 0.0 && r1 > maximumRadius) return;

  // 7. Border classification.
  KyrListPtrKyrEdge borders;
  // This must be the same iteration as in the preparation, because border i is matched with entry
  // i - 1 of both the border types and the curve array.
  KyrGMTessformUtilities::GetBorders(face, borders);
  KyrListPtrKyrEdge firstTrack, secondTrack, unclassified;
  KyrListPtrKyrFace sideA, sideB, candidates;
  std::vector<int> candidateIndices;
  for (int i = 1; i <= borders.Size(); ++i) {
    KyrEdge* edge = borders[i];
    // Borders beyond the end of the type list count as type 0, the unclassified case.
    const int type =
        i <= static_cast<int>(borderTypes.size()) ? borderTypes[static_cast<size_t>(i - 1)] : 0;
    if (edge == nullptr) continue;
    // Track edges are only recorded; no support face is looked up across them.
    if (type == 1) {
      firstTrack.Append(edge);
      continue;
    }
    if (type == 2) {
      secondTrack.Append(edge);
      continue;
    }
    // The edge is noted before its neighbour is examined, so unclassified borders reach the piece
    // even when they yield no support.
    if (type == 0 && level >= KyrOrxVersionLevel_GMTessform_Early_03) unclassified.Append(edge);
    KyrFace* other = nullptr;
    // Without a body no neighbour is found at all, both sides stay empty and the acceptance stage
    // ends the recognition.
    if (body != nullptr) KyrGMTessformUtilities::GetAdjacentFace(*face, *edge, *body, other);
    if (other == nullptr) continue;
    // Smooth within the recognition's own angular tolerance, not the model's half degree.
    KyrTopSharpness sharpness;
    if (!SharpnessWithin(configuration, angleTolerance, edge, face, other, sharpness) ||
        sharpness.sharpness != KyrTopSharpness::kSmooth)
      continue;
    if (type == 3) {
      sideA.Append(other);
    } else if (type == 4) {
      sideB.Append(other);
    } else if (type == 0) {
      const int at = i - 1;
      KyrPCurve* curve = at < border.count ? border.pcurves[at] : nullptr;
      // Data type 2 takes the neighbour without a direction test. Otherwise the border must run
      // along the fillet's direction at both ends to qualify.
      if (dataType == 2 ||
          (curve != nullptr && IsSupportCandidateEdge(factory, configuration, surface, direction,
                                                      curve, border.limits[at]))) {
        candidates.Append(other);
        // Must stay paired with the append above, since the sorting reads the two lists position
        // by position.
        candidateIndices.push_back(at);
      }
    }
  }

  // 8. Support sorting; the directly classified supports are kept aside.
  const KyrListPtrKyrFace directA(sideA), directB(sideB);
  // The low side is appended to A and the high side to B, after the copies were taken, so a face
  // absent from the copies is known to come from the sort. Without a factory nothing is sorted and
  // only direct supports remain.
  SortSupportFaces(factory, configuration, border.count, border.pcurves, border.limits,
                   candidateIndices, candidates, surface, direction, sideA, sideB);

  // 9. Contact edges.
  auto contactWith = [&](const KyrListPtrKyrFace& side) {
    // An edge is in contact when the support and the fillet face list the same edge object. The
    // set keeps it once even if several supports share it.
    std::set<KyrEdge*> contact;
    for (int i = 1; i <= side.Size(); ++i) {
      KyrListPtrKyrEdge own;
      KyrGMTessformUtilities::GetBorders(side[i], own);
      for (int j = 1; j <= own.Size(); ++j)
        if (borders.Locate(own[j]) != 0) contact.insert(own[j]);
    }
    return contact;
  };
  // Both sets describe the sides as they stand before the clean-up, which uses them to tell free
  // borders from contact borders.
  const std::set<KyrEdge*> contactA = contactWith(sideA), contactB = contactWith(sideB);

  // 10. Tri-tangent clean-up across tiny free edge chains.
  if (sideA.Size() > 0 && sideB.Size() > 0 &&
      level >= KyrOrxVersionLevel_FilletRecog_TritangentSupportRobustness1 && body != nullptr) {
    KyrListPtrKyrEdge freeEdges, contactEdges[2];
    for (int i = 1; i <= borders.Size(); ++i) {
      KyrEdge* edge = borders[i];
      if (edge == nullptr) continue;
      const bool onA = contactA.count(edge) != 0, onB = contactB.count(edge) != 0;
      if (!onA && !onB) freeEdges.Append(edge);
      if (onA) contactEdges[0].Append(edge);
      if (onB) contactEdges[1].Append(edge);
    }
    KyrListPtrListPOfKyrEdge freeGroups, contactGroups[2];
    // The grouping fills the lists with heap-allocated groups owned here, which is why they are
    // deleted after the loop.
    KyrGMTessformUtilities::GetGroupsOfConnexEdges(freeEdges, *body, freeGroups);
    KyrGMTessformUtilities::GetGroupsOfConnexEdges(contactEdges[0], *body, contactGroups[0]);
    KyrGMTessformUtilities::GetGroupsOfConnexEdges(contactEdges[1], *body, contactGroups[1]);
    KyrListPtrKyrFace* sides[2] = {&sideA, &sideB};
    const KyrListPtrKyrFace* direct[2] = {&directA, &directB};
    for (KyrListPtrKyrEdge* group : freeGroups) {
      // Only chains small enough to count as micro are considered; a longer free border is taken
      // as a genuine gap between the supports.
      if (group == nullptr ||
          !KyrGMLiveFilletUtilities::IsMicroSetOfEdges(configuration, factory, *group))
        continue;
      KyrListPtrKyrCell chain;
      for (KyrEdge* edge : *group) chain.Append(edge);
      KyrVertex* ends[2] = {nullptr, nullptr};
      if (!KyrPersistentUtilities::FindPseudoWireExtremities(chain, ends[0], ends[1]) ||
          ends[0] == nullptr || ends[1] == nullptr)
        continue;
      // The side (0 A, 1 B, -1 none) and face each end of the chain touches.
      int side[2] = {-1, -1};
      KyrFace* touched[2] = {nullptr, nullptr};
      for (int e = 0; e < 2; ++e) {
        KyrListPtrKyrCell aroundEdges, aroundFaces;
        KyrRawCollint edgeSides;
        TopologicalBasic::GetAllBnddCell(ends[e], body, aroundEdges, edgeSides, aroundFaces);
        KyrFace* on[2] = {nullptr, nullptr};
        int count[2] = {0, 0};
        for (KyrCell* cell : aroundFaces) {
          KyrFace* around = dynamic_cast<KyrFace*>(cell);
          for (int t = 0; t < 2; ++t) {
            if (around != nullptr && sides[t]->Locate(around) != 0) {
              ++count[t];
              on[t] = around;
            }
          }
        }
        for (int t = 0; t < 2; ++t) {
          // An end belongs to a side only if exactly one face of that side and none of the other
          // meets at its vertex. Any ambiguity leaves -1, and the chain is then ignored.
          if (count[t] == 1 && count[1 - t] == 0) {
            side[e] = t;
            touched[e] = on[t];
          }
        }
      }
      // The chain matters only when it links side A to side B, that is, when it separates two
      // supports that nearly touch.
      if (side[0] < 0 || side[1] < 0 || side[0] == side[1]) continue;
      const bool firstDirect = direct[side[0]]->Locate(touched[0]) != 0;
      const bool secondDirect = direct[side[1]]->Locate(touched[1]) != 0;
      KyrFace* dropped = nullptr;
      // A support known only from sorting gives way to a direct one, provided its side touches the
      // fillet in several separate edge groups. If A is direct, B is sorted and B has two groups,
      // the B face is dropped; two direct or two sorted faces are both kept.
      if (firstDirect && !secondDirect && contactGroups[side[1]].Size() > 1)
        dropped = touched[1];
      else if (secondDirect && !firstDirect && contactGroups[side[0]].Size() > 1)
        dropped = touched[0];
      if (dropped != nullptr) {
        // The side pointers refer to these same lists, so chains examined later already see the
        // reduced supports.
        sideA.RemoveValue(dropped);
        sideB.RemoveValue(dropped);
      }
    }
    for (KyrListPtrKyrEdge* group : freeGroups) delete group;
    for (auto& groups : contactGroups)
      for (KyrListPtrKyrEdge* group : groups) delete group;
  }

  // 11. Acceptance.
  if (sideA.Size() == 0 && sideB.Size() == 0) return;
  // One support side is enough to get this far. Data type 11 must additionally show a G2
  // connection along the contact edges, or no piece is made.
  if (level >= KyrOrxVersionLevel_FilletRecog_VariableG2 && dataType == 11) {
    // The contact edges of both sides, in the order of the face's borders.
    KyrListPtrKyrEdge contacts;
    for (int i = 1; i <= borders.Size(); ++i)
      if (contactA.count(borders[i]) != 0 || contactB.count(borders[i]) != 0)
        contacts.Append(borders[i]);
    double tolerance = lengthTolerance;
    if (!KyrGMLiveFilletUtilities::CheckG2ConnectionToSupports(configuration, factory, contacts,
                                                               tolerance, false))
      return;
  }

  // 12. The piece.
  KyrGMLiveFilletRadiusData radii(static_cast<KyrIsoParameter>(direction));
  bool variableData = false;
  const bool variable = IsVariable(filletType);
  if (variable) {
    if (variableAllowed && level < KyrOrxVersionLevel_FilletRecog_VariableG2 && dataType == 11)
      return;
    // Below this level a variable fillet that is not allowed continues instead: it receives the
    // constant radius r1 but is still flagged as variable at the end.
    if (!variableAllowed && level >= KyrOrxVersionLevel_AdvancedFilletRecognizerFix) return;
    if (variableAllowed) {
      // 13. The variable radius data: the samples the fillet utilities extract.
      KyrGMLiveFilletUtilities fillet(configuration);
      KyrRawColldouble parameters, sampleRadii, anchors, keys;
      KyrRawCollint unused, indices;
      KyrListPtrOf<KyrMathPoint> centres;
      const long extracted = fillet.ExtractVariableRadiusFilletData(
          recognizer, context, body, face, lengthTolerance, angleTolerance, sideA, sideB, direction,
          parameters, sampleRadii, anchors, keys, unused, indices, centres);
      // The extracted centres are owned here as pointers, so they are freed both on failure and
      // once their values have been copied.
      auto freeCentres = [&centres] {
        for (KyrMathPoint* centre : centres) delete centre;
        centres.RemoveAll();
      };
      // A non-zero code means failure, and a variable radius needs at least two samples.
      if (extracted != 0 || parameters.Size() < 2) {
        freeCentres();
        return;
      }
      // Thinning: an inner sample whose radius and those of its two neighbours lie within the
      // merge step of each other adds nothing; the radii compared are those extracted.
      if (rounding && context != nullptr &&
          level >= KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody) {
        const double step = merge + epsilon;
        std::vector<int> marked;
        // The first and last samples are always kept. With a step of 0.5, radii 2.0, 2.1, 2.2, 3.0
        // lose only the second: the third has 3.0 as neighbour, which is 0.8 away from its own
        // value.
        for (int i = 2; i < sampleRadii.Size(); ++i) {
          const double a = sampleRadii[i - 1], b = sampleRadii[i], c = sampleRadii[i + 1];
          if (std::fabs(a - b) < step && std::fabs(b - c) < step && std::fabs(a - c) < step)
            marked.push_back(i);
        }
        // Removal runs from the highest position down, so the positions still to be removed stay
        // valid.
        for (auto at = marked.rbegin(); at != marked.rend(); ++at) {
          const int i = *at;
          parameters.RemovePosition(i);
          sampleRadii.RemovePosition(i);
          anchors.RemovePosition(i);
          keys.RemovePosition(i);
          // The last three lists may be shorter than the samples, so each is checked before the
          // position is removed.
          if (i <= unused.Size()) unused.RemovePosition(i);
          if (i <= indices.Size()) indices.RemovePosition(i);
          if (i <= centres.Size()) {
            delete centres[i];
            centres.RemovePosition(i);
          }
        }
      }
      KyrListValKyrMathPoint points;
      // A null centre becomes a default point instead of being skipped, which keeps the points
      // aligned with the other sample lists.
      for (KyrMathPoint* centre : centres) points.Append(centre ? *centre : KyrMathPoint());
      freeCentres();
      if (radii.SetVariableRadii(parameters, sampleRadii, anchors, indices, points, keys) != 0)
        return;
      variableData = true;
    }
  }
  (void)directA;
  (void)directB;
  // Reached for constant fillets and for variable ones that were let through without sample data.
  if (!variableData) radii.SetConstantRadius(r1);
  KyrListPtrKyrFace filletFaces;
  filletFaces.Append(face);
  auto* piece = new KyrGMLiveFilletRibbonPiece(filletFaces, sideA, sideB, radii, &r3);
  // The chordal mark and the chord length are the piece's chord length.
  if (chordal) piece->SetChordLength(chord);
  if (rangeMarked) piece->SetRadiusRange({range[0], range[1]});
  seed = piece;
  piece->SetSignature(signature);
  piece->SetFilletType(dataType);
  piece->SetTrackEdges(firstTrack, secondTrack);
  // At older levels unclassified edges are not collected, and the piece is given an empty list.
  piece->SetEdges(level >= KyrOrxVersionLevel_GMTessform_Early_03 ? unclassified
                                                                  : KyrListPtrKyrEdge());
  // The fillet type is read again here because constant detection may have changed it to 1, in
  // which case the piece is not flagged.
  if (IsVariable(filletType)) piece->FlagAsVariable();
}
