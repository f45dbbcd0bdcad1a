// The recognizer base: its run asks the derived recognizer for the declarative manifold of each
// admissible cell manifold that has none, unless the run keeps every input domain or duplicates;
// the table form of the new canonic representation waits for its filter.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCell.h"
#include "KyrDMAgentContext.h"
#include "KyrDatumManifold.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrRecognizerBase.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrtfoProjectPilot.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {

constexpr auto kNewCanonicProject = static_cast<KyrtfoProjectPilot::ProjectName>(15);

// Recognizes every cell manifold it is asked about as a datum manifold of the live body, and
// records which it was asked about.
class KyrTestRecognizer : public KyrRecognizerBase {
 public:
  explicit KyrTestRecognizer(KyrLiveBody* live) : KyrRecognizerBase("KyrTestRecognizer"), live_(live) {}
  int GetPriority() override { return 9; }
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrTestRecognizer(live_); }
  KyrDeclarativeManifold* CreateDeclaratifManifold(KyrCellManifold* manifold,
                                                   KyrListPtrKyrCellManifold&) override {
    return CreateDeclaratifManifold(manifold);
  }
  KyrDeclarativeManifold* CreateDeclaratifManifold(
      KyrCellManifold* manifold, KyrTFOHashTable<KyrCellManifold>&) override {
    return CreateDeclaratifManifold(manifold);
  }
  KyrDeclarativeManifold* CreateDeclaratifManifold(KyrCellManifold* manifold) override {
    asked_.push_back(manifold);
    KyrDatumManifold* datum = live_->CreateDatumManifold();
    KyrListPtrKyrCellManifold one;
    one.Append(manifold);
    datum->Init(one);
    return datum;
  }
  std::vector<KyrCellManifold*> asked_;

 private:
  KyrLiveBody* live_;
};

class KyrRecognizerBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
    ASSERT_NE(live_, nullptr);
    for (int i = 0; i < 3; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(dynamic_cast<KyrCell*>(solid_.faces[static_cast<size_t>(i)]->GetInterface()));
      cms_.Append(live_->CreateCellManifold(cells));
    }
    savedLevel_ = GetTFOProjectLevel(kNewCanonicProject);
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    SetTFOProjectLevel(kNewCanonicProject, savedLevel_);
    ForgetOwedMembersMet();
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBody* live_ = nullptr;
  KyrListPtrKyrCellManifold cms_;
  int savedLevel_ = 0;
};

TEST_F(KyrRecognizerBaseTest, Run_AsksForEachAdmissibleCellManifoldWithoutDeclarative) {
  SetTFOProjectStatus(kNewCanonicProject, 0);
  // The second cell manifold already has a declarative manifold.
  KyrDatumManifold* datum = live_->CreateDatumManifold();
  KyrListPtrKyrCellManifold second;
  second.Append(cms_[2]);
  datum->Init(second);
  KyrTestRecognizer recognizer(live_);
  EXPECT_TRUE(recognizer.IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold());
  recognizer.AddCreatedCellManifold(cms_);
  EXPECT_EQ(recognizer.CreateImageManifolds(), 0);
  EXPECT_EQ(recognizer.asked_, (std::vector<KyrCellManifold*>{cms_[1], cms_[3]}));
  EXPECT_NE(cms_[1]->GetDeclarativeManifold(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());

  // A run that duplicates asks nothing.
  KyrTestRecognizer duplicating(live_);
  duplicating.AddCreatedCellManifold(cms_);
  KyrDMAgentContext context(nullptr, nullptr);
  context.SetDuplicationMode();
  duplicating.SetAgentContext(&context);
  EXPECT_EQ(duplicating.CreateImageManifolds(), 0);
  EXPECT_TRUE(duplicating.asked_.empty());
}

// With the new canonic project on, the run filters the table of admissible cell manifolds (the
// forced-fillet test filter drops nothing without its test option) and walks it: each is asked
// once and gets its declarative manifold.
TEST_F(KyrRecognizerBaseTest, Run_NewCanonicTableFormAsksEachCandidateOnce) {
  SetTFOProjectStatus(kNewCanonicProject, 1);
  KyrTestRecognizer recognizer(live_);
  recognizer.AddCreatedCellManifold(cms_);
  EXPECT_EQ(recognizer.CreateImageManifolds(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(recognizer.asked_.size(), static_cast<size_t>(cms_.Size()));
  for (int i = 1; i <= cms_.Size(); ++i) EXPECT_NE(cms_[i]->GetDeclarativeManifold(), nullptr);
}

}  // namespace
