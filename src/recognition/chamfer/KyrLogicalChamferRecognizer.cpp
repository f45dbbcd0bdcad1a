/*
 * Turns faces of a live body into chamfer pieces and hands them to a seeds container. For a face,
 * Run gets two support surfaces and a section, tests the values against the bounds, lets
 * GetSupportFaces find the neighbouring faces that act as supports, and builds a ribbon piece.
 * Some faces without supports are set aside and offered as untwist pieces after the loop, since
 * those are judged against the pieces already found. The level read from the configuration
 * switches several steps, and -1 stands for an angle or chord that could not be measured.
 */
#include "KyrLogicalChamferRecognizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrCompareGeometryOpe.h"
#include "KyrCrvLimits.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrTopObjInternalError.h"
#include "TopologicalBasic.h"
#include "KyrSurLimits.h"
#include "KyrVqEdge.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrFilletSurface.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMLiveChamferUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometry.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRibbonsReorderTracker.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrLogicalChamferRecognizer, kyrorxPoolTEMP, 3)

namespace {
// The angle from the normal of `face` to the normal of `support` at the middle of their first
// common edge (each normal reversed where its face has orientation 1 in its shell); -1 when
// they share no edge or a normal is missing.
double AngleToSupport(KyrBody* body, KyrFace* face, KyrFace* support) {
  if (body == nullptr || face == nullptr || support == nullptr) return -1.0;
  KyrListPtrKyrEdge common;
  KyrGMTessformUtilities::GetCommonEdges(*face, *support, common);
  // The lists count from 1, so [1] is the first element and [Size()] the last.
  KyrEdge* edge = common.Size() > 0 ? common[1] : nullptr;
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  short supportOrientation = 2, faceOrientation = 2;
  if (vqEdge == nullptr || KyrTopTools::GetShell(body, support, &supportOrientation) == nullptr ||
      KyrTopTools::GetShell(body, face, &faceOrientation) == nullptr)
    return -1.0;
  KyrMathVector normals[2];
  KyrFace* both[2] = {face, support};
  const short orientations[2] = {faceOrientation, supportOrientation};
  for (int i = 0; i < 2; ++i) {
    KyrCrvParam a, b;
    // Each face has its own p-curve of the edge with its own parameter range, so the middle is
    // worked out separately for the two faces.
    KyrPCurve* pcurve = vqEdge->GetGeometryOnFace(both[i], orientations[i], nullptr, &a, &b);
    KyrSurface* surface = both[i]->GetSurface();
    if (pcurve == nullptr || surface == nullptr) return -1.0;
    const KyrCrvParam middle = KyrCrvLimits(a, b, KyrCrvLimits::kVerifyOrder).GetParamAt(0.5);
    if (!surface->EvalNormal(pcurve->EvalParam(middle), normals[i])) return -1.0;
    // Without this turn, two faces of opposite orientation would give the supplement: normals 45
    // degrees apart would read as 135 when one of them is reversed.
    if (orientations[i] == 1) normals[i] = normals[i] * -1.0;
  }
  const double lengths = normals[0].Norm() * normals[1].Norm();
  // Written as a negated comparison so that a NaN length is refused together with a zero one,
  // before anything is divided by it.
  if (!(lengths > 0.0)) return -1.0;
  // Rounding can push the quotient just past 1 for parallel normals, and acos would then return
  // NaN; the clamp keeps it within -1 and 1.
  const double cosine = std::fmax(-1.0, std::fmin(1.0, normals[0].Dot(normals[1]) / lengths));
  return std::acos(cosine);
}

// Negative where long has 32 bits but positive where it has 64, so test results against 0 with !=
// and not with <.
constexpr long kFail = 0x80004005L;
// Run treats these surface types differently: the first is asked directly for its supports and
// section, the second sends the face to the rejected list, and the third makes a face without
// supports an untwist candidate.
constexpr unsigned kProceduralFilletType = 0x6010004;
constexpr unsigned kExcludedType = 0x6040004;
constexpr unsigned kHealedType = 0x6070004;
}  // namespace

// The bounds are kept as pointers and read during Run, so the caller's values must live until
// then. A null bound is allowed and switches off the tests that need it.
KyrLogicalChamferRecognizer::KyrLogicalChamferRecognizer(
    KyrSoftwareConfiguration* configuration, KyrBody* body, const KyrListPtrKyrFace& faces,
    const KyrTolerance& tolerance, const double* maximumDistance, const double* maximumAngle,
    const double* minimumDistance, const double* minimumAngle, KyrDRepSeedsContainer* seeds,
    KyrListPtrKyrFace* rejected)
    : configuration_(configuration),
      body_(body),
      faces_(faces),
      seeds_(seeds),
      tolerance_(tolerance),
      rejected_(rejected),
      maximumDistance_(maximumDistance),
      minimumDistance_(minimumDistance),
      maximumAngle_(maximumAngle),
      minimumAngle_(minimumAngle) {
  // A null configuration is accepted: the methods then read the level from a default configuration
  // made on the stack, and Run adds no untwist pieces.
  if (configuration_ != nullptr) configuration_->AddRef();
}

KyrLogicalChamferRecognizer::~KyrLogicalChamferRecognizer() {
  if (configuration_ != nullptr) configuration_->Release();
  configuration_ = nullptr;
  faces_.RemoveAll();
}

namespace {
// Whether the angles between the face and the first face of each support list lie within the
// angle bounds (always true without both bounds).
bool AnglesWithinBounds(KyrBody* body, KyrFace* face, const KyrListPtrKyrFace& p0,
                        const KyrListPtrKyrFace& p1, const double* minimum, const double* maximum,
                        double allowance) {
  // Both bounds are needed because one alone gives no range to test.
  if (minimum == nullptr || maximum == nullptr) return true;
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  for (const KyrListPtrKyrFace* supports : {&p0, &p1}) {
    const double angle =
        supports->Size() > 0 ? AngleToSupport(body, face, (*supports)[1]) : -1.0;
    // An angle that could not be measured does not refuse the face. The exact comparison works
    // because acos gives 0 to pi, so -1 can only be the marker.
    if (angle == -1.0) continue;
    // The excess is forgiven up to a relative part plus the fixed allowance: with a maximum of 1.0
    // and an allowance of 0.01, an angle of 1.005 passes and one of 1.02 is refused.
    if (angle - *maximum > relative * std::fmax(std::fabs(*maximum), std::fabs(angle)) + allowance)
      return false;
    if (*minimum - angle > relative * std::fmax(std::fabs(*minimum), std::fabs(angle)) + allowance)
      return false;
  }
  return true;
}
}  // namespace

// A failing face sets the result to kFail but does not end the loop: later faces are still
// examined and the pieces found are still handed over. A caller may therefore receive both kFail
// and new pieces.
long KyrLogicalChamferRecognizer::Run() {
  // Read once per process.
  static const int stopped =
      KyrOrxDebugAvailable() ? KyrMathDebug::_integerGetEnv("Stop_Logical_Recognition") : 0;
  // The environment setting ends the run as a success with no pieces; it is looked up only when
  // debugging is available.
  if (stopped != 0) return 0;
  KyrSoftwareConfiguration fallback;
  const int level = (configuration_ ? configuration_ : &fallback)->GetOrxLevel("Run");
  if (body_ == nullptr || KyrLiveBody::GetLiveBody(body_) == nullptr) return kFail;
  // A tolerance set with refused settings is reported; its kept values are read all the same.
  if (tolerance_.GetErrorCount() > 0) KyrToleranceError(tolerance_);
  const double resolution = tolerance_.GetResolution();
  const double smallest = tolerance_.GetEpsgForLengthTest();
  // The allowances of the bounds test: the resolution for lengths, the angle tolerance for
  // angles.
  const bool planeManagement = level >= KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement;
  const double lengthAllowance = planeManagement ? resolution : 0.0;
  const double angleAllowance = planeManagement ? tolerance_.GetAngleTolerance() : 0.0;
  // Used on surface parameters, not on lengths in space: GetSupportFaces decides with it whether a
  // p-curve is flat and lies on the border of the face's parameter box.
  const double parameterTolerance = 10.0 * resolution;
  long result = 0;
  KyrListPtrKyrFace untwist;
  KyrListPtrKyrDRepSeed pieces;
  for (KyrFace* face : faces_) {
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    if (surface == nullptr) continue;
    // Tested before any support is looked for, so such a face is rejected whatever section it
    // could give.
    if (surface->IsATypeOf(kExcludedType)) {
      if (rejected_ != nullptr) rejected_->Append(face);
      continue;
    }
    int type = 0;
    double d1 = 0.0, d2 = 0.0;
    KyrSurface* supports[2] = {nullptr, nullptr};
    if (surface->IsATypeOf(kProceduralFilletType)) {
      // The surface tells its supports and its section.
      if (auto* procedural = dynamic_cast<KyrProceduralFilletSurface*>(surface)) {
        supports[0] = procedural->GetSupportSurface(0);
        supports[1] = procedural->GetSupportSurface(1);
        // Supports without a section are of no use; clearing both sends the face down the same
        // path as one that never had supports.
        if (!procedural->GetSection(type, d1, d2)) supports[0] = supports[1] = nullptr;
      }
    } else {
      KyrGeometry* geometry1 = nullptr;
      KyrGeometry* geometry2 = nullptr;
      KyrDynFilletRibbon* ribbon = nullptr;
      const long spec = KyrRibbonsReorderTracker::GetChamferSpec(*face, type, d1, d2, geometry1,
                                                                 geometry2, ribbon);
      // Status 0 alone is not enough: both geometries must exist and be surfaces, since the
      // supports are later compared with the surfaces of neighbouring faces.
      if (spec == 0 && geometry1 != nullptr && geometry2 != nullptr &&
          geometry1->IsATypeOf(KyrGeometricTypes::kSurface) &&
          geometry2->IsATypeOf(KyrGeometricTypes::kSurface)) {
        supports[0] = dynamic_cast<KyrSurface*>(geometry1);
        supports[1] = dynamic_cast<KyrSurface*>(geometry2);
      }
    }
    if (supports[0] == nullptr || supports[1] == nullptr) {
      // These candidates are collected at any level, unlike the faces that have a section but miss
      // a support face, which are collected further down only with plane management.
      if (surface->IsATypeOf(kHealedType)) untwist.Append(face);
      continue;
    }
    // The negated comparisons also drop NaN values. Types of 3 and above that are not known pass
    // here and make the result kFail later.
    if (type < 3 || !(d1 > smallest) || !(d2 > smallest)) continue;
    bool accepted = true;
    // One missing bound out of the four switches off the whole test, for distances as well as
    // angles.
    if (maximumDistance_ && minimumDistance_ && maximumAngle_ && minimumAngle_) {
      const double l = lengthAllowance, a = angleAllowance;
      // The allowance widens the range at both ends: with bounds 1 and 5 and an allowance of
      // 0.001, 5.0005 is accepted (4.9995 is not above 5) and 5.002 is refused (5.001 is).
      auto distanceFails = [&](double d) {
        return *minimumDistance_ > l + d || d - l > *maximumDistance_;
      };
      if (type == 3 || type == 31) {
        accepted = !distanceFails(d1) && !distanceFails(d2);
      } else if (type == 4 || type == 7) {
        // For these two types the second value is an angle, still in radians here, so it is
        // compared with the angle bounds and the angle allowance. This must come before the values
        // are adapted, which turns it into degrees.
        accepted = !distanceFails(d1) && !(*minimumAngle_ > a + d2) && !(d2 - a > *maximumAngle_);
      } else {
        result = kFail;
        accepted = false;
      }
    }
    if (!accepted) {
      // Below the plane management level a face outside the bounds is dropped without being
      // reported to the caller.
      if (planeManagement && rejected_ != nullptr) rejected_->Append(face);
      continue;
    }
    KyrListPtrKyrFace p0, p1;
    KyrListPtrKyrEdge t1, t2;
    GetSupportFaces(parameterTolerance, face, supports[0], supports[1], p0, p1, t1, t2);
    if (level >= 32000 &&
        !AnglesWithinBounds(body_, face, p0, p1, minimumAngle_, maximumAngle_,
                            tolerance_.GetAngleTolerance()))
      continue;
    if (p0.Size() > 0 && p1.Size() > 0) {
      // Changes type and values in place: type 4 with an angle of 0.7854 becomes type 2 with about
      // 45 degrees. From here on the type is a recognition type and must not be compared with 3,
      // 4, 7 or 31.
      if (KyrGMLiveChamferUtilities::GetAdaptedChamferValues(type, d1, d2) != 0) {
        result = kFail;
        continue;
      }
      const KyrListPtrKyrFace both[2] = {p0, p1};
      // A chord of -1 is still passed to the piece when nothing could be measured; the piece gets
      // a null pointer only below the level that computes chords.
      double chord = -1.0;
      const bool withChord = level >= KyrOrxVersionLevel_ChamferRecognizer_ChamferOnChamfer;
      if (withChord) chord = ComputeAverageChord(face, both);
      KyrListPtrKyrFace alone;
      alone.Append(face);
      auto* piece =
          new KyrGMLiveChamferRibbonPiece(configuration_, alone, static_cast<short>(type), d1, d2,
                                          p0, p1, true, withChord ? &chord : nullptr, false, 0);
      if (level >= KyrOrxVersionLevel_ChamferRecognizer_GeoCheckOptimisation)
        piece->SetTransversalEdges(t1, t2);
      pieces.Append(piece);
    } else if (planeManagement) {
      untwist.Append(face);
    }
  }
  // Must follow the loop: an untwist piece lies between two pieces of equal values, so the list of
  // pieces has to be complete before the candidates are judged.
  if (untwist.Size() > 0 && configuration_ != nullptr)
    KyrGMLiveChamferUtilities::AddUntwistPieces(configuration_, body_, tolerance_, faces_, untwist,
                                                pieces);
  for (KyrDRepSeed* piece : pieces)
    if (piece != nullptr && seeds_ != nullptr) seeds_->AddRecogPrimitive(piece);
  return result;
}

// Works in two stages: GetSupportFacesFromSuppSurf first matches neighbours by surface pointer,
// then a side still empty is searched among the sharp neighbours by geometry. A side may remain
// empty, which the caller must check. p0 and p1 are emptied at the start but t1 and t2 are not, so
// pass those empty.
void KyrLogicalChamferRecognizer::GetSupportFaces(double parameterTolerance, KyrFace* face,
                                                  KyrSurface* s0, KyrSurface* s1,
                                                  KyrListPtrKyrFace& p0, KyrListPtrKyrFace& p1,
                                                  KyrListPtrKyrEdge& t1, KyrListPtrKyrEdge& t2) {
  KyrSoftwareConfiguration fallback;
  KyrSoftwareConfiguration* configuration = configuration_ ? configuration_ : &fallback;
  configuration->GetOrxLevel("GetSupportFaces");
  p0.RemoveAll();
  p1.RemoveAll();
  if (s0 == nullptr && s1 == nullptr) return;
  KyrListPtrKyrFace sharp, smooth;
  GetSupportFacesFromSuppSurf(face, s0, s1, p0, p1, sharp, smooth, t1, t2);
  if (p0.Size() > 0 && p1.Size() > 0) return;
  if (face == nullptr || body_ == nullptr) return;

  // The supports among the sharp neighbours: on the support surface itself, or across an edge
  // whose p-curve on the face runs along one of its bounding iso-lines of the second parameter.
  KyrListPtrKyrFace neighbours;
  // The list named sharp comes back holding all the neighbours, the smooth ones included, so the
  // smooth ones have to be taken out here.
  for (KyrFace* neighbour : sharp)
    if (smooth.Locate(neighbour) == 0) neighbours.Append(neighbour);
  double vmin = 0.0, vmax = 0.0;
  if (const KyrSurLimits* limits = face->Get2DBoundingBox()) {
    double lowU = 0.0, highU = 0.0;
    limits->GetExtremities(lowU, vmin, highU, vmax);
  }
  KyrGeoFactory* factory = body_->GetFactory();
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(body_);
  short orientation = 2;
  KyrTopTools::GetShell(body_, face, &orientation);
  auto alongBoundingIso = [&](KyrFace* other) {
    KyrListPtrKyrEdge common;
    KyrGMTessformUtilities::GetCommonEdges(*face, *other, common);
    for (KyrEdge* edge : common) {
      KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
      KyrCrvParam a, b;
      KyrPCurve* pcurve =
          vqEdge ? vqEdge->GetGeometryOnFace(face, orientation, nullptr, &a, &b) : nullptr;
      if (pcurve == nullptr) continue;
      KyrSurLimits box;
      pcurve->GetSurLimits(KyrCrvLimits(a, b, KyrCrvLimits::kVerifyOrder), box);
      double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
      box.GetExtremities(lowU, lowV, highU, highV);
      // The box must be flat in the second parameter and extended in the first. With a tolerance
      // of 0.01 and a face running from 0 to 1 in the second parameter, an edge box from 0.998 to
      // 1 there and 0 to 20 in the first is flat, and its middle 0.999 lies on the upper border.
      if (highV - lowV > parameterTolerance || !(highU - lowU > parameterTolerance)) continue;
      const double middle = 0.5 * (lowV + highV);
      if (std::fabs(middle - vmin) <= parameterTolerance ||
          std::fabs(middle - vmax) <= parameterTolerance)
        return true;
    }
    return false;
  };
  KyrSurface* surfaces[2] = {s0, s1};
  KyrListPtrKyrFace* lists[2] = {&p0, &p1};
  for (int side = 0; side < 2; ++side) {
    // A side that the pointer match has filled keeps its faces; only an empty side with a known
    // support surface is searched.
    if (surfaces[side] == nullptr || lists[side]->Size() > 0) continue;
    for (KyrFace* other : neighbours) {
      // A neighbour already serving as the other support is passed over, so that the two sides do
      // not share it.
      if (other == nullptr || lists[1 - side]->Locate(other) != 0) continue;
      if (!KyrIsSameGeometry(factory, configuration, other->GetSurface(), surfaces[side]) &&
          !alongBoundingIso(other))
        continue;
      KyrListPtrKyrFace cellFaces;
      if (live != nullptr) KyrGMTessformUtilities::GetCellManifoldFaces(other, live, cellFaces);
      // Without a live body or a cell manifold the neighbour stands alone; otherwise the side
      // receives the faces of its whole manifold, not just the one touching the chamfer.
      if (cellFaces.Size() == 0) cellFaces.Append(other);
      lists[side]->Append(cellFaces);
    }
  }
}

// Finds supports by identity of the surface pointer, so an equal surface held in another object is
// not matched here. Results are appended to the lists, except sharp, which is overwritten. With a
// null face or body the lists are left as they were.
void KyrLogicalChamferRecognizer::GetSupportFacesFromSuppSurf(
    KyrFace* face, KyrSurface* s0, KyrSurface* s1, KyrListPtrKyrFace& p0, KyrListPtrKyrFace& p1,
    KyrListPtrKyrFace& sharp, KyrListPtrKyrFace& smooth, KyrListPtrKyrEdge& t1,
    KyrListPtrKyrEdge& t2) {
  KyrSoftwareConfiguration fallback;
  const int level =
      (configuration_ ? configuration_ : &fallback)->GetOrxLevel("GetSupportFacesFromSuppSurf");
  if (face == nullptr || body_ == nullptr) return;
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(body_);
  KyrListPtrKyrFace neighbours;
  // The older levels take the neighbours from the cells around the face in the body; the newer
  // ones walk the face's border edges and pass its shell to the search for the face across.
  if (level < KyrOrxVersionLevel_ChamferRecognizer_AvoidOtherShellContext) {
    KyrListPtrKyrCell cells, around;
    cells.Append(face);
    KyrGMTessformUtilities::GetCellsNeighbourhood(cells, body_, around);
    KyrGMTessformUtilities::GetFaces(around, neighbours);
  } else {
    KyrShell* shell = KyrTopTools::GetShell(body_, face);
    KyrListPtrKyrEdge edges;
    KyrGMTessformUtilities::GetBorders(face, edges);
    for (KyrEdge* edge : edges)
      if (KyrFace* other = KyrGMTessformUtilities::GetOtherFace(edge, face, body_, shell))
        neighbours.Append(other);
  }
  sharp = neighbours;
  for (KyrFace* neighbour : neighbours) {
    KyrListPtrKyrFace first, second;
    first.Append(face);
    second.Append(neighbour);
    // The value 1 marks a sharp frontier. Any other answer files the neighbour as smooth, and a
    // smooth neighbour is not taken as a support, even if it lies on a support surface.
    if (KyrGMTessformUtilities::GetFrontierContinuity(configuration_, first, second, true,
                                                      nullptr) != 1) {
      smooth.Append(neighbour);
      continue;
    }
    KyrSurface* surface = neighbour->GetSurface();
    KyrListPtrKyrFace cellFaces;
    if (surface == s0 || surface == s1) {
      if (live != nullptr) KyrGMTessformUtilities::GetCellManifoldFaces(neighbour, live, cellFaces);
      if (cellFaces.Size() == 0) cellFaces.Append(neighbour);
      (surface == s0 ? p0 : p1).Append(cellFaces);
    }
  }
  // The edges shared with neighbours that are not supports are the ends of the chamfer, sorted
  // here into two groups by connection.
  if (level >= KyrOrxVersionLevel_ChamferRecognizer_GeoCheckOptimisation) {
    KyrListPtrKyrFace others, alone;
    for (KyrFace* neighbour : neighbours)
      if (p0.Locate(neighbour) == 0 && p1.Locate(neighbour) == 0) others.Append(neighbour);
    alone.Append(face);
    KyrListPtrKyrEdge ends;
    KyrGMTessformUtilities::GetCommonBoundingEdges(alone, others, ends);
    const double tolerance = KyrGetDefaultTolerance().GetResolution();
    for (KyrEdge* edge : ends) {
      // The first edge opens t1, and each later one is compared with the last edge of t1. For
      // edges A, B and C, where B touches A but C does not touch B, t1 becomes A, B and t2 becomes
      // C.
      if (t1.Size() == 0) {
        t1.Append(edge);
        continue;
      }
      KyrVertex* vertex = nullptr;
      int32_t connected = 0;
      KyrGMTessformUtilities::AnalyseConnexity(edge, t1[t1.Size()], vertex, connected, tolerance);
      (connected != 0 ? t1 : t2).Append(edge);
    }
  }
}

// Measures a chord at the vertices of the edges shared with the supports and returns the plain
// mean; vertices whose chord fails are left out of both sum and count, and -1 is returned when
// none is left.
double KyrLogicalChamferRecognizer::ComputeAverageChord(KyrFace* face,
                                                        const KyrListPtrKyrFace supports[2]) {
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  const KyrSurLimits* faceLimits = face ? face->Get2DBoundingBox() : nullptr;
  if (body_ == nullptr || body_->GetFactory() == nullptr || surface == nullptr ||
      faceLimits == nullptr || faceLimits->IsEmpty())
    return -1.0;
  KyrSurLimits surfaceLimits;
  surface->GetLimits(surfaceLimits);
  short orientation = 2;
  KyrTopTools::GetShell(body_, face, &orientation);
  double sum = 0.0;
  int count = 0;
  // Shared by both sides and all edges, so a vertex counts once: edges V1-V2 and V2-V3 give three
  // chords, where otherwise V2 would weigh double. A vertex is entered before its chord is
  // measured, so a failed one is not tried again from another edge.
  std::vector<KyrVertex*> met;
  for (int side = 0; side < 2; ++side) {
    for (KyrFace* support : supports[side]) {
      if (support == nullptr) continue;
      KyrListPtrKyrCell cells;
      TopologicalBasic::GetCommonBorderCells(face, support, 1, cells);
      for (KyrCell* cell : cells) {
        auto* edge = dynamic_cast<KyrEdge*>(cell);
        KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
        if (vqEdge == nullptr) continue;
        KyrCrvParam ends[2];
        KyrPCurve* pcurve = vqEdge->GetGeometryOnFace(face, orientation, nullptr, &ends[0], &ends[1]);
        if (pcurve == nullptr) continue;
        if (auto* line = dynamic_cast<KyrPLine*>(pcurve)) {
          const double du = line->GetEndParam().GetU() - line->GetStartParam().GetU();
          const double dv = line->GetEndParam().GetV() - line->GetStartParam().GetV();
          const double epsilon = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
          const bool uFixed = std::fabs(du) <= epsilon, vFixed = std::fabs(dv) <= epsilon;
          // The chord is taken with the second parameter fixed, so on an edge that itself runs
          // that way it would follow the edge instead of crossing the face. Such an edge is
          // reported and contributes nothing.
          if (vFixed && !uFixed) {
            KyrOrxOutput::GetOut() << "KyrLogicalChamferRecognizer::ComputeAverageChord: the p-curve "
                                   "is not an iso-parametric curve in the second parameter\n";
            continue;
          }
        }
        KyrVertex* vertices[2] = {nullptr, nullptr};
        edge->GetVertices(&vertices[0], &vertices[1]);
        for (int end = 0; end < 2; ++end) {
          if (vertices[end] == nullptr ||
              std::find(met.begin(), met.end(), vertices[end]) != met.end())
            continue;
          met.push_back(vertices[end]);
          const double chord = GetIsoParametricChord(surface, pcurve->EvalParam(ends[end]),
                                                     faceLimits, &surfaceLimits);
          if (chord == -1.0) continue;
          sum += chord;
          ++count;
        }
      }
    }
  }
  return count > 0 ? sum / count : -1.0;
}

// Gives the straight distance between the two ends of the line, not its length along the surface:
// a quarter circle of radius 2 gives about 2.83, not 3.14.
double KyrLogicalChamferRecognizer::GetIsoParametricChord(KyrSurface* surface,
                                                          const KyrSurParam& param,
                                                          const KyrSurLimits* faceLimits,
                                                          const KyrSurLimits* surfaceLimits) {
  if (surface == nullptr || faceLimits == nullptr || surfaceLimits == nullptr ||
      faceLimits->IsEmpty())
    return -1.0;
  // The iso-parametric line of the first kind (the second parameter fixed) through `param`
  // runs in the first parameter over the surface's range (the face's when the surface gives
  // none); its limits are reduced to the face's range kept within the surface's.
  const KyrSurLimits& lineRange = surfaceLimits->IsEmpty() ? *faceLimits : *surfaceLimits;
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  lineRange.GetExtremities(lowU, lowV, highU, highV);
  KyrCrvLimits reduced;
  if (!KyrCrvLimits(KyrCrvParam(lowU), KyrCrvParam(highU))
           .GetEquivalentLimits(*faceLimits, *surfaceLimits, 1, reduced))
    return -1.0;
  lowU = reduced.GetLow().GetParam();
  highU = reduced.GetHigh().GetParam();
  try {
    // Only the second parameter of param matters; its first is replaced by the two ends of the
    // reduced range.
    const KyrMathPoint start = surface->EvalPoint(KyrSurParam(lowU, param.GetV()));
    const KyrMathPoint end = surface->EvalPoint(KyrSurParam(highU, param.GetV()));
    return start.DistanceTo(end);
  } catch (KyrError& error) {
    // This one kind of error must reach the caller. Others are flushed and become -1, so a point
    // that cannot be evaluated costs one chord and not the whole average.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return -1.0;
  }
}
