#include "KyrGMLiveFilletUtilities.h"

#include "KyrBoneFillet.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"

bool KyrGMLiveFilletUtilities::IsFilletBoneConstant(KyrBoneFillet& bone) {
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  bone.GetLocalRadii(radii);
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
  const double radius = bone->GetRadius();
  if (key != 0 && infra) KYR_NOT_YET_BUILT("KyrGMSpecInfra::GetParameterList");
  return radius;
}

void KyrGMLiveFilletUtilities::GetBoneFillets(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                              KyrListPtrKyrBoneFillet& bones) {
  for (int i = 1; i <= manifolds.Size(); ++i) {
    KyrDeclarativeManifold* manifold = manifolds[i];
    if (!manifold || !manifold->GetImpl() || !manifold->GetImpl()->IsATypeOf(0x1613106u)) continue;
    bones.Append(manifold->GetAsBoneFillet());
  }
}

void KyrGMLiveFilletUtilities::GetAllowedDanglingCMList(KyrDeclarativeManifoldAgent*,
                                                        KyrListPtrKyrCellManifold&) {
  KYR_NOT_YET_BUILT("KyrGMLiveFilletUtilities::GetAllowedDanglingCMList");
}
