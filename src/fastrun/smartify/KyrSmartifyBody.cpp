/*
 * Replaces cells of bodies by those of reference bodies through an operator whose work is done by
 * an extension object. KyrSmartifyBody forwards the operator calls to that extension. The static
 * functions run the whole sequence: check the inputs, build the operator, set its options, run it,
 * fetch the results, update the journals, read the status and release the operator. Options have
 * to be set before Run, and results and status have to be read before Release. The creation
 * functions at the end check their arguments, fill an extension and wrap it in an operator.
 */
#include "KyrSmartifyBody.h"

#include <string>

#include "KyrContextForFastRunExt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrObjectModel.h"
#include "KyrSmartifyBodyFromInputExt.h"
#include "KyrSmartifyBodyUsingJournalsExt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopOrxAttributePropagatorEngine.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrString.h"
#include "KyrSubdInternalError.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopData.h"

const char* const KyrSmartifyBody::kUselessReason =
    "Smartification is useless since bodies are NULL or journals are EMPTY";

namespace {

// A null journal, or one that is not a KyrOrxJournalList, fails the cast and counts as empty, as
// does a null configuration.
bool HasContents(KyrSoftwareConfiguration* configuration, KyrOrxJournal* journal) {
  auto* list = dynamic_cast<KyrOrxJournalList*>(journal);
  return configuration && list &&
         KyrContextForFastRunExt::JournalContainsSomething(*configuration, *list);
}

// Common answer when there is nothing to run: the input bodies are handed back unchanged as the
// results, the count is 0 and the reason is set. Each output pointer may be null.
KyrSmartificationStatus Useless(KyrListPtrKyrBody& bodies, KyrListPtrKyrBody* smartified,
                                int* nbRetrieved, KyrString* reason) {
  if (smartified) smartified->Append(bodies);
  if (nbRetrieved) *nbRetrieved = 0;
  if (reason) *reason = KyrString(KyrSmartifyBody::kUselessReason);
  return KyrSmartificationImpossible;
}

}  // namespace

KyrSmartifyBody::KyrSmartifyBody(KyrGeoFactory* factory, const KyrTopData& data,
                                 KyrSmartifyBodyExt* extension)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, extension,
                     extension ? extension->GetOperatorId() : nullptr) {}

KyrSmartifyBody::~KyrSmartifyBody() = default;

KyrSmartifyBody* KyrSmartifyBody::Create(KyrSmartifyBodyExt* extension) {
  if (extension == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrTopData data(extension->GetTopData());
  return new KyrSmartifyBody(extension->GetGeoFactory(), data, extension);
}

const KyrOrxVirtualMetaClass* KyrSmartifyBody::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrSmartifyBody", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrSmartifyBody::GetMetaClass() const { return StaticMetaClass(); }

// The forwarding methods use the answer without a test of their own; an absent extension and one
// of another type both end in the internal error here.
KyrSmartifyBodyExt* KyrSmartifyBody::GetSmartifyExtension() const {
  auto* extension = dynamic_cast<KyrSmartifyBodyExt*>(GetTopExtensible(false));
  if (extension == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
  return extension;
}

const char* KyrSmartifyBody::GetOperatorId() const {
  return GetSmartifyExtension()->GetOperatorId();
}

int KyrSmartifyBody::RunOperator() { return GetSmartifyExtension()->RunOperator(); }

KyrBody* KyrSmartifyBody::GetResult() {
  return GetSmartifyExtension()->TakeSingleResult(GetJournal());
}

// This form gives no result and leaves the journal argument untouched; the body comes from the
// overload without arguments.
KyrBody* KyrSmartifyBody::GetResult(KyrOrxJournalList*&) { return nullptr; }

void KyrSmartifyBody::RequireDefinitionOfInputAndOutputObjects() {
  GetSmartifyExtension()->RequireDefinitionOfInputAndOutputObjects();
}

// Both checks run whatever the first one finds, and the larger code is answered: 0 from the common
// part and 2 from the extension give 2.
int KyrSmartifyBody::CheckOutput(KyrOrxOutput& out) {
  const int common = KyrTopOperator::CheckOutput(out);
  const int own = GetSmartifyExtension()->CheckOutputExt(out);
  return common > own ? common : own;
}

void KyrSmartifyBody::Dump(KyrOrxOutput& out) { GetSmartifyExtension()->Dump(out); }

void KyrSmartifyBody::DumpOutput(KyrOrxOutput& out) { GetSmartifyExtension()->DumpOutput(out); }

// The common part is written first and the extension block second. ReadTopOutput reads in the same
// order, so the two must change together.
void KyrSmartifyBody::WriteTopOutput(KyrOrxStream& stream) {
  KyrTopOperator::WriteTopOutput(stream);
  GetSmartifyExtension()->WriteTopOutputExt(stream);
}

// The reference read by the common part is this reader's until it is returned: a refused block
// of the extension deletes it.
KyrTopCheckJournal* KyrSmartifyBody::ReadTopOutput(KyrOrxStream& stream) {
  KyrTopCheckJournal* reference = KyrTopOperator::ReadTopOutput(stream);
  try {
    GetSmartifyExtension()->ReadTopOutputExt(stream);
  } catch (...) {
    delete reference;
    throw;
  }
  return reference;
}

// The reference journal is not used; the verdict is that of the extension alone.
bool KyrSmartifyBody::ValidateTopOutput(KyrTopCheckJournal*, KyrOrxOutput& out) {
  return GetSmartifyExtension()->ValidateTopOutputExt(out);
}

void KyrSmartifyBody::SetDoJournaling(unsigned char on) {
  GetSmartifyExtension()->SetDoJournaling(on);
}

void KyrSmartifyBody::SetFullJournal(unsigned char on) {
  GetSmartifyExtension()->SetFullJournal(on);
}

int KyrSmartifyBody::GetNbRetrieved1stLevelElements() {
  // Stays 0 if the extension does not set the count.
  int number = 0;
  GetSmartifyExtension()->GetStatus(&number, nullptr);
  return number;
}

KyrBody* KyrSmartifyBody::GetSmartifiedBody(int i, KyrOrxJournalList* journal) {
  return GetSmartifyExtension()->GetSmartifiedBody(i, journal);
}

void KyrSmartifyBody::UpdateJournalItems(KyrOrxJournalList* journal) {
  GetSmartifyExtension()->UpdateJournalItems(journal);
}

bool KyrSmartifyBody::CheckAfterRun(KyrListValKyrString& passed, KyrListValKyrString& failed) {
  return GetSmartifyExtension()->CheckAfterRun(passed, failed);
}

// The four input lists run in parallel, entry i of each describing one pair, and the result list
// must come in empty so that its entry i matches too. A wrong size or a null configuration is an
// internal error, not a status.
KyrSmartificationStatus KyrSmartifyBody::SmartifyBodiesAndUpdateJournals(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrListPtrKyrBody& bodies,
    KyrListPtrKyrBody& references, KyrListPtrKyrBody& smartified,
    KyrListPtrKyrOrxJournal& journals, KyrListPtrKyrOrxJournal& referenceJournals,
    KyrListPtrKyrIOrxObject* objectsToKeep, ListOfListOfIntegers* crossDependency,
    int* nbRetrieved, KyrString* reason, KyrString* statistics) {
  const int n = bodies.Size();
  if (references.Size() != n || journals.Size() != n || referenceJournals.Size() != n ||
      smartified.Size() != 0) {
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  if (configuration == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
  const int level = configuration->GetOrxLevel("Orx_Versionning_Smartification_PropagateAttribute");
  const bool propagate = level >= KyrOrxVersionLevel_Smartification_PropagateAttribute;
  bool useful = false;
  // One usable pair is enough to go on, and the scan stops at it. The creation below is stricter:
  // every pair then needs both bodies and two journals of type KyrOrxJournalList, though some
  // journals may be empty. With empty lists nothing is usable and the early answer is given.
  for (int i = 1; i <= n && !useful; ++i) {
    useful = bodies[i] && references[i] && HasContents(configuration, journals[i]) &&
             HasContents(configuration, referenceJournals[i]);
  }
  if (!useful) return Useless(bodies, &smartified, nbRetrieved, reason);
  KyrTopData data(configuration);
  KyrSmartifyBody* op = KyrCreateSmartifyMultiBody(factory, &data, bodies, references, journals,
                                                   referenceJournals, crossDependency);
  KyrSmartificationStatus status = KyrSmartificationImpossible;
  try {
    // Journaling is switched on exactly when substitution journals are requested from the results
    // below.
    op->SetDoJournaling(propagate ? 1 : 0);
    if (objectsToKeep) op->GetSmartifyExtension()->SetObjectsToKeep(*objectsToKeep);
    op->Run();
    KyrSmartifyBodyExt* extension = op->GetSmartifyExtension();
    for (int i = 1; i <= n; ++i) {
      // One journal per body, created and deleted in the same pass, that links the body to its
      // result for the attribute engine. Without propagation it stays null.
      KyrOrxJournalList* substitution = propagate ? new KyrOrxJournalList(configuration) : nullptr;
      KyrBody* result = op->GetSmartifiedBody(i, substitution);
      smartified.Append(result);
      // The caller's own journal is brought up to date for the result, whether or not attributes
      // are propagated.
      if (auto* journal = dynamic_cast<KyrOrxJournalList*>(journals[i]))
        op->UpdateJournalItems(journal);
      if (propagate) {
        // The attributes of the body follow its cells onto the result.
        KyrListPtrKyrBody inputs, outputs;
        KyrListPtrKyrOrxJournal substitutions;
        // The engine takes lists, so each gets a single entry and the body, its result and its
        // journal correspond by position.
        inputs.Append(bodies[i]);
        outputs.Append(result);
        substitutions.Append(substitution);
        KyrTopOrxAttributePropagatorEngine* engine =
            KyrTopOrxAttributePropagatorEngine::CreateKyrTopOrxAttributePropagatorEngine(
                configuration, inputs, outputs, substitutions, 1);
        // The engine may be null, in which case the attributes are not propagated and the result
        // is kept.
        if (engine) {
          engine->SetKeepCurrentCellTracker(1);
          engine->Run();
        }
        delete substitution;
        delete engine;
      }
    }
    status = extension->GetStatus(nbRetrieved, reason);
    // Appends to the text already there, with no separator before it. Counts of 3, 10 and 2 add "3
    // identical cells / 10 compared cells / 2 non-persistent journal cells".
    if (statistics) {
      *statistics = *statistics + KyrString(std::to_string(extension->GetNbIdenticalPairs()).c_str()) +
                    " identical cells" + " / " +
                    KyrString(std::to_string(extension->GetNbComparedCells()).c_str()) +
                    " compared cells" + " / " +
                    KyrString(std::to_string(extension->GetNbNonPersistentJournalCells()).c_str()) +
                    " non-persistent journal cells";
    }
  } catch (...) {
    // The operator is released on this path too, and the exception goes on to the caller.
    op->Release();
    throw;
  }
  op->Release();
  return status;
}

KyrSmartificationStatus KyrSmartifyBody::SmartifyOneBodyAndUpdateJournal(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody* body,
    KyrBody* reference, KyrBody*& smartified, KyrOrxJournalList* journal,
    KyrOrxJournalList* referenceJournal, KyrListPtrKyrIOrxObject* objectsToKeep,
    int* nbRetrieved, KyrString* reason) {
  // Only a report: the call continues, and a null argument makes the pair unusable, so the body
  // itself comes back with the impossible status.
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
  // Both outcomes of the call above append one entry per body, so one is expected; otherwise the
  // input body stands in as the result.
  if (results.Size() != 1) {
    KyrOrxnull(__FILE__, __LINE__);
    smartified = body;
    return status;
  }
  smartified = results[1];
  return status;
}

// The body is both input and output. It is replaced only once Run has succeeded, so when there is
// nothing to do, or when Run throws, the caller still has the original.
KyrSmartificationStatus KyrSmartifyBody::SmartifyAfterOperationAndUpdateJournal(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody*& body,
    KyrOrxJournalList* journal, KyrListPtrKyrBody* inputs, KyrListPtrKyrBody* others,
    unsigned char fullJournal, int* nbRetrieved, KyrString* reason) {
  // HasContents is false for a null configuration, so that case ends here with the impossible
  // status, whereas SmartifyBodiesAndUpdateJournals treats it as an internal error.
  if (!body || !HasContents(configuration, journal)) {
    KyrListPtrKyrBody none;
    return Useless(none, nullptr, nbRetrieved, reason);
  }
  KyrTopData data(configuration);
  KyrSmartifyBody* op =
      KyrCreateSmartifyBodyAfterOperation(factory, &data, body, journal, inputs, others);
  KyrSmartificationStatus status = KyrSmartificationImpossible;
  try {
    // No substitution journal is asked for in this case, which is why GetSmartifiedBody gets a
    // null one below.
    op->SetDoJournaling(0);
    op->SetFullJournal(fullJournal);
    op->Run();
    body = op->GetSmartifiedBody(1, nullptr);
    op->UpdateJournalItems(journal);
    status = op->GetSmartifyExtension()->GetStatus(nbRetrieved, reason);
  } catch (...) {
    op->Release();
    throw;
  }
  op->Release();
  return status;
}

// The lists of inputs and others are passed on unchecked and may be null; the remaining arguments
// are required. The caller has to release the operator it receives.
KyrSmartifyBody* KyrCreateSmartifyBodyAfterOperation(KyrGeoFactory* factory, KyrTopData* data,
                                                     KyrBody* body, KyrOrxJournalList* journal,
                                                     KyrListPtrKyrBody* inputs,
                                                     KyrListPtrKyrBody* others) {
  if (!factory || !data || !body || !journal) KyrSubdBlockThrowInternalError(0x2000d);
  auto* extension = new KyrSmartifyBodyFromInputExt(factory, data);
  extension->Init(body, journal, inputs, others);
  return KyrSmartifyBody::Create(extension);
}

KyrSmartifyBody* KyrCreateSmartifyBodyUsingJournals(KyrGeoFactory* factory, KyrTopData* data,
                                                    KyrBody* body, KyrBody* reference,
                                                    KyrOrxJournalList* journal,
                                                    KyrOrxJournalList* referenceJournal) {
  if (!factory || !data || !body || !reference || !journal || !referenceJournal) {
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  auto* extension = new KyrSmartifyBodyUsingJournalsExt(factory, data);
  extension->AddBodyWithJournals(body, reference, journal, referenceJournal);
  return KyrSmartifyBody::Create(extension);
}

KyrSmartifyBody* KyrCreateSmartifyMultiBody(KyrGeoFactory* factory, KyrTopData* data,
                                            KyrListPtrKyrBody& bodies,
                                            KyrListPtrKyrBody& references,
                                            KyrListPtrKyrOrxJournal& journals,
                                            KyrListPtrKyrOrxJournal& referenceJournals,
                                            ListOfListOfIntegers* groups) {
  const int n = bodies.Size();
  if (!factory || !data || references.Size() != n || journals.Size() != n ||
      referenceJournals.Size() != n) {
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  auto* extension = new KyrSmartifyBodyUsingJournalsExt(factory, data);
  for (int i = 1; i <= n; ++i) {
    auto* journal = dynamic_cast<KyrOrxJournalList*>(journals[i]);
    auto* referenceJournal = dynamic_cast<KyrOrxJournalList*>(referenceJournals[i]);
    if (!bodies[i] || !references[i] || !journal || !referenceJournal) {
      // No operator holds the extension yet, so it has to be released here before the error leaves
      // the function.
      extension->Release();
      KyrSubdBlockThrowInternalError(0x2000d);
    }
    extension->AddBodyWithJournals(bodies[i], references[i], journal, referenceJournal);
  }
  // Set once all pairs are in. The groups may be null, as they are when
  // SmartifyOneBodyAndUpdateJournal leads here.
  extension->SetJournalCrossDependency(groups);
  return KyrSmartifyBody::Create(extension);
}
