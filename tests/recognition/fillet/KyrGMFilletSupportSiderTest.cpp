// Siding of the supports of a fillet piece by the directions of its rails in the parameter
// space of its face, in edge mode and in face mode.

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <tuple>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMFilletSupportSider.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {
constexpr long kFail = static_cast<long>(0x80004005);

// In the plane z = 0, one shell: the fillet face F = [0, 2] x [0, 1] (its rail y = 0 made of
// two edges meeting smoothly at x = 1), the support S0 = [0, 2] x [-1, 0] below it and the
// support S1 = [0, 2] x [1, 2] above it. F runs along u (iso-parameter 1).
class KyrGMFilletSupportSiderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    const KyrMathVector x(1, 0, 0), y(0, 1, 0);
    const KyrMathPoint o(0, 0, 0);
    f_ = Itf(brep_.MakeFace(o, x, y, {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}}));
    s0_ = Itf(brep_.MakeFace(o, x, y, {{{0, -1}, {2, -1}, {2, 0}, {1, 0}, {0, 0}}}));
    s1_ = Itf(brep_.MakeFace(o, x, y, {{{0, 1}, {2, 1}, {2, 2}, {0, 2}}}));
    KyrVqBody* body = brep_.Body();
    KyrVqShell* shell = body->CreateShellInContainer(3);
    for (KyrVqFace* face : brep_.Faces()) shell->AddCellImpl(face, 1);
    body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    bottom_.Append(E({0, 0, 0}, {1, 0, 0}));
    bottom_.Append(E({1, 0, 0}, {2, 0, 0}));
    top_.Append(E({2, 1, 0}, {0, 1, 0}));
    fillets_.Append(f_);
    iso_.Append(1);
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  static KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
  KyrEdge* E(const KyrMathPoint& a, const KyrMathPoint& b) {
    return static_cast<KyrEdge*>(brep_.Edge(a, b)->GetInterface());
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrFace* f_ = nullptr;
  KyrFace* s0_ = nullptr;
  KyrFace* s1_ = nullptr;
  KyrListPtrKyrEdge bottom_, top_;
  KyrListPtrKyrFace fillets_;
  KyrRawCollint iso_;
};

TEST_F(KyrGMFilletSupportSiderTest, EdgeMode_RailsSidedByTheirDirectionAlongTheFillet) {
  KyrListPtrKyrEdge edges = top_;
  edges.Append(bottom_);
  edges.Append(bottom_[1]);  // a duplicate, removed
  KyrGMFilletSupportSider sider(brep_.BodyItf(), &factory_, configuration_, edges, fillets_, &iso_);
  ASSERT_EQ(sider.Run(), 0);
  KyrListPtrKyrEdge sided[2];
  sider.GetSidedSupportEdges(sided);
  // The face has orientation 1 in its shell: the rail whose u grows along the loop (y = 0, as
  // one smooth chain of two edges) is on side 1, the other on side 0.
  EXPECT_EQ(sided[0], top_);
  EXPECT_EQ(sided[1], bottom_);
  // The face-mode getter is refused in edge mode.
  KyrListPtrKyrFace faces[2];
  const long reports = KyrOrxnullHooks::Count();
  sider.GetSidedSupportFaces(faces);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
  EXPECT_EQ(faces[0].Size() + faces[1].Size(), 0);
}

TEST_F(KyrGMFilletSupportSiderTest, EdgeMode_AnEdgeOffTheFaceLeavesTheSidesIncomplete) {
  KyrListPtrKyrEdge edges = top_;
  edges.Append(E({0, -1, 0}, {2, -1, 0}));  // bounds S0 only
  KyrGMFilletSupportSider sider(brep_.BodyItf(), &factory_, configuration_, edges, fillets_, &iso_);
  EXPECT_EQ(sider.Run(), kFail);
  KyrListPtrKyrEdge sided[2];
  sider.GetSidedSupportEdges(sided);
  EXPECT_EQ(sided[0].Size() + sided[1].Size(), 0);
}

TEST_F(KyrGMFilletSupportSiderTest, FaceMode_SidesTheSupportFacesThroughTheirEdges) {
  KyrListPtrKyrFace supports;
  supports.Append(s1_);
  supports.Append(s0_);
  KyrGMFilletSupportSider sider(brep_.BodyItf(), &factory_, configuration_, supports, fillets_,
                                &iso_);
  ASSERT_EQ(sider.Run(), 0);
  KyrListPtrKyrFace sided[2];
  sider.GetSidedSupportFaces(sided);
  ASSERT_EQ(sided[0].Size(), 1);
  ASSERT_EQ(sided[1].Size(), 1);
  EXPECT_EQ(sided[0][1], s1_);
  EXPECT_EQ(sided[1][1], s0_);
}

TEST_F(KyrGMFilletSupportSiderTest, FaceMode_SupportAwayFromTheFillet_FailsWithEmptySides) {
  // A wall on the plane y = 2 shares no edge with the fillet face: it gets no side, so the two
  // sides do not cover the support faces and nothing is given.
  KyrFace* wall = Itf(brep_.MakeFace(KyrMathPoint(0, 2, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 0, 1), {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}}));
  KyrListPtrKyrFace supports;
  supports.Append(s0_);
  supports.Append(wall);
  KyrGMFilletSupportSider sider(brep_.BodyItf(), &factory_, configuration_, supports, fillets_,
                                &iso_);
  EXPECT_EQ(sider.Run(), kFail);
  KyrListPtrKyrFace sided[2];
  sider.GetSidedSupportFaces(sided);
  EXPECT_EQ(sided[0].Size() + sided[1].Size(), 0) << "a failed siding gives empty lists";
}

// A support touching the fillet face on both rails: on its own plane z = 0, away from the first
// fixture's faces, a trapezoid fillet face T (bottom rail y = 0 of length 2 in two edges, top
// rail y = 1 of length 1) wrapped by a C-shaped support W along its bottom, right side and top.
struct BothSidesRow {
  const char* name;
  double smallestLength;  // of the sider's tolerance object; 0 keeps the defaults
  long result;
  int onSide0, onSide1;  // how many faces each side keeps
};
void PrintTo(const BothSidesRow& row, std::ostream* os) { *os << row.name; }

class KyrGMFilletSupportSiderBothSidesTest : public ::testing::TestWithParam<BothSidesRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  static KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrGMFilletSupportSiderBothSidesTest, AFaceOnBothSidesKeepsTheSideItReallyTouches) {
  const BothSidesRow& row = GetParam();
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  const KyrMathPoint o(0, 0, 0);
  KyrFace* fillet = Itf(brep_.MakeFace(o, x, y, {{{0, 0}, {1, 0}, {2, 0}, {1.5, 1}, {0.5, 1}}}));
  KyrFace* wrap = Itf(brep_.MakeFace(
      o, x, y, {{{0, 0}, {0, -1}, {3, -1}, {3, 2}, {0.5, 2}, {0.5, 1}, {1.5, 1}, {2, 0}, {1, 0}}}));
  KyrVqBody* body = brep_.Body();
  KyrVqShell* shell = body->CreateShellInContainer(3);
  for (KyrVqFace* face : brep_.Faces()) shell->AddCellImpl(face, 1);
  body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrListPtrKyrFace fillets, supports;
  fillets.Append(fillet);
  supports.Append(wrap);
  KyrRawCollint iso;
  iso.Append(1);
  KyrTolerance tolerance;
  if (row.smallestLength > 0) tolerance.SetEpsgForLengthTest(row.smallestLength);
  KyrGeoFactory sizing(tolerance);
  KyrGMFilletSupportSider sider(brep_.BodyItf(), &sizing, configuration_, supports, fillets, &iso);
  EXPECT_EQ(sider.Run(), row.result);
  KyrListPtrKyrFace sided[2];
  sider.GetSidedSupportFaces(sided);
  EXPECT_EQ(sided[0].Size(), row.onSide0);
  EXPECT_EQ(sided[1].Size(), row.onSide1);
}

const BothSidesRow kBothSides[] = {
    // Both rails run along the fillet: the face stays on both sides, which is refused.
    {"BothRailsCount", 0.0, kFail, 0, 0},
    // The top rail (length 1) is a micro set, the bottom one (length 2) is not.
    {"ShortRailIsMicro", 1.5, 0, 0, 1},
    // Both rails are micro sets: no side is preferred.
    {"BothRailsMicro", 2.5, kFail, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Rails, KyrGMFilletSupportSiderBothSidesTest,
                         ::testing::ValuesIn(kBothSides),
                         [](const ::testing::TestParamInfo<BothSidesRow>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(KyrGMFilletSupportSiderTest, CacheOfTheWrongSize_IsInvalidData) {
  KyrRawCollint two;
  two.Append(1);
  two.Append(1);
  EXPECT_THROW(
      KyrGMFilletSupportSider(brep_.BodyItf(), &factory_, configuration_, top_, fillets_, &two),
      KyrError);
}

TEST_F(KyrGMFilletSupportSiderTest, OwedStep_UnknownIsoparameter) {
  // Without a known iso-parameter the face asks the fillet utilities for it.
  KyrGMFilletSupportSider unknown(brep_.BodyItf(), &factory_, configuration_, top_, fillets_);
  EXPECT_EQ(OwedMemberMetBy([&] { unknown.Run(); }), "");
}

// Two fillet faces side by side in the plane z = 0, F1 = [0, 1] x [0, 1] and F2 = [1, 2] x [0, 1]
// (running along u), with or without the supports S0 = [0, 2] x [-1, 0] and S1 = [0, 2] x [1, 2]
// shared by both; F2's parameters may run the other way (u along -x, v along -y).
class KyrGMFilletSupportSiderMergeTest : public ::testing::TestWithParam<std::tuple<bool, bool>> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    const KyrMathVector x(1, 0, 0), y(0, 1, 0);
    const KyrMathPoint o(0, 0, 0);
    fillets_.Append(Itf(brep_.MakeFace(o, x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})));
    if (std::get<1>(GetParam())) {
      fillets_.Append(
          Itf(brep_.MakeFace(KyrMathPoint(2, 1, 0), -x, -y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})));
    } else {
      fillets_.Append(Itf(brep_.MakeFace(o, x, y, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}})));
    }
    if (std::get<0>(GetParam())) {
      brep_.MakeFace(o, x, y, {{{0, -1}, {2, -1}, {2, 0}, {1, 0}, {0, 0}}});
      brep_.MakeFace(o, x, y, {{{0, 1}, {1, 1}, {2, 1}, {2, 2}, {0, 2}}});
    }
    KyrVqBody* body = brep_.Body();
    KyrVqShell* shell = body->CreateShellInContainer(3);
    for (KyrVqFace* face : brep_.Faces()) shell->AddCellImpl(face, 1);
    body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    bottom_.Append(E({0, 0, 0}, {1, 0, 0}));
    bottom_.Append(E({1, 0, 0}, {2, 0, 0}));
    top_.Append(E({1, 1, 0}, {0, 1, 0}));
    top_.Append(E({2, 1, 0}, {1, 1, 0}));
    iso_.Append(1);
    iso_.Append(1);
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  static KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
  KyrEdge* E(const KyrMathPoint& a, const KyrMathPoint& b) {
    return static_cast<KyrEdge*>(brep_.Edge(a, b)->GetInterface());
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrListPtrKyrFace fillets_;
  KyrListPtrKyrEdge bottom_, top_;
  KyrRawCollint iso_;
};

// With the supports the two groups share their support skins; without them the two faces
// form one smooth strip. Either way one group is left; a face whose parameters run the other
// way sides its rails the other way round, and its group is merged with its sides swapped.
TEST_P(KyrGMFilletSupportSiderMergeTest, TwoFaces_MergeIntoOneSidedGroup) {
  KyrListPtrKyrEdge edges = bottom_;
  edges.Append(top_);
  KyrGMFilletSupportSider sider(brep_.BodyItf(), &factory_, configuration_, edges, fillets_, &iso_);
  ASSERT_EQ(sider.Run(), 0);
  KyrListPtrKyrEdge sided[2];
  sider.GetSidedSupportEdges(sided);
  EXPECT_EQ(sided[0], top_);
  EXPECT_EQ(sided[1], bottom_);
}

// A fillet face of unknown iso-parameter asks the fillet utilities for it before siding.
TEST_P(KyrGMFilletSupportSiderMergeTest, UnknownIsoparameter_IsAskedOfTheFilletUtilities) {
  KyrRawCollint iso;
  iso.Append(1);
  iso.Append(0);
  KyrGMFilletSupportSider sider(brep_.BodyItf(), &factory_, configuration_, bottom_, fillets_,
                                &iso);
  EXPECT_EQ(OwedMemberMetBy([&] { sider.Run(); }), "");
}

INSTANTIATE_TEST_SUITE_P(Strips, KyrGMFilletSupportSiderMergeTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                           return std::string(std::get<0>(info.param) ? "WithSupports"
                                                                      : "WithoutSupports") +
                                  (std::get<1>(info.param) ? "SecondTurnedBack" : "SameSense");
                         });

TEST(KyrGMFilletSupportSiderDump, Groups_PrintFacesEdgesAndSupportsBySide) {
  KyrGMFilletSupportSider::SidedGroups groups;
  groups.faces.Append(new KyrListPtrKyrFace);
  groups.faces[1]->Append(nullptr);
  groups.orientations.Append(new KyrRawCollint);
  for (int side = 0; side < 2; ++side) {
    groups.edges[side].Append(new KyrListPtrKyrEdge);
    groups.supports[side].Append(new KyrListPtrKyrFace);
  }
  groups.edges[1][1]->Append(nullptr);
  KyrOrxOutput out;
  KyrGMFilletSupportSider::DumpGroups(groups, out);
  EXPECT_EQ(out.GetText(),
            "---------- Group #1 ----------\nFilletFaces : F_0 \nSupportEdges[0] : \n"
            "SupportEdges[1] : E_0 \nSupportFaces[0] : \nSupportFaces[1] : \n");
}

}  // namespace
