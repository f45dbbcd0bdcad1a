#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "jur/NuxNode.h"

class KyrMultiProcOperation;
class KyrOrxOutput;
class KyrOrxStream;
class KyrUnicodeString;

/// The worker of a multi-process run: a kernel node ("MPSubNode") that receives batch messages
/// from the master, recreates each operation with its task, runs it and answers a result
/// message or a JSON fail message per operation, and a monitoring message per batch when the
/// multi-process debug level asks for it.
///
/// Batch message: frame (version 1) ULong "NbOperations", then that many operation records.
/// Result message: ULong "ID", then the result record of the operation. Fail message:
/// {"command":"failmessage","op_id":<id>,"op_status":<2 read, 3 run, 4 write>}. Monitoring
/// message: {"command":"monitoring","node_id":..,"operations":"3,4,7","load_time":..,
/// "node_time":..} (times in milliseconds).
class KyrMultiProcSubNode : public Nux::Node {
 public:
  explicit KyrMultiProcSubNode(const KyrUnicodeString& name);
  KyrMultiProcSubNode(const KyrUnicodeString& name, const Nux::NodeSettings& settings);
  ~KyrMultiProcSubNode() override;

  /// Handles one batch message.
  long OnBinary(const Nux::Binary& binary, Nux::Channel& channel) override;
  /// Texts are not handled: KYR_E_FAIL.
  long OnText(const KyrUnicodeString& text, Nux::Channel& channel) override;
  using Nux::Node::OnText;

  /// Reads the batch's operations into the list, answering a fail message (status 2) for the
  /// first that cannot be read (the rest are not read).
  long ReadOperations(const Nux::Binary& binary, Nux::Channel& channel);
  /// Runs each read operation and answers its result message or its fail message; the result
  /// is the one of the last operation.
  long LaunchOperations(Nux::Channel& channel);
  long LaunchOperations(Nux::Channel& channel, Nux::Trace& trace);
  /// Runs one operation and answers as LaunchOperations does; KYR_E_FAIL for null.
  long ManageOneOperation(KyrMultiProcOperation* operation, Nux::Channel& channel);
  /// Deletes every read operation and its task, and empties the list.
  void CleanInputOperations();
  /// The bytes of `stream` (writing) as a binary; KYR_E_FAIL when it holds none.
  long ConvertToBinary(KyrOrxStream& stream, Nux::Binary& binary);
  /// Appends the identifiers of the read operations, in reading order, separated by ",".
  void GetOperationIDs(std::string& text) const;
  Nux::Message BuildFailMessage(uint32_t id, int status) const;
  Nux::Message BuildMonitoringMessage(const std::string& operations, uint32_t loadTime,
                                      uint32_t nodeTime) const;
  /// Silences the runner's trace output (KyrMProcTrace) when it is not silenced by this node.
  void DisableOrxout();
  /// Makes the trace output speak again when this node silenced it.
  void RestoreOrxout();

  const std::vector<KyrMultiProcOperation*>& GetReadOperations() const { return operations_; }

 private:
  std::vector<KyrMultiProcOperation*> operations_;
  KyrOrxOutput* savedOutput_ = nullptr;
};
