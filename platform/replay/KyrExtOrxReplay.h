#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "KyrBaseUnknown.h"
#include "KyrListTypes.h"

class KyrCellTrackingData;
class KyrGeoFactory;
class KyrIOrxStreamFactory;
class KyrMetaClass;
class KyrOrxContainer;
class KyrOrxOperator;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxVoBTool;
class KyrPGMDRepBehavior;
class KyrSoftwareConfiguration;
class KyrTopCheckJournal;
class KyrTopOperator;
class KyrechAttribute;

/// The replay extension: the object through which an operator is recorded into a replay record
/// and a record is played back. It holds the recorded operator (the replay definition) with the
/// factory of its objects, the settings that the record reader hands over until the operator
/// runs (cell tracking, volume-of-body tool, failsafe mode, behaviour, warning mode), and the
/// failed steps registered by the operator's checks. Reference counted; Close() lets go of what
/// it holds, the destructor closes.
///
/// Record layout (bytes of a KyrOrxStream written with BeginWrite at the current level):
///   header block, version 1:  Long "IdLength" n (1..255), n × UChar "Id" (the operator
///                             identifier, without terminating zero)
///   the operator's input half (written by the writeInput service of its library)
///   optionally: Boolean "HasOutput" TRUE, then the output half (writeOutput / readOutput)
/// The reader refuses, with a clear error (KyrOrxStreamError from the stream, or a failure
/// status), an identifier length outside 1..255 and an identifier for which no loader was
/// registered; nothing read from a record selects a function other than a registered loader.
///
/// Where the operations of the operator live: the replay reaches the library of the operator
/// through two in-process tables, the loaders (KyrOrxReplayLoaders, "KyrLoad" + identifier) and
/// the services table of the library (KyrOrxReplayServices: record writing, checks, dumps,
/// validation). The library of an identifier is the answer of GetSharedlibOfOperator, which the
/// stream factory of a library overrides.
class KyrExtOrxReplay : public KyrBaseUnknown {
 public:
  /// Version of the replay header block.
  static constexpr short kRecordVersion = 1;
  /// Longest operator identifier a record may carry.
  static constexpr int kMaxIdentifierLength = 255;

  /// Whether `status` is a failure: statuses are 32-bit results whose sign bit marks a failure
  /// (KYR_E_FAIL is 0x80004005), whatever the width of long.
  static bool Failed(long status) { return KyrFailed(status); }

  /// An empty replay extension: no operator, no factory, recording and replaying off, warning
  /// mode 702.
  KyrExtOrxReplay();
  /// Closes the replay (Close), then deletes the factory made for it (IsFactoryMadeForReplay)
  /// with the objects read into it: an operator of the record that someone still holds must
  /// not be used after that.
  ~KyrExtOrxReplay() override;

  // KyrExtOrxReplay.cpp: identity, switches and the stream-factory answers.
  /// The meta object of the class of this replay object ("KyrExtOrxReplay" here).
  virtual const KyrMetaClass* GetMetaObject() const;
  /// The short name of the extension, "OrxReplay".
  virtual const char* GetShortName();
  /// Whether recording is on: the recorded operator writes its record when it runs.
  virtual bool GetRecording();
  /// Switches recording on or off; answers 0.
  virtual long SetRecording(bool on);
  /// Whether a replay is in progress (set by Run for its duration, or by the caller).
  virtual bool GetReplaying();
  /// Sets the replaying mark; answers 0.
  virtual long SetReplaying(bool on);
  /// The identifier of the held operator (the one read from the record before the operator is
  /// made); null when none.
  virtual const char* GetOperatorString();
  /// The library that holds the loader of `identifier`: a new zero-terminated copy stored in
  /// `library` (freed by the caller with delete[]). The base asks the stream factory that the
  /// object model makes (CreateReplay) when its class is not this one; answers 0, or KYR_E_FAIL
  /// with null when `identifier` is null or no stream factory answers.
  virtual long GetSharedlibOfOperator(const char* identifier, char** library);
  /// Appends the identifiers of the replayable operators to `identifiers` (the list is not
  /// emptied). The base asks the stream factory as GetSharedlibOfOperator does; answers 0, or
  /// KYR_E_FAIL (nothing appended) when no stream factory answers.
  virtual long GetAvailableOperators(KyrListValKyrString& identifiers);

  // KyrExtOrxReplay_Record.cpp: writing and reading records.
  /// Writes the record of `op` (header block, then the input half written by the writeInput
  /// service of the operator's library) into `stream`, which must be writing. Answers 0;
  /// KYR_E_FAIL for a null operator, an operator without identifier or with one longer than
  /// kMaxIdentifierLength, or a library without writeInput service (nothing is written then);
  /// the service's failure status as it answers it (the stream then holds the header block).
  /// Errors of the stream go on to the caller.
  virtual long WriteOperator(KyrOrxStream& stream, KyrOrxOperator* op);
  /// Reads a record from `stream` (reading, positioned at the header block): reads the header,
  /// makes the operator through its loader (MakeOperator) while this replay is attached to the
  /// stream (GetStreamReplay), then reads the output half when the record has one. The operator
  /// becomes the held operator, its factory the replay's factory. Answers 0; KYR_E_FAIL when no
  /// loader is registered or the loader answers null (the held operator is then none). A damaged
  /// record raises the stream's KyrOrxStreamError; the replay is then closed (Close) and every
  /// object the reading made in its factory is removed.
  /// Refused as damaged: a "HasOutput" false (the writer writes the flag only before an output
  /// half, always true) and bytes after the record.
  virtual long ReadOperator(KyrOrxStream& stream);
  /// This replay extension (the object behind a stream-factory interface).
  virtual KyrExtOrxReplay* GetOrxExtension();
  /// Lets go of the held operator, the settings and tools it owns and the failed steps, and
  /// detaches the replay from the containers and stream it is attached to. The factory stays
  /// (GetFactory). Answers 0.
  virtual long Close();
  /// The operator of `identifier` loaded from `stream` by its registered loader (new reference
  /// for the caller); null when `identifier` is null, its library has no registered loader of
  /// it, or the loader answers null.
  virtual KyrOrxOperator* MakeOperator(const char* identifier, KyrOrxStream& stream);
  /// Writes the record of the held operator: WriteOperator(stream, held operator), then, when
  /// the operator has run since it was held, Boolean "HasOutput" and the output half.
  virtual long Write(KyrOrxStream& stream);
  /// Reads a record into this replay (ReadOperator).
  virtual long Read(KyrOrxStream& stream);
  /// The topological view of the held operator; null without operator or for an operator that
  /// is not topological.
  virtual KyrTopOperator* IsTopological();
  /// Dumps the recorded reference of the held operator (dumpReference service; nothing
  /// without operator or service).
  virtual void DumpReference(KyrOrxOutput& out);
  /// Dumps the held operator before its run (dump service; nothing without operator/service).
  virtual void DumpDefinition(KyrOrxOutput& out);
  /// Dumps what the held operator produced (dumpResult service; nothing without one).
  virtual void DumpResultAfterRun(KyrOrxOutput& out);
  /// Checks the inputs of the held operator: the checkInput service's diagnostic (0 success,
  /// 1 weak failure, 2 failure); 2 without operator or service.
  virtual int CheckInputBeforeRun(KyrOrxOutput& out);
  /// Checks the outputs of the held operator: the checkOutput service's diagnostic; 2 without
  /// operator or service.
  virtual int CheckOutputAfterRun(KyrOrxOutput& out);
  /// Validates the output of the held operator against its recorded reference (as
  /// GetValidateDefinition finds it) through the validateOutput service: 0 when they agree,
  /// KYR_E_FAIL when they do not, without operator, reference or service.
  virtual long ValidateReference(KyrOrxOutput& out);

  // KyrExtOrxReplay_Run.cpp: the operations of the replay driver.
  /// The held operator and the factory of its objects (not counted; null when none). Answers 0,
  /// KYR_E_FAIL without operator.
  long GetReplayDefinition(KyrOrxOperator*& op, KyrGeoFactory*& factory);
  /// Dumps the held operator (DumpDefinition).
  void Dump(KyrOrxOutput& out);
  /// Dumps the result (DumpResultAfterRun).
  void DumpResult(KyrOrxOutput& out);
  /// Input check (CheckInputBeforeRun).
  int CheckInput(KyrOrxOutput& out);
  /// Output check (CheckOutputAfterRun).
  int CheckOutput(KyrOrxOutput& out);
  /// Runs the held operator: gives its extension the replay's settings
  /// (UpdateSettingsFromExtOrxReplay), marks the replay as replaying for the run, counts the
  /// run and runs the operator (KyrOrxOperator::Run). `status` receives the operator's answer;
  /// `outputs` (may be null) and `flag` are not used. Answers 0 when the operator answered 0,
  /// KYR_E_FAIL otherwise or without operator. Errors of the run go on to the caller.
  long Run(KyrOrxOutput& out, int& status, KyrListPtrKyrIOrxObject* outputs, bool flag);
  /// Number of runs made by Run since the operator was held.
  int GetRunCount() const { return runCount_; }
  /// Whether the record last read carried an output half (written after a run, with the
  /// reference a replay validates against); false for a record of an operator that had not run.
  bool HasRecordedOutput() const { return recordedOutput_; }
  /// Whether the records of the held operator carry a reference by design: its library reads an
  /// output half (readOutput service). False without operator.
  bool RecordsCarryReference();
  /// Whether the held operator has a recorded reference (`hasReference`) and that reference
  /// (`reference`, null when none): the one read with the record, else the getReference
  /// service's answer. Answers 0, KYR_E_FAIL without operator.
  long GetValidateDefinition(bool& hasReference, KyrTopCheckJournal*& reference);
  /// Validation of the output (ValidateReference); `diagnosisType` is not used (may be null).
  long ValidateOutput(KyrOrxOutput& out, int* diagnosisType);

  // KyrExtOrxReplay_Steps.cpp: asynchronous steps.
  /// Whether the check step `step` is to run now. The replay runs every step at once: true for
  /// a non-null name, false for null.
  virtual bool Asynchronous_AvailableStep(const char* step, KyrOrxOutput& out);
  /// Registers the failure of the step `step` of `op` (kept in GetFailedSteps, in order) and
  /// answers whether it counts in the verdict: 1 (every failure counts); 0 for a null name.
  virtual int Asynchronous_Add(const char* step, KyrOrxOperator* op, KyrOrxOutput& out);
  /// The names of the failed steps registered so far.
  const std::vector<std::string>& GetFailedSteps() const { return failedSteps_; }
  /// The filter of the replay's asynchronous checks (AsynchronousFilter): 0 at construction;
  /// 2 switches the journal check of the replay off. Kept for the check steps to read.
  void SetAsynchronousFilter(int filter) { asynchronousFilter_ = filter; }
  int GetAsynchronousFilter() const { return asynchronousFilter_; }

  // KyrExtOrxReplay_Settings.cpp: what the record reader hands over until the operator runs.
  /// The held operator (not counted; null when none).
  KyrOrxOperator* GetOperator() const { return operator_; }
  /// Replaces the held operator by `op` (a reference is taken; the former one is released);
  /// the run count starts again at 0.
  void SetOperator(KyrOrxOperator* op);
  /// The factory of the record (not counted; null when none).
  KyrGeoFactory* GetFactory() const { return factory_; }
  /// Sets the factory of the record (not counted). The made-for-replay mark is cleared: a
  /// factory made for the replay that this replaces is the caller's from then on.
  void SetFactory(KyrGeoFactory* factory) {
    factory_ = factory;
    factoryMadeForReplay_ = false;
  }
  /// Whether the factory was made for this replay (by the record reader); the replay then owns
  /// it and deletes it when it is destroyed.
  bool IsFactoryMadeForReplay() const { return factoryMadeForReplay_; }
  /// Marks the factory as made for this replay.
  void SetFactoryMadeForReplay(bool on) { factoryMadeForReplay_ = on; }
  /// Cell tracking asked by the record.
  void SetEnableCellTracker(bool on) { cellTracker_ = on; }
  bool GetEnableCellTracker() const { return cellTracker_; }
  /// The reference cell-tracking data of the record (owned from then on; the former one is
  /// deleted). Defined inline so that the deletion is compiled where the class is complete.
  template <class T = KyrCellTrackingData>
  void SetKyrCellTrackingData(T* data) {
    SetOwned(kSlotCellTracking, data, data ? &DeleteAs<T> : nullptr);
  }
  void SetKyrCellTrackingData(std::nullptr_t) { SetOwned(kSlotCellTracking, nullptr, nullptr); }
  KyrCellTrackingData* GetKyrCellTrackingData() const {
    return static_cast<KyrCellTrackingData*>(owned_[kSlotCellTracking].object);
  }
  /// The volume-of-body tool of the record (owned from then on, as the tracking data).
  template <class T = KyrOrxVoBTool>
  void SetKyrOrxVoBTool(T* tool) {
    SetOwned(kSlotVoBTool, tool, tool ? &DeleteAs<T> : nullptr);
  }
  void SetKyrOrxVoBTool(std::nullptr_t) { SetOwned(kSlotVoBTool, nullptr, nullptr); }
  /// Takes the volume-of-body tool out of the replay: the caller owns it from then on (and
  /// deletes it as the type it was set with); null when none.
  KyrOrxVoBTool* GetAndNullifyKyrOrxVoBTool() {
    auto* tool = static_cast<KyrOrxVoBTool*>(owned_[kSlotVoBTool].object);
    owned_[kSlotVoBTool] = Owned{};
    return tool;
  }
  KyrOrxVoBTool* GetKyrOrxVoBTool() const {
    return static_cast<KyrOrxVoBTool*>(owned_[kSlotVoBTool].object);
  }
  /// The recorded reference read from the output half of the record (owned from then on, as
  /// the tracking data); GetValidateDefinition and ValidateReference use it first.
  template <class T = KyrTopCheckJournal>
  void SetRecordedReference(T* reference) {
    SetOwned(kSlotReference, reference, reference ? &DeleteAs<T> : nullptr);
  }
  void SetRecordedReference(std::nullptr_t) { SetOwned(kSlotReference, nullptr, nullptr); }
  KyrTopCheckJournal* GetRecordedReference() const {
    return static_cast<KyrTopCheckJournal*>(owned_[kSlotReference].object);
  }
  /// Whether the volume-of-body results were saved with the record.
  void SetVoBSaved(bool on) { vobSaved_ = on; }
  bool IsVoBSaved() const { return vobSaved_; }
  /// Failsafe mode asked by the record.
  void SetFailsafeMode(bool on) { failsafe_ = on; }
  bool GetFailsafeMode() const { return failsafe_; }
  /// The behaviour of the record (not owned here: register it with AddToolsToDelete).
  void SetDRepBehaviorPointer(KyrPGMDRepBehavior* behavior) { behavior_ = behavior; }
  KyrPGMDRepBehavior* GetDRepBehaviorPointer() const { return behavior_; }
  /// Registers `tool` to be deleted when the replay closes (null: nothing).
  template <class T>
  void AddToolsToDelete(T* tool) {
    if (tool) AddToolToDelete(tool, &DeleteAs<T>);
  }
  /// The warning mode of the record (701, 702 or 703; 702 until set).
  void SetWarningMode(int mode) { warningMode_ = mode; }
  int GetWarningMode() const { return warningMode_; }
  /// Hands the replay's data over to its factory before the run; nothing is kept on the factory
  /// by this platform, so this only checks that the factory is the replay's (answers 0, or
  /// KYR_E_FAIL for another factory).
  long TransferDataToFactory(KyrGeoFactory* factory);

  // KyrExtOrxReplay_Attach.cpp: attachments, creation and duplication.
  /// The replay extension attached to `container` (a factory), null when none.
  static KyrExtOrxReplay* GetExtOrxReplay(const KyrOrxContainer* container);
  /// Attaches `replay` to `container` (null detaches); not counted: the replay detaches itself
  /// when it closes.
  static void SetExtOrxReplay(KyrOrxContainer* container, KyrExtOrxReplay* replay);
  /// The replay extension attached to `stream` while a record is read, null when none.
  static KyrExtOrxReplay* GetStreamReplay(const KyrOrxStream& stream);
  /// Attaches `replay` to `stream` (null detaches); not counted.
  static void SetStreamReplay(KyrOrxStream& stream, KyrExtOrxReplay* replay);
  /// The replay that holds `op` as its operator (SetOperator), null when none: the replay
  /// extension that the checks of a recorded or replayed operator ask.
  static KyrExtOrxReplay* GetReplayOfOperator(const KyrOrxOperator* op);
  /// A new replay object (one reference for the caller): made through the object model's
  /// instance-creation binding of the stream factory when one is registered, a plain
  /// KyrExtOrxReplay otherwise. Null only when the allocation fails.
  static KyrExtOrxReplay* CreateReplay();
  /// The stream-factory interface on `replay` (new reference for the caller), through the
  /// object model's binding of its class; null for a null replay or when none is registered.
  static KyrIOrxStreamFactory* GetStreamFactoryInterface(KyrExtOrxReplay* replay);
  /// Loads a record: a new replay (CreateReplay) reads `stream` (ReadOperator). `attribute` is
  /// not used (may be null). Answers the replay, or null when the record cannot be read (the
  /// stream's error is caught and written to KyrOrxOutput::GetErr() with the word "OrxReplay").
  static KyrExtOrxReplay* KyrLoadOrxReplay(KyrOrxStream& stream, KyrechAttribute* attribute);
  /// A copy of `op` with its inputs: the operator's record is written into a memory stream and
  /// loaded back through its loader. Answers a new replay holding the copy (the caller closes
  /// and releases it), or null when `op` is null or cannot be recorded or loaded (the reason
  /// goes to KyrOrxOutput::GetErr()).
  static KyrExtOrxReplay* DuplicateOrxOperator(KyrOrxOperator* op);

  // KyrExtOrxReplay_Config.cpp: the configuration record of the records of geometric operators.
  /// Writes `configuration` (null allowed) as one header block: whether there is one and its
  /// general level.
  static void StreamConfig(KyrOrxStream& stream, const KyrSoftwareConfiguration* configuration);
  /// Reads a block written by StreamConfig: a new configuration at the recorded level (one
  /// reference for the caller), or null when none was recorded. A level outside [0, 32000) or
  /// another block version is the stream error kBadHeader.
  static KyrSoftwareConfiguration* UnStreamConfig(KyrOrxStream& stream);

 private:
  enum OwnedSlot { kSlotCellTracking = 0, kSlotVoBTool = 1, kSlotReference = 2, kSlotCount = 3 };
  using Deleter = void (*)(void*);
  struct Owned {
    void* object = nullptr;
    Deleter deleter = nullptr;
  };
  template <class T>
  static void DeleteAs(void* p) {
    delete static_cast<T*>(p);
  }
  void SetOwned(OwnedSlot slot, void* object, Deleter deleter);
  void AddToolToDelete(void* tool, Deleter deleter);
  void ReleaseOwned();
  /// The reading of a record that ReadOperator guards (what ReadOperator says, without the
  /// cleaning after an error).
  long ReadRecord(KyrOrxStream& stream);
  /// Records (`replay` not null) or forgets that `replay` holds `op`.
  static void AttachOperator(const KyrOrxOperator* op, KyrExtOrxReplay* replay);
  /// Removes every attachment of `replay` to containers, streams and operators.
  static void DetachEverywhere(const KyrExtOrxReplay* replay);

  bool recording_ = false;
  bool replaying_ = false;
  bool cellTracker_ = false;
  bool vobSaved_ = false;
  bool failsafe_ = false;
  bool factoryMadeForReplay_ = false;
  int warningMode_ = 702;
  int runCount_ = 0;
  bool recordedOutput_ = false;
  KyrOrxOperator* operator_ = nullptr;
  KyrGeoFactory* factory_ = nullptr;
  KyrPGMDRepBehavior* behavior_ = nullptr;
  std::string identifier_;
  Owned owned_[kSlotCount];
  std::vector<Owned> toolsToDelete_;
  std::vector<std::string> failedSteps_;
  int asynchronousFilter_ = 0;
};
