// The offset checker over the offsets of a box's live body: offset groups (in the offset layer)
// whose skins hold reference groups with their offset values, and fillets inside them. The
// total is the sum of the codes of every offset.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/KyrFeatureNavigatorTestSupport.h"
#include "KyrBoneFillet.h"
#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrDRepNavigator.h"
#include "KyrError.h"
#include "KyrGMLiveOffsetChecker.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrPersistentCellInfra.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"

// The rules of one offset, after its model check.
struct KyrGMLiveOffsetCheckerProbe {
  static int32_t Rules(KyrGMLiveOffsetChecker& checker, KyrCellManifoldOffsetNavigator* offset) {
    return checker.CheckRules(offset);
  }
};

namespace {

class KyrGMLiveOffsetCheckerTest : public KyrFeatureNavigatorFixture {
 protected:
  void SetUp() override {
    KyrFeatureNavigatorFixture::SetUp();
    const KyrUnicodeString* noName = nullptr;
    infra_ = std::make_unique<KyrPersistentCellInfra>(factory_, configuration_, noName);
  }
  void TearDown() override {
    infra_.reset();
    KyrFeatureNavigatorFixture::TearDown();
  }
  // An offset whose skin k (from 1) holds the cell manifold skins[k-1].first at the value
  // skins[k-1].second; every skin refers to the fixture's last cell manifold, which no skin of
  // the rows holds.
  void Offset(const std::vector<std::pair<int, double>>& skins) {
    KyrCellManifoldGroupLayer* inner =
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
    std::vector<KyrCellManifoldGroup*> groups;
    short number = 1;
    for (const auto& [cm, value] : skins) {
      KyrCellManifoldGroup* reference =
          Group({cm}, new KyrOffsetReferenceManifoldAttribute(Cms({4}), false, value), inner);
      groups.push_back(Parent({reference}, new KyrOffsetManifoldAttribute(number++), inner));
    }
    Parent(groups, new KyrOffsetManifoldSpecificationAttribute(static_cast<int>(skins.size())),
           KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer());
  }
  // A constant fillet bone on the cell manifold `cm`, of radius kind `radiusType`.
  void FilletOn(int cm, int radiusType) {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold cells = Cms({cm}), contexts[2];
    bone->Init(cells, contexts, 1.0);
    bone->SetRadiusType(static_cast<KyrFilletRadiusType>(radiusType));
  }
  int32_t Run() {
    KyrGMLiveOffsetChecker checker(live_, infra_.get());
    checker.SetIsLastRun(true);
    checker.SetIsCalledByLiveOperator(true);
    return checker.Run();
  }
  // The sum of the rules' codes of every offset of the body, as Run adds them.
  int32_t Rules() {
    KyrGMLiveOffsetChecker checker(live_, infra_.get());
    KyrDRepNavigator navigator(KyrTopData(configuration_), live_);
    KyrListPtrKyrCellManifoldOffsetNavigator offsets;
    navigator.GetCellManifoldOffsetNavigators(offsets);
    int32_t total = 0;
    for (int i = 1; i <= offsets.Size(); ++i)
      total += KyrGMLiveOffsetCheckerProbe::Rules(checker, offsets[i]);
    return total;
  }

  std::unique_ptr<KyrPersistentCellInfra> infra_;
};

TEST_F(KyrGMLiveOffsetCheckerTest, NoOffset_PassesAndMissingInputsAreRefused) {
  EXPECT_EQ(Run(), 0);
  KyrGMLiveOffsetChecker noBody(nullptr, infra_.get());
  EXPECT_THROW(noBody.Run(), KyrError);
  KyrGMLiveOffsetChecker noInfra(live_, nullptr);
  EXPECT_THROW(noInfra.Run(), KyrError);
}

struct RuleRow {
  const char* label;
  std::vector<std::pair<int, double>> skins;
  int fillet;  // the cell manifold of a fillet in the offset (-1: none)
  int radiusType;
  int32_t expected;
};

void PrintTo(const RuleRow& row, std::ostream* os) { *os << row.label; }

class KyrGMLiveOffsetRules : public KyrGMLiveOffsetCheckerTest,
                             public ::testing::WithParamInterface<RuleRow> {};

TEST_P(KyrGMLiveOffsetRules, CodeOfOneOffset) {
  const RuleRow& row = GetParam();
  Offset(row.skins);
  if (row.fillet >= 0) FilletOn(row.fillet, row.radiusType);
  EXPECT_EQ(Rules(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, KyrGMLiveOffsetRules,
    ::testing::Values(
        RuleRow{"TwoDistinctSkinsPass", {{0, 2.0}, {1, 3.0}}, -1, 0, 0},
        RuleRow{"OneSkinIsTen", {{0, 2.0}}, -1, 0, 10},
        RuleRow{"OneSkinIsTenEvenWithABadFillet", {{0, 2.0}}, 0, 1, 10},
        RuleRow{"SameValuesAreTwo", {{0, 2.0}, {1, 2.0}}, -1, 0, 2},
        RuleRow{"ValuesWithinTheToleranceAreTwo", {{0, 2.0}, {1, 2.0 + 1e-13}}, -1, 0, 2},
        RuleRow{"LastTwoOfThreeShareAValue", {{0, 1.0}, {1, 2.0}, {2, 2.0}}, -1, 0, 2},
        RuleRow{"ConstantFilletPasses", {{0, 2.0}, {1, 3.0}}, 1, 0, 0},
        RuleRow{"ChordFilletIsThree", {{0, 2.0}, {1, 3.0}}, 1, 1, 3},
        RuleRow{"SameValuesBeforeTheFilletRule", {{0, 2.0}, {1, 2.0}}, 1, 1, 2}),
    [](const auto& info) { return std::string(info.param.label); });

// Every offset is visited: codes 10 and 3 add up.
TEST_F(KyrGMLiveOffsetCheckerTest, TwoFailingOffsets_AddTheirCodes) {
  Offset({{0, 2.0}});
  Offset({{1, 2.0}, {2, 3.0}});
  FilletOn(2, 1);
  EXPECT_EQ(Rules(), 13);
}

// Run asks the model check of each offset first: an offset whose specification links no
// reference fails it with one inconsistency, which Run answers negated, before any rule.
TEST_F(KyrGMLiveOffsetCheckerTest, Run_AModelCheckFailureComesBeforeTheRules) {
  Offset({{0, 2.0}, {1, 3.0}});
  ForgetOwedMembersMet();
  EXPECT_EQ(Run(), -1);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
