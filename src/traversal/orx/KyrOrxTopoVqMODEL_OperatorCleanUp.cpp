// Clean-up services an operator calls on the bodies it worked on.

#include "KyrOrxTopoVqMODEL_OperatorCleanUp.h"

#include <memory>

#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"

// Prepares bodies after operator work by going from the interface object to its engine body: one
// function recomputes touched states and then runs the cleaner, the other activates domains of one
// body in another.
void KyrBooleanCleanerForOperator(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body,
                                  KyrTopOperator* op) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  const KyrVqLocatedDomains* domains = vqBody ? vqBody->GetDomains() : nullptr;
  // This also ends the call for a null body, so the body appended below is never null.
  if (!domains || domains->Size() == 0) return;
  {
    // The inner block destroys the toolbox before the cleaner starts.
    auto toolbox = std::make_unique<KyrTopologicalOperator>(factory, data, nullptr, nullptr);
    for (int i = 0; i < domains->Size(); ++i) {
      KyrVqDomain* domain = (*domains)[i];
      // Dimension 2 alone is not enough: the interface must also cast to a shell.
      if (domain && domain->GetDimension() == 2)
        if (auto* shell = dynamic_cast<KyrShell*>(domain->GetInterface()))
          toolbox->RecalculateTouched(shell);
    }
  }
  // The engine's cleaner on the list of this one body, for the operator, without data.
  KyrListPtrKyrBody bodies;
  bodies.Append(body);
  KyrSubdBooleanCleaner(bodies, op, nullptr);
}

void ActivateDomainsInAnotherBodyTool(KyrBody* source, KyrBody* target) {
  KyrVqBody* from = source ? KyrOrxTopologyImpl::GetImplementVqBody(source) : nullptr;
  KyrVqBody* to = target ? KyrOrxTopologyImpl::GetImplementVqBody(target) : nullptr;
  if (from && to) from->ActivateDomainsInAnotherBody(to);
}
