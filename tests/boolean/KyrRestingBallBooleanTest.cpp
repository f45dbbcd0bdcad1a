// A ball touching a face of the box [0, 10]^3 at one point, from inside or from outside, with
// the union, the box less the ball and their common part. The ball's two faces meet along two
// meridians between its poles, vertices of its own; the lowest is where it touches the floor or
// the top. Where both faces at the point are in the result (the box less a ball resting on its
// floor inside, the union with a ball resting on its top), the box's face holds that vertex as
// a vertex in face, so that the two faces share it and the body checker finds them valid; where
// the ball's faces or the box's face leave the result, no vertex in face is left behind. Each
// row checks: no error, the body checker, the model's check-up, no member met that is not built
// yet, the vertices in face of the result and its vertices. The same with the ball's poles
// turned off z (moved as a caller moves a body), so that the point lies inside a ball's face.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMakeSphere.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrSubdSettings.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "boolean/KyrBodyCheckerFaults.h"
#include "boolean/KyrTestTurnedBody.h"
#include "boolean/KyrTouchingTableRows.h"

namespace {

using namespace KyrTouchingTable;

struct RestingRow {
  const char* name;
  Op op;
  double z, r;     // the ball's centre (5, 5, z) and radius
  int inFace;      // vertices in face the result's faces hold
  int vertices;    // vertices of the result
  bool turned = false;  // the ball's poles turned off z, so that it touches inside its faces
};
void PrintTo(const RestingRow& row, std::ostream* os) { *os << row.name; }

// The result's vertices in face, each as the z of its vertex (checked against the contact), and
// its vertex count.
struct Counts {
  int inFace = 0, vertices = 0;
  std::string wrongPoints;
};
Counts CountsOf(KyrVqBody* body, double contactZ) {
  Counts counts;
  KyrListPtrKyrCell faces, vertices;
  body->GetAllCells(faces, 2);
  body->GetAllCells(vertices, 0);
  counts.vertices = vertices.Size();
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(faces[i]);
    const KyrVqLocatedDomains* domains = face ? face->GetDomains() : nullptr;
    for (int k = 0; domains && k < domains->Size(); ++k) {
      KyrVqVertexInFace* inFace = (*domains)[k] ? (*domains)[k]->CastToVertexInFace() : nullptr;
      if (!inFace) continue;
      ++counts.inFace;
      KyrVqVertex* vertex = inFace->GetVertex();
      const KyrMathPoint p =
          vertex && vertex->GetPoint() ? vertex->GetPoint()->GetMathPoint() : KyrMathPoint();
      if (!vertex || std::fabs(p.GetX() - 5) > 1e-9 || std::fabs(p.GetY() - 5) > 1e-9 ||
          std::fabs(p.GetZ() - contactZ) > 1e-9)
        counts.wrongPoints += " (" + std::to_string(p.GetX()) + ", " + std::to_string(p.GetY()) +
                              ", " + std::to_string(p.GetZ()) + ")";
    }
  }
  return counts;
}

class KyrRestingBallBoolean : public ::testing::TestWithParam<RestingRow> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
};

TEST_P(KyrRestingBallBoolean, TheContactPointIsAVertexOfBothFacesOrOfNone) {
  const RestingRow& row = GetParam();
  KyrGeoFactory factory;
  KyrBody* box = KyrMakeBox(factory, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 10));
  KyrBody* ball = KyrMakeSphere(factory, KyrMathPoint(5, 5, row.z), row.r);
  ASSERT_TRUE(box && ball);
  if (row.turned)
    KyrTestTurnedBody::TurnInPlace(ball, KyrMathPoint(5, 5, row.z), KyrMathVector(1, 2, 0.5), 1.1);
  ForgetOwedMembersMet();
  std::string error;
  KyrBody* result = RunBoolean(factory, EntryOf(row.op), box, ball, error);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(error, "");
  KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(KyrBodyCheckerFaults(factory, result), "");
  KyrListPtrKyrIOrxObject checked;
  for (KyrBody* checkedBody : {result, box, ball}) checked.Append(checkedBody);
  EXPECT_EQ(KyrTestCheckUpFaults(&factory, checked, "resting ball"), 0);
  const Counts counts = CountsOf(body, row.z - row.r);
  EXPECT_EQ(counts.inFace, row.inFace);
  EXPECT_EQ(counts.wrongPoints, "") << "vertices in face off the contact point";
  EXPECT_EQ(counts.vertices, row.vertices);
}

// The box's 8 corners when its faces are in the result, and the ball's two poles when its faces
// are. A turned ball touches inside one of its faces: where both faces at the point are in the
// result each holds the contact as a vertex in face (one vertex more than the corners and poles).
const RestingRow kRestingRows[] = {
    {"BoxLessABallOnItsFloorInside", Op::kAMinusB, 2, 2, 1, 10},
    {"BoxLessABallOnItsFloorInsideLarge", Op::kAMinusB, 4.5, 4.5, 1, 10},
    {"UnionWithABallOnItsTop", Op::kUnion, 13, 3, 1, 10},
    {"UnionWithABallOnItsFloorInside", Op::kUnion, 2, 2, 0, 8},
    {"BoxLessABallOnItsTop", Op::kAMinusB, 13, 3, 0, 8},
    {"CommonPartWithABallOnItsFloorInside", Op::kInter, 2, 2, 0, 2},
    {"BoxLessATurnedBallOnItsFloorInside", Op::kAMinusB, 2, 2, 2, 11, true},
    {"UnionWithATurnedBallOnItsTop", Op::kUnion, 13, 3, 2, 11, true},
    {"UnionWithATurnedBallOnItsFloorInside", Op::kUnion, 2, 2, 0, 8, true},
    {"BoxLessATurnedBallOnItsTop", Op::kAMinusB, 13, 3, 0, 8, true},
    {"CommonPartWithATurnedBallOnItsFloorInside", Op::kInter, 2, 2, 0, 2, true},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrRestingBallBoolean, ::testing::ValuesIn(kRestingRows),
                         [](const ::testing::TestParamInfo<RestingRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
