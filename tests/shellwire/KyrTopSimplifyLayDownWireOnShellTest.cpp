// The simplification of laid-down wires: the creation's refusals, the options, the dump of the
// inputs and the run as far as the engine's wire members are built (the caller's result body
// kept, the run's own removed with the operator, a second run refused).

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopSimplifyLayDownWireOnShellOrx.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

class KyrTopSimplifyLayDownWireOnShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();
    shell_ = shells_.MakeOpenShell();
    wire_ = wires_.MakeWire();
  }
  void TearDown() override {
    if (op_) op_->Release();
    ::SetFactory(nullptr);
  }

  KyrBody* Itf(KyrVqBody* body) { return static_cast<KyrBody*>(body->GetInterface()); }

  KyrTopSimplifyLayDownWireOnShell* Make(KyrBody* result = nullptr) {
    op_ = KyrCreateSimplifyLayDownWireOnShell(&factory_, &data_, result, Itf(wires_.Body()),
                                              Itf(shells_.Body()));
    return op_;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep shells_{factory_};
  KyrTestBrep wires_{factory_};
  KyrVqShell* shell_ = nullptr;
  KyrVqWire* wire_ = nullptr;
  KyrTopSimplifyLayDownWireOnShell* op_ = nullptr;
};

TEST_F(KyrTopSimplifyLayDownWireOnShellTest, Creation_RequiresTheWireAndTheShellBodies) {
  EXPECT_EQ(SubdCodeOf([&] {
              KyrCreateSimplifyLayDownWireOnShell(&factory_, &data_, nullptr, nullptr,
                                                  Itf(shells_.Body()));
            }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrCreateSimplifyLayDownWireOnShell(&factory_, &data_, nullptr,
                                                  Itf(wires_.Body()), nullptr);
            }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrTopSimplifyLayDownWireOnShellTest, Options_TakeOnlyCellsOfTheOperatorsBodies) {
  KyrTopSimplifyLayDownWireOnShell* op = Make();
  EXPECT_FALSE(op->GetCheckJournal());
  EXPECT_FALSE(op->IsSimplified());
  EXPECT_EQ(op->GetWireToSimplify(), nullptr);
  EXPECT_EQ(op->GetShellSupport(), nullptr);
  op->SetCheckJournal(1);
  EXPECT_TRUE(op->GetCheckJournal());
  EXPECT_EQ(SubdCodeOf([&] { op->SetCheckJournal(2); }), 0x2000du);
  EXPECT_TRUE(op->GetCheckJournal());
  op->SetCheckJournal(0);
  EXPECT_FALSE(op->GetCheckJournal());

  KyrTestBrep other(factory_);
  auto* foreignWire = static_cast<KyrWire*>(other.MakeWire()->GetInterface());
  auto* foreignShell = static_cast<KyrShell*>(other.MakeOpenShell()->GetInterface());
  EXPECT_EQ(SubdCodeOf([&] { op->SetWireToSimplify(foreignWire); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { op->SetWireToSimplify(nullptr); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { op->SetShellSupport(foreignShell); }), 0x2000du);
  EXPECT_EQ(op->GetWireToSimplify(), nullptr);
  EXPECT_EQ(op->GetShellSupport(), nullptr);
  auto* wire = static_cast<KyrWire*>(wire_->GetInterface());
  auto* shell = static_cast<KyrShell*>(shell_->GetInterface());
  op->SetWireToSimplify(wire);
  op->SetShellSupport(shell);
  EXPECT_EQ(op->GetWireToSimplify(), wire);
  EXPECT_EQ(op->GetShellSupport(), shell);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrTopSimplifyLayDownWireOnShellTest, DumpInputs_WritesTheOptionalLinesOnlyWhenSet) {
  KyrTopSimplifyLayDownWireOnShell* op = Make();
  const std::string rule(63, '=');
  const std::string shellTag = std::to_string(shells_.Body()->GetTag());
  const std::string wireTag = std::to_string(wires_.Body()->GetTag());
  std::ostringstream bare;
  op->DumpInputs(bare);
  EXPECT_EQ(bare.str(), rule + "\n KyrTopSimplifyLayDownWireOnShellOrx \n" + rule +
                            "\n  Shell Body       : " + shellTag + "\n  Wire Body        : " +
                            wireTag + "\n" + rule + "\n");
  op->SetWireToSimplify(static_cast<KyrWire*>(wire_->GetInterface()));
  op->SetShellSupport(static_cast<KyrShell*>(shell_->GetInterface()));
  std::ostringstream full;
  op->DumpInputs(full);
  EXPECT_EQ(full.str(), rule + "\n KyrTopSimplifyLayDownWireOnShellOrx \n" + rule +
                            "\n  Shell Body       : " + shellTag + "\n  Wire Body        : " +
                            wireTag + "\n  Wire to Simplify : " + std::to_string(wire_->GetTag()) +
                            "\n  Shell Support    : " + std::to_string(shell_->GetTag()) + "\n" +
                            rule + "\n");
  EXPECT_TRUE(NoOwedMemberMet());
}

// The run stops at the shell the wire lies on: the wire was never laid down, so no intersection
// edge tells it, an internal error. A body the run made leaves the factory with the operator;
// the caller's stays.
TEST_F(KyrTopSimplifyLayDownWireOnShellTest, Run_StopsAtTheWiresShellAndLeavesTheFactoryAsItWas) {
  const int bodies = KyrTestBodiesIn(factory_);
  KyrTopSimplifyLayDownWireOnShell* op = Make();
  EXPECT_EQ(SubdCodeOf([&] { op->Run(); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
  // A second run is refused before any work: the first took the journal.
  ForgetOwedMembersMet();
  EXPECT_EQ(SubdCodeOf([&] { op->Run(); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
  op->Release();
  op_ = nullptr;
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);

  KyrBody* mine = factory_.CreateBody(1, "Test");
  op = Make(mine);
  EXPECT_EQ(SubdCodeOf([&] { op->Run(); }), 0x2000du);
  EXPECT_EQ(op->GetResult(), mine);
  op->Release();
  op_ = nullptr;
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
}

// A wire body without wires runs the whole road: nothing to simplify, an empty result frozen on
// the operator's behalf (or left open with its cuttings switched off in freeze mode Off), the
// journal compacted and, when asked, checked against the inputs.
TEST_F(KyrTopSimplifyLayDownWireOnShellTest, Run_WithoutWiresGivesAnEmptyResult) {
  for (int check : {0, 1}) {
    for (KyrBodyFreezeMode freeze : {KyrBodyFreezeMode_On, KyrBodyFreezeMode_Off}) {
      SCOPED_TRACE(std::to_string(check) + " " + std::to_string(freeze));
      ForgetOwedMembersMet();
      KyrTestBrep none(factory_);
      const int bodies = KyrTestBodiesIn(factory_);
      KyrOrxJournalList journal(configuration_);
      KyrTopData data(configuration_, &journal);
      KyrTopSimplifyLayDownWireOnShell* op = KyrCreateSimplifyLayDownWireOnShell(
          &factory_, &data, nullptr, Itf(none.Body()), Itf(shells_.Body()));
      op->SetCheckJournal(check);
      op->SetFreezeMode(freeze);
      EXPECT_EQ(op->Run(), 0);
      EXPECT_FALSE(op->IsSimplified());
      KyrBody* result = op->GetResult();
      ASSERT_NE(result, nullptr);
      EXPECT_EQ(result->GetNbDomains(), 0);
      KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(result);
      ASSERT_NE(vq, nullptr);
      EXPECT_EQ(vq->HasBeenCompletedAsNoMoreModifiable(), freeze == KyrBodyFreezeMode_On);
      EXPECT_TRUE(journal.IsTassed());
      EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
      EXPECT_TRUE(NoOwedMemberMet());
      op->Release();
      // The result was taken: it stays.
      EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
    }
  }
}

}  // namespace
