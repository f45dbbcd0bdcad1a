// The matter-side check of the common-edges entry ("ChkCommonEdges"): with the switch on, an
// answer whose chains start on a face that bounds one volume passes, for both options; a chain
// starting on a face shared by two volumes fails the query.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxVersionCommonEdges.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrReadOnce.h"
#include "KyrTestBrep.h"
#include "KyrTopGN_CommonEdges.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

struct MatterSideRow {
  const char* name;
  bool twoCubes;  // the two cubes sharing faces[5]; else the closed unit cube
  std::vector<int> first;
  std::vector<int> second;
  unsigned char option;
  bool checked;  // the switch "ChkCommonEdges" is on
  long expected;
  int nullReports;
};
void PrintTo(const MatterSideRow& row, std::ostream* os) { *os << row.name; }

// Runs the query in this process, under the row's switch; answers whether the result code and
// the null reports are those of the row (and that the query found a chain).
bool Check(const MatterSideRow& row) {
  if (row.checked)
    ::setenv("ChkCommonEdges", "1", 1);
  else
    ::unsetenv("ChkCommonEdges");
  KyrOrxDebugAvailableHooks::Force(1);
  KyrReadOnceHooks::ForgetAll();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid solid = row.twoCubes ? brep.MakeTwoCubes() : brep.MakeClosedCube();
  KyrListPtrKyrCell first, second, edges;
  for (int f : row.first) first.Append(static_cast<KyrCell*>(solid.faces[f]->GetInterface()));
  for (int f : row.second) second.Append(static_cast<KyrCell*>(solid.faces[f]->GetInterface()));
  KyrRawCollKyrLONG32 orientations, sizes;
  const long answer = KyrTopGN_CommonEdges(
      static_cast<KyrBody*>(brep.Body()->GetInterface()), &first, &second, edges, orientations,
      sizes, KyrOrxVersionCommonEdges_New, row.option, nullptr);
  return answer == row.expected && KyrOrxnullHooks::Count() == row.nullReports &&
         sizes.Size() >= 1;
}

class KyrTopGNCommonEdgesMatterSideTest : public ::testing::TestWithParam<MatterSideRow> {};

TEST_P(KyrTopGNCommonEdgesMatterSideTest, CheckedAnswer_FailsOnlyOnAnAmbiguousMatterSide) {
  const MatterSideRow& row = GetParam();
  // The switch is read once per process: each row runs in a child of its own.
  EXPECT_EXIT(std::exit(Check(row) ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopGNCommonEdgesMatterSideTest,
    ::testing::Values(
        MatterSideRow{"Cube_OptionZero", false, {0}, {2, 5}, 0, true, 0, 0},
        MatterSideRow{"Cube_OptionOne", false, {0}, {2, 5}, 1, true, 0, 0},
        MatterSideRow{"Cube_TwoFacesAroundTheTop", false, {1, 2}, {4, 5}, 0, true, 0, 0},
        MatterSideRow{"SharedFace_Unchecked", true, {5}, {0}, 0, false, 0, 0},
        MatterSideRow{"SharedFace_BoundsTwoVolumes", true, {5}, {0}, 0, true,
                      static_cast<long>(0x80004005), 1}),
    [](const ::testing::TestParamInfo<MatterSideRow>& info) {
      return std::string(info.param.name);
    });

}  // namespace
