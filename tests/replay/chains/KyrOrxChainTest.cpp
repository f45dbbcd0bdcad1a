#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrChainTestUnit.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxnull.h"
#include "KyrPGMChain.h"
#include "replay/KyrReplayTestOperator.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrRecordFields.h"

namespace {

using KyrOrxChainFixture = KyrChainFixture;

TEST_F(KyrOrxChainFixture, EmptyChain_RunsToZeroAndMakesNoLink) {
  KyrChainTestChain* chain = NewChain();
  EXPECT_EQ(chain->Run(static_cast<unsigned char>(0)), 0);
  EXPECT_EQ(chain->GetLinkManager().Size(), 0);
  EXPECT_EQ(chain->GetUnit(0), nullptr);
  EXPECT_EQ(chain->GetUnit(1), nullptr);
  EXPECT_EQ(chain->Run(1, 0), 0) << "no unit at position 1";
}

// Two units reading one output make two links; each consumer lists the producer, a body that no
// unit produced stays itself, and GetNewBodies keeps order and length.
TEST_F(KyrOrxChainFixture, TwoConsumersOfOneOutput_GiveTwoLinks) {
  KyrChainTestChain* chain = NewChain();
  KyrBody* a = UnitBox();
  KyrBody* other = Box({5, 5, 5}, {6, 6, 6});
  KyrChainTestUnit* producer = AddUnit(chain, {}, a);
  KyrChainTestUnit* first = AddUnit(chain, {a}, nullptr);
  KyrChainTestUnit* second = AddUnit(chain, {other, a}, nullptr);
  chain->Reset();

  ASSERT_EQ(chain->GetLinkManager().Size(), 2);
  EXPECT_EQ(chain->GetLinkManager().GetLink(1)->unitToLink, first);
  EXPECT_EQ(chain->GetLinkManager().GetLink(2)->unitToLink, second);
  EXPECT_EQ(producer->GetId(), 1);
  EXPECT_EQ(second->GetId(), 3);
  EXPECT_EQ(chain->GetUnitIndex(second), 3);
  for (KyrChainTestUnit* consumer : {first, second}) {
    KyrListPtrKyrOrxUnit prec;
    chain->GetPrec(consumer, prec);
    ASSERT_EQ(prec.Size(), 1);
    EXPECT_EQ(prec[1], producer);
  }
  KyrListPtrKyrBody bodies;
  bodies.Append(other);
  bodies.Append(nullptr);
  bodies.Append(a);
  KyrListPtrKyrBody newBodies;
  chain->GetNewBodies(bodies, newBodies);
  EXPECT_EQ(newBodies, bodies) << "no unit ran: every body is its own new result";
  EXPECT_EQ(chain->GetUnitForOperator(producer->GetRecordedOp()), producer);
  EXPECT_EQ(chain->GetUnitForOperator(nullptr), nullptr);
}

// A chain run: the producer runs again; when its new output maps onto the recorded one, the
// consumer works on the new output; when it does not, the producer's run still succeeds, its
// output check result shows the mismatch, and the consumer keeps the recorded body. The consumer
// had no output: its run validates trivially, and the link update it asks with a null old body
// is reported and changes no link.
TEST_F(KyrOrxChainFixture, Run_HandsAValidatedNewOutputToItsConsumers) {
  struct Case {
    const char* name;
    KyrMathPoint lo, hi;  // the producer's new output
    bool valid;
  };
  const Case cases[] = {
      {"same box again", {0, 0, 0}, {1, 1, 1}, true},
      {"moved box", {0, 0, 3}, {1, 1, 4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrChainTestChain* chain = NewChain();
    KyrBody* recorded = UnitBox();
    KyrBody* replayed = Box(c.lo, c.hi);
    KyrChainTestUnit* producer = AddUnit(chain, {}, recorded);
    KyrChainTestUnit* consumer = AddUnit(chain, {recorded}, nullptr);
    producer->nextOutput = replayed;
    consumer->nextOutput = nullptr;

    const long before = KyrOrxnullHooks::Count();
    const long result = chain->Run(static_cast<unsigned char>(0));
    EXPECT_EQ(producer->GetLastOutputCheckResult(), c.valid ? 0 : KyrOrxUnit::kFailed);
    EXPECT_EQ(producer->GetLastRunResult(), 0) << "a mismatch is no run failure";
    EXPECT_EQ(consumer->GetLastOutputCheckResult(), 0);
    EXPECT_EQ(consumer->GetLastRunResult(), 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1) << "the consumer's link update, old body null";
    EXPECT_EQ(chain->GetLinkManager().GetNewBody(recorded), c.valid ? replayed : recorded);
    if (c.valid) {
      ASSERT_EQ(consumer->replaced.size(), 1u);
      EXPECT_EQ(consumer->replaced[0].first, recorded);
      EXPECT_EQ(consumer->replaced[0].second, replayed);
    } else {
      EXPECT_TRUE(consumer->replaced.empty());
    }
  }
}

// A unit whose previous output is null validates its first run trivially: the run and its output
// check succeed, and the link update asked with the null old body is reported and leaves the
// links as the producer set them.
TEST_F(KyrOrxChainFixture, Run_FirstOutputOfAUnitValidatesTrivially) {
  KyrChainTestChain* chain = NewChain();
  KyrBody* recorded = UnitBox();
  KyrBody* replayed = UnitBox();
  KyrBody* made = Box({2, 0, 0}, {3, 1, 1});
  KyrChainTestUnit* producer = AddUnit(chain, {}, recorded);
  KyrChainTestUnit* consumer = AddUnit(chain, {recorded}, nullptr);
  producer->nextOutput = replayed;
  consumer->nextOutput = made;

  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(chain->Run(static_cast<unsigned char>(0)), 0);
  EXPECT_EQ(consumer->GetOutput(), made);
  EXPECT_EQ(consumer->GetLastRunResult(), 0);
  EXPECT_EQ(consumer->GetLastOutputCheckResult(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
  ASSERT_EQ(chain->GetLinkManager().Size(), 1);
  EXPECT_EQ(chain->GetLinkManager().GetLink(1)->bodyResult, recorded);
  EXPECT_EQ(chain->GetLinkManager().GetLink(1)->newResult, replayed);
  EXPECT_EQ(chain->GetLinkManager().GetNewBody(made), nullptr) << "no link gets the new body";
}

TEST_F(KyrOrxChainFixture, Run_GoesOnAfterAFailureAndAnswersTheFirst) {
  KyrChainTestChain* chain = NewChain();
  KyrBody* a = UnitBox();
  KyrBody* b = Box({2, 0, 0}, {3, 1, 1});
  KyrChainTestUnit* failing = AddUnit(chain, {}, a);
  KyrChainTestUnit* inactive = AddUnit(chain, {}, b);
  KyrChainTestUnit* last = AddUnit(chain, {}, b);
  failing->code = 3;
  last->nextOutput = b;
  chain->Inactivate(inactive);
  chain->Inactivate(inactive);
  EXPECT_EQ(chain->GetNbInactiveUnits(), 1) << "a unit is inactivated once";

  EXPECT_EQ(chain->Run(static_cast<unsigned char>(0)), KyrOrxUnit::kFailed);
  EXPECT_EQ(failing->GetLastRunResult(), KyrOrxUnit::kFailed);
  EXPECT_EQ(inactive->GetLastRunResult(), KyrOrxUnit::kPending) << "an inactive unit never runs";
  EXPECT_EQ(last->GetLastRunResult(), 0);
  EXPECT_EQ(chain->Run(2, 0), 0) << "an inactive unit alone does not run either";

  chain->DeleteInactiveUnits();
  ASSERT_EQ(chain->GetNbUnits(), 2);
  EXPECT_EQ(chain->GetNbInactiveUnits(), 0);
  EXPECT_EQ(chain->GetUnit(2), last);
  EXPECT_EQ(last->GetId(), 3) << "identifiers are not renumbered";
}

// What cannot be compared (a null body, no factory) validates; two bodies are compared by a
// bodies mapping at the factory's resolution.
TEST_F(KyrOrxChainFixture, ValidateOutput_TrueWhenNothingCanBeCompared) {
  KyrChainTestUnit unit(&factory_, nullptr, nullptr);
  KyrChainTestUnit noFactory(nullptr, nullptr, nullptr);
  KyrBody* a = UnitBox();
  KyrBody* copy = UnitBox();
  KyrBody* moved = Box({0, 0, 3}, {1, 1, 4});
  const long before = KyrOrxnullHooks::Count();
  EXPECT_TRUE(unit.ValidateOutput(nullptr, a));
  EXPECT_TRUE(unit.ValidateOutput(a, nullptr));
  EXPECT_TRUE(unit.ValidateOutput(nullptr, nullptr));
  EXPECT_TRUE(noFactory.ValidateOutput(a, moved));
  EXPECT_EQ(KyrOrxnullHooks::Count(), before) << "nothing to compare is no fault";
  EXPECT_TRUE(unit.ValidateOutput(a, copy));
  EXPECT_FALSE(unit.ValidateOutput(a, moved));
  EXPECT_FALSE(unit.CheckOutput(nullptr)) << "no replay object at all";
}

TEST_F(KyrOrxChainFixture, LinkManager_ReportsNullsAndKeepsItsLinks) {
  KyrOrxChainLinkManager links;
  KyrChainTestUnit producer(&factory_, nullptr, nullptr);
  KyrChainTestUnit consumer(&factory_, nullptr, nullptr);
  KyrBody* a = UnitBox();
  KyrBody* b = UnitBox();
  links.AddNewLink(&producer, a, &consumer);
  links.AddNewLink(&producer, a, &consumer);
  const long before = KyrOrxnullHooks::Count();
  links.UpdateLinksWithNewResult(nullptr, b);
  links.UpdateLinksWithNewResult(a, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 2);
  EXPECT_EQ(links.GetNewBody(a), a);
  links.UpdateLinksWithNewResult(a, b);
  EXPECT_EQ(links.GetLink(1)->newResult, b);
  EXPECT_EQ(links.GetLink(2)->newResult, b);
  EXPECT_EQ(links.GetNewBody(b), nullptr);
  KyrListPtrKyrOrxUnit prec;
  links.GetUnitPrerequisits(&consumer, prec);
  EXPECT_EQ(prec.Size(), 2) << "one entry a link";
  links.RemoveAll();
  EXPECT_EQ(links.Size(), 0);
}

// The chain stream read back gives the same units (type, output, feature name cut to 255
// bytes) after the units already there, with identifiers going on.
TEST_F(KyrOrxChainFixture, Stream_RoundTrips) {
  KyrChainTestChain* chain = NewChain();
  KyrBody* a = UnitBox();
  KyrChainTestUnit* first = AddUnit(chain, {}, a);
  KyrChainTestUnit* second = AddUnit(chain, {a}, nullptr);
  first->SetFeatureName("Pad.1");
  second->SetFeatureName(std::string(300, 'x').c_str());
  const std::vector<uint8_t> bytes = Streamed(*chain);

  KyrChainTestChain* read = NewChain();
  AddUnit(read, {}, nullptr);
  Unstreamed(*read, bytes);
  ASSERT_EQ(read->GetNbUnits(), 3);
  auto* readFirst = dynamic_cast<KyrChainTestUnit*>(read->GetUnit(2));
  auto* readSecond = dynamic_cast<KyrChainTestUnit*>(read->GetUnit(3));
  ASSERT_NE(readFirst, nullptr);
  ASSERT_NE(readSecond, nullptr);
  EXPECT_EQ(readFirst->GetId(), 2);
  EXPECT_EQ(readSecond->GetId(), 3);
  EXPECT_EQ(readFirst->GetOutput(), a);
  EXPECT_EQ(readSecond->GetOutput(), nullptr);
  int length = 0;
  EXPECT_STREQ(readFirst->GetFeatureName(length), "Pad.1");
  EXPECT_EQ(length, 5);
  EXPECT_EQ(std::string(readSecond->GetFeatureName(length)), std::string(255, 'x'));
  EXPECT_EQ(length, 255);
  ASSERT_NE(readFirst->GetOperator(), nullptr);
  EXPECT_STREQ(readFirst->GetOperator()->GetOperatorId(), "TestOperator");

  // Written again, the read units give the same unit records.
  KyrChainTestChain* again = NewChain();
  Unstreamed(*again, bytes);
  EXPECT_EQ(again->GetNbUnits(), 2);
}

// A security tag or a version that no writer writes is reported and the stream is read on: the
// unit record that follows is read and appended.
TEST_F(KyrOrxChainFixture, Unstream_ReportsAWrongTagOrVersionAndReadsOn) {
  struct Case {
    const char* name;
    std::string tag;
    short version;
    long reports;
  };
  // The first row is the stream as written; its unit, read with no objects, gets no factory and
  // reports that: the other rows report their tag or version on top of it.
  const Case cases[] = {
      {"as written", "Chain", 1, 0},
      {"unknown tag", "Chian", 1, 1},
      {"unknown version", "Chain", 2, 1},
      {"both", "", 0, 2},
  };
  KyrChainTestChain* source = NewChain();
  KyrChainTestUnit* unit = AddUnit(source, {}, nullptr);
  unit->SetFeatureName("Pad.1");
  long asWritten = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrOrxStream out;
    out.BeginWrite(kKyrOrxCurrentVersionLevel, 0);
    out.OpenWriteStreamHeader(1);
    KyrWriteRecordText(out, c.tag, "Security Tag");
    out.WriteShort(c.version, "iVersion");
    out.WriteULong(0, "OrxObjectInInputNumber");
    out.WriteLong(1, "");
    unit->Stream(out);
    out.CloseWriteStreamHeader();
    const std::vector<uint8_t> bytes = out.EndWrite();
    KyrChainTestChain* chain = NewChain();
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    EXPECT_NO_THROW(Unstreamed(*chain, bytes));
    EXPECT_TRUE(NoOwedMemberMet());
    if (c.reports == 0) {
      asWritten = KyrOrxnullHooks::Count();
    } else {
      EXPECT_EQ(KyrOrxnullHooks::Count(), asWritten + c.reports);
    }
    ASSERT_EQ(chain->GetNbUnits(), 1);
    int length = 0;
    EXPECT_STREQ(chain->GetUnit(1)->GetFeatureName(length), "Pad.1");
  }
}

// A unit count that no record holds is refused instead of reading on into garbage.
TEST_F(KyrOrxChainFixture, Unstream_RefusesUnitCountsThatTheBytesCannotHold) {
  struct Case {
    const char* name;
    int32_t units;
  };
  const Case cases[] = {
      {"negative unit count", -1},
      {"unit count past the bytes", 100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrOrxStream out;
    out.BeginWrite(kKyrOrxCurrentVersionLevel, 0);
    out.OpenWriteStreamHeader(1);
    KyrWriteRecordText(out, "Chain", "Security Tag");
    out.WriteShort(1, "iVersion");
    out.WriteULong(0, "OrxObjectInInputNumber");
    out.WriteLong(c.units, "");
    out.CloseWriteStreamHeader();
    const std::vector<uint8_t> bytes = out.EndWrite();
    KyrChainTestChain* chain = NewChain();
    EXPECT_THROW(Unstreamed(*chain, bytes), KyrOrxStreamError);
    EXPECT_EQ(chain->GetNbUnits(), 0);
  }
}

TEST_F(KyrOrxChainFixture, CurrentChain_GoesWithTheRecordingMode) {
  KyrOrxChainRecordParams::SetMode(0);
  KyrOrxChain::SetCurrentKyrOrxChain(nullptr);
  KyrOrxChainRecordParams::SetMode(4);
  KyrOrxChain::SetCurrentKyrOrxChain(nullptr);
  EXPECT_EQ(KyrOrxChainRecordParams::GetMode(), 4) << "nothing current: nothing changes";
  KyrOrxChainRecordParams::SetMode(0);

  KyrChainTestChain* first = NewChain();
  KyrChainTestChain* second = NewChain();
  KyrOrxChain::SetCurrentKyrOrxChain(first);
  EXPECT_EQ(KyrOrxChainRecordParams::GetMode(), 1);
  KyrOrxChain::SetCurrentKyrOrxChain(first);
  KyrOrxChain::SetCurrentKyrOrxChain(second);
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find("new current chain will be activated"),
            std::string::npos);
  KyrListPtrOf<KyrOrxChain> active;
  GetAllActiveKyrOrxChain(&active);
  ASSERT_EQ(active.Size(), 2);
  EXPECT_EQ(KyrOrxChain::GetCurrentKyrOrxChain(), second);

  // A deleted chain leaves the current place and the active list.
  chains_.pop_back();
  EXPECT_EQ(KyrOrxChain::GetCurrentKyrOrxChain(), nullptr);
  active.RemoveAll();
  GetAllActiveKyrOrxChain(&active);
  ASSERT_EQ(active.Size(), 1);
  EXPECT_EQ(active[1], first);

  KyrOrxChain::SetCurrentKyrOrxChain(first);
  KyrOrxChain::SetCurrentKyrOrxChain(nullptr);
  EXPECT_EQ(KyrOrxChainRecordParams::GetMode(), 0);
  active.RemoveAll();
  GetAllActiveKyrOrxChain(&active);
  EXPECT_EQ(active.Size(), 0);
}

KyrOrxChain* MakeTestChain(KyrGeoFactory* factory) { return new KyrChainTestChain(factory); }

TEST_F(KyrOrxChainFixture, CreateOrxChain_GoesThroughTheRegisteredEntry) {
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrCreateOrxTopoChain", nullptr);
  EXPECT_EQ(KyrCreateOrxChain(&factory_), nullptr);
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrCreateOrxTopoChain",
                                   reinterpret_cast<void*>(&MakeTestChain));
  KyrOrxChain* chain = KyrCreateOrxChain(&factory_);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->GetFactory(), &factory_);
  delete chain;
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrCreateOrxTopoChain", nullptr);
}

// A chain that knows no unit kind for any operator.
class KyrNoUnitChain : public KyrChainTestChain {
 public:
  using KyrChainTestChain::KyrChainTestChain;
  KyrOrxUnit* CreateUnitFromName(const char*) override { return nullptr; }
};

// A recorded run of a first-level operator: the before-run sequence appends a unit holding a
// copy of the operator and of its data to the current chain of the run's factory (a chain of no
// factory takes this one), and the after-run sequence completes it; a chain that can make no
// unit for the operator says so and stays empty.
TEST_F(KyrOrxChainFixture, RecordedRun_AppendsItsUnitToTheFactorysChain) {
  enum class Kind { OfTheFactory, OfNoFactory, MakingNoUnit };
  const struct {
    const char* name;
    Kind kind;
  } kRows[] = {{"chain of the factory", Kind::OfTheFactory},
               {"chain of no factory", Kind::OfNoFactory},
               {"chain making no unit", Kind::MakingNoUnit}};
  KyrBody* result = UnitBox();
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    KyrOrxOutput::GetOut().ClearText();
    std::unique_ptr<KyrOrxChain> chain;
    if (row.kind == Kind::MakingNoUnit) {
      chain = std::make_unique<KyrNoUnitChain>(&factory_);
    } else {
      chain = std::make_unique<KyrChainTestChain>(row.kind == Kind::OfTheFactory ? &factory_
                                                                                 : nullptr);
    }
    KyrOrxChain::SetCurrentKyrOrxChain(chain.get());
    KyrOrxChainRecordParams::SetAuthorized(true);
    KyrOrxChainRecordParams::SetDepthToRecord(1);
    auto* op = new KyrRecordedTestOperator(&factory_, KyrTopData(configuration_));
    op->Ext()->bodyToBuild = result;
    ForgetOwedMembersMet();
    EXPECT_EQ(op->Run(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    KyrOrxChainRecordParams::SetAuthorized(false);
    EXPECT_EQ(chain->GetFactory(), &factory_);
    if (row.kind == Kind::MakingNoUnit) {
      EXPECT_EQ(chain->GetNbUnits(), 0);
      EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(
                    "\nBeforeRun_Chain : this operator does not have an identificator. We cannot "
                    "create an unit for it.\n\n"),
                std::string::npos)
          << KyrOrxOutput::GetOut().GetText();
    } else {
      ASSERT_EQ(chain->GetNbUnits(), 1);
      KyrOrxUnit* unit = chain->GetUnit(1);
      EXPECT_EQ(unit->GetId(), 1);
      EXPECT_EQ(unit->GetRecordedOp(), op);
      EXPECT_NE(unit->GetRecordedReplay(), nullptr) << "a replayable copy of the operator";
      ASSERT_NE(unit->GetTopData(), nullptr);
      EXPECT_EQ(unit->GetTopData()->GetSoftwareConfiguration(), configuration_);
      EXPECT_EQ(unit->GetOutput(), result) << "the after-run sequence completes the unit";
      int length = 0;
      EXPECT_STREQ(unit->GetFeatureName(length), "Arbor");
    }
    KyrOrxChain::SetCurrentKyrOrxChain(nullptr);
    chain.reset();
    op->Release();
  }
}

TEST_F(KyrOrxChainFixture, Dump_ListsUnitsAndLinks) {
  KyrChainTestChain* chain = NewChain();
  KyrBody* a = UnitBox();
  AddUnit(chain, {}, a)->SetFeatureName("Pad.1");
  AddUnit(chain, {a}, nullptr);
  chain->Reset();
  KyrOrxOutput out;
  chain->Dump(out, 0);
  const std::string text = out.GetText();
  EXPECT_NE(text.find(" Nbr d'operations : 2\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" KyrOrxUnit No = 2\n"), std::string::npos);
  EXPECT_NE(text.find(" FeatureName :Pad.1\n"), std::string::npos);
  EXPECT_NE(text.find(" Nbr de liens : 1\n"), std::string::npos);
  EXPECT_NE(text.find(" Unit Result : 1 / Unit To Link : 2 /"), std::string::npos);
}

}  // namespace

namespace {

using KyrOrxChainFixture = KyrChainFixture;

// A chain stream that carries no object names no factory: a chain on a factory moves to none,
// a chain on none stays so.
TEST_F(KyrOrxChainFixture, StreamWithoutObjects_LeavesTheChainOnNoFactory) {
  KyrChainTestChain* written = NewChain();
  const std::vector<uint8_t> bytes = Streamed(*written);
  KyrChainTestChain* onFactory = NewChain();
  ASSERT_EQ(onFactory->GetFactory(), &factory_);
  Unstreamed(*onFactory, bytes);
  EXPECT_EQ(onFactory->GetFactory(), nullptr);
  KyrChainTestChain onNone(nullptr);
  Unstreamed(onNone, bytes);
  EXPECT_EQ(onNone.GetFactory(), nullptr);
  EXPECT_EQ(onNone.GetNbUnits(), 0);
}

}  // namespace
