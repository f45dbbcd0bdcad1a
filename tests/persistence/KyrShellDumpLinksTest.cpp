// The shell's dump (face sides), its linked objects and the propagation of queries to its faces.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxLinkType.h"
#include "KyrOrxOutput.h"
#include "KyrOrxQueryManager.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

// Builds shells through a test brep and compares what they report with values worked out from the
// same faces. The dump test adds four bare faces to an empty shell, while the link and query tests
// take the six faces of a closed cube. Each test gets its own factory and a null-report count
// starting at zero, so a test can check at its end how many reports its calls raised. The brep is
// built on the factory, so the factory must stay declared before it.
class ShellDumpLinksTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrVqFace* BareFace(short orientation) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep_.Body()->CreateFace());
    face->SetGeometryOrientation(orientation);
    return face;
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The side reads "Left" when the orientation in the shell, times the face's orientation against
// its surface, is +1 (the shell has no federator).
TEST_F(ShellDumpLinksTest, Dump_FaceSidesFollowBothOrientations) {
  struct Row {
    short inShell;
    short onSurface;
    const char* side;
  };
  const Row rows[] = {{1, 1, "Left"}, {-1, 1, "Right"}, {-1, -1, "Left"}, {1, -1, "Right"}};
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(1);
  std::string expected;
  // Dump numbers faces from 1 in the order they were added, so the expected lines are built in the
  // same loop that adds them.
  int index = 1;
  for (const Row& row : rows) {
    KyrVqFace* face = BareFace(row.onSurface);
    shell->AddFace(face, row.inShell == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    // The sign shows the orientation in the shell alone, the side the product of both: row {-1,
    // -1} gives "-" but "Left", as -1 times -1 is +1.
    expected += "[" + std::to_string(index++) + "] " + (row.inShell == 1 ? "+" : "-") +
                " Face " + std::to_string(face->GetTag()) + " " + row.side + "\n";
  }
  // Open or closed is taken from the shell itself, so this test doesn't fix which it is; the face
  // count is literal and must follow the number of rows.
  const std::string head = std::string(" Domain Location : Outer") +
                           (shell->IsClosed() ? " IsClosed " : " IsOpened ") +
                           "\n Number of Faces : 4\n";
  KyrOrxOutput out;
  shell->Dump(out);
  // Only the start of the text is compared, so whatever Dump prints after the face lines is left
  // open.
  EXPECT_EQ(out.GetText().substr(0, head.size() + expected.size()), head + expected);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(ShellDumpLinksTest, GetLinksOrx_FacesNamedInOrderAndTheOwningVolume) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  for (KyrOrxLinkType type : {0, kKyrOrxLinkTypeWithOwner}) {
    KyrListPtrKyrIOrxObject links;
    KyrListValKyrString names;
    KyrRawCollint counts;
    shell->GetLinksOrx(links, type, &counts, &names);
    const int expected = type == kKyrOrxLinkTypeWithOwner ? 7 : 6;
    ASSERT_EQ(links.Size(), expected) << "link type " << type;
    ASSERT_EQ(names.Size(), expected);
    EXPECT_EQ(counts.Size(), expected);
    // The lists count from 1 and the cube's vector from 0: links[1] is faces[0], named "Face 1" by
    // position, not by tag.
    for (int i = 1; i <= 6; ++i) {
      EXPECT_EQ(links[i], cube.faces[static_cast<std::size_t>(i - 1)]->GetInterface());
      EXPECT_EQ(std::string(names[i].CastToCharPtr()), "Face " + std::to_string(i));
    }
    if (type == kKyrOrxLinkTypeWithOwner) {
      EXPECT_EQ(links[7], cube.volumes[0]->GetInterface());
      EXPECT_EQ(std::string(names[7].CastToCharPtr()), "Owning Volume");
    }
  }
}

// A manager that records each step it is asked about and lets none through.
class RecordingManager : public KyrOrxQueryManager {
 public:
  RecordingManager() : KyrOrxQueryManager(kUsefulDependencies) {}
  bool AcceptPropagation(KyrIOrxUnknown* from, KyrIOrxUnknown* to) override {
    steps.emplace_back(from, to);
    return false;
  }
  std::vector<std::pair<KyrIOrxUnknown*, KyrIOrxUnknown*>> steps;
};

TEST_F(ShellDumpLinksTest, PropagateQuery_AsksForEachFaceFromTheShell) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  RecordingManager manager;
  shell->PropagateQuery(nullptr, &manager);
  ASSERT_EQ(manager.steps.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(manager.steps[i].first, shell->GetInterface());
    EXPECT_EQ(manager.steps[i].second, cube.faces[i]->GetInterface());
  }
  // The count covers both calls. The first argument is null in each, so the single report comes
  // from the null manager.
  shell->PropagateQuery(nullptr, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

}  // namespace
