/*
 * Turns one binary batch into a list of operations, runs them in order and sends the answers back
 * through the channel the batch came on. OnBinary drives the sequence: read, run, clean, then the
 * optional timing report. The steps share operations_, which ReadOperations fills,
 * LaunchOperations walks and CleanInputOperations deletes, so the order matters. A failed read
 * skips the run but not the cleaning. Errors travel as result codes, except for not-yet-built
 * errors, which are thrown on to the caller.
 */
#include "KyrMultiProcSubNode.h"

#include <chrono>
#include <new>

#include "KyrError.h"
#include "KyrMProcRecordFields.h"
#include "KyrMProcTrace.h"
#include "KyrMultiProcOperation.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrTopObjInternalError.h"
#include "KyrUnicodeString.h"
#include "KyrtfoProjectPilot.h"
#include "jur/NuxMessage.h"

namespace {

constexpr auto kMPRunnerDebug = static_cast<KyrtfoProjectPilot::ProjectName>(38);

// The steady clock never runs backwards, so the difference cannot be negative. The cast drops
// fractions: 1.9 ms gives 1.
uint32_t MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - start)
                                   .count());
}

}  // namespace

KyrMultiProcSubNode::KyrMultiProcSubNode(const KyrUnicodeString& name) : Nux::Node(name) {}

KyrMultiProcSubNode::KyrMultiProcSubNode(const KyrUnicodeString& name,
                                         const Nux::NodeSettings& settings)
    : Nux::Node(name, settings) {}

// The saved output is forgotten, not restored.
KyrMultiProcSubNode::~KyrMultiProcSubNode() { CleanInputOperations(); }

long KyrMultiProcSubNode::OnText(const KyrUnicodeString&, Nux::Channel&) { return KYR_E_FAIL; }

long KyrMultiProcSubNode::OnBinary(const Nux::Binary& binary, Nux::Channel& channel) {
  Nux::Trace trace("techno_mprunner_node" + GetIdentifier(), "on_binary");
  DisableOrxout();
  uint32_t loadTime = 0;
  uint32_t nodeTime = 0;
  std::string operations;
  // Only the low byte of the level counts: 0x100 leaves monitoring off, 0x101 turns it on.
  const bool monitoring = (GetTFOProjectLevel(kMPRunnerDebug) & 0xFF) != 0;
  const auto start = std::chrono::steady_clock::now();

  Nux::Trace reading = trace.Child("read_operations");
  long result = ReadOperations(binary, channel);
  reading.End(result);
  if (monitoring) {
    loadTime = MillisecondsSince(start);
    // The identifiers must be taken here, because the list is empty once CleanInputOperations has
    // run.
    GetOperationIDs(operations);
  }
  if (!KyrMProcFailed(result)) {
    Nux::Trace running = trace.Child("run_operations");
    result = LaunchOperations(channel, running);
    running.End(result);
  }
  Nux::Trace cleaning = trace.Child("clean_operations");
  CleanInputOperations();
  cleaning.End();
  if (monitoring) {
    // Measured from the same start as loadTime, so it includes it: 5 ms of reading and 20 ms of
    // running and cleaning give 5 and 25.
    nodeTime = MillisecondsSince(start);
    channel.AnswerText(BuildMonitoringMessage(operations, loadTime, nodeTime));
  }
  trace.End(result);
  return result;
}

long KyrMultiProcSubNode::ReadOperations(const Nux::Binary& binary, Nux::Channel& channel) {
  if (!binary.GetData() || binary.GetSize() == 0) return KYR_E_FAIL;
  try {
    KyrOrxStream stream;
    const auto* bytes = reinterpret_cast<const uint8_t*>(binary.GetData());
    stream.BeginRead(std::vector<uint8_t>(bytes, bytes + binary.GetSize()));
    KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
    uint32_t count = 0;
    stream.ReadULong(count, "NbOperations");
    long result = 0;
    for (uint32_t k = 0; k < count && !KyrMProcFailed(result); ++k) {
      auto* operation = new (std::nothrow) KyrMultiProcOperation();
      if (!operation) {
        result = KYR_E_FAIL;
      } else {
        // The operation enters the list before it is read, so that one whose reading fails is
        // still deleted by CleanInputOperations.
        operations_.push_back(operation);
        result = operation->ReadInput(stream);
      }
      if (KyrMProcFailed(result)) {
        // The identifier is 0 when the operation could not be allocated. If the second of three
        // operations fails, one message goes out, the third is not read, and OnBinary runs none of
        // them, not even the first.
        channel.AnswerText(BuildFailMessage(operation ? operation->GetID() : 0, 2));
      }
    }
    if (!KyrMProcFailed(result)) stream.CloseReadStreamHeader(mark);
    return result;
  } catch (KyrError& error) {
    // A not-yet-built error must reach the caller; other errors of this type are flushed and
    // become a plain failure code.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return KYR_E_FAIL;
  }
}

long KyrMultiProcSubNode::LaunchOperations(Nux::Channel& channel, Nux::Trace&) {
  return LaunchOperations(channel);
}

long KyrMultiProcSubNode::LaunchOperations(Nux::Channel& channel) {
  long result = 0;
  for (KyrMultiProcOperation* operation : operations_) {
    // A failure does not stop the loop, and its code is overwritten by the next operation: a
    // failure followed by a success returns 0. The fail message is what reports the earlier one.
    result = ManageOneOperation(operation, channel);
  }
  return result;
}

long KyrMultiProcSubNode::ManageOneOperation(KyrMultiProcOperation* operation,
                                             Nux::Channel& channel) {
  if (!operation) return KYR_E_FAIL;
  long result = operation->Run();
  if (KyrMProcFailed(result)) {
    channel.AnswerText(BuildFailMessage(operation->GetID(), 3));
    return result;
  }
  KyrOrxStream stream;
  // Opens the record that ConvertToBinary closes with EndRecord; everything written to the stream
  // must come between the two.
  KyrMProcRecordFields::BeginRecord(stream);
  stream.WriteULong(operation->GetID(), "ID");
  result = operation->WriteOutput(stream);
  if (KyrMProcFailed(result)) {
    channel.AnswerText(BuildFailMessage(operation->GetID(), 4));
    return result;
  }
  Nux::Binary binary;
  result = ConvertToBinary(stream, binary);
  if (KyrMProcFailed(result)) return result;
  return channel.AnswerBinary(binary);
}

void KyrMultiProcSubNode::CleanInputOperations() {
  for (KyrMultiProcOperation* operation : operations_) {
    if (!operation) continue;
    // The task is reached through the operation, so it has to be deleted first.
    delete operation->GetTask();
    delete operation;
  }
  operations_.clear();
}

long KyrMultiProcSubNode::ConvertToBinary(KyrOrxStream& stream, Nux::Binary& binary) {
  std::vector<uint8_t> bytes;
  try {
    bytes = KyrMProcRecordFields::EndRecord(stream);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return KYR_E_FAIL;
  }
  if (bytes.empty()) return KYR_E_FAIL;
  // The vector ends with this call, so the binary cannot simply point into it.
  binary = Nux::Binary::Copy(bytes.data(), bytes.size());
  return 0;
}

void KyrMultiProcSubNode::GetOperationIDs(std::string& text) const {
  bool first = true;
  for (KyrMultiProcOperation* operation : operations_) {
    if (!operation) continue;
    // A flag decides on the comma, not the state of the text, since the caller's text may already
    // hold something: "x" with operations 3 and 4 becomes "x3,4".
    if (!first) text += ",";
    text += std::to_string(operation->GetID());
    first = false;
  }
}

Nux::Message KyrMultiProcSubNode::BuildFailMessage(uint32_t id, int status) const {
  Nux::JSON::JOStream json;
  json.Add("command", "failmessage");
  json.Add("op_id", id);
  json.Add("op_status", static_cast<int32_t>(status));
  return json.ToMessage();
}

Nux::Message KyrMultiProcSubNode::BuildMonitoringMessage(const std::string& operations,
                                                         uint32_t loadTime,
                                                         uint32_t nodeTime) const {
  Nux::JSON::JOStream json;
  json.Add("command", "monitoring");
  json.Add("node_id", GetIdentifier().c_str());
  json.Add("operations", operations.c_str());
  json.Add("load_time", loadTime);
  json.Add("node_time", nodeTime);
  return json.ToMessage();
}

void KyrMultiProcSubNode::DisableOrxout() {
  // The saved pointer doubles as the mark that this node has silenced the trace, so later batches
  // return here.
  if (savedOutput_) return;
  savedOutput_ = &KyrOrxOutput::GetOut();
  KyrMProcTrace::Silence();
}

void KyrMultiProcSubNode::RestoreOrxout() {
  if (savedOutput_) KyrMProcTrace::Restore();
}
