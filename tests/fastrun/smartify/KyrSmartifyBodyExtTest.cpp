#include <gtest/gtest.h>

#include <string>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrSmartifyBodyExt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrOrxVersionLevels.h"
#include "KyrVqFace.h"

namespace {

class TestExt : public KyrSmartifyBodyExt {
 public:
  using KyrSmartifyBodyExt::KyrSmartifyBodyExt;
  void PrepareCouplesToCompare() override {}
};

// Two equal unit cubes, one the old result and one the new: their faces of one position are
// the same for the comparison.
class KyrSmartifyBodyExtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    // Lying-on links are compared from Smartification_KeepSameLyingOn on, by a comparison that
    // is not built yet: these cases run just below it.
    configuration_->SetOrxLevel("Orx_Versionning_BooleanFastRun_LBConfusionTreatment",
                                KyrOrxVersionLevel_Smartification_KeepSameLyingOn - 1);
    newBrep_.MakeClosedCube();
    oldBrep_.MakeClosedCube();
  }
  void TearDown() override {
    for (int i = 1; i <= items_.Size(); ++i) delete items_[i];
    configuration_->Release();
  }
  KyrCell* NewFace(int i) const {
    return static_cast<KyrCell*>(newBrep_.Faces()[i]->GetInterface());
  }
  KyrCell* OldFace(int i) const {
    return static_cast<KyrCell*>(oldBrep_.Faces()[i]->GetInterface());
  }
  // An item modifying `cell` into itself with the info `number` (nothing when 0).
  void AddInfo(KyrCell* cell, int number) {
    if (number == 0) return;
    KyrListPtrKyrIOrxObject objects;
    objects.Append(cell);
    auto* info = new KyrOrxJournalInfo(number);
    items_.Append(new KyrOrxJournalItem(23, objects, objects, info));
    info->Release();
  }

  KyrGeoFactory factory_;
  KyrTestBrep newBrep_{factory_};
  KyrTestBrep oldBrep_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrListPtrOf<KyrOrxJournalItem> items_;
};

TEST_F(KyrSmartifyBodyExtTest, EqualFacesPairOnceAndOnlyWithTheSameJournalInfo) {
  struct Case {
    int infoNew, infoOld;  // 0: none
    bool paired;
  };
  const Case cases[] = {{0, 0, true}, {3, 3, true}, {3, 5, false}, {3, 0, false}, {0, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.infoNew << " " << c.infoOld);
    TestExt ext(&factory_, configuration_);
    AddInfo(NewFace(0), c.infoNew);
    AddInfo(OldFace(0), c.infoOld);
    ext.FillJournalInfoTable(items_);
    EXPECT_EQ(ext.GetJournalInfoTable() != nullptr, c.infoNew || c.infoOld);
    ext.AddCoupleToCompare(NewFace(0), OldFace(0));
    // A cell takes part in one pair at most.
    ext.AddCoupleToCompare(NewFace(0), OldFace(0));
    // Different faces never pair.
    ext.AddCoupleToCompare(NewFace(1), OldFace(2));
    ext.CompareCouples();
    ASSERT_EQ(ext.GetNbIdenticalPairs(), c.paired ? 1 : 0);
    if (c.paired) {
      EXPECT_EQ(ext.GetIdenticalA(1), NewFace(0));
      EXPECT_EQ(ext.GetIdenticalB(1), OldFace(0));
    }
    EXPECT_EQ(ext.GetStatus(nullptr, nullptr), KyrSmartificationUnset);
    for (int i = 1; i <= items_.Size(); ++i) delete items_[i];
    items_.RemoveAll();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSmartifyBodyExtTest, GroupsPairEachCellWithTheEqualCellNearIt) {
  // All faces of one cube against all faces of the other, given in reverse order: the faces
  // around a corner share their minimal vertex, so each face has several candidates and only
  // the equal one pairs.
  TestExt ext(&factory_, configuration_);
  KyrListPtrKyrCell a, b;
  for (int i = 0; i < 6; ++i) {
    a.Append(NewFace(i));
    b.Append(OldFace(5 - i));
  }
  ext.AddCoupleToCompare(a, b);
  ext.CompareCouples();
  ASSERT_EQ(ext.GetNbIdenticalPairs(), 6);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(ext.GetIdenticalA(k), NewFace(k - 1));
    EXPECT_EQ(ext.GetIdenticalB(k), OldFace(k - 1));
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSmartifyBodyExtTest, AMovedFaceIsNotRetrieved) {
  // The old result with its top face moved up: the bottom face alone is unchanged.
  KyrTestBrep moved(factory_);
  moved.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1.5));
  TestExt ext(&factory_, configuration_);
  KyrListPtrKyrCell a, b;
  for (int i = 0; i < 6; ++i) {
    a.Append(NewFace(i));
    b.Append(static_cast<KyrCell*>(moved.Faces()[i]->GetInterface()));
  }
  ext.AddCoupleToCompare(a, b);
  ext.CompareCouples();
  ASSERT_EQ(ext.GetNbIdenticalPairs(), 1);
  EXPECT_EQ(ext.GetIdenticalA(1), NewFace(0));  // z = 0
}

TEST_F(KyrSmartifyBodyExtTest, FailureReasonsAccumulate) {
  TestExt ext(&factory_, configuration_);
  const int before = KyrSmartifyBodyExt::GetNbInstancesConstructed();
  { TestExt other(&factory_, configuration_); }
  EXPECT_EQ(KyrSmartifyBodyExt::GetNbInstancesConstructed(), before + 1);
  ext.CompareCouples();
  ext.SetStatusImpossible("Second");
  KyrString reason;
  int retrieved = -1;
  EXPECT_EQ(ext.GetStatus(&retrieved, &reason), KyrSmartificationImpossible);
  EXPECT_EQ(std::string(reason.CastToCharPtr()), "No couples of cells to compare - Second");
  EXPECT_EQ(retrieved, 0);
}

}  // namespace
