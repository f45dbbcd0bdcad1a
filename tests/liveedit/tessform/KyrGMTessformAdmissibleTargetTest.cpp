// The admissible target feature specification between fillets: the level that admits fillets of
// different specifications, and three fillets around the manifold.

#include <gtest/gtest.h>

#include <vector>

#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrGMParameterStore.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "liveedit/KyrLiveCubeDatumTestFixture.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrtfoPersistentContext.h"
#include "live/KyrCellManifold.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldIntValue.h"

namespace {

class LiveCubeFilletSpecs : public KyrLiveCubeDatumTest {};

// A target of 3 between fillets of the datum of the bottom: two fillets of different radii are
// admissible from the level "UpgradeDrop2" gives `KyrOrxVersionLevel_GMTessform_Nadol_FD01` on,
// not below it; three fillets around the manifold are never.
TEST_F(LiveCubeFilletSpecs, AdmissibleTarget_DifferentSpecificationsByLevelAndThreeFillets) {
  KyrCellManifold* faces[6] = {};
  MakeSideManifolds(faces);
  KyrGMSpecInfra store;
  StoreTarget(store);
  auto admissible = [&](KyrSoftwareConfiguration& configuration) {
    KyrtfoPersistentContext context(&factory_, nullptr, &configuration, 0);
    int got = 7;
    unsigned char flag = 7;
    EXPECT_EQ(KyrGMTessformUtilities::GetAdmissibleTargetFeatureSpec(datum_, *live_, context, 4,
                                                                     &store, got, flag),
              0);
    return got;
  };
  MakeFilletsBetweenSides(faces, 0.5, 0.75);
  KyrSoftwareConfiguration current;
  EXPECT_EQ(admissible(current), 3);
  KyrSoftwareConfiguration older;
  older.SetOrxLevel("UpgradeDrop2", KyrOrxVersionLevel_GMTessform_Nadol_FD01 - 1);
  EXPECT_EQ(admissible(older), 0) << "different specifications below the level";

  KyrListPtrKyrCellManifold own, supports[2];
  own.Append(faces[4]);
  supports[0].Append(faces[2]);
  supports[1].Append(faces[3]);
  live_->CreateBoneFillet()->Init(own, supports, 0.5);
  EXPECT_EQ(admissible(current), 0) << "three fillets around";
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
