// Siding of the supports of one fillet face: the side given by the face's orientation in its
// shell, the single edge that nothing else sides, a closed chain of rails, and a support face
// meeting the fillet along a sharp edge.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMFilletSupportSider.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {
constexpr long kFail = static_cast<long>(0x80004005);

class KyrGMFilletSupportSiderCasesTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  static KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
  KyrEdge* E(const KyrMathPoint& a, const KyrMathPoint& b) {
    return static_cast<KyrEdge*>(brep_.Edge(a, b)->GetInterface());
  }
  // One shell of the body holding every face made, the fillet face `fillet` with `orientation`,
  // the others with 1.
  void Enclose(KyrVqFace* fillet, short orientation) {
    KyrVqBody* body = brep_.Body();
    KyrVqShell* shell = body->CreateShellInContainer(3);
    for (KyrVqFace* face : brep_.Faces())
      shell->AddCellImpl(face, face == fillet ? orientation : 1);
    body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }
  // The fillet face F = [0, 2] x [0, 1] of the plane z = 0, its rail y = 0 in two edges.
  KyrVqFace* MakeFillet() {
    return brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                          {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}});
  }
  KyrListPtrKyrEdge Bottom() {
    KyrListPtrKyrEdge edges;
    edges.Append(E({0, 0, 0}, {1, 0, 0}));
    edges.Append(E({1, 0, 0}, {2, 0, 0}));
    return edges;
  }
  KyrListPtrKyrEdge Top() {
    KyrListPtrKyrEdge edges;
    edges.Append(E({2, 1, 0}, {0, 1, 0}));
    return edges;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The rail whose u grows along the face's loop (y = 0) goes to side flip, the other to side
// 1 - flip, where flip is 1 for a face of orientation 1 in its shell and 0 for -1.
class KyrGMFilletSupportSiderFlipTest : public KyrGMFilletSupportSiderCasesTest,
                                        public ::testing::WithParamInterface<short> {};

TEST_P(KyrGMFilletSupportSiderFlipTest, TheRailsSwapWithTheFaceOrientation) {
  const short orientation = GetParam();
  KyrVqFace* fillet = MakeFillet();
  Enclose(fillet, orientation);
  KyrListPtrKyrFace fillets;
  fillets.Append(Itf(fillet));
  KyrRawCollint iso;
  iso.Append(1);
  KyrListPtrKyrEdge edges = Top();
  edges.Append(Bottom());
  KyrGMFilletSupportSider sider(brep_.BodyItf(), &factory_, configuration_, edges, fillets, &iso);
  ASSERT_EQ(sider.Run(), 0);
  KyrListPtrKyrEdge sided[2];
  sider.GetSidedSupportEdges(sided);
  const int flip = orientation == 1 ? 1 : 0;
  EXPECT_EQ(sided[flip], Bottom());
  EXPECT_EQ(sided[1 - flip], Top());
}

INSTANTIATE_TEST_SUITE_P(Orientations, KyrGMFilletSupportSiderFlipTest,
                         ::testing::Values(short{1}, short{-1}),
                         [](const ::testing::TestParamInfo<short>& info) {
                           return std::string(info.param == 1 ? "Forwards" : "Reversed");
                         });

// A fillet face whose support edges run at 45 degrees to both parameters shows no circular
// iso-parameter, and it has no fillet piece: one local support edge goes to side 0; two cannot
// be sided.
TEST_F(KyrGMFilletSupportSiderCasesTest, WithoutIsoparameterOrPieceOneEdgeGoesToSideZero) {
  KyrVqFace* fillet =
      brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                     {{{0, 0}, {2, 0}, {3, 1}, {2, 2}, {0, 2}}});
  Enclose(fillet, 1);
  KyrListPtrKyrFace fillets;
  fillets.Append(Itf(fillet));
  KyrListPtrKyrEdge one, two;
  one.Append(E({2, 0, 0}, {3, 1, 0}));
  two = one;
  two.Append(E({3, 1, 0}, {2, 2, 0}));
  KyrRawCollint unknown;
  unknown.Append(0);
  {
    KyrGMFilletSupportSider sider(brep_.BodyItf(), &factory_, configuration_, one, fillets,
                                  &unknown);
    EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(sider.Run(), 0); }), "");
    KyrListPtrKyrEdge sided[2];
    sider.GetSidedSupportEdges(sided);
    EXPECT_EQ(sided[0], one);
    EXPECT_EQ(sided[1].Size(), 0);
  }
  {
    KyrGMFilletSupportSider sider(brep_.BodyItf(), &factory_, configuration_, two, fillets,
                                  &unknown);
    EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(sider.Run(), kFail); }), "");
    KyrListPtrKyrEdge sided[2];
    sider.GetSidedSupportEdges(sided);
    EXPECT_EQ(sided[0].Size() + sided[1].Size(), 0);
  }
}

// A face whose loop is a regular polygon of 1000 sides turns by 0.36 degree at each corner:
// every corner is smooth, so the rails make one closed chain without free ends, which no side
// takes, and the siding fails.
TEST_F(KyrGMFilletSupportSiderCasesTest, AClosedChainOfRailsFails) {
  const int sides = 1000;
  const double radius = 100.0;
  std::vector<std::pair<double, double>> corners;
  for (int i = 0; i < sides; ++i) {
    const double angle = 2.0 * 3.14159265358979323846 * i / sides;
    corners.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
  }
  KyrVqFace* fillet = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {corners});
  Enclose(fillet, 1);
  KyrListPtrKyrFace fillets;
  fillets.Append(Itf(fillet));
  KyrRawCollint iso;
  iso.Append(1);
  KyrListPtrKyrEdge edges;
  for (int i = 0; i < sides; ++i) {
    const auto& [x0, y0] = corners[static_cast<size_t>(i)];
    const auto& [x1, y1] = corners[static_cast<size_t>((i + 1) % sides)];
    edges.Append(E({x0, y0, 0}, {x1, y1, 0}));
  }
  KyrGMFilletSupportSider sider(brep_.BodyItf(), &factory_, configuration_, edges, fillets, &iso);
  EXPECT_EQ(sider.Run(), kFail);
  KyrListPtrKyrEdge sided[2];
  sider.GetSidedSupportEdges(sided);
  EXPECT_EQ(sided[0].Size() + sided[1].Size(), 0);
}

// In face mode, a wall standing on the plane y = 1 meets the fillet face only along the sharp
// edge y = 1: no shared edge is smooth, so all of them are taken, and the wall is sided opposite
// the smooth support S0 = [0, 2] x [-1, 0] of the fillet's plane.
TEST_F(KyrGMFilletSupportSiderCasesTest, FaceMode_AWallMeetingTheFilletSharplyIsSided) {
  KyrVqFace* fillet = MakeFillet();
  KyrFace* s0 =
      Itf(brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                         {{{0, -1}, {2, -1}, {2, 0}, {1, 0}, {0, 0}}}));
  KyrFace* wall = Itf(brep_.MakeFace(KyrMathPoint(0, 1, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 0, 1), {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}}));
  Enclose(fillet, 1);
  KyrListPtrKyrFace fillets, supports;
  fillets.Append(Itf(fillet));
  supports.Append(s0);
  supports.Append(wall);
  KyrRawCollint iso;
  iso.Append(1);
  KyrGMFilletSupportSider sider(brep_.BodyItf(), &factory_, configuration_, supports, fillets,
                                &iso);
  ASSERT_EQ(sider.Run(), 0);
  KyrListPtrKyrFace sided[2];
  sider.GetSidedSupportFaces(sided);
  ASSERT_EQ(sided[0].Size(), 1);
  ASSERT_EQ(sided[1].Size(), 1);
  EXPECT_EQ(sided[0][1], wall);
  EXPECT_EQ(sided[1][1], s0);
}

}  // namespace
