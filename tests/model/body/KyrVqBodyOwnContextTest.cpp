// The body's own context: the body made active for itself, and the counts of its members with
// upward links.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

// An inactive body with a face becomes its own context again, with the face active in it; an
// active body is left as it is.
TEST(KyrVqBodyOwnContext, EnsureInverseCache_MakesTheBodyItsOwnContext) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqBody* body = brep.Body();
  body->Inactivate(1);
  ASSERT_FALSE(body->IsActive());
  KyrOrxnullHooks::Reset();
  body->EnsureInverseCache("test", nullptr);
  EXPECT_EQ(body->GetUpwardLinksBody(), body);
  EXPECT_TRUE(face->HasUpwardLinksInContextOfBody(body));
  const int members = body->GetNbCircleMembers();
  const int linked = body->GetNbMembersWithUpwardLinks();
  EXPECT_GT(linked, 0);
  body->EnsureInverseCache("again", face);
  EXPECT_EQ(body->GetNbCircleMembers(), members);
  EXPECT_EQ(body->GetNbMembersWithUpwardLinks(), linked);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The count of members with upward links follows the additions and removals, whatever topology
// is named.
TEST(KyrVqBodyOwnContext, AddAndRemoveUpwardTopology_CountMembersWithLinks) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqBody* body = brep.Body();
  const int before = body->GetNbMembersWithUpwardLinks();
  body->AddUpwardTopology(nullptr);
  body->AddUpwardTopology(body);
  EXPECT_EQ(body->GetNbMembersWithUpwardLinks(), before + 2);
  body->RemoveUpwardTopology(nullptr);
  EXPECT_EQ(body->GetNbMembersWithUpwardLinks(), before + 1);
  body->RemoveUpwardTopology(body);
  EXPECT_EQ(body->GetNbMembersWithUpwardLinks(), before);
}

}  // namespace
