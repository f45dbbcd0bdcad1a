/*
 * Keeps a distance as the value of a vertex on an H-edge, compares it, and rescales it when the
 * model is moved or an operation makes an image. The tie reads and writes the value through
 * GetValue and SetValue of the implementation. Move3D scales the object in place, whereas
 * CreateImage works on a copy of the distance and hands it to a new vertex, so the source keeps
 * its own.
 */
#include "KyrDistanceHVertexOrx.h"

#include <algorithm>
#include <cmath>

#include "KyrCellManifoldsManager.h"
#include "KyrDeclarativeManifoldCarrierBase.h"
#include "KyrDistanceHVertex.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrHEdge.h"
#include "KyrHGeometryTie.h"
#include "KyrLiveErrorContext.h"
#include "KyrMathTransformation.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxnull.h"
#include "KyrTolerance.h"
#include "KyrTransfoManager.h"

namespace {
/// Presents KyrDistanceHVertex on a KyrDistanceHVertexOrx.
class TIEKyrDistanceHVertexKyrDistanceHVertexOrx
    : public KyrHVertexOnHEdgeTie<KyrDistanceHVertex, KyrDistanceHVertexOrx> {
 public:
  explicit TIEKyrDistanceHVertexKyrDistanceHVertexOrx(KyrDistanceHVertexOrx* impl)
      : KyrHVertexOnHEdgeTie(impl) {}
  double GetDistance() override { return Self()->GetValue(); }
  long SetDistance(double value) override { return Self()->SetValue(value); }
};
}  // namespace

KYR_LIVE_DEFINE_TIE_BINDING(KyrDistanceHVertex, KyrDistanceHVertexOrx)

KYR_VQ_DEFINE_META(KyrDistanceHVertexOrx, KyrHVertexOnHEdgeOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrDistanceHVertexOrx, 0x1423005u, 556)

KyrDistanceHVertexOrx::KyrDistanceHVertexOrx(KyrOrxContainer* container)
    : KyrHVertexOnHEdgeOrx(container) {
  // Binds the tie on construction, since GetAsDistanceHVertex finds its answer by casting what
  // GetInterface returns.
  BindTieFromDictionary(MetaObject());
}

KyrDistanceHVertexOrx::~KyrDistanceHVertexOrx() = default;

KyrDistanceHVertex* KyrDistanceHVertexOrx::GetAsDistanceHVertex() {
  return dynamic_cast<KyrDistanceHVertex*>(GetInterface());
}

// The distance itself is not compared: vertices at 5 and at 8 with the same support have the same
// definition. IsSame is the test that looks at the value.
bool KyrDistanceHVertexOrx::HasSameDefinition(KyrHGeometry* other) {
  if (!other || !other->GetAsDistanceHVertex()) return false;
  return HasSameSupport(other);
}

bool KyrDistanceHVertexOrx::IsSame(KyrHGeometry* other, double tolerance) {
  KyrDistanceHVertex* distance = other ? other->GetAsDistanceHVertex() : nullptr;
  if (!distance) return false;
  if (distance->GetUserOrientation() != GetUserOrientation()) return false;
  if (!ValuesMatch(value_, distance->GetDistance(), tolerance)) return false;
  return KyrHVertexOrx::IsSame(other, tolerance);
}

// The ratio stays 1 unless the manager reports a similitude; a ratio of 2 turns a distance of 5
// into 10.
void KyrDistanceHVertexOrx::Move3D(KyrTransfoManager& manager) {
  double ratio = 1.0;
  if (manager.IsSimilitude(&ratio)) value_ *= ratio;
  KyrHVertexOrx::Move3D(manager);
}

// The image is made on the images of the H-edge and the reference; a distance follows the scale
// of a similitude of the operation.
KyrHGeometry* KyrDistanceHVertexOrx::CreateImage(KyrLiveBody* liveBody,
                                                 KyrDeclarativeManifoldCarrierBase* carrier,
                                                 int creationOrder) {
  return CreateImageOnHEdge(
      liveBody, carrier, creationOrder, [&](KyrHEdge* hedge, KyrHVertex* reference) {
        double value = GetValue();
        KyrCellManifoldsManager* manager = carrier->GetCellManifoldsManager();
        if (!manager) {
          KyrOrxnull(__FILE__, __LINE__);  // no manager: not scaled
        } else if (KyrMathTransformation* transformation = manager->GetGlobalTransformation()) {
          // A transformation that does not keep angles has no single scale, so the distance is
          // then left as it is.
          if (transformation->IsKeepingAngles()) {
            double squares = 0.0;
            for (int i = 0; i < 3; ++i)
              for (int j = 0; j < 3; ++j) {
                const double c = transformation->GetCoefficient(i, j);
                squares += c * c;
              }
            // With a uniform scale s the nine squared coefficients add up to 3 s². A scale of 2
            // gives 12, then 12 / 3 = 4 and a factor of 2. A mirror gives a positive factor too,
            // because the signs vanish in the squares.
            value *= std::sqrt(squares / 3.0);
          }
        }
        return KyrGMLiveFilletUtilities::CreateDistanceHVertex(liveBody, hedge, value,
                                                               GetUserOrientation(), reference);
      });
}
