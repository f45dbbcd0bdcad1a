// The pattern follower's older record of version 2: the common head and the older layout, the
// three values, then a pattern navigator of its own; the images of an intersection H-vertex and
// a ratio H-vertex, which are of two kinds; and the chamfer value that key 10 carries to an
// instance, chosen by the chamfer's type.

#include <cstdint>

#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrDomain.h"
#include "KyrGMLiveBoxPatternTestFixture.h"
#include "KyrGMLivePatternFollower.h"
#include "KyrGMLivePatternRefUtilities.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrIntersectionHVertex.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrRatioHVertex.h"
#include "KyrTopData.h"
#include "KyrtfoBodyUtil.h"
#include "live/KyrManifoldValue.h"

namespace {

// A pattern of three instances on the box: instance i holds one reference group on face i,
// standing for face 0.
class KyrGMLivePatternFollowerRecordsTest : public KyrGMLiveBoxPatternFixture {};

TEST_F(KyrGMLivePatternFollowerRecordsTest, Record_Version2ReadsItsNavigator) {
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern_);
  KyrOrxStream& out = Writer();
  WriteOlderLayout(out, 2);
  out.WriteBoolean(false, "IsOutOfSupport");
  ForgetOwedMembersMet();
  KyrtfoBodyUtil::StreamKyrCellManifoldPatternNavigator(&navigator, out, &geoFactory_);
  KyrOrxStream& in = Reader();
  KyrGMLivePatternFollower read(*infra_);
  read.UnStream(in, &geoFactory_);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(read.GetInstanceNumber(), 1);
  EXPECT_EQ(read.GetExplicitType(), 6);
  EXPECT_FALSE(read.GetIsOutOfSupport());
  EXPECT_EQ(read.GetNetworkCMGroup(), pattern_);
  EXPECT_EQ(read.GetMainCMGroup(), instance1_);
  KyrCellManifoldPatternNavigator* readNavigator = read.GetPatternNavigator();
  ASSERT_NE(readNavigator, nullptr);
  KyrCellManifoldGroup* group = nullptr;
  readNavigator->GetNetworkGroup(group);
  EXPECT_EQ(group, pattern_);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrGMLivePatternFollowerRecordsTest, ImagesOfHVertices_IntersectionAndRatioAreTwoKinds) {
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern_);
  KyrOrxJournalList journal(configuration_);
  KyrRatioHVertex* ratio = live_->CreateRatioHVertex();
  ASSERT_EQ(ratio->SetRatio(0.25), 0);
  KyrIntersectionHVertex* intersection = live_->CreateIntersectionHVertex();
  ForgetOwedMembersMet();
  EXPECT_FALSE(
      KyrGMLivePatternRefUtilities::AreImagesHVertices(intersection, ratio, &navigator, &journal));
  EXPECT_FALSE(
      KyrGMLivePatternRefUtilities::AreImagesHVertices(ratio, intersection, &navigator, &journal));
  EXPECT_TRUE(NoOwedMemberMet());
}

// Key 10 takes the chamfer's first target value for the types a1a2 and a1d2, its second for the
// others; keys 7 and 8 always the first and the second.
TEST_F(KyrGMLivePatternFollowerRecordsTest, UpdateManifoldParameter_Key10ChosenByTheChamferType) {
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern_);
  struct Row {
    KyrLiveTypeChamfer type;
    int key;
    double expected;
  };
  const Row rows[] = {
      {KyrLiveTypeChamfera1d2, 10, 2.0}, {KyrLiveTypeChamfera1a2, 10, 2.0},
      {KyrLiveTypeChamferd1d2, 10, 3.0}, {KyrLiveTypeChamferd1a1, 10, 3.0},
      {KyrLiveTypeChamferd1d2, 7, 2.0},  {KyrLiveTypeChamfera1d2, 8, 3.0},
  };
  KyrListPtrKyrManifoldParameter none;
  ForgetOwedMembersMet();
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "type " << row.type << " key " << row.key);
    KyrBoneChamfer* chamfer = live_->CreateBoneChamfer();
    KyrListPtrKyrCellManifold cells, left, right;
    cells.Append(ManifoldOfFace(3));
    left.Append(ManifoldOfFace(4));
    right.Append(ManifoldOfFace(5));
    chamfer->Init(cells, left, right, row.type, 2.0, 3.0);
    KyrManifoldValue edited(chamfer, row.key, 9.0, 1, true, true);
    KyrManifoldValue target(chamfer, row.key, 0.5, 1, true, true);
    EXPECT_TRUE(
        KyrGMLivePatternUtilities::UpdateManifoldParameter(&navigator, 1, &edited, &target, none));
    EXPECT_DOUBLE_EQ(target.GetValue(), row.expected);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
