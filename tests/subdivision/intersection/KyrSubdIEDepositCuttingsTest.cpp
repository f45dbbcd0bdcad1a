// The deposit of cutting vertices on an intersection edge after a cell intersection: the model
// vertex of each live cutting vertex is laid inside the edge once, as an engine vertex of kind 7
// that the model vertex holds; entries that are no intersection vertex, or whose model vertex
// has no point, are passed over; a deposit that falls outside the edge, or on one of its ends,
// is the internal error. The deposited vertices are then reported onto the model edge's other
// engine edges.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

using KyrSubdIntersectionTest::kAbort;
using KyrSubdIntersectionTest::OwedMembersCheck;
using KyrTestModel::SubdCodeOf;

// The cube's first edge of its first face carries, on its own curve, an intersection edge from
// a tenth of it to nine tenths, on a model edge of its own.
class KyrSubdIEDepositCuttingsTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
    carrier_ = KyrTestBrep::Loops(cube_.faces[0])[0]->GetFirstEdge();
    pcurve_ = carrier_->RetrievePCurve();
    short sense = 1;
    curve_ = carrier_->RetrieveEdgeCurve(&sense);
    ASSERT_TRUE(carrier_->GetStart()->GetPOEC()->GetParam(pcurve_, p0_));
    ASSERT_TRUE(carrier_->GetEnd()->GetPOEC()->GetParam(pcurve_, p1_));
    InSession([&] { edge_ = NewEdge(); });
  }
  void TearDown() override {
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  KyrPointOnEdgeCurve* PointAt(double t) {
    return factory_.CreatePointOnEdgeCurve(
        pcurve_, KyrCrvParam(p0_.GetParam() + t * (p1_.GetParam() - p0_.GetParam())), curve_);
  }
  KyrVqVertex* NewModelVertex(KyrPoint* point) {
    KyrVqVertex* model = KyrOrxTopologyImpl::GetImplementVqVertex(brep_.Body()->CreateVertex());
    KyrMacroPoint* macro = factory_.CreateMacroPoint();
    if (point) macro->AddPoint(point);
    model->SetPoint(macro, 1);
    return model;
  }
  // An intersection edge from 0.1 to 0.9 along the carrier, on a new model edge, or on the
  // model edge `model` when given (a second engine edge of it).
  KyrSubdIntersectionEdge* NewEdge(KyrVqEdge* model = nullptr) {
    auto* edge = new KyrSubdIntersectionEdge(pcurve_, PointAt(0.1), PointAt(0.9));
    edge->SetOriVsClass(KyrSubdBooleanTrue);
    if (model) {
      KyrVqVertex *start = nullptr, *end = nullptr;
      model->GetVerticesImpl(&start, &end);
      start->LinkOccurence(edge->GetStart());
      end->LinkOccurence(edge->GetEnd());
      model->LinkOccurence(edge);
      return edge;
    }
    NewModelVertex(nullptr)->LinkOccurence(edge->GetStart());
    NewModelVertex(nullptr)->LinkOccurence(edge->GetEnd());
    KyrVqEdge* made = edge->CreateVqEdge(curve_, 1, nullptr, nullptr);
    made->UpdateRefToVertices(edge);
    return edge;
  }
  // A cutting vertex at `t` along the carrier whose model vertex's point is `point` (its own
  // point on the curve when `ownPoint`, none otherwise).
  KyrSubdIntersectionVertex* Cutting(double t, KyrPoint* point, bool ownPoint = false) {
    KyrPointOnEdgeCurve* at = PointAt(t);
    KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(at, pcurve_, 7);
    NewModelVertex(ownPoint ? at : point)->LinkOccurence(v);
    made_.push_back(v);
    return v;
  }
  void InSession(const std::function<void()>& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_CurrentShell = cube_.shells[0];
      parameters->_ContainerBody = brep_.Body();
      work();
      parameters->_ContainerBody = nullptr;
      parameters->_CurrentShell = nullptr;
    });
  }
  // The intersection vertices inside `edge`.
  static std::vector<KyrSubdIntersectionVertex*> Inside(KyrSubdEdge* edge) {
    std::vector<KyrSubdIntersectionVertex*> inside;
    KyrSubdArrayOccurenceP* contents = edge->GetLowerDimContents();
    for (int i = 0; contents && i < contents->GetCount(); ++i)
      if (KyrSubdIntersectionVertex* v = (*contents)[i]->CastToIntersectionVertex())
        inside.push_back(v);
    return inside;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSubdEdge* carrier_ = nullptr;
  KyrPCurve* pcurve_ = nullptr;
  KyrEdgeCurve* curve_ = nullptr;
  KyrCrvParam p0_, p1_;
  KyrSubdIntersectionEdge* edge_ = nullptr;
  std::vector<KyrSubdIntersectionVertex*> made_;
};

}  // namespace

// Of the entries, only the live intersection vertex whose model vertex has a point is laid
// down: inside the edge (kind 7, at the point's place), linked in the edge, held by the model
// vertex, whose macro point gathers the new point on the edge curve. A bounding vertex and a
// cutting vertex whose model vertex has no point are passed over.
TEST_F(KyrSubdIEDepositCuttingsTest, EachModelVertexIsLaidInsideTheEdgeOnce) {
  KyrSubdIntersectionVertex* laid =
      Cutting(0.5, factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0)));
  KyrMathPoint where;
  ASSERT_EQ(laid->ComputePoint(where), nullptr);
  auto* macro = static_cast<KyrMacroPoint*>(laid->GetVqVertex()->GetPoint());
  while (macro->GetNumberOfPoints() > 0) macro->RemovePoint(macro->GetPoints()[1]);
  macro->AddPoint(factory_.CreateCartesianPoint(where));
  KyrSubdIntersectionVertex* pointless = Cutting(0.3, nullptr);
  pointless->GetVqVertex()->SetPoint(nullptr, 1);
  KyrSubdArrayOccurenceP cuttings;
  cuttings.Add(carrier_->GetStart());
  cuttings.Add(pointless);
  cuttings.Add(laid);
  InSession([&] { edge_->DepositCuttingVertices(cuttings); });
  const std::vector<KyrSubdIntersectionVertex*> inside = Inside(edge_);
  ASSERT_EQ(inside.size(), 1u);
  KyrSubdIntersectionVertex* d = inside[0];
  EXPECT_NE(d, laid);
  EXPECT_EQ(d->GetCuttingKind(), 7);
  EXPECT_EQ(d->GetVqVertex(), laid->GetVqVertex());
  EXPECT_GE(laid->GetVqVertex()->GetSubdVertices().Find(d), 0);
  EXPECT_GT(macro->Locate(d->GetPOEC()), 0);
  KyrMathPoint at;
  ASSERT_EQ(d->ComputePoint(at), nullptr);
  EXPECT_NEAR(at.DistanceTo(where), 0.0, 1e-9);
}

// The contents deposited are reported onto the other engine edges of the model edge: a second
// engine edge of it gets a cutting vertex of the same model vertex.
TEST_F(KyrSubdIEDepositCuttingsTest, TheOtherEngineEdgesOfTheModelEdgeAreCutAlike) {
  KyrSubdIntersectionEdge* twin = nullptr;
  InSession([&] { twin = NewEdge(edge_->GetVqEdge()); });
  ASSERT_EQ(edge_->GetVqEdge()->GetSubdEdges().GetCount(), 2);
  KyrSubdIntersectionVertex* cutting = Cutting(0.5, nullptr, true);
  KyrSubdArrayOccurenceP cuttings;
  cuttings.Add(cutting);
  InSession([&] { edge_->DepositCuttingVertices(cuttings); });
  ASSERT_EQ(Inside(edge_).size(), 1u);
  const std::vector<KyrSubdIntersectionVertex*> reported = Inside(twin);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]->GetVqVertex(), cutting->GetVqVertex());
}

// A null entry is the missing-entry error; a model vertex whose point lies off the edge, or on
// one of its ends, gives no vertex inside it: the internal error.
TEST_F(KyrSubdIEDepositCuttingsTest, NoSingleVertexInsideTheEdgeIsTheInternalError) {
  struct Case {
    const char* what;
    std::function<KyrSubdOccurence*()> entry;
  };
  const Case cases[] = {
      {"a null entry", []() -> KyrSubdOccurence* { return nullptr; }},
      {"a point off the edge",
       [&]() -> KyrSubdOccurence* {
         return Cutting(0.5, factory_.CreateCartesianPoint(KyrMathPoint(0.5, 0.5, 0.5)));
       }},
      {"a point on the edge's start",
       [&]() -> KyrSubdOccurence* { return Cutting(0.1, nullptr, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrSubdArrayOccurenceP cuttings;
    cuttings.Add(c.entry());
    unsigned code = 0;
    InSession([&] { code = SubdCodeOf([&] { edge_->DepositCuttingVertices(cuttings); }); });
    EXPECT_EQ(code, kAbort);
    EXPECT_TRUE(Inside(edge_).empty());
  }
}
