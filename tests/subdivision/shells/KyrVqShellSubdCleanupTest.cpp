// Clean-up of a shell: loops located full, vertices inside faces, isolation from the engine with
// and without journal, and the journal items of its faces.

#include <gtest/gtest.h>

#include <functional>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

using KyrSubdTest::NotYetBuiltMember;
using KyrTestModel::SubdCodeOf;

// Exercises the clean-up calls of a shell on small test cubes: removing loops located full,
// treating vertices inside faces, isolating the shell and journalling its faces. A test builds its
// solid from `brep_`, marks loops or faces where the case needs it, and calls the shell either
// bare or through `InSession`. The session body sees the fixture's configuration and, in a
// non-zero mode, its journal. Results are then read from face counts, loop locations and journal
// items. Most tests end with `NoOwedMemberMet()`, which relies on the record being cleared in
// `SetUp`. The two-cube fixture further down adds the shared-face cases.
class KyrVqShellSubdCleanupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before any shell call of the test, so that the closing `NoOwedMemberMet()` speaks
    // for this test alone.
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    journal_ = new KyrOrxJournalList(configuration_);
  }
  void TearDown() override {
    // The journal was constructed with the configuration, so it goes first, while the
    // configuration is still held.
    delete journal_;
    configuration_->Release();
  }
  /// Runs `work` in a session whose parameters hold the configuration and, with `journalMode`
  /// not 0, the journal in that mode.
  void InSession(int journalMode, const std::function<void(KyrSubdParameters*)>& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      // Both settings are made before `work` runs, so code called inside the session finds them.
      // In mode 0 the journal fields are not touched, which gives the case of a session without a
      // journal.
      parameters->SetConfiguration(configuration_);
      if (journalMode != 0) {
        parameters->_Journal = journal_;
        parameters->_JournalMode = journalMode;
      }
      work(parameters);
    });
  }
  /// The number of journal items naming `face`.
  int ItemsAbout(KyrVqFace* face) const {
    // The search goes by the face's interface, not by the `KyrVqFace` pointer; passing the face
    // itself would ask about a different object.
    return journal_->SearchReportsAbout(face->GetInterface());
  }

  // Must stay declared above `brep_`, whose initializer takes it: members are constructed in
  // declaration order and destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
};

// ---- Loops located full ------------------------------------------------------------------

TEST_F(KyrVqShellSubdCleanupTest, CleanFullInShell_RefusesMissingBodiesAndAsksEveryFace) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  KyrTestBrep other(factory_);
  KyrVqBody* first = brep_.Body();
  KyrVqBody* second = other.Body();
  // Each body is refused on its own when null, with the other one valid. The calls run outside a
  // session, so the refusal does not depend on one.
  EXPECT_EQ(SubdCodeOf([&] { shell->CleanFullInShell(nullptr, second, nullptr, nullptr); }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { shell->CleanFullInShell(first, nullptr, nullptr, nullptr); }),
            0x2000du);
  // A shell without faces needs no cleaning: nothing is made.
  KyrVqShell* empty = first->CreateShellInContainer(10);
  EXPECT_EQ(empty->CleanFullInShell(first, second, nullptr, nullptr), nullptr);
  // Faces without loops located full need no cleaning either.
  EXPECT_EQ(shell->CleanFullInShell(first, second, nullptr, nullptr), nullptr);
  // A null result alone would not show that nothing was made; the target body must also have
  // received no domain.
  EXPECT_EQ(second->GetDomains()->Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqShellSubdCleanupTest, CleanFullInShell_CopiesTheShellWithTheCleanedFace) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  KyrTestBrep other(factory_);
  KyrVqLoop* loop = KyrTestBrep::Loops(cube.faces[0]).at(0);
  // Location 2 marks the loop as full. Only one loop of one face gets it, so exactly one of the
  // six faces needs cleaning.
  loop->SetLocation(2);
  // Operands come frozen: their smart duplicates are copies, not the cells themselves.
  brep_.Body()->Freeze();
  KyrVqShell* copy = nullptr;
  InSession(0, [&](KyrSubdParameters*) {
    copy = shell->CleanFullInShell(brep_.Body(), other.Body(), nullptr, nullptr);
  });
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, shell);
  ASSERT_EQ(copy->GetNbFaces(), 6);
  short orientation = 0;
  // `Locate` answers -1 for a face that is not in the shell, so the copy does not reuse the
  // original of the cleaned face.
  EXPECT_EQ(copy->GetOrientedFaces().Locate(cube.faces[0], orientation), -1)
      << "the face with the full loop is replaced";
  // The marked loop was the only one of its face, so the cleaned face is the one with no domain
  // left. Of the 6 faces in the copy, 1 is empty and 5 keep their loop.
  int cleaned = 0;
  for (int i = 0; i < copy->GetNbFaces(); ++i)
    if (copy->GetOrientedFaces()[i]->GetDomains()->Size() == 0) ++cleaned;
  EXPECT_EQ(cleaned, 1);
  EXPECT_EQ(cube.faces[0]->GetDomains()->Size(), 1) << "the shell itself is left as it is";
  EXPECT_EQ(shell->GetNbFaces(), 6);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqShellSubdCleanupTest, CleanFullInShell_AListedFaceLeavesTheCopyOrIsRefused) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  KyrTestBrep other(factory_);
  KyrListPtrKyrCell toRemove;
  KyrListPtrKyrCell removed;
  KyrTestBrep::Loops(cube.faces[0]).at(0)->SetLocation(2);
  brep_.Body()->Freeze();
  // A listed face that needs no cleaning is refused.
  toRemove.Append(static_cast<KyrCell*>(cube.faces[1]->GetInterface()));
  // Face 1 is listed while only face 0 has a full loop. The call is refused with 0x2000d rather
  // than ignoring the entry.
  EXPECT_EQ(SubdCodeOf([&] {
              InSession(0, [&](KyrSubdParameters*) {
                shell->CleanFullInShell(brep_.Body(), other.Body(), &toRemove, &removed);
              });
            }),
            0x2000du);
  // Face 1 has to leave the list, or the next call would be refused for the same reason.
  toRemove.RemoveAll();
  toRemove.Append(static_cast<KyrCell*>(cube.faces[0]->GetInterface()));
  KyrVqShell* copy = nullptr;
  InSession(0, [&](KyrSubdParameters*) {
    copy = shell->CleanFullInShell(brep_.Body(), other.Body(), &toRemove, &removed);
  });
  ASSERT_NE(copy, nullptr);
  // A listed face is dropped from the copy instead of being replaced by its cleaned form: 6 - 1 =
  // 5. Without the list the copy has 6 faces, as in the test above.
  EXPECT_EQ(copy->GetNbFaces(), 5);
  ASSERT_EQ(removed.Size(), 1);
  // This list counts from 1, unlike the face arrays, so `removed[1]` is its single entry. It names
  // a cell other than the original face, which stays in the untouched shell.
  EXPECT_NE(removed[1], static_cast<KyrCell*>(cube.faces[0]->GetInterface()));
  EXPECT_EQ(shell->GetNbFaces(), 6);
}

TEST_F(KyrVqShellSubdCleanupTest, DeleteFullDomsOfFaces_RemovesOnlyTheLoopsLocatedFull) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  // Nothing lies inside the faces of a plain cube.
  shell->DeleteFullDomsOfFaces();
  for (KyrVqFace* face : cube.faces) EXPECT_EQ(face->GetDomains()->Size(), 1);
  // The loop of the first face is taken as lying inside it.
  KyrVqFace* face = cube.faces[0];
  KyrVqLoop* loop = KyrTestBrep::Loops(face).at(0);
  loop->SetLocation(2);
  short location = 0;
  // Checks through the face that its loop now reads as full; otherwise the deletion below would
  // have nothing to remove and the test would prove little.
  ASSERT_GE(face->GetDomains()->Locate(loop, location), 0);
  ASSERT_EQ(location, 2);
  // Set beforehand so that the later `IsTouched()` check shows the deletion clearing the mark, not
  // a mark that was never there.
  face->SetTouched(true);
  shell->DeleteFullDomsOfFaces();
  EXPECT_EQ(face->GetDomains()->Size(), 0);
  EXPECT_FALSE(face->IsTouched());
  for (size_t i = 1; i < cube.faces.size(); ++i)
    EXPECT_EQ(cube.faces[i]->GetDomains()->Size(), 1) << "face " << i;
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Vertices inside faces ---------------------------------------------------------------

TEST_F(KyrVqShellSubdCleanupTest, LowerDimensionCleaners_LeaveFacesWithoutContentsAlone) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  shell->CleanLower2Dim();
  shell->EliminateLower2DDim();
  for (KyrVqFace* face : cube.faces) {
    // A face may have no contents array at all or an empty one; both count as nothing inside it.
    KyrSubdArrayOccurenceP* contents = face->GetSubdFace()->GetLowerDimContents();
    EXPECT_TRUE(!contents || contents->GetCount() == 0);
  }
  EXPECT_EQ(shell->GetNbFaces(), 6);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqShellSubdCleanupTest, VertexCleanTwin_OnceAndOnlyForTheShellsItBorders) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  ASSERT_NE(corner, nullptr);
  // Needed for the -1 below: a vertex without engine vertices ends at 1 for whatever shell, as the
  // last part of this test shows.
  ASSERT_GT(corner->GetSubdVerticesCount(), 0);
  KyrVqShell* elsewhere = brep_.Body()->CreateShellInContainer(10);
  corner->CleanTwin(elsewhere);
  EXPECT_EQ(corner->GetCleanedTwin(), -1) << "engine vertices of other shells were left out";
  // The earlier -1 does not block a second call: with the shell the corner borders, the mark moves
  // from -1 to 1.
  corner->CleanTwin(cube.shells[0]);
  EXPECT_EQ(corner->GetCleanedTwin(), 1);
  KyrVqVertex* other = brep_.Vertex(KyrMathPoint(1, 1, 1));
  // A null shell sets no restriction, so no engine vertex is left out and the mark becomes 1.
  other->CleanTwin(nullptr);
  EXPECT_EQ(other->GetCleanedTwin(), 1);
  // A vertex without engine vertex leaves none out, whatever the shell.
  KyrVqVertex* alone = brep_.Body()->CreateVertexInContainer();
  ASSERT_NE(alone, nullptr);
  ASSERT_EQ(alone->GetSubdVerticesCount(), 0);
  // Guards the check below: the 1 must come from the call and not from the vertex's starting
  // state.
  ASSERT_NE(alone->GetCleanedTwin(), 1);
  alone->CleanTwin(elsewhere);
  EXPECT_EQ(alone->GetCleanedTwin(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Isolation ---------------------------------------------------------------------------

TEST_F(KyrVqShellSubdCleanupTest, Isolate_OutsideASessionUnlinksTheFacesWithoutJournal) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  auto* composite = new KyrSubdCompositeShell();
  composite->SetShell(shell);
  // Without a session there are no parameters to supply a journal, yet the composite and the faces
  // must still be let go.
  shell->Isolate();
  EXPECT_EQ(shell->GetComposite(), nullptr);
  EXPECT_EQ(shell->GetNbFaces(), 0);
  for (KyrVqFace* face : cube.faces) EXPECT_EQ(ItemsAbout(face), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqShellSubdCleanupTest, LightIsolate_DropsOnlyTheComposite) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  auto* composite = new KyrSubdCompositeShell();
  composite->SetShell(shell);
  shell->LightIsolate();
  EXPECT_EQ(shell->GetComposite(), nullptr);
  // This is the difference from `Isolate`, which leaves the shell with 0 faces; here all 6 stay
  // linked.
  EXPECT_EQ(shell->GetNbFaces(), 6);
}

TEST_F(KyrVqShellSubdCleanupTest, Isolate_InALoggingSessionJournalsEveryFaceDeleted) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  InSession(1, [&](KyrSubdParameters*) { shell->Isolate(); });
  EXPECT_EQ(shell->GetNbFaces(), 0);
  // The total and the count per face work together: 6 items in all, one for each of 6 faces, leave
  // no room for duplicates or items about anything else.
  EXPECT_EQ(journal_->GetNumberOfChildren(), 6);
  for (KyrVqFace* face : cube.faces) EXPECT_EQ(ItemsAbout(face), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqShellSubdCleanupTest, Isolate_InASessionThatDoesNotLogWritesNothing) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  // Mode 2 does attach the journal, so the 0 below comes from the mode and not from a missing
  // journal.
  InSession(2, [&](KyrSubdParameters*) { shell->Isolate(); });
  EXPECT_EQ(shell->GetNbFaces(), 0);
  EXPECT_EQ(journal_->GetNumberOfChildren(), 0);
}

TEST_F(KyrVqShellSubdCleanupTest, Isolate_AFaceStillUsedByAnotherShellIsNotJournalled) {
  KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrVqShell* shell = cubes.shells[0];
  InSession(1, [&](KyrSubdParameters* parameters) {
    parameters->_OperationType = KyrSubdOperationCompatible;
    shell->Isolate();
  });
  EXPECT_EQ(shell->GetNbFaces(), 0);
  // Faces 0 to 5 belong to the first shell and face 5 is also in the second. Isolating the first
  // shell unlinks all six but deletes only five, so five are journalled.
  EXPECT_EQ(ItemsAbout(cubes.faces[5]), 0) << "the shared face stays in the second cube";
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ItemsAbout(cubes.faces[i]), 1) << "face " << i;
  EXPECT_EQ(cubes.shells[1]->GetNbFaces(), 6);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Journal -----------------------------------------------------------------------------

TEST_F(KyrVqShellSubdCleanupTest, LogFacesDeletion_ReportsEachFaceOnlyWhenTheSessionLogs) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  shell->LogFacesDeletion();
  InSession(2, [&](KyrSubdParameters*) { shell->LogFacesDeletion(); });
  // One check covers both calls above, the one outside any session and the one in mode 2.
  EXPECT_EQ(journal_->GetNumberOfChildren(), 0);
  InSession(1, [&](KyrSubdParameters*) { shell->LogFacesDeletion(); });
  ASSERT_EQ(journal_->GetNumberOfChildren(), 6);
  for (KyrVqFace* face : cube.faces) EXPECT_EQ(ItemsAbout(face), 1);
  // The call only reports: despite the deletion items, the shell keeps its 6 faces.
  EXPECT_EQ(shell->GetNbFaces(), 6);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two cubes side by side share the face x = 1: it has a side volume on each side.
class KyrVqShellSubdLogInJournalTest : public KyrVqShellSubdCleanupTest {
 protected:
  void SetUp() override {
    // The base part must run too, since it creates the configuration and journal that `InSession`
    // hands over.
    KyrVqShellSubdCleanupTest::SetUp();
    cubes_ = brep_.MakeTwoCubes();
    for (KyrVqShell* shell : cubes_.shells)
      if (shell->GetOriVsFederator() == 2) shell->SetOriVsFederator(1);
    left_ = cubes_.volumes[0]->GetSubdVolume();
    right_ = cubes_.volumes[1]->GetSubdVolume();
  }
  /// Logs both shells with `volumes`, the faces reporting themselves.
  void LogBoth(KyrSubdArrayOccurenceP& volumes) {
    // Both shells are logged in one session, so the shared face is reached twice, once from each
    // cube. Its item count tells whether it was reported on none, one or both of these visits.
    InSession(1, [&](KyrSubdParameters* parameters) {
      parameters->_FaceReportingMode = 1;
      for (KyrVqShell* shell : cubes_.shells) shell->LogInJournal(brep_.Body(), 26, volumes);
    });
  }
  KyrVqFace* Shared() const { return cubes_.faces[5]; }

  KyrTestBrep::Solid cubes_;
  KyrSubdVolume* left_ = nullptr;
  KyrSubdVolume* right_ = nullptr;
};

TEST_F(KyrVqShellSubdLogInJournalTest, SharedFaceIsLoggedOnceWhenNeitherVolumeIsFirst) {
  KyrSubdTest::Bare first;
  KyrSubdArrayOccurenceP volumes;
  // Fills index 0 with an object that is neither volume, which puts `left_` at 1 and `right_` at
  // 2. Without it `left_` would be first and the shared face would not be logged.
  volumes.Add(&first);
  volumes.Add(left_);
  volumes.Add(right_);
  LogBoth(volumes);
  EXPECT_EQ(ItemsAbout(Shared()), 1);
  for (size_t i = 0; i < cubes_.faces.size(); ++i) {
    if (cubes_.faces[i] != Shared()) {
      EXPECT_EQ(ItemsAbout(cubes_.faces[i]), 1) << "face " << i;
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqShellSubdLogInJournalTest, SharedFaceIsNotLoggedWithAVolumeFirstOrUnlisted) {
  KyrSubdArrayOccurenceP firstListed;
  // Here `left_` sits at index 0, and that alone keeps the shared face out of the journal although
  // both of its volumes are listed.
  firstListed.Add(left_);
  firstListed.Add(right_);
  LogBoth(firstListed);
  EXPECT_EQ(ItemsAbout(Shared()), 0);
  EXPECT_EQ(ItemsAbout(cubes_.faces[0]), 1) << "a face with one side volume is always logged";
  KyrSubdTest::Bare first;
  KyrSubdArrayOccurenceP oneMissing;
  oneMissing.Add(&first);
  // `right_` is at index 1, so neither volume is first; this time the shared face stays out
  // because `left_` is not in the list.
  oneMissing.Add(right_);
  LogBoth(oneMissing);
  // The journal is not emptied between the two runs, so this 0 holds for both lists together.
  EXPECT_EQ(ItemsAbout(Shared()), 0);
}

TEST_F(KyrVqShellSubdLogInJournalTest, RefusesANullBodyAndForwardsFromTheVolume) {
  KyrSubdArrayOccurenceP volumes;
  // The null body is refused outside a session, before any journal is involved.
  EXPECT_EQ(SubdCodeOf([&] { cubes_.shells[0]->LogInJournal(nullptr, 26, volumes); }), 0x2000du);
  // The engine volume passes the call on to its shells, an empty list standing for none.
  InSession(1, [&](KyrSubdParameters* parameters) {
    parameters->_FaceReportingMode = 1;
    left_->LogInJournal(brep_.Body(), 26, nullptr);
  });
  EXPECT_EQ(ItemsAbout(cubes_.faces[0]), 1);
  // With no list, neither side volume of the shared face is listed, so it gets no item, while face
  // 0, with one side volume, is still logged.
  EXPECT_EQ(ItemsAbout(Shared()), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
