#pragma once

#include "KyrHVertexOnHEdgeOrx.h"
#include "KyrLiveClassMacros.h"

class KyrDistanceHVertex;

/// The implementation of the live-body interface KyrDistanceHVertex: an H-vertex on an H-edge at
/// a distance in model length units, which follows the scale of the model. Made by the live body
/// (KyrLiveBodyOrx::CreateDistanceHVertex).
class KyrDistanceHVertexOrx : public KyrHVertexOnHEdgeOrx {
  KYR_VQ_DECLARE_META();
  KYR_LIVE_DECLARE_CONCRETE();

 public:
  /// An empty distance H-vertex in `container`, presented by its tie.
  explicit KyrDistanceHVertexOrx(KyrOrxContainer* container);
  ~KyrDistanceHVertexOrx() override;

  /// The object's own interface.
  KyrDistanceHVertex* GetAsDistanceHVertex() override;
  /// The distance.
  double GetValue() const override { return value_; }
  /// False for a null `other` or one that is no distance H-vertex; else whether it lies on
  /// the same H-edge from the same reference.
  bool HasSameDefinition(KyrHGeometry* other);
  /// Whether `other` is a distance H-vertex of the same user orientation whose distance is
  /// equal within `tolerance` plus the relative epsilon of the default tolerances, and whose
  /// position is the same (KyrHVertexOrx::IsSame).
  bool IsSame(KyrHGeometry* other, double tolerance) override;
  /// The distance scaled by the manager's similitude ratio, then the position moved.
  void Move3D(KyrTransfoManager& manager) override;
  /// The image in `liveBody`: this vertex when its H-edge and reference are their own images.
  KyrHGeometry* CreateImage(KyrLiveBody* liveBody, KyrDeclarativeManifoldCarrierBase* carrier,
                            int creationOrder) override;

 protected:
  const char* KindName() const override { return "KyrDistanceHVertex"; }
};
