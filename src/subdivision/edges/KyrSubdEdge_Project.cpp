// Projection of engine edges onto faces: the image of an edge on a face's surface becomes an
// intersection edge of that face, and the cutting vertices of the source are carried onto it.

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrCrossingInterEdgeCrvSur.h"
#include "KyrCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrMathTransformation1D.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrMathTransformation2D.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrProjectionCrvSur.h"
#include "KyrSimCurve.h"
#include "KyrSurface.h"
#include "KyrSimplifyManager.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrMathDirection.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrSubdGraphLevels.h"
#include "KyrEdgeCurve.h"
#include "KyrNotYetBuilt.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrProjectionReportEdgeCrvSur.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayPCurveP.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayMapXP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCuttingVertex.h"
#include "KyrImageAcrossSeams.h"
#include "KyrPLine.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrVqBody.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSurLimits.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"

namespace {

constexpr int kUnsetPosition = 4;
// The three words of a projected edge: sign 5 (unknown), status -1 (not redressed), crossing 5
// (unknown). The status takes 1, -1 or 2 only; a pair whose sides disagree on it cannot be
// redressed.
constexpr int kProjectedStatus = KyrSubdIntersectionEdge::kNonRedressed;
constexpr int kProjectedSign = 5;
constexpr int kProjectedCrossing = 5;

KyrSoftwareConfiguration* SessionConfiguration() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return nullptr;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? parameters->_SoftwareConfiguration : nullptr;
}

// A projected intersection edge on `curve` from `start` to `end`: sign and crossing unknown,
// not redressed, side positions UNSET, no partner, `orientation` against the class.
KyrSubdIntersectionEdge* MakeProjectedEdge(KyrCurve* curve, KyrPointOnEdgeCurve* start,
                                           KyrPointOnEdgeCurve* end, KyrSubdBoolean orientation) {
  auto* edge = new KyrSubdIntersectionEdge(curve, start, end);
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  edge->SetTopoStatus(kProjectedSign, kProjectedStatus, kProjectedCrossing);
  edge->SetSidePositions(kUnsetPosition, kUnsetPosition, kUnsetPosition, kUnsetPosition);
  edge->SetInter(nullptr);
  edge->SetOriVsClass(orientation);
  return edge;
}

// The parameter box of a projection onto `face`: the UV part of `box` (the face's box on its
// support when null) grown by `margin` on every side, cut down to `surface`'s own limits. Below
// Whether some loop of `face` holds an edge (a domain other than a loop counts as holding one).
bool HoldsAnEdge(KyrSubdFace* face) {
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop || loop->GetFirstEdge()) return true;
  }
  return false;
}

// the level the face's own box grows in place; from it a copy grows and the face's box stays.
// A face whose loops hold no edge yet (a confused face whose loops are being copied onto it)
// bounds nothing so far: the projection runs over the whole surface.
KyrSurLimits ProjectionDomain(KyrSubdFace* face, KyrSubdBoundingBox* box, KyrSurface* surface,
                              int level, double margin) {
  if (!box && !HoldsAnEdge(face)) {
    KyrSurLimits own;
    surface->GetLimits(own);
    return own;
  }
  if (!box) box = face->CalculateBoxOnSupport();
  if (!box) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingBoxUV* uv = box->GetBoxUV();
  if (!uv) KyrSubdBlockThrowInternalError();
  KyrSurLimits domain;
  if (level < KyrOrxVersionLevel_Boolean_DontIncreaseBoxUVinModel) {
    uv->Inflate(margin);
    domain = uv->GetLimits();
  } else {
    KyrSubdBoundingBoxUV grown(uv->GetLimits(), surface);
    grown.Inflate(margin);
    domain = grown.GetLimits();
  }
  KyrSurLimits own;
  surface->GetLimits(own);
  if (!own.IsContaining(domain)) domain.SetToIntersection(own);
  return domain;
}

}  // namespace

// The target projects itself onto this edge; the box is not passed on.
void KyrSubdEdge::ProjectXYZ(KyrSubdOccurence* target, KyrSubdBoundingBox*, KyrSubdBoolean first,
                             KyrSubdBoolean second, KyrSubdArrayOccurenceP& results) {
  if (!IsLive(target)) KyrSubdBlockThrowInternalError();
  target->IsProjectedXYZOnParametricEdge(this, first, second, results);
}

// The edge's image on the face's surface becomes a projected intersection edge of the face, on
// an edge curve that merges the edge's own curve with the image; the class moves onto that curve.
// An edge already on the face's surface is copied without projecting.
void KyrSubdEdge::IsProjectedXYZOnFace(KyrSubdFace* face, KyrSubdBoundingBox* box,
                                       KyrSubdBoolean strict, KyrSubdArrayOccurenceP& results,
                                       KyrSubdArrayIntersectionVertexP* cuttings,
                                       KyrSubdBoolean required) {
  if (!IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = SessionConfiguration();
  if (!configuration) KyrSubdBlockThrowInternalError();
  const int level =
      configuration->GetOrxLevel("Orx_Versionning_Projection_CreateProjectionWithConfig");
  if (!GetFactory()) KyrSubdBlockThrowInternalError();
  KyrVqEdge* model = GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError();
  const double layDown = KyrSubdGetLayDownTolerance();
  KyrPCurve* pcurve = RetrievePCurve();
  KyrCurve* modelCurve = model->GetCurve();
  if (!pcurve || !modelCurve) KyrSubdBlockThrowInternalError();
  KyrSurface* surface = pcurve->GetSurface();
  KyrSurface* faceSurface = face->RetrieveSurface();
  if (!surface || !faceSurface) KyrSubdBlockThrowInternalError();

  if (surface == faceSurface) {
    // The edge already lies on the face: its own p-curve is the projection.
    if (!CalculateBoxOnSupport()) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* start = GetStart();
    KyrSubdBoundingVertex* end = GetEnd();
    KyrPointOnEdgeCurve* first = start ? start->GetPOEC() : nullptr;
    KyrPointOnEdgeCurve* second = end ? end->GetPOEC() : nullptr;
    if (!first || !second) KyrSubdBlockThrowInternalError();
    results.Add(MakeProjectedEdge(pcurve, first, second, GetOriVsClass()));
    return;
  }
  if (!IsLive(GetStart()) || !IsLive(GetEnd())) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* p0Point = GetStart()->GetPOEC();
  KyrPointOnEdgeCurve* p1Point = GetEnd()->GetPOEC();
  if (!p0Point || !p1Point) KyrSubdBlockThrowInternalError();
  KyrCrvParam p0, p1;
  if (!p0Point->GetParam(pcurve, p0) || !p1Point->GetParam(pcurve, p1))
    KyrSubdBlockThrowInternalError();
  auto* edgeCurve = dynamic_cast<KyrEdgeCurve*>(modelCurve);
  if (!edgeCurve) KyrSubdBlockThrowInternalError();
  int sense = 1;
  bool mixed = false;
  KyrPCurve* image = nullptr;
  double q0 = 0, q1 = 0;
  // The map of the p-curve's parameter onto the image's, in the mapped case.
  KyrMathTransformation1D onImage(1.0, 0.0);
  // The merged curve and its two points when the crossing of the edge curve with the surface
  // gives them whole.
  KyrEdgeCurve* crossed = nullptr;
  KyrPointOnEdgeCurve* crossedStart = nullptr;
  KyrPointOnEdgeCurve* crossedEnd = nullptr;

  // A confused face reads its surface's parameters through its map from the other support:
  // the image of the p-curve under that map is the projection.
  if (KyrMathTransformation2D* uv = face->GetTransformation2D()) {
    // The face's map reads its own surface's parameters on the other support (the identical
    // surfaces' convention); the image of the edge's surface needs the map the other way.
    KyrMathTransformation2D toFace;
    if (!uv->Inverse(toFace)) KyrSubdBlockThrowInternalError();
    auto* line = dynamic_cast<KyrPLine*>(pcurve);
    std::vector<double> across;
    // A p-line whose image runs across a seam of the face's surface has no one image there, as
    // a projection in several pieces: with a cuttings array the edge is cut where its image
    // crosses the seam (a new vertex at each crossing), and nothing is projected.
    if (line)
      KyrImageSeamCrossings(&toFace, line->EvalParam(p0), line->EvalParam(p1), *faceSurface,
                            across);
    if (!across.empty()) {
      if (!cuttings) {
        if (strict == KyrSubdBooleanTrue && required == KyrSubdBooleanTrue)
          KyrSubdBlockThrowInternalError();
        return;
      }
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
      for (const double f : across) {
        const KyrCrvParam at(p0.GetParam() + f * (p1.GetParam() - p0.GetParam()));
        cuttings->Add(KyrSubdDepositCuttingVertex(this, GetFactory(), body, line->EvalPoint(at)));
      }
      return;
    }
    // A p-line whose own segment runs across the seam there while the edge's part of it does
    // not (a piece of an edge cut at that seam) is mapped through a p-line of that part alone,
    // whose parameter s is (t - p0) / (p1 - p0); it is removed once the manager is gone.
    KyrPCurve* mappedSource = pcurve;
    if (line && p1.GetParam() != p0.GetParam()) {
      KyrImageSeamCrossings(&toFace, line->GetStartParam(), line->GetEndParam(), *faceSurface,
                            across);
      if (!across.empty()) {
        mappedSource =
            GetFactory()->CreatePLine(surface, line->EvalParam(p0), line->EvalParam(p1));
        if (!mappedSource) KyrSubdBlockThrowInternalError();
      }
    }
    struct RemovePart {
      KyrPCurve* part;
      KyrPCurve* own;
      KyrGeoFactory* factory;
      ~RemovePart() {
        if (part != own) factory->Remove(part);
      }
    } removePart{mappedSource, pcurve, GetFactory()};
    KyrSimplifyManager manager(
        level >= KyrOrxVersionLevel_Sweep_DeploySoftwareConfigurationV12 ? configuration : nullptr);
    manager.SetTargetFactory(GetFactory());
    manager.Add(static_cast<KyrOrxObject*>(mappedSource), static_cast<KyrOrxObject*>(nullptr));
    manager.Add(static_cast<KyrOrxObject*>(surface), static_cast<KyrOrxObject*>(faceSurface));
    manager.SetTransfoUV(surface, toFace);
    manager.Run();
    image = dynamic_cast<KyrPCurve*>(manager.ReadImage(static_cast<KyrOrxObject*>(mappedSource)));
    if (image) {
      if (const KyrMathTransformation1D* w = manager.RetrieveTransfoW(mappedSource))
        onImage = KyrMathTransformation1D(w->GetCoef(0), w->GetCoef(1));
      if (mappedSource != pcurve) {
        // t reaches the image through s = (t - p0) / (p1 - p0).
        const double a = 1.0 / (p1.GetParam() - p0.GetParam()), b = -p0.GetParam() * a;
        onImage = KyrMathTransformation1D(onImage.GetCoef(0) * a,
                                          onImage.GetCoef(0) * b + onImage.GetCoef(1));
      }
      q0 = onImage.Apply(p0.GetParam());
      q1 = onImage.Apply(p1.GetParam());
      if (q0 > q1) sense = -1;
    }
  }
  const bool mapped = image != nullptr;
  if (!image) {
    // The projection proper, within the face's parameter box grown by the lay-down tolerance.
    const KyrSurLimits domain = ProjectionDomain(face, box, faceSurface, level, layDown);
    const KyrCrvLimits limits(p0, p1);
    KyrGeoFactory* factory = GetFactory();
    KyrProjectionCrvSur* projection = nullptr;
    KyrCrossingInterEdgeCrvSur* crossing = nullptr;
    bool nothing = false;
    bool cut = false;
    auto release = [&] {
      if (crossing) crossing->Remove();
      if (projection) projection->Remove();
      crossing = nullptr;
      projection = nullptr;
    };
    try {
      projection = KyrCreateProjection(
          factory,
          level >= KyrOrxVersionLevel_Projection_CreateProjectionWithConfig ? configuration
                                                                            : nullptr,
          pcurve, &limits, faceSurface, &domain, nullptr, 1);
      if (!projection) KyrSubdBlockThrowInternalError();
      projection->Run();
      if (projection->GetNumberOfCurves() == 1) {
        projection->BeginningCurve();
        projection->NextCurve();
        image = projection->GetPCurve();
        const KyrMapX* along = projection->GetMapping();
        if (!image || !along) KyrSubdBlockThrowInternalError();
        // The images of the edge's two ends on the projected curve.
        q0 = along->Apply(p0.GetParam());
        q1 = along->Apply(p1.GetParam());
        if (q0 > q1) sense = -1;
      } else {
        crossing = KyrCreateCrossingInterEdgeCrvSur(factory, configuration, edgeCurve, p0Point,
                                                    p1Point, faceSurface, domain);
        if (!crossing) KyrSubdBlockThrowInternalError();
        crossing->SetAllConfusions(1);
        crossing->SetMixedSolutionsTreatment();
        crossing->Run();
        const int count = crossing->GetNumberOfCurves();
        if (count > 1 && cuttings) {
          // The edge is cut where the pieces of its image meet; nothing is projected.
          KyrSubdArrayPCurveP pieces(2);
          crossing->BeginningCurve();
          while (crossing->NextCurve()) {
            KyrPCurve* piece = crossing->GetPCurve();
            if (!piece) KyrSubdBlockThrowInternalError();
            pieces.Add(piece);
          }
          ComputeCuttingIVs(factory, faceSurface, &pieces, cuttings);
          if (cuttings->GetCount() == 0) KyrSubdBlockThrowInternalError();
          cut = true;
        } else if (count == 1) {
          crossing->BeginningCurve();
          crossing->NextCurve();
          if (crossing->GetTotalConfusion()) {
            crossed = crossing->GetEdgeCurve(crossedStart, crossedEnd);
            image = crossing->GetPCurve();
            mixed = crossing->IsMixedSolution();
            if (!crossed || !image || !crossedStart || !crossedEnd)
              KyrSubdBlockThrowInternalError();
            sense = crossed->GetOrientation(image) == crossed->GetOrientation(pcurve) ? 1 : -1;
          } else {
            nothing = true;
          }
        } else {
          nothing = true;
        }
      }
    } catch (KyrError& error) {
      // The operators go before any error leaves; a platform error carries this position.
      release();
      if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource(__FILE__, __LINE__);
      throw;
    } catch (...) {
      release();
      throw;
    }
    release();
    if (nothing) {
      if (strict == KyrSubdBooleanTrue && required == KyrSubdBooleanTrue)
        KyrSubdBlockThrowInternalError();
      return;
    }
    if (cut || !image) return;
  }

  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  KyrEdgeCurve* merged = crossed;
  if (!merged) {
    KyrGeoFactoryProtected protectedFactory(factory);
    KyrSimCurve* simple = protectedFactory.CreateSimCurve(image);
    if (!simple) KyrSubdBlockThrowInternalError();
    start = factory->CreatePointOnEdgeCurve(image, KyrCrvParam(q0), simple);
    end = factory->CreatePointOnEdgeCurve(image, KyrCrvParam(q1), simple);
    if (!start || !end) KyrSubdBlockThrowInternalError();
    const double resolution = GetFactoryResolution();
    double tolerance = resolution;
    if (mapped && level < KyrOrxVersionLevel_Intersection_ConfusionOperationCreation) {
      // The correspondence of the edge curve's parameter with the image's, sampled at 15
      // parameters between the edge's ends and simplified, carries the merged curve.
      KyrMapX toPCurve;
      KyrCrvParam t0, t1;
      if (!edgeCurve->FindCurve(pcurve, toPCurve) ||
          !edgeCurve->ConvertParam(pcurve, p0, edgeCurve, t0) ||
          !edgeCurve->ConvertParam(pcurve, p1, edgeCurve, t1))
        KyrSubdBlockThrowInternalError();
      KyrMathSetOfPointsND samples(2, 15);
      for (int i = 0; i <= 14; ++i) {
        const double x = t0.GetParam() + i * (t1.GetParam() - t0.GetParam()) / 14;
        samples.AddPoint(x, onImage.Apply(toPCurve.Apply(x)));
      }
      const KyrTolerance& tolerances = factory->GetTolerance();
      if (tolerances.GetErrorCount() > 0) KyrToleranceError(tolerances);
      samples.Simplify(tolerances.GetResolution());
      merged =
          protectedFactory.CreateMergedCurve(p0Point, p1Point, start, end, &samples, resolution);
    } else {
      const int oA = edgeCurve->GetOrientation(pcurve);
      const int oB = simple->GetOrientation(image);
      const int o = oA == 2 || oB == 2 ? 2 : oA * oB;
      if (strict == KyrSubdBooleanTrue)
        tolerance = edgeCurve->GetGap();
      else if (strict == KyrSubdBooleanFalse)
        tolerance = layDown;
      else
        KyrSubdBlockThrowInternalError();
      tolerance = std::max(tolerance, resolution);
      auto compute = [&](double within) {
        KyrSubdBoolean found = KyrSubdBooleanUnset;
        KyrSubdBoolean diagnostic = KyrSubdBooleanUnset;
        void* result = nullptr;
        return KyrSubdComputeEdgeCurve(
            1, edgeCurve, simple, pcurve, image, p0Point, p1Point, start, end, within,
            static_cast<KyrSubdBoolean>(o), static_cast<KyrSubdBoolean>(oA),
            static_cast<KyrSubdBoolean>(oB), -1, &found, nullptr, &result, &diagnostic);
      };
      merged = compute(tolerance);
      if (!merged && strict == KyrSubdBooleanTrue) {
        tolerance = std::max(edgeCurve->GetGap(), 2 * resolution);
        merged = compute(tolerance);
      }
    }
    if (!merged) {
      if (strict == KyrSubdBooleanTrue) {
        KyrOrxOutput& out = KyrOrxOutput::GetOut();
        out << "\n"
            << "============== KyrSubdEdge[" << model->GetTag()
            << "]::IsProjectedXYZOnFace ==============\n"
            << " Creation KO de la MergedCurve a la tolerance (" << tolerance << ") entre :\n"
            << "  -> PCurve Source[" << pcurve->GetTag() << "] sur l'intervalle StartPOEC[";
        out << p0Point->GetTag() << "]-EndPOEC[" << p1Point->GetTag() << "]\n";
        out << "  -> PCurve Projetee[" << image->GetTag() << "]\n\n";
      }
      factory->Remove(start);
      factory->Remove(end);
      if (strict == KyrSubdBooleanTrue && required == KyrSubdBooleanTrue)
        KyrSubdBlockThrowInternalError();
      return;
    }
  }
  KyrPointOnEdgeCurve* newStart = crossedStart;
  KyrPointOnEdgeCurve* newEnd = crossedEnd;
  KyrVqEdge* merging = CreatePOECOnMergedCurveAndComputeClass(merged, p0Point, p1Point, start, end,
                                                              newStart, newEnd);
  if (!merging) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean own = GetOriVsClass();
  if (own == KyrSubdBooleanUnset) KyrSubdBlockThrowInternalError();
  const int along = own * sense;
  KyrSubdIntersectionEdge* projected =
      along == 1 ? MakeProjectedEdge(image, newStart, newEnd, static_cast<KyrSubdBoolean>(along))
                 : MakeProjectedEdge(image, newEnd, newStart, static_cast<KyrSubdBoolean>(along));
  if (model->IsFrozen()) merging->LinkOccurence(projected);
  if (mixed) {
    KyrVqCell* first = GetStart()->GetClass();
    KyrVqCell* second = GetEnd()->GetClass();
    if (!first || !second) KyrSubdBlockThrowInternalError();
    if (first != second) first->Merge(second, configuration);
  }
  merging->UpdateRefToVertices(this);
  results.Add(projected);
  if (start && configuration->GetOrxLevel("Orx_Versionning_POECCreationOptimisation") >=
                   KyrOrxVersionLevel_POECCreationOptimisation) {
    factory->Remove(start);
    factory->Remove(end);
  }
}

// The class moves onto `merged` and the edge gets its two points there; the class answered is
// the edge's own one when it could take the merged curve, else a new model edge into which the
// old one was merged.
KyrVqEdge* KyrSubdEdge::CreatePOECOnMergedCurveAndComputeClass(
    KyrEdgeCurve* merged, KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end,
    KyrPointOnEdgeCurve* otherStart, KyrPointOnEdgeCurve* otherEnd, KyrPointOnEdgeCurve*& newStart,
    KyrPointOnEdgeCurve*& newEnd) {
  if (!merged) KyrSubdBlockThrowInternalError();
  short o = 2;
  KyrEdgeCurve* own = RetrieveEdgeCurve(&o);
  const int m = own ? merged->GetOrientation(own) : 2;
  const KyrSubdBoolean vsClass = GetOriVsClass();
  int r = 2;
  if (m == 1)
    r = vsClass;
  else if (m == -1)
    r = vsClass == KyrSubdBooleanUnset ? 2 : -vsClass;
  KyrSoftwareConfiguration* configuration = SessionConfiguration();
  if (!configuration) KyrSubdBlockThrowInternalError();
  const bool oneCurve = configuration->GetOrxLevel("Orx_Versionning_POECCreationOptimisation") >=
                        KyrOrxVersionLevel_POECCreationOptimisation;
  if (!newStart && !newEnd) {
    KyrCurve* support = RetrievePCurve();
    if (!start || !end || !support) KyrSubdBlockThrowInternalError();
    KyrCrvParam a, b;
    if (!start->GetParam(support, a) || !end->GetParam(support, b))
      KyrSubdBlockThrowInternalError();
    KyrGeoFactory* factory = GetFactory();
    if (!factory) KyrSubdBlockThrowInternalError();
    if (r == 1 || r == -1) {
      if (oneCurve) {
        newStart = factory->CreatePointOnEdgeCurve(support, r == 1 ? a : b, merged);
        newEnd = factory->CreatePointOnEdgeCurve(support, r == 1 ? b : a, merged);
      } else {
        // Each new point stands on every curve that the point and its alternative stand on.
        if (!otherStart || !otherEnd) KyrSubdBlockThrowInternalError();
        newStart = r == 1 ? KyrSubdConfusedEdge::MergeCurveParams(merged, start, otherStart)
                          : KyrSubdConfusedEdge::MergeCurveParams(merged, end, otherEnd);
        newEnd = r == 1 ? KyrSubdConfusedEdge::MergeCurveParams(merged, end, otherEnd)
                        : KyrSubdConfusedEdge::MergeCurveParams(merged, start, otherStart);
      }
      if (!newStart || !newEnd) KyrSubdBlockThrowInternalError();
    }
  }
  if ((m != 1 && m != -1) || (o != 1 && o != -1)) KyrSubdBlockThrowInternalError(0x20006);
  const short g = static_cast<short>(o == 1 ? m : -m);
  KyrVqEdge* model = GetVqEdge();
  if (model && !model->IsFrozen()) {
    model->SetGeometry(merged, g);
  } else {
    // A frozen class keeps its curve: a new model edge of the session's body takes the merged
    // curve and absorbs it.
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
    KyrVqEdge* made = body ? body->CreateEdgeInContainer() : nullptr;
    if (!made) KyrSubdBlockThrowInternalError();
    made->SetGeometry(merged, g);
    if (model) made->Merge(model, configuration);
    model = made;
    if (m == -1) ChangeOriVsClass(static_cast<KyrSubdBoolean>(-GetOriVsClass()));
  }
  const int propagateFrom = KyrSubdGraphReadThresholdOr("Boolean_UpdatePOECOnIV", 32000);
  const KyrSubdBoolean propagate =
      configuration->GetOrxLevel("Orx_Versionning_POECCreationOptimisation") >= propagateFrom
          ? KyrSubdBooleanTrue
          : KyrSubdBooleanFalse;
  NewChangePOECS(newStart, newEnd, propagate);
  UpdateMacroPoints();
  return model;
}

// The edge curve between the edge's ends is projected onto the face's surface along `direction`;
// each image comes back as a p-curve, the sense in which it runs from the edge's start to its end,
// and the map of the edge curve's parameter to the p-curve's, at one index of the three arrays.
// The maps are new objects that the caller deletes.
void KyrSubdEdge::ProjectOnFace(KyrSubdFace* face, const KyrMathDirection& direction,
                                KyrSubdArrayPCurveP* curves, KyrSubdArrayBoolean* senses,
                                KyrSubdArrayMapXP* mappings) {
  if (!IsLive(face) || !curves || !senses || !mappings) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = SessionConfiguration();
  KyrSoftwareConfiguration* made = nullptr;
  if (!configuration) configuration = made = new KyrSoftwareConfiguration();
  KyrProjectionCrvSur* projection = nullptr;
  try {
    const int level =
        configuration->GetOrxLevel("Orx_Versionning_Projection_CreateProjectionWithConfig");
    const double layDown = KyrSubdGetLayDownTolerance();
    if (!GetVqEdge() || !IsLive(GetStart()) || !IsLive(GetEnd())) KyrSubdBlockThrowInternalError();
    KyrEdgeCurve* curve = RetrieveEdgeCurve(nullptr);
    KyrPointOnEdgeCurve* p0Point = GetStart()->GetPOEC();
    KyrPointOnEdgeCurve* p1Point = GetEnd()->GetPOEC();
    KyrSurface* surface = face->RetrieveSurface();
    if (!curve || !p0Point || !p1Point || !surface) KyrSubdBlockThrowInternalError();
    KyrCrvParam p0, p1;
    if (!p0Point->GetParam(curve, p0) || !p1Point->GetParam(curve, p1))
      KyrSubdBlockThrowInternalError();
    const KyrSurLimits domain = ProjectionDomain(face, nullptr, surface, level, layDown);
    const KyrCrvLimits limits(p0, p1);
    projection = KyrCreateProjection(
        GetFactory(),
        level >= KyrOrxVersionLevel_Projection_CreateProjectionWithConfig ? configuration : nullptr,
        curve, &limits, surface, &domain, &direction, 0);
    if (!projection) KyrSubdBlockThrowInternalError();
    projection->Run();
    projection->BeginningCurve();
    while (projection->NextCurve()) {
      KyrPCurve* image = projection->GetPCurve();
      const KyrMapX* along = projection->GetMapping();
      if (!image || !along) KyrSubdBlockThrowInternalError();
      curves->Add(image);
      senses->Add(along->Apply(p0.GetParam()) > along->Apply(p1.GetParam()) ? KyrSubdBooleanFalse
                                                                            : KyrSubdBooleanTrue);
      mappings->Add(new KyrMapX(*along));
    }
  } catch (KyrError& error) {
    if (projection) projection->Remove();
    if (made) made->Release();
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource(__FILE__, __LINE__);
    throw;
  } catch (...) {
    if (projection) projection->Remove();
    if (made) made->Release();
    throw;
  }
  projection->Remove();
  if (made) made->Release();
}

namespace {

// From this level on the report operator is made with the session's software configuration.
KyrSubdEdgeSwitch gProjectionReportWithConfiguration("Projection_VersionningForProjectionReport");

// The points on edge curve of `edge`'s start and end in the order of its class (exchanged when
// the edge runs against it); an orientation other than 1 and -1 raises 0x2000d.
void EndsInClassOrder(KyrSubdEdge* edge, KyrPointOnEdgeCurve*& first,
                      KyrPointOnEdgeCurve*& second) {
  first = edge->GetStart()->GetPOEC();
  second = edge->GetEnd()->GetPOEC();
  const KyrSubdBoolean orientation = edge->GetOriVsClass();
  if (orientation == KyrSubdBooleanFalse)
    std::swap(first, second);
  else if (orientation != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
}

}  // namespace

// Each cutting vertex of `source` is carried onto this edge, its projection, through the
// projection's parameter mapping, and cuts this edge there on a model vertex of its own.
void KyrSubdEdge::ReportContentsUsingProjectionMapping(KyrSubdEdge* source, KyrSubdBoolean walk,
                                                       KyrMapX* mapping,
                                                       const KyrMathDirection&) {
  if (!IsLive(source)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP* contents = source->GetLowerDimContents();
  if (!contents || contents->GetCount() == 0) return;
  KyrGeoFactory* factory = GetFactory();
  KyrEdgeCurve* ecE = RetrieveEdgeCurve(nullptr);
  KyrEdgeCurve* ecS = source->RetrieveEdgeCurve(nullptr);
  KyrPCurve* supportE = ReturnPCurve();
  KyrPCurve* supportS = source->ReturnPCurve();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("Orx_Versionning_Projection_DepositPoint");
  for (KyrSubdBoundingVertex* end : {GetStart(), GetEnd(), source->GetStart(), source->GetEnd()})
    if (!IsLive(end)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve *a0 = nullptr, *a1 = nullptr, *b0 = nullptr, *b1 = nullptr;
  EndsInClassOrder(this, a0, a1);
  EndsInClassOrder(source, b0, b1);

  // The report operator runs from the source's edge curve to this edge's, in the direction its
  // kind asks: a confused edge reads its own curve first, an intersection edge the source's.
  KyrEdgeCurve* from = ecS;
  KyrEdgeCurve* to = ecE;
  KyrPCurve* surfaceArgument = nullptr;
  KyrEdgeCurve* first = nullptr;
  KyrEdgeCurve* second = nullptr;
  KyrPointOnEdgeCurve *firstStart = nullptr, *firstEnd = nullptr, *secondStart = nullptr,
                      *secondEnd = nullptr;
  KyrPCurve* operatorSupport = nullptr;
  if (IsCE() == KyrSubdBooleanTrue) {
    first = ecE, firstStart = a0, firstEnd = a1;
    second = ecS, secondStart = b0, secondEnd = b1;
    operatorSupport = supportS;
    surfaceArgument = supportS;
  } else if (IsIE() == KyrSubdBooleanTrue) {
    first = ecS, firstStart = b0, firstEnd = b1;
    second = ecE, secondStart = a0, secondEnd = a1;
    operatorSupport = supportE;
  } else {
    KyrSubdBlockThrowInternalError();
  }
  std::unique_ptr<KyrProjectionReportEdgeCrvSur> report;
  if (level < gProjectionReportWithConfiguration.Threshold())
    report = std::make_unique<KyrProjectionReportEdgeCrvSur>(
        factory, mapping, first, firstStart, firstEnd, second, secondStart, secondEnd,
        operatorSupport);
  else
    report = std::make_unique<KyrProjectionReportEdgeCrvSur>(
        factory, configuration, mapping, first, firstStart, firstEnd, second, secondStart,
        secondEnd, operatorSupport);
  if (walk != KyrSubdBooleanTrue && walk != KyrSubdBooleanFalse) return;

  // The vertices are taken from a copy: each report adds to this edge's contents only.
  std::vector<KyrSubdOccurence*> cuttings;
  for (int i = 0; i < contents->GetCount(); ++i) cuttings.push_back((*contents)[i]);
  if (walk == KyrSubdBooleanFalse) std::reverse(cuttings.begin(), cuttings.end());
  for (KyrSubdOccurence* content : cuttings) {
    KyrSubdIntersectionVertex* vertex = content ? content->CastToIntersectionVertex() : nullptr;
    if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
    KyrPointOnEdgeCurve* point = vertex->GetPOEC();
    if (!point) KyrSubdBlockThrowInternalError();
    KyrPointOnEdgeCurve* reportedPoint = nullptr;
    if (!report->ReportPoint(point, from, to, reportedPoint, surfaceArgument) || !reportedPoint)
      KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* reported =
        KyrSubdIntersectionVertex::Create(reportedPoint, supportE, 7);
    if (!IsLive(reported)) KyrSubdBlockThrowInternalError();
    reported->LinkOnEdgeByKind(this);
    reported->CreateVqVertex();
  }
}

namespace {

// From this level on a lay-down reports the cutting vertices of its source onto their own model
// vertices.
KyrSubdEdgeSwitch gLayDownReportSameClass("LayDown_ReportSameClass");

}  // namespace

// Each cutting vertex of `source` is carried along `direction` onto this confused edge's curve,
// within the edge's limits, and cuts the edge there.
void KyrSubdEdge::ReportProjectedContents(KyrSubdEdge* source, KyrSubdBoolean walk,
                                          const KyrMathDirection& direction) {
  if (!IsLive(source)) KyrSubdBlockThrowInternalError();
  int kind = -1;
  if (!KyrSubdSession::IsOutsideAnySubdSession()) {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrSoftwareConfiguration* configuration =
        parameters ? parameters->_SoftwareConfiguration : nullptr;
    if (configuration && configuration->GetOrxLevel("") >= gLayDownReportSameClass.Threshold())
      kind = parameters->_OperationType;
  }
  KyrSubdArrayOccurenceP* contents = source->GetLowerDimContents();
  if (!contents || contents->GetCount() == 0) return;
  KyrEdgeCurve* own = RetrieveEdgeCurve(nullptr);
  for (KyrSubdBoundingVertex* end : {GetStart(), GetEnd(), source->GetStart(), source->GetEnd()})
    if (!IsLive(end)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* first = GetStart()->GetPOEC();
  KyrPointOnEdgeCurve* last = GetEnd()->GetPOEC();
  KyrCrvParam from, to;
  if (!own || !first || !last || !first->GetParam(own, from) || !last->GetParam(own, to))
    KyrSubdBlockThrowInternalError();
  if (to.GetParam() < from.GetParam()) std::swap(from, to);
  KyrCrvLimits limits(from, to);
  auto known = [](KyrSubdBoolean o) { return o == KyrSubdBooleanTrue || o == KyrSubdBooleanFalse; };
  if (!known(GetOriVsClass()) || !known(source->GetOriVsClass()) || IsCE() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  if (walk != KyrSubdBooleanTrue && walk != KyrSubdBooleanFalse) return;

  // The vertices are taken from a copy: each report adds to this edge's contents only.
  std::vector<KyrSubdOccurence*> cuttings;
  for (int i = 0; i < contents->GetCount(); ++i) cuttings.push_back((*contents)[i]);
  if (walk == KyrSubdBooleanFalse) std::reverse(cuttings.begin(), cuttings.end());
  KyrMathDirection along = direction;
  for (KyrSubdOccurence* content : cuttings) {
    KyrSubdIntersectionVertex* vertex = content ? content->CastToIntersectionVertex() : nullptr;
    if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
    KyrPointOnEdgeCurve* projected = nullptr;
    vertex->ComputeProjectedPoint(source, own, &limits, projected, &along);
    if (!projected) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* reported =
        KyrSubdIntersectionVertex::Create(projected, ReturnPCurve(), 7);
    if (!IsLive(reported)) KyrSubdBlockThrowInternalError();
    reported->LinkOnEdgeByKind(this);
    KyrVqVertex* model = vertex->GetVqVertex();
    if (kind == KyrSubdOperationPosage && model) {
      reported->SetClass(model);
      model->LinkOccurence(reported);
    } else {
      reported->CreateVqVertex();
    }
  }
}
