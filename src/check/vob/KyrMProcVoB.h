#pragma once

// The background volume-of-body check: the whole check is one task of the worker-process
// framework. The master side (the application manager and its one operator) writes the check's
// replay input record into the task buffer and reads the results record that comes back into
// the check's results; the worker side (the worker operator, reached through the entry
// "KyrMProcVoBSlaveOperatorFunction" of the library "KyrTopologicalObjects") rebuilds the check
// from the record, runs it and sends back its results record.
//
// Result buffer: the stream of a long (1 after a run that answered 0) followed by the results
// record; a buffer whose first four bytes are 0 carries no result (a worker that could not
// rebuild or run the check).

#include "KyrMProcAppliManager.h"

class KyrTopVoBOperatorOrx;

/// The application manager of one background check: hands out its single task once.
class KyrMProcVoBAppliManager : public KyrMProcAppliManagerOrx {
 public:
  /// `owner` is the check (its extension), not owned.
  KyrMProcVoBAppliManager(const char* functionName, const char* libraryName,
                          KyrGeoFactory* factory, KyrTopVoBOperatorOrx* owner);
  ~KyrMProcVoBAppliManager() override;

  /// The task, once; null afterwards. Asked again after the task ended: fatal error.
  KyrMProcAppliOperatorOrx* NextOperator(void*& data) override;
  /// Deletes the task and marks the manager completed; 0x80004005 for a null task; an end
  /// without scheduling or a second end: fatal error.
  long EndOperator(KyrMProcAppliOperatorOrx* op) override;
  /// The raw buffer forms: false, true, 0.
  long IsNewInterface(bool& streams, bool& buffers) override;

  KyrTopVoBOperatorOrx* GetOwner() const { return owner_; }
  bool IsScheduled() const { return scheduled_ != 0; }
  bool IsCompleted() const { return completed_ != 0; }

 private:
  KyrTopVoBOperatorOrx* owner_;
  unsigned char scheduled_ = 0;
  unsigned char completed_ = 0;
};

/// The master-side task of a background check.
class KyrMProcVoBAppliOperator : public KyrMProcAppliOperatorOrx {
 public:
  KyrMProcVoBAppliOperator(KyrMProcVoBAppliManager* manager, KyrTopVoBOperatorOrx* owner);
  ~KyrMProcVoBAppliOperator() override;

  /// The check run in this process: the owner's run, 0x80004005 without owner.
  long Run() override;
  /// Writes the owner's replay input record into the buffer (grown as needed): 0, or -1 after a
  /// null report without owner.
  long StreamInput(unsigned char*& buffer, unsigned int& capacity, unsigned int& length) override;
  /// Reads the worker's answer: after a long that is not 0, the results record becomes the
  /// owner's results. 0.
  long UnstreamOutput(const unsigned char* buffer, unsigned int length) override;

 private:
  KyrTopVoBOperatorOrx* owner_;
};

/// The worker operator of the background check (one per worker process).
class KyrMProcVoBSlaveOperator : public KyrMProcSlaveOperatorOrx {
 public:
  KyrMProcVoBSlaveOperator() = default;
  ~KyrMProcVoBSlaveOperator() override = default;

  /// Rebuilds the check from the buffer's input record, runs it and writes the answer back into
  /// the buffer; answers the run's answer (0x80004005 without software configuration, 0 when no
  /// check could be rebuilt).
  long RunTask(unsigned char*& buffer, unsigned int& capacity, unsigned int& length);
};

/// The worker's entry: the data buffer, its capacity and its length (in/out).
extern "C" int KyrMProcVoBSlaveOperatorFunction(unsigned char** buffer, unsigned int* capacity,
                                                unsigned int* length);

/// The start of a background check on `owner` (see KyrTopVoBOperatorOrx::RunInBackground):
/// makes `manager` when it is null, allows one worker process and starts the tasks; `state`
/// becomes 1 (running) or 2 (failed to start). Answers 0 when the check started, -1 when it is
/// refused (fewer than two processors, no manager), else the start's failure.
int KyrMProcVoBStart(KyrTopVoBOperatorOrx* owner, KyrMProcVoBAppliManager*& manager, int& state);
/// Ends the running check of `manager` (state 1): its tasks run to their end, the results that
/// came back are the owner's and `state` becomes 2 (ended), whatever the end answered. Nothing in
/// another state.
void KyrMProcVoBEnd(KyrMProcVoBAppliManager* manager, int& state);
