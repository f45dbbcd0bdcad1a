// Positions of a surface point against a face, from the face's loops, and of a 3D point against
// a volume, through the engine. Codes (16 bits): -1 inside, 1 outside; on the boundary 2 from
// the loops, 0 through the engine; 10 undetermined.

#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPositionPtLoop.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayCrvParam.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdCleanSession.h"
#include "KyrSubdEdgeEnds.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdPointPosition.h"
#include "KyrSubdVolume.h"
#include "KyrSurParam.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVolume.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVolume.h"

namespace {

// The pieces of one loop in the loop's direction.
struct LoopPieces {
  std::vector<KyrPCurve*> pcurves;
  std::vector<KyrCrvParam> starts;
  std::vector<KyrCrvParam> ends;
};

// Collects the loop's p-curves on the face, each from its start to its end in the loop's
// direction. An orientation in the loop that is neither 1 nor -1 is an input error.
void CollectLoop(KyrVqLoop* loop, LoopPieces& pieces) {
  loop->ExpandDefinition();
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    KyrPCurve* pcurve = edge->RetrievePCurve();
    if (!pcurve) KyrSubdBlockThrowInternalError(0x2000d);
    const KyrSubdEdgeEnds ends(edge, pcurve);
    const KyrSubdBoolean orientation = edge->GetOriVsEdgeDomain();
    pieces.pcurves.push_back(pcurve);
    if (orientation == KyrSubdBooleanTrue) {
      pieces.starts.push_back(ends.startParam);
      pieces.ends.push_back(ends.endParam);
    } else if (orientation == KyrSubdBooleanFalse) {
      pieces.starts.push_back(ends.endParam);
      pieces.ends.push_back(ends.startParam);
    } else {
      throw KyrTopObjInternalError(KyrTopObjInternalError::kBadOrientation);
    }
    edge = loop->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
}

// The code the position queries answer for an engine position: -1 inside, 1 outside, 0 on the
// boundary; `undecided` for any other position.
short PositionCode(KyrSubdPosition position, short undecided) {
  if (position == KyrSubdPositionIn) return -1;
  if (position == KyrSubdPositionOut) return 1;
  if (position == KyrSubdPositionBoundary) return 0;
  return undecided;
}

}  // namespace

short KyrCalculatePositionVsLoop(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                 const KyrSurParam& point, short location, int count,
                                 KyrPCurve* const* pcurves, const KyrCrvParam* starts,
                                 const KyrCrvParam* ends, const double* tolerance) {
  if (!factory) KyrSubdBlockThrowInternalError();
  const double used = tolerance ? *tolerance : factory->GetResolution();
  KyrPositionPtLoop* op =
      KyrCreatePositionPtLoop(factory, configuration, point, count, pcurves, starts, ends, used, 0);
  if (!op) KyrSubdBlockThrowInternalError();
  int result = 0;
  try {
    op->Run();
    result = op->GetResult();
  } catch (...) {
    op->Remove();
    throw;
  }
  op->Remove();
  if ((location == 1 && result == -1) || (location == -1 && result == 1)) return 1;
  if (result == 0) return 2;
  return -1;
}

short KyrCalculatePositionOnFaceLoops(KyrFace* face, const KyrSurParam& point,
                                      KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration,
                                      const double* tolerance) {
  KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  if (!vqFace) KyrSubdBlockThrowInternalError();
  KyrSubdFaceSurface* surface = vqFace->GetSubdFace();
  KyrVqLocatedDomains* domains = surface ? surface->GetDomains() : nullptr;
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(i, domain, location);
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) KyrSubdBlockThrowInternalError();
    if (location == 2) continue;  // not examined
    LoopPieces pieces;
    CollectLoop(loop, pieces);
    const short answer = KyrCalculatePositionVsLoop(
        factory, configuration, point, location, static_cast<int>(pieces.pcurves.size()),
        pieces.pcurves.data(), pieces.starts.data(), pieces.ends.data(), tolerance);
    if (answer != -1) return answer;
  }
  return -1;
}

short KyrTopologicalOperator::CalculatePosition(KyrFace* face, const KyrSurParam& point,
                                                double* tolerance) {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  return KyrCalculatePositionOnFaceLoops(face, point, factory, GetSoftwareConfiguration(),
                                         tolerance);
}

// The parameter, on the model edge's edge curve, of the point at `param` of the support of the
// engine edge `edge`: read from a temporary point made on the edge curve and removed after.
static KyrCrvParam ParamOnModelEdge(KyrGeoFactory* factory, KyrSubdBoundingEdge* edge,
                                    KyrEdge* modelEdge, const KyrCrvParam& param) {
  KyrCurve* support = nullptr;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  edge->GetGeometry(support, start, end);
  KyrEdgeCurve* edgeCurve = modelEdge->GetCurve();
  if (!support || !edgeCurve) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* point = factory->CreatePointOnEdgeCurve(support, param, edgeCurve);
  if (!point) KyrSubdBlockThrowInternalError();
  const KyrCrvParam result = point->GetParam();
  factory->Remove(point);
  return result;
}

short KyrTopologicalOperator::CalculatePosition(KyrFace* face, const KyrSurParam& point,
                                                KyrEdge*& edge, KyrCrvParam& param,
                                                double* tolerance) {
  if (!face) KyrSubdBlockThrowInternalError();
  short answer = 10;
  KyrSubdRunWithOwnCollector(GetSoftwareConfiguration(), [&](KyrSubdParameters*) {
    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
    KyrSubdFaceSurface* engineFace = vqFace ? vqFace->GetSubdFace() : nullptr;
    KyrGeoFactory* factory = GetFactory();
    if (!KyrSubdOccurence::IsLive(engineFace) || !factory) KyrSubdBlockThrowInternalError();
    KyrSubdArrayBoundingEdgeP edges;
    KyrSubdArrayCrvParam params;
    const double used = tolerance ? *tolerance : 0.5 * factory->GetResolution();
    KyrSubdBoolean location = KyrSubdBooleanUnset;
    const KyrSubdPosition position = engineFace->MathematicalCalculatePosition(
        point, KyrSubdBooleanFalse, used, &edges, &params, &location, nullptr);
    if (position == KyrSubdPositionBoundary) {
      if (edges.GetCount() != 1 || params.GetCount() < 1) KyrSubdBlockThrowInternalError();
      KyrSubdBoundingEdge* bounding = edges[0];
      if (!KyrSubdOccurence::IsLive(bounding)) KyrSubdBlockThrowInternalError();
      edge = dynamic_cast<KyrEdge*>(bounding->GetClassItf());
      if (!edge) KyrSubdBlockThrowInternalError();
      param = ParamOnModelEdge(factory, bounding, edge, params[0]);
    }
    answer = PositionCode(position, answer);
  });
  return answer;
}

// The volume answers with the codes of the face form: -1 inside, 1 outside, 0 on its boundary,
// 10 undecided.
short KyrTopologicalOperator::CalculatePosition(KyrVolume* volume, const KyrMathPoint& point) {
  if (!volume) KyrSubdBlockThrowInternalError();
  short answer = 10;
  KyrSubdRunWithOwnCollector(GetSoftwareConfiguration(), [&](KyrSubdParameters*) {
    KyrVqVolume* vqVolume = KyrOrxTopologyImpl::GetImplementVqVolume(volume);
    KyrSubdVolume* engineVolume = vqVolume ? vqVolume->GetSubdVolume() : nullptr;
    if (!KyrSubdOccurence::IsLive(engineVolume)) KyrSubdBlockThrowInternalError();
    const KyrSubdPosition position = engineVolume->CalculatePosition(point);
    answer = PositionCode(position, answer);
  });
  return answer;
}
