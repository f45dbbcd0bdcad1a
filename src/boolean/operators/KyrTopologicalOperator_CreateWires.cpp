// The toolbox's building of wires from the cuttings the engine recorded on a shell or a wire.

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdCreateWire.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTypes.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

// The frame of both forms: a session of kind 1 and mode 1 whose parameters build into `result`
// with the operator's configuration and journal, `body` owning its upward links, and `steps`
// run inside it. A platform error cleans the session, flushes the collector made here and goes
// on with the source "KyrSubdCreateWire" and `line` (a not-yet-built error unchanged).
template <class Steps>
void RunInSession(KyrSoftwareConfiguration* configuration, KyrOrxJournalList* journal,
                  KyrVqBody* body, KyrVqBody* result, int line, Steps&& steps) {
  // Stays null when the session already has a collector, which is then used but neither flushed
  // nor deleted here.
  KyrSubdGarbageCollector* ownCollector = nullptr;
  KyrSubdParameters* parameters = nullptr;
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  auto finish = [&](KyrError* error) {
    // The order matters: the collector is detached while the parameters can still be reached, the
    // session is cleaned and deleted next, and only then is the collector flushed and deleted.
    // Otherwise the parameters would be left with a pointer to a deleted object.
    if (ownCollector && parameters) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(error);
    delete session;
    if (ownCollector) ownCollector->Flush();
    delete ownCollector;
  };
  try {
    parameters = KyrSubdSession::GetParameters();
    if (!parameters) KyrSubdBlockThrowInternalError();
    if (!parameters->_GarbageCollector) {
      ownCollector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = ownCollector;
    }
    parameters->_ContainerBody = result;
    parameters->SetConfiguration(configuration);
    // Without a journal both fields keep the values the session gave them.
    if (journal) {
      parameters->_Journal = journal;
      parameters->_JournalMode = 1;
    }
    // The steps need the upward links to be held for `body` itself; the inverse cache is built
    // only when they belong to another body.
    if (body->GetUpwardLinksBody() != body)
      body->EnsureInverseCache(body, "CreateWiresFromCuttings", 1);
    steps(parameters);
  } catch (KyrError& error) {
    // The session is closed before the error leaves, and it is told of the error. The bare `throw`
    // passes on the same object, so the source set here reaches the caller.
    finish(&error);
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource("KyrSubdCreateWire", line);
    throw;
  } catch (...) {
    // An exception of another type gets the same clean-up, but the session is given no error, as
    // there is no platform error to hand over.
    finish(nullptr);
    throw;
  }
  finish(nullptr);
}

}  // namespace

void KyrTopologicalOperator::CreateWiresFromCuttings(KyrBody* body, KyrDomain* domain,
                                                     KyrBody* result, unsigned char flag) {
  // Only picks the form for the kind of domain. A null domain, or one that is neither shell nor
  // wire, raises the internal error before any session is opened.
  if (!domain) KyrSubdBlockThrowInternalError();
  if (auto* shell = dynamic_cast<KyrShell*>(domain)) {
    CreateWiresFromCuttings(body, shell, result, flag);
    return;
  }
  if (auto* wire = dynamic_cast<KyrWire*>(domain)) {
    CreateWiresFromCuttings(body, wire, result, flag);
    return;
  }
  KyrSubdBlockThrowInternalError();
}

void KyrTopologicalOperator::CreateWiresFromCuttings(KyrBody* body, KyrShell* shell,
                                                     KyrBody* result, unsigned char flag) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  KyrVqBody* vqResult = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  // Tested ahead of the session, so a missing argument raises the error with nothing to clean up.
  if (!vqBody || !vqShell || !vqResult) KyrSubdBlockThrowInternalError();
  RunInSession(GetConfig(), GetJournal(), vqBody, vqResult, 363, [&](KyrSubdParameters*) {
    // The cuttings are made compatible with each other first, as the wires and then the vertices
    // are built from them. The null argument means that no lists of edges take part.
    vqShell->CompatibleCuttings(nullptr);
    vqShell->SimpleReport(nullptr, KyrSubdBooleanFalse);
    KyrSubdCreateWiresOfShellCuttings(vqShell, vqResult, flag);
    KyrSubdCreateVerticesOfShellCuttings(vqShell, vqResult);
  });
}

void KyrTopologicalOperator::CreateWiresFromCuttings(KyrBody* body, KyrWire* wire, KyrBody* result,
                                                     unsigned char flag) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  // The cast is checked: a domain whose implementation is not a wire gives null and is refused
  // below like a missing argument.
  auto* vqWire =
      wire ? dynamic_cast<KyrVqWire*>(KyrOrxTopologyImpl::GetImplementVqDomain(wire)) : nullptr;
  KyrVqBody* vqResult = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  if (!vqBody || !vqWire || !vqResult) KyrSubdBlockThrowInternalError();
  RunInSession(GetConfig(), GetJournal(), vqBody, vqResult, 238,
               [&](KyrSubdParameters* parameters) {
                 // A zero flag is refused in this form, while the shell form passes it on
                 // untested. The test sits inside the session, so its error goes through the
                 // common clean-up.
                 if (flag == 0) KyrSubdBlockThrowInternalError();
                 // Both passes over the cuttings come before the cells are created in the result;
                 // the second works with the current occurrences kept in the session parameters.
                 vqWire->HomogenizeCuttings(KyrSubdBooleanFalse);
                 vqWire->HomogenizeConfusionOnOneSide(parameters->_CurrentOccurences);
                 KyrSubdCreateCellsOfWireCuttings(vqWire, vqResult);
               });
}
