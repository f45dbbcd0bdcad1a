#pragma once

#include "KyrHVertexOnHEdgeOrx.h"
#include "KyrLiveClassMacros.h"

class KyrRatioHVertex;

/// The implementation of the live-body interface KyrRatioHVertex: an H-vertex on an H-edge at
/// a ratio of the H-edge's length, which no scaling changes. Made by the live body
/// (KyrLiveBodyOrx::CreateRatioHVertex).
class KyrRatioHVertexOrx : public KyrHVertexOnHEdgeOrx {
  KYR_VQ_DECLARE_META();
  KYR_LIVE_DECLARE_CONCRETE();

 public:
  /// An empty ratio H-vertex in `container`, presented by its tie.
  explicit KyrRatioHVertexOrx(KyrOrxContainer* container);
  ~KyrRatioHVertexOrx() override;

  /// The object's own interface.
  KyrRatioHVertex* GetAsRatioHVertex() override;
  /// The ratio.
  double GetValue() const override { return value_; }
  /// False for a null `other` or one that is no ratio H-vertex; else whether it lies on
  /// the same H-edge from the same reference.
  bool HasSameDefinition(KyrHGeometry* other);
  /// Whether `other` is a ratio H-vertex whose ratio r2 matches this one r1 within `tolerance`
  /// plus the relative epsilon of the default tolerances, either as r2 = r1 or as r2 = 1 - r1
  /// (the same point counted from the other end), whatever the user orientations, and whose
  /// position is the same (KyrHVertexOrx::IsSame).
  bool IsSame(KyrHGeometry* other, double tolerance) override;
  /// The image in `liveBody`: this vertex when its H-edge and reference are their own images.
  KyrHGeometry* CreateImage(KyrLiveBody* liveBody, KyrDeclarativeManifoldCarrierBase* carrier,
                            int creationOrder) override;

 protected:
  const char* KindName() const override { return "KyrRatioHVertex"; }
};
