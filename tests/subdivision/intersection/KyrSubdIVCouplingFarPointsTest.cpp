// The coupling of two vertices on a boundary edge of the closed cube's bottom face: the coupling
// criterion, whose coupling of the edge's curve with the face's plane gives no edge curve when
// the stretch is not longer than the edge's tolerance (from the third step of the smart geometry
// on such a coupling is refused for points farther apart than a hundred resolutions), and the
// edge/edge coincidence test with stand-ins that are no intersection vertices.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrLine.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrOrxVersionLevels.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdIVCouplingFarPointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    ReleaseVertices();
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // A vertex inside `e` (of `model`, in `face`) at `x` along it, held by a model vertex of its
  // own and linked across the intersection to a vertex inside the face.
  KyrSubdIntersectionVertex* Inside(KyrVqEdge* model, KyrSubdEdge* e, KyrSubdBoundingFace* face,
                                    double x) {
    KyrEdgeCurve* curve = model->GetCurve();
    KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(
        factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(x), curve), e->ReturnPCurve(), 7);
    v->LinkOnEdgeByKind(e);
    KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex()->LinkOccurence(v);
    made_.push_back(v);
    auto* in = new KyrSubdIntersectionVertex(
        factory_.CreatePointOnSurface(face->RetrieveSurface(), KyrSurParam(x, 0.2)));
    face->LinkLower2DimContent(in, 0);
    KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex()->LinkOccurence(in);
    made_.push_back(in);
    v->SetInterLink(in);
    in->SetInterLink(v);
    return v;
  }
  void ReleaseVertices() {
    for (KyrSubdIntersectionVertex* v : made_) v->SetInterLink(nullptr);
    for (KyrSubdIntersectionVertex* v : made_) {
      if (KyrVqVertex* model = v->GetVqVertex()) model->RemoveOccurence(v, 0);
      if (v->GetContainer()) v->RemoveFromContainer();
      KyrSubdOccurence* dead = v;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
    made_.clear();
  }

  KyrGeoFactory factory_;
  std::vector<KyrSubdIntersectionVertex*> made_;
};

}  // namespace

TEST_F(KyrSubdIVCouplingFarPointsTest, NoEdgeCurve_RefusedFromStep3OnForFarPoints) {
  struct Row {
    const char* name;
    double gap;    // how far the twin's curve strays from the edge's (0: it runs along it)
    double b;      // where b stands along the edge; a stands at 0.2
    bool older;    // the session's configuration below SmartGeometry_Step3
    int answer;
    bool record;   // a computation record comes back
    bool curve;    // holding a computed edge curve
  };
  const Row rows[] = {
      {"without gap a curve joins the far points", 0.0, 0.5, false, 1, true, true},
      {"within a hundred resolutions kept", 0.2, 0.25, false, 1, true, false},
      {"farther refused", 0.2, 0.35, false, -1, false, false},
      {"farther kept below the level", 0.2, 0.35, true, 1, true, false},
  };
  ASSERT_LT(0.05, 100.0 * factory_.GetResolution());
  ASSERT_GT(0.15, 100.0 * factory_.GetResolution());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    KyrSubdBoundingFace* bottom = cube.faces[0]->GetSubdFace();  // z = 0
    KyrVqEdge* model = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrSubdEdge* e = nullptr;  // in the bottom face
    KyrSubdEdge* f = nullptr;  // its twin in the face y = 0
    for (int i = 0; i < model->GetSubdEdges().GetCount(); ++i) {
      KyrSubdEdge* use = model->GetSubdEdges()[i];
      (use->RetrieveFace() == bottom ? e : f) = use;
    }
    ASSERT_TRUE(e && f);
    // The twin runs `gap` above the edge: the gap of the model edge, the edge's tolerance.
    KyrCurve* own = f->RetrieveCurve();
    own->AddRef();
    if (row.gap > 0.0)
      f->SetSupportCurve(
          factory_.CreateLine(KyrMathPoint(0, 0, row.gap), KyrMathPoint(1, 0, row.gap)));
    EXPECT_NEAR(model->ComputeGap(0), row.gap, 1e-9);
    KyrSubdIntersectionVertex* a = Inside(model, e, bottom, 0.2);
    KyrSubdIntersectionVertex* b = Inside(model, e, bottom, row.b);
    int answer = 0;
    KyrSubdEdgeCurveComputation* record = nullptr;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrSoftwareConfiguration* configuration =
          row.older ? new KyrSoftwareConfiguration(KyrOrxVersionLevel_SmartGeometry_Step3 - 1)
                    : new KyrSoftwareConfiguration();
      parameters->_SoftwareConfiguration = configuration;
      parameters->_OperationType = KyrSubdOperationUnion;
      parameters->_CurrentShell = cube.shells[0];
      answer = KyrSubdIntersectionVertex::AreCompatibleForCoupling(a, b, e, f, record);
      parameters->_SoftwareConfiguration = nullptr;
      configuration->Release();
    });
    f->SetSupportCurve(own);
    own->Release();
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(record != nullptr, row.record);
    if (record) {
      EXPECT_EQ(record->GetComputedEdgeCurve() != nullptr, row.curve);
    }
    // A coupling without curve is degenerate: the two are one model vertex, even when refused.
    EXPECT_EQ(a->GetVqVertex() == b->GetVqVertex(), !row.curve);
    delete record;
    ReleaseVertices();
  }
}

// Two vertices a and b in the cube's bottom face, on its boundary edge E along the x axis, whose
// stand-ins are vertices of the faces z = 0 and y = 0 (no intersection vertices): each is
// deposited on its face's edges at the stand-in's vertex, a onto E and b onto E's twin F, and
// the deposits go with the test. The stand-ins' own points are compared first: at one place they
// make a and b coincident whatever was deposited; apart, the deposits decide by the curve
// confusion test.
TEST_F(KyrSubdIVCouplingFarPointsTest, StandInsDeposited_TheStandInsFirstThenTheDeposits) {
  struct Row {
    const char* name;
    double b;         // where b stands along E; a stands at 0.4
    bool oneStandIn;  // both stand-ins at the origin (else y at the other end of E)
    int answer;
  };
  const Row rows[] = {
      {"apart, the deposits at one place", 0.4, false, 1},
      {"apart, the deposits apart", 0.75, false, -1},
      {"at one place, the deposits apart", 0.75, true, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    KyrSubdBoundingFace* bottom = cube.faces[0]->GetSubdFace();  // z = 0
    KyrVqEdge* model = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrSubdEdge* e = nullptr;  // in the bottom face
    KyrSubdEdge* f = nullptr;  // its twin in the face y = 0
    for (int i = 0; i < model->GetSubdEdges().GetCount(); ++i) {
      KyrSubdEdge* use = model->GetSubdEdges()[i];
      (use->RetrieveFace() == bottom ? e : f) = use;
    }
    ASSERT_TRUE(e && f && f->RetrieveFace() == cube.faces[2]->GetSubdFace());
    const auto endAt = [](KyrSubdEdge* edge, double x) -> KyrSubdVertex* {
      for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()}) {
        KyrMathPoint at;
        if (!end->ComputeMathPoint(at) && at.DistanceTo(KyrMathPoint(x, 0, 0)) < 1e-9) return end;
      }
      return nullptr;
    };
    // A vertex in the bottom face at `x` on E, on a model vertex of its own.
    const auto inFace = [&](double x) {
      auto* v = new KyrSubdIntersectionVertex(
          factory_.CreatePointOnSurface(bottom->RetrieveSurface(), KyrSurParam(0.0, x)));
      bottom->LinkLower2DimContent(v, 0);
      KyrVqVertex* m = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
      m->SetPoint(factory_.CreateMacroPoint(), 1);
      m->LinkOccurence(v);
      made_.push_back(v);
      return v;
    };
    KyrSubdIntersectionVertex* a = inFace(0.4);
    KyrSubdIntersectionVertex* b = inFace(row.b);
    KyrSubdVertex* x = endAt(e, 0.0);
    KyrSubdVertex* y = endAt(f, row.oneStandIn ? 0.0 : 1.0);
    ASSERT_TRUE(x && y);
    int answer = 0;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_OperationType = KyrSubdOperationUnion;
      parameters->_CurrentShell = cube.shells[0];
      answer = KyrSubdIntersectionVertex::AreCoupledEdgeEdge(a, e, f, b, x, y, 0);
    });
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(e->GetLowerDimContentsCount(), 0);
    EXPECT_EQ(f->GetLowerDimContentsCount(), 0);
    ReleaseVertices();
  }
}
