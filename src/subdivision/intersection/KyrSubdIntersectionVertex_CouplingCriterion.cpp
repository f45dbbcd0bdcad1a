// The coupling criterion of two intersection vertices (the session's coupling criterion).

#include <memory>

#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrVqVertex.h"
#include "KyrWithinResolution.h"

namespace {

// Where a vertex cuts a face: the face, its surface parameter there and the companion vertex
// through which it cuts (its InterLink, its cutting vertex, or the occurrence of its model
// vertex on a face of another shell). The parameter belongs to this record.
struct CuttingFace {
  KyrSubdVertex* companion = nullptr;
  KyrSubdBoundingFace* face = nullptr;
  std::unique_ptr<KyrSurParam> parameter;

  explicit CuttingFace(KyrSubdIntersectionVertex* v) {
    KyrSurParam* found = nullptr;
    v->RetrieveACuttingFace(-1, companion, face, found);
    parameter.reset(found);
  }
};

// The squared distance between the points of two vertices; an error object of a point query is
// raised with this position.
double SquaredDistance(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b) {
  KyrMathPoint pa, pb;
  if (KyrError* error = a->ComputePoint(pa)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  if (KyrError* error = b->ComputePoint(pb)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  const double dx = pa.GetX() - pb.GetX();
  const double dy = pa.GetY() - pb.GetY();
  const double dz = pa.GetZ() - pb.GetZ();
  return dx * dx + dy * dy + dz * dz;
}

// The model cell of a vertex's container (the container must exist).
KyrVqCell* ContainerCell(KyrSubdIntersectionVertex* v) {
  KyrSubdOccurence* container = v->GetContainer();
  if (!container) KyrSubdBlockThrowInternalError();
  return container->GetClass();
}

}  // namespace

int KyrSubdIntersectionVertex::AreCompatibleForCoupling(KyrSubdIntersectionVertex* a,
                                                        KyrSubdIntersectionVertex* b,
                                                        KyrSubdEdge* e, KyrSubdEdge* f,
                                                        KyrSubdEdgeCurveComputation*& record) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!IsLive(a) || !IsLive(e) || !IsLive(f) || !parameters) KyrSubdBlockThrowInternalError();
  record = nullptr;
  if (!b) return -1;
  if (!a->GetVqVertex() || !b->GetVqVertex()) KyrSubdBlockThrowInternalError();
  if (a->GetVqVertex() == b->GetVqVertex()) return 1;
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Compatible_FindWire") : 0;

  // The faces the two vertices cut.
  CuttingFace ca(a);
  CuttingFace cb(b);
  // A point solution that cuts no face any more (its partner across the intersection went with
  // the cutting it ended, as the two pieces of a line touching a circle from outside do when both
  // are dropped) and a vertex that cuts one, at one point on two uses of one model edge, are one
  // cut of that edge: they couple. Left apart, each use of the edge would be cut at its own
  // vertices.
  if (!ca.face != !cb.face) {
    KyrSubdIntersectionVertex* faceless = ca.face ? b : a;
    const double resolution = GetFactoryResolution();
    if (faceless->IsPointSolution() == KyrSubdBooleanTrue &&
        KyrWithinResolution::IsSquareWithin(SquaredDistance(a, b), resolution))
      return 1;
  }
  if (!ca.face || !cb.face) {
    // Vertices of wires cut no face: only the compatible operations go on, through the report
    // test, when both vertices lie on wires. Two vertices without any companion are no wire
    // vertices: reported onto each other's edges they stop the compatible fusion (4506).
    if (parameters->_OperationType != KyrSubdOperationCompatible) return -1;
    if (!ca.companion != !cb.companion) return -1;
    if (!ca.companion) return -1;
    if (!a->GetCarrierWire() || !b->GetCarrierWire()) return -1;
    void* out = nullptr;
    const int answer = TestReport(a, b, e, f, out);
    return answer != 0 ? answer : -1;
  }
  KyrSubdBoundingFace* fa = ca.face;
  KyrSubdBoundingFace* fb = cb.face;
  if (!IsLive(fa) || !IsLive(fb)) KyrSubdBlockThrowInternalError();
  KyrVqShell* common = nullptr;
  if (fa->RetrieveCommonShells(fb, common) == 0) return -1;

  KyrSurface* surface = fa->RetrieveSurface();
  bool commonEdges = false;
  if (surface && surface == fb->RetrieveSurface()) {
    KyrSubdArrayVqVertexP vertices;
    KyrSubdArrayVqEdgeP edges;
    fa->RetrieveCommonEdgesWith(fb, vertices, edges, KyrSubdBooleanTrue);
    commonEdges = edges.GetCount() > 0;
  }
  if (!commonEdges) return AreCoupledEdgeEdge(a, e, f, b, ca.companion, cb.companion, 1);

  // One surface with a common boundary.
  if (IsOnVertexContainer(a) == KyrSubdBooleanTrue &&
      IsOnVertexContainer(b) == KyrSubdBooleanTrue) {
    KyrVqCell* cell = ContainerCell(a);
    return b->GetContainer() && cell == b->GetContainer()->GetClass() ? 1 : -1;
  }
  KyrSubdIntersectionVertex* wa = ca.companion ? ca.companion->CastToIntersectionVertex() : nullptr;
  KyrSubdIntersectionVertex* wb = cb.companion ? cb.companion->CastToIntersectionVertex() : nullptr;
  if (wa && wb && IsOnVertexContainer(wa) == KyrSubdBooleanTrue &&
      IsOnVertexContainer(wb) == KyrSubdBooleanTrue) {
    KyrVqCell* cell = ContainerCell(wa);
    return wb->GetContainer() && cell == wb->GetContainer()->GetClass() ? 1 : -1;
  }
  if (!ca.parameter || !cb.parameter) KyrSubdBlockThrowInternalError();
  const int answer =
      CoupleEdgeCurveWithSurface(a, b, surface, *ca.parameter, *cb.parameter, e, f, 1, -1, record);
  if (answer == 1 && (!record || !record->GetComputedEdgeCurve()) &&
      level >= KyrOrxVersionLevel_SmartGeometry_Step3) {
    // A coupling that made no curve must still join two points that are one.
    const double limit = 100.0 * GetFactoryResolution();
    if (SquaredDistance(a, b) > limit * limit) {
      delete record;
      record = nullptr;
      return -1;
    }
  }
  if (answer == 1 && !record) return 1;
  if (record && record->GetComputedEdgeCurve()) {
    const bool toB = fa != fb && ca.companion && !cb.companion;
    record->SetReceivingOccurrence(toB ? static_cast<KyrSubdOccurence*>(fb) : fa);
  }
  return answer;
}
