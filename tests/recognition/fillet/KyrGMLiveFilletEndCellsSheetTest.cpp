// Fillet bones on sheets (faces in one shell, no volume): the end cells of the round of a box
// edge and the closure of a ring, each refused below the level that admits sheets; the ends of a
// fillet face that vanishes at a vertex.

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "KyrBody.h"
#include "KyrVqVertex.h"
#include "KyrVqShell.h"
#include "KyrMathVector.h"
#include "KyrDomain.h"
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
#include "recognition/KyrTestRoundedBoxEdge.h"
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

// A fillet that vanishes at one end: the triangle A (0, 0), B (2, 0), C (0, 2) of a sheet, held by
// the support S1 along AB and the support S2 along AC; the two contact chains meet at A. Neither
// the groups between the chains nor a circular direction give the ends, and the fallback takes
// the remaining border BC as end 1 and the meeting vertex A as end 2.
TEST(KyrGMLiveFilletEndCellsSheetTest, VanishingFillet_RemainingBorderAndTheMeetingVertex) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrMathPoint o(0, 0, 0);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  KyrVqFace* triangle = brep.MakeFace(o, x, y, {{{0, 0}, {2, 0}, {0, 2}}});
  KyrVqFace* s1 = brep.MakeFace(o, x, y, {{{0, 0}, {0, -1}, {2, -1}, {2, 0}}});
  KyrVqFace* s2 = brep.MakeFace(o, x, y, {{{0, 0}, {0, 2}, {-1, 2}, {-1, 0}}});
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  for (KyrVqFace* face : {triangle, s1, s2}) shell->AddCellImpl(face, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  auto itf = [](KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); };
  KyrListPtrKyrFace faces, supports1, supports2;
  faces.Append(itf(triangle));
  supports1.Append(itf(s1));
  supports2.Append(itf(s2));
  KyrRawCollint isopars;
  isopars.Append(0);  // no circular direction known
  auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  KyrGMLiveFilletUtilities utilities(configuration);
  KyrListPtrKyrEdge ends[2];
  KyrVertex* vertices[2] = {nullptr, nullptr};
  EXPECT_EQ(utilities.GetEndCells(brep.BodyItf(), faces, isopars, supports1, supports2, ends[0],
                                  ends[1], vertices[0], vertices[1], false),
            0);
  ASSERT_EQ(ends[0].Size(), 1);
  EXPECT_EQ(ends[0][1], static_cast<KyrEdge*>(
                            brep.Edge(KyrMathPoint(2, 0, 0), KyrMathPoint(0, 2, 0))->GetInterface()));
  EXPECT_EQ(vertices[0], nullptr);
  EXPECT_EQ(ends[1].Size(), 0);
  EXPECT_EQ(vertices[1], static_cast<KyrVertex*>(brep.Vertex(o)->GetInterface()));
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
