/*
 * Heals one wire of a body by running the engine's wire healer into the toolbox's creation body.
 * WireHealer checks its inputs, opens a session, fills the session parameters from the toolbox's
 * own settings, runs the healer and completes the body it gives before handing it out. Success and
 * platform error share one teardown order: the local collector is detached from the parameters,
 * the session is cleaned and deleted, and the collector is flushed and deleted last.
 */
#include "KyrHealerOperator.h"

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxContainer.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqWire.h"
#include "KyrVq_NOrx.h"
#include "KyrWire.h"

KyrHealerOperator::KyrHealerOperator(KyrGeoFactory* factory, const KyrTopData* data,
                                     KyrBody* creationBody)
    : KyrTopologicalOperator(factory, data, creationBody, nullptr) {}

KyrHealerOperator::~KyrHealerOperator() = default;

// The healing runs in a session of its own, on a collector of its own when the session has
// none, with the toolbox's creation body as the container of the healed cells. A platform error
// closes the session with it and takes the creation body, which holds half-healed cells, out of
// the factory before it goes on.
void KyrHealerOperator::WireHealer(KyrWire* wire, KyrBody* body, KyrBody*& healed) {
  KyrGeoFactory* factory = GetFactory();
  KyrBody* creation = GetCreationBody();
  // The creation body must differ from the body being healed, because the error path takes the
  // creation body out of its container.
  if (!factory || !creation || creation == body || !wire || !body) KyrSubdBlockThrowInternalError();
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("WireHealer", "")) dump->Save(body, nullptr, "");

  KyrVqBody* vqCreation = KyrOrxTopologyImpl::GetImplementVqBody(creation);
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
  KyrVqWire* vqWire = KyrOrxTopologyImpl::GetImplementVqWire(wire);
  if (!vqCreation || !vqBody || !vqWire || !vqWire->IsFrozen()) KyrSubdBlockThrowInternalError();

  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* collector = nullptr;
  KyrTopData* data = nullptr;
  auto takeCollectorAway = [&] {
    // A collector the parameters already held is left alone: `collector` is then null and both
    // helpers do nothing.
    if (collector && parameters && parameters->_GarbageCollector == collector)
      parameters->_GarbageCollector = nullptr;
  };
  auto destroyCollector = [&] {
    if (!collector) return;
    collector->Flush();
    delete collector;
    collector = nullptr;
  };
  try {
    if (!parameters) KyrSubdBlockThrowInternalError();
    if (!parameters->_GarbageCollector) {
      collector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = collector;
    }
    parameters->_ContainerBody = vqCreation;
    parameters->_Journal = GetJournal();
    if (GetEdgeReporting()) parameters->_EdgeReportingMode = 1;
    if (GetVertexReporting()) parameters->_VertexReportingMode = 1;
    data = new KyrTopData();
    GetTopData(*data);
    parameters->SetConfiguration(data->GetSoftwareConfiguration());
    // The upward links are built only when the body does not already hold them for itself.
    if (vqBody->GetUpwardLinksBody() != vqBody)
      vqBody->EnsureInverseCache(vqBody, "KyrHealerOperator", 1);
    KyrVqBody* result = nullptr;
    vqWire->Healer(result, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
    if (!result) KyrSubdBlockThrowInternalError();
    result->Completed(1, "KyrHealerOperator::WireHealer", data);
    delete data;
    data = nullptr;
    // `healed` is written only once the result is completed, so a failure up to there leaves the
    // caller's pointer as it was.
    healed = static_cast<KyrBody*>(result->GetInterface());
    takeCollectorAway();
    session->SubdCleaner(nullptr);
    delete session;
    session = nullptr;
  } catch (KyrError& error) {
    takeCollectorAway();
    if (session) {
      session->SubdCleaner(&error);
      delete session;
      session = nullptr;
    }
    if (KyrOrxContainer* container = vqCreation->GetContainer()) container->Remove(vqCreation);
    // `data` is null when the error came before its creation or after its release; deleting null
    // does nothing.
    delete data;
    destroyCollector();
    throw;
  }
  destroyCollector();
}
