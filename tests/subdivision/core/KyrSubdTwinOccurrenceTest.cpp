// The occurrence on the other side of each two-sided engine object, which an edge asked by a
// virtual edge hands back for what it made.

#include <gtest/gtest.h>

#include <functional>

#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTestOccurrence.h"

using KyrSubdTest::CodeOf;

namespace {

// Each pair is linked through its own class's setter, then read back through the base pointer, so
// one call must find the partner whatever the kind.
TEST(KyrSubdTwinOccurrence, EachTwoSidedObjectAnswersItsOwnPartner) {
  KyrSubdIntersectionVertex vertex, twinVertex;
  vertex.SetTwin(&twinVertex);
  KyrSubdIntersectionEdge edge, twinEdge;
  // The link is made from this side only: edge answers &twinEdge, while twinEdge answers null,
  // which the last row of the table checks.
  edge.SetInter(&twinEdge);
  KyrSubdConfusedEdge confused, partnerEdge;
  confused.SetConfusedEdge(&partnerEdge);
  KyrSubdConfusedFace face(nullptr), partnerFace(nullptr);
  face.SetConfusedFace(&partnerFace);
  KyrSubdConfusionLimitEdge limit, flattened;
  limit.SetFlattened(&flattened);
  struct Case {
    const char* what;
    KyrSubdOccurence* occurrence;
    KyrSubdOccurence* twin;
  };
  const Case cases[] = {
      {"intersection vertex", &vertex, &twinVertex},
      {"intersection edge", &edge, &twinEdge},
      {"confused edge", &confused, &partnerEdge},
      {"confused face", &face, &partnerFace},
      {"confusion limit edge", &limit, &flattened},
      {"intersection edge without twin", &twinEdge, nullptr},
  };
  // EXPECT_EQ does not stop the test, so a failing row still lets the later rows and the unlinking
  // below run.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.occurrence->RetrieveTwinOccurence(), c.twin);
  }
  // Locals die in reverse order, so each partner goes before the object naming it; clearing the
  // links first leaves no pointer to a destroyed partner.
  vertex.SetTwin(nullptr);
  edge.SetInter(nullptr);
  confused.SetConfusedEdge(nullptr);
  face.SetConfusedFace(nullptr);
  limit.SetFlattened(nullptr);
}

// Null means a two-sided object without a partner; a kind with no other side raises 0x20002
// instead.
TEST(KyrSubdTwinOccurrence, OneSidedOccurrencesRefuse) {
  KyrSubdEdge edge;
  KyrSubdTest::Occurrence other("X", 1);
  for (KyrSubdOccurence* occurrence : {static_cast<KyrSubdOccurence*>(&edge),
                                       static_cast<KyrSubdOccurence*>(&other)})
    EXPECT_EQ(CodeOf([&] { occurrence->RetrieveTwinOccurence(); }), 0x20002u);
}

}  // namespace
