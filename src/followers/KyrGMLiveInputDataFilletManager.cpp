/*
 * Computes the radius a fillet bone has once its feature is applied, and the transformation that
 * moves its H-vertices. The radius follows the first case that applies: a transformation, then an
 * offset, then a parameter. For a vertex, the cell manifolds of its contexts are gathered and
 * given to the base class, which reads the transformation from them and applies the creation order
 * of the manager's images or edges.
 */
#include "KyrGMLiveInputDataFilletManager.h"

#include <cmath>
#include <memory>

#include "KyrBoneFillet.h"
#include "KyrError.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrMathTransformation.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrHVertex.h"

namespace {
// The cell manifolds of every context of `vertex`, without repeats.
void ContextsOf(KyrHVertex* vertex, KyrListPtrKyrCellManifold& manifolds) {
  for (int i = 1; i <= vertex->GetNbContexts(); ++i) {
    KyrListPtrKyrCellManifold context;
    vertex->GetContext(i, context);
    // Two contexts of a vertex can share cell manifolds, so each is looked up before it is added;
    // the order of first meeting is kept.
    for (int j = 1; j <= context.Size(); ++j)
      if (!manifolds.Locate(context[j])) manifolds.Append(context[j]);
  }
}
}  // namespace

KyrGMLiveInputDataFilletManager::KyrGMLiveInputDataFilletManager(
    KyrCellManifoldsManager* manager, KyrBoneFillet* bone, const KyrListPtrKyrCellManifold& images)
    : KyrGMLiveInputDataManager(manager, static_cast<KyrDeclarativeManifold*>(bone), images) {}

KyrGMLiveInputDataFilletManager::KyrGMLiveInputDataFilletManager(
    KyrPersistentCellInfra* infra, const KyrtfoAgentInputDataCarrier* carrier,
    KyrPersistentBody* output, KyrBoneFillet* bone, const KyrListPtrKyrEdge& edges)
    : KyrGMLiveInputDataManager(infra, carrier, output, static_cast<KyrDeclarativeManifold*>(bone),
                                edges) {}

double KyrGMLiveInputDataFilletManager::GetNewRadius(double radius) {
  KyrDeclarativeManifold* manifold = GetDeclarativeManifold();
  KyrBoneFillet* bone = manifold ? manifold->GetAsBoneFillet() : nullptr;
  if (!bone) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrBody* input = GetInputBody();
  if (!input) return radius;
  if (std::unique_ptr<KyrMathTransformation> transformation{GetTransfo(false)}) {
    double ratio = 1.0;
    // The ratio is negative for a reflection, and a radius needs its size alone: a determinant of
    // -8 gives the ratio -2, and a radius of 5 becomes 10. Without a similitude there is no single
    // ratio, so the radius is kept.
    return GetSimilitudeRatio(*transformation, ratio) ? radius * std::fabs(ratio) : radius;
  }
  if (GetIsOffset()) {
    // A fillet touching three supports keeps its radius in an offset.
    if (bone->GetFilletType() == KyrFilletTypeTritangent) return radius;
    KyrListPtrKyrCellManifold manifolds;
    manifold->GetCellManifolds(manifolds);
    const double offset = GetOffsetValue(manifolds);
    const short convexity =
        KyrGMLiveFilletUtilities::GetFilletBoneConvexity(*bone, *input, nullptr, true);
    // With a radius of 5 and an offset of 2, convexity 1 gives 7 and convexity -1 gives 3.
    if (convexity == 1) return radius + offset;
    if (convexity == -1) return radius - offset;
    return radius;
  }
  double value = radius;
  if (GetFirstParameterValue(0, value)) return value;
  return radius;
}

KyrMathTransformation* KyrGMLiveInputDataFilletManager::GetTransfo(KyrHVertex* vertex) {
  if (!vertex) return nullptr;
  KyrListPtrKyrCellManifold manifolds;
  ContextsOf(vertex, manifolds);
  return GetTransfo(manifolds);
}

KyrMathTransformation* KyrGMLiveInputDataFilletManager::GetTransfo(
    KyrHVertex* a, KyrHVertex* b, KyrCellManifoldsManager* manager) {
  if (!a || !b) return nullptr;
  KyrListPtrKyrCellManifold images;
  ContextsOf(b, images);
  // The contexts of `b` serve as images, so the creation order is read from the first of them. The
  // null bone does no harm here, because the cell manifolds come from `a` and not from the bone.
  KyrGMLiveInputDataFilletManager temporary(manager, nullptr, images);
  return temporary.GetTransfo(a);
}
