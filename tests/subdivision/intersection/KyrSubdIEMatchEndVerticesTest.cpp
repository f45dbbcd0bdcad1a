// The match of the end vertices of two intersection edges lying inside faces: both must lie in
// faces that meet at a model vertex and have a known orientation; the coupling of the vertices on
// the edges of the faces around the shared vertices then takes over.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

namespace {

class KyrSubdIEMatchEndVerticesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

}  // namespace

TEST_F(KyrSubdIEMatchEndVerticesTest, RefusesWhatCannotBePairedThenCouplesTheEnds) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFace* bottom = cube.faces[0]->GetSubdFace();  // z = 0
  KyrSubdFace* top = cube.faces[1]->GetSubdFace();     // z = 1, shares no vertex with z = 0
  KyrSubdFace* front = cube.faces[2]->GetSubdFace();   // y = 0, shares an edge with z = 0
  constexpr const char* kCoupling = "KyrSubdCoupleVerticesOnEdges";
  struct Row {
    const char* name;
    bool otherGiven;
    KyrSubdFace* otherFace;  // null: the other edge lies in no face
    KyrSubdBoolean mineOrientation;
    KyrSubdBoolean orientation;
    const char* stop;  // the owed member met; empty: the engine's internal error
  };
  const Row rows[] = {
      {"no other edge", false, front, KyrSubdBooleanTrue, KyrSubdBooleanTrue, ""},
      {"the other edge in no face", true, nullptr, KyrSubdBooleanTrue, KyrSubdBooleanTrue, ""},
      {"faces without a common vertex", true, top, KyrSubdBooleanTrue, KyrSubdBooleanTrue, ""},
      {"an edge without orientation", true, front, KyrSubdBooleanUnset, KyrSubdBooleanTrue, ""},
      {"an unknown relative orientation", true, front, KyrSubdBooleanTrue, KyrSubdBooleanUnset, ""},
      {"ends paired straight", true, front, KyrSubdBooleanTrue, KyrSubdBooleanTrue, kCoupling},
      {"ends paired crossed", true, front, KyrSubdBooleanFalse, KyrSubdBooleanTrue, kCoupling},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* mine = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
    auto* other = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
    mine->SetContainerAndDimension(bottom, 1);
    if (row.otherFace) other->SetContainerAndDimension(row.otherFace, 1);
    mine->SetOriVsClass(row.mineOrientation);
    other->SetOriVsClass(KyrSubdBooleanTrue);
    const std::function<void()> match = [&] {
      mine->MatchEndVertices(row.otherGiven ? other : nullptr, row.orientation);
    };
    if (row.stop[0] == '\0')
      EXPECT_TRUE(EndsInTheEngineInternalError(match));
    else
      EXPECT_EQ(OwedMemberMetBy(match), row.stop);
    for (KyrSubdIntersectionEdge* edge : {mine, other}) {
      edge->ResetContainer();
      edge->IsolateAndDelete();
    }
  }
}
