// Whether an intersection edge leads the cut of its model edge beside another engine edge of it.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdProjectionData.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

namespace {

// The edge asked, the other edge of the model edge, and what the row adds around them.
struct Scene {
  // The test body creates edge and other before a row is arranged. partner and flattened stay null
  // unless the row's arrange makes them, which is why Release tests each pointer.
  KyrSubdIntersectionEdge* edge = nullptr;
  KyrSubdIntersectionEdge* other = nullptr;
  KyrSubdIntersectionEdge* partner = nullptr;
  KyrSubdConfusedEdge* flattened = nullptr;
  KyrSubdArrayEdgeP leaders;

  // Unhooks everything and gives it back to the pools.
  void Release() {
    // The links are cut before any occurrence is given back: edge may point at partner, other or
    // flattened, and flattened at other, so none goes while another still refers to it.
    edge->SetConfusedEdge(nullptr);
    edge->_FlattenedCE = nullptr;
    edge->SetProjectionSources(nullptr);
    if (flattened) flattened->SetConfusedEdge(nullptr);
    for (KyrSubdOccurence* occurrence : {static_cast<KyrSubdOccurence*>(edge),
                                         static_cast<KyrSubdOccurence*>(other),
                                         static_cast<KyrSubdOccurence*>(partner),
                                         static_cast<KyrSubdOccurence*>(flattened)})
      if (occurrence) KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
};

// One case of the table. arrange gets a scene whose two edges exist but are not yet linked, and
// adds the links or leaders that decide the answer. The name also becomes the test's suffix, so it
// must be unique and hold only letters, digits or underscores.
struct LeaderRow {
  std::string name;
  std::function<void(Scene&)> arrange;
  KyrSubdBoolean answer;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LeaderRow; without it a failing row would be printed as raw bytes.
void PrintTo(const LeaderRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdIELeader : public ::testing::TestWithParam<LeaderRow> {};

TEST_P(KyrSubdIELeader, AnswersFromTheLinksOfTheEdge) {
  const LeaderRow& row = GetParam();
  ForgetOwedMembersMet();
  Scene scene;
  scene.edge = new KyrSubdIntersectionEdge();
  scene.other = new KyrSubdIntersectionEdge();
  row.arrange(scene);
  EXPECT_EQ(scene.edge->IsLeaderCandidate(scene.other, &scene.leaders), row.answer);
  EXPECT_TRUE(NoOwedMemberMet());
  // Expected in every row, also where the answer is false: AlreadyALeader is refused as leader,
  // yet its edge ends up marked. The mark therefore doesn't follow the answer.
  EXPECT_EQ(scene.edge->GetHomogenize(), KyrSubdBooleanTrue) << "asked beside an intersection edge";
  // The checks above are EXPECT, not ASSERT, so a failed one still reaches this release.
  scene.Release();
}

INSTANTIATE_TEST_SUITE_P(
    Table, KyrSubdIELeader,
    ::testing::Values(
        LeaderRow{"Plain", [](Scene&) {}, KyrSubdBooleanTrue},
        LeaderRow{"AlreadyALeader", [](Scene& s) { s.leaders.Add(s.edge); }, KyrSubdBooleanFalse},
        LeaderRow{"ConfusedWithTheOtherEdge",
                  [](Scene& s) { s.edge->SetConfusedEdge(s.other); }, KyrSubdBooleanFalse},
        LeaderRow{"ConfusedWithAnIntersectionEdgeNotYetLeading",
                  [](Scene& s) {
                    // The partner is a third edge, neither the one asked nor the other, and it is
                    // absent from leaders, so this confusion doesn't bar the edge.
                    s.partner = new KyrSubdIntersectionEdge();
                    s.edge->SetConfusedEdge(s.partner);
                  },
                  KyrSubdBooleanTrue},
        LeaderRow{"ConfusedWithALeadingIntersectionEdge",
                  [](Scene& s) {
                    s.partner = new KyrSubdIntersectionEdge();
                    s.edge->SetConfusedEdge(s.partner);
                    // The one difference from the row before: with the partner among the leaders
                    // the answer turns from true to false.
                    s.leaders.Add(s.partner);
                  },
                  KyrSubdBooleanFalse},
        LeaderRow{"FlattenedOnAFreeConfusedEdge",
                  [](Scene& s) {
                    s.flattened = new KyrSubdConfusedEdge();
                    s.edge->_FlattenedCE = s.flattened;
                  },
                  KyrSubdBooleanTrue},
        LeaderRow{"FlattenedOnAConfusedEdgeWithAPartner",
                  [](Scene& s) {
                    s.flattened = new KyrSubdConfusedEdge();
                    // The edge has no confused edge of its own here; the link to other runs only
                    // through the flattened one, and that is enough for false.
                    s.flattened->SetConfusedEdge(s.other);
                    s.edge->_FlattenedCE = s.flattened;
                  },
                  KyrSubdBooleanFalse},
        // Outside a session the level of double lying-on is not reached.
        LeaderRow{"WithProjectionRecordsBelowTheDoubleLyingOnLevel",
                  [](Scene& s) {
                    auto* records = new KyrSubdArrayProjectionDataP();
                    records->Add(new KyrSubdProjectionData(nullptr, s.other));
                    s.edge->SetProjectionSources(records);
                  },
                  KyrSubdBooleanFalse}),
    [](const auto& info) { return info.param.name; });

TEST(KyrSubdIELeaderTest, TheEdgeItselfNeverLeadsAndALeaderArrayIsRequired) {
  auto* edge = new KyrSubdIntersectionEdge();
  auto* other = new KyrSubdIntersectionEdge();
  KyrSubdArrayEdgeP leaders;
  // leaders is empty, so the refusal comes from asking the edge about itself and not from the
  // array.
  EXPECT_EQ(edge->IsLeaderCandidate(edge, &leaders), KyrSubdBooleanFalse);
  // Read before other is passed in, as the table shows that a question beside another intersection
  // edge sets this mark.
  EXPECT_EQ(edge->GetHomogenize(), KyrSubdBooleanFalse) << "nothing asked";
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { edge->IsLeaderCandidate(other, nullptr); }), 0x2000du);
  // The array is valid this time, so the error code comes from the null edge alone.
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { edge->IsLeaderCandidate(nullptr, &leaders); }),
            0x2000du);
  for (KyrSubdOccurence* occurrence :
       {static_cast<KyrSubdOccurence*>(edge), static_cast<KyrSubdOccurence*>(other)})
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

}  // namespace
