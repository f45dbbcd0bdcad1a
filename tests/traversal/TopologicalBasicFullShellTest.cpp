// The faces an edge bounds, through a shell located full: a face used reversed in it is not
// listed, a face used forward is; in a shell of another location both are.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrLocation.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "TopologicalBasic.h"

namespace {

// Each row builds its own model: one shell holding two coplanar squares that share an edge. The
// first square is forward in every row, so only the shell's location and the second square's
// orientation can change the answer.
TEST(TopologicalBasicFullShell, ReversedFaceOfAFullShell_NotBoundedThroughIt) {
  struct Row {
    const char* name;
    short location;
    short secondInShell;
    bool secondListed;
  } rows[] = {{"full, second reversed", KyrLocationFull, -1, false},
              {"full, both forward", KyrLocationFull, 1, true},
              {"outer, second reversed", KyrLocationOuter, -1, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Both records are static and outlive a row, so they are cleared here for the checks at the
    // end to cover this row alone.
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    std::vector<KyrVqFace*> squares;
    // With origins at x = 0 and x = 1, the first square's right side and the second's left side
    // both run between (1,0,0) and (1,1,0), the edge queried below.
    for (double x : {0.0, 1.0})
      squares.push_back(brep.MakeFace(KyrMathPoint(x, 0, 0), KyrMathVector(1, 0, 0),
                                      KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(row.location);
    shell->AddCellImpl(squares[0], 1);
    shell->AddCellImpl(squares[1], row.secondInShell);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), row.location);
    // The expected list depends on the location, so a mismatch stops the test before the query.
    ASSERT_EQ(shell->GetLocation(), row.location);
    auto* edge = static_cast<KyrEdge*>(
        brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))->GetInterface());
    KyrListPtrKyrFace faces;
    TopologicalBasic::GetBnddFaces(edge, brep.BodyItf(), faces);
    auto* first = static_cast<KyrFace*>(squares[0]->GetInterface());
    auto* second = static_cast<KyrFace*>(squares[1]->GetInterface());
    EXPECT_TRUE(faces.Locate(first));
    EXPECT_EQ(faces.Locate(second) != 0, row.secondListed);
    // With the lookups above, the size also rules out a face listed twice.
    EXPECT_EQ(faces.Size(), row.secondListed ? 2 : 1);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

}  // namespace
