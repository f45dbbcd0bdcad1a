// The record of the fast-run context: written at its current version and read back, read at
// every older version (records written here field by field from their layout), read as
// reference values, read into a context that already has inputs, the names given to the
// bodies read, damaged counts, the bodies the record names, and the replay check of statuses
// and levels against the reference values.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrContextForFastRunExt.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxBodyAndCells.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopData.h"
#include "KyrUnicodeString.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

// Writes fast-run contexts to byte records and reads them back, checking the inputs, results,
// journals, statuses and levels that arrive. A shared fixture builds four cubes and a journal; its
// helpers produce bytes either from a filled context or from fields written by hand, and hand them
// to a fresh context. Records name bodies and cells by tag, and reading uses the factory that made
// them, so expectations compare pointers. Table-driven fixtures derive from the shared one and run
// one test body per row. The replay checks at the end need no record and set their contexts up
// through setters.
struct ReleaseContext {
  void operator()(KyrContextForFastRunExt* context) const { context->Release(); }
};
using ContextPtr = std::unique_ptr<KyrContextForFastRunExt, ReleaseContext>;

// Null gives 0, the value a record holds in place of a tag when there is no old result.
uint32_t TagOf(const KyrIOrxObject* object) {
  return object ? static_cast<uint32_t>(object->GetImpl()->GetTag()) : 0u;
}

// An unnamed body gives an empty string, so tests can compare names without handling null. The
// body itself must not be null.
std::string NameOf(KyrBody* body) {
  KyrVqBody* implementation = dynamic_cast<KyrVqBody*>(body->GetImpl());
  const KyrUnicodeString* text = implementation ? implementation->GetName() : nullptr;
  return text ? text->CastToCharPtr() : "";
}

std::string Text(const KyrString& text) { return text.CastToCharPtr(); }

// Four cube bodies of one factory: old input A, new input B, input C (old and new), result R.
class KyrContextForFastRunRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order a, b, c, r is what Index() counts on when it turns a body into a position in
    // solids_.
    for (auto* brep : {&a_, &b_, &c_, &r_}) solids_.push_back(brep->MakeClosedCube());
    journal_ = new KyrOrxJournalList(configuration_);
    // One journal item: face 0 of A became faces 0 and 1 of R. The old-version tests count on
    // exactly one child when they look at the journal read back.
    journal_->ReportUnspecModify(Faces(a_, {0}), Faces(r_, {0, 1}));
    // The report count is global to the hooks, so it restarts at zero for tests that expect an
    // exact number of null reports.
    KyrOrxnullHooks::Reset();
  }
  // The journal was built on the configuration and is deleted before the configuration is
  // released. Contexts that were given the journal are locals of the test body and are already
  // gone here.
  void TearDown() override {
    delete journal_;
    configuration_->Release();
  }
  // Positions in `indices` count from 0, as in solid.faces, while the list returned is read from 1
  // like the other lists here.
  KyrListPtrKyrIOrxObject Faces(const KyrTestBrep& brep, std::initializer_list<int> indices) {
    const KyrTestBrep::Solid& solid = solids_[Index(brep)];
    KyrListPtrKyrIOrxObject list;
    for (int i : indices) list.Append(solid.faces[static_cast<std::size_t>(i)]->GetInterface());
    return list;
  }
  // The cast is unchecked and holds because the object asked for is a face, which is a cell. `i`
  // counts from 0.
  KyrCell* Face(const KyrTestBrep& brep, int i) {
    return static_cast<KyrCell*>(
        KyrTestModel::Itf(solids_[Index(brep)].faces[static_cast<std::size_t>(i)]));
  }
  // Compares addresses, so it must be given a fixture member and not a copy; whatever is not a_,
  // b_ or c_ counts as r_.
  std::size_t Index(const KyrTestBrep& brep) const {
    return &brep == &a_ ? 0 : &brep == &b_ ? 1 : &brep == &c_ ? 2 : 3;
  }
  KyrBody* A() const { return a_.BodyItf(); }
  KyrBody* B() const { return b_.BodyItf(); }
  KyrBody* C() const { return c_.BodyItf(); }
  KyrBody* R() const { return r_.BodyItf(); }
  // The handle owns the creation reference, so the context is released even when a failed ASSERT
  // leaves the test early.
  static ContextPtr NewContext() { return ContextPtr(new KyrContextForFastRunExt()); }

  // A context with inputs (A with two followed faces, B) and (C, C), the old result R with one
  // followed face and the journal, status Possible with its sizes, smartification done.
  ContextPtr FilledContext() {
    ContextPtr context = NewContext();
    KyrListPtrKyrCell cells;
    cells.Append(Face(a_, 0));
    cells.Append(Face(a_, 1));
    KyrOrxBodyAndCells first(A(), cells);
    // The first argument is the old input with its followed cells, the second the new input of the
    // same pair.
    context->AddInput(first, B());
    // C stands on both sides of pair 2 and has no followed cells. That gives the tests a body with
    // the combined name and an input without a cell list.
    context->AddInput(C(), C());
    KyrListPtrKyrCell resultCells;
    resultCells.Append(Face(r_, 2));
    KyrOrxBodyAndCells result(R(), resultCells);
    // The journal remains the fixture's to delete.
    context->SetOldResult(result, journal_);
    context->SetStatus(KyrFastRunPossible);
    // With the old size of 8 set next, this gives a fast level of 7 / 8 = 87.5 percent. The 2
    // elements retrieved by smartification then bring the smart level to 7 + 2 = 9.
    context->SetFastJournalSize(7);
    context->SetOldJournalSize(8);
    context->SetSmartificationDone(2);
    return context;
  }
  // The record `written` writes.
  std::vector<uint8_t> RecordOf(KyrContextForFastRunExt& written) {
    KyrOrxStream out;
    // The stream has to be put in writing mode before the context writes its first field.
    out.GetImpl()->StartWriting();
    written.WriteInput(out, &factory_);
    return Bytes(out);
  }
  // Reads into `read` the record written in `out`, through in_, which keeps what the reading
  // leaves.
  void ReadBack(KyrOrxStream& out, KyrContextForFastRunExt& read) {
    StartReading(in_, Bytes(out));
    read.ReadInput(in_, &factory_);
  }
  // Reads `record` into `read`.
  void ReadRecord(KyrContextForFastRunExt& read, const std::vector<uint8_t>& record) {
    KyrOrxStream in;
    StartReading(in, record);
    read.ReadInput(in, &factory_);
  }
  // The field written after the record reads back as `next`, with no null report on the way.
  static void ExpectNextFieldAndNoReport(KyrOrxStream& in, int32_t next) {
    // If reading had taken one field too few or too many, this value would come from the wrong
    // bytes, so the check pins the exact end of the record.
    int32_t read = 0;
    in.ReadLong(read, "next field");
    EXPECT_EQ(read, next);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  }
  // The inputs of FilledContext read back: old (A, C), new (B, C).
  void ExpectFilledInputs(KyrContextForFastRunExt& read) const {
    // A failed ASSERT only leaves this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // to stop as well. The size check protects the indexing, which starts at 1.
    ASSERT_EQ(read.GetOldInputList().Size(), 2);
    EXPECT_EQ(read.GetOldInputList()[1], A());
    EXPECT_EQ(read.GetOldInputList()[2], C());
    ASSERT_EQ(read.GetNewInputList().Size(), 2);
    EXPECT_EQ(read.GetNewInputList()[1], B());
    EXPECT_EQ(read.GetNewInputList()[2], C());
  }
  static std::vector<uint8_t> Bytes(KyrOrxStream& stream) { return stream.GetImpl()->TakeBytes(); }
  static void StartReading(KyrOrxStream& stream, const std::vector<uint8_t>& bytes) {
    stream.GetImpl()->StartReading(bytes.data(), bytes.size());
  }

  // Declared before the four bodies because members are initialised in declaration order and each
  // body is constructed with this factory.
  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrTestBrep c_{factory_};
  KyrTestBrep r_{factory_};
  std::vector<KyrTestBrep::Solid> solids_;
  // An older level than the build's for the journals; the record compares with no level.
  KyrSoftwareConfiguration* configuration_ =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_Boolean_CellTrackerCorrectOutputs);
  KyrOrxJournalList* journal_ = nullptr;
  KyrOrxStream in_;
};

TEST_F(KyrContextForFastRunRecordTest, CurrentVersion_ReadBackWhole) {
  ContextPtr written = FilledContext();
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  written->WriteInput(out, &factory_);
  // A marker outside the record; reading it back afterwards shows that the context consumed its
  // own fields and nothing more.
  out.WriteLong(1234, "next field");
  ContextPtr read = NewContext();
  ReadBack(out, *read);
  ExpectNextFieldAndNoReport(in_, 1234);

  ASSERT_NO_FATAL_FAILURE(ExpectFilledInputs(*read));
  ASSERT_NE(read->GetOldInputFollowedCells(1), nullptr);
  EXPECT_EQ(read->GetOldInputFollowedCells(1)->Size(), 2);
  EXPECT_EQ((*read->GetOldInputFollowedCells(1))[2], Face(a_, 1));
  // Pair 2 was added without followed cells, and that absence survives the round trip as null
  // rather than as an empty list.
  EXPECT_EQ(read->GetOldInputFollowedCells(2), nullptr);
  EXPECT_EQ(read->GetOldResult(1), R());
  ASSERT_NE(read->GetOldOutputFollowedCells(), nullptr);
  EXPECT_EQ((*read->GetOldOutputFollowedCells())[1], Face(r_, 2));
  ASSERT_NE(read->GetOldJournal(1), nullptr);
  // The journal read is compared with the written one through their text dumps, which show the
  // same content when the items and faces match.
  KyrOrxOutput expected;
  written->GetOldJournal(1)->Dump(expected);
  KyrOrxOutput actual;
  read->GetOldJournal(1)->Dump(actual);
  EXPECT_EQ(actual.GetText(), expected.GetText());
  EXPECT_EQ(read->GetStatus(), KyrFastRunPossible);
  EXPECT_EQ(read->GetSmartificationStatus(), KyrSmartificationDone);
  // Levels read as current values are dropped; the context read is a replayed one.
  EXPECT_EQ(read->GetFastJournalSizeStoredForReplay(), -1);
  EXPECT_EQ(read->GetUnstreamedFromAReplayFile(), 1);
  EXPECT_EQ(read->GetIgnoreAttributeManagement(), 1);
  EXPECT_EQ(read->GetDoJournalCompletion(), 0);
  // Names: old input 1, new input 1, the body both old and new input 2, the old result.
  EXPECT_EQ(NameOf(A()), "OldInput.1");
  EXPECT_EQ(NameOf(B()), "NewInput.1");
  EXPECT_EQ(NameOf(C()), "Input.2");
  EXPECT_EQ(NameOf(R()), "OldResult");
}

TEST_F(KyrContextForFastRunRecordTest, ReferenceResult_ValuesGoToTheStoredForReplay) {
  ContextPtr written = FilledContext();
  const std::vector<uint8_t> record = RecordOf(*written);
  ContextPtr read = NewContext();
  // Must come before the reading, since the flag decides whether the values land in the current
  // fields or in those stored for replay.
  read->SetReadingReferenceResult(1);
  ReadRecord(*read, record);
  // The current status stays unset: a reference reading must not look like the outcome of a run.
  EXPECT_EQ(read->GetStatus(), KyrFastRunUnset);
  EXPECT_EQ(read->GetStatusStoredForReplay(), KyrFastRunPossible);
  EXPECT_EQ(read->GetSmartificationStatus(), KyrSmartificationUnset);
  EXPECT_EQ(read->GetSmartificationStatusStoredForReplay(), KyrSmartificationDone);
  EXPECT_EQ(read->GetFastJournalSizeStoredForReplay(), 7);
  // The record holds the computed percentage: fast journal 7 over old journal 8.
  EXPECT_DOUBLE_EQ(read->GetFastLevelPercentageStoredForReplay(), 87.5);
  // 7 fast journal elements plus the 2 retrieved by smartification.
  EXPECT_EQ(read->GetSmartLevelStoredForReplay(), 9);
}

TEST_F(KyrContextForFastRunRecordTest, WithoutOldResultNorPossibleStatus_ZeroTagsAndLevels) {
  // Sizes are set but no status is. This shows that it is the status, not the absence of sizes,
  // that makes the levels zero.
  ContextPtr written = NewContext();
  written->SetFastJournalSize(7);
  written->SetOldJournalSize(8);
  std::vector<KyrStreamFieldTrace> trace;
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  // The trace collects the label and the bytes of each field as it is written, so the layout
  // itself can be checked and not only what a reader makes of it.
  out.GetImpl()->SetFieldTrace(&trace);
  written->WriteInput(out, &factory_);
  out.GetImpl()->SetFieldTrace(nullptr);
  std::vector<std::string> labels;
  for (const KyrStreamFieldTrace& field : trace) labels.push_back(field.label);
  const std::vector<std::string> expected = {"iCtxVersion",
                                             "NbInternalContexts",
                                             "",
                                             "",
                                             "nbOldInputBodies",
                                             "NbLists",
                                             "nbNewInputBodies",
                                             "OldOutputBodyTag",
                                             "ListPresent",
                                             "",
                                             "",
                                             "",
                                             "",
                                             ""};
  // An ASSERT because the positions used below, 7 to 12, mean something only if these 14 fields
  // come in exactly this order.
  ASSERT_EQ(labels, expected);
  EXPECT_EQ(trace[7].bytes, (std::vector<uint8_t>{0, 0, 0, 0}));   // no old result
  EXPECT_EQ(trace[9].bytes, (std::vector<uint8_t>{0}));            // no journal
  EXPECT_EQ(trace[11].bytes, (std::vector<uint8_t>{0, 0, 0, 0}));  // status not Possible
  // Eight zero bytes are the double 0.0: the percentage is not written as 87.5 although 7 and 8
  // were set.
  EXPECT_EQ(trace[12].bytes, (std::vector<uint8_t>(8, 0)));

  ContextPtr read = NewContext();
  ReadBack(out, *read);
  EXPECT_EQ(read->GetOldResult(1), nullptr);
  EXPECT_EQ(read->GetOldJournal(1), nullptr);
}

TEST_F(KyrContextForFastRunRecordTest, ContextWithInputs_KeepsThemAndNamesNothing) {
  ContextPtr written = FilledContext();
  const std::vector<uint8_t> record = RecordOf(*written);
  ContextPtr read = NewContext();
  // The pair (R, A) occurs nowhere in the record, so replacing it or appending to it would show in
  // the checks below.
  read->AddInput(R(), A());
  ReadRecord(*read, record);
  ASSERT_EQ(read->GetOldInputList().Size(), 1);
  EXPECT_EQ(read->GetOldInputList()[1], R());
  EXPECT_EQ(read->GetNewInputList()[1], A());
  // Had the record's inputs been taken, B would be called NewInput.1 and C Input.2.
  EXPECT_EQ(NameOf(B()), "");
  EXPECT_EQ(NameOf(C()), "");
  EXPECT_EQ(read->GetOldResult(1), R());  // the old result was still missing
}

// The name sits on the body, which the record refers to only by tag. Reading puts the role in
// front of the existing name, and once only although C is both old and new input: "Pad" becomes
// "Input.2 - Pad".
TEST_F(KyrContextForFastRunRecordTest, BodyNamedBefore_NameKeptAfterThePrefix) {
  dynamic_cast<KyrVqBody*>(C()->GetImpl())->SetName(new KyrUnicodeString("Pad"));
  ContextPtr written = FilledContext();
  const std::vector<uint8_t> record = RecordOf(*written);
  ContextPtr read = NewContext();
  ReadRecord(*read, record);
  EXPECT_EQ(NameOf(C()), "Input.2 - Pad");
}

TEST_F(KyrContextForFastRunRecordTest, InternalContexts_WrittenAndReadPerResult) {
  ContextPtr written = NewContext();
  written->AddInput(A(), B());
  // The last argument is a result ID. Results 2 and 3 each get an internal context, while the
  // input pair stays with the main one.
  written->SetOldResult(R(), journal_, 2);
  written->SetOldResult(C(), nullptr, 3);
  KyrListPtrKyrIOrxObject bodies;
  int count = 0;
  written->WriteFastRunBodies(count, bodies);
  // A and B from the input pair plus the two results R and C make four bodies. The checks below
  // also fix the order: the new input comes first and result 2 third.
  EXPECT_EQ(count, 4);
  ASSERT_EQ(bodies.Size(), 4);
  EXPECT_EQ(bodies[1], static_cast<KyrIOrxObject*>(B()));
  EXPECT_EQ(bodies[3], static_cast<KyrIOrxObject*>(R()));

  const std::vector<uint8_t> record = RecordOf(*written);
  ContextPtr read = NewContext();
  ReadRecord(*read, record);
  // Only the two extra results count; the main context is not included.
  EXPECT_EQ(read->GetNbInternalContextForFastRun(), 2);
  EXPECT_EQ(read->GetOldResult(2), R());
  EXPECT_EQ(read->GetOldResult(3), C());
  ASSERT_NE(read->GetOldJournal(2), nullptr);
  // Result 3 was set without a journal, and the journal of result 2 must not leak into it.
  EXPECT_EQ(read->GetOldJournal(3), nullptr);
  EXPECT_EQ(read->GetOldInputList().Size(), 1);
}

// The record of each internal context is read the way the main context's is: as reference
// values while a reference result is read (its current statuses untouched), as current values
// otherwise.
struct InternalReadRow {
  // Becomes part of the generated test name, so it must be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  unsigned char reference;
  int status;          // current fast-run status of each internal context after reading
  int storedStatus;    // its status stored for replay
  int smartification;  // its current smartification status
  int storedSmartification;
};

// Lets GoogleTest print a row by name in failure messages. It is found by argument-dependent
// lookup, so it has to stay in the namespace of the row type.
void PrintTo(const InternalReadRow& row, std::ostream* os) { *os << row.name; }

class KyrContextForFastRunInternalRecords : public KyrContextForFastRunRecordTest,
                                            public ::testing::WithParamInterface<InternalReadRow> {
};

TEST_P(KyrContextForFastRunInternalRecords, ReadWithTheMainContextsFlag) {
  const InternalReadRow& row = GetParam();
  ContextPtr written = NewContext();
  written->SetOldResult(R(), journal_, 2);
  written->SetOldResult(C(), nullptr, 3);
  for (int resultID : {2, 3}) {
    KyrContextForFastRunExt* internal = written->GetInternalContextForFastRunExt(resultID);
    ASSERT_NE(internal, nullptr);
    // Neither this status nor the smartification status is the unset one, so a value put in the
    // wrong place cannot pass for an untouched field.
    internal->SetStatus(KyrFastRunImpossible);
    internal->SetSmartificationDone(1);
    // Fetching an internal context hands the caller a reference, which is given back after use.
    internal->Release();
  }
  const std::vector<uint8_t> record = RecordOf(*written);

  ContextPtr read = NewContext();
  // Set on the main context only; the loop below shows that the internal contexts are read under
  // the same flag.
  read->SetReadingReferenceResult(row.reference);
  ReadRecord(*read, record);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  ASSERT_EQ(read->GetNbInternalContextForFastRun(), 2);
  for (int resultID : {2, 3}) {
    KyrContextForFastRunExt* internal = read->GetInternalContextForFastRunExt(resultID);
    ASSERT_NE(internal, nullptr) << resultID;
    EXPECT_EQ(internal->GetStatus(), row.status) << resultID;
    EXPECT_EQ(internal->GetStatusStoredForReplay(), row.storedStatus) << resultID;
    EXPECT_EQ(internal->GetSmartificationStatus(), row.smartification) << resultID;
    EXPECT_EQ(internal->GetSmartificationStatusStoredForReplay(), row.storedSmartification)
        << resultID;
    internal->Release();
  }
  EXPECT_EQ(read->GetOldResult(2), R());
}

// Both rows read the same record and mirror each other: what lands in the current values in one
// row lands in the stored ones in the other, and the side not read stays unset.
const InternalReadRow kInternalReadRows[] = {
    {"Reference", 1, KyrFastRunUnset, KyrFastRunImpossible, KyrSmartificationUnset,
     KyrSmartificationDone},
    {"Current", 0, KyrFastRunImpossible, KyrFastRunUnset, KyrSmartificationDone,
     KyrSmartificationUnset},
};

INSTANTIATE_TEST_SUITE_P(Flags, KyrContextForFastRunInternalRecords,
                         ::testing::ValuesIn(kInternalReadRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Older versions, written here field by field. Each record names inputs (A, B) and (C, C), the
// old result R with the test journal, status Possible, smartification Done where the version
// records it, fast journal size 7 and 12.5 percent, smart level 9.
void WriteJournalRecord(KyrOrxStream& out, KyrGeoFactory& factory, KyrOrxJournalList* journal) {
  // A null journal is allowed. The top data then has no configuration either but is still
  // streamed, so the journal part of the record is not skipped.
  KyrTopData data(journal ? journal->GetConfiguration() : nullptr, journal);
  data.Stream(&factory, out);
}

struct Version {
  // Numbers 1 to 9, the layouts Record() can write.
  short version;
  bool readsSmartification;  // the version records the smartification status
  // Covers both the fast journal size and the percentage, which are written together.
  bool readsFastLevel;
  bool readsSmartLevel;
};

void PrintTo(const Version& v, std::ostream* os) { *os << "V" << v.version; }

class KyrContextForFastRunOldVersions : public KyrContextForFastRunRecordTest,
                                        public ::testing::WithParamInterface<Version> {
 protected:
  // Writes the layout of one version, for 1 to 9. For version 2 the fields are: version, status,
  // the count 2 and the tags A, B, C, C, then R, the journal, 7 and 12.5. The marker 4321 follows
  // outside the record.
  std::vector<uint8_t> Record(short version) {
    KyrOrxStream out;
    out.GetImpl()->StartWriting();
    out.WriteShort(version, "iCtxVersion");
    // Zero internal contexts means that the main context's own fields follow.
    if (version >= 7) out.WriteShort(0, "NbInternalContexts");
    // The fast-run status, where 1 is Possible and 0 Impossible.
    out.WriteShort(1, "");
    // The smartification status of the whole context. Version 6 is left out because it keeps one
    // status per result, further down.
    if (version == 5 || version >= 7) out.WriteShort(1, "");
    // Up to version 2 there is a single count of pairs, and each pair gives its old and then its
    // new tag: count 2 is followed by four tags.
    if (version <= 2) {
      out.WriteLong(2, "nbInputBodies");
      for (KyrBody* body : {A(), B(), C(), C()}) out.WriteULong(TagOf(body), "");
    } else {
      // From version 3 on, old and new inputs are separate lists, each with its own count, here
      // (A, C) and (B, C).
      out.WriteLong(2, "nbOldInputBodies");
      out.WriteULong(TagOf(A()), "OldInputBodyTag");
      out.WriteULong(TagOf(C()), "OldInputBodyTag");
      out.WriteLong(2, "nbNewInputBodies");
      out.WriteULong(TagOf(B()), "NewInputBodyTag");
      out.WriteULong(TagOf(C()), "NewInputBodyTag");
    }
    // Version 6 alone lists its results, each with an ID. With one result of ID 1 the reader ends
    // up with the same old result as for the other versions.
    if (version == 6) out.WriteULong(1, "Number of results");
    if (version == 6) out.WriteULong(1, "ResultID");
    out.WriteULong(TagOf(R()), "OldOutputBodyTag");
    // From version 9 on, a flag ahead of the journal tells whether there is one.
    if (version >= 9) out.WriteBoolean(true, "");
    WriteJournalRecord(out, factory_, journal_);
    // The smartification status and smart level of this result, which belong inside the per-result
    // part and so come before the fast level.
    if (version == 6) {
      out.WriteShort(1, "");
      out.WriteLong(9, "");
    }
    if (version >= 2) {
      out.WriteLong(7, "");
      out.WriteDouble(12.5, "");
    }
    // The smart level comes last, from version 4 on; version 6 has already written it with its
    // result.
    if (version >= 4 && version != 6) out.WriteLong(9, "");
    out.WriteLong(4321, "next field");
    return Bytes(out);
  }
};

TEST_P(KyrContextForFastRunOldVersions, Read_InputsResultStatusesAndLevels) {
  const Version& v = GetParam();
  const std::vector<uint8_t> bytes = Record(v.version);
  // The same bytes are read twice, each time by a fresh stream and a fresh context, so the second
  // reading cannot profit from the first.
  for (unsigned char reference : {0, 1}) {
    KyrOrxStream in;
    StartReading(in, bytes);
    ContextPtr read = NewContext();
    read->SetReadingReferenceResult(reference);
    read->ReadInput(in, &factory_);
    ExpectNextFieldAndNoReport(in, 4321);
    ASSERT_NO_FATAL_FAILURE(ExpectFilledInputs(*read));
    EXPECT_EQ(read->GetOldResult(1), R());
    ASSERT_NE(read->GetOldJournal(1), nullptr);
    EXPECT_EQ(read->GetOldJournal(1)->GetNumberOfChildren(), 1);
    // 1 is Done; -1 is the unset value, which remains when the version has no such field.
    const int smartification = v.readsSmartification ? 1 : -1;
    if (reference) {
      EXPECT_EQ(read->GetStatusStoredForReplay(), 1);
      EXPECT_EQ(read->GetSmartificationStatusStoredForReplay(), smartification);
      EXPECT_EQ(read->GetFastJournalSizeStoredForReplay(), v.readsFastLevel ? 7 : -1);
      EXPECT_DOUBLE_EQ(read->GetFastLevelPercentageStoredForReplay(),
                       v.readsFastLevel ? 12.5 : -1.0);
      EXPECT_EQ(read->GetSmartLevelStoredForReplay(), v.readsSmartLevel ? 9 : -1);
    } else {
      EXPECT_EQ(read->GetStatus(), KyrFastRunPossible);
      EXPECT_EQ(read->GetSmartificationStatus(), smartification);
      // In a current reading the smart level is consumed, as the marker check shows, but not kept.
      EXPECT_EQ(read->GetSmartLevelStoredForReplay(), -1);
    }
  }
}

// The flags must agree with the conditions in Record(): smartification from version 5, fast level
// from 2, smart level from 4. Version 6 sets all three although it stores two of them per result.
const Version kVersions[] = {
    {1, false, false, false}, {2, false, true, false}, {3, false, true, false},
    {4, false, true, true},   {5, true, true, true},   {6, true, true, true},
    {7, true, true, true},    {8, true, true, true},   {9, true, true, true},
};

INSTANTIATE_TEST_SUITE_P(Versions, KyrContextForFastRunOldVersions, ::testing::ValuesIn(kVersions),
                         [](const auto& info) { return "V" + std::to_string(info.param.version); });

TEST_F(KyrContextForFastRunRecordTest, Version1PairAlreadyThere_NotAddedAgain) {
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  out.WriteShort(1, "iCtxVersion");
  out.WriteShort(0, "");
  out.WriteLong(2, "nbInputBodies");
  for (KyrBody* body : {A(), B(), C(), C()}) out.WriteULong(TagOf(body), "");
  // Tag 0 stands for no old result.
  out.WriteULong(0, "OldOutputBodyTag");
  WriteJournalRecord(out, factory_, nullptr);
  ContextPtr read = NewContext();
  read->AddInput(A(), B());  // the first pair is there already
  ReadBack(out, *read);
  // The pair (A, B) is recognised and (C, C) appended, giving 2 pairs and not 3. This differs from
  // the current version, where a context that has inputs takes none from the record.
  ASSERT_EQ(read->GetOldInputList().Size(), 2);
  EXPECT_EQ(read->GetOldInputList()[2], C());
  EXPECT_EQ(read->GetStatus(), KyrFastRunImpossible);
}

// When the count of internal contexts is not zero, no fields of the main context follow. Each
// internal context gives its result ID and then a whole record of its own, with its own version
// and a zero count of internal contexts.
TEST_F(KyrContextForFastRunRecordTest, Version7WithInternalContexts_OnlyTheirRecords) {
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  out.WriteShort(7, "iCtxVersion");
  out.WriteShort(2, "NbInternalContexts");
  for (int32_t resultID : {2, 3}) {
    out.WriteLong(resultID, "ResultID");
    out.WriteShort(7, "iCtxVersion");
    out.WriteShort(0, "NbInternalContexts");
    // Status Possible, then smartification Impossible: the two values checked at the end on the
    // first internal context.
    out.WriteShort(1, "");
    out.WriteShort(0, "");
    out.WriteLong(0, "nbOldInputBodies");
    out.WriteLong(0, "nbNewInputBodies");
    out.WriteULong(TagOf(resultID == 2 ? R() : C()), "OldOutputBodyTag");
    WriteJournalRecord(out, factory_, resultID == 2 ? journal_ : nullptr);
    out.WriteLong(3, "");
    out.WriteDouble(50.0, "");
    out.WriteLong(4, "");
  }
  ContextPtr read = NewContext();
  ReadBack(out, *read);
  // With no marker after the record, an empty stream is the proof that both internal records were
  // read to their end.
  EXPECT_EQ(in_.GetNumberOfBytesToRead(), 0u);
  ASSERT_EQ(read->GetNbInternalContextForFastRun(), 2);
  EXPECT_EQ(read->GetOldResult(2), R());
  EXPECT_EQ(read->GetOldResult(3), C());
  EXPECT_NE(read->GetOldJournal(2), nullptr);
  // The record had no status for the main context, and those of the internal ones are not copied
  // up to it.
  EXPECT_EQ(read->GetStatus(), KyrFastRunUnset);
  int resultID = 0;
  // This overload takes a position counted from 1 and returns the result ID through its second
  // argument: position 1 holds result 2.
  KyrContextForFastRunExt* second = read->GetInternalContextForFastRunExt(1, resultID);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(resultID, 2);
  EXPECT_EQ(second->GetStatus(), KyrFastRunPossible);
  EXPECT_EQ(second->GetSmartificationStatus(), KyrSmartificationImpossible);
  second->Release();
}

TEST_F(KyrContextForFastRunRecordTest, Version6SeveralResults_FirstSmartificationCounts) {
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  out.WriteShort(6, "iCtxVersion");
  out.WriteShort(0, "");
  out.WriteLong(0, "nbOldInputBodies");
  out.WriteLong(0, "nbNewInputBodies");
  out.WriteULong(2, "Number of results");
  // One row per result. The statuses and levels differ between the rows so that the check can tell
  // whose values were kept.
  const struct {
    uint32_t id;
    KyrBody* body;
    short smartification;
    int32_t level;
  } results[] = {{2, R(), 1, 11}, {3, C(), 0, 12}};
  for (const auto& result : results) {
    out.WriteULong(result.id, "ResultID");
    out.WriteULong(TagOf(result.body), "OldOutputBodyTag");
    WriteJournalRecord(out, factory_, nullptr);
    out.WriteShort(result.smartification, "");
    out.WriteLong(result.level, "");
  }
  // The fast journal size and percentage are written once, after all the results.
  out.WriteLong(0, "");
  out.WriteDouble(0.0, "");
  ContextPtr read = NewContext();
  read->SetReadingReferenceResult(1);
  ReadBack(out, *read);
  // Status Done and level 11 come from result 2, the first one; the Impossible and 12 of result 3
  // do not overwrite them, though its body is still kept.
  EXPECT_EQ(read->GetSmartificationStatusStoredForReplay(), KyrSmartificationDone);
  EXPECT_EQ(read->GetSmartLevelStoredForReplay(), 11);
  EXPECT_EQ(read->GetOldResult(2), R());
  EXPECT_EQ(read->GetOldResult(3), C());
}

TEST_F(KyrContextForFastRunRecordTest, VersionOutOfRange_NullReport) {
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  // Version 0 lies below the first one, 1.
  out.WriteShort(0, "iCtxVersion");
  out.WriteShort(1, "");
  ContextPtr read = NewContext();
  ReadBack(out, *read);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  // The report does not stop the reading: the short after the version is still taken as the
  // status, 1 for Possible.
  EXPECT_EQ(read->GetStatus(), KyrFastRunPossible);
}

TEST_F(KyrContextForFastRunRecordTest, NegativeInternalContextCount_ReportedAndReadAsNone) {
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  out.WriteShort(8, "iCtxVersion");
  out.WriteShort(-1, "NbInternalContexts");
  out.WriteShort(0, "");
  out.WriteShort(0, "");
  out.WriteLong(0, "nbOldInputBodies");
  out.WriteLong(0, "nbNewInputBodies");
  out.WriteULong(TagOf(R()), "OldOutputBodyTag");
  WriteJournalRecord(out, factory_, nullptr);
  out.WriteLong(0, "");
  out.WriteDouble(0.0, "");
  out.WriteLong(-1, "");
  ContextPtr read = NewContext();
  // The message goes to the standard output object, which is redirected to a string so that the
  // test can search it.
  KyrOrxOutput::RedirectStandardToStrings(true);
  ReadBack(out, *read);
  // Copied into a local string before the redirection ends. The switch is static and would
  // otherwise stay on for later tests.
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_NE(trace.find("Error in KyrContextForFastRunExt::ReadInput: NbInternalContexts < 0."),
            std::string::npos);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(read->GetNbInternalContextForFastRun(), 0);
  // With the count taken as zero, the rest is read as the main context's own fields, so R and the
  // status 0, Impossible, still arrive.
  EXPECT_EQ(read->GetOldResult(1), R());
  EXPECT_EQ(read->GetStatus(), KyrFastRunImpossible);
}

TEST_F(KyrContextForFastRunRecordTest, Version6ResultsBeyondBytes_CountOutOfRange) {
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  out.WriteShort(6, "iCtxVersion");
  out.WriteShort(0, "");
  out.WriteLong(0, "nbOldInputBodies");
  out.WriteLong(0, "nbNewInputBodies");
  // 100000 results are announced but a single ID follows, so the count cannot be met by the bytes
  // left.
  out.WriteULong(100000, "Number of results");
  out.WriteULong(2, "ResultID");
  ContextPtr read = NewContext();
  try {
    ReadBack(out, *read);
    // Reached only when nothing was thrown; without it a reader that accepts the count would pass
    // unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const KyrOrxStreamError& error) {
    EXPECT_EQ(error.GetNumber(), KyrOrxStreamError::kCountOutOfRange);
  }
  // The count is refused before a context is created for the first result.
  EXPECT_EQ(read->GetNbInternalContextForFastRun(), 0);
}

// Damaged records: a count beyond the bytes left (or negative) is a stream error before
// anything is sized by it.
struct DamagedRecord {
  const char* name;
  short version;
  // For version 1 this is the count of pairs, for the later layout the count of old inputs.
  int32_t nbOld;
  // This count and the next are written for version 10 only; version 1 rows leave them at 0.
  int32_t nbLists;
  int32_t nbCells;
  // Written from version 7 on and ignored below.
  short nbInternal;
};

void PrintTo(const DamagedRecord& record, std::ostream* os) { *os << record.name; }

class KyrContextForFastRunDamagedRecords : public KyrContextForFastRunRecordTest,
                                           public ::testing::WithParamInterface<DamagedRecord> {};

// The record stops shortly after the counts under test, because reading must fail there. What
// follows a count is kept short so that a large one exceeds the bytes left.
TEST_P(KyrContextForFastRunDamagedRecords, Read_CountOutOfRange) {
  const DamagedRecord& record = GetParam();
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  out.WriteShort(record.version, "iCtxVersion");
  if (record.version >= 7) out.WriteShort(record.nbInternal, "NbInternalContexts");
  out.WriteShort(1, "");
  if (record.version == 5 || record.version >= 7) out.WriteShort(1, "");
  out.WriteLong(record.nbOld, record.version <= 2 ? "nbInputBodies" : "nbOldInputBodies");
  // Two valid tags. For the rows with 2 old inputs they let the reading get past the input list to
  // the cell counts.
  out.WriteULong(TagOf(A()), "");
  out.WriteULong(TagOf(A()), "");
  if (record.version == 10) {
    out.WriteLong(record.nbLists, "NbLists");
    out.WriteBoolean(true, "ListPresent");
    out.WriteLong(record.nbCells, "NbCells");
    out.WriteULong(TagOf(Face(a_, 0)), "CurrentCellTag");
  }
  ContextPtr read = NewContext();
  try {
    ReadBack(out, *read);
    ADD_FAILURE() << "no error";
  } catch (const KyrOrxStreamError& error) {
    EXPECT_EQ(error.GetNumber(), KyrOrxStreamError::kCountOutOfRange);
  }
  // Holds even where both tags were read without error: in CellsBeyondBytes the failure comes
  // later, at the cell count, and still no input has been added.
  EXPECT_EQ(read->GetOldInputList().Size(), 0);
}

// Each row damages one count and keeps the ones before it plausible, so that the reading gets as
// far as the damaged one. Take CellsBeyondBytes: 2 inputs and 1 list are accepted, then 70000000
// cells are refused with one tag left.
const DamagedRecord kDamagedRecords[] = {
    {"OldInputsBeyondBytes", 10, 1000000, 1, 1, 0},
    {"NegativeOldInputs", 10, -1, 1, 1, 0},
    {"CellListsBeyondBytes", 10, 2, 500000, 1, 0},
    {"CellsBeyondBytes", 10, 2, 1, 70000000, 0},
    {"NegativeCells", 10, 2, 1, -2, 0},
    {"PairsBeyondBytes", 1, 300000, 0, 0, 0},
    {"InternalContextsBeyondBytes", 10, 2, 1, 1, 30000},
};

INSTANTIATE_TEST_SUITE_P(Counts, KyrContextForFastRunDamagedRecords,
                         ::testing::ValuesIn(kDamagedRecords),
                         [](const auto& info) { return std::string(info.param.name); });

// Replay check of statuses and levels against the reference values.
struct ReplayCase {
  const char* name;
  KyrFastRunStatus status;
  // Same coding as in the record: 1 Possible, 0 Impossible.
  int referenceStatus;
  int fastSize, oldSize;  // the replayed run's journal sizes
  int referenceFastSize;
  double referencePercentage;
  int smartification;  // -1 unset, 0 impossible, 1 done
  int referenceSmartification;
  int retrieved;  // old journal elements retrieved by smartification
  int referenceSmartLevel;
  // The expected summary without the "Ctx: " prefix, which the test adds itself.
  const char* text;
  // 1 when nothing got worse than the reference, 0 otherwise.
  unsigned char answer;
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

// Needs no bodies, factory or journal, so it does not derive from the record fixture.
class KyrContextForFastRunReplayCheck : public ::testing::TestWithParam<ReplayCase> {};

// Gives a context both the values of a replayed run and the reference ones, without any stream.
// The parameterized check and the death test share it.
ContextPtr ReplayedContext(const ReplayCase& c) {
  ContextPtr context(new KyrContextForFastRunExt());
  context->SetStatus(c.status);
  context->SetStatusStoredForReplay(c.referenceStatus);
  context->SetFastJournalSize(c.fastSize);
  context->SetOldJournalSize(c.oldSize);
  context->SetFastJournalSizeStoredForReplay(c.referenceFastSize);
  context->SetFastLevelPercentageStoredForReplay(c.referencePercentage);
  if (c.smartification == 1) context->SetSmartificationDone(c.retrieved);
  if (c.smartification == 0) context->SetSmartificationStatusImpossible("no");
  // SetSmartificationDone already took the count of retrieved elements; in the other states it has
  // to be set separately.
  if (c.smartification != 1) context->SetNbOldJournalElementsRetrievedBySmartification(c.retrieved);
  context->SetSmartificationStatusStoredForReplay(
      static_cast<KyrSmartificationStatus>(c.referenceSmartification));
  context->SetSmartLevelStoredForReplay(c.referenceSmartLevel);
  return context;
}

TEST_P(KyrContextForFastRunReplayCheck, Summary_AndWhetherNothingGotWorse) {
  const ReplayCase& c = GetParam();
  ContextPtr context = ReplayedContext(c);
  KyrOrxOutput output;
  // Starting from a non-empty text shows that the summary is appended and does not replace what
  // the caller had.
  KyrString text("Ctx: ");
  EXPECT_EQ(context->CheckStatusForReplay(output, text), c.answer);
  EXPECT_EQ(Text(text), std::string("Ctx: ") + c.text);
}

// A "(ref ...)" appears where a value differs from its reference. With sizes 5 and 8 the
// percentage is 62.50 against 75.00 and the smart level 5 + 2 = 7 against 8, so the answer is 0. 2
// of 3 is 66.666..., cut to 66.66 and not rounded to 66.67, and equals its reference. Sizes and
// percentage are shown only for status Possible. Without a fast journal the smart level is the
// retrieved count alone, 3 in the gained case. Unset against Impossible counts as worse.
const ReplayCase kReplayCases[] = {
    {"SameAsReference", KyrFastRunPossible, 1, 6, 8, 6, 75.0, 1, 1, 2, 8,
     "FastRunPossible | FastJournal size : 6 | Fast/Old : 75.00% | SmartifDone | SmartLevel : 8",
     1},
    {"LargerFastJournal_Accepted", KyrFastRunPossible, 1, 7, 8, 6, 75.0, 1, 1, 2, 8,
     "FastRunPossible | FastJournal size : 7 (ref 6) | Fast/Old : 87.50% (ref 75.00%) | "
     "SmartifDone | SmartLevel : 9 (ref 8)",
     1},
    {"SmallerFastJournal_Worse", KyrFastRunPossible, 1, 5, 8, 6, 75.0, 1, 1, 2, 8,
     "FastRunPossible | FastJournal size : 5 (ref 6) | Fast/Old : 62.50% (ref 75.00%) | "
     "SmartifDone | SmartLevel : 7 (ref 8)",
     0},
    {"PercentageCutNotRounded", KyrFastRunPossible, 1, 2, 3, 2, 66.666, 1, 1, 0, 2,
     "FastRunPossible | FastJournal size : 2 | Fast/Old : 66.66% | SmartifDone | SmartLevel : 2",
     1},
    {"StatusLost", KyrFastRunImpossible, 1, -1, -1, 6, 75.0, -1, -1, -1, -1,
     "FastRunImpossible (ref Possible) | SmartifUnset", 0},
    {"StatusUnsetAgainstImpossible", KyrFastRunUnset, 0, -1, -1, -1, -1.0, 0, 0, -1, -1,
     "FastRunUnset (ref Impossible) | SmartifImpossible", 0},
    {"SmartificationGainedFromUnset_Accepted", KyrFastRunImpossible, 0, -1, -1, -1, -1.0, 1, -1, 3,
     -1, "FastRunImpossible | SmartifDone (ref Unset) | SmartLevel : 3", 1},
    {"SmartificationLost_Worse", KyrFastRunImpossible, 0, -1, -1, -1, -1.0, 0, 1, -1, 3,
     "FastRunImpossible | SmartifImpossible (ref Done) | SmartLevel : -1 (ref 3)", 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, KyrContextForFastRunReplayCheck, ::testing::ValuesIn(kReplayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With "KOifImprouvement" in the fast-run traces an improvement is a difference too. The switch
// is read once per process: the check runs in a process of its own.
TEST(KyrContextForFastRunReplayCheckDeathTest, KoIfImprovement_ImprovementIsADifference) {
  // This style starts the test program anew for the child, so the switch has not been read there
  // yet. A plain fork would inherit a value read by earlier tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The variable is set before the first check in the child. Row 1 of the table,
  // LargerFastJournal_Accepted, answers 1 without the switch; with it the answer must be 0, which
  // the child reports as exit code 3. Any other answer exits with 4 and fails. Moving that row in
  // the table would change what is tested here.
  EXPECT_EXIT(
      {
        setenv("FastRun_Topo_Traces", "X,KOifImprouvement", 1);
        const ReplayCase larger = kReplayCases[1];
        ContextPtr context = ReplayedContext(larger);
        KyrOrxOutput output;
        KyrString text;
        std::exit(context->CheckStatusForReplay(output, text) == 0 ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
