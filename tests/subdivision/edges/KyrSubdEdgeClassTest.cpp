// The engine edge's class and orientation bookkeeping (UpdateClassAndOri, ChangeOriVsClass,
// ComputeCycleOri), its confused links, its end-of-subdivision check and the answers of its
// table of operations at this level.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCloneManager.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;
using KyrSubdTest::Occurrence;

namespace {

// CodeOf turns a refused call into its error code, and these constants are the codes the tests
// compare with. In the row tables below, 0 stands for a call that completes.
constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kBrokenLink = 0x2000c;
constexpr unsigned kOrientation = 0x20006;
constexpr unsigned kNotOffered = 0x20002;

// The using declaration makes SetNibble callable from the tests, so that a raw state can be
// written into the flag word without going through the setters.
class Edge : public KyrSubdEdge {
 public:
  using KyrSubdEdge::KyrSubdEdge;
  using KyrSubdEdge::SetNibble;
};

// A cutting vertex of an edge that forgets its container when asked.
class Cutting : public Occurrence {
 public:
  // The kind is what makes the end-of-subdivision check of an edge treat this stand-alone
  // occurrence as an intersection vertex.
  Cutting() : Occurrence("IV", 0) { SetKind(KyrSubdTest::Kind::kIntersectionVertex); }
  // The count lets a test tell that the edge called this method, which a null container alone
  // would not prove.
  void ResetContainer() override {
    SetContainer(nullptr);
    ++resets;
  }
  int resets = 0;
};

// Bit position of the multi-confused nibble in the flag word.
constexpr int kMultiConfusedShift = 8;

// The factory is a member of the fixture, so it outlives the edges and vertices a test declares as
// locals. Tests that list a local edge in a model edge therefore take it out again before they
// end, or the model edge would keep a pointer to a dead object.
class KyrSubdEdgeClassTest : public ::testing::Test {
 protected:
  KyrVqEdge* NewModelEdge() {
    return KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  }
  KyrVqVertex* NewModelVertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  KyrGeoFactory factory_;
};

// An edge between two bounding vertices standing for the given model vertices.
struct Ends {
  // The vertices are held by value and the edge is linked to their addresses, so an Ends object
  // must stay in place while its edge is in use. Declare it after the edge: it is then destroyed
  // first.
  KyrSubdBoundingVertex start, end;
  Ends(KyrSubdEdge& edge, KyrVqVertex* s, KyrVqVertex* e) {
    edge.LinkStart(&start);
    edge.LinkEnd(&end);
    start.SetClass(s);
    end.SetClass(e);
  }
  // The body runs before the two vertices are destroyed, so they let go of their model vertices
  // while these still exist in the factory.
  ~Ends() {
    start.SetClass(nullptr);
    end.SetClass(nullptr);
  }
};

}  // namespace

// ---- UpdateClassAndOri: orientations -------------------------------------------------------

struct OriRow {
  const char* name;
  // The first two are set on the edges before the call, and the third is the argument of the call.
  KyrSubdBoolean mine, theirs, relative;
  // Read for rows with code 0 alone; in a row that expects a refusal these values are fillers.
  KyrSubdBoolean expectedMine, expectedTheirs;
  unsigned code;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// its raw bytes.
void PrintTo(const OriRow& row, std::ostream* os) { *os << row.name; }

// The edges of these rows have no class, so the orientations are tested without any merging of
// model edges.
class KyrSubdEdgeUpdateClassAndOri : public ::testing::TestWithParam<OriRow> {};

TEST_P(KyrSubdEdgeUpdateClassAndOri, Orientations_FollowTheRelativeOrientation) {
  const OriRow& row = GetParam();
  Edge a, b;
  a.SetOriVsClass(row.mine);
  b.SetOriVsClass(row.theirs);
  EXPECT_EQ(CodeOf([&] { a.UpdateClassAndOri(&b, row.relative); }), row.code);
  // After a refusal the orientations are not compared, so the rows promise nothing about the state
  // a refused call leaves behind.
  if (row.code) return;
  EXPECT_EQ(a.GetOriVsClass(), row.expectedMine);
  EXPECT_EQ(b.GetOriVsClass(), row.expectedTheirs);
}

// With True as 1 and False as -1, the accepted rows all end with other = this x relative, and a
// known orientation of this edge is kept. In OtherUnsetTakesTheProduct, -1 x -1 gives the other
// edge 1; in OtherAlreadyRight, 1 x -1 is the -1 it already has. An unknown orientation on this
// edge is accepted when the other one is unknown too, and refused when the other is known.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdEdgeUpdateClassAndOri,
    ::testing::Values(
        // Both unknown: this edge takes 1 and the other the relative orientation.
        OriRow{"BothUnsetSameSense", KyrSubdBooleanUnset, KyrSubdBooleanUnset, KyrSubdBooleanTrue,
               KyrSubdBooleanTrue, KyrSubdBooleanTrue, 0},
        OriRow{"BothUnsetOppositeSense", KyrSubdBooleanUnset, KyrSubdBooleanUnset,
               KyrSubdBooleanFalse, KyrSubdBooleanTrue, KyrSubdBooleanFalse, 0},
        OriRow{"OtherUnsetTakesTheProduct", KyrSubdBooleanFalse, KyrSubdBooleanUnset,
               KyrSubdBooleanFalse, KyrSubdBooleanFalse, KyrSubdBooleanTrue, 0},
        // A known other orientation that differs turns (no class: only that edge).
        OriRow{"OtherTurned", KyrSubdBooleanTrue, KyrSubdBooleanFalse, KyrSubdBooleanTrue,
               KyrSubdBooleanTrue, KyrSubdBooleanTrue, 0},
        OriRow{"OtherAlreadyRight", KyrSubdBooleanTrue, KyrSubdBooleanFalse, KyrSubdBooleanFalse,
               KyrSubdBooleanTrue, KyrSubdBooleanFalse, 0},
        // Inconsistent states.
        OriRow{"ThisUnsetOtherKnown", KyrSubdBooleanUnset, KyrSubdBooleanTrue, KyrSubdBooleanTrue,
               KyrSubdBooleanUnset, KyrSubdBooleanTrue, kOrientation},
        OriRow{"ThisNone", static_cast<KyrSubdBoolean>(0), KyrSubdBooleanUnset, KyrSubdBooleanTrue,
               KyrSubdBooleanUnset, KyrSubdBooleanUnset, kOrientation}),
    [](const ::testing::TestParamInfo<OriRow>& info) { return info.param.name; });

// The steps build on each other: a gets its class from b, hands it to c, and then brings it into
// the merge with the class of d. Reordering them changes what is tested.
TEST_F(KyrSubdEdgeClassTest, UpdateClassAndOri_JoinsTheClassThatOneSideHas) {
  KyrVqEdge* model = NewModelEdge();
  Edge a, b;
  EXPECT_EQ(CodeOf([&] { a.UpdateClassAndOri(nullptr, KyrSubdBooleanTrue); }), kAbort);
  // An edge marked as collected is refused as a partner. The live mark is put back afterwards
  // because the same b is used in the accepted call that follows.
  b.SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  EXPECT_EQ(CodeOf([&] { a.UpdateClassAndOri(&b, KyrSubdBooleanTrue); }), kAbort);
  b.SetCollectorMark(KyrSubdOccurence::kLiveMark);

  b.SetClass(model);
  a.UpdateClassAndOri(&b, KyrSubdBooleanTrue);  // this edge joins the other's class
  EXPECT_EQ(a.GetClass(), model);
  Edge c;
  a.UpdateClassAndOri(&c, KyrSubdBooleanFalse);  // the other joins this edge's class
  EXPECT_EQ(c.GetClass(), model);
  // By now a stands at 1, so the relative orientation -1 gives c the product 1 x -1 = -1.
  EXPECT_EQ(c.GetOriVsClass(), KyrSubdBooleanFalse);

  // Two different classes are merged into one: this edge's class absorbs the other's, which
  // has no occurrence listed to hand over and leaves its factory.
  Edge d;
  // The second model edge forces the merging path; the calls above had a class on one side at
  // most.
  KyrVqEdge* other = NewModelEdge();
  d.SetClass(other);
  d.SetOriVsClass(KyrSubdBooleanTrue);
  // The merge runs inside a session that has a configuration, unlike the plain joins above. The
  // test keeps its own reference to the configuration and gives it up once the session is over.
  auto* configuration = new KyrSoftwareConfiguration();
  EXPECT_EQ(NotYetBuiltMember([&] {
              KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
                parameters->SetConfiguration(configuration);
                a.UpdateClassAndOri(&d, KyrSubdBooleanTrue);
              });
            }),
            "");
  configuration->Release();
  // The direction of the merge matters: the class of the edge the method is called on survives,
  // and the class of the argument is the one removed.
  EXPECT_TRUE(other->IsBeingRemoved());
  EXPECT_FALSE(model->IsBeingRemoved());
  // These three edges are locals, while the surviving model edge lives on in the fixture's
  // factory, so it has to drop them before they are destroyed.
  for (Edge* e : {&a, &b, &c}) model->RemoveOccurence(e, 0);
  d.SetClass(nullptr);
}

TEST_F(KyrSubdEdgeClassTest, UpdateClassAndOri_RefusesAnEdgeWithoutMultiConfusedState) {
  Edge a, b;
  // A known orientation on this edge keeps the orientation rules out of the way, so that the
  // multi-confused state is what causes the refusal.
  a.SetOriVsClass(KyrSubdBooleanTrue);
  for (KyrSubdBoolean state : {KyrSubdBooleanUnset, static_cast<KyrSubdBoolean>(0)}) {
    // The shift of 8 places the state in bits 8 to 11 of the flag word. Both the unset state and a
    // plain 0 must be refused.
    a.SetNibble(kMultiConfusedShift, state);
    EXPECT_EQ(CodeOf([&] { a.UpdateClassAndOri(&b, KyrSubdBooleanTrue); }), kAbort);
  }
}

// ---- ChangeOriVsClass ----------------------------------------------------------------------

TEST_F(KyrSubdEdgeClassTest, ChangeOriVsClass_TurnsEveryModifiableOccurrenceOfTheClass) {
  Edge alone;
  alone.ChangeOriVsClass(KyrSubdBooleanFalse);  // without class only this edge changes
  EXPECT_EQ(alone.GetOriVsClass(), KyrSubdBooleanFalse);

  KyrVqEdge* model = NewModelEdge();
  KyrSubdEdgeCurve a, b, frozen, unknown;
  // The edges are listed in the model edge because the change travels through that list. The
  // modifiable state is set by hand since a new edge curve starts with it unset, as the dump test
  // further down shows.
  for (KyrSubdEdgeCurve* e : {&a, &b, &frozen, &unknown}) {
    model->LinkOccurence(e);
    e->SetIsModifiable(KyrSubdBooleanTrue);
  }
  a.SetOriVsClass(KyrSubdBooleanTrue);
  b.SetOriVsClass(KyrSubdBooleanFalse);
  frozen.SetOriVsClass(KyrSubdBooleanTrue);
  frozen.SetIsModifiable(KyrSubdBooleanFalse);
  unknown.SetOriVsClass(KyrSubdBooleanUnset);

  // The factor is the present orientation of a times the requested one, and it is applied to the
  // whole class rather than the requested value itself. Here it is -1, so a goes from 1 to -1
  // while b goes from -1 to 1: the two stay opposite to each other.
  a.ChangeOriVsClass(KyrSubdBooleanFalse);  // factor 1 x -1
  EXPECT_EQ(a.GetOriVsClass(), KyrSubdBooleanFalse);
  EXPECT_EQ(b.GetOriVsClass(), KyrSubdBooleanTrue);
  EXPECT_EQ(frozen.GetOriVsClass(), KyrSubdBooleanTrue);  // not modifiable: left alone
  EXPECT_EQ(unknown.GetOriVsClass(), KyrSubdBooleanUnset);

  // The factor must be 1 or -1.
  EXPECT_EQ(CodeOf([&] { a.ChangeOriVsClass(KyrSubdBooleanUnset); }), kOrientation);
  // The requested value is valid here, but the edge's own orientation is unknown, so no factor of
  // 1 or -1 can be formed.
  EXPECT_EQ(CodeOf([&] { unknown.ChangeOriVsClass(KyrSubdBooleanTrue); }), kOrientation);
  // The occurrences are locals and the model edge is not, so they are taken off its list before
  // they go out of scope.
  for (KyrSubdEdgeCurve* e : {&a, &b, &frozen, &unknown}) model->RemoveOccurence(e, 0);
}

// ---- ComputeCycleOri -----------------------------------------------------------------------

struct CycleRow {
  const char* name;
  // Start and end of this edge, then start and end of the other one. Equal numbers mean the same
  // model vertex, so 0, 1, 1, 0 describes two edges that run in opposite directions between the
  // same two vertices.
  int s0, e0, s1, e1;  // indices of model vertices
  // The expected results, compared when the code is 0.
  KyrSubdBoolean oriThis, oriOther;
  unsigned code;
};
void PrintTo(const CycleRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdEdgeComputeCycleOri : public ::testing::TestWithParam<CycleRow> {
 protected:
  KyrGeoFactory factory_;
};

// The rows agree with a walk that enters by this edge, passes the shared vertex and leaves by the
// other edge. An edge walked from start to end gives its orientation against the class, and one
// walked backwards gives the negated value. If both extremities are shared, the walk passes
// through the end of this edge.
TEST_P(KyrSubdEdgeComputeCycleOri, Cycle_GivesEachEdgeItsOrientation) {
  const CycleRow& row = GetParam();
  // Four vertices are the most a row can need: two edges with nothing in common.
  KyrVqVertex* v[4];
  for (KyrVqVertex*& vertex : v)
    vertex = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrVqEdge* model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  Edge a, b;
  // The bounding vertices of the two edges are different objects even where the indices agree, so
  // the edges can be found to meet through the model vertices alone.
  Ends endsA(a, v[row.s0], v[row.e0]);
  Ends endsB(b, v[row.s1], v[row.e1]);
  // The class is given to this edge and not to the other one, so the accepted rows also show that
  // the other edge can do without.
  a.SetClass(model);
  a.SetOriVsClass(KyrSubdBooleanTrue);
  b.SetOriVsClass(KyrSubdBooleanFalse);
  KyrSubdBoolean oriThis = KyrSubdBooleanUnset;
  KyrSubdBoolean oriOther = KyrSubdBooleanUnset;
  // For SameStartOtherEnds the edges are 0 to 1 and 0 to 2. This edge is walked backwards into
  // vertex 0, giving -(1) = -1, and the other forwards out of it, giving -1. For SameEndOnly, 0 to
  // 1 and 2 to 1, this edge runs forwards and gives 1, and the other runs backwards and gives
  // -(-1) = 1.
  EXPECT_EQ(CodeOf([&] { a.ComputeCycleOri(&b, oriThis, oriOther); }), row.code);
  if (!row.code) {
    EXPECT_EQ(oriThis, row.oriThis);
    EXPECT_EQ(oriOther, row.oriOther);
  }
  a.SetClass(nullptr);
}

// This edge has orientation 1 against its class, the other edge -1.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdEdgeComputeCycleOri,
    ::testing::Values(
        CycleRow{"Opposite", 0, 1, 1, 0, KyrSubdBooleanTrue, KyrSubdBooleanFalse, 0},
        CycleRow{"SameStartOtherEnds", 0, 1, 0, 2, KyrSubdBooleanFalse, KyrSubdBooleanFalse, 0},
        CycleRow{"StartOnOtherEnd", 0, 1, 2, 0, KyrSubdBooleanFalse, KyrSubdBooleanTrue, 0},
        CycleRow{"EndOnOtherStart", 0, 1, 1, 2, KyrSubdBooleanTrue, KyrSubdBooleanFalse, 0},
        CycleRow{"SameStartSameEnd", 0, 1, 0, 1, KyrSubdBooleanTrue, KyrSubdBooleanTrue, 0},
        CycleRow{"SameEndOnly", 0, 1, 2, 1, KyrSubdBooleanTrue, KyrSubdBooleanTrue, 0},
        CycleRow{"Unrelated", 0, 1, 2, 3, KyrSubdBooleanUnset, KyrSubdBooleanUnset, kAbort}),
    [](const ::testing::TestParamInfo<CycleRow>& info) { return info.param.name; });

TEST_F(KyrSubdEdgeClassTest, ComputeCycleOri_NeedsVertexClassesAndAClass) {
  Edge a, b;
  KyrSubdBoolean x, y;
  EXPECT_EQ(CodeOf([&] { a.ComputeCycleOri(&b, x, y); }), kAbort);  // no vertices
  KyrVqVertex* v = NewModelVertex();
  // All four extremities stand for one model vertex, so the edges do meet and the missing class is
  // left as the cause of the second refusal.
  Ends endsA(a, v, v);
  Ends endsB(b, v, v);
  EXPECT_EQ(CodeOf([&] { a.ComputeCycleOri(&b, x, y); }), kAbort);  // no class
}

// ---- Confused links ------------------------------------------------------------------------

TEST_F(KyrSubdEdgeClassTest, LinkConfusedEdge_MakesAMutualLinkAndDropsFormerPartners) {
  Edge a, b, c, d;
  a.SetOriVsClass(KyrSubdBooleanTrue);
  c.SetOriVsClass(KyrSubdBooleanTrue);
  d.SetOriVsClass(KyrSubdBooleanTrue);
  // c is given a partner first, so that linking a to c has a former link to break.
  c.LinkConfusedEdge(&d, KyrSubdBooleanTrue);
  a.LinkConfusedEdge(&c, KyrSubdBooleanFalse);
  EXPECT_EQ(a.GetConfusedEdge(), &c);
  EXPECT_EQ(c.GetConfusedEdge(), &a);
  EXPECT_EQ(d.GetConfusedEdge(), nullptr);  // c's former partner lost its link
  EXPECT_EQ(a.RetrieveConfusionRelativeOri(), KyrSubdBooleanFalse);
  EXPECT_EQ(a.GetConfusedIE(), nullptr);
  // Unlinking from one side clears both sides. Asking for the relative orientation afterwards
  // gives the broken-link code, not the general abort.
  a.UnlinkConfusedEdge();
  EXPECT_EQ(a.GetConfusedEdge(), nullptr);
  EXPECT_EQ(c.GetConfusedEdge(), nullptr);
  EXPECT_EQ(CodeOf([&] { a.RetrieveConfusionRelativeOri(); }), kBrokenLink);
  EXPECT_EQ(CodeOf([&] { a.LinkConfusedEdge(nullptr, KyrSubdBooleanTrue); }), kAbort);
  (void)b;
}

// ---- End-of-subdivision check ---------------------------------------------------------------

TEST_F(KyrSubdEdgeClassTest, SubdCleaner_TracesOrCollectsTheRemainingContents) {
  Edge e;
  Cutting vertex;
  // An edge without contents answers TRUE, and the missing array does no harm because there is
  // nothing to collect.
  EXPECT_EQ(e._SubdCleaner(KyrSubdBooleanFalse, nullptr), KyrSubdBooleanTrue);

  // The link is made in both directions by hand: the edge lists the vertex, and the vertex names
  // the edge as its container. The check resets the container of a vertex that lies on this edge.
  e.LinkLowerDimContent(&vertex, 0);
  vertex.SetContainer(&e);
  KyrOrxOutput::RedirectStandardToStrings(true);
  // With FALSE the check reports what remains and leaves it in place, which the count of 1 below
  // confirms.
  EXPECT_EQ(e._SubdCleaner(KyrSubdBooleanFalse, nullptr), KyrSubdBooleanFalse);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(text, " **** SubdCleaner : Edge [0] remains 1 Lower Dim \n");
  EXPECT_EQ(e.GetLowerDimContentsCount(), 1);

  KyrSubdArrayOccurenceP collected;
  // With TRUE the contents move into the array and the edge ends up empty. The answer is still
  // FALSE because it tells what the check found, not what it left; the repeated call at the end
  // answers TRUE.
  EXPECT_EQ(e._SubdCleaner(KyrSubdBooleanTrue, &collected), KyrSubdBooleanFalse);
  EXPECT_EQ(e.GetLowerDimContentsCount(), 0);
  ASSERT_EQ(collected.GetCount(), 1);
  EXPECT_EQ(collected[0], &vertex);
  EXPECT_EQ(vertex.resets, 1);  // an intersection vertex on this edge forgets it
  EXPECT_EQ(vertex.GetContainer(), nullptr);
  EXPECT_EQ(e._SubdCleaner(KyrSubdBooleanTrue, &collected), KyrSubdBooleanTrue);
}

// ---- The answers of the table at this level ------------------------------------------------

TEST_F(KyrSubdEdgeClassTest, Table_RefusesOrAnswersNeutrallyWhatOtherKindsImplement) {
  Edge e;
  KyrSubdArrayOccurenceP array;
  // These locals serve as the reference arguments some of the calls demand; their values play no
  // part in the refusals.
  KyrSubdBoolean verdict = KyrSubdBooleanUnset;
  KyrSubdEdge* ie = nullptr;
  const std::function<void()> refused[] = {
      [&] { e.DeadEndCriteria(verdict); },
      [&] { e.RetrieveInterContainerFace(); },
      [&] { e.RetrieveShared(); },
      [&] { e.RetrieveBorder(); },
      [&] { e.SetToSimplify(KyrSubdBooleanTrue); },
      [&] { e.PropagateIsToSimplify(KyrSubdBooleanTrue); },
      [&] { e.IsToSimplify(); },
      [&] { e.IsolateMultiConfused(0, nullptr); },
      [&] { e.SetFlattenedContainerFace(KyrSubdBooleanTrue); },
      [&] { e.DegenerateFace(ie); },
      [&] { e.RetrieveBorderInRef(nullptr, nullptr, array); },
      [&] { e.CalculateConfusion(); },
      [&] { e.ShallNotBeSimplified(nullptr); },
      [&] { e.HomogenizeCuttings(); },
      [&] { e.RetrieveParents(array); },
      [&] { e.DestroyImpasse(0, nullptr, nullptr, KyrSubdBooleanTrue); },
      [&] { e.DestroyDegeneratedEdge(nullptr); },
      [&] { e.EdgeDisconnectInterior(array, nullptr, nullptr); },
      [&] { e.AbsorbHomogenizedCutting(0, nullptr); },
      [&] { e.ComputeAdequatEdge(); },
      [&] { e.IsADeadEnd(); },
  };
  // Many arguments are null, yet the expected code is the one for an operation that is not offered
  // and not the general abort. The answer thus comes from the level of the edge and not from a
  // test of the arguments.
  for (const auto& call : refused) EXPECT_EQ(CodeOf(call), kNotOffered);
  EXPECT_EQ(e.RetrieveCuttingEdge(), nullptr);
  EXPECT_EQ(e.RetrieveIE(), nullptr);
  EXPECT_EQ(e.RetrieveClassifiableOcc(), &e);
  EXPECT_EQ(e._IsMultiConfusedReference(), KyrSubdBooleanFalse);
  EXPECT_EQ(e.NeedCleanTwin(), KyrSubdBooleanFalse);
  EXPECT_EQ(e.BelongsToIncidentScars(nullptr), nullptr);
  EXPECT_EQ(e.BelongsToIncidentISs(nullptr), nullptr);
  EXPECT_EQ(e.VisuEdgeBoxUV(nullptr, 0, 0, 0), KyrSubdBooleanFalse);
  // Without class and without vertices there is no edge curve to give.
  EXPECT_EQ(e.RetrieveEdgeCurve(nullptr), nullptr);
  // At this level these two calls return without a refusal, and the flag word read next shows that
  // the edge still has its default flags after everything above.
  e.DestroyIsolatedCLEAndIE();
  e.CleanBoundaryTwinOutOfScar();
  EXPECT_EQ(e.GetFlagWord(), KyrSubdEdge::kDefaultFlags);
}

TEST_F(KyrSubdEdgeClassTest, LimitsAndRepresenters_FollowTheExtremityClasses) {
  Edge e;
  KyrSubdBoundingVertex* first = nullptr;
  KyrSubdBoundingVertex* last = nullptr;
  EXPECT_EQ(CodeOf([&] { e.RetrieveTopologicalLimits(KyrSubdBooleanUnset, first, last); }), kAbort);
  EXPECT_EQ(e.HasCommonExtremities(), KyrSubdBooleanFalse);
  KyrVqVertex* s = NewModelVertex();
  KyrVqVertex* t = NewModelVertex();
  KyrVqVertex* elsewhere = NewModelVertex();
  Ends ends(e, s, t);
  // FALSE asks for the limits against the edge's own sense, so the end vertex comes first and the
  // start vertex last.
  e.RetrieveTopologicalLimits(KyrSubdBooleanFalse, first, last);
  EXPECT_EQ(first, &ends.end);
  EXPECT_EQ(last, &ends.start);
  EXPECT_EQ(e.RetrieveOppositeVertex(s), t);
  EXPECT_EQ(e.RetrieveOppositeVertex(t), s);
  // A model vertex that is at neither extremity is refused here, while GetRepresenter below
  // answers null for the same vertex. A caller that is unsure should ask for the representer
  // first.
  EXPECT_EQ(CodeOf([&] { e.RetrieveOppositeVertex(elsewhere); }), kAbort);
  EXPECT_EQ(e.GetRepresenter(t), &ends.end);
  EXPECT_EQ(e.GetRepresenter(elsewhere), nullptr);
  EXPECT_EQ(e.HasCommonExtremities(), KyrSubdBooleanFalse);
  // Both extremities now stand for s although they remain two bounding vertices: common
  // extremities are judged by model vertex.
  ends.end.SetClass(s);
  EXPECT_EQ(e.HasCommonExtremities(), KyrSubdBooleanTrue);
}

TEST_F(KyrSubdEdgeClassTest, AttachPCurve_OnlyOnAnEdgeWithoutSupport) {
  Edge e;
  EXPECT_EQ(CodeOf([&] { e.AttachPCurve(nullptr); }), kAbort);
  EXPECT_EQ(CodeOf([&] { e.CleanBoundaryTwin(KyrSubdBooleanFalse); }), kAbort);  // no vertices
  EXPECT_EQ(CodeOf([&] { e.CalculateBoxOnSupport(); }), kAbort);                 // no support
}

// A confused edge as the clone of an engine model copies it.
class ConfusedEdge : public Edge {
 public:
  // This answer is what lets CopyData accept the edge as a source; the plain edge in the next test
  // is refused for lack of it.
  KyrSubdBoolean IsCE() const override { return KyrSubdBooleanTrue; }
  KyrSubdBoolean IsModifiable() override { return KyrSubdBooleanTrue; }
};

TEST_F(KyrSubdEdgeClassTest, CopyData_TakesTheFlagsAndTheCloneOfTheSupport) {
  // The clone goes to a factory of its own, so its support cannot be the source's line and has to
  // be another object.
  KyrGeoFactory target;
  KyrCloneManager manager(&target, KyrCloneManager::kCloneType, nullptr);
  KyrOrxHashTableWithAssoc map;
  Edge copy;
  Edge plain;
  EXPECT_EQ(CodeOf([&] { copy.CopyData(&plain, manager, map); }), kAbort);  // no IE nor CE
  ConfusedEdge source;
  EXPECT_EQ(CodeOf([&] { copy.CopyData(&source, manager, map); }), kAbort);  // no support

  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  source.SetSupportCurve(line);
  source.SetOriVsClass(KyrSubdBooleanFalse);
  source.SetStopPropagation(KyrSubdBooleanTrue);
  // Two scars on the source make the check below meaningful: a count copied as it stands would
  // give 2, while the clone must have 1.
  source.PutInScarIS(nullptr);
  source.PutInScarIS(nullptr);
  source.SetInsertedInDomain();
  // The source has no class here and the copy still succeeds. The refusal for a model edge without
  // a copy is shown in the next test.
  copy.CopyData(&source, manager, map);
  EXPECT_EQ(copy.GetOriVsClass(), KyrSubdBooleanFalse);
  EXPECT_EQ(copy.GetStopPropagation(), KyrSubdBooleanTrue);
  EXPECT_EQ(copy.GetScarCount(), 1);  // a scarred source gives one scar
  EXPECT_EQ(copy.IsInsertedInDomain(), 1);
  ASSERT_NE(copy.GetSupportCurve(), nullptr);
  EXPECT_NE(copy.GetSupportCurve(), line);
  EXPECT_EQ(copy.GetStart(), nullptr);  // no clone of a missing vertex
  // The scars are taken off as often as they were put on, once for the clone and twice for the
  // source, and the domain mark and support are cleared before the edges are destroyed.
  copy.TakeOffScarIS(nullptr);
  copy.UnsetInsertedInDomain();
  copy.SetSupportCurve(nullptr);
  source.TakeOffScarIS(nullptr);
  source.TakeOffScarIS(nullptr);
  source.UnsetInsertedInDomain();
  source.SetSupportCurve(nullptr);
}

// The clone joins the copy of the source's model edge that the clone manager made; a model edge
// the manager has not copied leaves the clone without class, which is refused.
TEST_F(KyrSubdEdgeClassTest, CopyData_TheCopyOfTheModelEdgeTakesTheClone) {
  // The record of owed members is emptied first, so that the check at the end speaks of this test
  // alone.
  ForgetOwedMembersMet();
  KyrGeoFactory target;
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrVqEdge* modelCopy = KyrTestModel::Make(target, &KyrVqEdge::CreationOrx)->CastToEdge();
  ConfusedEdge source;
  source.SetSupportCurve(line);
  source.SetClass(model);
  // The manager, the map and the clone are made anew in each round, so nothing registered in one
  // round can help the other.
  for (bool copied : {false, true}) {
    SCOPED_TRACE(copied ? "model edge copied" : "model edge not copied");
    KyrCloneManager manager(&target, KyrCloneManager::kCloneType, nullptr);
    // This pair is what CopyData finds when it looks for the copy of the source's model edge.
    if (copied) manager.Add(model, modelCopy);
    KyrOrxHashTableWithAssoc map;
    Edge copy;
    if (copied) {
      copy.CopyData(&source, manager, map);
      EXPECT_EQ(copy.GetVqEdge(), modelCopy);
      // Find gives an index, so 0 or more means listed and a negative value means absent. The
      // clone must be listed by the copied model edge and, as checked below for both rounds, never
      // by the original one.
      EXPECT_GE(modelCopy->GetOccurences().Find(&copy), 0);
      // The copied model edge outlives this round's clone, so it drops the clone here.
      modelCopy->RemoveOccurence(&copy, 0);
    } else {
      EXPECT_EQ(CodeOf([&] { copy.CopyData(&source, manager, map); }), kAbort);
      EXPECT_EQ(copy.GetVqEdge(), nullptr);
    }
    EXPECT_LT(model->GetOccurences().Find(&copy), 0);
    copy.SetClass(nullptr);
    copy.SetSupportCurve(nullptr);
  }
  source.SetClass(nullptr);
  source.SetSupportCurve(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdEdgeClassTest, Dump_FullFormOfAnEdgeWithoutLinks) {
  KyrSubdEdgeCurve e;  // the dump of the edge's own lines, inside the dump of its kind
  KyrOrxOutput::RedirectStandardToStrings(true);
  e.SubdDumpDebug(KyrSubdBooleanFalse);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  const std::string expected =
      "  _Class                :  (NULL)\n"
      "  _Curve                :  (NULL)\n"
      "  _Start ==> _End       :  NULL_START ==> NULL_END\n"
      "  _ConfusedEdge         :  (NULL)\n"
      "  _MultiConfused        :  _FALSE_\n"
      "  _OriVsEdgeDomain      :  _UNSET_\n"
      "  _IsModifiable         :  _UNSET_\n";
  // A search instead of a comparison, because the lines of the edge curve's own kind surround this
  // block. The block itself must match in text, spacing and order.
  EXPECT_NE(text.find(expected), std::string::npos) << text;
}

TEST_F(KyrSubdEdgeClassTest, ComputeOri_FromTheSharedExtremity) {
  KyrVqVertex* s = NewModelVertex();
  KyrVqVertex* t = NewModelVertex();
  KyrVqVertex* u = NewModelVertex();
  Edge a, b, c;
  Ends endsA(a, s, t);
  Ends endsB(b, s, u);  // shares a's start: the sense is the opposite of the relative one
  Ends endsC(c, u, t);  // shares a's end: the sense is the relative one
  // With a at -1 and a relative orientation of 1, the product is -1. The edge sharing the start
  // gets the opposite, 1, and the edge sharing the end gets -1 itself. An unknown relative
  // orientation gives an unknown result instead of a refusal.
  a.SetOriVsClass(KyrSubdBooleanFalse);
  EXPECT_EQ(a.ComputeOri(&b, KyrSubdBooleanTrue), KyrSubdBooleanTrue);
  EXPECT_EQ(a.ComputeOri(&c, KyrSubdBooleanTrue), KyrSubdBooleanFalse);
  EXPECT_EQ(a.ComputeOri(&c, KyrSubdBooleanUnset), KyrSubdBooleanUnset);
  Edge d;
  KyrVqVertex* w = NewModelVertex();
  // This edge runs from u to w and touches neither extremity of a, so there is no shared vertex to
  // derive a sense from.
  Ends endsD(d, u, w);
  EXPECT_EQ(CodeOf([&] { a.ComputeOri(&d, KyrSubdBooleanTrue); }), kAbort);
}

TEST_F(KyrSubdEdgeClassTest, IsolateCleaner_ClearsTheLinksAndTellsAOneWayPartner) {
  KyrVqEdge* model = NewModelEdge();
  Edge e, partner, stranger;
  KyrSubdBoundingVertex foreign;
  Edge owner;
  owner.LinkStart(&foreign);
  e.SetStart(&foreign);  // a vertex bound to another edge is only forgotten
  model->LinkOccurence(&e);
  // SetConfusedEdge writes one side of the link, unlike LinkConfusedEdge, so a mutual link takes
  // two calls.
  e.SetConfusedEdge(&partner);
  partner.SetConfusedEdge(&e);
  EXPECT_EQ(e.IsolateCleaner(), KyrSubdBooleanTrue);
  EXPECT_EQ(e.GetStart(), nullptr);
  EXPECT_EQ(owner.GetStart(), &foreign);
  EXPECT_EQ(e.GetConfusedEdge(), nullptr);
  EXPECT_EQ(partner.GetConfusedEdge(), nullptr);
  // Outside a session the model edge, which lies in its factory, forgets the occurrence; the
  // occurrence keeps its class.
  EXPECT_EQ(model->GetOccurences().GetCount(), 0);
  EXPECT_EQ(e.GetClass(), model);
  e.SetClass(nullptr);

  // A one-way partner is forgotten, and the answer says so.
  e.SetConfusedEdge(&partner);
  // The partner now points to a third edge. The cleaner clears the link of e but must leave the
  // partner's alone, since it does not lead back to e.
  partner.SetConfusedEdge(&stranger);
  EXPECT_EQ(e.IsolateCleaner(), KyrSubdBooleanFalse);
  EXPECT_EQ(e.GetConfusedEdge(), nullptr);
  EXPECT_EQ(partner.GetConfusedEdge(), &stranger);
}

TEST_F(KyrSubdEdgeClassTest, UpdateMacroPoints_NeedsUnfrozenVerticesOnMacroPoints) {
  Edge e;
  e.UpdateMacroPoints();  // no vertex: nothing to do
  KyrSubdBoundingVertex start;
  e.LinkStart(&start);
  EXPECT_EQ(CodeOf([&] { e.UpdateMacroPoints(); }), kAbort);  // no model vertex
  KyrVqVertex* vertex = NewModelVertex();
  // With a model vertex in place the call gets past the first refusal and meets the next one, the
  // missing macro point.
  start.SetClass(vertex);
  EXPECT_EQ(CodeOf([&] { e.UpdateMacroPoints(); }), kAbort);  // no macro point
  start.SetClass(nullptr);
}

TEST_F(KyrSubdEdgeClassTest, AdaptOriVsClass_FollowsTheSenseOfTheModelCurve) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  // A parallel line one unit away, which the model edge's curve does not hold; it serves for the
  // last case.
  KyrLine* elsewhere = factory_.CreateLine(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
  KyrVqEdge* model = NewModelEdge();
  Edge e;
  EXPECT_EQ(CodeOf([&] { e.AdaptOriVsClass(model); }), kAbort);  // no support
  e.SetSupportCurve(line);
  EXPECT_EQ(CodeOf([&] { e.AdaptOriVsClass(model); }), kAbort);  // no curve on the model edge
  EXPECT_EQ(CodeOf([&] { e.AdaptOriVsClass(NewModelVertex()); }), kAbort);  // no model edge
  model->SetCurve(factory_.CreateEdgeCurve(line), 1);

  e.SetOriVsClass(KyrSubdBooleanFalse);
  e.AdaptOriVsClass(model);  // the curve runs with the support: an opposite edge turns
  EXPECT_EQ(e.GetOriVsClass(), KyrSubdBooleanTrue);
  // A second call changes nothing: once the orientation follows the model curve, the edge is not
  // turned back.
  e.AdaptOriVsClass(model);
  EXPECT_EQ(e.GetOriVsClass(), KyrSubdBooleanTrue);
  e.SetOriVsClass(KyrSubdBooleanUnset);
  e.AdaptOriVsClass(model);  // unknown stays unknown
  EXPECT_EQ(e.GetOriVsClass(), KyrSubdBooleanUnset);

  e.SetSupportCurve(elsewhere);  // a support that is none of the curve's: nothing changes
  e.SetOriVsClass(KyrSubdBooleanFalse);
  e.AdaptOriVsClass(model);
  EXPECT_EQ(e.GetOriVsClass(), KyrSubdBooleanFalse);
  e.SetSupportCurve(nullptr);
}

TEST_F(KyrSubdEdgeClassTest, IsolateCleaner_InASessionTakesALastOccurrencesClassOutOfItsFactory) {
  KyrVqEdge* model = NewModelEdge();
  model->AddRef();  // kept by the test to look at it afterwards
  Edge e;
  model->LinkOccurence(&e);
  // Inside a session the outcome differs from the test of the same method above: the edge loses
  // its class, and the model edge, left without occurrences, leaves its factory. Outside a session
  // the edge keeps its class.
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    EXPECT_EQ(e.IsolateCleaner(), KyrSubdBooleanTrue);
  });
  EXPECT_EQ(e.GetClass(), nullptr);
  EXPECT_EQ(model->GetOccurences().GetCount(), 0);
  // The model edge can still be read here because of the reference taken at the start, which is
  // given back last.
  EXPECT_EQ(model->GetContainer(), nullptr);
  model->Release();
}
