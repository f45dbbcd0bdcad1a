// The circle of domains of the old stream format: each domain of a topology names the next
// one, the last the first.

#include <gtest/gtest.h>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

TEST(KyrOldStreamDomainCircleTest, DomainsOfABodyCloseACircle) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqShell* shell = brep.MakeOpenShell();
  brep.Body()->ComputePersistentLinksForStream();
  EXPECT_EQ(shell->GetNextDomainForOldStream(), shell) << "one domain names itself";
  KyrVqWire* wire = brep.MakeWire();
  KyrVqShell* second = brep.Body()->CreateShellInContainer(3);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(second->GetInterface()), 3);
  brep.Body()->ComputePersistentLinksForStream();
  EXPECT_EQ(shell->GetNextDomainForOldStream(), wire);
  EXPECT_EQ(wire->GetNextDomainForOldStream(), second);
  EXPECT_EQ(second->GetNextDomainForOldStream(), shell);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // A topology without domains has nothing to chain.
  KyrGeoFactory other;
  KyrTestBrep empty(other);
  empty.Body()->ComputePersistentLinksForStream();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
