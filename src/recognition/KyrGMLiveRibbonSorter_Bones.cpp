// KyrGMLiveRibbonSorter: fillet bone building

#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"
#include "live/KyrDRepSeed.h"

int KyrGMLiveRibbonSorter::BuildFilletBones(const KyrListPtrKyrDRepSeed& /*seeds*/,
                                            const KyrListPtrKyrDRepSeed& /*excluded*/,
                                            KyrListPtrKyrFilletBoneData& /*bones*/,
                                            KyrListPtrKyrFilletBoneData& /*twoRadius*/,
                                            KyrListPtrKyrFilletBoneData* /*mixed*/,
                                            bool /*keepPieces*/, bool /*propagation*/,
                                            bool /*colour*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::BuildFilletBones");
}

// Appends each fillet ribbon piece to the list of its convexity in `body`; a piece of neither
// convexity is in no list and makes the answer E_FAIL.
int KyrGMLiveRibbonSorter::SplitPiecesByConvexity(const KyrListPtrKyrDRepSeed& seeds, KyrBody* body,
                                                  KyrListPtrKyrDRepSeed& convex,
                                                  KyrListPtrKyrDRepSeed& concave) {
  int status = 0;
  for (KyrDRepSeed* seed : seeds) {
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    if (piece == nullptr) continue;
    const short convexity = piece->GetConvexity(body);
    if (convexity == 1)
      convex.Append(seed);
    else if (convexity == -1)
      concave.Append(seed);
    else
      status = static_cast<int>(0x80004005);
  }
  return status;
}
