// The results of one projection share one model vertex where they meet along the projected edge:
// a table of rank layouts over intersection vertices and edges, the sources' ends at the newer
// level, and the refusals.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConnectIVertexOnIE.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr const char* kLevelName = "Vb yu v kqgn !";

class KyrSubdConnectIVertexOnIETest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    // Every link between the test's objects goes first, then the objects.
    for (KyrSubdOccurence* occurrence : kept_) {
      occurrence->SetCollectorMark(0);
      if (occurrence->IsIE() == KyrSubdBooleanTrue || occurrence->IsIV() == KyrSubdBooleanTrue)
        occurrence->SetProjectionSources(nullptr);
      if (auto* bounding = dynamic_cast<KyrSubdBoundingVertex*>(occurrence))
        bounding->SetEdge(nullptr);
      if (auto* vertex = dynamic_cast<KyrSubdVertex*>(occurrence)) {
        if (KyrVqCell* cell = vertex->GetClass()) cell->RemoveUpwardLink(occurrence);
        vertex->SetClass(nullptr);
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
    SetFactory(nullptr);
  }
  // Runs `work` in a session whose configuration answers `level` for the projection's name.
  template <class Work>
  void AtLevel(int level, Work&& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      configuration->SetOrxLevel(kLevelName, level);
      parameters->_SoftwareConfiguration = configuration;
      work();
      parameters->_SoftwareConfiguration = nullptr;
      configuration->Release();
    });
  }
  template <class T>
  T* Keep(T* occurrence) {
    kept_.push_back(occurrence);
    return occurrence;
  }
  // A model vertex of its own at a distinct place, with `vertex` as its engine vertex.
  template <class V>
  V* OnNewModelVertex(V* vertex) {
    KyrVqVertex* model = brep_.Vertex(KyrMathPoint(static_cast<double>(++made_), 0, 0));
    model->LinkOccurence(vertex);
    return vertex;
  }
  KyrSubdIntersectionVertex* Vertex() {
    return OnNewModelVertex(Keep(new KyrSubdIntersectionVertex()));
  }
  // `edge` takes two ends, each on a model vertex of its own.
  template <class E>
  E* WithEnds(E* edge) {
    edge->SetStart(OnNewModelVertex(Keep(new KyrSubdBoundingVertex())));
    edge->SetEnd(OnNewModelVertex(Keep(new KyrSubdBoundingVertex())));
    edge->GetStart()->SetEdge(edge);
    edge->GetEnd()->SetEdge(edge);
    return edge;
  }
  KyrSubdIntersectionEdge* Edge() { return WithEnds(Keep(new KyrSubdIntersectionEdge())); }
  // `result` takes one source: a confused edge with two ends on model vertices of their own,
  // running with the projection (1) or against it (-1).
  KyrSubdConfusedEdge* GiveSource(KyrSubdOccurence* result, int sense) {
    auto* source = WithEnds(Keep(new KyrSubdConfusedEdge()));
    source->SetThisVsProjection(static_cast<KyrSubdBoolean>(sense));
    result->LinkProjectionData(new KyrSubdProjectionData(nullptr, source));
    return source;
  }
  static KyrVqCell* ModelOf(KyrSubdVertex* vertex) { return vertex->GetClass(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrSubdOccurence*> kept_;
  int made_ = 0;
};

// Each row: results (V an intersection vertex, E an intersection edge), their ranks, and for
// each result end (start then end) a group letter; ends of one letter share one model vertex,
// ends of different letters keep different ones.
TEST_F(KyrSubdConnectIVertexOnIETest, EndsAtOneRank_ShareOneModelVertex) {
  struct Case {
    const char* what;
    const char* kinds;
    std::vector<int32_t> starts, ends;
    const char* groups;  // two letters per result: its start's group, then its end's
  };
  const Case cases[] = {
      {"no common rank", "VVV", {0, 5, 9}, {0, 5, 9}, "aabbcc"},
      {"an edge ending where the next starts", "EE", {0, 5}, {5, 9}, "abbc"},
      {"a vertex between two edges", "EVE", {0, 5, 5}, {5, 5, 9}, "abbbbc"},
      {"an edge with equal ranks", "E", {3}, {3}, "aa"},
      {"a chain through ranks given out of order", "EEE", {4, 0, 8}, {8, 4, 12}, "bcabcd"},
      {"all at one rank", "VEV", {2, 2, 2}, {2, 2, 2}, "aaaaaa"},
  };
  for (const Case& c : cases) {
    std::vector<KyrSubdOccurence*> results;
    std::vector<KyrSubdVertex*> ends;  // start and end of each result
    for (const char* kind = c.kinds; *kind; ++kind) {
      if (*kind == 'V') {
        KyrSubdIntersectionVertex* vertex = Vertex();
        results.push_back(vertex);
        ends.push_back(vertex);
        ends.push_back(vertex);
      } else {
        KyrSubdIntersectionEdge* edge = Edge();
        results.push_back(edge);
        ends.push_back(edge->GetStart());
        ends.push_back(edge->GetEnd());
      }
    }
    AtLevel(0, [&] {
      KyrSubdConnectIVertexOnIE(static_cast<int>(results.size()), results.data(),
                                c.starts.data(), c.ends.data());
    });
    for (size_t i = 0; i < ends.size(); ++i)
      for (size_t j = i + 1; j < ends.size(); ++j)
        EXPECT_EQ(ModelOf(ends[i]) == ModelOf(ends[j]), c.groups[i] == c.groups[j])
            << c.what << ": ends " << i << " and " << j;
  }
}

// At the newer level the ends of each result's source are merged by the same ranks, the source of
// a result against the projection giving its end first.
TEST_F(KyrSubdConnectIVertexOnIETest, NewerLevel_MergesTheSourcesEndsToo) {
  KyrSubdIntersectionEdge* first = Edge();
  KyrSubdIntersectionEdge* second = Edge();
  KyrSubdConfusedEdge* along = GiveSource(first, 1);
  KyrSubdConfusedEdge* against = GiveSource(second, -1);
  KyrSubdOccurence* results[] = {first, second};
  const int32_t starts[] = {0, 5};
  const int32_t ends[] = {5, 9};
  AtLevel(KyrOrxVersionLevel_Projection_ConnectCEinInputEdges,
          [&] { KyrSubdConnectIVertexOnIE(2, results, starts, ends); });
  EXPECT_EQ(ModelOf(first->GetEnd()), ModelOf(second->GetStart()));
  // Rank 5 is the end of the first source and the end (taken first) of the second.
  EXPECT_EQ(ModelOf(along->GetEnd()), ModelOf(against->GetEnd()));
  std::set<KyrVqCell*> others = {ModelOf(along->GetStart()), ModelOf(against->GetStart()),
                                 ModelOf(along->GetEnd())};
  EXPECT_EQ(others.size(), 3u);
}

// Below the newer level a result without source is accepted; at it, a result without exactly one
// source, an edge source of undecided sense, and a collected result are the internal error, and
// no result at all merges nothing.
TEST_F(KyrSubdConnectIVertexOnIETest, Refusals) {
  const int newer = KyrOrxVersionLevel_Projection_ConnectCEinInputEdges;
  const int32_t starts[] = {0, 5};
  const int32_t ends[] = {5, 9};
  {
    KyrSubdOccurence* results[] = {Edge(), Edge()};
    unsigned code = 1;
    AtLevel(newer - 1, [&] {
      code = KyrSubdTest::CodeOf([&] { KyrSubdConnectIVertexOnIE(2, results, starts, ends); });
    });
    EXPECT_EQ(code, 0u) << "older level without sources";
  }
  struct Case {
    const char* what;
    int firstSources;
    int firstSense;
    bool collected;
  };
  const Case cases[] = {
      {"no source", 0, 1, false},
      {"two sources", 2, 1, false},
      {"an edge source of undecided sense", 1, 0, false},
      {"a collected result", 1, 1, true},
  };
  for (const Case& c : cases) {
    KyrSubdIntersectionEdge* first = Edge();
    KyrSubdIntersectionEdge* second = Edge();
    for (int s = 0; s < c.firstSources; ++s) GiveSource(first, c.firstSense);
    GiveSource(second, 1);
    if (c.collected) first->SetCollectorMark(1);
    KyrSubdOccurence* results[] = {first, second};
    unsigned code = 0;
    AtLevel(newer, [&] {
      code = KyrSubdTest::CodeOf([&] { KyrSubdConnectIVertexOnIE(2, results, starts, ends); });
    });
    EXPECT_EQ(code, kAbort) << c.what;
    EXPECT_NE(ModelOf(first->GetEnd()), ModelOf(second->GetStart())) << c.what;
  }
  unsigned code = 1;
  AtLevel(newer, [&] {
    code = KyrSubdTest::CodeOf([&] { KyrSubdConnectIVertexOnIE(0, nullptr, nullptr, nullptr); });
  });
  EXPECT_EQ(code, 0u);
}

}  // namespace
