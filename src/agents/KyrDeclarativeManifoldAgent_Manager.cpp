// What an agent reads of the cell-manifolds manager beyond the run's inputs and outputs. Each
// reader reports a missing manager to the null report and answers the neutral value.

#include "KyrDeclarativeManifoldAgent.h"

#include "KyrNotYetBuilt.h"

#define KYR_AGENT_READ_MANAGER(member) \
  if (GetCellManifoldsManager() != nullptr) KYR_NOT_YET_BUILT("KyrCellManifoldsManager::" member);

KyrOrxHashTable* KyrDeclarativeManifoldAgent::GetOutBodyCellManifoldHashTable() const {
  KYR_AGENT_READ_MANAGER("GetOutBodyCellManifoldHashTable");
  return nullptr;
}
int KyrDeclarativeManifoldAgent::GetCreationOrder(KyrCellManifold*) const {
  KYR_AGENT_READ_MANAGER("GetCreationOrder");
  return -2;
}
bool KyrDeclarativeManifoldAgent::AllDomainsFromOutputBodyAreInInputBodies() const {
  KYR_AGENT_READ_MANAGER("AllDomainsFromOutputBodyAreInInputBodies");
  return false;
}
bool KyrDeclarativeManifoldAgent::InAssembleContext() const {
  KYR_AGENT_READ_MANAGER("InAssembleContext");
  return false;
}
KyrDeclarativeManifoldAgent* KyrDeclarativeManifoldAgent::GetFilletRecognizer() const {
  KYR_AGENT_READ_MANAGER("GetFilletRecognizer");
  return nullptr;
}
void KyrDeclarativeManifoldAgent::GetUserDefinedSelection(KyrListPtrKyrFace&) const {
  KYR_AGENT_READ_MANAGER("GetUserDefinedSelection");
}
void KyrDeclarativeManifoldAgent::GetCreatedCellManifoldsWithoutParentOrWithDatumManifoldParents(
    KyrListPtrKyrCellManifold&) const {
  KYR_AGENT_READ_MANAGER("GetCreatedCellManifoldsWithoutParentOrWithDatumManifoldParents");
}
void KyrDeclarativeManifoldAgent::GetAgentList(KyrListPtrKyrDeclarativeManifoldAgent&) const {
  KYR_AGENT_READ_MANAGER("GetAgentList");
}
void KyrDeclarativeManifoldAgent::GetCopyInputBodies(KyrListPtrKyrBody&) const {
  KYR_AGENT_READ_MANAGER("GetCopyInputBodies");
}
double KyrDeclarativeManifoldAgent::GetLengthTolerance() const {
  KYR_AGENT_READ_MANAGER("GetLengthTolerance");
  return 0.0;
}
double KyrDeclarativeManifoldAgent::GetAngleTolerance() const {
  KYR_AGENT_READ_MANAGER("GetAngleTolerance");
  return 0.0;
}
KyrDeclarativeManifoldAgent* KyrDeclarativeManifoldAgent::GetDeclarativeManifoldCarrierTransfoContext()
    const {
  KYR_AGENT_READ_MANAGER("GetDeclarativeManifoldCarrierTransfoContext");
  return nullptr;
}
KyrOrxJournalList* KyrDeclarativeManifoldAgent::GetJournalForTransfo() const {
  KYR_AGENT_READ_MANAGER("GetJournalForTransfo");
  return nullptr;
}
bool KyrDeclarativeManifoldAgent::IsCartonApplication() const {
  KYR_AGENT_READ_MANAGER("IsCartonApplication");
  return false;
}
bool KyrDeclarativeManifoldAgent::IsPersistentCellsBasedCellManifoldsManager() const {
  KYR_AGENT_READ_MANAGER("GetAsPersistentCellsBasedCellManifoldsManager");
  return false;
}
#undef KYR_AGENT_READ_MANAGER
