#pragma once

#include "KyrOrxPool.h"
#include "KyrSubdBoundingBox.h"

class KyrPointOnEdgeCurve;

/// The box of an engine edge along its curve parameter: the points on the edge curve at the
/// edge's two ends (not owned) and the box of that interval in the parameter plane of a face's
/// surface (owned, none at first). Pooled in the TOPO family ("KyrSubdBoundingBoxS", 300 a
/// block).
class KyrSubdBoundingBoxS : public KyrSubdBoundingBox {
 public:
  /// A box between `start` and `end`, without UV box.
  KyrSubdBoundingBoxS(KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end);
  /// Destroys the UV box.
  ~KyrSubdBoundingBoxS() override;
  KYR_DECLARE_POOL();

  /// This box.
  KyrSubdBoundingBoxS* GetBoxS() override { return this; }
  /// The UV box, null when none.
  KyrSubdBoundingBoxUV* GetBoxUV() override { return _BoxUV; }
  /// The UV box's 3D box, null without UV box.
  KyrSubdBoundingBoxXYZ* GetBoxXYZ() override;
  /// Replaces the UV box by `box` (owned; the former one is destroyed).
  void SetBoxUV(KyrSubdBoundingBoxUV* box);

  /// The point at the edge's start.
  KyrPointOnEdgeCurve* GetStart() const { return _Start; }
  /// The point at the edge's end.
  KyrPointOnEdgeCurve* GetEnd() const { return _End; }

 private:
  KyrPointOnEdgeCurve* _Start;
  KyrPointOnEdgeCurve* _End;
  KyrSubdBoundingBoxUV* _BoxUV = nullptr;
};
