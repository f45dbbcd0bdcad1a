// The splits of one model edge into several edges by the boolean toolbox: the engine cuts the
// occurrences of the edge, and its pieces come back as model edges running the edge's way.

#include <memory>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSplitEdge.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"

namespace {

[[noreturn]] void Fail(int line) {
  throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdSplitEdge", line);
}

// The frame every split runs in: a session of kind TRUE copying the enclosing parameters, a
// garbage collector of its own when the session has none, and the error raised again with the
// member's position once the session is closed and the collector flushed.
template <class Work>
void InSplitFrame(int line, Work&& work) {
  // The session comes first, because the parameters read on the next line are those of the session
  // now open.
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* own = nullptr;
  const auto close = [&](KyrError* error) {
    // The lent collector is detached while the parameters can still be reached, so they never
    // point to a deleted one. It is flushed only after the session is gone, and deleted last. A
    // null own makes these steps do nothing.
    if (own && parameters) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(error);
    delete session;
    if (own) own->Flush();
    delete own;
  };
  try {
    if (!parameters) KyrSubdBlockThrowInternalError();
    // A collector already present is used and left alone: own stays null, and the flush is left to
    // whoever supplied it.
    if (!parameters->_GarbageCollector) {
      own = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = own;
    }
    work(parameters);
  } catch (KyrError& error) {
    close(&error);
    // A not-yet-built error keeps the source it was raised with; other errors of the platform
    // family take the position given by the member.
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource("KyrSubdSplitEdge", line);
    throw;
  }
  // Outside the try block on purpose of order: an error raised while closing is not caught above,
  // so the session is not closed a second time.
  close(nullptr);
}

// The creation body of the split becomes the parameters' body, with upward links of its own,
// under the operator's configuration.
void UseCreationBody(KyrSubdParameters* parameters, KyrVqBody* body,
                     KyrSoftwareConfiguration* configuration) {
  // A null body is stored as it stands, and only the step on its upward links is skipped.
  parameters->_ContainerBody = body;
  if (body && body->GetUpwardLinksBody() != body) body->EnsureInverseCache(body, "SplitEdge", 1);
  parameters->SetConfiguration(configuration);
}

}  // namespace

void InvertOrientation(KyrEdge* edge) {
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vqEdge) KyrSubdBlockThrowInternalError();
  vqEdge->Invert();
}

KyrEdge** KyrTopologicalOperator::SplitEdge(KyrEdge* edge, KyrFace* face, int&, short** codes, int,
                                            int, int, KyrLoop*, int, int) {
  if (!edge || !face || !codes) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::SplitEdge");
}

// Places a vertex at the point on the leader occurrence, reports it to the engine, cuts the edge
// there and builds the model edges from the pieces. The array returned holds count edges. The
// count is 0 until the cut fills it, and a cut that yields no piece is an error.
KyrEdge** KyrTopologicalOperator::SplitEdge(KyrEdge* edge, KyrPointOnEdgeCurve* point, int& count) {
  if (!edge || !point) KyrSubdBlockThrowInternalError();
  count = 0;
  KyrEdge** edges = nullptr;
  InSplitFrame(806, [&](KyrSubdParameters* parameters) {
    KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    if (!vqEdge) KyrSubdBlockThrowInternalError();
    short orientation = 0;
    // The orientation read with the curve is handed on to the building of the result, which needs
    // it to make the pieces run the edge's way.
    KyrEdgeCurve* curve = vqEdge->GetCurve(&orientation);
    // The curves are compared as objects: a point on another curve of equal shape is refused.
    if (!curve || point->GetEdgeCurve() != curve) KyrSubdBlockThrowInternalError();
    UseCreationBody(parameters, GetCreationBodyOfLastCentury("SplitEdge/POEC"),
                    GetSoftwareConfiguration());
    // An edge not yet known to the engine gets its occurrence on its own curve.
    if (vqEdge->GetSubdEdgesCount() == 0) {
      KyrPointOnEdgeCurve* start = nullptr;
      KyrPointOnEdgeCurve* end = nullptr;
      // The edge's own end points bound the new occurrence, which is made without a supporting
      // face.
      vqEdge->GetVerticesPointsOnEdgeCurve(&start, &end);
      vqEdge->SetGeometryOnSupport(nullptr, orientation, start, end);
    }
    // Read only now, because an edge new to the engine has no occurrence before the step above.
    KyrSubdEdge* leader = GetOneLeaderEdge(vqEdge);
    if (!KyrSubdOccurence::IsLive(leader)) KyrSubdBlockThrowInternalError();
    // The cast gives null when the leader's support curve is not a KyrPCurve, and the vertex is
    // then created without one. It is declared interior, so the point is expected between the ends
    // of the edge.
    KyrSubdIntersectionVertex* vertex = KyrSubdIntersectionVertex::Create(
        point, dynamic_cast<KyrPCurve*>(leader->GetSupportCurve()), KyrSubdLocationInterior);
    // The order counts: the vertex is linked to the leader and given its model vertex before it is
    // reported, and it is reported before the cut, which works from the cuttings recorded on the
    // edge.
    leader->LinkLowerDimContent(vertex, 0);
    vertex->CreateVqVertex();
    if (!vertex->GetClass()) KyrSubdBlockThrowInternalError();
    KyrSubdCuttingReportOnEdge(vqEdge, leader, KyrSubdBooleanFalse, KyrSubdBooleanTrue);
    KyrSubdArrayOccurenceP pieces(4);
    int pieceOrientation = KyrSubdBooleanUnset;
    CutModelisableAndCuttingEdges(edge, 1, 1, &pieces, pieceOrientation, count, nullptr);
    if (count == 0) KyrSubdBlockThrowInternalError();
    KyrSubdBoolean combined = KyrSubdBooleanUnset;
    edges = KyrSubdSplitEdgeBuildResult(vqEdge, curve, orientation,
                                        static_cast<KyrSubdBoolean>(pieceOrientation), pieces,
                                        KyrSubdBooleanTrue, combined);
  });
  return edges;
}

// The point is made on the curve the edge itself returns, which is the curve the point overload
// compares it with. The work, the count and the errors of the split are then those of that
// overload.
KyrEdge** KyrTopologicalOperator::SplitEdge(KyrEdge* edge, const KyrCrvParam& parameter,
                                            int& count) {
  KyrGeoFactory* factory = GetFactory();
  if (!edge || !factory) KyrSubdBlockThrowInternalError();
  KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  KyrEdgeCurve* curve = vqEdge ? vqEdge->GetCurve() : nullptr;
  if (!curve) KyrSubdBlockThrowInternalError();
  return SplitEdge(edge, factory->CreatePointOnEdgeCurve(curve, parameter, curve), count);
}

// Splits the edge where cuttings are already recorded on it, without adding a point. The face
// serves only to work out the sides, and only when codes is given. The caller receives the array
// of edges and, through codes, a second one with a code for each edge.
KyrEdge** KyrTopologicalOperator::SplitCuttingEdge(KyrFace* face, KyrEdge* edge, int& count,
                                                   short** codes, int keepVertices) {
  if (!edge) KyrSubdBlockThrowInternalError();
  KyrEdge** edges = nullptr;
  InSplitFrame(1692, [&](KyrSubdParameters* parameters) {
    KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    if (!vqEdge) KyrSubdBlockThrowInternalError();
    short orientation = 0;
    KyrEdgeCurve* curve = vqEdge->GetCurve(&orientation);
    UseCreationBody(parameters, GetCreationBodyOfLastCentury("SplitCuttingEdge"),
                    GetSoftwareConfiguration());
    KyrSubdArrayEdgeP cuttings;
    KyrSubdSplitEdgeCollectCuttingEdges(vqEdge, cuttings, 0);
    // The search stops at the first touched cutting and passes over null entries. The comparison
    // with TRUE keeps an unset answer from counting as touched.
    bool touched = false;
    for (int i = 0; i < cuttings.GetCount() && !touched; ++i)
      touched = cuttings[i] && cuttings[i]->IsTouched() == KyrSubdBooleanTrue;
    // Nothing cuts the edge: it is its own single piece, of unknown side.
    if (!touched) {
      // With no touched cutting the call gives count 1, the edge itself and the single code 10.
      // Both arrays are still allocated, so the caller handles them as after a real split. The
      // return leaves only the lambda, and the frame then closes normally.
      count = 1;
      edges = new KyrEdge* [1] { edge };
      if (codes) *codes = new short[1]{10};
      return;
    }
    if (keepVertices)
      KYR_NOT_YET_BUILT("KyrTopologicalOperator::SplitCuttingEdge (end vertices kept)");
    KyrSubdArrayOccurenceP pieces(4);
    int pieceOrientation = KyrSubdBooleanUnset;
    CutModelisableAndCuttingEdges(edge, 1, 0, &pieces, pieceOrientation, count, nullptr);
    KyrSubdBoolean combined = KyrSubdBooleanUnset;
    // The array is held here while the sides are worked out, so an error in that step frees it; it
    // is released to the caller once nothing more can throw.
    std::unique_ptr<KyrEdge*[]> made(KyrSubdSplitEdgeBuildResult(
        vqEdge, curve, orientation, static_cast<KyrSubdBoolean>(pieceOrientation), pieces,
        KyrSubdBooleanTrue, combined));
    // The combined orientation set by the building step is needed here, so the sides can only be
    // worked out after the edges are made.
    if (codes) KyrSubdSplitEdgeSidesOfCuttings(face, made.get(), count, combined, codes);
    edges = made.release();
  });
  return edges;
}
