/*
 * Checks when smartifying a new result against an old one is refused, useless or done, and which
 * body, status and reason come back. The fixture supplies an old and a new cube with empty
 * journals; a test usually registers the old result with SetOldResult, runs the smartification and
 * then queries the context. Where it is impossible, the new bodies must come back as they were
 * given. Two scenarios depend on settings read once per process, so they run in child processes
 * and report through their exit code.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrContextForFastRunExt.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSmartifyBody.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrSubdInternalError.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrEnvironment.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrTestTopoDebug.h"
#include "KyrTopoDebug.h"

namespace {

// Compared as a whole string, so a change of wording in the message fails the tests that use it.
constexpr const char* kUseless =
    "Smartification is useless since bodies are NULL or journals are EMPTY";

// A context with the old result and an empty old journal of result 1, and a new result with an
// empty journal: nothing for the smartification to work on.
class KyrContextSmartificationTest : public ::testing::Test {
 protected:
  // The hook counter and the record of owed members are reached through static or free functions
  // and outlive a fixture, so they are cleared first; otherwise a test could see what an earlier
  // one left.
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    oldBrep_.MakeClosedCube();
    newBrep_.MakeClosedCube();
    context_ = new KyrContextForFastRunExt;
  }
  void TearDown() override {
    context_->Release();
    configuration_->Release();
  }
  KyrBody* OldResult() const { return oldBrep_.BodyItf(); }
  KyrBody* NewResult() const { return newBrep_.BodyItf(); }
  // Copying into a std::string makes the checks compare characters, not addresses.
  std::string Reasons() const {
    return context_->GetInfoOnSmartificationImpossible().CastToCharPtr();
  }

  KyrGeoFactory factory_;
  KyrTestBrep oldBrep_{factory_};
  KyrTestBrep newBrep_{factory_};
  // Must stay above the two journals, whose initializers use it, just as factory_ must stay above
  // the two breps.
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrOrxJournalList oldJournal_{configuration_};
  KyrOrxJournalList journal_{configuration_};
  KyrContextForFastRunExt* context_ = nullptr;
};

TEST_F(KyrContextSmartificationTest, ResultsWithoutOldDataAreLeftAsTheyAre) {
  KyrListPtrKyrBody newResults, results;
  newResults.Append(NewResult());
  newResults.Append(OldResult());
  KyrRawCollint ids;
  // Body, id and journal at the same position belong together: id 1 goes with the new result, id 2
  // with the old one.
  ids.Append(1);
  ids.Append(2);
  KyrListPtrKyrOrxJournal journals;
  journals.Append(&journal_);
  journals.Append(&oldJournal_);
  context_->DoMultiSmartification(factory_, *configuration_, newResults, ids, results, journals,
                                  nullptr, nullptr);
  ASSERT_EQ(results.Size(), 2);
  EXPECT_EQ(results[1], NewResult());
  EXPECT_EQ(results[2], OldResult());
  EXPECT_EQ(context_->GetSmartificationStatus(), KyrSmartificationImpossible);
  // SetOldResult was not called, so neither id has old data. Each of the two results adds its own
  // reason, and the two are joined by " - ".
  EXPECT_EQ(Reasons(), "Invalid Context - Invalid Context");
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrContextSmartificationTest, EmptyJournalsMakeTheSmartificationUseless) {
  // The id 1 given here is the one passed to DoSmartification, so the old data is found and the
  // run gets past the "Invalid Context" refusal to the check of the journals.
  context_->SetOldResult(OldResult(), &oldJournal_, 1);
  KyrBody* result = NewResult();
  context_->DoSmartification(configuration_, result, &journal_, 1);
  EXPECT_EQ(result, NewResult());
  EXPECT_NE(result->GetImpl()->GetContainer(), nullptr);  // not removed
  EXPECT_EQ(context_->GetSmartificationStatus(), KyrSmartificationImpossible);
  EXPECT_EQ(Reasons(), kUseless);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrContextSmartificationTest, UselessSmartificationOfSeveralBodies) {
  KyrListPtrKyrBody bodies, references, smart;
  bodies.Append(NewResult());
  // A null body keeps its place: smart must still have two entries, with null at position 2, so
  // results can be matched to inputs by position.
  bodies.Append(nullptr);
  references.Append(OldResult());
  references.Append(OldResult());
  KyrListPtrKyrOrxJournal journals, referenceJournals;
  journals.Append(&journal_);
  journals.Append(&journal_);
  referenceJournals.Append(&oldJournal_);
  referenceJournals.Append(&oldJournal_);
  // Starts at -1 so that the 0 expected below proves the call wrote it.
  int retrieved = -1;
  KyrString reason;
  EXPECT_EQ(KyrSmartifyBody::SmartifyBodiesAndUpdateJournals(
                &factory_, configuration_, bodies, references, smart, journals,
                referenceJournals, nullptr, nullptr, &retrieved, &reason, nullptr),
            KyrSmartificationImpossible);
  ASSERT_EQ(smart.Size(), 2);
  EXPECT_EQ(smart[1], NewResult());
  EXPECT_EQ(smart[2], nullptr);
  EXPECT_EQ(retrieved, 0);
  EXPECT_EQ(std::string(reason.CastToCharPtr()), kUseless);

  // Lists of different lengths are a fault of the caller.
  references.RemovePosition(2);
  // Two bodies now face one reference. The results of the first call are cleared so that the
  // length of `references` is the only thing changed in the inputs.
  smart.RemoveAll();
  EXPECT_THROW(KyrSmartifyBody::SmartifyBodiesAndUpdateJournals(
                   &factory_, configuration_, bodies, references, smart, journals,
                   referenceJournals, nullptr, nullptr, nullptr, nullptr, nullptr),
               KyrSubdInternalError);
  KyrTopData data(configuration_);
  // The creation function must reject the same mismatch itself, before any smartification is run.
  EXPECT_THROW(KyrCreateSmartifyMultiBody(&factory_, &data, bodies, references, journals,
                                          referenceJournals, nullptr),
               KyrSubdInternalError);
}

TEST_F(KyrContextSmartificationTest, FromOldResultWithoutJournalAnswersTheNewResult) {
  KyrTopData data(configuration_);
  EXPECT_EQ(context_->SmartificationFromOldResult(&data, NewResult(), nullptr, nullptr),
            NewResult());
  // Without old result or journal the new body is returned even when the data is null, and the
  // status stays unset because no smartification was attempted.
  EXPECT_EQ(context_->SmartificationFromOldResult(nullptr, NewResult(), nullptr, nullptr),
            NewResult());
  EXPECT_EQ(context_->GetSmartificationStatus(), KyrSmartificationUnset);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrContextSmartificationTest, OlderPathWithAnEmptyJournalIsDoneWithNothingRetrieved) {
  // One level below the threshold selects the older path. There empty journals end as done, with a
  // null body and a count of 0, while the fixture's configuration gives impossible for the same
  // situation.
  KyrSoftwareConfiguration* older =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_Smartification_LessInvasive - 1);
  KyrOrxJournalList journal(older);
  context_->SetOldResult(OldResult(), &oldJournal_, 1);
  EXPECT_EQ(context_->DoSingleSmartification(factory_, *older, NewResult(), &journal, nullptr, 1),
            nullptr);
  EXPECT_EQ(context_->GetSmartificationStatus(), KyrSmartificationDone);
  EXPECT_EQ(context_->GetNbOldJournalElementsRetrievedBySmartification(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  older->Release();
}

// Runs one smartification with "Orx_NOSMARTIFY" at 2 and exits 0 when it was refused as it
// should be (the switch is read once per process, so this runs in a child process).
void RunWithNoSmartifyAtTwo() {
  ::setenv("Orx_NOSMARTIFY", "2", 1);
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  auto* configuration = new KyrSoftwareConfiguration;
  KyrOrxJournalList journal(configuration);
  auto* context = new KyrContextForFastRunExt;
  // The same body serves as old and new result. Old data is registered so that a refusal can't
  // come from an invalid context.
  context->SetOldResult(brep.BodyItf(), &journal, 1);
  KyrListPtrKyrBody newResults, results;
  newResults.Append(brep.BodyItf());
  KyrRawCollint ids;
  ids.Append(1);
  KyrListPtrKyrOrxJournal journals;
  journals.Append(&journal);
  context->DoMultiSmartification(factory, *configuration, newResults, ids, results, journals,
                                 nullptr, nullptr);
  // The expected message ends in "=1" although the variable is set to 2 here; the reason is
  // matched word for word.
  const bool ok =
      results.Size() == 1 && results[1] == brep.BodyItf() &&
      context->GetSmartificationStatus() == KyrSmartificationImpossible &&
      std::string(context->GetInfoOnSmartificationImpossible().CastToCharPtr()) ==
          "Smartification forbidden because of environment flag Orx_NOSMARTIFY=1";
  context->Release();
  configuration->Release();
  // Exiting here ends the child process, and the code is all the parent sees.
  std::exit(ok ? 0 : 1);
}

// googletest runs suites whose names end in "DeathTest" before the others. Keep the ending: a
// forked child inherits what its parent has already read, and the switch must not have been read
// before the variable is set.
TEST(KyrContextSmartificationDeathTest, NoSmartifySwitchForbidsTheSmartification) {
  EXPECT_EXIT(RunWithNoSmartifyAtTwo(), ::testing::ExitedWithCode(0), "");
}

// A debug tool that records its body comparisons; its flag "CompareBodies_Active" is `active`.
class ComparisonRecorder : public KyrTestTopoDebug {
 public:
  std::string active = "1";
  std::vector<std::string> commands;
  std::vector<KyrBody*> bodies;

  // Called through the function registry as the tool's entry point; it installs the recorder in
  // the inherited _Debug. Current() is valid only after that, as its cast is unchecked.
  static void Entry() { _Debug = new ComparisonRecorder; }
  static ComparisonRecorder* Current() { return static_cast<ComparisonRecorder*>(_Debug); }

  // The returned pointer refers to the text of `active` and holds until that string is changed.
  // Other flags answer null, meaning not set.
  const char* GetDynamicFlag(const char* name) override {
    return std::string(name) == "CompareBodies_Active" ? active.c_str() : nullptr;
  }
  // Some commands come without a list, so `given` may be null. Its positions start at 1. Records
  // add up until the caller clears them.
  void Command(const char* command, KyrListPtrKyrBody* given) override {
    commands.emplace_back(command);
    if (given)
      for (int k = 1; k <= given->Size(); ++k) bodies.push_back((*given)[k]);
  }
};

// With the debug tool's body comparison active, the smartified result and the old result, then
// the new input and the old input, are named and sent to it; with the flag at another value
// nothing is sent. Runs in a child process: the debug tool is looked for once per process.
void RunWithTheDebugToolComparingBodies() {
  // Forcing availability and registering the entry must come before IsActive, the first lookup of
  // the tool in this process.
  KyrOrxDebugAvailableHooks::Force(1);
  KyrOrxFunctionRegistry::Register(KyrTopoDebug::kDebugLibrary, KyrTopoDebug::kDebugEntry,
                                   reinterpret_cast<void*>(&ComparisonRecorder::Entry));
  if (!KyrTopoDebug::IsActive()) std::exit(1);
  ComparisonRecorder* debug = ComparisonRecorder::Current();
  KyrGeoFactory factory;
  // Four separate cubes, so that the recorded pointers tell which body was sent in which place.
  KyrTestBrep oldResult(factory), newResult(factory), oldInput(factory), newInput(factory);
  for (KyrTestBrep* brep : {&oldResult, &newResult, &oldInput, &newInput}) brep->MakeClosedCube();
  auto* configuration = new KyrSoftwareConfiguration;
  KyrOrxJournalList oldJournal(configuration), journal(configuration);
  // Becomes the exit code: 2 when something was sent with the flag at "0", 3 for wrong commands, 4
  // for wrong bodies. A later failure overwrites an earlier one, so 4 can hide 3.
  int failed = 0;
  // "0" runs after "1" in the same process, which shows that the flag is asked for again on each
  // run, unlike the tool itself.
  for (const char* active : {"1", "0"}) {
    debug->active = active;
    debug->commands.clear();
    debug->bodies.clear();
    auto* context = new KyrContextForFastRunExt;
    context->SetOldResult(oldResult.BodyItf(), &oldJournal, 1);
    // AddInput takes the old body first, whereas the comparison lists the new one first.
    context->AddInput(oldInput.BodyItf(), newInput.BodyItf());
    KyrListPtrKyrBody newResults, results;
    newResults.Append(newResult.BodyItf());
    KyrRawCollint ids;
    ids.Append(1);
    KyrListPtrKyrOrxJournal journals;
    journals.Append(&journal);
    context->DoMultiSmartification(factory, *configuration, newResults, ids, results, journals,
                                   nullptr, nullptr);
    context->Release();
    if (std::string(active) == "0") {
      if (!debug->commands.empty()) failed = 2;
      continue;
    }
    const std::vector<std::string> commands = {
        "SetParameterValue?CompareBodies_BodyNames=NewResult1,OldResult1,NewInput1,OldInput1",
        "CompareBodies"};
    // The order must match the names in the first command. The journals are empty, so the
    // smartified result is the new result itself, and the comparison is sent even though there was
    // nothing to smartify.
    const std::vector<KyrBody*> bodies = {newResult.BodyItf(), oldResult.BodyItf(),
                                          newInput.BodyItf(), oldInput.BodyItf()};
    if (debug->commands != commands) failed = 3;
    if (debug->bodies != bodies) failed = 4;
  }
  configuration->Release();
  std::exit(failed);
}

TEST(KyrContextSmartificationDeathTest, TheDebugToolComparesTheSmartifiedAndOldBodies) {
  EXPECT_EXIT(RunWithTheDebugToolComparingBodies(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
