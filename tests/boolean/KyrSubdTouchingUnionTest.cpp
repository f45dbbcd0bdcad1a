// The union of two solids that touch along an edge or a line only: the result has one lump per
// operand, and the lumps share the cells where they touch (the line is an edge of both), with
// the non-manifold warning of mode 701. The face decomposition of the face that the other
// operand touches used to destroy the line as a dead end: the lumps then touched sharing no
// cell and no warning was raised.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "KyrBenchBoxes.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTestBooleanRuns.h"
#include "KyrTestBrep.h"
#include "KyrTestCheckUp.h"
#include "KyrTestClosedCylinder.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSharedCells.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"

namespace {

// The second operand of a row, made in `factory`; A is the box [0,2]^3 throughout.
using MakeOperand = std::function<KyrVqBody*(KyrGeoFactory&)>;

struct Row {
  const char* name;
  MakeOperand make;
  double volume;       // of the union, enclosed by planar faces (NaN: not read)
  int sharedVertices;  // the cells the two lumps share
  int sharedEdges;
};

// The bar [1/2, 3/2] along x whose square section is turned by 45 degrees about x, lying on its
// lowest edge y = 1, z = 2 in A's top face; it holds 1/2.
KyrVqBody* BarOnItsEdge(KyrGeoFactory& factory) {
  auto* body = KyrOrxTopologyImpl::GetImplementVqBody(
      dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory)));
  if (!body) return nullptr;
  KyrBench::BoxesBuilder build(factory, body);
  build.Block(KyrMathPoint(0.5, 1, 2), KyrMathVector(1, 0, 0), KyrMathVector(0, 0.5, 0.5),
              KyrMathVector(0, -0.5, 0.5));
  return body;
}

// The cylinder of radius 1/2 along z from z = 1/2 to 3/2 on the axis x = 5/2, y = 1: it touches
// A's side x = 2 along the line y = 1 from z = 1/2 to 3/2.
KyrVqBody* CylinderAgainstASide(KyrGeoFactory& factory) {
  auto* body = KyrOrxTopologyImpl::GetImplementVqBody(
      dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory)));
  if (!body) return nullptr;
  KyrTestCylinder::MakeClosedCylinderAlong(factory, body, KyrMathPoint(2.5, 1, 0),
                                           KyrTestCylinder::kAlongZ, 0.5, 0.5, 1.5);
  return body;
}

const Row kRows[] = {
    {"BarLyingOnItsEdge", &BarOnItsEdge, 8.5, 2, 1},
    {"CylinderAgainstASide", &CylinderAgainstASide, std::nan(""), 2, 1},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// The number of cells of dimension `dimension` that belong to two lumps of `body` or more.
int SharedCells(KyrVqBody* body, int dimension) {
  return static_cast<int>(KyrTestSharedCells(body, static_cast<short>(dimension)).size());
}

class KyrSubdTouchingUnionTest : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { ForgetOwedMembersMet(); }
  KyrGeoFactory factory_;
};

TEST_P(KyrSubdTouchingUnionTest, TheLumpsShareTheLineOfContact) {
  const Row& row = GetParam();
  KyrTestBrep box{factory_};
  box.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  box.Body()->Freeze();
  KyrVqBody* other = row.make(factory_);
  ASSERT_NE(other, nullptr);
  other->Freeze();
  KyrBody* otherItf = static_cast<KyrBody*>(other->GetInterface());

  KyrTestBooleanRuns::BooleanOperator run(factory_);
  const std::unique_ptr<KyrTopBooleanOperator>& op = run.op;
  ASSERT_NE(op, nullptr);
  op->RequireExtensible()->SetModeFlags(KyrExtGeoOperator::kFlagWarningOn);
  KyrBody* result = nullptr;
  try {
    result = op->Union(box.BodyItf(), otherItf, nullptr);
  } catch (KyrError& error) {
    FAIL() << "the union failed: " << error.GetText();
  }
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  std::unique_ptr<KyrTopOpInError> warning(op->GetWarning());
  EXPECT_NE(warning, nullptr) << "the non-manifold warning of mode 701";

  KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  ASSERT_NE(body, nullptr);
  const KyrTestSolid got = KyrTestReadSolid(body);
  EXPECT_EQ(got.lumps, 2);
  if (!std::isnan(row.volume)) {
    EXPECT_NEAR(got.volume, row.volume, 1e-6);
  }
  EXPECT_EQ(SharedCells(body, 0), row.sharedVertices);
  EXPECT_EQ(SharedCells(body, 1), row.sharedEdges);

  KyrListPtrKyrIOrxObject checked;
  for (KyrBody* checkedBody : {result, box.BodyItf(), otherItf}) checked.Append(checkedBody);
  EXPECT_EQ(KyrTestCheckUpFaults(&factory_, checked, "touching union"), 0);
}

INSTANTIATE_TEST_SUITE_P(Contacts, KyrSubdTouchingUnionTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
