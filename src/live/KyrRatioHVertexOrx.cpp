/*
 * Gives the live body its point at a ratio of an H-edge. Calls on the KyrRatioHVertex interface
 * reach the tie class, which forwards them to the implementation, while the base class holds the
 * value, the H-edge and the reference. Comparison has two strengths: the definition test ignores
 * the ratio, and the sameness test needs both a matching ratio and a matching position.
 */
#include "KyrRatioHVertexOrx.h"

#include <algorithm>
#include <cmath>

#include "KyrDeclarativeManifoldCarrierBase.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrHEdge.h"
#include "KyrHGeometryTie.h"
#include "KyrLiveErrorContext.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxnull.h"
#include "KyrRatioHVertex.h"
#include "KyrTolerance.h"
#include "KyrTransfoManager.h"

namespace {
/// Presents KyrRatioHVertex on a KyrRatioHVertexOrx.
class TIEKyrRatioHVertexKyrRatioHVertexOrx
    : public KyrHVertexOnHEdgeTie<KyrRatioHVertex, KyrRatioHVertexOrx> {
 public:
  explicit TIEKyrRatioHVertexKyrRatioHVertexOrx(KyrRatioHVertexOrx* impl)
      : KyrHVertexOnHEdgeTie(impl) {}
  double GetRatio() override { return Self()->GetValue(); }
  long SetRatio(double value) override { return Self()->SetValue(value); }
};
}  // namespace

KYR_LIVE_DEFINE_TIE_BINDING(KyrRatioHVertex, KyrRatioHVertexOrx)

KYR_VQ_DEFINE_META(KyrRatioHVertexOrx, KyrHVertexOnHEdgeOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrRatioHVertexOrx, 0x1422005u, 555)

KyrRatioHVertexOrx::KyrRatioHVertexOrx(KyrOrxContainer* container)
    : KyrHVertexOnHEdgeOrx(container) {
  BindTieFromDictionary(MetaObject());
}

KyrRatioHVertexOrx::~KyrRatioHVertexOrx() = default;

KyrRatioHVertex* KyrRatioHVertexOrx::GetAsRatioHVertex() {
  return dynamic_cast<KyrRatioHVertex*>(GetInterface());
}

// Vertices at ratios 0.3 and 0.6 of one H-edge, counted from one reference, have the same
// definition, because the ratio is not read here.
bool KyrRatioHVertexOrx::HasSameDefinition(KyrHGeometry* other) {
  if (!other || !other->GetAsRatioHVertex()) return false;
  return HasSameSupport(other);
}

bool KyrRatioHVertexOrx::IsSame(KyrHGeometry* other, double tolerance) {
  KyrRatioHVertex* ratio = other ? other->GetAsRatioHVertex() : nullptr;
  if (!ratio) return false;
  const double theirs = ratio->GetRatio();
  // With value_ 0.25, a vertex at 0.25 or at 0.75 goes on to the position test, which must still
  // follow: matching ratios alone do not prove one point.
  if (!ValuesMatch(value_, theirs, tolerance) && !ValuesMatch(1.0 - value_, theirs, tolerance))
    return false;
  return KyrHVertexOrx::IsSame(other, tolerance);
}

// The image is made on the images of the H-edge and the reference, with the same ratio.
KyrHGeometry* KyrRatioHVertexOrx::CreateImage(KyrLiveBody* liveBody,
                                              KyrDeclarativeManifoldCarrierBase* carrier,
                                              int creationOrder) {
  // The lambda captures by reference, so it is only valid during this call.
  return CreateImageOnHEdge(liveBody, carrier, creationOrder,
                            [&](KyrHEdge* hedge, KyrHVertex* reference) {
                              return KyrGMLiveFilletUtilities::CreateRatioHVertex(
                                  liveBody, hedge, GetValue(), GetUserOrientation(), reference);
                            });
}
