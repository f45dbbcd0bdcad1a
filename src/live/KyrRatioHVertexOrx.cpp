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
    : public KyrHVertexTie<KyrRatioHVertex, KyrRatioHVertexOrx> {
 public:
  explicit TIEKyrRatioHVertexKyrRatioHVertexOrx(KyrRatioHVertexOrx* impl) : KyrHVertexTie(impl) {}
  double GetRatio() override { return Self()->GetValue(); }
  short GetUserOrientation() override { return Self()->GetUserOrientation(); }
  KyrHEdge* GetHEdge() override { return Self()->GetHEdge(); }
  KyrHVertex* GetReferenceHVertex() override { return Self()->GetReferenceHVertex(); }
  long SetParameters(KyrHEdge* hedge, double value, short userOrientation,
                     KyrHVertex* reference) override {
    return Self()->SetParameters(hedge, value, userOrientation, reference);
  }
  long SetRatio(double value) override { return Self()->SetValue(value); }
};

// Whether a and b agree within the relative epsilon of the default tolerances and `tolerance`.
bool Matches(double a, double b, double tolerance) {
  const double epsilon = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  return std::fabs(a - b) <= std::max(std::fabs(a), std::fabs(b)) * epsilon + tolerance;
}
}  // namespace

extern "C" KyrBaseUnknown* CreateTIEKyrRatioHVertexKyrRatioHVertexOrx(void* implementation, void*) {
  return Tie_Construct<TIEKyrRatioHVertexKyrRatioHVertexOrx, KyrRatioHVertexOrx>(implementation);
}

namespace {
const KyrFillDictionary sBinding(KyrRatioHVertexOrx::MetaObject(), KyrRatioHVertex::MetaObject(),
                                 &CreateTIEKyrRatioHVertexKyrRatioHVertexOrx, nullptr, 1);
}  // namespace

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

long KyrRatioHVertexOrx::SetValue(double value) {
  return KyrLiveErrorContext(KYR_E_FAIL, [&] {
    value_ = value;
    return KYR_S_OK;
  });
}

bool KyrRatioHVertexOrx::HasSameDefinition(KyrHGeometry* other) {
  if (!other || !other->GetAsRatioHVertex()) return false;
  return HasSameSupport(other);
}

bool KyrRatioHVertexOrx::IsSame(KyrHGeometry* other, double tolerance) {
  KyrRatioHVertex* ratio = other ? other->GetAsRatioHVertex() : nullptr;
  if (!ratio) return false;
  const double theirs = ratio->GetRatio();
  if (!Matches(value_, theirs, tolerance) && !Matches(1.0 - value_, theirs, tolerance))
    return false;
  return KyrHVertexOrx::IsSame(other, tolerance);
}

// The image is asked of the carrier for the H-edge and the reference: the H-geometry images of
// the operation belong to the declarative agents.
KyrHGeometry* KyrRatioHVertexOrx::CreateImage(KyrLiveBody* liveBody,
                                            KyrDeclarativeManifoldCarrierBase* carrier,
                                            int creationOrder) {
  if (carrier == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrHEdge* hedge = GetHEdge();
  KyrHVertex* reference = GetReferenceHVertex();
  KyrHGeometry* hedgeImage =
      hedge != nullptr ? carrier->GetHGeometryImage(hedge, liveBody, creationOrder) : nullptr;
  KyrHGeometry* referenceImage =
      reference != nullptr ? carrier->GetHGeometryImage(reference, liveBody, creationOrder)
                           : nullptr;
  if (hedgeImage == hedge && referenceImage == reference) return GetInterface() != nullptr
      ? dynamic_cast<KyrHGeometry*>(GetInterface()) : nullptr;
  if (hedgeImage == nullptr) return nullptr;
  KyrRatioHVertex* image = KyrGMLiveFilletUtilities::CreateRatioHVertex(
      liveBody, hedgeImage->GetAsHEdge(), GetValue(), GetUserOrientation(),
      referenceImage ? referenceImage->GetAsHVertex() : nullptr);
  TransferPosition(carrier, dynamic_cast<KyrHVertex*>(GetInterface()), image, liveBody);
  return image;
}
