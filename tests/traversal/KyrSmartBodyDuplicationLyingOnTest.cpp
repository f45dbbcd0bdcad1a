// The smart body duplicator copying a touched edge that carries a lying-on occurrence (with full
// duplication, so that the edges of copied loops are copied when touched): in
// lying-on mode 1 (set on the duplicator, or from the configuration level) the occurrence is
// duplicated onto the copy of the edge and stays on the input edge; in mode 2 (the default) it
// moves to the copy as it is.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopoWeakLink.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdEdge.h"
#include "KyrTestBrep.h"
#include "KyrTestLyingOnEdge.h"
#include "KyrTestModel.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVolume.h"
#include "KyrVqduplicateManager.h"

namespace {

using LyingOnEdge = KyrTestLyingOnEdge;

struct LyingOnRow {
  const char* name;
  int configurationLevel;  // -2: no configuration; -1: the configuration's newest levels
  int setMode;             // 0: the duplicator's own setting is kept
  bool duplicated;
};

void PrintTo(const LyingOnRow& row, std::ostream* os) { *os << row.name; }

class KyrSmartBodyDuplicationLyingOn : public ::testing::TestWithParam<LyingOnRow> {};

TEST_P(KyrSmartBodyDuplicationLyingOn, TouchedEdge_OccurrenceFollowsTheLyingOnMode) {
  const LyingOnRow& row = GetParam();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqBody* result = KyrTestModel::Make(factory, &KyrVqBody::CreationOrx)->CastToBody();
  KyrVqEdge* edge = brep.Edge({0, 0, 0}, {1, 0, 0});
  ASSERT_NE(edge, nullptr);
  KyrOrxTopoWeakLink::GetOrCreate(&factory)->CreateEntry(edge);
  auto* occurrence = new LyingOnEdge(edge);
  edge->LinkOccurence(occurrence);
  cube.lump->Completed(1, "Lump::Freeze()", nullptr);
  edge->Touch(brep.BodyItf());

  auto* configuration = new KyrSoftwareConfiguration();
  if (row.configurationLevel >= 0)
    configuration->SetOrxLevel("Orx_Versionning_SmartDuplicate_LyingOnLinks",
                               row.configurationLevel);
  KyrTopData data(row.configurationLevel == -2 ? nullptr : configuration);
  auto* smart = new KyrVqSmartBodyDuplicator(&factory, brep.Body(), result, data);
  smart->SetFullDuplication(1);
  if (row.setMode != 0) smart->SetDuplicateLyingOn(row.setMode);
  ASSERT_EQ(smart->RunOperator(), 1);

  KyrVqTopology* copyOfEdge = smart->FindNext(edge);
  ASSERT_NE(copyOfEdge, edge);
  if (row.duplicated) {
    ASSERT_NE(occurrence->copy, nullptr);
    EXPECT_EQ(occurrence->copy->GetClass(), copyOfEdge);
    EXPECT_EQ(occurrence->copy->IsLyingOn(), KyrSubdBooleanTrue);
    EXPECT_EQ(occurrence->GetClass(), edge);
  } else {
    EXPECT_EQ(occurrence->copy, nullptr);
    EXPECT_EQ(occurrence->GetClass(), copyOfEdge);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  smart->Release();
  configuration->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, KyrSmartBodyDuplicationLyingOn,
    ::testing::Values(LyingOnRow{"DefaultMode2", -2, 0, false}, LyingOnRow{"SetMode1", -2, 1, true},
                      LyingOnRow{"ConfigurationNewest", -1, 0, true},
                      LyingOnRow{"ConfigurationBelowLevel",
                                 KyrOrxVersionLevel_SmartDuplicate_LyingOnLinks - 1, 0, false},
                      LyingOnRow{"ConfigurationOverriddenToMode2", -1, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
