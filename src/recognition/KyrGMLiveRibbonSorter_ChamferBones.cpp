// KyrGMLiveRibbonSorter: chamfer bone skins.
//
// The chamfer pieces are split by convexity and each convexity grouped by chamfer parameters;
// each group is then cut into connected components whose pieces, sided and labelled by pairs of
// support skins, make the chamfer bones.

#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "live/KyrDRepSeed.h"

void KyrGMLiveRibbonSorter::GetChamferBoneSkins(KyrListPtrKyrDRepSeed& seeds,
                                                KyrListPtrKyrChamferBoneData& bones) {
  (void)bones;
  const int level = _Config ? _Config->GetOrxLevel("GetChamferBoneSkins") : 0;
  KyrListPtrKyrDRepSeed lists[2];
  SortChamferPiecesByConvexity(seeds, _Body, lists, _Config);
  for (int c = 0; c < 2; ++c) {
    if (lists[c].Size() == 0) continue;
    KyrListPtrListPOfKyrDRepSeed groups;
    GroupChamferPiecesByParameters(lists[c], _LengthTolerance, groups, _Config, _Body,
                                   _RecognizerContext, _CreatedChamferPieces);
    for (KyrListPtrKyrDRepSeed* group : groups)
      if (group != nullptr && group->Size() > 0)
        KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::GetChamferBoneSkins (bones of a parameter group)");
    if (level >= KyrOrxVersionLevel_ChamferRecognizer_GeoCheckOptimisation)
      for (KyrListPtrKyrDRepSeed* group : groups) {
        if (group == nullptr) continue;
        for (KyrDRepSeed* seed : *group)
          if (seed != nullptr && seed->GetAsChamferRibbonPiece() != nullptr &&
              !seeds.Locate(seed) && !_CreatedChamferPieces.Locate(seed))
            _CreatedChamferPieces.Append(seed);
      }
    for (KyrListPtrKyrDRepSeed* group : groups) delete group;
  }
}
