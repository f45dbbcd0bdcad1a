// The healing of an engine volume for the body healer: each of its shells is healed and the
// healed shells are handed back together.

#include "KyrSubdArrayArrayVqShellPP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdInternalError.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrSubdVolume.h"
#include "KyrVqShell.h"

void KyrSubdVolume::Healer(KyrSubdBoolean mode, KyrSubdArrayFaceP* faces,
                           KyrSubdBoolean regularise, KyrSubdBoolean simplify,
                           KyrSubdBoolean side, KyrSubdArrayFaceP** reported,
                           KyrSubdArrayVqShellP* shells) {
  if (!shells) KyrSubdBlockThrowInternalError();
  // The shells are listed first: a healer may change the volume's domains.
  KyrSubdArrayVqShellP own(4);
  KyrVqLocatedDomains* domains = GetDomains();
  for (int j = 0; domains && j < domains->Size(); ++j)
    if (KyrVqDomain* domain = (*domains)[j])
      if (KyrVqShell* shell = domain->CastToShell()) own.Add(shell);
  for (int i = 0; i < own.GetCount(); ++i) {
    KyrSubdArrayArrayVqShellPP groups(2);
    try {
      own[i]->Healer(mode, this, faces, regularise, simplify, side, reported, &groups);
    } catch (...) {
      for (int g = 0; g < groups.GetCount(); ++g) delete groups[g];
      throw;
    }
    for (int g = 0; g < groups.GetCount(); ++g) {
      KyrSubdArrayVqShellP* group = groups[g];
      if (!group) KyrSubdBlockThrowInternalError();
      for (int k = 0; k < group->GetCount(); ++k) shells->Add((*group)[k]);
      delete group;
    }
  }
}
