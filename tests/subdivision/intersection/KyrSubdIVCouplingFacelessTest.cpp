// The coupling criterion of two vertices on two uses of one model edge when only one of them
// cuts a face: a point solution whose partner across the intersection is gone (the two pieces of
// a line touching a circle, both dropped) still stands for the cut of the edge where the other
// vertex stands.

#include <gtest/gtest.h>

#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdReportIntError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdIVCouplingFacelessTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetUpEdge();
    other_ = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
  }
  void TearDown() override {
    for (KyrSubdIntersectionVertex* v : made_) v->SetInterLink(nullptr);
    // The vertices on the second edge leave it before it goes (its isolation would free them).
    for (KyrSubdIntersectionVertex* v : made_)
      if (v->GetContainer() == other_) v->RemoveFromContainer();
    other_->IsolateAndDelete();
    TearDownEdge();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A vertex inside `edge` at `t`, held by a model vertex of its own.
  KyrSubdIntersectionVertex* On(KyrSubdEdgeCurve* edge, double t) {
    KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(Point(t), pline_, 7);
    v->LinkOnEdgeByKind(edge);
    ModelVertex()->LinkOccurence(v);
    Keep(v);
    return v;
  }
  // A vertex inside `face` at the point of the line at `t`, held by a model vertex of its own.
  KyrSubdIntersectionVertex* InFace(KyrSubdFaceSurface& face, double t) {
    KyrPointOnSurface* point = factory_.CreatePointOnSurface(plane_, KyrSurParam(10.0 * t, 0));
    auto* v = new KyrSubdIntersectionVertex(point);
    face.LinkLower2DimContent(v, 0);
    ModelVertex()->LinkOccurence(v);
    Keep(v);
    return v;
  }

  KyrSubdEdgeCurve* other_ = nullptr;
};

}  // namespace

// The vertex that cuts a face is linked across the intersection to a vertex of that face; the
// other has no partner, no record on a face and a model vertex of its own. At one point they
// couple, in either order; apart by more than the resolution they do not; two vertices that
// both cut no face stay apart in a boolean (the wires' rule).
TEST_F(KyrSubdIVCouplingFacelessTest, OnePointTwoUses_CoupleWhenOnlyOneCutsAFace) {
  const double r = GetFactoryResolution();
  KyrVqShell* shell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  KyrSubdFaceSurface face;
  KyrSubdIntersectionVertex* cutting = On(edge_, 0.3);
  KyrSubdIntersectionVertex* partner = InFace(face, 0.3);
  cutting->SetInterLink(partner);
  partner->SetInterLink(cutting);
  struct Row {
    const char* name;
    double apart;  // in units of the resolution, along the line
    bool partnered;
    int coupled;
  };
  const Row rows[] = {
      {"one point", 0.0, true, 1},
      {"within the resolution", 0.5, true, 1},
      {"beyond the resolution", 2.0, true, -1},
      {"neither cuts a face", 0.0, false, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* faceless = On(other_, 0.3 + row.apart * r / 10.0);
    if (!row.partnered) cutting->SetInterLink(nullptr);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      parameters->_OperationType = KyrSubdOperationUnion;
      parameters->_CurrentShell = shell;
      for (const bool cuttingFirst : {true, false}) {
        SCOPED_TRACE(cuttingFirst ? "the cutting vertex first" : "the faceless vertex first");
        KyrSubdEdgeCurveComputation* record = nullptr;
        KyrSubdIntersectionVertex* a = cuttingFirst ? cutting : faceless;
        KyrSubdIntersectionVertex* b = cuttingFirst ? faceless : cutting;
        KyrSubdEdgeCurve* e = cuttingFirst ? edge_ : other_;
        KyrSubdEdgeCurve* f = cuttingFirst ? other_ : edge_;
        EXPECT_EQ(KyrSubdIntersectionVertex::AreCompatibleForCoupling(a, b, e, f, record),
                  row.coupled);
        EXPECT_EQ(record, nullptr);
      }
    });
    cutting->SetInterLink(partner);
  }
  partner->RemoveFromContainer();
}

// Two vertices that cut no face and have no companion vertex (no partner across the
// intersection, no cutting vertex, no cutting face of their model vertices) stay apart in every
// operation, the compatible ones included, without the report test being asked: on edges
// neither lies on, that test would raise its report error. (Reporting such a pair onto each
// other's edges stops the compatible fusion of two cubes with the impossible report 4506.)
TEST_F(KyrSubdIVCouplingFacelessTest, NeitherCutsAFaceWithoutCompanions_StayApartUnreported) {
  KyrVqShell* shell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  KyrSubdIntersectionVertex* first = On(edge_, 0.3);
  KyrSubdIntersectionVertex* second = On(other_, 0.3);
  KyrSubdEdgeCurve* away1 = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
  KyrSubdEdgeCurve* away2 = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
  struct Row {
    const char* name;
    KyrSubdOperation kind;
    bool ownEdges;  // the pair of edges is the vertices' own
  };
  const Row rows[] = {
      {"a boolean", KyrSubdOperationUnion, true},
      {"compatible, their own edges", KyrSubdOperationCompatible, true},
      {"compatible, edges they do not lie on", KyrSubdOperationCompatible, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      parameters->_OperationType = row.kind;
      parameters->_CurrentShell = shell;
      KyrSubdEdgeCurveComputation* record = nullptr;
      KyrSubdEdgeCurve* e = row.ownEdges ? edge_ : away1;
      KyrSubdEdgeCurve* f = row.ownEdges ? other_ : away2;
      int answer = 0;
      bool reportError = false;
      try {
        answer = KyrSubdIntersectionVertex::AreCompatibleForCoupling(first, second, e, f, record);
      } catch (KyrSubdReportIntError& error) {
        reportError = true;
        error.Flush();
      }
      EXPECT_FALSE(reportError) << "the report test was asked";
      EXPECT_EQ(answer, -1);
      EXPECT_EQ(record, nullptr);
      EXPECT_EQ(edge_->GetLowerDimContentsCount(), 1) << "nothing was reported onto the edge";
      EXPECT_EQ(other_->GetLowerDimContentsCount(), 1);
    });
  }
  away1->IsolateAndDelete();
  away2->IsolateAndDelete();
}
