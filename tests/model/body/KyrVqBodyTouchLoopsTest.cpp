// The body's touch of loops: it reaches every shell below the body, the free shells and the
// shells of the lumps' volumes alike, and in each shell only the loops of the touched faces.
// A face's own touched query asks its engine face when its flag is clear.

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

class KyrVqBodyTouchLoopsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    ::SetFactory(&factory_);
  }
  void TearDown() override {
    for (KyrVqShell* shell : marked_) shell->ClearStateBits(KyrOrxObject::kFrozen1);
    for (auto& [face, cutting] : cuttings_)
      face->GetSubdFace()->UnlinkLower2DimContent(&cutting, 0);
    EXPECT_TRUE(NoOwedMemberMet());
    ::SetFactory(nullptr);
  }

  // Touches `face` as an intersection does: a cutting vertex in its contents.
  void Cut(KyrVqFace* face) {
    cuttings_.emplace_back(std::piecewise_construct, std::forward_as_tuple(face),
                           std::forward_as_tuple("V", 0));
    face->GetSubdFace()->LinkLower2DimContent(&cuttings_.back().second, 0);
    ASSERT_EQ(face->GetSubdFace()->IsTouched(), KyrSubdBooleanTrue);
  }

  // Moves the single loop of `face` to the full location: the face's own touch marks such a
  // loop whether or not it meets another, so a face whose touch runs shows it on its loop.
  static void MakeLoopFull(KyrVqFace* face) {
    const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(face);
    ASSERT_EQ(loops.size(), 1u);
    KyrSubdFaceSurface* subd = face->GetSubdFace();
    ASSERT_NE(subd, nullptr);
    subd->RemoveLoop(loops[0]);
    subd->InsertFullLoop(loops[0]);
  }
  // Marks `shell` as an operand's shell that the other operand reached: touched and frozen, or
  // only one of them.
  void Mark(KyrVqShell* shell, bool touched, bool frozen) {
    shell->SetTouched(touched);
    if (frozen) shell->SetStateBits(KyrOrxObject::kFrozen1);
    marked_.push_back(shell);
  }
  static bool LoopTouched(KyrVqFace* face) {
    const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(face);
    return loops.size() == 1 && loops[0]->IsTouched();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep other_{factory_};
  std::deque<std::pair<KyrVqFace*, KyrSubdTest::Occurrence>> cuttings_;
  std::vector<KyrVqShell*> marked_;
};

// A body holding a lump of two volumes (whose shells share the face x = 1) and a free open
// shell; some faces of each are cut (touched), the shared one among them, and a face of another
// body too. Every face's loop is full, so that touching a face's loops shows. The body's touch
// leaves touched exactly the loops of its own touched faces, in the shells of both volumes and in
// the free shell; the other body's face keeps its loop as it was.
TEST_F(KyrVqBodyTouchLoopsTest, TouchLoops_ExactlyTheTouchedFacesInEveryShellBelowTheBody) {
  KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrVqShell* open = brep_.MakeOpenShell();
  std::vector<KyrVqFace*> faces = cubes.faces;
  std::vector<KyrVqFace*> freeFaces;
  for (int i = 1; i <= open->GetNbCellUses(); ++i) {
    auto* face = dynamic_cast<KyrVqFace*>(open->GetCellImpl(i));
    ASSERT_NE(face, nullptr);
    freeFaces.push_back(face);
    faces.push_back(face);
  }
  ASSERT_EQ(faces.size(), 16u);
  KyrTestBrep::Solid stranger = other_.MakeClosedCube();

  for (KyrVqFace* face : faces) MakeLoopFull(face);
  MakeLoopFull(stranger.faces[0]);
  // A face of the first volume only, the shared face, one of the second volume only, and one
  // of the free shell.
  const std::set<KyrVqFace*> touched = {cubes.faces[0], cubes.faces[5], cubes.faces[8],
                                        freeFaces[2]};
  for (KyrVqFace* face : touched) Cut(face);
  Cut(stranger.faces[0]);
  for (KyrVqFace* face : faces) ASSERT_FALSE(LoopTouched(face));
  for (KyrVqShell* shell : cubes.shells) Mark(shell, true, true);
  Mark(open, true, true);
  for (KyrVqShell* shell : stranger.shells) Mark(shell, true, true);

  brep_.Body()->TouchLoops();
  for (size_t i = 0; i < faces.size(); ++i) {
    SCOPED_TRACE(i < cubes.faces.size()
                     ? "face " + std::to_string(i) + " of the lump"
                     : "face " + std::to_string(i - cubes.faces.size()) + " of the free shell");
    EXPECT_EQ(LoopTouched(faces[i]), touched.count(faces[i]) == 1);
  }
  EXPECT_FALSE(LoopTouched(stranger.faces[0])) << "a face of another body";

  // Run again, it changes nothing; a body without domains has nothing to touch.
  KyrTestBrep empty(factory_);
  empty.Body()->TouchLoops();
  brep_.Body()->TouchLoops();
  for (KyrVqFace* face : faces) EXPECT_EQ(LoopTouched(face), touched.count(face) == 1);
}

// Only the shells marked both touched and frozen have their loops touched: the first volume's
// shell is, the second volume's is only frozen, the free shell only touched. The face the two
// volumes share is touched through the first volume's shell; the cut faces of the other two
// shells keep their loops as they were.
TEST_F(KyrVqBodyTouchLoopsTest, TouchLoops_OnlyInTheShellsMarkedTouchedAndFrozen) {
  KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrVqShell* open = brep_.MakeOpenShell();
  ASSERT_EQ(cubes.shells.size(), 2u);
  std::vector<KyrVqFace*> freeFaces;
  for (int i = 1; i <= open->GetNbCellUses(); ++i)
    freeFaces.push_back(dynamic_cast<KyrVqFace*>(open->GetCellImpl(i)));
  ASSERT_GE(freeFaces.size(), 3u);
  struct Row {
    const char* name;
    KyrVqFace* face;
    bool expected;
  };
  const Row rows[] = {{"a face of the first volume only", cubes.faces[0], true},
                      {"the shared face", cubes.faces[5], true},
                      {"a face of the second volume only (shell only frozen)", cubes.faces[8],
                       false},
                      {"a face of the free shell (only touched)", freeFaces[2], false}};
  for (const Row& row : rows) {
    MakeLoopFull(row.face);
    Cut(row.face);
  }
  Mark(cubes.shells[0], true, true);
  Mark(cubes.shells[1], false, true);
  Mark(open, true, false);

  brep_.Body()->TouchLoops();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(LoopTouched(row.face), row.expected);
  }
}

// How a face comes to be touched, or not.
struct FaceTouchRow {
  const char* name;
  void (*touch)(KyrVqFace* face, KyrVqBodyTouchLoopsTest& test);
  bool expected;
};

void PrintTo(const FaceTouchRow& row, std::ostream* os) { *os << row.name; }

class KyrVqFaceIsTouchedTest : public KyrVqBodyTouchLoopsTest,
                               public ::testing::WithParamInterface<FaceTouchRow> {
 public:
  void CutFace(KyrVqFace* face) { Cut(face); }
};

// A face whose own flag is clear is touched when its engine face is (a cutting in its contents,
// or a touched loop): it is then marked touched. An untouched engine face leaves the face as it
// is; a const face reads its own flag alone.
TEST_P(KyrVqFaceIsTouchedTest, IsTouched_TheEngineFaceAnswersForAFaceWithoutItsFlag) {
  const FaceTouchRow& row = GetParam();
  KyrVqFace* face = brep_.MakeUnitCube()[0];
  ASSERT_FALSE(static_cast<const KyrVqFace&>(*face).IsTouched());
  row.touch(face, *this);
  const bool flagBefore = static_cast<const KyrVqFace&>(*face).IsTouched();
  EXPECT_EQ(face->IsTouched(), row.expected);
  EXPECT_EQ(static_cast<const KyrVqFace&>(*face).IsTouched(), row.expected);
  EXPECT_EQ(face->IsTouched(), row.expected) << "asked again";
  if (!row.expected) {
    EXPECT_FALSE(flagBefore);
  }
}

void LeaveAlone(KyrVqFace*, KyrVqBodyTouchLoopsTest&) {}
void SetOwnFlag(KyrVqFace* face, KyrVqBodyTouchLoopsTest&) { face->SetTouched(true); }
void CutEngineFace(KyrVqFace* face, KyrVqBodyTouchLoopsTest& test) {
  static_cast<KyrVqFaceIsTouchedTest&>(test).CutFace(face);
}
void TouchLoop(KyrVqFace* face, KyrVqBodyTouchLoopsTest&) {
  KyrTestBrep::Loops(face)[0]->SetTouched(true);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrVqFaceIsTouchedTest,
                         ::testing::Values(FaceTouchRow{"Untouched", LeaveAlone, false},
                                           FaceTouchRow{"OwnFlag", SetOwnFlag, true},
                                           FaceTouchRow{"CutEngineFace", CutEngineFace, true},
                                           FaceTouchRow{"TouchedLoop", TouchLoop, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
