// The offset checker's fillet rule for fillets that carry local radii or a section of their own,
// and the model check that stands before the rules in Run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrBoneFillet.h"
#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrDRepNavigator.h"
#include "KyrGMLiveOffsetChecker.h"
#include "KyrIntersectionHVertex.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrPersistentCellInfra.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "features/KyrFeatureNavigatorTestSupport.h"

// The rules of one offset, after its model check.
struct KyrGMLiveOffsetCheckerProbe {
  static int32_t Rules(KyrGMLiveOffsetChecker& checker, KyrCellManifoldOffsetNavigator* offset) {
    return checker.CheckRules(offset);
  }
};

namespace {

class KyrGMLiveOffsetCheckerFilletsTest : public KyrFeatureNavigatorFixture {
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
  // skins[k-1].second.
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
  // A fillet bone of radius 1 on the cell manifold `cm`.
  KyrBoneFillet* FilletOn(int cm) {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold cells = Cms({cm}), contexts[2];
    bone->Init(cells, contexts, 1.0);
    return bone;
  }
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

// A fillet of one local radius with the plain radius and section kinds passes; two local radii
// (a variable fillet) or a section of its own fail with 3.
struct FilletRow {
  const char* label;
  int localRadii;
  KyrFilletSectionType section;
  int32_t expected;
};

void PrintTo(const FilletRow& row, std::ostream* os) { *os << row.label; }

class KyrGMLiveOffsetFilletRule : public KyrGMLiveOffsetCheckerFilletsTest,
                                  public ::testing::WithParamInterface<FilletRow> {};

TEST_P(KyrGMLiveOffsetFilletRule, LocalRadiiAndSection) {
  const FilletRow& row = GetParam();
  Offset({{0, 2.0}, {1, 3.0}});
  KyrBoneFillet* bone = FilletOn(1);
  for (int i = 0; i < row.localRadii; ++i) {
    double angle = 0.0;
    ASSERT_NE(bone->CreateLocalRadius(live_->CreateIntersectionHVertex(), 1.0 + i, &angle, 0),
              nullptr);
  }
  bone->SetSectionType(row.section);
  EXPECT_EQ(Rules(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fillets, KyrGMLiveOffsetFilletRule,
    ::testing::Values(FilletRow{"OneLocalRadius", 1, KyrFilletSectionUnknown, 0},
                      FilletRow{"TwoLocalRadii", 2, KyrFilletSectionUnknown, 3},
                      FilletRow{"ConicSection", 0, KyrFilletSectionConic, 3}),
    [](const auto& info) { return std::string(info.param.label); });

// In Run the model check comes first: an offset that fails it gives its negated diagnosis even
// when a rule would fail too (one skin, code 10).
TEST_F(KyrGMLiveOffsetCheckerFilletsTest, Run_ModelCheckFailureHidesTheRules) {
  Offset({{0, 2.0}});
  EXPECT_EQ(Rules(), 10);
  ForgetOwedMembersMet();
  KyrGMLiveOffsetChecker checker(live_, infra_.get());
  EXPECT_EQ(checker.Run(), -1);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
