// The interface object of the boolean operator on two overlapping boxes, A = [0,2]^3 and
// B = [1,3]^3: a boolean run through it gives the solid of its operation, its own operations
// reach the operator, and the toolbox interface's last operation
// is replaced by the operator's boolean of bodies of lower dimension.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIPGMTopBooleanOperator.h"
#include "KyrItfTestOperators.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxItfDestrBehavior.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

class KyrIPGMTopBooleanOperatorImplTest : public KyrItfTest {
 protected:
  void SetUp() override {
    KyrItfTest::SetUp();
    KyrOrxOutput::RedirectStandardToStrings(true);
    a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    a_.Body()->Freeze();
    b_.Body()->Freeze();
    data_ = Data();
  }
  void TearDown() override {
    ::SetFactory(nullptr);
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrItfTest::TearDown();
  }

  // A boolean operator and its interface object, which owns it.
  KyrIPGMTopBooleanOperator* Make() {
    op_ = KyrCreateTopBooleanOperator(&factory_, &data_, nullptr);
    if (!op_) return nullptr;
    return dynamic_cast<KyrIPGMTopBooleanOperator*>(RootMakerOf("KyrIPGMTopBooleanOperator")(
        static_cast<KyrBaseUnknown*>(op_), KyrOrxItfDestrWithInterface));
  }

  // A body of one square face of the plane z = 0 from (x0, 0) to (x0 + 2, 2), in a shell.
  static void MakeSquare(KyrTestBrep& brep, double x0) {
    KyrVqFace* face =
        brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                      {{{x0, 0}, {x0 + 2, 0}, {x0 + 2, 2}, {x0, 2}}});
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrTestBrep c_{factory_};
  KyrTopData data_;
  KyrTopBooleanOperator* op_ = nullptr;
};

TEST_F(KyrIPGMTopBooleanOperatorImplTest, UnionOfTwoBoxes_ThroughTheInterfaceObject) {
  KyrIPGMTopBooleanOperator* itf = Make();
  ASSERT_NE(itf, nullptr);
  const int bodies = KyrTestBodiesIn(factory_);
  KyrBody* result = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] { result = itf->Union(a_.BodyItf(), b_.BodyItf(), nullptr); }), "");
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
  KyrTestExpectSolid(KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(result)),
                     {{20, 30, 12, 1}, 1, 15, {0, 0, 0}, {3, 3, 3}});

  // The operator goes with the interface object; its result stays in the factory.
  EXPECT_EQ(itf->Release(), 0u);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
  KyrTestExpectSolid(KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(result)),
                     {{20, 30, 12, 1}, 1, 15, {0, 0, 0}, {3, 3, 3}});
}

// ReturnPointInside gives a point of the face, which the toolbox's positioning, asked through
// the same interface object, finds inside that face and outside a face it does not bound.
TEST_F(KyrIPGMTopBooleanOperatorImplTest, ReturnPointInside_GivesAPointTheFaceHolds) {
  KyrTestBrep::Solid cube = c_.MakeClosedCube();
  KyrIPGMTopBooleanOperator* itf = Make();
  ASSERT_NE(itf, nullptr);
  EXPECT_EQ(OwedMemberMetBy([&] {
              for (int i = 0; i < 6; ++i) {
                SCOPED_TRACE(i);
                auto* face = static_cast<KyrFace*>(cube.faces[i]->GetInterface());
                KyrSurParam inside;
                ASSERT_TRUE(itf->ReturnPointInside(face, inside));
                EXPECT_EQ(itf->CalculatePosition(face, inside, nullptr), -1);
              }
            }),
            "");
  EXPECT_EQ(itf->Release(), 0u);
}

// Through the toolbox interface, ExecuteBooleanOperation of the boolean operator's interface
// object is the operator's Compatible: the fusion of two faces of one plane, and the engine's
// internal error for a missing body (the toolbox's own member is owed).
TEST_F(KyrIPGMTopBooleanOperatorImplTest, ExecuteBooleanOperation_IsTheOperatorsCompatible) {
  KyrTestBrep first(factory_), second(factory_);
  MakeSquare(first, 0);
  MakeSquare(second, 1);
  KyrIPGMTopBooleanOperator* itf = Make();
  ASSERT_NE(itf, nullptr);
  KyrIPGMTopologicalOperator* toolbox = itf;

  EXPECT_TRUE(EndsInTheEngineInternalError(
      [&] { toolbox->ExecuteBooleanOperation(nullptr, first.BodyItf()); }));

  KyrBody* fused = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] {
              fused = toolbox->ExecuteBooleanOperation(first.BodyItf(), second.BodyItf());
            }),
            "");
  ASSERT_NE(fused, nullptr);
  EXPECT_NE(fused, first.BodyItf());
  EXPECT_NE(fused, second.BodyItf());
  // The two squares made compatible: three faces (the two single parts and the common one).
  KyrTestSolid solid = KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(fused));
  EXPECT_EQ(solid.cells[2], 3);
  EXPECT_EQ(solid.cells[3], 0);
  EXPECT_EQ(itf->Release(), 0u);
}

}  // namespace
