// Coincidence tests between intersection vertices: the edge/edge test, the coupling of an edge
// curve with a surface, the edge two vertices share and the choices between vertices of one
// model vertex.

#include <algorithm>
#include <cmath>
#include <utility>

#include "KyrCouplingEdgeCrvSur.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveQuality.h"
#include "KyrGeoFactory.h"
#include "KyrGeoTools.h"
#include "KyrMassProperties1D.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

bool Live(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// The edges a vertex on a vertex container lies on: the container's edge and the edge of its
// adjacent vertex (either may be null).
void EdgesAtVertex(KyrSubdOccurence* container, KyrSubdEdge*& first, KyrSubdEdge*& second) {
  KyrSubdBoundingVertex* vertex = container->CastToBoundingVertex();
  if (!vertex) KyrSubdBlockThrowInternalError();
  first = vertex->GetEdge();
  KyrSubdBoundingVertex* adjacent = vertex->GetAdjacentVertex();
  second = adjacent ? adjacent->GetEdge() : nullptr;
}

// The number of distinct confused edges that the corner limits of `v` bound (what the corner
// walk of the vertex collects).
int CountConfusedEdges(KyrSubdIntersectionVertex* v) {
  KyrSubdEdge* found[4] = {nullptr, nullptr, nullptr, nullptr};
  int count = 0;
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitVertex* limit = v->GetSetConfusionLimit(corner);
    if (!Live(limit)) continue;
    KyrSubdEdge* edge = limit->GetEdge();
    if (!edge || std::find(found, found + count, edge) != found + count) continue;
    found[count++] = edge;
  }
  return count;
}

double SquaredDistance(KyrSubdVertex* a, KyrSubdVertex* b) {
  KyrMathPoint pa, pb;
  if (KyrError* error = a->GetMathPoint(pa)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  if (KyrError* error = b->GetMathPoint(pb)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  const double dx = pa.GetX() - pb.GetX();
  const double dy = pa.GetY() - pb.GetY();
  const double dz = pa.GetZ() - pb.GetZ();
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace

int KyrSubdIntersectionVertex::ComputeReportDistance(KyrSubdIntersectionVertex* other,
                                                     double extra) {
  if (!Live(other)) KyrSubdBlockThrowInternalError();
  // One support: the carriers of both stand for one model edge.
  KyrSubdEdge* mine = GetContainerDimension() == 2 ? nullptr : GetCarrier();
  KyrSubdEdge* its = other->GetContainerDimension() == 2 ? nullptr : other->GetCarrier();
  KyrVqCell* cell = mine ? mine->GetClass() : nullptr;
  if (!cell || !its || its->GetClass() != cell) return -1;
  double tolerance = GetFactoryResolution();
  if (extra >= 0.0) {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrSoftwareConfiguration* configuration =
        parameters ? parameters->_SoftwareConfiguration : nullptr;
    const int level =
        configuration ? configuration->GetOrxLevel("Orx_Versionning_GeodesicParallel_ReportInit")
                      : 0;
    if (level >= KyrOrxVersionLevel_SmartProjection_GapInShell) tolerance += extra;
  }
  return SquaredDistance(this, other) < tolerance * tolerance ? 1 : 0;
}

KyrSubdEdge* KyrSubdIntersectionVertex::FindCommonEdge(KyrSubdIntersectionVertex* a,
                                                       KyrSubdIntersectionVertex* b) {
  if (!Live(a) || !Live(b)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* ca = a->GetContainer();
  KyrSubdOccurence* cb = b->GetContainer();
  if (!Live(ca) || !Live(cb)) KyrSubdBlockThrowInternalError();
  const int da = a->GetContainerDimension();
  const int db = b->GetContainerDimension();
  if (da == 2 || db == 2) return nullptr;
  if (da == 1 && db == 1) return ca == cb ? ca->CastToEdge() : nullptr;
  if ((da == 1 && db == 0) || (da == 0 && db == 1)) {
    KyrSubdOccurence* edge = da == 1 ? ca : cb;
    KyrSubdEdge* first = nullptr;
    KyrSubdEdge* second = nullptr;
    EdgesAtVertex(da == 0 ? ca : cb, first, second);
    return edge == first || edge == second ? edge->CastToEdge() : nullptr;
  }
  if (da == 0 && db == 0) {
    KyrSubdEdge* a1 = nullptr;
    KyrSubdEdge* a2 = nullptr;
    KyrSubdEdge* b1 = nullptr;
    KyrSubdEdge* b2 = nullptr;
    EdgesAtVertex(ca, a1, a2);
    EdgesAtVertex(cb, b1, b2);
    for (KyrSubdEdge* edge : {a1, a2}) {
      if (edge && (edge == b1 || edge == b2)) return edge;
    }
    return nullptr;
  }
  KyrSubdBlockThrowInternalError();
}

KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::ChooseRepresentative(
    KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b) {
  if (!Live(a) || !Live(b)) KyrSubdBlockThrowInternalError();
  const bool aOnVertex = a->GetIsoDimContainer() == KyrSubdBooleanTrue;
  const bool bOnVertex = b->GetIsoDimContainer() == KyrSubdBooleanTrue;
  if (aOnVertex && bOnVertex) {
    KyrSubdOccurence* ca = a->GetContainer();
    KyrSubdOccurence* cb = b->GetContainer();
    return ca && cb && ca->GetClass() == cb->GetClass() ? a : nullptr;
  }
  if (aOnVertex) return a;
  if (bOnVertex) return b;
  // Neither on a vertex: the one bounded by more confused edges, the first on a tie.
  return CountConfusedEdges(b) > CountConfusedEdges(a) ? b : a;
}

namespace {

// Walks the other intersection vertices of `v`'s model vertex whose container stands for the
// model cell of `occurrence`: whether there is one, and whether one lies on `occurrence` itself.
void FindSiblingsOnCell(KyrSubdIntersectionVertex* v, KyrSubdOccurence* occurrence, bool& onCell,
                        bool& onOccurrence) {
  onCell = onOccurrence = false;
  if (!occurrence || !Live(v)) KyrSubdBlockThrowInternalError();
  KyrVqVertex* model = v->GetVqVertex();
  if (!model) return;
  KyrVqCell* cell = occurrence->GetClass();
  KyrSubdArrayMemVertexP& siblings = model->GetSubdVertices();
  for (int k = 0; k < siblings.GetCount(); ++k) {
    KyrSubdVertex* sibling = siblings[k];
    if (!sibling) KyrSubdBlockThrowInternalError();
    if (sibling == v || sibling->IsIV() != KyrSubdBooleanTrue) continue;
    KyrSubdOccurence* container = sibling->GetContainer();
    if (!container || (container != occurrence && (!cell || container->GetClass() != cell))) {
      continue;
    }
    onCell = true;
    if (container == occurrence) onOccurrence = true;
  }
}

}  // namespace

KyrSubdBoolean KyrSubdIntersectionVertex::HasSiblingOnCell(KyrSubdIntersectionVertex* v,
                                                           KyrSubdOccurence* occurrence) {
  bool onCell = false, onOccurrence = false;
  FindSiblingsOnCell(v, occurrence, onCell, onOccurrence);
  return onCell ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdIntersectionVertex::HasSiblingOnCellOnly(KyrSubdIntersectionVertex* v,
                                                               KyrSubdOccurence* occurrence) {
  bool onCell = false, onOccurrence = false;
  FindSiblingsOnCell(v, occurrence, onCell, onOccurrence);
  return onCell && !onOccurrence ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdIntersectionVertex::IsTransitivelyContainedIn(KyrSubdOccurence* container) {
  if (!container || !GetVqVertex()) KyrSubdBlockThrowInternalError();
  return HasSiblingOnCell(this, container);
}

KyrSubdBoolean KyrSubdIntersectionVertex::IsOnlyTransitivelyContainedIn(
    KyrSubdOccurence* container) {
  if (!container || !GetVqVertex()) KyrSubdBlockThrowInternalError();
  return HasSiblingOnCellOnly(this, container);
}

int KyrSubdIntersectionVertex::AreCoupledEdgeEdge(KyrSubdIntersectionVertex* a, KyrSubdEdge* occA,
                                                  KyrSubdEdge* occB, KyrSubdVertex* b,
                                                  KyrSubdVertex* x, KyrSubdVertex* y, int mode) {
  if (!Live(occA) || !Live(occB) || !Live(b) || !Live(a)) KyrSubdBlockThrowInternalError();
  const double resolution = GetFactoryResolution();
  KyrVqVertex* ma = a->GetVqVertex();
  KyrVqVertex* mb = b->GetVqVertex();
  if (!ma || !mb) KyrSubdBlockThrowInternalError();
  double gap = 0.0;
  if (mode == 1) {
    // The gap of occA's edge curve.
    KyrEdgeCurve* edgeCurve = occA->RetrieveEdgeCurve(nullptr);
    if (!edgeCurve) KyrSubdBlockThrowInternalError();
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrEdgeCurveQuality quality(
        GetFactory(), parameters ? parameters->_SoftwareConfiguration : nullptr, edgeCurve);
    gap = quality.GetMeasure();
  }
  if (mode == -1) {
    KyrSubdOccurence* ca = a->GetContainer();
    KyrSubdOccurence* cb = b->GetContainer();
    if (a->GetIsoDimContainer() != KyrSubdBooleanTrue ||
        b->GetIsoDimContainer() != KyrSubdBooleanTrue || !ca || !cb ||
        ca->GetClass() != cb->GetClass() || !ca->GetClass()) {
      KyrSubdBlockThrowInternalError();
    }
    KyrVqVertex* shared = static_cast<KyrSubdVertex*>(ca)->GetVqVertex();
    if (!shared) KyrSubdBlockThrowInternalError();
    gap = shared->ComputeGap();
  }
  if (!x || !y) {
    const double t = std::max({resolution, gap, ma->ComputeGap(), mb->ComputeGap()});
    return SquaredDistance(a, b) < t * t ? 1 : -1;
  }
  // Both stand-ins given. A stand-in that is no intersection vertex is replaced by a vertex
  // deposited on the edges of its face; what is deposited or made here for the test goes to the
  // garbage collector on every way out.
  struct Collect {
    KyrSubdIntersectionVertex* made = nullptr;
    KyrSubdIntersectionVertex* deposited[2] = {nullptr, nullptr};
    ~Collect() {
      for (KyrSubdIntersectionVertex* held : {deposited[0], deposited[1], made}) {
        if (!held || (held == made && (made == deposited[0] || made == deposited[1]))) continue;
        Throw(held);
      }
    }
    static void Throw(KyrSubdIntersectionVertex* held) {
      if (!Live(held)) return;
      held->Isolate();
      KyrSubdOccurence* dead = held;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
  } collect;
  KyrSubdIntersectionVertex* sx = x->CastToIntersectionVertex();
  KyrSubdIntersectionVertex* sy = y->CastToIntersectionVertex();
  if (!sx || !sy) {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrSoftwareConfiguration* configuration =
        parameters ? parameters->_SoftwareConfiguration : nullptr;
    const int level =
        configuration ? configuration->GetOrxLevel("Orx_Versionning_Intersect_CouplingEE") : 0;
    // Deposits `vertex` on `edges` of `face`: the new vertex, or the vertex already on the same
    // carrier that stands for it, or null when nothing landed.
    const auto deposit = [&](KyrSubdFace* face, KyrSubdVertex* vertex, KyrSubdArrayEdgeP& edges,
                             KyrSubdVertex* standIn, int slot) -> KyrSubdIntersectionVertex* {
      KyrSubdArrayOccurenceP results;
      face->DepositVertexOnEdges(vertex, gap, &edges, &results);
      if (results.GetCount() == 0) return nullptr;
      if (results.GetCount() != 1 || !results[0]) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionVertex* made = results[0]->CastToIntersectionVertex();
      if (!Live(made)) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionVertex* existing = nullptr;
      made->FindCommonCarrierVertex(made, existing);
      if (existing && existing != made) {
        const double near = std::max(100.0 * resolution, resolution);
        if (level < KyrOrxVersionLevel_Intersect_CouplingEE ||
            SquaredDistance(existing, made) <= near * near) {
          Collect::Throw(made);
          return existing;
        }
      }
      KyrSubdBoundingVertex* bounding = standIn->CastToBoundingVertex();
      if (Live(bounding)) made->LinkBoundingVertex(bounding);
      collect.deposited[slot] = made;
      return made;
    };
    // A stand-in without a face has no edges to take a deposit.
    const auto faceOf = [](KyrSubdVertex* standIn) -> KyrSubdFace* {
      KyrSubdFace* face = standIn->RetrieveFace();
      return Live(face) ? face : nullptr;
    };
    if (!sx && !sy) {
      KyrSubdFace* fx = faceOf(x);
      KyrSubdFace* fy = faceOf(y);
      KyrSubdArrayEdgeP onX, onY;
      if (fx && fy) fx->RetrieveEdgesOnVertex(fy, onX, onY);
      if (onX.GetCount() != onY.GetCount()) KyrSubdBlockThrowInternalError();
      if (onX.GetCount() > 0) {
        sx = deposit(fx, a, onX, x, 0);
        sy = deposit(fy, b, onY, y, 1);
      }
    } else {
      // The stand-in that is an intersection vertex gives the edges it lies on; the other one's
      // face gives its own occurrences of them, which take the other vertex.
      KyrSubdIntersectionVertex* known = sx ? sx : sy;
      KyrSubdVertex* missing = sx ? y : x;
      KyrSubdVertex* toDeposit = sx ? b : static_cast<KyrSubdVertex*>(a);
      KyrSubdOccurence* container = known->GetContainer();
      if (!Live(container)) KyrSubdBlockThrowInternalError();
      KyrSubdEdge* carriers[2] = {nullptr, nullptr};
      const int dimension = known->GetContainerDimension();
      if (dimension == 2) return -1;
      if (known->GetIsoDimContainer() == KyrSubdBooleanTrue) {
        KyrSubdBoundingVertex* bounding = container->CastToBoundingVertex();
        if (bounding) {
          EdgesAtVertex(container, carriers[0], carriers[1]);
        } else {
          // A vertex on a vertex that lies in a face (or on nothing of a boundary) has no edge.
          KyrSubdIntersectionVertex* inner = container->CastToIntersectionVertex();
          if (!inner || inner->GetContainerDimension() != 1) return -1;
          carriers[0] = inner->GetContainer() ? inner->GetContainer()->CastToEdge() : nullptr;
        }
      } else {
        carriers[0] = container->CastToEdge();
      }
      KyrSubdFace* face = faceOf(missing);
      if (!face) return -1;
      KyrSubdArrayEdgeP edges;
      for (KyrSubdEdge* carrier : carriers) {
        KyrVqCell* cell = carrier ? carrier->GetClass() : nullptr;
        KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
        KyrSubdEdge* onFace = nullptr;
        if (model && face->RetrieveEdgeOnVertex(model, onFace) == KyrSubdBooleanTrue && onFace)
          edges.Add(onFace);
      }
      if (edges.GetCount() > 0) {
        KyrSubdIntersectionVertex* found = deposit(face, toDeposit, edges, missing, sx ? 1 : 0);
        (sx ? sy : sx) = found;
      }
    }
    if (!sx || !sy) return -1;
  }
  const bool xOnVertex = sx->GetIsoDimContainer() == KyrSubdBooleanTrue;
  const bool yOnVertex = sy->GetIsoDimContainer() == KyrSubdBooleanTrue;
  if (xOnVertex && yOnVertex) {
    KyrSubdOccurence* cx = sx->GetContainer();
    KyrSubdOccurence* cy = sy->GetContainer();
    if (!cx || !cy) KyrSubdBlockThrowInternalError();
    return cx->GetClass() && cx->GetClass() == cy->GetClass() ? 1 : -1;
  }
  // The two edges to compare on and the vertices standing on them: a stand-in on a vertex is
  // replaced by its occurrence on the other one's edge.
  KyrSubdIntersectionVertex* onU = sx;
  KyrSubdIntersectionVertex* onV = sy;
  KyrSubdEdge* u = nullptr;
  KyrSubdEdge* v = nullptr;
  if (!xOnVertex && !yOnVertex) {
    u = sx->GetContainer() ? sx->GetContainer()->CastToEdge() : nullptr;
    v = sy->GetContainer() ? sy->GetContainer()->CastToEdge() : nullptr;
  } else {
    KyrSubdIntersectionVertex* inEdge = xOnVertex ? sy : sx;
    KyrSubdIntersectionVertex* atVertex = xOnVertex ? sx : sy;
    KyrSubdEdge* edge = inEdge->GetContainer() ? inEdge->GetContainer()->CastToEdge() : nullptr;
    KyrSubdIntersectionVertex* made = nullptr;
    KyrSubdOccurence* found = edge ? atVertex->FindOrLinkOnEdgeOf(edge, &made) : nullptr;
    if (made != sx && made != sy) collect.made = made;
    KyrSubdIntersectionVertex* replaced = found ? found->CastToIntersectionVertex() : nullptr;
    if (replaced) {
      u = v = edge;
      (xOnVertex ? onU : onV) = replaced;
    }
  }
  if (!u || !v) return -1;

  double t = std::max({resolution, gap, ma->ComputeGap(), mb->ComputeGap()});
  if (!u->GetClass() || u->GetClass() != v->GetClass()) {
    return SquaredDistance(x, y) < t * t ? 1 : -1;
  }
  KyrEdgeCurve* edgeCurve = u->RetrieveEdgeCurve(nullptr);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (edgeCurve) {
    t = std::max(t, KyrEdgeCurveQuality(GetFactory(), configuration, edgeCurve).GetMeasure());
  }
  for (KyrSubdVertex* w : {static_cast<KyrSubdVertex*>(sx), static_cast<KyrSubdVertex*>(sy),
                           static_cast<KyrSubdVertex*>(a), b}) {
    if (w->GetIsoDimContainer() != KyrSubdBooleanTrue) continue;
    KyrSubdOccurence* container = w->GetContainer();
    KyrVqCell* cell = container ? container->GetClass() : nullptr;
    KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr;
    if (model) t = std::max(t, model->ComputeGap());
  }
  t *= 1.05;
  if (SquaredDistance(x, y) < t * t) return 1;
  // The curve confusion test: one model vertex, or the two points confused on either curve.
  // A vertex's support point: its plain point, else its point on an edge curve (a vertex on
  // an edge has no plain point); null when it has neither, and then no curve can confuse it.
  const auto supportPoint = [](KyrSubdVertex* w) -> KyrPoint* {
    if (KyrPoint* point = w->GetPoint()) return point;
    return w->GetPOEC();
  };
  const auto confusedOnCurves = [&](KyrSubdVertex* p, KyrSubdVertex* q, KyrSubdEdge* first,
                                    KyrSubdEdge* second) {
    if (p->GetVqVertex() && p->GetVqVertex() == q->GetVqVertex()) return 1;
    KyrPoint* pp = supportPoint(p);
    KyrPoint* qp = supportPoint(q);
    if (!pp || !qp) return -1;
    for (KyrSubdEdge* edge : {first, second}) {
      KyrCurve* curve = edge->RetrieveCurve();
      if (curve && KyrGeoTools::KyrGetConfusion(GetFactory(), configuration, pp, qp, curve, t))
        return 1;
    }
    return -1;
  };
  int answer = confusedOnCurves(onU, onV, u, v);
  if (answer == -1 && mode == 1) answer = confusedOnCurves(a, b, occA, occB);
  return answer;
}

int KyrSubdIntersectionVertex::CoupleEdgeCurveWithSurface(
    KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b, KyrSurface* surface,
    const KyrSurParam& surParamA, const KyrSurParam& surParamB, KyrSubdEdge* e, KyrSubdEdge* f,
    int mode, int tangent, KyrSubdEdgeCurveComputation*& record) {
  record = nullptr;
  if (!Live(a) || !Live(b) || !Live(e) || !Live(f) || !surface) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level = configuration ? configuration->GetOrxLevel("") : 0;

  KyrVqCell* cell = e->GetClass();
  KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
  KyrEdgeCurve* edgeCurve = model ? model->GetCurve(nullptr) : nullptr;
  KyrSubdBoundingVertex* start = e->GetStart();
  KyrSubdBoundingVertex* end = e->GetEnd();
  if (!edgeCurve || !Live(start) || !Live(end)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* first = start->GetPOEC();
  KyrPointOnEdgeCurve* last = end->GetPOEC();
  if (e->GetOriVsClass() == KyrSubdBooleanFalse) std::swap(first, last);
  KyrCurve* curveE = e->RetrieveCurve();
  KyrCurve* curveF = f->RetrieveCurve();

  // Where each vertex cuts the pair, and on which curve.
  KyrSubdEdge* onEdgeA = nullptr;
  KyrSubdEdge* onEdgeB = nullptr;
  KyrPointOnEdgeCurve* pointA = nullptr;
  KyrPointOnEdgeCurve* pointB = nullptr;
  int kind = 0;
  a->RetrieveCuttingOnEdge(e, f, onEdgeA, pointA, kind);
  b->RetrieveCuttingOnEdge(e, f, onEdgeB, pointB, kind);
  // A vertex that cuts neither edge of the pair (one on a bounding vertex whose edge and whose
  // adjacent vertex's edge are both other edges) has no point on the pair: the edge curve
  // cannot be coupled between the two, and the caller tries its other pairs.
  if (!pointA || !pointB) return -1;
  KyrCurve* curveA = onEdgeA == f ? curveF : curveE;
  KyrCurve* curveB = onEdgeB == f ? curveF : curveE;
  if (mode == 1 && pointA == pointB && a->IsPointSolution() == KyrSubdBooleanTrue &&
      b->IsPointSolution() == KyrSubdBooleanTrue) {
    return -1;
  }

  KyrGeoFactory* factory = GetFactory();
  KyrCouplingEdgeCrvSur* coupling = KyrCreateCouplingEdgeCrvSur(
      factory, configuration, edgeCurve, first, last, curveE, curveF, surface);
  struct Release {
    KyrCouplingEdgeCrvSur* op;
    ~Release() { op->Remove(); }
  } release{coupling};
  coupling->SetInputData(pointA, curveA, surParamA);
  coupling->SetInputData(pointB, curveB, surParamB);
  const bool limitA = a->HasConfusionLimit() == KyrSubdBooleanTrue;
  const bool limitB = b->HasConfusionLimit() == KyrSubdBooleanTrue;
  if (limitA != limitB) coupling->SetConfusionPoint(limitA ? pointA : pointB);
  if (tangent == 1) coupling->SetTangentCase(1);
  coupling->Run();
  if (!coupling->GetCoupling()) return -1;

  KyrEdgeCurve* merged = coupling->GetMergedCurve();
  record = new KyrSubdEdgeCurveComputation(a, b);
  if (!merged) return 1;
  KyrPointOnEdgeCurve* onMergedA = coupling->GetCorrespondingPOEC(pointA);
  KyrPointOnEdgeCurve* onMergedB = coupling->GetCorrespondingPOEC(pointB);
  if (!onMergedA || !onMergedB) KyrSubdBlockThrowInternalError();
  const bool completeScar = level >= KyrOrxVersionLevel_InterTopoMulti_CompleteScar &&
                            a->GetVqVertex() != b->GetVqVertex() &&
                            a->GetContainerDimension() != b->GetContainerDimension();
  if (!completeScar) {
    // A stretch not longer than the tolerance on any of the three curves is no coupling edge:
    // the two vertices are one.
    const double tolerance = std::max(GetFactoryResolution(), model->ComputeGap(0));
    const auto length = [&](KyrCurve* curve, KyrPointOnEdgeCurve* p, KyrPointOnEdgeCurve* q) {
      KyrCrvParam from, to;
      if (!p->GetParam(curve, from) || !q->GetParam(curve, to)) return 0.0;
      return std::fabs(KyrMassProperties1D(configuration, curve).GetLengthFromParams(from, to));
    };
    const bool degenerate = length(merged, onMergedA, onMergedB) <= tolerance ||
                            length(curveE, pointA, pointB) <= tolerance ||
                            length(curveF, pointA, pointB) <= tolerance;
    if (degenerate) {
      if (factory) {
        factory->Remove(onMergedA);
        factory->Remove(onMergedB);
        factory->Remove(merged);
      }
      if (a->GetVqVertex() != b->GetVqVertex()) {
        KyrSubdMergeVertexCells(a->GetVqVertex(), b->GetVqVertex());
      }
      MarkTangentPairsWith(a, b, 1);
      return 1;
    }
  }
  record->SetComputedEdgeCurve(merged);
  record->SetAuxiliaryCurve(coupling->GetPCurve());
  record->SetFirstGeometry(onMergedA);
  record->SetSecondGeometry(onMergedB);
  return 1;
}
