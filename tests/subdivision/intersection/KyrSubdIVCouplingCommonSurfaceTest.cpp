// The coupling criterion of two vertices that cut faces of one surface sharing a boundary edge:
// two vertices standing on vertices couple exactly when those vertices are uses of one model
// vertex.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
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
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdIVCouplingCommonSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    for (KyrSubdIntersectionVertex* v : made_) v->SetInterLink(nullptr);
    for (KyrSubdIntersectionVertex* v : made_) {
      if (KyrVqVertex* model = v->GetVqVertex()) model->RemoveOccurence(v, 0);
      // A vertex standing on a vertex was only given its container; one in a face is its content.
      if (v->GetContainerDimension() == 0)
        v->SetContainer(nullptr);
      else if (v->GetContainer())
        v->RemoveFromContainer();
      KyrSubdOccurence* dead = v;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // The use of the model vertex at `at` that bounds an edge of `face`.
  KyrSubdBoundingVertex* UseOn(KyrSubdFace* face, const KyrMathPoint& at) {
    KyrVqVertex* model = brep_.Vertex(at);
    KyrSubdArrayMemVertexP& uses = model->GetSubdVertices();
    for (int i = 0; i < uses.GetCount(); ++i) {
      KyrSubdBoundingVertex* use = uses[i] ? uses[i]->CastToBoundingVertex() : nullptr;
      KyrSubdEdge* edge = use ? use->GetEdge() : nullptr;
      if (edge && edge->RetrieveFace() == face) return use;
    }
    return nullptr;
  }
  // A vertex standing on `use`, held by a model vertex of its own, linked across the
  // intersection to a vertex inside `face` at (u, v).
  KyrSubdIntersectionVertex* OnVertex(KyrSubdBoundingVertex* use, KyrSubdBoundingFace* face,
                                      double u, double v) {
    KyrSubdIntersectionVertex* on = KyrSubdIntersectionVertex::Create(use->RetrievePOEC(), nullptr, 1);
    on->SetContainer(use);
    KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex()->LinkOccurence(on);
    made_.push_back(on);
    auto* in = new KyrSubdIntersectionVertex(
        factory_.CreatePointOnSurface(face->RetrieveSurface(), KyrSurParam(u, v)));
    face->LinkLower2DimContent(in, 0);
    KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex()->LinkOccurence(in);
    made_.push_back(in);
    on->SetInterLink(in);
    in->SetInterLink(on);
    return on;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrSubdIntersectionVertex*> made_;
};

}  // namespace

TEST_F(KyrSubdIVCouplingCommonSurfaceTest, OnVertices_CoupledExactlyOnOneModelVertex) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdBoundingFace* bottom = cube.faces[0]->GetSubdFace();  // z = 0
  ASSERT_NE(bottom, nullptr);
  KyrSubdBoundingVertex* origin = UseOn(bottom, KyrMathPoint(0, 0, 0));
  KyrSubdBoundingVertex* corner = UseOn(bottom, KyrMathPoint(1, 0, 0));
  ASSERT_NE(origin, nullptr);
  ASSERT_NE(corner, nullptr);
  struct Row {
    const char* name;
    KyrSubdBoundingVertex* second;  // where b stands; a stands at the origin
    int answer;
  };
  const Row rows[] = {{"both at the origin", origin, 1}, {"at two corners", corner, -1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* a = OnVertex(origin, bottom, 0.2, 0.2);
    KyrSubdIntersectionVertex* b = OnVertex(row.second, bottom, 0.6, 0.2);
    ASSERT_NE(a->GetVqVertex(), b->GetVqVertex());
    int answer = 0;
    KyrSubdEdgeCurveComputation* record = nullptr;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = KyrSubdOperationUnion;
      parameters->_CurrentShell = cube.shells[0];
      answer = KyrSubdIntersectionVertex::AreCompatibleForCoupling(a, b, origin->GetEdge(),
                                                                  corner->GetEdge(), record);
    });
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(record, nullptr);
  }
}
