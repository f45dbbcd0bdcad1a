// Vertex, edge, face and orientation utilities of the face-editing layer on the cube, the two
// cubes, a wire and a face with a hole: positions and confusion, display attributes, right
// angles and straightness, loops of a face, and faces against their shell.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "analysis/KyrTestSurfaceOnPlane.h"
#include "KyrBody.h"
#include "KyrCircle.h"
#include "KyrCylinder.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrLoop.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTabulatedCylinder.h"
#include "KyrTabulatedCylinderCurve.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrTorus.h"
#include "KyrVertex.h"
#include "KyrVertexHashTable.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"
#include "KyrtfoContext.h"
#include "KyrtfoEdgeRepAttr.h"
#include "KyrtfoEdgeUtil.h"
#include "KyrtfoFaceUtil.h"
#include "KyrtfoOrientationUtil.h"
#include "KyrtfoTestComparedSurfaces.h"
#include "KyrtfoTestInternalData.h"
#include "KyrtfoVertexRepAttr.h"
#include "KyrtfoVertexUtil.h"

namespace {

// Checks static helpers for vertices, edges, faces and orientation against small bodies whose
// geometry is known in advance. Tests on the cube share a fixture that builds it afresh, fetch
// cells by their coordinates or face index, and pass the interface objects to the helpers; the
// standalone tests build their own factory and shapes. The record of owed members lives outside
// the factories, so it is cleared before a test builds its geometry and read once the helpers have
// run. Bad input is checked in three forms: an internal-data error, a special return value, or an
// output left untouched.
constexpr double kPi = 3.14159265358979323846;

using kyr_test::ThrowsInternalData;

// Adds nothing to its base except the inherited constructors. A constructor taken over by a using
// declaration keeps the access it has in the base, so Context(&factory_) compiles only while that
// base constructor is accessible.
class Context : public KyrtfoContext {
 public:
  using KyrtfoContext::KyrtfoContext;
};

// GoogleTest makes a new fixture object for each test, so attributes and colours that one test
// leaves on the cube are not seen by the next.
class KyrtfoCellUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The record is cleared before the cube is built, so an owed member met while building it also
    // counts against the check in TearDown.
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
  }
  void TearDown() override {
    // An EXPECT rather than an ASSERT: a fatal assertion would return from TearDown at once and
    // the configuration below would not be released.
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
  }
  // The looked-up vertex is dereferenced at once and its interface is cast without a check, so the
  // coordinates must be those of a corner of the fixture's cube. E has the same precondition for
  // the two ends of an edge.
  KyrVertex* V(double x, double y, double z) {
    return static_cast<KyrVertex*>(brep_.Vertex(KyrMathPoint(x, y, z))->GetInterface());
  }
  KyrEdge* E(const KyrMathPoint& a, const KyrMathPoint& b) {
    return static_cast<KyrEdge*>(brep_.Edge(a, b)->GetInterface());
  }
  // The index follows the order in which the cube builder stores its faces. The orientation test
  // pins four of them by outward normal: 0 is the bottom (-z), 1 the top (+z), 4 looks to -x and 5
  // to +x. The edge tests rely on face 0 holding the edge from the origin to (1, 0, 0) and on face
  // 1 not holding it.
  KyrFace* F(int i) const { return static_cast<KyrFace*>(cube_.faces[i]->GetInterface()); }
  KyrBody* Body() const { return brep_.BodyItf(); }

  KyrGeoFactory factory_;
  // Must stay declared after factory_: members are initialised in declaration order and this one
  // takes the factory in its initialiser. Destruction runs the other way, so the builder goes
  // before the factory it was given.
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

// ---- Vertices ----------------------------------------------------------------------------

TEST_F(KyrtfoCellUtilTest, Vertices_PositionsDistancesAndStrictConfusion) {
  KyrVertex* o = V(0, 0, 0);
  KyrVertex* x = V(1, 0, 0);
  EXPECT_EQ(KyrtfoVertexUtil::GetMathPoint(x), KyrMathPoint(1, 0, 0));
  EXPECT_DOUBLE_EQ(KyrtfoVertexUtil::DistanceBetweenVertices(o, x), 1.0);
  // With a missing vertex the distance is 0, the same value as for two coincident vertices, so a
  // caller cannot take 0 as proof of coincidence. The confusion tests below throw for a null
  // vertex instead.
  EXPECT_DOUBLE_EQ(KyrtfoVertexUtil::DistanceBetweenVertices(o, nullptr), 0.0);
  KyrMathPoint middle;
  KyrtfoVertexUtil::ComputeMiddleMathPoint(o, V(1, 1, 1), middle);
  EXPECT_EQ(middle, KyrMathPoint(0.5, 0.5, 0.5));
  struct Row {
    double tolerance;
    bool confused;
  };
  // The vertices are exactly 1 apart and the comparison is strict: a tolerance of 1.0 does not
  // confuse them, while 1.0 + 1e-9 does.
  for (const Row& row : {Row{1.0, false}, Row{1.0 + 1e-9, true}, Row{0.5, false}}) {
    SCOPED_TRACE(row.tolerance);
    EXPECT_EQ(KyrtfoVertexUtil::AreConfused2Vertices(o, x, row.tolerance), row.confused);
  }
  // The overload taking a context is given no explicit tolerance, so it is tried only with clear
  // cases: a vertex against itself at distance 0, and two corners at distance 1.
  Context context(&factory_);
  EXPECT_TRUE(KyrtfoVertexUtil::AreConfused2Vertices(o, o, &context));
  EXPECT_FALSE(KyrtfoVertexUtil::AreConfused2Vertices(o, x, &context));

  EXPECT_TRUE(ThrowsInternalData([] { KyrtfoVertexUtil::GetMathPoint(nullptr); }));
  EXPECT_TRUE(ThrowsInternalData([&] { KyrtfoVertexUtil::AreConfused2Vertices(o, nullptr, 1.0); }));
  // The typed null selects the context overload, where a missing context is an error and not a
  // tolerance of zero.
  EXPECT_TRUE(ThrowsInternalData(
      [&] { KyrtfoVertexUtil::AreConfused2Vertices(o, x, static_cast<KyrtfoContext*>(nullptr)); }));
  KyrMathPoint unused;
  EXPECT_TRUE(
      ThrowsInternalData([&] { KyrtfoVertexUtil::ComputeMiddleMathPoint(nullptr, o, unused); }));
}

TEST_F(KyrtfoCellUtilTest, Vertices_ClosestAndConfusedSearches) {
  KyrVertex* o = V(0, 0, 0);
  KyrVertex* x = V(1, 0, 0);
  KyrVertex* y = V(0, 1, 0);
  KyrVertex* far = V(1, 1, 1);
  // Seen from the origin, the entries lie at sqrt(3), nothing, 1 and 1. The null entry must be
  // stepped over, and y stands before x so that the tie between them shows which one is kept.
  KyrListPtrKyrVertex list;
  list.Append(far);
  list.Append(nullptr);
  list.Append(y);
  list.Append(x);
  EXPECT_EQ(KyrtfoVertexUtil::GetTheClosestVertexFromList(o, list), y) << "ties keep the first";
  // A missing reference vertex and an empty list both give null here, without an error.
  EXPECT_EQ(KyrtfoVertexUtil::GetTheClosestVertexFromList(nullptr, list), nullptr);
  EXPECT_EQ(KyrtfoVertexUtil::GetTheClosestVertexFromList(o, KyrListPtrKyrVertex()), nullptr);
  // The helper edits the list it is given, so it works on a copy. With no reference vertex all
  // four entries stay, the null one included; with far as reference, far itself wins at distance 0
  // and the other three go.
  KyrListPtrKyrVertex kept = list;
  KyrtfoVertexUtil::KeepOnlyTheClosestVertexInList(nullptr, kept);
  EXPECT_EQ(kept.Size(), 4) << "no vertex, no change";
  KyrtfoVertexUtil::KeepOnlyTheClosestVertexInList(far, kept);
  ASSERT_EQ(kept.Size(), 1);
  EXPECT_EQ(kept[1], far);

  KyrVertexHashTable table;
  table.Insert(far);
  table.Insert(x);
  table.Insert(y);
  // With 1.5 the far corner, at about 1.73, is out of reach, while x and y both qualify at
  // distance 1 and x is expected. With 0.5 no vertex of the table is near enough and the answer is
  // null.
  double tolerance = 1.5;
  EXPECT_EQ(KyrtfoVertexUtil::FindConfusedVertexInHT(o, table, tolerance), x)
      << "the first by position";
  tolerance = 0.5;
  EXPECT_EQ(KyrtfoVertexUtil::FindConfusedVertexInHT(o, table, tolerance), nullptr);
  EXPECT_EQ(KyrtfoVertexUtil::FindConfusedVertexInHT(nullptr, table, tolerance), nullptr);
}

TEST_F(KyrtfoCellUtilTest, Vertices_DeleteConfusedKeepsOnlyFreeVertices) {
  KyrVertex* o = V(0, 0, 0);
  KyrVertex* x = V(1, 0, 0);
  KyrListPtrKyrCell cells;
  cells.Append(o);
  cells.Append(E(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  cells.Append(x);
  KyrListPtrKyrCell others;
  // A copy goes through the first call so that cells still holds the edge for the second one. With
  // nothing to compare against, the first call removes just the edge, since it is not a vertex; o
  // and x are 1 apart and both stay.
  KyrListPtrKyrCell keep = cells;
  KyrtfoVertexUtil::DeleteConfusedVertices(keep, others, factory_);
  ASSERT_EQ(keep.Size(), 2) << "the edge is dropped, the vertices stay";
  EXPECT_EQ(keep[1], o);
  EXPECT_EQ(keep[2], x);
  others.Append(x);
  // Now x also stands in the other list, so it is removed together with the edge, and o remains
  // because it is 1 away from x.
  KyrtfoVertexUtil::DeleteConfusedVertices(cells, others, factory_);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], o);
}

TEST_F(KyrtfoCellUtilTest, Vertices_DisplayAttributes) {
  // A row applies one or two setters to a vertex and gives the values expected afterwards; a null
  // second setter means a single step.
  struct Row {
    const char* what;
    std::function<void(KyrVertex*)> first, second;
    unsigned visible, symbol;
  };
  // The first two rows fix the defaults that a new attribute gets for the value not being set:
  // symbol 5 when just the visibility is given, visibility 1 when just the symbol is given. The
  // last two check that either order of calls keeps both values. Visibility 4 is read back as 4,
  // so it is stored as a number and not reduced to a flag.
  const std::vector<Row> rows = {
      {"visibility on a bare vertex",
       [](KyrVertex* v) { KyrtfoVertexUtil::SetVertexVisibility(v, 0); }, nullptr, 0, 5},
      {"symbol on a bare vertex", [](KyrVertex* v) { KyrtfoVertexUtil::SetVertexSymbol(v, 3); },
       nullptr, 1, 3},
      {"symbol then visibility", [](KyrVertex* v) { KyrtfoVertexUtil::SetVertexSymbol(v, 7); },
       [](KyrVertex* v) { KyrtfoVertexUtil::SetVertexVisibility(v, 4); }, 4, 7},
      {"visibility then symbol", [](KyrVertex* v) { KyrtfoVertexUtil::SetVertexVisibility(v, 2); },
       [](KyrVertex* v) { KyrtfoVertexUtil::SetVertexSymbol(v, 9); }, 2, 9},
  };
  // One corner for each row, taken by the row's index, so each row starts on a vertex without an
  // attribute. A further row needs a further corner, and one other than (1, 1, 0) and (1, 1, 1),
  // which the list checks below use.
  const std::vector<KyrMathPoint> corners = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                             KyrMathPoint(0, 1, 0), KyrMathPoint(0, 0, 1)};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].what);
    auto* v = static_cast<KyrVertex*>(brep_.Vertex(corners[i])->GetInterface());
    rows[i].first(v);
    if (rows[i].second) rows[i].second(v);
    KyrtfoVertexRepAttr* attribute = KyrtfoVertexUtil::FindRepAttr(v);
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->GetVisible(), rows[i].visible);
    EXPECT_EQ(attribute->GetSymbol(), rows[i].symbol);
    // Reading the values back would not reveal a second attribute added beside the first, so the
    // attributes on the implementation object are counted. This relies on the builder attaching
    // none of its own.
    int count = 0;
    for ([[maybe_unused]] KyrOrxAttribute* a : v->GetImpl(0)->GetAttributes()) ++count;
    EXPECT_EQ(count, 1) << "one attribute, changed in place";
  }
  KyrListPtrKyrVertex list;
  list.Append(V(1, 1, 0));
  list.Append(V(1, 1, 1));
  KyrtfoVertexUtil::SetVertexListSymbol(list, 6);
  EXPECT_EQ(KyrtfoVertexUtil::FindRepAttr(list[2])->GetSymbol(), 6u);
  KyrtfoVertexUtil::PutColorOnVertexList(list, 10, 20, 30);
  int r = 0, g = 0, b = 0;
  ASSERT_TRUE(list[1]->GetImpl(0)->GetColor(r, g, b));
  EXPECT_EQ(g, 20);
  // A null entry makes the vertex list setter throw. The edge and face list helpers tested further
  // down step over null entries, so the three kinds of list are not interchangeable here.
  list.Append(nullptr);
  EXPECT_TRUE(ThrowsInternalData([&] { KyrtfoVertexUtil::SetVertexListSymbol(list, 1); }));
  EXPECT_TRUE(ThrowsInternalData([] { KyrtfoVertexUtil::SetVertexSymbol(nullptr, 1); }));
  EXPECT_TRUE(ThrowsInternalData([] { KyrtfoVertexUtil::SetVertexVisibility(nullptr, 1); }));
}

// ---- Edges -------------------------------------------------------------------------------

TEST_F(KyrtfoCellUtilTest, Edges_MiddleDistanceAndConfusion) {
  KyrEdge* ox = E(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdge* oy = E(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  KyrMathPoint middle;
  // The return value is a status: 0 when the point was computed, 1 when there is no edge. The
  // midpoint comes from evaluating geometry, hence the small tolerance.
  EXPECT_EQ(KyrtfoEdgeUtil::ComputeMiddlePoint(ox, middle), 0);
  EXPECT_NEAR(middle.DistanceTo(KyrMathPoint(0.5, 0, 0)), 0.0, 1e-12);
  EXPECT_EQ(KyrtfoEdgeUtil::ComputeMiddlePoint(nullptr, middle), 1);
  EXPECT_DOUBLE_EQ(KyrtfoEdgeUtil::DistanceBetweenExtremities(ox), 1.0);
  // A missing edge gives -1, which no real distance can be, unlike the vertex version, which
  // answers 0 for a missing vertex.
  EXPECT_DOUBLE_EQ(KyrtfoEdgeUtil::DistanceBetweenExtremities(nullptr), -1.0);
  Context context(&factory_);
  EXPECT_TRUE(KyrtfoEdgeUtil::AreConfused2Edges(ox, ox, &context));
  EXPECT_FALSE(KyrtfoEdgeUtil::AreConfused2Edges(ox, oy, &context));
  EXPECT_TRUE(
      ThrowsInternalData([&] { KyrtfoEdgeUtil::AreConfused2Edges(ox, nullptr, &context); }));
  EXPECT_TRUE(ThrowsInternalData([&] { KyrtfoEdgeUtil::AreConfused2Edges(ox, oy, nullptr); }));
  EXPECT_EQ(KyrtfoEdgeUtil::CreateEdgeFromMathPoints(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                                     *Body(), factory_),
            nullptr);
}

TEST_F(KyrtfoCellUtilTest, Edges_OfTheCubeAreStraightRightAngles) {
  KyrEdge* ox = E(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  EXPECT_TRUE(KyrtfoEdgeUtil::IsStraightEdge(ox, configuration_));
  // Without a configuration or without an edge the answer is false, so false does not by itself
  // mean that the edge is curved.
  EXPECT_FALSE(KyrtfoEdgeUtil::IsStraightEdge(ox, nullptr));
  EXPECT_FALSE(KyrtfoEdgeUtil::IsStraightEdge(nullptr, configuration_));
  // The absolute value is compared because the sign depends on which of the two faces is taken
  // first. With a null face the helper finds both faces itself; given face 0 it must find the
  // other one and reach the same magnitude.
  const double angle = KyrtfoEdgeUtil::ComputeRadianAngleEdge(ox, Body(), configuration_, nullptr);
  EXPECT_NEAR(std::fabs(angle), kPi / 2, 1e-6);
  EXPECT_NEAR(std::fabs(KyrtfoEdgeUtil::ComputeRadianAngleEdge(ox, Body(), configuration_, F(0))),
              std::fabs(angle), 1e-12)
      << "the other face found across the edge (the sign follows the order of the faces)";
  // A missing configuration gives an angle of 0 rather than an error.
  EXPECT_DOUBLE_EQ(KyrtfoEdgeUtil::ComputeRadianAngleEdge(ox, Body(), nullptr, nullptr), 0.0);
  // Widths that are negative or zero are accepted as well as a positive one, and none of them may
  // make an exact right angle fail.
  for (double width : {-1.0, 0.0, 0.1}) {
    SCOPED_TRACE(width);
    EXPECT_TRUE(KyrtfoEdgeUtil::Is90DegreesEdge(ox, Body(), configuration_, nullptr, width));
  }
  EXPECT_FALSE(KyrtfoEdgeUtil::Is90DegreesEdge(ox, nullptr, configuration_, nullptr, 0.0));
  for (double width : {-1.0, 0.0}) {
    SCOPED_TRACE(width);
    EXPECT_TRUE(
        KyrtfoEdgeUtil::Is90DegreesEdgeOnVertex(ox, Body(), configuration_, V(0, 0, 0), width));
    EXPECT_TRUE(
        KyrtfoEdgeUtil::Is90DegreesEdgeOnVertex(ox, Body(), configuration_, V(1, 0, 0), width));
  }
  EXPECT_FALSE(KyrtfoEdgeUtil::Is90DegreesEdgeOnVertex(ox, Body(), configuration_, nullptr, 0.0));

  // The list goes in already holding the edge itself, which must not be in the answer. The bottom
  // square has four borders: one is ox, two touch its ends at (0, 0, 0) and (1, 0, 0), and the
  // opposite one touches neither, which leaves 2.
  KyrListPtrKyrEdge adjacent;
  adjacent.Append(ox);
  KyrtfoEdgeUtil::GetAdjacentEdgesOnFace(*ox, *F(0), configuration_, *Body(), adjacent);
  ASSERT_EQ(adjacent.Size(), 2) << "the borders of z = 0 through either end, the edge excluded";
  for (KyrEdge* edge : adjacent) {
    EXPECT_NE(edge, ox);
    EXPECT_TRUE(edge == E(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0)) ||
                edge == E(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)));
  }
  // A face of the cube that does not hold the edge has no face across it.
  EXPECT_TRUE(ThrowsInternalData(
      [&] { KyrtfoEdgeUtil::Is90DegreesEdge(ox, Body(), configuration_, F(1), 0.0); }));
}

TEST_F(KyrtfoCellUtilTest, Edges_DisplayAttributeRangesAndRelease) {
  KyrEdge* ox = E(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  struct Row {
    unsigned thickness, lineType;
  };
  // Thickness 0 and 9 and line type 2 are refused, while the calls below accept thickness 8 with
  // line type 1 and thickness 1 with line type 0. The edge must still be without an attribute
  // after each refusal, which shows that the values are checked before anything is attached; these
  // rows therefore have to run before the first valid call.
  for (const Row& row : {Row{0, 0}, Row{9, 0}, Row{1, 2}}) {
    SCOPED_TRACE(std::to_string(row.thickness) + "/" + std::to_string(row.lineType));
    EXPECT_TRUE(ThrowsInternalData(
        [&] { KyrtfoEdgeUtil::SetEdgeThickness(ox, row.thickness, row.lineType); }));
    EXPECT_EQ(KyrtfoEdgeUtil::FindRepAttr(ox), nullptr);
  }
  // Thickness 0 was refused above, yet nothing is thrown here: the test for a null edge comes
  // before the test of the values.
  KyrtfoEdgeUtil::SetEdgeThickness(nullptr, 0, 0);  // nothing for a null edge
  KyrtfoEdgeUtil::SetEdgeThickness(ox, 8, 1);
  // Valid values, but the edge already has an attribute, so they are ignored and 8 with 1 remain.
  // This differs from the vertex setters, which change the existing attribute; to give an edge new
  // values its attribute has to be released first.
  KyrtfoEdgeUtil::SetEdgeThickness(ox, 2, 0);
  ASSERT_NE(KyrtfoEdgeUtil::FindRepAttr(ox), nullptr);
  EXPECT_EQ(KyrtfoEdgeUtil::FindRepAttr(ox)->GetThickness(), 8u) << "the first values stay";
  EXPECT_EQ(KyrtfoEdgeUtil::FindRepAttr(ox)->GetLineType(), 1u);
  KyrtfoEdgeUtil::ReleaseKyrtfoEdgeRepAttribute(ox);
  EXPECT_EQ(KyrtfoEdgeUtil::FindRepAttr(ox), nullptr);
  // Releasing again, when no attribute is left, must do nothing.
  KyrtfoEdgeUtil::ReleaseKyrtfoEdgeRepAttribute(ox);

  // The null entry stands in the middle so that the checks on entry 3 (these lists count from 1)
  // prove that the helpers go on past it and do not stop there.
  KyrListPtrKyrEdge edges;
  edges.Append(ox);
  edges.Append(nullptr);
  edges.Append(E(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0)));
  KyrtfoEdgeUtil::SetEdgeListThickness(edges, 1, 0);
  EXPECT_EQ(KyrtfoEdgeUtil::FindRepAttr(edges[3])->GetThickness(), 1u);
  KyrtfoEdgeUtil::PutColorOnEdgeList(edges, 1, 2, 3);
  int r = 0, g = 0, b = 0;
  ASSERT_TRUE(edges[3]->GetImpl(0)->GetColor(r, g, b));
  EXPECT_EQ(b, 3);
}

TEST(KyrtfoEdgeUtilWireTest, WireOfAnEdge) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqWire* wire = brep.MakeWire();
  auto* edge = static_cast<KyrEdge*>(
      brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))->GetInterface());
  EXPECT_EQ(KyrtfoEdgeUtil::GetWireFromEdgeInALineicBody(*brep.BodyItf(), *edge),
            wire->GetInterface());
  // The cube has an edge between the same two points, but the edge passed in is the one of the
  // wire, and asking for it in the cube's body gives null.
  KyrTestBrep cube(factory);
  cube.MakeClosedCube();
  EXPECT_EQ(KyrtfoEdgeUtil::GetWireFromEdgeInALineicBody(*cube.BodyItf(), *edge), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Faces -------------------------------------------------------------------------------

TEST(KyrtfoFaceUtilTest, LoopsOfAFaceWithAHole) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* vq = brep.MakeFaceWithHole();
  auto* face = static_cast<KyrFace*>(vq->GetInterface());
  // The expected order is the outer loop first and the hole second; the comparisons below depend
  // on it.
  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(vq);
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_EQ(KyrtfoFaceUtil::GetExternalLoop(face), loops[0]->GetInterface());
  auto* holeEdge = static_cast<KyrEdge*>(
      brep.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(2, 1, 0))->GetInterface());
  // 7 is neither of the two sides the helper can report, so it shows whether the output was
  // written: it must become 1 or -1 for an edge of the hole and stay 7 for an edge of another
  // body.
  short side = 7;
  EXPECT_EQ(KyrtfoFaceUtil::GetLoop(face, holeEdge, &side), loops[1]->GetInterface());
  EXPECT_TRUE(side == 1 || side == -1) << side;
  KyrTestBrep other(factory);
  other.MakeClosedCube();
  auto* foreign = static_cast<KyrEdge*>(
      other.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface());
  side = 7;
  EXPECT_EQ(KyrtfoFaceUtil::GetLoop(face, foreign, &side), nullptr);
  EXPECT_EQ(side, 7) << "no loop, no side written";
  EXPECT_EQ(KyrtfoFaceUtil::GetExternalLoop(nullptr), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrtfoFaceUtilTest, ParallelWithinAnAngle) {
  struct Row {
    KyrMathVector u, v;
    double angle;
    bool parallel;
  };
  // Length and sense do not matter: (2, 0, 0) and (-1, 0, 0) both count as parallel to (1, 0, 0).
  // The vector (1, 0.1, 0) makes an angle of atan(0.1), about 0.0997 radian, so it fails for 0.05
  // and passes for 0.2. The last row shows a strict comparison: with an angle of 0 even two equal
  // vectors are not parallel.
  const std::vector<Row> rows = {
      {KyrMathVector(1, 0, 0), KyrMathVector(2, 0, 0), 0.01, true},
      {KyrMathVector(1, 0, 0), KyrMathVector(-1, 0, 0), 0.01, true},
      {KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), 0.01, false},
      {KyrMathVector(1, 0, 0), KyrMathVector(1, 0.1, 0), 0.05, false},
      {KyrMathVector(1, 0, 0), KyrMathVector(1, 0.1, 0), 0.2, true},
      {KyrMathVector(1, 0, 0), KyrMathVector(1, 0, 0), 0.0, false},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(KyrtfoFaceUtil::AreParallel(rows[i].u, rows[i].v, rows[i].angle), rows[i].parallel);
  }
}

TEST_F(KyrtfoCellUtilTest, Faces_ColouredByListAndTable) {
  KyrListPtrKyrFace faces;
  faces.Append(F(0));
  // Null entries in a face list are stepped over without an error.
  faces.Append(nullptr);
  KyrtfoFaceUtil::PutColorOnFaceList(faces, 4, 5, 6);
  KyrFaceHashTable table;
  table.Insert(F(1));
  KyrtfoFaceUtil::PutColorOnFaceHT(table, 7, 8, 9);
  int r = 0, g = 0, b = 0;
  ASSERT_TRUE(F(0)->GetImpl(0)->GetColor(r, g, b));
  EXPECT_EQ(r, 4);
  ASSERT_TRUE(F(1)->GetImpl(0)->GetColor(r, g, b));
  EXPECT_EQ(r, 7);
  // A face that was not coloured reports false, which shows that neither helper touched faces
  // outside its own list or table.
  EXPECT_FALSE(F(2)->GetImpl(0)->GetColor(r, g, b));
}

// ---- Orientation against the shell -------------------------------------------------------

TEST_F(KyrtfoCellUtilTest, Orientation_FacesOfTheCubeAndAFaceWithoutShell) {
  struct Row {
    int face;
    KyrMathVector outward;
  };
  // The cube's shell is closed, so the normal taken against it must point out of the solid. Two
  // opposite pairs of faces are tried, so a sign that is wrong on one side of the cube cannot go
  // unnoticed.
  const std::vector<Row> rows = {{0, KyrMathVector(0, 0, -1)},
                                 {1, KyrMathVector(0, 0, 1)},
                                 {4, KyrMathVector(-1, 0, 0)},
                                 {5, KyrMathVector(1, 0, 0)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.face);
    EXPECT_EQ(KyrtfoOrientationUtil::ComputeOrientationFaceVsShell(F(row.face), Body()), 1);
    EXPECT_EQ(KyrtfoOrientationUtil::ComputeOrientationSurfaceVsShell(F(row.face), Body()), 1);
    const KyrMathVector n =
        KyrtfoOrientationUtil::ComputeNormalVsShell(F(row.face), Body(), nullptr);
    EXPECT_NEAR((n - row.outward).Norm(), 0.0, 1e-9);
  }
  KyrSurParam param(0.25, 0.25);
  EXPECT_NEAR(KyrtfoOrientationUtil::ComputeNormalVsShell(F(1), Body(), &param).Norm(), 1.0, 1e-12);

  // This face lies in a body of its own with no shell around it. Both orientation helpers then
  // answer 2, beside 1 for the same sense and -1 for the opposite one, and the normal must equal
  // what the face evaluates at its own centre.
  KyrGeoFactory factory;
  KyrTestBrep loose(factory);
  KyrTestBrep::FaceWithVertex alone = loose.MakeVertexInFace();
  auto* face = static_cast<KyrFace*>(alone.face->GetInterface());
  EXPECT_EQ(KyrtfoOrientationUtil::ComputeOrientationFaceVsShell(face, loose.BodyItf()), 2);
  EXPECT_EQ(KyrtfoOrientationUtil::ComputeOrientationSurfaceVsShell(face, loose.BodyItf()), 2);
  KyrMathVector along;
  KyrSurParam centre;
  face->EstimateCenterParam(centre);
  face->EvalNormal(centre, along, 1);
  const KyrMathVector n =
      KyrtfoOrientationUtil::ComputeNormalVsShell(face, loose.BodyItf(), nullptr);
  EXPECT_NEAR((n - along).Norm(), 0.0, 1e-12) << "not turned without shell";
  EXPECT_NEAR(n.Norm(), 1.0, 1e-12);
  // A null face gives the same 2 as a face without shell, so the value does not tell the two cases
  // apart.
  EXPECT_EQ(KyrtfoOrientationUtil::ComputeOrientationFaceVsShell(nullptr, Body()), 2);
}

TEST(KyrtfoOrientationUtilTest, FaceHeldReversedInItsShell) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  // A face made on its plane reversed (-1), held reversed (-1) by a lone shell.
  KyrVqFace* vq = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, -1);
  auto* face = static_cast<KyrFace*>(vq->GetInterface());
  KyrShell* shell = brep.BodyItf()->CreateShell(3);
  brep.BodyItf()->AddDomain(shell, 3);
  // The shell takes the face with sense -1 while the face already lies on its plane with sense -1.
  // Face against shell is therefore -1, and surface against shell is the product of both senses,
  // (-1) x (-1) = 1. A helper that dropped either factor would return -1 for the surface.
  KyrOrxTopologyImpl::GetImplementVqDomain(shell)->AddCell(face, -1);
  EXPECT_EQ(KyrtfoOrientationUtil::ComputeOrientationFaceVsShell(face, brep.BodyItf()), -1);
  EXPECT_EQ(KyrtfoOrientationUtil::ComputeOrientationSurfaceVsShell(face, brep.BodyItf()), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

TEST(KyrtfoEdgeUtilContinuityTest, CornersAndCollinearEdges) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  // The extra corner at (1, 0) splits the bottom side into two collinear edges, which gives a
  // vertex where the border runs straight on; (2, 0) and (0, 0) are true corners.
  brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}});
  auto edge = [&](double x0, double y0, double x1, double y1) {
    return static_cast<KyrEdge*>(
        brep.Edge(KyrMathPoint(x0, y0, 0), KyrMathPoint(x1, y1, 0))->GetInterface());
  };
  auto vertex = [&](double x, double y) {
    return static_cast<KyrVertex*>(brep.Vertex(KyrMathPoint(x, y, 0))->GetInterface());
  };
  struct Row {
    const char* what;
    KyrVertex* at;
    KyrEdge* first;
    KyrEdge* second;
    int expected;
  };
  // The result is a grade and not a yes or no: 2 where the edges run on in a line, whichever is
  // named first, and 0 at a corner. The value 1, checked after the loop, stands for an edge that
  // is missing, so a test for non-zero would mix up the two cases.
  const std::vector<Row> rows = {
      {"collinear, both lines", vertex(1, 0), edge(0, 0, 1, 0), edge(1, 0, 2, 0), 2},
      {"collinear, taken the other way", vertex(1, 0), edge(1, 0, 2, 0), edge(0, 0, 1, 0), 2},
      {"corner", vertex(2, 0), edge(1, 0, 2, 0), edge(2, 0, 2, 1), 0},
      {"corner, default tolerance", vertex(0, 0), edge(0, 1, 0, 0), edge(0, 0, 1, 0), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The factory is withheld only for the corner at (0, 0), where the helper has to manage with
    // its default tolerance; the other rows pass it.
    EXPECT_EQ(KyrtfoEdgeUtil::IsContinuous(
                  row.at, row.first, row.second,
                  row.expected == 0 && row.at == vertex(0, 0) ? nullptr : &factory),
              row.expected);
  }
  EXPECT_EQ(KyrtfoEdgeUtil::IsContinuous(vertex(1, 0), nullptr, edge(1, 0, 2, 0), &factory), 1)
      << "missing geometry";
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

TEST(KyrtfoEdgeUtilCircleTest, CircleEdgeGivesItsFrameAndALineDoesNot) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  // The edge gets a curve but no vertices, so the helper must recognise the circle from the curve
  // alone. The cube is there to provide a body that can create the edge, and the straight edge
  // used below.
  KyrEdge* round = brep.BodyItf()->CreateEdge();
  KyrCircle* circle = factory.CreateCircle(KyrMathPoint(1, 2, 3), KyrMathDirection(0, 0, 1), 2.5);
  ASSERT_NE(circle, nullptr);
  round->SetCurve(factory.CreateEdgeCurve(circle), 1);
  KyrMathPoint centre;
  KyrMathVector normal;
  double radius = 0.0;
  // The result is a status, with 0 for success: a circle gives 0, a line gives 1 and a missing
  // argument gives a third value. Used as a plain condition it would read the wrong way round.
  EXPECT_EQ(KyrtfoEdgeUtil::IsCircular(round, configuration, centre, normal, radius), 0u);
  EXPECT_NEAR(radius, 2.5, 1e-9);
  EXPECT_NEAR(centre.DistanceTo(KyrMathPoint(1, 2, 3)), 0.0, 1e-9);
  // Just the axis of the circle is checked; which way the normal points along it is left open.
  EXPECT_NEAR(std::fabs(normal.GetZ()), 1.0, 1e-9);

  auto* line = static_cast<KyrEdge*>(
      brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface());
  EXPECT_EQ(KyrtfoEdgeUtil::IsCircular(line, configuration, centre, normal, radius), 1u);
  EXPECT_EQ(KyrtfoEdgeUtil::IsCircular(nullptr, configuration, centre, normal, radius),
            0x80004005u);
  EXPECT_EQ(KyrtfoEdgeUtil::IsCircular(line, nullptr, centre, normal, radius), 0x80004005u);
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

using kyr_test_compared_surfaces::Row;
using kyr_test_compared_surfaces::Surfaces;

TEST(KyrtfoEdgeUtilCurvesTest, LinesAndCirclesUnderATransformation) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  const KyrMathTransformation identity;
  const KyrMathTransformation shift = KyrMathTransformation::Translation(KyrMathVector(0, 0, 1));
  KyrLine* x = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrLine* farther = factory.CreateLine(KyrMathPoint(5, 0, 0), KyrMathPoint(7, 0, 0));
  KyrLine* above = factory.CreateLine(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1));
  KyrLine* y = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  struct LineRow {
    const char* what;
    KyrLine* first;
    KyrLine* second;
    const KyrMathTransformation* move;
    bool same;
  };
  // The move carries the first line onto the second: x lifted by 1 lands on the line at z = 1. The
  // first row compares a segment from 0 to 1 with one from 5 to 7, so the infinite lines are
  // compared and not their extents.
  for (const LineRow& row : {LineRow{"same support, other origin", x, farther, &identity, true},
                             LineRow{"parallel apart", x, above, &identity, false},
                             LineRow{"moved onto it", x, above, &shift, true},
                             LineRow{"crossing", x, y, &identity, false}}) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(KyrtfoEdgeUtil::SameLine(row.first, row.second, *row.move, &factory), row.same);
  }
  KyrCircle* c = factory.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0);
  KyrCircle* up = factory.CreateCircle(KyrMathPoint(0, 0, 1), KyrMathDirection(0, 0, -1), 2.0);
  KyrCircle* wider = factory.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.5);
  KyrCircle* tilted = factory.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0), 2.0);
  struct CircleRow {
    const char* what;
    KyrCircle* first;
    KyrCircle* second;
    const KyrMathTransformation* move;
    bool same;
  };
  // As for lines, the move is applied to the first circle. The second one has its normal reversed
  // and still counts as the same, so the sense does not matter, while the centre, the radius (2
  // against 2.5) and the plane do.
  for (const CircleRow& row : {CircleRow{"itself", c, c, &identity, true},
                               CircleRow{"moved up, turned over", c, up, &shift, true},
                               CircleRow{"not moved", c, up, &identity, false},
                               CircleRow{"other radius", c, wider, &identity, false},
                               CircleRow{"other plane", c, tilted, &identity, false}}) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(KyrtfoEdgeUtil::SameCircle(row.first, row.second, *row.move, &factory), row.same);
  }
  EXPECT_TRUE(
      ThrowsInternalData([&] { KyrtfoEdgeUtil::SameLine(x, nullptr, identity, &factory); }));
  EXPECT_TRUE(ThrowsInternalData([&] { KyrtfoEdgeUtil::SameCircle(c, c, identity, nullptr); }));
  EXPECT_TRUE(NoOwedMemberMet());
}

// A point on the plane z = 0 limited to [0, 1] x [0, 1]: inside the limits the distance to the
// plane decides; just outside them, the inclusion within the limits widened by the tolerance
// takes it and gives the parameter on the border.
TEST(KyrtfoFaceUtilTest, PointsOnALimitedPlane) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration configuration;
  KyrPlane* plane =
      factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  ASSERT_NE(plane, nullptr);
  // The order is lowest u, lowest v, highest u, highest v, as the ranges of the swept circles
  // further down also show.
  const KyrSurLimits limits(0, 0, 1, 1);
  struct Row {
    const char* name;
    KyrMathPoint point;
    bool on;
    double u, v;
  };
  // The tolerance is 1e-3. A height of 5e-4 is within it and 1e-2 is not. The point at u = 1.0005
  // lies 5e-4 past the border, so it is accepted and its parameter is brought back to u = 1; the
  // point at u = 2 is too far out even though it lies on the plane itself.
  const Row rows[] = {
      {"inside, on the plane", KyrMathPoint(0.5, 0.25, 0), true, 0.5, 0.25},
      {"inside, within the tolerance", KyrMathPoint(0.5, 0.5, 5e-4), true, 0.5, 0.5},
      {"inside, beyond the tolerance", KyrMathPoint(0.5, 0.5, 1e-2), false, 0, 0},
      {"just outside the limits", KyrMathPoint(1.0005, 0.5, 0), true, 1.0, 0.5},
      {"far outside the limits", KyrMathPoint(2, 0.5, 0), false, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(
        KyrtfoFaceUtil::IsPointOnSurface(&factory, &configuration, row.point, plane, limits, 1e-3),
        row.on);
    // The start value -7 lies outside the limits, so it cannot be mistaken for a parameter that
    // was computed. Both overloads must give the same verdict for a point.
    KyrSurParam param(-7, -7);
    EXPECT_EQ(KyrtfoFaceUtil::IsPointOnSurface(&factory, &configuration, row.point, plane, limits,
                                               1e-3, param),
              row.on);
    if (row.on) {
      EXPECT_NEAR(param.GetU(), row.u, 1e-9);
      EXPECT_NEAR(param.GetV(), row.v, 1e-9);
    } else {
      EXPECT_EQ(param.GetU(), -7) << "the parameter is written only for a point on the surface";
    }
  }
  EXPECT_FALSE(KyrtfoFaceUtil::IsPointOnSurface(&factory, &configuration, KyrMathPoint(0, 0, 0),
                                                nullptr, limits, 1e-3));
  EXPECT_TRUE(NoOwedMemberMet());
}

// Limited planes compared, the second carried onto the first: the same plane, an exact image by
// a translation, other parametrisations of the same plane (as it stands and once carried), and
// parallel planes; the copies made to carry a surface leave the factory.
TEST(KyrtfoFaceUtilTest, ComparisonOfLimitedPlanes) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration configuration;
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  KyrPlane* ground = factory.CreatePlane(KyrMathPoint(0, 0, 0), x, y);
  KyrPlane* lifted = factory.CreatePlane(KyrMathPoint(0, 0, 1), x, y);
  KyrPlane* shifted = factory.CreatePlane(KyrMathPoint(0.25, 0, 0), x, y);
  KyrPlane* liftedShifted = factory.CreatePlane(KyrMathPoint(0.25, 0, 1), x, y);
  const KyrSurLimits limits(0, 0, 1, 1);
  const KyrMathTransformation identity;
  // Here the transformation is applied to the second surface: lifted, at z = 1, is moved down by 1
  // onto ground. SameLine and SameCircle work the other way and move their first argument.
  const KyrMathTransformation down = KyrMathTransformation::Translation(KyrMathVector(0, 0, -1));
  struct Row {
    const char* name;
    KyrPlane* second;
    const KyrMathTransformation* transformation;
    bool differ;
  };
  // The result is true when the surfaces differ. With equal limits the shifted plane covers x from
  // 0.25 to 1.25 and ground covers 0 to 1, yet they count as the same, so it is the planes that
  // are compared and not the patches cut out of them.
  const Row rows[] = {{"the same plane", ground, &identity, false},
                      {"an exact image", lifted, &down, false},
                      {"another parametrisation", shifted, &identity, false},
                      {"another parametrisation, carried", liftedShifted, &down, false},
                      {"a parallel plane", lifted, &identity, true},
                      {"a parallel plane, carried", shifted, &down, true}};
  // Counted after the four planes are made and before the first comparison, so any object that a
  // comparison adds and does not remove shows up as a difference.
  const int objects = factory.Size();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(KyrtfoFaceUtil::Compare2Surfaces(ground, limits, *row.transformation, row.second,
                                               limits, &factory, &configuration),
              row.differ);
    // IsConfused2Surfaces takes no transformation, so it can be checked on the identity rows
    // alone. Its sense is opposite to that of Compare2Surfaces: true means that the surfaces
    // coincide.
    if (row.transformation == &identity) {
      EXPECT_EQ(KyrtfoFaceUtil::IsConfused2Surfaces(ground, limits, row.second, limits, &factory,
                                                    &configuration),
                !row.differ);
    }
    EXPECT_EQ(factory.Size(), objects);
  }
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_THROW(KyrtfoFaceUtil::Compare2Surfaces(ground, limits, identity, lifted, limits, nullptr,
                                                &configuration),
               KyrTopOpInError);
}

// Surfaces of the kinds with a comparison of their own: the same radii, parallel axes and the
// origins' offset along the axis decide, then the middle points confirm.
TEST(KyrtfoFaceUtilTest, ComparisonOfCylindersSpheresAndTori) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration configuration;
  const Surfaces surfaces(factory);
  KyrSurface* torus = factory.CreateTorus(KyrMathPoint(0, 0, 0), surfaces.z, 3.0, 1.0);
  // Each differing row changes one quantity. The first cylinder starts 0.5 lower on the same axis
  // and still matches, while a radius of 2.5 or an axis moved sideways by 3 does not. The torus
  // pair shares its centre, axis and major radius 3, so just the minor radius, 1 against 0.5, can
  // tell them apart.
  const Row rows[] = {
      {"a cylinder from a lower origin", surfaces.cylinder,
       factory.CreateCylinder(KyrMathPoint(0, 0, -0.5), surfaces.z, 2.0), surfaces.around, false},
      {"a cylinder of another radius", surfaces.cylinder,
       factory.CreateCylinder(KyrMathPoint(0, 0, 0), surfaces.z, 2.5), surfaces.around, true},
      {"a cylinder on a parallel axis", surfaces.cylinder,
       factory.CreateCylinder(KyrMathPoint(3, 0, 0), surfaces.z, 2.0), surfaces.around, true},
      {"a sphere of the same centre and radius", surfaces.sphere,
       factory.CreateSphere(KyrMathPoint(1, 1, 1), 1.0), surfaces.whole, false},
      {"a sphere of another centre", surfaces.sphere,
       factory.CreateSphere(KyrMathPoint(1, 1, 1.5), 1.0), surfaces.whole, true},
      {"a torus of another minor radius", torus,
       factory.CreateTorus(KyrMathPoint(0, 0, 0), surfaces.z, 3.0, 0.5), surfaces.whole, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(KyrtfoFaceUtil::Compare2Surfaces(row.first, row.limits, surfaces.identity, row.second,
                                               row.limits, &factory, &configuration),
              row.differ);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A tabulated cylinder as other kernels make them: the circle `circle` swept along the unit
// normal of its plane, S(u, v) = circle(u) + v n.
class SweptCircle : public KyrTestSurfaceStub<KyrTabulatedCylinder>,
                    public KyrTabulatedCylinderCurve {
 public:
  SweptCircle(KyrGeoFactory& factory, KyrCircle* circle)
      : KyrTestSurfaceStub(&factory), circle_(circle) {}
  KyrCurve* GetCurve() const override { return circle_; }
  // The direction is three times the unit normal on purpose, while EvalPoint moves by v along the
  // unit normal. Code that compares sweeps must normalise this vector and must not read its length
  // as a scale of v.
  void GetDirection(KyrMathVector& direction) const override {
    direction = circle_->GetNormal() * 3.0;  // not unit
  }
  KyrMathPoint EvalPoint(const KyrSurParam& p) const override {
    return circle_->EvalPoint(KyrCrvParam(p.GetU())) + circle_->GetNormal() * p.GetV();
  }
  void EvalFirstDerivatives(const KyrSurParam& p, KyrMathVector& du,
                            KyrMathVector& dv) const override {
    du = circle_->EvalFirstDerivative(KyrCrvParam(p.GetU()));
    dv = circle_->GetNormal();
  }
  void EvalSecondDerivatives(const KyrSurParam& p, KyrMathVector& duu, KyrMathVector& duv,
                             KyrMathVector& dvv) const override {
    // The surface is linear in v and its sweep direction does not depend on u, so the mixed and
    // the second v derivatives are zero.
    duu = circle_->EvalSecondDerivative(KyrCrvParam(p.GetU()));
    duv = dvv = KyrMathVector(0, 0, 0);
  }
  // The point is taken into the circle's own frame: the angle gives u and the height along the
  // normal gives v. atan2 returns a negative angle on half of the circle, so a turn is added:
  // components (0, -2) give -pi/2, which becomes 3 pi/2. The radius is not looked at and the
  // result is true for any point, so a caller must still measure the distance to the surface at
  // that parameter.
  bool InvertPoint(const KyrMathPoint& point, KyrSurParam& param) const override {
    const KyrMathVector w = point - circle_->GetCentre();
    double u =
        std::atan2(w.Dot(circle_->GetSecondDirection()), w.Dot(circle_->GetFirstDirection()));
    if (u < 0) u += 2 * KyrPI;
    param = KyrSurParam(u, w.Dot(circle_->GetNormal()));
    return true;
  }
  void GetLimits(KyrSurLimits& limits) const override {
    limits = KyrSurLimits(0, -10, 2 * KyrPI, 10);
  }
  bool IsClosedU() const override { return true; }

 private:
  // A plain pointer that this class does not delete; the circle must live as long as the surface,
  // since each evaluation goes through it.
  KyrCircle* circle_;
};

// Tabulated cylinders compared through their swept curves recognised as circles: the radii, the
// sweep directions and the centres' offset along the sweep decide (older levels: the circles'
// planes), then the middle points confirm; the recognised curves leave the factory.
TEST(KyrtfoFaceUtilTest, ComparisonOfTabulatedCylinders) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  const KyrMathDirection z(0, 0, 1), x(1, 0, 0);
  auto swept = [&](KyrMathPoint centre, const KyrMathDirection& normal, double radius) {
    return new SweptCircle(factory, factory.CreateCircle(centre, normal, radius));
  };
  SweptCircle* first = swept(KyrMathPoint(0, 0, 0), z, 2.0);
  // The u range stops at 6.2, a little short of the full turn of about 6.283, and v is held to
  // [-1, 1], far inside the surface's own range of -10 to 10.
  const KyrSurLimits limits(0, -1, 6.2, 1);
  const KyrMathTransformation identity;
  const KyrMathTransformation down = KyrMathTransformation::Translation(KyrMathVector(0, 0, -5));
  // One below the level at which the comparison changed, so the configuration selects the older
  // rule.
  const int older = KyrOrxVersionLevel_KyrtfoFaceUtil_Compare2TabCyl - 1;
  struct Row {
    const char* name;
    SweptCircle* second;
    const KyrMathTransformation* transformation;
    int level;  // 0: the current level
    bool differ;
  };
  const KyrMathDirection minusZ(0, 0, -1);
  // All rows compare with a circle of radius 2 at the origin swept along z. A centre at 4.5 moved
  // down by 5 lands at -0.5, the same case as the first row. The circle at -0.5 matches at the
  // current level, but differs at the older one, where its plane z = -0.5 is compared with z = 0.
  // Reversing the normal changes nothing at either level.
  const Row rows[] = {
      {"a circle lower on the same cylinder", swept({0, 0, -0.5}, z, 2.0), &identity, 0, false},
      {"a circle carried onto the cylinder", swept({0, 0, 4.5}, z, 2.0), &down, 0, false},
      {"the same circle swept the other way", swept({0, 0, 0}, minusZ, 2.0), &identity, 0, false},
      {"a circle higher: the offset along the sweep is signed", swept({0, 0, 0.5}, z, 2.0),
       &identity, 0, true},
      {"a circle of another radius", swept({0, 0, -0.5}, z, 2.5), &identity, 0, true},
      {"a parallel sweep beside it", swept({3, 0, 0}, z, 2.0), &identity, 0, true},
      {"a sweep along another direction", swept({0, 0, 0}, x, 2.0), &identity, 0, true},
      {"older levels: the circles' planes differ", swept({0, 0, -0.5}, z, 2.0), &identity, older,
       true},
      {"older levels: the same plane and radius", swept({0, 0, 0}, minusZ, 2.0), &identity, older,
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSoftwareConfiguration configuration(row.level ? row.level : kKyrOrxCurrentVersionLevel);
    // Taken inside the loop just before the comparison, when the surfaces of all rows already
    // exist, so the count can change only through what the comparison itself leaves behind.
    const int objects = factory.Size();
    EXPECT_EQ(KyrtfoFaceUtil::Compare2Surfaces(first, limits, *row.transformation, row.second,
                                               limits, &factory, &configuration),
              row.differ);
    EXPECT_EQ(factory.Size(), objects) << "the recognised circles are removed";
  }
  // The point inclusion does not handle such a surface: its own nearest point decides.
  KyrSoftwareConfiguration configuration;
  KyrSurParam where;
  // The point (0, 2, 0.5) is at distance 2 from the axis and 0.5 up, so it lies on the surface
  // with v = 0.5. At (0, 2.5, 0.5) the inversion yields a parameter just as well, but the point is
  // 0.5 away from the surface there. The last point lies on the cylinder at v = 3, which the
  // surface allows but the given limits, ending at 1, do not.
  EXPECT_TRUE(KyrtfoFaceUtil::IsPointOnSurface(&factory, &configuration, KyrMathPoint(0, 2, 0.5),
                                               first, limits, 1e-6, where));
  EXPECT_NEAR(where.GetV(), 0.5, 1e-9);
  EXPECT_FALSE(KyrtfoFaceUtil::IsPointOnSurface(&factory, &configuration, KyrMathPoint(0, 2.5, 0.5),
                                                first, limits, 1e-6));
  EXPECT_FALSE(KyrtfoFaceUtil::IsPointOnSurface(&factory, &configuration, KyrMathPoint(0, 2, 3),
                                                first, limits, 1e-6))
      << "beyond the limits";
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
