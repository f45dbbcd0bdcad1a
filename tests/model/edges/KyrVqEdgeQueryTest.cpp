// The edge's links for the platform, its answers to dependency and limits queries, its gap
// between the edge curve and its p-curves, and its dump.

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVisuDataStored.h"
#include "KyrOrxQueryManager.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

/// A query that refuses the steps to the objects of `refused` and, when asked, every curve
/// limits (recording what it was offered).
class RecordingQuery : public KyrOrxQueryManager {
 public:
  explicit RecordingQuery(TypeOfQuery kind) : KyrOrxQueryManager(kind) {}
  // A target in `refused` is turned down before the base class is asked, so the base has no say on
  // it; other steps keep the base's own rule for the query kind.
  bool AcceptPropagation(KyrIOrxUnknown* from, KyrIOrxUnknown* to) override {
    if (refused.count(to)) return false;
    return KyrOrxQueryManager::AcceptPropagation(from, to);
  }
  // The offer is recorded before the refusal, so a test can read what was proposed even though the
  // answer is false for all limits.
  bool AcceptLimits(KyrIOrxUnknown* object, const KyrCrvLimits& limits) override {
    offered.push_back({object, limits});
    return false;
  }
  struct Offer {
    KyrIOrxUnknown* object;
    // Held by value: the limits arrive by reference, and the tests read them after the walk has
    // returned.
    KyrCrvLimits limits;
  };
  // Compared by pointer identity, so a test must put in the interface objects that the walk hands
  // over, and must do it before PropagateQuery.
  std::set<KyrIOrxUnknown*> refused;
  std::vector<Offer> offered;
};

class KyrVqEdgeQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The count of null reports is shared between tests, so it starts from zero here; otherwise
    // the exact counts checked below would depend on which tests ran before.
    KyrOrxnullHooks::Reset();
    line_ = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
    curve_ = factory_.CreateEdgeCurve(line_);
  }
  KyrVqVertex* NewVertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  /// An edge on the line with `orientation`, its points at `start` and `end` when `points`.
  KyrVqEdge* NewEdge(short orientation, double start, double end, bool points = true) {
    KyrVqEdge* edge = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    // The orientation is set as given and is not derived from the points. A caller that wants an
    // edge against its curve passes -1 and also the larger parameter first, as in NewEdge(-1, 0.7,
    // 0.2).
    edge->SetCurve(curve_, orientation);
    edge->SetStartVertex(NewVertex(), 1);
    edge->SetEndVertex(NewVertex(), 1);
    // Without points the edge still has its curve and both vertices; EndsOf then gives null for
    // the two points.
    if (points)
      edge->SetVerticesPointsOnEdgeCurve(
          factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(start), curve_),
          factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(end), curve_));
    return edge;
  }
  // The ends are kept as interface objects because links and queries report those, not the
  // implementation objects that the edge's getters return.
  struct Ends {
    KyrIOrxObject* startVertex;
    KyrIOrxObject* endVertex;
    KyrIOrxObject* startPoint;
    KyrIOrxObject* endPoint;
  };
  // The edge must have both vertices, which are read without a check; its points may be missing
  // and then come back as null.
  static Ends EndsOf(KyrVqEdge* edge) {
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    KyrPointOnEdgeCurve* startPoint = nullptr;
    KyrPointOnEdgeCurve* endPoint = nullptr;
    edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
    return {start->GetInterface(), end->GetInterface(),
            startPoint ? startPoint->GetInterface() : nullptr,
            endPoint ? endPoint->GetInterface() : nullptr};
  }

  // A subdivision edge of `edge` on `support`, between the edge's points on edge curve.
  static void LinkUseOn(KyrVqEdge* edge, KyrCurve* support) {
    // The use borrows the edge's own points, so the edge has to be made with points before this is
    // called.
    KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
    edge->GetVerticesPointsOnEdgeCurve(&start, &end);
    auto* use = new KyrSubdEdge();
    use->SetSupportCurve(support);
    // Side 0 makes the bounding vertex of the start and side 1 that of the end; each gets its
    // support point before it is linked to the use.
    for (int side = 0; side < 2; ++side) {
      auto* bounding = new KyrSubdBoundingVertex();
      bounding->SetSupportPoint(side == 0 ? start : end);
      if (side == 0)
        use->LinkStart(bounding);
      else
        use->LinkEnd(bounding);
    }
    // The use runs from the edge's start point to its end point, and the tests that call this pass
    // edges of orientation 1, so the sense is set to true rather than computed. Those tests finish
    // with ClearSubd on the edge.
    use->SetOriVsClass(KyrSubdBooleanTrue);
    edge->LinkOccurence(use);
  }

  // The factory makes the line, the edge curve, the vertices and the edges that the fixture points
  // to. GoogleTest builds a new fixture for each test, so nothing made in one test is seen by the
  // next.
  KyrGeoFactory factory_;
  KyrLine* line_ = nullptr;
  KyrEdgeCurve* curve_ = nullptr;
};

// Links --------------------------------------------------------------------------------------

TEST_F(KyrVqEdgeQueryTest, LinksOfCompleteEdge_CurveVerticesThenPointsNamed) {
  KyrVqEdge* edge = NewEdge(1, 0.2, 0.7);
  const Ends ends = EndsOf(edge);
  KyrListPtrKyrIOrxObject links;
  KyrRawCollint ranks;
  // The rank 42 and the name "stale" are there beforehand to show that GetLinksOrx replaces the
  // contents of both lists: had it appended, their sizes would be 6 and not 5.
  ranks.Append(42);
  KyrListValKyrString names;
  names.Append(KyrString("stale"));
  edge->GetLinksOrx(links, kKyrOrxLinkTypeWithOwner, &ranks, &names);

  const std::vector<KyrIOrxObject*> expected = {curve_->GetInterface(), ends.startVertex,
                                                ends.endVertex, ends.startPoint, ends.endPoint};
  const char* const expectedNames[] = {"Support", "Start", "End", "StartPOEC", "EndPOEC"};
  // The sizes are asserted, not just expected, because the loop below indexes all three lists up
  // to 5.
  ASSERT_EQ(links.Size(), 5);
  ASSERT_EQ(names.Size(), 5);
  ASSERT_EQ(ranks.Size(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // The lists count from 1 and the expected arrays from 0, hence the i + 1.
    EXPECT_EQ(links[i + 1], expected[i]);
    EXPECT_STREQ(names[i + 1].CastToCharPtr(), expectedNames[i]);
    EXPECT_EQ(ranks[i + 1], 0);
  }
}

TEST_F(KyrVqEdgeQueryTest, LinksOfEdgeWithoutPoints_CurveAndVerticesOnly) {
  KyrVqEdge* edge = NewEdge(1, 0, 0, false);
  KyrListPtrKyrIOrxObject links;
  KyrListValKyrString names;
  // The rank list is optional: null is passed for it here and the names are still filled in.
  edge->GetLinksOrx(links, kKyrOrxLinkTypeWithOwner, nullptr, &names);
  ASSERT_EQ(names.Size(), 3);
  EXPECT_STREQ(names[1].CastToCharPtr(), "Support");
  EXPECT_STREQ(names[2].CastToCharPtr(), "Start");
  EXPECT_STREQ(names[3].CastToCharPtr(), "End");
  EXPECT_EQ(links.Size(), 3);
}

// Queries ------------------------------------------------------------------------------------

TEST_F(KyrVqEdgeQueryTest, DependencyQuery_EdgeOnCurveAndEachVertexOnItsPoint) {
  KyrVqEdge* edge = NewEdge(1, 0.2, 0.7);
  const Ends ends = EndsOf(edge);
  RecordingQuery query(KyrOrxQueryManager::kUsefulDependencies);
  // The walk may not enter either vertex, so the two dependencies of a vertex on its point,
  // expected below, have to be reported by the walk of the edge itself.
  query.refused = {ends.startVertex, ends.endVertex};
  edge->PropagateQuery(nullptr, &query);

  const auto& deps = query.GetDependencies();
  ASSERT_EQ(deps.size(), 3u);
  KyrIOrxUnknown* self = edge->GetInterface();
  // The order is part of the check: the curve first, then the start and the end. Only the edge's
  // dependency on its curve carries kind 1 and flag 1; those of the vertices on their points carry
  // 0 and 0.
  const KyrOrxQueryManager::Dependency expected[] = {{self, curve_->GetInterface(), 1, 1},
                                                     {ends.startVertex, ends.startPoint, 0, 0},
                                                     {ends.endVertex, ends.endPoint, 0, 0}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(deps[i].from, expected[i].from);
    EXPECT_EQ(deps[i].to, expected[i].to);
    EXPECT_EQ(deps[i].kind, expected[i].kind);
    EXPECT_EQ(deps[i].flag, expected[i].flag);
  }
  EXPECT_TRUE(query.GetLyingOnNotifications().empty());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqEdgeQueryTest, DependencyQueryWithoutPoints_EdgeOnCurveOnly) {
  KyrVqEdge* edge = NewEdge(1, 0, 0, false);
  const Ends ends = EndsOf(edge);
  RecordingQuery query(KyrOrxQueryManager::kUsefulDependencies);
  query.refused = {ends.startVertex, ends.endVertex};
  edge->PropagateQuery(nullptr, &query);
  // With no points the vertices have nothing to depend on, so the three dependencies of a complete
  // edge shrink to the one on the curve.
  ASSERT_EQ(query.GetDependencies().size(), 1u);
  EXPECT_EQ(query.GetDependencies()[0].to, curve_->GetInterface());
}

// The limits offered to the curve are the arc, low end first, whatever the orientation.
TEST_F(KyrVqEdgeQueryTest, LimitsQuery_PointsWalkedAndArcOfferedToCurve) {
  for (short orientation : {1, -1}) {
    SCOPED_TRACE(orientation);
    // Both edges cover the same arc, from 0.2 to 0.7, but the second starts at 0.7. If its ends
    // were offered in the edge's own order, the limits would be (0.7, 0.2) and the comparison
    // below would fail.
    KyrVqEdge* edge = orientation == 1 ? NewEdge(1, 0.2, 0.7) : NewEdge(-1, 0.7, 0.2);
    const Ends ends = EndsOf(edge);
    RecordingQuery query(KyrOrxQueryManager::kUsefulLimits);
    query.refused = {ends.startVertex, ends.endVertex};
    edge->PropagateQuery(nullptr, &query);
    EXPECT_TRUE(query.WasReached(ends.startPoint));
    EXPECT_TRUE(query.WasReached(ends.endPoint));
    // One offer in all: the refusal given by AcceptLimits must not lead to a second try, and only
    // the curve is offered limits.
    ASSERT_EQ(query.offered.size(), 1u);
    EXPECT_EQ(query.offered[0].object, curve_->GetInterface());
    EXPECT_EQ(query.offered[0].limits, KyrCrvLimits(KyrCrvParam(0.2), KyrCrvParam(0.7)));
    EXPECT_TRUE(query.GetDependencies().empty());
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqEdgeQueryTest, NullQuery_NullReport) {
  // The other query tests also pass null as the first argument and end with no report, so the
  // single report expected here comes from the missing query.
  NewEdge(1, 0.2, 0.7)->PropagateQuery(nullptr, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// Gap ----------------------------------------------------------------------------------------

// On the cube every p-line lies exactly under its edge; a p-line on a plane lifted by 0.4 of the
// resolution stays a member of the edge curve and measures that lift.
TEST_F(KyrVqEdgeQueryTest, Gap_ZeroOnCubeEdgesLiftOfAShiftedPLine) {
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  EXPECT_EQ(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->ComputeGap(0), 0.0);

  KyrVqEdge* edge = NewEdge(1, 0.2, 0.7);
  // An edge with no subdivision edges has no curves to compare, and its gap is 0.
  EXPECT_EQ(edge->ComputeGap(0), 0.0);
  KyrPlane* lifted = factory_.CreatePlane(KyrMathPoint(0, 0, 4e-4), KyrMathVector(1, 0, 0),
                                          KyrMathVector(0, 1, 0));
  // On the lifted plane this runs from (0, 0, 4e-4) to (10, 0, 4e-4), parallel to the fixture's
  // line over its whole length. The distance is therefore 4e-4 at every point, whichever part of
  // it the edge covers.
  KyrPLine* pline = factory_.CreatePLine(lifted, KyrSurParam(0, 0), KyrSurParam(10, 0));
  ASSERT_TRUE(curve_->AddCurve(pline, KyrMapX()));
  EXPECT_EQ(edge->ComputeGap(0), 0.0) << "no subdivision edge uses the lifted p-line yet";
  // The gap is measured between the curves that the edge's subdivision edges lie on.
  for (KyrCurve* support : {static_cast<KyrCurve*>(line_), static_cast<KyrCurve*>(pline)})
    LinkUseOn(edge, support);
  // With one use on the line and one on the p-line there are two curves to compare, and the gap
  // goes from 0 to the lift.
  EXPECT_NEAR(edge->ComputeGap(0), 4e-4, 1e-12);
  edge->ClearSubd();
}

// A subdivision edge that lies on the edge curve itself (the edge curve of a wire) is at no
// distance from it: beside one on the lifted p-line, the gap is that lift, and measuring it
// raises nothing.
TEST_F(KyrVqEdgeQueryTest, Gap_AUseOnTheEdgeCurveItselfAddsNothing) {
  KyrVqEdge* edge = NewEdge(1, 0.2, 0.7);
  KyrPlane* lifted = factory_.CreatePlane(KyrMathPoint(0, 0, 4e-4), KyrMathVector(1, 0, 0),
                                          KyrMathVector(0, 1, 0));
  KyrPLine* pline = factory_.CreatePLine(lifted, KyrSurParam(0, 0), KyrSurParam(10, 0));
  ASSERT_TRUE(curve_->AddCurve(pline, KyrMapX()));
  for (KyrCurve* support : {static_cast<KyrCurve*>(curve_), static_cast<KyrCurve*>(pline)})
    LinkUseOn(edge, support);
  // A distance cannot be negative, so if ComputeGap throws, the value left here also fails the
  // comparison below. Neither check is an assertion, so ClearSubd is reached in any case.
  double gap = -1;
  EXPECT_NO_THROW(gap = edge->ComputeGap(0));
  EXPECT_NEAR(gap, 4e-4, 1e-12);
  edge->ClearSubd();
}

// Dump ---------------------------------------------------------------------------------------

struct JunctionCase {
  const char* name;
  int status;
  const char* text;
};
// GoogleTest finds this through the argument's namespace and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const JunctionCase& row, std::ostream* out) { *out << row.name; }

class KyrVqEdgeDumpTest : public KyrVqEdgeQueryTest,
                          public ::testing::WithParamInterface<JunctionCase> {};

TEST_P(KyrVqEdgeDumpTest, BriefDump_LinksOrientationJunctionAndNoSharpness) {
  const JunctionCase& row = GetParam();
  // The edge runs against its curve so that the dump has to say "Opposite"; the full dump below
  // covers "Same" with an orientation of 1.
  KyrVqEdge* edge = NewEdge(-1, 0.7, 0.2);
  edge->VqSetJunctionStatus(row.status);
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  KyrPointOnEdgeCurve* startPoint = nullptr;
  KyrPointOnEdgeCurve* endPoint = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);

  KyrOrxOutput out;
  out.SetBrief(true);
  edge->Dump(out);
  // The tags are read from the objects because the factory hands them out, while the rest is
  // compared character by character, including the space before some line ends. The text stops
  // after the sharpness line: the brief form has neither the display data nor the gap.
  const std::string expected =
      " Vertex    [ " + std::to_string(start->GetTag()) + " , " + std::to_string(end->GetTag()) +
      " ] \n Poec     [ " + std::to_string(startPoint->GetTag()) + " , " +
      std::to_string(endPoint->GetTag()) +
      " ] \n Curve              : " + std::to_string(curve_->GetTag()) +
      "\n Orientation/Curve  : Opposite\n" + " Arete de bouchage : " + row.text +
      "\n Information de vivicite : NON.\n";
  EXPECT_EQ(out.GetText(), expected);
}

// Status 3 gives the same text as 2, so the dump does not reserve the "NON" answer for the value
// 2. The row names become part of the test names and must be unique, with letters, digits or
// underscores only.
INSTANTIATE_TEST_SUITE_P(Junctions, KyrVqEdgeDumpTest,
                         ::testing::Values(JunctionCase{"Undefined", 0,
                                                        " non defini (avant RVN9MT)."},
                                           JunctionCase{"Junction", 1, " OUI (apres RVN9MT)."},
                                           JunctionCase{"NotJunction", 2, " NON (apres RVN9MT)."},
                                           JunctionCase{"Three", 3, " NON (apres RVN9MT)."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqEdgeQueryTest, FullDump_DisplayDataLineAndGapAfterTheCellDump) {
  KyrVqEdge* edge = NewEdge(1, 0.2, 0.7);
  KyrOrxOutput out;
  edge->Dump(out);
  const std::string& text = out.GetText();
  EXPECT_NE(text.find("No Upward Links"), std::string::npos);
  EXPECT_NE(text.find(" Orientation/Curve  : Same\n"), std::string::npos);
  // Compared with the end of the text rather than searched for, so that anything printed after the
  // gap line makes the test fail.
  const std::string tail =
      " Information de vivicite : NON.\n Donnees pour la visualisation : NON.\nEdge Gap = 0\n";
  // The sizes are unsigned: with a text shorter than the tail the subtraction below would wrap
  // round and substr would throw.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  // No subdivision edge was linked to this edge, and the dump is expected to leave out the line
  // that counts them.
  EXPECT_EQ(text.find("Number of KyrSubdEdges"), std::string::npos);
}

TEST_F(KyrVqEdgeQueryTest, FullDump_StoredDisplayData_ToldOUI) {
  KyrVqEdge* edge = NewEdge(1, 0.2, 0.7);
  KyrVqBody* body = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  edge->StoreOrxVisuData(KyrOrxEdgeVisuDataStored::Create(body));
  KyrOrxOutput out;
  edge->Dump(out);
  // The text searched for spans the line break, so it also checks that the gap line follows
  // directly on the display data line.
  EXPECT_NE(out.GetText().find(" Donnees pour la visualisation : OUI.\nEdge Gap = "),
            std::string::npos)
      << out.GetText();
}
}  // namespace

// Sides and geometry on the faces of the closed cube: each edge runs one of its faces each way;
// its side on a face, from its use there, agrees with the fast test; its p-line on each face's
// plane is the one the face was made with; a face that does not hold it is refused.
TEST(KyrVqEdgeOnFacesTest, CubeEdges_SideAndPCurveOnEachOfTheirFaces) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  std::vector<short> sides;
  KyrVqFace* away = nullptr;
  for (KyrVqFace* face : cube.faces) {
    auto* itf = static_cast<KyrFace*>(face->GetInterface());
    // A face with no p-line of the edge does not hold it. Such faces are passed over, and the last
    // one met is kept for the refusal checked after the loop.
    if (!KyrTestBrep::PLineOf(edge, face)) {
      away = face;
      continue;
    }
    short fast = 0;
    ASSERT_EQ(edge->FastIsBoundaryOfTopObject(face, &fast), 1);
    const short side = edge->GetSideOnFace(itf);
    // The two answers are obtained by separate calls, one from the face's interface and one from
    // its implementation, and have to agree on the sign as well.
    EXPECT_EQ(side, fast);
    sides.push_back(side);
    short orientation = 0;
    EXPECT_EQ(edge->GetGeometryOnSurface(face->GetSurface(), &orientation),
              KyrTestBrep::PLineOf(edge, face));
    EXPECT_TRUE(orientation == 1 || orientation == -1);
  }
  // Exactly two faces meet at the edge; the size is asserted first because both entries are read
  // next.
  ASSERT_EQ(sides.size(), 2u);
  EXPECT_EQ(sides[0], -sides[1]);
  ASSERT_NE(away, nullptr);
  // Asking for the side on a face that does not hold the edge raises the model's internal error
  // 0x20010, whereas a null surface, below, just gives null and no null report.
  EXPECT_EQ(KyrTestModel::CodeOf([&] {
              edge->GetSideOnFace(static_cast<KyrFace*>(away->GetInterface()));
            }),
            0x20010);
  EXPECT_EQ(edge->GetGeometryOnSurface(nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

namespace {

// The p-curve of an edge on a surface is sought among all the curves of its edge curve, also
// inside a member that is itself an edge curve, with its orientation through every level times
// the edge's orientation against its curve.
struct OnSurfaceRow {
  const char* name;
  bool nested;            // the p-line sits in an edge curve that is a member of the edge's curve
  // Only meaningful together with `nested`: the backwards p-line needs the reversing map of the
  // inner edge curve, and a direct member is added without any map.
  bool reversedInNested;  // that inner edge curve runs the p-line backwards
  short edgeOrientation;
  // The p-line's sense in the edge's curve times edgeOrientation: for a backwards p-line on a
  // reversed edge, -1 times -1 gives 1.
  short expected;
};
void PrintTo(const OnSurfaceRow& row, std::ostream* os) { *os << row.name; }

class KyrVqEdgeOnSurfaceTest : public ::testing::TestWithParam<OnSurfaceRow> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrGeoFactory factory_;
};

TEST_P(KyrVqEdgeOnSurfaceTest, GetGeometryOnSurface_FindsThePCurveAtAnyDepth) {
  const OnSurfaceRow& row = GetParam();
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  // This plane is y = 0 and the one above is z = 0; both contain the line from (0, 0, 0) to (1, 0,
  // 0), so one edge curve can hold a p-line on each.
  KyrPlane* other =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 0, 1));
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
  KyrPLine* onOther = factory_.CreatePLine(other, KyrSurParam(0, 0), KyrSurParam(1, 0));
  ASSERT_TRUE(curve->AddCurve(onOther));
  KyrPLine* pline = row.reversedInNested
                        ? factory_.CreatePLine(plane, KyrSurParam(1, 0), KyrSurParam(0, 0))
                        : factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0));
  if (row.nested) {
    // The map takes t to 1 - t, so parameter 0 of the inner curve falls on the p-line's end and 1
    // on its start. The inner curve thus runs the same way as the line, and can be added to the
    // outer curve without a map of its own.
    KyrEdgeCurve* inner = row.reversedInNested ? factory_.CreateEdgeCurve(pline, KyrMapX(-1, 1))
                                               : factory_.CreateEdgeCurve(pline);
    ASSERT_TRUE(curve->AddCurve(inner));
  } else {
    ASSERT_TRUE(curve->AddCurve(pline));
  }
  KyrVqEdge* edge = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  edge->SetCurve(curve, row.edgeOrientation);
  short orientation = 0;
  EXPECT_EQ(edge->GetGeometryOnSurface(plane, &orientation), pline);
  EXPECT_EQ(orientation, row.expected);
  // The p-line on the other plane is in each row a direct member running forwards, so its
  // orientation is just the edge's, however the first p-line is nested.
  EXPECT_EQ(edge->GetGeometryOnSurface(other, &orientation), onOther);
  EXPECT_EQ(orientation, row.edgeOrientation);
  // Parallel to the first plane but 5 above it, and no member of the edge curve lies on it.
  KyrPlane* away =
      factory_.CreatePlane(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  // 7 is no valid sense, so finding it again shows that a failed search leaves the output alone.
  // GetGeometryOnFace differs: it sets the orientation to 2 when it finds nothing.
  orientation = 7;
  EXPECT_EQ(edge->GetGeometryOnSurface(away, &orientation), nullptr);
  EXPECT_EQ(orientation, 7);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Depths, KyrVqEdgeOnSurfaceTest,
    ::testing::Values(OnSurfaceRow{"DirectMember", false, false, 1, 1},
                      OnSurfaceRow{"DirectMemberOfAReversedEdge", false, false, -1, -1},
                      OnSurfaceRow{"InsideAMember", true, false, 1, 1},
                      OnSurfaceRow{"BackwardsInsideAMember", true, true, 1, -1},
                      OnSurfaceRow{"BackwardsInsideAMemberOfAReversedEdge", true, true, -1, 1}),
    [](const ::testing::TestParamInfo<OnSurfaceRow>& info) {
      return std::string(info.param.name);
    });

}  // namespace
