// A point solution on an edge curve cuts the edges of the face across: the answers before any
// cut.

#include <gtest/gtest.h>

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdIVSplitContainerTest : public OwedMembersCheck {};

TEST_F(KyrSubdIVSplitContainerTest, NoEdgeAcross_AnswersBeforeLooking) {
  struct Row {
    const char* name;
    bool onEdge;      // the vertex lies inside an edge curve
    unsigned code;    // the error raised (0: none)
    int answer;
  };
  const Row rows[] = {
      {"on no edge", false, kAbort, 0},
      {"on an edge curve without edge across", true, 0, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EdgeWithEnds edge;
    KyrSubdIntersectionVertex v;
    if (row.onEdge) edge.Place(v, 3);
    // Below the level of the face test only the edge across can change the answer.
    KyrSoftwareConfiguration older(KyrOrxVersionLevel_InterShellShell_IVNotMissing - 1);
    int answer = 0;
    const unsigned code = SubdCodeOf([&] {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
        parameters->SetConfiguration(&older);
        answer = v.SplitContainerEdges(nullptr);
      });
    });
    EXPECT_EQ(code, row.code);
    EXPECT_EQ(answer, row.answer);
    if (row.onEdge) v.RemoveFromContainer();
  }
}

}  // namespace
