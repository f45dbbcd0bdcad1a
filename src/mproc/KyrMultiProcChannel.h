#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "KyrGMMultiProcInterfaces.h"
#include "KyrListTypes.h"

class KyrError;
class KyrGeoFactory;
class KyrOrxDiagnosis;
class KyrOrxJournalList;
class KyrOrxStream;
class KyrSoftwareConfiguration;

/// The container through which a task hands its data to the other side of a multi-process run.
/// A task writes into it the result objects, a journal, diagnoses, an error and its own client
/// stream; Write puts all of it into a record as the channel content; the receiving side reads
/// the content into a channel of its own (BeginRead) and takes the parts out again.
///
/// Channel content, in order (labels as written):
///   ULong "" result count, then (count > 0) the objects as one object list;
///   the error record of the held error;
///   with smart streaming only: Boolean "" journal follows, then the journal's record; ULong ""
///   diagnosis count, then one error record per diagnosis;
///   ULong "taskSize" length of the client stream, then (length > 0) its bytes.
/// Error record: Short "nbErrors" 0, or 1 followed by the error information (KyrGMErrorInfo),
/// then for "KyrTopOpInError" ULong "" diagnosis count and one error record per diagnosis, for
/// "KyrOrxDiagnosis" three ULong "" counts of its location lists (locations, their inputs,
/// contexts).
///
/// States: 66 idle, 11 writing, 28 reading; each task-facing operation called in the wrong state
/// answers KYR_E_FAIL and changes nothing. Objects travel whole with or without smart streaming
/// (the receiver gets copies in its factory of the objects the writer listed).
class KyrMultiProcChannel : public KyrIPGMMultiProcChannel {
 public:
  static constexpr int kIdle = 66;
  static constexpr int kWriting = 11;
  static constexpr int kReading = 28;

  /// A channel over (factory, configuration, smart streaming); neither pointer is owned.
  KyrMultiProcChannel(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                      unsigned char smartStreaming);
  /// The output channel of a worker, made from its input channel: the same smart streaming,
  /// configuration and factory; the known objects are the input's result objects followed by
  /// `extra` (may be null).
  KyrMultiProcChannel(KyrMultiProcChannel& input, const KyrListPtrKyrIOrxObject* extra);
  ~KyrMultiProcChannel() override;

  // Task-facing operations.
  KyrSoftwareConfiguration* GetConfiguration() override { return configuration_; }
  KyrGeoFactory* GetFactory() override;
  long SetClientStream(KyrOrxStream& stream) override;
  long SetJournal(KyrOrxJournalList* journal) override;
  long AddDiagnoses(const KyrListPtrKyrOrxDiagnosis& diagnoses) override;
  long AddDiagnosis(KyrOrxDiagnosis* diagnosis) override;
  long AddResults(const KyrListPtrKyrIOrxObject& objects) override;
  long AddResult(KyrIOrxObject* object) override;
  long GetResults(KyrListPtrKyrIOrxObject& objects) override;
  long GetDiagnoses(KyrListPtrKyrOrxDiagnosis& diagnoses) override;
  long GetJournal(KyrOrxJournalList*& journal) override;
  uint64_t GetClientStreamSize() override;
  long GetClientStream(KyrOrxStream& stream) override;
  long SetError(const KyrError* error) override;
  long TakeError(KyrError*& error) override;

  // State operations.
  long BeginWrite() override;
  long EndWrite() override;
  long BeginRead(KyrOrxStream& stream) override;
  long EndRead() override;
  /// Writes the channel content into `stream` (writing state only).
  long Write(KyrOrxStream& stream);

  // Field writers and readers (the order and layout of the class comment).
  long WriteResults(KyrOrxStream& stream, const KyrListPtrKyrIOrxObject& objects);
  long ReadResults(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& objects);
  long WriteJournal(KyrOrxStream& stream, KyrOrxJournalList* journal);
  long ReadJournal(KyrOrxStream& stream, KyrOrxJournalList*& journal);
  long WriteDiagnoses(KyrOrxStream& stream, const KyrListPtrKyrOrxDiagnosis& diagnoses);
  long ReadDiagnoses(KyrOrxStream& stream, KyrListPtrKyrOrxDiagnosis& diagnoses);
  long WriteClientStream(KyrOrxStream& stream);
  long ReadClientStream(KyrOrxStream& stream);
  /// The error record of `error` (null: "nbErrors" 0).
  long WriteError(KyrOrxStream& stream, const KyrError* error);
  /// Reads an error record: `error` receives the rebuilt error (a KyrTopOpInError with its
  /// diagnoses, else a KyrInputError; null for "nbErrors" 0), or `diagnosis` the rebuilt
  /// diagnosis when the record is one (one reference for the caller).
  long ReadError(KyrOrxStream& stream, std::unique_ptr<KyrError>& error,
                 KyrOrxDiagnosis*& diagnosis);

  int GetState() const { return state_; }
  unsigned char GetSmartStreaming() const { return smartStreaming_; }
  unsigned char GetModeFlag() const { return modeFlag_; }
  void ClearModeFlag() { modeFlag_ = 0; }
  /// The objects known to both sides (the table filled at BeginWrite).
  const std::vector<KyrIOrxObject*>& GetKnownObjects() const { return knownTable_; }
  /// Gives the journal read by BeginRead to the caller (the channel no longer deletes it).
  KyrOrxJournalList* TakeReadJournal();

 private:
  void Clear();
  long WriteDiagnosisRecord(KyrOrxStream& stream, const KyrOrxDiagnosis* diagnosis);

  unsigned char smartStreaming_;
  unsigned char modeFlag_ = 1;
  KyrSoftwareConfiguration* configuration_;
  KyrGeoFactory* factory_;
  KyrGeoFactory* secondFactory_ = nullptr;
  KyrListPtrKyrIOrxObject results_;
  KyrOrxJournalList* journal_ = nullptr;
  bool ownsJournal_ = false;
  std::unique_ptr<KyrError> error_;
  KyrListPtrKyrOrxDiagnosis diagnoses_;
  int state_ = kIdle;
  std::vector<uint8_t> clientStream_;
  std::vector<KyrIOrxObject*> knownTable_;
  KyrListPtrKyrIOrxObject knownObjects_;
};
