// The offset value a shell operator applied, chosen between its two values when the journal from
// the operator's input to its output numbers no report about the first cell of the group (a
// reference group, or a skin's first reference group for an instance): the
// smaller value, or 0 when one value is zero; two zero values or another count of values are
// invalid data. And the update of a skin's parameter for a key that no rule replicates.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrGMLiveFollowerTestFixture.h"
#include "KyrGMLiveOffsetUtilities.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrRawColl.h"
#include "KyrTopData.h"
#include "live/KyrManifoldValue.h"

namespace {

class KyrGMLiveOffsetShellValueTest : public KyrGMLiveFollowerTest {
 protected:
  // An offset of two skins: face 0 at 1.5 and face 2 at -0.5 from face 4.
  KyrCellManifoldGroup* Offset() {
    KyrCellManifoldGroupLayer* inner =
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
    auto group = [&](std::vector<KyrCellManifold*> manifolds, KyrManifoldAttribute* attribute) {
      KyrListPtrKyrCellManifold list;
      for (KyrCellManifold* m : manifolds) list.Append(m);
      KyrCellManifoldGroup* made = live_->CreateCellManifoldGroup(list, inner);
      made->SetManifoldAttribute(attribute);
      attribute->Release();
      return made;
    };
    KyrListPtrKyrCellManifold reference;
    reference.Append(ManifoldOfFace(4));
    KyrCellManifoldGroup* refA =
        group({ManifoldOfFace(0)}, new KyrOffsetReferenceManifoldAttribute(reference, false, 1.5));
    KyrCellManifoldGroup* refB =
        group({ManifoldOfFace(2)}, new KyrOffsetReferenceManifoldAttribute(reference, false, -0.5));
    KyrListPtrKyrCellManifoldGroup skins;
    for (auto [ref, number] : {std::pair{refA, 1}, std::pair{refB, 2}}) {
      KyrListPtrKyrCellManifoldGroup sons;
      sons.Append(ref);
      KyrListPtrKyrCellManifold noLeaves;
      KyrCellManifoldGroup* skin = live_->CreateCellManifoldGroup(noLeaves, sons, inner);
      skin->SetManifoldAttribute(new KyrOffsetManifoldAttribute(static_cast<short>(number)));
      skin->GetManifoldAttribute()->Release();
      skins.Append(skin);
    }
    reference_ = refA;
    skin_ = skins[1];
    KyrListPtrKyrCellManifold noLeaves;
    KyrCellManifoldGroup* offset = live_->CreateCellManifoldGroup(
        noLeaves, skins, KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer());
    offset->SetManifoldAttribute(new KyrOffsetManifoldSpecificationAttribute(2));
    offset->GetManifoldAttribute()->Release();
    return offset;
  }

  // The reference group of skin 1 (its leaf is the cell manifold of face 0), and skin 1.
  KyrCellManifoldGroup* reference_ = nullptr;
  KyrCellManifoldGroup* skin_ = nullptr;
};

struct ShellRow {
  const char* label;
  std::vector<double> values;
  double expected;
  bool throws;
};

void PrintTo(const ShellRow& row, std::ostream* os) { *os << row.label; }

class KyrGMLiveOffsetShellValues : public KyrGMLiveOffsetShellValueTest,
                                   public ::testing::WithParamInterface<ShellRow> {};

TEST_P(KyrGMLiveOffsetShellValues, WithoutNumberedReport) {
  const ShellRow& row = GetParam();
  Offset();
  KyrRawColldouble values;
  for (double v : row.values) values.Append(v);
  for (bool instance : {false, true}) {
    SCOPED_TRACE(instance ? "instance" : "offset");
    auto run = [&] {
      return instance ? KyrGMLiveOffsetUtilities::GetInstanceOffsetValueForShellOperator(
                            skin_, values, input_, input_, infra_)
                      : KyrGMLiveOffsetUtilities::GetOffsetValueForShellOperator(
                            reference_, values, input_, input_, infra_);
    };
    if (row.throws) {
      EXPECT_EQ(RunStopOf([&] { run(); }), "TopOpInAllTopo_ERR_7505");
    } else {
      EXPECT_DOUBLE_EQ(run(), row.expected);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, KyrGMLiveOffsetShellValues,
    ::testing::Values(ShellRow{"FirstZeroGivesZero", {0.0, 5.0}, 0.0, false},
                      ShellRow{"SecondZeroGivesZero", {5.0, 0.0}, 0.0, false},
                      ShellRow{"TwoValuesGiveTheSmaller", {2.0, 5.0}, 2.0, false},
                      ShellRow{"TwoValuesInTheOtherOrder", {5.0, 2.0}, 2.0, false},
                      ShellRow{"BothZeroAreRefused", {0.0, 0.0}, 0.0, true},
                      ShellRow{"ThreeValuesAreRefused", {2.0, 5.0, 7.0}, 0.0, true},
                      ShellRow{"OneValueIsRefused", {2.0}, 0.0, true}),
    [](const auto& info) { return std::string(info.param.label); });

// Only the fillet radius (key 0) and the chamfer keys (7, 8, 10) are replicated on a skin: any
// other key answers false and leaves the target as it is.
TEST_F(KyrGMLiveOffsetShellValueTest, UpdateManifoldParameter_OtherKeyChangesNothing) {
  KyrCellManifoldGroup* offset = Offset();
  KyrTopData data(configuration_);
  KyrCellManifoldOffsetNavigator navigator(&data, live_, offset);
  KyrDeclarativeManifold* datum = DatumOn({1});
  KyrListPtrKyrManifoldParameter none;
  for (int key : {1, 3, 9, 29}) {
    SCOPED_TRACE(key);
    KyrManifoldValue reference(datum, key, 2.0, 1, true, true);
    KyrManifoldValue target(datum, key, 0.5, 1, true, true);
    EXPECT_FALSE(KyrGMLiveOffsetUtilities::UpdateManifoldParameter(&navigator, 1, &reference,
                                                                   &target, none));
    EXPECT_DOUBLE_EQ(target.GetValue(), 0.5);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
