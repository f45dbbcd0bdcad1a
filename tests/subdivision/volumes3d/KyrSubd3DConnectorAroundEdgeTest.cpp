// The rules that order the faces around an edge and the sense in which neighbouring faces are
// paired when delayed twins are resolved around their edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCircle.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubdArray3DConnectorP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

struct RankRow {
  const char* name;
  std::vector<double> parameters;
  std::vector<int> order;
};
void PrintTo(const RankRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdRankAroundEdgeTest : public ::testing::TestWithParam<RankRow> {};

TEST_P(KyrSubdRankAroundEdgeTest, FacesRankedByCircleParameter) {
  EXPECT_EQ(KyrSubd3DConnector::RankAroundEdge(GetParam().parameters), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, KyrSubdRankAroundEdgeTest,
    ::testing::Values(RankRow{"FourFacesInOrder", {0.5, 1.5, 3.0, 4.5}, {0, 1, 2, 3}},
                      RankRow{"FourFacesShuffled", {4.5, 0.5, 3.0, 1.5}, {1, 3, 2, 0}},
                      RankRow{"EqualParametersTakeConsecutiveRanks", {2.0, 1.0, 2.0}, {1, 0, 2}},
                      RankRow{"SixFacesReversed", {6, 5, 4, 3, 2, 1}, {5, 4, 3, 2, 1, 0}}),
    [](const ::testing::TestParamInfo<RankRow>& info) { return std::string(info.param.name); });

struct DirectionRow {
  const char* name;
  int p0, p1, n;
  int direction;
};
void PrintTo(const DirectionRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdPairingDirectionTest : public ::testing::TestWithParam<DirectionRow> {};

TEST_P(KyrSubdPairingDirectionTest, SenseOfThePairs) {
  const DirectionRow& row = GetParam();
  EXPECT_EQ(KyrSubd3DConnector::PairingDirection(row.p0, row.p1, row.n), row.direction);
}

INSTANTIATE_TEST_SUITE_P(
    Unpaired, KyrSubdPairingDirectionTest,
    ::testing::Values(DirectionRow{"SingleUnpairedBarGoesBackwards", 2, -1, 4, -1},
                      DirectionRow{"UnpairedBarOnNoFace", -1, 1, 4, -1},
                      DirectionRow{"FirstAndLastRankGoForwards", 0, 3, 4, 1},
                      DirectionRow{"LastAndFirstRankGoBackwards", 3, 0, 4, -1},
                      DirectionRow{"LaterFirstGoesForwards", 2, 1, 4, 1},
                      DirectionRow{"EarlierFirstGoesBackwards", 1, 2, 4, -1}),
    [](const ::testing::TestParamInfo<DirectionRow>& info) {
      return std::string(info.param.name);
    });

}  // namespace

// Without a connectors array nothing is done; a father whose twins hold no bar finds no common
// edge.
TEST(KyrSubd3DConnectorAroundEdgeTest, Resolve_RefusesWithoutListOrCommonEdge) {
  KyrSubd3DConnector father;
  auto* twin = new KyrSubd3DConnector();
  father.AddDelayedTwin(twin);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { father.ResolveDelayedTwinsAroundEdge(nullptr); }),
            0x2000du);
  KyrSubdArray3DConnectorP list;
  list.Add(twin);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { father.ResolveDelayedTwinsAroundEdge(&list); }),
            0x2000du);
  EXPECT_EQ(father.GetNbDelayedTwins(), 1) << "nothing is removed before the edge is known";
  father.RemoveDelayedTwin(twin);
  delete twin;
}

namespace {

// The edge curve of `face`'s outer loop on the model edge `edge`, null when none.
KyrSubdEdgeCurve* CurveOf(KyrVqFace* face, KyrVqEdge* edge) {
  for (KyrSubdBoundingEdge* e : KyrTestModel::ChainOf(KyrTestBrep::Loops(face).at(0)))
    if (e->GetVqEdge() == edge) return e->CastToEdgeCurve();
  return nullptr;
}

}  // namespace

// Two skins on the two faces of one cube edge, each with the edge's curve in its scar: the bars of
// the twins are gathered (taken off the twins), the edge is found common to both skins and
// marked no scar, and the work goes on to the circle drawn around its first use.
TEST(KyrSubd3DConnectorAroundEdgeTest, Resolve_FindsTheEdgeThatEverySkinHolds) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqFace* bottom = cube.faces[0];
  KyrVqFace* front = cube.faces[2];
  KyrVqEdge* shared = nullptr;
  for (KyrSubdBoundingEdge* e : KyrTestModel::ChainOf(KyrTestBrep::Loops(bottom).at(0)))
    if (CurveOf(front, e->GetVqEdge())) shared = e->GetVqEdge();
  ASSERT_NE(shared, nullptr);
  std::deque<KyrSubdIntersectionSkin> skins(2);
  std::vector<KyrSubd3DBar*> bars;
  KyrSubd3DConnector father;
  std::vector<KyrSubd3DConnector*> twins;
  for (int i = 0; i < 2; ++i) {
    KyrVqFace* face = i == 0 ? bottom : front;
    skins[i].AddBoundingFace(face->GetSubdFace(), KyrSubdBooleanTrue);
    skins[i].GetScar().Add(CurveOf(face, shared));
    bars.push_back(new KyrSubd3DBar());
    bars.back()->SetSkin(&skins[i]);
    twins.push_back(new KyrSubd3DConnector());
    twins.back()->SetLeft3DBar(bars.back());
    father.AddDelayedTwin(twins.back());
  }
  shared->SetIsScar(KyrSubdBooleanTrue);
  KyrSubdArray3DConnectorP list;
  std::string owed;
  try {
    father.ResolveDelayedTwinsAroundEdge(&list);
  } catch (const KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error) && !error.GetParameters().empty())
      owed = error.GetParameters().front();
  }
  // The circle drawn around the edge ranks the two faces and the work runs to its end: the
  // delayed twins are gone, taken off their father and deleted.
  EXPECT_EQ(owed, "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(father.GetNbDelayedTwins(), 0);
  EXPECT_NE(shared->GetIsScar(), KyrSubdBooleanTrue);
  for (int i = 0; i < list.GetCount(); ++i) {
    list[i]->ClearSideBars();
    delete list[i];
  }
  for (int i = 0; i < 2; ++i) {
    bars[i]->SetSkin(nullptr);
    delete bars[i];
    skins[i].GetScar().Reset();
    skins[i].DeleteFromArrays();
    for (int j = 0; j < skins[i].GetSharedFaces().GetCount(); ++j)
      skins[i].GetSharedFaces()[j]->SetShared(nullptr);
  }
  SetFactory(nullptr);
}

// The positioning circle of a cube edge: centred at the middle of the edge, in the plane normal
// to it, of radius the factor times the resolution; a factor too small for the factory to make
// a circle is refused.
TEST(KyrSubd3DConnectorAroundEdgeTest, MakeCircleForPositioning_NormalPlaneAtTheMiddle) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdEdgeCurve* curve =
      KyrTestBrep::Loops(cube.faces[0]).at(0)->GetFirstEdge()->CastToEdgeCurve();
  ASSERT_NE(curve, nullptr);
  KyrMathPoint from, middle, to;
  curve->EvaluateGeometricalMiddle(0.0, from);
  curve->EvaluateGeometricalMiddle(0.5, middle);
  curve->EvaluateGeometricalMiddle(1.0, to);
  const KyrMathVector along = to - from;

  for (int factor : {5, 12}) {
    KyrCurve* made = curve->MakeCircleForPositioning(factor);
    auto* circle = dynamic_cast<KyrCircle*>(made);
    ASSERT_NE(circle, nullptr) << factor;
    EXPECT_LT(circle->GetCentre().DistanceTo(middle), 1e-9) << factor;
    EXPECT_LT(circle->GetNormal().Cross(along).Norm(), 1e-9 * along.Norm()) << factor;
    EXPECT_NEAR(circle->GetRadius(), factor * factory.GetResolution(), 1e-15) << factor;
  }
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { curve->MakeCircleForPositioning(0); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
  SetFactory(nullptr);
}

// A scar chain around the bottom face of a cube: the bottom face lies on skin A, every other
// face on skin B. Only the four bottom edges are incident to both skins, so the walk
// from one of them links every use of each bottom edge (the bottom face's and the side face's),
// comes back to the start edge and stops; the vertical edges (skin B alone) are never taken.
// The connector lists one scar edge per bottom edge.
TEST(KyrSubd3DConnectorAroundEdgeTest, LinkEdgeCurves_WalksTheClosedChainOnTheSameSkins) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  std::deque<KyrSubdIntersectionSkin> skins(2);
  std::vector<KyrSubdEdgeCurve*> curves;
  std::vector<KyrVqEdge*> bottom;
  for (KyrVqFace* face : cube.faces) {
    KyrSubdIntersectionSkin& skin = skins[face == cube.faces[0] ? 0 : 1];
    skin.AddBoundingFace(face->GetSubdFace(), KyrSubdBooleanTrue);
    for (KyrSubdBoundingEdge* e : KyrTestModel::ChainOf(KyrTestBrep::Loops(face).at(0))) {
      KyrSubdEdgeCurve* curve = e->CastToEdgeCurve();
      ASSERT_NE(curve, nullptr);
      curve->BecomeTwin(1);
      curves.push_back(curve);
      if (face == cube.faces[0]) bottom.push_back(curve->GetVqEdge());
    }
  }
  ASSERT_EQ(bottom.size(), 4u);
  KyrSubd3DConnector connector;
  connector.LinkEdgeCurves(curves[0]);
  EXPECT_EQ(curves[0]->Return3DConnector(), &connector);
  std::vector<KyrVqEdge*> edges;
  for (KyrSubdEdgeCurve* curve : curves)
    if (std::find(edges.begin(), edges.end(), curve->GetVqEdge()) == edges.end())
      edges.push_back(curve->GetVqEdge());
  ASSERT_EQ(edges.size(), 12u);
  for (KyrVqEdge* edge : edges) {
    int linked = 0;
    for (KyrSubdEdgeCurve* curve : curves)
      if (curve->GetVqEdge() == edge && curve->Return3DConnector() == &connector) ++linked;
    const bool onBottom = std::find(bottom.begin(), bottom.end(), edge) != bottom.end();
    EXPECT_EQ(linked, onBottom ? 2 : 0);
  }
  EXPECT_EQ(connector.GetScarEdges().GetCount(), 4);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { connector.LinkEdgeCurves(nullptr); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
  for (KyrSubdEdgeCurve* curve : curves) curve->Set3DConnector(nullptr);
  for (KyrSubdIntersectionSkin& skin : skins) {
    for (int j = 0; j < skin.GetSharedFaces().GetCount(); ++j)
      skin.GetSharedFaces()[j]->SetShared(nullptr);
    skin.DeleteFromArrays();
  }
  SetFactory(nullptr);
}

// One skin holds the whole cube: at each end of a bottom edge the walk may go on along the next
// bottom edge or up a vertical edge, two different model edges, so it stops in both directions
// and only the start edge is linked.
TEST(KyrSubd3DConnectorAroundEdgeTest, LinkEdgeCurves_StopsWhereTheChainBranches) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdIntersectionSkin skin;
  std::vector<KyrSubdEdgeCurve*> curves;
  for (KyrVqFace* face : cube.faces) {
    skin.AddBoundingFace(face->GetSubdFace(), KyrSubdBooleanTrue);
    for (KyrSubdBoundingEdge* e : KyrTestModel::ChainOf(KyrTestBrep::Loops(face).at(0))) {
      KyrSubdEdgeCurve* curve = e->CastToEdgeCurve();
      ASSERT_NE(curve, nullptr);
      curve->BecomeTwin(1);
      curves.push_back(curve);
    }
  }
  KyrSubd3DConnector connector;
  connector.LinkEdgeCurves(curves[0]);
  int linked = 0;
  for (KyrSubdEdgeCurve* curve : curves) {
    if (curve->Return3DConnector() != &connector) continue;
    ++linked;
    EXPECT_EQ(curve->GetVqEdge(), curves[0]->GetVqEdge());
  }
  EXPECT_GE(linked, 1);
  EXPECT_EQ(connector.GetScarEdges().GetCount(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
  for (KyrSubdEdgeCurve* curve : curves) curve->Set3DConnector(nullptr);
  for (int j = 0; j < skin.GetSharedFaces().GetCount(); ++j)
    skin.GetSharedFaces()[j]->SetShared(nullptr);
  skin.DeleteFromArrays();
  SetFactory(nullptr);
}

// Four faces around one model edge, each on a skin whose bar has an opposite, given out of their
// order around the edge: the circle ranks them and the neighbours of rank k and k + 1 (the last
// with the first) are joined, here through linked bars that the bars of neighbouring faces share.
// The four connectors made chain round the edge, (0, 1), (1, 2), (2, 3), (3, 0), each joining two
// faces that are neighbours around it, left the earlier rank.
TEST(KyrSubd3DConnectorAroundEdgeTest, Resolve_FourFacesPairedRoundTheEdge) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  // The faces leave the edge from (0, 0, 0) to (1, 0, 0) towards +y, -y, +z and -z: around it
  // the neighbours of +y are +z and -z, those of -y are +z and -z.
  const KyrMathVector x(1, 0, 0);
  const KyrMathVector away[4] = {KyrMathVector(0, 1, 0), KyrMathVector(0, -1, 0),
                                 KyrMathVector(0, 0, 1), KyrMathVector(0, 0, -1)};
  const int around[4] = {0, 2, 1, 3};  // each face's place in the turn round the edge
  std::vector<KyrVqFace*> faces;
  for (const KyrMathVector& v : away)
    faces.push_back(brep.MakeFace(KyrMathPoint(0, 0, 0), x, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
  KyrVqEdge* shared = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  std::deque<KyrSubdIntersectionSkin> skins(4);
  std::vector<KyrSubd3DBar*> bars, others;
  KyrSubd3DConnector father;
  // The linked bar between the faces at places k and k + 1 of the turn.
  for (int k = 0; k < 4; ++k) others.push_back(new KyrSubd3DBar());
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(CurveOf(faces[i], shared), nullptr) << i;
    skins[i].AddBoundingFace(faces[i]->GetSubdFace(), KyrSubdBooleanTrue);
    skins[i].GetScar().Add(CurveOf(faces[i], shared));
    auto* bar = new KyrSubd3DBar();
    bar->SetSkin(&skins[i]);
    others.push_back(bar->CreateOppositeBar());
    bar->AppendLinkedBar(others[around[i]]);
    bar->AppendLinkedBar(others[(around[i] + 3) % 4]);
    bars.push_back(bar);
    auto* twin = new KyrSubd3DConnector();
    twin->SetLeft3DBar(bar);
    twin->SetRight3DBar(bar->GetOppositeBar());
    father.AddDelayedTwin(twin);
  }
  shared->SetIsScar(KyrSubdBooleanTrue);
  KyrSubdArray3DConnectorP list;
  std::string owed = "none";
  const unsigned code = KyrTestModel::SubdCodeOf([&] {
    try {
      father.ResolveDelayedTwinsAroundEdge(&list);
      owed = "";
    } catch (const KyrError& error) {
      if (!KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      owed = error.GetParameters().empty() ? "?" : error.GetParameters().front();
    }
  });
  EXPECT_EQ(owed, "");
  EXPECT_EQ(code, 0u);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(father.GetNbDelayedTwins(), 0);
  // The places round the edge of the faces each connector joins.
  auto placeOf = [&](KyrSubd3DBar* bar) {
    for (int i = 0; i < 4; ++i)
      if (bars[i] == bar) return around[i];
    return -1;
  };
  ASSERT_EQ(list.GetCount(), 4);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const int left = placeOf(list[k]->GetLeft3DBar());
    const int right = placeOf(list[k]->GetRight3DBar());
    ASSERT_GE(left, 0);
    ASSERT_GE(right, 0);
    EXPECT_TRUE((left + 1) % 4 == right || (right + 1) % 4 == left)
        << "faces " << left << " and " << right << " are not neighbours round the edge";
    EXPECT_EQ(list[k]->GetRight3DBar(), list[(k + 1) % 4]->GetLeft3DBar())
        << "the pairs do not chain rank after rank";
  }
  for (int i = 0; i < list.GetCount(); ++i) {
    list[i]->ClearSideBars();
    delete list[i];
  }
  for (KyrSubd3DBar* bar : bars) {
    bar->SetSkin(nullptr);
    delete bar;
  }
  for (KyrSubd3DBar* bar : others) {
    bar->SetSkin(nullptr);
    delete bar;
  }
  for (KyrSubdIntersectionSkin& skin : skins) {
    skin.GetScar().Reset();
    skin.DeleteFromArrays();
    for (int j = 0; j < skin.GetSharedFaces().GetCount(); ++j)
      skin.GetSharedFaces()[j]->SetShared(nullptr);
  }
  SetFactory(nullptr);
}
