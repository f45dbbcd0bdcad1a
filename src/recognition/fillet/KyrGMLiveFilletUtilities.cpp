/*
 * Answers questions about fillet bones, faces and surfaces: the sign of their convexity, the
 * parameter of their circular sections, their radius range, and whether two radii or
 * specifications agree. Convexity and section direction are read from the surface type first;
 * supports, shared edges or normals are used when the type tells nothing. Radius comparisons share
 * a few tolerance helpers, and some of them change with the software level. Values recorded by a
 * running operation are looked up by its number. CompleteLocalSpecs differs from these queries in
 * that it adds local radii to a bone.
 */
#include "KyrGMLiveFilletUtilities.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "KyrBoneFillet.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrElementarySurface.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFilletSupportCurves.h"
#include "KyrFilletSurface.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMParameterStore.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrManifoldLocalRadius.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopTools.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldValue.h"
#include "live/KyrRecognizerContext.h"

// The count decides, not the values: a bone with two equal local radii is not constant here, and
// one without local radii is.
bool KyrGMLiveFilletUtilities::IsFilletBoneConstant(KyrBoneFillet& bone) {
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  bone.GetLocalRadii(radii);
  return radii.Size() < 2;
}

// The answer is the product of three signs: the surface's own convexity c, the face's orientation
// o on its surface, and its orientation s in the shell. A cylinder has c = -1, so o = 1 and s = 1
// give -1, while a reversed face with o = -1 gives 1. Any unknown factor makes the answer 0.
short KyrGMLiveFilletUtilities::GetFilletFaceConvexity(KyrFace* face, KyrBody* body,
                                                       KyrShell* shell) {
  if (!face) return 0;
  short o = 1;
  KyrSurface* surface = face->GetSurface(&o);
  if (!surface) return 0;
  short c = 0;
  KyrSurface* underlying = nullptr;
  // This type is tested before the underlying surface is fetched, so a fillet surface is judged by
  // its own convexity even when a cylinder or torus lies beneath it.
  if (surface->IsATypeOf(0x6060004u)) {
    // A fillet surface answers its own convexity.
    auto* fillet = dynamic_cast<KyrFilletSurface*>(surface);
    c = static_cast<short>(fillet ? fillet->GetConvexity() : 0);
    if (c != 1 && c != -1) return 0;
  } else if (!(underlying = surface->GetUnderlyingSurface())) {
    return 0;
  } else if (underlying->IsATypeOf(0x6051005u) || underlying->IsATypeOf(0x6052005u) ||
             underlying->IsATypeOf(0x6053005u)) {
    // The natural normal of a cylinder, sphere or cone points away from its axis.
    c = -1;
  } else if (underlying->IsATypeOf(0x6054005u)) {
    // The natural normal of a torus points away from the tube's centre when its axis system is
    // right-handed; a mirrored frame turns it over.
    auto* torus = dynamic_cast<KyrElementarySurface*>(underlying);
    if (!torus) return 0;
    // The triple product is positive for a right-handed frame. With directions (1,0,0), (0,1,0)
    // and (0,0,-1) it is -1, so c becomes 1.
    const double handedness =
        (torus->GetFirstDirection() ^ torus->GetSecondDirection()).Dot(torus->GetThirdDirection());
    c = handedness > 0.0 ? -1 : 1;
  } else if (underlying->IsATypeOf(0x60f0004u)) {
    // A circular-section surface answers its own convexity through the fillet surface's query;
    // one that does not offer it tells nothing.
    auto* own = dynamic_cast<KyrFilletSurface*>(underlying);
    c = static_cast<short>(own ? own->GetConvexity() : 0);
    if (c != 1 && c != -1) return 0;
  } else {
    return 0;
  }
  // The face's orientation in its shell: the given shell's when it holds the face, else that
  // of the body's shell holding it, 0 without shell.
  short s = 0;
  // The given shell is only a preference: when it does not own the face, the search goes on in the
  // body. Without a body the orientation stays 0.
  KyrVqDomain* given = shell ? KyrOrxTopologyImpl::GetImplementVqDomain(shell) : nullptr;
  short inGiven = 0;
  if (given && given->Owns(face, &inGiven)) {
    s = inGiven;
  } else if (!body || !KyrTopTools::GetShell(body, face, &s)) {
    s = 0;
  }
  // An orientation other than 1 or -1 counts as unknown and makes the whole product 0, so that
  // callers go on to another face or method.
  if (s != 1 && s != -1) s = 0;
  return static_cast<short>(o * s * c);
}

// The first face with a nonzero answer decides for the whole bone; later faces are not compared
// with it. The computed fallback runs only when no face gives a sign.
short KyrGMLiveFilletUtilities::GetFilletBoneConvexity(KyrBoneFillet& bone, KyrBody& body,
                                                       KyrShell* shell, bool strict) {
  KyrListPtrKyrCellManifold manifolds;
  bone.GetCellManifolds(manifolds);
  for (int i = 1; i <= manifolds.Size(); ++i) {
    if (!manifolds[i]) continue;
    KyrListPtrKyrCell cells;
    manifolds[i]->GetCells(cells);
    for (int j = 1; j <= cells.Size(); ++j) {
      auto* face = dynamic_cast<KyrFace*>(cells[j]);
      if (!face) continue;
      const short convexity = GetFilletFaceConvexity(face, &body, shell);
      if (convexity != 0) return convexity;
    }
  }
  return ComputeFilletBoneConvexity(bone, body, strict);
}

// Works like the bone form, on a plain face list. No shell is preferred, so each face's
// orientation comes from the body alone.
short KyrGMLiveFilletUtilities::GetFilletBoneConvexity(const KyrListPtrKyrFace& faces,
                                                       KyrListPtrKyrFace supports[2], double radius,
                                                       KyrBody* body, unsigned char strict) {
  for (int i = 1; i <= faces.Size(); ++i) {
    if (!faces[i]) continue;
    const short convexity = GetFilletFaceConvexity(faces[i], body, nullptr);
    if (convexity != 0) return convexity;
  }
  return ComputeFilletBoneConvexity(faces, supports, radius, body, strict);
}

namespace {
constexpr unsigned kCylinderType = 0x6051005u;
constexpr unsigned kSphereType = 0x6052005u;
constexpr unsigned kConeType = 0x6053005u;
constexpr unsigned kTorusType = 0x6054005u;
constexpr unsigned kTubeType = 0x60F0004u;
constexpr unsigned kFilletType = 0x6060004u;
}  // namespace

int KyrGMLiveFilletUtilities::GetCircularIsopar(KyrFace* face,
                                                KyrSoftwareConfiguration* configuration) {
  if (!face) return 0;
  KyrSurface* surface = face->GetSurface();
  return surface ? GetCircularIsopar(surface, configuration) : 0;
}

// The answer is 1 when the circular sections are curves of constant first parameter, 2 when they
// are of constant second parameter, and 0 when no direction is known.
int KyrGMLiveFilletUtilities::GetCircularIsopar(KyrSurface* surface,
                                                KyrSoftwareConfiguration* configuration) {
  if (!surface) return 0;
  KyrSurface* canonical = surface->GetCanonicalSurface();
  if (!canonical) return 0;
  // A torus (and a tube) is circular across its first parameter, a cylinder and a cone across
  // their second (the first one runs around the axis).
  if (canonical->IsATypeOf(kTorusType) || canonical->IsATypeOf(kTubeType)) return 1;
  if (canonical->IsATypeOf(kCylinderType) || canonical->IsATypeOf(kConeType)) return 2;
  // Without a configuration the level counts as 0 and the sphere case is skipped. The radius
  // functions further down use the current level instead.
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  if (!configuration || level < KyrOrxVersionLevel_FilletRecog_BoneSupportSiding ||
      !surface->IsATypeOf(kFilletType) || !canonical->IsATypeOf(kSphereType))
    return 0;
  // A fillet on a sphere: its contact curves with the supports tell the direction of its
  // sections. A contact at constant u runs along v, so the sections are the iso-v curves (2), and
  // the other way round. The contacts are read in order and the later one wins, except that a
  // first answer 1 met by a later 2 leaves no direction; the reverse disagreement (2, then 1)
  // answers 1. So the answer depends on the order of two disagreeing contacts.
  const auto* contacts = dynamic_cast<const KyrFilletSupportCurves*>(surface);
  // Only a surface that offers its support curves can go on; a plain sphere has no preferred
  // direction.
  if (!contacts) return 0;
  int result = 0;
  for (int index = 0; index <= 1; ++index) {
    const auto* line = dynamic_cast<const KyrPLine*>(contacts->GetSupportCurve(index));
    if (!line) continue;
    const KyrSurParam& start = line->GetStartParam();
    const KyrSurParam& end = line->GetEndParam();
    int candidate = 0;
    // The comparison is exact, so a contact only slightly off an iso-curve gives no candidate. A
    // line from (0.3, 0) to (0.3, 1) gives 2. If both ends coincide the answer is also 2, since u
    // is tested first.
    if (start.GetU() == end.GetU())
      candidate = 2;
    else if (start.GetV() == end.GetV())
      candidate = 1;
    if (candidate == 0) continue;
    // A result of 0 or 2 is overwritten by the later contact. Only a 1 is held, and a following 2
    // cancels it.
    if (result != 1) {
      result = candidate;
    } else if (candidate == 2) {
      result = 0;
      break;
    }
  }
  return result;
}

int KyrGMLiveFilletUtilities::GetCircularIsopar(KyrFace* face,
                                                const KyrListPtrKyrEdge& supportEdges,
                                                KyrSoftwareConfiguration* configuration) {
  if (!face) return 0;
  // The surface type has priority; the edges are examined only when it gives no direction.
  const int fromType = GetCircularIsopar(face, configuration);
  if (fromType == 1 || fromType == 2) return fromType;
  // A support edge runs along the spine: the circular sections are the iso-curves that cross
  // it. Each listed border edge is read at the middle of its vertices' parameters on its curve
  // (the point form), while no direction is found; an edge along neither parameter gives none.
  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(face, borders);
  int answer = 0;
  for (KyrEdge* edge : borders) {
    if (answer != 0) break;
    // Only borders of this face that are also in the support list count, since the other borders
    // may run across the fillet.
    if (!edge || !supportEdges.Locate(edge)) continue;
    KyrEdgeCurve* curve = edge->GetCurve();
    if (!curve) continue;
    KyrCrvParam start, end;
    edge->GetVerticesParamsOnEdgeCurve(&start, &end);
    KyrCrvParam middle = start;
    // For vertex parameters 2 and 6 the edge is read at 4, away from the corners where other faces
    // meet.
    middle.SetParam(0.5 * (start.GetParam() + end.GetParam()));
    int isopar = 0;
    GetCircularIsopar(face, middle, curve, isopar, configuration);
    answer = isopar;
  }
  return answer;
}

int KyrGMLiveFilletUtilities::GetCircularIsopar(const KyrListPtrKyrFace& faces,
                                                const KyrListPtrKyrFace& supports,
                                                KyrSoftwareConfiguration* configuration) {
  // The support edges of the set: the borders the fillet faces share with the supports.
  KyrListPtrKyrEdge supportBorders;
  for (KyrFace* support : supports) {
    if (!support) continue;
    KyrListPtrKyrEdge own;
    KyrGMTessformUtilities::GetBorders(support, own);
    for (KyrEdge* edge : own) {
      // Two supports can share a border, which is listed once.
      if (edge && !supportBorders.Locate(edge)) supportBorders.Append(edge);
    }
  }
  // The first face that yields a direction answers for the whole set, so the order of `faces`
  // matters when faces disagree.
  for (KyrFace* face : faces) {
    if (!face) continue;
    const int direction = GetCircularIsopar(face, supportBorders, configuration);
    if (direction == 1 || direction == 2) return direction;
  }
  return 0;
}

// The normal lines of the outer points meet the middle point's line where the section's centre
// lies; the parity of the closest-point parameters tells whether the three normals agree on
// its side, and the projections on the plane of the points keep the radii in the section.
short KyrGMLiveFilletUtilities::ComputeConvexityAndRadiusWith3Normals(
    const KyrMathPoint points[3], const KyrMathVector normals[3], int radiusType, double& minimum,
    double& maximum, KyrSoftwareConfiguration* configuration) {
  // The value 2 lies outside the convexity values 1, -1 and 0, so it cannot be mistaken for one.
  // The two radii are left untouched whenever it is returned.
  const short undecided = 2;
  for (int i = 0; i < 3; ++i)
    if (!(normals[i].Norm() > 0.0)) return undecided;
  const KyrMathLine lines[3] = {KyrMathLine(points[0], KyrMathDirection(normals[0])),
                                KyrMathLine(points[1], KyrMathDirection(normals[1])),
                                KyrMathLine(points[2], KyrMathDirection(normals[2]))};
  double a1 = 0.0, b1 = 0.0, a2 = 0.0, b2 = 0.0;
  int parallel1 = 0, parallel2 = 0;
  lines[1].DistanceTo(lines[0], b1, a1, parallel1);
  lines[1].DistanceTo(lines[2], b2, a2, parallel2);
  // The plane of the three points; collinear points have none.
  const KyrMathVector chord1 = points[1] - points[0], chord2 = points[2] - points[0];
  const KyrMathVector across = chord1 ^ chord2;
  const double epsilon = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  // Dividing by both chord lengths would give the sine of the angle between the chords, so the
  // test does not depend on the size of the section. Coincident points fail it too, as 0 is not
  // greater than 0.
  if (!(across.Norm() > epsilon * chord1.Norm() * chord2.Norm())) return undecided;
  if (parallel1 != 0 || parallel2 != 0) return undecided;
  // Three normals pointing at the centre of an arc make all four parameters positive: the count is
  // 4 and the convexity 1. Outward normals give a count of 0 and -1. A count of 1 or 3 is
  // undecided.
  const int positives = (a1 > 0.0) + (b1 > 0.0) + (a2 > 0.0) + (b2 > 0.0);
  if (positives % 2 != 0) return undecided;
  const short convexity = a1 > 0.0 ? 1 : -1;
  if (radiusType == 1 && configuration &&
      configuration->GetOrxLevel("") <
          KyrOrxVersionLevel_FilletRecognizer_ConstantChordalFilletDetection) {
    // For this radius type, older levels give the chord between the outer points as both extremes,
    // without using the centre.
    minimum = maximum = points[0].DistanceTo(points[2]);
    return convexity;
  }
  const KyrMathPlane plane(points[0], chord1, chord2);
  // The middle point contributes two radii, one for each outer line it was paired with. Centres
  // are projected on the plane first, so a tilt of the normals along the fillet does not lengthen
  // them. Radii 4.9, 5.1, 5.0 and 5.0 give the range 4.9 to 5.1.
  const double radii[4] = {points[0].DistanceTo(plane.Project(lines[0].EvalPoint(a1))),
                           points[2].DistanceTo(plane.Project(lines[2].EvalPoint(a2))),
                           points[1].DistanceTo(plane.Project(lines[1].EvalPoint(b1))),
                           points[1].DistanceTo(plane.Project(lines[1].EvalPoint(b2)))};
  minimum = maximum = radii[0];
  for (double radius : radii) {
    minimum = std::min(minimum, radius);
    maximum = std::max(maximum, radius);
  }
  return convexity;
}

// `key` is the number of the running operation. The bone's own radius is the answer when there is
// no operation, nothing is recorded, or the record is not a KyrManifoldValue.
double KyrGMLiveFilletUtilities::GetTargetRadius(KyrBoneFillet* bone, int key,
                                                 KyrGMSpecInfra* infra) {
  if (!bone) return 0.0;
  const double radius = bone->GetRadius();
  if (key == 0 || !infra) return radius;
  // The radius the running operation gives the bone: the first target radius (key 0) it
  // records for it; the bone's other recorded values (ratios, distances) are no radius.
  KyrListPtrKyrManifoldBaseParameter recorded;
  infra->GetParameterList(static_cast<KyrManifold*>(static_cast<KyrDeclarativeManifold*>(bone)),
                          key, 0, recorded);
  if (recorded.Size() == 0) return radius;
  // A null entry in a non-empty record is treated as corrupt internal data and throws, rather than
  // falling back on the bone's radius.
  if (!recorded[1]) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  const auto* value = dynamic_cast<const KyrManifoldValue*>(recorded[1]->GetAsManifoldParameter());
  return value ? value->GetValue() : radius;
}

// Adds to `bones` without emptying it, in the order of the input. Null manifolds, those without an
// implementation object and those of another type are passed over, and duplicates are kept.
void KyrGMLiveFilletUtilities::GetBoneFillets(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                              KyrListPtrKyrBoneFillet& bones) {
  for (int i = 1; i <= manifolds.Size(); ++i) {
    KyrDeclarativeManifold* manifold = manifolds[i];
    if (!manifold || !manifold->GetImpl() || !manifold->GetImpl()->IsATypeOf(0x1613106u)) continue;
    bones.Append(manifold->GetAsBoneFillet());
  }
}

namespace {
constexpr long kRatioOk = 0;
constexpr long kRatioFail = static_cast<long>(0x80004005);

const KyrTolerance& ToleranceOf(KyrGeoFactory* factory) {
  return factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
}

// A missing configuration means the current level, not the oldest one.
int LevelOf(KyrSoftwareConfiguration* configuration) {
  return configuration ? configuration->GetGeneralLevel()
                       : KyrSoftwareConfiguration::GetCurrentLevel();
}

// Null when the bone or its implementation object is missing; callers choose between refusing and
// a default.
KyrGeoFactory* FactoryOf(const KyrBoneFillet* bone) {
  KyrOrxObject* impl = bone ? bone->GetImpl() : nullptr;
  return impl ? impl->GetFactory() : nullptr;
}

// |a - b| within the relative-test tolerance of the larger magnitude plus `absolute`.
bool TolerantlyEqual(double a, double b, double absolute) {
  // The relative part lets the allowed gap grow with large values, while `absolute` covers values
  // near zero, where the relative part vanishes.
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  return std::fabs(a - b) <= relative * std::fmax(std::fabs(a), std::fabs(b)) + absolute;
}

// The changed parameters of `key` that operation `numOpe` records for `bone`.
void RecordedParameters(KyrBoneFillet* bone, int numOpe, int key, KyrGMSpecInfra* infra,
                        KyrListPtrKyrManifoldBaseParameter& recorded) {
  infra->GetParameterList(static_cast<KyrManifold*>(static_cast<KyrDeclarativeManifold*>(bone)),
                          numOpe, key, recorded);
}
}  // namespace

bool KyrGMLiveFilletUtilities::CanBeConsideredAsConstant(KyrSoftwareConfiguration*,
                                                         KyrGeoFactory* factory,
                                                         const double& extra, const double& radius1,
                                                         const double& radius2, double& mean) {
  const double t = ToleranceOf(factory).GetEpsgForLengthTest() + extra;
  // Both radii must also exceed the tolerance, so two tiny radii are not merged just because they
  // are close to zero. With t = 0.01, radii 5.0 and 5.004 pass and give 5.002. `mean` is written
  // only on success.
  if (!(std::fabs(radius2 - radius1) < t && radius1 > t && radius2 > t)) return false;
  mean = 0.5 * (radius1 + radius2);
  return true;
}

bool KyrGMLiveFilletUtilities::CanBeConsideredAsConstant(KyrSoftwareConfiguration* configuration,
                                                         KyrGeoFactory* factory,
                                                         KyrRecognizerContext* context,
                                                         const double& radius1,
                                                         const double& radius2, double& mean) {
  // This form takes the recognizer's merge tolerance as the extra slack.
  const double merge = KyrRecognizerContext::GetMergeTol(configuration, factory, context);
  return CanBeConsideredAsConstant(configuration, factory, merge, radius1, radius2, mean);
}

// Rounds to the nearest multiple of a step q: with q = 0.001, 2.3456 becomes 2346 steps, or 2.346.
// The step is the merge tolerance at older levels and the finer of the tolerance queries, the
// resolution, at newer ones.
void KyrGMLiveFilletUtilities::RoundRadius(KyrSoftwareConfiguration* configuration,
                                           KyrGeoFactory* factory, const double& radius,
                                           double& rounded) {
  const KyrTolerance& tolerance = ToleranceOf(factory);
  double q = KyrRecognizerContext::GetMergeTol(configuration, factory, nullptr);
  if (LevelOf(configuration) >= KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision) {
    q = tolerance.GetResolution();
  }
  rounded = radius;
  // A radius not above the step is kept as it is, because rounding could turn it into 0: 0.0004
  // with q = 0.001 gives zero steps.
  if (radius > q + tolerance.GetEpsgForLengthTest()) rounded = std::floor(radius / q + 0.5) * q;
}

// The comparison is strict, so a difference exactly equal to the tolerance does not match. Newer
// levels take the linear tolerance of the context in place of the factory's resolution.
bool KyrGMLiveFilletUtilities::RadiiMatch(KyrSoftwareConfiguration* configuration,
                                          KyrGeoFactory* factory, KyrRecognizerContext* context,
                                          const double& radius1, const double& radius2) {
  const KyrTolerance& tolerance = ToleranceOf(factory);
  double t = tolerance.GetResolution();
  if (LevelOf(configuration) >= KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision) {
    t = KyrRecognizerContext::GetLinearTol(configuration, factory, context);
  }
  t += tolerance.GetEpsgForLengthTest();
  return t > std::fabs(radius1 - radius2);
}

bool KyrGMLiveFilletUtilities::RadiiMatch(KyrSoftwareConfiguration* configuration,
                                          KyrGeoFactory* factory, KyrRecognizerContext* context,
                                          KyrDRepSeed* seed1, KyrDRepSeed* seed2, bool useSamples) {
  // Both seeds must be ribbon pieces; a null seed or a seed of another kind never matches.
  KyrGMLiveFilletRibbonPiece* pieces[2] = {seed1 ? seed1->GetAsFilletRibbonPiece() : nullptr,
                                           seed2 ? seed2->GetAsFilletRibbonPiece() : nullptr};
  if (!pieces[0] || !pieces[1]) return false;
  double low[2] = {0.0, 0.0}, high[2] = {0.0, 0.0};
  bool ranged[2] = {true, true}, cached[2] = {false, false};
  for (int i = 0; i < 2; ++i) {
    std::pair<double, double> extremes;
    KyrGMLiveFilletRadiusData radii;
    pieces[i]->GetRadiusData(radii);
    // Recorded extremes take precedence over the samples, even on a constant piece. The block near
    // the end of this method covers the case where they hide the constant radius.
    if (radii.GetCachedExtremeRadii(extremes)) {
      cached[i] = true;
      low[i] = extremes.first;
      high[i] = extremes.second;
    } else if (radii.IsConstant()) {
      low[i] = pieces[i]->GetConstantRadius();
      // A constant piece has its radius in `low` alone. Clearing `ranged` keeps its unused `high`
      // of 0 out of the comparisons.
      ranged[i] = false;
    } else if (useSamples && radii.IsVariable()) {
      double largest = 0.0, smallest = 0.0;
      if (radii.GetMinMaxRadius(largest, smallest) == 0) {
        low[i] = smallest;
        high[i] = largest;
      } else {
        KyrOrxnull(__FILE__, __LINE__);
      }
    }
  }
  auto match = [&](double a, double b) {
    return RadiiMatch(configuration, factory, context, a, b);
  };
  // Only the ends of the ranges are compared. A constant 3 matches a piece with extremes 2 and 3
  // through its high end, but a constant 2.5 does not match, although it lies between them.
  if (match(low[0], low[1])) return true;
  if (ranged[0] && match(high[0], low[1])) return true;
  if (ranged[1] && match(low[0], high[1])) return true;
  if (ranged[0] && ranged[1] && match(high[0], high[1])) return true;
  if (useSamples ||
      LevelOf(configuration) < KyrOrxVersionLevel_FilletRecog_MergeBonesForClosedFilletRibFinder) {
    return false;
  }
  const bool constant[2] = {pieces[0]->IsConstant(), pieces[1]->IsConstant()};
  const bool a = cached[0] && constant[0], b = cached[1] && constant[1];
  // Two constant pieces of which just one has recorded extremes are compared once more by their
  // samples. When neither has any, the first test above already compared these radii.
  if (constant[0] && constant[1] && a != b) {
    return match(pieces[0]->GetConstantRadius(), pieces[1]->GetConstantRadius());
  }
  return false;
}

long KyrGMLiveFilletUtilities::ComputeRatio(KyrSoftwareConfiguration*, KyrGeoFactory* factory,
                                            const double& value, const double& total,
                                            double& ratio) {
  const double resolution = ToleranceOf(factory).GetResolution();
  // Values within the resolution of either end snap to exactly 0 or 1, so small measuring errors
  // do not fail the range test: with resolution 0.001, 10.0005 of 10 gives 1. The zero test comes
  // first, so a zero value of a zero total gives 0 without a division.
  if (std::fabs(value) < resolution) {
    ratio = 0.0;
    return kRatioOk;
  }
  if (std::fabs(total - value) < resolution) {
    ratio = 1.0;
    return kRatioOk;
  }
  ratio = value / total;
  // The ratio is written even on failure: 12 of 10 writes 1.2 and answers kRatioFail.
  return ratio >= 0.0 && ratio <= 1.0 ? kRatioOk : kRatioFail;
}

double KyrGMLiveFilletUtilities::ComputeRatio(KyrSoftwareConfiguration* configuration,
                                              KyrGeoFactory* factory, const double& value,
                                              const double& total) {
  double ratio = 0.0;
  // A ratio out of range is reported but still returned, so a caller of this form must not assume
  // a value between 0 and 1.
  if (ComputeRatio(configuration, factory, value, total, ratio) != kRatioOk) {
    KyrOrxnull(__FILE__, __LINE__);
  }
  return ratio;
}

// Local radii take precedence over the bone's single radius, which serves only when there are
// none. Local radii 2, 5 and 3 give 2 and 5. The result tells whether there is more than one local
// radius, not whether the values differ.
bool KyrGMLiveFilletUtilities::GetRadius(const KyrBoneFillet& constBone, double& minimum,
                                         double& maximum, KyrFilletRadiusType& radiusType,
                                         KyrFilletSectionType& sectionType,
                                         double& shapeParameter) {
  auto& bone = const_cast<KyrBoneFillet&>(constBone);
  radiusType = bone.GetRadiusType();
  sectionType = bone.GetSectionType();
  shapeParameter = bone.GetShapeParameter();
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  bone.GetLocalRadii(radii);
  if (radii.Size() > 0) {
    bool found = false;
    for (int i = 1; i <= radii.Size(); ++i) {
      if (!radii[i]) continue;
      const double value = radii[i]->GetRadius();
      if (!found || value < minimum) minimum = value;
      if (!found || value > maximum) maximum = value;
      found = true;
    }
    return radii.Size() > 1;
  }
  minimum = maximum = bone.GetRadius();
  return false;
}

// Every local radius must carry an angle, and the angles must agree within the angular tolerance
// of the bone's factory. One local radius with an angle is enough for true.
bool KyrGMLiveFilletUtilities::IsFilletBoneLinear(KyrBoneFillet& bone) {
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  bone.GetLocalRadii(radii);
  if (radii.Size() == 0 || !radii[1] || !radii[1]->GetAngle()) return false;
  KyrGeoFactory* factory = FactoryOf(&bone);
  if (!factory) return false;
  const double tolerance = factory->GetTolerance().GetAngleTolerance();
  const double first = *radii[1]->GetAngle();
  for (int i = 2; i <= radii.Size(); ++i) {
    if (!radii[i] || !radii[i]->GetAngle()) return false;
    // Each angle is compared with the first, not with its neighbour, so small steps cannot add up
    // to a large drift.
    if (std::fabs(*radii[i]->GetAngle() - first) > tolerance) return false;
  }
  return true;
}

// Only the extremes are compared, not their order along the bone: local radii 2, 3 agree with 3,
// 2. The types must be equal, while the radii and the shape parameter may differ within tolerance.
// The factory of the first bone supplies the resolution for both.
bool KyrGMLiveFilletUtilities::HasSameSpec(const KyrBoneFillet* bone1, const KyrBoneFillet* bone2) {
  if (!bone1 || !bone2) return false;
  KyrGeoFactory* factory = FactoryOf(bone1);
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  double minimum[2], maximum[2], shape[2];
  KyrFilletRadiusType radiusType[2];
  KyrFilletSectionType sectionType[2];
  GetRadius(*bone1, minimum[0], maximum[0], radiusType[0], sectionType[0], shape[0]);
  GetRadius(*bone2, minimum[1], maximum[1], radiusType[1], sectionType[1], shape[1]);
  const double e = factory->GetTolerance().GetResolution();
  return TolerantlyEqual(minimum[0], minimum[1], e) && TolerantlyEqual(maximum[0], maximum[1], e) &&
         radiusType[0] == radiusType[1] && sectionType[0] == sectionType[1] &&
         TolerantlyEqual(shape[0], shape[1], e);
}

long KyrGMLiveFilletUtilities::GetTargetSectionAndRadiusType(KyrBoneFillet* bone, int key,
                                                             KyrGMSpecInfra* infra,
                                                             KyrFilletRadiusType& radiusType,
                                                             KyrFilletSectionType& sectionType) {
  if (!bone || key == 0 || !infra) return kRatioFail;
  KyrListPtrKyrManifoldBaseParameter recorded;
  RecordedParameters(bone, key, 24, infra, recorded);
  RecordedParameters(bone, key, 25, infra, recorded);
  for (int i = 1; i <= recorded.Size(); ++i) {
    if (!recorded[i]) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    KyrManifoldParameter* parameter = recorded[i]->GetAsManifoldParameter();
    const auto* value = dynamic_cast<const KyrManifoldIntValue*>(parameter);
    if (!value) continue;
    // The record's own key tells which output it belongs to, so the order of the records does not
    // matter between the two types. An output without a record keeps the caller's value, and a
    // later record of the same key replaces an earlier one.
    if (parameter->GetKey() == 24) radiusType = static_cast<KyrFilletRadiusType>(value->GetValue());
    if (parameter->GetKey() == 25) {
      sectionType = static_cast<KyrFilletSectionType>(value->GetValue());
    }
  }
  return kRatioFail;
}

long KyrGMLiveFilletUtilities::GetTargetRibbonSpec(KyrBoneFillet* bone, int key,
                                                   KyrGMSpecInfra* infra,
                                                   KyrFilletRadiusType& radiusType,
                                                   KyrFilletSectionType& sectionType) {
  return GetTargetSectionAndRadiusType(bone, key, infra, radiusType, sectionType);
}

// Any radius record of the operation counts, whatever its value; it is not compared with the
// bone's present radius.
bool KyrGMLiveFilletUtilities::RadiusHasBeenEdited(KyrBoneFillet* bone, int key,
                                                   KyrGMSpecInfra* infra) {
  if (!bone || key == 0 || !infra) return false;
  KyrListPtrKyrManifoldBaseParameter recorded;
  RecordedParameters(bone, key, 0, infra, recorded);
  return recorded.Size() > 0;
}

long KyrGMLiveFilletUtilities::CompleteLocalSpecs(KyrLiveBody* liveBody, KyrBoneFillet* bone,
                                                  const KyrListPtrKyrCellManifold& manifolds,
                                                  const KyrListPtrKyrCellManifold supports[2]) {
  if (!bone) return kRatioFail;
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  bone->GetLocalRadii(radii);
  // A bone that already has several local radii is taken as complete and is left unchanged.
  if (radii.Size() > 1) return kRatioOk;
  KyrListPtrKyrHVertex locations;
  // Vertices that already carry a radius are collected both as input for the completion and to
  // keep them from getting a second one below.
  for (KyrManifoldLocalRadius* radius : radii)
    if (radius && radius->GetLocation()) locations.Append(radius->GetLocation());
  KyrListPtrKyrHVertex completed;
  KyrRawColldouble measured;
  // The completion runs before the bone is touched, so a failure here leaves its radii as they
  // were.
  if (CompleteHVertex(liveBody, manifolds, supports, locations, bone->GetRadiusType(), completed,
                      measured) != kRatioOk)
    return kRatioFail;
  for (int i = 1; i <= completed.Size(); ++i) {
    if (!completed[i] || locations.Locate(completed[i])) continue;
    // `i` also counts the skipped vertices, which keeps it in step with `measured`. If A has a
    // radius and the completed list is A, B, C, then B gets measured[2] and C gets measured[3]. A
    // vertex beyond the measured values gets radius 0.
    bone->CreateLocalRadius(completed[i], i <= measured.Size() ? measured[i] : 0.0, nullptr, 0);
  }
  return kRatioOk;
}
