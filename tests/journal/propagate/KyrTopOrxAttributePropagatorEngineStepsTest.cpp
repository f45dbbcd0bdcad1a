// The steps of the engine's journal scan taken one cell at a time: which labels send the search
// to the cells bounding an ancestor, and which labels an output cell, or a group of them, is
// given to inherit.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCellWithOrxAttributesState.h"
#include "KyrTopHashTableOfCellWithOrxAttributesState.h"
#include "KyrTopOrxAttributeLabel.h"
#include "KyrTopOrxAttributePropagatorEngine.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

using Engine = KyrTopOrxAttributePropagatorEngine;

namespace {
constexpr int kSeam = KyrTopOrxAttributeLabel_HiddenSeam;
constexpr int kOld = KyrTopOrxAttributeLabel_OldImprint;
constexpr int kNew = KyrTopOrxAttributeLabel_Imprint;

KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

KyrRawCollint Labels(const std::vector<int>& values) {
  KyrRawCollint out;
  for (int v : values) out.Append(v);
  return out;
}

std::vector<int> Values(const KyrRawCollint& labels) {
  std::vector<int> out;
  for (int i = 1; i <= labels.Size(); ++i) out.push_back(labels[i]);
  return out;
}

/// A closed unit cube (the cells of every dimension) and an open shell (an edge that one face
/// only bounds), and an engine between them.
class KyrTopOrxAttributeEngineStepsFixture {
 public:
  KyrTopOrxAttributeEngineStepsFixture() {
    configuration_ = new KyrSoftwareConfiguration();
    journal_ = std::make_unique<KyrOrxJournalList>(configuration_);
    cube_ = solid_.MakeClosedCube();
    open_.MakeOpenShell();
    KyrListPtrKyrBody inputs;
    inputs.Append(solid_.BodyItf());
    KyrListPtrKyrBody outputs;
    outputs.Append(open_.BodyItf());
    KyrListPtrKyrOrxJournal journals;
    journals.Append(journal_.get());
    engine_.reset(Engine::CreateKyrTopOrxAttributePropagatorEngine(
        configuration_, inputs, outputs, journals, KyrTopOrxAttributeLabel_All));
  }
  ~KyrTopOrxAttributeEngineStepsFixture() {
    engine_.reset();
    journal_.reset();
    configuration_->Release();
  }
  /// A cell of the cube: 0 a vertex, 1 an edge, 2 a face, 3 the volume.
  KyrCell* CubeCell(int dimension) {
    switch (dimension) {
      case 0:
        return Itf(solid_.Vertex({0, 0, 0}));
      case 1:
        return Itf(solid_.Edge({0, 0, 0}, {1, 0, 0}));
      case 2:
        return Itf(cube_.faces[0]);
      default:
        return Itf(cube_.volumes[0]);
    }
  }

  KyrGeoFactory factory_;
  KyrTestBrep solid_{factory_};
  KyrTestBrep open_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrOrxJournalList> journal_;
  std::unique_ptr<Engine> engine_;
};

struct BoundingCase {
  const char* name;
  int dimension;  // of the ancestor
  std::vector<int> labels;
  int found;
  unsigned char vertexImprint;
  std::vector<int> bounding;
  std::vector<int> secondLevel;
};
void PrintTo(const BoundingCase& row, std::ostream* os) { *os << row.name; }

class KyrTopOrxAttributeBoundingSearchTest : public ::testing::TestWithParam<BoundingCase> {};

TEST_P(KyrTopOrxAttributeBoundingSearchTest, LabelsThatSearchTheBoundingCells) {
  const BoundingCase& row = GetParam();
  KyrTopOrxAttributeEngineStepsFixture fixture;
  ASSERT_NE(fixture.engine_, nullptr);
  fixture.engine_->SetCheckImprintOnVertex(row.vertexImprint);
  KyrRawCollint bounding = Labels({kOld});
  KyrRawCollint second = Labels({kNew});
  fixture.engine_->CalculateAttrFlagsForBoderedCells(
      fixture.CubeCell(row.dimension), Labels(row.labels), row.found, bounding, second);
  EXPECT_EQ(Values(bounding), row.bounding);
  EXPECT_EQ(Values(second), row.secondLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KyrTopOrxAttributeBoundingSearchTest,
    ::testing::Values(
        BoundingCase{"VertexAncestor", 0, {kSeam, kOld, kNew}, 0, 1, {}, {}},
        BoundingCase{"EdgeAncestor_SeamOnly", 1, {kSeam, kOld, kNew}, 0, 0, {kSeam}, {kSeam}},
        BoundingCase{"EdgeAncestorWithVertexImprints",
                     1,
                     {kSeam, kOld, kNew},
                     0,
                     1,
                     {kSeam, kOld, kNew},
                     {kSeam}},
        BoundingCase{"FaceAncestor", 2, {kSeam, kOld, kNew}, kOld, 0, {kSeam, kOld, kNew}, {kSeam}},
        BoundingCase{"FaceAncestorWithBothImprintsFound",
                     2,
                     {kSeam, kOld, kNew},
                     kOld | kNew,
                     0,
                     {kSeam},
                     {kSeam}},
        BoundingCase{"FaceAncestor_ImprintAsked", 2, {kNew}, 0, 0, {kNew}, {}},
        BoundingCase{"VolumeAncestor", 3, {kSeam, kOld, kNew}, 0, 1, {}, {}}),
    [](const ::testing::TestParamInfo<BoundingCase>& info) { return info.param.name; });

struct GroupCase {
  const char* name;
  std::vector<int> dimensions;  // of the cells of the group, in order
  std::vector<int> labels;
  unsigned char facesImprint;
  std::vector<int> requested;
};
void PrintTo(const GroupCase& row, std::ostream* os) { *os << row.name; }

class KyrTopOrxAttributePertinentGroupTest : public ::testing::TestWithParam<GroupCase> {};

// What the first cell of the group may carry is asked of every cell of the group.
TEST_P(KyrTopOrxAttributePertinentGroupTest, FirstCellDecidesForTheWholeGroup) {
  const GroupCase& row = GetParam();
  KyrTopOrxAttributeEngineStepsFixture fixture;
  ASSERT_NE(fixture.engine_, nullptr);
  fixture.engine_->SetPropagateImprintOnFaces(row.facesImprint);
  KyrListPtrKyrCell cells;
  for (int d : row.dimensions) cells.Append(fixture.CubeCell(d));
  KyrTopHashTableOfCellWithOrxAttributesState pertinent(8);
  KyrRawCollint requested = Labels({kOld});
  const int mask =
      fixture.engine_->UpdateTableOfPertinentCells(pertinent, cells, Labels(row.labels), requested);
  EXPECT_EQ(Values(requested), row.requested);
  int expectedMask = 0;
  for (int label : row.requested) expectedMask |= label;
  EXPECT_EQ(mask, expectedMask);
  EXPECT_EQ(pertinent.Size(), cells.Size());
  for (KyrCell* cell : cells) {
    KyrTopCellWithOrxAttributesState* state = pertinent.Locate(cell);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetRequestedMask(), expectedMask);
    EXPECT_EQ(Values(state->GetRequestedLabels()), row.requested);
  }
  pertinent.DeleteAll();
}

INSTANTIATE_TEST_SUITE_P(
    Table, KyrTopOrxAttributePertinentGroupTest,
    ::testing::Values(
        GroupCase{"EdgeFirst_FaceGetsTheSeamToo", {1, 2}, {kSeam}, 0, {kSeam}},
        GroupCase{"FaceFirst_EdgeGetsNoSeam", {2, 1}, {kSeam}, 0, {}},
        GroupCase{
            "EdgeFirst_VertexTakesEveryLabel", {1, 0}, {kSeam, kOld, kNew}, 0, {kSeam, kOld, kNew}},
        GroupCase{"FaceWithoutFacesImprint_OldImprintOnly", {2}, {kOld, kNew}, 0, {kOld}},
        GroupCase{"FaceWithFacesImprint_BothImprints", {2}, {kOld, kNew}, 1, {kOld, kNew}},
        GroupCase{"EmptyGroup", {}, {kSeam}, 0, {}}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return info.param.name; });

// The output cell is checked against its own body: an imprint edge that only one face bounds
// cannot carry it; labels already requested are kept once.
TEST(KyrTopOrxAttributePertinentCellTest, OneCell_AdmissibleInItsBodyAndNotRequestedTwice) {
  KyrOrxnullHooks::Reset();
  KyrTopOrxAttributeEngineStepsFixture fixture;
  ASSERT_NE(fixture.engine_, nullptr);
  KyrTopHashTableOfCellWithOrxAttributesState pertinent(8);
  KyrCell* rim = Itf(fixture.open_.Edge({1, 0, 0}, {1, 1, 0}));
  KyrCell* inner = Itf(fixture.open_.Edge({0, 0, 0}, {1, 0, 0}));
  KyrBody* body = fixture.open_.BodyItf();

  EXPECT_EQ(fixture.engine_->UpdateTableOfPertinentCells(pertinent, rim, body, Labels({kNew})), 0);
  EXPECT_EQ(
      fixture.engine_->UpdateTableOfPertinentCells(pertinent, inner, body, Labels({kNew, kSeam})),
      kNew | kSeam);
  EXPECT_EQ(
      fixture.engine_->UpdateTableOfPertinentCells(pertinent, inner, body, Labels({kSeam, kOld})),
      kNew | kSeam | kOld);
  EXPECT_EQ(Values(pertinent.Locate(inner)->GetRequestedLabels()),
            (std::vector<int>{kNew, kSeam, kOld}));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  EXPECT_EQ(fixture.engine_->UpdateTableOfPertinentCells(pertinent, nullptr, body, Labels({kNew})),
            0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  pertinent.DeleteAll();
  EXPECT_TRUE(NoOwedMemberMet());
}

// Outside a run there is no table of ancestors to keep the labels found.
TEST(KyrTopOrxAttributePertinentCellTest, AncestorLabelsOutsideARun_AreRefused) {
  KyrOrxnullHooks::Reset();
  KyrTopOrxAttributeEngineStepsFixture fixture;
  ASSERT_NE(fixture.engine_, nullptr);
  int found = -1;
  KyrRawCollint foundList = Labels({kSeam});
  EXPECT_FALSE(fixture.engine_->GetLabelsOfManagedOrxAttributeOfCell(
      fixture.CubeCell(1), nullptr, kSeam, Labels({kSeam}), found, foundList));
  EXPECT_EQ(found, 0);
  EXPECT_EQ(foundList.Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}
}  // namespace
