/*
 * Takes an edge or a two-edged face out of a body through an operator object. The creation
 * function checks the body, the cell and its dimension, then returns the concrete operator behind
 * the public base class. RunOperator later picks the edge or the face path by dimension and
 * answers 0 for success or 1 for a missing object, which is also reported through KyrOrxnull.
 * Topology that does not fit is raised as an internal error instead.
 */
#include "KyrTopToolsRemoveCellFromBody.h"

#include <vector>

#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxContainer.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopTools.h"
#include "KyrTopToolsForwardingExt.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

constexpr const char* kOperatorId = "KyrVqTopToolsRemoveCellFromBody";
constexpr const char* kSourceName = "RemoveCellFromBody";
constexpr int kNotAFaceOrEdge = 0x20007;
constexpr int kMissingCurve = 0x20008;
// Raised for a face with fewer or more than two edges, and also when the body has no shell for the
// face.
constexpr int kNotTwoEdges = 0x20009;

// The vertex merger of the boolean toolbox is not built yet: reached by name.
void MergeVertices(KyrVertex* /*kept*/, KyrVertex* /*merged*/) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::MergeVertices");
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
    // Any dimension other than 1 goes to RemoveFace, which relies on the creation function having
    // let only 1 and 2 through.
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
    // The first call passes no arrays and only counts; the second fills arrays of that size. With
    // a count of 3 each array gets 3 slots, and with 0 it still gets one, so the second call has
    // real storage to point at.
    int count = cell->GetBoundedTopObjects(body_, nullptr, nullptr, 0, nullptr, nullptr);
    std::vector<KyrTopology*> objects(count > 0 ? count : 1, nullptr);
    std::vector<short> orientations(objects.size(), 2);
    std::vector<KyrDomain*> domains(objects.size(), nullptr);
    count = cell->GetBoundedTopObjects(body_, objects.data(), orientations.data(),
                                       static_cast<int>(objects.size()), domains.data(), nullptr);
    // Bounded by the array size as well as the count, because the second call gives a new count
    // that could exceed the slots.
    for (int i = 0; i < count && i < static_cast<int>(domains.size()); ++i) {
      KyrVqDomain* domain = domains[i] ? KyrOrxTopologyImpl::GetImplementVqDomain(domains[i])
                                       : nullptr;
      if (!domain) {
        KyrOrxnull(__FILE__, __LINE__);
        return 1;
      }
      // The rank is looked up afresh for each entry, so a domain listed twice is left alone once
      // the edge is gone from it.
      if (domain->GetCellRank(cell_) > 0) domain->RemoveCell(cell_, 0);
    }
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    edge->GetVertices(&start, &end);
    // A closed edge starts and ends at the same vertex, and an edge may have no vertices at all;
    // neither has a pair to merge.
    if (start && end && start != end) MergeVertices(start, end);
    // The edge goes last, since its vertices and its container are read from it above.
    if (KyrOrxContainer* container = edge->GetContainer()) container->Remove(edge);
    return 0;
  }

  // A face bounded by two edges: both edges are checked before the face leaves its shell, so a
  // face that cannot be removed leaves the body as it was.
  int RemoveFace(KyrVqCell* cell) {
    if (!KyrTopTools::GetShell(body_, cell_)) KyrThrow(KyrTopObjInternalError(kNotTwoEdges),
                                                       kSourceName, __LINE__);
    std::vector<KyrVqEdge*> edges;
    // The iterator belongs to this method, which deletes it before raising the error in the loop
    // and again after a normal walk.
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
      // Bounding cells that are not edges, such as a vertex, do not count towards the two.
      if (!edge) continue;
      // Two edges are already held when this one arrives, so it is the third and the walk stops
      // here.
      if (edges.size() == 2) {
        delete it;
        KyrThrow(KyrTopObjInternalError(kNotTwoEdges), kSourceName, __LINE__);
      }
      edges.push_back(edge);
    }
    delete it;
    if (edges.size() != 2) KyrThrow(KyrTopObjInternalError(kNotTwoEdges), kSourceName, __LINE__);
    for (KyrVqEdge* edge : edges)
      if (!edge->GetCurve()) KyrThrow(KyrTopObjInternalError(kMissingCurve), kSourceName, 221);
    // The merge of the two curves into the first edge and the mending of both neighbours.
    KYR_NOT_YET_BUILT("KyrTopToolsRemoveCellFromBody::RunOperator");
  }

  // Plain pointers that this class does not delete; both objects must still exist when RunOperator
  // is called.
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
  // Edges have dimension 1 and faces 2; a vertex (0) or a volume (3) raises the error before an
  // operator is made.
  const short dimension = impl->GetDimension();
  if (dimension != 1 && dimension != 2)
    KyrThrow(KyrTopObjInternalError(kNotAFaceOrEdge), kSourceName, 392);
  return new KyrVqTopToolsRemoveCellFromBody(factory, data, body, cell);
}
