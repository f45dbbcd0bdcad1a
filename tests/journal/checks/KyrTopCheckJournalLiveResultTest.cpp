// The journal checkers on a live result: an empty journal of a live body is a journal of cell
// manifolds, which the checker judges itself (never through the engine of the public contract),
// and the contract's checker writes both its reports on one stream when given one.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCheckJournalManagement.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopQelCompliantJournalChecker.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBodyFixture.h"

namespace {

class KyrTopCheckJournalLiveResult : public kyr_live_test::LiveBodyFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MakeLiveBody());
    for (int i = 0; i < 6; ++i) {
      manifolds_.Append(MakeFaceManifold(i));
      MakeDatum({manifolds_[i + 1]});
    }
    configuration_ = new KyrSoftwareConfiguration();
    journal_ = new KyrOrxJournalList(configuration_);
  }
  void TearDown() override {
    delete journal_;
    configuration_->Release();
    LiveBodyFixture::TearDown();
  }
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  KyrListPtrKyrCellManifold manifolds_;  // one per face, each the whole of a datum
};

// The checker operator: an empty journal of the untouched live input is sound, and judged as a
// journal of manifolds by the operator's own check even when the contract's engine is asked for.
TEST_F(KyrTopCheckJournalLiveResult, CheckerOperator_EmptyJournalIsJudgedAsManifolds) {
  const int saved = KyrTopCheckJournalManagement::_KyrTCJQelCompliant;
  const int savedCompare = KyrTopCheckJournalManagement::_KyrTCJQelCompliantCompare;
  KyrTopCheckJournalManagement::_KyrTCJQelCompliant = 1;
  // Asked to compare the two engines: a journal the contract's engine judges says so.
  KyrTopCheckJournalManagement::_KyrTCJQelCompliantCompare = 1;
  KyrOrxOutput::RedirectStandardToStrings(true);
  int verdict = -1;
  {
    KyrTopCheckJournal checker(journal_, brep_.BodyItf());
    checker.AddInputBody(brep_.BodyItf(), static_cast<KyrTopCheckJournalType>(33));
    checker.Check();
    verdict = checker.JournalIsNotGood();
  }
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  KyrTopCheckJournalManagement::_KyrTCJQelCompliant = saved;
  KyrTopCheckJournalManagement::_KyrTCJQelCompliantCompare = savedCompare;
  EXPECT_EQ(verdict, 0) << text;
  EXPECT_EQ(text.find("Qel"), std::string::npos) << text;
}

// The contract's checker: the empty journal of a live result is a journal of manifolds and
// complies; given one stream for both reports, it holds the two reports whole.
TEST_F(KyrTopCheckJournalLiveResult, ContractChecker_EmptyJournalCompliesAndOneStreamHoldsBoth) {
  std::ostringstream verdict, detail, both;
  KyrTopQelCompliantJournalChecker apart(journal_, brep_.BodyItf(), nullptr, &verdict, &detail, 1,
                                         0);
  ASSERT_EQ(apart.QelAddInputBody(brep_.BodyItf(), 33), 0);
  EXPECT_EQ(apart.QelCheck(), 0) << verdict.str() << detail.str();
  EXPECT_NE(verdict.str().find("Checking that all reported cells are of KyrCellManifold type"),
            std::string::npos)
      << verdict.str();
  KyrTopQelCompliantJournalChecker together(journal_, brep_.BodyItf(), nullptr, &both, &both, 1,
                                            0);
  ASSERT_EQ(together.QelAddInputBody(brep_.BodyItf(), 33), 0);
  EXPECT_EQ(together.QelCheck(), 0) << both.str();
  EXPECT_FALSE(verdict.str().empty());
  EXPECT_FALSE(detail.str().empty());
  EXPECT_NE(both.str().find(verdict.str().substr(0, 40)), std::string::npos) << both.str();
  EXPECT_NE(both.str().find(detail.str().substr(0, 40)), std::string::npos) << both.str();
  EXPECT_EQ(both.str().size(), verdict.str().size() + detail.str().size()) << both.str();
}

// A journal of cell-manifold groups is not judged: the contract's checker answers 0, even for a
// consumed input that the journal does not account for.
TEST_F(KyrTopCheckJournalLiveResult, ContractChecker_JournalOfGroupsIsNotJudged) {
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(manifolds_[1]);
  leaves.Append(manifolds_[2]);
  KyrCellManifoldGroup* group =
      live_->CreateCellManifoldGroup(leaves, KyrCellManifoldGroupLayerCatalog::GetLayer(1));
  ASSERT_NE(group, nullptr);
  journal_->ReportKeeping(group);
  std::ostringstream verdict;
  KyrTopQelCompliantJournalChecker checker(journal_, brep_.BodyItf(), nullptr, &verdict, &verdict,
                                           1, 0);
  ASSERT_EQ(checker.QelAddInputBody(brep_.BodyItf(), 32), 0);
  EXPECT_EQ(checker.QelCheck(), 0) << verdict.str();
  EXPECT_TRUE(verdict.str().empty()) << verdict.str();
}

}  // namespace
