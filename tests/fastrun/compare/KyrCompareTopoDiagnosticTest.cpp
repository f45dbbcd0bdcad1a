// The diagnostic of a comparison: its stacks (a pair entered once, writing switched off), the
// first real difference kind winning, membership, copies, the dump (kind labels, indentation of
// the tree, persistent tags) and the grouping of edge differences by the context.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrCompareDiagnostic.h"
#include "KyrCompareTopoContext.h"
#include "KyrCompareTopoContextImp.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

// The tests drive a diagnostic directly, by adding pairs and kinds and reading back its size, kind
// and text, and then through a context that sorts edge differences into several diagnostics. The
// two breps supply objects for the two sides of a pair; no comparison is run, so each entry comes
// from a call in the test. The order of the calls matters throughout, since the first real kind is
// kept, switching writing off affects later calls only, and the current diagnostic decides where a
// difference goes.
class KyrCompareTopoDiagnosticTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
};

TEST_F(KyrCompareTopoDiagnosticTest, DifferenceType_FirstRealKindWins) {
  // Each row lists the kinds in the order they are set. In the first, geometric is kept and
  // orientation comes too late; in the second, not-set does not count as a first kind, so
  // orientation still gets in.
  const struct {
    std::vector<KyrCompareDiagnosticOutcome> set;
    KyrCompareDiagnosticOutcome kept;
  } kCases[] = {
      {{kCompareGeometric, kCompareOrientation}, kCompareGeometric},
      {{kCompareNotSet, kCompareOrientation}, kCompareOrientation},
      {{kCompareLowerDimContent, kCompareNotSet}, kCompareLowerDimContent},
      {{kCompareNotSet}, kCompareNotSet},
  };
  for (const auto& c : kCases) {
    // Each row needs a new diagnostic, because a kind once kept would shadow those of the next
    // row.
    KyrCompareDiagnostic diagnostic;
    for (KyrCompareDiagnosticOutcome type : c.set) diagnostic.SetDifferenceType(type);
    EXPECT_EQ(diagnostic.GetDifferenceType(), c.kept);
  }
  KyrCompareDiagnostic silent;
  // With writing off the kind is dropped. The diagnostic still answers not-set, which is also the
  // value it starts with.
  silent.SetWritingState(false);
  silent.SetDifferenceType(kCompareGeometric);
  EXPECT_EQ(silent.GetDifferenceType(), kCompareNotSet);
}

TEST_F(KyrCompareTopoDiagnosticTest, AddStack_PairOnceNothingWhileSilent) {
  KyrIOrxObject* a = first_.Body()->GetInterface();
  KyrIOrxObject* b = second_.Body()->GetInterface();
  KyrIOrxObject* edge = first_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface();
  KyrCompareDiagnostic diagnostic;
  diagnostic.AddStack(a, b, kCompareNotSet);
  // The pair is already on the stack, so the size stays 1, but the kind that comes with it is
  // still taken because the first call brought none.
  diagnostic.AddStack(a, b, kCompareOrientation);
  EXPECT_EQ(diagnostic.GetStackSize(), 1);
  EXPECT_EQ(diagnostic.GetDifferenceType(), kCompareOrientation);
  diagnostic.SetWritingState(false);
  diagnostic.AddStack(edge, edge, kCompareGeometric);
  EXPECT_EQ(diagnostic.GetStackSize(), 1);
  // One matching side is enough, and a null side is passed over: b was entered as the second of
  // its pair. The edge of the next check was offered while writing was off, so it is unknown.
  EXPECT_TRUE(diagnostic.DoesThisGeometryBelongsToThisDiagnostic(nullptr, b));
  EXPECT_FALSE(diagnostic.DoesThisGeometryBelongsToThisDiagnostic(edge, nullptr));

  // The copy takes over the stack, the kind and the writing state, but counts its references from
  // 1 on its own.
  KyrCompareDiagnostic copy(diagnostic);
  EXPECT_EQ(copy.GetStackSize(), 1);
  EXPECT_EQ(copy.GetDifferenceType(), kCompareOrientation);
  EXPECT_FALSE(copy.GetWritingState());
  EXPECT_EQ(copy.GetRefCount(), 1u);
}

TEST_F(KyrCompareTopoDiagnosticTest, Dump_StackReadsAsATree) {
  KyrTestBrep::Solid a = first_.MakeClosedCube();
  KyrTestBrep::Solid b = second_.MakeClosedCube();
  KyrVqEdge* edge1 = first_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* edge2 = second_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  edge1->SetPersistentTag(11);
  edge2->SetPersistentTag(12);
  a.faces[0]->SetPersistentTag(21);
  first_.Body()->SetPersistentTag(31);
  second_.Body()->SetPersistentTag(32);
  KyrCompareDiagnostic diagnostic;
  diagnostic.AddStack(edge1->GetInterface(), edge2->GetInterface(), kCompareGeometric);
  // A missing partner is entered as null and shows as ERR in the dump instead of a tag.
  diagnostic.AddStack(a.faces[0]->GetInterface(), nullptr, kCompareNotSet);
  diagnostic.AddStack(first_.BodyItf(), second_.BodyItf(), kCompareNotSet);
  KyrOrxOutput out;
  diagnostic.Dump(out);
  // Entries appear in the order they were added, here from the edge up to the body. Each is
  // indented two spaces more than the one before: 1, 3 and 5 spaces after the plus sign. The last
  // line stays geometric because the two later entries bring no kind.
  EXPECT_EQ(out.GetText(),
            "Topological and Geometrical Stack : \n"
            "     + Edge     ==> 11 / 12\n"
            "     +   Face     ==> 21 / ERR\n"
            "     +     Body     ==> 31 / 32\n"
            "Difference type ==> geometric\n");
  (void)b;
}

TEST_F(KyrCompareTopoDiagnosticTest, DifferenceTexts_AllKinds) {
  const char* const kTexts[] = {"geometric",
                                "orientation",
                                "lower dim content",
                                "unexpected",
                                "equivalent not found",
                                "types are not the same",
                                "Topologies order different",
                                "not set"};
  // The texts are looked up by number, so this table follows the order of the kinds. One past the
  // end must give an empty string, and EXPECT_STREQ would reject a null pointer.
  for (int i = 0; i < 8; ++i)
    EXPECT_STREQ(KyrCompareDiagnostic::GetDifferenceTypeText(i), kTexts[i]);
  EXPECT_STREQ(KyrCompareDiagnostic::GetDifferenceTypeText(8), "");
  EXPECT_STREQ(KyrCompareTopologyOutcomeText(Outcome_NotImplemented), "Outcome_NotImplemented");
  EXPECT_STREQ(KyrCompareTopologyOutcomeText(6), "");
}

// Edge differences sharing a vertex go to one diagnostic; a difference elsewhere opens another.
TEST_F(KyrCompareTopoDiagnosticTest, RecordDifference_GroupedByWhatTheyShare) {
  KyrCompareTopoContext* context = KyrCompareTopoContext::Create(&factory_, &configuration_);
  context->SetDiagnosisMode(true);
  KyrCompareTopoContextImp* imp = context->CastToImp();
  // The e edges end at (1, 0, 0), where the f edges start, so these two pairs share a vertex on
  // each side. The g edges, at x from 5 to 6, touch neither.
  KyrIOrxObject* e1 = first_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface();
  KyrIOrxObject* e2 = second_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface();
  KyrIOrxObject* f1 = first_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))->GetInterface();
  KyrIOrxObject* f2 = second_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))->GetInterface();
  KyrIOrxObject* g1 = first_.Edge(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 0, 0))->GetInterface();
  KyrIOrxObject* g2 = second_.Edge(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 0, 0))->GetInterface();

  // With no diagnostic yet, this opens one and makes it current.
  imp->RecordDifference(e1, e2, kCompareGeometric);
  ASSERT_EQ(imp->GetDiagnostics().size(), 1u);
  EXPECT_EQ(imp->GetCurrentDiagnostic(), imp->GetDiagnostics()[0]);
  imp->RecordDifference(f1, f2, kCompareOrientation);  // goes to the current diagnostic
  EXPECT_EQ(imp->GetDiagnostics()[0]->GetStackSize(), 2);
  // The orientation recorded second joins the stack but does not replace the kind.
  EXPECT_EQ(imp->GetDiagnostics()[0]->GetDifferenceType(), kCompareGeometric);
  // Without a current diagnostic, the next difference has to be placed by what it shares with
  // those already listed. The g edges share nothing, so a second diagnostic is opened.
  imp->SetCurrentDiagnostic(nullptr);
  imp->RecordDifference(g1, g2, kCompareGeometric);
  ASSERT_EQ(imp->GetDiagnostics().size(), 2u);
  imp->SetCurrentDiagnostic(nullptr);
  // The pair is mixed on purpose: e1 is in the first diagnostic and g2 in the second. It must join
  // the first and make it current again, without opening a third.
  imp->RecordDifference(e1, g2, kCompareGeometric);  // e1 is held by the first diagnostic
  EXPECT_EQ(imp->GetDiagnostics().size(), 2u);
  EXPECT_EQ(imp->GetCurrentDiagnostic(), imp->GetDiagnostics()[0]);

  KyrOrxOutput out;
  context->DumpDiagnostics(out);
  const std::string& text = out.GetText();
  // Searching backwards from position 0 can only match at the very start, so this tests that the
  // dump begins with an empty line and the stack heading.
  EXPECT_EQ(text.rfind("\nTopological and Geometrical Stack : \n", 0), 0u) << text;
  std::size_t stacks = 0;
  // Each diagnostic prints the heading once, so counting it counts the diagnostics dumped. The
  // search resumes one character further on, to avoid finding the same heading again.
  for (std::size_t at = text.find("Stack : "); at != std::string::npos;
       at = text.find("Stack : ", at + 1))
    ++stacks;
  EXPECT_EQ(stacks, 2u);
  context->Release();
}

}  // namespace
