// The target feature specification an operator records for a declarative manifold (a datum on
// one face of a live cube), and whether manifold parameters edit a chamfer.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrGMParameterStore.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "liveedit/KyrLiveCubeDatumTestFixture.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrBoneFillet.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVqFace.h"
#include "KyrtfoPersistentContext.h"
#include "live/KyrCellManifold.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldIntValue.h"

namespace {
constexpr long kFailure = static_cast<long>(0x80004005L);

class LiveCubeSpecs : public KyrLiveCubeDatumTest {};

// The flag under key 32 wins over the specification under key 31; a null manifold fails, a null
// store or operator 0 answers nothing.
TEST_F(LiveCubeSpecs, TargetFeatureSpecification) {
  KyrManifoldIntValue* target = Edited<KyrManifoldIntValue>(31, 0, 3);
  KyrManifoldBooleanValue* flag = Edited<KyrManifoldBooleanValue>(32, false, true);
  KyrGMSpecInfra withTarget, withBoth;
  KyrListPtrKyrManifoldParameter one, both;
  one.Append(target);
  both.Append(target);
  both.Append(flag);
  withTarget.SetParameterList(one, 4);
  withBoth.SetParameterList(both, 4);
  struct Row {
    const char* name;
    KyrDeclarativeManifold* manifold;
    int number;
    KyrGMSpecInfra* store;
    long status;
    int target;
    unsigned char flag;
  };
  const Row rows[] = {
      {"NullManifold", nullptr, 4, &withTarget, kFailure, 0, 0},
      {"OperatorZero", datum_, 0, &withTarget, 0, 0, 0},
      {"NoStore", datum_, 4, nullptr, 0, 0, 0},
      {"AnotherOperator", datum_, 5, &withTarget, 0, 0, 0},
      {"TargetOnly", datum_, 4, &withTarget, 0, 3, 0},
      {"FlagHidesTheTarget", datum_, 4, &withBoth, 0, 0, 1},
  };
  for (const Row& row : rows) {
    int got = 7;
    unsigned char gotFlag = 7;
    EXPECT_EQ(KyrGMTessformUtilities::GetTargetFeatureSpec(row.manifold, row.number, row.store, got,
                                                           gotFlag),
              row.status)
        << row.name;
    EXPECT_EQ(got, row.target) << row.name;
    EXPECT_EQ(gotFlag, row.flag) << row.name;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(LiveCubeSpecs, ChamferParametersAreTypesSevenToEleven) {
  struct Row {
    std::vector<int> types;
    bool chamfer;
  };
  const Row rows[] = {{{}, false}, {{6, 12}, false}, {{6, 7}, true}, {{11}, true}, {{9, 20}, true}};
  for (const Row& row : rows) {
    KyrListPtrKyrManifoldParameter parameters;
    for (int type : row.types) parameters.Append(Edited<KyrManifoldIntValue>(type, 0, 1));
    EXPECT_EQ(KyrGMTessformUtilities::IsEditingChamfer(parameters), row.chamfer)
        << row.types.size();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A target of 3 is admissible when exactly two bone fillets touch the manifold (not as its
// supports): here the front and the back of the cube, each between the left and the right, touch
// the datum of the bottom.
TEST_F(LiveCubeSpecs, AdmissibleTargetBetweenTwoFillets) {
  KyrCellManifold* faces[6] = {};
  MakeSideManifolds(faces);
  KyrGMSpecInfra store;
  StoreTarget(store);
  KyrSoftwareConfiguration configuration;
  KyrtfoPersistentContext context(&factory_, nullptr, &configuration, 0);
  auto admissible = [&] {
    int got = 7;
    unsigned char flag = 7;
    EXPECT_EQ(KyrGMTessformUtilities::GetAdmissibleTargetFeatureSpec(datum_, *live_, context, 4,
                                                                     &store, got, flag),
              0);
    EXPECT_EQ(flag, 0);
    return got;
  };
  EXPECT_EQ(admissible(), 0) << "no fillet around";
  MakeFilletsBetweenSides(faces, 0.5, 0.5);
  EXPECT_EQ(admissible(), 3);
  int got = 7;
  unsigned char flag = 7;
  EXPECT_EQ(KyrGMTessformUtilities::GetAdmissibleTargetFeatureSpec(datum_, *live_, context, 5,
                                                                   &store, got, flag),
            0);
  EXPECT_EQ(got, 0) << "another operator recorded no target";
  EXPECT_EQ(KyrGMTessformUtilities::GetAdmissibleTargetFeatureSpec(nullptr, *live_, context, 4,
                                                                   &store, got, flag),
            kFailure);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
