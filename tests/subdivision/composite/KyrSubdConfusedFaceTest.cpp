// The confused face: registration in the session's array of confused faces, the twin link and
// its isolation, the container and lying-on protocols, the transformation it owns and its dump.

#include <gtest/gtest.h>

#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrMathTransformation2D.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestOwedMembers.h"

using KyrSubdTest::CodeOf;

namespace {

// Stands for a refused argument or state in the container, dimension and transformation tests; a
// twin that does not point back gives the other code, so the two refusals can be told apart.
constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kMissingLink = 0x2000c;

// Three faces on the heap: the first two are tied as twins before each test, the third stays free
// so that a test can use it as a wrong twin or as a flattened partner.
class KyrSubdConfusedFacePair : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    // Each call writes one side only, so a pair needs both; a test can therefore break one
    // direction and leave the other standing.
    first_->SetConfusedFace(second_);
    second_->SetConfusedFace(first_);
    // Opposite orientations make a swapped, copied or reset value visible in the checks.
    first_->SetOriVsClass(KyrSubdBooleanTrue);
    second_->SetOriVsClass(KyrSubdBooleanFalse);
  }
  void TearDown() override {
    for (KyrSubdConfusedFace* face : {first_, second_, third_}) {
      // The links go first, one side per face, so that no face is handed over while it still
      // points at its twin. This also copes with the lopsided links some tests leave behind, such
      // as second to third.
      face->SetConfusedFace(nullptr);
      KyrSubdOccurence* occurrence = face;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
    // No session is open here, so the three faces must be gone at once and not merely collected.
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdConfusedFace"), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrSubdConfusedFace* first_ = new KyrSubdConfusedFace(nullptr);
  KyrSubdConfusedFace* second_ = new KyrSubdConfusedFace(nullptr);
  KyrSubdConfusedFace* third_ = new KyrSubdConfusedFace(nullptr);
};

}  // namespace

TEST_F(KyrSubdConfusedFacePair, Isolate_BreaksBothLinksAndUnsetsBothOrientations) {
  EXPECT_EQ(first_->RetrieveConfusedOccurence(), second_);
  // Called on one face, the isolation clears four values: the link and the orientation on both
  // sides.
  first_->Isolate();
  EXPECT_EQ(first_->GetConfusedFace(), nullptr);
  EXPECT_EQ(second_->GetConfusedFace(), nullptr);
  EXPECT_EQ(first_->GetOriVsClass(), KyrSubdBooleanUnset);
  EXPECT_EQ(second_->GetOriVsClass(), KyrSubdBooleanUnset);
}

TEST_F(KyrSubdConfusedFacePair, TwinPointingElsewhere_IsRefusedAndTheTwinIsUnchanged) {
  second_->SetConfusedFace(third_);
  // The back link is checked before anything is written: first points to second, second points to
  // third, and after the refusal both links and both orientations are as they were.
  EXPECT_EQ(CodeOf([&] { first_->Isolate(); }), kMissingLink);
  EXPECT_EQ(first_->GetConfusedFace(), second_);
  EXPECT_EQ(second_->GetConfusedFace(), third_);
  EXPECT_EQ(second_->GetOriVsClass(), KyrSubdBooleanFalse);
  EXPECT_EQ(first_->GetOriVsClass(), KyrSubdBooleanTrue);
  // The cleaner answers FALSE instead.
  EXPECT_EQ(first_->IsolateCleaner(), KyrSubdBooleanFalse);
  EXPECT_EQ(second_->GetConfusedFace(), third_);
}

TEST_F(KyrSubdConfusedFacePair, ConfusedOccurrence_IsTheTwinElseTheFlattenedFace) {
  // The twin is looked up before the flattened face, so the first face's own link has to be empty
  // for the fallback to show. The second face still points back until the end of the test.
  first_->SetConfusedFace(nullptr);
  EXPECT_EQ(first_->RetrieveConfusedOccurence(), nullptr);
  first_->SetFlattenedFace(third_);
  EXPECT_EQ(first_->RetrieveConfusedOccurence(), third_);
  // The fixture's clean-up resets only the twin links, so the flattened link has to be undone
  // here.
  first_->SetFlattenedFace(nullptr);
  second_->SetConfusedFace(nullptr);
}

TEST(KyrSubdConfusedFace, Registration_OnlyInsideASessionWhoseParametersHoldTheArray) {
  ForgetOwedMembersMet();
  // Without a session there are no parameters to hold an array, and construction and disposal must
  // still work.
  KyrSubdOccurence* outside = new KyrSubdConfusedFace(nullptr);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(outside);

  KyrSubdArrayOccurenceP faces(0);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    // Built before the array is installed: registration happens at construction, and installing
    // the array later does not catch up on existing faces.
    KyrSubdOccurence* unregistered = new KyrSubdConfusedFace(nullptr);
    parameters->_CreatedConfusedFaces = &faces;
    KyrSubdOccurence* registered = new KyrSubdConfusedFace(nullptr);
    EXPECT_EQ(faces.GetCount(), 1);
    EXPECT_EQ(faces.Find(registered), 0);
    // Deletion takes it out again; one never registered leaves the array alone.
    faces.Add(nullptr);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(unregistered);
    // The array holds the registered face and a null. Disposing of the unregistered face must
    // remove neither, so the count stays 2.
    EXPECT_EQ(faces.GetCount(), 2);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(registered);
    EXPECT_EQ(faces.GetCount(), 1);
    // Removal closes the gap: the null that stood at index 1 is now at index 0.
    EXPECT_EQ(faces.Find(nullptr), 0);
    // The array is a local of the test, so the parameters let go of it before the session ends.
    parameters->_CreatedConfusedFaces = nullptr;
  });
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdConfusedFace"), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrSubdConfusedFace, Container_SameAcceptedWhileContainedOtherRefused) {
  ForgetOwedMembersMet();
  KyrSubdTest::Occurrence container("container", 2), other("other", 2);
  auto* face = new KyrSubdConfusedFace(nullptr);
  EXPECT_EQ(face->RetrieveOriVsMaterial(), KyrSubdBooleanTrue);
  EXPECT_EQ(face->RetrieveVqLyingOn(), nullptr);
  // Linking from the container's side also sets the face's own container, as the next check shows.
  container.LinkIsoDimContent(face, 0);
  EXPECT_EQ(face->GetContainer(), &container);
  face->SetContainer(&container);
  EXPECT_EQ(CodeOf([&] { face->SetContainer(&other); }), kAbort);
  // While the face is contained, dimension 1 is refused but -1 is accepted.
  EXPECT_EQ(CodeOf([&] { face->SetContainerDimension(1); }), kAbort);
  face->SetContainerDimension(-1);
  // A null destination is refused and the face stays where it was, since the next move still
  // starts from the first container.
  EXPECT_EQ(CodeOf([&] { face->ChangeContainerOfContent(&container, nullptr, 0); }), kAbort);
  face->ChangeContainerOfContent(&container, &other, 0);
  EXPECT_EQ(face->GetContainer(), &other);
  // Moved back so that the content count checked after the isolation is one that really has to
  // drop, from 1 to 0.
  face->ChangeContainerOfContent(&other, &container, 0);
  // Isolation takes the face out of its container's contents.
  face->Isolate();
  EXPECT_EQ(face->GetContainer(), nullptr);
  EXPECT_EQ(face->IsContainedInSomeDimContents(), 0);
  EXPECT_EQ(container.GetIsoDimContentsCount(), 0);
  KyrSubdOccurence* occurrence = face;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrSubdConfusedFace, LyingOnWithoutCell_IsReportedAndStored) {
  KyrSubdConfusedFace face(nullptr);
  KyrOrxnullHooks::Reset();
  face.SetLyingOn(KyrSubdBooleanTrue);
  // The missing cell gives one null report, yet the value is stored. Setting the same value again
  // adds no report, so the count stays 1.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(face.IsLyingOn(), KyrSubdBooleanTrue);
  face.SetLyingOn(KyrSubdBooleanTrue);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  face.SetLyingOn(KyrSubdBooleanFalse);
  EXPECT_EQ(face.IsLyingOn(), KyrSubdBooleanFalse);
  // Starts as FALSE so that the TRUE read afterwards can only come from the call.
  KyrSubdBoolean representation = KyrSubdBooleanFalse;
  EXPECT_EQ(face.BelongsToLyingOn(representation), KyrSubdBooleanFalse);
  EXPECT_EQ(representation, KyrSubdBooleanTrue);
  // A non-null marker that is never dereferenced: finding null afterwards proves that the call
  // wrote both outputs.
  KyrVqShell* left = reinterpret_cast<KyrVqShell*>(8);
  KyrVqShell* right = left;
  face.RetrieveShells(left, right);
  EXPECT_EQ(left, nullptr);
  EXPECT_EQ(right, nullptr);
  KyrOrxnullHooks::Reset();
}

TEST(KyrSubdConfusedFace, Transformation_IsCopiedOnceASecondIsRefused) {
  KyrSubdConfusedFace face(nullptr);
  EXPECT_EQ(face.GetTransformation2D(), nullptr);
  EXPECT_EQ(face.GetComplete(), KyrSubdBooleanUnset);
  EXPECT_EQ(face.GetIdentical(), 0);
  const KyrMathTransformation2D transformation(1, 0, 0, 1, 2, 3);
  face.SetTransformation2D(transformation);
  ASSERT_NE(face.GetTransformation2D(), nullptr);
  // The face holds its own copy, so the caller's object may go out of scope.
  EXPECT_NE(face.GetTransformation2D(), &transformation);
  EXPECT_EQ(CodeOf([&] { face.SetTransformation2D(transformation); }), kAbort);
  // The refused second call also drops the first transformation: the face ends up with none.
  EXPECT_EQ(face.GetTransformation2D(), nullptr);
}

TEST(KyrSubdConfusedFace, Dump_FullFormAddsTheContainerAndTheStates) {
  ForgetOwedMembersMet();
  KyrSubdConfusedFace face(nullptr);
  KyrOrxOutput::RedirectStandardToStrings(true);
  // TRUE asks for the short form on one line, FALSE for the full form with one state per line.
  face.SubdDumpDebug(KyrSubdBooleanTrue);
  const std::string inLine = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(true);
  face.SubdDumpDebug(KyrSubdBooleanFalse);
  const std::string full = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(inLine.find("_Complete"), std::string::npos);
  EXPECT_NE(full.find("  _Container            :  (NULL)\n"), std::string::npos) << full;
  EXPECT_NE(full.find("  _Complete             =  _UNSET_\n"), std::string::npos) << full;
  EXPECT_NE(full.find("  _IsLyingOn            =  _FALSE_\n"), std::string::npos) << full;
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrSubdConfusedFace, ModelDump_NamesTheOccurrenceByItsCode) {
  ForgetOwedMembersMet();
  KyrSubdConfusedFace face(nullptr);
  KyrOrxOutput out;
  face.Dump(out);
  // The face was built with a null class, which the text reports after the code; the comparison is
  // exact, so no line end may follow.
  EXPECT_EQ(out.GetText(), "CF without Class");
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrSubdConfusedFace, CloneSelf_KeepsTheStatesAndTheWayOfLyingInTheContainer) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrSubdTest::Occurrence container("container", 2);
  auto* contained = new KyrSubdConfusedFace(nullptr);
  container.LinkIsoDimContent(contained, 0);
  contained->SetComplete(KyrSubdBooleanTrue);
  contained->SetIdentical(KyrSubdBooleanFalse);
  // A value outside the three named ones: 5 goes in, and the clone's stored orientation reads 2.
  contained->SetOriVsClass(static_cast<KyrSubdBoolean>(5));
  contained->SetTransformation2D(KyrMathTransformation2D(0, 1, -1, 0, 0, 0));
  auto* clone = static_cast<KyrSubdConfusedFace*>(contained->CloneSelf());
  EXPECT_EQ(clone->GetContainer(), &container);
  // The clone has joined the container's contents by itself, which makes two of them: the original
  // and the clone.
  EXPECT_EQ(clone->IsContainedInSomeDimContents(), 1);
  EXPECT_EQ(clone->GetComplete(), KyrSubdBooleanTrue);
  EXPECT_EQ(clone->GetIdentical(), KyrSubdBooleanFalse);
  EXPECT_EQ(clone->GetStoredOriVsClass(), 2);
  ASSERT_NE(clone->GetTransformation2D(), nullptr);
  // Each face owns its transformation, so the clone needs a separate object.
  EXPECT_NE(clone->GetTransformation2D(), contained->GetTransformation2D());
  EXPECT_EQ(clone->GetConfusedFace(), nullptr);

  // A face lying on its container gives a clone lying on it too, not one of its contents (the
  // container here has no cell: the registration is a null report).
  auto* lying = new KyrSubdConfusedFace(nullptr);
  // Sets the container directly instead of linking the face as a content, so the container does
  // not count it.
  lying->SetContainerAndDimension(&container, 0);
  lying->SetLyingOn(KyrSubdBooleanTrue);
  auto* lyingClone = static_cast<KyrSubdConfusedFace*>(lying->CloneSelf());
  EXPECT_EQ(lyingClone->GetContainer(), &container);
  EXPECT_EQ(lyingClone->IsLyingOn(), KyrSubdBooleanTrue);
  EXPECT_EQ(lyingClone->IsContainedInSomeDimContents(), 0);
  // Still the two from the first half: neither the lying face nor its clone was added.
  EXPECT_EQ(container.GetIsoDimContentsCount(), 2);
  for (KyrSubdConfusedFace* face : {contained, clone, lying, lyingClone}) {
    // The container lives on the stack, so every face has to leave it before the test ends.
    face->Isolate();
    KyrSubdOccurence* occurrence = face;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  EXPECT_EQ(container.GetIsoDimContentsCount(), 0);
  // The lying faces raised null reports on purpose; the counter is cleared so that later tests do
  // not inherit them.
  KyrOrxnullHooks::Reset();
  EXPECT_TRUE(NoOwedMemberMet());
}
