// Whether an intersection edge must be positioned again, read from the intersection vertices
// met at its ends and at the matching ends of its linked edge.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestOwedMembers.h"

namespace {

using KyrSubdIntersectionTest::OwedMemberOf;

// Which ends hold an intersection vertex: S and E on the edge, SA and SB on the linked edge at
// the places of the edge's start and end; 0 none, otherwise the cutting kind of the vertex.
struct NeedRow {
  std::string name;
  int status;  // the edge's topology status
  int s, e, sa, sb;
  KyrSubdBoolean answer;
  const char* owed;   // the member the answer stops at, "" when none
  unsigned code = 0;  // the engine error the answer is refused with, 0 for none
};
void PrintTo(const NeedRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdIENeedPosition : public ::testing::TestWithParam<NeedRow> {
 protected:
  void TearDown() override {
    for (KyrSubdBoundingVertex* end : ends_)
      if (end->GetTwinData()) end->GetTwinData()->SetInter(nullptr);
    for (KyrSubdIntersectionVertex* vertex : made_) {
      KyrSubdOccurence* collected = vertex;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    }
    edge_->SetInter(nullptr);
    linked_->SetInter(nullptr);
    for (KyrSubdIntersectionEdge* e : {edge_, linked_}) {
      e->Isolate();
      KyrSubdOccurence* collected = e;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    }
  }
  // Puts an intersection vertex of cutting kind `kind` in the twin data of `end` (none for 0).
  void Meet(KyrSubdBoundingVertex* end, int kind) {
    if (kind == 0) return;
    auto* vertex = new KyrSubdIntersectionVertex();
    vertex->SetCuttingKind(kind);
    made_.push_back(vertex);
    end->CreateTwinData();
    end->GetTwinData()->SetInter(vertex);
  }

  KyrSubdIntersectionEdge* edge_ = nullptr;
  KyrSubdIntersectionEdge* linked_ = nullptr;
  std::vector<KyrSubdBoundingVertex*> ends_;
  std::vector<KyrSubdIntersectionVertex*> made_;
};

TEST_P(KyrSubdIENeedPosition, ReadsTheVerticesMetAtBothEdges) {
  const NeedRow& row = GetParam();
  ForgetOwedMembersMet();
  edge_ = new KyrSubdIntersectionEdge();
  linked_ = new KyrSubdIntersectionEdge();
  for (KyrSubdIntersectionEdge* e : {edge_, linked_}) {
    e->LinkStart(new KyrSubdBoundingVertex());
    e->LinkEnd(new KyrSubdBoundingVertex());
    ends_.push_back(e->GetStart());
    ends_.push_back(e->GetEnd());
  }
  // The linked edge runs against the edge: its end stands at the edge's start.
  edge_->SetOriVsClass(KyrSubdBooleanTrue);
  linked_->SetOriVsClass(KyrSubdBooleanFalse);
  edge_->SetInter(linked_);
  linked_->SetInter(edge_);
  edge_->SetTopoStatus(row.status);
  Meet(edge_->GetStart(), row.s);
  Meet(edge_->GetEnd(), row.e);
  Meet(linked_->GetEnd(), row.sa);
  Meet(linked_->GetStart(), row.sb);

  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  if (row.code) {
    EXPECT_EQ(KyrSubdIntersectionTest::SubdCodeOf([&] { edge_->NeedToBePositionned(); }), row.code);
    EXPECT_TRUE(NoOwedMemberMet());
    return;
  }
  const std::string stop = OwedMemberOf([&] { answer = edge_->NeedToBePositionned(); });
  EXPECT_EQ(stop, row.owed);
  if (!*row.owed) {
    EXPECT_EQ(answer, row.answer);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, KyrSubdIENeedPosition,
    ::testing::Values(
        NeedRow{"Redressed", 1, 7, 7, 0, 0, KyrSubdBooleanFalse, ""},
        NeedRow{"StatusUnset", 2, 7, 7, 0, 0, KyrSubdBooleanFalse, ""},
        NeedRow{"NothingMet", -1, 0, 0, 0, 0, KyrSubdBooleanFalse, ""},
        NeedRow{"BothEndsAloneOnTheEdge", -1, 7, 7, 0, 0, KyrSubdBooleanTrue, ""},
        NeedRow{"BothEndsOnBothEdges", -1, 7, 7, 7, 7, KyrSubdBooleanFalse, ""},
        NeedRow{"BothEndsOneMissingOnTheLinkedEdge", -1, 7, 7, 7, 0, KyrSubdBooleanTrue, ""},
        NeedRow{"EndOnlyWithTheLinkedEnd", -1, 0, 7, 0, 7, KyrSubdBooleanFalse, ""},
        NeedRow{"EndOnlyAlone", -1, 0, 7, 0, 0, KyrSubdBooleanTrue, ""},
        NeedRow{"EndOnlyLinkedStartInside", -1, 0, 7, 7, 0, KyrSubdBooleanTrue, ""},
        // The tangency at the linked start asks the edge that holds its vertex: one that lies
        // nowhere is refused.
        NeedRow{"EndOnlyLinkedStartAtAnExtremityOfNothing", -1, 0, 7, 1, 0, KyrSubdBooleanUnset, "",
                0x2000d},
        // Outside a session the level of the repositioning of relimited edges is not reached.
        NeedRow{"StartOnlyWithTheLinkedStart", -1, 7, 0, 7, 0, KyrSubdBooleanFalse, ""},
        NeedRow{"StartOnlyAlone", -1, 7, 0, 0, 0, KyrSubdBooleanTrue, ""},
        NeedRow{"StartOnlyLinkedEndInside", -1, 7, 0, 0, 7, KyrSubdBooleanTrue, ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
