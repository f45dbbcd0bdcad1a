// The decoration of an operator's replay record: its inputs (phase 0) and its result (phase 1),
// with the streamed result linked into the recording's playback set.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObjectName.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOperator.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopMultiResult.h"
#include "KyrechAttribute.h"
#include "KyrechDataKyrMathStream.h"
#include "KyrechPlayBackSet.h"
#include "KyrechSetup.h"

namespace {

// An operator of a chosen identifier whose result is read through a hook: it records the
// freeze mode seen while its result is read, and can fail that reading.
class DecoratedOperator : public KyrTopOperator {
 public:
  // Selects what GetResult does: return the configured body, throw a KyrError, or run the
  // KYR_NOT_YET_BUILT marker. The first two must leave the test running; the marker is expected to
  // stop the run.
  enum class Read { kResult, kPlatformError, kOwedMember };
  DecoratedOperator(KyrGeoFactory* factory, const KyrTopData& data, const char* id,
                    KyrBodyFreezeMode mode)
      : KyrTopOperator(factory, &data, mode, new KyrTestOperatorExt(), id) {}
  // Declares the current content of `inputs` before handing over to the base class. The list is
  // read at call time, so a test can swap it between two decorations, provided it also clears the
  // fully-defined flag.
  void RequireDefinitionOfInputAndOutputObjects() override {
    for (const auto& [object, kind] : inputs) AddInputObject(object, kind);
    KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
  }
  KyrBody* GetResult() override {
    // Recorded before either failure branch, so the mode seen is available even when reading the
    // result fails.
    freezeModeSeen = GetFreezeMode();
    if (read == Read::kPlatformError) KYR_THROW(KyrError());
    if (read == Read::kOwedMember) KYR_NOT_YET_BUILT("DecoratedOperator::GetResult");
    return result;
  }
  KyrExtGeoOperator& Extension() const { return *GetTopExtensible(false); }

  std::vector<std::pair<KyrIOrxObject*, KyrTopCheckJournalType>> inputs;
  KyrBody* result = nullptr;
  Read read = Read::kResult;
  // Starts at a mode that no test expects to see, so a decoration that never calls GetResult shows
  // up as a mismatch instead of passing by chance.
  KyrBodyFreezeMode freezeModeSeen = KyrBodyFreezeMode_NoCompletion;
};

// The smallest multi-result operator: it has no hooks, because the test using it only needs
// IsMultiResult to answer non-null.
class MultiOperator : public KyrTopMultiResult {
 public:
  MultiOperator(KyrGeoFactory* factory, const KyrTopData& data)
      : KyrTopMultiResult(true, factory, &data, KyrBodyFreezeMode_Off, nullptr, "TestMulti") {}
};

// The objects of `role` in `record`, empty when the role is absent.
std::vector<KyrIOrxObject*> ObjectsOf(const KyrechAttribute& record, const KyrechMeta& role) {
  KyrIOrxObject* objects[8] = {};
  int count = 0;
  if (record.GetTechValue(role, objects, 8, count) != KYR_S_OK) return {};
  // The array holds eight entries, so the count is clamped before it serves as an end iterator. A
  // count of 9, for example, would otherwise read past `objects`.
  std::vector<KyrIOrxObject*> out(objects, objects + std::min(count, 8));
  // Gives back the reference received with each object. The returned pointers are therefore
  // borrowed: they serve for comparison while the test's own bodies and points are alive.
  for (KyrIOrxObject* object : out)
    if (object) object->Release();
  return out;
}

class KyrExtTopOperatorDecorate : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears the markers met by earlier tests, so that the closing NoOwedMemberMet checks speak
    // for the current test alone.
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    record_ = new KyrechAttribute("Record");
    // Data names are numbered from this shared counter. Restarting it makes expected names such as
    // 00000001_TestOperator.NOrx independent of the order in which tests run.
    KyrechSetup::ResetNamesCounter();
  }
  void TearDown() override {
    // The KyrechSetup values are static and outlive the fixture, so each one a test may change is
    // put back here. The playback set is detached before set_ is released, so the setup is not
    // left pointing at it.
    KyrechSetup::SetPlackBackForRecording(nullptr);
    KyrechSetup::SetSynchronous(false);
    KyrechSetup::SetApplicativeStackName("");
    KyrechSetup::_MinimalWithoutOutputs = false;
    record_->Release();
    set_->Release();
    configuration_->Release();
  }
  // Each call makes a new operator on the shared factory, configuration and journal. The test that
  // asked for it must release it, before TearDown releases the configuration.
  DecoratedOperator* MakeOperator(const char* id = "TestOperator",
                                  KyrBodyFreezeMode mode = KyrBodyFreezeMode_Off) {
    return new DecoratedOperator(&factory_, KyrTopData(configuration_, &journal_), id, mode);
  }
  // The body of a fresh fixture of the factory.
  KyrBody* NewBody() { return breps_.emplace_back(factory_).BodyItf(); }

  // Declared ahead of breps_, which are built on it: members are destroyed in reverse order, so
  // the fixtures go before their factory.
  KyrGeoFactory factory_;
  // A deque does not move its elements when it grows at the end, so fixtures made earlier keep
  // their address while NewBody adds more.
  std::deque<KyrTestBrep> breps_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrOrxJournalList journal_;
  KyrechAttribute* record_ = nullptr;
  KyrechPlayBackSet* set_ = new KyrechPlayBackSet();
};

TEST_F(KyrExtTopOperatorDecorate, Inputs_AreWrittenByKindAndEmptyKindsLeftOut) {
  DecoratedOperator* op = MakeOperator();
  KyrBody* copied = NewBody();
  KyrBody* consumed = NewBody();
  KyrBody* neutral = NewBody();
  KyrIOrxObject* point = factory_.CreateCartesianPoint(KyrMathPoint(1, 2, 3))->GetInterface();
  // The pairs are what the operator declares; the three lists that follow are what each input role
  // of the record must then hold, in that order.
  struct Row {
    const char* name;
    std::vector<std::pair<KyrIOrxObject*, KyrTopCheckJournalType>> inputs;
    std::vector<KyrIOrxObject*> copy, noCopy, neutral;
  } rows[] = {
      {"one of each kind",
       {{copied, KyrTopCheckJournalType_CopyMode},
        {consumed, KyrTopCheckJournalType_NoCopyMode},
        {neutral, KyrTopCheckJournalType_OtherInput}},
       {copied},
       {consumed},
       {neutral}},
      {"only consumed inputs", {{consumed, KyrTopCheckJournalType_NoCopyMode}}, {}, {consumed}, {}},
      // Bodies come before the other objects of their kind, whatever the declaration order.
      {"a point before a body",
       {{point, KyrTopCheckJournalType_CopyMode}, {copied, KyrTopCheckJournalType_CopyMode}},
       {copied, point},
       {},
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrechAttribute* record = new KyrechAttribute("Inputs");
    // The same operator serves all rows. Clearing the flag makes the definition of inputs run
    // again, so that this row's list is declared in place of the previous one.
    op->SetFullyDefinedForInputAndOutputObjects(false);
    op->inputs = row.inputs;
    op->Extension().Mayday_Decorate(0, record);
    EXPECT_EQ(ObjectsOf(*record, KyrechSetup::InputCopy), row.copy);
    EXPECT_EQ(ObjectsOf(*record, KyrechSetup::InputNoCopy), row.noCopy);
    EXPECT_EQ(ObjectsOf(*record, KyrechSetup::InputNeutral), row.neutral);
    // Each non-empty list counts for one role. With only consumed inputs the sum is 0 + 1 + 0 = 1,
    // so a role written with no objects would fail here even though ObjectsOf would read it as
    // empty.
    EXPECT_EQ(record->GetRoleCount(),
              !row.copy.empty() + !row.noCopy.empty() + !row.neutral.empty());
    record->Release();
  }
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrExtTopOperatorDecorate, Output_IsTheResultWithItsNameAndTheOperatorsResult) {
  DecoratedOperator* op = MakeOperator();
  op->result = NewBody();
  KyrIOrxObjectPutName(op->result, "Result body");
  op->Extension().Mayday_Decorate(1, record_);
  EXPECT_EQ(ObjectsOf(*record_, KyrechSetup::Output), std::vector<KyrIOrxObject*>{op->result});
  KyrechAttribute* name = nullptr;
  // An assertion rather than an expectation, because `name` is dereferenced next and stays null
  // when the role is missing.
  ASSERT_EQ(record_->GetTechValue(KyrechSetup::ResultName, name), KYR_S_OK);
  EXPECT_EQ(name->GetName(), "Result body");
  name->Release();
  // Decorating the result does more than fill the record: the same body must also be reachable
  // from the extension and as the operator's output body.
  EXPECT_EQ(op->GetTopExtensible(false)->GetResult(), op->result);
  EXPECT_EQ(op->GetOutputBody(), op->result);
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// Whatever stops the decoration leaves the record as it was.
TEST_F(KyrExtTopOperatorDecorate, NothingIsDecorated_WhenTheRunOrTheSetupSaysSo) {
  // Each row has one reason for leaving the record alone, with the other conditions favourable, so
  // a failure points at the reason concerned.
  struct Row {
    const char* name;
    int phase;
    bool minimal;
    bool noResult;
    DecoratedOperator::Read read;
  } rows[] = {
      {"phase other than 0 and 1", 2, false, false, DecoratedOperator::Read::kResult},
      {"records keep no outputs", 1, true, false, DecoratedOperator::Read::kResult},
      {"no result", 1, false, true, DecoratedOperator::Read::kResult},
      {"reading the result fails", 1, false, false, DecoratedOperator::Read::kPlatformError},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrechSetup::_MinimalWithoutOutputs = row.minimal;
    // With a recording set in place, a link count of zero proves that linking was refused, not
    // that there was nowhere to link.
    KyrechSetup::SetPlackBackForRecording(set_);
    DecoratedOperator* op = MakeOperator();
    op->result = row.noResult ? nullptr : NewBody();
    op->read = row.read;
    KyrechAttribute* record = new KyrechAttribute("Untouched");
    // No exception is expected to come out of this call. In the kPlatformError row the KyrError
    // thrown by GetResult has to be absorbed by the decoration, since an escaping one would fail
    // the test.
    op->Extension().Mayday_Decorate(row.phase, record);
    EXPECT_EQ(record->GetRoleCount(), 0);
    EXPECT_EQ(set_->GetLinkCount(), 0);
    record->Release();
    op->Release();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrExtTopOperatorDecorate, MultiResultOperator_IsNeverDecorated) {
  MultiOperator* op = new MultiOperator(&factory_, KyrTopData(configuration_, &journal_));
  // Guards the premise: if the operator were not seen as multi-result, the empty record below
  // would prove nothing about that case.
  ASSERT_NE(op->IsMultiResult(), nullptr);
  KyrechSetup::SetPlackBackForRecording(set_);
  KyrExtGeoOperator* extension = op->GetTopExtensible(false);
  for (int phase : {0, 1}) extension->Mayday_Decorate(phase, record_);
  EXPECT_EQ(record_->GetRoleCount(), 0);
  EXPECT_EQ(set_->GetLinkCount(), 0);
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrExtTopOperatorDecorate, MarkerMetWhileReadingTheResult_IsNotFlushed) {
  DecoratedOperator* op = MakeOperator();
  op->result = NewBody();
  op->read = DecoratedOperator::Read::kOwedMember;
  // Unlike a KyrError, the marker must pass through the decoration and reach RunStopOf, which
  // answers its text. Because a marker is met on purpose, this test does not end with
  // NoOwedMemberMet.
  EXPECT_EQ(RunStopOf([&] { op->Extension().Mayday_Decorate(1, record_); }),
            "DecoratedOperator::GetResult");
  op->Release();
}

TEST_F(KyrExtTopOperatorDecorate, SmartDuplicatorResult_IsReadUnfrozenAndItsModeRestored) {
  // `mode` is what the operator is created with and must have again afterwards; `seen` is what
  // GetResult observes in between. For the duplicator created with On, that is On, then Off while
  // reading, then On again; another identifier keeps On throughout.
  struct Row {
    const char* id;
    KyrBodyFreezeMode mode;
    KyrBodyFreezeMode seen;
  } rows[] = {
      {"TopSmartBodyDuplicator", KyrBodyFreezeMode_On, KyrBodyFreezeMode_Off},
      {"TopSmartBodyDuplicator", KyrBodyFreezeMode_NoCompletion, KyrBodyFreezeMode_Off},
      {"OtherOperator", KyrBodyFreezeMode_On, KyrBodyFreezeMode_On},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.id) + " " + std::to_string(row.mode));
    DecoratedOperator* op = MakeOperator(row.id, row.mode);
    op->result = NewBody();
    op->Extension().Mayday_Decorate(1, record_);
    EXPECT_EQ(op->freezeModeSeen, row.seen);
    EXPECT_EQ(op->GetFreezeMode(), row.mode);
    op->Release();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The streamed result: its data name, and the link "Result" of the record to it.
TEST_F(KyrExtTopOperatorDecorate, StreamedResult_IsLinkedUnderItsDataName) {
  // Without a stack name, the counter is raised first and then written as eight upper-case
  // hexadecimal digits before the operator's identifier: 0x2e becomes 0x2f, giving
  // 0000002F_Bend.NOrx. With a stack name, neither the counter nor the identifier appears.
  struct Row {
    const char* name;
    const char* stack;
    int counterBefore;
    std::string dataName;
  } rows[] = {
      {"numbered by the setup's counter", "", 0, "00000001_Bend.NOrx"},
      {"counter written in hexadecimal", "", 0x2e, "0000002F_Bend.NOrx"},
      {"named after the applicative stack", "Stack7", 0, "Stack7_BodyResult.NOrx"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // record_ is shared by all rows and its link is always called "Result". A set per row keeps
    // the lookup from finding the link of an earlier row.
    KyrechPlayBackSet* set = new KyrechPlayBackSet();
    KyrechSetup::SetPlackBackForRecording(set);
    KyrechSetup::SetApplicativeStackName(row.stack);
    KyrechSetup::ResetNamesCounter(row.counterBefore);
    DecoratedOperator* op = MakeOperator("Bend");
    op->result = NewBody();
    op->Extension().Mayday_Decorate(1, record_);
    EXPECT_EQ(set->GetLinkedDataName(record_, "Result"), row.dataName);
    auto* data = dynamic_cast<KyrechDataKyrMathStream*>(set->GetLinked(record_, "Result"));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetTypeName(), "NOrx");
    EXPECT_EQ(data->GetRecord(), record_);
    EXPECT_EQ(data->GetSet(), set);
    EXPECT_EQ(data->GetContainer(), op->result->GetBoundImplementation()->GetContainer());
    EXPECT_FALSE(data->GetBytes().empty());
    op->Release();
    // Detached before the release, since the setup would otherwise still refer to the set of the
    // finished row.
    KyrechSetup::SetPlackBackForRecording(nullptr);
    set->Release();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrExtTopOperatorDecorate, ResultAlreadyStreamed_IsLinkedToItsKnownData) {
  KyrechSetup::SetPlackBackForRecording(set_);
  DecoratedOperator* op = MakeOperator();
  op->result = NewBody();
  KyrIOrxObjectPutName(op->result, "Kept");
  // Either state bit alone must be enough for the result to count as already streamed, so they are
  // tried one at a time.
  for (uint32_t mark : {0x2000u, 0x4000u}) {
    SCOPED_TRACE(mark);
    auto* known = new KyrechDataKyrMathStream(nullptr, set_, nullptr, "NOrx", {1, 2, 3});
    KyrechAttribute* earlier = new KyrechAttribute("Earlier");
    // The data is linked beforehand under a name built from the body's own name, "Kept" plus
    // ".NOrx". That name is how the decoration can find it again for a marked body.
    set_->Link(earlier, "Result", "Kept.NOrx", known);
    KyrOrxObject* impl = op->result->GetBoundImplementation();
    impl->SetStateBits(mark);
    op->Extension().Mayday_Decorate(1, record_);
    // Removed straight after the decoration, so that the next mark is tested alone and the last
    // part of the test starts with an unmarked body.
    impl->ClearStateBits(mark);
    EXPECT_EQ(set_->GetLinked(record_, "Result"), known);
    EXPECT_EQ(set_->GetLinkedDataName(record_, "Result"), "Kept.NOrx");
    known->Release();
    earlier->Release();
  }
  // Without a mark the result is streamed anew.
  const int links = set_->GetLinkCount();
  op->Extension().Mayday_Decorate(1, record_);
  EXPECT_EQ(set_->GetLinkCount(), links + 1);
  // The number is still 00000001 although two decorations came before: linking to known data took
  // nothing from the counter.
  EXPECT_EQ(set_->GetLinkedDataName(record_, "Result"), "00000001_TestOperator.NOrx");
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrExtTopOperatorDecorate, SynchronousRecording_LinksNoResult) {
  KyrechSetup::SetPlackBackForRecording(set_);
  KyrechSetup::SetSynchronous(true);
  DecoratedOperator* op = MakeOperator();
  op->result = NewBody();
  op->Extension().Mayday_Decorate(1, record_);
  // The set is installed, so synchronous mode alone accounts for the missing link. The record
  // itself still receives its output.
  EXPECT_EQ(set_->GetLinkCount(), 0);
  EXPECT_EQ(ObjectsOf(*record_, KyrechSetup::Output), std::vector<KyrIOrxObject*>{op->result});
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
