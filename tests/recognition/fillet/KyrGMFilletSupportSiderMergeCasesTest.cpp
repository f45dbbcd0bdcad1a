// Merging the sided groups of the fillet faces of one piece: through strips of fillet faces
// whose directions along the fillet agree or turn back, and through support skins that cannot be
// two-coloured until a micro support face is discarded.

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
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {
constexpr long kFail = static_cast<long>(0x80004005);
constexpr double kPi = 3.14159265358979323846;

class KyrGMFilletSupportSiderMergeCasesTest : public ::testing::Test {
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
  // The polygon of the plane z = 0 with corners `xy` (anticlockwise), made with its u axis
  // turned by `angle` from x (v a quarter turn further).
  KyrVqFace* Polygon(const std::vector<std::pair<double, double>>& xy, double angle = 0.0) {
    const KyrMathVector u(std::cos(angle), std::sin(angle), 0);
    const KyrMathVector v(-std::sin(angle), std::cos(angle), 0);
    std::vector<std::pair<double, double>> uv;
    for (const auto& [x, y] : xy)
      uv.emplace_back(x * u.GetX() + y * u.GetY(), x * v.GetX() + y * v.GetY());
    return brep_.MakeFace(KyrMathPoint(0, 0, 0), u, v, {uv});
  }
  // One shell of the body holding every face made, each with orientation 1.
  void Enclose() {
    KyrVqBody* body = brep_.Body();
    KyrVqShell* shell = body->CreateShellInContainer(3);
    for (KyrVqFace* face : brep_.Faces()) shell->AddCellImpl(face, 1);
    body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// ---- strips ----

struct TurnRow {
  const char* name;
  double degrees;  // the turn of the second face's u axis from the first's
  long result;
};
void PrintTo(const TurnRow& row, std::ostream* os) { *os << row.name; }

class KyrGMFilletSupportSiderTurnTest : public KyrGMFilletSupportSiderMergeCasesTest,
                                        public ::testing::WithParamInterface<TurnRow> {};

// Two fillet faces F1 = [0, 1] x [0, 1] and F2 = [1, 2] x [0, 1] side by side, with no support
// face: only the strip of the two faces can merge their groups. F2's direction along the fillet
// is F1's turned by the row's angle; each face sides its own rails (their u still grows, or
// falls, along them). Within 45 degrees the faces agree, from 135 degrees they are turned back
// and merge with a swap; between, they are in no common strip and two groups are left.
TEST_P(KyrGMFilletSupportSiderTurnTest, TheTurnBetweenTheFacesDecidesTheStrip) {
  const TurnRow& row = GetParam();
  KyrVqFace* f1 = Polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  KyrVqFace* f2 = Polygon({{1, 0}, {2, 0}, {2, 1}, {1, 1}}, row.degrees * kPi / 180.0);
  Enclose();
  KyrListPtrKyrFace fillets;
  fillets.Append(Itf(f1));
  fillets.Append(Itf(f2));
  KyrRawCollint iso;
  iso.Append(1);
  iso.Append(1);
  KyrListPtrKyrEdge bottom, top, edges;
  bottom.Append(E({0, 0, 0}, {1, 0, 0}));
  bottom.Append(E({1, 0, 0}, {2, 0, 0}));
  top.Append(E({1, 1, 0}, {0, 1, 0}));
  top.Append(E({2, 1, 0}, {1, 1, 0}));
  edges = bottom;
  edges.Append(top);
  KyrGMFilletSupportSider sider(brep_.BodyItf(), &factory_, configuration_, edges, fillets, &iso);
  EXPECT_EQ(sider.Run(), row.result);
  KyrListPtrKyrEdge sided[2];
  sider.GetSidedSupportEdges(sided);
  if (row.result == 0) {
    EXPECT_EQ(sided[0], top);
    EXPECT_EQ(sided[1], bottom);
  } else {
    EXPECT_EQ(sided[0].Size() + sided[1].Size(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Turns, KyrGMFilletSupportSiderTurnTest,
                         ::testing::Values(TurnRow{"Thirty_OneStrip", 30.0, 0},
                                           TurnRow{"Sixty_NoStrip", 60.0, kFail},
                                           TurnRow{"HundredTwenty_NoStrip", 120.0, kFail},
                                           TurnRow{"HundredFifty_TurnedBack", 150.0, 0}),
                         [](const ::testing::TestParamInfo<TurnRow>& info) {
                           return std::string(info.param.name);
                         });

// Three fillet faces in one strip, F1 | F2 | F3 along x, F2 turned back. The supports
// S0 = [0, 2] x [-1, 0] and S1 = [0, 2] x [1, 2] touch F1 and F2 only, so the skins merge F2 into
// F1's group with a swap (its orientation value becomes -1) and leave F3 alone. Between the two
// groups only F1 (value 1) and F3 count: they agree, and one group is left. Were F2 counted, it
// would disagree with F3 and the groups would stay apart.
TEST_F(KyrGMFilletSupportSiderMergeCasesTest, FacesBroughtInWithASwapDoNotCountInTheStrip) {
  KyrVqFace* f1 = Polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  KyrVqFace* f2 = Polygon({{1, 0}, {2, 0}, {2, 1}, {1, 1}}, kPi);
  KyrVqFace* f3 = Polygon({{2, 0}, {3, 0}, {3, 1}, {2, 1}});
  Polygon({{0, -1}, {2, -1}, {2, 0}, {1, 0}, {0, 0}});
  Polygon({{0, 1}, {1, 1}, {2, 1}, {2, 2}, {0, 2}});
  Enclose();
  KyrListPtrKyrFace fillets;
  for (KyrVqFace* face : {f1, f2, f3}) fillets.Append(Itf(face));
  KyrRawCollint iso;
  for (int i = 0; i < 3; ++i) iso.Append(1);
  KyrListPtrKyrEdge bottom, top, edges;
  bottom.Append(E({0, 0, 0}, {1, 0, 0}));
  bottom.Append(E({1, 0, 0}, {2, 0, 0}));
  bottom.Append(E({2, 0, 0}, {3, 0, 0}));
  top.Append(E({1, 1, 0}, {0, 1, 0}));
  top.Append(E({2, 1, 0}, {1, 1, 0}));
  top.Append(E({3, 1, 0}, {2, 1, 0}));
  edges = bottom;
  edges.Append(top);
  KyrGMFilletSupportSider sider(brep_.BodyItf(), &factory_, configuration_, edges, fillets, &iso);
  ASSERT_EQ(sider.Run(), 0);
  KyrListPtrKyrEdge sided[2];
  sider.GetSidedSupportEdges(sided);
  ASSERT_EQ(sided[0].Size(), 3);
  ASSERT_EQ(sided[1].Size(), 3);
  for (KyrEdge* edge : top) EXPECT_NE(sided[0].Locate(edge), 0);
  for (KyrEdge* edge : bottom) EXPECT_NE(sided[1].Locate(edge), 0);
}

// ---- skins ----

struct CycleRow {
  const char* name;
  double smallestLength;  // of the sider's tolerance object; 0 keeps the defaults
  long result;
};
void PrintTo(const CycleRow& row, std::ostream* os) { *os << row.name; }

class KyrGMFilletSupportSiderCycleTest : public KyrGMFilletSupportSiderMergeCasesTest,
                                         public ::testing::WithParamInterface<CycleRow> {};

// Three fillet faces running along y in a row, F1 between the supports A and B, F2 between B and
// C, F3 between C and A, where A wraps round from the left of F1 to the right of F3: the three
// skins are pairwise opposite. B is small (it touches the fillets along two rails of 0.2), A and
// C are not (two rails of 1 each). Unless B's rails are a micro set, the skins cannot be
// two-coloured and the merge fails; when they are, B is discarded and A and C are the two sides.
TEST_P(KyrGMFilletSupportSiderCycleTest, AnOddCycleOfSkinsNeedsOneMicroSkin) {
  const CycleRow& row = GetParam();
  const double along = kPi / 2;  // the fillets run along y
  KyrVqFace* f1 = Polygon({{0, 0}, {1, 0}, {1, 0.2}, {0, 1}}, along);
  KyrVqFace* f2 = Polygon({{2, 0}, {3, 0}, {3, 1}, {2, 0.2}}, along);
  KyrVqFace* f3 = Polygon({{4, 0}, {5, 0}, {5, 1}, {4, 1}}, along);
  KyrFace* b = Itf(Polygon({{1, 0}, {2, 0}, {2, 0.2}, {1, 0.2}}));
  KyrFace* c = Itf(Polygon({{3, 0}, {4, 0}, {4, 1}, {3, 1}}));
  KyrFace* a = Itf(
      Polygon({{-1, 0}, {0, 0}, {0, 1}, {0, 2}, {5, 2}, {5, 1}, {5, 0}, {6, 0}, {6, 3}, {-1, 3}}));
  Enclose();
  KyrListPtrKyrFace fillets, supports;
  for (KyrVqFace* face : {f1, f2, f3}) fillets.Append(Itf(face));
  supports.Append(a);
  supports.Append(b);
  supports.Append(c);
  KyrRawCollint iso;
  for (int i = 0; i < 3; ++i) iso.Append(1);
  KyrTolerance tolerance;
  if (row.smallestLength > 0) tolerance.SetEpsgForLengthTest(row.smallestLength);
  KyrGeoFactory sizing(tolerance);
  KyrGMFilletSupportSider sider(brep_.BodyItf(), &sizing, configuration_, supports, fillets, &iso);
  EXPECT_EQ(sider.Run(), row.result);
  KyrListPtrKyrFace sided[2];
  sider.GetSidedSupportFaces(sided);
  if (row.result == 0) {
    ASSERT_EQ(sided[0].Size(), 1);
    ASSERT_EQ(sided[1].Size(), 1);
    EXPECT_TRUE((sided[0][1] == a && sided[1][1] == c) || (sided[0][1] == c && sided[1][1] == a));
  } else {
    EXPECT_EQ(sided[0].Size() + sided[1].Size(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Skins, KyrGMFilletSupportSiderCycleTest,
                         ::testing::Values(CycleRow{"NoMicroSkin_Fails", 0.0, kFail},
                                           CycleRow{"MicroSkinDiscarded", 0.5, 0},
                                           CycleRow{"EverySkinMicro_Fails", 2.5, kFail}),
                         [](const ::testing::TestParamInfo<CycleRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
