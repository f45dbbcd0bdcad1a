// The type codes the domains of the model answer to.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

constexpr unsigned kDomain = 0x8100003;
constexpr unsigned kEdgeDomain = 0x8110004;
constexpr unsigned kWire = 0x8113005;
constexpr unsigned kShell = 0x8123005;

// A loop is an edge domain and a domain; though the wire shares its class of edge domains, a loop
// is no wire, nor a shell; a wire and a shell answer their own codes.
TEST(KyrVqDomainTypeCodes, EachDomainAnswersItsAncestorsOnly) {
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  brep.MakeClosedCube();
  KyrVqBody* body = brep.Body();
  struct Row {
    const char* what;
    KyrOrxObject* domain;
    bool domainCode, edgeDomain, wire, shell;
  };
  const Row rows[] = {
      {"loop", body->CreateLoopInContainer(1), true, true, false, false},
      {"wire", body->CreateWireInContainer(), true, true, true, false},
      {"shell", body->CreateShellInContainer(3), true, false, false, true},
  };
  for (const Row& row : rows) {
    ASSERT_NE(row.domain, nullptr) << row.what;
    EXPECT_EQ(row.domain->IsATypeOf(kDomain) != 0, row.domainCode) << row.what;
    EXPECT_EQ(row.domain->IsATypeOf(kEdgeDomain) != 0, row.edgeDomain) << row.what;
    EXPECT_EQ(row.domain->IsATypeOf(kWire) != 0, row.wire) << row.what;
    EXPECT_EQ(row.domain->IsATypeOf(kShell) != 0, row.shell) << row.what;
  }
}

}  // namespace
