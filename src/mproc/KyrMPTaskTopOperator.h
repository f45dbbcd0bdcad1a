#pragma once

#include "KyrGMMultiProcInterfaces.h"
#include "KyrListTypes.h"

class KyrExtOrxReplay;
class KyrGeoFactory;
class KyrIPGMTopOperator;
class KyrOrxJournalList;
class KyrOrxStream;
class KyrTopOperator;

/// The task that runs a topological operator in a worker. On the master it writes the
/// operator's record (the record and replay of operators) as the client stream of its input;
/// on the worker it recreates the operator from that record, runs it and hands the result
/// body, the journal and the diagnoses of its warning to the output channel.
///
/// Operator record (the client stream): text "OperatorName" (the class name of the replay
/// object), then the operator's replay record. Output data: one empty frame (version 1).
/// Loader: "LoadKyrMPTaskTopOperator" of "KyrTopologicalObjects".
class KyrMPTaskTopOperator : public KyrIPGMMultiProcTaskAdapter {
 public:
  /// An empty task (worker side, made by the loader).
  KyrMPTaskTopOperator();
  /// A task of `op` (not owned).
  explicit KyrMPTaskTopOperator(KyrTopOperator* op);
  /// A task of the operator behind an operator interface (neither owned): the interface is kept
  /// and the operator it handles (null for a null or detached interface) is the task's operator.
  explicit KyrMPTaskTopOperator(KyrIPGMTopOperator* op);
  ~KyrMPTaskTopOperator() override;
  KyrMPTaskTopOperator(const KyrMPTaskTopOperator&) = delete;
  KyrMPTaskTopOperator& operator=(const KyrMPTaskTopOperator&) = delete;

  long WriteInput(KyrIPGMMultiProcChannel& channel) override;
  long ReadInput(KyrIPGMMultiProcChannel& channel) override;
  long Run(KyrIPGMMultiProcChannel& channel) override;
  long ReadOutput(KyrIPGMMultiProcChannel& channel) override;
  long GetLibraryName(KyrUnicodeString& name) override;
  long GetFunctionName(KyrUnicodeString& name) override;
  /// A new empty operator task, whatever the items.
  KyrIPGMMultiProcTask* CreateSubTask(const std::vector<void*>& items) override;

  /// Writes the operator record of `op` into `stream` (writing); KYR_E_FAIL when `op` cannot
  /// be recorded.
  static long WriteOperator(KyrTopOperator* op, KyrOrxStream& stream);
  /// Reads an operator record from `stream` (reading); `replay` receives the replay object
  /// holding the operator (one reference for the caller) or null.
  static long ReadOperator(KyrOrxStream& stream, KyrExtOrxReplay*& replay);
  /// Gathers the result body, journal and warning diagnoses of `op` after its run.
  long CollectOutputs(KyrTopOperator* op);

  KyrTopOperator* GetOperator() const { return operator_; }
  KyrIPGMTopOperator* GetOperatorInterface() const { return interface_; }
  const KyrListPtrKyrIOrxObject& GetInputObjects() const { return inputs_; }
  KyrGeoFactory* GetReplayFactory() const { return replayFactory_; }

 private:
  KyrTopOperator* operator_ = nullptr;
  KyrIPGMTopOperator* interface_ = nullptr;
  KyrExtOrxReplay* replay_ = nullptr;
  KyrGeoFactory* replayFactory_ = nullptr;
  KyrListPtrKyrIOrxObject inputs_;
  KyrOrxJournalList* journal_ = nullptr;
  KyrListPtrKyrIOrxObject results_;
  KyrListPtrKyrOrxDiagnosis diagnoses_;
};

/// The loader of operator tasks: a new empty KyrMPTaskTopOperator (null when it cannot be made).
KyrIPGMMultiProcTask* LoadKyrMPTaskTopOperator();
