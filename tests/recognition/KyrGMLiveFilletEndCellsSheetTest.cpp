// Fillet bones on sheets (faces in one shell, no volume): the end cells of the round of a box
// edge and the closure of a ring, each refused below the level that admits sheets.

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestRoundedBoxEdge.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

TEST(KyrGMLiveFilletEndCellsSheetTest, SheetBody_EndsOnlyFromTheSheetLevel) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const kyr_test::RoundedBoxEdge box(factory, brep);
  KyrListPtrKyrFace faces, supports1, supports2;
  faces.Append(box.roundFace);
  supports1.Append(static_cast<KyrFace*>(box.side->GetInterface()));
  supports2.Append(static_cast<KyrFace*>(box.top->GetInterface()));
  KyrRawCollint isopars;
  isopars.Append(1);  // the sections of the round keep u constant
  struct Row {
    const char* name;
    int levelShift;  // from KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody
    bool found;
  };
  for (const Row& row : {Row{"AtTheSheetLevel", 0, true}, Row{"BelowIt", -1, false}}) {
    SCOPED_TRACE(row.name);
    auto* configuration = new KyrSoftwareConfiguration(
        KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody + row.levelShift);
    KyrGMLiveFilletUtilities utilities(configuration);
    KyrListPtrKyrEdge ends[2];
    KyrVertex* vertices[2] = {nullptr, nullptr};
    const long status = utilities.GetEndCells(brep.BodyItf(), faces, isopars, supports1, supports2,
                                              ends[0], ends[1], vertices[0], vertices[1], false);
    if (row.found) {
      ASSERT_EQ(status, 0);
      ASSERT_EQ(ends[0].Size(), 1);
      ASSERT_EQ(ends[1].Size(), 1);
      // The two section borders at x = 0 and x = 10, in either order.
      KyrSurface* surface = box.roundFace->GetSurface();
      auto section = [&](double u) {
        return static_cast<KyrEdge*>(
            brep.Edge(surface->EvalPoint(KyrSurParam(u, 0)),
                      surface->EvalPoint(KyrSurParam(u, kyr_test::kRoundPi / 2)))
                ->GetInterface());
      };
      KyrEdge* first = section(0.0);
      KyrEdge* last = section(10.0);
      EXPECT_TRUE((ends[0][1] == first && ends[1][1] == last) ||
                  (ends[0][1] == last && ends[1][1] == first));
      EXPECT_EQ(vertices[0], nullptr);
      EXPECT_EQ(vertices[1], nullptr);
    } else {
      EXPECT_NE(status, 0);
      EXPECT_EQ(ends[0].Size() + ends[1].Size(), 0);
    }
    configuration->Release();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The six faces of the unit cube in one shell of a body without volume: the ring of its four
// sides around z = 0 and z = 1 closes from the closed-bone level on, and below it only volumes
// close.
TEST(KyrGMLiveFilletEndCellsSheetTest, IsBoneClosed_SheetRingOnlyFromTheClosedBoneLevel) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const std::array<KyrVqFace*, 6> cube = brep.MakeUnitCube();
  kyr_test::RoundedBoxEdge::ShellOf(brep, {cube[0], cube[1], cube[2], cube[3], cube[4], cube[5]});
  auto faces = [&](std::initializer_list<int> indices) {
    KyrListPtrKyrFace list;
    for (int i : indices)
      list.Append(static_cast<KyrFace*>(cube[static_cast<size_t>(i)]->GetInterface()));
    return list;
  };
  const KyrListPtrKyrFace ring = faces({2, 3, 5, 4}), bottom = faces({0}), top = faces({1});
  struct Row {
    const char* name;
    int levelShift;  // from KyrOrxVersionLevel_FilletRecog_VariableFillet_ClosedBone
    bool closed;
  };
  for (const Row& row : {Row{"AtTheClosedBoneLevel", 0, true}, Row{"BelowIt", -1, false}}) {
    SCOPED_TRACE(row.name);
    auto* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel(
        "", KyrOrxVersionLevel_FilletRecog_VariableFillet_ClosedBone + row.levelShift);
    EXPECT_EQ(
        KyrGMLiveFilletUtilities::IsBoneClosed(configuration, brep.BodyItf(), ring, bottom, top),
        row.closed);
    configuration->Release();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
