/*
 * Binds a persistent body to a body made of one shell. Reading and setting share one test of that
 * shape but treat a failure differently: reading answers null, while setting reports and still
 * hands the body to the base class. A later GetShell can therefore meet a body of another shape.
 */
#include "KyrPersistentSkin.h"

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"

KYR_DEFINE_POOL(KyrPersistentSkin, kyrorxPoolTEMP, 16)

KyrPersistentSkin::~KyrPersistentSkin() = default;

const char* KyrPersistentSkin::GetClassNameW() const { return "KyrPersistentSkin"; }

namespace {
// The body's only domain when the body has exactly one and it is a shell.
KyrShell* OnlyShellOf(KyrBody* body) {
  if (!body || body->GetNbDomains() != 1) return nullptr;
  KyrDomain* domain = body->GetDomain(1);
  if (!domain || !KyrOrxTopologyImpl::GetImplementVqShell(domain)) return nullptr;
  // The cast itself checks nothing at run time; it relies on the shell test just above.
  return static_cast<KyrShell*>(static_cast<KyrTopology*>(domain));
}
}  // namespace

KyrShell* KyrPersistentSkin::GetShell(const KyrAutoBaseThreadContext& context) const {
  KyrBody* body = GetBody(context);
  // Having no body in this context is answered silently; only a body of the wrong shape is
  // reported.
  if (!body) return nullptr;
  KyrShell* shell = OnlyShellOf(body);
  if (!shell) KyrOrxnull(__FILE__, __LINE__);
  return shell;
}

void KyrPersistentSkin::SetKyrBody(const KyrAutoBaseThreadContext& context, KyrBody* body,
                                   bool frozen) {
  // A null body skips the test and reaches the base class without a report.
  if (body && !OnlyShellOf(body)) {
    Trace("#t : Non skin body given");
    KyrOrxnull(__FILE__, __LINE__);
  }
  KyrPersistentBody::SetKyrBody(context, body, frozen, true, -1);
}
