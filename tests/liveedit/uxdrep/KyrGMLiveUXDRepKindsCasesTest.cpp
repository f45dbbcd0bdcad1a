// The chamfer, draft and fillet representations at their borders: the chamfer's two segments
// through one vertex and the result's second wire over them, the draft's angle point and the
// length of its direction line on models of other scales, the fillet's shared halo body and its
// failing parameters, and location cells that are no faces.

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
#include "KyrGMLiveUXDRepOpeImpl.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "liveedit/KyrLiveCubeFacesTestFixture.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestPrism.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldValue.h"

namespace {

// Cube faces: 0 at z = 0, 2 at y = 0 and 3 at y = 1.
constexpr int kBottom = 0, kFront = 2, kBack = 3;
constexpr int kAngleKey = 33, kDirectionKey = 34, kBothSegmentsKey = 10;

void ExpectNear(const KyrMathPoint& actual, const KyrMathPoint& expected) {
  EXPECT_NEAR(actual.DistanceTo(expected), 0.0, 1e-9)
      << "(" << actual.GetX() << ", " << actual.GetY() << ", " << actual.GetZ() << ")";
}

KyrMathPoint StartOf(KyrEdge* edge) {
  KyrCrvParam a, b;
  edge->GetVerticesParamsOnEdgeCurve(&a, &b);
  return edge->GetCurve()->EvalPoint(a);
}
KyrMathPoint EndOf(KyrEdge* edge) {
  KyrCrvParam a, b;
  edge->GetVerticesParamsOnEdgeCurve(&a, &b);
  return edge->GetCurve()->EvalPoint(b);
}

// The edges of the wire `domain`, in order.
std::vector<KyrEdge*> EdgesOf(KyrDomain* domain) {
  std::vector<KyrEdge*> edges;
  KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
  for (int i = 1; vq && i <= vq->GetNbCellUses(); ++i)
    edges.push_back(dynamic_cast<KyrEdge*>(vq->GetCell(i)));
  return edges;
}

// A unit cube in a factory of the given tolerances, with a live body and one cell manifold per
// face.
struct LiveCube {
  explicit LiveCube(const KyrTolerance& tolerance = KyrTolerance()) : factory(tolerance) {
    live = KyrMakeLiveCube(box, solid, cms);
  }
  KyrCell* Face(int i) {
    return dynamic_cast<KyrCell*>(solid.faces[static_cast<size_t>(i)]->GetInterface());
  }
  KyrListPtrKyrCellManifold Cms(std::initializer_list<int> indices) {
    return KyrCellManifoldsAt(cms, indices);
  }
  // A draft of the front towards `direction`, neutral on the bottom.
  KyrDraftManifold* Draft(const double direction[3]) {
    KyrDraftManifold* draft = live->CreateDraftManifold();
    draft->SetDraftData(Cms({kFront}), Cms({kBottom}), KyrListPtrKyrCellManifold(), 0, 0, direction,
                        0.1, 0);
    return draft;
  }

  KyrGeoFactory factory;
  KyrTestBrep box{factory};
  KyrTestBrep::Solid solid;
  KyrLiveBody* live = nullptr;
  KyrListPtrKyrCellManifold cms;
};

class UXDRepKindsCases : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override {
    for (KyrManifoldValue* value : values_) delete value;
    configuration_->Release();
  }
  KyrManifoldValue* Value(int key) {
    values_.push_back(new KyrManifoldValue(nullptr, key, 1.0, 1, true, true));
    return values_.back();
  }
  // A chamfer on the bottom between the front (side 0) and the back (side 1).
  KyrBoneChamfer* Chamfer() {
    KyrBoneChamfer* chamfer = cube_.live->CreateBoneChamfer();
    KyrListPtrKyrCellManifold cells = cube_.Cms({kBottom}), sides0 = cube_.Cms({kFront}),
                              sides1 = cube_.Cms({kBack});
    chamfer->Init(cells, sides0, sides1, KyrLiveTypeChamferd1d2, 2.0, 3.0);
    return chamfer;
  }
  KyrBoneFillet* Fillet() {
    KyrBoneFillet* bone = cube_.live->CreateBoneFillet();
    KyrListPtrKyrCellManifold cells = cube_.Cms({kBottom});
    KyrListPtrKyrCellManifold contexts[2] = {cube_.Cms({kFront}), cube_.Cms({kBack})};
    bone->Init(cells, contexts, 1.0);
    return bone;
  }
  void Inputs(KyrGMLiveUXDRepOpeImpl& impl, LiveCube& cube, KyrTopData& data, KyrManifold* feature,
              std::initializer_list<KyrManifoldParameter*> parameters, KyrCell* location) {
    KyrListPtrKyrManifold current, first;
    current.Append(feature);
    KyrListPtrKyrManifoldParameter list;
    for (KyrManifoldParameter* parameter : parameters) list.Append(parameter);
    impl.SetInputs(&cube.factory, &data, cube.box.BodyItf(), location, nullptr, current,
                   cube.box.BodyItf(), first, list);
  }
  void Inputs(KyrGMLiveUXDRepOpeImpl& impl, KyrManifold* feature,
              std::initializer_list<KyrManifoldParameter*> parameters, KyrCell* location) {
    Inputs(impl, cube_, data_, feature, parameters, location);
  }
  static KyrListPtrKyrBody ParameterBodies(const KyrGMLiveUXDRepOpeImpl& impl) {
    KyrListPtrKyrBody parameters, manifolds;
    impl.GetResultBodies(parameters, manifolds);
    return parameters;
  }
  static KyrBody* FeatureBody(const KyrGMLiveUXDRepOpeImpl& impl) {
    KyrListPtrKyrBody parameters, manifolds;
    impl.GetResultBodies(parameters, manifolds);
    return manifolds[manifolds.Size()];
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_};
  LiveCube cube_;
  std::vector<KyrManifoldValue*> values_;
};

// Key 10 draws A to M and M to P2 in one wire through one vertex at M; the result holds a wire of
// its own over the same two edges.
TEST_F(UXDRepKindsCases, ChamferBothSegments_OneVertexAtTheEdgePointAndASecondWire) {
  KyrGMLiveUXDRepChamferImpl impl;
  Inputs(impl, Chamfer(), {Value(kBothSegmentsKey)}, cube_.Face(kBottom));
  ASSERT_EQ(impl.RunOperator(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrBody* body = ParameterBodies(impl)[1];
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->GetNbDomains(), 1);
  const std::vector<KyrEdge*> edges = EdgesOf(body->GetDomain(1));
  ASSERT_EQ(edges.size(), 2u);
  KyrVertex *end = nullptr, *start = nullptr;
  edges[0]->GetVertices(nullptr, &end);
  edges[1]->GetVertices(&start, nullptr);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(start, end) << "the segments share their vertex";
  const KyrMathPoint edgePoint(0.5, 0, 0);
  ExpectNear(EndOf(edges[0]), edgePoint);
  ExpectNear(StartOf(edges[1]), edgePoint);

  KyrBody* result = impl.GetResult();
  ASSERT_NE(result, nullptr);
  int wires = 0;
  for (int d = 1; d <= result->GetNbDomains(); ++d) {
    KyrDomain* domain = result->GetDomain(d);
    const std::vector<KyrEdge*> held = EdgesOf(domain);
    if (held.empty() || !held[0]) continue;
    ++wires;
    EXPECT_NE(domain, body->GetDomain(1)) << "a wire of the result's own";
    EXPECT_EQ(held, edges) << "over the same edges, in the same order";
  }
  EXPECT_EQ(wires, 1);
}

// The angle point R lies |Q - P0| from Q along the direction axis, on the side nearer to the
// face's centre P0: for a direction leaning away from the front, on the direction's own side,
// measured along the direction as given (not made unit).
TEST_F(UXDRepKindsCases, DraftAnglePoint_OnTheSideNearerTheCentre) {
  struct Row {
    const char* name;
    double direction[3];
  };
  for (const Row& row :
       {Row{"Up", {0, 0, 1}}, Row{"LeaningOut", {0, -1, 2}}, Row{"LeaningIn", {0, 1, 2}}}) {
    SCOPED_TRACE(row.name);
    KyrGMLiveUXDRepDraftImpl impl;
    Inputs(impl, cube_.Draft(row.direction), {Value(kAngleKey)}, cube_.Face(kFront));
    ASSERT_EQ(impl.RunOperator(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    KyrBody* body = ParameterBodies(impl)[1];
    ASSERT_NE(body, nullptr);
    const std::vector<KyrEdge*> edges = EdgesOf(body->GetDomain(1));
    ASSERT_EQ(edges.size(), 2u);
    const KyrMathPoint r = StartOf(edges[0]), q = EndOf(edges[0]), p0 = EndOf(edges[1]);
    ExpectNear(p0, KyrMathPoint(0.5, 0, 0.5));
    const KyrMathVector d(row.direction[0], row.direction[1], row.direction[2]);
    KyrMathVector u = d * -1.0;
    u.Normalize();
    const double reach = q.DistanceTo(p0);
    const KyrMathPoint away = q + u * reach, along = q + d * reach;
    ExpectNear(r, away.DistanceTo(p0) > along.DistanceTo(p0) ? along : away);
  }
}

// The direction line is 10 long however large the model's resolution.
class UXDRepDraftScale : public UXDRepKindsCases, public ::testing::WithParamInterface<double> {};

TEST_P(UXDRepDraftScale, DirectionLineOfLengthTen) {
  KyrTolerance tolerance;
  tolerance.SetResolution(GetParam());
  tolerance.SetModelSize(1.0e6 * GetParam() / KyrTolerance::kDefaultResolution);
  LiveCube cube(tolerance);
  ASSERT_EQ(cube.factory.GetResolution(), GetParam());
  const double up[3] = {0, 0, 1};
  KyrGMLiveUXDRepDraftImpl impl;
  Inputs(impl, cube, data_, cube.Draft(up), {Value(kDirectionKey)}, cube.Face(kFront));
  ASSERT_EQ(impl.RunOperator(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrBody* body = ParameterBodies(impl)[1];
  ASSERT_NE(body, nullptr);
  const std::vector<KyrEdge*> edges = EdgesOf(body->GetDomain(1));
  ASSERT_EQ(edges.size(), 1u);
  EXPECT_NEAR(StartOf(edges[0]).DistanceTo(EndOf(edges[0])), 10.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, UXDRepDraftScale, ::testing::Values(0.001, 0.1, 1e-5));

// The fillet's text output of one run.
struct FilletRun {
  int status = -1;
  std::string out;
};
FilletRun RunFillet(KyrGMLiveUXDRepFilletImpl& impl) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  FilletRun run;
  run.status = impl.RunOperator();
  run.out = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  return run;
}
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Two estimated halos share the one halo body, whose domains the result holds once each.
TEST_F(UXDRepKindsCases, FilletTwoHalos_OneBodyItsDomainsGatheredOnce) {
  KyrGMLiveUXDRepFilletImpl impl;
  Inputs(impl, Fillet(), {Value(0), Value(0)}, cube_.Face(kBottom));
  const FilletRun run = RunFillet(impl);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(Count(run.out, "UXDRep::EstimateHalo on Parameter succeeded :) !\n"), 2) << run.out;
  const KyrListPtrKyrBody bodies = ParameterBodies(impl);
  ASSERT_NE(bodies[1], nullptr);
  EXPECT_EQ(bodies[2], bodies[1]);
  KyrBody* halo = bodies[1];
  KyrBody* result = impl.GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_GT(halo->GetNbDomains(), 0);
  for (int d = 1; d <= halo->GetNbDomains(); ++d) {
    int seen = 0;
    for (int r = 1; r <= result->GetNbDomains(); ++r)
      seen += result->GetDomain(r) == halo->GetDomain(d);
    EXPECT_EQ(seen, 1) << "domain " << d;
  }
  EXPECT_EQ(result->GetNbDomains(), halo->GetNbDomains() + (FeatureBody(impl) ? 1 : 0));
}

// A halo that fails leaves its entry empty and the next parameter goes on.
TEST_F(UXDRepKindsCases, FilletFailedHalo_TheOthersGoOn) {
  KyrGMLiveUXDRepFilletImpl impl;
  Inputs(impl, Fillet(), {Value(7), Value(0)}, cube_.Face(kBottom));
  const FilletRun run = RunFillet(impl);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(run.status, 0);
  const size_t failed = run.out.find("UXDRep::EstimateHalo on Parameter Failed :( !\n");
  const size_t succeeded = run.out.find("UXDRep::EstimateHalo on Parameter succeeded :) !\n");
  ASSERT_NE(failed, std::string::npos) << run.out;
  ASSERT_NE(succeeded, std::string::npos) << run.out;
  EXPECT_LT(failed, succeeded);
  const KyrListPtrKyrBody bodies = ParameterBodies(impl);
  EXPECT_EQ(bodies[1], nullptr);
  EXPECT_NE(bodies[2], nullptr);
}

// The location is the front cap of a prism whose bottom is split at x = 1 and whose top is one
// face: the first side (the top and the right) has two faces on the cap, so the borders are the
// pair of largest overlap, the top's x in [0, 2] against the right bottom's x in [1, 2]. The edge
// point is the middle of that overlap, x = 1.5, not the middle of the top's border, x = 1.
TEST_F(UXDRepKindsCases, ChamferBordersByOverlap_TheMiddleOfTheOverlap) {
  // Side faces: 0 left bottom, 1 right bottom, 2 right, 3 top, 4 left; 5 the cap y = 0.
  KyrTestPrism prism({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}});
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(prism.Body(), nullptr);
  ASSERT_NE(live, nullptr);
  auto cm = [&](size_t face) {
    KyrListPtrKyrCell cells;
    cells.Append(prism.Face(face));
    KyrListPtrKyrCellManifold list;
    list.Append(live->CreateCellManifold(cells));
    return list;
  };
  KyrListPtrKyrCellManifold cells = cm(5), sides1 = cm(1);
  KyrListPtrKyrCellManifold sides0 = cm(3);
  sides0.Append(cm(2));
  KyrBoneChamfer* chamfer = live->CreateBoneChamfer();
  chamfer->Init(cells, sides0, sides1, KyrLiveTypeChamferd1d2, 0.5, 0.5);
  KyrGMLiveUXDRepChamferImpl impl;
  KyrListPtrKyrManifold current, first;
  current.Append(chamfer);
  KyrListPtrKyrManifoldParameter parameters;
  parameters.Append(Value(9));
  impl.SetInputs(prism.Body()->GetFactory(), &data_, prism.Body(), prism.Face(5), nullptr, current,
                 prism.Body(), first, parameters);
  ASSERT_EQ(impl.RunOperator(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrBody* body = ParameterBodies(impl)[1];
  ASSERT_NE(body, nullptr);
  const std::vector<KyrEdge*> edges = EdgesOf(body->GetDomain(1));
  ASSERT_EQ(edges.size(), 1u);
  ExpectNear(StartOf(edges[0]), KyrMathPoint(1.5, 0, 1));
  ExpectNear(EndOf(edges[0]), KyrMathPoint(1.5, 0, 0));
}

// A location cell that is an edge or a vertex skips every parameter of the chamfer and the
// draft: the result is set and empty, no body is handed back.
struct LocationCase {
  const char* name;
  bool draft;
  short dimension;
};
void PrintTo(const LocationCase& c, std::ostream* os) { *os << c.name; }

class UXDRepLocation : public UXDRepKindsCases,
                       public ::testing::WithParamInterface<LocationCase> {};

TEST_P(UXDRepLocation, NoFace_EmptyResult) {
  const LocationCase& row = GetParam();
  KyrListPtrKyrCell cells;
  cube_.box.BodyItf()->GetAllCells(cells, row.dimension);
  ASSERT_GT(cells.Size(), 0);
  const double up[3] = {0, 0, 1};
  KyrGMLiveUXDRepChamferImpl chamfer;
  KyrGMLiveUXDRepDraftImpl draft;
  KyrGMLiveUXDRepOpeImpl& impl = row.draft ? static_cast<KyrGMLiveUXDRepOpeImpl&>(draft) : chamfer;
  if (row.draft) {
    Inputs(impl, cube_.Draft(up), {Value(kDirectionKey), Value(kAngleKey)}, cells[1]);
  } else {
    Inputs(impl, Chamfer(), {Value(7), Value(kBothSegmentsKey)}, cells[1]);
  }
  ASSERT_EQ(impl.RunOperator(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  for (KyrBody* body : ParameterBodies(impl)) EXPECT_EQ(body, nullptr);
  EXPECT_EQ(FeatureBody(impl), nullptr);
  ASSERT_NE(impl.GetResult(), nullptr);
  EXPECT_EQ(impl.GetResult()->GetNbDomains(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cells, UXDRepLocation,
                         ::testing::Values(LocationCase{"ChamferOnEdge", false, 1},
                                           LocationCase{"ChamferOnVertex", false, 0},
                                           LocationCase{"DraftOnEdge", true, 1},
                                           LocationCase{"DraftOnVertex", true, 0}),
                         [](const ::testing::TestParamInfo<LocationCase>& info) {
                           return info.param.name;
                         });

}  // namespace
