#pragma once

#include "KyrOrxVirtualItf.h"
#include "KyrString.h"

class KyrExtGeoOperator;
class KyrGeoFactory;
class KyrIPGMTopOperator;
class KyrSoftwareConfiguration;

/// The progress callback of an operator run: given the progress and its range, it answers
/// nonzero to ask that the run stop.
using KyrIPGMInterruptCallback = unsigned char (*)(int progress, int range);

/// The root operator interface of the current family (identifier "IID_KyrIPGMOperator"): the
/// operations every operator offers. Each forwards to the internal operator.
class KyrIPGMOperator : public KyrOrxVirtualItf {
 public:
  /// Runs the operator; answers its run's integer (0 success).
  virtual int Run() = 0;
  /// The factory the operator works on.
  virtual KyrGeoFactory* GetFactory() = 0;
  /// The operator's identifier (null when none).
  virtual const char* GetOperatorId() = 0;
  /// Gives the operator the identifier `id`.
  virtual void SetOperatorId(KyrString id) = 0;
  /// Hands the operator the progress callback that may interrupt its run.
  virtual void EnableInterrupt(KyrIPGMInterruptCallback callback) = 0;
  /// The operator's software configuration.
  virtual KyrSoftwareConfiguration* GetSoftwareConfiguration() = 0;
  /// This interface object as a topological operator interface when the operator is a
  /// topological one, else null.
  virtual KyrIPGMTopOperator* IsTopological() = 0;
  /// Sets the factory the operator works on.
  virtual void DefineFactory(KyrGeoFactory* factory) = 0;
  /// The identifier of the session the operator runs in.
  virtual int GetSessionIdentifier() = 0;
  /// Sets the warning mode (701 on, 702 off, 703 advanced).
  virtual void SetWarningMode(int mode) = 0;
  /// The warning mode.
  virtual int GetWarningMode() = 0;
  /// The result status: completed (1) or not, left unfrozen (1) or not.
  virtual void GetResultStatus(short& completion, short& noFreeze) = 0;
  /// Sets the result status.
  virtual void SetResultStatus(short completion, short noFreeze) = 0;
  /// How many times the operator was replayed.
  virtual int GetNumberOfReplay() = 0;
  /// The operator's extension object; when it has none, a new one when `require` is set, else
  /// null.
  virtual KyrExtGeoOperator* GetExtensible(bool require) = 0;
  /// Dumps the operator's objects at `level` into the record set; answers a status.
  virtual long DumpObjects(int level, const void* recordAttribute, void* recordSet) = 0;
};
