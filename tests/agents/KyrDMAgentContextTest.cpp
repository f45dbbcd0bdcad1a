// The agent context of a make-live run on a box's live body: kept declarative and cell
// manifolds when the output body holds every input domain, lost and new domains otherwise, the
// empty context without inputs, and copies that own their tables.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDMAgentContext.h"
#include "KyrDatumManifold.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxHashTable.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
// Each test builds a context from the fixture's input list and an output body, and the choice of
// output decides the outcome: the input cube's own body keeps its manifolds, the second cube
// shares no domain with it, and a null body leaves the context empty. The live body carries one
// cell manifold, on face 0, represented by one datum manifold, so the kept tables can hold at most
// one entry each.
class KyrDMAgentContextTest : public ::testing::Test {
 protected:
  // The order matters: the cell manifold needs the live body, and the datum manifold is
  // initialised from the cell manifold. If the live body is null, the fatal assertion ends the
  // set-up and GoogleTest skips the test body. The owed-member record is reset last, so that the
  // check in TearDown concerns the test body and not this preparation.
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    other_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(solid_.faces[0]->GetInterface()));
    cm_ = live_->CreateCellManifold(cells);
    KyrDatumManifold* datum = live_->CreateDatumManifold();
    KyrListPtrKyrCellManifold rep;
    rep.Append(cm_);
    datum->Init(rep);
    datum_ = datum;
    inputs_.Append(live_);
    // The null entry makes every context built from this list meet a missing live body; the
    // expected counts of 1 show that it adds nothing.
    inputs_.Append(nullptr);
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // Must stay declared before the two breps: members are initialised in declaration order, and
  // both take the factory in their initialisers.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep other_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrCellManifold* cm_ = nullptr;
  KyrDeclarativeManifold* datum_ = nullptr;
  KyrListPtrKyrLiveBody inputs_;
};

TEST_F(KyrDMAgentContextTest, SameDomains_KeepsEveryInputManifold) {
  KyrDMAgentContext context(&inputs_, brep_.BodyItf());
  EXPECT_TRUE(context.AllInputDomainsInOutput());
  EXPECT_EQ(context.GetOutputDomains().Size(), brep_.BodyItf()->GetNbDomains());
  EXPECT_EQ(context.GetNewDomains().Size(), 0);
  EXPECT_EQ(context.GetLostDomains().Size(), 0);
  ASSERT_NE(context.GetKeptDeclarativeManifolds(), nullptr);
  EXPECT_EQ(context.GetKeptDeclarativeManifolds()->Size(), 1);
  EXPECT_NE(context.GetKeptDeclarativeManifolds()->Locate(datum_), nullptr);
  ASSERT_NE(context.GetKeptCellManifolds(), nullptr);
  EXPECT_EQ(context.GetKeptCellManifolds()->Size(), 1);
  EXPECT_NE(context.GetKeptCellManifolds()->Locate(cm_), nullptr);
  EXPECT_FALSE(context.DuplicationMode());
  context.SetDuplicationMode();
  EXPECT_TRUE(context.DuplicationMode());
}

TEST_F(KyrDMAgentContextTest, OtherOutputBody_LosesAndGainsDomainsAndKeepsNothing) {
  KyrDMAgentContext context(&inputs_, other_.BodyItf());
  EXPECT_FALSE(context.AllInputDomainsInOutput());
  ASSERT_EQ(context.GetLostDomains().Size(), 1);
  // These lists count from 1, so index 1 is the sole element of a list of size 1.
  EXPECT_EQ(context.GetLostDomains()[1], brep_.BodyItf()->GetDomain(1));
  ASSERT_EQ(context.GetNewDomains().Size(), 1);
  EXPECT_EQ(context.GetNewDomains()[1], other_.BodyItf()->GetDomain(1));
  // With both inputs present the tables exist even when nothing is kept: empty here, null only in
  // the missing-input cases.
  EXPECT_EQ(context.GetKeptDeclarativeManifolds()->Size(), 0);
  EXPECT_EQ(context.GetKeptCellManifolds()->Size(), 0);
}

TEST_F(KyrDMAgentContextTest, MissingInputs_StayEmptyWithNullTables) {
  // The first pass gives a null input list with a valid output body, the second the filled list
  // with a null output body.
  for (bool noInputs : {true, false}) {
    SCOPED_TRACE(noInputs);
    KyrDMAgentContext context(noInputs ? nullptr : &inputs_, noInputs ? brep_.BodyItf() : nullptr);
    EXPECT_EQ(context.GetKeptDeclarativeManifolds(), nullptr);
    EXPECT_EQ(context.GetKeptCellManifolds(), nullptr);
    EXPECT_EQ(context.GetOutputDomains().Size(), 0);
    EXPECT_EQ(context.GetNewDomains().Size(), 0);
    EXPECT_EQ(context.GetLostDomains().Size(), 0);
    EXPECT_EQ(context.AllInputDomainsInOutput(), !noInputs)
        << "the flag asks only for input live bodies and empty domain lists";
  }
}

TEST_F(KyrDMAgentContextTest, RunState_FlagsCellsAndParameters) {
  KyrDMAgentContext context(&inputs_, brep_.BodyItf());
  // Serves only as a recognisable non-null address; the test never dereferences it as parameters.
  auto* parameters = reinterpret_cast<KyrVariationalPatternParameters*>(&factory_);
  context.SetVariationalPatternParameters(parameters);
  EXPECT_EQ(context.GetVariationalPatternParameters(), nullptr)
      << "answered by the live infrastructure only";
  KyrListPtrKyrCell cells;
  cells.Append(dynamic_cast<KyrCell*>(solid_.faces[1]->GetInterface()));
  context.AppendModifiedCells(cells);
  // The same one-cell list is appended twice and the expected size is 1 + 1 = 2, so appending
  // neither replaces earlier cells nor drops duplicates.
  context.AppendModifiedCells(cells);
  EXPECT_EQ(context.GetModifiedCells().Size(), 2);
  context.SetIsLastRun(true);
  context.SetIsCalledByLiveOperator(true);
  context.SetOriginalBodyForKeepManifolds(live_);
  EXPECT_TRUE(context.GetIsLastRun());
  EXPECT_TRUE(context.GetIsCalledByLiveOperator());
  EXPECT_FALSE(context.GetIsCalledByRedoFillet());
  EXPECT_FALSE(context.GetIsFullDomainMove());
  EXPECT_EQ(context.GetOriginalBodyForKeepManifolds(), live_);
  EXPECT_EQ(context.GetLiveInfra(), nullptr);
  EXPECT_EQ(context.GetDeclarativeOperatorsBridge(), nullptr);
}

TEST_F(KyrDMAgentContextTest, Copy_OwnsItsTables) {
  // Allocated on the heap so that it can be destroyed while the copy is still in use.
  auto* original = new KyrDMAgentContext(&inputs_, brep_.BodyItf());
  original->SetIsLastRun(true);
  KyrDMAgentContext copy(*original);
  EXPECT_NE(copy.GetKeptDeclarativeManifolds(), original->GetKeptDeclarativeManifolds());
  delete original;
  ASSERT_NE(copy.GetKeptCellManifolds(), nullptr);
  EXPECT_NE(copy.GetKeptCellManifolds()->Locate(cm_), nullptr)
      << "the copy's tables outlive the original";
  EXPECT_TRUE(copy.GetIsLastRun());
  // Starts with null tables, so the assignment has to provide tables where the target had none.
  KyrDMAgentContext assigned(nullptr, nullptr);
  assigned = copy;
  EXPECT_EQ(assigned.GetKeptDeclarativeManifolds()->Size(), 1);
  EXPECT_TRUE(assigned.AllInputDomainsInOutput());
}
}  // namespace
