// The toolbox's split of a wire in a face: each edge of the wire is handed to the split of an
// edge in a face, and unusable inputs are refused before any edge is split, with no session
// left open.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

class TopSplitWireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    data_ = new KyrTopData(configuration_);
    solid_ = cube_.MakeClosedCube();
    wire_ = cube_.MakeWire();
    toolbox_ = new KyrTopologicalOperator(&factory_, data_, cube_.BodyItf(), nullptr);
  }
  void TearDown() override {
    ForgetOwedMembersMet();
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
    delete toolbox_;
    delete data_;
    configuration_->Release();
    ::SetFactory(nullptr);
  }
  KyrWire* Wire() { return static_cast<KyrWire*>(wire_->GetInterface()); }
  KyrFace* Bottom() { return static_cast<KyrFace*>(solid_.faces[0]->GetInterface()); }

  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
  KyrTestBrep::Solid solid_;
  KyrVqWire* wire_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTopData* data_ = nullptr;
  KyrTopologicalOperator* toolbox_ = nullptr;
};

// The wire's first edge lies along the bottom face's boundary but its occurrence in the wire has
// no p-curve on the face's support: the split of that edge in the face refuses it.
TEST_F(TopSplitWireTest, EachEdgeGoesToTheSplitOfAnEdgeInAFace) {
  int count = -1;
  short* codes = nullptr;
  EXPECT_TRUE(EndsInTheEngineInternalError(
      [&] { toolbox_->SplitWire(Wire(), Bottom(), count, &codes, 0); }));
  EXPECT_EQ(codes, nullptr);
  EXPECT_EQ(wire_->GetNbEdges(), 3);
}

TEST_F(TopSplitWireTest, Refusals) {
  int count = -1;
  short* codes = nullptr;
  const long nulls = KyrOrxnullHooks::Count();
  EXPECT_TRUE(EndsInTheEngineInternalError(
      [&] { toolbox_->SplitWire(nullptr, Bottom(), count, &codes, 0); }));
  EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1);
  wire_->SetStateBits(KyrOrxObject::kFrozen1);
  EXPECT_TRUE(EndsInTheEngineInternalError(
      [&] { toolbox_->SplitWire(Wire(), Bottom(), count, &codes, 0); }));
  EXPECT_EQ(count, -1);
  EXPECT_EQ(codes, nullptr);
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
}


// A vertex recorded on the bottom edge from the origin: at the edge's start it falls at an end
// (0), half-way strictly inside (-1), past the edge's end on its curve off the edge (1); the
// edge is marked touched when the vertex is on it, and the vertex off the edge keeps no engine
// occurrence. In the bottom face: a point inside (-1) or on the boundary (0) sets the engine
// face's vertex-cut mark, one outside (1) leaves none and no engine occurrence. Each vertex
// stands on its point, as a vertex made for a cut does.
TEST_F(TopSplitWireTest, SplitVertex_StatusOnAnEdgeAndInAFace) {
  KyrVqEdge* vqEdge = cube_.Edge({0, 0, 0}, {1, 0, 0});
  ASSERT_NE(vqEdge, nullptr);
  auto* edge = static_cast<KyrEdge*>(vqEdge->GetInterface());
  KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&start, &end);
  KyrEdgeCurve* curve = edge->GetCurve();
  KyrCrvParam a, b;
  ASSERT_TRUE(start && end && curve && start->GetParam(curve, a) && end->GetParam(curve, b));
  struct EdgeRow {
    const char* name;
    double ratio;
    short status;
  };
  const EdgeRow edgeRows[] = {{"AtTheStart", 0, 0}, {"Inside", 0.5, -1}, {"OffTheEdge", 2, 1}};
  for (const EdgeRow& row : edgeRows) {
    SCOPED_TRACE(row.name);
    vqEdge->SetTouched(false);
    KyrVertex* vertex = cube_.BodyItf()->CreateVertex();
    KyrCrvParam at;
    at.SetParam(row.ratio, a, b);
    KyrPointOnEdgeCurve* point = factory_.CreatePointOnEdgeCurve(curve, at, curve);
    KyrMacroPoint* macro = factory_.CreateMacroPoint();
    macro->AddPoint(point);
    vertex->SetPoint(macro);
    short status = 5;
    toolbox_->SplitVertex(cube_.BodyItf(), edge, vertex, point, status);
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(vqEdge->IsTouched(), row.status != 1);
    KyrSubdArrayOccurenceP occurrences;
    KyrOrxTopologyImpl::GetImplementVqVertex(vertex)->GetOccurences(occurrences);
    if (row.status == 1) {
      EXPECT_EQ(occurrences.GetCount(), 0);
    } else {
      EXPECT_EQ(occurrences.GetCount(), 1);
    }
  }

  KyrVqFace* bottom = solid_.faces[0];
  KyrSurface* surface = Bottom()->GetSurface();
  ASSERT_NE(surface, nullptr);
  struct FaceRow {
    const char* name;
    KyrMathPoint at;
    short status;
  };
  const FaceRow faceRows[] = {{"Outside", {3, 3, 0}, 1},
                              {"Inside", {0.5, 0.5, 0}, -1},
                              {"OnTheBoundary", {0, 0.5, 0}, 0}};
  for (const FaceRow& row : faceRows) {
    SCOPED_TRACE(row.name);
    bottom->GetSubdFace()->SetVertexCut(0);
    KyrSurParam param;
    ASSERT_TRUE(surface->InvertPoint(row.at, param));
    KyrVertex* vertex = cube_.BodyItf()->CreateVertex();
    KyrPointOnSurface* point = factory_.CreatePointOnSurface(surface, param);
    KyrMacroPoint* macro = factory_.CreateMacroPoint();
    macro->AddPoint(point);
    vertex->SetPoint(macro);
    short status = 5;
    toolbox_->SplitVertex(cube_.BodyItf(), Bottom(), vertex, point, status);
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(bottom->GetSubdFace()->GetVertexCut(), row.status == 1 ? 0 : KyrSubdBooleanTrue);
    KyrSubdArrayOccurenceP occurrences;
    KyrOrxTopologyImpl::GetImplementVqVertex(vertex)->GetOccurences(occurrences);
    if (row.status == 1) {
      EXPECT_EQ(occurrences.GetCount(), 0);
    } else {
      EXPECT_EQ(occurrences.GetCount(), 1);
    }
  }
}

}  // namespace

namespace {

// A wire of three edges on p-lines: the first runs from inside the bottom face across its side
// x = 1 (inside, then outside), the second stays outside on the same plane, the third stands on
// another plane and has nothing in the face. The codes come edge after edge in the wire's order,
// each edge's pieces in the edge's direction; the third adds none.
TEST_F(TopSplitWireTest, SplitWire_CodesOfTheEdgesOneAfterTheOther) {
  KyrPlane* bottom = KyrTestBrep::PlaneOf(solid_.faces[0]);
  ASSERT_NE(bottom, nullptr);
  // The bottom face's (u, v) are (y, x).
  KyrPlane* beside = factory_.CreatePlane(KyrMathPoint(1.5, 0, 0), KyrMathVector(0, 1, 0),
                                          KyrMathVector(0, 0, 1));
  KyrVqWire* wire = cube_.Body()->CreateWireInContainer();
  const struct {
    KyrSurface* surface;
    KyrSurParam from, to;
  } pieces[] = {{bottom, KyrSurParam(0.5, 0.5), KyrSurParam(0.5, 1.5)},
                {bottom, KyrSurParam(0.5, 1.5), KyrSurParam(1.5, 1.5)},
                {beside, KyrSurParam(1.5, 0), KyrSurParam(1.5, 1)}};
  std::vector<KyrPLine*> plines;
  for (const auto& piece : pieces) {
    plines.push_back(factory_.CreatePLine(piece.surface, piece.from, piece.to));
    wire->AddCellImpl(KyrTestEdgeOn(cube_, factory_, plines.back()), 1);
  }
  cube_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  // The wire's edge curves stand on their p-lines, as those of a wire laid on a face do.
  const std::vector<KyrSubdBoundingEdge*> chain = KyrTestModel::ChainOf(wire);
  ASSERT_EQ(chain.size(), plines.size());
  for (size_t i = 0; i < chain.size(); ++i) chain[i]->SetSupportCurve(plines[i]);
  int count = -1;
  short* codes = nullptr;
  EXPECT_EQ(RunStopOf([&] {
              toolbox_->SplitWire(static_cast<KyrWire*>(wire->GetInterface()), Bottom(), count,
                                  &codes, 0);
            }),
            "");
  ASSERT_EQ(count, 3);
  ASSERT_NE(codes, nullptr);
  EXPECT_EQ(codes[0], -1);
  EXPECT_EQ(codes[1], 1);
  EXPECT_EQ(codes[2], 1);
  delete[] codes;
}

}  // namespace
