// Whether a model edge bounds a full shell, asked of a class that also holds a confused edge: a
// confused edge lies along an edge of its class and has no face of its own, so it gives no shell
// and is no reason to refuse the question.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

using KyrTestModel::ChainOf;

class KyrVqEdgeBoundingFullShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
    solid_ = brep_.MakeClosedCube();
  }
  void TearDown() override { SetFactory(nullptr); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
};

TEST_F(KyrVqEdgeBoundingFullShellTest, ConfusedEdgeInTheClass_GivesNoShell) {
  KyrSubdBoundingEdge* curve = ChainOf(KyrTestBrep::Loops(solid_.faces[0])[0])[0];
  KyrVqEdge* edge = curve->GetVqEdge();
  ASSERT_NE(edge, nullptr);
  KyrSubdFaceSurface* face = solid_.faces[0]->GetSubdFace();
  KyrVqShell* shell = solid_.shells[0];
  KyrVqShell* savedLeft = face->GetLeftShell();
  const short savedLocation = shell->GetLocation();
  face->SetLeftShell(shell);

  KyrSubdConfusedEdge confused;
  edge->LinkOccurence(&confused);
  ASSERT_EQ(confused.GetVqEdge(), edge);

  struct Case {
    const char* what;
    short location;
    KyrSubdBoolean expected;
  };
  const Case cases[] = {
      {"an outer shell", KyrLocationOuter, KyrSubdBooleanFalse},
      {"a full shell", KyrLocationFull, KyrSubdBooleanTrue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shell->SetLocation(c.location);
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { answer = edge->IsBoundingFullShell(); }), 0u);
    EXPECT_EQ(answer, c.expected);
  }
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();

  shell->SetLocation(savedLocation);
  face->SetLeftShell(savedLeft);
  edge->RemoveOccurence(&confused, 1);
}

}  // namespace
