// The bounding face (as the part of a face surface): its upward topology of tagged shells, its
// left and right shells, the orientation in its shared skin and the dump of its fields.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestModel.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

// The code expected through CodeOf where a face refuses a request, such as a null shell, a shell
// on neither of its sides, or a single shell asked for when it has two. The other refusals below
// compare numeric codes of their own.
constexpr unsigned kAbort = 0x2000d;
using Upward = KyrSubdBoundingFace::UpwardTopology;

// A face surface whose side shells the test may set directly.
class Face : public KyrSubdFaceSurface {
 public:
  // Writes the two side members directly, so neither the upward topology nor the checks of
  // SetSideShell take part and the sides can disagree with the upward entries. This class has no
  // clean-up of its own: a test that sets sides puts them back to null before its face goes out of
  // scope.
  void SetShells(KyrVqShell* left, KyrVqShell* right) {
    _LeftShell = left;
    _RightShell = right;
  }
};

class KyrSubdBoundingFaceTest : public ::testing::Test {
 protected:
  KyrVqShell* NewShell() {
    return KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  }
  KyrVqFace* NewModelFace() {
    return KyrTestModel::Make(factory_, &KyrVqFace::CreationOrx)->CastToFace();
  }
  // GoogleTest builds a new fixture for each test, so no model object is shared between tests. As
  // a fixture member it also outlives the faces, which are locals of the test bodies.
  KyrGeoFactory factory_;
};

}  // namespace

TEST_F(KyrSubdBoundingFaceTest, NewFace_HasNoShellNoSkinAndUnsetOrientation) {
  Face f;
  KyrSubdBoundingFace& b = f;
  // The qualified call bypasses virtual dispatch, so the answer is that of the bounding-face part
  // even if the face surface overrides the method.
  EXPECT_EQ(b.KyrSubdBoundingFace::GetSubdType(), 0x30001u);
  EXPECT_STREQ(b.KyrSubdBoundingFace::IsA(), "KyrSubdBoundingFace");
  EXPECT_EQ(b.CastToBoundingFace(), &b);
  EXPECT_EQ(b.GetOriVsShared(), KyrSubdBooleanUnset);
  EXPECT_EQ(b.HasCuttings(), KyrSubdBooleanFalse);
  EXPECT_EQ(b.GetShared(), nullptr);
  EXPECT_EQ(b.GetSharedFaceSubdData(), nullptr);
  EXPECT_EQ(b.RetrieveShell(), nullptr);
  EXPECT_EQ(b.GetHighestDomain(), nullptr);
  EXPECT_EQ(b.RetrievePositionVs3DDisconnector(), KyrSubdPositionUnset);
  EXPECT_EQ(b.GetLeftShell(), nullptr);
  EXPECT_EQ(b.GetRightShell(), nullptr);
  EXPECT_EQ(b.GetUpwardTopology().GetCount(), 0);
  // An empty topology already has room for three entries; this is the inline storage that Reset
  // returns to.
  EXPECT_EQ(b.GetUpwardTopology().GetCapacity(), 3);
}

TEST_F(KyrSubdBoundingFaceTest, SetOriVsShared_KeepsOneMinusOneZeroAndTwoForTheRest) {
  Face f;
  const std::pair<int, int> rows[] = {{1, 1}, {-1, -1}, {0, 0}, {2, 2}, {9, 2}, {-2, 2}};
  for (const auto& [written, read] : rows) {
    // The setter returns the value it kept, not the one it was given: 9 and -2 both come back as
    // 2, and the getter agrees.
    EXPECT_EQ(f.SetOriVsShared(static_cast<KyrSubdBoolean>(written)), read) << written;
    EXPECT_EQ(f.GetOriVsShared(), read) << written;
  }
}

// The coupling state is the face surface's intersected mark, read as a tri-state; the cutting
// state is a mark of its own that neither raises nor clears it.
TEST_F(KyrSubdBoundingFaceTest, CouplingState_IsTheIntersectedMarkAndNotTheCuttingState) {
  Face f;
  EXPECT_EQ(f.GetCouplingState(), 0) << "never set";
  const std::pair<int, int> rows[] = {{1, 1}, {-1, -1}, {0, 0}, {2, 2}, {9, 2}, {-2, 2}};
  for (const auto& [written, read] : rows) {
    f.SetCouplingState(static_cast<KyrSubdBoolean>(written));
    EXPECT_EQ(f.GetCouplingState(), read) << written;
    // The raw mark keeps what was written and only the reading as a coupling state reduces it:
    // after 9 is written, GetIntersected gives 9 while GetCouplingState gives 2.
    EXPECT_EQ(f.GetIntersected(), written) << written;
    EXPECT_EQ(f.HasCuttings(), KyrSubdBooleanFalse) << written;
  }
  // Starts from false so that a coupling state raised by SetHasCuttings would show. The mark is
  // then raised through SetIntersected and lowered again, to show that the cutting state survives
  // both.
  f.SetCouplingState(KyrSubdBooleanFalse);
  f.SetHasCuttings(KyrSubdBooleanTrue);
  EXPECT_EQ(f.GetCouplingState(), KyrSubdBooleanFalse);
  f.SetIntersected(1);
  EXPECT_EQ(f.GetCouplingState(), KyrSubdBooleanTrue);
  f.SetCouplingState(KyrSubdBooleanFalse);
  EXPECT_EQ(f.HasCuttings(), KyrSubdBooleanTrue);
}

TEST_F(KyrSubdBoundingFaceTest, UpwardTopology_GrowsByDoublingAndResetsToInline) {
  std::vector<KyrVqShell*> shells;
  for (int i = 0; i < 7; ++i) shells.push_back(NewShell());
  Upward up;
  // Append answers the index of the new entry. The tags alternate 0 and 1 so that an entry whose
  // tag was lost or shifted while the storage grew would be noticed.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(up.Append(shells[i], i % 2), i);
  EXPECT_EQ(up.GetCount(), 7);
  // From 3 inline places the fourth entry doubles the capacity to 6 and the seventh doubles it to
  // 12.
  EXPECT_EQ(up.GetCapacity(), 12);
  EXPECT_TRUE(up.IsOnHeap());
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(up.GetShell(i), shells[i]);
    EXPECT_EQ(up.GetTag(i), i % 2);
  }
  EXPECT_EQ(up.Find(shells[4]), 4);
  // Removal closes the gap and keeps the order: the shell at index 2 moves to index 1, so indexes
  // taken before a removal no longer hold for later entries.
  up.RemoveAt(1);
  EXPECT_EQ(up.GetCount(), 6);
  EXPECT_EQ(up.GetShell(1), shells[2]);
  EXPECT_EQ(up.Find(shells[1]), -1);
  up.SetTag(0, 1);
  EXPECT_EQ(up.GetTag(0), 1);
  EXPECT_EQ(up.GetShell(0), shells[0]);

  // Index 6 is the first one past the six remaining entries although the capacity is 12, so the
  // range check goes by the count and not by the storage.
  EXPECT_EQ(KyrTestModel::CodeOf([&] { up.GetEntry(6); }), 0x2000f);
  EXPECT_EQ(KyrTestModel::CodeOf([&] { up.GetShell(-1); }), 0x2000f);
  EXPECT_EQ(KyrTestModel::CodeOf([&] { up.RemoveAt(6); }), 0x2000f);

  up.Reset();
  EXPECT_EQ(up.GetCount(), 0);
  EXPECT_EQ(up.GetCapacity(), 3);
  EXPECT_FALSE(up.IsOnHeap());
}

TEST_F(KyrSubdBoundingFaceTest, UpwardTopology_FlipTurnsTheEntriesOfAShellOnASide) {
  KyrVqShell* a = NewShell();
  KyrVqShell* b = NewShell();
  Upward up;
  // Tag 1 stands for side 1 and tag 0 for side -1. The entries are a on side 1 at index 0, then b
  // on side -1 at index 1 and on side 1 at index 2.
  up.Append(a, 1);
  up.Append(b, 0);
  up.Append(b, 1);
  // One entry turned: its index.
  EXPECT_EQ(up.Flip(b, 1, 1), 2);
  EXPECT_EQ(up.GetTag(2), 0);
  EXPECT_EQ(up.GetTag(1), 0) << "the entry of the other side stays";
  EXPECT_EQ(up.GetShell(2), b);
  // Now b is held twice on side -1: both turn, and two is not one.
  EXPECT_EQ(up.Flip(b, -1, 0), 0);
  // Both entries of b now have tag 1. Without the check the result 0 does not mean that nothing
  // changed, only that the number of turned entries was not one.
  EXPECT_EQ(up.GetTag(1), 1);
  EXPECT_EQ(up.GetTag(2), 1);
  // With the last argument set, a count other than one raises: b has two entries on side 1 here.
  EXPECT_EQ(KyrTestModel::CodeOf([&] { up.Flip(b, 1, 1); }), 0x20009);
  // No entry of that side: nothing turns; the check raises the invalid upward model.
  EXPECT_EQ(up.Flip(a, -1, 0), 0);
  EXPECT_EQ(up.GetTag(0), 1);
  EXPECT_EQ(KyrTestModel::CodeOf([&] { up.Flip(a, -1, 1); }), 0x20009);
  // A side that is neither 1 nor -1 matches no entry and raises under the check as well.
  EXPECT_EQ(KyrTestModel::CodeOf([&] { up.Flip(a, 2, 1); }), 0x20009);
  // Index 0 and the answer for "not exactly one" are the same value, so a caller can tell them
  // apart only by asking for the check or, as the next line does, by reading the tag.
  EXPECT_EQ(up.Flip(a, 1, 1), 0) << "the first entry answers its index, 0";
  EXPECT_EQ(up.GetTag(0), 0);
}

TEST_F(KyrSubdBoundingFaceTest, Shell_OneEntryIsTheShellAndTwoAreRefused) {
  Face f;
  KyrVqShell* s1 = NewShell();
  KyrVqShell* s2 = NewShell();
  f.GetUpwardTopology().Append(s1, 1);
  EXPECT_EQ(f.RetrieveShell(), s1);
  EXPECT_EQ(f.GetHighestDomain(), s1);
  f.GetUpwardTopology().Append(s2, 0);
  EXPECT_EQ(CodeOf([&] { f.RetrieveShell(); }), kAbort);
  // The same two entries that make RetrieveShell raise give a plain null here, so null from
  // GetHighestDomain can mean no shell or more than one.
  EXPECT_EQ(f.GetHighestDomain(), nullptr);
  f.PreDeleteClean();  // resets the upward topology
  EXPECT_EQ(f.GetUpwardTopology().GetCount(), 0);
}

TEST_F(KyrSubdBoundingFaceTest, GetOriVsShell_AnswersTheSideOfAShell) {
  Face f;
  KyrVqShell* left = NewShell();
  KyrVqShell* right = NewShell();
  EXPECT_EQ(CodeOf([&] { f.GetOriVsShell(left); }), kAbort);  // both sides null
  f.SetShells(left, right);
  EXPECT_EQ(f.GetOriVsShell(left), KyrSubdBooleanTrue);
  EXPECT_EQ(f.GetOriVsShell(right), KyrSubdBooleanFalse);
  // A shell on neither side is refused even when both sides are set; there is no neutral answer
  // for a stranger.
  EXPECT_EQ(CodeOf([&] { f.GetOriVsShell(NewShell()); }), kAbort);
  KyrVqShell* first = nullptr;
  KyrVqShell* second = nullptr;
  // Both results come back through the reference arguments, the left shell first.
  f.RetrieveShells(first, second);
  EXPECT_EQ(first, left);
  EXPECT_EQ(second, right);
  f.SetShells(nullptr, nullptr);
}

TEST_F(KyrSubdBoundingFaceTest, SetSideShell_KeepsSidesOnlyForShellsOfTheFacesBody) {
  Face f;
  KyrVqShell* shell = NewShell();
  EXPECT_EQ(CodeOf([&] { f.SetSideShell(shell, 0); }), kAbort);  // no class
  KyrVqFace* model = NewModelFace();
  f.SetClass(model);
  // The class is set now, so it is the null shell itself that is refused.
  EXPECT_EQ(CodeOf([&] { f.SetSideShell(nullptr, 0); }), kAbort);
  f.GetUpwardTopology().Append(shell, 1);
  f.SetSideShell(shell, 0);  // neither has an upward-link body: nothing happens
  EXPECT_EQ(f.GetLeftShell(), nullptr);
  f.SetClass(nullptr);
  f.PreDeleteClean();
}

TEST_F(KyrSubdBoundingFaceTest, SetSideShell_ModesDecideWhetherASideIsReplaced) {
  KyrVqBody* body = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  KyrVqFace* model = NewModelFace();
  KyrVqShell* first = NewShell();
  KyrVqShell* second = NewShell();
  KyrVqShell* absent = NewShell();
  for (KyrVqTopology* t : std::initializer_list<KyrVqTopology*>{model, first, second, absent})
    t->SetUpwardLinksComputedForBody(body);
  Face f;
  f.SetClass(model);
  // Both shells get tag 1 and so both claim the left side. This conflict is what the modes below
  // settle in different ways.
  f.GetUpwardTopology().Append(first, 1);
  f.GetUpwardTopology().Append(second, 1);

  f.SetSideShell(first, 0);
  EXPECT_EQ(f.GetLeftShell(), first);
  EXPECT_EQ(f.GetRightShell(), nullptr);
  f.SetSideShell(second, 0);  // mode 0 keeps the side it finds set
  EXPECT_EQ(f.GetLeftShell(), first);
  {
    // Mode 1 refuses a second shell on one side: a twisted volume, shown on a copy of the face.
    SetFactory(&factory_);
    // A try block is used instead of CodeOf because the contents of the error are examined; the
    // flag makes the test fail if nothing is raised.
    bool raised = false;
    try {
      f.SetSideShell(second, 1);
    } catch (const KyrTopOpInError& error) {
      raised = true;
      EXPECT_EQ(error.GetMessageId(), "TopObInBoolIncompleteCut_ERR_4503");
      ASSERT_EQ(error.GetDiagnosisCount(), 1);
      // This list counts from 1, as do the location and input lists below, whereas the domains of
      // the shown body are indexed from 0.
      KyrOrxDiagnosis* diagnosis = error.GetDiagnosisList()[1];
      EXPECT_EQ(diagnosis->GetMessageId(), "TopObInBoolTwistedVolume_ERR_4510");
      EXPECT_EQ(diagnosis->GetCatalog(), "KyrTopologicalObjects");
      KyrListPtrKyrBody locations;
      KyrListPtrKyrBody inputs;
      KyrListPtrKyrBody contexts;
      diagnosis->GetLocationWithInputBodies(locations, inputs, contexts);
      ASSERT_EQ(locations.Size(), 1);
      KyrVqBody* shown = KyrOrxTopologyImpl::GetImplementVqBody(locations[1]);
      ASSERT_NE(shown, nullptr);
      EXPECT_NE(shown, body);
      ASSERT_EQ(shown->GetDomains()->Size(), 1);
      KyrVqShell* copyShell = (*shown->GetDomains())[0]->CastToShell();
      ASSERT_NE(copyShell, nullptr);
      ASSERT_EQ(copyShell->GetNbFaces(), 1);
      EXPECT_NE(copyShell->GetCellImpl(1), model);  // a copy: the face is not frozen
      // The inputs have one entry for the one location, and that entry is null: no input body is
      // reported for it.
      ASSERT_EQ(inputs.Size(), 1);
      EXPECT_EQ(inputs[1], nullptr);
    }
    SetFactory(nullptr);
    EXPECT_TRUE(raised);
    EXPECT_EQ(f.GetLeftShell(), first);  // the refused shell is not taken
  }
  f.SetSideShell(second, 2);  // a mode above 1 replaces it
  EXPECT_EQ(f.GetLeftShell(), second);
  // Mode 1 refuses only a different shell; the left side already holds this one, so no error is
  // raised.
  f.SetSideShell(second, 1);  // the same shell: nothing to do
  // This shell has the same body as the face but no entry in its upward topology, so no tag tells
  // its side.
  EXPECT_EQ(CodeOf([&] { f.SetSideShell(absent, 0); }), kAbort);

  // Tag 3 names neither side. The entry of the first shell then raises the same code as an invalid
  // upward model in Flip.
  f.GetUpwardTopology().SetTag(0, 3);
  EXPECT_EQ(KyrTestModel::CodeOf([&] { f.SetSideShell(first, 0); }), 0x20009);

  f.SetShells(nullptr, nullptr);
  f.SetClass(nullptr);
  f.PreDeleteClean();
  for (KyrVqTopology* t : std::initializer_list<KyrVqTopology*>{model, first, second, absent})
    t->SetUpwardLinksComputedForBody(nullptr);
}

TEST_F(KyrSubdBoundingFaceTest, Dump_WritesShellsSevenToALineAfterTheFirst) {
  Face f;
  std::vector<KyrVqShell*> shells;
  for (int i = 0; i < 8; ++i) {
    shells.push_back(NewShell());
    shells.back()->SetPersistentTag(10 + i);
    // The first entry gets tag 0, dumped as (-), and the others tag 1, dumped as (+). The sides
    // set below match: shell 11 on the left and shell 10 on the right.
    f.GetUpwardTopology().Append(shells.back(), i == 0 ? 0 : 1);
  }
  f.SetShells(shells[1], shells[0]);
  KyrOrxOutput::RedirectStandardToStrings(true);
  f.SubdDumpDebug(KyrSubdBooleanFalse);
  // The text is copied before the redirection is switched off.
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  const std::string expected =
      "  _Shared               :  (NULL)\n"
      "  _UpwardTopology       :  Shl[10] (-) ; \n" +
      std::string(31, ' ') +
      "Shl[11] (+) ; Shl[12] (+) ; Shl[13] (+) ; Shl[14] (+) ; Shl[15] (+) ; Shl[16] (+) ; "
      "Shl[17] (+) ; \n"
      "  _LeftShell            :  LS[11]\n"
      "  _RightShell           :  RS[10]\n";
  // Only the end of the dump is compared, since other fields may be written before these. The size
  // must be checked first: a shorter text would make the unsigned subtraction below wrap and
  // substr throw.
  ASSERT_GE(text.size(), expected.size());
  EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
  f.SetShells(nullptr, nullptr);
  f.PreDeleteClean();
}

// A face held by a skin answers the skin's position, shows the skin in its dump with its side,
// and leaves the skin's faces when it is isolated.
TEST_F(KyrSubdBoundingFaceTest, FaceOfASkin_AnswersItsPositionDumpsItAndLeavesItWhenIsolated) {
  Face f;
  KyrSubdIntersectionSkin skin;
  skin.AddBoundingFace(&f, KyrSubdBooleanTrue);
  skin.SetPropagPosiVs3DDisco(KyrSubdPositionIn);
  // The position was set on the skin alone; a face without a skin answers unset.
  EXPECT_EQ(f.RetrievePositionVs3DDisconnector(), KyrSubdPositionIn);
  KyrOrxOutput::RedirectStandardToStrings(true);
  f.SubdDumpDebug(KyrSubdBooleanFalse);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  const std::size_t line = text.find("  _Shared               :  ");
  ASSERT_NE(line, std::string::npos);
  const std::string shared = text.substr(line, text.find('\n', line) - line);
  EXPECT_EQ(shared.find("(NULL)"), std::string::npos) << shared;
  // The sign at the end of the line is the side given to AddBoundingFace, here true.
  EXPECT_EQ(shared.substr(shared.size() - 4), " (+)") << shared;
  f.Isolate();
  // Isolating cuts the link at both ends: the face forgets the skin and the skin's list becomes
  // empty.
  EXPECT_EQ(f.GetShared(), nullptr);
  EXPECT_EQ(skin.GetSharedFaces().GetCount(), 0);
  f.PreDeleteClean();
}

// Isolated inside a session, a face leaves the session's touched faces; the others stay.
TEST_F(KyrSubdBoundingFaceTest, IsolateInSession_LeavesTheTouchedFaces) {
  Face f;
  Face other;
  // Declared outside the session so that its contents can still be read after Run returns; the
  // session's pointer to it is cleared before that.
  KyrSubdArrayOccurenceP touched;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_TouchedFaces = &touched;
    parameters->AddTouchedFace(&other);
    parameters->AddTouchedFace(&f);
    f.Isolate();
    parameters->_TouchedFaces = nullptr;
  });
  ASSERT_EQ(touched.GetCount(), 1);
  EXPECT_EQ(touched[0], &other);
  f.PreDeleteClean();
  other.PreDeleteClean();
}

// The shells of the dump's upward line: the first alone, then seven to a line, each further line
// indented by 31 blanks; no break after the last entry; "AUCUNE" without shell.
TEST_F(KyrSubdBoundingFaceTest, Dump_UpwardLinesForManyShells) {
  struct Row {
    int shells;
    std::vector<int> perLine;  // entries on each line of the upward topology
  };
  // The entries of each row add up to its shells. With 8 and 15 shells the last line is exactly
  // full, which would show a needless break; with 9 a third line starts for a single shell.
  const Row rows[] = {{0, {}}, {1, {1}}, {2, {1, 1}}, {8, {1, 7}}, {9, {1, 7, 1}}, {15, {1, 7, 7}}};
  const std::string head = "  _UpwardTopology       :  ";
  const std::string indent(31, ' ');
  for (const Row& row : rows) {
    Face f;
    for (int i = 0; i < row.shells; ++i) {
      KyrVqShell* shell = NewShell();
      shell->SetPersistentTag(100 + i);
      f.GetUpwardTopology().Append(shell, 1);
    }
    KyrOrxOutput::RedirectStandardToStrings(true);
    f.SubdDumpDebug(KyrSubdBooleanFalse);
    const std::string text = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    // Cleaned before the assertions, because a failing ASSERT leaves the test at once and would
    // skip a later clean-up.
    f.PreDeleteClean();

    const std::size_t from = text.find(head);
    const std::size_t to = text.find("  _LeftShell            :  ");
    ASSERT_NE(from, std::string::npos) << row.shells;
    ASSERT_NE(to, std::string::npos) << row.shells;
    // The block runs from just after the heading to the start of the next field, so it includes
    // its final line break.
    const std::string block = text.substr(from + head.size(), to - from - head.size());
    if (row.shells == 0) {
      EXPECT_EQ(block, "AUCUNE\n");
      continue;
    }
    // Split into lines; every line after the first starts with the indent.
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each pass takes the text up to a line break. Text after the last break would not be
    // collected, which is why start is then compared with the size of the block.
    for (std::size_t end; (end = block.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(block.substr(start, end - start));
    EXPECT_EQ(start, block.size()) << "the block ends with its line break";
    ASSERT_EQ(lines.size(), row.perLine.size()) << row.shells << ":\n" << block;
    // The number runs on across the lines, so the order of the shells is checked too: with 9
    // shells the lines hold 100, then 101 to 107, then 108.
    int next = 100;
    for (std::size_t l = 0; l < lines.size(); ++l) {
      std::string line = lines[l];
      if (l > 0) {
        // Must stop the test on a mismatch, since substr below would throw on a line shorter than
        // the indent.
        ASSERT_EQ(line.compare(0, indent.size(), indent), 0) << row.shells << " line " << l;
        line = line.substr(indent.size());
      }
      std::string expected;
      for (int k = 0; k < row.perLine[l]; ++k)
        expected += "Shl[" + std::to_string(next++) + "] (+) ; ";
      EXPECT_EQ(line, expected) << row.shells << " line " << l;
    }
  }
}
