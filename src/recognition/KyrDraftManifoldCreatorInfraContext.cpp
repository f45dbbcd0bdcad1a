/*
 * Supplies the pool, agent identity, construction and cloning of
 * KyrDraftManifoldCreatorInfraContext, and its overrides for image manifolds, admissible cells and
 * face sorting.
 */
#include "KyrDraftManifoldCreatorInfraContext.h"

#include "KyrNotYetBuilt.h"

// The identity names KyrDeclarativeManifoldAgent as parent, while the C++ base is
// KyrDraftManifoldCreatorBase. The two hierarchies are stated separately, so a change of base
// class does not move the identity.
KYR_DEFINE_POOL(KyrDraftManifoldCreatorInfraContext, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrDraftManifoldCreatorInfraContext, KyrDeclarativeManifoldAgent,
                          new KyrDraftManifoldCreatorInfraContext)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrDraftManifoldCreatorInfraContext)

KyrDraftManifoldCreatorInfraContext::KyrDraftManifoldCreatorInfraContext()
    : KyrDraftManifoldCreatorBase("KyrDraftManifoldCreatorInfraContext") {}

KyrDraftManifoldCreatorInfraContext::~KyrDraftManifoldCreatorInfraContext() = default;

// Returns a freshly constructed creator; state held by this one is not copied, so a member that a
// clone must share has to be set here.
KyrDeclarativeManifoldAgent* KyrDraftManifoldCreatorInfraContext::Clone() {
  return new KyrDraftManifoldCreatorInfraContext;
}

long KyrDraftManifoldCreatorInfraContext::CreateImageManifolds() {
  KYR_NOT_YET_BUILT("KyrDraftManifoldCreatorInfraContext::CreateImageManifolds");
}

void KyrDraftManifoldCreatorInfraContext::AddCellManifoldImage(KyrListPtrKyrCellManifold&,
                                                               KyrListPtrKyrCellManifold&, int,
                                                               bool) {
  KYR_NOT_YET_BUILT("KyrDraftManifoldCreatorInfraContext::AddCellManifoldImage");
}

bool KyrDraftManifoldCreatorInfraContext::GetAdmissibleCells(KyrListPtrKyrCell&) {
  KYR_NOT_YET_BUILT("KyrDraftManifoldCreatorInfraContext::GetAdmissibleCells");
}

long KyrDraftManifoldCreatorInfraContext::SortFacesImplementation(KyrListPtrKyrFace&,
                                                                  KyrListPtrKyrDRepSeed&) {
  KYR_NOT_YET_BUILT("KyrDraftManifoldCreatorInfraContext::SortFacesImplementation");
}
