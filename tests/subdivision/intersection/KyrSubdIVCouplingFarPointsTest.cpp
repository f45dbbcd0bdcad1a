// The coupling criterion of two vertices inside one boundary edge of the closed cube's bottom
// face, each linked across the intersection to a vertex inside that face: the coupling of the
// edge's curve with the face's plane between them gives no edge curve when the stretch is not
// longer than the edge's tolerance, and from the third step of the smart geometry on such a
// coupling is refused for points farther apart than a hundred resolutions.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrLine.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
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
