// The reordered mark of shells: set when a shell's faces were put into the debug reorder
// permutation, so that the order can be given back.

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrListPtrOf.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopTools.h"
#include "KyrOrxnull.h"
#include "KyrVqShell.h"

bool KyrOrxTopoVqMODEL::IsReorderedShell(const KyrVqShell* shell) {
  return shell && shell->HasStateBits(kReorderedShellMark);
}

void KyrOrxTopoVqMODEL::MarkReorderedShell(KyrVqShell* shell, unsigned char undone) {
  if (!shell) {
    KyrOrxnull();
    return;
  }
  shell->ClearStateBits(kReorderedShellMark);
  if (!undone) shell->SetStateBits(kReorderedShellMark);
}

unsigned char KyrOrxTopoVqMODEL::IsReorderedBody(KyrBody* body) {
  if (!body || !KyrTopTools::IsAOrxExactTopology(body)) return 0;
  KyrListPtrKyrDomain shells;
  body->GetAllDomains(2, 3, shells);
  for (int i = 1; i <= shells.Size(); ++i) {
    const KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(shells[i]);
    const KyrVqShell* shell = domain ? const_cast<KyrVqDomain*>(domain)->CastToShell() : nullptr;
    if (IsReorderedShell(shell)) return 1;
  }
  return 0;
}
