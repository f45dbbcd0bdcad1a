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
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldIntValue.h"

namespace {
// Checks what a parameter store answers about the target feature specification of a datum, and
// which parameter types count as editing a chamfer. The fixture puts a datum on one face of a live
// cube, and Edited makes the changed parameters that the tests put in stores or lists. Both tests
// run through tables of rows.
constexpr long kFailure = static_cast<long>(0x80004005L);

class LiveCubeSpecs : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(solid_.faces[0]->GetInterface()));
    KyrListPtrKyrCellManifold manifolds;
    manifolds.Append(live_->CreateCellManifold(cells));
    datum_ = live_->CreateDatumManifold();
    datum_->Init(manifolds);
    // Reset last, so that the checks in the tests cover their own calls and not the set-up.
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    // Runs after the test body, when its local stores and lists are already gone, and gives up the
    // reference the fixture kept for each parameter.
    for (KyrManifoldParameter* p : made_) p->Release();
  }
  // Creates the parameter on the datum with the old value and then sets the new one, so it carries
  // a change, as from 0 to 3 for the target.
  template <class Value, class T>
  Value* Edited(int key, T before, T after) {
    auto* p = new Value(datum_, key, before, 1, true, true);
    p->SetValue(after, 1);
    made_.push_back(p);
    return p;
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrDatumManifold* datum_ = nullptr;
  std::vector<KyrManifoldParameter*> made_;
};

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
  // The list is filed under operator number 4, so the row that asks for 5 finds nothing even
  // though the datum is the same.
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
    // Start values that no row expects: they show that both outputs are written each time, even
    // when the status is a failure.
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
  // The rows sit on the edges of the range: 6 and 12 lie just outside, 7 and 11 just inside, and 9
  // next to 20 shows that one matching type is enough. An empty list edits nothing.
  const Row rows[] = {{{}, false}, {{6, 12}, false}, {{6, 7}, true}, {{11}, true}, {{9, 20}, true}};
  for (const Row& row : rows) {
    KyrListPtrKyrManifoldParameter parameters;
    // Every parameter changes from 0 to 1, so only its type can decide the answer.
    for (int type : row.types) parameters.Append(Edited<KyrManifoldIntValue>(type, 0, 1));
    EXPECT_EQ(KyrGMTessformUtilities::IsEditingChamfer(parameters), row.chamfer)
        << row.types.size();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
