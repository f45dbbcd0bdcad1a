#include "KyrSimplifyMergeCells.h"

#include "KyrDomain.h"
#include "KyrShell.h"
#include "KyrTopTools.h"
#include "KyrVqDomain.h"

namespace KyrSimplifyMergeCells {

void ReplaceFaceInShell(KyrDomain* domain, KyrBody* body, KyrCell* face, KyrCell* image) {
  KyrVqDomain* domainImpl = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  short orientation = 2;
  KyrDomain* shell = nullptr;
  if (domainImpl && domainImpl->GetDimension() == 2 && domainImpl->Owns(face, &orientation) &&
      orientation != 2)
    shell = domain;
  else
    shell = KyrTopTools::GetShell(body, face, &orientation);
  KyrVqDomain* shellImpl = shell ? KyrOrxTopologyImpl::GetImplementVqDomain(shell) : nullptr;
  if (!shellImpl) return;
  shellImpl->AddCell(image, orientation);
  shellImpl->RemoveCell(face, 0);
}

}  // namespace KyrSimplifyMergeCells
