// The reordered mark of shells: set when a shell's faces were put into the debug reorder
// permutation, so that the order can be given back.

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopTools.h"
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

// A body is reordered as soon as one of its shells carries the mark; bodies of other
// implementations are never reordered here.
bool KyrOrxTopoVqMODEL::IsReorderedBody(KyrBody* body) {
  if (!body || !KyrTopTools::IsAOrxExactTopology(body)) return false;
  KyrListPtrKyrDomain shells;
  body->GetAllDomains(2, 3, shells);
  for (KyrDomain* shell : shells)
    if (IsReorderedShell(KyrOrxTopologyImpl::GetImplementVqShell(shell))) return true;
  return false;
}
