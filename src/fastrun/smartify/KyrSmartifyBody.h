#pragma once

#include "KyrContextForFastRun.h"
#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrGeoFactory;
class KyrOrxJournalList;
class KyrSoftwareConfiguration;
class KyrOrxVirtualMetaClass;
class KyrSmartifyBodyExt;
class KyrString;
class KyrTopData;
class ListOfListOfIntegers;

/// The smartification of result bodies: each cell of a body to smartify that is identical to a
/// cell of its reference bodies is replaced by that very cell, the body is rebuilt around the
/// shared cells and the journals are rewritten to name them.
///
/// The operator holds nothing of its own: every member forwards to its extension
/// (KyrSmartifyBodyExt and its subclasses), which runs the smartification. The static entry
/// points below decide whether a smartification is useful, make the operator, run it, hand its
/// results out and delete it.
class KyrSmartifyBody : public KyrTopOperator {
 public:
  /// The operator on `extension` (taken over), with the extension's factory and a copy of its
  /// topological data, freeze mode 1.
  static KyrSmartifyBody* Create(KyrSmartifyBodyExt* extension);
  ~KyrSmartifyBody() override;

  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  /// The extension's identifier.
  const char* GetOperatorId() const override;
  /// The extension's RunOperator.
  int RunOperator();
  /// With exactly one body to smartify: result 1, substitution journal 1 moved into the
  /// operator's journal; otherwise null.
  KyrBody* GetResult() override;
  /// Null: the results are read through GetSmartifiedBody.
  KyrBody* GetResult(KyrOrxJournalList*& journal) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// Smartifications are recorded for replay.
  bool IsRecordable() const override { return true; }
  /// The common input record, then the variant's own block in a header block.
  void WriteInput(KyrOrxStream& stream) override;
  /// The common output check, then the smartification's own checks (the worse verdict).
  int CheckOutput(KyrOrxOutput& out) override;
  /// The extension's dump of the inputs.
  void Dump(KyrOrxOutput& out) override;
  /// The extension's dump of the results.
  void DumpOutput(KyrOrxOutput& out) override;
  /// The common output record, then the number of retrieved first-level elements.
  void WriteTopOutput(KyrOrxStream& stream) override;
  KyrTopCheckJournal* ReadTopOutput(KyrOrxStream& stream) override;
  /// The recorded number of retrieved first-level elements against the run's.
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;

  virtual void SetDoJournaling(unsigned char on);
  virtual void SetFullJournal(unsigned char on);
  virtual int GetNbRetrieved1stLevelElements();
  /// Result i (null when none); a copy of substitution journal i goes into `journal` when both
  /// exist.
  virtual KyrBody* GetSmartifiedBody(int i, KyrOrxJournalList* journal);
  virtual void UpdateJournalItems(KyrOrxJournalList* journal);
  bool CheckAfterRun(KyrListValKyrString& passed, KyrListValKyrString& failed);
  /// The extension (the engine's internal error when it is missing).
  KyrSmartifyBodyExt* GetSmartifyExtension() const;

  /// Smartifies body i of `bodies` against body i of `references` and appends result i to
  /// `smartified` (empty on entry); journal i of `journals` is rewritten to name the shared
  /// cells. Without anything to do (no index with both bodies and both journals present and
  /// not empty) the bodies themselves are the results and the answer is Impossible with
  /// "Smartification is useless since bodies are NULL or journals are EMPTY". `nbRetrieved`,
  /// `reason` and `statistics` are written when given.
  static KyrSmartificationStatus SmartifyBodiesAndUpdateJournals(
      KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrListPtrKyrBody& bodies,
      KyrListPtrKyrBody& references, KyrListPtrKyrBody& smartified,
      KyrListPtrKyrOrxJournal& journals, KyrListPtrKyrOrxJournal& referenceJournals,
      KyrListPtrKyrIOrxObject* objectsToKeep, ListOfListOfIntegers* crossDependency,
      int* nbRetrieved, KyrString* reason, KyrString* statistics);
  /// The one-body form: the result in `smartified`.
  static KyrSmartificationStatus SmartifyOneBodyAndUpdateJournal(
      KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody* body,
      KyrBody* reference, KyrBody*& smartified, KyrOrxJournalList* journal,
      KyrOrxJournalList* referenceJournal, KyrListPtrKyrIOrxObject* objectsToKeep,
      int* nbRetrieved, KyrString* reason);
  /// Smartifies the result `body` of an operation against its inputs and others, rewriting the
  /// operation's journal; `body` becomes the smartified body.
  static KyrSmartificationStatus SmartifyAfterOperationAndUpdateJournal(
      KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody*& body,
      KyrOrxJournalList* journal, KyrListPtrKyrBody* inputs, KyrListPtrKyrBody* others,
      unsigned char fullJournal, int* nbRetrieved, KyrString* reason);

  /// The text of a smartification that has nothing to work on.
  static const char* const kUselessReason;

 private:
  KyrSmartifyBody(KyrGeoFactory* factory, const KyrTopData& data, KyrSmartifyBodyExt* extension);
};

/// New smartification operators (the caller runs and deletes them). A missing argument, or
/// lists of different lengths, raise the engine's internal error before anything is made.
KyrSmartifyBody* KyrCreateSmartifyBodyAfterOperation(KyrGeoFactory* factory, KyrTopData* data,
                                                     KyrBody* body, KyrOrxJournalList* journal,
                                                     KyrListPtrKyrBody* inputs,
                                                     KyrListPtrKyrBody* others);
KyrSmartifyBody* KyrCreateSmartifyBodyUsingJournals(KyrGeoFactory* factory, KyrTopData* data,
                                                    KyrBody* body, KyrBody* reference,
                                                    KyrOrxJournalList* journal,
                                                    KyrOrxJournalList* referenceJournal);
/// The replay loaders of the two variants ("KyrLoad" + operator identifier): the operator
/// rebuilt from a record, or null after a null report.
KyrOrxOperator* KyrLoadSmartifyBodyUsingJournals(KyrOrxStream& stream);
KyrOrxOperator* KyrLoadSmartifyBodyFromInput(KyrOrxStream& stream);

KyrSmartifyBody* KyrCreateSmartifyMultiBody(KyrGeoFactory* factory, KyrTopData* data,
                                            KyrListPtrKyrBody& bodies,
                                            KyrListPtrKyrBody& references,
                                            KyrListPtrKyrOrxJournal& journals,
                                            KyrListPtrKyrOrxJournal& referenceJournals,
                                            ListOfListOfIntegers* groups);
