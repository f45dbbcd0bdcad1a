// The support faces of a fillet face: the neighbours that lie on the supports its fillet
// surface names, found by surface identity first and then by geometry.

#include <cmath>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCompareGeometryOpe.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrDistanceMinPtSur.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFilletSurface.h"
#include "KyrFilletSurfaceTypeRecognizer.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopSharpness.h"
#include "KyrVqEdge.h"
#include "live/KyrLiveBody.h"

namespace {

// Read as a 32-bit long this value is negative, as a 64-bit long positive, so a test for success
// has to compare with 0 and not look at the sign.
constexpr long kFail = static_cast<long>(0x80004005);
constexpr unsigned kOffsetType = 0x6080004;
constexpr unsigned kCylinderType = 0x6051005;
constexpr unsigned kSphereType = 0x6052005;
constexpr unsigned kConeType = 0x6053005;
constexpr unsigned kTorusType = 0x6054005;
constexpr unsigned kCircularFirstParameterType = 0x60F0004;
constexpr int kDefeaturing = 6;

// Null goes in and null comes out, so callers may pass a support that was not found. The type test
// comes first and the cast second; a surface that fails either one counts as not being an offset.
KyrOffsetSurface* AsOffset(KyrSurface* surface) {
  if (!surface || !surface->IsATypeOf(kOffsetType)) return nullptr;
  return dynamic_cast<KyrOffsetSurface*>(surface);
}

// The support surfaces of `fillet` in `support`, the third only when `triTangent`; false when
// there are none to look for: neither of the first two, nor a third that the robust tri-tangent
// recognition (a defeaturing application from its level on) takes alone.
bool FindSupports(KyrFilletSurface* fillet, bool triTangent, bool defeaturing, int level,
                  KyrSurface* support[3]) {
  // This matters only when the first two supports are both null: the third support alone is then
  // enough for a tri-tangent face in a defeaturing application at this level or above.
  const bool robust3 =
      defeaturing && level >= KyrOrxVersionLevel_FilletRecog_LogicalTritangentRobustness3;
  support[0] = fillet->GetSupport(0);
  support[1] = fillet->GetSupport(1);
  support[2] = triTangent ? fillet->GetSupport(2) : nullptr;
  // A true result promises one usable support, not all of them. With support 0 null and support 1
  // set the answer is true, so callers still have to allow for null entries.
  return support[0] || support[1] || (triTangent && support[2] && robust3);
}

// The faces around `face` in `body`, in the order found.
KyrListPtrKyrFace NeighbourFaces(KyrFace* face, KyrBody* body) {
  // The face is the only seed cell; the cells found around it are then reduced to faces, which is
  // the order both support methods walk in.
  KyrListPtrKyrCell cells, around;
  cells.Append(face);
  KyrGMTessformUtilities::GetCellsNeighbourhood(cells, body, around);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(around, faces);
  return faces;
}

// Appends `face` with every face of its cell manifold (the face alone when it has none).
void AppendWithCellManifold(KyrFace* face, KyrLiveBody* liveBody, KyrListPtrKyrFace& list) {
  // The list starts with the face itself, so the face is appended even when the manifold query
  // adds nothing. No test is made here for faces that the target list already holds.
  KyrListPtrKyrFace faces;
  faces.Append(face);
  KyrGMTessformUtilities::GetCellManifoldFaces(face, liveBody, faces);
  list.Append(faces);
}

// The identity test run in an error frame: a platform error counts as "not the same"; an owed
// member is never hidden.
bool IsSameGeometryGuarded(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                           KyrSurface* first, KyrSurface* second, bool& failed) {
  // The flag latches. Once one comparison has raised an error, later calls sharing the flag answer
  // false without running, so a chain of comparisons joined by || stops doing work after its first
  // error.
  if (failed) return false;
  try {
    return KyrIsSameGeometry(factory, configuration, first, second);
  } catch (KyrError& error) {
    // This test has to come before the flush: a not-yet-built error is passed on unchanged to the
    // caller, while other platform errors are cleared and turned into a plain false.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    failed = true;
    return false;
  }
}

// The minimum distance from `point` to `surface` within its limits; false when the operator
// cannot be made or run.
bool DistanceTo(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                const KyrMathPoint& point, KyrSurface* surface, double& distance) {
  // The surface's own limits bound the search, so the distance is to the limited surface and not
  // to its extension. On failure the output distance keeps the value it had.
  KyrSurLimits limits;
  surface->GetLimits(limits);
  KyrDistanceMinPtSur* op =
      KyrCreateDistanceMinLim(factory, configuration, point, surface, limits, 1, 0, 0);
  if (!op) return false;
  // The distance has to be read before the operator is removed, and the removal happens whether or
  // not the run succeeded.
  const bool ran = op->Run() == 0;
  if (ran) distance = op->GetDistance();
  op->Remove();
  return ran;
}

}  // namespace

// Side 0 collects faces for support 0, side 1 those for supports 1 and 2. Surface identity is
// tried first; the geometric pass then serves a side that is still empty. The lists are appended
// to and not cleared, so faces present on entry count as already found. A return of 0 does not
// promise that either side was filled, and a failure in the geometric pass can leave faces from
// earlier steps in the lists.
long KyrFilletSurfaceTypeRecognizer::ComputeSupportFaces(KyrFace* face, KyrFilletSurface* fillet,
                                                         bool triTangent,
                                                         KyrListPtrKyrFace supports[2]) {
  const int level = Level();
  KyrLiveBody* liveBody = body_ ? KyrLiveBody::GetLiveBody(body_) : nullptr;
  KyrGeoFactory* factory = body_ ? body_->GetFactory() : nullptr;
  if (!body_ || !liveBody || !factory) return kFail;

  KyrSurface* support[3] = {nullptr, nullptr, nullptr};
  // Having nothing to look for is a success with the lists left as they were, not a failure.
  if (!FindSupports(fillet, triTangent, declarativeApplication_ == kDefeaturing, level, support))
    return 0;
  const KyrListPtrKyrFace neighbours = NeighbourFaces(face, body_);

  // Direct pass: the neighbours lying on the support surfaces themselves.
  for (KyrFace* neighbour : neighbours) {
    KyrSurface* surface = neighbour ? neighbour->GetSurface() : nullptr;
    if (!surface) continue;
    // The surface is known to be non-null here, so a null support cannot match. If supports 0 and
    // 1 are the same surface, the neighbour goes to side 0, because the second test is an else
    // branch.
    if (surface == support[0]) {
      AppendWithCellManifold(neighbour, liveBody, supports[0]);
    } else if (surface == support[1] || (support[2] && surface == support[2])) {
      AppendWithCellManifold(neighbour, liveBody, supports[1]);
    }
  }
  // When identity settled both sides the canonical surface is never asked for, so a fillet without
  // one fails only if a side is still missing.
  if (supports[0].Size() > 0 && supports[1].Size() > 0) return 0;

  // Geometric pass for a side still empty.
  KyrSurface* canonical = fillet->GetCanonicalSurface();
  if (!canonical) return kFail;
  // Direction 1 means that u runs along the fillet and v across it, direction 2 the reverse. For
  // another kind of canonical surface it stays 0; neither edge test below can then pass, and a
  // neighbour is accepted by surface comparison alone.
  int direction = 0;
  if (canonical->IsATypeOf(kTorusType) || canonical->IsATypeOf(kCircularFirstParameterType)) {
    direction = 1;
  } else if (canonical->IsATypeOf(kCylinderType) || canonical->IsATypeOf(kSphereType) ||
             canonical->IsATypeOf(kConeType)) {
    direction = 2;
  }
  // These are the face's two borders across the fillet: the v range for direction 1, the u range
  // for direction 2. An edge shared with a support is expected to run along one of them.
  double lo = 0.0, hi = 0.0;
  if (const KyrSurLimits* box = face->Get2DBoundingBox()) {
    double uMin = 0.0, vMin = 0.0, uMax = 0.0, vMax = 0.0;
    box->GetExtremities(uMin, vMin, uMax, vMax);
    lo = direction == 1 ? vMin : uMin;
    hi = direction == 1 ? vMax : uMax;
  }
  const double resolution = tolerance_->GetResolution();
  // tolA limits how far an edge may stray from an isoparametric line and from a border; tolB is
  // the extent it must exceed along the fillet. With a resolution of 0.001, tolA is 0.01 below
  // this level and 0.001 from it on, while tolB is 0.01 in both cases.
  const double tolA = level < KyrOrxVersionLevel_FilletRecog_LogicalRecogSupportTol
                          ? 10.0 * resolution
                          : resolution;
  const double tolB = 10.0 * resolution;

  KyrListPtrKyrFace single;
  single.Append(face);
  const int lastSupport = triTangent ? 2 : 1;
  for (int k = 0; k <= lastSupport; ++k) {
    // Supports 1 and 2 share side 1. Since k rises, a face found for support 1 makes the loop skip
    // support 2.
    const int j = k < 1 ? k : 1;
    if (!support[k] || supports[j].Size() > 0) continue;
    // For k = 0 the opposite support is number 1; for k = 1 or 2 it is number 0. It may be null,
    // in which case the side check further down is left out.
    const int otherIndex = 1 - (k < 1 ? k : 1);
    KyrSurface* other = support[otherIndex];
    for (KyrFace* neighbour : neighbours) {
      // A face already given to the opposite side is not taken again. Side 0 is handled first, so
      // it has first claim on a neighbour that would suit both.
      if (!neighbour || supports[1 - j].Locate(neighbour)) continue;
      KyrListPtrKyrFace pair;
      pair.Append(neighbour);
      // A support must join the fillet smoothly, so a neighbour across a sharp edge is dropped
      // before the geometric comparison and the edge tests are run.
      if (KyrGMTessformUtilities::GetFrontierContinuity(configuration_, single, pair, false,
                                                        nullptr) != KyrTopSharpness::kSmooth) {
        continue;
      }
      // This comparison runs without the guard used for offsets, so an error it raises leaves the
      // method.
      bool accepted = KyrIsSameGeometry(factory, configuration_, neighbour->GetSurface(), support[k]);
      if (!accepted) {
        KyrListPtrKyrEdge shared;
        KyrGMTessformUtilities::GetCommonEdges(*face, *neighbour, shared);
        for (KyrEdge* edge : shared) {
          KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
          if (!vq) continue;
          KyrCrvParam start, end;
          // The edge is read as a curve in the parameters of the fillet face, because the tests
          // below compare it with that face's own box. Start and end bound the part of the curve
          // that counts.
          KyrPCurve* pcurve = vq->GetGeometryOnFace(face, 2, nullptr, &start, &end);
          if (!pcurve) continue;
          KyrSurLimits covered;
          pcurve->GetSurLimits(KyrCrvLimits(start, end), covered);
          double ua = 0.0, va = 0.0, ub = 0.0, vb = 0.0;
          covered.GetExtremities(ua, va, ub, vb);
          const double du = std::fabs(ua - ub);
          const double dv = std::fabs(va - vb);
          bool edgeAccepts = false;
          // The edge must be flat across the fillet, long along it, and lie on a border. For
          // direction 2 with a u range of 0 to 1.5, an edge with u fixed at 1.5 and v from 0 to 8
          // passes; one at u = 0.7 is rejected, and so is a cross edge with v fixed.
          if (du <= tolA && dv > tolB && direction == 2) {
            const double mid = 0.5 * (ua + ub);
            edgeAccepts = std::fabs(mid - lo) <= tolA || std::fabs(mid - hi) <= tolA;
          } else if (dv <= tolA && du > tolB && direction == 1) {
            const double mid = 0.5 * (va + vb);
            edgeAccepts = std::fabs(mid - lo) <= tolA || std::fabs(mid - hi) <= tolA;
          }
          if (!edgeAccepts) continue;
          // The side check: the edge's middle must lie nearer to this support than to the other.
          if (!triTangent && other && supports[1 - j].Size() == 0) {
            KyrCrvParam middle;
            middle.SetParam(0.5, start, end);
            const KyrMathPoint point = pcurve->EvalPoint(middle);
            double d1 = 0.0, d2 = 0.0;
            // A distance that cannot be measured fails the whole method, not just this edge.
            if (!DistanceTo(factory, configuration_, point, support[k], d1) ||
                !DistanceTo(factory, configuration_, point, other, d2)) {
              return kFail;
            }
            // The comparison is strict: distances 0.0 to this support and 4.0 to the other accept
            // the edge, while equal distances reject it.
            if (!(d2 > d1)) continue;
          }
          // One accepted edge is enough for the neighbour, so the remaining shared edges are not
          // examined.
          accepted = true;
          break;
        }
      }
      if (accepted) AppendWithCellManifold(neighbour, liveBody, supports[j]);
    }
  }
  return 0;
}

// Neighbour and support may each lie on an offset, so both are also compared through their
// reference surfaces. Below the SHM level a fixed order of tests picks the match; from it on, four
// pairings are tried for each support. The sides are filled as in ComputeSupportFaces: support 0
// to side 0, supports 1 and 2 to side 1.
long KyrFilletSurfaceTypeRecognizer::ComputeOffsetSupportFaces(KyrFace* face,
                                                               KyrFilletSurface* fillet,
                                                               KyrOffsetSurface* /*offset*/,
                                                               bool triTangent,
                                                               KyrListPtrKyrFace supports[2]) {
  const int level = Level();
  KyrLiveBody* liveBody = body_ ? KyrLiveBody::GetLiveBody(body_) : nullptr;
  KyrGeoFactory* factory = body_ ? body_->GetFactory() : nullptr;
  if (!body_ || !liveBody || !factory) return kFail;

  KyrSurface* support[3] = {nullptr, nullptr, nullptr};
  if (!FindSupports(fillet, triTangent, declarativeApplication_ == kDefeaturing, level, support))
    return 0;
  const KyrListPtrKyrFace neighbours = NeighbourFaces(face, body_);
  const int lastSupport = triTangent ? 2 : 1;

  if (level < KyrOrxVersionLevel_LogicalRecog_SHM) {
    for (KyrFace* neighbour : neighbours) {
      KyrSurface* surface = neighbour ? neighbour->GetSurface() : nullptr;
      if (!surface) continue;
      KyrOffsetSurface* onOffset = AsOffset(surface);
      // A neighbour that is not on an offset matches when a support is an offset of its very
      // surface. This is a pointer comparison, with no geometric test behind it.
      if (!onOffset) {
        for (int k = 0; k <= lastSupport; ++k) {
          KyrOffsetSurface* supportOffset = AsOffset(support[k]);
          if (supportOffset && supportOffset->GetReferenceSurface() == surface) {
            AppendWithCellManifold(neighbour, liveBody, supports[k < 1 ? k : 1]);
          }
        }
        continue;
      }
      KyrSurface* reference = onOffset->GetReferenceSurface();
      if (!reference) continue;
      bool failed = false;
      const bool eq0 = reference == support[0];
      const bool eq1 = reference == support[1];
      // The geometric comparison runs only where pointers did not settle the matter. Both
      // comparisons share one flag, so an error against support 0 also makes the answer for
      // support 1 false.
      const bool same0 =
          !eq0 && IsSameGeometryGuarded(factory, configuration_, reference, support[0], failed);
      const bool same1 = !eq0 && !same0 && !eq1 &&
                         IsSameGeometryGuarded(factory, configuration_, reference, support[1],
                                               failed);
      if (eq0 || same0) {
        AppendWithCellManifold(neighbour, liveBody, supports[0]);
      } else if (eq1 || same1) {
        AppendWithCellManifold(neighbour, liveBody, supports[1]);
      } else if (support[2] && reference == support[2]) {
        AppendWithCellManifold(neighbour, liveBody, supports[1]);
      } else {
        KyrOffsetSurface* offset0 = AsOffset(support[0]);
        KyrOffsetSurface* offset1 = AsOffset(support[1]);
        KyrOffsetSurface* offset2 = AsOffset(support[2]);
        KyrSurface* r0 = offset0 ? offset0->GetReferenceSurface() : nullptr;
        KyrSurface* r1 = offset1 ? offset1->GetReferenceSurface() : nullptr;
        // When the third support is an offset its reference replaces that of the second, so the r1
        // tests below compare with the third.
        if (offset2) r1 = offset2->GetReferenceSurface();
        // This catches an offset of an offset: the neighbour's surface is itself an offset, and
        // the support is built on that surface.
        if (r0 && surface == r0) {
          AppendWithCellManifold(neighbour, liveBody, supports[0]);
        } else if (r1 && surface == r1) {
          AppendWithCellManifold(neighbour, liveBody, supports[1]);
        } else if (level >= KyrOrxVersionLevel_GMTessform_OffsetSupportReference) {
          // Here the neighbour and the support are two offsets of one base surface. With the
          // neighbour at offset 2 from S and support 0 at offset 5 from S, both references are S
          // and the neighbour goes to side 0.
          if (r0 && reference == r0) {
            AppendWithCellManifold(neighbour, liveBody, supports[0]);
          } else if (r1 && reference == r1) {
            AppendWithCellManifold(neighbour, liveBody, supports[1]);
          }
        }
      }
    }
    return 0;
  }

  for (KyrFace* neighbour : neighbours) {
    KyrSurface* surface = neighbour ? neighbour->GetSurface() : nullptr;
    if (!surface) continue;
    KyrOffsetSurface* onOffset = AsOffset(surface);
    // From here on a stands for the neighbour's base surface and b for the support's. A surface
    // that is not an offset is its own base, so one set of tests covers the mixed cases.
    KyrSurface* a = onOffset ? onOffset->GetReferenceSurface() : surface;
    if (!a) continue;
    for (int k = 0; k <= lastSupport; ++k) {
      if (!support[k]) continue;
      KyrOffsetSurface* supportOffset = AsOffset(support[k]);
      KyrSurface* b = supportOffset ? supportOffset->GetReferenceSurface() : support[k];
      if (!b) continue;
      // Pointer tests come first because they settle a match without a geometric comparison. Two
      // offsets of one surface S already match here through b == a.
      bool matches = b == a || b == surface || support[k] == a || support[k] == surface;
      if (!matches) {
        // The flag is fresh for each support: an error ends the comparisons for this pair only,
        // and the next support gets its own chance.
        bool failed = false;
        matches = IsSameGeometryGuarded(factory, configuration_, a, b, failed) ||
                  IsSameGeometryGuarded(factory, configuration_, a, support[k], failed) ||
                  IsSameGeometryGuarded(factory, configuration_, surface, b, failed) ||
                  IsSameGeometryGuarded(factory, configuration_, surface, support[k], failed);
      }
      // The loop goes on after a match, so a neighbour that fits supports 0 and 1 is entered on
      // both sides.
      if (matches) AppendWithCellManifold(neighbour, liveBody, supports[k < 1 ? k : 1]);
    }
  }
  return 0;
}
