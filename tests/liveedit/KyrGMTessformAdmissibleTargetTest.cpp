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
#include "KyrLiveCubeDatumTestFixture.h"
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
  for (int i = 2; i < 6; ++i) {
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(solid_.faces[static_cast<size_t>(i)]->GetInterface()));
    faces[i] = live_->CreateCellManifold(cells);
  }
  KyrManifoldIntValue* target = Edited<KyrManifoldIntValue>(31, 0, 3);
  KyrGMSpecInfra store;
  KyrListPtrKyrManifoldParameter one;
  one.Append(target);
  store.SetParameterList(one, 4);
  auto admissible = [&](KyrSoftwareConfiguration& configuration) {
    KyrtfoPersistentContext context(&factory_, nullptr, &configuration, 0);
    int got = 7;
    unsigned char flag = 7;
    EXPECT_EQ(KyrGMTessformUtilities::GetAdmissibleTargetFeatureSpec(datum_, *live_, context, 4,
                                                                     &store, got, flag),
              0);
    return got;
  };
  const double radii[2] = {0.5, 0.75};
  for (int i : {2, 3}) {
    KyrListPtrKyrCellManifold own, supports[2];
    own.Append(faces[i]);
    supports[0].Append(faces[4]);
    supports[1].Append(faces[5]);
    live_->CreateBoneFillet()->Init(own, supports, radii[i - 2]);
  }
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
