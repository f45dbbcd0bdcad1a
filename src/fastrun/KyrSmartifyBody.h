#pragma once

#include "KyrContextForFastRun.h"
#include "KyrListTypes.h"

class KyrGeoFactory;
class KyrOrxJournalList;
class KyrSoftwareConfiguration;
class KyrString;
class KyrTopData;
class ListOfListOfIntegers;

/// The smartification of result bodies: each cell of a body to smartify that is identical to a
/// cell of its reference bodies is replaced by that very cell, the body is rebuilt around the
/// shared cells and the journals are rewritten to name them.
///
/// The static entry points below decide whether a smartification is useful and drive the
/// smartification operator; the operator itself (its extensions, runs and records) comes with
/// its own members.
class KyrSmartifyBody {
 public:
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
KyrSmartifyBody* KyrCreateSmartifyMultiBody(KyrGeoFactory* factory, KyrTopData* data,
                                            KyrListPtrKyrBody& bodies,
                                            KyrListPtrKyrBody& references,
                                            KyrListPtrKyrOrxJournal& journals,
                                            KyrListPtrKyrOrxJournal& referenceJournals,
                                            ListOfListOfIntegers* groups);
