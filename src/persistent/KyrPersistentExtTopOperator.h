#pragma once

#include "KyrAdvancedExtTopOperator.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrCellManifoldsManager;
class KyrGMBaseInfra;
class KyrGeoFactory;
class KyrMathTransformation;
class KyrMathVector;
class KyrOrxJournalList;
class KyrOrxOperatorRunTransaction;
class KyrOrxStream;
class KyrPersistentBody;
class KyrPersistentCellInfra;
class KyrSoftwareConfiguration;
class KyrTopOpInError;
class KyrtfoAgentInputDataCarrier;
class KyrtfoBodyTrackerDebug;
class KyrtfoContext;
class KyrtfoPersistentContext;
class KyrtfoStreamableAlgoElt;

/// The extension of every operator that runs on persistent bodies. Over the advanced extension
/// it holds the input persistent bodies (made by the persistent-cell infrastructure from the
/// input bodies; they belong to the infrastructure), the face-editing persistent context
/// (owned), the result persistent body and the journal of the last result that the derived
/// operator sets during its work (RunPersistentOperator), and the run sequence around that work:
/// the caller's journal is prepared on the first run and restored on later ones, the state is
/// cleaned between repeated runs, errors, interruptions and the infrastructure's last error
/// become the operator's failure, and the caller's journal receives the last-result journal
/// once per run. A repeated run of an operator that does not allow multi-run answers 1 and does
/// nothing.
///
/// Errors: the invalid-internal-data error of source "KyrPersistentExtTopOperator": 443 (no
/// persistent infrastructure), 475 and 484 (GetInputBody), 517 (ReplaceInputPersistentBodyOrder),
/// 528 (ComputeInputPersistentBodyWithJournal without body or journal), 600 (no duplicate of a
/// protected result), 724 (no persistent context), 828 (second copy of the main error), 941 (no
/// new persistent body in ReplaceInputBody), 1103 and 1112 (AreInputsMultiFactory), 1135
/// (RunOperator without persistent context), 1551 and 1648 (incremental moves without persistent
/// context), 1806 (DumpOutput without factory), 1915 (UpdateAgentInputDataCarrier without
/// carrier); the internal operator error at 755 (RunAdvancedOperator) and 1384 (a failed run
/// without any error).
class KyrPersistentExtTopOperator : public KyrAdvancedExtTopOperator {
 public:
  KYR_DECLARE_POOL();
  /// On the single input `body` (may be null). With a null `infra` the extension makes its own
  /// persistent-cell infrastructure on `factory` and `configuration` and owns it; otherwise the
  /// infrastructure is shared. The input persistent bodies are made when `persistentInfraExpected`.
  KyrPersistentExtTopOperator(KyrGeoFactory* factory, KyrBody* body,
                              KyrSoftwareConfiguration* configuration, KyrGMBaseInfra* infra,
                              bool allowMultiRun, bool persistentInfraExpected);
  /// On the input persistent `body` of the shared `infra`.
  KyrPersistentExtTopOperator(KyrGeoFactory* factory, KyrPersistentBody& body,
                              KyrSoftwareConfiguration* configuration, KyrGMBaseInfra& infra,
                              bool allowMultiRun);
  /// On the input `bodies`, as the single-body form.
  KyrPersistentExtTopOperator(KyrGeoFactory* factory, const KyrListPtrKyrBody& bodies,
                              KyrSoftwareConfiguration* configuration, KyrGMBaseInfra* infra,
                              bool allowMultiRun, bool persistentInfraExpected);
  /// On the input persistent `bodies` (not empty) of the shared `infra`.
  KyrPersistentExtTopOperator(KyrGeoFactory* factory, const KyrListPtrKyrPersistentBody& bodies,
                              KyrSoftwareConfiguration* configuration, KyrGMBaseInfra& infra,
                              bool allowMultiRun);
  /// Without inputs yet (persistent infrastructure expected).
  KyrPersistentExtTopOperator(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                              KyrGMBaseInfra* infra, bool allowMultiRun);
  ~KyrPersistentExtTopOperator() override;
  KyrPersistentExtTopOperator(const KyrPersistentExtTopOperator&) = delete;
  KyrPersistentExtTopOperator& operator=(const KyrPersistentExtTopOperator&) = delete;

  // Slots of the operator extensions.
  /// 120 "-", then the advanced dump.
  void Dump(KyrOrxOutput& out) override;
  /// The allow-multi-run flag; with the multi-run-for-replay flag too, the operator's mode bit
  /// 0x20000 is set.
  virtual bool IsMultipleRun();
  bool AllowMultiRun() override { return allowMultiRun_; }
  /// The run sequence around RunPersistentOperator.
  int RunOperator() override;
  void DumpOutput(KyrOrxOutput& out) override;
  /// The result; after an interruption without own result, the persistent context's best one.
  virtual KyrBody* GetResult();
  KyrPersistentExtTopOperator* GetAsPersistentExtTopOperator() override { return this; }
  int GetNumberOfRun() override { return static_cast<int>(numberOfRuns_); }
  /// Never reached on a persistent operator: the internal operator error (755).
  int RunAdvancedOperator() override;
  void CheckJournalForDebug(KyrOrxJournalList* journal) override {
    KyrAdvancedExtTopOperator::CheckJournalForDebug(journal);
  }

  // Operations of the derived operators.
  virtual KyrtfoContext* CastToKyrGMTessformExtTopOperator() { return nullptr; }
  /// The derived operator's own work; 0 on success.
  virtual int RunPersistentOperator() = 0;
  /// Clears the result, the result persistent body, the best result of the context, the
  /// last-result journal and the copy of the main error.
  virtual void CleanResultForMultiRun();
  virtual bool JustBeforeRunPersistentOperator() { return true; }
  virtual int JustAfterRunSpecialInterruptCheck() { return 0; }
  virtual void JustAfterRunPersistentOperator() {}
  virtual void CleanMemoryAfterRunPersistentOperator() {}
  /// Appends the input persistent bodies to `bodies`.
  virtual void GetLocalInputPersistentBodyList(KyrListPtrKyrPersistentBody& bodies);
  /// Records `context` (the byte is not used).
  virtual void ReplacePersistentContext(KyrtfoPersistentContext* context, unsigned char flag);
  /// The persistent context's multi-input data, when there is a context.
  virtual void WriteMultiInputData(KyrOrxStream& stream);
  virtual void ReadMultiInputData(KyrOrxStream& stream);
  /// The input data object of the admin `index`: null here.
  virtual KyrtfoStreamableAlgoElt* GetInputDataObject(int index);
  /// Whether `body` is an input persistent body or the input work persistent body.
  virtual bool IsBodyToBeKeptForNextRuns(KyrPersistentBody* body);
  /// Appends the input persistent bodies, then the work and the result persistent bodies where
  /// they are set.
  virtual void GetPersistentBodiesNecessaryForNextRun(KyrListPtrKyrPersistentBody& bodies) const;
  /// Null here.
  virtual KyrtfoAgentInputDataCarrier* CreateAgentInputDataCarrier() { return nullptr; }
  /// Marks `carrier` updated; the internal-data error (1915) for null.
  virtual void UpdateAgentInputDataCarrier(KyrtfoAgentInputDataCarrier* carrier);
  virtual void ResetAgentInputDataCarrier() {}
  virtual bool IsActivatedLocalRun() { return false; }
  virtual bool ThisRunIsLocal() { return false; }
  virtual void DeclareRunAsLocal() {}
  virtual void UnDeclareRunAsLocal() {}
  virtual KyrPersistentBody* GetLocalBuildPBody() { return nullptr; }
  virtual KyrBody* GetLocalComplementaryBodyForLocalBuild() { return nullptr; }
  /// Nothing here; a derived operator moves its parameters with the Modify operations.
  virtual void ModifyValueForIncrementalMultiRun() {}

  // Contexts and infrastructure.
  /// The persistent context; GetPersistentContext raises the internal-data error (724) without.
  KyrtfoPersistentContext* GetContext() const { return persistentContext_; }
  KyrtfoPersistentContext* GetPersistentContext() const;
  /// The persistent-cell infrastructure; the internal-data error (443) without one.
  KyrPersistentCellInfra* GetPersistentCellInfra() const;
  bool IsPersistentCellInfra() const;
  /// The infrastructure's software configuration (443 without infrastructure).
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const;
  KyrGMLivePersistentCellInformer& GetPersistentCellInformer() { return informer_; }
  bool IsPersistentInfraExpected() const { return persistentInfraExpected_; }

  // Inputs.
  /// 1 on success: the body becomes an input and, with `makePersistent`, its persistent body
  /// an input persistent body (returned through `persistent` when given).
  int AppendInputBody(KyrBody* body, bool makePersistent, KyrPersistentBody** persistent);
  /// 0 for null; otherwise the body of `body` becomes an input and `body` an input persistent
  /// body.
  int AppendInputPersistentBody(KyrPersistentBody* body, bool appendToInfra);
  /// Makes the input persistent bodies of the input bodies.
  void CreateInputPersistentBodies();
  /// Puts `body` at `index` of the input persistent bodies, the one there at the end, and
  /// removes duplicates (the first stays); an empty entry is the internal-data error (517).
  void ReplaceInputPersistentBodyOrder(int index, KyrPersistentBody* body);
  /// The persistent body of `body` made from `journal` on the reference input, appended as an
  /// input persistent body.
  KyrPersistentBody* ComputeInputPersistentBodyWithJournal(KyrBody* body,
                                                           KyrOrxJournalList* journal);
  void SetInputWorkPersistentBody(KyrPersistentBody* body) { inputWorkPersistentBody_ = body; }
  /// See the source: the work or first input persistent body's body when persistent, else the
  /// first input body.
  KyrBody* GetInputBody(unsigned char skipWorkBody) const;
  KyrPersistentBody* GetInputPersistentBody(unsigned char skipWorkBody, int index) const;
  void GetInputPersistentBodies(KyrListPtrKyrPersistentBody& bodies,
                                unsigned char skipWorkBody) const;
  /// Whether an input body belongs to another geometry factory.
  bool AreInputsMultiFactory() const;

  // Result and journal.
  KyrPersistentBody* GetResultPersistentBody() const { return resultPersistentBody_; }
  /// The result persistent body with a shared infrastructure; null after a null report
  /// otherwise.
  KyrPersistentBody* GetResultPersistentBodyForSharedInfra() const;
  void SetPersistentResultBody(KyrPersistentBody* body);
  KyrOrxJournalList* GetJournalForLastResult() const { return lastResultJournal_; }
  void SetJournalForLastResult(KyrOrxJournalList* journal, unsigned char copy,
                               unsigned char force);
  bool SetPersistentBodyResultAndLastJournalResult(KyrPersistentBody* body,
                                                   KyrOrxJournalList* journal,
                                                   unsigned char copy);
  void InsertJournalForLastResult(KyrOrxJournalList* journal, unsigned char copy);
  /// Empties `journal`, releasing its items.
  void ClearJournal(KyrOrxJournalList* journal);
  void SetInputAsOutputProtection(bool on) { inputAsOutputProtection_ = on; }

  // Multi-run.
  void CheckForIncrementalMultiRun();
  void CleanDataBeforeRunForMultiRun();
  int GetNbIncrementalRunsForOrxReplay() const { return nbIncrementalRuns_; }
  void SetNbIncrementalRunsForOrxReplay(int runs) { nbIncrementalRuns_ = runs; }
  void IncrementNumberOfRun() { ++numberOfRuns_; }
  /// With `onlyForTest`, nothing unless the test status "MultiRun" is on.
  void SetAllowMultiRunOrxReplay(bool value, bool onlyForTest);

  // Interruption.
  void TransfertInterruptionToOtherContext(KyrtfoContext* context);

  // Record and replay.
  void SetOrxMode(short mode);
  /// In read-replay mode, keeps one copy of `error` (a second one is the internal-data error,
  /// 828).
  void SetCopyOfMainError(const KyrTopOpInError* error);
  /// The copy, only in read-replay mode.
  KyrTopOpInError* GetCopyOfMainError() const;
  void CreateOrxRunTransactionForOrxReplay(int kind);
  void CreateTFOFileWithAdditionalName();
  void DumpOperatorName(KyrOrxOutput& out, const char* name);

  /// Makes the body tracker when there is none and its switch is on (deleted with the
  /// extension).
  void CreateBodyTrackerDebug();
  KyrtfoBodyTrackerDebug* GetBodyTrackerDebug() const { return bodyTracker_; }

  static void InitCOUT() {}
  static void EndCOUT() {}

 protected:
  /// Replaces the input body at `index`, and with `makePersistent` its persistent body.
  int ReplaceInputBody(KyrBody* body, int index, bool makePersistent,
                       KyrPersistentBody** persistent);

  // Incremental multi-run moves of the derived operators' parameters.
  void ModifyDoubleForIncrementalMultiRun(double& value, double reference);
  void ModifyIntegerForIncrementalMultiRun(int& value);
  void ModifyMathVectorForIncrementalMultiRun(KyrMathVector& vector);
  void ModifyMathTransformationForIncrementalMultiRun(KyrMathTransformation& transformation);

 private:
  static KyrGMBaseInfra* InfraOrNew(KyrGeoFactory* factory,
                                    KyrSoftwareConfiguration* configuration,
                                    KyrGMBaseInfra* infra);
  void Construct(bool made);
  void InitPersistentOperator();
  void NameInput(KyrPersistentBody* body);
  void AttachSharedInputs();
  /// The step of run k over n incremental runs (k in 1..n).
  int IncrementalStep() const;

  KyrtfoPersistentContext* persistentContext_ = nullptr;
  KyrOrxJournalList* lastResultJournal_ = nullptr;
  KyrListPtrKyrPersistentBody inputPersistentBodies_;
  KyrPersistentBody* inputWorkPersistentBody_ = nullptr;
  KyrPersistentBody* resultPersistentBody_ = nullptr;
  KyrOrxJournalList* savedInputJournal_ = nullptr;
  KyrGMLivePersistentCellInformer informer_;
  bool firstRunPending_ = true;
  bool allowMultiRun_ = false;
  bool multiRunForReplay_ = false;
  bool persistentInfraExpected_ = true;
  int nbIncrementalRuns_ = 0;
  bool inputAsOutputProtection_ = true;
  unsigned numberOfRuns_ = 0;
  KyrTopOpInError* copyOfMainError_ = nullptr;
  KyrtfoBodyTrackerDebug* bodyTracker_ = nullptr;
  KyrOrxOperatorRunTransaction* replayTransaction_ = nullptr;
};

/// The public operator over the persistent extension: each member finds the extension and
/// forwards to it (a null report and nothing done without extension).
class KyrPersistentOperator : public KyrAdvancedOperator {
 public:
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  KyrPersistentOperator* GetAsPersistentOperator() override { return this; }
  /// The extension, made by the platform when missing; null after a null report.
  KyrPersistentExtTopOperator* GetPersistentOperatorImpl() const;

  KyrtfoPersistentContext* GetContext() const;
  KyrBody* GetInputBody() const;
  KyrPersistentBody* GetInputPersistentBody(unsigned char skipWorkBody, int index) const;
  void GetPersistentBodiesNecessaryForNextRun(KyrListPtrKyrPersistentBody& bodies) const;
  KyrPersistentCellInfra* GetPersistentCellInfra() const;
  KyrPersistentBody* GetResultPersistentBody() const;
  bool IsInfraShared() const;
  void SetBestResultMode(unsigned char mode);
  void SetParentContext(KyrtfoPersistentContext* context);
  void SetInputAsOutputProtection(bool on);
  void SetJournalForLastResult(KyrOrxJournalList* journal, unsigned char copy,
                               unsigned char force);
  bool SetPersistentBodyResultAndLastJournalResult(KyrPersistentBody* body,
                                                   KyrOrxJournalList* journal,
                                                   unsigned char copy);
  void SetPersistentResultBody(KyrPersistentBody* body);
  void TransfertInterruptionToOtherContext(KyrtfoContext* context);
  /// At the level "KyrPersistentOperator::CreateCellManifoldsManager", the cells-based manager
  /// of the infrastructure with the extension's agents; the base's own below it.
  KyrCellManifoldsManager* CreateCellManifoldsManager(const KyrListPtrKyrBody& copyBodies,
                                                      const KyrListPtrKyrBody& noCopyBodies,
                                                      KyrBody* result,
                                                      KyrOrxJournalList* journal) override;

 protected:
  KyrPersistentOperator(KyrGeoFactory* factory, const KyrTopData* data,
                        KyrPersistentExtTopOperator* extension);
};

/// Whether the record being written on `stream` writes its inputs for the first time (the
/// record object's first flag clear, else its second flag); a stream without record object is
/// the invalid-internal-data error (418).
bool KyrPersistentExtTopOperator_FirstWriteInput(KyrOrxStream& stream);
