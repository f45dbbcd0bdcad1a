#pragma once

// What the tests share of the homogenisation table, the vertex coupling and the reports:
// a straight edge curve along (0,0,0)-(10,0,0) (a p-line of the plane z = 0, parameters 0 to 1),
// model cells, and intersection vertices made on engine edges, released at the end.

#include <algorithm>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

class KyrSubdLineFixture {
 public:
  KyrSubdLineFixture() {
    plane_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    pline_ = factory_.CreatePLine(plane_, KyrSurParam(0, 0), KyrSurParam(10, 0));
    curve_ = factory_.CreateEdgeCurve(pline_);
  }
  ~KyrSubdLineFixture() { ReleaseVertices(); }

  /// Releases the vertices made (out of their rings and containers, without class); call it
  /// before the edges they lie on go.
  void ReleaseVertices() {
    for (KyrSubdIntersectionVertex* v : made_) {
      if (v->GetReport()) v->ClearReportRing();
      if (v->GetContainer()) v->RemoveFromContainer();
      v->SetClass(nullptr);
      KyrSubdOccurence* dead = v;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
    made_.clear();
  }

  /// A point on the edge curve at `t`.
  KyrPointOnEdgeCurve* Point(double t) {
    return factory_.CreatePointOnEdgeCurve(pline_, KyrCrvParam(t), curve_);
  }
  /// A new model vertex, or model edge.
  KyrVqVertex* ModelVertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  KyrVqEdge* ModelEdge() {
    return KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  }
  /// A vertex at `t` linked on `edge` by its location `kind` (1 start, 2 end, 7 inside), on
  /// `model` (a new model vertex when null).
  KyrSubdIntersectionVertex* Vertex(KyrSubdEdge* edge, int kind, double t,
                                    KyrVqVertex* model = nullptr) {
    KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(Point(t), pline_, kind);
    v->LinkOnEdgeByKind(edge);
    v->SetClass(model ? model : ModelVertex());
    made_.push_back(v);
    return v;
  }
  /// Takes `v` into the vertices released at the end.
  void Keep(KyrSubdIntersectionVertex* v) { made_.push_back(v); }
  /// Leaves `v` out of the vertices released at the end (the collector took it).
  void Forget(KyrSubdIntersectionVertex* v) {
    made_.erase(std::remove(made_.begin(), made_.end(), v), made_.end());
  }

 protected:
  KyrGeoFactory factory_;
  KyrPlane* plane_ = nullptr;
  KyrPLine* pline_ = nullptr;
  KyrEdgeCurve* curve_ = nullptr;
  std::vector<KyrSubdIntersectionVertex*> made_;
};

/// An edge curve along the line with model vertices at both ends, the engine-wide factory set,
/// and vertices held by model vertices of their own; TearDown releases all of it.
class KyrSubdLinkedVertexFixture : public KyrSubdLineFixture {
 protected:
  void SetUpEdge() {
    SetFactory(&factory_);
    edge_ = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
    edge_->GetStart()->SetClass(ModelVertex());
    edge_->GetEnd()->SetClass(ModelVertex());
  }
  void TearDownEdge() {
    for (KyrSubdIntersectionVertex* v : made_)
      if (KyrVqVertex* model = v->GetVqVertex()) model->RemoveOccurence(v, 0);
    configuration_->Release();
    ReleaseVertices();
    edge_->GetStart()->SetClass(nullptr);
    edge_->GetEnd()->SetClass(nullptr);
    edge_->IsolateAndDelete();
    KyrSubdSettingsHooks::Reset();
  }
  /// A vertex inside the edge at `t`, held by a model vertex of its own.
  KyrSubdIntersectionVertex* Linked(double t) {
    KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(Point(t), pline_, 7);
    v->LinkOnEdgeByKind(edge_);
    ModelVertex()->LinkOccurence(v);
    Keep(v);
    return v;
  }
  /// Runs `f` in a session of `kind` with a configuration. In a subdivision session (TRUE)
  /// merged model vertices hand their occurrences over, and a collected vertex asks its model
  /// vertex to drop its unused points.
  template <typename F>
  void InSession(F f, KyrSubdBoolean kind = KyrSubdBooleanTrue) {
    KyrSubdSession::Run(kind, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      f();
    });
  }
  /// Makes `record` the computation of an edge curve from `a` to `b`, both found on the fixture's
  /// edge.
  void OnTheEdge(KyrSubdEdgeCurveComputation& record, KyrSubdIntersectionVertex* a,
                 KyrSubdIntersectionVertex* b) {
    record.SetFirstHolder(edge_);
    record.SetSecondHolder(edge_);
    record.SetFirstResult(a);
    record.SetSecondResult(b);
  }
  /// Lets go of the vertices `record` names, before they go.
  static void Release(KyrSubdEdgeCurveComputation& record) {
    record.SetFirstResult(nullptr);
    record.SetSecondResult(nullptr);
    record.SetFirstInput(nullptr);
    record.SetSecondInput(nullptr);
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrSubdEdgeCurve* edge_ = nullptr;
};
