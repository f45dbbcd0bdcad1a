// The search for potential overlaps that the vertex coupling of a loop runs after the reports of
// its edges: only with a current shell and outside the lay-down, the projections and the
// healing, and, for an edge without report, only when the curves it uses in the shell lie more
// than twice the resolution apart.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// A cutting that lies against the material of its face, which makes a pair holding it one that
// the overlap search examines.
class AgainstMaterialCutting : public KyrSubdIntersectionEdge {
 public:
  KyrSubdBoolean RetrieveOriVsMaterial() override { return KyrSubdBooleanFalse; }
};

class KyrVqLoopCouplingOverlapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override { SetFactory(nullptr); }

  KyrGeoFactory factory_;
};

}  // namespace

// The loop of the closed cube's face z = 0, every model edge but E = (0,0,0)-(1,0,0) reported
// already; E needs no report. The face holds two cuttings flattened onto each other (of two
// model edges, between the cube vertices (0,1,0) and (1,1,0), one against the material), the
// other face of E a third cutting. With E's second edge curve moved onto a line one unit away,
// the search marks the pair and the face; it looks for nothing with the operation codes of the
// lay-down, the projections and the healing, without current shell, or when E's curves meet.
TEST_F(KyrVqLoopCouplingOverlapTest, VerticesCoupling_LooksForOverlapsOnlyWhereThePartAsks) {
  struct Row {
    const char* name;
    KyrSubdOperation operation;
    bool shell;
    bool apart;  // E's curves in the shell lie apart
    bool marked;
  };
  const Row rows[] = {
      {"Union", KyrSubdOperationUnion, true, true, true},
      {"Intersection", KyrSubdOperationIntersection, true, true, true},
      {"Sewing", KyrSubdOperationSewing, true, true, true},
      {"Posage", KyrSubdOperationPosage, true, true, false},
      {"Projection", KyrSubdOperationProjection, true, true, false},
      {"SmartProjection", KyrSubdOperationSmartProjection, true, true, false},
      {"Healing", KyrSubdOperationHealing, true, true, false},
      {"NoCurrentShell", KyrSubdOperationUnion, false, true, false},
      {"CurvesTogether", KyrSubdOperationUnion, true, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    const KyrTestBrep::Solid cube = brep.MakeClosedCube();
    KyrVqLoop* loop = KyrTestBrep::Loops(brep.Faces()[0])[0];
    KyrVqEdge* model = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    ASSERT_EQ(model->GetSubdEdgesCount(), 2);
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* e = first; e;) {
      if (e->GetVqEdge() != model) e->GetVqEdge()->SetReportDone(1);
      e = e->GetNextInEdgeDomain();
      if (e == first) break;
    }
    KyrSubdBoundingEdge* borders[2];
    for (int i = 0; i < 2; ++i)
      borders[i] = static_cast<KyrSubdBoundingEdge*>(model->GetSubdEdges()[i]);
    KyrSubdBoundingFace* faces[2] = {borders[0]->RetrieveFace(), borders[1]->RetrieveFace()};
    ASSERT_NE(faces[0], nullptr);
    ASSERT_NE(faces[1], nullptr);
    KyrCurve* support = borders[1]->GetSupportCurve();
    if (row.apart)
      borders[1]->SetSupportCurve(
          factory_.CreateLine(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1)));

    // a and b in the first face, flattened onto each other; c in the second; each has a twin.
    KyrVqVertex* ends[2] = {brep.Vertex(KyrMathPoint(0, 1, 0)), brep.Vertex(KyrMathPoint(1, 1, 0))};
    AgainstMaterialCutting a;
    KyrSubdIntersectionEdge b, c, twin;
    KyrSubdIntersectionEdge* cuttings[3] = {&a, &b, &c};
    std::vector<KyrSubdBoundingVertex> limits(6);
    KyrVqEdge* classes[3];
    for (int i = 0; i < 3; ++i) {
      KyrSubdIntersectionEdge* cutting = cuttings[i];
      cutting->SetStart(&limits[2 * i]);
      cutting->SetEnd(&limits[2 * i + 1]);
      ends[i == 1 ? 1 : 0]->LinkOccurence(&limits[2 * i]);
      ends[i == 1 ? 0 : 1]->LinkOccurence(&limits[2 * i + 1]);
      classes[i] = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
      classes[i]->LinkOccurence(cutting);
      cutting->SetInter(&twin);
      faces[i < 2 ? 0 : 1]->LinkLowerDimContent(cutting, 0);
    }

    KyrSubdArrayIntersectionVertexP vertices;
    KyrSubdArrayOccurenceP occurrences;
    KyrSubdArrayEdgeP made;
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    EXPECT_EQ(KyrTestModel::CodeOf([&] {
                KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
                  p->SetConfiguration(configuration);
                  p->_CurrentShell = row.shell ? cube.shells[0] : nullptr;
                  p->_OperationType = row.operation;
                  loop->VerticesCoupling(&vertices, &occurrences, &made);
                  p->_CurrentShell = nullptr;
                });
              }),
              0);
    configuration->Release();
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(model->GetReportDone(), -1) << "E needs no report";
    EXPECT_EQ(vertices.GetCount() + occurrences.GetCount() + made.GetCount(), 0);
    const KyrSubdBoolean expected = row.marked ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    EXPECT_EQ(a.GetHomogenize(), expected);
    EXPECT_EQ(b.GetHomogenize(), expected);
    EXPECT_EQ(c.GetHomogenize(), KyrSubdBooleanFalse) << "alone in its face";
    EXPECT_EQ(faces[0]->GetHomogenize(), expected);
    EXPECT_EQ(faces[1]->GetHomogenize(), KyrSubdBooleanFalse);

    for (int i = 0; i < 3; ++i) {
      KyrSubdIntersectionEdge* cutting = cuttings[i];
      faces[i < 2 ? 0 : 1]->UnlinkLowerDimContent(cutting, 0);
      cutting->SetInter(nullptr);
      classes[i]->RemoveOccurence(cutting, 0);
      ends[i == 1 ? 1 : 0]->RemoveOccurence(&limits[2 * i], 0);
      ends[i == 1 ? 0 : 1]->RemoveOccurence(&limits[2 * i + 1], 0);
      cutting->SetStart(nullptr);
      cutting->SetEnd(nullptr);
    }
    faces[0]->SetHomogenizeMark(KyrSubdBooleanFalse);
    borders[1]->SetSupportCurve(support);
  }
}
