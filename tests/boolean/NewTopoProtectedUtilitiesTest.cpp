// The exported boolean utilities' own bodies.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrDomain.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "NewTopoProtectedUtilities.h"

namespace {

// A body is volumic when all its domains are of dimension 3: a closed cube is; a body without
// domain is not, nor one that holds a wire beside its lump.
TEST(NewTopoProtectedUtilitiesTest, IsVolumic_OnlyWhenEveryDomainIsAVolume) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep empty(factory);
  KyrTestBrep cube(factory);
  cube.MakeClosedCube();
  KyrTestBrep mixed(factory);
  mixed.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  mixed.MakeWire();
  struct Row {
    const char* name;
    KyrBody* body;
    unsigned char volumic;
  };
  for (const Row& row : {Row{"no domain", empty.BodyItf(), 0}, Row{"closed cube", cube.BodyItf(), 1},
                         Row{"lump and wire", mixed.BodyItf(), 0}}) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(NewTopoProtectedUtilities::IsVolumic(row.body), row.volumic);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A body is without full cell unless a face of it holds a vertex in face or a full edge domain:
// the closed cube is, a shell whose face holds a vertex in face is not; no body is a null report.
TEST(NewTopoProtectedUtilitiesTest, IsBodyWithoutFull_FalseWithAVertexInAFace) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep cube(factory);
  cube.MakeClosedCube();
  KyrTestBrep vertex(factory);
  KyrVqShell* shell = vertex.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(vertex.MakeVertexInFace().face, 1);
  vertex.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  struct Row {
    const char* name;
    KyrBody* body;
    int without;
  };
  for (const Row& row :
       {Row{"closed cube", cube.BodyItf(), 1}, Row{"vertex in face", vertex.BodyItf(), 0}}) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(NewTopoProtectedUtilities::IsBodyWithoutFull(row.body), row.without);
  }
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(NewTopoProtectedUtilities::IsBodyWithoutFull(nullptr), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
