// The record of the recomposition of shells: the choices of the caller recorded and loaded back
// by the loader found by name; records of version 1, records whose uncopied inputs run short,
// versions outside the accepted range.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrConstructionRecordsFixture.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtRecomposeShells.h"
#include "KyrExtTopOperator.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrRecomposeShells.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

using namespace KyrConstructionRecords;

constexpr const char* kId = "RecomposeShells";

template <class List>
std::vector<int> Tags(const List& list) {
  std::vector<int> tags;
  for (int i = 1; i <= list.Size(); ++i) tags.push_back(TagOf(list[i]));
  return tags;
}

// Two cubes side by side; the recomposition of their body with one choice in each list.
class KyrRecomposeRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    solid_ = brep_.MakeTwoCubes();
    op_ = KyrCreateRecomposeShells(&factory_, KyrTopData(configuration_, nullptr), brep_.BodyItf());
    ASSERT_NE(op_, nullptr);
    KyrListPtrKyrShell keep, remove;
    keep.Append(Shell(0));
    remove.Append(Shell(1));
    op_->SetShellsToKeep(keep);
    op_->SetShellsToRemove(remove);
    op_->SetShellsToKeep(Faces({2}));
    op_->SetShellsToRemove(Faces({3}));
    KyrListPtrKyrCell cellsKeep, cellsRemove;
    cellsKeep.Append(Face(4));
    cellsRemove.Append(Face(5));
    op_->SetCellsToKeep(cellsKeep);
    op_->SetCellsToRemove(cellsRemove);
    op_->RemoveInternalShells();
  }
  void TearDown() override {
    if (op_) op_->Release();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }

  KyrShell* Shell(int i) const { return static_cast<KyrShell*>(solid_.shells[i]->GetInterface()); }
  KyrFace* Face(int i) const { return static_cast<KyrFace*>(solid_.faces[i]->GetInterface()); }
  KyrListPtrKyrFace Faces(std::initializer_list<int> picks) const {
    KyrListPtrKyrFace list;
    for (int i : picks) list.Append(Face(i));
    return list;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrRecomposeShells* op_ = nullptr;
};

TEST_F(KyrRecomposeRecord, Record_LoadedByNameGivesTheSameChoices) {
  KyrOrxStream out;
  Begin(out);
  op_->WriteInput(out);
  KyrExtOrxReplay replay;
  KyrOrxOperator* op = Load(kId, out.EndWrite(), replay);
  auto* loaded = dynamic_cast<KyrRecomposeShells*>(op);
  ASSERT_NE(loaded, nullptr) << KyrOrxOutput::GetErr().GetText();
  EXPECT_STREQ(loaded->GetOperatorId(), kId);
  EXPECT_EQ(loaded->GetFactory(), replay.GetFactory());
  KyrExtRecomposeShells* ext = loaded->GetRecomposeExtension();
  KyrExtRecomposeShells* recorded = op_->GetRecomposeExtension();
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(TagOf(ext->GetInputBody()), TagOf(brep_.BodyItf()));
  EXPECT_EQ(Tags(ext->GetShellsToKeep()), Tags(recorded->GetShellsToKeep()));
  EXPECT_EQ(Tags(ext->GetShellsToRemove()), Tags(recorded->GetShellsToRemove()));
  EXPECT_EQ(Tags(ext->GetFacesToKeep()), Tags(recorded->GetFacesToKeep()));
  EXPECT_EQ(Tags(ext->GetFacesToRemove()), Tags(recorded->GetFacesToRemove()));
  EXPECT_EQ(Tags(ext->GetCellsToKeep()), Tags(recorded->GetCellsToKeep()));
  EXPECT_EQ(Tags(ext->GetCellsToRemove()), Tags(recorded->GetCellsToRemove()));
  EXPECT_EQ(ext->GetRemoveInternalShellsMode(), 1);
  EXPECT_TRUE(loaded->IsFullyDefinedForInputAndOutputObjects());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  op->Release();
  replay.Close();
}

// A scenario scale manager of ratio 6 that makes no scaled factory.
class KyrSextupledScaleManager : public KyrOrxNoxScaleManager {
 public:
  double GetScaleRatio() const override { return 6.0; }
};

// The loader reads the common section through the scenario's scale manager and hands it to the
// loaded operator, so that its reference is read back at the same scale.
TEST_F(KyrRecomposeRecord, Record_TheScenarioScaleManagerGoesToTheLoadedOperator) {
  ForgetOwedMembersMet();
  KyrOrxStream out;
  Begin(out);
  op_->WriteInput(out);
  KyrOrxNoxScaleManagerHooks::SetCreation(
      []() -> KyrOrxNoxScaleManager* { return new KyrSextupledScaleManager(); });
  KyrExtOrxReplay replay;
  KyrOrxOperator* op = Load(kId, out.EndWrite(), replay);
  KyrOrxNoxScaleManagerHooks::SetCreation(nullptr);
  auto* loaded = dynamic_cast<KyrRecomposeShells*>(op);
  ASSERT_NE(loaded, nullptr) << KyrOrxOutput::GetErr().GetText();
  ASSERT_NE(loaded->GetTopExtensible(false), nullptr);
  EXPECT_NE(dynamic_cast<KyrSextupledScaleManager*>(
                loaded->GetTopExtensible(false)->GetOrxNoxScaleManager()),
            nullptr);
  op->Release();
  replay.Close();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The own section written field by field after the recorded common section (whose uncopied
// inputs are, in order: shell 0, shell 1, face 2, face 3, face 4, face 5).
struct VersionRow {
  const char* name;
  short version;
  std::vector<int32_t> counts;  // the counts written, in record order
  bool loads;
  // Expected sizes: shells to keep, shells to remove, faces to keep, faces to remove, cells to
  // keep, cells to remove, and the remove-internal mode.
  std::vector<int> sizes;
  int removeInternal;
};
void PrintTo(const VersionRow& row, std::ostream* os) { *os << row.name; }

class KyrRecomposeVersions : public KyrRecomposeRecord,
                             public ::testing::WithParamInterface<VersionRow> {};

TEST_P(KyrRecomposeVersions, Load_TakesTheGroupsOfItsVersion) {
  const VersionRow& row = GetParam();
  KyrOrxStream out;
  Begin(out);
  op_->KyrTopOperator::WriteInput(out);
  out.OpenWriteStreamHeader(1);
  out.WriteShort(row.version, "iVersion");
  const char* labels[] = {"NbShellToKeep",   "NbShellToRemove", "NbFacesToKeep",
                          "NbFacesToRemove", "NbCellsToKeep",   "NbCellsToRemove"};
  for (std::size_t i = 0; i < row.counts.size() && i < 6; ++i)
    out.WriteLong(row.counts[i], labels[i]);
  if (row.version >= 2) out.WriteBoolean(true, "RemoveInternalShells");
  out.CloseWriteStreamHeader();

  KyrExtOrxReplay replay;
  KyrOrxOperator* op = Load(kId, out.EndWrite(), replay);
  if (!row.loads) {
    EXPECT_EQ(op, nullptr);
    EXPECT_NE(KyrOrxOutput::GetErr().GetText().find("OrxReplay Load RecomposeShells"),
              std::string::npos);
    if (op) op->Release();
    replay.Close();
    return;
  }
  auto* loaded = dynamic_cast<KyrRecomposeShells*>(op);
  ASSERT_NE(loaded, nullptr) << KyrOrxOutput::GetErr().GetText();
  KyrExtRecomposeShells* ext = loaded->GetRecomposeExtension();
  const std::vector<int> sizes{ext->GetShellsToKeep().Size(), ext->GetShellsToRemove().Size(),
                               ext->GetFacesToKeep().Size(),  ext->GetFacesToRemove().Size(),
                               ext->GetCellsToKeep().Size(),  ext->GetCellsToRemove().Size()};
  EXPECT_EQ(sizes, row.sizes);
  EXPECT_EQ(ext->GetRemoveInternalShellsMode(), row.removeInternal);
  op->Release();
  replay.Close();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrRecomposeVersions,
    ::testing::Values(
        // Version 1: the two shell groups only, even empty; nothing else is given.
        VersionRow{"Version1_ShellsOnly", 1, {1, 1}, true, {1, 1, 0, 0, 0, 0}, 0},
        VersionRow{"Version1_EmptyShellGroups", 1, {0, 0}, true, {0, 0, 0, 0, 0, 0}, 0},
        VersionRow{"Version2_AllGroups", 2, {1, 1, 1, 1, 1, 1}, true, {1, 1, 1, 1, 1, 1}, 1},
        // The uncopied inputs run short of the counts: the groups fill in record order until
        // the list is exhausted, and the later groups take nothing.
        VersionRow{
            "ShortList_GroupsFillInOrder", 2, {2, 0, 3, 5, 1, 1}, true, {2, 0, 3, 1, 0, 0}, 1},
        VersionRow{"Version3_Refused", 3, {1, 1}, false, {}, 0},
        VersionRow{"Version0_Refused", 0, {1, 1}, false, {}, 0},
        VersionRow{"NegativeVersion_Refused", -1, {1, 1}, false, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
