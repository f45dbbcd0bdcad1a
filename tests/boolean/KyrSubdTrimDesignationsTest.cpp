// The designations of a trim resolved on a cut body: the volumes that cells and groups of pairs
// of cells designate through the journal, and the refusals of groups that designate nothing or
// whose sizes do not add up to the pairs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTrimDesignations.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqFace.h"
#include "KyrVqVolume.h"

namespace {

constexpr const char* kUnresolved = "TopObInBoolUnresolvedSpec_ERR_4502";

struct PairsCase {
  const char* name;
  std::vector<int> cells;                    // faces designated directly
  std::vector<std::pair<int, int>> pairs;    // (first face, second face)
  std::vector<int> groups;                   // empty: no group sizes
  std::string error;                         // "" success, kUnresolved, or "internal"
};

void PrintTo(const PairsCase& c, std::ostream* os) { *os << c.name; }

// The unit cube in the engine as a cut leaves it; every face is its own last image in the
// toolbox's journal. Faces 0 (z = 0) and 2 (y = 0) share an edge, faces 0 and 1 (z = 1) none.
class KyrSubdTrimDesignationsTest : public ::testing::TestWithParam<PairsCase> {
 protected:
  KyrSubdTrimDesignationsTest() : solid_(brep_.MakeClosedCube()) {
    configuration_->Release();
    for (KyrVqFace* face : solid_.faces) journal_.ReportKeeping(face->GetInterface());
  }
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrCell* Face(int i) { return static_cast<KyrCell*>(solid_.faces[i]->GetInterface()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
};

TEST_P(KyrSubdTrimDesignationsTest, FindSpecifiedVolumes_GroupsOfPairs) {
  const PairsCase& c = GetParam();
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  std::vector<KyrCell*> cells, firsts, seconds;
  for (int f : c.cells) cells.push_back(Face(f));
  for (auto [a, b] : c.pairs) {
    firsts.push_back(Face(a));
    seconds.push_back(Face(b));
  }
  KyrSubdTrimDesignation designation;
  designation.cells = cells.data();
  designation.nbCells = static_cast<int>(cells.size());
  designation.firsts = firsts.data();
  designation.seconds = seconds.data();
  designation.nbPairs = static_cast<int>(firsts.size());
  designation.groups = c.groups.empty() ? nullptr : c.groups.data();
  designation.nbGroups = static_cast<int>(c.groups.size());

  SetFactory(&factory_);
  std::string error;
  int found = -1;
  KyrSubdOccurence* volume = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
    p->_OperationType = KyrSubdOperationUnion;
    p->_ContainerBody = brep_.Body();
    KyrSubdMultiVolume multiVolume;
    multiVolume.FillWithBody(brep_.Body());
    volume = GetOccurence(solid_.volumes[0]);
    KyrSubdArrayOccurenceP volumes;
    try {
      KyrSubdTrimFindSpecifiedVolumes(&t, brep_.BodyItf(), designation, volumes);
      found = volumes.GetCount();
      if (found == 1) {
        EXPECT_EQ(volumes[0], volume);
      }
    } catch (KyrTopOpInError& e) {
      error = e.GetMessageId();
    } catch (KyrError&) {
      error = "internal";
    }
  });
  EXPECT_EQ(error, c.error);
  if (c.error.empty()) {
    EXPECT_EQ(found, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrSubdTrimDesignationsTest,
    ::testing::Values(
        PairsCase{"a_cell_designates_its_volume", {2}, {}, {}, ""},
        PairsCase{"an_adjacent_pair", {}, {{0, 2}}, {}, ""},
        PairsCase{"a_pair_that_meets_nothing", {}, {{0, 1}}, {}, kUnresolved},
        // Without sizes the pairs form one group: one pair that designates is enough.
        PairsCase{"one_group_by_default", {}, {{0, 1}, {0, 2}}, {}, ""},
        PairsCase{"one_group_by_size", {}, {{0, 1}, {0, 2}}, {2}, ""},
        // In two groups, the group of the pair that meets nothing fails on its own.
        PairsCase{"two_groups_one_empty", {}, {{0, 1}, {0, 2}}, {1, 1}, kUnresolved},
        PairsCase{"two_groups_both_designate", {}, {{0, 2}, {2, 0}}, {1, 1}, ""},
        PairsCase{"sizes_short_of_the_pairs", {}, {{0, 2}, {2, 0}}, {1}, "internal"},
        PairsCase{"sizes_beyond_the_pairs", {}, {{0, 2}}, {1, 1}, "internal"}),
    [](const ::testing::TestParamInfo<PairsCase>& info) { return std::string(info.param.name); });

}  // namespace
