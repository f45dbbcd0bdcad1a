// The records and JSON messages a master and its workers exchange, each written by its writer
// and read back by its reader, as a table of round trips; damaged records are refused.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMProcRecordFields.h"
#include "KyrMProcTestTasks.h"
#include "KyrMultiProcChannel.h"
#include "KyrMultiProcOperation.h"
#include "KyrMultiProcSubNode.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrBody.h"
#include "KyrOrxObject.h"
#include "KyrTopOpInError.h"
#include "KyrUnicodeString.h"
#include "KyrWeekVersioning.h"
#include "jur/NuxMessage.h"

namespace {

// Frames what write puts out between BeginRecord and EndRecord, so each byte vector can be opened
// with BeginRead. The callback returns void because an ASSERT needs that; a failing ASSERT leaves
// only the callback, and the record is still closed and returned.
std::vector<uint8_t> Record(const std::function<void(KyrOrxStream&)>& write) {
  KyrOrxStream out;
  KyrMProcRecordFields::BeginRecord(out);
  write(out);
  return KyrMProcRecordFields::EndRecord(out);
}

// An operation record written by a master operation, read back by an empty worker operation.
void OperationRecord(unsigned char smart) {
  // The test drops its own reference as soon as the operation is built, yet the level 300 must
  // still reach the record written afterwards. The number is chosen to differ from the default
  // level, which OperationWithoutConfiguration checks.
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration(300);
  KyrGeoFactory factory;
  KyrTestSumTask task({4, 5, 6});
  KyrMultiProcOperation master(configuration, &factory, &task);
  configuration->Release();
  master.SetID(7);
  master.SetSmartStreaming(smart);
  std::vector<uint8_t> bytes =
      Record([&](KyrOrxStream& out) { ASSERT_EQ(master.WriteInput(out), 0); });
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrMultiProcOperation worker;
  // The counter is static and other rows add to it in the same process, so only the difference of
  // one is checked, not an absolute count.
  const int loads = KyrTestSumTask::loads;
  ASSERT_EQ(worker.ReadInput(in), 0);
  EXPECT_EQ(KyrTestSumTask::loads, loads + 1) << "the task is rebuilt through its loader";
  EXPECT_EQ(worker.GetID(), 7u);
  EXPECT_EQ(worker.GetSmartStreaming(), smart);
  EXPECT_EQ(worker.GetConfiguration()->GetGeneralLevel(), 300);
  ASSERT_NE(worker.GetFactory(), nullptr) << "the worker's container is made from the header";
  ASSERT_NE(worker.GetOutputChannel(), nullptr);
  auto* read = dynamic_cast<KyrTestSumTask*>(worker.GetTask());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->values, (std::vector<int32_t>{4, 5, 6}));

  // The result message: the worker runs and writes, the master's result operation reads.
  ASSERT_EQ(worker.Run(), 0);
  std::vector<uint8_t> result = Record([&](KyrOrxStream& out) {
    // The ID goes in front of the output and is taken off again with ReadULong before ReadOutput,
    // which expects the stream to stand just behind it.
    out.WriteULong(worker.GetID(), "ID");
    ASSERT_EQ(worker.WriteOutput(out), 0);
  });
  // The test deletes the task that the loader made, here only after Run and WriteOutput are
  // through. The worker may not be asked for its task from here on.
  delete read;
  KyrOrxStream back;
  back.BeginRead(result);
  uint32_t id = 0;
  back.ReadULong(id, "ID");
  EXPECT_EQ(id, 7u);
  // This operation stands on the master's own task and never gets a SetID. The 7 it reports
  // therefore comes out of ReadOutput, and the sum lands in the local task, which was never run
  // here: 4 + 5 + 6 = 15.
  KyrMultiProcOperation answer(nullptr, &factory, &task);
  ASSERT_EQ(answer.ReadOutput(back, &factory, {}), 0);
  EXPECT_EQ(answer.GetID(), 7u);
  EXPECT_EQ(answer.GetReturnCode(), 0);
  EXPECT_EQ(task.sum, 15);
}

// The fields of the task record of a task that writes no input, read one by one in the order
// and with the labels the record gives them.
class KyrNoInputTask : public KyrTestSumTask {
 public:
  // Succeeds without writing a byte, which makes the task size in the record 0. The loader name is
  // still that of the base class, so the record names LoadKyrTestSumTask.
  long WriteInput(KyrIPGMMultiProcChannel&) override { return 0; }
};

// Reads by hand what ReadInput would otherwise take in unseen, so a field added, dropped or
// swapped by the writer shows up here. Both modes are run, since the smart flag changes the labels
// and the number of fields.
void TaskRecordWithoutInput(unsigned char smart) {
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration(300);
  KyrGeoFactory factory;
  KyrNoInputTask task;
  KyrMultiProcOperation master(configuration, &factory, &task);
  configuration->Release();
  master.SetID(3);
  master.SetSmartStreaming(smart);
  std::vector<uint8_t> bytes =
      Record([&](KyrOrxStream& out) { ASSERT_EQ(master.WriteInput(out), 0); });
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrMultiProcOperation reader;
  // ReadHeader stops in front of the task record, which leaves the stream where the field by field
  // reading has to begin.
  ASSERT_EQ(reader.ReadHeader(in), 0);
  EXPECT_EQ(reader.GetID(), 3u);
  // The mark belongs to the CloseReadStreamHeader at the end; all fields between the two lie
  // inside this one stream header.
  KyrStreamHeaderMark mark = in.OpenReadStreamHeader(1);
  EXPECT_EQ(KyrMProcRecordFields::ReadText(in, "FunctName"), "LoadKyrTestSumTask");
  EXPECT_EQ(KyrMProcRecordFields::ReadText(in, "SharedLib"), "KyrMProcTests");
  // The variables start at 99, and journal at true, so that a read which leaves its argument
  // untouched cannot pass for a zero or false from the record.
  uint32_t objects = 99;
  // The same count has an empty label under smart streaming and "nbObjects" without it; the reader
  // must ask with the label of the mode in use.
  in.ReadULong(objects, smart ? "" : "nbObjects");
  EXPECT_EQ(objects, 0u);
  short errors = 99;
  in.ReadShort(errors, "nbErrors");
  EXPECT_EQ(errors, 0);
  // Only the smart record holds these two fields. Without smart streaming the task size follows
  // the error count directly, so reading them there would shift everything behind.
  if (smart) {
    bool journal = true;
    in.ReadBoolean(journal, "");
    EXPECT_FALSE(journal);
    uint32_t diagnoses = 99;
    in.ReadULong(diagnoses, "");
    EXPECT_EQ(diagnoses, 0u);
  }
  uint32_t taskSize = 99;
  in.ReadULong(taskSize, "taskSize");
  EXPECT_EQ(taskSize, 0u);
  in.CloseReadStreamHeader(mark);
}

// An operation made without configuration has a default one of its own, and that is the one its
// record carries.
void OperationWithoutConfiguration() {
  KyrGeoFactory factory;
  KyrTestSumTask task({1});
  KyrMultiProcOperation master(nullptr, &factory, &task);
  ASSERT_NE(master.GetConfiguration(), nullptr);
  std::vector<uint8_t> bytes =
      Record([&](KyrOrxStream& out) { ASSERT_EQ(master.WriteInput(out), 0); });
  KyrOrxStream in;
  in.BeginRead(bytes);
  // The reader begins with a configuration of its own at level 300, to show that ReadHeader
  // replaces it with the one from the record. The last check, that the level is no longer 300,
  // rules out that the two levels agree merely by chance.
  KyrSoftwareConfiguration* given = new KyrSoftwareConfiguration(300);
  // The cast gives the null a task pointer type, so that overload resolution has a definite type
  // to go by.
  KyrMultiProcOperation worker(given, nullptr, static_cast<KyrIPGMMultiProcTask*>(nullptr));
  given->Release();
  ASSERT_EQ(worker.ReadHeader(in), 0);
  EXPECT_EQ(worker.GetConfiguration()->GetGeneralLevel(),
            master.GetConfiguration()->GetGeneralLevel());
  EXPECT_NE(worker.GetConfiguration()->GetGeneralLevel(), 300);
}

// An operator error with two diagnoses, through the channel's error record.
void ErrorRecordWithDiagnoses() {
  KyrGeoFactory factory;
  // Neither BeginWrite nor BeginRead is called in this test: WriteError and ReadError work
  // directly on the stream given to them, and one channel can do both.
  KyrMultiProcChannel writer(&factory, nullptr, 1);
  KyrTopOpInError error(12, "TopOpInTest_ERR_1", "KyrTopologicalOperators");
  for (const char* id : {"Diag_A", "Diag_B"}) {
    auto* diagnosis = new KyrOrxDiagnosis(id, "KyrDiagnoses");
    diagnosis->SetErrorId(3);
    // The diagnosis is left with the error and not released here, unlike in ChannelContent, where
    // the test releases its reference after handing the diagnosis to a channel.
    error.AddDiagnosis(diagnosis);
  }
  std::vector<uint8_t> bytes =
      Record([&](KyrOrxStream& out) { ASSERT_EQ(writer.WriteError(out, &error), 0); });
  KyrOrxStream in;
  in.BeginRead(bytes);
  std::unique_ptr<KyrError> read;
  KyrOrxDiagnosis* notAnError = nullptr;
  ASSERT_EQ(writer.ReadError(in, read, notAnError), 0);
  // The diagnoses come back inside the error; the separate diagnosis pointer stays null when the
  // record holds an error.
  EXPECT_EQ(notAnError, nullptr);
  auto* opError = dynamic_cast<KyrTopOpInError*>(read.get());
  ASSERT_NE(opError, nullptr);
  EXPECT_EQ(opError->GetErrorNumber(), 12);
  EXPECT_EQ(opError->GetMessageId(), "TopOpInTest_ERR_1");
  EXPECT_EQ(opError->GetCatalog(), "KyrTopologicalOperators");
  ASSERT_EQ(opError->GetDiagnosisCount(), 2);
  // The list counts from 1, so index 2 is the second diagnosis added, and the order of adding is
  // kept.
  EXPECT_EQ(opError->GetDiagnosisList()[2]->GetMessageId(), "Diag_B");
  EXPECT_EQ(opError->GetDiagnosisList()[2]->GetErrorId(), 3);
}

// A diagnosis that locates bodies: its three lists travel with their bodies, each body once
// (the location that is also the context comes back as one body), into the reader's factory.
void ErrorRecordWithLocatedDiagnosis() {
  KyrGeoFactory factory;
  // Both bodies are the same closed cube, so the checks below tell them apart by pointer and not
  // by shape.
  KyrTestBrep located(factory);
  KyrTestBrep input(factory);
  located.MakeClosedCube();
  input.MakeClosedCube();
  KyrMultiProcChannel writer(&factory, nullptr, 1);
  KyrTopOpInError error(12, "TopOpInTest_ERR_1", "KyrTopologicalOperators");
  auto* diagnosis = new KyrOrxDiagnosis("Diag_Located", "KyrDiagnoses");
  // Two bodies fill three places: located is both the location and the context, input is the input
  // body. Reading must give two bodies back, not three.
  diagnosis->AddLocation(located.BodyItf(), input.BodyItf());
  diagnosis->AddContext(located.BodyItf());
  error.AddDiagnosis(diagnosis);
  std::vector<uint8_t> bytes =
      Record([&](KyrOrxStream& out) { ASSERT_EQ(writer.WriteError(out, &error), 0); });

  // A second factory stands in for the one of the other process. With a single factory the
  // container check at the end could not show where the bodies were made.
  KyrGeoFactory other;
  KyrMultiProcChannel reader(&other, nullptr, 1);
  KyrOrxStream in;
  in.BeginRead(bytes);
  std::unique_ptr<KyrError> read;
  KyrOrxDiagnosis* notAnError = nullptr;
  ASSERT_EQ(reader.ReadError(in, read, notAnError), 0);
  auto* opError = dynamic_cast<KyrTopOpInError*>(read.get());
  ASSERT_NE(opError, nullptr);
  ASSERT_EQ(opError->GetDiagnosisCount(), 1);
  KyrListPtrKyrBody locations, inputs, contexts;
  opError->GetDiagnosisList()[1]->GetLocationWithInputBodies(locations, inputs, contexts);
  ASSERT_EQ(locations.Size(), 1);
  ASSERT_EQ(inputs.Size(), 1);
  ASSERT_EQ(contexts.Size(), 1);
  ASSERT_NE(locations[1], nullptr);
  ASSERT_NE(inputs[1], nullptr);
  EXPECT_NE(locations[1], inputs[1]);
  EXPECT_EQ(contexts[1], locations[1]) << "one body for the location and the context";
  EXPECT_EQ(locations[1]->GetBoundImplementation()->GetContainer(), &other);

  // Without a factory the reader cannot take the bodies in.
  KyrMultiProcChannel orphan(nullptr, nullptr, 1);
  KyrOrxStream again;
  again.BeginRead(bytes);
  EXPECT_NE(orphan.ReadError(again, read, notAnError), 0);
}

// Any other error class comes back as an input error of the same message.
void ErrorRecordOfAnotherClass() {
  KyrGeoFactory factory;
  KyrMultiProcChannel channel(&factory, nullptr, 0);
  KyrInternalError error("Internal_ERR", "KyrCatalog");
  // Two error records follow each other in one stream, the second for a null error, and the two
  // ReadError calls below must take them in the same order.
  std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) {
    channel.WriteError(out, &error);
    channel.WriteError(out, nullptr);
  });
  KyrOrxStream in;
  in.BeginRead(bytes);
  std::unique_ptr<KyrError> read;
  KyrOrxDiagnosis* diagnosis = nullptr;
  ASSERT_EQ(channel.ReadError(in, read, diagnosis), 0);
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->ClassName(), "KyrInputError");
  EXPECT_EQ(read->GetMessageId(), "Internal_ERR");
  // The pointer still holds the first error at this call, so the null afterwards shows that
  // ReadError clears it when the record carries no error.
  ASSERT_EQ(channel.ReadError(in, read, diagnosis), 0);
  EXPECT_EQ(read, nullptr) << "no error: nbErrors 0";
}

// A channel content of every part: the client stream, the error, and (smart streaming) the
// absent journal and the diagnoses; without smart streaming journal and diagnoses stay behind.
void ChannelContent(unsigned char smart) {
  // Follows one channel from BeginWrite to EndRead. The setters and getters answer 0 when
  // something was taken or found, 1 when there was nothing to keep or give, and KYR_E_FAIL when
  // the call is refused in the present state.
  KyrGeoFactory factory;
  KyrMultiProcChannel writer(&factory, nullptr, smart);
  ASSERT_EQ(writer.BeginWrite(), 0);
  KyrOrxStream client;
  KyrMProcRecordFields::BeginRecord(client);
  client.WriteLong(-42, "payload");
  ASSERT_EQ(writer.SetClientStream(client), 0);
  KyrOrxStream second;
  KyrMProcRecordFields::BeginRecord(second);
  EXPECT_EQ(writer.SetClientStream(second), KYR_E_FAIL) << "one client stream";
  KyrInputError error("Input_ERR", "KyrCatalog");
  EXPECT_EQ(writer.SetError(&error), 0);
  auto* diagnosis = new KyrOrxDiagnosis("Diag", "KyrDiagnoses");
  // Without smart streaming the channel answers 1 and does not keep the diagnosis. The test holds
  // its own reference in both modes and releases it right after.
  EXPECT_EQ(writer.AddDiagnosis(diagnosis), smart ? 0 : 1);
  diagnosis->Release();
  EXPECT_EQ(writer.SetJournal(nullptr), 1);
  std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) { ASSERT_EQ(writer.Write(out), 0); });
  ASSERT_EQ(writer.EndWrite(), 0);

  // The reader gets the same smart value as the writer, because journal and diagnoses are part of
  // the record only in that mode.
  KyrMultiProcChannel reader(&factory, nullptr, smart);
  KyrOrxStream in;
  in.BeginRead(bytes);
  ASSERT_EQ(reader.BeginRead(in), 0);
  KyrListPtrKyrIOrxObject objects;
  EXPECT_EQ(reader.GetResults(objects), 1) << "no result objects";
  KyrListPtrKyrOrxDiagnosis diagnoses;
  EXPECT_EQ(reader.GetDiagnoses(diagnoses), smart ? 0 : 1);
  EXPECT_EQ(diagnoses.Size(), smart ? 1 : 0);
  KyrError* readError = nullptr;
  // TakeError hands the error over to the caller, which is why the test deletes it.
  ASSERT_EQ(reader.TakeError(readError), 0);
  EXPECT_EQ(readError->GetMessageId(), "Input_ERR");
  delete readError;
  KyrOrxStream payload;
  ASSERT_EQ(reader.GetClientStream(payload), 0);
  int32_t value = 0;
  payload.ReadLong(value, "payload");
  EXPECT_EQ(value, -42);
  ASSERT_EQ(reader.EndRead(), 0);
  // The same call gave 1 while the channel was being read. KYR_E_FAIL after EndRead thus means a
  // wrong state, not an empty result.
  EXPECT_EQ(reader.GetResults(objects), KYR_E_FAIL) << "idle: refused, although still held";
}

// Writing a channel: a second BeginWrite before EndWrite is refused; an empty client stream is
// not kept (1) and leaves room for a later one.
void ChannelWritingStates() {
  KyrGeoFactory factory;
  KyrMultiProcChannel writer(&factory, nullptr, 1);
  ASSERT_EQ(writer.BeginWrite(), 0);
  EXPECT_EQ(writer.BeginWrite(), KYR_E_FAIL);
  // This stream was never begun with BeginRecord and holds nothing, which is what the channel
  // answers with 1.
  KyrOrxStream empty;
  EXPECT_EQ(writer.SetClientStream(empty), 1);
  KyrOrxStream client;
  KyrMProcRecordFields::BeginRecord(client);
  client.WriteLong(7, "payload");
  EXPECT_EQ(writer.SetClientStream(client), 0);
  EXPECT_EQ(writer.SetClientStream(client), KYR_E_FAIL) << "the non-empty one is held";
  ASSERT_EQ(writer.EndWrite(), 0);
  EXPECT_EQ(writer.BeginWrite(), 0) << "a new writing after EndWrite";
  ASSERT_EQ(writer.EndWrite(), 0);
}

// The JSON messages of a worker, as the master reads them.
void FailAndMonitoringMessages() {
  KyrMultiProcSubNode node(KyrUnicodeString("MPSubNode"));
  const Nux::Message fail = node.BuildFailMessage(3, 2);
  EXPECT_EQ(fail.AsText(), R"({"command":"failmessage","op_id":3,"op_status":2})");
  // The load 10 and the node time 25 differ so that swapped arguments would be noticed. The fields
  // are read by key since the node's identifier is not a fixed text; the fail message above is
  // compared whole, which also fixes its key order and spacing.
  const Nux::Message monitoring = node.BuildMonitoringMessage("3,4,7", 10, 25);
  Nux::JSON::JIStream json;
  ASSERT_TRUE(json.Parse(monitoring.AsText(), true));
  std::string command, operations, nodeId;
  uint32_t load = 0, time = 0;
  EXPECT_TRUE(json.ReadString("command", command));
  EXPECT_TRUE(json.ReadString("operations", operations));
  EXPECT_TRUE(json.ReadString("node_id", nodeId));
  EXPECT_TRUE(json.ReadUint32("load_time", load));
  EXPECT_TRUE(json.ReadUint32("node_time", time));
  EXPECT_EQ(command, "monitoring");
  EXPECT_EQ(operations, "3,4,7");
  EXPECT_EQ(nodeId, node.GetIdentifier());
  EXPECT_EQ(load, 10u);
  EXPECT_EQ(time, 25u);
}

// The kernel's binary form: little-endian numbers and strings with a 4-byte count.
void KernelBinary() {
  Nux::BinaryWriter writer;
  writer.WriteUint32(0x01020304u);
  writer.WriteString(std::string_view("abc"));
  writer.WriteUint64(5);
  const Nux::Binary binary = writer.CreateBinary();
  // The number takes 4 bytes, the string 4 for its count plus 3 for "abc", and the 64-bit number
  // 8, so 19 in all.
  ASSERT_EQ(binary.GetSize(), 4u + 7u + 8u);
  EXPECT_EQ(std::string(binary.GetData(), 4), std::string("\x04\x03\x02\x01", 4));
  // The explicit length is needed because the count 3 is stored as 03 00 00 00; a string built
  // from the bare literal would end at the first zero byte.
  EXPECT_EQ(std::string(binary.GetData() + 4, 7), std::string("\x03\0\0\0abc", 7));
  Nux::BinaryReader reader(binary);
  uint32_t n = 0;
  std::string text;
  uint64_t big = 0;
  EXPECT_EQ(reader.ReadUint32(n), 0);
  EXPECT_EQ(reader.ReadString(text), 0);
  EXPECT_EQ(reader.ReadUint64(big), 0);
  EXPECT_EQ(n, 0x01020304u);
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(big, 5u);
  EXPECT_EQ(reader.Remains(), 0u);
  // A read with no bytes left returns a failure code and does not throw.
  EXPECT_EQ(reader.ReadUint32(n), Nux::kNuxFail) << "past the end";
}

// One row of the table. The name becomes the last part of the test's name, so it must be unique in
// the table and hold only letters, digits and underscores.
struct FormatRow {
  const char* name;
  std::function<void()> roundTrip;
};
// GoogleTest finds this overload through the namespace of FormatRow and prints the name in its
// messages instead of the raw bytes of the row.
void PrintTo(const FormatRow& row, std::ostream* os) { *os << row.name; }

class KyrMProcMessageFormats : public ::testing::TestWithParam<FormatRow> {
 protected:
  // The task is registered before each row, since reading an operation rebuilds the task through
  // its loader. The record of owed members is emptied as well, so that TearDown judges only what
  // this row has met.
  void SetUp() override {
    KyrRegisterTestSumTask();
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
};

TEST_P(KyrMProcMessageFormats, RoundTrip) { GetParam().roundTrip(); }

// The name generator at the end turns a row into a test such as
// Records/KyrMProcMessageFormats.RoundTrip/KernelBinary. Functions that take the smart flag are
// wrapped in a lambda and listed once per mode.
INSTANTIATE_TEST_SUITE_P(
    Records, KyrMProcMessageFormats,
    ::testing::Values(FormatRow{"OperationAndResult_Smart", [] { OperationRecord(1); }},
                      FormatRow{"OperationAndResult_NotSmart", [] { OperationRecord(0); }},
                      FormatRow{"TaskRecordWithoutInput_Smart", [] { TaskRecordWithoutInput(1); }},
                      FormatRow{"TaskRecordWithoutInput_NotSmart",
                                [] { TaskRecordWithoutInput(0); }},
                      FormatRow{"OperationWithoutConfiguration", OperationWithoutConfiguration},
                      FormatRow{"ErrorWithTwoDiagnoses", ErrorRecordWithDiagnoses},
                      FormatRow{"ErrorOfAnotherClass", ErrorRecordOfAnotherClass},
                      FormatRow{"DiagnosisLocatingBodies", ErrorRecordWithLocatedDiagnosis},
                      FormatRow{"ChannelContent_Smart", [] { ChannelContent(1); }},
                      FormatRow{"ChannelContent_NotSmart", [] { ChannelContent(0); }},
                      FormatRow{"ChannelWritingStates", ChannelWritingStates},
                      FormatRow{"FailAndMonitoringMessages", FailAndMonitoringMessages},
                      FormatRow{"KernelBinary", KernelBinary}),
    [](const ::testing::TestParamInfo<FormatRow>& info) { return std::string(info.param.name); });

// Damaged operation records: every cut of a record is refused with a failure, never a crash or
// an operation that claims to be read.
TEST(KyrMProcMessageFormatsDamage, CutOperationRecord_RefusedAtEveryLength) {
  KyrRegisterTestSumTask();
  KyrGeoFactory factory;
  KyrTestSumTask task({1, 2});
  KyrMultiProcOperation master(nullptr, &factory, &task);
  master.SetID(9);
  std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) { ASSERT_EQ(master.WriteInput(out), 0); });
  // Cuts are tried at 0, 5, 10 bytes and so on. The bound is written as size + 1 so that nothing
  // is subtracted from an unsigned size; a record of 22 bytes would be cut last at 20, and the
  // whole record is never tried.
  for (std::size_t size = 0; size + 1 < bytes.size(); size += 5) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    KyrMultiProcOperation worker;
    long result = 0;
    // A cut may show itself as a returned failure or as a thrown KyrError, depending on where it
    // falls. Both are brought to KYR_E_FAIL; any other exception fails the test.
    try {
      KyrOrxStream in;
      in.BeginRead(cut);
      result = worker.ReadInput(in);
    } catch (const KyrError&) {
      result = KYR_E_FAIL;
    }
    EXPECT_EQ(result, KYR_E_FAIL) << "cut at " << size;
    // The task may already have been made when the reading fails, and the test has to delete it.
    // Where none was made the pointer is null and the delete does nothing.
    delete worker.GetTask();
  }
}

// A record whose header is read but whose task is not: the worker makes its output channel only
// while the dated switch "MPRunner_ResultChannel" is off.
TEST(KyrMProcMessageFormatsDamage, UnreadTask_OutputChannelOnlyWithResultChannelSwitchOff) {
  KyrRegisterTestSumTask();
  KyrGeoFactory factory;
  KyrTestSumTask task({1, 2});
  KyrMultiProcOperation master(nullptr, &factory, &task);
  master.SetID(9);
  std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) { ASSERT_EQ(master.WriteInput(out), 0); });
  // Dropping just the last byte leaves the header whole and makes the reading fail later, inside
  // the task part.
  bytes.pop_back();
  for (int state : {1, 0}) {
    SetWeekVersioningForTest("MPRunner_ResultChannel", state);
    KyrMultiProcOperation worker;
    long result = 0;
    try {
      KyrOrxStream in;
      in.BeginRead(bytes);
      result = worker.ReadInput(in);
    } catch (const KyrError&) {
      result = KYR_E_FAIL;
    }
    EXPECT_EQ(result, KYR_E_FAIL);
    // With the switch at 1 the failed worker has no output channel, with 0 it has one. A new
    // worker is made for each state, so the first pass cannot influence the second.
    EXPECT_EQ(worker.GetOutputChannel() != nullptr, state == 0) << "switch " << state;
    delete worker.GetTask();
  }
  // The switch outlives the test, so neither forced state may be left to the tests that follow.
  // The loop checks with EXPECT only, so this line is reached even after a mismatch.
  SetWeekVersioningForTest("MPRunner_ResultChannel", -1);
}

// JSON texts the master's reader takes or refuses.
struct JsonRow {
  const char* name;
  const char* text;
  bool parses;
};
void PrintTo(const JsonRow& row, std::ostream* os) { *os << row.name; }
class KyrMProcJson : public ::testing::TestWithParam<JsonRow> {};
TEST_P(KyrMProcJson, Parse) {
  Nux::JSON::JIStream json;
  EXPECT_EQ(json.Parse(GetParam().text, true), GetParam().parses);
}
// The escapes in "Spaced" reach the parser as x\"y, a quote inside a string. "NotAnObject" is
// valid JSON but refused, since the top level must be an object, and "TrailingText" is refused
// although its object is complete. "BadEscape" uses a raw string so that the backslash arrives
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Texts, KyrMProcJson,
    ::testing::Values(JsonRow{"Flat", R"({"a":"x","b":-3})", true},
                      JsonRow{"Spaced", " { \"a\" : \"x\\\"y\" , \"b\" : 4 } ", true},
                      JsonRow{"Empty", "{}", true},
                      JsonRow{"NotAnObject", "[1,2]", false},
                      JsonRow{"Truncated", R"({"a":"x")", false},
                      JsonRow{"TrailingText", R"({"a":1} x)", false},
                      JsonRow{"BadEscape", R"({"a":"\q"})", false},
                      JsonRow{"NotJson", "hello", false}),
    [](const ::testing::TestParamInfo<JsonRow>& info) { return std::string(info.param.name); });

}  // namespace
