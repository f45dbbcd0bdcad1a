// Smooth runs of edges, smooth skins and the convexity of matter.

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrSurface.h"

namespace {
// AreSmoothlyConnectedByFillets hands this to IsATypeOf; a common fillet face whose surface is not
// of this type makes its answer false.
constexpr unsigned kFilletSurfaceType = 0x6060004;
}  // namespace

void KyrGMTessformUtilities::GetGroupsOfSmoothConnexEdges(KyrSoftwareConfiguration* configuration,
                                                          KyrBody* body,
                                                          const KyrListPtrKyrEdge& edges,
                                                          KyrListPtrListPOfKyrEdge& groups) {
  (void)configuration;
  (void)body;
  (void)edges;
  (void)groups;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetGroupsOfSmoothConnexEdges");
}

long KyrGMTessformUtilities::GetSmoothSkins(KyrSoftwareConfiguration* configuration,
                                            KyrGeoFactory* factory,
                                            const KyrListPtrKyrCellManifold& manifolds,
                                            KyrBody* body,
                                            KyrListPtrListPOfKyrCellManifold& skins) {
  (void)configuration;
  (void)factory;
  (void)manifolds;
  (void)body;
  (void)skins;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetSmoothSkins");
}

// Looks for a reason to say no: a face adjacent to both `first` and `second`, listed in `fillets`,
// whose surface is of another type than kFilletSurfaceType. Without such a face the answer is
// true, and that includes null arguments and faces with no common neighbour. A true answer is
// therefore no proof that a fillet joins the two.
bool KyrGMTessformUtilities::AreSmoothlyConnectedByFillets(KyrBody* body, KyrFace* first,
                                                           KyrFace* second,
                                                           const KyrListPtrKyrFace& fillets) {
  if (body == nullptr || first == nullptr || second == nullptr) return true;
  KyrListPtrKyrFace one, other, aroundFirst, aroundSecond;
  one.Append(first);
  other.Append(second);
  GetAdjacentFaces(one, *body, aroundFirst);
  GetAdjacentFaces(other, *body, aroundSecond);
  for (KyrFace* common : aroundFirst) {
    // A common neighbour that is not in `fillets` has no say, whatever its surface is.
    if (common == nullptr || aroundSecond.Locate(common) == 0 || fillets.Locate(common) == 0)
      continue;
    KyrSurface* surface = common->GetSurface();
    // A face without a surface does not count against the pair, and one surface of another type
    // settles the answer.
    if (surface != nullptr && !surface->IsATypeOf(kFilletSurfaceType)) return false;
  }
  return true;
}

// Has no return statement after the macro, so the macro must not hand control back.
int KyrGMTessformUtilities::MatterConvexity(KyrDeclarativeManifold* manifold, KyrBody* body,
                                            KyrFace* face,
                                            KyrSoftwareConfiguration* configuration) {
  (void)manifold;
  (void)body;
  (void)face;
  (void)configuration;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::MatterConvexity");
}
