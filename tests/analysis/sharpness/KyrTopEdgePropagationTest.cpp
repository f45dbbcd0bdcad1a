// Continuous edge chains on wires of segments and arcs: the diagnosis at each end (free end,
// closed, gap, tangency and curvature breaks, ambiguity), the chain made, the tolerance
// windows and the refused inputs.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCircle.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSharpnessTestShapes.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopEdgePropagation.h"
#include "KyrTopOpIntError.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// Wires of the fixture's body built from segments and arcs of the plane z = 0.
class WireBuilder {
 public:
  WireBuilder(KyrGeoFactory& factory, KyrTestBrep& brep) : factory_(factory), brep_(brep) {}

  // The arc of the circle about `centre` of radius `r` from angle `t0` to `t1`.
  KyrVqEdge* Arc(const KyrMathPoint& centre, double r, double t0, double t1) {
    KyrCircle* circle = factory_.CreateCircle(centre, KyrMathDirection(0, 0, 1), r);
    auto at = [&](double t) {
      return KyrMathPoint(centre.GetX() + r * std::cos(t), centre.GetY() + r * std::sin(t),
                          centre.GetZ());
    };
    return Make(circle, t0, t1, at(t0), at(t1));
  }
  // The segment of the line from `from` to `to`, whose start vertex is the one at `startVertex`
  // (the same point unless a gap is wanted).
  KyrVqEdge* Segment(const KyrMathPoint& from, const KyrMathPoint& to,
                     const KyrMathPoint* startVertex = nullptr) {
    KyrLine* line = factory_.CreateLine(from, to);
    return Make(line, 0.0, 1.0, startVertex ? *startVertex : from, to);
  }
  // A wire of the body (located 3) holding `edges` with orientation 1.
  KyrVqWire* Wire(const std::vector<KyrVqEdge*>& edges) {
    KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
    for (KyrVqEdge* edge : edges) wire->AddCellImpl(edge, 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }

 private:
  KyrVqEdge* Make(KyrCurve* curve, double t0, double t1, const KyrMathPoint& p0,
                  const KyrMathPoint& p1) {
    KyrEdgeCurve* edgeCurve = factory_.CreateEdgeCurve(curve);
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(brep_.Body()->CreateEdge());
    edge->SetCurve(edgeCurve, 1);
    KyrVqVertex* start = brep_.Vertex(p0);
    KyrVqVertex* end = brep_.Vertex(p1);
    edge->SetStartVertex(start, 1);
    edge->SetEndVertex(end, 1);
    KyrPointOnEdgeCurve* q0 = factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(t0), edgeCurve);
    KyrPointOnEdgeCurve* q1 = factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(t1), edgeCurve);
    edge->SetVerticesPointsOnEdgeCurve(q0, q1);
    static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(q0);
    static_cast<KyrMacroPoint*>(end->GetPoint())->AddPoint(q1);
    return edge;
  }
  KyrGeoFactory& factory_;
  KyrTestBrep& brep_;
};

struct ChainCase {
  const char* name;
  int continuity;
  // Builds the wires; answers the start edge.
  std::function<KyrVqEdge*(WireBuilder&)> build;
  int chainSize;
  int startDiagnosis;
  int endDiagnosis;
  double endValue;  // checked when not negative
  bool closed;
  double pointTolerance = -1;  // set on the operator when positive
};
void PrintTo(const ChainCase& c, std::ostream* out) { *out << c.name; }

class KyrTopEdgePropagationChainTest : public ::testing::TestWithParam<ChainCase> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  WireBuilder wires_{factory_, brep_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

const KyrMathPoint kOrigin(0, 0, 0);

// Each row: a wire, the continuity asked, the chain's size, the two diagnoses and the end's
// value. The chain starts on the first segment, running towards the join.
const ChainCase kChainCases[] = {
    // A segment along +x then a quarter arc leaving tangentially (curvature 0 then 1).
    {"TangentLineArc_C1_RunsThrough", 1,
     [](WireBuilder& w) {
       KyrVqEdge* line = w.Segment(KyrMathPoint(-1, 0, 0), kOrigin);
       w.Wire({line, w.Arc(KyrMathPoint(0, 1, 0), 1.0, 1.5 * kPi, 2 * kPi)});
       return line;
     },
     2, 0, 0, 0.0, false},
    {"TangentLineArc_C2_CurvatureBreak", 2,
     [](WireBuilder& w) {
       KyrVqEdge* line = w.Segment(KyrMathPoint(-1, 0, 0), kOrigin);
       w.Wire({line, w.Arc(KyrMathPoint(0, 1, 0), 1.0, 1.5 * kPi, 2 * kPi)});
       return line;
     },
     1, 0, 4, 0.5, false},
    // The second segment's curve starts 0.1 away from the vertex it shares.
    {"Gap_C1", 1,
     [](WireBuilder& w) {
       KyrVqEdge* line = w.Segment(KyrMathPoint(-1, 0, 0), kOrigin);
       w.Wire({line, w.Segment(KyrMathPoint(0.1, 0, 0), KyrMathPoint(1, 0, 0), &kOrigin)});
       return line;
     },
     1, 0, 2, 0.1, false},
    // A segment and an arc both continue the first segment tangentially.
    {"TwoTangentContinuations_C1_Ambiguous", 1,
     [](WireBuilder& w) {
       KyrVqEdge* line = w.Segment(KyrMathPoint(-1, 0, 0), kOrigin);
       w.Wire({line, w.Segment(kOrigin, KyrMathPoint(1, 0, 0)),
               w.Arc(KyrMathPoint(0, 1, 0), 1.0, 1.5 * kPi, 2 * kPi)});
       return line;
     },
     1, 0, 5, 0.0, false},
    // A segment of 0.005 along +x (its vertices apart, shorter than the point tolerance 0.01)
    // between two segments along +x is bridged.
    {"TinyEdgeBetweenTangentSegments_C1_Bridged", 1,
     [](WireBuilder& w) {
       KyrVqEdge* line = w.Segment(KyrMathPoint(-1, 0, 0), kOrigin);
       w.Wire({line, w.Segment(kOrigin, KyrMathPoint(0.005, 0, 0)),
               w.Segment(KyrMathPoint(0.005, 0, 0), KyrMathPoint(1, 0, 0))});
       return line;
     },
     3, 0, 0, 0.0, false, 0.01},
    // A right angle.
    {"Corner_C1_TangencyBreak", 1,
     [](WireBuilder& w) {
       KyrVqEdge* line = w.Segment(KyrMathPoint(-1, 0, 0), kOrigin);
       w.Wire({line, w.Segment(kOrigin, KyrMathPoint(0, 1, 0))});
       return line;
     },
     1, 0, 3, kPi / 2, false},
    // A circle of two half arcs.
    {"TwoHalfCircles_C1_Closed", 1,
     [](WireBuilder& w) {
       KyrVqEdge* first = w.Arc(kOrigin, 1.0, 0.0, kPi);
       w.Wire({first, w.Arc(kOrigin, 1.0, kPi, 2 * kPi)});
       return first;
     },
     2, 1, 1, 0.0, true},
};

TEST_P(KyrTopEdgePropagationChainTest, Diagnoses) {
  const ChainCase& c = GetParam();
  KyrVqEdge* start = c.build(wires_);
  KyrTopData data(configuration_);
  std::unique_ptr<KyrTopEdgePropagation> op(
      KyrCreateTopEdgePropagation(&factory_, &data, brep_.BodyItf(), EdgeItf(start)));
  ASSERT_NE(op, nullptr);
  op->SetContinuity(c.continuity);
  if (c.pointTolerance > 0) op->SetTolerance(0, c.pointTolerance);
  EXPECT_EQ(op->Run(), 0);
  int startDiagnosis = -1;
  int endDiagnosis = -1;
  double startValue = -1;
  double endValue = -1;
  op->GetDiagnosis(startDiagnosis, endDiagnosis, &startValue, &endValue);
  EXPECT_EQ(startDiagnosis, c.startDiagnosis);
  EXPECT_EQ(endDiagnosis, c.endDiagnosis);
  EXPECT_NEAR(endValue, c.endValue, 1e-9);
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetNbDomains(), 1);
  auto* wire = dynamic_cast<KyrWire*>(result->GetDomain(1));
  ASSERT_NE(wire, nullptr);
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqWire(wire)->GetNbCells(), c.chainSize);
  EXPECT_EQ(wire->IsClosed() != 0, c.closed);
}

INSTANTIATE_TEST_SUITE_P(Wires, KyrTopEdgePropagationChainTest, ::testing::ValuesIn(kChainCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Creation answers null for a missing argument; tolerances out of their windows are refused
// with the kind and bounds; a start edge outside the body is refused at the run.
TEST(KyrTopEdgePropagationTest, CreationTolerancesAndInputs) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  WireBuilder wires(factory, brep);
  KyrVqEdge* line = wires.Segment(KyrMathPoint(-1, 0, 0), kOrigin);
  wires.Wire({line});
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration);
  EXPECT_EQ(KyrCreateTopEdgePropagation(nullptr, &data, brep.BodyItf(), EdgeItf(line)), nullptr);
  EXPECT_EQ(KyrCreateTopEdgePropagation(&factory, &data, brep.BodyItf(), nullptr), nullptr);
  std::unique_ptr<KyrTopEdgePropagation> op(
      KyrCreateTopEdgePropagation(&factory, &data, brep.BodyItf(), EdgeItf(line)));
  auto refused = [](const std::function<void()>& work) -> std::string {
    try {
      work();
    } catch (KyrError& error) {
      error.Flush();
      std::string text = error.GetMessageId();
      for (const std::string& p : error.GetParameters()) text += " " + p;
      return text;
    }
    return "";
  };
  EXPECT_EQ(refused([&] { op->SetTolerance(1, 0.01); }), "");
  EXPECT_EQ(refused([&] { op->SetTolerance(2, 0.9); }), "");
  EXPECT_EQ(refused([&] { op->SetTolerance(2, 1.5); }).substr(0, 34),
            "TopOpIntInvalidTolerance_ERR_8002 ");
  EXPECT_EQ(refused([&] { op->SetTolerance(0, -1.0); }).substr(0, 36),
            "TopOpIntInvalidTolerance_ERR_8002 0 ");
  KyrGeoFactory other;
  KyrTestBrep elsewhere(other);
  WireBuilder otherWires(other, elsewhere);
  KyrVqEdge* foreign = otherWires.Segment(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 0, 0));
  std::unique_ptr<KyrTopEdgePropagation> wrong(
      KyrCreateTopEdgePropagation(&factory, &data, brep.BodyItf(), EdgeItf(foreign)));
  EXPECT_EQ(refused([&] { wrong->Run(); }), "TopOpIntInvalidInput");
  configuration->Release();
}

// On the cube (a shell body) the start edge bounds two faces: a reference face is needed; in
// C0 with the top face as reference the chain follows that face's boundary and closes; in
// boundary mode an inner edge is refused.
TEST(KyrTopEdgePropagationTest, ShellBody_ReferenceFaceAndBoundaryMode) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration);
  KyrEdge* top = EdgeItf(brep.Edge(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1)));
  auto refused = [](const std::function<void()>& work) -> std::string {
    try {
      work();
    } catch (KyrError& error) {
      error.Flush();
      return error.GetMessageId();
    }
    return "";
  };
  std::unique_ptr<KyrTopEdgePropagation> noFace(
      KyrCreateTopEdgePropagation(&factory, &data, brep.BodyItf(), top));
  EXPECT_EQ(refused([&] { noFace->Run(); }), "TopOpIntRefFaceNeeded_ERR_8000");
  std::unique_ptr<KyrTopEdgePropagation> c0(
      KyrCreateTopEdgePropagation(&factory, &data, brep.BodyItf(), top));
  EXPECT_EQ(refused([&] { c0->SetReferenceFace(FaceItf(cube.faces[0]), 1); }),
            "TopOpIntInvalidInput");  // the bottom face is not bounded by the top edge
  EXPECT_EQ(refused([&] { c0->SetReferenceFace(FaceItf(cube.faces[1]), 3); }),
            "TopOpIntInvalidInput");
  c0->SetReferenceFace(FaceItf(cube.faces[1]), 1);
  c0->SetContinuity(0);
  c0->Run();
  int s = -1, e = -1;
  c0->GetDiagnosis(s, e);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(e, 1);
  auto* wire = dynamic_cast<KyrWire*>(c0->GetResult()->GetDomain(1));
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqWire(wire)->GetNbCells(), 4);
  std::unique_ptr<KyrTopEdgePropagation> border(
      KyrCreateTopEdgePropagation(&factory, &data, brep.BodyItf(), top));
  border->SetReferenceFace(FaceItf(cube.faces[1]), 1);
  border->SetBoundaryMode(1);
  EXPECT_EQ(refused([&] { border->Run(); }), "TopOpIntInitialEdgeNotOnBorder_ERR_8001");
  configuration->Release();
}

}  // namespace
