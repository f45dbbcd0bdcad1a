// The smart duplication of a single shell into a body, the entry that the shell's public
// interface offers.

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"

// The duplication runs in an engine session of its own that carries the journal; the session is
// closed whatever happens.
KyrShell* KyrVqShell::SmartDuplication(KyrBody* target, KyrListPtrKyrCell*,
                                       KyrOrxJournalList* journal, KyrBody* input) {
  KyrVqBody* targetBody = KyrOrxTopologyImpl::GetImplementVqBody(target);
  KyrVqBody* inputBody = KyrOrxTopologyImpl::GetImplementVqBody(input);
  if (!targetBody || !inputBody) {
    KyrOrxnull();
    return nullptr;
  }
  EnsureInverseCache(inputBody, "SmartDuplication", 0);
  KyrVqTopology* duplicate = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
    if (parameters) parameters->_Journal = journal;
    duplicate = SmartDuplicate(targetBody, nullptr);
  });
  KyrVqShell* shell = duplicate ? duplicate->CastToShell() : nullptr;
  if (!shell) {
    KyrOrxnull();
    return nullptr;
  }
  return static_cast<KyrShell*>(shell->GetInterface());
}
