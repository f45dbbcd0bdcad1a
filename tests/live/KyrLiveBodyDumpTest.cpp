// The full dump of a live body holding cell manifolds and a datum: the options line, the
// counts, one section per kind with each object's own line, and the colouring of the cells
// that no declarative manifold holds.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDRepOptions.h"
#include "KyrDatumManifold.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxOutput.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"

namespace {
KyrCell* CellOf(KyrVqFace* face) { return dynamic_cast<KyrCell*>(face->GetInterface()); }

TEST(KyrLiveBodyDumpTest, Dump_WritesTheCountsAndOneLinePerObject) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid solid = brep.MakeClosedCube();
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr));
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell first, second;
  first.Append(CellOf(solid.faces[0]));
  second.Append(CellOf(solid.faces[1]));
  KyrCellManifold* a = live->CreateCellManifold(first);
  KyrCellManifold* b = live->CreateCellManifold(second);
  KyrDatumManifold* datum = live->CreateDatumManifold();
  KyrListPtrKyrCellManifold rep;
  rep.Append(a);
  datum->Init(rep);
  ForgetOwedMembersMet();

  KyrOrxOutput out;
  live->Dump(out);
  KyrOrxOutput lineA, lineB, lineDatum;
  b->GetImpl()->Dump(lineB);
  a->GetImpl()->Dump(lineA);
  datum->GetImpl()->Dump(lineDatum);
  const std::string expected =
      "--- DRepOptions = NULL ---\n"
      "\nKyrLiveBody of Body #" + std::to_string(brep.Body()->GetTag()) + " contains :\n"
      " * 2 cell manifolds\n"
      " * 1 declarative manifolds\n"
      "\n\n Cell manifolds : \n"
      " - " + lineB.GetText() +
      " - " + lineA.GetText() +
      "\n Declarative manifolds : \n"
      " - " + lineDatum.GetText() +
      "\nGeneral KyrOrxStreamAttribute information :\n"
      " Attribute KyrLiveBodyOrx References = " + std::to_string(live->GetRefCount()) + "\n";
  EXPECT_EQ(out.GetText(), expected);
  EXPECT_TRUE(NoOwedMemberMet());

  // The faces outside every declarative manifold are coloured (15, 0, 0); the face of the
  // datum keeps the datum's colour. The cube has no wire: its edges are cells of no domain of
  // their own dimension, and stay as they are.
  int r = -1, g = -1, bl = -1;
  ASSERT_TRUE(solid.faces[1]->GetColor(r, g, bl));
  EXPECT_EQ(r, 15);
  ASSERT_TRUE(solid.faces[0]->GetColor(r, g, bl));
  EXPECT_EQ(g, 12);
  EXPECT_FALSE(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetColor(r, g, bl));
}

// A live body holding a cell-manifold group: its count line and its own section, after the
// declarative manifolds, with the group's own dump line.
TEST(KyrLiveBodyDumpTest, Dump_CellManifoldGroupsHaveASectionOfTheirOwn) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid solid = brep.MakeClosedCube();
  auto* live =
      dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr));
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell first, second;
  first.Append(CellOf(solid.faces[0]));
  second.Append(CellOf(solid.faces[1]));
  KyrListPtrKyrCellManifold held;
  held.Append(live->CreateCellManifold(first));
  held.Append(live->CreateCellManifold(second));
  KyrCellManifoldGroup* group = live->CreateCellManifoldGroup(
      held, KyrCellManifoldGroupLayerCatalog::GetDRepGroupThreadLayer());
  ASSERT_NE(group, nullptr);
  ForgetOwedMembersMet();

  KyrOrxOutput out;
  live->Dump(out);
  KyrOrxOutput lineA, lineB, lineGroup;
  held[2]->GetImpl()->Dump(lineB);
  held[1]->GetImpl()->Dump(lineA);
  group->GetImpl()->Dump(lineGroup);
  const std::string expected =
      "--- DRepOptions = NULL ---\n"
      "\nKyrLiveBody of Body #" + std::to_string(brep.Body()->GetTag()) + " contains :\n"
      " * 2 cell manifolds\n"
      " * 0 declarative manifolds\n"
      " * 1 cell manifold groups\n"
      "\n\n Cell manifolds : \n"
      " - " + lineB.GetText() +
      " - " + lineA.GetText() +
      "\n Declarative manifolds : \n"
      "\n Cell Manifold Groups : \n"
      " - " + lineGroup.GetText() +
      "\nGeneral KyrOrxStreamAttribute information :\n"
      " Attribute KyrLiveBodyOrx References = " + std::to_string(live->GetRefCount()) + "\n";
  EXPECT_EQ(out.GetText(), expected);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrLiveBodyDumpTest, Options_DumpNullOptionsAsOneLine) {
  KyrOrxOutput out;
  KyrDRepOptions::Dump(out, nullptr);
  EXPECT_EQ(out.GetText(), "--- DRepOptions = NULL ---\n");
}
}  // namespace

namespace {
// The synthesis of a live body with two face cell manifolds, one edge cell manifold and a
// datum: only the counts that are not zero get a line of their kind.
TEST(KyrLiveBodyDumpTest, SynthesisDump_CountsByDimensionAndKind) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid solid = brep.MakeClosedCube();
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr));
  ASSERT_NE(live, nullptr);
  for (int i = 0; i < 2; ++i) {
    KyrListPtrKyrCell cells;
    cells.Append(CellOf(solid.faces[static_cast<size_t>(i)]));
    ASSERT_NE(live->CreateCellManifold(cells), nullptr);
  }
  KyrListPtrKyrCell edge;
  edge.Append(dynamic_cast<KyrCell*>(
      brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface()));
  ASSERT_NE(live->CreateCellManifold(edge), nullptr);
  ASSERT_NE(live->CreateDatumManifold(), nullptr);
  ForgetOwedMembersMet();
  KyrOrxOutput out;
  live->SynthesisDump(out);
  EXPECT_EQ(out.GetText(), "LiveBody Synthesis Dump : \n"
                           "  Body Tag : " + std::to_string(brep.Body()->GetTag()) + "\n"
                           "  3 CellManifolds \n"
                           "  2 FaceManifolds \n"
                           "  1 EdgeManifolds\n"
                           "  1 DeclarativeManifolds \n");
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace

namespace {
// A draft is counted among the other contextual manifolds; a bone chamfer among the chamfers
// only, although it is contextual too.
TEST(KyrLiveBodyDumpTest, SynthesisDump_DraftIsContextualBoneChamferIsChamferOnly) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr));
  ASSERT_NE(live, nullptr);
  ASSERT_NE(live->CreateDraftManifold(), nullptr);
  ASSERT_NE(live->CreateBoneChamfer(), nullptr);
  ASSERT_NE(live->CreateBoneChamfer(), nullptr);
  ForgetOwedMembersMet();
  KyrOrxOutput out;
  live->SynthesisDump(out);
  EXPECT_EQ(out.GetText(), "LiveBody Synthesis Dump : \n"
                           "  Body Tag : " + std::to_string(brep.Body()->GetTag()) + "\n"
                           "  0 CellManifolds \n"
                           "  3 DeclarativeManifolds \n"
                           "  1 Contextual DeclarativeManifold(s) \n"
                           "  2 Chamfer DeclarativeManifold(s) \n");
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace

namespace {
// The graph file of the group navigators: written only with debugging available and the
// variable "DumpDigraphKyrLiveBody" set; with both, the graph of the layers' navigators goes to
// "LiveBody.dot" in the folder of temporary files.
TEST(KyrLiveBodyDumpTest, GraphFile_OnlyWithDebuggingAndTheVariable) {
  // The switches are given back as they were, whatever the test meets.
  struct Switches {
    ~Switches() {
      ::unsetenv("DumpDigraphKyrLiveBody");
      KyrOrxDebugAvailableHooks::Force(-1);
    }
    void Set(bool debugging, bool variable) {
      KyrOrxDebugAvailableHooks::Force(debugging ? 1 : 0);
      if (variable)
        ::setenv("DumpDigraphKyrLiveBody", "1", 1);
      else
        ::unsetenv("DumpDigraphKyrLiveBody");
    }
  } switches;
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr));
  ASSERT_NE(live, nullptr);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "LiveBody.dot";
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  for (const bool debugging : {false, true}) {
    switches.Set(debugging, !debugging);
    ForgetOwedMembersMet();
    KyrOrxOutput out;
    live->Dump(out);
    EXPECT_TRUE(NoOwedMemberMet()) << debugging;
    EXPECT_FALSE(std::filesystem::exists(file)) << debugging;
  }
  switches.Set(true, true);
  ForgetOwedMembersMet();
  KyrOrxOutput out;
  live->Dump(out);
  EXPECT_TRUE(NoOwedMemberMet());
  std::ifstream written(file);
  const std::string text((std::istreambuf_iterator<char>(written)),
                         std::istreambuf_iterator<char>());
  // A live body without groups has no navigator to draw.
  EXPECT_EQ(text, "strict digraph KyrLiveBody {\n}\n");
  std::filesystem::remove(file, ignored);
}
}  // namespace
