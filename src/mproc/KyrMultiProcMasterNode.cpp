/*
 * Turns the messages that arrive from workers into entries of the runner's result table. A binary
 * message carries a whole result behind a leading "ID"; a JSON text carries a command that either
 * sets a status or prints timings. Both storing paths hold the runner's mutex while they find,
 * fill and store an operation, since the table and the operators' journals are shared. The binary
 * path also joins the journal it read to that of the operator the master appended under the same
 * identifier.
 */
#include "KyrMultiProcMasterNode.h"

#include <mutex>
#include <string>

#include "KyrError.h"
#include "KyrMPTaskTopOperator.h"
#include "KyrMProcTrace.h"
#include "KyrMultiProcOperation.h"
#include "KyrMultiProcRunnerImpl.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrUnicodeString.h"
#include "jur/NuxMessage.h"

KyrMultiProcMasterNode::KyrMultiProcMasterNode(const KyrUnicodeString& name,
                                               KyrGeoFactory* factory,
                                               KyrMultiProcRunnerImpl& runner)
    : Nux::Node(name), factory_(factory), runner_(runner) {}

KyrMultiProcMasterNode::~KyrMultiProcMasterNode() = default;

long KyrMultiProcMasterNode::OnText(const KyrUnicodeString&, Nux::Channel&) { return KYR_E_FAIL; }

long KyrMultiProcMasterNode::OnBinary(const Nux::Binary& binary, Nux::Channel&) {
  // The lock spans decoding as well as storing, so two result messages are merged into the
  // master's journals one after the other.
  std::lock_guard<std::mutex> lock(runner_.GetMutex());
  long result = KYR_E_FAIL;
  try {
    if (!binary.GetData() || binary.GetSize() == 0) return result;
    KyrOrxStream stream;
    const auto* bytes = reinterpret_cast<const uint8_t*>(binary.GetData());
    stream.BeginRead(std::vector<uint8_t>(bytes, bytes + binary.GetSize()));
    uint32_t id = 0;
    stream.ReadULong(id, "ID");
    if (id == 0) return result;
    KyrMultiProcOperation* operation = runner_.CreateResult(id);
    if (!operation) return result;
    // This value lasts only when the message brings no journal: ReadOutputPayload sets the flag to
    // 1 as soon as it takes one over.
    operation->SetJournalOwnership(runner_.OwnsAppendedObjects());
    // The leading "ID" is already consumed here; ReadOutput starts at the result header frame,
    // which carries the identifier again.
    result = operation->ReadOutput(stream, factory_, runner_.GetOperations());
    // A failed read is stored too, so the identifier still gets an outcome, while the caller is
    // told of the failure through the return value.
    if (KyrMProcFailed(result)) {
      operation->SetStatus(5);
    } else {
      operation->SetStatus(0);
      KyrMultiProcOperation* appended = runner_.GetOperations().at(id);
      KyrMPTaskTopOperator* task = appended->GetOperatorTask();
      KyrTopOperator* op = task ? task->GetOperator() : nullptr;
      KyrOrxJournalList* target = op ? op->GetJournal() : nullptr;
      if (target && operation->GetJournal()) {
        KyrOrxJournalList* read = operation->TakeJournal();
        // TakeJournal has emptied the field, so SetJournal below deletes nothing. Ownership is
        // dropped because the target is the operator's journal, which the result operation's
        // destructor would otherwise delete.
        target->InsertJournal(read);
        operation->SetJournalOwnership(0);
        operation->SetJournal(target);
      }
    }
    runner_.StoreResult(id, operation);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    result = KYR_E_FAIL;
  }
  return result;
}

long KyrMultiProcMasterNode::OnText(const Nux::StringView& text, Nux::Channel&) {
  Nux::JSON::JIStream json;
  if (!json.Parse(text, true)) return KYR_E_FAIL;
  std::string command;
  json.ReadString("command", command);
  if (command == "failmessage") {
    uint32_t id = 0;
    int32_t status = 0;
    json.ReadUint32("op_id", id);
    json.ReadInteger("op_status", status);
    // Status 0 means success, so it cannot describe a failure.
    if (id == 0 || status == 0) return KYR_E_FAIL;
    std::lock_guard<std::mutex> lock(runner_.GetMutex());
    auto& results = runner_.GetResults();
    auto it = results.find(id);
    if (it != results.end() && it->second) {
      // Only the status changes: a result stored with 0 and followed by a fail message with 6
      // keeps its objects and journal but reports 6.
      it->second->SetStatus(status);
      return 0;
    }
    KyrMultiProcOperation* result = runner_.CreateResult(id);
    if (result) result->SetStatus(status);
    runner_.StoreResult(id, result);
    return 0;
  }
  if (command == "monitoring") {
    std::string node, operations;
    uint32_t loadTime = 0, nodeTime = 0;
    json.ReadString("node_id", node);
    json.ReadString("operations", operations);
    json.ReadUint32("load_time", loadTime);
    json.ReadUint32("node_time", nodeTime);
    KyrOrxOutput& out = KyrMProcTrace::Out();
    out << "------------------------------------------------------\n"
        << "         MultiProcessRunner : Time Monitoring         \n"
        << "------------------------------------------------------\n"
        << "- Node_ID#" << node << "\n"
        << "  Operation {" << operations << "}\n"
        << "  LoadTime : " << loadTime << "\n"
        << "  NodeTime : " << nodeTime << "\n"
        << "\n";
  }
  return KYR_E_FAIL;
}
