// The search for a piece of edge curve that joins two projected vertices across two edges: the
// older rule couples on the first edge's curve the pairs of projected vertices that share a
// support, the newer one the candidate triples of the missing intersections at the vertices.
// Both answer at once when the two vertices stand at one place.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrCouplingProjection.h"
#include "KyrCouplingProjectionOnSurface.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMassProperties1D.h"
#include "KyrMathConstants.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionLevels.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"
#include "KyrTopSharpness.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrWithinResolution.h"

namespace {

bool Live(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

KyrReadOnce<int> gPartialSolution;
KyrReadOnce<int> gEdge4faces;

int Threshold(KyrReadOnce<int>& once, const char* name, int constant) {
  return once.Get([name, constant] {
    const int forced = Get_BOO_Versionning_OrxLevel(name);
    return forced != -2 ? forced : constant;
  });
}

int PartialSolutionThreshold() {
  return Threshold(gPartialSolution, "SmartProject_PartialSolution",
                   KyrOrxVersionLevel_SmartProject_PartialSolution);
}

int Edge4facesThreshold() {
  return Threshold(gEdge4faces, "RepportIV_Edge4faces", KyrOrxVersionLevel_RepportIV_Edge4faces);
}

KyrSubdParameters* Parameters() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  return parameters;
}

// The level under which both rules and their callers choose between them.
int SplitLevel(KyrSubdParameters* parameters) {
  return parameters->_SoftwareConfiguration->GetOrxLevel(
      "Orx_Versionning_SplitWire_KeepSignOnSmoothEdges");
}

KyrMathPoint PointOf(KyrSubdIntersectionVertex* vertex) {
  KyrMathPoint point;
  if (KyrError* error = vertex->ComputePoint(point))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  return point;
}

// The extremity of `edge` on the model vertex `model`, null when neither end stands on it.
KyrSubdBoundingVertex* ExtremityOfClass(KyrSubdEdge* edge, KyrVqCell* model) {
  if (!model) return nullptr;
  if (edge->GetStart() && edge->GetStart()->GetClass() == model) return edge->GetStart();
  if (edge->GetEnd() && edge->GetEnd()->GetClass() == model) return edge->GetEnd();
  return nullptr;
}

// The bounding vertices around `from`'s model vertex: the next one around `from` in its face
// and, with `acrossTwins`, past each one found, the next one around its counterpart on the edge
// curve that faces it across the shell. The first one whose edge lies on the model edge `target`
// is answered; null when the walk ends or comes back to a vertex met.
KyrSubdBoundingVertex* WalkAroundFor(KyrSubdBoundingVertex* from, KyrVqCell* target,
                                     bool acrossTwins) {
  KyrSubdEdge* fromEdge = from->GetEdge();
  if (!Live(fromEdge)) KyrSubdBlockThrowInternalError();
  KyrVqShell* shell = acrossTwins ? fromEdge->RetrieveShell() : nullptr;
  KyrVqCell* model = from->GetClass();
  std::vector<KyrSubdBoundingVertex*> met{from};
  const auto seen = [&met](KyrSubdBoundingVertex* v) {
    return std::find(met.begin(), met.end(), v) != met.end();
  };
  KyrSubdBoundingVertex* at = from;
  for (;;) {
    KyrSubdBoundingVertex* next = at->GetNextAround();
    if (!next || seen(next)) return nullptr;
    if (!Live(next) || !Live(next->GetEdge())) KyrSubdBlockThrowInternalError();
    if (next->GetEdge()->GetClass() == target) return next;
    met.push_back(next);
    if (!shell) return nullptr;
    KyrSubdEdge* edge = next->GetEdge();
    KyrSubdEdge* across =
        edge->IsEC() == KyrSubdBooleanTrue ? edge->GetAdjacentEdge(shell, 1) : nullptr;
    if (!across || across == edge) return nullptr;
    KyrSubdBoundingVertex* counterpart = ExtremityOfClass(across, model);
    if (!Live(counterpart)) KyrSubdBlockThrowInternalError();
    if (seen(counterpart)) return nullptr;
    met.push_back(counterpart);
    at = counterpart;
  }
}

bool HasProjectionData(KyrSubdIntersectionVertex* vertex) {
  KyrSubdArrayProjectionDataP* sources = vertex->GetProjectionSources();
  return sources && sources->GetCount() > 0;
}

// What both rules start from: the tolerance t (the larger of the factory resolution and the
// gap stored with the edge curve of E1's model edge), the squared distance of the two points,
// and the extra check of model vertices of the lay-down and sewing kinds.
struct Prelude {
  double t = 0.0;
  double d2 = 0.0;
  bool sameModelVertex = false;
  bool checkModelVertices = false;
  int kind = KyrSubdOperationUnset;
};

Prelude Begin(KyrSubdParameters* parameters, KyrSubdIntersectionVertex* v,
              KyrSubdIntersectionVertex* w, KyrSubdEdge* e1) {
  Prelude prelude;
  const double resolution = GetFactoryResolution();
  KyrVqEdge* modelE1 = e1->GetVqEdge();
  KyrEdgeCurve* curveE1 = modelE1 ? modelE1->GetCurve() : nullptr;
  prelude.t = std::max(resolution, curveE1 ? curveE1->GetGap() : 0.0);
  const KyrMathPoint pv = PointOf(v);
  if (w) {
    prelude.d2 = pv.SquareDistanceTo(PointOf(w));
    prelude.sameModelVertex = v->GetVqVertex() == w->GetVqVertex();
  } else {
    prelude.d2 = resolution * KyrMathInfinite;
  }
  prelude.kind = parameters->_OperationType;
  prelude.checkModelVertices =
      prelude.kind == KyrSubdOperationPosage || prelude.kind == KyrSubdOperationSewing;
  return prelude;
}

// The projection data of `vertex`'s model vertex on the vertex's face and on the face of its
// report on the other edge (`report`, may be null); with `withoutFace`, also the data that the
// model vertex holds without a face.
void GatherProjectionData(KyrSubdIntersectionVertex* vertex, KyrSubdIntersectionVertex* report,
                          bool withoutFace, KyrSubdArrayProjectionDataP& records) {
  KyrVqVertex* model = vertex->GetVqVertex();
  KyrSubdFace* face = vertex->RetrieveFace();
  model->RetrieveDataOnWire(face, &records);
  if (report && Live(report)) {
    KyrSubdFace* other = report->RetrieveFace();
    if (other != face) model->RetrieveDataOnWire(other, &records);
  }
  if (withoutFace && face) model->RetrieveDataOnWire(nullptr, &records);
}

// The ends of `edge` in the sense of its class: start then end for 1, end then start for -1;
// any other orientation is an internal error.
void OrderedEnds(KyrSubdEdge* edge, KyrSubdBoundingVertex* ends[2]) {
  const int orientation = edge->GetOriVsClass();
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
  ends[0] = orientation == 1 ? edge->GetStart() : edge->GetEnd();
  ends[1] = orientation == 1 ? edge->GetEnd() : edge->GetStart();
  if (!Live(ends[0]) || !Live(ends[1])) KyrSubdBlockThrowInternalError();
}

// The triples of the missing intersections, freed with their arrays.
struct TriplesRelease {
  KyrSubdArrayArrayEdgePP* triples;
  ~TriplesRelease() {
    if (!triples) return;
    for (int i = 0; i < triples->GetCount(); ++i) delete (*triples)[i];
    delete triples;
  }
};

struct CouplingRelease {
  KyrCouplingProjection* coupling;
  ~CouplingRelease() {
    if (coupling) coupling->Remove();
  }
};

// A projected vertex of a model vertex on a confused edge, with the limit vertex of the edge
// that holds it (none for the edge's projection result).
struct Projected {
  KyrSubdIntersectionVertex* vertex = nullptr;
  KyrSubdConfusionLimitVertex* limit = nullptr;
};

// The intersection vertices of the model vertex `model` at the limits of the projection of
// `confused`, in the order they are tried: the limits of the confused edge itself (start, then
// end), then its projection result when that is a vertex of `model`.
std::vector<Projected> ProjectedVerticesOf(KyrVqVertex* model, KyrSubdConfusedEdge* confused) {
  std::vector<Projected> found;
  for (int side : {1, -1}) {
    KyrSubdBoundingVertex* end = side == 1 ? confused->GetStart() : confused->GetEnd();
    KyrSubdConfusionLimitVertex* limit = end ? end->CastToCLV() : nullptr;
    if (!limit) continue;
    KyrSubdIntersectionVertex* vertex = confused->GetExtremityLimit(side);
    if (Live(vertex) && vertex->GetVqVertex() == model) found.push_back({vertex, limit});
  }
  KyrSubdIntersectionVertex* result = confused->GetProjectionResultVertex();
  if (Live(result) && result->GetVqVertex() == model) found.push_back({result, nullptr});
  return found;
}

// The limit confusion test of two projected vertices within `tolerance`: their limit vertices
// stand for one place (their model vertices then become one). Without a limit vertex on either
// side there is nothing to test: the answer is UNSET.
KyrSubdBoolean LimitsConfused(const Projected& a, const Projected& b, double tolerance, int level) {
  if (!a.limit || !b.limit) return KyrSubdBooleanUnset;
  return a.limit->CoupleWithHomologue(b.limit, tolerance, level);
}

// Whether `a` and `b` both lie on vertices of one model vertex.
bool OnOneModelVertex(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b) {
  if (a->GetIsoDimContainer() != KyrSubdBooleanTrue ||
      b->GetIsoDimContainer() != KyrSubdBooleanTrue)
    return false;
  KyrSubdOccurence* ca = a->GetContainer();
  KyrSubdOccurence* cb = b->GetContainer();
  return Live(ca) && Live(cb) && ca->GetClass() && ca->GetClass() == cb->GetClass();
}

// The point of the projected vertex `p` on `edge`: the point of the extremity of `edge` that
// stands where `p` stands, else p's own point on the edge; null when it has none there.
KyrPointOnEdgeCurve* PointOnEdgeOf(KyrSubdIntersectionVertex* p, KyrSubdEdge* edge) {
  if (p->GetIsoDimContainer() == KyrSubdBooleanTrue) {
    KyrSubdOccurence* container = p->GetContainer();
    if (KyrSubdBoundingVertex* at =
            ExtremityOfClass(edge, container ? container->GetClass() : nullptr))
      return at->RetrievePOEC();
  }
  return p->RetrievePOECOnEdge(edge, 0);
}

// The unit direction in which `edge` leaves `point`: towards the extremity farther from it.
KyrMathVector LeavingDirection(KyrSubdEdge* edge, KyrPointOnEdgeCurve* point) {
  const KyrMathPoint at = point->GetMathPoint();
  KyrMathPoint start, end;
  if (KyrError* error = edge->GetStart()->ComputeMathPoint(start))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  if (KyrError* error = edge->GetEnd()->ComputeMathPoint(end))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  const KyrMathPoint& far = at.SquareDistanceTo(start) > at.SquareDistanceTo(end) ? start : end;
  KyrMathVector direction = far - at;
  const double norm = direction.Norm();
  if (norm > 0.0) direction *= 1.0 / norm;
  return direction;
}

// The vertex that stands for the missing W on E2: built on E2 from the coupling point, or,
// failing that, V reported onto E2 (marked as a potential missing intersection from the level
// that asks it).
KyrSubdIntersectionVertex* VertexForW(KyrSubdIntersectionVertex* v, KyrSubdEdge* e1,
                                      KyrSubdEdge* e2, KyrPointOnEdgeCurve* point, int level) {
  KyrSubdBoundingEdge* onE2 = e2->CastToBoundingEdge();
  if (!onE2) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* built = point ? onE2->BuildIVFromPOEC(point) : nullptr;
  if (Live(built)) return built;
  KyrSubdBoundingEdge* fromE1 = e1->CastToBoundingEdge();
  if (!fromE1) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* reported = onE2->ReportOnEdgeCurve(v, fromE1);
  if (!Live(reported)) KyrSubdBlockThrowInternalError();
  if (level >= KyrOrxVersionLevel_Projection_PotentialMissingAfterIncompleteCoupling)
    reported->SetPotentialMissing(KyrSubdBooleanTrue);
  return reported;
}

// ---- The coupling of the older rule --------------------------------------------------------

// The angular tolerance of the sharpness of E1 between its two faces (half a degree).
constexpr double kSharpnessTolerance = 0.0087266463;

// The intersection vertex that the projection of `confused` gives for the model vertex `model`:
// the vertex the limit of its projection result edge at that model vertex points back to. A
// result edge read against its class answers the far extremity of the confused edge: the limit
// at the model vertex is then the other one. A missing result edge or limit is an internal
// error.
KyrSubdIntersectionVertex* ProjectedOnResult(KyrSubdConfusedEdge* confused, KyrVqVertex* model) {
  KyrSubdIntersectionEdge* result = confused->GetProjectionResultEdge();
  if (!Live(result)) KyrSubdBlockThrowInternalError();
  KyrSubdVertex* limit = result->FindVertexOnCurve(model, confused);
  KyrSubdConfusionLimitVertex* clv = Live(limit) ? limit->CastToCLV() : nullptr;
  if (!clv || !Live(clv->GetLimit())) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* found = clv->GetLimit();
  if (found->GetVqVertex() != model) {
    KyrSubdBoundingVertex* far =
        clv == confused->GetStart() ? confused->GetEnd() : confused->GetStart();
    KyrSubdConfusionLimitVertex* other = Live(far) ? far->CastToCLV() : nullptr;
    if (other && Live(other->GetLimit()) && other->GetLimit()->GetVqVertex() == model)
      found = other->GetLimit();
  }
  return found;
}

// The edge that carries the projected vertex `p`: its container edge, or, on a vertex, the
// edge of that vertex. None is an internal error.
KyrSubdEdge* CarrierOf(KyrSubdIntersectionVertex* p) {
  KyrSubdOccurence* container = p->GetContainer();
  if (!Live(container)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* edge = container->CastToEdge();
  if (!edge) {
    KyrSubdBoundingVertex* at = container->CastToBoundingVertex();
    edge = at ? at->GetEdge() : nullptr;
  }
  if (!Live(edge)) KyrSubdBlockThrowInternalError();
  return edge;
}

// The point of a cell found by the common support, when it is a vertex; null otherwise.
KyrPointOnEdgeCurve* PointOfCell(KyrSubdOccurence* cell) {
  KyrSubdBoundingVertex* vertex = cell ? cell->CastToBoundingVertex() : nullptr;
  return vertex ? vertex->RetrievePOEC() : nullptr;
}

// The length along `curve` between `from` and `to` (whatever their order), and the parameter of
// `from` on it; 0 when either point cannot be read on the curve (a projected point on another
// carrier: no measure there).
double LengthBetween(KyrSoftwareConfiguration* configuration, KyrCurve* curve,
                     KyrPointOnEdgeCurve* from, KyrPointOnEdgeCurve* to, KyrCrvParam& atFrom) {
  KyrCrvParam atTo;
  if (!curve || !from || !to || !from->GetParam(curve, atFrom) || !to->GetParam(curve, atTo))
    return 0.0;
  const KyrMassProperties1D length(configuration, curve);
  return std::fabs(length.GetLengthFromParams(atFrom, atTo));
}

struct SurfaceCouplingRelease {
  KyrCouplingProjectionOnSurface* coupling;
  ~SurfaceCouplingRelease() {
    if (coupling) coupling->Remove();
  }
};

}  // namespace

KyrSubdBoolean KyrSubdIntersectionVertex::SearchEdgeCurve(KyrSubdIntersectionVertex* v,
                                                          KyrSubdIntersectionVertex* w,
                                                          KyrSubdEdge* e1, KyrSubdEdge* e2,
                                                          KyrSubdEdgeCurveComputation*& record) {
  return SearchEdgeCurveWithExtraOutput(v, w, e1, e2, record, nullptr);
}

KyrSubdBoolean KyrSubdIntersectionVertex::SearchEdgeCurveWithExtraOutput(
    KyrSubdIntersectionVertex* v, KyrSubdIntersectionVertex* w, KyrSubdEdge* e1, KyrSubdEdge* e2,
    KyrSubdEdgeCurveComputation*& record, void** extra) {
  record = nullptr;
  if (!Live(v) || !Live(e1) || !Live(e2) || !v->GetVqVertex()) KyrSubdBlockThrowInternalError();
  if (SplitLevel(Parameters()) < KyrSubdProjEdgeEdgeThreshold())
    return SplitOnEdgesBefore(v, w, e1, e2, record);
  return SplitOnEdges(v, w, e1, e2, record, extra);
}

// The older rule. Two vertices at one place, or on one model vertex, are joined at once (the
// wire projection that answers errors goes on below the partial-solution level); without
// projection data the distance alone answers; otherwise each pair of projection records whose
// projected vertices share a support is coupled on the first edge's curve until one couples.
KyrSubdBoolean KyrSubdIntersectionVertex::SplitOnEdgesBefore(KyrSubdIntersectionVertex* v,
                                                             KyrSubdIntersectionVertex* w,
                                                             KyrSubdEdge* e1, KyrSubdEdge* e2,
                                                             KyrSubdEdgeCurveComputation*& record) {
  record = nullptr;
  if (!Live(v) || !Live(w) || !Live(e1) || !Live(e2) || !v->GetVqVertex() || !w->GetVqVertex())
    KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = Parameters();
  Prelude prelude = Begin(parameters, v, w, e1);
  const double t2 = prelude.t * prelude.t;
  const int level = SplitLevel(parameters);
  const bool smart = prelude.kind == KyrSubdOperationSmartProjection;
  if (smart && level >= PartialSolutionThreshold() && !HasProjectionData(v) &&
      !HasProjectionData(w))
    prelude.d2 += 2.0 * t2;
  if ((prelude.d2 < t2 || prelude.sameModelVertex) &&
      !(smart && level < PartialSolutionThreshold()))
    return KyrSubdBooleanTrue;

  KyrSubdIntersectionVertex* reports[2] = {nullptr, nullptr};
  KyrSubdIntersectionVertex* both[2] = {v, w};
  for (int i = 0; i < 2; ++i) {
    KyrSubdEdge* reportEdge = both[i]->FindReportEdge(e1, e2);
    if (!reportEdge) {
      if (level >= KyrSubdNoThrowAdequatReceiverThreshold()) KyrSubdBlockThrowInternalError();
      continue;
    }
    reports[i] = both[i]->FindReportOnEdge(reportEdge);
  }
  KyrSubdArrayProjectionDataP listA, listB;
  GatherProjectionData(v, reports[0], false, listA);
  GatherProjectionData(w, reports[1], false, listB);
  if (listA.GetCount() == 0 || listB.GetCount() == 0)
    return prelude.d2 < t2 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;

  KyrVqVertex* modelV = v->GetVqVertex();
  KyrVqVertex* modelW = w->GetVqVertex();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const double resolution = GetFactoryResolution();
  for (int i = 0; i < listA.GetCount(); ++i) {
    for (int j = 0; j < listB.GetCount(); ++j) {
      KyrSubdProjectionData* a = listA[i];
      KyrSubdProjectionData* b = listB[j];
      if (!a || !b) KyrSubdBlockThrowInternalError();
      KyrSubdOccurence* ca = a->GetConfusedEdge();
      KyrSubdOccurence* cb = b->GetConfusedEdge();
      if (!Live(ca) || !Live(cb)) KyrSubdBlockThrowInternalError();
      // One confused edge on both sides projects nothing between the two vertices.
      if (ca == cb) continue;
      KyrSubdConfusedEdge* confusedA = ca->CastToConfusedEdge();
      KyrSubdConfusedEdge* confusedB = cb->CastToConfusedEdge();
      if (!confusedA || !confusedB) KyrSubdBlockThrowInternalError();

      // 5. The projected vertices, which must share a support.
      KyrSubdIntersectionVertex* pa = ProjectedOnResult(confusedA, modelV);
      KyrSubdIntersectionVertex* pb = ProjectedOnResult(confusedB, modelW);
      int flag = -1;
      KyrSubdOccurence* cells[4] = {nullptr, nullptr, nullptr, nullptr};
      if (FindCommonSupport(pa, pb, flag, cells[0], cells[1], cells[2], cells[3]) !=
          KyrSubdBooleanTrue)
        continue;

      // 6. Lay-down and sewing: both projected onto one model vertex.
      if (prelude.checkModelVertices && OnOneModelVertex(pa, pb)) return KyrSubdBooleanTrue;

      // 7. Where V and W cut E1/E2, the sharpness of E1 between its faces, the ends of E1 and
      // of the carriers of Pa and Pb in the sense of their classes.
      KyrSubdEdge* cutV = nullptr;
      KyrSubdEdge* cutW = nullptr;
      KyrPointOnEdgeCurve* pointV = nullptr;
      KyrPointOnEdgeCurve* pointW = nullptr;
      int kind = 0;
      v->RetrieveCuttingOnEdge(e1, e2, cutV, pointV, kind);
      w->RetrieveCuttingOnEdge(e1, e2, cutW, pointW, kind);
      if (!Live(cutV) || !Live(cutW) || !pointV || !pointW) KyrSubdBlockThrowInternalError();
      KyrVqEdge* modelE1 = e1->GetVqEdge();
      KyrSubdFace* faceE1 = e1->RetrieveFace();
      KyrSubdFace* faceE2 = e2->RetrieveFace();
      KyrVqCell* modelFace1 = faceE1 ? faceE1->GetClass() : nullptr;
      KyrVqCell* modelFace2 = faceE2 ? faceE2->GetClass() : nullptr;
      if (!modelE1 || !modelFace1 || !modelFace2) KyrSubdBlockThrowInternalError();
      KyrTopData data(configuration, parameters->_Journal);
      KyrTopSharpness sharpness;
      unsigned char isStatic = 0;
      modelE1->GetGlobalSharpness(&data, static_cast<KyrFace*>(modelFace1->GetInterface()),
                                  static_cast<KyrFace*>(modelFace2->GetInterface()), sharpness,
                                  nullptr, nullptr, 1, 0, &isStatic, kSharpnessTolerance);
      KyrSubdBoundingVertex* ends[2];
      OrderedEnds(e1, ends);
      KyrSubdEdge* carriers[2] = {CarrierOf(pa), CarrierOf(pb)};
      KyrSubdBoundingVertex* carrierEnds[2][2];
      OrderedEnds(carriers[0], carrierEnds[0]);
      OrderedEnds(carriers[1], carrierEnds[1]);
      KyrEdgeCurve* main = e1->RetrieveEdgeCurve(nullptr);
      KyrEdgeCurve* curveA = carriers[0]->RetrieveEdgeCurve(nullptr);
      KyrEdgeCurve* curveB = carriers[1]->RetrieveEdgeCurve(nullptr);
      KyrPointOnEdgeCurve* pointA = PointOnEdgeOf(pa, carriers[0]);
      KyrPointOnEdgeCurve* pointB = PointOnEdgeOf(pb, carriers[1]);
      if (!main || !curveA || !curveB || !pointA || !pointB) KyrSubdBlockThrowInternalError();

      // 8. The coupling of the two projections on E1, bounded on E1 and on both carriers, with
      // the gaps at the common vertices of the support.
      KyrCouplingProjectionOnSurface* coupling = KyrCreateCouplingProjectionOnSurface(
          GetFactory(), configuration, curveA, pointA, curveB, pointB, pointV,
          cutV->RetrievePCurve(), pointW, cutW->RetrievePCurve(), sharpness, nullptr, main);
      if (!coupling) KyrSubdBlockThrowInternalError();
      const SurfaceCouplingRelease release{coupling};
      coupling->SetLimits(0, ends[0]->RetrievePOEC(), ends[1]->RetrievePOEC());
      coupling->SetLimits(1, carrierEnds[0][0]->RetrievePOEC(), carrierEnds[0][1]->RetrievePOEC());
      coupling->SetLimits(2, carrierEnds[1][0]->RetrievePOEC(), carrierEnds[1][1]->RetrievePOEC());
      if (flag == 1) {
        int gaps = 0;
        for (int pair = 0; pair < 2; ++pair) {
          KyrPointOnEdgeCurve* first = PointOfCell(cells[2 * pair]);
          KyrPointOnEdgeCurve* second = PointOfCell(cells[2 * pair + 1]);
          if (!first || !second) continue;
          if (gaps++ == 0)
            coupling->SetGap1(first, second);
          else
            coupling->SetGap2(first, second);
        }
      }
      coupling->SetPosageMode(0);
      coupling->Run();

      // 10. Not coupled: the next pair.
      if (!coupling->GetCoupling()) continue;

      // 9. The record of the piece: V and W, held by the containers of the confused edges, with
      // Pa and Pb as results; the coupling curve, and its ends when the piece is longer than the
      // tolerance on both sides.
      KyrPointOnEdgeCurve* start = nullptr;
      KyrPointOnEdgeCurve* end = nullptr;
      KyrEdgeCurve* piece = coupling->GetEdgeCurve(start, end);
      if (piece && (!start || !end ||
                    KyrWithinResolution::IsBeyond(
                        start->GetMathPoint().DistanceTo(pointV->GetMathPoint()), resolution) ||
                    KyrWithinResolution::IsBeyond(
                        end->GetMathPoint().DistanceTo(pointW->GetMathPoint()), resolution)))
        KyrSubdBlockThrowInternalError();
      KyrSubdEdge* holderA =
          confusedA->GetContainer() ? confusedA->GetContainer()->CastToEdge() : nullptr;
      KyrSubdEdge* holderB =
          confusedB->GetContainer() ? confusedB->GetContainer()->CastToEdge() : nullptr;
      record = new KyrSubdEdgeCurveComputation(v, w);
      record->SetFirstHolder(holderA);
      record->SetSecondHolder(holderB);
      record->SetFirstResult(pa);
      record->SetSecondResult(pb);
      if (piece) {
        record->SetEdgeCurve(piece);
        const double tolerance = std::max(resolution, modelE1->ComputeGap(0));
        // The projected points stand for the piece's ends on the cutting edges when they lie
        // farther than the tolerance from V and W on both.
        KyrCurve* curveV = cutV->RetrieveCurve();
        KyrCurve* curveW = cutW->RetrieveCurve();
        KyrCrvParam atA, atB;
        const double alongV = LengthBetween(configuration, curveV, pointA, pointV, atA);
        const double alongW = LengthBetween(configuration, curveW, pointB, pointW, atB);
        if (alongV > tolerance && alongW > tolerance) {
          record->SetFirstGeometry(GetFactory()->CreatePointOnEdgeCurve(curveV, atA, piece));
          record->SetSecondGeometry(GetFactory()->CreatePointOnEdgeCurve(curveW, atB, piece));
          faceE1->SetHomogenizeMark(1);
          faceE2->SetHomogenizeMark(1);
        }
      }
      return KyrSubdBooleanTrue;
    }
  }
  return KyrSubdBooleanFalse;
}

// The newer rule. The missing intersections at the vertices give candidate triples (confused
// edge, receiving edge, bounding edge); each is coupled along E1 and the bounding edge until one
// answers. Without projection data there is no triple and the answer is FALSE. A missing report
// edge inside the window of levels where it is no longer thrown at once is raised at the end.
KyrSubdBoolean KyrSubdIntersectionVertex::SplitOnEdges(KyrSubdIntersectionVertex* v,
                                                       KyrSubdIntersectionVertex* w,
                                                       KyrSubdEdge* e1, KyrSubdEdge* e2,
                                                       KyrSubdEdgeCurveComputation*& record,
                                                       void** extra) {
  record = nullptr;
  if (extra) *extra = nullptr;
  if (!Live(v) || !Live(e1) || !Live(e2) || !v->GetVqVertex()) KyrSubdBlockThrowInternalError();
  if (w && (!Live(w) || !w->GetVqVertex())) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = Parameters();
  const Prelude prelude = Begin(parameters, v, w, e1);
  const int level = SplitLevel(parameters);

  bool pending = false;
  KyrSubdIntersectionVertex* reports[2] = {nullptr, nullptr};
  KyrSubdIntersectionVertex* both[2] = {v, w};
  for (int i = 0; i < 2 && both[i]; ++i) {
    KyrSubdEdge* reportEdge = both[i]->FindReportEdge(e1, e2);
    if (!reportEdge) {
      if (level >= KyrSubdNoThrowAdequatReceiverThreshold() && level < Edge4facesThreshold())
        pending = true;
      continue;
    }
    reports[i] = both[i]->FindReportOnEdge(reportEdge);
  }
  if (pending) KyrSubdBlockThrowInternalError();

  KyrSubdArrayProjectionDataP listA, listB;
  GatherProjectionData(v, reports[0], true, listA);
  if (w) GatherProjectionData(w, reports[1], true, listB);
  if (listA.GetCount() == 0 && listB.GetCount() == 0) return KyrSubdBooleanFalse;

  // E1's ends in the sense of its class, and the point where V cuts E1/E2 (the side across E1
  // does not move it: both sides share E1's edge curve).
  KyrSubdBoundingVertex* ends[2];
  OrderedEnds(e1, ends);
  KyrPointOnEdgeCurve* pv = nullptr;
  if (reports[0] || level < KyrSubdNoThrowAdequatReceiverThreshold()) {
    KyrSubdEdge* ev = nullptr;
    int kind = 0;
    v->RetrieveCuttingOnEdge(e1, e2, ev, pv, kind);
  }
  if (!pv) pv = v->RetrievePOECOnEdge(e1, 0);
  if (!pv) return KyrSubdBooleanFalse;

  KyrSubdArrayArrayEdgePP* found = nullptr;
  FindMissingOnVertex(v, &listA, w, &listB, found);
  const TriplesRelease release{found};
  const double resolution = GetFactoryResolution();
  const double t2 = prelude.t * prelude.t;
  KyrEdgeCurve* curve1 = e1->RetrieveEdgeCurve(nullptr);
  if (!curve1) KyrSubdBlockThrowInternalError();

  for (int n = 0; n < found->GetCount(); ++n) {
    KyrSubdArrayEdgeP* triple = (*found)[n];
    if (!triple || triple->GetCount() != 3) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* confused = (*triple)[0];
    KyrSubdEdge* receiving = (*triple)[1];
    KyrSubdEdge* bounding = (*triple)[2];
    KyrSubdConfusedEdge* ce = Live(confused) ? confused->CastToConfusedEdge() : nullptr;
    if (!ce || !Live(bounding)) KyrSubdBlockThrowInternalError();
    KyrSubdConfusedEdge* other =
        receiving && Live(receiving) ? receiving->CastToConfusedEdge() : nullptr;

    // a. The projected vertices of V and W.
    const std::vector<Projected> candidatesA = ProjectedVerticesOf(v->GetVqVertex(), ce);
    const std::vector<Projected> candidatesB =
        w && other ? ProjectedVerticesOf(w->GetVqVertex(), other) : std::vector<Projected>();
    if (candidatesA.empty()) continue;
    KyrSubdIntersectionVertex* pa = candidatesA[0].vertex;
    KyrSubdIntersectionVertex* pb = candidatesB.empty() ? nullptr : candidatesB[0].vertex;

    // b. Two vertices at one place on two projected vertices: the limit confusion test of the
    // two, which makes their model vertices one when their limits stand at one place. From the
    // vertex-projection level on, a refused pair gives way to the first pair of the other
    // limits of each side that passes; when none does, the first pair stays.
    if (prelude.d2 < t2 && pb &&
        LimitsConfused(candidatesA[0], candidatesB[0], resolution, level) == KyrSubdBooleanFalse &&
        level >= KyrOrxVersionLevel_Sewing_VertexProjection) {
      bool passed = false;
      for (size_t i = 0; i < candidatesA.size() && !passed; ++i)
        for (size_t j = 0; j < candidatesB.size() && !passed; ++j) {
          if (i == 0 && j == 0) continue;
          if (LimitsConfused(candidatesA[i], candidatesB[j], resolution, level) !=
              KyrSubdBooleanTrue)
            continue;
          pa = candidatesA[i].vertex;
          pb = candidatesB[j].vertex;
          passed = true;
        }
    }

    // c. Lay-down and sewing: both projected onto one model vertex.
    if (prelude.checkModelVertices && pb && OnOneModelVertex(pa, pb)) return KyrSubdBooleanTrue;

    // d. The point of Pa on the bounding edge and the direction in which the bounding edge
    // leaves it: the side the coupling goes on.
    KyrPointOnEdgeCurve* pointA = PointOnEdgeOf(pa, bounding);
    KyrEdgeCurve* curve2 = bounding->RetrieveEdgeCurve(nullptr);
    if (!pointA || !curve2) continue;
    const KyrMathVector direction = LeavingDirection(bounding, pointA);

    // e. The coupling along E1's curve and the bounding edge's.
    KyrCouplingProjection* coupling = KyrCreateCouplingProjection(
        GetFactory(), parameters->_SoftwareConfiguration, curve1, pv, curve2, pointA, direction);
    const CouplingRelease releaseCoupling{coupling};
    coupling->SetLimits(0, ends[0]->RetrievePOEC(), ends[1]->RetrievePOEC());
    KyrSubdBoundingVertex* limits[2];
    OrderedEnds(bounding, limits);
    coupling->SetLimits(1, limits[0]->RetrievePOEC(), limits[1]->RetrievePOEC());
    coupling->Run();
    if (!coupling->GetCoupling()) continue;
    if (KyrEdgeCurve* piece = coupling->GetEdgeCurve()) {
      KyrSubdEdge* checked = receiving ? receiving : confused;
      KyrSubdConfusedEdge* degenerate = checked->CastToConfusedEdge();
      if (degenerate && degenerate->GetProjectionResultVertex() &&
          degenerate->IsDegeneratedEdge(resolution) == KyrSubdBooleanTrue)
        continue;
      (void)piece;
      KYR_NOT_YET_BUILT(
          "KyrSubdIntersectionVertex::SplitOnEdges (the geometric results of a coupled piece)");
    }

    // f. The record: V and W (built on E2 from the coupling point when not given), both held by
    // the bounding edge, with their projected vertices as results.
    KyrSubdIntersectionVertex* second = w;
    if (!second) second = VertexForW(v, e1, e2, coupling->GetCouplingPoint(), level);
    KyrSubdIntersectionVertex* resultW = pb;
    if (!resultW) {
      KyrSubdBoundingEdge* carrier = bounding->CastToBoundingEdge();
      KyrPointOnEdgeCurve* toProject = coupling->GetPOECToProject();
      resultW = carrier && toProject ? carrier->BuildIVFromPOEC(toProject) : nullptr;
      if (!Live(resultW)) KyrSubdBlockThrowInternalError();
    }
    record = new KyrSubdEdgeCurveComputation(v, second);
    record->SetFirstHolder(bounding);
    record->SetSecondHolder(bounding);
    record->SetFirstResult(pa);
    record->SetSecondResult(resultW);
    return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdIntersectionVertex::FindCommonSupport(
    KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b, int& flag, KyrSubdOccurence*& edge0,
    KyrSubdOccurence*& edge1, KyrSubdOccurence*& vertex0, KyrSubdOccurence*& vertex1) {
  flag = -1;
  edge0 = edge1 = vertex0 = vertex1 = nullptr;
  if (!Live(a) || !Live(b)) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = Parameters();
  const int level = SplitLevel(parameters);
  const bool newer = level >= KyrSubdProjEdgeEdgeThreshold();
  const int kind = parameters->_OperationType;
  KyrSubdOccurence* ca = a->GetContainer();
  KyrSubdOccurence* cb = b->GetContainer();
  if (!Live(ca) || !Live(cb) || !ca->GetClass() || !cb->GetClass())
    KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean aOnVertex = a->GetIsoDimContainer();
  const KyrSubdBoolean bOnVertex = b->GetIsoDimContainer();

  if (aOnVertex == KyrSubdBooleanFalse && bOnVertex == KyrSubdBooleanFalse) {
    // Both inside edges: one edge, or, below the edge-to-edge level, two edges that share an
    // extremity.
    if (ca == cb) return KyrSubdBooleanTrue;
    if (newer) return KyrSubdBooleanFalse;
    KyrSubdEdge* ea = ca->CastToEdge();
    KyrSubdEdge* eb = cb->CastToEdge();
    if (!ea || !eb) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex *mine = nullptr, *theirs = nullptr, *myFar = nullptr, *theirFar = nullptr;
    if (!ea->HasCommonExtremity(eb, &mine, &theirs, &myFar, &theirFar)) return KyrSubdBooleanFalse;
    if (!Live(mine) || !Live(theirs)) KyrSubdBlockThrowInternalError();
    if (kind == KyrSubdOperationPosage || kind == KyrSubdOperationSewing) {
      // A lay-down or a sewing that already placed an intersection vertex at the common
      // extremity: the two vertices are no common support when the vertex there bounds a
      // confusion on both edges; anything else placed there is an impossible state.
      KyrSubdIntersectionVertex* first = mine->GetFirstOfClass();
      KyrSubdIntersectionVertex* second = theirs->GetFirstOfClass();
      if (first || second) {
        if (first && second && first->CountConfusionLimits() > 0 &&
            second->HasConfusionLimit() == KyrSubdBooleanTrue)
          return KyrSubdBooleanFalse;
        KyrSubdBlockThrowInternalError();
      }
    }
    flag = 1;
    edge0 = ea;
    edge1 = eb;
    if (mine->GetClass() == theirs->GetClass()) {
      vertex0 = mine;
      vertex1 = theirs;
    }
    return KyrSubdBooleanTrue;
  }

  if (aOnVertex == KyrSubdBooleanTrue && bOnVertex == KyrSubdBooleanTrue) {
    // Both on vertices: one model vertex, or, from the edge-to-edge level on, bounding vertices
    // of one model edge.
    if (ca->GetClass() == cb->GetClass()) {
      if (ca != cb) {
        flag = 1;
        edge0 = ca;
        edge1 = cb;
      }
      return KyrSubdBooleanTrue;
    }
    if (!newer) return KyrSubdBooleanFalse;
    KyrSubdBoundingVertex* va = ca->CastToBoundingVertex();
    KyrSubdBoundingVertex* vb = cb->CastToBoundingVertex();
    if (!va || !vb) return KyrSubdBooleanFalse;
    KyrSubdEdge* ea = va->GetEdge();
    KyrSubdEdge* eb = vb->GetEdge();
    if (ea && eb && ea->GetClass() && ea->GetClass() == eb->GetClass()) return KyrSubdBooleanTrue;
    if (!Live(ea) || !Live(eb) || !ea->GetClass() || !eb->GetClass())
      KyrSubdBlockThrowInternalError();
    // Around A's model vertex for an edge of B's model edge, else around B's for one of A's.
    const bool acrossTwins = level >= KyrOrxVersionLevel_Sewing_IR351890_AdjacentEdgesOnBoundaries;
    if (KyrSubdBoundingVertex* found = WalkAroundFor(va, eb->GetClass(), acrossTwins)) {
      flag = 1;
      edge0 = found->GetEdge();
      edge1 = eb;
      vertex0 = found;
      vertex1 = ExtremityOfClass(eb, found->GetClass());
      return KyrSubdBooleanTrue;
    }
    if (KyrSubdBoundingVertex* found = WalkAroundFor(vb, ea->GetClass(), acrossTwins)) {
      flag = 1;
      edge0 = ea;
      edge1 = found->GetEdge();
      vertex0 = ExtremityOfClass(ea, found->GetClass());
      vertex1 = found;
      return KyrSubdBooleanTrue;
    }
    return KyrSubdBooleanFalse;
  }

  // One on a vertex, the other inside an edge.
  const bool aIsTheVertex = aOnVertex == KyrSubdBooleanTrue;
  if (!aIsTheVertex && aOnVertex != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* onVertex = aIsTheVertex ? a : b;
  KyrSubdOccurence* edgeContainer = aIsTheVertex ? cb : ca;
  if ((aIsTheVertex ? bOnVertex : aOnVertex) != KyrSubdBooleanFalse ||
      onVertex->GetIsoDimContainer() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* c = onVertex->GetContainer()->CastToBoundingVertex();
  if (!Live(c)) KyrSubdBlockThrowInternalError();
  if (c->GetEdge() == edgeContainer) return KyrSubdBooleanTrue;
  KyrSubdBoundingVertex* adjacent = c->GetAdjacentVertex();
  if (adjacent && adjacent->GetEdge() == edgeContainer) {
    flag = 1;
    if (!aIsTheVertex && !newer) {
      edge0 = adjacent;
      edge1 = c;
    } else {
      edge0 = c;
      edge1 = adjacent;
    }
    return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}

int KyrSubdIntersectionVertex::ValidateByProjectionSources(KyrSubdOccurence* report, int kind,
                                                           double threshold) {
  if (!Live(report)) KyrSubdBlockThrowInternalError();
  const bool validated = kind == KyrSubdOperationPosage || kind == KyrSubdOperationSewing ||
                         (kind == KyrSubdOperationProjection && threshold > 0.0);
  if (!validated) return 1;
  KyrSubdArrayProjectionDataP* sources = report->GetProjectionSources();
  int answer = 1;
  for (int i = 0; sources && i < sources->GetCount(); ++i) {
    KyrSubdProjectionData* source = (*sources)[i];
    if (!source) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* projected = source->GetConfusedEdge();
    if (!Live(projected)) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* container = projected->GetContainer();
    if (container && container->IsEC() != KyrSubdBooleanTrue) container = nullptr;
    answer =
        report->ValidateTouchDown(container, threshold, KyrSubdBooleanFalse, KyrSubdBooleanTrue);
    if (answer == 1) break;
  }
  return answer;
}

void KyrSubdIntersectionVertex::RecordProjectionDistance(KyrSubdOccurence* report, int kind) {
  if (kind != KyrSubdOperationProjection && kind != KyrSubdOperationSmartProjection) return;
  double distance = 0.0;
  if (KyrSubdIntersectionEdge* edge = report->CastToIntersectionEdge())
    edge->ComputeDepositDistance(nullptr, distance);
  else if (KyrSubdIntersectionVertex* vertex = report->CastToIntersectionVertex())
    vertex->ComputeDistanceToEdge(nullptr, distance);
}
