#pragma once

#include "KyrListTypes.h"
#include "KyrtfoContext.h"

class KyrDomain;
class KyrGMLivePersistentCellInformer;
class KyrGeoFactory;
class KyrLiveBody;
class KyrMathTransformation;
class KyrOrxHashTableWithAssoc;
class KyrOrxJournalList;
class KyrOrxStream;
class KyrPersistentBody;
class KyrPersistentCellInfra;
class KyrPersistentExtTopOperator;
class KyrPersistentOperator;
class KyrSoftwareConfiguration;
class KyrtfoStreamableAlgoElt;

/// The context of the face-editing operators that work on persistent bodies, tied to the
/// persistent operator's extension (which owns it once attached). Besides the persistent-cell
/// infrastructure, the input persistent bodies and the live-body queries of its operator, it
/// keeps the best result reached so far (so that an interrupted operation still hands back a
/// body and its journal), writes and reads the multi-run input data through the operator's
/// stream, and brackets a run with a fictive body that marks the factory's state, so that the
/// geometry made by the run and left unused can be cleaned afterwards.
///
/// Errors: every access to the persistent operator's data without a persistent operator throws
/// the invalid-internal-data error (source "KyrtfoPersistentContext", the line each member
/// gives); so do a multi-input stream of another version than 1 (701), a failed manifold
/// creation (the operator error 434, or 436), a best result without journal (1040), the best
/// result set on this class itself (568) and the fictive body removed without factory (226).
/// The admin attachments answer 0x80004005 when refused and change nothing.
class KyrtfoPersistentContext : public KyrtfoContext {
 public:
  KYR_DECLARE_POOL();
  /// A context on the factory of `body` for `op` (may be null): `op` becomes the base's
  /// extended operator when that one is empty. With `op` and `attach` nonzero, the operator
  /// replaces its basic context by this one (deleting the old one) and records it as its
  /// persistent context: it owns the context from then on.
  KyrtfoPersistentContext(KyrBody* body, KyrPersistentExtTopOperator* op,
                          KyrSoftwareConfiguration* configuration, unsigned char attach);
  /// The same on `factory`, `op` as extended operator.
  KyrtfoPersistentContext(KyrGeoFactory* factory, KyrPersistentExtTopOperator* op,
                          KyrSoftwareConfiguration* configuration, unsigned char attach);
  /// The same, never attached.
  KyrtfoPersistentContext(KyrPersistentExtTopOperator* op, KyrGeoFactory* factory,
                          KyrSoftwareConfiguration* configuration);
  /// Deletes the elements and admins, the best-result journal and the fictive body, then the
  /// base.
  ~KyrtfoPersistentContext() override;
  KyrtfoPersistentContext(const KyrtfoPersistentContext&) = delete;
  KyrtfoPersistentContext& operator=(const KyrtfoPersistentContext&) = delete;

  KyrtfoPersistentContext* CastToPeristentContext() override { return this; }
  /// As the base, from the persistent operator's topological data.
  int GetTopData(KyrTopData& data) override;
  /// The persistent operator's software configuration, else its infrastructure's; the
  /// internal-data error (740) without persistent operator.
  void ComputeSoftwareConfiguration() override;

  // Persistent-cell access; the internal-data error at the given line without operator.
  KyrPersistentCellInfra* GetPersistentCellInfra() const;                       // 246
  KyrGMLivePersistentCellInformer* GetPersistentCellInformer() const;           // 294
  KyrBody* GetInputBody() const;                                                // 303
  KyrPersistentBody* GetInputPersistentBody() const;                            // 312
  void GetInputPersistentBodies(KyrListPtrKyrPersistentBody& bodies) const;     // 321
  /// Whether the infrastructure belongs to another operator.
  bool IsInfraShared() const;                                                   // 330
  KyrLiveBody* GetLiveBodyOrx(KyrBody* body) const;                             // 339
  bool GetLiveBodyAllowed() const;                                              // 348
  bool SetPersistentBodyResultAndLastJournalResult(KyrPersistentBody* body,     // 282
                                                   KyrOrxJournalList* journal,
                                                   unsigned char copy);
  /// The tag of the body of `body` (0 without body).
  int GetBodyTagFromPersistentBody(KyrPersistentBody* body) const;              // 246
  /// The base's extended operator as a persistent operator; null when there is none.
  KyrPersistentExtTopOperator* GetPersistentExtTopOperator() const;
  /// The persistent operator's number of runs; -1 without one.
  int GetNumberOfRun() const;
  /// The persistent operator's answer; null without one.
  KyrPersistentBody* ComputeInputPersistentBodyWithJournal(KyrBody* body,
                                                           KyrOrxJournalList* journal);
  /// Removes `body` from the infrastructure unless the next run needs it (may clear it).
  void MyRemoveBodyWithCheck(KyrPersistentBody*& body);
  /// The same for each entry.
  void MyRemoveBodyWithCheck(KyrListPtrKyrPersistentBody& bodies);

  // Names and colours of the bodies of persistent bodies (nothing for null or without
  // persistent operator).
  void PutNameAndColorOnInputPBody(KyrPersistentBody* body, const char* name, int red,
                                   int green, int blue, int number);
  void PutNameAndColorOnInternalPBody(KyrPersistentBody* body, const char* name, int red,
                                      int green, int blue, int number, int subNumber);
  void PutNameAndColorOnPersistentBody(KyrPersistentBody* body, const char* name, int red,
                                       int green, int blue, unsigned char keep, int number,
                                       int subNumber);

  // Admins.
  /// Takes a copy of the `count` masters as admins; 0x80004005 when the context has admins
  /// already, `masters` is null, there is no persistent operator or `count` is below 1.
  int AttachChainMaster(KyrtfoChainMaster** masters, int count);
  /// Puts `master` at admin `index`, growing the admins to index + 1 entries; 0x80004005 for
  /// a null master, without persistent operator, or an index below the admin count. Every
  /// entry must hold a master before the context goes.
  int AttachOneChainMaster(KyrtfoChainMaster* master, int index);

  // Best result.
  /// Records the best result: refused in this class (the internal-data error, 568); derived
  /// contexts call SetBestResultPersistentBodyForLive.
  virtual void SetBestResultPersistentBody(KyrPersistentBody* body, KyrOrxJournalList* journal);
  /// Records the best result, then answers IsInterrupted.
  unsigned char IsInterruptedWithBestResult(KyrPersistentBody* body, KyrOrxJournalList* journal,
                                            unsigned char throwIt, int stepId,
                                            const char* fileName);
  KyrPersistentBody* GetBestResultPersistentBody() const { return bestResult_; }
  KyrOrxJournalList* GetBestResultJournal() const { return bestResultJournal_; }
  /// Forgets the best result and deletes its journal.
  void CleanBestResultPersistentBody();
  /// The journal from the inputs to the best result, made and kept on first need; null
  /// without best result.
  KyrOrxJournalList* GetJournalForBestResult();
  /// The body of the best result; `journal` receives a copy of its journal's items.
  KyrBody* GetBodyAndJournalFromBestResultPersistentBody(KyrOrxJournalList* journal);
  /// The best result; `journal`, when given, receives a copy of its journal's items, packed.
  KyrPersistentBody* GetPersistentBodyAndJournalFromBestResultPersistentBody(
      KyrOrxJournalList* journal);
  /// Makes the manifolds of `body` through the infrastructure, when the operator allows live
  /// bodies.
  void RunCreateManifolds(KyrPersistentBody* body, KyrOrxJournalList* journal,
                          KyrListPtrKyrPersistentBody* localInputs,
                          KyrListPtrKyrLiveBody* liveBodies, KyrMathTransformation* transformation,
                          unsigned char flag1, unsigned char flag2,
                          KyrOrxHashTableWithAssoc* smartFaces, unsigned char flag3);

  // Multi-run input data.
  /// Writes the initial-input elements of every admin, then the context's own data.
  static void WriteMultiInputData(KyrtfoPersistentContext& context, KyrOrxStream& stream);
  /// Reads what WriteMultiInputData wrote; the internal-data error (701) for another version.
  static void ReadMultiInputData(KyrtfoPersistentContext& context, KyrPersistentOperator* op,
                                 KyrOrxStream& stream);

  // Cleaning of newer unused geometry.
  /// Makes the fictive body "FictiveBodyForClean" (removing an older one); none without
  /// factory.
  void CreateBodyForCleanNewerUnusedGeometry();
  /// Adds `domain` to the fictive body, when there is one.
  void AddDomainForCleanNewerUnusedGeometry(KyrDomain* domain);
  /// Removes the geometry made after the fictive body that nothing uses, then the body.
  void CleanNewerUnusedGeometry();
  /// Removes the fictive body from the factory and forgets it.
  void RemoveTheBodyForCleanNewerUnusedGeometry();
  KyrBody* GetFictiveBody() const { return fictiveBody_; }

  void AppendPersistentBodyToKeepForAllRun(KyrPersistentBody* body) {
    keptForAllRuns_.Append(body);
  }
  const KyrListPtrKyrPersistentBody& GetPersistentBodiesToKeepForAllRun() const {
    return keptForAllRuns_;
  }
  unsigned char GetBestResultMode() const { return bestResultMode_; }
  void SetBestResultMode(unsigned char mode) { bestResultMode_ = mode; }
  unsigned char GetIsSHMInput() const { return shmInput_; }
  void SetIsSHMInput(unsigned char on) { shmInput_ = on; }
  unsigned char GetNoCopyCreateManifolds() const { return noCopyCreateManifolds_; }
  void SetNoCopyCreateManifolds(unsigned char on) { noCopyCreateManifolds_ = on; }
  KyrtfoPersistentContext* GetParentContext() const { return parentContext_; }
  void SetParentContext(KyrtfoPersistentContext* parent) { parentContext_ = parent; }
  KyrPersistentExtTopOperator* GetPersistentOperator() const { return persistentOperator_; }

 protected:
  /// Clears the fields but the operator and the kept bodies; takes `configuration` (else
  /// ComputeSoftwareConfiguration) and the infrastructure's factory when it differs.
  void InitPersistentContext(KyrSoftwareConfiguration* configuration);
  /// The best result becomes `body`; the context keeps a copy of `journal` (none for null).
  void SetBestResultPersistentBodyForLive(KyrPersistentBody* body, KyrOrxJournalList* journal);
  /// Keeps a copy of `journal` with `copy`, else `journal` itself.
  void SetJournalForBestResult(KyrOrxJournalList* journal, unsigned char copy);
  /// The context's own multi-run data; nothing here.
  virtual void WriteMultiInputData(KyrOrxStream& stream);
  virtual void ReadMultiInputData(KyrPersistentOperator* op, KyrOrxStream& stream);
  /// The input data object of admin `index`: the persistent operator's.
  virtual KyrtfoStreamableAlgoElt* GetInputDataObject(int index);

 private:
  KyrPersistentExtTopOperator* OperatorOr(int line) const;
  void Attach(unsigned char attach);
  KyrOrxJournalList* CopyOf(KyrOrxJournalList* journal) const;
  void KeepJournal(KyrOrxJournalList* journal);

  KyrBody* fictiveBody_ = nullptr;
  KyrListPtrKyrPersistentBody keptForAllRuns_;
  unsigned char shmInput_ = 0;
  KyrPersistentExtTopOperator* persistentOperator_ = nullptr;
  KyrPersistentBody* bestResult_ = nullptr;
  KyrOrxJournalList* bestResultJournal_ = nullptr;
  KyrtfoPersistentContext* parentContext_ = nullptr;
  unsigned char bestResultMode_ = 0;
  unsigned char noCopyCreateManifolds_ = 0;
};
