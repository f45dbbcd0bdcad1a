// The older cut road of two boxes run alone, each operation in a factory of its own: when the
// factory closes, every model edge the operation touched is gone. The trimmed build lets go of
// the faces no kept volume uses; their loops, dying outside the factory's close, must each give
// back the reference they took on the model edges of their edge curves.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxPool.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"

namespace {

using Entry = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                   KyrListPtrDynBoolSharedFaceData*);

class KyrTopOlderCutRoadTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  }
};

// Each operation below the new build architecture, in a factory of its own: no model edge,
// vertex, loop or face outlives the factory. The intersection and the difference leave faces
// that no kept volume uses, which the finished body lets go: their loops kept the reference
// they held on each model edge (24 edges and 12 vertices outlived the intersection's factory).
TEST_F(KyrTopOlderCutRoadTest, LeavesNoModelEdgeBehindItsFactory) {
  struct Case {
    const char* what;
    Entry entry;
  };
  const Case cases[] = {
      {"union", &KyrTopologicalOperator::Union},
      {"inter", &KyrTopologicalOperator::Inter},
      {"diff", &KyrTopologicalOperator::Diff},
      {"delta", &KyrTopologicalOperator::Delta},
  };
  const char* classes[] = {"KyrVqEdge", "KyrVqVertex", "KyrVqLoop", "KyrVqFace"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    long before[4];
    for (int i = 0; i < 4; ++i) before[i] = KyrOrxPoolStats::Live(classes[i]);
    {
      KyrGeoFactory factory;
      KyrTestBrep a(factory);
      KyrTestBrep b(factory);
      a.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
      b.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
      auto* configuration = new KyrSoftwareConfiguration();
      configuration->SetOrxLevel("Orx_Versionning_Boolean_KyrFaceOrder",
                                 KyrOrxVersionLevel_NewBooleanBuildArchitecture - 1);
      KyrTopData data(configuration, nullptr);
      configuration->Release();
      KyrTopologicalOperator t(&factory, &data, nullptr, nullptr);
      KyrBody* result = nullptr;
      EXPECT_EQ(OwedMemberMetBy([&] { result = (t.*c.entry)(a.BodyItf(), b.BodyItf(), nullptr); }),
                "");
      ASSERT_NE(result, nullptr);
    }
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(classes[i]);
      EXPECT_EQ(KyrOrxPoolStats::Live(classes[i]), before[i]);
    }
  }
}

}  // namespace
