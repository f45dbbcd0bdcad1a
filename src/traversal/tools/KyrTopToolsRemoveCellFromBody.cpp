#include "KyrTopToolsRemoveCellFromBody.h"

#include <algorithm>
#include <vector>

#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrMacroPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxContainer.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrShell.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopTools.h"
#include "KyrTopologicalOperator.h"
#include "KyrTopToolsForwardingExt.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

constexpr const char* kOperatorId = "KyrVqTopToolsRemoveCellFromBody";
constexpr const char* kSourceName = "RemoveCellFromBody";
constexpr int kNotAFaceOrEdge = 0x20007;
constexpr int kMissingCurve = 0x20008;
constexpr int kNotTwoEdges = 0x20009;

// The two vertices become one through a boolean toolbox made on the factory, the operator's
// topological data and the body.
void MergeVertices(KyrGeoFactory* factory, const KyrTopData& data, KyrBody* body, KyrVertex* kept,
                   KyrVertex* merged) {
  KyrTopologicalOperator toolbox(factory, &data, body, nullptr);
  toolbox.MergeVertices(kept, merged, 0, nullptr, nullptr);
}

class KyrVqTopToolsRemoveCellFromBody : public KyrTopToolsRemoveCellFromBody {
 public:
  KyrVqTopToolsRemoveCellFromBody(KyrGeoFactory* factory, const KyrTopData& data, KyrBody* body,
                                  KyrCell* cell)
      : KyrTopToolsRemoveCellFromBody(factory, data), body_(body), cell_(cell) {}

  const char* GetOperatorId() const override { return kOperatorId; }

  int RunOperator() override {
    KyrVqCell* cell = cell_ ? KyrOrxTopologyImpl::GetImplementVqCell(cell_) : nullptr;
    if (!body_ || !cell) {
      KyrOrxnull(__FILE__, __LINE__);
      return 1;
    }
    return cell->GetDimension() == 1 ? RemoveEdge(cell) : RemoveFace(cell);
  }

 private:
  // The edge leaves the boundary of every cell it bounds in the body, its end vertices are
  // merged, and it leaves the factory.
  int RemoveEdge(KyrVqCell* cell) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cell_);
    if (!edge) {
      KyrOrxnull(__FILE__, __LINE__);
      return 1;
    }
    int count = cell->GetBoundedTopObjects(body_, nullptr, nullptr, 0, nullptr, nullptr);
    std::vector<KyrTopology*> objects(count > 0 ? count : 1, nullptr);
    std::vector<short> orientations(objects.size(), 2);
    std::vector<KyrDomain*> domains(objects.size(), nullptr);
    count = cell->GetBoundedTopObjects(body_, objects.data(), orientations.data(),
                                       static_cast<int>(objects.size()), domains.data(), nullptr);
    for (int i = 0; i < count && i < static_cast<int>(domains.size()); ++i) {
      KyrVqDomain* domain =
          domains[i] ? KyrOrxTopologyImpl::GetImplementVqDomain(domains[i]) : nullptr;
      if (!domain) {
        KyrOrxnull(__FILE__, __LINE__);
        return 1;
      }
      if (domain->GetCellRank(cell_) > 0) domain->RemoveCell(cell_, 0);
    }
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    edge->GetVertices(&start, &end);
    if (start && end && start != end) {
      KyrTopData data;
      GetTopData(data);
      MergeVertices(GetFactory(), data, body_, start, end);
    }
    if (KyrOrxContainer* container = edge->GetContainer()) container->Remove(edge);
    return 0;
  }

  // What the merge needs of one of the two edges of the face: its curve, vertices and points,
  // and its use on the other face it bounds in the body (none for a border edge).
  struct EdgeOfFace {
    KyrVqEdge* edge = nullptr;
    KyrEdgeCurve* curve = nullptr;
    short orientation = 1;
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    KyrPointOnEdgeCurve* startPoint = nullptr;
    KyrPointOnEdgeCurve* endPoint = nullptr;
    KyrFace* neighbour = nullptr;
    KyrVqDomain* neighbourLoop = nullptr;
    short side = 2;
    KyrPCurve* geometry = nullptr;
  };

  // Reads `edge` as the merge needs it; the neighbour is the first face of the body other than
  // the removed one that the edge bounds.
  EdgeOfFace Read(KyrVqEdge* edge) {
    EdgeOfFace data;
    data.edge = edge;
    data.curve = edge->GetCurve(&data.orientation);
    edge->GetVertices(&data.start, &data.end);
    edge->GetVerticesPointsOnEdgeCurve(&data.startPoint, &data.endPoint);
    const int count = edge->GetBoundedTopObjects(body_, nullptr, nullptr, 0, nullptr, nullptr);
    if (count <= 0) return data;
    std::vector<KyrTopology*> objects(count, nullptr);
    std::vector<KyrDomain*> domains(count, nullptr);
    edge->GetBoundedTopObjects(body_, objects.data(), nullptr, count, domains.data(), nullptr);
    for (int i = 0; i < count; ++i) {
      auto* face = dynamic_cast<KyrFace*>(objects[i]);
      if (!face || static_cast<KyrCell*>(face) == cell_) continue;
      data.neighbour = face;
      data.neighbourLoop =
          domains[i] ? KyrOrxTopologyImpl::GetImplementVqDomain(domains[i]) : nullptr;
      data.side = edge->GetSideOnFace(face);
      data.geometry = edge->GetGeometryOnFace(face, data.side);
      break;
    }
    return data;
  }

  // The limits of the edge's stretch on its curve: its two points' parameters, low first.
  static KyrCrvLimits StretchOf(const EdgeOfFace& data) {
    const double a = data.startPoint ? data.startPoint->GetParam().GetParam() : 0.0;
    const double b = data.endPoint ? data.endPoint->GetParam().GetParam() : 1.0;
    return KyrCrvLimits(KyrCrvParam(std::min(a, b)), KyrCrvParam(std::max(a, b)));
  }

  // A face bounded by two edges whose curves run along each other (a sliver between two
  // neighbours): the first edge takes the merged curve of both and replaces the second in the
  // second neighbour's loop, and the face goes. Every check, the merge included, comes before
  // the body changes, so that a face that cannot be removed leaves the body as it was.
  int RemoveFace(KyrVqCell* cell) {
    KyrShell* shell = KyrTopTools::GetShell(body_, cell_);
    if (!shell) KyrThrow(KyrTopObjInternalError(kNotTwoEdges), kSourceName, __LINE__);
    std::vector<KyrVqEdge*> edges;
    KyrBoundaryIterator* it = cell->CreateBoundaryIterator();
    if (!it) {
      KyrOrxnull(__FILE__, __LINE__);
      return 1;
    }
    short side = 0;
    KyrDomain* domain = nullptr;
    int newDomain = 0;
    for (KyrCell* bounding = it->Next(&side, &domain, &newDomain); bounding;
         bounding = it->Next(&side, &domain, &newDomain)) {
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(bounding);
      if (!edge) continue;
      if (edges.size() == 2) {
        delete it;
        KyrThrow(KyrTopObjInternalError(kNotTwoEdges), kSourceName, __LINE__);
      }
      edges.push_back(edge);
    }
    delete it;
    if (edges.size() != 2) KyrThrow(KyrTopObjInternalError(kNotTwoEdges), kSourceName, __LINE__);
    const EdgeOfFace first = Read(edges[0]);
    const EdgeOfFace second = Read(edges[1]);
    if (!first.curve || !second.curve)
      KyrThrow(KyrTopObjInternalError(kMissingCurve), kSourceName, 221);
    KyrGeoFactory* factory = body_->GetFactory();
    if (!factory) KyrThrow(KyrTopObjInternalError(kMissingCurve), kSourceName, 108);
    KyrGeoFactoryProtected protectedFactory(factory);
    const KyrCrvLimits firstStretch = StretchOf(first);
    KyrEdgeCurve* merged = protectedFactory.CreateMergedCurve(first.curve, firstStretch,
                                                              second.curve, StretchOf(second));
    if (!merged) return 1;
    // The merged curve runs along the first curve, with its parameter.
    const short orientation =
        static_cast<short>(first.orientation * merged->GetOrientation(first.curve));
    KyrPointOnEdgeCurve* startPoint =
        first.startPoint
            ? factory->CreatePointOnEdgeCurve(first.curve, first.startPoint->GetParam(), merged)
            : nullptr;
    KyrPointOnEdgeCurve* endPoint =
        first.endPoint
            ? factory->CreatePointOnEdgeCurve(first.curve, first.endPoint->GetParam(), merged)
            : nullptr;
    if ((first.startPoint && !startPoint) || (first.endPoint && !endPoint)) {
      factory->Remove(merged);
      return 1;
    }
    // The second edge runs the other way when it starts where the first one ends.
    const short relative = second.start == first.start ? 1 : -1;

    // The body changes from here on.
    KyrVqDomain* shellImpl = KyrOrxTopologyImpl::GetImplementVqDomain(shell);
    if (shellImpl) shellImpl->RemoveCell(cell_, 0);
    KyrVqEdge* edge = first.edge;
    auto* edgeItf = dynamic_cast<KyrEdge*>(edge->GetInterface());
    edge->SetCurve(merged, orientation);
    edge->SetVerticesPointsOnEdgeCurve(startPoint, endPoint);
    SetPointAtVertex(first.start, edgeItf, 1, startPoint);
    SetPointAtVertex(first.end, edgeItf, -1, endPoint);
    if (first.neighbour && first.geometry)
      SetGeometryOn(edge, first.neighbour, first.side, first.geometry, startPoint, endPoint);
    if (second.neighbour && second.neighbourLoop) {
      auto* secondItf = dynamic_cast<KyrCell*>(second.edge->GetInterface());
      short use = 1;
      const int rank = second.neighbourLoop->GetCellRank(secondItf, &use);
      auto* loop = dynamic_cast<KyrVqLoop*>(second.neighbourLoop);
      if (rank > 0 && loop) {
        loop->RemoveCell(secondItf, 0);
        loop->InsertEdge(edgeItf, static_cast<unsigned int>(rank),
                         static_cast<short>(use * relative));
        if (second.geometry) {
          const short sideOnSecond = second.side == 1 || second.side == -1
                                         ? static_cast<short>(second.side * relative)
                                         : second.side;
          SetGeometryOn(edge, second.neighbour, sideOnSecond, second.geometry, startPoint,
                        endPoint);
        }
      }
    }
    if (KyrOrxContainer* container = cell->GetContainer()) container->Remove(cell);
    return 0;
  }

  // The vertex of the merged edge at its end `side` takes the new point, which also joins the
  // vertex's macro point.
  static void SetPointAtVertex(KyrVertex* vertex, KyrEdge* edge, short side,
                               KyrPointOnEdgeCurve* point) {
    KyrVqVertex* vq = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
    if (!vq || !point) return;
    short at = side;
    vq->SetGeometryOnEdge(edge, at, point);
    if (auto* macro = dynamic_cast<KyrMacroPoint*>(vq->GetPoint())) macro->AddPoint(point);
  }

  // The use of the merged edge on `face` at `side` runs on `pcurve`; its end points are given in
  // the sense of the p-curve's run along the edge.
  static void SetGeometryOn(KyrVqEdge* edge, KyrFace* face, short side, KyrPCurve* pcurve,
                            KyrPointOnEdgeCurve* startPoint, KyrPointOnEdgeCurve* endPoint) {
    KyrEdgeCurve* curve = edge->GetCurve();
    const short inCurve = curve ? curve->GetOrientation(pcurve) : 1;
    const bool along = edge->GetGeometryOrientation() * inCurve == 1;
    edge->SetGeometryOnFace(face, side, pcurve, along ? startPoint : endPoint,
                            along ? endPoint : startPoint);
  }

  KyrBody* body_;
  KyrCell* cell_;
};

}  // namespace

const KyrOrxVirtualMetaClass* KyrTopToolsRemoveCellFromBody::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopToolsRemoveCellFromBody", KyrTopOperator::StaticMetaClass());  // kept until exit
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopToolsRemoveCellFromBody::GetMetaClass() const {
  return StaticMetaClass();
}

KyrTopToolsRemoveCellFromBody::KyrTopToolsRemoveCellFromBody(KyrGeoFactory* factory,
                                                             const KyrTopData& data)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On,
                     new KyrTopToolsForwardingExt<KyrTopToolsRemoveCellFromBody>(), kOperatorId) {}

KyrTopToolsRemoveCellFromBody* KyrCreateTopToolsRemoveCellFromBody(KyrBody* body, KyrCell* cell,
                                                                   const KyrTopData& data) {
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  KyrGeoFactory* factory = body ? body->GetFactory() : nullptr;
  if (!impl || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const short dimension = impl->GetDimension();
  if (dimension != 1 && dimension != 2)
    KyrThrow(KyrTopObjInternalError(kNotAFaceOrEdge), kSourceName, 392);
  return new KyrVqTopToolsRemoveCellFromBody(factory, data, body, cell);
}
