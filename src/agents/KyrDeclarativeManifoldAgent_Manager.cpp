// What an agent reads of the cell-manifolds manager beyond the run's inputs and outputs. Each
// reader reports a missing manager to the null report and answers the neutral value.

#include "KyrDeclarativeManifoldAgent.h"

#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDeclarativeManifoldCarrierTransfoContext.h"

namespace {
// The implementation behind the agent's manager, or null without manager (reported) or operator.
KyrCellManifoldsManagerImpl* ImplOf(KyrCellManifoldsManager* manager) {
  return manager ? manager->GetCMManagerImpl() : nullptr;
}
}  // namespace

// Callers must expect null; GetCellManifoldImage then asks the live body itself.
KyrOrxHashTable* KyrDeclarativeManifoldAgent::GetOutBodyCellManifoldHashTable() const {
  KyrCellManifoldsManagerImpl* impl = ImplOf(GetCellManifoldsManager());
  return impl ? impl->GetOutBodyCellManifoldHashTable() : nullptr;
}
// Unlike GetOrder, which reads the agent's own journal, this asks the manager. Both use -2 for an
// unknown order, and the carrier's GetHGeometryImage turns that -2 into -1.
int KyrDeclarativeManifoldAgent::GetCreationOrder(KyrCellManifold* manifold) const {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  return manager ? manager->GetCreationOrder(manifold) : -2;
}
// The false answer without a manager makes PropagateDeclarativeManifoldsToCarry go on and search
// for parents.
bool KyrDeclarativeManifoldAgent::AllDomainsFromOutputBodyAreInInputBodies() const {
  KyrCellManifoldsManagerImpl* impl = ImplOf(GetCellManifoldsManager());
  return impl ? impl->AllDomainsFromOutputBodyAreInInputBodies() : false;
}
bool KyrDeclarativeManifoldAgent::InAssembleContext() const {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  return manager ? manager->InAssembleContext() : false;
}
// The first agent of the manager's list that identifies itself as a fillet recognizer wins. On
// null, CreateImageManifolds treats one-sided fillets like its other manifolds.
KyrDeclarativeManifoldAgent* KyrDeclarativeManifoldAgent::GetFilletRecognizer() const {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (!manager) return nullptr;
  KyrListPtrKyrDeclarativeManifoldAgent agents;
  manager->GetDeclarativeManifoldAgents(agents);
  for (int i = 1; i <= agents.Size(); ++i)
    if (agents[i] && agents[i]->GetAsFilletRecognizer()) return agents[i];
  return nullptr;
}
// Without a manager the list stays as the caller passed it, so it has to start empty.
// GetAdmissibleCellManifold reads an empty selection as no restriction.
void KyrDeclarativeManifoldAgent::GetUserDefinedSelection(KyrListPtrKyrFace& faces) const {
  if (KyrCellManifoldsManager* manager = GetCellManifoldsManager())
    manager->GetUserDefinedSelection(faces);
}
// A missing manager leaves this list untouched too, so old entries in it would pass for new
// candidates.
void KyrDeclarativeManifoldAgent::GetCreatedCellManifoldsWithoutParentOrWithDatumManifoldParents(
    KyrListPtrKyrCellManifold& manifolds) const {
  if (KyrCellManifoldsManager* manager = GetCellManifoldsManager())
    manager->GetCreatedCellManifoldsWithoutParentOrWithDatumManifoldParents(manifolds);
}
void KyrDeclarativeManifoldAgent::GetAgentList(KyrListPtrKyrDeclarativeManifoldAgent& agents) const {
  if (KyrCellManifoldsManager* manager = GetCellManifoldsManager())
    manager->GetDeclarativeManifoldAgents(agents);
}
void KyrDeclarativeManifoldAgent::GetCopyInputBodies(KyrListPtrKyrBody& bodies) const {
  if (KyrCellManifoldsManagerImpl* impl = ImplOf(GetCellManifoldsManager()))
    impl->GetCopyInputBodies(bodies);
}
// A 0.0 can stand for a missing manager, so a caller that divides by the tolerance or needs a
// positive value must test it first.
double KyrDeclarativeManifoldAgent::GetLengthTolerance() const {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  return manager ? manager->GetLengthTolerance() : 0.0;
}
double KyrDeclarativeManifoldAgent::GetAngleTolerance() const {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  return manager ? manager->GetAngleTolerance() : 0.0;
}
KyrDeclarativeManifoldAgent* KyrDeclarativeManifoldAgent::GetDeclarativeManifoldCarrierTransfoContext()
    const {
  KyrCellManifoldsManagerImpl* impl = ImplOf(GetCellManifoldsManager());
  return impl ? impl->GetDeclarativeManifoldCarrierTransfoContext() : nullptr;
}
// Null without a manager or its implementation, so the result has to be tested before use.
KyrOrxJournalList* KyrDeclarativeManifoldAgent::GetJournalForTransfo() const {
  KyrCellManifoldsManagerImpl* impl = ImplOf(GetCellManifoldsManager());
  return impl ? impl->GetJournalForTransfo() : nullptr;
}
bool KyrDeclarativeManifoldAgent::IsCartonApplication() const {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  return manager ? manager->IsCartonApplication() : false;
}
// The kind query answers a pointer, and only whether it is null counts here.
bool KyrDeclarativeManifoldAgent::IsPersistentCellsBasedCellManifoldsManager() const {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  return manager ? manager->GetAsPersistentCellsBasedCellManifoldsManager() != nullptr : false;
}
