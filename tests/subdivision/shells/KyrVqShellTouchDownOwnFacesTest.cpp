// The candidate faces given to the touch-down of a wire on a shell: from the levels of the covered
// faces (of the lay-down for the first candidates, of the projection for the refill), a given
// face that is not this shell's is never tried, so a wire lying in the face of another shell
// gets nothing; below them the given faces are tried as they are.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdParameters.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqShellSubdTouchDownFixture.h"
#include "KyrVqWire.h"

namespace {

struct OwnFacesRow {
  const char* name;
  int level;       // of "Orx_Versionning_LayDown_CoveredFacesMultiShell"; -1 newest
  std::vector<int> data;  // the projection data each edge of the wire gets
  /// Names the row in the test output.
  friend void PrintTo(const OwnFacesRow& row, std::ostream* os) { *os << row.name; }
};

class KyrVqShellTouchDownOwnFacesTest : public KyrVqShellSubdTouchDownTest,
                                        public ::testing::WithParamInterface<OwnFacesRow> {};

// The unit cube's shell is touched; the only face given is the top face z = 0 of another box,
// [0, 1]^2 x [-1, 0], in which the wire lies (its box meets the cube's).
TEST_P(KyrVqShellTouchDownOwnFacesTest, AFaceOfAnotherShellIsTriedOnlyBelowTheLevel) {
  const OwnFacesRow& row = GetParam();
  KyrVqShell* cube = shell_.MakeClosedCube().shells[0];
  KyrTestBrep below(factory_);
  KyrTestBrep::Solid base = below.MakeClosedBox(KyrMathPoint(0, 0, -1), KyrMathPoint(1, 1, 0));
  KyrSubdBoundingFace* top = base.faces[1]->GetSubdFace();
  ASSERT_NE(top, nullptr);
  ASSERT_EQ(top->IsInShell(cube, KyrSubdBooleanTrue), KyrSubdBooleanFalse);
  KyrVqWire* wire = Wire({{0.25, 0.5, 0}, {0.5, 0.5, 0}, {0.75, 0.75, 0}});
  KyrSubdArrayBoundingFaceP given;
  given.Add(top);

  std::string met;
  InSession([&](KyrSubdParameters* parameters) {
    if (row.level >= 0)
      parameters->_SoftwareConfiguration->SetOrxLevel(
          "Orx_Versionning_LayDown_CoveredFacesMultiShell", row.level);
    parameters->_ContainerBody = wires_.Body();
    std::vector<int> before;
    for (KyrSubdBoundingEdge* edge : EdgesOf(wire)) before.push_back(edge->GetIsoDimContentsCount());
    KyrSubdArrayOccurenceP occurrences;
    met = OwedMemberMetBy(
        [&] { cube->TouchDownTopology(wire, 1e-3, &given, nullptr, nullptr, &occurrences); });
    EXPECT_EQ(parameters->_CurrentShell, nullptr);
    const std::vector<KyrSubdBoundingEdge*> edges = EdgesOf(wire);
    ASSERT_EQ(edges.size(), before.size());
    for (size_t i = 0; i < edges.size(); ++i) {
      EXPECT_EQ(edges[i]->GetIsoDimContentsCount(), before[i] + row.data[i]) << i;
    }
    if (row.data != std::vector<int>{0, 0}) {
      EXPECT_GT(occurrences.GetCount(), 0);
    } else {
      EXPECT_EQ(occurrences.GetCount(), 0);
    }
    parameters->_ContainerBody = nullptr;
  });
  EXPECT_EQ(met, "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqShellTouchDownOwnFacesTest,
    ::testing::Values(
        OwnFacesRow{"Newest_NeverTried", -1, {0, 0}},
        OwnFacesRow{"AtTheProjectionLevel_NeverTried",
                    KyrOrxVersionLevel_Projection_CoveredFacesMultiShell, {0, 0}},
        // Between the lay-down level and the projection level the first edge's candidates are
        // this shell's faces only, but its refill (which keeps to the projection level) takes
        // the given face, and the second edge starts on the faces the first one left.
        OwnFacesRow{"BetweenTheLevels_SecondEdgeOnTheRefill",
                    KyrOrxVersionLevel_LayDown_CoveredFacesMultiShell, {0, 1}},
        OwnFacesRow{"BelowTheLevel_Tried", KyrOrxVersionLevel_LayDown_CoveredFacesMultiShell - 1,
                    {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
