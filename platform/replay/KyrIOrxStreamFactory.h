#pragma once

#include "KyrBaseUnknown.h"
#include "KyrListTypes.h"

class KyrExtOrxReplay;
class KyrOrxOperator;
class KyrOrxStream;

/// The stream-factory interface: what a replay tool asks a library about the operators whose
/// records it can replay, and the way to the replay extension that runs a record. Every
/// operation answers 0 (KYR_S_OK) on success and a failure status (sign bit of the 32-bit result)
/// on failure unless said otherwise.
class KyrIOrxStreamFactory : public KyrBaseUnknown {
 public:
  /// The interface identifier ("IID_KyrIOrxStreamFactory").
  static const KyrIID& ClassIID();

  /// The short name of the replay extension behind the interface ("OrxReplay").
  virtual const char* GetShortName() = 0;
  /// Whether recording is switched on (see KyrExtOrxReplay::GetRecording).
  virtual bool GetRecording() = 0;
  /// Switches recording on or off; answers 0.
  virtual long SetRecording(bool on) = 0;
  /// Whether a replay is in progress.
  virtual bool GetReplaying() = 0;
  /// Marks a replay as in progress or not; answers 0.
  virtual long SetReplaying(bool on) = 0;
  /// The identifier of the operator that the replay extension holds (null when none).
  virtual const char* GetOperatorString() = 0;
  /// Stores in `library` a new zero-terminated copy (freed by the caller with delete[]) of the
  /// name of the library that holds the loader of `identifier`; answers 0, or KYR_E_FAIL with
  /// null for a null `identifier`.
  virtual long GetSharedlibOfOperator(const char* identifier, char** library) = 0;
  /// Appends to `identifiers` those of the operators whose records can be replayed; answers 0.
  virtual long GetAvailableOperators(KyrListValKyrString& identifiers) = 0;
  /// Writes the input record of `op` into `stream` (see KyrExtOrxReplay::WriteOperator).
  virtual long WriteOperator(KyrOrxStream& stream, KyrOrxOperator* op) = 0;
  /// Reads a record from `stream` into the replay extension (see KyrExtOrxReplay::ReadOperator).
  virtual long ReadOperator(KyrOrxStream& stream) = 0;
  /// The replay extension behind the interface (not counted; null when none).
  virtual KyrExtOrxReplay* GetOrxExtension() = 0;
};
