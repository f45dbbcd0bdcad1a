// The geometry and the frame the representation kinds share: point bodies, line edges, the
// border edge of a face towards a feature's support, the anchor and parameter bodies gathered
// into the result body.

#include <vector>

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGMLiveUXDRepOpeImpl.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrVertex.h"
#include "KyrVertexInVolume.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrWire.h"
#include "TopologicalBasic.h"

namespace {
// The name every body of the representation is made with.
constexpr const char* kBodyName = "Unknown";
// Where the domains of a representation body live.
constexpr short kIn3D = 3;

// A new wire of `body` holding `edges` in order, each with orientation 1, added to the body;
// null when the wire cannot be made.
KyrWire* AddWire(KyrBody* body, const std::vector<KyrEdge*>& edges) {
  KyrWire* wire = body ? body->CreateWire() : nullptr;
  KyrVqDomain* vq = wire ? KyrOrxTopologyImpl::GetImplementVqDomain(wire) : nullptr;
  if (!vq) return nullptr;
  for (KyrEdge* edge : edges) vq->AddCell(edge, 1);
  body->AddDomain(wire, kIn3D);
  return wire;
}

// A vertex-in-volume domain of `body` holding `vertex`, added to the body; false when it cannot
// be made.
bool AddVertexDomain(KyrBody* body, KyrVertex* vertex) {
  KyrVertexInVolume* domain = body ? body->CreateVertexInVolume() : nullptr;
  KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  if (!vq) return false;
  vq->AddCell(vertex, 1);
  body->AddDomain(domain, kIn3D);
  return true;
}
}  // namespace

// A body of one isolated vertex on a macro point holding a cartesian point at `point`.
KyrBody* KyrGMLiveUXDRepOpeImpl::CreatePointBody(const KyrMathPoint& point, KyrVertex*& vertex) {
  vertex = nullptr;
  KyrGeoFactory* factory = GetFactory();
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrBody* body = factory->CreateBody(1, kBodyName);
  KyrCartesianPoint* cartesian = factory->CreateCartesianPoint(point);
  KyrMacroPoint* macro = factory->CreateMacroPoint();
  if (!body || !cartesian || !macro || !macro->AddPoint(cartesian)) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  vertex = body->CreateVertex();
  if (!vertex) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  vertex->SetPoint(macro);
  if (!AddVertexDomain(body, vertex)) KyrOrxnull(__FILE__, __LINE__);
  return body;
}

// A straight edge of `body` on a new line from `start` (parameter 0) to `end` (parameter 1).
// A given start vertex takes the edge's start point into its macro point, so that chained
// segments share their vertex.
KyrEdge* KyrGMLiveUXDRepOpeImpl::CreateLineEdge(KyrBody* body, const KyrMathPoint& start,
                                                const KyrMathPoint& end, KyrVertex* startVertex) {
  KyrGeoFactory* factory = GetFactory();
  if (!factory || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrLine* line = factory->CreateLine(start, end);
  KyrEdgeCurve* curve = line ? factory->CreateEdgeCurve(line) : nullptr;
  KyrPointOnEdgeCurve* first =
      curve ? factory->CreatePointOnEdgeCurve(line, KyrCrvParam(0), curve) : nullptr;
  KyrPointOnEdgeCurve* last =
      curve ? factory->CreatePointOnEdgeCurve(line, KyrCrvParam(1), curve) : nullptr;
  if (!first || !last) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrVertex* from = startVertex;
  if (!from) {
    from = body->CreateVertex();
    KyrMacroPoint* macro = factory->CreateMacroPoint();
    if (!from || !macro || !macro->AddPoint(first)) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    from->SetPoint(macro);
  } else {
    auto* macro = dynamic_cast<KyrMacroPoint*>(from->GetPoint());
    if (!macro || !macro->AddPoint(first)) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
  }
  KyrVertex* to = body->CreateVertex();
  KyrMacroPoint* toPoint = factory->CreateMacroPoint();
  if (!to || !toPoint || !toPoint->AddPoint(last)) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  to->SetPoint(toPoint);
  KyrEdge* edge = body->CreateEdge();
  KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  KyrVqVertex* vqFrom = KyrOrxTopologyImpl::GetImplementVqVertex(from);
  KyrVqVertex* vqTo = KyrOrxTopologyImpl::GetImplementVqVertex(to);
  if (!vq || !vqFrom || !vqTo) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  edge->SetCurve(curve, 1);
  vq->AddBoundingCellImpl(vqFrom, 1, nullptr, first);
  vq->AddBoundingCellImpl(vqTo, -1, nullptr, last);
  return edge;
}

// The edge that `face` shares with the cells of `manifolds`: it must be the only common border
// cell, and an edge; the support face is the first cell that touches `face`.
KyrEdge* KyrGMLiveUXDRepOpeImpl::FindBorderEdge(KyrFace* face,
                                                const KyrListPtrKyrCellManifold& manifolds,
                                                KyrFace*& supportFace) {
  supportFace = nullptr;
  KyrListPtrKyrCell cells;
  KyrGMTessformUtilities::GetCells(manifolds, cells);
  KyrListPtrKyrCell common;
  KyrCell* touching = nullptr;
  if (cells.Size() == 1) {
    TopologicalBasic::GetCommonBorderCells(face, cells[1], 1, common);
    touching = cells[1];
  } else {
    for (KyrCell* cell : cells) {
      KyrListPtrKyrCell borders;
      TopologicalBasic::GetCommonBorderCells(face, cell, 1, borders);
      if (borders.Size() == 0) continue;
      if (!touching) touching = cell;
      common.Append(borders);
    }
  }
  if (common.Size() != 1) return nullptr;
  KyrVqTopology* border = KyrOrxTopologyImpl::GetImplementVqTopology(common[1]);
  if (!border || border->GetDimension() != 1) return nullptr;
  supportFace = dynamic_cast<KyrFace*>(touching);
  return dynamic_cast<KyrEdge*>(common[1]);
}

KyrBody* KyrGMLiveUXDRepOpeImpl::CreateRepresentationBody() {
  KyrGeoFactory* factory = GetFactory();
  return factory ? factory->CreateBody(1, kBodyName) : nullptr;
}

KyrFace* KyrGMLiveUXDRepOpeImpl::GetLocationFaceInBody() const {
  KyrVqTopology* cell =
      locationCell_ ? KyrOrxTopologyImpl::GetImplementVqTopology(locationCell_) : nullptr;
  if (!cell || cell->GetDimension() != 2 || !body_ || !cell->IsInside(body_, nullptr, 1))
    return nullptr;
  return dynamic_cast<KyrFace*>(locationCell_);
}

bool KyrGMLiveUXDRepOpeImpl::AddAnchor(KyrBody* result, const KyrMathPoint& anchor) {
  const int feature = manifoldBodies_.Size();
  if (feature == 0 || manifoldBodies_[feature]) return true;
  KyrVertex* vertex = nullptr;
  manifoldBodies_[feature] = CreatePointBody(anchor, vertex);
  return vertex && AddVertexDomain(result, vertex);
}

KyrGMLiveUXDRepOpeImpl::SegmentFailure KyrGMLiveUXDRepOpeImpl::AddParameterBody(
    KyrBody* result, int rank, const KyrMathPoint* points, int count) {
  if (parameterBodies_[rank]) return SegmentFailure::kNone;
  KyrBody* body = CreateRepresentationBody();
  if (!body) return SegmentFailure::kBody;
  std::vector<KyrEdge*> edges;
  KyrEdge* first = CreateLineEdge(body, points[0], points[1], nullptr);
  if (!first) return SegmentFailure::kFirstEdge;
  edges.push_back(first);
  if (count == 3) {
    KyrVertex* shared = nullptr;
    first->GetVertices(nullptr, &shared);
    KyrEdge* second = CreateLineEdge(body, points[1], points[2], shared);
    if (!second) return SegmentFailure::kSecondEdge;
    edges.push_back(second);
  }
  if (!AddWire(body, edges)) return SegmentFailure::kWire;
  parameterBodies_[rank] = body;
  if (!AddWire(result, edges)) return SegmentFailure::kResultWire;
  return SegmentFailure::kNone;
}

// Every body made is completed once (a body may stand for several parameters), the result
// last.
void KyrGMLiveUXDRepOpeImpl::CompleteRepresentation(KyrBody* result) {
  std::vector<KyrBody*> done;
  const auto complete = [&done](KyrBody* body) {
    if (!body) return;
    for (KyrBody* seen : done)
      if (seen == body) return;
    done.push_back(body);
    body->GetBoundImplementation()->Completed(1, "", nullptr);
  };
  for (KyrBody* body : manifoldBodies_) complete(body);
  for (KyrBody* body : parameterBodies_) complete(body);
  complete(result);
  SetResult(result);
}
