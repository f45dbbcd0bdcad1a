/*
 * Checks the input of a smartification and answers the cases that have nothing to work on.
 * SmartifyBodiesAndUpdateJournals compares its lists by position and looks for one index with both
 * bodies and two journals with contents; without one, Useless hands the bodies back unchanged with
 * the Impossible status and a reason. SmartifyOneBodyAndUpdateJournal wraps its arguments in lists
 * of one and takes the same path. The creation functions raise the internal error for null or
 * mismatched arguments before anything else.
 */
#include "KyrSmartifyBody.h"

#include "KyrContextForFastRunExt.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrString.h"
#include "KyrSubdInternalError.h"
#include "KyrTopData.h"

const char* const KyrSmartifyBody::kUselessReason =
    "Smartification is useless since bodies are NULL or journals are EMPTY";

namespace {

bool HasContents(KyrSoftwareConfiguration* configuration, KyrOrxJournal* journal) {
  // The cast gives null both for a null journal and for one that is not a journal list, so either
  // counts as having no contents. The null tests come first because the last call dereferences
  // both pointers.
  auto* list = dynamic_cast<KyrOrxJournalList*>(journal);
  return configuration && list &&
         KyrContextForFastRunExt::JournalContainsSomething(*configuration, *list);
}

KyrSmartificationStatus Useless(KyrListPtrKyrBody& bodies, KyrListPtrKyrBody* smartified,
                                int* nbRetrieved, KyrString* reason) {
  // The outputs are optional, so each is tested; a caller without a result list passes null for
  // it.
  if (smartified) smartified->Append(bodies);
  if (nbRetrieved) *nbRetrieved = 0;
  if (reason) *reason = KyrString(KyrSmartifyBody::kUselessReason);
  return KyrSmartificationImpossible;
}

}  // namespace

KyrSmartificationStatus KyrSmartifyBody::SmartifyBodiesAndUpdateJournals(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrListPtrKyrBody& bodies,
    KyrListPtrKyrBody& references, KyrListPtrKyrBody& smartified,
    KyrListPtrKyrOrxJournal& journals, KyrListPtrKyrOrxJournal& referenceJournals,
    KyrListPtrKyrIOrxObject*, ListOfListOfIntegers*, int* nbRetrieved, KyrString* reason,
    KyrString*) {
  const int n = bodies.Size();
  // The loop below reads the four lists with one index, so their lengths must agree. The result
  // list must start empty because result i belongs to body i.
  if (references.Size() != n || journals.Size() != n || referenceJournals.Size() != n ||
      smartified.Size() != 0) {
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  bool useful = false;
  // One complete index is enough, and the search stops there: with three bodies of which only the
  // second has everything, it ends at i = 2. Empty lists never enter the loop and so end as
  // useless, with no results.
  for (int i = 1; i <= n && !useful; ++i) {
    useful = bodies[i] && references[i] && HasContents(configuration, journals[i]) &&
             HasContents(configuration, referenceJournals[i]);
  }
  if (!useful) return Useless(bodies, &smartified, nbRetrieved, reason);
  (void)factory;
  KYR_NOT_YET_BUILT("KyrSmartifyBody::SmartifyBodiesAndUpdateJournals (the operator run)");
}

KyrSmartificationStatus KyrSmartifyBody::SmartifyOneBodyAndUpdateJournal(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody* body,
    KyrBody* reference, KyrBody*& smartified, KyrOrxJournalList* journal,
    KyrOrxJournalList* referenceJournal, KyrListPtrKyrIOrxObject* objectsToKeep,
    int* nbRetrieved, KyrString* reason) {
  if (!body || !reference || !journal || !referenceJournal) KyrOrxnull(__FILE__, __LINE__);
  KyrListPtrKyrBody bodies, references, results;
  KyrListPtrKyrOrxJournal journals, referenceJournals;
  bodies.Append(body);
  references.Append(reference);
  journals.Append(journal);
  referenceJournals.Append(referenceJournal);
  const KyrSmartificationStatus status =
      SmartifyBodiesAndUpdateJournals(factory, configuration, bodies, references, results,
                                      journals, referenceJournals, objectsToKeep, nullptr,
                                      nbRetrieved, reason, nullptr);
  // When there is nothing to work on, the one result is the body itself, so the caller gets its
  // own body back through results[1]. Any other number of results falls back to the body as well,
  // so the output is set in both branches.
  if (results.Size() != 1) {
    KyrOrxnull(__FILE__, __LINE__);
    smartified = body;
    return status;
  }
  smartified = results[1];
  return status;
}

KyrSmartificationStatus KyrSmartifyBody::SmartifyAfterOperationAndUpdateJournal(
    KyrGeoFactory*, KyrSoftwareConfiguration* configuration, KyrBody*& body,
    KyrOrxJournalList* journal, KyrListPtrKyrBody*, KyrListPtrKyrBody*, unsigned char,
    int* nbRetrieved, KyrString* reason) {
  // There is no reference journal here, so the operation's own journal alone decides. The empty
  // list and the null result list mean that nothing is copied, and `body` keeps its value.
  if (!body || !HasContents(configuration, journal)) {
    KyrListPtrKyrBody none;
    return Useless(none, nullptr, nbRetrieved, reason);
  }
  KYR_NOT_YET_BUILT("KyrSmartifyBody::SmartifyAfterOperationAndUpdateJournal (the operator run)");
}

KyrSmartifyBody* KyrCreateSmartifyBodyAfterOperation(KyrGeoFactory* factory, KyrTopData* data,
                                                     KyrBody* body, KyrOrxJournalList* journal,
                                                     KyrListPtrKyrBody*, KyrListPtrKyrBody*) {
  if (!factory || !data || !body || !journal) KyrSubdBlockThrowInternalError(0x2000d);
  KYR_NOT_YET_BUILT("KyrCreateSmartifyBodyAfterOperation (the extension from inputs)");
}

KyrSmartifyBody* KyrCreateSmartifyBodyUsingJournals(KyrGeoFactory* factory, KyrTopData* data,
                                                    KyrBody* body, KyrBody* reference,
                                                    KyrOrxJournalList* journal,
                                                    KyrOrxJournalList* referenceJournal) {
  // Presence alone is tested: a journal that is there but empty passes, whereas HasContents would
  // turn it down.
  if (!factory || !data || !body || !reference || !journal || !referenceJournal) {
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  KYR_NOT_YET_BUILT("KyrCreateSmartifyBodyUsingJournals (the extension using journals)");
}

KyrSmartifyBody* KyrCreateSmartifyMultiBody(KyrGeoFactory* factory, KyrTopData* data,
                                            KyrListPtrKyrBody& bodies,
                                            KyrListPtrKyrBody& references,
                                            KyrListPtrKyrOrxJournal& journals,
                                            KyrListPtrKyrOrxJournal& referenceJournals,
                                            ListOfListOfIntegers*) {
  const int n = bodies.Size();
  // The lengths are compared before the loop, which reads the four lists at the same index.
  if (!factory || !data || references.Size() != n || journals.Size() != n ||
      referenceJournals.Size() != n) {
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  for (int i = 1; i <= n; ++i) {
    // This is stricter than the search in SmartifyBodiesAndUpdateJournals: every index must be
    // complete, so one null body among three raises the error even if the other two are usable.
    if (!bodies[i] || !references[i] || !dynamic_cast<KyrOrxJournalList*>(journals[i]) ||
        !dynamic_cast<KyrOrxJournalList*>(referenceJournals[i])) {
      KyrSubdBlockThrowInternalError(0x2000d);
    }
  }
  KYR_NOT_YET_BUILT("KyrCreateSmartifyMultiBody (the extension using journals)");
}
