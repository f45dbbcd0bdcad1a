// The open cube's corner (1, 1, 0) for the edge-curve search from a vertex alone: the vertex
// stands on the edge E1 of the face z = 0 at the corner, and the edge of the face y = 1 that
// leaves the corner upwards may carry the limit of a projection of the vertex's model vertex
// (Project). Search runs the newer rule of the search under sewing.

#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

const KyrMathPoint kCorner(1, 1, 0);

KyrMathPoint PointOf(KyrSubdVertex* vertex) {
  KyrMathPoint point;
  if (auto* iv = vertex->CastToIntersectionVertex())
    EXPECT_EQ(iv->ComputePoint(point), nullptr);
  else
    EXPECT_EQ(vertex->ComputeMathPoint(point), nullptr);
  return point;
}

// The extremity of `edge` at `point`.
KyrSubdBoundingVertex* EndAt(KyrSubdEdge* edge, const KyrMathPoint& point) {
  for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()})
    if (PointOf(end).DistanceTo(point) < 1e-9) return end;
  return nullptr;
}

class KyrSubdIVSplitOnEdgesCornerTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    shell_ = brep_.MakeOpenShell();
    body_ = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
    KyrVqEdge* top = brep_.Edge(KyrMathPoint(0, 1, 0), kCorner);
    e1_ = top->GetSubdEdges()[0];
    e2_ = top->GetSubdEdges()[1];
    up_ = brep_.Edge(kCorner, KyrMathPoint(1, 1, 1));
    bounding_ = up_->GetSubdEdges()[0];
    model_ = brep_.Vertex(KyrMathPoint(5, 5, 5));
    far_ = brep_.Vertex(KyrMathPoint(6, 6, 6));
    KyrSubdBoundingVertex* at = EndAt(e1_, kCorner);
    vertex_ =
        KyrSubdIntersectionVertex::Create(at->GetPOEC(), nullptr, at == e1_->GetStart() ? 1 : 2);
    vertex_->LinkOnEdgeByKind(e1_);
    model_->LinkOccurence(vertex_);
  }
  void TearDown() override {
    vertex_->SetProjectionSources(nullptr);
    std::vector<KyrSubdOccurence*> dead;
    if (confused_) {
      confused_->SetProjectionResult(nullptr);
      dead.push_back(confused_);
      dead.push_back(confused_->GetExtremityLimit(1));
      dead.push_back(confused_->GetExtremityLimit(-1));
    }
    for (KyrSubdOccurence* made : made_) dead.push_back(made);
    dead.push_back(vertex_);
    for (KyrSubdOccurence* occurrence : dead) occurrence->Isolate();
    for (KyrSubdOccurence* occurrence : dead)
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  // A projection of the vertex's model vertex whose limit of that model vertex lies inside the
  // bounding edge at its parameter `t` (0 at the corner), the other limit at 1.
  void Project(double t) {
    KyrEdgeCurve* curve = up_->GetCurve();
    const double atCorner = EndAt(bounding_, kCorner)->GetPOEC()->GetParam().GetParam();
    const double atTop = EndAt(bounding_, KyrMathPoint(1, 1, 1))->GetPOEC()->GetParam().GetParam();
    const double limit = atCorner + t * (atTop - atCorner);
    confused_ = new KyrSubdConfusedEdge(
        curve, factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(atTop), curve),
        factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(limit), curve), KyrSubdBooleanTrue);
    KyrVqVertex* models[2] = {far_, model_};
    for (int k = 0; k < 2; ++k) {
      KyrSubdIntersectionVertex* end = confused_->GetExtremityLimit(k == 0 ? 1 : -1);
      end->SetCuttingKind(7);
      end->LinkOnEdgeByKind(bounding_);
      end->SetClass(models[k]);
    }
    vertex_->LinkProjectionData(new KyrSubdProjectionData(nullptr, confused_));
  }
  KyrSubdBoolean Search(KyrSubdEdgeCurveComputation*& record) {
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_OperationType = KyrSubdOperationSewing;
      parameters->_CurrentShell = shell_;
      parameters->_ContainerBody = body_;
      answer = KyrSubdIntersectionVertex::SplitOnEdges(vertex_, nullptr, e1_, e2_, record, nullptr);
      parameters->_ContainerBody = nullptr;
      parameters->_CurrentShell = nullptr;
    });
    return answer;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqShell* shell_ = nullptr;
  KyrVqBody* body_ = nullptr;
  KyrSubdEdge* e1_ = nullptr;
  KyrSubdEdge* e2_ = nullptr;
  KyrVqEdge* up_ = nullptr;
  KyrSubdEdge* bounding_ = nullptr;
  KyrVqVertex* model_ = nullptr;
  KyrVqVertex* far_ = nullptr;
  KyrSubdIntersectionVertex* vertex_ = nullptr;
  KyrSubdConfusedEdge* confused_ = nullptr;
  std::vector<KyrSubdOccurence*> made_;
};

}  // namespace
