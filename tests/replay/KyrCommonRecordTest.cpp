/*
 * Checks the common record of a topological operator by writing it, reading it back and comparing
 * what comes out. Records come from the fixture's operator, or from WriteSpec, which lays them
 * down field by field so that older versions, early ends and false counts can be made. Copies keep
 * the tag of their original, so objects are compared by tag across factories, and by pointer where
 * two parts of one read must share a copy. Settings such as the tracker flag, warning mode or VoB
 * tool arrive in the replay attached to the stream.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "operators/KyrTestOperator.h"
#include "KyrBody.h"
#include "KyrContextForFastRunExt.h"
#include "KyrDRepBehavior.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrGMTopErrorInfo.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricalServicesToTopologicalExtensions.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxDebug.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxObject.h"
#include "KyrOrxScaleValue.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxVoBTool.h"
#include "KyrOrxnull.h"
#include "KyrRecordFields.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopOperatorRecordFormat.h"
#include "KyrVoBRecord.h"
#include "KyrVqFace.h"

namespace {

// Gives 0 for a null object and for one without implementation, so two absent objects compare
// equal; tests that need a real object check the pointer first.
int TagOf(const KyrIOrxObject* object) {
  return object && object->GetBoundImplementation() ? object->GetBoundImplementation()->GetTag()
                                                    : 0;
}

// Keeps the order of the list, so comparing two results also checks the order in which the reader
// hands objects on.
std::vector<int> TagsOf(const KyrListPtrKyrIOrxObject& objects) {
  std::vector<int> tags;
  for (const KyrIOrxObject* object : objects) tags.push_back(TagOf(object));
  return tags;
}

// What a read of a common record gave.
struct ReadBack {
  KyrTopData data;
  KyrBodyFreezeMode mode = KyrBodyFreezeMode_Off;
  KyrListPtrKyrIOrxObject copied, notCopied, neutral;
  // A marker that is never dereferenced: a test expecting null proves that the reader cleared the
  // output and did not just leave it alone.
  KyrBody* output = reinterpret_cast<KyrBody*>(0x1);
  // The journal read with the record belongs to this object, so a test must not delete it.
  // Deleting a null journal does nothing.
  ~ReadBack() { delete data.GetJournal(); }
};

// The writer of the common record at any version the reader accepts, field by field from the
// record's table, so that records of the older versions can be made. `cutAfter` ends the record
// after that field (its header and block closed as a writer that stops there would).
struct RecordSpec {
  // 12 is the newest version the reader accepts; 0 and 13 are used below as damaged values.
  short version = 12;
  // 0 stands for no output, 1 for an output alone, and 1 + 2n for an output with n further
  // results.
  int32_t output = 0;      // field 3
  // By index: bodies to copy, others to copy, bodies used as they are, others used as they are,
  // neutral objects, old fast-run bodies, error bodies.
  int32_t counts[7] = {};  // fields 4 to 10
  // In record order: the output first when there is one, then the ranges in the order of the
  // counts. WriteSpec does not check the list against the counts, which is what the damage tests
  // rely on.
  std::vector<KyrIOrxObject*> objects;
  short freeze = 1;
  // Promises a fast-run context. A reader that was given none reports it and leaves the later
  // fields unread.
  bool context = false;
  bool tracker = false;
  int32_t agents = 0;
  bool vobTool = false;
  KyrOrxVoBTool tool;
  int32_t vobResults = 0;
  bool failsafe = false;
  // Borrowed for the time of WriteSpec, and may be null; the field is still streamed from version
  // 9 on.
  const KyrPGMDRepBehavior* behaviour = nullptr;  // the declarative behaviour of the record
  // 2 is the recorded form of mode 702 and ends the record after this field; with 1 or 3 the
  // diagnoses follow.
  short warning = 2;
  // One diagnosis entry per count: its text length (that many letters are written, at most 4)
  // and its number of location bodies (a list of one body is written when not 0).
  int32_t diagnoses = 0;
  int32_t textLength = 4;
  int32_t locations = 0;
  // The last field is 24, so 99 cuts nothing.
  int cutAfter = 99;
};

// The order of the writes is the format itself, and each field is guarded by its version and by
// the cut. The values are written unchecked, so a false count or length reaches the reader as it
// stands.
std::vector<uint8_t> WriteSpec(const RecordSpec& spec, KyrGeoFactory* factory) {
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  KyrOrxStreamImpl* impl = out.GetImpl();
  const short v = spec.version;
  out.OpenWriteStreamHeader(1);
  // True for fields up to the cut. Later fields are skipped one by one, not by returning, so the
  // closing calls at the end still run.
  auto until = [&](int field) { return field <= spec.cutAfter; };
  if (until(1)) out.WriteShort(v, "iVersion");
  if (until(2)) out.WriteBoolean(true, "SpecifiedInOut");
  // Opened even when the cut comes before any field, because the factory block is closed
  // unconditionally below.
  impl->OpenFactoryForWrite(factory, 1);
  if (until(3)) out.WriteLong(spec.output, "OutputBody");
  // Fields 4 to 7 exist in each version. The three counts after them came with versions 2, 3 and
  // 12, so a version 2 record holds counts[4] but neither counts[5] nor counts[6].
  for (int i = 0; i < 4 && until(4 + i); ++i) out.WriteLong(spec.counts[i], "");
  if (v > 1 && until(8)) out.WriteLong(spec.counts[4], "InputNeutral");
  if (v > 2 && until(9)) out.WriteLong(spec.counts[5], "FastRunOldBodies");
  if (v > 11 && until(10)) out.WriteLong(spec.counts[6], "OutputErrors");
  // The number of objects and their list are two fields: a cut after 11 leaves a count whose list
  // never comes.
  if (until(11)) out.WriteLong(static_cast<int32_t>(spec.objects.size()), "NbGeometry");
  // No list is written for zero objects; the count of 0 alone tells so.
  if (until(12) && !spec.objects.empty()) {
    KyrListPtrKyrIOrxObject list;
    for (KyrIOrxObject* object : spec.objects) list.Append(object);
    impl->WriteListOfLinkedObjects(list, "AllObjects", 0);
  }
  if (until(13)) {
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrTopData(configuration).Stream(factory, out);
    // Gives up the creation reference once the temporary data object has been streamed.
    configuration->Release();
  }
  if (until(14)) out.WriteShort(spec.freeze, "FreezeMode");
  if (v > 2 && until(15)) out.WriteBoolean(spec.context, "");
  if (until(16)) out.WriteBoolean(spec.tracker, "");
  // This second flag exists only behind a tracker flag that is true; writing it otherwise would
  // shift all the fields after it.
  if (spec.tracker && until(17)) out.WriteBoolean(false, "");
  if (until(18)) out.WriteLong(spec.agents, "UserAddedAgents");
  if (v >= 7 && until(19)) {
    out.WriteBoolean(spec.vobTool, "");
    // The tool and its result count follow only a true flag, so a damage of vobResults has no
    // effect unless vobTool is set as well.
    if (spec.vobTool) {
      WriteVoBTool(spec.tool, &out);
      out.WriteLong(spec.vobResults, "");
    }
  }
  if (v >= 10 && until(20)) out.WriteBoolean(spec.failsafe, "FailsafeMode");
  if (v >= 9 && until(21)) KyrDRepBehavior::Stream(spec.behaviour, out);
  if (v >= 11 && until(22)) {
    out.WriteShort(spec.warning, "WarningMode");
    if (spec.warning == 3 && until(23)) out.WriteLong(1, "AdvancedModeIntValue");
    // Anything but 2 writes the diagnoses, even the unknown value 0, which the reader takes for
    // off; it then leaves them unread.
    if (spec.warning != 2 && until(24)) {
      out.WriteLong(spec.diagnoses, "NbDiag");
      if (spec.diagnoses > 0) {
        out.WriteLong(spec.textLength, "ErrorMsgId");
        // Four letters at most, whatever the length says: a length of 0x7fffffff promises text
        // that the record does not hold, without the writer producing it.
        for (int32_t i = 0; i < spec.textLength && i < 4; ++i) out.WriteUChar('A', "");
        out.WriteLong(spec.locations, "NbLocationBodies");
        if (spec.locations != 0) {
          KyrListPtrKyrIOrxObject list;
          // The list holds one entry whatever the count before it says; a count of 3 therefore
          // contradicts its own list.
          list.Append(spec.objects.empty() ? nullptr : spec.objects[0]);
          impl->WriteListOfLinkedObjects(list, "LocationList", 0);
        }
        out.WriteLong(0, "NbContextBodies");
      }
    }
  }
  // Closed in the reverse of the opening order, factory block before header.
  impl->CloseFactoryForWrite();
  out.CloseWriteStreamHeader();
  return out.EndWrite();
}

// A factory with three bodies (a cube, a wire and a bare body) and a test operator on it.
// A replay whose operator is a test operator on a target factory of its own, with data on a
// configuration of its own; the replay holds the operator.
struct OperatorReplay {
  // The configuration and the operator are released once their holders have them. From then on
  // `replayed` is valid because the replay holds the operator, so it must not be used after the
  // replay lets go of it.
  OperatorReplay() {
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    replayed = new KyrTestOperator(&target, KyrTopData(configuration));
    configuration->Release();
    replay.SetOperator(replayed);
    replayed->Release();
  }
  // Declared before the replay and so destroyed after it: the operator held by the replay works on
  // this factory.
  KyrGeoFactory target;
  KyrTestOperator* replayed = nullptr;
  KyrExtOrxReplay replay;
};

class KyrCommonRecordFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter is shared by the process; tests that expect 0 or 1 reports need it cleared
    // first.
    KyrOrxnullHooks::Reset();
    cube_.MakeClosedCube();
    wire_.MakeWire();
    configuration_ = new KyrSoftwareConfiguration();
    // The operator's data points to the fixture's own journal, so a test can add entries to
    // journal_ and find them in the record.
    op_ = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_));
  }
  void TearDown() override {
    // The operator goes first, as it works with the configuration released next.
    op_->Release();
    configuration_->Release();
  }

  // The operator's declaration: the cube to copy, the wire used as it is, the bare body as a
  // neutral object, the cube's first face as another object to copy, the bare body as output.
  void Declare(bool withOutput) {
    KyrListPtrKyrIOrxObject copied, notCopied, neutral;
    copied.Append(cube_.BodyItf());
    // The face goes into the same list as the cube although it is no body; the operator sorts
    // bodies from other objects when it keeps the declaration.
    copied.Append(Face());
    notCopied.Append(wire_.BodyItf());
    neutral.Append(bare_.BodyItf());
    KyrBody* output = withOutput ? bare_.BodyItf() : nullptr;
    op_->DefineInputAndOutputObjects(copied, notCopied, output, &neutral);
  }
  KyrIOrxObject* Face() const { return cube_.Faces()[0]->GetInterface(); }

  // Ends the writing, so it is called once per stream, after the last field.
  static std::vector<uint8_t> Bytes(KyrOrxStream& out) { return out.EndWrite(); }
  // The bytes of the operator's input record, written at the current level.
  std::vector<uint8_t> InputRecord() {
    KyrOrxStream out;
    op_->WriteInput(*Begin(out));
    return Bytes(out);
  }
  // Returns the stream it was given, so that beginning the stream and passing it to a writer fit
  // in one expression.
  static KyrOrxStream* Begin(KyrOrxStream& out) {
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    return &out;
  }
  // Reads `bytes` into `target` (with the replay `replay` attached to the stream when given).
  static void Read(const std::vector<uint8_t>& bytes, KyrGeoFactory* target, ReadBack& back,
                   KyrExtOrxReplay* replay = nullptr,
                   std::vector<KyrStreamFieldTrace>* trace = nullptr) {
    // The stream lives only in this call, so the replay is detached from it on both ways out.
    KyrOrxStream in;
    in.BeginRead(bytes);
    if (replay) KyrExtOrxReplay::SetStreamReplay(in, replay);
    // A null trace means that no fields are recorded.
    in.GetMathImpl()->SetFieldTrace(trace);
    try {
      // The two nulls at the end say that there is neither a scale manager nor a fast-run context;
      // tests needing one of them call ReadTopOperator themselves.
      KyrTopOperator::ReadTopOperator(target, in, back.data, back.mode, true, &back.copied,
                                      &back.notCopied, &back.output, &back.neutral, nullptr,
                                      nullptr);
    } catch (...) {
      // Detached before rethrowing, since the stream is destroyed while the error travels on to
      // the test.
      if (replay) KyrExtOrxReplay::SetStreamReplay(in, nullptr);
      throw;
    }
    if (replay) KyrExtOrxReplay::SetStreamReplay(in, nullptr);
  }

  // Declared before the bodies built in it, so it is destroyed after them.
  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
  KyrTestBrep wire_{factory_};
  KyrTestBrep bare_{factory_};
  KyrOrxJournalList journal_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTestOperator* op_ = nullptr;
};

TEST_F(KyrCommonRecordFixture, InputRecordOfAMultiRunOperator_HoldsTheInputsAndNoOutput) {
  Declare(true);
  const std::vector<uint8_t> bytes = InputRecord();

  KyrGeoFactory target;
  ReadBack back;
  std::vector<KyrStreamFieldTrace> trace;
  Read(bytes, &target, back, nullptr, &trace);
  ASSERT_GE(trace.size(), 3u);
  EXPECT_EQ(trace[1].label, "iVersion");
  // The version is a two-byte number, low byte first: 12 reads as 12, 0. Entry 0 of the trace
  // comes before the version field, hence the index 1.
  EXPECT_EQ(trace[1].bytes, (std::vector<uint8_t>{12, 0}));
  // An output was declared, yet an input record does not carry it, and the reader replaces the
  // marker in ReadBack by null.
  EXPECT_EQ(back.output, nullptr);
  // The body comes before the face, and both keep the tags they had in the writing factory.
  EXPECT_EQ(TagsOf(back.copied), (std::vector<int>{TagOf(cube_.BodyItf()), TagOf(Face())}));
  EXPECT_EQ(TagsOf(back.notCopied), (std::vector<int>{TagOf(wire_.BodyItf())}));
  EXPECT_EQ(TagsOf(back.neutral), (std::vector<int>{TagOf(bare_.BodyItf())}));
  for (KyrIOrxObject* object : back.copied) {
    EXPECT_EQ(object->GetBoundImplementation()->GetFactory(), &target);
  }
  EXPECT_EQ(back.mode, KyrBodyFreezeMode_On);
  ASSERT_NE(back.data.GetSoftwareConfiguration(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A scale manager without an active scale makes no scaled factory: the record reads as without
// one, its objects handed on as themselves in the target factory.
TEST_F(KyrCommonRecordFixture, ReadWithAnInactiveScaleManager_HandsOnTheObjectsUnscaled) {
  Declare(true);
  const std::vector<uint8_t> bytes = InputRecord();

  KyrGeoFactory target;
  ReadBack back;
  KyrOrxNoxScaleManager* scale = KyrCreateNoxScaleManager();
  ASSERT_NE(scale, nullptr);
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrTopOperator::ReadTopOperator(&target, in, back.data, back.mode, true, &back.copied,
                                  &back.notCopied, &back.output, &back.neutral, scale, nullptr);
  // The manager passed to the read stays without a scaled factory, so the copies are expected in
  // the target itself.
  EXPECT_EQ(scale->GetScaledFactory(), nullptr);
  EXPECT_EQ(TagsOf(back.copied), (std::vector<int>{TagOf(cube_.BodyItf()), TagOf(Face())}));
  EXPECT_EQ(TagsOf(back.neutral), (std::vector<int>{TagOf(bare_.BodyItf())}));
  for (KyrIOrxObject* object : back.copied) {
    EXPECT_EQ(object->GetBoundImplementation()->GetFactory(), &target);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // The test owns the manager and deletes it after the last question about it.
  delete scale;
}

TEST_F(KyrCommonRecordFixture, JournalOfTheRecord_NamesTheObjectsReadWithIt) {
  Declare(true);
  KyrListPtrKyrIOrxObject parents;
  parents.Append(wire_.BodyItf());
  // The journal tells that the cube came from the wire. Both are declared inputs, so the reader
  // can name them by the copies it makes.
  journal_.ReportCreation(parents, cube_.BodyItf());
  const std::vector<uint8_t> bytes = InputRecord();
  KyrGeoFactory target;
  ReadBack back;
  Read(bytes, &target, back);
  KyrOrxJournalList* journal = back.data.GetJournal();
  ASSERT_NE(journal, nullptr);
  ASSERT_EQ(journal->GetNumberOfChildren(), 1);
  KyrOrxJournalItem* item = journal->Next()->CastToReportItem();
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->GetLastObjs().Size(), 1);
  // Compared by pointer: the journal must name the very copy handed on as input, not a second body
  // with the same tag. The created object is among the last objects, its parent among the first.
  EXPECT_EQ(item->GetLastObjs()[1], back.copied[1]);
  ASSERT_EQ(item->GetFirstObjs().Size(), 1);
  EXPECT_EQ(item->GetFirstObjs()[1], back.notCopied[1]);
}

TEST_F(KyrCommonRecordFixture, FastRunContext_ItsBodiesAreRecordedAndFoundByItsReader) {
  Declare(true);
  KyrTestBrep oldInput(factory_), oldResult(factory_);
  auto* context = new KyrContextForFastRunExt();
  // The first body is the old input, the second the new one that replaces it.
  context->AddInput(oldInput.BodyItf(), cube_.BodyItf());
  context->SetOldResult(oldResult.BodyItf(), nullptr, 1);
  op_->GetTopExtensible(false)->SetContextForFastRun(context);
  context->Release();
  const std::vector<uint8_t> bytes = InputRecord();

  KyrGeoFactory target;
  ReadBack back;
  // The reading side needs a context of its own, passed as last argument, for the recorded bodies
  // to go into.
  auto* read = new KyrContextForFastRunExt();
  KyrOrxStream in;
  in.BeginRead(bytes);
  std::vector<KyrStreamFieldTrace> trace;
  in.GetMathImpl()->SetFieldTrace(&trace);
  KyrTopOperator::ReadTopOperator(&target, in, back.data, back.mode, true, &back.copied,
                                  &back.notCopied, &back.output, &back.neutral, nullptr, read);
  // Starts at -1, so a field that never shows up in the trace is not mistaken for a count of 0.
  int fastRunBodies = -1;
  for (const KyrStreamFieldTrace& field : trace) {
    // The first byte is the low one, enough for counts below 256.
    if (field.label == "FastRunOldBodies") fastRunBodies = field.bytes[0];
  }
  // The new input is a declared input already: only the old input and old result are added.
  EXPECT_EQ(fastRunBodies, 2);
  KyrBody* result = read->GetOldResult(1);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(TagOf(result), TagOf(oldResult.BodyItf()));
  EXPECT_EQ(result->GetBoundImplementation()->GetFactory(), &target);
  // The fast-run bodies must not slip into the inputs to copy, which stay the cube and the face.
  EXPECT_EQ(back.copied.Size(), 2);
  read->Release();
}

// Output records with 0, 1 and 2 further results: field 3 is 1 + 2n, the objects hold the
// further results after the output, and only the output is handed on.
class KyrCommonRecordFurther : public KyrCommonRecordFixture,
                               public ::testing::WithParamInterface<int> {};

TEST_P(KyrCommonRecordFurther, OutputRecord_HandsOnTheOutputOnly) {
  const int further = GetParam();
  Declare(true);
  KyrTestBrep extra1(factory_), extra2(factory_);
  KyrListPtrKyrBody results;
  if (further > 0) results.Append(extra1.BodyItf());
  if (further > 1) results.Append(extra2.BodyItf());
  op_->Ext()->SetMultipleOutputBodies(results);
  // Declares the definition complete after the further results were added, before the record is
  // written.
  op_->SetFullyDefinedForInputAndOutputObjects(true);
  KyrOrxStream out;
  op_->GetTopExtensible(false)->WriteTopOperator(&factory_, *Begin(out), true, false);
  const std::vector<uint8_t> bytes = Bytes(out);

  KyrGeoFactory target;
  ReadBack back;
  std::vector<KyrStreamFieldTrace> trace;
  Read(bytes, &target, back, nullptr, &trace);
  ASSERT_NE(back.output, nullptr);
  EXPECT_EQ(TagOf(back.output), TagOf(bare_.BodyItf()));
  EXPECT_EQ(back.copied.Size(), 2);
  EXPECT_EQ(back.notCopied.Size(), 1);
  // The further results are rebuilt in the factory all the same.
  if (further > 0) {
    EXPECT_NE(target.FindObjectFromTag(TagOf(extra1.BodyItf())), nullptr);
  }
  bool found = false;
  for (const KyrStreamFieldTrace& field : trace) {
    if (field.label != "OutputBody") continue;
    found = true;
    // Two further results give 1 + 2 * 2 = 5, none gives 1.
    EXPECT_EQ(field.bytes[0], 1 + 2 * further);
  }
  // Without this check a record lacking the field would pass, as the loop would compare nothing.
  EXPECT_TRUE(found);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(FurtherResults, KyrCommonRecordFurther, ::testing::Values(0, 1, 2));

TEST_F(KyrCommonRecordFixture, WriteTopOutput_RecordsTheResultAsOutput) {
  Declare(false);
  // No output is declared here; the one read back comes from the result set on the operator.
  op_->SetResult(wire_.BodyItf());
  op_->SetFreezeMode(KyrBodyFreezeMode_Off);
  KyrOrxStream out;
  op_->WriteTopOutput(*Begin(out));
  const std::vector<uint8_t> bytes = Bytes(out);
  KyrGeoFactory target;
  ReadBack back;
  Read(bytes, &target, back);
  EXPECT_EQ(TagOf(back.output), TagOf(wire_.BodyItf()));
  EXPECT_EQ(back.mode, KyrBodyFreezeMode_Off);
}

TEST_F(KyrCommonRecordFixture, WriteTopOutputAfterAnError_RecordsTheErrorBodiesNotTheResult) {
  Declare(false);
  // A result is set on purpose, to show that the error takes precedence and the result is left out
  // of the record.
  op_->SetResult(cube_.BodyItf());
  KyrTestBrep failed(factory_);
  auto* diagnosis = new KyrOrxDiagnosis("TopOpInA_1", "KyrTopologicalObjects");
  diagnosis->AddLocation(failed.BodyItf());
  op_->GetTopExtensible(false)->SetErrorInfo(new KyrGMTopErrorInfo(diagnosis, 0));
  // The error info was built from the diagnosis before the test gives up its own reference.
  diagnosis->Release();
  KyrOrxStream out;
  op_->WriteTopOutput(*Begin(out));
  const std::vector<uint8_t> bytes = Bytes(out);
  KyrGeoFactory target;
  ReadBack back;
  std::vector<KyrStreamFieldTrace> trace;
  Read(bytes, &target, back, nullptr, &trace);
  EXPECT_EQ(back.output, nullptr);
  int outputErrors = -1;
  for (const KyrStreamFieldTrace& field : trace) {
    if (field.label == "OutputErrors") outputErrors = field.bytes[0];
  }
  // The one error body is the location of the diagnosis.
  EXPECT_EQ(outputErrors, 1);
  // The error body is rebuilt in the factory without being handed on.
  EXPECT_NE(target.FindObjectFromTag(TagOf(failed.BodyItf())), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Records written at each version the reader accepts, from the field table.
class KyrCommonRecordVersions : public KyrCommonRecordFixture,
                                public ::testing::WithParamInterface<int> {};

TEST_P(KyrCommonRecordVersions, OlderRecord_ReadsTheFieldsOfItsVersion) {
  RecordSpec spec;
  spec.version = static_cast<short>(GetParam());
  spec.output = 1;
  // The output leads, then the cube for counts[0] and the wire for counts[2]; the reader cuts the
  // list in this order.
  spec.objects = {bare_.BodyItf(), cube_.BodyItf(), wire_.BodyItf()};
  spec.counts[0] = 1;  // the cube to copy
  spec.counts[2] = 1;  // the wire not copied
  spec.freeze = 2;
  // Set for all versions, but WriteSpec writes it from version 10 on; the checks below show what a
  // reader answers when the field does not exist.
  spec.failsafe = true;
  spec.warning = 1;
  spec.tracker = true;
  const std::vector<uint8_t> bytes = WriteSpec(spec, &factory_);

  KyrExtOrxReplay replay;
  KyrGeoFactory target;
  ReadBack back;
  Read(bytes, &target, back, &replay);
  EXPECT_EQ(TagOf(back.output), TagOf(bare_.BodyItf()));
  EXPECT_EQ(TagsOf(back.copied), (std::vector<int>{TagOf(cube_.BodyItf())}));
  EXPECT_EQ(TagsOf(back.notCopied), (std::vector<int>{TagOf(wire_.BodyItf())}));
  // The recorded freeze value 2 stands for this mode.
  EXPECT_EQ(back.mode, KyrBodyFreezeMode_NoCompletion);
  EXPECT_TRUE(replay.GetEnableCellTracker());
  EXPECT_EQ(replay.GetFailsafeMode(), spec.version >= 10);
  // Recorded as 1, which means 701. Before version 11 there is no warning field, and the replay
  // answers 702.
  EXPECT_EQ(replay.GetWarningMode(), spec.version >= 11 ? 701 : 702);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  replay.Close();
}

// The end of the range is excluded: versions 1 to 12.
INSTANTIATE_TEST_SUITE_P(Versions, KyrCommonRecordVersions, ::testing::Range(1, 13),
                         [](const auto& info) { return "V" + std::to_string(info.param); });

// Records that end early: before a mandatory field (a clear stream error) or after the fields
// the reader treats as optional (valid).
struct CutRow {
  const char* name;
  int version;
  // Number of the last field written, as in RecordSpec; 0 leaves a record with no field and 99 a
  // whole one.
  int cutAfter;
  bool valid;
};
void PrintTo(const CutRow& row, std::ostream* os) { *os << row.name; }

class KyrCommonRecordCut : public KyrCommonRecordFixture,
                           public ::testing::WithParamInterface<CutRow> {};

TEST_P(KyrCommonRecordCut, Read_ErrorOrValidAsTheFieldsSay) {
  const CutRow& row = GetParam();
  RecordSpec spec;
  spec.version = static_cast<short>(row.version);
  spec.objects = {cube_.BodyItf()};
  spec.counts[0] = 1;
  // Set so that a record reaching field 16 can be told from one that ends before it.
  spec.tracker = true;
  spec.cutAfter = row.cutAfter;
  const std::vector<uint8_t> bytes = WriteSpec(spec, &factory_);
  KyrExtOrxReplay replay;
  KyrGeoFactory target;
  ReadBack back;
  if (row.valid) {
    EXPECT_NO_THROW(Read(bytes, &target, back, &replay));
    EXPECT_EQ(back.copied.Size(), 1);
    // A version 6 record cut after field 15 is valid but has no tracker flag, so the replay keeps
    // false; cut after 17, it answers true.
    EXPECT_EQ(replay.GetEnableCellTracker(), row.cutAfter >= 16);
  } else {
    EXPECT_THROW(Read(bytes, &target, back, &replay), KyrOrxStreamError);
  }
  replay.Close();
}

// Whether an early end is accepted depends on the version: version 6 may stop after the context
// flag, field 15, while version 12 must go on to the VoB tool and the warnings.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCommonRecordCut,
    ::testing::Values(
        CutRow{"Empty", 12, 0, false}, CutRow{"AfterVersion", 12, 1, false},
        CutRow{"InTheCounts", 12, 6, false}, CutRow{"BeforeTheObjects", 12, 11, false},
        CutRow{"BeforeTheTopologicalData", 12, 12, false},
        CutRow{"BeforeTheFreezeMode", 12, 13, false}, CutRow{"V6AfterTheFreezeMode", 6, 14, false},
        CutRow{"V6AfterTheContextFlag", 6, 15, true}, CutRow{"V6AfterTheTracker", 6, 17, true},
        CutRow{"V6Whole", 6, 99, true}, CutRow{"V12BeforeTheVoBTool", 12, 18, false},
        CutRow{"V12BeforeTheWarnings", 12, 21, false}, CutRow{"V12Whole", 12, 99, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Damaged counts: each gives a clear stream error before anything grows with the count.
struct DamagedRow {
  const char* name;
  // A plain function pointer, so a row can use a lambda without captures and nothing else.
  void (*damage)(RecordSpec&);
};
void PrintTo(const DamagedRow& row, std::ostream* os) { *os << row.name; }

class KyrCommonRecordDamaged : public KyrCommonRecordFixture,
                               public ::testing::WithParamInterface<DamagedRow> {};

TEST_P(KyrCommonRecordDamaged, Read_StreamError) {
  RecordSpec spec;
  spec.objects = {cube_.BodyItf(), wire_.BodyItf()};
  // Before the damage the record is valid, with the cube to copy and the wire as it is, so an
  // error comes from the one thing the row changes.
  spec.counts[0] = 1;
  spec.counts[2] = 1;
  // Applied to the specification and not to the bytes, so the rest of the record is still well
  // formed.
  GetParam().damage(spec);
  const std::vector<uint8_t> bytes = WriteSpec(spec, &factory_);
  KyrExtOrxReplay replay;
  KyrGeoFactory target;
  ReadBack back;
  EXPECT_THROW(Read(bytes, &target, back, &replay), KyrOrxStreamError);
  replay.Close();
}

// CountsBeyondTheObjects, for example, claims 1 + 1 + 5 = 7 objects where the record lists 2. The
// huge values would exhaust memory if they were reserved before being compared with what the
// record holds.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCommonRecordDamaged,
    ::testing::Values(DamagedRow{"UnknownNewerVersion", [](RecordSpec& s) { s.version = 13; }},
                      DamagedRow{"VersionZero", [](RecordSpec& s) { s.version = 0; }},
                      DamagedRow{"NegativeCount", [](RecordSpec& s) { s.counts[1] = -1; }},
                      DamagedRow{"CountsBeyondTheObjects", [](RecordSpec& s) { s.counts[3] = 5; }},
                      DamagedRow{"HugeFurtherResults",
                                 [](RecordSpec& s) { s.output = 0x7ffffffe; }},
                      DamagedRow{"HugeAgentCount", [](RecordSpec& s) { s.agents = 0x7fffffff; }},
                      DamagedRow{"NegativeAgentCount", [](RecordSpec& s) { s.agents = -3; }},
                      DamagedRow{"HugeVoBResultCount",
                                 [](RecordSpec& s) {
                                   // Needed for the count below to be written at all.
                                   s.vobTool = true;
                                   s.vobResults = 0x10000000;
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts that cut fewer objects than the record lists: the mismatch is reported once and the
// ranges the counts give are handed on; the objects past them go nowhere.
struct ShortCountsRow {
  const char* name;
  int32_t counts[4];  // fields 4 to 7
  // Positions in the object list, counted from 0, not tags: tags are known only once the fixture
  // has built the bodies.
  std::vector<int> copied, notCopied;  // which of the cube (0) and the wire (1) each list gets
};
void PrintTo(const ShortCountsRow& row, std::ostream* os) { *os << row.name; }

class KyrCommonRecordShortCounts : public KyrCommonRecordFixture,
                                   public ::testing::WithParamInterface<ShortCountsRow> {};

TEST_P(KyrCommonRecordShortCounts, Read_ReportsTheMismatchAndHandsOnTheRanges) {
  const ShortCountsRow& row = GetParam();
  RecordSpec spec;
  spec.objects = {cube_.BodyItf(), wire_.BodyItf()};
  for (int i = 0; i < 4; ++i) spec.counts[i] = row.counts[i];
  const std::vector<uint8_t> bytes = WriteSpec(spec, &factory_);
  KyrGeoFactory target;
  ReadBack back;
  // Counting too few objects is tolerated, unlike counting too many, which is a stream error in
  // the damaged rows.
  ASSERT_NO_THROW(Read(bytes, &target, back));
  // Once per record, however many objects are left over: the row without any range leaves both and
  // still gives 1.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  // Turns the positions of the row into the tags of this run's bodies.
  const int tags[] = {TagOf(cube_.BodyItf()), TagOf(wire_.BodyItf())};
  std::vector<int> copied, notCopied;
  for (int i : row.copied) copied.push_back(tags[i]);
  for (int i : row.notCopied) notCopied.push_back(tags[i]);
  EXPECT_EQ(TagsOf(back.copied), copied);
  EXPECT_EQ(TagsOf(back.notCopied), notCopied);
  EXPECT_EQ(back.output, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCommonRecordShortCounts,
    ::testing::Values(ShortCountsRow{"OneBodyToCopy", {1, 0, 0, 0}, {0}, {}},
                      ShortCountsRow{"OneBodyNotCopied", {0, 0, 1, 0}, {}, {0}},
                      ShortCountsRow{"NoRangeAtAll", {0, 0, 0, 0}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Damaged warning diagnoses, read for a replayed operator that takes reference warnings.
class KyrCommonRecordDamagedWarnings : public KyrCommonRecordFixture,
                                       public ::testing::WithParamInterface<DamagedRow> {};

TEST_P(KyrCommonRecordDamagedWarnings, Read_StreamErrorAndNoWarning) {
  RecordSpec spec;
  spec.objects = {cube_.BodyItf()};
  spec.counts[0] = 1;
  // Mode 1, because with the default of 2 no diagnosis would be written and the damage would never
  // reach the record.
  spec.warning = 1;
  spec.diagnoses = 1;
  GetParam().damage(spec);
  const std::vector<uint8_t> bytes = WriteSpec(spec, &factory_);
  OperatorReplay operatorReplay;
  KyrGeoFactory& target = operatorReplay.target;
  KyrExtOrxReplay& replay = operatorReplay.replay;
  KyrTestOperator* replayed = operatorReplay.replayed;
  ReadBack back;
  EXPECT_THROW(Read(bytes, &target, back, &replay), KyrOrxStreamError);
  // The read must fail without having handed a half-read warning to the operator.
  EXPECT_EQ(replayed->Ext()->ReadWarningReference().Size(), 0);
  replay.Close();
}

// Each row contradicts what WriteSpec lays down: one diagnosis, at most four letters, and a list
// with one body.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCommonRecordDamagedWarnings,
    ::testing::Values(
        DamagedRow{"HugeDiagnosisCount", [](RecordSpec& s) { s.diagnoses = 0x7fffffff; }},
        DamagedRow{"NegativeDiagnosisCount", [](RecordSpec& s) { s.diagnoses = -1; }},
        DamagedRow{"HugeTextLength", [](RecordSpec& s) { s.textLength = 0x7fffffff; }},
        DamagedRow{"NegativeTextLength", [](RecordSpec& s) { s.textLength = -2; }},
        DamagedRow{"LocationCountNotTheList", [](RecordSpec& s) { s.locations = 3; }},
        DamagedRow{"NegativeLocationCount", [](RecordSpec& s) { s.locations = -1; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The warning part at each recorded mode: 702 ends the record, 701 and 703 carry the
// diagnoses (703 after its advanced value), another value reads as 702.
struct WarningRow {
  const char* name;
  short recorded;
  // The mode the replay answers, in the 701 to 703 numbering; `recorded` is the small number in
  // the stream.
  int mode;
  int references;
};
void PrintTo(const WarningRow& row, std::ostream* os) { *os << row.name; }

class KyrCommonRecordWarnings : public KyrCommonRecordFixture,
                                public ::testing::WithParamInterface<WarningRow> {};

TEST_P(KyrCommonRecordWarnings, Read_GivesTheModeAndTheDiagnoses) {
  const WarningRow& row = GetParam();
  RecordSpec spec;
  spec.objects = {cube_.BodyItf()};
  spec.counts[0] = 1;
  spec.warning = row.recorded;
  // The specification asks for a diagnosis in each row; whether it is written and read depends on
  // the mode alone.
  spec.diagnoses = 1;
  spec.locations = 1;
  const std::vector<uint8_t> bytes = WriteSpec(spec, &factory_);
  OperatorReplay operatorReplay;
  KyrGeoFactory& target = operatorReplay.target;
  KyrExtOrxReplay& replay = operatorReplay.replay;
  KyrTestOperator* replayed = operatorReplay.replayed;
  ReadBack back;
  Read(bytes, &target, back, &replay);
  EXPECT_EQ(replay.GetWarningMode(), row.mode);
  const KyrListPtrKyrOrxDiagnosis& references = replayed->Ext()->ReadWarningReference();
  ASSERT_EQ(references.Size(), row.references);
  if (row.references == 1) {
    // Four letters A, the default text length of RecordSpec.
    EXPECT_EQ(references[1]->GetMessageId(), "AAAA");
    KyrListPtrKyrBody locations, inputs, contexts;
    references[1]->GetLocationWithInputBodies(locations, inputs, contexts);
    ASSERT_EQ(locations.Size(), 1);
    // Compared by pointer: the location list and the input list link to the same object of the
    // record, so the read must give one copy for both.
    EXPECT_EQ(locations[1], back.copied[1]);
  }
  replay.Close();
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrCommonRecordWarnings,
                         ::testing::Values(WarningRow{"On", 1, 701, 1},
                                           WarningRow{"Off", 2, 702, 0},
                                           WarningRow{"Advanced", 3, 703, 1},
                                           WarningRow{"OtherReadsAsOff", 0, 702, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrCommonRecordFixture, ObjectCountLargerThanTheRecord_StreamError) {
  RecordSpec spec;
  spec.objects = {cube_.BodyItf()};
  spec.counts[0] = 1;
  std::vector<uint8_t> bytes = WriteSpec(spec, &factory_);
  // Find the one-object list by its bytes: kind 'R', count 1, then the cube's tag.
  const int tag = TagOf(cube_.BodyItf());
  bool patched = false;
  // The pattern takes 9 bytes: one for the kind, four for the count and four for the tag.
  for (std::size_t i = 0; i + 9 <= bytes.size(); ++i) {
    if (bytes[i] == 'R' && bytes[i + 1] == 1 && bytes[i + 2] == 0 && bytes[i + 3] == 0 &&
        bytes[i + 4] == 0 && bytes[i + 5] == (tag & 0xff)) {
      // The highest byte of the count, stored low byte first: 1 becomes 0x7f000001 objects.
      bytes[i + 4] = 0x7f;
      patched = true;
      break;
    }
  }
  // Without a match the record would be read undamaged, and the failure below would say nothing
  // about the count.
  ASSERT_TRUE(patched);
  KyrGeoFactory target;
  ReadBack back;
  EXPECT_THROW(Read(bytes, &target, back), KyrOrxStreamError);
}

// Mutated records (fixed seeds): every read either succeeds or ends in a platform error.
TEST_F(KyrCommonRecordFixture, MutatedRecords_ReadOrFailCleanly) {
  Declare(true);
  // A warning is added so that the mutations can also hit the diagnosis part of the record.
  auto* warning = new KyrOrxDiagnosis("TopOpInWarning_ERR_5011", "KyrTopOpe");
  warning->AddLocation(cube_.BodyItf());
  op_->Ext()->AppendWarning(warning);
  warning->Release();
  const std::vector<uint8_t> bytes = InputRecord();
  for (unsigned seed = 1; seed <= 200; ++seed) {
    // The generator's sequence is fixed by the C++ standard, so a seed gives the same changes on
    // each run and a failing one can be repeated.
    std::mt19937 random(seed);
    std::vector<uint8_t> mutated = bytes;
    // One to four bytes are changed per seed; two changes may fall on the same byte.
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int c = 0; c < changes; ++c) {
      // The first 20 bytes are left alone, so the damage falls on what follows them. The record
      // has to be longer than 20 bytes, or the remainder would have no valid divisor.
      const std::size_t at = 20 + random() % (mutated.size() - 20);
      mutated[at] = static_cast<uint8_t>(random());
    }
    KyrGeoFactory target;
    ReadBack back;
    try {
      Read(mutated, &target, back);
    } catch (const KyrError&) {
    }
    SCOPED_TRACE(seed);
  }
  SUCCEED();
}

TEST_F(KyrCommonRecordFixture, ContextFlagWithoutContext_LeavesTheRestUnread) {
  RecordSpec spec;
  spec.context = true;
  // Written after the context flag, so its absence in the replay shows that the reader stopped at
  // the flag.
  spec.tracker = true;
  const std::vector<uint8_t> bytes = WriteSpec(spec, &factory_);
  KyrExtOrxReplay replay;
  KyrGeoFactory target;
  ReadBack back;
  Read(bytes, &target, back, &replay);
  // The flag without a context is reported and does not raise.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_FALSE(replay.GetEnableCellTracker());
  replay.Close();
}

TEST_F(KyrCommonRecordFixture, VoBToolOfTheRecord_WaitsInTheReplay) {
  RecordSpec spec;
  spec.vobTool = true;
  // One option and the background are set to 1 and the rest left at their defaults, so a mix-up of
  // the fields would show.
  spec.tool.options.geometricSelfIntersection = 1;
  spec.tool.background = 1;
  const std::vector<uint8_t> bytes = WriteSpec(spec, &factory_);
  KyrExtOrxReplay replay;
  KyrGeoFactory target;
  ReadBack back;
  Read(bytes, &target, back, &replay);
  ASSERT_NE(replay.GetKyrOrxVoBTool(), nullptr);
  EXPECT_EQ(replay.GetKyrOrxVoBTool()->options.geometricSelfIntersection, 1);
  EXPECT_EQ(replay.GetKyrOrxVoBTool()->options.intersectionBetweenCells, 0);
  EXPECT_EQ(replay.GetKyrOrxVoBTool()->background, 1);
  // The reader also marks that the record held a tool.
  EXPECT_TRUE(replay.IsVoBSaved());
  replay.Close();
}

TEST_F(KyrCommonRecordFixture, BehaviourOfTheRecord_WaitsInTheReplay) {
  KyrPGMDRepBehavior* written = KyrCreateDRepBehavior(nullptr, 6, 1);
  RecordSpec spec;
  spec.behaviour = written;
  const std::vector<uint8_t> bytes = WriteSpec(spec, &factory_);
  // The behaviour is in the bytes by now, so the one read below is a separate object.
  written->Release();
  KyrExtOrxReplay replay;
  KyrGeoFactory target;
  ReadBack back;
  Read(bytes, &target, back, &replay);
  KyrPGMDRepBehavior* read = replay.GetDRepBehaviorPointer();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetDeclarativeApplication(), 6);
  EXPECT_EQ(read->GetDeclarativeOriginModeler(), 1);
  // Called after the last use of `read`.
  replay.Close();  // deletes the behaviour
}

TEST_F(KyrCommonRecordFixture, Warnings_BecomeReferenceWarningsOfTheReplayedOperator) {
  Declare(false);
  auto* diagnosis = new KyrOrxDiagnosis("TopOpInWarning_ERR_5011", "KyrTopOpe");
  diagnosis->AddLocation(wire_.BodyItf());
  diagnosis->AddContext(cube_.BodyItf());
  // Warnings are added to the operator before the input record is written, which then carries
  // them.
  op_->Ext()->AppendWarning(diagnosis);
  diagnosis->Release();
  const std::vector<uint8_t> bytes = InputRecord();

  OperatorReplay operatorReplay;
  KyrGeoFactory& target = operatorReplay.target;
  KyrExtOrxReplay& replay = operatorReplay.replay;
  KyrTestOperator* replayed = operatorReplay.replayed;
  ReadBack back;
  Read(bytes, &target, back, &replay);
  // The warnings were recorded in mode 1, which reads as 701.
  EXPECT_EQ(replay.GetWarningMode(), 701);
  const KyrListPtrKyrOrxDiagnosis& references = replayed->Ext()->ReadWarningReference();
  ASSERT_EQ(references.Size(), 1);
  EXPECT_EQ(references[1]->GetMessageId(), "TopOpInWarning_ERR_5011");
  KyrListPtrKyrBody locations, inputs, contexts;
  references[1]->GetLocationWithInputBodies(locations, inputs, contexts);
  ASSERT_EQ(locations.Size(), 1);
  ASSERT_EQ(contexts.Size(), 1);
  EXPECT_EQ(TagOf(locations[1]), TagOf(wire_.BodyItf()));
  // The location body was declared as an input used as it is; it too is rebuilt in the reading
  // factory and does not point back to the original.
  EXPECT_EQ(locations[1]->GetBoundImplementation()->GetFactory(), &target);
  // The context body is the copy read with the inputs, not a second one.
  EXPECT_EQ(contexts[1], back.copied[1]);
  replay.Close();
}

TEST_F(KyrCommonRecordFixture, RecordWithoutObjects_ReadsIntoANewFactoryOfTheReplay) {
  // Declare is not called, so the record has no objects from which a factory could be known.
  const std::vector<uint8_t> bytes = InputRecord();
  KyrExtOrxReplay replay;
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrExtOrxReplay::SetStreamReplay(in, &replay);
  KyrGeoFactory* factory = nullptr;
  ReadBack back;
  KyrTopOperator::LoadInOutput(in, factory, back.data, back.mode, back.copied, back.notCopied,
                               back.output, &back.neutral, nullptr, nullptr);
  KyrExtOrxReplay::SetStreamReplay(in, nullptr);
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory, replay.GetFactory());
  // The replay keeps note that this factory was made for it and not given by the caller.
  EXPECT_TRUE(replay.IsFactoryMadeForReplay());
  EXPECT_EQ(back.output, nullptr);
  replay.Close();
  // If the replay no longer answers a factory after Close, the test deletes it through its own
  // pointer.
  if (!replay.GetFactory()) delete factory;
}

TEST_F(KyrCommonRecordFixture, LoadInOutputOfADamagedRecord_LeavesNothingBehind) {
  // A record that ends before its freeze mode, after its objects.
  RecordSpec spec;
  // Output, input to copy and neutral object in record order: each kind has one object, so each
  // result of the call could be left half filled.
  spec.objects = {cube_.BodyItf(), wire_.BodyItf(), bare_.BodyItf()};
  spec.output = 1;
  spec.counts[0] = 1;
  spec.counts[4] = 1;
  spec.cutAfter = 13;
  const std::vector<uint8_t> bytes = WriteSpec(spec, &factory_);
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrGeoFactory* factory = nullptr;
  ReadBack back;
  // An entry already in the caller's list, to show that the failed read neither removes it nor
  // adds to it.
  back.copied.Append(Face());
  EXPECT_THROW(KyrTopOperator::LoadInOutput(in, factory, back.data, back.mode, back.copied,
                                            back.notCopied, back.output, &back.neutral, nullptr,
                                            nullptr),
               KyrOrxStreamError);
  // The objects come before the cut and could be read; still neither factory nor output is handed
  // to the caller when the rest fails.
  EXPECT_EQ(factory, nullptr);
  EXPECT_EQ(TagsOf(back.copied), (std::vector<int>{TagOf(Face())}));
  EXPECT_EQ(back.notCopied.Size() + back.neutral.Size(), 0);
  EXPECT_EQ(back.output, nullptr);
}

TEST_F(KyrCommonRecordFixture, LoadInOutput_AnswersTheFactoryOfTheObjects) {
  Declare(false);
  const std::vector<uint8_t> bytes = InputRecord();
  KyrExtOrxReplay replay;
  KyrGeoFactory target;
  // The caller's own pointer below is null, so the target can be known to the read only through
  // the replay.
  replay.SetFactory(&target);
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrExtOrxReplay::SetStreamReplay(in, &replay);
  KyrGeoFactory* factory = nullptr;
  ReadBack back;
  KyrTopOperator::LoadInOutput(in, factory, back.data, back.mode, back.copied, back.notCopied,
                               back.output, &back.neutral, nullptr, nullptr);
  KyrExtOrxReplay::SetStreamReplay(in, nullptr);
  // The factory argument is an output: it tells the caller where the objects were put.
  EXPECT_EQ(factory, &target);
  EXPECT_EQ(back.copied.Size(), 2);
  replay.Close();
}

TEST_F(KyrCommonRecordFixture, RecordWithoutInOut_ReportsTheMarkAndReadsTheRest) {
  Declare(true);
  op_->SetFreezeMode(KyrBodyFreezeMode_NoCompletion);
  KyrOrxStream out;
  // False asks for a record without input and output objects, although the operator has them
  // declared.
  op_->WriteTopOperator(&factory_, *Begin(out), false);
  const std::vector<uint8_t> bytes = Bytes(out);
  KyrGeoFactory target;
  ReadBack back;
  KyrOrxStream in;
  in.BeginRead(bytes);
  // The reader is told the same thing with its own false. The mark in the record is still
  // reported, once.
  KyrTopOperator::ReadTopOperator(&target, in, back.data, back.mode, false, &back.copied,
                                  &back.notCopied, &back.output, &back.neutral, nullptr, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(back.copied.Size() + back.notCopied.Size() + back.neutral.Size(), 0);
  EXPECT_EQ(back.output, nullptr);
  // The freeze mode lies behind the object part, so reading it correctly shows that the reader
  // stayed aligned with the fields.
  EXPECT_EQ(back.mode, KyrBodyFreezeMode_NoCompletion);
  EXPECT_EQ(target.Size(), 0);
}

TEST_F(KyrCommonRecordFixture, DefineTwice_AppendsTwice) {
  Declare(true);
  Declare(true);
  const KyrTopCheckJournalData* data = op_->GetTopCheckJournalData(false);
  ASSERT_NE(data, nullptr);
  // One entry per declaration, with no check for duplicates; a caller who wants to replace a
  // declaration cannot do it by declaring again.
  EXPECT_EQ(data->copyModeInputBodies.Size(), 2);
  EXPECT_EQ(data->copyModeInputObjects.Size(), 2);
  EXPECT_EQ(data->noCopyModeInputBodies.Size(), 2);
  EXPECT_EQ(data->otherInputObjects.Size(), 2);
  // The output is a single pointer, so a second declaration does not add to it.
  EXPECT_EQ(data->outputBody, bare_.BodyItf());
  EXPECT_TRUE(op_->IsFullyDefinedForInputAndOutputObjects());
}

// Answers yes to IsRecordable, which lets the next test ask for a replay definition; the other
// behaviour is inherited.
class KyrRecordableTestOperator : public KyrTestOperator {
 public:
  using KyrTestOperator::KyrTestOperator;
  bool IsRecordable() const override { return true; }
};

TEST_F(KyrCommonRecordFixture, HasInOutReplayDefinition_AnswersWhatIsAskedForInOrder) {
  KyrListPtrKyrIOrxObject objects;
  objects.Append(Face());
  EXPECT_FALSE(op_->HasInOutReplayDefinition(objects, true, true, true, true));
  // The face put into the list is gone: a refusal empties the caller's list as well.
  EXPECT_EQ(objects.Size(), 0);

  auto* recordable = new KyrRecordableTestOperator(&factory_, KyrTopData(configuration_));
  KyrListPtrKyrIOrxObject copied, notCopied;
  // Face first and cube second, on purpose, to see which order the answer uses.
  copied.Append(Face());
  copied.Append(cube_.BodyItf());
  notCopied.Append(wire_.BodyItf());
  KyrBody* output = bare_.BodyItf();
  recordable->DefineInputAndOutputObjects(copied, notCopied, output, nullptr);
  EXPECT_TRUE(recordable->HasInOutReplayDefinition(objects, true, false, true, true));
  // Bodies come before other objects, so the cube precedes the face declared ahead of it. The wire
  // is absent because the inputs used as they are were not asked for.
  EXPECT_EQ(TagsOf(objects),
            (std::vector<int>{TagOf(cube_.BodyItf()), TagOf(Face()), TagOf(bare_.BodyItf())}));
  KyrBody* none = nullptr;
  KyrListPtrKyrIOrxObject empty;
  auto* bare = new KyrRecordableTestOperator(&factory_, KyrTopData(configuration_));
  bare->DefineInputAndOutputObjects(empty, empty, none, nullptr);
  // Nothing but the output is left to ask about and there is none: the answer is still true, with
  // an empty list.
  EXPECT_TRUE(bare->HasInOutReplayDefinition(objects, false, false, false, true));
  EXPECT_EQ(objects.Size(), 0);
  bare->Release();
  recordable->Release();
}

TEST_F(KyrCommonRecordFixture, Redefinition_AsksTheOperatorAgainAndMarksItDefined) {
  op_->declared = {{wire_.BodyItf(), KyrTopCheckJournalType_CopyMode}};
  op_->RequireDefinitionOfInputAndOutputObjects();
  // Earlier steps may have called the declaration already, so the test compares with this count
  // and not with a fixed number.
  const int before = op_->declarations;
  op_->GetTopExtensible(false)->Redefinition();
  EXPECT_EQ(op_->declarations, before + 1);
  EXPECT_TRUE(op_->IsFullyDefinedForInputAndOutputObjects());
  const KyrTopCheckJournalData* data = op_->GetTopCheckJournalData(false);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->copyModeInputBodies.Size(), 1) << "the record made again, not appended to";
}

TEST_F(KyrCommonRecordFixture, SavedError_WrittenOnlyForATopologicalError) {
  KyrExtTopOperator* ext = op_->GetTopExtensible(false);
  KyrOrxStream none;
  Begin(none);
  // Measured after the stream was begun, so its opening bytes do not count as written by the call.
  const std::size_t empty = none.GetImpl()->GetBytes().size();
  ext->WriteTopOpStochasticAfterRun(none);
  EXPECT_EQ(none.GetImpl()->GetBytes().size(), empty);

  auto* diagnosis = new KyrOrxDiagnosis("TopOpInA_1", "KyrTopologicalObjects");
  diagnosis->AddLocation(wire_.BodyItf());
  ext->SetErrorInfo(new KyrGMTopErrorInfo(diagnosis, 0));
  diagnosis->Release();
  KyrOrxStream out;
  ext->WriteTopOpStochasticAfterRun(*Begin(out));
  const std::vector<uint8_t> bytes = Bytes(out);
  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  // This record holds the error alone and no common record around it, so the test opens and closes
  // the factory block itself.
  in.GetImpl()->OpenFactoryForRead(&target, 1);
  KyrGMTopErrorInfo read;
  read.Read(in);
  in.GetImpl()->CloseFactoryForRead();
  EXPECT_EQ(read.GetMessageId(), "TopOpInA_1");
  ASSERT_EQ(read.GetLocationBodies().Size(), 1);
  EXPECT_EQ(TagOf(read.GetLocationBodies()[1]), TagOf(wire_.BodyItf()));
}

// The writer's version follows "KyrOrxReplayStreamHeader", read once per process: each case
// runs in a process of its own, whose exit code is the version written (and read back).
struct HeaderSwitchRow {
  const char* name;
  // The text given to the environment variable; a text that is no number behaves like a number
  // outside the switched range.
  const char* value;
  int version;
};
void PrintTo(const HeaderSwitchRow& row, std::ostream* os) { *os << row.name; }

class KyrCommonRecordHeaderSwitch : public KyrCommonRecordFixture,
                                    public ::testing::WithParamInterface<HeaderSwitchRow> {};

TEST_P(KyrCommonRecordHeaderSwitch, Writer_WritesTheVersionOfTheSwitch) {
  // This style starts the test binary again for the child process, so a value read once per
  // process is read afresh for each row.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const HeaderSwitchRow& row = GetParam();
  Declare(true);
  op_->Ext()->SetOutputErrors(KyrListPtrKyrBody());
  // Checks inside the block cannot reach the parent, so the result travels in the exit code: the
  // version byte read back, or 1 when the contents do not fit. No row expects 1.
  EXPECT_EXIT(
      {
        setenv("KyrOrxReplayStreamHeader", row.value, 1);
        KyrOrxDebugAvailableHooks::Force(1);
        const std::vector<uint8_t> bytes = InputRecord();
        KyrGeoFactory target;
        ReadBack back;
        std::vector<KyrStreamFieldTrace> trace;
        Read(bytes, &target, back, nullptr, &trace);
        bool outputErrors = false;
        for (const KyrStreamFieldTrace& field : trace) {
          // This field exists from version 12 on, so its presence has to agree with the version.
          if (field.label == "OutputErrors") outputErrors = true;
        }
        const bool consistent = back.copied.Size() == 2 && outputErrors == (row.version == 12);
        std::exit(consistent ? trace[1].bytes[0] : 1);
      },
      ::testing::ExitedWithCode(row.version), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrCommonRecordHeaderSwitch,
                         ::testing::Values(HeaderSwitchRow{"Three", "3", 11},
                                           HeaderSwitchRow{"One", "1", 11},
                                           HeaderSwitchRow{"Six", "6", 12},
                                           HeaderSwitchRow{"NotANumber", "x", 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrTopOperatorRecordFormat, SwitchAndWarningModes_MapAsRecorded) {
  // Switch values 1, 3 and 5 give the older version 11; 0, 6 and -1 give 12.
  const struct {
    int value;
    short version;
  } versions[] = {{0, 12}, {1, 11}, {3, 11}, {5, 11}, {6, 12}, {-1, 12}};
  for (const auto& row : versions) {
    EXPECT_EQ(KyrTopOperatorRecordFormat::VersionForHeaderSwitch(row.value), row.version)
        << row.value;
  }
  // The mapping is not reversible for other modes: 700 is recorded as 0, and 0 reads back as 702.
  const struct {
    int mode;
    short recorded;
    int readBack;
  } modes[] = {{701, 1, 701}, {702, 2, 702}, {703, 3, 703}, {700, 0, 702}, {0, 0, 702}};
  for (const auto& row : modes) {
    const short recorded = KyrTopOperatorRecordFormat::WarningModeToRecord(row.mode);
    EXPECT_EQ(recorded, row.recorded) << row.mode;
    EXPECT_EQ(KyrTopOperatorRecordFormat::WarningModeFromRecord(recorded), row.readBack);
  }
}

TEST(KyrRecordFields, TextRoundTripAndDamagedLength) {
  KyrOrxStream out;
  KyrWriteRecordText(out, "TopOpInWarning_ERR_5011", "ErrorMsgId");
  // An empty text still writes its kind and a length of 0, so the next text starts at the right
  // place.
  KyrWriteRecordText(out, "", "ErrorMsgId");
  std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  EXPECT_EQ(KyrReadRecordText(in, "ErrorMsgId"), "TopOpInWarning_ERR_5011");
  EXPECT_EQ(KyrReadRecordText(in, "ErrorMsgId"), "");
  // A length word beyond the bytes left (kind byte, then the little-endian length).
  bytes[4] = 0x7f;
  KyrOrxStream damaged;
  damaged.GetImpl()->StartReading(bytes.data(), bytes.size());
  EXPECT_THROW(KyrReadRecordText(damaged, "ErrorMsgId"), KyrOrxStreamError);
}

}  // namespace

namespace {

// An operator that never declared its inputs has no check-journal data: the record counts no
// object of its own, and the objects it carries are the old bodies of its fast-run context.
TEST_F(KyrCommonRecordFixture, NoCheckJournalData_CountsZeroAndCarriesTheFastRunBodies) {
  // Asked with false, the operator does not make the data; a call that made it would spoil what is
  // tested here.
  ASSERT_EQ(op_->GetTopExtensible(false)->GetTopCheckJournalData(false), nullptr);
  KyrTestBrep oldInput(factory_), oldResult(factory_);
  auto* context = new KyrContextForFastRunExt();
  context->AddInput(oldInput.BodyItf(), cube_.BodyItf());
  context->SetOldResult(oldResult.BodyItf(), nullptr, 1);
  op_->GetTopExtensible(false)->SetContextForFastRun(context);
  context->Release();
  KyrOrxStream out;
  op_->WriteTopOperator(&factory_, *Begin(out), true);
  const std::vector<uint8_t> bytes = Bytes(out);
  // The bytes are already taken, so dropping the context cannot change the record.
  op_->GetTopExtensible(false)->SetContextForFastRun(nullptr);

  std::vector<KyrStreamFieldTrace> trace;
  KyrGeoFactory target;
  ReadBack back;
  auto* read = new KyrContextForFastRunExt();
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetMathImpl()->SetFieldTrace(&trace);
  KyrTopOperator::ReadTopOperator(&target, in, back.data, back.mode, true, &back.copied,
                                  &back.notCopied, &back.output, &back.neutral, nullptr, read);
  read->Release();
  std::vector<std::string> counted;
  int fastRunBodies = -1, objects = -1;
  for (const KyrStreamFieldTrace& field : trace) {
    for (const char* label : {"OutputBody", "InputBodyCopy", "InputOtherCopy", "InputBodyNOCopy",
                              "InputOtherNOCopy", "InputNeutral", "OutputErrors"}) {
      // Collects the labels and not just a flag, so a failure can name the count that was not 0.
      if (field.label == label && field.bytes[0] != 0) counted.push_back(label);
    }
    if (field.label == "FastRunOldBodies") fastRunBodies = field.bytes[0];
    if (field.label == "NbGeometry") objects = field.bytes[0];
  }
  // The message is evaluated only when the check fails, and the list then has a first entry.
  EXPECT_TRUE(counted.empty()) << counted.front();
  // The old input, its new input (declared by no one here) and the old result.
  EXPECT_EQ(fastRunBodies, 3);
  // Equal to the fast-run count: the record carries no object beyond those of the context.
  EXPECT_EQ(objects, 3);
  EXPECT_EQ(back.output, nullptr);
  EXPECT_EQ(back.copied.Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A record without objects read without factory and without a replay on the stream goes into a
// new factory, handed to the caller.
TEST_F(KyrCommonRecordFixture, RecordWithoutObjectsNorReplay_ReadsIntoANewFactory) {
  const std::vector<uint8_t> bytes = InputRecord();
  KyrOrxStream in;
  in.BeginRead(bytes);
  // Receives the factory the reader made; the factory argument itself is null and passed by value,
  // so it cannot report it.
  KyrGeoFactory* used = nullptr;
  ReadBack back;
  KyrTopOperator::ReadTopOperator(nullptr, in, back.data, back.mode, true, &back.copied,
                                  &back.notCopied, &back.output, &back.neutral, nullptr, nullptr,
                                  &used);
  ASSERT_NE(used, nullptr);
  EXPECT_NE(used, &factory_);
  EXPECT_EQ(back.output, nullptr);
  // The caller owns the new factory.
  delete used;
}

}  // namespace

namespace {
// The scene a replay opens on: what was shown in the factory is hidden, the inputs to copy are
// shown in blue (the first) and yellow, the inputs used as they are in grey.
TEST_F(KyrCommonRecordFixture, LoadInOutput_ShowsTheInputsInTheirColours) {
  Declare(false);
  const std::vector<uint8_t> bytes = InputRecord();
  KyrExtOrxReplay replay;
  KyrGeoFactory target;
  replay.SetFactory(&target);
  KyrTestBrep shownBefore(target);
  shownBefore.MakeClosedCube();
  // Shown before the load, to check that opening the scene hides what was there.
  KyrOrxDebug::Show(shownBefore.BodyItf()->GetImpl());
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrExtOrxReplay::SetStreamReplay(in, &replay);
  KyrGeoFactory* factory = nullptr;
  ReadBack back;
  KyrTopOperator::LoadInOutput(in, factory, back.data, back.mode, back.copied, back.notCopied,
                               back.output, &back.neutral, nullptr, nullptr);
  KyrExtOrxReplay::SetStreamReplay(in, nullptr);
  ASSERT_EQ(back.copied.Size(), 2);
  ASSERT_EQ(back.notCopied.Size(), 1);
  // The old body is hidden, not deleted: it is still asked for its state here.
  EXPECT_FALSE(KyrOrxDebug::IsShown(shownBefore.BodyItf()->GetImpl()));
  struct Expected {
    KyrIOrxObject* object;
    int red, green, blue;
  };
  for (const Expected& e : {Expected{back.copied[1], 0, 0, 14}, Expected{back.copied[2], 14, 14, 0},
                            Expected{back.notCopied[1], 14, 14, 14}}) {
    KyrOrxObject* impl = e.object->GetImpl();
    ASSERT_NE(impl, nullptr);
    EXPECT_TRUE(KyrOrxDebug::IsShown(impl));
    // Values the checks below do not expect, so a colour that is not written makes them fail.
    int red = -1, green = -1, blue = -1;
    ASSERT_TRUE(impl->GetColor(red, green, blue));
    EXPECT_EQ(red, e.red);
    EXPECT_EQ(green, e.green);
    EXPECT_EQ(blue, e.blue);
  }
  EXPECT_FALSE(KyrOrxDebug::IsShown(back.neutral[1]->GetImpl())) << "a neutral object is not shown";
  replay.Close();
}

// An output record made while the replay carries journals holds the journal of the run's result,
// packed (its nested journals flattened); otherwise the operator's journal as it is.
TEST_F(KyrCommonRecordFixture, OutputRecordWithJournaling_HoldsTheResultJournalPacked) {
  // No output is declared, so the result set next is what the output record is about.
  Declare(false);
  op_->SetResult(wire_.BodyItf());
  auto* nested = new KyrOrxJournalList(configuration_);
  KyrListPtrKyrIOrxObject parents;
  parents.Append(wire_.BodyItf());
  nested->ReportCreation(parents, cube_.BodyItf());
  // Puts the creation one level down; flattening then has something to do, while the number of
  // entries stays 1.
  journal_.InsertJournal(nested);
  for (bool journaling : {false, true}) {
    SCOPED_TRACE(journaling ? "with journaling" : "without");
    // The switch is shared by the process. Its old value is put back right after the writing,
    // before the read and its checks.
    const bool before =
        KyrGeometricalServicesToTopologicalExtensions::SetReplayWithJournaling(journaling);
    KyrOrxStream out;
    op_->WriteTopOutput(*Begin(out));
    const std::vector<uint8_t> bytes = Bytes(out);
    KyrGeometricalServicesToTopologicalExtensions::SetReplayWithJournaling(before);
    KyrGeoFactory target;
    ReadBack back;
    Read(bytes, &target, back);
    KyrOrxJournalList* journal = back.data.GetJournal();
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(journal->IsTassed(), journaling);
    std::vector<KyrOrxJournalItem*> items;
    journal->CollectItems(items);
    // CollectItems finds the same single entry whether the journal is nested or packed.
    EXPECT_EQ(items.size(), 1u);
  }
  EXPECT_FALSE(journal_.IsTassed()) << "the operator's own journal is left as it was";
}

// A replay read without scale manager while the scenario scale is active: a scale the factory
// does not have is told on the standard output.
TEST_F(KyrCommonRecordFixture, ScaleValueOfTheScenario_ToldWhenTheFactoryHasAnother) {
  Declare(true);
  const std::vector<uint8_t> bytes = InputRecord();
  // The debug and scale switches and the environment variable outlast this test, so all three are
  // reset at its end.
  KyrOrxDebugAvailableHooks::Force(1);
  KyrOrxScaleValueHooks::SetActivated(true);
  // With "1" the factory's scale agrees and nothing is told; with "1000" it differs.
  for (const char* value : {"1", "1000"}) {
    SCOPED_TRACE(value);
    setenv("OrxScaleValue", value, 1);
    KyrGeoFactory target;
    ReadBack back;
    testing::internal::CaptureStdout();
    Read(bytes, &target, back);
    const std::string told = testing::internal::GetCapturedStdout();
    // The message has to appear exactly when the value is not "1", so a message that always or
    // never comes fails one of the two rounds.
    EXPECT_EQ(told.find("XScaleKO") != std::string::npos, std::string(value) != "1") << told;
  }
  unsetenv("OrxScaleValue");
  KyrOrxScaleValueHooks::SetActivated(false);
  KyrOrxDebugAvailableHooks::Force(-1);
}
}  // namespace
