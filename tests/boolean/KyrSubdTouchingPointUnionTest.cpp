// The union of two solids that touch at one point only, a corner of one standing inside a face
// of the other: the result has one lump per operand, and the lumps share that corner, which the
// touched face (not cut: the point parts nothing) holds as a vertex in face. The face used to
// drop the point, leaving the lumps touching there with no shared vertex.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBenchBoxes.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrTestBooleanRuns.h"
#include "KyrTestBrep.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSharedCells.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLinkType.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

namespace {

// A cube of side 3/2 standing on its corner `p` (its one lowest point along the direction in
// which its three sides from p all rise), set against A = [0,2]^3 from outside.
struct Row {
  const char* name;
  KyrMathPoint p;
  KyrMathVector u, v, w;  // the three sides from p, orthogonal, each of length 3/2
};

const Row kRows[] = {
    // Standing on A's top face z = 2 at (1, 1): every side from p rises in z.
    {"CornerOnTheTop", KyrMathPoint(1, 1, 2), KyrMathVector(1, 1, 0.5), KyrMathVector(-1, 0.5, 1),
     KyrMathVector(0.5, -1, 1)},
    // Against A's side x = 2 at (1/2, 3/2) in y and z: every side from p goes on in x.
    {"CornerOnASide", KyrMathPoint(2, 0.5, 1.5), KyrMathVector(0.5, 1, 1),
     KyrMathVector(1, -1, 0.5), KyrMathVector(1, 0.5, -1)},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// The vertices that belong to two lumps of `body` or more.
std::vector<KyrVqVertex*> SharedVertices(KyrVqBody* body) {
  std::vector<KyrVqVertex*> shared;
  for (KyrCell* cell : KyrTestSharedCells(body, 0))
    shared.push_back(KyrOrxTopologyImpl::GetImplementVqVertex(static_cast<KyrVertex*>(cell)));
  return shared;
}

// The faces that hold `vertex` through a vertex-in-face domain.
std::vector<KyrVqFace*> FacesHoldingInside(KyrVqVertex* vertex) {
  std::vector<KyrVqFace*> faces;
  for (int i = 0; i < vertex->GetNumberOfUpwardLinks(0); ++i) {
    KyrVqTopology* upper = nullptr;
    KyrVqLinkType link;
    vertex->GetUpwardLink(i, upper, link);
    KyrVqVertexInFace* domain = upper ? upper->CastToVertexInFace() : nullptr;
    if (!domain) continue;
    for (int k = 0; k < domain->GetNumberOfUpwardLinks(0); ++k) {
      KyrVqTopology* owner = nullptr;
      domain->GetUpwardLink(k, owner, link);
      if (KyrVqFace* face = owner ? owner->CastToFace() : nullptr) faces.push_back(face);
    }
  }
  return faces;
}

class KyrSubdTouchingPointUnionTest : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { ForgetOwedMembersMet(); }
  KyrGeoFactory factory_;
};

// With a journal: two lumps holding 8 + 27/8, sharing the corner p and no edge; the touched face
// of A stays whole (area 4) and holds p inside; the model check finds nothing.
TEST_P(KyrSubdTouchingPointUnionTest, TheLumpsShareTheCornerHeldInTheTouchedFace) {
  const Row& row = GetParam();
  KyrTestBrep box{factory_};
  box.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  box.Body()->Freeze();
  auto* other = KyrOrxTopologyImpl::GetImplementVqBody(
      dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory_)));
  ASSERT_NE(other, nullptr);
  {
    KyrBench::BoxesBuilder build(factory_, other);
    build.Block(row.p, row.u, row.v, row.w);
  }
  other->Freeze();
  KyrBody* otherItf = static_cast<KyrBody*>(other->GetInterface());

  KyrTestBooleanRuns::BooleanOperator run(factory_);
  const std::unique_ptr<KyrTopBooleanOperator>& op = run.op;
  ASSERT_NE(op, nullptr);
  KyrBody* result = nullptr;
  try {
    result = op->Union(box.BodyItf(), otherItf, nullptr);
  } catch (KyrError& error) {
    FAIL() << "the union failed: " << error.GetText();
  }
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();

  KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  ASSERT_NE(body, nullptr);
  const KyrTestSolid got = KyrTestReadSolid(body);
  EXPECT_EQ(got.lumps, 2);
  EXPECT_NEAR(got.volume, 8 + 3.375, 1e-6);
  EXPECT_EQ(got.cells[0], 16) << "A's 8 corners and B's 8, p among them";
  EXPECT_EQ(got.cells[1], 24);
  EXPECT_EQ(got.cells[2], 12);

  const std::vector<KyrVqVertex*> shared = SharedVertices(body);
  ASSERT_EQ(shared.size(), 1u);
  const KyrMathPoint at = shared[0]->GetPoint()->GetMathPoint();
  EXPECT_NEAR(at.DistanceTo(row.p), 0, 1e-9);
  if (body->GetUpwardLinksBody() != body) body->EnsureInverseCache(body, "test", 0);
  const std::vector<KyrVqFace*> holding = FacesHoldingInside(shared[0]);
  ASSERT_EQ(holding.size(), 1u) << "p lies inside one face, as a vertex in face";
  EXPECT_NEAR(holding[0]->CalcArea(), 4, 1e-9) << "A's face stays whole";

  KyrListPtrKyrIOrxObject checked;
  for (KyrBody* checkedBody : {result, box.BodyItf(), otherItf}) checked.Append(checkedBody);
  EXPECT_EQ(KyrTestCheckUpFaults(&factory_, checked, "touching point"), 0);
}

INSTANTIATE_TEST_SUITE_P(Contacts, KyrSubdTouchingPointUnionTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
