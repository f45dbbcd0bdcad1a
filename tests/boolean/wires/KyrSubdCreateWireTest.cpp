// The wires and vertices made from the cuttings of a shell or a wire, the edges made from an
// edge curve, a p-curve or two surface parameters, and the scar entry of the boolean toolbox.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCreateEdge.h"
#include "KyrSubdCreateWire.h"
#include "KyrSubdCutting.h"
#include "KyrFace.h"
#include "KyrVqFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

class CreateWires : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }

  static KyrDomain* DomainOf(KyrVqTopology* domain) {
    return dynamic_cast<KyrDomain*>(domain->GetInterface());
  }
  static int CellsOf(KyrBody* body, short dimension) {
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, dimension);
    return cells.Size();
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  KyrTopData data_{&configuration_, nullptr};
  KyrTopBooleanOperator t_{&factory_, &data_, nullptr};
};

struct RefusalRow {
  const char* name;
  // Builds the call from the shell body, its shell, the wire body, its wire and the result.
  std::function<void(KyrTopBooleanOperator&, KyrBody*, KyrDomain*, KyrBody*, KyrDomain*, KyrBody*)>
      call;
  int line;  // the source line of "KyrSubdCreateWire" the error carries, 0: not checked
  /// Names the row in the test output.
  friend void PrintTo(const RefusalRow& row, std::ostream* os) { *os << row.name; }
};

class CreateWiresRefusal : public CreateWires, public ::testing::WithParamInterface<RefusalRow> {};

// Every refusal is the engine's internal error 0x2000d, met before any unfinished member; the
// errors of the forms carry their own source line, the session is closed and the result stays
// empty.
TEST_P(CreateWiresRefusal, IsTheEngineInternalError) {
  KyrTestBrep shells(factory_);
  KyrVqShell* shell = shells.MakeOpenShell();
  KyrTestBrep wires(factory_);
  KyrVqWire* wire = wires.MakeWire();
  KyrBody* result = factory_.CreateBody(1, "");
  const auto call = [&] {
    GetParam().call(t_, shells.BodyItf(), DomainOf(shell), wires.BodyItf(), DomainOf(wire), result);
  };
  EXPECT_TRUE(EndsInTheEngineInternalError(call));
  EXPECT_EQ(KyrTestModel::SubdCodeOf(call), 0x2000du);
  if (GetParam().line != 0) {
    try {
      call();
    } catch (const KyrError& error) {
      EXPECT_STREQ(error.GetSourceFile(), "KyrSubdCreateWire");
      EXPECT_EQ(error.GetSourceLine(), GetParam().line);
    }
  }
  EXPECT_EQ(KyrSubdSession::GetParameters(), nullptr);
  EXPECT_EQ(result->GetNbDomains(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CreateWiresRefusal,
    ::testing::Values(RefusalRow{"NoDomain",
                                 [](auto& t, KyrBody* sb, KyrDomain*, KyrBody*, KyrDomain*,
                                    KyrBody* r) {
                                   t.CreateWiresFromCuttings(sb, static_cast<KyrDomain*>(nullptr),
                                                             r, 1);
                                 },
                                 0},
                      RefusalRow{"ShellWithoutBody",
                                 [](auto& t, KyrBody*, KyrDomain* s, KyrBody*, KyrDomain*,
                                    KyrBody* r) { t.CreateWiresFromCuttings(nullptr, s, r, 1); },
                                 0},
                      RefusalRow{"ShellWithoutResult",
                                 [](auto& t, KyrBody* sb, KyrDomain* s, KyrBody*, KyrDomain*,
                                    KyrBody*) { t.CreateWiresFromCuttings(sb, s, nullptr, 1); },
                                 0},
                      RefusalRow{"WireWithoutResult",
                                 [](auto& t, KyrBody*, KyrDomain*, KyrBody* wb, KyrDomain* w,
                                    KyrBody*) { t.CreateWiresFromCuttings(wb, w, nullptr, 1); },
                                 0},
                      RefusalRow{"WireWithZeroFlag",
                                 [](auto& t, KyrBody*, KyrDomain*, KyrBody* wb, KyrDomain* w,
                                    KyrBody* r) { t.CreateWiresFromCuttings(wb, w, r, 0); },
                                 238},
                      RefusalRow{"ShellWithFlagTwo",
                                 [](auto& t, KyrBody* sb, KyrDomain* s, KyrBody*, KyrDomain*,
                                    KyrBody* r) { t.CreateWiresFromCuttings(sb, s, r, 2); },
                                 363}),
    [](const ::testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.name); });

// A domain that is neither a shell nor a wire (the lump of a closed cube) is refused.
TEST_F(CreateWires, DomainOfAnotherKind_IsRefused) {
  KyrTestBrep cube(factory_);
  cube.MakeClosedCube();
  KyrBody* result = factory_.CreateBody(1, "");
  ASSERT_GE(cube.BodyItf()->GetNbDomains(), 1);
  KyrDomain* lump = cube.BodyItf()->GetDomain(1);
  ASSERT_EQ(dynamic_cast<KyrShell*>(lump), nullptr);
  ASSERT_EQ(dynamic_cast<KyrWire*>(lump), nullptr);
  EXPECT_TRUE(EndsInTheEngineInternalError(
      [&] { t_.CreateWiresFromCuttings(cube.BodyItf(), lump, result, 1); }));
}

// A shell without cuttings, for flags 0 and 1, goes through the wire building with nothing to
// build; the session is closed and the result body is left as it was.
TEST_F(CreateWires, ShellWithoutCuttings_LeavesTheResultUnchanged) {
  for (unsigned char flag : {0, 1}) {
    KyrTestBrep shells(factory_);
    KyrVqShell* shell = shells.MakeOpenShell();
    KyrBody* result = factory_.CreateBody(1, "");
    EXPECT_EQ(OwedMemberMetBy([&] {
                t_.CreateWiresFromCuttings(shells.BodyItf(), DomainOf(shell), result, flag);
              }),
              "")
        << int(flag);
    EXPECT_EQ(KyrSubdSession::GetParameters(), nullptr);
    EXPECT_EQ(result->GetNbDomains(), 0);
    EXPECT_EQ(CellsOf(result, 0), 0);
  }
}

// A wire without cuttings builds nothing and meets no unfinished member, also with the
// operator's journal; the wire keeps its cells.
TEST_F(CreateWires, WireWithoutCuttings_BuildsNothing) {
  KyrOrxJournalList journal;
  KyrTopData withJournal(&configuration_, &journal);
  KyrTopBooleanOperator journalled(&factory_, &withJournal, nullptr);
  for (KyrTopBooleanOperator* op : {&t_, &journalled}) {
    KyrTestBrep wires(factory_);
    KyrVqWire* wire = wires.MakeWire();
    KyrBody* result = factory_.CreateBody(1, "");
    EXPECT_EQ(
        RunStopOf([&] { op->CreateWiresFromCuttings(wires.BodyItf(), DomainOf(wire), result, 1); }),
        "");
    EXPECT_EQ(result->GetNbDomains(), 0);
    EXPECT_EQ(wire->GetNbCells(), 3);
    EXPECT_EQ(KyrSubdSession::GetParameters(), nullptr);
  }
  EXPECT_EQ(journal.GetNumberOfChildren(), 0);
}

// The inner steps refuse missing arguments; on a shell whose faces have no engine face and on
// a wire without cuttings they make nothing.
TEST_F(CreateWires, InnerSteps_RefuseMissingArgumentsAndMakeNothingWithoutCuttings) {
  KyrTestBrep shells(factory_);
  KyrVqShell* shell = shells.MakeOpenShell();
  KyrTestBrep wires(factory_);
  KyrVqWire* wire = wires.MakeWire();
  KyrBody* result = factory_.CreateBody(1, "");
  KyrVqBody* vqResult = KyrOrxTopologyImpl::GetImplementVqBody(result);
  const std::function<void()> refused[] = {
      [&] { KyrSubdCreateWiresOfShellCuttings(nullptr, vqResult, 1); },
      [&] { KyrSubdCreateWiresOfShellCuttings(shell, nullptr, 1); },
      [&] { KyrSubdCreateWiresOfShellCuttings(shell, vqResult, 2); },
      [&] { KyrSubdCreateVerticesOfShellCuttings(nullptr, vqResult); },
      [&] { KyrSubdCreateVerticesOfShellCuttings(shell, nullptr); },
      [&] { KyrSubdCreateVerticesOfFaceCuttings(nullptr, vqResult); },
      [&] { KyrSubdCreateCellsOfWireCuttings(nullptr, vqResult); },
      [&] { KyrSubdCreateCellsOfWireCuttings(wire, nullptr); },
  };
  for (size_t i = 0; i < std::size(refused); ++i)
    EXPECT_TRUE(EndsInTheEngineInternalError(refused[i])) << "row " << i;
  EXPECT_EQ(RunStopOf([&] { KyrSubdCreateVerticesOfShellCuttings(shell, vqResult); }), "");
  EXPECT_EQ(RunStopOf([&] { KyrSubdCreateCellsOfWireCuttings(wire, vqResult); }), "");
  EXPECT_EQ(result->GetNbDomains(), 0);
  EXPECT_EQ(CellsOf(result, 0), 0);
}

// The scar entry refuses a missing shell or edge; an edge without engine occurrence adds
// nothing and meets no unfinished member.
TEST_F(CreateWires, AddInScar_RefusesMissingArguments) {
  KyrTestBrep shells(factory_);
  KyrVqShell* shell = shells.MakeOpenShell();
  auto* shellItf = dynamic_cast<KyrShell*>(shell->GetInterface());
  KyrTestBrep lone(factory_);
  KyrVqEdge* edge = lone.Edge(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 0, 0));
  auto* edgeItf = dynamic_cast<KyrEdge*>(edge->GetInterface());
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { t_.AddInScar(nullptr, edgeItf); }));
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { t_.AddInScar(shellItf, nullptr); }));
  EXPECT_EQ(RunStopOf([&] { t_.AddInScar(shellItf, edgeItf); }), "");
}

class CreateEdgeTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  static KyrVqEdge* Vq(KyrEdge* edge) { return KyrOrxTopologyImpl::GetImplementVqEdge(edge); }
  static KyrMathPoint PositionOf(KyrVqVertex* vertex) {
    return vertex && vertex->GetPoint() ? vertex->GetPoint()->GetMathPoint() : KyrMathPoint();
  }
  static bool Near(const KyrMathPoint& a, const KyrMathPoint& b) { return a.DistanceTo(b) < 1e-9; }

  KyrGeoFactory factory_;
};

// The edge-curve form: without a body the edge and its vertices are made in a new body of the
// factory, with a body in that body; the vertices stand at the two points, each recorded on
// the edge at its own end, and the edge runs on the curve with the orientation given.
TEST_F(CreateEdgeTest, OnAnEdgeCurve_InANewBodyOrInTheBodyGiven) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
  ASSERT_NE(curve, nullptr);
  KyrTestBrep given(factory_);
  given.MakeWire();
  std::vector<int> sizes;  // the objects each call adds to the factory
  for (KyrBody* body : {static_cast<KyrBody*>(nullptr), given.BodyItf()}) {
    const int before = factory_.Size();
    KyrPointOnEdgeCurve* p1 = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0.25), curve);
    KyrPointOnEdgeCurve* p2 = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0.75), curve);
    KyrEdge* edge = CreateEdge(&factory_, curve, -1, p1, p2, body);
    ASSERT_NE(edge, nullptr);
    KyrVqEdge* vq = Vq(edge);
    short orientation = 0;
    EXPECT_EQ(vq->GetCurve(&orientation), curve);
    EXPECT_EQ(orientation, -1);
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    vq->GetVerticesImpl(&start, &end);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(Near(PositionOf(start), line->EvalPoint(KyrCrvParam(0.25))));
    EXPECT_TRUE(Near(PositionOf(end), line->EvalPoint(KyrCrvParam(0.75))));
    KyrPointOnEdgeCurve* onStart = nullptr;
    KyrPointOnEdgeCurve* onEnd = nullptr;
    vq->GetVerticesPointsOnEdgeCurve(&onStart, &onEnd);
    EXPECT_EQ(onStart, p1);
    EXPECT_EQ(onEnd, p2);
    sizes.push_back(factory_.Size() - before);
  }
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[0], sizes[1] + 1);  // the call without a body made one
  EXPECT_EQ(
      KyrTestModel::SubdCodeOf([&] { CreateEdge(nullptr, curve, 1, nullptr, nullptr, nullptr); }),
      0x2000du);
}

// The two-parameter form: the edge lies on the p-line the factory makes between the two
// parameters of the plane, its vertices at the plane's points of those parameters.
TEST_F(CreateEdgeTest, OnTwoSurfaceParameters_LiesOnTheirPLine) {
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrEdge* edge = CreateEdge(&factory_, plane, KyrSurParam(1, 2), KyrSurParam(4, 6), nullptr);
  ASSERT_NE(edge, nullptr);
  KyrVqEdge* vq = Vq(edge);
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  vq->GetVerticesImpl(&start, &end);
  EXPECT_TRUE(Near(PositionOf(start), KyrMathPoint(1, 2, 0)));
  EXPECT_TRUE(Near(PositionOf(end), KyrMathPoint(4, 6, 0)));
  ASSERT_EQ(vq->GetSubdEdgesCount(), 1);
  auto* support = dynamic_cast<KyrPLine*>(vq->GetSubdEdges()[0]->GetSupportCurve());
  ASSERT_NE(support, nullptr);
  EXPECT_EQ(support->GetSurface(), plane);
  EXPECT_DOUBLE_EQ(support->GetStartParam().GetU(), 1);
  EXPECT_DOUBLE_EQ(support->GetStartParam().GetV(), 2);
  EXPECT_DOUBLE_EQ(support->GetEndParam().GetU(), 4);
  EXPECT_DOUBLE_EQ(support->GetEndParam().GetV(), 6);
  EXPECT_EQ(vq->GetSubdEdges()[0]->GetStart()->GetVqVertex(), start);
  EXPECT_EQ(vq->GetSubdEdges()[0]->GetEnd()->GetVqVertex(), end);
}

// The p-curve form refuses a missing factory or p-curve, and a p-line the factory refuses
// (two equal parameters) stops the two-parameter form.
TEST_F(CreateEdgeTest, Refusals) {
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrPLine* pline = factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0));
  const std::function<void()> refused[] = {
      [&] { CreateEdge(nullptr, plane, pline, nullptr); },
      [&] { CreateEdge(&factory_, plane, static_cast<KyrPCurve*>(nullptr), nullptr); },
      [&] { CreateEdge(nullptr, plane, KyrSurParam(0, 0), KyrSurParam(1, 0), nullptr); },
      [&] { CreateEdge(&factory_, plane, KyrSurParam(1, 1), KyrSurParam(1, 1), nullptr); },
  };
  for (size_t i = 0; i < std::size(refused); ++i)
    EXPECT_TRUE(EndsInTheEngineInternalError(refused[i])) << "row " << i;
}

// The curve form: the edge runs on a new edge curve of the curve, from a vertex at its start
// limit (side 1) to one at its end limit (side -1); each vertex's macro point holds the edge's
// point on the edge curve at its end. Given vertices are used as they are (no vertex and no
// macro point made); missing ones are made in the body.
TEST_F(CreateEdgeTest, OnACurve_BetweenGivenOrNewVertices) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0));
  ASSERT_NE(line, nullptr);
  KyrCrvLimits limits;
  line->GetLimits(limits);
  const KyrMathPoint ends[2] = {line->EvalPoint(limits.GetLow()),
                                line->EvalPoint(limits.GetHigh())};
  for (const bool given : {false, true}) {
    SCOPED_TRACE(given ? "vertices given" : "no vertex given");
    KyrTestBrep brep(factory_);
    KyrVqVertex* vertices[2] = {nullptr, nullptr};
    if (given) {
      vertices[0] = brep.Vertex(ends[0]);
      vertices[1] = brep.Vertex(ends[1]);
    }
    KyrListPtrKyrCell before;
    brep.Body()->GetAllCells(before, 0);
    const int objects = factory_.Size();
    auto itf = [](KyrVqVertex* v) {
      return v ? dynamic_cast<KyrVertex*>(v->GetInterface()) : nullptr;
    };
    KyrEdge* edge =
        CreateEdge(&factory_, line, brep.BodyItf(), itf(vertices[0]), itf(vertices[1]));
    ASSERT_NE(edge, nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
    KyrVqEdge* vq = Vq(edge);
    KyrListPtrKyrCell after;
    brep.Body()->GetAllCells(after, 0);
    // The edge, its edge curve and its two points, and without given vertices two vertices on
    // two macro points.
    EXPECT_EQ(factory_.Size() - objects, given ? 4 : 8);
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    vq->GetVerticesImpl(&start, &end);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    if (given) {
      EXPECT_EQ(start, vertices[0]);
      EXPECT_EQ(end, vertices[1]);
    }
    EXPECT_TRUE(Near(PositionOf(start), ends[0]));
    EXPECT_TRUE(Near(PositionOf(end), ends[1]));
    short orientation = 0;
    KyrEdgeCurve* curve = vq->GetCurve(&orientation);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(orientation, 1);
    KyrPointOnEdgeCurve* onStart = nullptr;
    KyrPointOnEdgeCurve* onEnd = nullptr;
    vq->GetVerticesPointsOnEdgeCurve(&onStart, &onEnd);
    ASSERT_NE(onStart, nullptr);
    ASSERT_NE(onEnd, nullptr);
    auto* startPoint = dynamic_cast<KyrMacroPoint*>(start->GetPoint());
    auto* endPoint = dynamic_cast<KyrMacroPoint*>(end->GetPoint());
    ASSERT_NE(startPoint, nullptr);
    ASSERT_NE(endPoint, nullptr);
    EXPECT_GT(startPoint->Locate(onStart), 0);
    EXPECT_GT(endPoint->Locate(onEnd), 0);
    EXPECT_EQ(vq->GetVertexSide(start), 1);
    EXPECT_EQ(vq->GetVertexSide(end), -1);
  }
  KyrTestBrep brep(factory_);
  for (const std::function<void()>& refused : std::initializer_list<std::function<void()>>{
           [&] { CreateEdge(nullptr, line, brep.BodyItf(), nullptr, nullptr); },
           [&] { CreateEdge(&factory_, static_cast<KyrCurve*>(nullptr), brep.BodyItf(), nullptr,
                            nullptr); },
           [&] { CreateEdge(&factory_, line, static_cast<KyrBody*>(nullptr), nullptr, nullptr); }})
    EXPECT_TRUE(EndsInTheEngineInternalError(refused));
}

}  // namespace

namespace {

// A shell whose bottom face an edge of another body cuts along a p-line: both flags build one
// wire of one edge in the result; flag 1 (mode +1) keeps the intersection edge of the cutting,
// flag 0 (mode -1) destroys it once the wire is built.
TEST_F(CreateWires, ShellWithACuttingEdge_BuildsOneWireAndTheFlagSaysWhetherTheCuttingStays) {
  for (unsigned char flag : {0, 1}) {
    SCOPED_TRACE(int(flag));
    KyrTestBrep cube(factory_);
    KyrTestBrep::Solid solid = cube.MakeClosedCube();
    KyrVqFace* bottom = solid.faces[0];
    KyrTestBrep other(factory_);
    // The bottom face's plane runs (u, v) along (y, x).
    KyrVqFace* on = other.MakeFaceOnPlane(KyrTestBrep::PlaneOf(bottom), KyrMathPoint(0, 0, 0),
                                          KyrMathVector(0, 1, 0), KyrMathVector(1, 0, 0),
                                          {{{0.2, 0.2}, {0.2, 0.8}, {0.6, 0.5}}});
    KyrVqEdge* cutting = other.Edge(KyrMathPoint(0.2, 0.2, 0), KyrMathPoint(0.8, 0.2, 0));
    KyrPLine* pline = KyrTestBrep::PLineOf(cutting, on);
    ASSERT_NE(pline, nullptr);
    auto* faceItf = static_cast<KyrFace*>(bottom->GetInterface());
    auto* edgeItf = static_cast<KyrEdge*>(cutting->GetInterface());
    t_.SetCutting(faceItf, edgeItf, pline);
    ASSERT_NE(KyrSubdCuttingFindCuttingEdge(faceItf, edgeItf), nullptr);
    KyrBody* result = factory_.CreateBody(1, "");
    EXPECT_EQ(OwedMemberMetBy([&] {
                t_.CreateWiresFromCuttings(cube.BodyItf(), DomainOf(solid.shells[0]), result,
                                           flag);
              }),
              "");
    EXPECT_EQ(KyrSubdSession::GetParameters(), nullptr);
    EXPECT_EQ(result->GetNbDomains(), 1);
    EXPECT_NE(dynamic_cast<KyrWire*>(result->GetDomain(1)), nullptr);
    EXPECT_EQ(CellsOf(result, 1), 1);
    EXPECT_EQ(KyrSubdCuttingFindCuttingEdge(faceItf, edgeItf) != nullptr, flag == 1);
  }
}

}  // namespace
