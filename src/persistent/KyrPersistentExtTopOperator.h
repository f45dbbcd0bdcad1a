#pragma once

#include "KyrDRepExtTopOperator.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrGMBaseInfra;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrPersistentBody;
class KyrPersistentCellInfra;
class KyrSoftwareConfiguration;
class KyrtfoBodyTrackerDebug;
class KyrtfoContext;
class KyrtfoPersistentContext;
class KyrtfoStreamableAlgoElt;

/// The extension of the operators that run on persistent bodies. This holds what the
/// face-editing persistent context asks of it: the infrastructure it runs in (handed to it, so
/// shared), its input persistent bodies and the persistent-cell informer, the result persistent
/// body with the journal of the last result, the number of runs, and the context it owns.
/// The run sequence, multi-run and replay support of the full extension are not written yet;
/// the face-editing context that the advanced extension holds is kept here (ReplaceBasicContext).
///
/// Errors: the invalid-internal-data error, source "KyrPersistentExtTopOperator": 443 without
/// infrastructure, 475 and 484 when GetInputBody finds no body.
class KyrPersistentExtTopOperator : public KyrDRepExtTopOperator {
 public:
  KYR_DECLARE_POOL();
  /// An extension running in `infra` (may be null; not owned), on `factory` and
  /// `configuration`. It makes its persistent context from `body` (may be null), itself and
  /// the configuration, attached: the extension owns the context from then on.
  KyrPersistentExtTopOperator(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                              KyrGMBaseInfra* infra, KyrBody* body);
  /// Deletes the persistent context (and a basic context that is not it) and the last-result
  /// journal.
  ~KyrPersistentExtTopOperator() override;
  KyrPersistentExtTopOperator(const KyrPersistentExtTopOperator&) = delete;
  KyrPersistentExtTopOperator& operator=(const KyrPersistentExtTopOperator&) = delete;

  /// The extension itself.
  virtual KyrPersistentExtTopOperator* GetAsPersistentExtTopOperator() { return this; }

  // Contexts.
  /// With `deleteOld` nonzero, deletes the held basic context when it differs from `context`;
  /// then holds `context`.
  virtual void ReplaceBasicContext(KyrtfoContext* context, unsigned char deleteOld);
  KyrtfoContext* GetBasicContext() const { return basicContext_; }
  /// Records `context` (the byte is not used).
  virtual void ReplacePersistentContext(KyrtfoPersistentContext* context, unsigned char flag);
  KyrtfoPersistentContext* GetPersistentContext() const { return persistentContext_; }

  // Infrastructure.
  /// The persistent-cell infrastructure; the internal-data error (line 443) without one.
  KyrPersistentCellInfra* GetPersistentCellInfra() const;
  /// Whether the infrastructure is a persistent-cell infrastructure.
  bool IsPersistentCellInfra() const;
  /// Whether the infrastructure was handed to the extension rather than made by it.
  bool IsInfraShared() const { return infraShared_; }
  /// The infrastructure's software configuration; the internal-data error (line 443) without
  /// infrastructure.
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const;
  KyrGMLivePersistentCellInformer& GetPersistentCellInformer() { return informer_; }

  // Inputs.
  /// Appends `body` (null ignored) to the input persistent bodies.
  void AppendInputPersistentBody(KyrPersistentBody* body);
  /// The work body every input stands in for, when set and `skipWorkBody` is 0.
  void SetInputWorkPersistentBody(KyrPersistentBody* body) { inputWorkPersistentBody_ = body; }
  /// The body of the input work persistent body, else of the first input persistent body;
  /// the internal-data error when it is missing (475) or there is no input at all (484).
  KyrBody* GetInputBody(unsigned char skipWorkBody) const;
  /// The input work persistent body when set and `skipWorkBody` is 0; else the input
  /// persistent body at 1-based `index`; null out of range.
  KyrPersistentBody* GetInputPersistentBody(unsigned char skipWorkBody, int index) const;
  /// `bodies` becomes the input persistent bodies, then the work body when set and
  /// `skipWorkBody` is 0.
  void GetInputPersistentBodies(KyrListPtrKyrPersistentBody& bodies,
                                unsigned char skipWorkBody) const;
  /// Appends the input persistent bodies, then the work and the result persistent bodies
  /// where they are set.
  virtual void GetPersistentBodiesNecessaryForNextRun(KyrListPtrKyrPersistentBody& bodies) const;
  /// The input data object of the admin `index`: null here.
  virtual KyrtfoStreamableAlgoElt* GetInputDataObject(int index);
  /// Whether the run is local: false here.
  virtual bool IsActivatedLocalRun() { return false; }

  /// Makes the body tracker when there is none and its switch is on (deleted with the
  /// extension).
  void CreateBodyTrackerDebug();
  KyrtfoBodyTrackerDebug* GetBodyTrackerDebug() const { return bodyTracker_; }
  /// The operator's numeric identifier: a process-wide count of the extensions made, from 1.
  int GetNumOperatorId() const { return numOperatorId_; }

  // Runs and result.
  virtual int GetNumberOfRun() { return static_cast<int>(numberOfRuns_); }
  /// Counts one more run.
  void CountRun() { ++numberOfRuns_; }
  KyrPersistentBody* GetResultPersistentBody() const { return resultPersistentBody_; }
  KyrOrxJournalList* GetJournalForLastResult() const { return lastResultJournal_; }
  /// False (nothing done) when `body` already is the result and a last-result journal exists;
  /// otherwise `body` becomes the result and `journal` the last-result journal (a duplicate
  /// on the infrastructure's configuration with `copy`, else owned as it is), answering true.
  bool SetPersistentBodyResultAndLastJournalResult(KyrPersistentBody* body,
                                                   KyrOrxJournalList* journal,
                                                   unsigned char copy);
  /// The persistent body of `body` made from `journal` on the inputs; owed.
  KyrPersistentBody* ComputeInputPersistentBodyWithJournal(KyrBody* body,
                                                           KyrOrxJournalList* journal);

 private:
  KyrGMBaseInfra* infra_ = nullptr;
  bool infraShared_ = false;
  KyrtfoContext* basicContext_ = nullptr;
  KyrtfoPersistentContext* persistentContext_ = nullptr;
  KyrOrxJournalList* lastResultJournal_ = nullptr;
  KyrListPtrKyrPersistentBody inputPersistentBodies_;
  KyrPersistentBody* inputWorkPersistentBody_ = nullptr;
  KyrPersistentBody* resultPersistentBody_ = nullptr;
  KyrGMLivePersistentCellInformer informer_;
  unsigned numberOfRuns_ = 0;
  int numOperatorId_ = 0;
  KyrtfoBodyTrackerDebug* bodyTracker_ = nullptr;
};
