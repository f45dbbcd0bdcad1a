// The reordered mark of shells: set when a shell's faces were put into the debug reorder
// permutation, so that the order can be given back.

#include "KyrOrxTopoVqMODEL.h"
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
