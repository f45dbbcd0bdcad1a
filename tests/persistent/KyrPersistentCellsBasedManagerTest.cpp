// The cells-based cell-manifolds manager over the copy of a box in a persistent-cell
// infrastructure: what it is made of, the follower and carriers it makes, its operator, and the
// infrastructure's cell manifolds made with it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrError.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellCellFollower.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentCellsBasedCellManifoldsManager.h"
#include "KyrPersistentTestFixture.h"
#include "KyrReadOnce.h"
#include "KyrTestModel.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqLump.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrtfoProjectPilot.h"
#include "KyrtfoUtilTrace.h"
#include "liveedit/KyrTraceTestOperators.h"

class KyrBoneFollowerPersistentFaceStructure;

namespace {

class KyrPersistentCellsBasedManagerTest : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    box_ = a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    box_.lump->Completed(1, "Lump::Freeze()", nullptr);
    infra_ = new KyrPersistentCellInfra(geoFactory_, configuration_, nullptr);
    input_ = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
    KyrVqBody* copy = KyrTestModel::Make(geoFactory_, &KyrVqBody::CreationOrx)->CastToBody();
    KyrOrxJournalList journal(configuration_);
    auto* run = new KyrVqSmartBodyDuplicator(&geoFactory_, a_.Body(), copy,
                                             KyrTopData(configuration_, &journal));
    inputs_.Append(input_);
    infra_->RunTopOperator(run, inputs_, output_, nullptr, nullptr, true, false, false, false);
    run->Release();
  }
  void TearDown() override {
    delete infra_;
    KyrPersistentTest::TearDown();
  }

  KyrTestBrep a_{geoFactory_};
  KyrTestBrep::Solid box_;
  KyrGMLivePersistentCellInformer informer_;
  KyrPersistentCellInfra* infra_ = nullptr;
  KyrPersistentBody* input_ = nullptr;
  KyrPersistentBody* output_ = nullptr;
  KyrListPtrKyrPersistentBody inputs_;
};

// The manager reads the bodies of the persistent bodies, follows cells through persistent
// cells, hands its structures to its carriers and is never recorded.
TEST_F(KyrPersistentCellsBasedManagerTest, Manager_OnThePersistentBodiesOfTheInfrastructure) {
  ASSERT_NE(output_, nullptr);
  KyrPersistentCellsBasedCellManifoldsManager manager(*infra_, inputs_, *output_,
                                                      infra_->GetPersistentCellsJournal(), nullptr);
  ASSERT_NE(manager.GetOperator(), nullptr);
  EXPECT_EQ(&manager.GetThreadContext(), &infra_->GetThreadContext());
  auto* op = dynamic_cast<KyrPersistentCellsBasedCellManifoldsManagerOpe*>(manager.GetOperator());
  ASSERT_NE(op, nullptr);
  EXPECT_STREQ(op->GetOperatorId(), "KyrPersistentCellsBasedCellManifoldsManagerOperator");
  EXPECT_FALSE(op->IsRecordable());
  KyrPersistentCellsBasedCellManifoldsManagerImpl* impl = op->GetPersistentImpl();
  ASSERT_NE(impl, nullptr);
  KyrListPtrKyrBody copies;
  impl->GetCopyInputBodies(copies);
  ASSERT_EQ(copies.Size(), 1);
  EXPECT_EQ(copies[1], a_.BodyItf());
  EXPECT_EQ(impl->GetOutputBody(), infra_->GetBodyFromPersistentBody(output_));

  KyrCellFollower* follower = impl->CreateCellFollower(false);
  EXPECT_NE(dynamic_cast<KyrPersistentCellCellFollower*>(follower), nullptr);
  delete follower;

  auto* structure = reinterpret_cast<KyrBoneFollowerPersistentFaceStructure*>(&informer_);
  manager.SetPatternStructure(structure);
  KyrCellManifoldGroupCarrier* carrier = impl->CreateCellManifoldGroupCarrier();
  EXPECT_EQ(carrier->GetPatternStructure(), structure);
  EXPECT_EQ(carrier->GetOffsetStructure(), nullptr);
  carrier->Release();
  manager.SetPatternStructure(nullptr);
  carrier = impl->CreateCellManifoldGroupCarrier();
  EXPECT_EQ(carrier->GetPatternStructure(), nullptr) << "cleared";
  carrier->Release();
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

// A manager without journal of persistent cells builds, and its follower answers what the views
// alone tell (the related input cells of each face of the box: the face itself); the images,
// which need the history, are refused as invalid data. Every instance's operator answers the
// one identifier string.
TEST_F(KyrPersistentCellsBasedManagerTest, WithoutJournal_FollowerFromTheViews) {
  ASSERT_NE(output_, nullptr);
  KyrPersistentCellsBasedCellManifoldsManager manager(*infra_, inputs_, *output_, nullptr, nullptr);
  KyrPersistentCellsBasedCellManifoldsManager other(*infra_, inputs_, *output_,
                                                    infra_->GetPersistentCellsJournal(), nullptr);
  auto* op = dynamic_cast<KyrPersistentCellsBasedCellManifoldsManagerOpe*>(manager.GetOperator());
  auto* otherOp =
      dynamic_cast<KyrPersistentCellsBasedCellManifoldsManagerOpe*>(other.GetOperator());
  ASSERT_TRUE(op && otherOp);
  EXPECT_EQ(op->GetOperatorId(), otherOp->GetOperatorId());
  std::unique_ptr<KyrCellFollower> follower(op->GetPersistentImpl()->CreateCellFollower(false));
  ASSERT_NE(follower, nullptr);
  KyrListPtrKyrCell faces;
  a_.BodyItf()->GetAllCells(faces, 2);
  ASSERT_EQ(faces.Size(), 6);
  for (KyrCell* face : faces) {
    KyrListPtrKyrCell one, related;
    one.Append(face);
    follower->GetRelatedInputCells(face, a_.BodyItf(), related);
    EXPECT_EQ(related, one);
  }
  KyrListPtrKyrCell images;
  bool refused = false;
  try {
    follower->GetImageCells(faces, images);
  } catch (KyrTopOpInError& error) {
    refused = error.GetMessageId() == "TopOpInAllTopo_ERR_7505";
  }
  EXPECT_TRUE(refused);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

// The infrastructure makes the cell manifolds of a result with the manager (over bodies without
// live bodies there is nothing to make, which is no failure); a body without persistent body
// gets no manager.
TEST_F(KyrPersistentCellsBasedManagerTest, CreateManifolds_RunsTheManager) {
  ASSERT_NE(output_, nullptr);
  KyrOrxJournalList journal(configuration_);
  KyrPersistentBody* output = output_;
  ForgetOwedMembersMet();
  const long status = infra_->CreateManifolds(output, &journal, nullptr);
  const std::string met = KyrNotYetBuiltHooks::MembersMet();
  ForgetOwedMembersMet();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(met, "");
  KyrListPtrKyrBody bodies;
  KyrTestBrep other{geoFactory_};
  other.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  std::string out;
  KyrPersistentCellsBasedCellManifoldsManager* none = nullptr;
  out = OutputOf([&] {
    none = infra_->CreateKyrPersistentCellsBasedCellManifoldsManager(bodies, other.BodyItf());
  });
  EXPECT_EQ(none, nullptr);
  EXPECT_NE(out.find("WARNING :No PersistentBodies for OuputBody"), std::string::npos);
  bodies.Append(a_.BodyItf());
  KyrPersistentCellsBasedCellManifoldsManager* made =
      infra_->CreateKyrPersistentCellsBasedCellManifoldsManager(
          bodies, infra_->GetBodyFromPersistentBody(output_));
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made->GetOperator(), nullptr);
  delete made;
}

// The making of the cell manifolds is traced from its start to its result at the depth of the
// caller's run; face-editing project 13 at level 2 or more lowers the run-level filter to 0 for
// it, which leaves those lines out, and the caller's filter is given back afterwards (its own
// end line is written).
struct ManifoldsTraceRow {
  const char* label;
  int project13;  // the level of face-editing project 13
  bool traced;    // whether the start and result lines are written
};

void PrintTo(const ManifoldsTraceRow& row, std::ostream* os) { *os << row.label; }

class KyrPersistentCellsBasedManagerTrace
    : public KyrPersistentCellsBasedManagerTest,
      public ::testing::WithParamInterface<ManifoldsTraceRow> {
 protected:
  void TearDown() override {
    SetTFOProjectToDefaultLevel(static_cast<KyrtfoProjectPilot::ProjectName>(13));
    KyrReadOnceHooks::ForgetAll();
    TFOTraceRestoreOrxoutForNoSpam();
    KyrOrxOutput::GetOut().SetDetached(false);
    KyrPersistentCellsBasedManagerTest::TearDown();
  }
  KyrOrxJournalList operatorJournal_;
};

TEST_P(KyrPersistentCellsBasedManagerTrace, StartAndResultLinesUnderTheProjectsFilter) {
  const ManifoldsTraceRow& row = GetParam();
  ASSERT_NE(output_, nullptr);
  KyrReadOnceHooks::ForgetAll();
  auto* first = new kyr_test_trace::IdleAdvanced(&geoFactory_, a_.BodyItf(), configuration_);
  auto* named = new kyr_test_trace::NamedOperator(
      &geoFactory_, KyrTopData(configuration_, &operatorJournal_), first, "FirstOpe");
  KyrOrxJournalList journal(configuration_);
  KyrPersistentBody* output = output_;
  long status = -1;
  int filterAfter = -1;
  const std::string text = OutputOf([&] {
    SetTFOTraceRunResult(1);
    SetTFOTraceRunLevelFilter(3);
    SetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(13), row.project13);
    TFOTraceFollowRunOfFirstOperator(first, 1);
    TFOTraceBeforeRun("caller");
    status = infra_->CreateManifolds(output, &journal, nullptr);
    filterAfter = GetTFOTraceRunLevelFilter();
    TFOTraceAfterRun("caller", 1);
    TFOTraceFollowRunOfFirstOperator(first, 1);
  });
  named->Release();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(filterAfter, 3) << "the caller's filter is given back";
  EXPECT_NE(text.find("TFOTRACE : 2 : Ok   : --caller\n"), std::string::npos) << text;
  const bool started = text.find("TFOTRACE : 2 : Run  : --CreateManifolds") != std::string::npos;
  const bool ended = text.find("TFOTRACE : 2 : Ok   : --CreateManifolds") != std::string::npos;
  EXPECT_EQ(started, row.traced) << text;
  EXPECT_EQ(ended, row.traced) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Project13, KyrPersistentCellsBasedManagerTrace,
    ::testing::Values(ManifoldsTraceRow{"Off", 0, true}, ManifoldsTraceRow{"AtLevel1", 1, true},
                      ManifoldsTraceRow{"AtLevel2", 2, false},
                      ManifoldsTraceRow{"AtLevel3", 3, false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
