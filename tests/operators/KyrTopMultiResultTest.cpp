#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCellTrackingData.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopMultiResult.h"
#include "KyrGeoFactory.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxProgressBar.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopData.h"
#include "KyrTopMultiResult.h"
#include "KyrTopOpInError.h"
#include "KyrTopOperator.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"

namespace {

// A multi-result operator whose results the tests add by hand.
class TestMultiResult : public KyrTopMultiResult {
 public:
  TestMultiResult(KyrGeoFactory* factory, const KyrTopData& data, bool multi = true)
      : KyrTopMultiResult(multi, factory, &data, KyrBodyFreezeMode_Off, nullptr, "TestMulti") {}
  KyrExtTopMultiResult* Ext() { return GetMultiExtension(); }
  using KyrTopMultiResult::AddResults;
  using KyrTopMultiResult::CopyTopMultiResultDataPostRunFrom;
  using KyrTopMultiResult::CopyTopMultiResultDataPreRunFrom;
  using KyrTopMultiResult::DumpTopOutput;
  using KyrTopMultiResult::GetNumBody;
  using KyrTopMultiResult::GetNumCur;
  using KyrTopMultiResult::GetNumReport;
  using KyrTopMultiResult::ReleaseResults;
  using KyrTopMultiResult::ReleaseResultsFrom;
  using KyrTopMultiResult::ReplaceResult;
  using KyrTopMultiResult::SetResult;
};

// A plain operator, the delegate of a multi-result one.
class PlainOperator : public KyrTopOperator {
 public:
  PlainOperator(KyrGeoFactory* factory, const KyrTopData& data)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_Off, nullptr, "Plain") {}
  using KyrTopOperator::SetResult;
};

class KyrTopMultiResultTable : public ::testing::Test {
 protected:
  void SetUp() override { configuration_ = new KyrSoftwareConfiguration(); }
  void TearDown() override {
    for (KyrVqTopology* body : held_) body->Release();
    configuration_->Release();
  }
  // A new body of the factory; the test holds a reference so that a removal can be observed.
  KyrBody* NewBody() {
    KyrVqTopology* body = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx);
    body->AddRef();
    held_.push_back(body);
    return static_cast<KyrBody*>(body->GetInterface());
  }
  static bool InFactory(KyrBody* body) { return body->GetImpl()->GetContainer() != nullptr; }
  TestMultiResult* MakeOperator(int results, bool multi = true) {
    TestMultiResult* op = new TestMultiResult(&factory_, KyrTopData(configuration_), multi);
    const std::size_t first = bodies_.size();
    for (int i = 0; i < results; ++i) {
      bodies_.push_back(NewBody());
      journals_.push_back(new KyrOrxJournalList(configuration_));
    }
    op->AddResults(bodies_.data() + first, journals_.data() + first, results);
    return op;
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::vector<KyrVqTopology*> held_;
  std::vector<KyrBody*> bodies_;
  std::vector<KyrOrxJournalList*> journals_;
};

TEST_F(KyrTopMultiResultTable, Walk_VisitsEveryResultInOrderAndMarksItTaken) {
  TestMultiResult* op = MakeOperator(3);
  // Right after construction the index is -2: NextResult moves to -1 and finds nothing.
  EXPECT_EQ(op->GetNumCur(), -2);
  EXPECT_FALSE(op->NextResult());
  EXPECT_EQ(op->GetNumCur(), -1);
  op->BeginningResult();
  std::vector<KyrBody*> seen;
  while (op->NextResult()) {
    KyrOrxJournalList journal(configuration_);
    KyrOrxJournalList* given = &journal;
    seen.push_back(op->GetResult(given));
    EXPECT_EQ(journal.GetNumberOfChildren(), 1);  // the result's journal, copied in
  }
  EXPECT_EQ(seen, bodies_);
  EXPECT_EQ(op->GetNumCur(), 3);
  EXPECT_EQ(op->GetResult(), nullptr);  // past the end, no mono-result fallback
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(op->Ext()->IsBodyTaken(n)) << n;
  op->Release();
  for (KyrBody* body : bodies_) EXPECT_TRUE(InFactory(body));
}

// The output check of a replay walks every result: a missing one is told and counted, the
// others pass; the walk leaves the current index where it was, and the journal step runs its
// check also without journal. Outside multi-result mode the plain extension's check answers
// (a missing result there is only a weak failure, and no journal is not pertinent).
TEST_F(KyrTopMultiResultTable, CheckOutput_CountsEveryMissingResult) {
  struct Row {
    const char* name;
    bool withMissing;
    bool multi;
  };
  for (const Row row : {Row{"AllPresent", false, true}, Row{"OneMissing", true, true},
                        Row{"MonoResult", true, false}}) {
    SCOPED_TRACE(row.name);
    TestMultiResult* op = new TestMultiResult(&factory_, KyrTopData(configuration_), row.multi);
    KyrBody* bodies[2] = {NewBody(), row.withMissing ? nullptr : NewBody()};
    KyrOrxJournalList* journals[2] = {new KyrOrxJournalList(configuration_),
                                      new KyrOrxJournalList(configuration_)};
    op->AddResults(bodies, journals, 2);
    op->Ext()->RequireDefinitionOfInputAndOutputObjects();
    op->SetFullyDefinedForInputAndOutputObjects(true);
    op->BeginningResult();
    ASSERT_EQ(op->NextResult(), row.multi);
    const int current = op->GetNumCur();
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrOrxOutput::GetOut().ClearText();
    KyrOrxOutput check;
    const int diagnostic = op->Ext()->CheckOutput(check);
    const std::string status = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    if (!row.multi) {
      KyrOrxOutput plain;
      KyrOrxOutput::RedirectStandardToStrings(true);
      EXPECT_EQ(diagnostic, op->Ext()->KyrExtTopOperator::CheckOutput(plain));
      KyrOrxOutput::RedirectStandardToStrings(false);
      EXPECT_EQ(check.GetText(), plain.GetText());
      EXPECT_EQ(diagnostic, 1);
      EXPECT_EQ(status.find("BodyResult existence : Yes"), std::string::npos);
    } else {
      EXPECT_EQ(op->GetNumCur(), current);
      EXPECT_EQ(check.GetText().find("<** No Result") != std::string::npos, row.withMissing)
          << check.GetText();
      EXPECT_NE(status.find("BodyResult existence : Yes"), std::string::npos) << status;
      EXPECT_EQ(status.find("BodyResult existence : No") != std::string::npos, row.withMissing);
      EXPECT_EQ(check.GetText().find("Not Pertinent"), std::string::npos);
      EXPECT_EQ(diagnostic, row.withMissing ? 2 : 0);
    }
    op->Release();
  }
}

TEST_F(KyrTopMultiResultTable, NumberOutsideTable_GivesNullAndMarksNothing) {
  TestMultiResult* op = MakeOperator(2);
  for (int number : {-1, 0, 3}) {
    EXPECT_EQ(op->GetNumBody(number), nullptr) << number;
    EXPECT_EQ(op->GetNumReport(number), nullptr) << number;
  }
  EXPECT_FALSE(op->Ext()->IsBodyTaken(1));
  EXPECT_FALSE(op->Ext()->IsBodyTaken(2));
  EXPECT_EQ(op->GetNumBody(2), bodies_[1]);
  EXPECT_EQ(op->GetNumReport(2), journals_[1]);
  EXPECT_TRUE(op->Ext()->IsBodyTaken(2));
  EXPECT_TRUE(op->Ext()->IsJournalTaken(2));
  op->Release();  // the journal read was lent: the table deletes it
  EXPECT_FALSE(InFactory(bodies_[0]));
  EXPECT_TRUE(InFactory(bodies_[1]));
}

TEST_F(KyrTopMultiResultTable, ReleaseFromSecond_RemovesOnlyLaterResultsNotTaken) {
  TestMultiResult* op = MakeOperator(3);
  ASSERT_EQ(op->GetNumBody(2), bodies_[1]);
  op->ReleaseResultsFrom(2);
  EXPECT_EQ(op->GetNumberOfResults(), 1);
  EXPECT_TRUE(InFactory(bodies_[0]));
  EXPECT_TRUE(InFactory(bodies_[1]));  // taken
  EXPECT_FALSE(InFactory(bodies_[2]));
  EXPECT_EQ(op->GetNumBody(2), nullptr);
  op->Release();
  EXPECT_FALSE(InFactory(bodies_[0]));  // never taken: removed with the table
}

TEST_F(KyrTopMultiResultTable, AddingTwiceBeyondCapacity_KeepsEveryEntryInPlace) {
  TestMultiResult* op = MakeOperator(2);
  EXPECT_EQ(op->Ext()->GetCapacity(), 4);
  std::vector<KyrBody*> more = {NewBody(), NewBody(), NewBody()};
  std::vector<KyrOrxJournalList*> moreJournals = {new KyrOrxJournalList(configuration_),
                                                  new KyrOrxJournalList(configuration_),
                                                  new KyrOrxJournalList(configuration_)};
  std::vector<KyrOrxJournalList*> trackers = {new KyrOrxJournalList(configuration_), nullptr,
                                              new KyrOrxJournalList(configuration_)};
  op->AddResults(more.data(), moreJournals.data(), 3, trackers.data());
  EXPECT_EQ(op->Ext()->GetCapacity(), 10);
  std::vector<KyrBody*> evenMore = {NewBody()};
  std::vector<KyrOrxJournalList*> evenMoreJournals = {new KyrOrxJournalList(configuration_)};
  op->AddResults(evenMore.data(), evenMoreJournals.data(), 1);
  ASSERT_EQ(op->GetNumberOfResults(), 6);
  const std::vector<KyrBody*> bodies = {bodies_[0], bodies_[1], more[0],
                                        more[1],    more[2],    evenMore[0]};
  const std::vector<KyrOrxJournalList*> journals = {journals_[0],    journals_[1],
                                                    moreJournals[0], moreJournals[1],
                                                    moreJournals[2], evenMoreJournals[0]};
  const std::vector<KyrOrxJournalList*> trackerAt = {nullptr,     nullptr,     trackers[0],
                                                     trackers[1], trackers[2], nullptr};
  for (int n = 1; n <= 6; ++n) {
    EXPECT_EQ(op->Ext()->GetTrackerJournal(n), trackerAt[n - 1]) << n;
    EXPECT_EQ(op->GetNumBody(n), bodies[n - 1]) << n;
  }
  KyrBody** all = nullptr;
  KyrOrxJournalList** allJournals = nullptr;
  int count = 0;
  op->Ext()->GetAllResults(all, allJournals, count);
  ASSERT_EQ(count, 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(allJournals[i], journals[i]) << i;
  std::free(all);
  std::free(allJournals);
  op->Release();
}

TEST_F(KyrTopMultiResultTable, CellTrackerJournal_IsUsedOnlyWithTheTrackerOn) {
  TestMultiResult* op = MakeOperator(0);
  KyrBody* body = NewBody();
  KyrOrxJournalList* journal = new KyrOrxJournalList(configuration_);
  KyrOrxJournalList* tracker = new KyrOrxJournalList(configuration_);
  op->AddResults(&body, &journal, 1, &tracker);
  EXPECT_EQ(op->Ext()->GetNumReportForCellTracker(1), journal);
  EXPECT_TRUE(op->Ext()->IsJournalTaken(1));  // read as the plain journal, lent
  op->EnableCellTracker(true);
  EXPECT_EQ(op->Ext()->GetNumReportForCellTracker(1), tracker);
  op->Release();
}

// One tracker for every result, each registered with its own journal, in the table's order;
// the tracker journals make the journal mode complete.
TEST_F(KyrTopMultiResultTable, CellTracker_RegistersEveryResultWithItsJournal) {
  TestMultiResult* op = MakeOperator(2);
  EXPECT_EQ(op->CreateCellTracker(), nullptr);  // tracker off
  op->EnableCellTracker(true);
  KyrOrxCellTrackerImp* tracker = op->CreateCellTracker();
  ASSERT_NE(tracker, nullptr);
  ASSERT_EQ(tracker->GetOutputBodies().Size(), 2);
  EXPECT_EQ(tracker->GetOutputBodies()[1], bodies_[0]);
  EXPECT_EQ(tracker->GetOutputBodies()[2], bodies_[1]);
  EXPECT_EQ(tracker->GetJournalMode(), KyrOrxJournalMode_Reported);
  delete tracker;
  TestMultiResult* completed = MakeOperator(0);
  KyrBody* body = NewBody();
  KyrOrxJournalList* journal = new KyrOrxJournalList(configuration_);
  KyrOrxJournalList* trackerJournal = new KyrOrxJournalList(configuration_);
  completed->AddResults(&body, &journal, 1, &trackerJournal);
  completed->EnableCellTracker(true);
  tracker = completed->CreateCellTracker();
  ASSERT_NE(tracker, nullptr);
  EXPECT_EQ(tracker->GetJournalMode(), KyrOrxJournalMode_Complete);
  EXPECT_EQ(tracker->GetOutputBodies().Size(), 1);
  delete tracker;
  completed->Release();
  // The tracker read the first operator's journals as plain journals: lent, the table still
  // deletes them with the operator.
  EXPECT_TRUE(op->Ext()->IsJournalTaken(1));
  EXPECT_TRUE(op->Ext()->IsJournalTaken(2));
  op->Release();
}

// Mono-result mode and the fallbacks to the single result.
struct ModeRow {
  const char* name;
  bool multi;
  bool monoAsDefault;
  bool beginFirst;       // BeginningResult and one NextResult before reading
  bool expectTableBody;  // the first table body, else the single result
};
void PrintTo(const ModeRow& row, std::ostream* os) { *os << row.name; }

class KyrTopMultiResultMode : public KyrTopMultiResultTable,
                              public ::testing::WithParamInterface<ModeRow> {};

TEST_P(KyrTopMultiResultMode, GetResult_ChoosesBetweenTableAndSingleResult) {
  const ModeRow& row = GetParam();
  TestMultiResult* op = MakeOperator(2, row.multi);
  KyrBody* single = NewBody();
  op->SetResult(single);
  op->Ext()->SetTopOpMonoResultAsDefault(row.monoAsDefault);
  if (row.beginFirst) {
    op->BeginningResult();
    EXPECT_EQ(op->NextResult(), row.multi);
  }
  EXPECT_EQ(op->IsMultiResult() != nullptr, row.multi);
  EXPECT_EQ(op->GetResult(), row.expectTableBody ? bodies_[0] : single);
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, KyrTopMultiResultMode,
    ::testing::Values(ModeRow{"MultiWalked", true, false, true, true},
                      ModeRow{"MultiNotWalkedFallsBack", true, true, false, false},
                      ModeRow{"MonoModeNeverWalks", false, false, true, false}),
    [](const ::testing::TestParamInfo<ModeRow>& info) { return std::string(info.param.name); });

TEST_F(KyrTopMultiResultTable, MultiNotWalkedWithoutFallback_GivesNull) {
  TestMultiResult* op = MakeOperator(2);
  op->SetResult(NewBody());
  EXPECT_EQ(op->GetResult(), nullptr);
  op->Release();
}

TEST_F(KyrTopMultiResultTable, Compatibility_WithOneResultAndNoWalk_GivesIt) {
  TestMultiResult* op = MakeOperator(1);
  struct Access : KyrExtTopMultiResult {
    static KyrBody* Call(KyrExtTopMultiResult* ext) {
      return (ext->*(&Access::GetResult_Compatibility))(nullptr);
    }
  };
  EXPECT_EQ(Access::Call(op->Ext()), bodies_[0]);
  op->Release();
  // With two results an index that was never moved designates none.
  TestMultiResult* two = MakeOperator(2);
  EXPECT_EQ(Access::Call(two->Ext()), nullptr);
  two->Release();
}

TEST_F(KyrTopMultiResultTable, CopyFromOperatorThatIsNotMultiResult_RaisesInvalidType) {
  TestMultiResult* op = MakeOperator(1);
  PlainOperator* plain = new PlainOperator(&factory_, KyrTopData(configuration_));
  for (bool postRun : {false, true}) {
    try {
      if (postRun) {
        op->CopyTopMultiResultDataPostRunFrom(plain);
      } else {
        op->CopyTopMultiResultDataPreRunFrom(plain);
      }
      ADD_FAILURE() << "no error, post-run " << postRun;
    } catch (const KyrTopOpInError& error) {
      EXPECT_EQ(error.GetErrorNumber(), 52);
      EXPECT_EQ(error.GetMessageId(), "TopOpIntInvalidType");
    }
  }
  plain->Release();
  op->Release();
}

TEST_F(KyrTopMultiResultTable, CopyPostRun_MovesTheResultsWithoutDoubleDisposal) {
  TestMultiResult* source = MakeOperator(2);
  TestMultiResult* destination = MakeOperator(0);
  destination->CopyTopMultiResultDataPostRunFrom(source);
  EXPECT_EQ(destination->GetNumberOfResults(), 2);
  source->Release();  // the results are the destination's now
  EXPECT_TRUE(InFactory(bodies_[0]));
  EXPECT_EQ(destination->GetNumBody(1), bodies_[0]);
  EXPECT_EQ(destination->GetNumReport(2), journals_[1]);
  destination->Release();
  EXPECT_TRUE(InFactory(bodies_[0]));
  EXPECT_FALSE(InFactory(bodies_[1]));
}

// The table owns every journal it holds until the operator goes, however the journal was read:
// each is deleted exactly once, with the operator that holds it last, and never before a
// tracker made on it is done.
enum class JournalRead { None, ByNumber, ForCellTracker, WithCurrentBody, ByCellTracker, Moved };
struct OwnershipRow {
  const char* name;
  JournalRead read;
};
void PrintTo(const OwnershipRow& row, std::ostream* os) { *os << row.name; }

// A journal that counts its deletions.
class CountedJournal : public KyrOrxJournalList {
 public:
  CountedJournal(KyrSoftwareConfiguration* configuration, int* deaths)
      : KyrOrxJournalList(configuration), deaths_(deaths) {}
  ~CountedJournal() override { ++*deaths_; }

 private:
  int* deaths_;
};

class KyrTopMultiResultJournalOwnership : public KyrTopMultiResultTable,
                                          public ::testing::WithParamInterface<OwnershipRow> {};

TEST_P(KyrTopMultiResultJournalOwnership, EveryJournal_IsDeletedOnceWithItsLastTable) {
  const OwnershipRow& row = GetParam();
  TestMultiResult* op = MakeOperator(0);
  int deaths[2] = {0, 0};
  KyrBody* bodies[2] = {NewBody(), NewBody()};
  KyrOrxJournalList* journals[2] = {new CountedJournal(configuration_, &deaths[0]),
                                    new CountedJournal(configuration_, &deaths[1])};
  op->AddResults(bodies, journals, 2);
  switch (row.read) {
    case JournalRead::None:
      break;
    case JournalRead::ByNumber:
      EXPECT_EQ(op->GetNumReport(1), journals[0]);
      EXPECT_EQ(op->GetNumReport(2), journals[1]);
      break;
    case JournalRead::ForCellTracker:
      EXPECT_EQ(op->Ext()->GetNumReportForCellTracker(1), journals[0]);
      EXPECT_EQ(op->Ext()->GetNumReportForCellTracker(2), journals[1]);
      break;
    case JournalRead::WithCurrentBody:
      op->BeginningResult();
      while (op->NextResult()) {
        KyrBody* body = nullptr;
        KyrOrxJournalList* journal = nullptr;
        op->Ext()->GetResultAndJournal(body, journal);
        EXPECT_EQ(journal, journals[op->GetNumCur()]);
      }
      break;
    case JournalRead::ByCellTracker: {
      op->EnableCellTracker(true);
      KyrOrxCellTrackerImp* tracker = op->CreateCellTracker();
      ASSERT_NE(tracker, nullptr);
      EXPECT_EQ(tracker->GetOutputBodies().Size(), 2);
      delete tracker;
      EXPECT_EQ(deaths[0] + deaths[1], 0);
      break;
    }
    case JournalRead::Moved: {
      TestMultiResult* destination = MakeOperator(0);
      destination->CopyTopMultiResultDataPostRunFrom(op);
      op->Release();
      EXPECT_EQ(deaths[0] + deaths[1], 0);  // the destination's now
      op = destination;
      EXPECT_EQ(op->GetNumReport(2), journals[1]);
      break;
    }
  }
  EXPECT_EQ(deaths[0] + deaths[1], 0);
  op->Release();
  EXPECT_EQ(deaths[0], 1);
  EXPECT_EQ(deaths[1], 1);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, KyrTopMultiResultJournalOwnership,
    ::testing::Values(OwnershipRow{"NotRead", JournalRead::None},
                      OwnershipRow{"ByNumber", JournalRead::ByNumber},
                      OwnershipRow{"ForCellTracker", JournalRead::ForCellTracker},
                      OwnershipRow{"WithCurrentBody", JournalRead::WithCurrentBody},
                      OwnershipRow{"ByCellTracker", JournalRead::ByCellTracker},
                      OwnershipRow{"MovedToAnotherTable", JournalRead::Moved}),
    [](const ::testing::TestParamInfo<OwnershipRow>& info) {
      return std::string(info.param.name);
    });

// A result replaced in the table (as the orientation stabilisation replaces a result by its
// inverted duplicate) and then released (as a failed run releases its results): the journal
// replaced goes at once; the new body and journal go with the release unless a caller read
// them, who then keeps them. Neither is left without an owner.
struct ReplacedRow {
  const char* name;
  bool readAfterReplacement;
};
void PrintTo(const ReplacedRow& row, std::ostream* os) { *os << row.name; }

class KyrTopMultiResultReplaced : public KyrTopMultiResultTable,
                                  public ::testing::WithParamInterface<ReplacedRow> {};

TEST_P(KyrTopMultiResultReplaced, ReleasedReplacement_IsDisposedOfUnlessACallerReadIt) {
  const ReplacedRow& row = GetParam();
  TestMultiResult* op = MakeOperator(0);
  int deaths[3] = {0, 0, 0};  // the first result's journal, the second's, the replacement
  KyrBody* bodies[2] = {NewBody(), NewBody()};
  KyrOrxJournalList* journals[2] = {new CountedJournal(configuration_, &deaths[0]),
                                    new CountedJournal(configuration_, &deaths[1])};
  op->AddResults(bodies, journals, 2);
  KyrBody* duplicate = NewBody();
  KyrOrxJournalList* replacement = new CountedJournal(configuration_, &deaths[2]);
  op->ReplaceResult(1, duplicate, replacement);
  EXPECT_EQ(deaths[0], 1);  // the journal replaced
  EXPECT_FALSE(InFactory(bodies[0]));
  EXPECT_TRUE(op->Ext()->IsBodyTaken(1));
  EXPECT_TRUE(op->Ext()->IsJournalTaken(1));
  if (row.readAfterReplacement) {
    EXPECT_EQ(op->GetNumBody(1), duplicate);
    EXPECT_EQ(op->GetNumReport(1), replacement);
  }
  op->ReleaseResults();
  EXPECT_EQ(op->GetNumberOfResults(), 0);
  EXPECT_EQ(deaths[1], 1);  // never read
  EXPECT_FALSE(InFactory(bodies[1]));
  EXPECT_EQ(deaths[2], row.readAfterReplacement ? 0 : 1);
  EXPECT_EQ(InFactory(duplicate), row.readAfterReplacement);
  op->Release();
  EXPECT_EQ(deaths[0], 1);
  EXPECT_EQ(deaths[1], 1);
  if (row.readAfterReplacement) {
    EXPECT_EQ(deaths[2], 0);  // the reader's
    delete replacement;
  }
  EXPECT_EQ(deaths[2], 1);
}

INSTANTIATE_TEST_SUITE_P(Reads, KyrTopMultiResultReplaced,
                         ::testing::Values(ReplacedRow{"NotRead", false},
                                           ReplacedRow{"ReadByNumber", true}),
                         [](const ::testing::TestParamInfo<ReplacedRow>& info) {
                           return std::string(info.param.name);
                         });

// A result replaced after a caller read it (as the orientation stabilisation replaces a result
// by its inverted duplicate): the old body still leaves its factory and the old journal still
// leaves the table, but both stay valid for their reader until the table is destroyed; a result
// that nobody read goes at once.
enum class ResultRead { kNone, kByNumber, kWithCurrentBody };
struct ReadThenReplacedRow {
  const char* name;
  ResultRead read;
};
void PrintTo(const ReadThenReplacedRow& row, std::ostream* os) { *os << row.name; }

class KyrTopMultiResultReadThenReplaced
    : public KyrTopMultiResultTable,
      public ::testing::WithParamInterface<ReadThenReplacedRow> {};

TEST_P(KyrTopMultiResultReadThenReplaced, ReadResult_StaysValidUntilTheTableEnds) {
  const ReadThenReplacedRow& row = GetParam();
  TestMultiResult* op = MakeOperator(0);
  int deaths[2] = {0, 0};  // the old journal, the replacement
  KyrBody* old = NewBody();
  KyrOrxJournalList* oldJournal = new CountedJournal(configuration_, &deaths[0]);
  op->AddResults(&old, &oldJournal, 1);
  KyrBody* readBody = nullptr;
  KyrOrxJournalList* readJournal = nullptr;
  switch (row.read) {
    case ResultRead::kNone:
      break;
    case ResultRead::kByNumber:
      readBody = op->GetNumBody(1);
      readJournal = op->GetNumReport(1);
      break;
    case ResultRead::kWithCurrentBody:
      op->BeginningResult();
      ASSERT_TRUE(op->NextResult());
      op->Ext()->GetResultAndJournal(readBody, readJournal);
      break;
  }
  const bool read = row.read != ResultRead::kNone;
  if (read) {
    ASSERT_EQ(readBody, old);
    ASSERT_EQ(readJournal, oldJournal);
  }
  const unsigned long references = old->GetImpl()->GetRefCount();  // the factory's and ours
  KyrBody* duplicate = NewBody();
  op->ReplaceResult(1, duplicate, new CountedJournal(configuration_, &deaths[1]));
  EXPECT_FALSE(InFactory(old));
  EXPECT_EQ(op->GetNumBody(1), duplicate);
  EXPECT_EQ(deaths[0], read ? 0 : 1) << "the old journal";
  // Without the factory's reference, the table's keeps a body read alive.
  EXPECT_EQ(old->GetImpl()->GetRefCount(), read ? references : references - 1);
  if (read) {
    EXPECT_EQ(readJournal->GetNumberOfChildren(), 0);
    EXPECT_EQ(readBody->GetNbDomains(), 0);
  }
  op->Release();
  EXPECT_EQ(deaths[0], 1);
  EXPECT_EQ(deaths[1], 1);
  EXPECT_EQ(old->GetImpl()->GetRefCount(), references - 1);  // ours only
}

INSTANTIATE_TEST_SUITE_P(
    Reads, KyrTopMultiResultReadThenReplaced,
    ::testing::Values(ReadThenReplacedRow{"NotRead", ResultRead::kNone},
                      ReadThenReplacedRow{"ByNumber", ResultRead::kByNumber},
                      ReadThenReplacedRow{"WithCurrentBody", ResultRead::kWithCurrentBody}),
    [](const ::testing::TestParamInfo<ReadThenReplacedRow>& info) {
      return std::string(info.param.name);
    });

// Results taken back from a plain delegate, in either mode.
class KyrTopMultiResultDelegate : public KyrTopMultiResultTable,
                                  public ::testing::WithParamInterface<bool> {};

TEST_P(KyrTopMultiResultDelegate, PlainDelegate_ResultJoinsTheTable) {
  const bool multi = GetParam();
  TestMultiResult* op = MakeOperator(multi ? 1 : 0, multi);
  PlainOperator* delegate = new PlainOperator(&factory_, KyrTopData(configuration_));
  op->EnableCellTracker(true);
  KyrOrxJournalList callerJournal(configuration_);
  op->Ext()->GetTopData().SetJournal(&callerJournal);
  EXPECT_EQ(op->TransferGenericSettingsToDelegateBeforeRun(delegate), 0);
  EXPECT_TRUE(delegate->IsCellTrackerEnable());
  // The delegate tracks cells through a copy of the journal, which it owns.
  KyrOrxJournalList* delegateComplete = delegate->GetJournalForCellTracker();
  ASSERT_NE(delegateComplete, nullptr);
  EXPECT_NE(delegateComplete, &callerJournal);
  op->Ext()->GetTopData().SetJournal(nullptr);
  op->EnableCellTracker(false);
  delegate->EnableCellTracker(false);
  KyrBody* body = NewBody();
  delegate->SetResult(body);
  KyrOrxJournalList* journal = new KyrOrxJournalList(configuration_);
  EXPECT_EQ(op->TransferResultDataFromDelegateAfterRun(delegate, journal), 0);
  EXPECT_EQ(journal, nullptr);  // the table owns it
  EXPECT_EQ(op->GetNumberOfResults(), multi ? 2 : 1);
  EXPECT_EQ(op->Ext()->GetNbResults(), multi ? 2 : 1);
  EXPECT_EQ(op->GetNumBody(op->GetNumberOfResults()), body);
  delegate->Release();
  op->Release();
}

// The delegate does this run's whole work: it reports over the whole of the bar this run
// reports to, whatever stretch of its own parent this run covers; without a bar it gets none.
TEST_P(KyrTopMultiResultDelegate, DelegateBeforeRun_ReportsOverTheWholeOfTheOperatorsBar) {
  TestMultiResult* op = MakeOperator(0, GetParam());
  KyrOrxProgressBar bar;
  for (KyrOrxProgressBar* given : {static_cast<KyrOrxProgressBar*>(nullptr), &bar}) {
    SCOPED_TRACE(given ? "with a bar" : "without a bar");
    PlainOperator* delegate = new PlainOperator(&factory_, KyrTopData(configuration_));
    op->Ext()->SetParentProgressBar(given, 20.0, 60.0);
    EXPECT_EQ(op->TransferGenericSettingsToDelegateBeforeRun(delegate), 0);
    KyrExtTopOperator* theirs = delegate->GetTopExtensible(false);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(theirs->GetProgressBar(), given);
    EXPECT_EQ(theirs->GetProgressStart(), 0.0);
    EXPECT_EQ(theirs->GetProgressEnd(), 100.0);
    delegate->Release();
  }
  op->Ext()->SetParentProgressBar(nullptr, 0.0, 100.0);
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(Modes, KyrTopMultiResultDelegate, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "MultiResult" : "MonoResult");
                         });

}  // namespace

namespace {

// The pairs "input tag -> output tag" of the cell-tracking image lines of a dump, in order.
std::vector<std::pair<int, int>> TrackedPairs(const std::string& text) {
  std::vector<std::pair<int, int>> pairs;
  const std::string key = "CELL_TRACKING_IMAGE: From Body (TAG ";
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
    int from = -1, to = -1;
    std::sscanf(text.c_str() + at + key.size(), "%d) To Body (TAG %d)", &from, &to);
    pairs.emplace_back(from, to);
  }
  return pairs;
}

int TagOf(KyrBody* body) { return body->GetImpl()->GetTag(); }

// The reference dump of a multi-result operator with its cell tracker on lists the recorded
// tracking from every input (those used as they are first, then those copied) to each of the
// operator's results in turn; a single-result operator to the reference body alone.
TEST_F(KyrTopMultiResultTable, DumpTopOutputWithCellTracker_TracksTheInputsToEveryResult) {
  ForgetOwedMembersMet();
  KyrExtOrxReplay replay;
  replay.SetKyrCellTrackingData(new KyrCellTrackingData());
  KyrExtOrxReplay::SetExtOrxReplay(&factory_, &replay);
  KyrBody* copied = NewBody();
  KyrBody* used = NewBody();
  KyrBody* recorded = NewBody();
  for (bool multi : {true, false}) {
    SCOPED_TRACE(multi ? "multi-result" : "single result");
    TestMultiResult* op = MakeOperator(multi ? 2 : 1, multi);
    op->EnableCellTracker(true);
    op->AddInputBody(copied, KyrTopCheckJournalType_CopyMode);
    op->AddInputBody(used, KyrTopCheckJournalType_NoCopyMode);
    auto* reference = new KyrTopCheckJournal(op, &factory_, KyrTopData(configuration_), recorded);
    KyrOrxOutput out;
    op->DumpTopOutput(reference, out);
    std::vector<std::pair<int, int>> expected;
    const std::vector<KyrBody*> outputs =
        multi ? std::vector<KyrBody*>{bodies_[bodies_.size() - 2], bodies_.back()}
              : std::vector<KyrBody*>{recorded};
    for (KyrBody* output : outputs) {
      for (KyrBody* input : {used, copied}) expected.emplace_back(TagOf(input), TagOf(output));
    }
    EXPECT_EQ(TrackedPairs(out.GetText()), expected) << out.GetText();
    delete reference;
    op->Release();
  }
  KyrExtOrxReplay::SetExtOrxReplay(&factory_, nullptr);
  replay.Close();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
