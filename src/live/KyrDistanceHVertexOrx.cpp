#include "KyrDistanceHVertexOrx.h"

#include <algorithm>
#include <cmath>

#include "KyrDeclarativeManifoldCarrierBase.h"
#include "KyrDistanceHVertex.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrHEdge.h"
#include "KyrHGeometryTie.h"
#include "KyrLiveErrorContext.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxnull.h"
#include "KyrTolerance.h"
#include "KyrTransfoManager.h"
#include "KyrCellManifoldsManager.h"
#include "KyrMathTransformation.h"

namespace {
/// Presents KyrDistanceHVertex on a KyrDistanceHVertexOrx.
class TIEKyrDistanceHVertexKyrDistanceHVertexOrx
    : public KyrHVertexTie<KyrDistanceHVertex, KyrDistanceHVertexOrx> {
 public:
  explicit TIEKyrDistanceHVertexKyrDistanceHVertexOrx(KyrDistanceHVertexOrx* impl)
      : KyrHVertexTie(impl) {}
  double GetDistance() override { return Self()->GetValue(); }
  short GetUserOrientation() override { return Self()->GetUserOrientation(); }
  KyrHEdge* GetHEdge() override { return Self()->GetHEdge(); }
  KyrHVertex* GetReferenceHVertex() override { return Self()->GetReferenceHVertex(); }
  long SetParameters(KyrHEdge* hedge, double value, short userOrientation,
                     KyrHVertex* reference) override {
    return Self()->SetParameters(hedge, value, userOrientation, reference);
  }
  long SetDistance(double value) override { return Self()->SetValue(value); }
};

// Whether a and b agree within the relative epsilon of the default tolerances and `tolerance`.
bool Matches(double a, double b, double tolerance) {
  const double epsilon = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  return std::fabs(a - b) <= std::max(std::fabs(a), std::fabs(b)) * epsilon + tolerance;
}
}  // namespace

extern "C" KyrBaseUnknown* CreateTIEKyrDistanceHVertexKyrDistanceHVertexOrx(void* implementation,
                                                                            void*) {
  return Tie_Construct<TIEKyrDistanceHVertexKyrDistanceHVertexOrx, KyrDistanceHVertexOrx>(
      implementation);
}

namespace {
const KyrFillDictionary sBinding(KyrDistanceHVertexOrx::MetaObject(),
                                 KyrDistanceHVertex::MetaObject(),
                                 &CreateTIEKyrDistanceHVertexKyrDistanceHVertexOrx, nullptr, 1);
}  // namespace

KYR_VQ_DEFINE_META(KyrDistanceHVertexOrx, KyrHVertexOnHEdgeOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrDistanceHVertexOrx, 0x1423005u, 556)

KyrDistanceHVertexOrx::KyrDistanceHVertexOrx(KyrOrxContainer* container)
    : KyrHVertexOnHEdgeOrx(container) {
  BindTieFromDictionary(MetaObject());
}

KyrDistanceHVertexOrx::~KyrDistanceHVertexOrx() = default;

KyrDistanceHVertex* KyrDistanceHVertexOrx::GetAsDistanceHVertex() {
  return dynamic_cast<KyrDistanceHVertex*>(GetInterface());
}

long KyrDistanceHVertexOrx::SetValue(double value) {
  return KyrLiveErrorContext(KYR_E_FAIL, [&] {
    value_ = value;
    return KYR_S_OK;
  });
}

bool KyrDistanceHVertexOrx::HasSameDefinition(KyrHGeometry* other) {
  if (!other || !other->GetAsDistanceHVertex()) return false;
  return HasSameSupport(other);
}

bool KyrDistanceHVertexOrx::IsSame(KyrHGeometry* other, double tolerance) {
  KyrDistanceHVertex* distance = other ? other->GetAsDistanceHVertex() : nullptr;
  if (!distance) return false;
  if (distance->GetUserOrientation() != GetUserOrientation()) return false;
  if (!Matches(value_, distance->GetDistance(), tolerance)) return false;
  return KyrHVertexOrx::IsSame(other, tolerance);
}

void KyrDistanceHVertexOrx::Move3D(KyrTransfoManager& manager) {
  double ratio = 1.0;
  if (manager.IsSimilitude(&ratio)) value_ *= ratio;
  KyrHVertexOrx::Move3D(manager);
}

// The image is asked of the carrier for the H-edge and the reference: the H-geometry images of
// the operation belong to the declarative agents.
KyrHGeometry* KyrDistanceHVertexOrx::CreateImage(KyrLiveBody* liveBody,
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
  // A distance follows the scale of a similitude of the operation.
  double value = GetValue();
  KyrCellManifoldsManager* manager = carrier->GetCellManifoldsManager();
  if (!manager) {
    KyrOrxnull(__FILE__, __LINE__);  // no manager: not scaled
  } else if (KyrMathTransformation* transformation = manager->GetGlobalTransformation()) {
    if (transformation->IsKeepingAngles()) {
      double squares = 0.0;
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          const double c = transformation->GetCoefficient(i, j);
          squares += c * c;
        }
      value *= std::sqrt(squares / 3.0);
    }
  }
  KyrDistanceHVertex* image = KyrGMLiveFilletUtilities::CreateDistanceHVertex(
      liveBody, hedgeImage->GetAsHEdge(), value, GetUserOrientation(),
      referenceImage ? referenceImage->GetAsHVertex() : nullptr);
  TransferPosition(carrier, dynamic_cast<KyrHVertex*>(GetInterface()), image, liveBody);
  return image;
}
