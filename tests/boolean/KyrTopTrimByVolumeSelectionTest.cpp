// The trim of two body lists by the volumes a caller names to keep and to remove: a lump of two
// unit cubes side by side ([0, 1]^3 and [1, 2] x [0, 1]^2, the first list) and a box far from it
// ([5, 6]^3, the second list), so that the cut leaves every volume whole. Cells designate the
// volume they bound; pairs of cells designate the volume of an image of the first cell that
// meets an image of the second.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

// A face of the lump (0 to 10: the first cube's z = 0, z = 1, y = 0, y = 1, x = 0, x = 1 (the
// shared face), then the second cube's z = 0, z = 1, y = 0, y = 1, x = 2) or, from 20 on, of the
// box (20 + its index in the same order as the first cube's).
using Face = int;
constexpr Face kBox = 20;

struct TrimRow {
  const char* name;
  std::vector<Face> removed, kept;
  std::vector<std::pair<Face, Face>> removedPairs, keptPairs;
  std::vector<int> removedGroups;  // the sizes handed over, which the trim does not use
  const char* error;               // the message of the trim's error, "" when it goes through
  int volumes;                     // cells of the result
  double volume;
};
void PrintTo(const TrimRow& row, std::ostream* os) { *os << row.name; }

class KyrTopTrimByVolumeSelectionTest : public ::testing::TestWithParam<TrimRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    lumpFaces_ = lump_.MakeTwoCubes().faces;
    boxFaces_ = box_.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6)).faces;
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    ::SetFactory(nullptr);
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  }
  KyrCell* Cell(Face f) {
    KyrVqFace* face = f >= kBox ? boxFaces_[static_cast<size_t>(f - kBox)]
                                : lumpFaces_[static_cast<size_t>(f)];
    return static_cast<KyrCell*>(face->GetInterface());
  }
  std::vector<KyrCell*> Cells(const std::vector<Face>& faces) {
    std::vector<KyrCell*> cells;
    for (Face f : faces) cells.push_back(Cell(f));
    return cells;
  }
  static KyrCell** Data(std::vector<KyrCell*>& cells) {
    return cells.empty() ? nullptr : cells.data();
  }

  // Topological data on a configuration of the newest level, without journal.
  struct Newest {
    Newest() { configuration->Release(); }
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrTopData data{configuration, nullptr};
  };

  KyrGeoFactory factory_;
  Newest newest_;
  KyrTestBrep lump_{factory_};
  KyrTestBrep box_{factory_};
  std::vector<KyrVqFace*> lumpFaces_, boxFaces_;
};

TEST_P(KyrTopTrimByVolumeSelectionTest, KeepsWhatTheSelectionNames) {
  const TrimRow& row = GetParam();
  std::vector<KyrCell*> removed = Cells(row.removed), kept = Cells(row.kept);
  std::vector<KyrCell*> removedFirst, removedSecond, keptFirst, keptSecond;
  for (auto [a, b] : row.removedPairs) {
    removedFirst.push_back(Cell(a));
    removedSecond.push_back(Cell(b));
  }
  for (auto [a, b] : row.keptPairs) {
    keptFirst.push_back(Cell(a));
    keptSecond.push_back(Cell(b));
  }
  std::vector<int> groups = row.removedGroups;

  KyrTopologicalOperator t(&factory_, &newest_.data, nullptr, nullptr);
  KyrListPtrKyrBody l1, l2;
  l1.Append(lump_.BodyItf());
  l2.Append(box_.BodyItf());
  KyrBody* result = nullptr;
  std::string error;
  try {
    result = t.Trim(l1, l2, Data(removed), static_cast<int>(removed.size()), Data(kept),
                    static_cast<int>(kept.size()), Data(removedFirst), Data(removedSecond),
                    groups.empty() ? nullptr : groups.data(), static_cast<int>(groups.size()),
                    static_cast<int>(removedFirst.size()), Data(keptFirst), Data(keptSecond),
                    nullptr, 0, static_cast<int>(keptFirst.size()));
  } catch (KyrTopOpInError& e) {
    error = e.GetMessageId();
  }
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(error, row.error);
  if (*row.error) return;
  KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  ASSERT_NE(body, nullptr);
  const KyrTestSolid solid = KyrTestReadSolid(body);
  EXPECT_EQ(solid.cells[3], row.volumes);
  EXPECT_NEAR(solid.volume, row.volume, 1e-9);
}

constexpr const char* kUnresolved = "TopObInBoolUnresolvedSpec_ERR_4502";

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopTrimByVolumeSelectionTest,
    ::testing::Values(
        // The two cubes kept side by side are simplified into one volume.
        TrimRow{"NothingNamedKeepsEverything", {}, {}, {}, {}, {}, "", 2, 3.0},
        TrimRow{"RemovedCellTakesItsCube", {4}, {}, {}, {}, {}, "", 2, 2.0},
        // A kept volume of the first list removes the other undecided one of that list; the
        // second list, where nothing is designated, keeps its volume.
        TrimRow{"KeptCellOfTheFirstListRemovesItsNeighbour", {}, {4}, {}, {}, {}, "", 2, 2.0},
        TrimRow{"KeptCellOfTheSecondListKeepsTheFirstList", {}, {kBox}, {}, {}, {}, "", 2, 3.0},
        TrimRow{"KeptCellsOfBothLists", {}, {10, kBox}, {}, {}, {}, "", 2, 2.0},
        TrimRow{"RemovedAdjacentPair", {}, {}, {{4, 2}}, {}, {}, "", 2, 2.0},
        TrimRow{"KeptAdjacentPair", {}, {}, {}, {{10, 8}}, {}, "", 2, 2.0},
        TrimRow{"RemovedPairMeetingNothing", {}, {}, {{4, 10}}, {}, {}, kUnresolved, 0, 0.0},
        // The pairs form one group whatever sizes are given: one designating pair is enough.
        TrimRow{"GroupSizesAreNotUsed", {}, {}, {{4, 2}, {4, 10}}, {}, {1, 1}, "", 2, 2.0}),
    [](const ::testing::TestParamInfo<TrimRow>& info) { return std::string(info.param.name); });

}  // namespace
