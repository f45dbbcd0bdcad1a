#include "ShellElementForSorting.h"

#include <cstdint>

#include "KyrCell.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

int ShellElementForSorting::NextNumberAbove(int threshold) const {
  if (!shell_ || !numbers_) KyrSubdBlockThrowInternalError(0x2000d);
  const int none = numbers_->Size() + 100;
  int next = none;
  // The edges met in the loops of the shell's faces are the shell's edges: only which numbers
  // occur matters, not the order in which the loops are walked.
  KyrListPtrKyrCell edges;
  shell_->GetAllCells(edges, 1);
  for (KyrCell* cell : edges) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cell);
    if (!edge) continue;
    int32_t number = 0;
    if (numbers_->LocateItem(edge, &number) < 0) number = 0;
    if (number > threshold && number < next) next = number;
  }
  return next;
}

int ShellElementForSorting::Compare(const ShellElementForSorting& a,
                                    const ShellElementForSorting& b) {
  int na = a.NextNumberAbove(0);
  int nb = b.NextNumberAbove(0);
  const int none = a.numbers_->Size() + 100;
  while (na == nb && na < none) {
    const int threshold = na;
    na = a.NextNumberAbove(threshold);
    nb = b.NextNumberAbove(threshold);
  }
  if (na < nb) return 1;
  if (na > nb) return -1;
  KyrSubdBlockThrowInternalError(0x2000d);
}
