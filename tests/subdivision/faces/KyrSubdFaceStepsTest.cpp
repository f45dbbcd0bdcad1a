// The engine face's partners, flattened count and touched state, its own virtual operations,
// and the face surface's steps: modifiability, the split journal, the confusion, the touching
// loops and the end-of-operation cleaner.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertexInFace.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

// This code is expected from null partners, from steps or counts out of range, and from loop-wide
// steps on a face without loops.
constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kBrokenLink = 0x2000c;
constexpr unsigned kBadOrientation = 0x20006;

// A face surface whose stored fields the test may set directly.
class Face : public KyrSubdFaceSurface {
 public:
  using KyrSubdFaceSurface::JournalSplit;
  using KyrSubdFaceSurface::KyrSubdFaceSurface;
  // Writes the field directly, so a test can start from values such as 0 or 2 whatever checks
  // SetOriVsClass makes. The rows below treat 2 as unset.
  void StoreOriVsClass(int value) { _OriVsClass = static_cast<int8_t>(value); }
  // Goes around the limit that SetFlattened enforces, so a test can start from 200 or -5, which
  // that setter would refuse.
  void StoreFlattened(int value) { _Flattened = static_cast<int16_t>(value); }
  // The skin link is only compared with null by the cleaner's report.
  void StoreShared(bool on) {
    // Static, so every call with true stores the same address and it stays valid for the whole
    // run. It is the address of an int, so nothing may dereference the link.
    static int skin;
    _Shared = on ? reinterpret_cast<KyrSubdIntersectionSkin*>(&skin) : nullptr;
  }
  KyrSubdIntersectionSkin* Shared() const { return _Shared; }
};

// Returns only what f writes. The text buffer is emptied before f runs, so earlier output cannot
// mix in, and the text is copied out before the second clearing.
std::string Captured(const std::function<void()>& f) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut().ClearText();
  f();
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::GetOut().ClearText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  return text;
}

class KyrSubdFaceStepsTest : public ::testing::Test {
 protected:
  // The face comes from factory_, a fixture member, so the factory is still there when the engine
  // faces declared in a test body are destroyed.
  KyrVqFace* NewModelFace() {
    return KyrTestModel::Make(factory_, &KyrVqFace::CreationOrx)->CastToFace();
  }
  KyrGeoFactory factory_;
};

}  // namespace

// ---- Flattened count -----------------------------------------------------------------------

struct FlattenedRow {
  const char* name;
  // Stored directly before the step, so it may lie outside the range the face accepts.
  int start;
  short step;
  int expected;  // -1: the step throws
};
// GoogleTest finds this overload by argument-dependent lookup and shows the row's name on failure
// instead of its raw bytes.
void PrintTo(const FlattenedRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdFaceFlattenedTest : public ::testing::TestWithParam<FlattenedRow> {};

TEST_P(KyrSubdFaceFlattenedTest, UpdateFlattened_StaysWithinItsBounds) {
  const FlattenedRow& row = GetParam();
  Face f;
  f.StoreFlattened(row.start);
  // A negative expectation can mark a throw because no row that succeeds ends below zero.
  if (row.expected < 0) {
    EXPECT_EQ(CodeOf([&] { f.UpdateFlattened(row.step); }), kAbort);
  } else {
    f.UpdateFlattened(row.step);
    EXPECT_EQ(f.GetFlattened(), row.expected);
  }
}

// Only steps of +1 and -1 are accepted. The count saturates: 126 rises to 127, 127 stays there,
// and 0 stays 0 when lowered. A count already out of range throws even for a step of -1; -5 does
// so because, read as an unsigned 16-bit value, it is 65531.
INSTANTIATE_TEST_SUITE_P(Cases, KyrSubdFaceFlattenedTest,
                         ::testing::Values(FlattenedRow{"RaisedFromZero", 0, 1, 1},
                                           FlattenedRow{"RaisedBelowTheTop", 126, 1, 127},
                                           FlattenedRow{"KeptAtTheTop", 127, 1, 127},
                                           FlattenedRow{"LoweredAboveZero", 5, -1, 4},
                                           FlattenedRow{"KeptAtZero", 0, -1, 0},
                                           FlattenedRow{"StepZeroThrows", 3, 0, -1},
                                           FlattenedRow{"StepTwoThrows", 3, 2, -1},
                                           FlattenedRow{"ANegativeCountReadsAboveTheLimit", -5, -1,
                                                        -1},
                                           FlattenedRow{"ACountAboveTheLimitThrows", 200, -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The setter accepts 128, one more than UpdateFlattened reaches by raising. -1 is refused by the
// same upper limit, since it becomes a huge number when read unsigned. The last check shows that
// both refusals left the count at 128.
TEST_F(KyrSubdFaceStepsTest, SetFlattened_RefusesCountsAbove128ReadUnsigned) {
  Face f;
  f.SetFlattened(128);
  EXPECT_EQ(f.GetFlattened(), 128);
  EXPECT_EQ(CodeOf([&] { f.SetFlattened(129); }), kAbort);
  EXPECT_EQ(CodeOf([&] { f.SetFlattened(-1); }), kAbort);
  EXPECT_EQ(f.GetFlattened(), 128);
}

// ---- Confused and flattened partners -------------------------------------------------------

struct ConfusedRow {
  const char* name;
  int mine;      // stored orientation of the first face
  int theirs;    // stored orientation of the partner
  // 1 means the same side, -1 the opposite side and 2 an unknown relation.
  int relative;  // relative orientation given
  int expectMine;
  int expectTheirs;  // 0 with a throw: the partner's stored value is unchanged
  bool throws;
};
void PrintTo(const ConfusedRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdFaceConfusedTest : public ::testing::TestWithParam<ConfusedRow> {};

TEST_P(KyrSubdFaceConfusedTest, LinkConfusedFace_AgreesTheOrientations) {
  const ConfusedRow& row = GetParam();
  Face f, g;
  f.StoreOriVsClass(row.mine);
  g.StoreOriVsClass(row.theirs);
  // A refused link must change nothing: the first face gets no partner and the partner keeps its
  // stored orientation.
  if (row.throws) {
    EXPECT_EQ(CodeOf([&] { f.LinkConfusedFace(&g, static_cast<KyrSubdBoolean>(row.relative)); }),
              kBadOrientation);
    EXPECT_EQ(f.GetConfusedFace(), nullptr);
    EXPECT_EQ(g.GetStoredOriVsClass(), row.theirs);
    return;
  }
  f.LinkConfusedFace(&g, static_cast<KyrSubdBoolean>(row.relative));
  EXPECT_EQ(f.GetStoredOriVsClass(), row.expectMine);
  EXPECT_EQ(g.GetStoredOriVsClass(), row.expectTheirs);
  EXPECT_EQ(f.GetConfusedFace(), &g);
  EXPECT_EQ(g.GetConfusedFace(), &f);
  // After this g no longer names f. The link f still holds is not followed, which matters because
  // g, declared last, is destroyed first.
  f.Isolate();
}

// The partner's side is the first face's side times the relation. Two unset faces start the first
// at 1, so the relation -1 gives the partner -1, while an unknown relation leaves it at 2. With
// both set the product must match: -1 times -1 is 1 and agrees, but 1 times -1 is -1 and clashes
// with a stored 1. An unset first face with a set partner is refused, and so is a first face at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrSubdFaceConfusedTest,
    ::testing::Values(ConfusedRow{"BothUnsetSameSide", 2, 2, 1, 1, 1, false},
                      ConfusedRow{"BothUnsetOppositeSide", 2, 2, -1, 1, -1, false},
                      ConfusedRow{"BothUnsetUnknownRelation", 2, 2, 2, 1, 2, false},
                      ConfusedRow{"SetFaceGivesItsSideToAnUnsetPartner", -1, 2, 1, -1, -1, false},
                      ConfusedRow{"SetFacesThatAgree", -1, 1, -1, -1, 1, false},
                      ConfusedRow{"SetFacesThatDisagree", 1, 1, -1, 0, 0, true},
                      ConfusedRow{"UnsetFaceToASetPartner", 2, 1, 1, 0, 0, true},
                      ConfusedRow{"FaceOfOrientationZero", 0, 2, 1, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrSubdFaceStepsTest, LinkConfusedFace_FormerPartnersLoseTheirBackLinks) {
  Face a, b, c;
  a.LinkConfusedFace(&b, KyrSubdBooleanTrue);
  // Linking two unset faces on the same side leaves a at 1, so c must also hold 1 for the next
  // link: 1 times 1 agrees, where a stored -1 would be refused.
  c.StoreOriVsClass(1);
  a.LinkConfusedFace(&c, KyrSubdBooleanTrue);
  EXPECT_EQ(b.GetConfusedFace(), nullptr);
  EXPECT_EQ(a.GetConfusedFace(), &c);
  EXPECT_EQ(c.GetConfusedFace(), &a);
  EXPECT_EQ(a.GetOriVsConfusedFace(), KyrSubdBooleanTrue);
  // The relation is worked out from the two stored orientations when asked, not remembered from
  // the link. Unsetting c therefore turns a's answer from TRUE to unset, although the link still
  // stands.
  c.StoreOriVsClass(2);
  EXPECT_EQ(a.GetOriVsConfusedFace(), KyrSubdBooleanUnset);
  // b lost its partner when a was linked to c, so asking for the relation is an error here rather
  // than an unset answer.
  EXPECT_EQ(CodeOf([&] { b.GetOriVsConfusedFace(); }), kBrokenLink);
  EXPECT_EQ(CodeOf([&] { a.LinkConfusedFace(nullptr, KyrSubdBooleanTrue); }), kAbort);
  a.Isolate();
}

TEST_F(KyrSubdFaceStepsTest, LinkFlattenedFace_IsMutualAndIsFlattenedFollowsTheConfusedFace) {
  Face a, b, c, d;
  EXPECT_EQ(a.IsFlattened(), KyrSubdBooleanFalse);
  a.LinkFlattenedFace(&b);
  EXPECT_EQ(b.GetFlattenedFace(), &a);
  EXPECT_EQ(a.IsFlattened(), KyrSubdBooleanTrue);
  // Linking a to c also clears the link b held to a. Otherwise b would go on naming a face that
  // has moved on to another partner.
  a.LinkFlattenedFace(&c);
  EXPECT_EQ(b.GetFlattenedFace(), nullptr);
  EXPECT_EQ(c.GetFlattenedFace(), &a);
  // A face without flattened partner is flattened through its confused partner.
  d.LinkConfusedFace(&a, KyrSubdBooleanTrue);
  // d has no flattened partner of its own, so the answer TRUE comes from a, which is still linked
  // to c.
  EXPECT_EQ(d.IsFlattened(), KyrSubdBooleanTrue);
  EXPECT_EQ(a.GetStoredOriVsClass(), 1);
  EXPECT_EQ(CodeOf([&] { a.LinkFlattenedFace(nullptr); }), kAbort);
  a.Isolate();
}

// An isolated face keeps its own links but its partners no longer name it: a partner may then
// be deleted first, and neither the face's deletion nor a new link of the face reaches it.
TEST_F(KyrSubdFaceStepsTest, Isolate_LeavesOneWayLinksThatNoLaterStepFollows) {
  {
    // Both faces are on the heap so that the test can choose the order of deletion, partner first.
    Face* a = new Face;
    Face* b = new Face;
    a->LinkConfusedFace(b, KyrSubdBooleanTrue);
    a->LinkFlattenedFace(b);
    a->Isolate();
    EXPECT_EQ(b->GetConfusedFace(), nullptr);
    EXPECT_EQ(b->GetFlattenedFace(), nullptr);
    EXPECT_EQ(a->GetConfusedFace(), b) << "the face's own links stay until it is deleted";
    EXPECT_EQ(a->GetFlattenedFace(), b);
    // b isolates itself too, although its links are already null, so the step has to accept a face
    // without partners.
    b->Isolate();
    delete b;
    delete a;  // must not read the freed partner
  }
  {
    // The former partner, linked anew since, keeps its new links when the isolated face is
    // linked to another face.
    Face b, c, d;
    // On the heap, so that a can be deleted while c is still alive and c's links can be read
    // afterwards.
    Face* a = new Face;
    a->LinkConfusedFace(&b, KyrSubdBooleanTrue);
    a->LinkFlattenedFace(&b);
    a->Isolate();
    b.LinkConfusedFace(&d, KyrSubdBooleanTrue);
    b.LinkFlattenedFace(&d);
    // a still holds its stale link to b here. Linking must clear a former partner's link only if
    // that partner still names a; b now names d, and clearing blindly would break that pair.
    a->LinkConfusedFace(&c, KyrSubdBooleanTrue);
    a->LinkFlattenedFace(&c);
    EXPECT_EQ(b.GetConfusedFace(), &d);
    EXPECT_EQ(b.GetFlattenedFace(), &d);
    EXPECT_EQ(a->GetConfusedFace(), &c);
    EXPECT_EQ(c.GetFlattenedFace(), a);
    // Deleted without isolation, a face still takes its mutual partners' links along.
    delete a;
    // Here a was mutually linked with c and not isolated, so its deletion had to clear c's links,
    // which would otherwise dangle.
    EXPECT_EQ(c.GetConfusedFace(), nullptr);
    EXPECT_EQ(c.GetFlattenedFace(), nullptr);
  }
}

// ---- The face's own virtual operations ------------------------------------------------------

TEST_F(KyrSubdFaceStepsTest, OwnVirtuals_PlainFaceDefaultsAndRefusals) {
  Face f;
  EXPECT_EQ(f.GetTransformation2D(), nullptr);
  EXPECT_EQ(f.RetrieveShared(), nullptr);
  EXPECT_EQ(f.IsInShell(nullptr, KyrSubdBooleanTrue), KyrSubdBooleanFalse);
  EXPECT_EQ(f.GetBoundingLink(), nullptr);
  EXPECT_NO_THROW(f.TouchUpwardTopology(KyrSubdBooleanTrue));
  KyrSubdEdge* first = nullptr;
  KyrSubdEdge* second = nullptr;
  // The qualified calls below skip virtual dispatch, so they reach the base class's own refusals
  // even where the face surface overrides the operation.
  KyrSubdFace& plain = f;
  EXPECT_EQ(CodeOf([&] { plain.KyrSubdFace::DuplicateLoopsFrom(&f); }), 0x20002u);
  EXPECT_EQ(CodeOf([&] { plain.KyrSubdFace::CreateTwinEdges(nullptr, first, second); }), 0x20002u);
  EXPECT_EQ(CodeOf([&] { plain.KyrSubdFace::CreateLoop(); }), 0x20002u);
  // The base class refuses this one with another code than its neighbours, and the face surface's
  // own version, called further down, refuses with kAbort.
  EXPECT_EQ(CodeOf([&] { plain.KyrSubdFace::CloseBoundary(); }), 0x20001u);
  EXPECT_EQ(CodeOf([&] { plain.KyrSubdFace::IsolateFromContainer(); }), 0x20002u);
  // Without any loop the face counts no edge, and the loop-wide steps that need loops refuse.
  EXPECT_EQ(f.GetNbEdges(), 0);
  EXPECT_EQ(f.GetOuterLoopBox(), nullptr);
  EXPECT_EQ(CodeOf([&] { f.AdjacentDisconnectLoops(); }), kAbort);
  EXPECT_EQ(CodeOf([&] { f.CleanBoundaryTwinLoops(); }), kAbort);
  EXPECT_EQ(CodeOf([&] { f.UpdateTouched(KyrSubdBooleanFalse); }), kAbort);
  EXPECT_EQ(CodeOf([&] { f.PropagateTouch(nullptr); }), kAbort);
  EXPECT_EQ(CodeOf([&] { f.CleanBoundaryTwin(KyrSubdBooleanFalse); }), kAbort);
  EXPECT_EQ(CodeOf([&] { f.CloseBoundary(); }), kAbort);
  EXPECT_EQ(CodeOf([&] { f.CreateMathBox(); }), kAbort);
}

TEST_F(KyrSubdFaceStepsTest, IsTouched_ContentsOrATouchedLoopAndResetTouchedClearsThem) {
  KyrTestBrep brep(factory_);
  KyrVqFace* model = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrSubdFaceSurface* f = model->GetSubdFace();
  KyrVqLoop* loop = KyrTestBrep::Loops(model).front();
  // Gives a known starting state, whatever marks the building of the face left on the loop and the
  // model face.
  f->ResetTouched();
  EXPECT_FALSE(loop->IsTouched());
  EXPECT_FALSE(model->IsTouched());
  EXPECT_EQ(f->IsTouched(), KyrSubdBooleanFalse);
  EXPECT_EQ(f->GetNbEdges(), 4);

  // The loop and the model face each carry a mark of their own, and one ResetTouched has to clear
  // both.
  loop->SetTouched(true);
  model->SetTouched(true);
  EXPECT_EQ(f->IsTouched(), KyrSubdBooleanTrue);
  f->ResetTouched();
  EXPECT_FALSE(loop->IsTouched());
  EXPECT_FALSE(model->IsTouched());

  KyrSubdTest::Occurrence v("V", 0);
  f->LinkLower2DimContent(&v, 0);
  // Both marks were just cleared, so the vertex linked inside the face is by itself enough to make
  // it touched.
  EXPECT_EQ(f->IsTouched(), KyrSubdBooleanTrue);
  // v is destroyed before brep, so the face must stop naming it before the test ends.
  f->UnlinkLower2DimContent(&v, 0);
  f->CompactLower2DimContents();
}

// ---- Modifiability and confusion ------------------------------------------------------------

TEST_F(KyrSubdFaceStepsTest, IsModifiable_TheSecondFreezeBitAloneMakesTheFaceUnmodifiable) {
  Face f, confused;
  KyrVqFace* model = NewModelFace();
  KyrVqFace* other = NewModelFace();
  f.SetClass(model);
  confused.SetClass(other);
  // No other state bit is set by the test, and clearing this one later makes the face modifiable
  // again, so the answer depends on this bit.
  other->SetStateBits(KyrOrxObject::kFrozen2);
  EXPECT_EQ(confused.IsModifiable(), KyrSubdBooleanFalse);
  f.LinkConfusedFace(&confused, KyrSubdBooleanTrue);
  // An unmodifiable confused face cannot be absorbed.
  EXPECT_EQ(CodeOf([&] { f.SimplifyConfusion(); }), kAbort);
  // The refusal comes before anything is undone, so the link is still in place.
  EXPECT_EQ(f.GetConfusedFace(), &confused);
  other->ClearStateBits(KyrOrxObject::kFrozen2);
  EXPECT_EQ(confused.IsModifiable(), KyrSubdBooleanTrue);
  // The links are dropped on both sides, then the model faces, because these stack faces are
  // destroyed before factory_.
  f.SetConfusedFace(nullptr);
  confused.SetConfusedFace(nullptr);
  f.SetClass(nullptr);
  confused.SetClass(nullptr);
}

TEST_F(KyrSubdFaceStepsTest, SimplifyConfusion_WithoutConfusedFaceThrows) {
  Face f;
  // With a model face present, the absent confused partner is what the step has to refuse.
  f.SetClass(NewModelFace());
  EXPECT_EQ(CodeOf([&] { f.SimplifyConfusion(); }), kAbort);
}

// ---- Split journal --------------------------------------------------------------------------

TEST_F(KyrSubdFaceStepsTest, JournalSplit_NoPieceIsADeletionAndPiecesASubdivision) {
  Face f, piece;
  KyrVqFace* model = NewModelFace();
  KyrVqFace* pieceModel = NewModelFace();
  f.SetClass(model);
  piece.SetClass(pieceModel);
  KyrOrxJournalList journal;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    // The session only borrows this local list, so the pointer is set back to null before the
    // lambda ends.
    parameters->_Journal = &journal;
    KyrSubdArrayOccurenceP none(0);
    // With no pieces the face has vanished, which gives the first item: the face among the first
    // objects and nothing among the last.
    f.JournalSplit(none);
    KyrSubdArrayOccurenceP pieces(0);
    pieces.Add(&piece);
    f.JournalSplit(pieces);
    parameters->_JournalMode = 0;  // reporting off: nothing more
    f.JournalSplit(pieces);
    parameters->_JournalMode = 1;
    KyrSubdArrayOccurenceP faceless(0);
    // This piece has no model face, so there is nothing to record for it and the split is refused.
    Face nobody;
    faceless.Add(&nobody);
    EXPECT_EQ(CodeOf([&] { f.JournalSplit(faceless); }), kAbort);
    parameters->_Journal = nullptr;
  });
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  // Five lines of setup yield just two items: the call made with reporting off adds none, and
  // neither does the refused call.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->GetType(), 26);
  ASSERT_EQ(items[0]->GetFirstObjs().Size(), 1);
  // These object lists are indexed from 1, whereas the occurrence arrays start at 0. They hold the
  // model face's interface, not the model face itself.
  EXPECT_EQ(items[0]->GetFirstObjs()[1], model->GetInterface());
  EXPECT_EQ(items[0]->GetLastObjs().Size(), 0);
  EXPECT_EQ(items[1]->GetType(), 24);
  ASSERT_EQ(items[1]->GetLastObjs().Size(), 1);
  EXPECT_EQ(items[1]->GetLastObjs()[1], pieceModel->GetInterface());
  f.SetClass(nullptr);
  piece.SetClass(nullptr);
}

TEST_F(KyrSubdFaceStepsTest, Dispatch_SeparationByAnEdgeCurveAlwaysThrowsItsOwnError) {
  Face f;
  KyrSubdArrayOccurenceP pieces(0);
  // Caught by hand instead of through CodeOf, because the test checks the error's class name as
  // well as its code.
  try {
    f.IsSeparatedByEdgeCurve(nullptr, pieces);
    // Without this line a call that returned normally would let the test pass.
    ADD_FAILURE() << "no error";
  } catch (const KyrSubdInternalError& e) {
    EXPECT_STREQ(e.IsA(), "KyrSubdFSSeparatedByECIntError");
    EXPECT_EQ(e.GetId(), 0x20001u);
  }
  KyrSubdPosition position = KyrSubdPositionUnset;
  EXPECT_EQ(CodeOf([&] { f.Position(nullptr, position); }), kAbort);
  KyrSubdOccurence* first = nullptr;
  KyrSubdOccurence* second = nullptr;
  Face g;
  // The face that is asked puts itself first and its argument second.
  g.IsSmartifiedByFaceSurface(&f, first, second);
  EXPECT_EQ(first, &g);
  EXPECT_EQ(second, &f);
  f.Smartify(&g, first, second);
  // Asked through the other face, the answers come back in this face's order.
  EXPECT_EQ(first, &f);
  EXPECT_EQ(second, &g);
}

// ---- Touching loops -------------------------------------------------------------------------

class KyrSubdTouchLoopsTest : public KyrSubdFaceStepsTest {
 protected:
  // A face of the plane z = 0 with the given loops, every loop's touched mark cleared.
  KyrVqFace* MakeFace(const std::vector<std::vector<std::pair<double, double>>>& loops) {
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), loops);
    // Clears whatever marks the building left, so those seen later come from TouchLoops.
    for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) loop->SetTouched(false);
    return face;
  }
  // The marks come in the order of the face's loops, and the expected vectors below rely on it
  // matching the order in which the loops were given.
  static std::vector<bool> Touched(KyrVqFace* face) {
    std::vector<bool> touched;
    for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) touched.push_back(loop->IsTouched());
    return touched;
  }
  // factory_ belongs to the base fixture, so it is already constructed when this member takes it
  // and is destroyed after it.
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrSubdTouchLoopsTest, TouchLoops_LoopsSharingAVertexAreTouchedOthersAreNot) {
  // The second loop has a corner at (1, 1) and the third starts there, so these two touch. The
  // outer loop and the one starting at (2, 2) share no corner with another loop, which gives
  // false, true, true, false.
  KyrVqFace* face = MakeFace({{{0, 0}, {3, 0}, {3, 3}, {0, 3}},
                              {{0.5, 0.5}, {0.5, 1}, {1, 1}, {1, 0.5}},
                              {{1, 1}, {1, 1.5}, {1.5, 1.5}, {1.5, 1}},
                              {{2, 2}, {2, 2.5}, {2.5, 2.5}, {2.5, 2}}});
  face->GetSubdFace()->TouchLoops();
  EXPECT_EQ(Touched(face), (std::vector<bool>{false, true, true, false}));
}

TEST_F(KyrSubdTouchLoopsTest, TouchLoops_ALoneLoopIsTouchedOnlyWhenLocatedFull) {
  KyrVqFace* face = MakeFace({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrSubdFaceSurface* f = face->GetSubdFace();
  f->TouchLoops();
  EXPECT_EQ(Touched(face), std::vector<bool>{false});

  KyrVqLoop* loop = KyrTestBrep::Loops(face).front();
  // The loop is taken out before it is put back as a full one, so the face never holds it in two
  // places.
  f->RemoveLoop(loop);
  f->InsertFullLoop(loop);
  f->TouchLoops();
  EXPECT_EQ(Touched(face), std::vector<bool>{true});
}

// ---- End-of-operation cleaner ---------------------------------------------------------------

TEST_F(KyrSubdFaceStepsTest, SubdCleaner_ReportModeListsLeftoversAndClearsNothing) {
  Face f, partner;
  KyrVqFace* model = NewModelFace();
  f.SetClass(model);
  f.StoreShared(true);
  f.LinkConfusedFace(&partner, KyrSubdBooleanTrue);
  // With the mark clear, the skin and the confused face are the leftovers for the report to list.
  model->SetTouched(false);
  // Starts at TRUE so that the FALSE expected below must come from the cleaner.
  KyrSubdBoolean result = KyrSubdBooleanTrue;
  const std::string text = Captured([&] { result = f.SubdCleaner(-1, nullptr); });
  const std::string head = " **** SubdCleaner : Face [" + std::to_string(model->GetTag()) + "]";
  EXPECT_EQ(text, head + " remains IS\n" + head + " remains Confused Face\n");
  EXPECT_EQ(result, KyrSubdBooleanFalse);
  EXPECT_NE(f.Shared(), nullptr);
  EXPECT_EQ(f.GetConfusedFace(), &partner);

  // Cleaning mode clears the partner links on both sides and the touched mark, silently.
  f.StoreShared(false);
  model->SetTouched(true);
  std::string cleaned = Captured([&] { result = f.SubdCleaner(1, nullptr); });
  EXPECT_EQ(cleaned, "");
  // FALSE says that something was found, even though it has been put right. Only the next pass,
  // which finds nothing, answers TRUE.
  EXPECT_EQ(result, KyrSubdBooleanFalse);
  EXPECT_EQ(f.GetConfusedFace(), nullptr);
  EXPECT_EQ(partner.GetConfusedFace(), nullptr);
  EXPECT_FALSE(model->IsTouched());
  cleaned = Captured([&] { result = f.SubdCleaner(-1, nullptr); });
  EXPECT_EQ(cleaned, "");
  EXPECT_EQ(result, KyrSubdBooleanTrue);
  f.SetClass(nullptr);
}

// The clean mode hands the face's skin over to the caller's array once, then forgets it.
TEST_F(KyrSubdFaceStepsTest, SubdCleaner_CleanModeHandsTheSkinOverOnce) {
  // Empties the record of owed members met, so the check at the end speaks for this test alone.
  ForgetOwedMembersMet();
  Face f;
  f.StoreShared(true);
  // Kept aside because the cleaner sets the face's own link to null.
  KyrSubdOccurence* skin = f.Shared();
  KyrSubdArrayOccurenceP left(0);
  // The skin is already in the array, so the count of 1 after cleaning shows that it is not added
  // twice.
  left.Add(skin);
  EXPECT_EQ(f.SubdCleaner(1, &left), KyrSubdBooleanFalse);
  ASSERT_EQ(left.GetCount(), 1);
  EXPECT_EQ(left[0], skin);
  EXPECT_EQ(f.Shared(), nullptr);
  EXPECT_EQ(f.GetOriVsShared(), KyrSubdBooleanUnset);
  // Stores the same address again. With an empty array the skin is now added, so the earlier count
  // did not come from skipping the hand-over.
  f.StoreShared(true);
  KyrSubdArrayOccurenceP fresh(0);
  EXPECT_EQ(f.SubdCleaner(1, &fresh), KyrSubdBooleanFalse);
  ASSERT_EQ(fresh.GetCount(), 1);
  EXPECT_EQ(fresh[0], skin);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceStepsTest, VerticesInside_AreGatheredOnceAndTheCleanerReportsThenCleansThem) {
  Face f;
  KyrSubdTest::Occurrence v("V", 0), w("W", 0);
  f.LinkLower2DimContent(&v, 0);
  f.LinkLower2DimContent(&w, 0);
  KyrSubdArrayOccurenceP inside(0);
  inside.Add(&w);
  // The answer is 2 although only v is new to the array, so it must not be read as the number of
  // vertices added.
  EXPECT_EQ(f.GetVerticesInFace(inside), 2);
  EXPECT_EQ(inside.GetCount(), 2);  // w was there already
  KyrSubdBoolean result = KyrSubdBooleanTrue;
  const std::string text = Captured([&] { result = f._SubdCleaner(-1, nullptr); });
  // Without a model face there is no tag to show, and the report prints 0.
  EXPECT_EQ(text, " **** SubdCleaner : Face [0] remains 2 Lower 2 Dim \n");
  EXPECT_EQ(result, KyrSubdBooleanFalse);
  EXPECT_EQ(f.GetLower2DimContentsCount(), 2);

  KyrSubdArrayOccurenceP visited(0);
  // Besides filling the array, this makes f and the vertices forget each other. That is needed
  // here, since v and w are destroyed before f.
  EXPECT_EQ(f._SubdCleaner(1, &visited), KyrSubdBooleanFalse);
  // The list itself is gone after cleaning, so callers get null rather than an empty array.
  EXPECT_EQ(f.GetLower2DimContents(), nullptr);
  EXPECT_EQ(visited.GetCount(), 2);
  EXPECT_EQ(v.IsContainedInSomeDimContents(), 0);
  EXPECT_EQ(f._SubdCleaner(-1, nullptr), KyrSubdBooleanTrue);
}

TEST_F(KyrSubdFaceStepsTest, Dump_ALoopIsWrittenEdgeByEdgeWithItsVertices) {
  KyrTestBrep brep(factory_);
  KyrVqFace* model = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(model).front();
  const std::string text =
      Captured([&] { model->GetSubdFace()->SubdDumpDebug(KyrSubdBooleanFalse); });
  const std::string header = "  _FaceDomains          :  \n" + std::string(27, ' ') + "Loop[" +
                             std::to_string(loop->GetTag()) + "] : 4 aretes : \n";
  // Searched for instead of compared with the whole text, because the dump writes other fields
  // around the loops.
  const std::size_t at = text.find(header);
  ASSERT_NE(at, std::string::npos) << text;
  // Four edge lines, each an edge, its sign in the loop, then its two vertices (occurrences of
  // their own); the loop's model vertices follow each other, back to the first.
  std::size_t line = at + header.size();
  std::vector<std::string> starts, ends;
  for (int i = 0; i < 4; ++i) {
    const std::size_t end = text.find('\n', line);
    ASSERT_NE(end, std::string::npos);
    const std::string edge = text.substr(line, end - line);
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // line begins with the prefix.
    EXPECT_EQ(edge.rfind(std::string(30, ' ') + "EC [", 0), 0u) << edge;
    const std::size_t sign = edge.find(")  + , BV [");
    // The first vertex's own \" , BV [\" begins at sign + 4, so starting at sign + 5 finds the
    // second vertex instead.
    const std::size_t second = edge.find(" , BV [", sign + 5);
    ASSERT_NE(sign, std::string::npos) << edge;
    ASSERT_NE(second, std::string::npos) << edge;
    // Skipping seven characters passes the closing bracket, the sign and the comma, and lands on
    // the B of BV. The piece runs up to the closing bracket, so a vertex with tag 12 gives BV [12.
    starts.push_back(edge.substr(sign + 7, edge.find(']', sign + 7) - sign - 7));
    ends.push_back(edge.substr(second + 3, edge.find(']', second + 3) - second - 3));
    line = end + 1;
  }
  // Each edge ends where the next one starts. For i = 3 the index (3 + 1) % 4 is 0, which closes
  // the loop.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ends[i], starts[(i + 1) % 4]) << i;
  // After the fourth edge line comes an empty line and then the next field, so the loop has no
  // fifth edge. The expected text is exactly 26 characters long.
  EXPECT_EQ(text.substr(line, 26), "\n  _SupportSurface       :");
}

TEST_F(KyrSubdFaceStepsTest, ActivateVerticesInFace_MakesAnEngineVertexForEachVertexInFace) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::FaceWithVertex fixture = brep.MakeVertexInFace();
  KyrSubdArrayOccurenceP vertices(0);
  fixture.face->GetSubdFace()->ActivateVerticesInFace(&vertices);
  ASSERT_EQ(vertices.GetCount(), 1);
  // The array holds base pointers and this cast is unchecked, so the next line confirms the kind
  // of occurrence.
  auto* engineVertex = static_cast<KyrSubdVertexInFace*>(vertices[0]);
  EXPECT_EQ(engineVertex->IsVIF(), KyrSubdBooleanTrue);
  EXPECT_EQ(engineVertex->GetVqVertexInFace(), fixture.domain);
  // Only the addresses are compared: the engine vertex uses the very point stored in the domain,
  // not a copy of it.
  EXPECT_EQ(static_cast<const void*>(engineVertex->GetPoint()),
            static_cast<const void*>(fixture.domain->GetPointOnSurface()));
  EXPECT_EQ(engineVertex->GetClass(), static_cast<KyrVqCell*>(fixture.vertex));
}

namespace {

// An occurrence that answers its separation by a face surface with a given status.
class Separated : public KyrSubdTest::Occurrence {
 public:
  explicit Separated(KyrSubdStatus status) : status_(status) {}
  KyrSubdStatus IsSeparatedByFaceSurface(KyrSubdFaceSurface* separator,
                                         KyrSubdArrayOccurenceP&) override {
    // Remembers who asked, so a test can check that the face passed itself as the separator.
    separator_ = separator;
    return status_;
  }
  KyrSubdFaceSurface* separator_ = nullptr;

 private:
  KyrSubdStatus status_;
};

}  // namespace

TEST_F(KyrSubdFaceStepsTest, Separate_AConsumedOccurrenceGoesToTheGarbageAndTheHolderIsEmptied) {
  Face f;
  KyrSubdArrayOccurenceP pieces(0);
  // It may live on the stack because a kept occurrence stays with the holder and is never given to
  // the garbage.
  Separated kept(KyrSubdStatusKept);
  KyrSubdOccurence* holder = &kept;
  EXPECT_EQ(f.Separate(holder, pieces), KyrSubdStatusKept);
  EXPECT_EQ(holder, &kept);
  EXPECT_EQ(kept.separator_, &f);

  // On the heap, because the garbage will delete it.
  auto* consumed = new Separated(KyrSubdStatusReplaced);
  holder = consumed;
  // Earlier entries are dropped so that the deletion found below is the one made by this call.
  KyrSubdTest::TheLog().Clear();
  // Outside a session the garbage deletes at once and answers TRUE.
  EXPECT_EQ(f.Separate(holder, pieces), static_cast<KyrSubdStatus>(KyrSubdBooleanTrue));
  // Emptying the holder keeps the caller from reaching the deleted occurrence. The pointer
  // consumed is used afterwards only to look it up in the log.
  EXPECT_EQ(holder, nullptr);
  EXPECT_TRUE(KyrSubdTest::TheLog().WasDeleted(consumed));

  holder = nullptr;
  EXPECT_EQ(CodeOf([&] { f.Separate(holder, pieces); }), kAbort);
}

TEST_F(KyrSubdFaceStepsTest, CloneSelf_ANewModelFaceWithTheSameSupportSidesAndShells) {
  KyrTestBrep brep(factory_);
  KyrVqFace* model = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrSubdFaceSurface* f = model->GetSubdFace();
  KyrVqShell* shell = brep.MakeOpenShell();
  f->SetLeftShell(shell);
  f->SetOriVsClass(KyrSubdBooleanFalse);
  EXPECT_EQ(CodeOf([&] { f->CloneSelf(); }), kAbort);  // outside a session: no container
  // Declared outside the session, because the copy is examined after the session has ended.
  KyrSubdOccurence* made = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    // The body in which the new model face is made. It is only lent to the session and is taken
    // back once the copy exists.
    parameters->_ContainerBody = brep.Body();
    made = f->CloneSelf();
    parameters->_ContainerBody = nullptr;
  });
  ASSERT_NE(made, nullptr);
  KyrSubdFaceSurface* copy = made->CastToFaceSurface();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->GetVqFace(), nullptr);
  EXPECT_NE(copy->GetVqFace(), model);
  // The copy uses the same surface object as the original, while its model face is a new one.
  EXPECT_EQ(copy->GetSupportSurface(), f->GetSupportSurface());
  // The FALSE given to the original above is stored as -1, and the copy carries the same side.
  EXPECT_EQ(copy->GetStoredOriVsClass(), -1);
  EXPECT_EQ(copy->GetLeftShell(), shell);
  EXPECT_EQ(copy->GetRightShell(), nullptr);
  EXPECT_EQ(copy->GetOriVsShared(), f->GetOriVsShared());
  // Both faces now name the shell, so both let go of it before brep is destroyed.
  f->SetLeftShell(nullptr);
  copy->SetLeftShell(nullptr);
}

TEST_F(KyrSubdFaceStepsTest, DumpAndCleaner_GoOnToEachLoop) {
  KyrTestBrep brep(factory_);
  KyrVqFace* model = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrSubdFace* face = model->GetSubdFace();
  KyrVqLoop* loop = KyrTestBrep::Loops(model).front();
  ForgetOwedMembersMet();
  // The dump: the face's header, then each loop's own dump, edge by edge.
  const std::string dump = Captured([&] { face->DumpSubd(); });
  const std::string header = "\nFace[" + std::to_string(model->GetTag()) + "]\n";
  EXPECT_EQ(dump.rfind(header, 0), 0u) << dump;
  int edges = 0;
  // Counts the edge entries. Each search restarts one character past the last match, so no entry
  // is counted twice.
  for (std::size_t at = dump.find("  - Edge["); at != std::string::npos;
       at = dump.find("  - Edge[", at + 1))
    ++edges;
  EXPECT_EQ(edges, 4) << dump;
  // The cleaner: a loop left hermetic makes the face unclean, and the loop reports it.
  loop->SetIsHermetic();
  KyrSubdBoolean result = KyrSubdBooleanTrue;
  const std::string text = Captured([&] { result = face->_SubdCleaner(-1, nullptr); });
  EXPECT_EQ(result, KyrSubdBooleanFalse);
  // Compared in full, so the face adds no line of its own to the one its loop writes.
  EXPECT_EQ(text, " **** SubdCleaner : KyrVqEdgeDomain [" + std::to_string(loop->GetTag()) +
                      "] still hermetic\n");
  loop->UnsetIsHermetic();
  // With the mark taken off again the answer is TRUE, so the loop's mark was the only cause of the
  // FALSE above.
  EXPECT_EQ(face->_SubdCleaner(-1, nullptr), KyrSubdBooleanTrue);
  EXPECT_TRUE(NoOwedMemberMet());
}
