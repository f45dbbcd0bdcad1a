// The status forms of the circular iso-parameter (at a point of an edge, the section ends, a face
// between its supports) and the extreme iso-parameter of an end whose edges span the whole face.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

constexpr long kFailure = static_cast<long>(0x80004005L);

// The triangle (0, 0), (2, 0), (0, 2) on the plane z = 0 with its slanted side, and the square
// [2, 3] x [0, 1] beside it, sharing no edge with it.
class KyrGMLiveFilletIsoparFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    const KyrMathPoint o(0, 0, 0);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    triangle_ = brep_.MakeFaceOnPlane(plane_, o, u, v, {{{0, 0}, {2, 0}, {0, 2}}});
    apart_ = brep_.MakeFaceOnPlane(plane_, o, u, v, {{{2, 0}, {3, 0}, {3, 1}, {2, 1}}});
    // The neighbour sharing the triangle's side x = 0.
    beside_ = brep_.MakeFaceOnPlane(plane_, o, u, v, {{{0, 0}, {0, 2}, {-1, 2}, {-1, 0}}});
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  static KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
  KyrEdge* EdgeItf(double x0, double y0, double x1, double y1) {
    return static_cast<KyrEdge*>(
        brep_.Edge(KyrMathPoint(x0, y0, 0), KyrMathPoint(x1, y1, 0))->GetInterface());
  }
  // The parameter halfway between the edge's vertices on its curve.
  static KyrCrvParam Middle(KyrEdge* edge) {
    KyrCrvParam start, end;
    edge->GetVerticesParamsOnEdgeCurve(&start, &end);
    KyrCrvParam middle = start;
    middle.SetParam(0.5 * (start.GetParam() + end.GetParam()));
    return middle;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrPlane* plane_ =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrVqFace* triangle_ = nullptr;
  KyrVqFace* apart_ = nullptr;
  KyrVqFace* beside_ = nullptr;
};

// At a point of an edge: a side along a parameter of the plane answers the crossing iso-curves
// both ways; the slanted side, 45 degrees from both derivatives, is measured (status 0) and
// gives no direction, while the section through it has no ends.
struct PointRow {
  const char* name;
  double x0, y0, x1, y1;
  int isopar;        // of the point form, which succeeds in every row
  bool sectionEnds;  // whether the section-ends form succeeds
};
void PrintTo(const PointRow& row, std::ostream* os) { *os << row.name; }

class KyrGMLiveFilletIsoparPointTest : public KyrGMLiveFilletIsoparFormsTest,
                                       public ::testing::WithParamInterface<PointRow> {};

TEST_P(KyrGMLiveFilletIsoparPointTest, PointAndSectionEnds) {
  const PointRow& row = GetParam();
  KyrEdge* edge = EdgeItf(row.x0, row.y0, row.x1, row.y1);
  KyrEdgeCurve* curve = edge->GetCurve();
  ASSERT_NE(curve, nullptr);
  const KyrCrvParam middle = Middle(edge);
  int isopar = -1;
  EXPECT_EQ(
      KyrGMLiveFilletUtilities::GetCircularIsopar(Itf(triangle_), middle, curve, isopar, nullptr),
      0);
  EXPECT_EQ(isopar, row.isopar);
  KyrSurParam ends[2];
  const long status =
      KyrGMLiveFilletUtilities::GetCircularIsopar(Itf(triangle_), middle, curve, ends, nullptr);
  if (row.sectionEnds) {
    EXPECT_EQ(status, 0);
  } else {
    EXPECT_EQ(status, kFailure);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sides, KyrGMLiveFilletIsoparPointTest,
    ::testing::Values(PointRow{"AlongU_CrossedByConstantU", 0, 0, 2, 0, 1, true},
                      PointRow{"AlongV_CrossedByConstantV", 0, 2, 0, 0, 2, true},
                      PointRow{"Slanted_NoDirection", 2, 0, 0, 2, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A face and its support edges: each listed border edge is read at its middle as the point form
// reads it, while no direction is found. The side of the triangle (10, 0), (13, 0), (10, 1) from
// (13, 0) to (10, 1) runs three times further along U than along V but along neither parameter:
// it gives no direction, so alone it leaves 0, and beside the side along V the answer is that
// side's.
struct EdgesRow {
  const char* name;
  std::vector<std::array<double, 4>> edges;  // (x0, y0, x1, y1) of each support edge
  int isopar;
};
void PrintTo(const EdgesRow& row, std::ostream* os) { *os << row.name; }

class KyrGMLiveFilletIsoparEdgesTest : public KyrGMLiveFilletIsoparFormsTest,
                                       public ::testing::WithParamInterface<EdgesRow> {};

TEST_P(KyrGMLiveFilletIsoparEdgesTest, FaceAndSupportEdges) {
  const EdgesRow& row = GetParam();
  KyrVqFace* flat = brep_.MakeFaceOnPlane(plane_, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                          KyrMathVector(0, 1, 0), {{{10, 0}, {13, 0}, {10, 1}}});
  KyrListPtrKyrEdge edges;
  for (const auto& e : row.edges) edges.Append(EdgeItf(e[0], e[1], e[2], e[3]));
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(Itf(flat), edges, nullptr), row.isopar);
  KyrListPtrKyrFace faces;
  faces.Append(Itf(flat));
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(faces, edges, nullptr), row.isopar);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, KyrGMLiveFilletIsoparEdgesTest,
    ::testing::Values(EdgesRow{"AlongU", {{10, 0, 13, 0}}, 1},
                      EdgesRow{"AlongV", {{10, 1, 10, 0}}, 2},
                      EdgesRow{"SlantedAlone_NoDirection", {{13, 0, 10, 1}}, 0},
                      EdgesRow{"SlantedThenAlongV_AlongV", {{13, 0, 10, 1}, {10, 1, 10, 0}}, 2},
                      EdgesRow{"NoSupportEdge", {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A face between supports: only the edges it shares with them are read; sharing none is a
// failure that leaves the out value 0.
TEST_F(KyrGMLiveFilletIsoparFormsTest, FaceBetweenSupports_NoSharedEdgeFails) {
  KyrListPtrKyrFace apart, beside, none;
  apart.Append(Itf(apart_));
  beside.Append(Itf(beside_));
  int isopar = 7;
  EXPECT_EQ(
      KyrGMLiveFilletUtilities::GetCircularIsopar(Itf(triangle_), apart, apart, isopar, nullptr),
      kFailure);
  EXPECT_EQ(isopar, 0);
  isopar = 7;
  EXPECT_EQ(
      KyrGMLiveFilletUtilities::GetCircularIsopar(Itf(triangle_), none, none, isopar, nullptr),
      kFailure);
  EXPECT_EQ(isopar, 0);
  // The side x = 0 shared with the second support runs along v.
  isopar = 7;
  EXPECT_EQ(
      KyrGMLiveFilletUtilities::GetCircularIsopar(Itf(triangle_), apart, beside, isopar, nullptr),
      0);
  EXPECT_EQ(isopar, 2);
}

// The extreme U values of a slanted end of the trapezoid (20, 0), (24, 0), (23, 1), (21, 1): the
// end lies nearer the high side of the face along U, or the low side, and its value is its
// parameter nearer the face's middle, its second value the one nearer the face's border.
struct SlantedEndRow {
  const char* name;
  double x0, y0, x1, y1;  // the end edge
  double value, second;
};
void PrintTo(const SlantedEndRow& row, std::ostream* os) { *os << row.name; }

class KyrGMLiveFilletExtremeSlantedEndTest : public KyrGMLiveFilletIsoparFormsTest,
                                             public ::testing::WithParamInterface<SlantedEndRow> {
};

TEST_P(KyrGMLiveFilletExtremeSlantedEndTest, ValueAndSecondValue) {
  const SlantedEndRow& row = GetParam();
  KyrVqFace* trapezoid =
      brep_.MakeFaceOnPlane(plane_, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                            KyrMathVector(0, 1, 0), {{{20, 0}, {24, 0}, {23, 1}, {21, 1}}});
  KyrListPtrKyrEdge end, none;
  end.Append(EdgeItf(row.x0, row.y0, row.x1, row.y1));
  KyrSoftwareConfiguration configuration;
  double value = -1.0, second = -1.0;
  ASSERT_EQ(KyrGMLiveFilletUtilities::GetExtremeIsoParameter(&configuration, Itf(trapezoid), end,
                                                             none, 2, value, &second),
            0);
  EXPECT_DOUBLE_EQ(value, row.value);
  EXPECT_DOUBLE_EQ(second, row.second);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, KyrGMLiveFilletExtremeSlantedEndTest,
    ::testing::Values(SlantedEndRow{"NearTheHighSide", 24, 0, 23, 1, 23, 24},
                      SlantedEndRow{"NearTheLowSide", 21, 1, 20, 0, 21, 20}),
    [](const auto& info) { return std::string(info.param.name); });

// The face y = 0 of the closed unit cube: its bottom and top edges span its whole width along x,
// so their gaps to the face's limits are equal (both 0) and the other end decides.
class KyrGMLiveFilletExtremeEqualGapsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    newest_->Release();
  }
  KyrFace* Front() { return static_cast<KyrFace*>(solid_.faces[2]->GetInterface()); }
  KyrEdge* E(double x0, double y0, double z0, double x1, double y1, double z1) {
    return static_cast<KyrEdge*>(
        brep_.Edge(KyrMathPoint(x0, y0, z0), KyrMathPoint(x1, y1, z1))->GetInterface());
  }
  static KyrListPtrKyrEdge One(KyrEdge* edge) {
    KyrListPtrKyrEdge edges;
    if (edge) edges.Append(edge);
    return edges;
  }
  // The iso-parameter whose values run along x on the front face: V (1) when the bottom edge
  // keeps U constant, else U (2).
  int AlongX() {
    KyrPLine* line = KyrTestBrep::PLineOf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)),
                                          solid_.faces[2]);
    return line && line->GetStartParam().GetU() == line->GetEndParam().GetU() ? 1 : 2;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* newest_ = new KyrSoftwareConfiguration();
};

TEST_F(KyrGMLiveFilletExtremeEqualGapsTest, EqualGaps_TakenFromTheOtherEnd) {
  const int k = AlongX();
  KyrEdge* bottom = E(0, 0, 0, 1, 0, 0);
  KyrEdge* top = E(0, 0, 1, 1, 0, 1);
  KyrEdge* left = E(0, 0, 0, 0, 0, 1);
  // The other end alone.
  double expected = -1.0;
  ASSERT_EQ(KyrGMLiveFilletUtilities::GetExtremeIsoParameter(
                newest_, Front(), One(left), KyrListPtrKyrEdge(), k, expected, nullptr),
            0);
  double value = -1.0;
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetExtremeIsoParameter(newest_, Front(), One(bottom),
                                                             One(left), k, value, nullptr),
            0);
  EXPECT_DOUBLE_EQ(value, expected);
  EXPECT_DOUBLE_EQ(
      KyrGMLiveFilletUtilities::GetExtremeIsoParameterOld(Front(), One(bottom), One(left), k),
      expected);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // Without another end, or with another end of equal gaps too, nothing decides.
  struct Row {
    const char* name;
    KyrEdge* other;
  };
  for (const Row& row : {Row{"NoOtherEnd", nullptr}, Row{"OtherEndOfEqualGaps", top}}) {
    SCOPED_TRACE(row.name);
    value = 5.0;
    EXPECT_EQ(KyrGMLiveFilletUtilities::GetExtremeIsoParameter(newest_, Front(), One(bottom),
                                                               One(row.other), k, value, nullptr),
              kFailure);
    EXPECT_EQ(value, 0.0);
  }
}

}  // namespace
