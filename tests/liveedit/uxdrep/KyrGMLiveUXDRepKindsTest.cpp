// The geometry of the parameter-edit representations on the unit cube's live body: the shared
// point bodies and line edges, the chamfer's segments between its corner, edge and opposite
// points, the draft's and the fillet's runs as far as their features' services go.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrDraftManifold.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveUXDRepOpe.h"
#include "KyrGMLiveUXDRepOpeImpl.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "liveedit/KyrLiveCubeFacesTestFixture.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldValue.h"

namespace {

// Cube faces: 0 at z = 0, 2 at y = 0 and 3 at y = 1 border it along x; 4 at x = 0 too.
constexpr int kBottom = 0, kFront = 2, kBack = 3, kLeft = 4;

struct Segment {
  KyrMathPoint start, end;
};

// The segments of the edges of `body`, in the order of its cells.
std::vector<Segment> SegmentsOf(KyrBody* body) {
  std::vector<Segment> segments;
  if (!body) return segments;
  KyrListPtrKyrCell edges;
  body->GetAllCells(edges, 1);
  for (KyrCell* cell : edges) {
    auto* edge = dynamic_cast<KyrEdge*>(cell);
    KyrCrvParam a, b;
    edge->GetVerticesParamsOnEdgeCurve(&a, &b);
    segments.push_back({edge->GetCurve()->EvalPoint(a), edge->GetCurve()->EvalPoint(b)});
  }
  return segments;
}

void ExpectNear(const KyrMathPoint& actual, const KyrMathPoint& expected) {
  EXPECT_NEAR(actual.DistanceTo(expected), 0.0, 1e-9)
      << "(" << actual.GetX() << ", " << actual.GetY() << ", " << actual.GetZ() << ")";
}

// The number of domains of `body`.
int DomainsOf(KyrBody* body) { return body ? body->GetNbDomains() : -1; }

class UXDRepKinds : public KyrLiveCubeFacesTest {
 protected:
  void SetUp() override {
    KyrLiveCubeFacesTest::SetUp();
    data_ = new KyrTopData(configuration_);
  }
  void TearDown() override {
    delete data_;
    KyrLiveCubeFacesTest::TearDown();
  }
  // A chamfer on the bottom between the front (side 0) and the back (side 1), of first value 2.
  KyrBoneChamfer* Chamfer(std::initializer_list<int> left = {kFront}) {
    KyrBoneChamfer* chamfer = live_->CreateBoneChamfer();
    KyrListPtrKyrCellManifold cells = Cms({kBottom}), sides0 = Cms(left), sides1 = Cms({kBack});
    chamfer->Init(cells, sides0, sides1, KyrLiveTypeChamferd1d2, 2.0, 3.0);
    return chamfer;
  }
  // Gives `impl` the inputs: the bottom as location, `feature` as the only current manifold.
  void Inputs(KyrGMLiveUXDRepOpeImpl& impl, KyrManifold* feature,
              std::initializer_list<KyrManifoldParameter*> parameters, KyrCell* location = nullptr,
              KyrBody* body = nullptr) {
    KyrListPtrKyrManifold current, first;
    current.Append(feature);
    KyrListPtrKyrManifoldParameter list;
    for (KyrManifoldParameter* parameter : parameters) list.Append(parameter);
    impl.SetInputs(&factory_, data_, body ? body : box_.BodyItf(),
                   location ? location : Face(kBottom), nullptr, current, box_.BodyItf(), first,
                   list);
  }
  static KyrBody* ParameterBody(const KyrGMLiveUXDRepOpeImpl& impl, int i) {
    KyrListPtrKyrBody parameters, manifolds;
    impl.GetResultBodies(parameters, manifolds);
    return parameters[i];
  }
  static KyrBody* FeatureBody(const KyrGMLiveUXDRepOpeImpl& impl) {
    KyrListPtrKyrBody parameters, manifolds;
    impl.GetResultBodies(parameters, manifolds);
    return manifolds[manifolds.Size()];
  }

  KyrTopData* data_ = nullptr;
};

// A point body holds one vertex in one domain; chained line edges share the vertex at their
// junction, whose macro point holds both edges' points.
TEST_F(UXDRepKinds, PointBodyAndChainedLineEdges) {
  KyrGMLiveUXDRepChamferImpl impl;
  KyrVertex* vertex = nullptr;
  EXPECT_EQ(impl.CreatePointBody(KyrMathPoint(1, 2, 3), vertex), nullptr) << "no factory yet";
  EXPECT_EQ(vertex, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  Inputs(impl, Chamfer(), {});
  KyrBody* point = impl.CreatePointBody(KyrMathPoint(1, 2, 3), vertex);
  ASSERT_NE(point, nullptr);
  ASSERT_NE(vertex, nullptr);
  EXPECT_EQ(DomainsOf(point), 1);
  int vertices = 0;
  point->GetCellNumbers(&vertices, nullptr, nullptr, nullptr);
  EXPECT_EQ(vertices, 1);
  auto* macro = dynamic_cast<KyrMacroPoint*>(vertex->GetPoint());
  ASSERT_NE(macro, nullptr);
  EXPECT_EQ(macro->GetPoints().Size(), 1);

  KyrBody* body = factory_.CreateBody(1, "Unknown");
  KyrEdge* first = impl.CreateLineEdge(body, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), nullptr);
  ASSERT_NE(first, nullptr);
  KyrVertex* junction = nullptr;
  first->GetVertices(nullptr, &junction);
  KyrEdge* second =
      impl.CreateLineEdge(body, KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0), junction);
  ASSERT_NE(second, nullptr);
  KyrVertex* start = nullptr;
  second->GetVertices(&start, nullptr);
  EXPECT_EQ(start, junction);
  EXPECT_EQ(dynamic_cast<KyrMacroPoint*>(junction->GetPoint())->GetPoints().Size(), 2);
  KyrCrvParam a, b;
  second->GetVerticesParamsOnEdgeCurve(&a, &b);
  ExpectNear(second->GetCurve()->EvalPoint(a), KyrMathPoint(1, 0, 0));
  ExpectNear(second->GetCurve()->EvalPoint(b), KyrMathPoint(1, 1, 0));
  EXPECT_EQ(impl.CreateLineEdge(nullptr, KyrMathPoint(), KyrMathPoint(1, 0, 0), nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The border edge of the bottom towards one face is found; towards two faces that both border
// it, or a face that does not, there is none.
TEST_F(UXDRepKinds, BorderEdgeOfTheLocationFace) {
  KyrGMLiveUXDRepChamferImpl impl;
  auto* bottom = dynamic_cast<KyrFace*>(Face(kBottom));
  KyrFace* support = nullptr;
  KyrEdge* edge = impl.FindBorderEdge(bottom, Cms({kFront}), support);
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(support, dynamic_cast<KyrFace*>(Face(kFront)));
  KyrCrvParam a, b;
  edge->GetVerticesParamsOnEdgeCurve(&a, &b);
  EXPECT_NEAR(edge->GetCurve()->EvalPoint(a).GetY(), 0.0, 1e-12);
  EXPECT_NEAR(edge->GetCurve()->EvalPoint(b).GetZ(), 0.0, 1e-12);
  EXPECT_EQ(impl.FindBorderEdge(bottom, Cms({kFront, kLeft}), support), nullptr);
  EXPECT_EQ(support, nullptr);
  EXPECT_EQ(impl.FindBorderEdge(bottom, Cms({1}), support), nullptr) << "the top is opposite";
  EXPECT_TRUE(NoOwedMemberMet());
}

// The chamfer's corner A lies at d1 from the middle M of the front border, across the front's
// normal and the border; P2 is M carried over to the back border. Each key draws its segments.
struct ChamferCase {
  const char* name;
  int key;
  std::vector<Segment> segments;
};
void PrintTo(const ChamferCase& c, std::ostream* os) { *os << c.name; }

// On the cube both candidates for A make a right angle with P2 - M: the tie gives M - d1 B,
// B = N x T from the front's outward normal N (-y) and the border's direction T (-x).
const KyrMathPoint kCorner(0.5, 0, 2), kEdgePoint(0.5, 0, 0), kOpposite(0.5, 1, 0);

class UXDRepChamfer : public UXDRepKinds, public ::testing::WithParamInterface<ChamferCase> {};

TEST_P(UXDRepChamfer, SegmentsOfTheKey) {
  const ChamferCase& row = GetParam();
  KyrGMLiveUXDRepChamferImpl impl;
  Inputs(impl, Chamfer(), {Value(row.key)});
  ASSERT_EQ(impl.RunOperator(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrBody* parameter = ParameterBody(impl, 1);
  const std::vector<Segment> segments = SegmentsOf(parameter);
  ASSERT_EQ(segments.size(), row.segments.size());
  for (size_t k = 0; k < segments.size(); ++k) {
    SCOPED_TRACE(k);
    ExpectNear(segments[k].start, row.segments[k].start);
    ExpectNear(segments[k].end, row.segments[k].end);
  }
  EXPECT_EQ(DomainsOf(parameter), 1) << "one wire";
  KyrBody* anchor = FeatureBody(impl);
  ASSERT_NE(anchor, nullptr);
  KyrListPtrKyrCell vertices;
  anchor->GetAllCells(vertices, 0);
  ASSERT_EQ(vertices.Size(), 1);
  KyrBody* result = impl.GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(DomainsOf(result), 2) << "the anchor's vertex domain and the parameter's wire";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, UXDRepChamfer,
    ::testing::Values(ChamferCase{"CornerToEdge", 7, {{kCorner, kEdgePoint}}},
                      ChamferCase{"CornerToOpposite", 8, {{kCorner, kOpposite}}},
                      ChamferCase{"EdgeToOpposite", 9, {{kEdgePoint, kOpposite}}},
                      ChamferCase{"Both", 10, {{kCorner, kEdgePoint}, {kEdgePoint, kOpposite}}}),
    [](const ::testing::TestParamInfo<ChamferCase>& info) { return info.param.name; });

// When the first side holds two faces bordering the location face, the border edges are those
// of the largest overlap of their intervals on it: the front and back borders, whose overlap's
// middle gives the same edge point.
TEST_F(UXDRepKinds, ChamferBordersFoundByOverlap) {
  KyrGMLiveUXDRepChamferImpl impl;
  Inputs(impl, Chamfer({kFront, kLeft}), {Value(9)});
  KyrFace *g1 = nullptr, *g2 = nullptr;
  KyrEdge *e1 = nullptr, *e2 = nullptr;
  double t = -1;
  ASSERT_TRUE(
      impl.FindOverlappingBorderEdges(Cms({kFront, kLeft}), Cms({kBack}), g1, g2, e1, e2, t));
  EXPECT_EQ(g1, dynamic_cast<KyrFace*>(Face(kFront)));
  EXPECT_EQ(g2, dynamic_cast<KyrFace*>(Face(kBack)));
  ASSERT_NE(e1, nullptr);
  ExpectNear(e1->GetCurve()->EvalPoint(KyrCrvParam(t)), kEdgePoint);
  ASSERT_EQ(impl.RunOperator(), 0);
  const std::vector<Segment> segments = SegmentsOf(ParameterBody(impl, 1));
  ASSERT_EQ(segments.size(), 1u);
  ExpectNear(segments[0].start, kEdgePoint);
  ExpectNear(segments[0].end, kOpposite);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Parameters the chamfer cannot draw are skipped: missing, of another key, or with a location
// that is not a face of the body. A feature that is not a chamfer stops the run.
TEST_F(UXDRepKinds, ChamferSkipsWhatItCannotDraw) {
  {
    KyrGMLiveUXDRepChamferImpl impl;
    Inputs(impl, Chamfer(), {Value(33), nullptr, Value(1)});
    ASSERT_EQ(impl.RunOperator(), 0);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(ParameterBody(impl, i), nullptr);
    EXPECT_EQ(FeatureBody(impl), nullptr);
    ASSERT_NE(impl.GetResult(), nullptr);
    EXPECT_EQ(DomainsOf(impl.GetResult()), 0);
  }
  {
    KyrGMLiveUXDRepChamferImpl impl;
    KyrListPtrKyrCell edges;
    box_.BodyItf()->GetAllCells(edges, 1);
    Inputs(impl, Chamfer(), {Value(7)}, edges[1]);
    ASSERT_EQ(impl.RunOperator(), 0);
    EXPECT_EQ(ParameterBody(impl, 1), nullptr) << "an edge as location";
  }
  {
    KyrGMLiveUXDRepChamferImpl impl;
    KyrDraftManifold* draft = live_->CreateDraftManifold();
    const double z[3] = {0, 0, 1};
    draft->SetDraftData(Cms({kBottom}), Cms({kFront}), KyrListPtrKyrCellManifold(), 0, 0, z, 0.1,
                        0);
    Inputs(impl, draft, {Value(7)});
    const int before = KyrOrxnullHooks::Count();
    EXPECT_EQ(impl.RunOperator(), 1);
    EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
    EXPECT_EQ(impl.GetResult(), nullptr) << "no result set";
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The bodies handed back by the creation function outlive the removal of the result body, which
// only gathers their wires and vertices.
TEST_F(UXDRepKinds, CreateHandsBackLiveBodies) {
  KyrListPtrKyrManifold current, first;
  current.Append(Chamfer());
  KyrListPtrKyrManifoldParameter parameters;
  parameters.Append(Value(10));
  KyrListPtrKyrBody parameterBodies, manifoldBodies;
  EXPECT_EQ(
      KyrCreateUXDRepOpe(&factory_, configuration_, box_.BodyItf(), Face(kBottom), nullptr, current,
                         box_.BodyItf(), first, parameters, parameterBodies, manifoldBodies),
      0);
  ASSERT_EQ(parameterBodies.Size(), 1);
  const std::vector<Segment> segments = SegmentsOf(parameterBodies[1]);
  ASSERT_EQ(segments.size(), 2u);
  ExpectNear(segments[1].end, kOpposite);
  ASSERT_EQ(manifoldBodies.Size(), 1);
  KyrListPtrKyrCell vertices;
  manifoldBodies[1]->GetAllCells(vertices, 0);
  EXPECT_EQ(vertices.Size(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The draft draws its pulling direction and its angle from the base point its own analysis finds
// down the face; a feature that is not a draft is refused, parameters of other keys are skipped.
TEST_F(UXDRepKinds, DraftRunsToTheBasePointOfItsFeature) {
  KyrDraftManifold* draft = live_->CreateDraftManifold();
  const double z[3] = {0, 0, 1};
  draft->SetDraftData(Cms({kFront}), Cms({kBottom}), KyrListPtrKyrCellManifold(), 0, 0, z, 0.1, 0);
  {
    KyrGMLiveUXDRepDraftImpl impl;
    Inputs(impl, draft, {Value(7), nullptr}, Face(kFront));
    ASSERT_EQ(impl.RunOperator(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_NE(impl.GetResult(), nullptr);
    EXPECT_EQ(DomainsOf(impl.GetResult()), 0);
  }
  // The base point is where the front face's slope from its centre meets the neutral bottom.
  const KyrMathPoint base(0.5, 0, 0), centre(0.5, 0, 0.5);
  {
    KyrGMLiveUXDRepDraftImpl impl;
    Inputs(impl, draft, {Value(34)}, Face(kFront));
    ASSERT_EQ(impl.RunOperator(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    const std::vector<Segment> segments = SegmentsOf(ParameterBody(impl, 1));
    ASSERT_EQ(segments.size(), 1u) << "the pulling direction from the base point";
    ExpectNear(segments[0].start, base);
    ExpectNear(segments[0].end, KyrMathPoint(0.5, 0, 10));
  }
  {
    KyrGMLiveUXDRepDraftImpl impl;
    Inputs(impl, draft, {Value(33)}, Face(kFront));
    ASSERT_EQ(impl.RunOperator(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    const std::vector<Segment> segments = SegmentsOf(ParameterBody(impl, 1));
    ASSERT_EQ(segments.size(), 2u) << "the angle's two legs meet at the base point";
    ExpectNear(segments[0].end, base);
    ExpectNear(segments[1].start, base);
    ExpectNear(segments[1].end, centre);
  }
  KyrGMLiveUXDRepDraftImpl other;
  Inputs(other, Chamfer(), {Value(34)}, Face(kFront));
  EXPECT_THROW(other.RunOperator(), KyrError) << "not a draft";
  KyrGMLiveUXDRepDraftImpl none;
  EXPECT_EQ(none.RunOperator(), 1) << "no factory";
}

// The fillet asks its ribbon navigator for the halo of each active parameter: a refused
// parameter writes the failure line and leaves its entry empty; the radius gives the halo through
// the centre of the ribbon.
TEST_F(UXDRepKinds, FilletAsksTheHaloOfEachParameter) {
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  KyrListPtrKyrCellManifold cells = Cms({kBottom});
  KyrListPtrKyrCellManifold contexts[2] = {Cms({kFront}), Cms({kBack})};
  bone->Init(cells, contexts, 1.0);
  {
    KyrGMLiveUXDRepFilletImpl impl;
    Inputs(impl, bone, {nullptr, Value(7)});
    KyrOrxOutput::RedirectStandardToStrings(true);
    const int status = impl.RunOperator();
    const std::string out = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("UXDRep::EstimateHalo on Parameter Failed :( !\n"), std::string::npos)
        << out;
    EXPECT_EQ(out.find("succeeded"), std::string::npos);
    EXPECT_EQ(ParameterBody(impl, 2), nullptr);
    EXPECT_EQ(FeatureBody(impl), nullptr);
    EXPECT_NE(impl.GetResult(), nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  {
    KyrGMLiveUXDRepFilletImpl impl;
    Inputs(impl, bone, {Value(0)});
    KyrOrxOutput::RedirectStandardToStrings(true);
    const int status = impl.RunOperator();
    const std::string out = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("UXDRep::EstimateHalo on Parameter succeeded :) !\n"), std::string::npos)
        << out;
    // The halo body holds the segment across the ribbon between its two tracks.
    KyrBody* halo = ParameterBody(impl, 1);
    ASSERT_NE(halo, nullptr);
    EXPECT_EQ(halo->GetNbDomains(), 1);
  }
  {
    KyrTestBrep plain{factory_};
    plain.MakeClosedCube();
    KyrGMLiveUXDRepFilletImpl impl;
    Inputs(impl, bone, {Value(0)}, nullptr, plain.BodyItf());
    const int before = KyrOrxnullHooks::Count();
    EXPECT_EQ(impl.RunOperator(), 1) << "a body without live body";
    EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
  }
}

}  // namespace
