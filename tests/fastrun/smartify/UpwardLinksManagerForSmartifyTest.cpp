#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "HashTableAssocUpwardLinks.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "UpwardLinksManagerForSmartify.h"

namespace {

struct Visit {
  KyrVqTopology* linked;
  KyrOrxObject* value;
};

void Record(void* context, KyrVqVertex*, void*, void*, KyrVqTopology* linked, KyrOrxObject* value,
            void*) {
  static_cast<std::vector<Visit>*>(context)->push_back({linked, value});
}

TEST(UpwardLinksManagerForSmartify, VisitGivesTheEndPointOfEachEdgeAtTheVertex) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeWire();
  KyrVqEdge* first = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* second = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrVqVertex* vertex = brep.Vertex(KyrMathPoint(1, 0, 0));
  auto* itf = static_cast<KyrTopology*>(vertex->GetInterface());
  int a = 0, b = 0;
  ASSERT_NE(first->GetEndPointOnEdgeCurve(), nullptr);
  ASSERT_NE(first->GetEndPointOnEdgeCurve(), second->GetStartPointOnEdgeCurve());

  // The model's own links, then the same links gathered in a table.
  HashTableAssocUpwardLinks table;
  table.AddLinksBelow(brep.BodyItf(), 100, 0);
  UpwardLinksManagerForSmartify model(brep.Body(), nullptr);
  UpwardLinksManagerForSmartify gathered(nullptr, &table);
  for (UpwardLinksManagerForSmartify* manager : {&model, &gathered}) {
    std::vector<Visit> visits;
    manager->VisitUpwardLinksOfVertex(itf, &a, &b, Record, &visits, nullptr);
    ASSERT_EQ(visits.size(), 2u);
    for (const Visit& visit : visits) {
      if (visit.linked == first) {
        EXPECT_EQ(visit.value, static_cast<KyrOrxObject*>(first->GetEndPointOnEdgeCurve()));
      } else {
        EXPECT_EQ(visit.linked, second);
        EXPECT_EQ(visit.value, static_cast<KyrOrxObject*>(second->GetStartPointOnEdgeCurve()));
      }
    }
    // Without a or b nothing is visited.
    visits.clear();
    manager->VisitUpwardLinksOfVertex(itf, nullptr, &b, Record, &visits, nullptr);
    EXPECT_TRUE(visits.empty());
  }
}

TEST(UpwardLinksManagerForSmartify, ReachabilityGoesUpToFacesAndIsRemembered) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrVqFace* bottom = brep.Faces()[0];  // z = 0
  KyrVqFace* top = brep.Faces()[1];     // z = 1
  auto* below = static_cast<KyrTopology*>(brep.Vertex(KyrMathPoint(0, 0, 0))->GetInterface());
  auto* above = static_cast<KyrTopology*>(brep.Vertex(KyrMathPoint(0, 0, 1))->GetInterface());
  UpwardLinksManagerForSmartify manager(brep.Body(), nullptr);

  KyrAdaptiveHashTable reached;
  reached.Insert(bottom->GetInterface());
  EXPECT_EQ(manager.IsLinkedUpTo(below, reached), 1);
  EXPECT_NE(reached.Locate(below), nullptr);
  EXPECT_EQ(manager.IsLinkedUpTo(above, reached), 0);
  // Faces are not searched above.
  EXPECT_EQ(manager.IsLinkedUpTo(static_cast<KyrTopology*>(top->GetInterface()), reached), 0);
}

TEST(UpwardLinksManagerForSmartifyList, GrowsFillsAndEmpties) {
  UpwardLinksManagerForSmartifyList list(3);
  EXPECT_EQ(list.GetCapacity(), 10);
  for (int i = 0; i < 11; ++i) list.Append(nullptr);
  EXPECT_EQ(list.Size(), 11);
  EXPECT_EQ(list.GetCapacity(), 20);
  list.DeleteAll();
  EXPECT_EQ(list.Size(), 0);
  EXPECT_EQ(list.GetCapacity(), 10);

  KyrGeoFactory factory;
  KyrTestBrep one(factory), two(factory), three(factory);
  KyrListPtrKyrBody bodies;
  for (KyrTestBrep* brep : {&one, &two, &three}) bodies.Append(brep->BodyItf());
  list.Fill(&bodies, nullptr);
  ASSERT_EQ(list.Size(), 3);
  EXPECT_EQ(list[2]->GetBody(), two.Body());
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(list[i]->GetTable(), nullptr);
  list.DeleteAll();

  UpwardLinksManagerForSmartifyList big(40);
  EXPECT_EQ(big.GetCapacity(), 40);
}

TEST(UpwardLinksManagerForSmartifyListDeathTest, ReadingOutsideIsFatal) {
  UpwardLinksManagerForSmartifyList list;
  list.Append(nullptr);
  EXPECT_DEATH(list[2], "AssertionFailed:iPos > 0 && iPos <= _Size");
}

// ---- Upward links gathered in a table, against the model's own links -----------------------

// The unit cube's eight corners and twelve edges, and its links both as the model computes
// them and as a downward scan of the body gathers them in a table.
class UpwardLinksManagerForSmartifyTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solid_ = brep_.MakeClosedCube();
    table_.AddLinksBelow(brep_.BodyItf(), 100, 1);
    for (int x = 0; x < 2; ++x)
      for (int y = 0; y < 2; ++y)
        for (int z = 0; z < 2; ++z) corners_.push_back(KyrMathPoint(x, y, z));
    for (const KyrMathPoint& from : corners_)
      for (const KyrMathPoint& to : corners_) {
        const int differ =
            (from.GetX() != to.GetX()) + (from.GetY() != to.GetY()) + (from.GetZ() != to.GetZ());
        if (differ == 1 && from.GetX() <= to.GetX() && from.GetY() <= to.GetY() &&
            from.GetZ() <= to.GetZ())
          edges_.push_back({from, to});
      }
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  static std::vector<Visit> VisitsOf(UpwardLinksManagerForSmartify& manager, KyrVqVertex* vertex) {
    int a = 0, b = 0;
    std::vector<Visit> visits;
    manager.VisitUpwardLinksOfVertex(KyrTestModel::Itf(vertex), &a, &b, Record, &visits, nullptr);
    return visits;
  }
  static std::vector<std::pair<void*, void*>> Sorted(const std::vector<Visit>& visits) {
    std::vector<std::pair<void*, void*>> pairs;
    for (const Visit& visit : visits) pairs.push_back({visit.linked, visit.value});
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  HashTableAssocUpwardLinks table_;
  std::vector<KyrMathPoint> corners_;
  std::vector<std::pair<KyrMathPoint, KyrMathPoint>> edges_;
};

// The scan records, with each link of a vertex to its edge, the edge's point at that end; the
// table's visit then hands over the same values as the model's, corner by corner.
TEST_F(UpwardLinksManagerForSmartifyTableTest, ScannedTable_VisitsTheEdgesPointsAsTheModelDoes) {
  UpwardLinksManagerForSmartify model(brep_.Body(), nullptr);
  UpwardLinksManagerForSmartify gathered(nullptr, &table_);
  for (const KyrMathPoint& corner : corners_) {
    SCOPED_TRACE(::testing::Message() << corner.GetX() << corner.GetY() << corner.GetZ());
    KyrVqVertex* vertex = brep_.Vertex(corner);
    const auto* links = table_.GetLinks(vertex);
    ASSERT_NE(links, nullptr);
    ASSERT_EQ(links->size(), 3u);
    for (const HashTableAssocUpwardLinks::Link& link : *links) {
      auto* edge = dynamic_cast<KyrVqEdge*>(link.upper);
      ASSERT_NE(edge, nullptr);
      KyrOrxObject* point =
          link.code == 1 ? edge->GetStartPointOnEdgeCurve() : edge->GetEndPointOnEdgeCurve();
      ASSERT_NE(point, nullptr);
      EXPECT_EQ(link.other, point);
    }
    const std::vector<Visit> fromModel = VisitsOf(model, vertex);
    EXPECT_EQ(fromModel.size(), 3u);
    EXPECT_EQ(Sorted(VisitsOf(gathered, vertex)), Sorted(fromModel));
  }
}

// The table's visit hands over each link's value as stored, whatever the link's edge would
// give at the vertex, in the order the links were added.
TEST_F(UpwardLinksManagerForSmartifyTableTest, HandFilledTable_VisitPassesTheStoredValues) {
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqEdge* alongX = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* alongY = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  ASSERT_NE(alongX, nullptr);
  ASSERT_NE(alongY, nullptr);
  HashTableAssocUpwardLinks hand;
  hand.AddLink(vertex, alongX, 1, alongY->GetEndPointOnEdgeCurve());
  hand.AddLink(vertex, alongY, -1, nullptr);
  UpwardLinksManagerForSmartify manager(nullptr, &hand);
  const std::vector<Visit> visits = VisitsOf(manager, vertex);
  ASSERT_EQ(visits.size(), 2u);
  EXPECT_EQ(visits[0].linked, alongX);
  EXPECT_EQ(visits[0].value, static_cast<KyrOrxObject*>(alongY->GetEndPointOnEdgeCurve()));
  EXPECT_EQ(visits[1].linked, alongY);
  EXPECT_EQ(visits[1].value, nullptr);
}

// An edge's search goes through its engine uses; a null entry among them is the engine's
// internal error, not a use skipped.
TEST_F(UpwardLinksManagerForSmartifyTableTest, NullEngineUseOfAnEdge_IsAnEngineError) {
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_NE(edge, nullptr);
  KyrSubdArrayMemEdgeP& uses = edge->GetOccurences();
  ASSERT_GE(uses.GetCount(), 2);
  std::vector<KyrSubdEdge*> kept;
  for (int i = 0; i < uses.GetCount(); ++i) kept.push_back(uses[i]);
  uses.RemoveAllFrom(0);
  uses.Add(nullptr);
  for (KyrSubdEdge* use : kept) uses.Add(use);

  UpwardLinksManagerForSmartify model(brep_.Body(), nullptr);
  KyrAdaptiveHashTable reached;
  reached.Insert(solid_.faces[0]->GetInterface());
  const unsigned code =
      KyrTestModel::SubdCodeOf([&] { model.IsLinkedUpTo(KyrTestModel::Itf(edge), reached); });
  uses.RemoveAllFrom(0);
  for (KyrSubdEdge* use : kept) uses.Add(use);
  EXPECT_EQ(code, 0x2000du);
  EXPECT_EQ(model.IsLinkedUpTo(KyrTestModel::Itf(edge), reached), 1);
}

// A reached set of some of the cube's faces (z = 0, z = 1, y = 0, y = 1, x = 0, x = 1 in the
// fixture's order).
struct ReachRow {
  const char* name;
  std::vector<int> faces;
};

void PrintTo(const ReachRow& row, std::ostream* os) { *os << row.name; }

class UpwardLinksManagerForSmartifyReachTest : public UpwardLinksManagerForSmartifyTableTest,
                                               public ::testing::WithParamInterface<ReachRow> {
 protected:
  // Whether the segment from `from` to `to` lies on one of the row's faces: face k is the plane
  // where coordinate 2 - k / 2 (z, y, x) equals k % 2.
  bool OnReachedFace(const KyrMathPoint& from, const KyrMathPoint& to) const {
    for (int k : GetParam().faces) {
      const int axis = 2 - k / 2;
      const double value = k % 2;
      const std::array<double, 3> a{from.GetX(), from.GetY(), from.GetZ()};
      const std::array<double, 3> b{to.GetX(), to.GetY(), to.GetZ()};
      if (a[axis] == value && b[axis] == value) return true;
    }
    return false;
  }
  void Reach(KyrAdaptiveHashTable& reached) const {
    for (int k : GetParam().faces) reached.Insert(solid_.faces[k]->GetInterface());
  }
};

// Each corner and each edge leads up to the set exactly when it lies on one of its faces, in the
// model's links and in the scanned table alike; a topology found so joins the set as its
// public interface.
TEST_P(UpwardLinksManagerForSmartifyReachTest, CornersAndEdges_ReachTheFacesTheyLieOn) {
  UpwardLinksManagerForSmartify model(brep_.Body(), nullptr);
  UpwardLinksManagerForSmartify gathered(nullptr, &table_);
  for (UpwardLinksManagerForSmartify* manager : {&model, &gathered}) {
    SCOPED_TRACE(manager == &model ? "model links" : "table links");
    for (const KyrMathPoint& corner : corners_) {
      KyrAdaptiveHashTable reached;
      Reach(reached);
      KyrTopology* itf = KyrTestModel::Itf(brep_.Vertex(corner));
      const int expected = OnReachedFace(corner, corner) ? 1 : 0;
      EXPECT_EQ(manager->IsLinkedUpTo(itf, reached), expected)
          << corner.GetX() << corner.GetY() << corner.GetZ();
      EXPECT_EQ(reached.Locate(itf) != nullptr, expected == 1);
    }
    for (const auto& [from, to] : edges_) {
      KyrAdaptiveHashTable reached;
      Reach(reached);
      KyrTopology* itf = KyrTestModel::Itf(brep_.Edge(from, to));
      EXPECT_EQ(manager->IsLinkedUpTo(itf, reached), OnReachedFace(from, to) ? 1 : 0)
          << from.GetX() << from.GetY() << from.GetZ() << "-" << to.GetX() << to.GetY()
          << to.GetZ();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    CubeFaces, UpwardLinksManagerForSmartifyReachTest,
    ::testing::Values(ReachRow{"Bottom", {0}}, ReachRow{"BottomAndTop", {0, 1}},
                      ReachRow{"ThreeAtTheFarCorner", {1, 3, 5}}, ReachRow{"None", {}},
                      ReachRow{"All", {0, 1, 2, 3, 4, 5}}),
    [](const ::testing::TestParamInfo<ReachRow>& info) { return std::string(info.param.name); });

// A table link whose upper object is no topology is the fatal error of the visit.
TEST(UpwardLinksManagerForSmartifyTableDeathTest, UpperThatIsNoTopology_IsFatal) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeWire();
  KyrVqVertex* vertex = brep.Vertex(KyrMathPoint(1, 0, 0));
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  HashTableAssocUpwardLinks hand;
  hand.AddLink(vertex, edge->GetEndPointOnEdgeCurve(), 1, nullptr);
  UpwardLinksManagerForSmartify manager(nullptr, &hand);
  int a = 0, b = 0;
  std::vector<Visit> visits;
  EXPECT_DEATH(
      manager.VisitUpwardLinksOfVertex(KyrTestModel::Itf(vertex), &a, &b, Record, &visits, nullptr),
      "AssertionFailed:VqEdgeOrVertexInFace");
}

}  // namespace
