// Fixtures of the comparison of a missing intersection vertex with a candidate: a closed cube
// treated in a session, and pairs of vertices on one of its edges or on an edge of a lone face.

#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVertex.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxDiagnosis.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdPointSolutionData.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrSubdArrayMissingDataP.h"
#include "KyrSubdCuttingData.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

class KyrSubdCompareMissingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
    missing_.SetClass(brep_.Body()->CreateVertexInContainer());
    candidate_.SetClass(brep_.Body()->CreateVertexInContainer());
  }
  void TearDown() override {
    // The two vertices live in the fixture: they let go of their model vertices themselves.
    missing_.SetClass(nullptr);
    candidate_.SetClass(nullptr);
    SetFactory(nullptr);
  }
  template <class Work>
  void InShell(Work&& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_CurrentShell = cube_.shells[0];
      parameters->_ContainerBody = brep_.Body();
      work();
      parameters->_ContainerBody = nullptr;
    });
  }
  KyrSubdFace* Face(int i) { return cube_.faces[i]->GetSubdFace(); }
  // Any live model cell: the records decide before the cell is read.
  KyrVqCell* AnyCell() { return cube_.faces[0]->GetSubdFace()->GetClass(); }
  // A cutting record of `face` at the parameter (0, 0).
  std::unique_ptr<KyrSubdCuttingData> RecordOn(KyrSubdFace* face) {
    return std::make_unique<KyrSubdCuttingData>(cube_.shells[0], face, new KyrSurParam());
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSubdIntersectionVertex missing_, candidate_;
};

// Two vertices on one boundary edge of the cube, a distance apart, each on a model vertex of its
// own; the records of both name one face of another body. The cube's edge has its neighbour in
// the shell, an edge of a face alone does not.
class KyrSubdCompareMissingPairTest : public KyrSubdCompareMissingTest {
 protected:
  void SetUp() override {
    KyrSubdCompareMissingTest::SetUp();
    other_ = brep_.MakeClosedBox(KyrMathPoint(3, 3, 3), KyrMathPoint(4, 4, 4));
    plane_ = factory_.CreatePlane(KyrMathPoint(0, 0, 5), kU, kV);
    lone_ = brep_.MakeFaceOnPlane(plane_, KyrMathPoint(0, 0, 5), kU, kV,
                                  {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  }
  void TearDown() override {
    for (KyrSubdIntersectionVertex* v : made_) {
      if (!KyrSubdOccurence::IsLive(v)) continue;
      if (KyrVqVertex* model = v->GetVqVertex()) model->RemoveOccurence(v, 1);
      if (v->GetContainer()) v->RemoveFromContainer();
      // The vertex and its support point go with the test (outside a session: at once).
      v->Isolate();
      KyrSubdOccurence* dead = v;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
    KyrSubdCompareMissingTest::TearDown();
  }
  static KyrSubdEdge* FirstEdgeOf(KyrVqFace* face) {
    return KyrTestBrep::Loops(face)[0]->GetFirstEdge();
  }
  // A vertex at `t` (0 to 1) along `edge`, on a new model vertex.
  KyrSubdIntersectionVertex* On(KyrSubdEdge* edge, double t) {
    KyrPCurve* pcurve = edge->RetrievePCurve();
    KyrCrvParam p0, p1;
    EXPECT_TRUE(edge->GetStart()->GetPOEC()->GetParam(pcurve, p0));
    EXPECT_TRUE(edge->GetEnd()->GetPOEC()->GetParam(pcurve, p1));
    short sense = 1;
    KyrEdgeCurve* curve = edge->RetrieveEdgeCurve(&sense);
    KyrPointOnEdgeCurve* point = factory_.CreatePointOnEdgeCurve(
        pcurve, KyrCrvParam(p0.GetParam() + t * (p1.GetParam() - p0.GetParam())), curve);
    KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(point, pcurve, 7);
    v->LinkOnEdgeByKind(edge);
    KyrMathPoint place;
    EXPECT_EQ(v->ComputePoint(place), nullptr);
    // A model vertex of its own even within the resolution of another: the engine may merge
    // the two and delete one, which the fixture's vertices by position would still hand out.
    KyrVqVertex* model = KyrOrxTopologyImpl::GetImplementVqVertex(brep_.Body()->CreateVertex());
    model->SetPoint(factory_.CreateMacroPoint(), 1);
    model->LinkOccurence(v);
    made_.push_back(v);
    return v;
  }

  const KyrMathVector kU{1, 0, 0};
  const KyrMathVector kV{0, 1, 0};
  // A cutting edge along `edge` from a quarter of it up to the missing vertex, on a model edge
  // that the two model vertices bound.
  void Continue(KyrSubdEdge* edge, KyrSubdIntersectionVertex* missing) {
    KyrPCurve* pcurve = edge->RetrievePCurve();
    short sense = 1;
    KyrEdgeCurve* curve = edge->RetrieveEdgeCurve(&sense);
    KyrSubdIntersectionVertex* from = On(edge, 0.25);
    auto* cutting =
        new KyrSubdIntersectionEdge(pcurve, from->RetrievePOEC(), missing->RetrievePOEC());
    from->GetVqVertex()->LinkOccurence(cutting->GetStart());
    missing->GetVqVertex()->LinkOccurence(cutting->GetEnd());
    cutting->SetOriVsClass(KyrSubdBooleanTrue);
    KyrVqEdge* model = cutting->CreateVqEdge(curve, 1, nullptr, nullptr);
    model->UpdateRefToVertices(cutting);
  }

  KyrTestBrep::Solid other_;
  KyrPlane* plane_ = nullptr;
  KyrVqFace* lone_ = nullptr;
  std::vector<KyrSubdIntersectionVertex*> made_;
};
