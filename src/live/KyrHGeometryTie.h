#pragma once

#include "KyrLiveTie.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"

/// The tie of an H-geometry kind `Impl` (a KyrHGeometryOrx) presenting `Itf` (a KyrHGeometry):
/// it forwards the H-geometry operations to the implementation; the kind's tie adds its own.
/// The box answered by value is always empty, with a null report: an H-geometry has no
/// geometry of its own to bound.
template <class Itf, class Impl>
class KyrHGeometryTie : public KyrLiveTie<Itf, Impl> {
 public:
  explicit KyrHGeometryTie(Impl* impl) : KyrLiveTie<Itf, Impl>(impl) {}

  KyrMathBox GetBoundingBox() override {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrMathBox();
  }
  void GetBoundingBox(KyrMathBox& box) override { this->Self()->GetBoundingBox(box); }

  bool CheckContexts(KyrListPtrKyrCellManifold* contexts, int count,
                     KyrListPtrKyrCellManifold* otherContexts, int otherCount) override {
    return this->Self()->CheckContexts(contexts, count, otherContexts, otherCount);
  }
  int GetNbContexts() override { return this->Self()->GetNbContexts(); }
  int GetContext(int index, KyrListPtrKyrCellManifold& context) override {
    return this->Self()->GetContext(index, context);
  }
  bool IsSame(KyrHGeometry* other, double tolerance) override {
    return this->Self()->IsSame(other, tolerance);
  }
  KyrHGeometry* CreateImage(KyrLiveBody* liveBody, KyrDeclarativeManifoldCarrierBase* carrier,
                            int creationOrder) override {
    return this->Self()->CreateImage(liveBody, carrier, creationOrder);
  }
  KyrHEdge* GetAsHEdge() override { return this->Self()->GetAsHEdge(); }
  KyrHVertex* GetAsHVertex() override { return this->Self()->GetAsHVertex(); }
  KyrIntersectionHVertex* GetAsIntersectionHVertex() override {
    return this->Self()->GetAsIntersectionHVertex();
  }
  KyrRatioHVertex* GetAsRatioHVertex() override { return this->Self()->GetAsRatioHVertex(); }
  KyrDistanceHVertex* GetAsDistanceHVertex() override {
    return this->Self()->GetAsDistanceHVertex();
  }
  void Dump(KyrOrxOutput& out) override { this->Self()->Dump(out); }
};

/// The tie of an H-vertex kind: the H-geometry operations and the position of the H-vertex
/// base; the kind's tie adds its definition test and its own operations.
template <class Itf, class Impl>
class KyrHVertexTie : public KyrHGeometryTie<Itf, Impl> {
 public:
  explicit KyrHVertexTie(Impl* impl) : KyrHGeometryTie<Itf, Impl>(impl) {}

  long GetPosition(KyrMathPoint& point) override { return this->Self()->GetPosition(point); }
  void SetPosition(const KyrMathPoint& point) override { this->Self()->SetPosition(point); }
  bool HasSameDefinition(KyrHGeometry* other) override {
    return this->Self()->HasSameDefinition(other);
  }
  bool IsEquivalent(KyrHVertex* other) override { return this->Self()->IsEquivalent(other); }
};

/// The tie of an H-vertex kind defined on an H-edge (a KyrHVertexOnHEdgeOrx: the distance and
/// ratio H-vertices): the H-vertex operations and the definition on the H-edge (H-edge, user
/// orientation, reference H-vertex, all four set at once); the kind's tie adds its value.
template <class Itf, class Impl>
class KyrHVertexOnHEdgeTie : public KyrHVertexTie<Itf, Impl> {
 public:
  explicit KyrHVertexOnHEdgeTie(Impl* impl) : KyrHVertexTie<Itf, Impl>(impl) {}

  short GetUserOrientation() override { return this->Self()->GetUserOrientation(); }
  KyrHEdge* GetHEdge() override { return this->Self()->GetHEdge(); }
  KyrHVertex* GetReferenceHVertex() override { return this->Self()->GetReferenceHVertex(); }
  long SetParameters(KyrHEdge* hedge, double value, short userOrientation,
                     KyrHVertex* reference) override {
    return this->Self()->SetParameters(hedge, value, userOrientation, reference);
  }
};
