// The tested edges of a wire projection: the chain's vertex points and directions, cached, and
// the equivalent points of the projection report.

#include "KyrSubdTestedEdges.h"

#include <cmath>
#include <memory>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrProjectionReportEdgeCrvSur.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// The direction in which the chain runs along `edge`'s model geometry: UNSET when the entry or
// the edge's orientation against its class is UNSET, else their product, reversed when the
// model edge's geometry is reversed.
int ChainDirection(KyrSubdEdge* edge, int entry) {
  const int own = edge->GetOriVsClass();
  KyrVqCell* cell = edge->GetClass();
  KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  // UNSET is sorted out before the multiplication, as it is not a sign. The model edge is checked
  // earlier still, so an edge without one raises the error even when the entry is UNSET.
  if (entry == KyrSubdBooleanUnset || own == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  // The two senses combine as signs: entry -1 with own -1 gives 1, and a reversed model geometry
  // turns that into -1.
  int direction = entry * own;
  if (model->GetGeometryOrientation() == -1) direction = -direction;
  return direction;
}

// The two vertices of `edge` in chain order.
void VerticesInChainOrder(KyrSubdEdge* edge, int entry, KyrSubdBoundingVertex*& first,
                          KyrSubdBoundingVertex*& second) {
  // A TRUE entry means the chain runs from start to end of the edge, otherwise the ends are
  // exchanged. Callers can rely on both vertices being live on return.
  first = entry == KyrSubdBooleanTrue ? edge->GetStart() : edge->GetEnd();
  second = entry == KyrSubdBooleanTrue ? edge->GetEnd() : edge->GetStart();
  if (!IsLive(first) || !IsLive(second)) KyrSubdBlockThrowInternalError();
}

// The parameter on `curve` of `point` (read on the point's own edge curve).
void ParamOf(KyrPointOnEdgeCurve* point, KyrCurve*& curve, KyrCrvParam& param) {
  // Returns the curve as well as the parameter, because a parameter has a meaning just on the
  // curve it was read on.
  if (!point) KyrSubdBlockThrowInternalError();
  curve = point->GetEdgeCurve();
  if (!curve || !point->GetParam(curve, param)) KyrSubdBlockThrowInternalError();
}

}  // namespace

// The two arrays are stored by pointer and not deleted by the destructor, so they must outlive
// this object. They run in parallel: entry i of `orientations` tells how the chain passes edge i.
KyrSubdTestedEdges::KyrSubdTestedEdges(KyrSubdArrayEdgeP* edges, KyrSubdArrayBoolean* orientations)
    : edges_(edges), orientations_(orientations) {}

KyrSubdTestedEdges::~KyrSubdTestedEdges() {
  // Slots that were not computed hold null, which delete accepts, so a partly filled cache needs
  // no test per entry.
  for (int i = 0; i < cacheSize_; ++i) {
    if (points_) delete points_[i];
    if (directions_) delete directions_[i];
  }
  delete[] points_;
  delete[] directions_;
}

// -1 stands for no array at all, as distinct from 0 for an empty one.
int KyrSubdTestedEdges::GetNbEdges() const { return edges_ ? edges_->GetCount() : -1; }

// The answer is cached in closure_: 1 for closed, -1 for open, 0 while undecided. A chain of fewer
// than two edges stays at 0, and VertexCount counts it as open.
int KyrSubdTestedEdges::IsClosed() {
  if (closure_ != 0 || !edges_) return closure_;
  const int n = edges_->GetCount();
  if (n < 2) return closure_;
  closure_ = -1;
  KyrSubdEdge* first = (*edges_)[0];
  KyrSubdEdge* last = (*edges_)[n - 1];
  if (!IsLive(first) || !IsLive(last) || !orientations_) KyrSubdBlockThrowInternalError();
  const KyrSubdArrayBoolean& entries = *orientations_;
  const int df = ChainDirection(first, entries[0]);
  const int dl = ChainDirection(last, entries[n - 1]);
  KyrSubdBoundingVertex* start = df == KyrSubdBooleanTrue ? first->GetStart() : first->GetEnd();
  KyrSubdBoundingVertex* end = dl == KyrSubdBooleanTrue ? last->GetEnd() : last->GetStart();
  // The classes are compared, not the bounding vertices, since the first and last edge can each
  // have their own occurrence of the same model vertex. A null start class does not count as
  // closure.
  if (start && end && start->GetClass() && start->GetClass() == end->GetClass()) closure_ = 1;
  return closure_;
}

// Without an edge array the answer is index -1 with orientation 0. Otherwise the index found also
// selects the entry in the parallel orientation array.
int KyrSubdTestedEdges::FindEdge(KyrSubdEdge* edge, KyrSubdBoolean& orientation) {
  orientation = static_cast<KyrSubdBoolean>(0);
  if (!edges_) return -1;
  const int index = edges_->Find(edge);
  if (!orientations_) KyrSubdBlockThrowInternalError();
  orientation = (*orientations_)[index];
  return index;
}

// Four edges have four vertices when closed, as the last one is the first again, and five when
// open. The first call also allocates both caches at that size, so it must come before any access
// to points_ or directions_, and the chain length must not change afterwards.
int KyrSubdTestedEdges::VertexCount() {
  const int n = edges_ ? edges_->GetCount() : 0;
  const int v = IsClosed() == 1 ? n : n + 1;
  if (!points_) {
    cacheSize_ = v;
    // The trailing parentheses set the slots to null, which is how GetPoint and GetDirection
    // recognise a value not yet computed.
    points_ = new KyrMathPoint*[v]();
    directions_ = new KyrMathVector*[v]();
  }
  return v;
}

// Vertex i is the beginning of edge i, except the last vertex of an open chain, which no edge
// begins at: with three edges, vertex 3 is taken from edge 2.
KyrSubdEdge* KyrSubdTestedEdges::EdgeOfVertex(int i) {
  const int n = edges_ ? edges_->GetCount() : 0;
  KyrSubdEdge* edge = (*edges_)[i == n ? i - 1 : i];
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  return edge;
}

namespace {

// The curve and parameter at chain vertex `i` of the chain (`edge` being the edge that holds
// it), or at the fraction `ratio` of edge `i`.
void CurveAt(KyrSubdArrayEdgeP& edges, KyrSubdArrayBoolean& entries, int i, KyrSubdEdge* edge,
             const double* ratio, KyrCurve*& curve, KyrCrvParam& param) {
  const int n = edges.GetCount();
  if (ratio) {
    KyrSubdBoundingVertex *first = nullptr, *second = nullptr;
    VerticesInChainOrder(edge, entries[i], first, second);
    KyrCurve* other = nullptr;
    KyrCrvParam a, b;
    // The end parameters are taken in chain order, so the fraction is counted along the chain even
    // where an edge is passed backwards.
    ParamOf(first->RetrievePOEC(), curve, a);
    KyrPointOnEdgeCurve* secondPoint = second->RetrievePOEC();
    // Both parameters must refer to one curve before they can be combined. The second is first
    // asked for on the first's curve; failing that, its own edge curve must be that same curve.
    if (!secondPoint || !secondPoint->GetParam(curve, b)) {
      ParamOf(secondPoint, other, b);
      if (other != curve) KyrSubdBlockThrowInternalError();
    }
    param.SetParam(*ratio, a, b);
    return;
  }
  // Index n has no entry of its own, so the last vertex of an open chain uses that of edge n - 1.
  // With n = 3, vertex 3 is the end of edge 2 for a TRUE entry and its start for a FALSE one; an
  // entry that is neither is an error.
  const int entry = entries[i == n ? i - 1 : i];
  KyrSubdBoundingVertex* vertex = nullptr;
  if (entry == KyrSubdBooleanTrue)
    vertex = i < n ? edge->GetStart() : edge->GetEnd();
  else if (entry == KyrSubdBooleanFalse)
    vertex = i < n ? edge->GetEnd() : edge->GetStart();
  else
    KyrSubdBlockThrowInternalError();
  if (!IsLive(vertex)) KyrSubdBlockThrowInternalError();
  ParamOf(vertex->RetrievePOEC(), curve, param);
}

}  // namespace

// Without `ratio`, gives the chain vertex i, computed once and then copied from the cache. With
// `ratio`, gives a point inside edge i, which is recomputed at each call because the cache has one
// slot per vertex.
void KyrSubdTestedEdges::GetPoint(int i, KyrMathPoint& point, const double* ratio) {
  const int v = VertexCount();
  if (i < 0 || i >= v || !orientations_) KyrSubdBlockThrowInternalError();
  if (!ratio && points_[i]) {
    point = *points_[i];
    return;
  }
  // In an open chain i = n is a valid vertex but not an edge, so no fraction can be taken there.
  if (ratio && i >= edges_->GetCount()) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* edge = EdgeOfVertex(i);
  KyrCurve* curve = nullptr;
  KyrCrvParam param;
  CurveAt(*edges_, *orientations_, i, edge, ratio, curve, param);
  point = curve->EvalPoint(param);
  if (!ratio) points_[i] = new KyrMathPoint(point);
}

// The direction comes from the first projection source of the edge if that has a projection
// direction, otherwise from the normal of the container face at the point. Caching follows
// GetPoint: vertex values are kept, values at a fraction are not.
void KyrSubdTestedEdges::GetDirection(int i, KyrMathVector& direction, const double* ratio) {
  const int v = VertexCount();
  if (i < 0 || i >= v || !orientations_) KyrSubdBlockThrowInternalError();
  if (!ratio && directions_[i]) {
    direction = *directions_[i];
    return;
  }
  if (ratio && i >= edges_->GetCount()) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* edge = EdgeOfVertex(i);
  KyrSubdArrayProjectionDataP* sources = edge->GetProjectionSources();
  KyrSubdProjectionData* source = sources && sources->GetCount() ? (*sources)[0] : nullptr;
  KyrSubdOccurence* projected = source ? source->GetConfusedEdge() : nullptr;
  if (!IsLive(projected)) KyrSubdBlockThrowInternalError();
  KyrSubdConfusedEdge* confused = projected->CastToConfusedEdge();
  if (confused && confused->GetProjectionDirection()) {
    direction = confused->GetProjectionDirection()->GetVector();
  } else {
    KyrSubdFace* face = edge->RetrieveContainerFace(nullptr);
    if (!IsLive(face) || face->IsFS() == KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
    KyrSurface* surface = face->RetrieveSurface();
    if (!surface) KyrSubdBlockThrowInternalError();
    KyrCurve* curve = nullptr;
    KyrCrvParam param;
    CurveAt(*edges_, *orientations_, i, edge, ratio, curve, param);
    auto* edgeCurve = dynamic_cast<KyrEdgeCurve*>(curve);
    if (!edgeCurve) KyrSubdBlockThrowInternalError();
    KyrPCurve* pcurve = nullptr;
    // An edge curve groups several curves, numbered from 1. The one lying on the face's own
    // surface is needed, since its points are surface parameters at which the normal can be
    // evaluated.
    for (int k = 1; k <= edgeCurve->GetNumberOfCurves() && !pcurve; ++k) {
      auto* candidate = dynamic_cast<KyrPCurve*>(edgeCurve->GetCurve(k));
      if (candidate && candidate->GetSurface() == surface) pcurve = candidate;
    }
    KyrCrvParam onPCurve;
    // The parameter was read on the edge curve and must be converted before use on the pcurve, as
    // the two may be parametrised differently.
    if (!pcurve || !edgeCurve->ConvertParam(edgeCurve, param, pcurve, onPCurve))
      KyrSubdBlockThrowInternalError();
    KyrMathVector normal;
    surface->EvalNormal(pcurve->EvalParam(onPCurve), normal);
    // The shells on the two sides of the container face (an intersection edge has none of its
    // own): exactly one of them.
    KyrVqShell *first = nullptr, *second = nullptr;
    face->RetrieveShells(first, second);
    // Fails both when there are two shells and when there is none: the orientation read below is
    // relative to a single shell.
    if ((first != nullptr) == (second != nullptr)) KyrSubdBlockThrowInternalError();
    auto* bounding = dynamic_cast<KyrSubdBoundingFace*>(face);
    if (!bounding) KyrSubdBlockThrowInternalError();
    if (bounding->GetOriVsShell(first ? first : second) == KyrSubdBooleanFalse) {
      // The reversed normal is also brought to unit length: (0, 0, 2) becomes (0, 0, -1). A zero
      // normal gives (1, 0, 0) instead of a division by zero.
      const double length = normal.Norm();
      direction = length > 0 ? KyrMathVector(-normal.GetX() / length, -normal.GetY() / length,
                                             -normal.GetZ() / length)
                             : KyrMathVector(1, 0, 0);
    } else {
      direction = normal;
    }
  }
  if (!ratio) directions_[i] = new KyrMathVector(direction);
}

// Finds the point on the source edge, the container of `edge`, that corresponds to a point of
// tested edge i. Without `ratio` that is the vertex where the chain enters edge i. Here i must be
// an edge index, so the final vertex of an open chain is refused.
void KyrSubdTestedEdges::GetEquivalentPoint(int i, KyrSubdEdge* edge, const double* ratio,
                                            KyrMathPoint& point) {
  const int n = edges_ ? edges_->GetCount() : 0;
  if (!IsLive(edge) || !edges_ || !orientations_ || i < 0 || i >= n)
    KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrSubdConfusedEdge* confused = edge->CastToConfusedEdge();
  KyrSubdOccurence* holder = edge->GetContainer();
  KyrSubdEdge* container = IsLive(holder) ? holder->CastToEdge() : nullptr;
  if (!container) KyrSubdBlockThrowInternalError();
  KyrEdgeCurve* sourceCurve = container->RetrieveEdgeCurve(nullptr);
  KyrPointOnEdgeCurve* a =
      IsLive(container->GetStart()) ? container->GetStart()->RetrievePOEC() : nullptr;
  KyrPointOnEdgeCurve* b =
      IsLive(container->GetEnd()) ? container->GetEnd()->RetrievePOEC() : nullptr;
  // The source ends are put in the sense of the edge's class, exchanged for FALSE; an unset sense
  // is an error because the order of `a` and `b` would be undecided.
  const KyrSubdBoolean sense = container->GetOriVsClass();
  if (sense == KyrSubdBooleanFalse)
    std::swap(a, b);
  else if (sense != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  // Stays null outside a session, or when the session's configuration is below the required level;
  // the report is then built without a configuration.
  KyrSoftwareConfiguration* configuration = nullptr;
  if (KyrSubdParameters* parameters =
          KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters()) {
    KyrSoftwareConfiguration* own = parameters->_SoftwareConfiguration;
    if (own && own->GetOrxLevel("") >= KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV2)
      configuration = own;
  }
  KyrSubdEdge* tested = (*edges_)[i];
  if (!IsLive(tested)) KyrSubdBlockThrowInternalError();
  // Null when the support curve is absent or is not a pcurve; this is not treated as an error and
  // the null is passed on to the report.
  auto* support = dynamic_cast<KyrPCurve*>(tested->GetSupportCurve());
  KyrSubdBoundingVertex *firstVertex = nullptr, *secondVertex = nullptr;
  VerticesInChainOrder(tested, (*orientations_)[i], firstVertex, secondVertex);
  KyrPointOnEdgeCurve* pF = firstVertex->RetrievePOEC();
  KyrPointOnEdgeCurve* pS = secondVertex->RetrievePOEC();
  if (!pF || !pS || !sourceCurve || !a || !b) KyrSubdBlockThrowInternalError();
  KyrCurve* curve = nullptr;
  KyrCrvParam param;
  CurveAt(*edges_, *orientations_, i, tested, ratio ? ratio : nullptr, curve, param);
  auto* testedCurve = dynamic_cast<KyrEdgeCurve*>(curve);
  if (!testedCurve) KyrSubdBlockThrowInternalError();
  // A working point made in the factory just to put the question to the report; it is removed once
  // the result has been read.
  KyrPointOnEdgeCurve* p0 = factory->CreatePointOnEdgeCurve(testedCurve, param, testedCurve);
  if (!p0) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* p1 = nullptr;
  try {
    KyrProjectionReportEdgeCrvSur report(factory, configuration,
                                         confused ? confused->GetProjectionMapping() : nullptr,
                                         sourceCurve, a, b, testedCurve, pF, pS, support);
    p1 = report.GetEquivalentPoint(p0, testedCurve, sourceCurve, support);
  } catch (KyrError& error) {
    error.SetSource("KyrSubdTestedEdges", 505);
    throw;
  }
  if (!p1) KyrSubdBlockThrowInternalError();
  KyrCrvParam onSource;
  // The coordinates must be evaluated before the removals below, as the parameter is read from p1.
  if (!p1->GetParam(sourceCurve, onSource)) KyrSubdBlockThrowInternalError();
  point = sourceCurve->EvalPoint(onSource);
  factory->Remove(p0);
  // The report may answer with one of the source edge's own end points. These belong to the model
  // and must stay, so p1 is removed just when it is neither `a` nor `b`.
  if (p1 != a && p1 != b) factory->Remove(p1);
}
