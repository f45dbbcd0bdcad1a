#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrDeclarativeManifoldAgent;
class KyrBoneFillet;
class KyrFace;
class KyrGMSpecInfra;
class KyrShell;
class KyrSoftwareConfiguration;

/// Static utilities of the live fillets: the constancy, convexity and target radius of a bone,
/// and the bone fillets among declarative manifolds.
class KyrGMLiveFilletUtilities {
 public:
  KyrGMLiveFilletUtilities() = delete;

  /// Whether `bone` has fewer than two local radii.
  static bool IsFilletBoneConstant(KyrBoneFillet& bone);
  /// The convexity of the bone's faces in `body`; only the equality of two answers means
  /// anything (owed).
  static short GetFilletBoneConvexity(KyrBoneFillet& bone, KyrBody& body, KyrShell* shell,
                                      bool flag);
  /// The convexity of the fillet bone of `faces` between `supports` (1 and -1 the two opposite
  /// convexities, other values undetermined) (owed).
  static short GetFilletBoneConvexity(const KyrListPtrKyrFace& faces, KyrListPtrKyrFace supports[2],
                                      double radius, KyrBody* body, unsigned char flag);
  /// The iso-parameter along which the cross-sections of the fillet `face` are circular (1 or
  /// 2), 0 when none is found (owed).
  static int GetCircularIsopar(KyrFace* face, KyrSoftwareConfiguration* configuration);
  /// Appends to `manifolds` the cell manifolds that may lose their image in the operation of
  /// `agent`: those its manager's agent input-data carrier allows (owed).
  static void GetAllowedDanglingCMList(KyrDeclarativeManifoldAgent* agent,
                                       KyrListPtrKyrCellManifold& manifolds);
  /// The radius the running operation gives `bone`: 0 for a null bone; its GetRadius (the
  /// invalid-internal-data error for a variable bone), or, with a key and an infrastructure that
  /// records parameters for the bone under it, the first of them.
  static double GetTargetRadius(KyrBoneFillet* bone, int key, KyrGMSpecInfra* infra);
  /// Appends the GetAsBoneFillet of each non-null manifold of the bone fillet's type code.
  static void GetBoneFillets(const KyrListPtrKyrDeclarativeManifold& manifolds,
                             KyrListPtrKyrBoneFillet& bones);
};
