#include <gtest/gtest.h>

#include <vector>

#include "HashTableAssocUpwardLinks.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTestBrep.h"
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

}  // namespace
