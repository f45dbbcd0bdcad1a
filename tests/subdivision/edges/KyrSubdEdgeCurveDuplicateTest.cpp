// The duplication of an edge curve that may not be modified: the new modifiable edge curve takes
// the source's twin data, its place in the scar of its skin, its place in the session's list of
// edges and the adjacency records that tie it to the edge curves facing it across shells.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqduplicateManager.h"

namespace {

class KyrSubdEdgeCurveDuplicateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  // A new cube, and the edge curves the tests use on it.
  void Fresh() {
    cube_ = brep_.MakeClosedCube();
    shell_ = cube_.shells[0];
    other_ = brep_.Body()->CreateShellInContainer(3);
    // The two edge curves of one model edge of the cube: the first faces z = 0.
    std::map<KyrVqCell*, std::vector<KyrSubdEdgeCurve*>> curvesOfEdge;
    for (KyrVqFace* face : cube_.faces)
      for (KyrSubdEdgeCurve* curve : CurvesOf(face)) curvesOfEdge[curve->GetClass()].push_back(curve);
    KyrSubdEdgeCurve* first = CurvesOf(cube_.faces[0])[0];
    const std::vector<KyrSubdEdgeCurve*>& pair = curvesOfEdge[first->GetClass()];
    ASSERT_EQ(pair.size(), 2u);
    source_ = first;
    facing_ = pair[0] == first ? pair[1] : pair[0];
    bystander_ = CurvesOf(cube_.faces[0])[1];
  }
  void TearDown() override {
    for (KyrVqShell* shell : {shell_, other_})
      if (shell && shell->GetAdjacentLinks()) KyrVqShellRemoveAdjacentLinks(shell);
  }

  static std::vector<KyrSubdEdgeCurve*> CurvesOf(KyrVqFace* face) {
    std::vector<KyrSubdEdgeCurve*> curves;
    for (int i = 1; i <= face->GetNbDomains(); ++i) {
      KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(face->GetDomain(i));
      KyrVqEdgeDomain* loop = domain ? domain->CastToEdgeDomain() : nullptr;
      if (!loop) continue;
      KyrSubdBoundingEdge* first = loop->GetFirstEdge();
      for (KyrSubdBoundingEdge* edge = first; edge;) {
        if (KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve()) curves.push_back(curve);
        edge = loop->GetNextEdgeInDomain(edge);
        if (edge == first) break;
      }
    }
    return curves;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqShell* shell_ = nullptr;
  KyrVqShell* other_ = nullptr;
  KyrSubdEdgeCurve* source_ = nullptr;
  KyrSubdEdgeCurve* facing_ = nullptr;
  KyrSubdEdgeCurve* bystander_ = nullptr;
};

// The source stands second in its skin's scar and in the session's edges, faces the other use
// of its model edge across two shells, and a bar pair of a decomposition graph runs along it.
// The copy takes over every one of those places, in the same position, while the source keeps
// none; a kept (modifiable) edge curve is its own
// duplicate and keeps them all.
TEST_F(KyrSubdEdgeCurveDuplicateTest, NewEdgeCurve_TakesTheSourcesScarPlaceAndAdjacency) {
  struct Row {
    const char* name;
    KyrSubdBoolean modifiable;
  };
  const Row rows[] = {
      {"a frozen edge curve is replaced", KyrSubdBooleanFalse},
      {"a modifiable edge curve is kept", KyrSubdBooleanTrue},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Fresh();
    source_->SetIsModifiable(row.modifiable);
    source_->BecomeTwin(1);
    bystander_->BecomeTwin(1);
    KyrSubdTwinEdgeData* data = source_->GetTwinData();
    ASSERT_NE(data, nullptr);
    auto* skin = new KyrSubdIntersectionSkin();
    skin->SetScarEdgeCurve(bystander_, 1);
    skin->SetScarEdgeCurve(source_, 1);
    ASSERT_EQ(source_->GetScarCount(), 1);
    ASSERT_EQ(KyrSubdEdgeCheckAdjacency(source_, facing_, shell_), 0);
    ASSERT_EQ(KyrSubdEdgeCheckAdjacency(facing_, source_, other_), 0);
    // The model edge records a bar of a decomposition graph along the source; its opposite
    // runs along it too.
    auto* bar = new KyrSubdBar();
    auto* opposite = new KyrSubdBar();
    bar->SetEdge(source_, 1);
    bar->LinkOpposite(opposite);
    bar->CopyEdgesToOpposite();

    KyrSubdGarbageCollector garbage;
    KyrSubdEdgeCurve* copy = nullptr;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_GarbageCollector = &garbage;
      KyrSubdArrayEdgeP edges(4);
      edges.Add(bystander_);
      edges.Add(source_);
      parameters->_Edges = &edges;
      KyrVqduplicateManager manager(brep_.Body(), nullptr, -1, source_, 1, 0);
      KyrSubdOccurence* made = source_->duplicate(brep_.Body(), nullptr, &manager);
      copy = made ? made->CastToEdgeCurve() : nullptr;
      EXPECT_EQ(edges[1], copy);
      EXPECT_EQ(edges[0], bystander_);
      parameters->_Edges = nullptr;
      parameters->_GarbageCollector = nullptr;
    });
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_NE(copy, nullptr);
    const bool replaced = row.modifiable == KyrSubdBooleanFalse;
    EXPECT_EQ(copy != source_, replaced);
    EXPECT_EQ(copy->IsModifiable(), KyrSubdBooleanTrue);

    EXPECT_EQ(copy->GetTwinData(), data);
    EXPECT_EQ(skin->GetScar().GetCount(), 2);
    EXPECT_EQ(skin->GetScar()[0], bystander_);
    EXPECT_EQ(skin->GetScar()[1], copy);
    EXPECT_EQ(copy->GetScarCount(), 1);
    EXPECT_EQ(KyrSubdEdgeGetAdjacentEdge(facing_, shell_, 0), copy);
    EXPECT_EQ(KyrSubdEdgeGetAdjacentEdge(facing_, other_, 0), copy);
    EXPECT_EQ(KyrSubdEdgeGetAdjacentEdge(copy, other_, 0), facing_);
    if (replaced) {
      EXPECT_EQ(source_->GetTwinData(), nullptr);
      EXPECT_EQ(source_->GetScarCount(), 0);
      EXPECT_EQ(source_->GetAdjacentLinks(), nullptr);
    }
    EXPECT_EQ(bar->GetEdge(0), copy);
    EXPECT_EQ(opposite->GetEdge(0), copy);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

    copy->GetVqEdge()->UnlinkGraphObject(bar);
    delete opposite;
    delete bar;
    skin->TakeOffScars();
    KyrVqShellRemoveAdjacentLinks(shell_);
    KyrVqShellRemoveAdjacentLinks(other_);
    garbage.Flush();
    delete skin;
  }
}

// A transfer onto an edge curve that already has records, or from a dead one, is refused and
// moves nothing.
TEST_F(KyrSubdEdgeCurveDuplicateTest, TransferAdjacentLinks_RefusedOntoACurveWithRecords) {
  Fresh();
  ASSERT_EQ(KyrSubdEdgeCheckAdjacency(source_, facing_, shell_), 0);
  KyrSubdEdgeCurveTransferAdjacentLinks(source_, facing_);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(KyrSubdEdgeGetAdjacentEdge(source_, shell_, 0), facing_);
  EXPECT_EQ(KyrSubdEdgeGetAdjacentEdge(facing_, shell_, 0), source_);
  KyrSubdEdgeCurveTransferAdjacentLinks(nullptr, bystander_);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_EQ(bystander_->GetAdjacentLinks(), nullptr);
}

}  // namespace
