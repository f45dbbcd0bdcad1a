// Projection of an edge onto a bounding face: the platform's projection of the edge's curve
// onto the face's support surface gives curve solutions (parts of the edge that project onto
// curves of the surface) and point solutions (parts that collapse onto one point); each becomes
// an intersection edge or an intersection vertex of the face with the projection datum that
// leads back to the edge. In the projection kinds, the solutions of a pair (face, edge) can be
// kept in the caller's cache, so that the pair is projected once.

#include <cmath>
#include <utility>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrListTypes.h"
#include "KyrMapX.h"
#include "KyrMassProperties1D.h"
#include "KyrMathBox.h"
#include "KyrMathConstants.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrProjectionCrvSur.h"
#include "KyrProjectionPairCache.h"
#include "KyrProjectionPtSur.h"
#include "KyrProjectionResult.h"
#include "KyrSimCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConnectIVertexOnIE.h"
#include "KyrSubdCoupling.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrWithinResolution.h"

namespace {

// Outside any session there are no parameters. The edge projection accepts null and then runs with
// an unset operation and level 0, while ProjectVertexOnFace raises an internal error.
KyrSubdParameters* SessionParameters() {
  return KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
}

KyrSubdOperation OperationOf(KyrSubdParameters* parameters) {
  return parameters ? parameters->_OperationType : KyrSubdOperationUnset;
}

// Both kinds may use the pair cache and skip the on-surface-only mode; they differ on the distance
// bound and on which point solutions are kept.
bool IsProjectionKind(KyrSubdOperation operation) {
  return operation == KyrSubdOperationProjection || operation == KyrSubdOperationSmartProjection;
}

// The level of the projection steps, read once under the coupling-propagation name.
int ProjectionLevel(KyrSubdParameters* parameters) {
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  // Without a configuration the level is 0. Callers compare this one number with several
  // thresholds, so that each projection behaviour is switched on separately.
  return configuration ? configuration->GetOrxLevel("Orx_Versionning_PoseSur_PropagateCoupling")
                       : 0;
}

// The journal of the session when its first switch asks for reporting, else null.
KyrOrxJournalList* ReportingJournal(KyrSubdParameters* parameters) {
  return parameters && parameters->_Journal && parameters->_JournalMode == 1 ? parameters->_Journal
                                                                             : nullptr;
}

// The factory's tolerance object, its pending errors raised first.
const KyrTolerance& CheckedTolerance(KyrGeoFactory* factory) {
  // A call without a factory reads the default tolerance, and that one is checked for pending
  // errors in the same way.
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  if (tolerance.GetErrorCount() > 0) KyrToleranceError(tolerance);
  return tolerance;
}

// Keeps `box` within the half of the period of `limits` (in U when `inU`, else in V) that holds
// it, within the margin (|w| + 1) t of the split parameter w; a box across the split is kept.
void KeepInHalfPeriod(KyrSurLimits& box, const KyrSurLimits& limits, bool inU, double t) {
  // The two split points are opposite corners at mid-period. With U in 0..10 and V in 0..4 and
  // `inU` true, splitLow is (5, 4) and splitHigh is (5, 0), so the halves are (0, 0)-(5, 4) and
  // (5, 0)-(10, 4).
  const KyrSurParam splitLow = inU ? limits.GetParamAt(0.5, 1.0) : limits.GetParamAt(1.0, 0.5);
  const KyrSurParam splitHigh = inU ? limits.GetParamAt(0.5, 0.0) : limits.GetParamAt(0.0, 0.5);
  const KyrSurLimits lower(limits.GetLow(), splitLow);
  const KyrSurLimits upper(splitHigh, limits.GetHigh());
  // The margin grows with the size of the split parameter. With a split at 5 and t = 0.001 it is
  // 0.006.
  const double lowMargin = (std::fabs(inU ? splitLow.GetU() : splitLow.GetV()) + 1.0) * t;
  const double highMargin = (std::fabs(inU ? splitHigh.GetU() : splitHigh.GetV()) + 1.0) * t;
  // With that margin, a box from 1 to 5.004 counts as lying in the lower half and is cut to 1..5,
  // while a box from 4 to 6 fits neither half and stays whole. The lower half is tried first, so
  // it wins for a box narrow enough to fit both.
  if (lower.IsContaining(box, lowMargin)) {
    box.SetToIntersection(lower);
  } else if (upper.IsContaining(box, highMargin)) {
    box.SetToIntersection(upper);
  }
}

// The parameter box of a projection onto `face`: the face's UV box grown by `margin`, within
// the surface's own limits and, on a closed surface, within the half period that holds it.
KyrSurLimits ProjectionBox(KyrSubdBoundingFace* face, KyrSurface* surface, double margin,
                           KyrGeoFactory* factory) {
  // The result depends on the face's current box on its support, and a face that gives no UV box
  // is an internal error.
  KyrSubdBoundingBox* box = face->CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* uv = box ? box->GetBoxUV() : nullptr;
  if (!uv) KyrSubdBlockThrowInternalError();
  // The growth is applied to a local box built from the face's limits, so the face's own box is
  // not the one inflated.
  KyrSubdBoundingBoxUV grown(uv->GetLimits(), surface);
  if (margin > 0.0) grown.Inflate(margin);
  KyrSurLimits limits = grown.GetLimits();
  KyrSurLimits own;
  surface->GetLimits(own);
  // This cut comes before the half-period steps, whose halves are built from the same own limits.
  // It is needed because the margin can push the box past the edge of the surface.
  if (!own.IsContaining(limits)) limits.SetToIntersection(own);
  const double t = CheckedTolerance(factory).GetParametricMargin();
  // The two directions are handled one after the other, so on a surface closed both ways a small
  // box can be held within one quarter of the parameter domain.
  if (surface->IsClosedU()) KeepInHalfPeriod(limits, own, true, t);
  if (surface->IsClosedV()) KeepInHalfPeriod(limits, own, false, t);
  return limits;
}

// Whether the vertex numbers `first` and `second` of a solution stand among 2 n numbers.
bool IndicesInRange(int first, int second, int n) {
  // Each solution accounts for two numbers. With n = 3 the valid range is 0 to 5, and with n = 0
  // nothing is valid. The starting value -1 used by the caller is refused as well.
  return first >= 0 && second >= 0 && first <= 2 * n - 1 && second <= 2 * n - 1;
}

}  // namespace

// Works in two stages: get the solution list of the pair, from the cache or by running the
// operator, then scan the list to fill `results`. The scan runs on a hit as well as on a miss, so
// the cache holds solutions and not the occurrences made from them.
void KyrSubdBoundingFace::ProjectEdgeWithCache(KyrSubdBoundingEdge* edge,
                                               const KyrMathDirection* direction, double tolerance,
                                               KyrSubdArrayOccurenceP* results,
                                               KyrPairCacheHolder* cache) {
  KyrGeoFactory* factory = GetFactory();
  if (!KyrSubdOccurence::IsLive(edge) || !results || !GetClass() || !factory)
    KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = SessionParameters();
  const KyrSubdOperation operation = OperationOf(parameters);
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int orderingLevel =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_SmartProjection_FaceOrdering")
                    : 0;
  // All three conditions are needed for caching: a high enough ordering level, a holder from the
  // caller and a projection kind. Otherwise the edge is projected directly and nothing is stored.
  if (orderingLevel < KyrOrxVersionLevel_SmartProjection_FaceOrdering || !cache ||
      !IsProjectionKind(operation)) {
    ProjectEdgeOnFace(edge, direction, tolerance, results);
    return;
  }

  void* stored = nullptr;
  KyrProjectionResultList* list = nullptr;
  // The key is the pair (face, edge) alone. Direction and tolerance take no part in the look-up,
  // so a hit gives back solutions computed with the values of the first call; one cache must
  // therefore serve one direction and one tolerance.
  if (*cache && KyrProjectionPairCacheLocate(*cache, this, edge, stored))
    list = static_cast<KyrProjectionResultList*>(stored);
  if (!list) {
    KyrProjectionCrvSur* projection = CreateEdgeProjection(edge, direction, tolerance);
    if (!projection) KyrSubdBlockThrowInternalError();
    KyrProjectionResultList* made = nullptr;
    try {
      projection->Run();
      made = KyrProjectionResultListClean(projection);
      if (!made) KyrSubdBlockThrowInternalError();
      // The cache is created on the first miss, so a caller can pass an empty holder and pays
      // nothing until a list is ready to be stored.
      if (!*cache) MakePairCache(*cache, 16);
      KyrProjectionPairCacheInsert(*cache, this, edge, made);
    } catch (KyrError& error) {
      // Only a completely built list is cached; the operator goes in every case.
      KyrProjectionResultListReset(made);
      projection->Remove();
      // An error of the "not yet built" sort keeps the source it was raised with; other errors are
      // marked with this place before they go on.
      if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource(__FILE__, __LINE__);
      throw;
    } catch (...) {
      KyrProjectionResultListReset(made);
      projection->Remove();
      throw;
    }
    // From here on the list is in the cache and must not be reset; only the operator is removed.
    projection->Remove();
    list = made;
  }
  KyrProjectionResultScan(list, factory, this, edge, direction, results,
                          ReportingJournal(parameters));
}

// Builds and sets up the operator but does not run it. The caller has to call Run and then Remove
// it, on the error paths too. Both the cached and the direct route come through here, so they
// project with the same settings.
KyrProjectionCrvSur* KyrSubdBoundingFace::CreateEdgeProjection(KyrSubdBoundingEdge* edge,
                                                               const KyrMathDirection* direction,
                                                               double tolerance) {
  KyrGeoFactory* factory = GetFactory();
  if (!KyrSubdOccurence::IsLive(edge) || !GetClass() || !factory) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
    KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = SessionParameters();
  const KyrSubdOperation operation = OperationOf(parameters);
  const int level = ProjectionLevel(parameters);
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;

  // The edge's curve between its extremities.
  KyrCurve* curve = edge->HasParametricSupport();
  KyrSurface* surface = RetrieveSurface();
  if (!curve || !surface) KyrSubdBlockThrowInternalError();
  KyrCrvParam low;
  KyrCrvParam high;
  start->GetParamOnCurve(low);
  end->GetParamOnCurve(high);
  // The edge may run against its curve, and the limits need the low value first: a start at 7 and
  // an end at 2 give limits 2..7.
  if (high.GetParam() < low.GetParam()) std::swap(low, high);
  const KyrCrvLimits curveLimits(low, high);

  // The box stays ungrown only for a projection kind below the new-geometry level. In every other
  // case it is widened by the lay-down tolerance, so that images lying just along the border of
  // the face are not cut off.
  const bool grow =
      !(IsProjectionKind(operation) && level < KyrOrxVersionLevel_Projection_NewGeometry);
  const KyrSurLimits box =
      ProjectionBox(this, surface, grow ? KyrSubdGetLayDownTolerance() : 0.0, factory);

  KyrProjectionCrvSur* projection =
      KyrCreateProjection(factory, configuration, curve, &curveLimits, surface, &box, direction, 1);
  if (!projection) KyrSubdBlockThrowInternalError();
  // The operator's modes: images cut to the box and point solutions given, always; a bound on
  // the distance in the projection kind with a tolerance; else, outside the projection kinds,
  // only the part of the edge on the surface (within the tolerance when one is given).
  projection->SetClipToSurfaceLimits();
  projection->SetPointSolutions(1);
  // In the smart projection neither branch is taken, so a tolerance given there sets no bound. The
  // same holds for the plain projection when the tolerance is zero or negative.
  if (tolerance > 0.0 && operation == KyrSubdOperationProjection) {
    projection->SetMaxDistance(tolerance);
  } else if (!IsProjectionKind(operation)) {
    projection->SetOnSurfaceOnly();
    if (tolerance > 0.0 && level >= KyrOrxVersionLevel_NewProjectionCrvSur)
      projection->SetMaxDistance(tolerance);
  }
  // ProjectEdgeOnFace tests the same level before it counts and reads point indices. The two tests
  // must stay in step, or it would read numbers that were never asked for.
  if (level >= KyrOrxVersionLevel_Projection_IndexOnVertex) projection->SetVertexIndices(1);
  return projection;
}

// Runs one operator and reads it in two passes, curve solutions first and point solutions next,
// adding an occurrence to `results` for each solution kept. At the end the occurrences that share
// vertex numbers can be joined. If an error interrupts the passes, what was already added stays in
// `results`.
void KyrSubdBoundingFace::ProjectEdgeOnFace(KyrSubdBoundingEdge* edge,
                                            const KyrMathDirection* direction, double tolerance,
                                            KyrSubdArrayOccurenceP* results) {
  KyrGeoFactory* factory = GetFactory();
  KyrVqCell* faceModel = GetClass();
  if (!KyrSubdOccurence::IsLive(edge) || !results || !faceModel || !factory)
    KyrSubdBlockThrowInternalError();
  KyrVqEdge* model = edge->GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = SessionParameters();
  const KyrSubdOperation operation = OperationOf(parameters);
  const int level = ProjectionLevel(parameters);
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  KyrOrxJournalList* journal = ReportingJournal(parameters);
  KyrGeoFactoryProtected edgeCurveMaker(factory);
  const bool indexOnVertex = level >= KyrOrxVersionLevel_Projection_IndexOnVertex;
  const bool connexion = level >= KyrOrxVersionLevel_Projection_VertexConnexion;

  KyrProjectionCrvSur* projection = CreateEdgeProjection(edge, direction, tolerance);
  if (!projection) KyrSubdBlockThrowInternalError();
  try {
    projection->Run();
    const int curves = projection->GetNumberOfCurves();
    // This is the n of the index range check. Points count only when they carry indices: two
    // curves and one point give n = 3, so vertex numbers 0 to 5. Refused points are counted too,
    // since the numbers belong to all solutions of the operator.
    const int n = curves + (indexOnVertex ? projection->GetNumberOfPoints() : 0);
    std::vector<KyrSubdOccurence*> made;
    std::vector<int32_t> firsts;
    std::vector<int32_t> seconds;
    if (n > 0) {
      made.reserve(n);
      firsts.reserve(n);
      seconds.reserve(n);
    }
    // One index out of range is enough to give up the joining for the whole edge. The flag is
    // never cleared; the occurrences themselves are still made and added to `results`.
    bool unusable = false;
    auto readIndices = [&](int& first, int& second) {
      projection->GetVertexIndices(first, second);
      if (!IndicesInRange(first, second, n)) unusable = true;
    };

    projection->BeginningCurve();
    while (projection->NextCurve()) {
      const double distance = projection->GetDistance();
      KyrPCurve* pcurve = projection->GetPCurve();
      KyrCurve* onEdge = projection->GetCurve();
      if (!pcurve || !onEdge) KyrSubdBlockThrowInternalError();
      KyrCrvParam p1;
      KyrCrvParam p2;
      projection->GetParams(p1, p2);
      // p1 and p2 come in the order of the image, so a decreasing pair, such as 7 then 2, tells
      // that the image runs against the edge's curve and gives -1.
      const short orientation = p1.GetParam() > p2.GetParam() ? -1 : 1;
      // This curve must exist before the two end points, which are created on the image curve and
      // on it together.
      KyrSimCurve* edgeCurve = edgeCurveMaker.CreateSimCurve(pcurve);
      if (!edgeCurve) KyrSubdBlockThrowInternalError();
      // The ends of the image: the solution's map carries the ends of the edge's part there.
      const KyrMapX* mapping = projection->GetMapping();
      if (!mapping) KyrSubdBlockThrowInternalError();
      KyrPointOnEdgeCurve* start = factory->CreatePointOnEdgeCurve(
          pcurve, KyrCrvParam(mapping->Apply(p1.GetParam())), edgeCurve);
      KyrPointOnEdgeCurve* end = factory->CreatePointOnEdgeCurve(
          pcurve, KyrCrvParam(mapping->Apply(p2.GetParam())), edgeCurve);
      if (!start || !end) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionEdge* image =
          KyrSubdCoupling::CreateIntersectionEdge(pcurve, edgeCurve, start, end);
      // Below the connexion level these stay -1 and are stored as such. That is harmless because
      // the final joining requires the same level.
      int first = -1;
      int second = -1;
      if (connexion) readIndices(first, second);
      if (!KyrSubdOccurence::IsLive(image) || !image->GetVqEdge()) KyrSubdBlockThrowInternalError();
      // An edge of a coupling merged curve passes the mark on.
      if (level >= KyrOrxVersionLevel_PoseSur_PropagateCoupling &&
          model->GetJunctionStatus() == 1) {
        // The mark is set on both the occurrence and its topological edge, so it can be read from
        // either.
        image->SetIsCouplingMergedCrv(KyrSubdBooleanTrue);
        image->GetVqEdge()->SetIsCouplingMergedCurve();
      }
      KyrSubdConfusedEdge* datum = edge->CreateProjectionDataViaMapping(
          image, pcurve, edgeCurve, start, end, mapping, direction, orientation);
      if (!KyrSubdOccurence::IsLive(datum)) KyrSubdBlockThrowInternalError();
      datum->SetDistance(distance);
      // The report names the edge and the face as inputs and the new edge as the single output,
      // one entry per curve solution. Point solutions are not reported in this method.
      if (journal) {
        KyrListPtrKyrIOrxObject inputs;
        KyrListPtrKyrIOrxObject outputs;
        inputs.Append(model->GetInterface());
        inputs.Append(faceModel->GetInterface());
        outputs.Append(image->GetVqEdge()->GetInterface());
        journal->Report(KyrOrxJournal::Creation, inputs, outputs);
      }
      // The three arrays run in parallel: entry i of `firsts` and `seconds` belongs to occurrence
      // i of `made`. They must be filled together or not at all.
      if (!unusable) {
        made.push_back(image);
        firsts.push_back(first);
        seconds.push_back(second);
      }
      results->Add(image);
    }

    int accepted = 0;
    // Below this level point solutions are not read at all, and a part of the edge that collapses
    // to a point leaves nothing in `results`.
    if (level >= KyrOrxVersionLevel_Projection_BooleanSoftware) {
      KyrCurve* support = edge->HasParametricSupport();
      const double resolution = factory->GetResolution();
      projection->BeginningPoint();
      while (projection->NextPoint()) {
        const double distance = projection->GetDistance();
        KyrPointOnSurface* point = projection->GetPoint();
        if (!point) KyrSubdBlockThrowInternalError();
        const KyrCrvLimits limits = projection->GetLimits();
        const KyrCrvParam c1 = limits.GetLow();
        const KyrCrvParam c2 = limits.GetHigh();
        // A plain projection keeps every point, and so does a smart one from the partial-solution
        // level. Otherwise a point on a vertex is kept at once, and any other has to pass the test
        // below, which needs at least one curve solution; without one it is refused.
        bool accept = operation == KyrSubdOperationProjection ||
                      (operation == KyrSubdOperationSmartProjection &&
                       level >= KyrOrxVersionLevel_SmartProject_PartialSolution) ||
                      projection->IsOnVertex();
        if (!accept && curves > 0 && support) {
          // Beside curve solutions, a point is kept only for a part of the edge that is not a
          // mere point itself.
          if (level < KyrOrxVersionLevel_Projection_DegDeg) {
            // The older test compares parameters only: the part counts as a mere point when its
            // two ends have equal parameters on the curve.
            accept = !support->IsEqualForCrvParam(c1, c2);
          } else if (KyrWithinResolution::IsBeyond(
                         support->EvalPoint(c1).DistanceTo(support->EvalPoint(c2)), resolution)) {
            // Ends that lie apart already prove that the part has some length, so the costlier
            // length computation is skipped.
            accept = true;
          } else {
            // Coinciding ends do not prove a zero length. A full circle of radius 1 has ends at
            // distance 0 but a length of about 6.28, so its point is kept; a part whose length is
            // within the resolution is refused.
            KyrMassProperties1D mass(
                level >= KyrOrxVersionLevel_Sweep_DeploySoftwareConfigurationV12 ? configuration
                                                                                 : nullptr,
                support);
            accept = KyrWithinResolution::IsBeyond(mass.GetLengthFromParams(c1, c2), resolution);
          }
        }
        KyrSubdIntersectionVertex* vertex = nullptr;
        if (accept) {
          vertex = KyrSubdCoupling::CreateIntersectionVertex(point);
          if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
          // The datum takes a pointer to modifiable limits, and `limits` is const, hence the copy.
          KyrCrvLimits part = limits;
          KyrSubdConfusedEdge* datum =
              edge->CreateDegenerateProjectionResultData(vertex, direction, &part);
          if (!KyrSubdOccurence::IsLive(datum)) KyrSubdBlockThrowInternalError();
          datum->SetDistance(distance);
          results->Add(vertex);
          ++accepted;
        } else {
          // The operator has already produced this point, so a refused one is taken out of the
          // factory here instead of being left there without an owner.
          factory->Remove(point);
        }
        if (indexOnVertex) {
          int first = -1;
          int second = -1;
          // The indices are read for refused points too. A bad number on one of them therefore
          // also stops the joining, though the point itself is never put in `made`.
          readIndices(first, second);
          if (vertex && !unusable) {
            made.push_back(vertex);
            firsts.push_back(first);
            seconds.push_back(second);
          }
        }
      }
    }

    // While the indices are usable this equals the size of `made`. Joining needs at least two
    // occurrences, so a lone image is left as it is.
    const int count = curves + (indexOnVertex ? accepted : 0);
    if (connexion && count > 1 && !unusable)
      KyrSubdConnectIVertexOnIE(static_cast<int>(made.size()), made.data(), firsts.data(),
                                seconds.data());
  } catch (KyrError& error) {
    // The operator is removed on each of the three ways out: an engine error, any other exception,
    // and the normal end.
    projection->Remove();
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource(__FILE__, __LINE__);
    throw;
  } catch (...) {
    projection->Remove();
    throw;
  }
  projection->Remove();
}

// ---- Projection distance of an edge -------------------------------------------------------

namespace {

// The 3D box of `occurrence`'s box on its support (a box in parameters computes it from its
// limits); a missing one is broken.
const KyrMathBox& Box3DOf(KyrSubdOccurence* occurrence) {
  KyrSubdBoundingBox* box = occurrence->CalculateBoxOnSupport();
  KyrSubdBoundingBoxXYZ* xyz = nullptr;
  if (box) {
    // A box in parameters is converted even if it could offer a 3D box directly. A box of another
    // sort gives its 3D box, and its UV box is tried only when it has none.
    KyrSubdBoundingBoxUV* uv = box->CastToBoxUV();
    if (!uv && !box->GetBoxXYZ()) uv = box->GetBoxUV();
    xyz = uv ? uv->ComputeBoxXYZ() : box->GetBoxXYZ();
  }
  if (!xyz) KyrSubdBlockThrowInternalError();
  return xyz->GetBox();
}

// The distance between two 3D boxes, 0 when they meet.
double BoxDistance(const KyrMathBox& a, const KyrMathBox& b) {
  if (a.IsEmpty() || b.IsEmpty()) KyrSubdBlockThrowInternalError();
  double aLow[3];
  double aHigh[3];
  double bLow[3];
  double bHigh[3];
  a.GetLow().GetCoord(aLow[0], aLow[1], aLow[2]);
  a.GetHigh().GetCoord(aHigh[0], aHigh[1], aHigh[2]);
  b.GetLow().GetCoord(bLow[0], bLow[1], bLow[2]);
  b.GetHigh().GetCoord(bHigh[0], bHigh[1], bHigh[2]);
  // Gaps on the separate axes add up as squares. Boxes 3 apart in X, 4 apart in Y and overlapping
  // in Z are at distance 5; an axis where they overlap or touch adds 0.
  double square = 0.0;
  for (int i = 0; i < 3; ++i) {
    double gap = 0.0;
    if (bLow[i] > aHigh[i])
      gap = bLow[i] - aHigh[i];
    else if (aLow[i] > bHigh[i])
      gap = aLow[i] - bHigh[i];
    square += gap * gap;
  }
  return std::sqrt(square);
}

// Destroys the occurrences of `occurrences` from `from` on and hands them to the collector.
void DropFrom(KyrSubdArrayOccurenceP& occurrences, int from) {
  // Entries before `from` are left untouched because the caller has already passed them on. The
  // array is emptied at the end, so that nothing destroyed here stays reachable through it.
  for (int i = from; i < occurrences.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = occurrences[i];
    if (!occurrence) continue;
    occurrence->Destroy(nullptr);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  occurrences.Reset();
}

}  // namespace

// Answers the box distance when the edge is clearly away from the face. Otherwise it projects both
// end vertices, takes for each the distance to its nearest image on the face, and returns the
// largest of these and the box distance. The inside of the edge is not sampled.
double KyrSubdBoundingFace::ComputeProjectionDistance(KyrSubdBoundingEdge* edge,
                                                      const KyrMathDirection* direction) {
  KyrGeoFactory* factory = GetFactory();
  if (!factory || !edge) KyrSubdBlockThrowInternalError();
  const double d = BoxDistance(Box3DOf(edge), Box3DOf(this));
  // With a resolution of 0.001 the threshold is 0.1: boxes 0.5 apart return 0.5 with no projection
  // made. Written as a negation, the test also returns at once for a distance that is not a
  // number.
  if (!(d < 100.0 * GetFactoryResolution())) return d;
  const double r = CheckedTolerance(factory).GetResolution();

  double best = d;
  bool found = false;
  for (KyrSubdBoundingVertex* vertex : {edge->GetStart(), edge->GetEnd()}) {
    // A vertex whose projection succeeds but leaves no point on the face keeps this starting
    // value. If the other vertex does find an image, that value enters the maximum below and the
    // edge comes out as far away.
    double m = r * KyrMathInfinite;
    KyrSubdArrayOccurenceP projected;
    KyrSubdArrayOccurenceP pieces;
    int next = 0;
    try {
      if (!vertex) KyrSubdBlockThrowInternalError();
      ProjectVertexOnFace(vertex, direction, &projected);
      KyrMathPoint at;
      if (KyrError* error = vertex->GetMathPoint(at))
        KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
      for (; next < projected.GetCount();) {
        KyrSubdOccurence* x = projected[next];
        if (!x) KyrSubdBlockThrowInternalError();
        // The index moves on before Relimit receives the occurrence. If Relimit raises an error,
        // the clean-up then starts at the next entry and does not destroy the one already handed
        // over.
        ++next;
        Relimit(&x, &pieces);
        while (pieces.GetCount() > 0) {
          KyrSubdOccurence* y = pieces[0];
          if (!KyrSubdOccurence::IsLive(y)) KyrSubdBlockThrowInternalError();
          // Only pieces of dimension 0 are measured; others are just discarded with the rest.
          if (y->GetDimension() == 0) {
            KyrMathPoint point;
            if (KyrError* error = static_cast<KyrSubdVertex*>(y)->GetMathPoint(point))
              KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
            const double distance = point.DistanceTo(at);
            if (distance < m) {
              found = true;
              m = distance;
            }
          }
          // The piece leaves the array before it is destroyed, so a later error cannot make the
          // clean-up destroy it a second time. An error while measuring comes earlier, when the
          // piece is still in the array and is dropped from there.
          pieces.RemoveByIndex(0);
          y->Destroy(nullptr);
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(y);
        }
      }
    } catch (KyrInternalError&) {
      // The engine's own faults and the steps not built yet are not a failed projection.
      throw;
    } catch (KyrError& error) {
      // This vertex's projection failed: what it left goes, and only the other vertex counts.
      DropFrom(projected, next);
      DropFrom(pieces, 0);
      // The error is consumed here, and the `continue` that follows skips the maximum, so the
      // starting value of `m` does not count for a failed vertex.
      error.Flush();
      continue;
    }
    // The nearest image counts for each vertex, and the worst vertex for the edge: with d = 0, a
    // start at 0.002 and an end at 0.005 give 0.005.
    if (m > best) best = m;
  }
  // When neither vertex has an image on the face, the box distance is the only measure left.
  return found ? best : d;
}

// Adds one intersection vertex per solution and, unlike the edge projection, attaches no datum
// leading back to the source. Solutions are held to the parameter box only, not to the outline of
// the face, which is why ComputeProjectionDistance passes them through Relimit.
void KyrSubdBoundingFace::ProjectVertexOnFace(KyrSubdVertex* vertex,
                                              const KyrMathDirection* direction,
                                              KyrSubdArrayOccurenceP* results) {
  if (!KyrSubdOccurence::IsLive(vertex) || !results || !GetClass())
    KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = SessionParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  KyrSurface* surface = RetrieveSurface();
  if (!factory || !surface) KyrSubdBlockThrowInternalError();
  // The box is always grown here, whatever the operation and the level.
  const KyrSurLimits box = ProjectionBox(this, surface, KyrSubdGetLayDownTolerance(), factory);
  KyrPointOnEdgeCurve* point = vertex->RetrievePOEC();
  if (!point) KyrSubdBlockThrowInternalError();
  KyrProjectionPtSur* projection = KyrCreateProjection(factory, parameters->_SoftwareConfiguration,
                                                       point, surface, direction, 1);
  if (!projection) KyrSubdBlockThrowInternalError();
  try {
    // The limits must be set before Run; the edge operator receives its box at creation instead.
    projection->SetLimits(box);
    projection->Run();
    projection->Beginning();
    while (projection->Next()) {
      KyrPoint* onSurface = projection->GetPoint();
      if (!onSurface) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionVertex* made = KyrSubdCoupling::CreateIntersectionVertex(onSurface);
      if (!KyrSubdOccurence::IsLive(made)) KyrSubdBlockThrowInternalError();
      results->Add(made);
    }
  } catch (KyrError& error) {
    projection->Remove();
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource(__FILE__, __LINE__);
    throw;
  } catch (...) {
    projection->Remove();
    throw;
  }
  projection->Remove();
}

// Gives the distance only: no image of the edge is created, and the last argument has no effect on
// the answer.
double KyrSubdBoundingFace::ProjectEdge(KyrSubdBoundingEdge* edge,
                                        const KyrMathDirection* direction, double) {
  return ComputeProjectionDistance(edge, direction);
}
