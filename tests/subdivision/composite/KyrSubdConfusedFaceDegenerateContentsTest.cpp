// The lower-dimension contents of a confused face after its separation: the intersection edges
// left with a multi-confused end are handed together to the face's detection of flattened edges,
// so two of them running between the same two model vertices take on the multi-confusion; an edge
// without such an end, or alone in the list, is left as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdConfusedFaceDegenerateContentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    // Every link between the test's objects goes first, then the objects.
    for (KyrSubdOccurence* occurrence : kept_) {
      occurrence->SetCollectorMark(0);
      if (auto* bounding = dynamic_cast<KyrSubdBoundingVertex*>(occurrence)) {
        bounding->SetEdge(nullptr);
        if (KyrVqCell* cell = bounding->GetClass()) cell->RemoveUpwardLink(occurrence);
        bounding->SetClass(nullptr);
      }
    }
    for (KyrSubdOccurence* occurrence : kept_) {
      if (auto* edge = dynamic_cast<KyrSubdEdge*>(occurrence)) {
        edge->SetStart(nullptr);
        edge->SetEnd(nullptr);
      }
    }
    for (KyrSubdOccurence* occurrence : kept_)
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
  }
  template <class T>
  T* Keep(T* occurrence) {
    kept_.push_back(occurrence);
    return occurrence;
  }
  // An intersection edge from a bounding vertex of `start` to one of `end`.
  KyrSubdIntersectionEdge* Edge(KyrVqVertex* start, KyrVqVertex* end) {
    auto* edge = Keep(new KyrSubdIntersectionEdge());
    edge->SetStart(Keep(new KyrSubdBoundingVertex()));
    edge->SetEnd(Keep(new KyrSubdBoundingVertex()));
    start->LinkOccurence(edge->GetStart());
    end->LinkOccurence(edge->GetEnd());
    edge->GetStart()->SetEdge(edge);
    edge->GetEnd()->SetEdge(edge);
    return edge;
  }
  // Runs `body` in a union session with a garbage collector; answers the owed member met.
  std::string InSession(const std::function<void()>& body) {
    std::string stop;
    KyrSubdGarbageCollector garbage;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = KyrSubdOperationUnion;
      parameters->_GarbageCollector = &garbage;
      stop = KyrSubdTest::NotYetBuiltMember(body);
      parameters->_GarbageCollector = nullptr;
    });
    garbage.Flush();
    return stop;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrSubdOccurence*> kept_;
};

void MarkMultiConfused(KyrSubdBoundingVertex* vertex) {
  if (!vertex->GetTwinData()) vertex->CreateTwinData();
  vertex->SetMultiConfused(KyrSubdBooleanTrue);
}

// Three intersection edges lie in a confused face: A to B, B to A (the two lie on each other)
// and B to C (on neither). The rows say which of their ends are multi-confused; an edge's own
// multi-confusion tells whether the detection took it with its partner.
TEST_F(KyrSubdConfusedFaceDegenerateContentsTest,
       EdgesWithAMultiConfusedEnd_AreDetectedAsFlattenedTogether) {
  struct End {
    int edge, side;  // side 0 the start, 1 the end
  };
  struct Row {
    const char* name;
    std::vector<End> multiConfused;
    KyrSubdBoolean after[3];
  };
  const KyrSubdBoolean T = KyrSubdBooleanTrue, F = KyrSubdBooleanFalse;
  const Row rows[] = {
      {"no end multi-confused", {}, {F, F, F}},
      {"the start of one, the end of the other", {{0, 0}, {1, 1}}, {T, T, F}},
      {"the end of one, the start of the other", {{0, 1}, {1, 0}}, {T, T, F}},
      {"both ends of one of the pair only", {{0, 0}, {0, 1}}, {F, F, F}},
      {"one of the pair and the edge lying elsewhere", {{0, 0}, {2, 0}}, {F, F, F}},
      {"every end", {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}, {T, T, F}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqVertex* a = brep_.Vertex(KyrMathPoint(0, 0, 0));
    KyrVqVertex* b = brep_.Vertex(KyrMathPoint(1, 0, 0));
    KyrVqVertex* c = brep_.Vertex(KyrMathPoint(1, 1, 0));
    KyrSubdIntersectionEdge* edges[] = {Edge(a, b), Edge(b, a), Edge(b, c)};
    auto* face = Keep(new KyrSubdConfusedFace(nullptr));
    KyrSubdBoolean after[3] = {KyrSubdBooleanUnset, KyrSubdBooleanUnset, KyrSubdBooleanUnset};
    int left = -1;
    const std::string stop = InSession([&] {
      for (KyrSubdIntersectionEdge* edge : edges) {
        edge->SetMultiConfused(KyrSubdBooleanFalse);
        face->LinkLowerDimContent(edge, 0);
      }
      for (const End& end : row.multiConfused)
        MarkMultiConfused(end.side == 0 ? edges[end.edge]->GetStart() : edges[end.edge]->GetEnd());
      face->EliminateDegeneratedIntersectionEdges();
      left = face->GetLowerDimContentsCount();
      for (int i = 0; i < 3; ++i) after[i] = edges[i]->GetMultiConfused();
      for (KyrSubdIntersectionEdge* edge : edges) face->UnlinkLowerDimContent(edge, 0);
    });
    ASSERT_EQ(stop, "");
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(left, 3) << "no content stands for one model vertex at both ends";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(after[i], row.after[i]) << "edge " << i;
  }
}

}  // namespace
