/*
 * Answers questions about live fillet bones: whether the radius is constant, which radius applies
 * during a running operation, and which manifolds of a list are bone fillets. The target radius
 * starts from the bone's own value and gives way to the first parameter recorded for the bone
 * under the operation's key.
 */
#include "KyrGMLiveFilletUtilities.h"

#include "KyrBoneFillet.h"
#include "KyrError.h"
#include "KyrGMParameterStore.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrManifoldValue.h"

bool KyrGMLiveFilletUtilities::IsFilletBoneConstant(KyrBoneFillet& bone) {
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  bone.GetLocalRadii(radii);
  // No local radius at all also counts as constant.
  return radii.Size() < 2;
}

short KyrGMLiveFilletUtilities::GetFilletBoneConvexity(KyrBoneFillet&, KyrBody&, KyrShell*, bool) {
  KYR_NOT_YET_BUILT("KyrGMLiveFilletUtilities::GetFilletBoneConvexity");
}

short KyrGMLiveFilletUtilities::GetFilletBoneConvexity(const KyrListPtrKyrFace&, KyrListPtrKyrFace*,
                                                       double, KyrBody*, unsigned char) {
  KYR_NOT_YET_BUILT("KyrGMLiveFilletUtilities::GetFilletBoneConvexity");
}

int KyrGMLiveFilletUtilities::GetCircularIsopar(KyrFace*, KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrGMLiveFilletUtilities::GetCircularIsopar");
}

double KyrGMLiveFilletUtilities::GetTargetRadius(KyrBoneFillet* bone, int key,
                                                 KyrGMSpecInfra* infra) {
  if (!bone) return 0.0;
  // Read before the key is looked at, so an error raised by GetRadius for a variable bone comes
  // out even when a recorded value exists.
  const double radius = bone->GetRadius();
  if (key == 0 || !infra) return radius;
  // The radius the running operation gives the bone: the first parameter it records for it.
  KyrListPtrKyrManifoldBaseParameter recorded;
  infra->GetParameterList(static_cast<KyrDeclarativeManifold*>(bone), key, recorded);
  if (recorded.Size() == 0) return radius;
  // An empty list is normal and keeps the bone's radius, but a null first entry is treated as
  // corrupt data.
  if (!recorded[1]) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  const auto* value = dynamic_cast<const KyrManifoldValue*>(recorded[1]->GetAsManifoldParameter());
  // The cast gives null when the parameter is of another type or there is none, and the bone's own
  // radius then stands. Later records are not consulted.
  return value ? value->GetValue() : radius;
}

void KyrGMLiveFilletUtilities::GetBoneFillets(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                              KyrListPtrKyrBoneFillet& bones) {
  for (int i = 1; i <= manifolds.Size(); ++i) {
    KyrDeclarativeManifold* manifold = manifolds[i];
    // Manifolds without an implementation object are skipped too, since the type code is read from
    // it.
    if (!manifold || !manifold->GetImpl() || !manifold->GetImpl()->IsATypeOf(0x1613106u)) continue;
    // Appends without clearing `bones` or looking for duplicates, so a manifold listed twice gives
    // two entries.
    bones.Append(manifold->GetAsBoneFillet());
  }
}

void KyrGMLiveFilletUtilities::GetAllowedDanglingCMList(KyrDeclarativeManifoldAgent*,
                                                        KyrListPtrKyrCellManifold&) {
  KYR_NOT_YET_BUILT("KyrGMLiveFilletUtilities::GetAllowedDanglingCMList");
}
