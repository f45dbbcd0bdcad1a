// The edge chains of a polyhedral body: a rectangle face [0, 2] x [0, 1] on a mesh whose bottom
// side is cut at (1, 0, 0) into two edges in line. In C1 the chain runs on along the bottom and
// stops at the corners (tangency breaks); in C2 the edges of this model give no reference
// direction, so the chain stops at once (where an exact body's straight edges run on); in C0 it
// is the whole closed boundary.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint2D.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrPolyhedralSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestCellBuilder.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopEdgePropagation.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {
struct MeshChainRow {
  std::string name;
  int continuity;
  int chainSize;
  // The diagnosis at both ends: 3 a tangency break, 1 closed.
  int diagnosis;
};
void PrintTo(const MeshChainRow& row, std::ostream* os) { *os << row.name; }

class KyrTopEdgePropagationMeshTest : public ::testing::TestWithParam<MeshChainRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_P(KyrTopEdgePropagationMeshTest, BottomInLine_RunsOnInC1Only) {
  const MeshChainRow& row = GetParam();
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory_));
  KyrVqBody* impl = KyrOrxTopologyImpl::GetImplementVqBody(body);
  ASSERT_NE(impl, nullptr);
  const std::vector<KyrMathPoint> points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
  const std::vector<KyrMathPoint2D> params = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}};
  KyrPolyhedralSurface* mesh =
      KyrPolyhedralSurface::Create(&factory_, points, params, {{0, 1, 4}, {1, 3, 4}, {1, 2, 3}});
  ASSERT_NE(mesh, nullptr);
  KyrTestCellBuilder build(factory_, impl);
  std::vector<int> corners;
  for (const KyrMathPoint& p : points) corners.push_back(build.Vertex(p));
  KyrVqFace* face = build.Face(mesh, corners);
  ASSERT_NE(face, nullptr);
  KyrVqShell* shell = impl->CreateShellInContainer(1);
  shell->AddCellImpl(face, 1);
  impl->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  ASSERT_TRUE(KyrTopTools::IsAOrxPolyhedralTopology(body));

  // The edge from (0, 0, 0) to (1, 0, 0).
  KyrListPtrKyrCell edges;
  impl->GetAllCells(edges, 1);
  KyrEdge* start = nullptr;
  for (int i = 1; i <= edges.Size(); ++i) {
    auto* edge = dynamic_cast<KyrEdge*>(edges[i]);
    KyrVertex* a = nullptr;
    KyrVertex* b = nullptr;
    edge->GetVertices(&a, &b);
    const KyrMathPoint pa = a->GetPoint()->GetMathPoint();
    const KyrMathPoint pb = b->GetPoint()->GetMathPoint();
    if (pa.DistanceTo(KyrMathPoint(0, 0, 0)) + pb.DistanceTo(KyrMathPoint(1, 0, 0)) < 1e-12)
      start = edge;
  }
  ASSERT_NE(start, nullptr);
  KyrTopData data(configuration_);
  std::unique_ptr<KyrTopEdgePropagation> op(
      KyrCreateTopEdgePropagation(&factory_, &data, body, start));
  ASSERT_NE(op, nullptr);
  op->SetContinuity(row.continuity);
  EXPECT_EQ(op->Run(), 0);
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetNbDomains(), 1);
  auto* wire = dynamic_cast<KyrWire*>(result->GetDomain(1));
  ASSERT_NE(wire, nullptr);
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqWire(wire)->GetNbCells(), row.chainSize);
  int startDiagnosis = -1;
  int endDiagnosis = -1;
  op->GetDiagnosis(startDiagnosis, endDiagnosis, nullptr, nullptr);
  EXPECT_EQ(startDiagnosis, row.diagnosis);
  EXPECT_EQ(endDiagnosis, row.diagnosis);
}

INSTANTIATE_TEST_SUITE_P(Continuities, KyrTopEdgePropagationMeshTest,
                         ::testing::Values(MeshChainRow{"C1_TwoEdges", 1, 2, 3},
                                           MeshChainRow{"C2_OneEdge", 2, 1, 3},
                                           MeshChainRow{"C0_WholeBoundary", 0, 5, 1}),
                         [](const ::testing::TestParamInfo<MeshChainRow>& info) {
                           return info.param.name;
                         });
}  // namespace
