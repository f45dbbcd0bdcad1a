// What stands in for an intersection vertex on a confused edge when one of its limits goes: a
// bounding link that is no longer needed is dropped both ways, another corner's confused edge is
// answered.

#include <gtest/gtest.h>

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinVertexData.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdIVReplacementTest : public OwedMembersCheck {};

// A confused edge bounded by two limit vertices, without projection result.
struct Zone {
  KyrSubdConfusedEdge* edge = new KyrSubdConfusedEdge;
  KyrSubdConfusionLimitVertex start, end;
  Zone() {
    edge->LinkStart(&start);
    edge->LinkEnd(&end);
  }
  ~Zone() {
    edge->SetStart(nullptr);
    edge->SetEnd(nullptr);
    KyrSubdOccurence* dead = edge;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }
};

TEST_F(KyrSubdIVReplacementTest, Replacement_ByLinkOrByTheOtherCornersEdge) {
  struct Row {
    const char* name;
    bool boundingLink;   // the vertex has a start bounding link whose twin data names it
    bool otherCorner;    // another live corner holds a limit of a second confused edge
    int status;
    bool linkDropped;    // the bounding link is gone on both sides
    bool edgeAnswered;   // the second confused edge comes back
  };
  const Row rows[] = {
      {"nothing else", false, false, 1, false, false},
      {"a bounding link", true, false, 1, true, false},
      {"another corner", false, true, -1, false, true},
      {"another corner keeps the link", true, true, -1, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Zone zone, second;
    KyrSubdIntersectionVertex v;
    v.SetConfusionLimit(0, &zone.start);
    KyrSubdBoundingVertex link;
    if (row.boundingLink) {
      link.CreateTwinData();
      link.GetTwinData()->SetInter(&v);
      v.SetBoundingLink(1, &link);
    }
    if (row.otherCorner) v.SetConfusionLimit(2, &second.end);

    KyrSubdBoundingVertex* bounding = &link;
    KyrSubdVertex* vertex = &link;
    KyrSubdEdge* edge = nullptr;
    int status = 0;
    v.FindReplacementOnConfusedEdge(zone.edge, &zone.start, bounding, vertex, edge, status);
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(bounding, nullptr);  // no projection result
    EXPECT_EQ(vertex, nullptr);
    EXPECT_EQ(edge, row.edgeAnswered ? static_cast<KyrSubdEdge*>(second.edge) : nullptr);
    if (row.boundingLink) {
      EXPECT_EQ(v.GetBoundingLink(1), row.linkDropped ? nullptr : &link);
      EXPECT_EQ(link.GetTwinData()->GetInter(), row.linkDropped ? nullptr : &v);
      link.GetTwinData()->SetInter(nullptr);
      v.ClearBoundingLink(1);
    }
    v.UnlinkConfusionLimit(0);
    if (row.otherCorner) v.UnlinkConfusionLimit(2);
  }
}

TEST_F(KyrSubdIVReplacementTest, MissingConfusedEdgeOrLimit_IsRefused) {
  Zone zone;
  KyrSubdIntersectionVertex v;
  KyrSubdBoundingVertex* bounding = nullptr;
  KyrSubdVertex* vertex = nullptr;
  KyrSubdEdge* edge = nullptr;
  int status = 0;
  EXPECT_EQ(SubdCodeOf([&] {
              v.FindReplacementOnConfusedEdge(nullptr, &zone.start, bounding, vertex, edge, status);
            }),
            kAbort);
  EXPECT_EQ(SubdCodeOf([&] {
              v.FindReplacementOnConfusedEdge(zone.edge, nullptr, bounding, vertex, edge, status);
            }),
            kAbort);
}

}  // namespace
