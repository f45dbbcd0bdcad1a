// The body healer's runs at the current level (a skin, a solid, a wire body, with the interior
// pass), the container of a coarser target resolution, its support procedures (the gap removal,
// the check of touched objects), the gap and manifold measures of its validation, and a recorded
// run replayed.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxStreamFactory.h"
#include "KyrOrxCheckBehavior.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators_Healing.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBodyHealerOperatorOrx.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqDebugReplay.h"
#include "KyrVqShell.h"

namespace {

class KyrBodyHealerRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override {
    ForgetOwedMembersMet();
    KyrSubdSettingsHooks::Reset();
    configuration_->Release();
  }
  KyrTopBodyHealerOperatorOrx* Make(KyrBody* body) {
    return static_cast<KyrTopBodyHealerOperatorOrx*>(
        KyrCreateBodyHealerOperator(&factory_, &data_, body));
  }
  static int Count(KyrVqBody* body, int dimension) {
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, dimension);
    return cells.Size();
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_, nullptr};
};

struct KindRow {
  const char* name;
  int kind;  // 0 skin, 1 solid, 2 wire
  bool interior;
  int faces, edges;
};

void PrintTo(const KindRow& row, std::ostream* os) { *os << row.name; }

class KyrBodyHealerKinds : public KyrBodyHealerRun, public ::testing::WithParamInterface<KindRow> {
};

// A clean body of each kind heals to the end at the current level into one new body holding as
// many faces and edges as the input; the input body is the body to heal again afterwards.
TEST_P(KyrBodyHealerKinds, CurrentLevel_ACleanBodyHealsIntoOneResult) {
  const KindRow& row = GetParam();
  KyrTestBrep brep(factory_);
  if (row.kind == 0) brep.MakeOpenShell();
  if (row.kind == 1) brep.MakeClosedCube();
  if (row.kind == 2) brep.MakeWire();
  KyrTopBodyHealerOperatorOrx* op = Make(brep.BodyItf());
  op->SetComputeInteriorHealing(row.interior ? 1 : 0);
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  ASSERT_EQ(op->GetNbResults(), 1);
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, brep.BodyItf());
  KyrVqBody* healed = KyrOrxTopologyImpl::GetImplementVqBody(result);
  EXPECT_EQ(Count(healed, 2), row.faces);
  EXPECT_EQ(Count(healed, 1), row.edges);
  EXPECT_EQ(op->GetBodyToHeal(), KyrOrxTopologyImpl::GetImplementVqBody(brep.BodyItf()));
  EXPECT_EQ(KyrOrxCheckBehavior::GetCurrentKind(), 0);  // no behaviour outlives the run
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(Kinds, KyrBodyHealerKinds,
                         ::testing::Values(KindRow{"Skin", 0, false, 5, 12},
                                           KindRow{"SkinWithInterior", 0, true, 5, 12},
                                           KindRow{"Solid", 1, false, 6, 12},
                                           KindRow{"SolidWithInterior", 1, true, 6, 12},
                                           KindRow{"Wire", 2, false, 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
