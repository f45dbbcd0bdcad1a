// The rewriting of the journals of a trimmed build, on the faces of three cubes: the input cube
// A, the body B (the result, or the intermediate body) and a cube C that neither holds.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdTrimmedBuildJournal.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

class KyrSubdTrimmedBuildJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();
    a_ = brepA_.MakeClosedCube();
    b_ = brepB_.MakeClosedCube();
    c_ = brepC_.MakeClosedCube();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  static KyrCell* Face(const KyrTestBrep::Solid& s, int i) {
    return static_cast<KyrCell*>(s.faces[i]->GetInterface());
  }
  static KyrListPtrKyrIOrxObject List(std::initializer_list<KyrCell*> cells) {
    KyrListPtrKyrIOrxObject list;
    for (KyrCell* cell : cells) list.Append(cell);
    return list;
  }
  KyrListPtrKyrIOrxObject Lasts(KyrCell* cell) {
    KyrListPtrKyrIOrxObject lasts;
    journal_.FindLasts(cell, lasts);
    return lasts;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrGeoFactory factory_;
  KyrTestBrep brepA_{factory_};
  KyrTestBrep brepB_{factory_};
  KyrTestBrep brepC_{factory_};
  KyrTestBrep::Solid a_, b_, c_;
};

// Each input face becomes one report: modified into its images that the result holds, deleted
// when none of them is there (also when it has images elsewhere).
TEST_F(KyrSubdTrimmedBuildJournalTest, BuilBooleanReport_FaceReportsFromInputsToResult) {
  journal_.Report(23, List({Face(a_, 0)}), List({Face(b_, 0), Face(c_, 0)}));
  journal_.Report(23, List({Face(a_, 1)}), List({Face(c_, 1)}));
  KyrListPtrKyrBody inputs;
  inputs.Append(brepA_.BodyItf());
  BuilBooleanReport(inputs, brepB_.BodyItf(), &journal_, configuration_);
  const KyrListPtrKyrIOrxObject images = Lasts(Face(a_, 0));
  ASSERT_EQ(images.Size(), 1);
  EXPECT_EQ(images[1], Face(b_, 0));
  EXPECT_FALSE(journal_.IsDeleted(Face(a_, 0)));
  for (int f = 1; f < 6; ++f) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(journal_.IsDeleted(Face(a_, f)));
  }
  // The images the result does not hold are forgotten with the former items.
  EXPECT_EQ(journal_.SearchReportsAbout(Face(c_, 0)), 0);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              BuilBooleanReport(inputs, nullptr, &journal_, configuration_);
            }),
            0x2000du);
}

// A subdivision keeps the new face the body holds and loses the other; a creation of a face the
// body does not hold becomes inactive; a change to one face the body lacks becomes inactive.
TEST_F(KyrSubdTrimmedBuildJournalTest, InactivateOrdersEnTrop_ForgetsWhatTheBodyDoesNotHold) {
  journal_.Report(24, List({Face(a_, 0)}), List({Face(b_, 0), Face(c_, 0)}));
  journal_.ReportCreation(List({}), Face(c_, 1));
  journal_.Report(23, List({Face(a_, 2)}), List({Face(c_, 2)}));
  InactivateOrdersEnTrop(brepB_.Body(), &journal_, configuration_);
  const KyrListPtrKyrIOrxObject images = Lasts(Face(a_, 0));
  ASSERT_EQ(images.Size(), 1);
  EXPECT_EQ(images[1], Face(b_, 0));
  EXPECT_EQ(journal_.SearchReportsAbout(Face(c_, 1)), 0);
  EXPECT_EQ(journal_.SearchReportsAbout(Face(c_, 2)), 0);
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { InactivateOrdersEnTrop(nullptr, &journal_, configuration_); }),
            0x2000du);
}

// A face of the body that the journal never names is reported kept, on both roads.
TEST_F(KyrSubdTrimmedBuildJournalTest, TreatBitonioCaseKeeps_KeepsTheFacesNothingNames) {
  for (bool older : {false, true}) {
    SCOPED_TRACE(older);
    auto* configuration = new KyrSoftwareConfiguration();
    if (older)
      configuration->SetOrxLevel("Orx_Versionning_Perfo_TreatBitonioCaseKeeps",
                                 KyrOrxVersionLevel_Perfo_TreatBitonioCaseKeeps - 1);
    KyrOrxJournalList journal(configuration);
    configuration->Release();
    journal.Report(23, List({Face(a_, 0)}), List({Face(b_, 0)}));
    TreatBitonioCaseKeeps(brepB_.Body(), &journal, nullptr);
    EXPECT_EQ(journal.SearchReportsAbout(Face(b_, 0)), 1);
    for (int f = 1; f < 6; ++f) {
      SCOPED_TRACE(f);
      EXPECT_EQ(journal.SearchReportsAbout(Face(b_, f)), 1);
      KyrListPtrKyrIOrxObject lasts;
      journal.FindLasts(Face(b_, f), lasts);
      ASSERT_EQ(lasts.Size(), 1);
      EXPECT_EQ(lasts[1], Face(b_, f));
    }
  }
}

// A change wholly into faces of the body goes, its old face reported deleted; a change partly
// into them keeps only the others; a keep of a face of the body goes.
TEST_F(KyrSubdTrimmedBuildJournalTest, EliminateModificationsInBody_TakesTheBodysFacesOut) {
  journal_.Report(23, List({Face(a_, 0)}), List({Face(b_, 0)}));
  journal_.Report(24, List({Face(a_, 1)}), List({Face(b_, 1), Face(c_, 1)}));
  journal_.ReportKeeping(Face(b_, 2));
  EliminateModificationsInBody(brepB_.Body(), &journal_, configuration_);
  EXPECT_TRUE(journal_.IsDeleted(Face(a_, 0)));
  EXPECT_EQ(journal_.SearchReportsAbout(Face(b_, 0)), 0);
  const KyrListPtrKyrIOrxObject images = Lasts(Face(a_, 1));
  ASSERT_EQ(images.Size(), 1);
  EXPECT_EQ(images[1], Face(c_, 1));
  EXPECT_EQ(journal_.SearchReportsAbout(Face(b_, 2)), 0);
}

}  // namespace
