// The shell outside any body context: its identity, the refusals of its face edits (codes and
// texts), the orientations it stores and reports, inversion, its federator and upward links.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdVolume.h"
#include "KyrTestModel.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqDomainBrdrIter.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLinkType.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "KyrVq_FREEZE.h"

namespace {

using KyrTestModel::CodeOf;
using KyrTestModel::Make;

/// The code and the two parameters of the model error that `f` throws ("" when none).
std::string ErrorOf(const std::function<void()>& f) {
  // Another exception type is not caught here and fails the calling test. The result joins the
  // code and parameters with single spaces, as in "0x2000B AddCellImpl KyrVqShell"; an error
  // without parameters gives the bare code, as in "0x20002".
  try {
    f();
  } catch (const KyrTopObjInternalError& e) {
    char code[16];
    // Upper-case hexadecimal without padding, so expected texts must be written the same way. The
    // longest result, "0x" with eight digits and the terminator, takes 11 of the 16 bytes.
    std::snprintf(code, sizeof code, "0x%X", e.GetCode());
    std::string text = code;
    for (const std::string& p : e.GetParameters()) text += " " + p;
    return text;
  }
  return "";
}

/// The method named by the freeze error that `f` throws, "none" when it throws none.
std::string RefusalOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const KyrOrxFrozenObjectError& e) {
    // A freeze error that carries no name gives "", which stays distinct from the "none" of a call
    // that went through.
    return e.GetParameters().empty() ? "" : e.GetParameters()[0];
  }
  return "none";
}

// Shared fixture: one empty shell made in a factory of its own, with helpers to make faces and to
// reach cell interfaces. The parameterised fixtures below derive from it.
class KyrVqShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hook count outlives a single test, and the tests compare it with absolute values, so it
    // has to start from zero.
    KyrOrxnullHooks::Reset();
    shell_ = Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
    ASSERT_NE(shell_, nullptr);
  }

  // Each call makes a new face. Just -1 changes its geometry orientation; another value leaves the
  // face as it was created, without complaint.
  KyrVqFace* NewFace(short geometryOrientation = 1) {
    auto* face = static_cast<KyrVqFace*>(Make(factory_, &KyrVqFace::CreationOrx));
    if (geometryOrientation == -1) face->SetGeometryOrientation(-1);
    return face;
  }
  // The cast is unchecked, so the cell's interface must really be a KyrCell.
  static KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

  // Models are made through this factory, and tests that need one gone early call its Remove
  // instead of deleting it.
  KyrGeoFactory factory_;
  KyrVqShell* shell_ = nullptr;
};

// Pins the state before any edit. An orientation of 2 against the federator means that neither +1
// nor -1 has been set.
TEST_F(KyrVqShellTest, NewShell_EmptyOpenAndWithoutFederator) {
  EXPECT_EQ(shell_->GetType(), 520);
  EXPECT_EQ(shell_->GetDependencyDimension(), 4);
  EXPECT_EQ(shell_->GetStreamPreferedRank(), 16);
  EXPECT_EQ(shell_->GetOriVsFederator(), 2);
  EXPECT_EQ(shell_->GetFederator(), nullptr);
  EXPECT_EQ(shell_->GetNbFaces(), 0);
  EXPECT_EQ(shell_->GetNumberOfDownwardLinks(0), 0);
  EXPECT_EQ(shell_->GetOrientedFaces().GetOwner(), shell_);
  EXPECT_FALSE(shell_->IsClosed());
  // Read after IsClosed on purpose: asking an empty shell whether it is closed answers false but
  // leaves the cache unknown.
  EXPECT_EQ(shell_->GetClosedCache(), KyrVqShell::kClosedUnknown);
  EXPECT_EQ(shell_->GetLocation(), 10);
  EXPECT_EQ(shell_->GetDynamicMemoryBytes(), 0);
}

struct RefusedEdit {
  const char* name;
  // Receives the shell, which already holds one face, then a second face it does not hold, then an
  // edge as a cell of the wrong kind.
  std::function<void(KyrVqShell*, KyrVqFace*, KyrVqCell*)> edit;
  // The exact text ErrorOf must return, parameters included.
  const char* error;
};
void PrintTo(const RefusedEdit& row, std::ostream* os) { *os << row.name; }

class KyrVqShellRefusedEditTest : public KyrVqShellTest,
                                  public ::testing::WithParamInterface<RefusedEdit> {};

// The face added first gives the replacing edits a valid target at position 1 and makes position 2
// the first one out of range. The final count shows that a refused edit neither adds nor drops a
// face.
TEST_P(KyrVqShellRefusedEditTest, Refused_WithItsCodeAndNames) {
  KyrVqFace* face = NewFace();
  auto* edge = static_cast<KyrVqCell*>(Make(factory_, &KyrVqEdge::CreationOrx));
  shell_->AddFace(NewFace(), KyrSubdBooleanTrue);
  EXPECT_EQ(ErrorOf([&] { GetParam().edit(shell_, face, edge); }), GetParam().error);
  EXPECT_EQ(shell_->GetNbFaces(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, KyrVqShellRefusedEditTest,
    ::testing::Values(
        RefusedEdit{"AddCellEdge",
                    [](KyrVqShell* s, KyrVqFace*, KyrVqCell* e) { s->AddCellImpl(e, 1); },
                    "0x20002"},
        RefusedEdit{"AddCellOrientation3",
                    [](KyrVqShell* s, KyrVqFace* f, KyrVqCell*) { s->AddCellImpl(f, 3); },
                    "0x2000B AddCellImpl KyrVqShell"},
        RefusedEdit{"AddCellOrientation0",
                    [](KyrVqShell* s, KyrVqFace* f, KyrVqCell*) { s->AddCellImpl(f, 0); },
                    "0x2000B AddCellImpl KyrVqShell"},
        RefusedEdit{
            "AddFaceUnset",
            [](KyrVqShell* s, KyrVqFace* f, KyrVqCell*) { s->AddFace(f, KyrSubdBooleanUnset); },
            "0x2000B AddFace KyrVqShell"},
        RefusedEdit{"LinkFaceUnset",
                    [](KyrVqShell* s, KyrVqFace* f, KyrVqCell*) {
                      // The expected text names AddFace although LinkFace is called, so the two
                      // entry points share one refusal text.
                      s->LinkFace(f->GetSubdFace(), KyrSubdBooleanUnset);
                    },
                    "0x2000B AddFace KyrVqShell"},
        RefusedEdit{"ReplaceOrientation5",
                    [](KyrVqShell* s, KyrVqFace* f, KyrVqCell*) {
                      // The face to replace is valid and the new cell is a face, which leaves the
                      // orientation 5 as the sole ground for refusal.
                      s->ReplaceCellImpl(s->GetFaceImpl(1), f, 5);
                    },
                    "0x2000B ReplaceCellImpl KyrVqShell"},
        RefusedEdit{"ReplaceByEdge",
                    [](KyrVqShell* s, KyrVqFace*, KyrVqCell* e) {
                      // Here the orientation is valid, and the kind of the new cell is what gets
                      // refused.
                      s->ReplaceCellImpl(s->GetFaceImpl(1), e, 1);
                    },
                    "0x20002"},
        RefusedEdit{
            "ReplaceByIndexOrientation4",
            [](KyrVqShell* s, KyrVqFace* f, KyrVqCell*) { s->ReplaceCellImplByIndex(1, f, 4, 0); },
            "0x2000B AddCellImpl KyrVqShell"},
        RefusedEdit{
            "ReplaceByIndexPosition2",
            [](KyrVqShell* s, KyrVqFace* f, KyrVqCell*) { s->ReplaceCellImplByIndex(2, f, 1, 0); },
            "0x2000F IndexOutOfRange KyrVqOrientedFaces"},
        RefusedEdit{"GetCellPosition0",
                    [](KyrVqShell* s, KyrVqFace*, KyrVqCell*) { s->GetCellImpl(0); },
                    "0x2000F IndexOutOfRange KyrVqOrientedFaces"},
        RefusedEdit{"DownwardLink1",
                    [](KyrVqShell* s, KyrVqFace*, KyrVqCell*) {
                      // Downward links count from 0 while GetCellImpl counts from 1. With one face
                      // held, link 0 is the last valid one and link 1 is refused, whereas cell
                      // position 0 is refused and position 1 is valid.
                      KyrVqTopology* lower = nullptr;
                      KyrVqLinkType link;
                      s->GetDownwardLink(1, lower, link);
                    },
                    "0x2000F IndexOutOfRange KyrVqOrientedFaces"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike adding or replacing with a wrong cell, which throws 0x20002, removing one writes a line
// to the output and returns normally.
TEST_F(KyrVqShellTest, RemoveCellOfAnotherDimension_WritesTheAbortLineAndKeepsTheFaces) {
  KyrVqFace* face = NewFace();
  shell_->AddCellImpl(face, 1);
  auto* vertex = static_cast<KyrVqCell*>(Make(factory_, &KyrVqVertex::CreationOrx));
  // Must be on before the call for the line to be captured. It is switched off again below so that
  // later tests write to the normal output.
  KyrOrxOutput::RedirectStandardToStrings(true);
  shell_->RemoveCellImpl(vertex, 0);
  const std::string written = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(written, "KyrVqShell::RemoveTopCellImpl : Wrong cell type : ABORT\n");
  EXPECT_EQ(shell_->GetNbFaces(), 1);
  shell_->RemoveCellImpl(face, 0);
  EXPECT_EQ(shell_->GetNbFaces(), 0);
  // A null cell raises the null hook once, which accounts for the whole count of 1: the wrong-kind
  // removal above did not raise it.
  shell_->RemoveCellImpl(nullptr, 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// Stored orientation: the given one times the face's orientation against its surface, turned
// over for a shell reversed against its federator. Reported orientation: the stored one turned
// back the same way, so that a face added with an orientation is reported with it.
struct OrientationRow {
  const char* name;
  // Takes 1, -1 or 2; the value 2 counts as +1.
  int oriVsFederator;
  short faceOrientation;
  // The orientation passed to AddCellImpl; 2 counts as +1 here too.
  short given;
  // The raw value expected in the face list, before it is turned back for reporting.
  short stored;
};
void PrintTo(const OrientationRow& row, std::ostream* os) { *os << row.name; }

class KyrVqShellOrientationTest : public KyrVqShellTest,
                                  public ::testing::WithParamInterface<OrientationRow> {};

TEST_P(KyrVqShellOrientationTest, StoredAndReported_FollowFederatorAndSurface) {
  const OrientationRow& row = GetParam();
  // Set before the face is added, because the sign enters the orientation stored by the add.
  shell_->SetOriVsFederator(row.oriVsFederator);
  KyrVqFace* face = NewFace(row.faceOrientation);
  shell_->AddCellImpl(face, row.given);

  KyrVqFace* held = nullptr;
  short stored = 0;
  shell_->GetOrientedFaces().Access(0, held, stored);
  EXPECT_EQ(held, face);
  EXPECT_EQ(stored, row.stored);
  KyrVqTopology* lower = nullptr;
  KyrVqLinkType link;
  shell_->GetDownwardLink(0, lower, link);
  // The downward link carries the stored orientation, not the one reported to callers. In the
  // "FaceReversed" row it is -1 although the face was added with +1.
  EXPECT_EQ(link, KyrVqLinkType::Oriented(row.stored));

  // A given 2 is reported as +1, not handed back as 2.
  const short expected = row.given == -1 ? -1 : 1;
  // Zeroed before the queries below, since 0 is not a possible answer: a query that failed to
  // write its result cannot pass on the value left by the previous one.
  short reported = 0;
  EXPECT_EQ(shell_->GetCellImpl(1, &reported), face);
  EXPECT_EQ(reported, expected);
  reported = 0;
  EXPECT_EQ(shell_->Owns(Itf(face), &reported), 1);
  EXPECT_EQ(reported, expected);
  // The caller owns the iterator, hence the unique_ptr.
  std::unique_ptr<KyrVqDomainBrdrIter> iterator(shell_->CreateBrdrIter());
  reported = 0;
  EXPECT_EQ(iterator->Next(&reported), Itf(face));
  EXPECT_EQ(reported, expected);
  EXPECT_EQ(iterator->Next(&reported), nullptr);
  // Past the last face, Next returns null and sets the orientation to 2, so the last face's value
  // does not linger.
  EXPECT_EQ(reported, 2);
  iterator->Reset();
  EXPECT_EQ(iterator->Next(), Itf(face));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The stored column is the product of the other three, with 2 read as +1.
// "ShellReversedFaceReversed" gives -1 * -1 * 1 = 1, and "AllReversed" gives -1 * -1 * -1 = -1.
INSTANTIATE_TEST_SUITE_P(
    Orientations, KyrVqShellOrientationTest,
    ::testing::Values(OrientationRow{"Plain", 1, 1, 1, 1}, OrientationRow{"Reversed", 1, 1, -1, -1},
                      OrientationRow{"Unset2TakenAsPlus", 2, 1, 2, 1},
                      OrientationRow{"FaceReversed", 1, -1, 1, -1},
                      OrientationRow{"ShellReversed", -1, 1, 1, -1},
                      OrientationRow{"ShellReversedFaceReversed", -1, -1, 1, 1},
                      OrientationRow{"AllReversed", -1, -1, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Both a face that is not held and a null cell answer 0, but just the null one raises the hook,
// which is why the count ends at 1.
TEST_F(KyrVqShellTest, Owns_FaceNotHeldGivesTwo) {
  shell_->AddCellImpl(NewFace(), 1);
  short orientation = 0;
  EXPECT_EQ(shell_->Owns(Itf(NewFace()), &orientation), 0);
  EXPECT_EQ(orientation, 2);
  EXPECT_EQ(shell_->Owns(nullptr, &orientation), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// Uses one face of each sign, so a version that set a fixed sign would fail. Inverting twice
// restores the first state.
TEST_F(KyrVqShellTest, Invert_NegatesEveryStoredOrientation) {
  KyrVqFace* a = NewFace();
  KyrVqFace* b = NewFace();
  shell_->AddCellImpl(a, 1);
  shell_->AddCellImpl(b, -1);
  shell_->Invert();
  short orientation = 0;
  shell_->GetCellImpl(1, &orientation);
  EXPECT_EQ(orientation, -1);
  shell_->GetCellImpl(2, &orientation);
  EXPECT_EQ(orientation, 1);
  shell_->Invert();
  shell_->GetCellImpl(1, &orientation);
  EXPECT_EQ(orientation, 1);
}

TEST_F(KyrVqShellTest, Replace_KeepsOrTakesTheOrientation) {
  KyrVqFace* a = NewFace();
  KyrVqFace* b = NewFace();
  KyrVqFace* c = NewFace(-1);
  shell_->AddCellImpl(a, -1);
  // Orientation 2 means keep: b takes over the -1 that a was added with.
  shell_->ReplaceCellImpl(a, b, 2);
  short orientation = 0;
  EXPECT_EQ(shell_->GetCellImpl(1, &orientation), b);
  EXPECT_EQ(orientation, -1);
  // An explicit orientation replaces the old one. As c is reversed against its surface, the
  // reported +1 is stored as 1 * -1 = -1, checked below on the raw list.
  shell_->ReplaceCellImplByIndex(1, c, 1, 0);
  EXPECT_EQ(shell_->GetCellImpl(1, &orientation), c);
  EXPECT_EQ(orientation, 1);
  short stored = 0;
  KyrVqFace* held = nullptr;
  shell_->GetOrientedFaces().Access(0, held, stored);
  EXPECT_EQ(stored, -1);
  // The same replacement through the interfaces, again keeping the orientation.
  shell_->ReplaceCell(Itf(c), Itf(a), 2);
  EXPECT_EQ(shell_->GetFaceImpl(1), a);
}

// The names are those carried by the freeze error, not the C++ method names; both replacing
// methods share "ShellReplaceCell". The checks at the end show that no refused edit touched the
// list.
TEST_F(KyrVqShellTest, FrozenShell_RefusesEveryEditNamingIt) {
  KyrVqFace* face = NewFace();
  KyrVqFace* other = NewFace();
  shell_->AddCellImpl(face, 1);
  shell_->SetStateBits(KyrOrxObject::kFrozen1);
  EXPECT_EQ(RefusalOf([&] { shell_->AddFace(other, KyrSubdBooleanTrue); }), "ShellAddFace");
  EXPECT_EQ(RefusalOf([&] { shell_->AddCellImpl(other, 1); }), "ShellAddCell");
  EXPECT_EQ(RefusalOf([&] { shell_->Invert(); }), "ShellInvert");
  EXPECT_EQ(RefusalOf([&] { shell_->LinkFace(other->GetSubdFace(), KyrSubdBooleanTrue); }),
            "ShellLinkFace");
  EXPECT_EQ(RefusalOf([&] { shell_->UnlinkFace(face->GetSubdFace(), 0); }), "ShellUnLinkFace");
  EXPECT_EQ(RefusalOf([&] { shell_->ReplaceCellImpl(face, other, 1); }), "ShellReplaceCell");
  EXPECT_EQ(RefusalOf([&] { shell_->ReplaceCellImplByIndex(1, other, 1, 0); }), "ShellReplaceCell");
  shell_->ClearStateBits(KyrOrxObject::kFrozen1);
  EXPECT_EQ(shell_->GetNbFaces(), 1);
  EXPECT_EQ(shell_->GetFaceImpl(1), face);
}

TEST_F(KyrVqShellTest, LinkAndUnlink_ByEngineFace) {
  KyrVqFace* a = NewFace();
  KyrVqFace* b = NewFace();
  shell_->LinkFace(a->GetSubdFace(), KyrSubdBooleanFalse);
  // The last argument is the insertion place: 0 puts b ahead of a, so b becomes the face at
  // position 1.
  shell_->LinkFace(b->GetSubdFace(), KyrSubdBooleanTrue, 0);
  EXPECT_EQ(shell_->GetFaceImpl(1), b);
  EXPECT_EQ(shell_->UnlinkFace(a->GetSubdFace(), 1), 1);
  // Null gives -1 and raises the null hook, and the remaining face stays.
  EXPECT_EQ(shell_->UnlinkFace(nullptr, 0), -1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(shell_->GetNbFaces(), 1);
}

// Plain and oriented links are refused before anything changes.
TEST_F(KyrVqShellTest, UpwardLinkFromVolume_SetsTheFederatorThenChecksTheLocation) {
  auto* volume = static_cast<KyrVqVolume*>(Make(factory_, &KyrVqVolume::CreationOrx));
  EXPECT_EQ(CodeOf([&] { shell_->AddUpwardLink(volume, KyrVqLinkType::Plain()); }), 0x20009);
  EXPECT_EQ(CodeOf([&] { shell_->AddUpwardLink(volume, KyrVqLinkType::Oriented(1)); }), 0x20009);
  EXPECT_EQ(shell_->GetFederator(), nullptr);
  // A located link is of the right kind, so the federator is set before the location 4 is refused.
  // The call throws, yet the federator stays set; callers cannot take the error as a sign that
  // nothing changed.
  EXPECT_EQ(CodeOf([&] { shell_->AddUpwardLink(volume, KyrVqLinkType::Located(4)); }), 0x20009);
  EXPECT_EQ(shell_->GetFederator(), volume->GetSubdVolume());
  EXPECT_EQ(CodeOf([&] { shell_->RemoveUpwardLink(volume, KyrVqLinkType::Plain()); }), 0x20009);
  shell_->SetFederator(nullptr);
  EXPECT_EQ(shell_->GetFederator(), nullptr);
}

TEST_F(KyrVqShellTest, VolumeBoundingFace_EntersTheShellWithItsSide) {
  auto* volume = static_cast<KyrVqVolume*>(Make(factory_, &KyrVqVolume::CreationOrx));
  // The location has to be set before AddDomain, which derives the shell's orientation against its
  // federator from it: location 1 gives +1.
  shell_->SetLocation(1);
  volume->AddDomain(static_cast<KyrDomain*>(shell_->GetInterface()), 0);
  EXPECT_EQ(shell_->GetOriVsFederator(), 1);
  EXPECT_EQ(volume->GetSubdVolume()->GetNbFaces(), 0);
  KyrVqFace* face = NewFace(-1);
  volume->AddBoundingCellImpl(face, 1, shell_, nullptr);
  EXPECT_EQ(volume->GetSubdVolume()->GetNbFaces(), 1);
  short stored = 0;
  KyrVqFace* held = nullptr;
  shell_->GetOrientedFaces().Access(0, held, stored);
  EXPECT_EQ(held, face);
  // The face is reversed against its surface and the shell is not reversed, so the given +1 is
  // stored as 1 * -1 * 1 = -1.
  EXPECT_EQ(stored, -1);
  auto* wire = static_cast<KyrVqDomain*>(Make(factory_, &KyrVqWire::CreationOrx));
  // A wire is a domain but not a shell, so it cannot take a bounding face.
  EXPECT_EQ(CodeOf([&] { volume->AddBoundingCellImpl(NewFace(), 1, wire, nullptr); }), 0x20010);
}

TEST_F(KyrVqShellTest, CopiesOfFaces_GiveTheEngineFacesInOrder) {
  KyrVqFace* a = NewFace();
  KyrVqFace* b = NewFace();
  shell_->AddCellImpl(a, 1);
  shell_->AddCellImpl(b, -1);
  KyrSubdArrayBoundingFaceP occurrences;
  // A leftover entry shows that the array is emptied first: the count below is 2, not 3.
  occurrences.Add(nullptr);
  shell_->GetCopyOfFaces(occurrences);
  ASSERT_EQ(occurrences.GetCount(), 2);
  EXPECT_EQ(occurrences[0], a->GetSubdFace());
  EXPECT_EQ(occurrences[1], b->GetSubdFace());
  KyrSubdArrayBoolean orientations;
  // Reuses the filled array, which must again end with two entries, matched by index with the
  // orientations.
  shell_->GetCopyOfFacesAndOri(occurrences, orientations);
  ASSERT_EQ(orientations.GetCount(), 2);
  EXPECT_EQ(orientations[0], KyrSubdBooleanTrue);
  EXPECT_EQ(orientations[1], KyrSubdBooleanFalse);
  EXPECT_EQ(occurrences[1], b->GetSubdFace());
}

// A face in the outer shell with +1 and in an inner shell with -1 bounds the volume twice; the
// side asked chooses the shell it leaves, the first use standing in when no side matches.
TEST_F(KyrVqShellTest, VolumeRemovingABoundingFace_LeavesTheShellOfTheSideAsked) {
  auto* volume = static_cast<KyrVqVolume*>(Make(factory_, &KyrVqVolume::CreationOrx));
  KyrVqShell* inner = Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  shell_->SetLocation(1);
  inner->SetLocation(-1);
  volume->AddDomain(static_cast<KyrDomain*>(shell_->GetInterface()), 0);
  volume->AddDomain(static_cast<KyrDomain*>(inner->GetInterface()), 0);
  KyrVqFace* face = NewFace();
  volume->AddBoundingCellImpl(face, 1, shell_, nullptr);
  volume->AddBoundingCellImpl(face, -1, inner, nullptr);
  // Side -1 matches the use in the inner shell, so the outer one keeps its face.
  volume->RemoveBoundingCellImpl(face, -1, 0);
  EXPECT_EQ(shell_->GetNbFaces(), 1);
  EXPECT_EQ(inner->GetNbFaces(), 0);
  // No use with side -1 is left, so the remaining +1 use in the outer shell is removed instead.
  volume->RemoveBoundingCellImpl(face, -1, 0);
  EXPECT_EQ(shell_->GetNbFaces(), 0);
  // The face no longer bounds the volume; removing it again is accepted silently and raises no
  // null hook.
  volume->RemoveBoundingCellImpl(face, 1, 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// With null arguments the first call throws, while the second returns null and raises the hook
// once.
TEST_F(KyrVqShellTest, TieDuplications_EmptyOneUnavailableOtherNeedsBodies) {
  auto* itf = static_cast<KyrShell*>(shell_->GetInterface());
  EXPECT_EQ(CodeOf([&] { itf->EmptySmartDuplication(nullptr, nullptr, nullptr, nullptr); }),
            0x20001);
  EXPECT_EQ(itf->SmartDuplication(nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// The links between a shell and the shell duplicated from it go both ways, and neither outlives
// either shell.
TEST_F(KyrVqShellTest, DuplicationPartners_AreSymmetricAndForgottenByTheDestructor) {
  KyrVqShell* first = Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  KyrVqShell* second = Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  shell_->SetDuplicate(first);
  EXPECT_EQ(first->GetDuplicationOrigin(), shell_);
  // Giving the origin a new duplicate must also clear the back link of the previous one.
  shell_->SetDuplicate(second);
  EXPECT_EQ(first->GetDuplicationOrigin(), nullptr);
  EXPECT_EQ(second->GetDuplicationOrigin(), shell_);
  // Here second already belongs to shell_, so three links change: shell_ loses its duplicate,
  // second gets a new origin and first gains a duplicate.
  first->SetDuplicate(second);  // the second changes origin
  EXPECT_EQ(shell_->GetDuplicate(), nullptr);
  EXPECT_EQ(second->GetDuplicationOrigin(), first);
  factory_.Remove(second);
  EXPECT_EQ(first->GetDuplicate(), nullptr);
}

// The old shell of an incremental save may go before the shells derived from it: their links
// to it are cleared then, never left dangling.
TEST_F(KyrVqShellTest, IncrementalOldShell_ForgottenWhenTheOldShellGoes) {
  KyrVqShell* old = Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  KyrVqShell* first = Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  KyrVqShell* second = Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  first->SetIncrementalOldShell(old, 8);
  // Two shells share one old shell, so removing it has to clear every shell derived from it, not
  // just the first or the last registered.
  second->SetIncrementalOldShell(old, 9);
  // Makes second a middle link: derived from old and itself old for shell_.
  shell_->SetIncrementalOldShell(second, 4);
  EXPECT_EQ(first->GetIncrementalOldShell(), old);
  EXPECT_EQ(first->GetIncrementalSharedFaces(), 8);
  factory_.Remove(old);
  EXPECT_EQ(first->GetIncrementalOldShell(), nullptr);
  EXPECT_EQ(first->GetIncrementalSharedFaces(), 0);
  EXPECT_EQ(second->GetIncrementalOldShell(), nullptr);
  // A shell that is old for one and derived from another clears its side of both.
  factory_.Remove(second);
  EXPECT_EQ(shell_->GetIncrementalOldShell(), nullptr);
  shell_->SetIncrementalOldShell(first, 4);
  // A null old shell resets the shared face count to 0, whatever count is passed with it.
  shell_->SetIncrementalOldShell(nullptr, 4);
  EXPECT_EQ(shell_->GetIncrementalSharedFaces(), 0);
  // The link to first was dropped just above, so its removal has nothing to clear in shell_.
  factory_.Remove(first);
  EXPECT_EQ(shell_->GetIncrementalOldShell(), nullptr);
}

TEST_F(KyrVqShellTest, Clear_LeavesTheFaceListCleared) {
  KyrVqFace* face = NewFace();
  shell_->AddCellImpl(face, 1);
  // Taken after the add, so it includes the reference held by the shell's list. Clear must release
  // exactly that one.
  const unsigned long linked = face->GetRefCount();
  shell_->Clear();
  // A cleared list reports a size of -1, unlike a merely empty one seen through GetNbFaces, which
  // gives 0. Code that loops or allocates by the raw Size has to allow for the negative value.
  EXPECT_EQ(shell_->GetOrientedFaces().Size(), -1);
  EXPECT_EQ(shell_->GetNbFaces(), 0);
  EXPECT_EQ(face->GetRefCount(), linked - 1);
}

}  // namespace
