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
#include "KyrDomain.h"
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
#include "KyrVqShell.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqDomain.h"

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

// The domains the entry answers: by default one upper domain (the shell) per edge; with the
// oldest variant's switch the chains' reference domains (their loops) are raised one level, so
// each chain answers the shell holding its loop's face.
struct OldestDomainsRow {
  const char* name;
  bool oldest;  // "KyrTopGN_CommonEdges_OldVersion" is set
  std::vector<int> first;
  std::vector<int> second;
};
void PrintTo(const OldestDomainsRow& row, std::ostream* os) { *os << row.name; }

bool CheckDomains(const OldestDomainsRow& row) {
  if (row.oldest)
    ::setenv("KyrTopGN_CommonEdges_OldVersion", "1", 1);
  else
    ::unsetenv("KyrTopGN_CommonEdges_OldVersion");
  KyrReadOnceHooks::ForgetAll();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid solid = brep.MakeClosedCube();
  KyrListPtrKyrCell first, second, edges;
  for (int f : row.first) first.Append(static_cast<KyrCell*>(solid.faces[f]->GetInterface()));
  for (int f : row.second) second.Append(static_cast<KyrCell*>(solid.faces[f]->GetInterface()));
  KyrRawCollKyrLONG32 orientations, sizes;
  KyrListPtrKyrDomain domains;
  const long answer = KyrTopGN_CommonEdges(
      static_cast<KyrBody*>(brep.Body()->GetInterface()), &first, &second, edges, orientations,
      domains, sizes, KyrOrxVersionCommonEdges_New, 0, nullptr);
  const int expected = row.oldest ? sizes.Size() : edges.Size();
  bool ok = answer == 0 && KyrOrxnullHooks::Count() == 0 && edges.Size() > 0 &&
            domains.Size() == expected;
  for (int i = 1; ok && i <= domains.Size(); ++i)
    ok = KyrOrxTopologyImpl::GetImplementVqDomain(domains[i]) == solid.shells[0];
  return ok;
}

class KyrTopGNCommonEdgesDomainsTest : public ::testing::TestWithParam<OldestDomainsRow> {};

TEST_P(KyrTopGNCommonEdgesDomainsTest, Domains_TheOldestVariantRaisesEachChainsLoopToItsShell) {
  // The switch is read once per process: each row runs in a child of its own.
  EXPECT_EXIT(std::exit(CheckDomains(GetParam()) ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopGNCommonEdgesDomainsTest,
    ::testing::Values(OldestDomainsRow{"Default_OpenChain", false, {0}, {2, 5}},
                      OldestDomainsRow{"Default_ClosedChain", false, {1}, {2, 3, 4, 5}},
                      OldestDomainsRow{"Oldest_OpenChain", true, {0}, {2, 5}},
                      OldestDomainsRow{"Oldest_ClosedChain", true, {1}, {2, 3, 4, 5}}),
    [](const ::testing::TestParamInfo<OldestDomainsRow>& info) {
      return std::string(info.param.name);
    });

}  // namespace
