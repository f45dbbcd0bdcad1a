// The modified zone of a live edit against the pattern's instances, the widening of a partial
// instance move, the erasure check and the best rebuilt pattern. The modified-zone body (it
// needs the bridge's compatible operation) and the pattern rebuild are owed by name.

#include <memory>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrDRepNavigator.h"
#include "KyrFace.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathTransformation.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTable.h"
#include "KyrTopData.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

namespace {
constexpr long kFailure = static_cast<long>(0x80004005);

[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}
}  // namespace

void KyrGMLivePatternUtilities::GetModifiedZoneBody(KyrCellManifoldsManager*, KyrBody*&) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::GetModifiedZoneBody");
}

long KyrGMLivePatternUtilities::CheckAndCorrectVariationalOutput(
    KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrMathTransformation& transformations,
    KyrBody* body) {
  if (manifolds.Size() != transformations.Size() || !body) return kFailure;
  KyrLiveBody* liveBody = KyrLiveBody::GetLiveBody(body);
  if (!liveBody) return kFailure;
  KyrDRepNavigator drep(KyrTopData(), liveBody);
  KyrOrxHashTable widened;
  KyrListPtrKyrCellManifold outManifolds;
  KyrListPtrKyrMathTransformation outTransformations;
  auto copyOf = [](const KyrMathTransformation* transformation) {
    return transformation ? new KyrMathTransformation(*transformation)
                          : new KyrMathTransformation();
  };
  for (int k = 1; k <= manifolds.Size(); ++k) {
    KyrCellManifold* manifold = manifolds[k];
    if (!manifold) continue;
    drep.SetCellManifold(manifold, nullptr);
    KyrCellManifoldPatternNavigator* navigator = nullptr;
    short instance = -2;
    if (!drep.BelongsToCellManifoldPattern(navigator, instance)) {
      delete navigator;
      outManifolds.Append(manifold);
      outTransformations.Append(copyOf(transformations[k]));
      continue;
    }
    // A move of part of an instance moves the whole instance.
    std::unique_ptr<KyrCellManifoldPatternNavigator> held(navigator);
    if (!navigator) Invalid(__LINE__);
    KyrCellManifoldGroup* group = nullptr;
    navigator->GetInstanceGroup(instance, group);
    if (!group) Invalid(__LINE__);
    if (widened.Locate(group)) continue;
    KyrListPtrKyrCellManifold all;
    group->CollectAllCellManifolds(all);
    for (KyrCellManifold* each : all) {
      if (!each) continue;
      outManifolds.Append(each);
      outTransformations.Append(copyOf(transformations[k]));
    }
    widened.Insert(group);
  }
  for (KyrMathTransformation* transformation : transformations) delete transformation;
  manifolds = outManifolds;
  transformations = outTransformations;
  return 0;
}

long KyrGMLivePatternUtilities::CheckEdgesToErase(KyrCellManifoldPatternNavigator* navigator,
                                                  const KyrListPtrKyrCellManifold& manifolds,
                                                  KyrLiveBody* liveBody,
                                                  const KyrListPtrKyrFace& faces) {
  if (!navigator || !liveBody) return 0;
  KyrListPtrKyrFace given;
  KyrGMTessformUtilities::GetFaces(manifolds, given);
  auto meets = [&](const KyrListPtrKyrFace& supports) {
    for (KyrFace* face : supports)
      if (faces.Locate(face) != 0 || given.Locate(face) != 0) return true;
    return false;
  };
  for (KyrFace* face : faces) {
    if (!face) Invalid(__LINE__);
    KyrDeclarativeManifold* declaration = liveBody->GetDeclarativeManifoldFromCell(face);
    KyrBoneFillet* fillet = declaration ? declaration->GetAsBoneFillet() : nullptr;
    if (!fillet) continue;
    // A fillet erased with one of its supports cannot be rebuilt on what remains.
    KyrListPtrKyrCellManifold sides[2];
    fillet->GetContexts(sides);
    for (const KyrListPtrKyrCellManifold& side : sides) {
      KyrListPtrKyrFace supports;
      KyrGMTessformUtilities::GetFaces(side, supports);
      if (meets(supports)) return kFailure;
    }
  }
  return 0;
}

KyrPersistentBody* KyrGMLivePatternUtilities::CreateBestResultPersistentBody(
    const KyrListPtrKyrManifoldParameter&, KyrPersistentCellInfra*, KyrtfoPersistentContext*,
    KyrOrxJournalList*) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::CreateBestResultPersistentBody");
}
