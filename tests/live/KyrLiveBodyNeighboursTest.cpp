// The neighbourhoods of a live body over a box: the cells around cells through the body's
// neighbourhood table, the cell manifolds around the cell manifold of a face (through the table
// and through the cells' own neighbour query with the face propagation), and the declarative
// manifolds connected to, or depending on, given ones.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyFixture.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
class KyrLiveBodyNeighboursTest : public kyr_live_test::LiveBodyFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MakeLiveBody());
    for (int i = 0; i < 6; ++i) {
      cms_.push_back(MakeFaceManifold(i));
      datums_.push_back(MakeDatum({cms_.back()}));
    }
    ForgetOwedMembersMet();
  }

  KyrListPtrKyrCell EdgesOf(int face) const {
    KyrListPtrKyrCell edges;
    KyrOrxTopologyImpl::GetImplementVqCell(Face(face))->GetAllCells(edges, 1);
    return edges;
  }
  // The faces of the box sharing an edge with `face`.
  std::set<KyrCell*> AdjacentFaces(int face) const {
    std::set<KyrCell*> adjacent;
    const KyrListPtrKyrCell edges = EdgesOf(face);
    for (int j = 0; j < 6; ++j) {
      if (j == face) continue;
      const KyrListPtrKyrCell other = EdgesOf(j);
      for (int e = 1; e <= edges.Size(); ++e)
        if (other.Locate(edges[e])) adjacent.insert(Face(j));
    }
    return adjacent;
  }
  std::set<KyrCellManifold*> CmsOf(const std::set<KyrCell*>& faces) const {
    std::set<KyrCellManifold*> found;
    for (int i = 0; i < 6; ++i)
      if (faces.count(Face(i))) found.insert(cms_[static_cast<size_t>(i)]);
    return found;
  }
  template <class T>
  static std::set<T*> SetOf(const KyrListPtrOf<T>& list) {
    return std::set<T*>(list.begin(), list.end());
  }

  std::vector<KyrCellManifold*> cms_;
  std::vector<KyrDeclarativeManifold*> datums_;
};

TEST_F(KyrLiveBodyNeighboursTest, QuickFindNeighbours_ByDimension) {
  KyrListPtrKyrCell all;
  for (int i = 0; i < 6; ++i) all.Append(Face(i));
  KyrListPtrKyrCell found;
  ASSERT_EQ(live_->QuickFindNeighbours(all, found, 0), 0);
  EXPECT_EQ(found.Size(), 6) << "each face once";
  EXPECT_EQ(SetOf(found), SetOf(all));

  KyrListPtrKyrCell one;
  one.Append(Face(0));
  one.Append(nullptr);
  ASSERT_EQ(live_->QuickFindNeighbours(one, found, 0), 0);
  std::set<KyrCell*> expected = AdjacentFaces(0);
  expected.insert(Face(0));
  EXPECT_EQ(SetOf(found), expected) << "the faces through the edges, the face itself included";
  EXPECT_EQ(found.Size(), static_cast<int>(expected.size()));

  const KyrListPtrKyrCell edges = EdgesOf(0);
  KyrListPtrKyrCell edge;
  edge.Append(edges[1]);
  ASSERT_EQ(live_->QuickFindNeighbours(edge, found, 2), 0);
  EXPECT_EQ(found.Size(), 2) << "the two faces of an edge of the box";
  EXPECT_TRUE(found.Locate(Face(0)));

  found.Append(Face(1));
  EXPECT_EQ(live_->QuickFindNeighbours(one, found, -1), 0);
  EXPECT_EQ(found.Size(), 0);
}

// Through the table and through the cells' query: the faces around the face of a cell
// manifold, without the input. The face propagation from the input reaches every adjacent
// face, so that it narrows nothing, whether the input faces are counted with the propagated
// ones (an older "FixLiveBodyBug" level) or not.
TEST_F(KyrLiveBodyNeighboursTest, ConnectedCellManifolds_TheFacesAroundAFace) {
  KyrListPtrKyrCellManifold input;
  input.Append(cms_[0]);
  KyrListPtrKyrCellManifold connected;
  ASSERT_EQ(live_->GetConnectedCellManifolds(input, connected, false, nullptr), 0);
  EXPECT_EQ(SetOf(connected), CmsOf(AdjacentFaces(0)));
  EXPECT_FALSE(connected.Locate(cms_[0]));

  KyrSoftwareConfiguration configuration;
  ASSERT_EQ(live_->GetConnectedCellManifolds(input, connected, true, &configuration), 0);
  EXPECT_EQ(SetOf(connected), CmsOf(AdjacentFaces(0)));
  configuration.SetOrxLevel("FixLiveBodyBug", 0);
  ASSERT_EQ(live_->GetConnectedCellManifolds(input, connected, true, &configuration), 0);
  EXPECT_EQ(SetOf(connected), CmsOf(AdjacentFaces(0)));
  ASSERT_EQ(live_->GetConnectedCellManifolds(input, connected, true, nullptr), 0);
  EXPECT_EQ(SetOf(connected), CmsOf(AdjacentFaces(0))) << "with a configuration of its own";
}

TEST_F(KyrLiveBodyNeighboursTest, ConnectedCellManifolds_MixedDimensionsFail) {
  const KyrListPtrKyrCell edges = EdgesOf(2);
  KyrListPtrKyrCell cells;
  cells.Append(edges[1]);
  KyrCellManifold* edgeManifold = live_->CreateCellManifold(cells);
  ASSERT_NE(edgeManifold, nullptr);
  KyrListPtrKyrCellManifold input;
  input.Append(cms_[0]);
  input.Append(edgeManifold);
  KyrListPtrKyrCellManifold connected;
  EXPECT_EQ(live_->GetConnectedCellManifolds(input, connected, false, nullptr), KYR_E_FAIL);
  EXPECT_EQ(connected.Size(), 0);
}

TEST_F(KyrLiveBodyNeighboursTest, ConnectedAndDependentDeclarativeManifolds) {
  KyrListPtrKyrDeclarativeManifold input;
  input.Append(datums_[0]);
  input.Append(nullptr);
  KyrListPtrKyrDeclarativeManifold connected;
  ASSERT_EQ(live_->GetConnectedDeclarativeManifolds(input, connected, false, nullptr), 0);
  std::set<KyrDeclarativeManifold*> expected;
  for (KyrCellManifold* cm : CmsOf(AdjacentFaces(0))) expected.insert(cm->GetDeclarativeManifold());
  EXPECT_EQ(SetOf(connected), expected);
  EXPECT_EQ(connected.Size(), static_cast<int>(expected.size())) << "each owner once";

  KyrListPtrKyrDeclarativeManifold dependent;
  dependent.Append(datums_[1]);
  KyrSoftwareConfiguration configuration;
  EXPECT_EQ(live_->GetDependentDeclarativeManifolds(datums_[0], dependent, &configuration), 1)
      << "datums depend on nothing";
  EXPECT_EQ(dependent.Size(), 0);
}

// Without body there is no table and no cell to compare with.
TEST_F(KyrLiveBodyNeighboursTest, WithoutBody_EveryQueryFails) {
  KyrLiveBodyOrx bare;
  KyrListPtrKyrCell one, found;
  one.Append(Face(0));
  EXPECT_EQ(bare.QuickFindNeighbours(one, found, 0), KYR_E_FAIL);
  KyrListPtrKyrCellManifold input, connected;
  input.Append(cms_[0]);
  EXPECT_EQ(bare.GetConnectedCellManifolds(input, connected, false, nullptr), KYR_E_FAIL);
  KyrListPtrKyrDeclarativeManifold declaratives, around;
  declaratives.Append(datums_[0]);
  EXPECT_EQ(bare.GetConnectedDeclarativeManifolds(declaratives, around, false, nullptr),
            KYR_E_FAIL);
}
}  // namespace
