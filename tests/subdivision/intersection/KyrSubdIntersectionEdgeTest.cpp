// The intersection edge: defaults, identity, registration, container, corners, links,
// isolation and deletion.

#include <gtest/gtest.h>

#include <string>

#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdProjectionData.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

// Checks the intersection edge on objects that each test links by hand, without running an
// intersection. A test sets a few links, calls one operation and reads both ends back; SubdCodeOf
// turns a refusal into a number, compared with kAbort or kBrokenLink. The fixture forgets the owed
// members met before a test and expects none at its end. Tests that need session parameters go
// through InSession, whose three flags ask for the edge array, the vertex list and the collector,
// in that order. Edges made with new are handed to AddInGlobalGarbageCollectorOrDelete, and links
// between stack objects are mostly undone before the scope closes.
class KyrSubdIntersectionEdgeTest : public OwedMembersCheck {};

// A face that answers only what the container checks ask (its dimension and kind).
class Face : public KyrSubdFace {
 public:
  // Leaves the array as it was passed, so code that walked this face's boundaries would find none.
  void GetBoundaries(KyrSubdArrayOccurenceP&, int, KyrSubdBoolean, KyrSubdArrayBoolean*) override {}
};

}  // namespace

TEST_F(KyrSubdIntersectionEdgeTest, NewEdge_HasTheDefaults) {
  // The starting value differs from field to field: -1 for the container dimension, 5 for the four
  // sides and the initial order, 6 for the crossing, 2 for the topological status and 0 for the
  // sign. Other tests lean on these values, such as the copy of a sign that is refused while the
  // sign is still 0.
  KyrSubdIntersectionEdge e;
  EXPECT_EQ(e._Container, nullptr);
  EXPECT_EQ(e.GetContainerDimension(), -1);
  EXPECT_EQ(e.GetIntersectionCrossing(), 6);
  EXPECT_EQ(e.GetIntersectionSign(), 0);
  EXPECT_EQ(e.GetTopoStatus(), 2);
  for (int32_t side :
       {e.GetBeforVsBefor(), e.GetBeforVsAfter(), e.GetAfterVsBefor(), e.GetAfterVsAfter()})
    EXPECT_EQ(side, 5);
  // An empty corner of an edge reads as null, whereas a new intersection vertex answers the
  // session's unset limit in its corners.
  for (int corner = 0; corner < 4; ++corner) EXPECT_EQ(e.GetConfusionLimit(corner), nullptr);
  EXPECT_EQ(e.GetInter(), nullptr);
  EXPECT_EQ(e.GetInitialOrder(), 5);
  EXPECT_EQ(e.GetFlattenedCE(), nullptr);
  for (KyrSubdBoolean flag : {e.GetIsDegeneratedCF(), e.IsLyingOn(), e.GetHomogenize(),
                              e.GetNonManifold(), e.GetIsCouplingMergedCrv()})
    EXPECT_EQ(flag, KyrSubdBooleanFalse);
  EXPECT_EQ(e.GetLeft(), nullptr);
  EXPECT_EQ(e.GetRight(), nullptr);
  EXPECT_EQ(e.GetProjectionSources(), nullptr);
  EXPECT_EQ(e.GetVisuCurve(), nullptr);
  // The base edge's parts are those of any new engine edge.
  EXPECT_EQ(e.GetStart(), nullptr);
  EXPECT_EQ(e.GetFlagWord(), KyrSubdEdge::kDefaultFlags);
}

TEST_F(KyrSubdIntersectionEdgeTest, Identity_AndPool) {
  // The pool counts live edges for the whole process, so the checks compare with the count taken
  // here instead of a fixed number.
  const long before = KyrOrxPoolStats::Live("KyrSubdIntersectionEdge");
  auto* e = new KyrSubdIntersectionEdge;
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionEdge"), before + 1);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount("KyrSubdIntersectionEdge"), 100);
  EXPECT_EQ(e->GetSubdType(), 0x2001u);
  EXPECT_STREQ(e->IsA(), "KyrSubdIntersectionEdge");
  EXPECT_EQ(e->GetOrxSubdType(), 676);
  EXPECT_EQ(e->GetStaticMemoryBytes(), sizeof(KyrSubdIntersectionEdge));
  EXPECT_EQ(e->IsIE(), KyrSubdBooleanTrue);
  EXPECT_EQ(e->CastToIntersectionEdge(), e);
  EXPECT_EQ(e->RetrieveIE(), e);
  EXPECT_EQ(e->IsModifiable(), KyrSubdBooleanTrue);
  EXPECT_EQ(e->RetrieveFace(), nullptr);
  EXPECT_EQ(e->RetrieveEdgeDomain(), nullptr);
  EXPECT_EQ(e->ReturnLoop(), nullptr);
  EXPECT_EQ(e->ReturnWire(), nullptr);
  char buffer[64] = "";
  e->GetName(buffer, KyrSubdBooleanTrue);
  EXPECT_STREQ(buffer, "IE");
  e->GetName(buffer, KyrSubdBooleanFalse);
  EXPECT_STREQ(buffer, "SubdIntersectionEdge");
  // A null buffer has to be accepted; there is nothing to read back, the call only has to return.
  e->GetName(nullptr, KyrSubdBooleanFalse);
  KyrOrxOutput::RedirectStandardToStrings(true);
  e->SubdDump();
  // The text is copied before the redirection is switched off, so the comparison does not depend
  // on what the output holds afterwards.
  const std::string written = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(written, " F ");
  // The call takes an occurrence pointer that it can reset, hence the separate variable. No
  // collector is installed here, so the edge is deleted within the call and the live count falls
  // back to `before`.
  KyrSubdOccurence* dead = e;
  EXPECT_EQ(KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead), KyrSubdBooleanTrue);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionEdge"), before);
}

// A new edge joins the session's array of created occurrences, never the array of edges whose
// curves the two-dimensional check found invalid.
TEST_F(KyrSubdIntersectionEdgeTest, Registration_OnlyInsideASessionThatKeepsTheCreatedOccurrences) {
  KyrSubdArrayEdgeP edges;
  KyrSubdArrayIntersectionVertexP vertices;
  KyrSubdGarbageCollector garbage;
  KyrSubdIntersectionEdge outside;
  KyrSubdArrayOccurenceP created;
  // `created` is not attached to the parameters yet, so neither `without` nor the edge made before
  // the session can enter it, although a session is open.
  InSession({true, false, false}, edges, vertices, garbage,
            [&](KyrSubdParameters*) { KyrSubdIntersectionEdge without; });
  EXPECT_EQ(edges.GetCount(), 0);
  InSession({true, false, true}, edges, vertices, garbage, [&](KyrSubdParameters* parameters) {
    parameters->_OutputOccurences = &created;
    auto* first = new KyrSubdIntersectionEdge;
    auto* second = new KyrSubdIntersectionEdge;
    // InSession takes only its own three arrays off the parameters, so this one is detached by
    // hand. Done before the edges go, it also leaves `created` as it was filled.
    parameters->_OutputOccurences = nullptr;
    EXPECT_EQ(edges.GetCount(), 0);
    ASSERT_EQ(created.GetCount(), 2);  // appended at the end
    EXPECT_EQ(created[0], first);
    EXPECT_EQ(created[1], second);
    for (KyrSubdOccurence* dead : {static_cast<KyrSubdOccurence*>(first),
                                   static_cast<KyrSubdOccurence*>(second)})
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  });
  garbage.Flush();
}

// An edge that goes, collected or deleted at once, leaves the array of created occurrences: the
// array never names an edge that is gone. The other entries keep their order.
TEST_F(KyrSubdIntersectionEdgeTest, Registration_AnEdgeThatGoesLeavesTheCreatedOccurrences) {
  struct Row {
    const char* name;
    bool collector;
  };
  // With a collector the edge outlives the call, without one it is deleted in it. Both rows expect
  // two entries straight after the call, so the edge must leave the array when it is handed over
  // and not later, when the collector is flushed.
  for (const Row& row : {Row{"collected", true}, Row{"deleted at once", false}}) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayEdgeP edges;
    KyrSubdArrayIntersectionVertexP vertices;
    KyrSubdGarbageCollector garbage;
    KyrSubdArrayOccurenceP created;
    InSession({false, false, row.collector}, edges, vertices, garbage,
              [&](KyrSubdParameters* parameters) {
                parameters->_OutputOccurences = &created;
                auto* first = new KyrSubdIntersectionEdge;
                auto* second = new KyrSubdIntersectionEdge;
                auto* third = new KyrSubdIntersectionEdge;
                KyrSubdOccurence* gone = second;
                KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
                // Taking out the middle of three moves third from index 2 to index 1 and leaves
                // first at 0.
                ASSERT_EQ(created.GetCount(), 2);
                EXPECT_EQ(created[0], first);
                EXPECT_EQ(created[1], third);
                for (KyrSubdOccurence* dead : {static_cast<KyrSubdOccurence*>(first),
                                               static_cast<KyrSubdOccurence*>(third)})
                  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
                EXPECT_EQ(created.GetCount(), 0);
                parameters->_OutputOccurences = nullptr;
              });
    garbage.Flush();
  }
}

TEST_F(KyrSubdIntersectionEdgeTest, Corners_AreZeroToThreeAndTheLinkedEdgeSwapsTheMiddleTwo) {
  KyrSubdIntersectionEdge e;
  for (int corner : {-1, 4, 5}) EXPECT_EQ(SubdCodeOf([&] { e.GetConfusionLimit(corner); }), kAbort);
  struct Row {
    int corner;
    int linked;
  };
  // The mapping is its own inverse: 1 goes to 2 and 2 back to 1, while 0 and 3 stay where they
  // are.
  for (const Row& row : {Row{0, 0}, Row{1, 2}, Row{2, 1}, Row{3, 3}})
    EXPECT_EQ(KyrSubdIntersectionEdge::GetLinkedCorner(row.corner), row.linked) << row.corner;
  EXPECT_EQ(SubdCodeOf([] { KyrSubdIntersectionEdge::GetLinkedCorner(4); }), kAbort);
}

TEST_F(KyrSubdIntersectionEdgeTest, Container_DimensionIsTheContainersLessOne) {
  Face face;
  KyrSubdEdgeCurve edge;
  KyrSubdIntersectionEdge e;
  EXPECT_EQ(SubdCodeOf([&] { e.GetIsoDimContainer(); }), kAbort);  // neither container nor CE
  // Dimension and container are checked against each other by whichever setter comes second. Here
  // 1 is stored first and the face then fits; further down, 0 is refused while the face is set,
  // and the face is refused while 0 is stored.
  e.SetContainerDimension(1);
  e.SetContainer(&face);  // a face: 2 - 1
  EXPECT_EQ(e.GetContainer(), &face);
  EXPECT_EQ(e.ReturnContainer(), &face);
  EXPECT_EQ(e.RetrieveContainer(), &face);
  EXPECT_EQ(e.GetIsoDimContainer(), KyrSubdBooleanFalse);
  EXPECT_EQ(SubdCodeOf([&] { e.SetContainerDimension(0); }), kAbort);
  // Changing the pair in two steps has to pass through the unset values, dimension -1 and then a
  // null container, because each intermediate state is checked. SetContainerAndDimension takes
  // both at once and judges them together.
  e.SetContainerDimension(-1);  // unset is always accepted
  e.SetContainer(nullptr);
  e.SetContainerDimension(0);
  EXPECT_EQ(SubdCodeOf([&] { e.SetContainer(&face); }), kAbort);  // 0 does not fit a face
  EXPECT_EQ(SubdCodeOf([&] { e.SetContainerAndDimension(&face, 2); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { e.SetContainerAndDimension(&edge, 1); }), kAbort);
  e.SetContainerAndDimension(&edge, 0);                            // an edge: 1 - 1
  EXPECT_EQ(SubdCodeOf([&] { e.GetIsoDimContainer(); }), kAbort);  // a container of dimension 0
  e.ResetContainer();
  EXPECT_EQ(e.GetContainer(), nullptr);
  EXPECT_EQ(e.GetContainerDimension(), -1);

  // Linked as a lower content of the face, the edge may not change its container.
  face.LinkLowerDimContent(&e, 0);
  EXPECT_EQ(e.GetContainer(), &face);
  EXPECT_EQ(e.GetContainerDimension(), 1);
  EXPECT_EQ(SubdCodeOf([&] { e.SetContainer(nullptr); }), kAbort);
  // Takes the edge off the face's contents and clears its container as well. An intersection
  // vertex differs: after the same call it still names its container.
  e.RemoveFromContainerContents();
  EXPECT_EQ(face.GetLowerDimContentsCount(), 0);
  EXPECT_EQ(e.GetContainer(), nullptr);
  EXPECT_EQ(e.IsContainedInSomeDimContents(), 0);
}

TEST_F(KyrSubdIntersectionEdgeTest, IsoDimContainer_IsTheConfusedEdgeWithDimensionZero) {
  KyrSubdEdgeCurve confused;
  KyrSubdIntersectionEdge e;
  e.SetConfusedEdge(&confused);
  // No container object is set, so the dimension alone decides: at 0 the confused edge stands for
  // the container and the answer is TRUE.
  e.SetContainerDimension(0);
  EXPECT_EQ(e.GetIsoDimContainer(), KyrSubdBooleanTrue);
  e.SetContainerDimension(1);
  EXPECT_EQ(SubdCodeOf([&] { e.GetIsoDimContainer(); }), kAbort);  // dimension 1 needs an object
  e.SetConfusedEdge(nullptr);
}

TEST_F(KyrSubdIntersectionEdgeTest, Parents_AreTheContainersOfTheConfusedEdgesOrOfThePair) {
  Face faceA, faceB, faceC;
  KyrSubdIntersectionEdge a, b;
  a.SetContainerAndDimension(&faceA, 1);
  KyrSubdArrayOccurenceP alone;
  // The array gets one entry for the edge and one for its linked edge, in that order, so it holds
  // two entries even when the second is null.
  a.RetrieveParents(alone);
  ASSERT_EQ(alone.GetCount(), 2);
  EXPECT_EQ(alone[0], &faceA);
  EXPECT_EQ(alone[1], nullptr);  // no linked edge

  b.SetContainerAndDimension(&faceB, 1);
  a.SetInter(&b);
  b.SetInter(&a);
  KyrSubdIntersectionEdge confused;  // any edge with a container stands for the confused edge
  confused.SetContainerAndDimension(&faceC, 1);
  // b now has both a container, faceB, and a confused edge. The confused edge takes precedence,
  // which is why faceC comes back in the second entry.
  b.SetConfusedEdge(&confused);  // b's parent is its confused edge's container
  KyrSubdArrayOccurenceP pair;
  a.RetrieveParents(pair);
  ASSERT_EQ(pair.GetCount(), 2);
  EXPECT_EQ(pair[0], &faceA);
  EXPECT_EQ(pair[1], &faceC);
  b.SetConfusedEdge(nullptr);
  confused.ResetContainer();
  a.SetInter(nullptr);
  b.SetInter(nullptr);
}

TEST_F(KyrSubdIntersectionEdgeTest, Sign_IsCopiedOnlyWhenSet) {
  KyrSubdIntersectionEdge a, b;
  // b's sign is still the default 0, which counts as not set and is refused just as a null source
  // is. Once b holds 3, the copy gives a 3.
  EXPECT_EQ(SubdCodeOf([&] { a.CopyIntersectionSign(&b); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { a.CopyIntersectionSign(nullptr); }), kAbort);
  b.SetIntersectionSign(3);
  a.CopyIntersectionSign(&b);
  EXPECT_EQ(a.GetIntersectionSign(), 3);
}

TEST_F(KyrSubdIntersectionEdgeTest, Isolate_UnlinksThePairAndThePairingOnBothSides) {
  auto* a = new KyrSubdIntersectionEdge;
  KyrSubdIntersectionEdge b, left, right, stranger;
  a->SetInter(&b);
  b.SetInter(a);
  // The pairing is written on a's side and on the side of left and right by separate calls, so the
  // two sides can disagree, which the next lines use.
  a->SetLeft(&left);
  a->SetRight(&right);
  left.SetInter(a);
  right.SetInter(&stranger);  // the right edge of the pairing names another edge
  EXPECT_EQ(SubdCodeOf([&] { a->Isolate(); }), kAbort);
  EXPECT_EQ(b.GetInter(), a);  // nothing dropped before every link is checked
  // With the last back link put right the same call goes through: b, left and right forget a, and
  // a forgets all three.
  right.SetInter(a);
  a->Isolate();
  for (KyrSubdIntersectionEdge* other : {&b, &left, &right}) EXPECT_EQ(other->GetInter(), nullptr);
  EXPECT_EQ(a->GetInter(), nullptr);
  EXPECT_EQ(a->GetLeft(), nullptr);
  EXPECT_EQ(a->GetRight(), nullptr);

  // A linked edge that names another edge is a broken pair.
  KyrSubdIntersectionEdge c;
  // The code tells which link disagrees: a linked edge naming another edge raises kBrokenLink,
  // while a left or right edge doing so raised kAbort above. After the refusal a still names c, so
  // both fields are cleared by hand before a is dissolved.
  a->SetInter(&c);
  c.SetInter(&stranger);
  EXPECT_EQ(SubdCodeOf([&] { a->Isolate(); }), kBrokenLink);
  EXPECT_EQ(a->GetInter(), &c);
  a->SetInter(nullptr);
  c.SetInter(nullptr);
  KyrSubdOccurence* dead = a;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

TEST_F(KyrSubdIntersectionEdgeTest, DeleteFromArrays_KeepsOnlyAFaceThatStillListsTheEdge) {
  struct Row {
    const char* name;
    bool face;
    bool listed;
    bool kept;
  };
  // Naming the face as container is not enough to keep it: the second row does that and loses it.
  // Only the face whose contents hold the edge stays, and the test then takes the edge off those
  // contents itself.
  for (const Row& row : {Row{"listing face", true, true, true}, Row{"face", true, false, false},
                         Row{"edge", false, false, false}}) {
    SCOPED_TRACE(row.name);
    Face face;
    KyrSubdEdgeCurve edge;
    KyrSubdIntersectionEdge e, other;
    if (row.listed)
      face.LinkLowerDimContent(&e, 0);
    else if (row.face)
      e.SetContainerAndDimension(&face, 1);
    else
      e.SetContainerAndDimension(&edge, 0);
    e.SetInter(&other);
    e.SetLeft(&other);
    // The edge takes over the list together with its records: the test never deletes them, and
    // DeleteFromArrays leaves the field null.
    auto* records = new KyrSubdArrayProjectionDataP;
    records->Add(new KyrSubdProjectionData(nullptr, nullptr));
    e.SetProjectionSources(records);
    e.DeleteFromArrays();
    EXPECT_EQ(e.GetContainer(), row.kept ? static_cast<KyrSubdOccurence*>(&face) : nullptr);
    EXPECT_EQ(e.GetInter(), nullptr);
    EXPECT_EQ(e.GetLeft(), nullptr);
    EXPECT_EQ(e.GetProjectionSources(), nullptr);
    EXPECT_EQ(other.GetInter(), nullptr);  // the objects pointed to are not touched
    if (row.listed) e.RemoveFromContainerContents();
    e.ResetContainer();
  }
  // A null record is refused, once the list is gone.
  KyrSubdIntersectionEdge e;
  auto* records = new KyrSubdArrayProjectionDataP;
  records->Add(nullptr);
  e.SetProjectionSources(records);
  EXPECT_EQ(SubdCodeOf([&] { e.DeleteFromArrays(); }), kAbort);
  EXPECT_EQ(e.GetProjectionSources(), nullptr);
}

// The edge's homogenisation of cuttings is the base edge's, which needs a session.
TEST_F(KyrSubdIntersectionEdgeTest, HomogenizeCuttings_IsTheBaseHomogenisation) {
  KyrSubdIntersectionEdge e;
  EXPECT_EQ(SubdCodeOf([&] { e.HomogenizeCuttings(); }), kAbort);
}

TEST_F(KyrSubdIntersectionEdgeTest, FindVertexOnCurve_TheEndOfTheConfusedEdgeStandingForEachEnd) {
  KyrGeoFactory factory;
  KyrVqVertex* first = KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrVqVertex* second = KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrVqVertex* stranger = KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrSubdIntersectionEdge e;
  KyrSubdBoundingVertex start, end;
  e.LinkStart(&start);
  e.LinkEnd(&end);
  start.SetOriVsEdge(KyrSubdBooleanTrue);
  end.SetOriVsEdge(KyrSubdBooleanFalse);
  start.SetClass(first);
  end.SetClass(second);
  KyrSubdConfusedEdge confused;
  KyrSubdConfusionLimitVertex confusedStart, confusedEnd;
  confused.LinkStart(&confusedStart);
  confused.LinkEnd(&confusedEnd);
  struct Row {
    const char* name;
    KyrSubdBoolean confusedAlongItsClass;
    KyrSubdVertex* forFirst;
    KyrSubdVertex* forSecond;
  };
  // The match goes through the model vertices: `first` is the class of e's start and `second` that
  // of its end. With the confused edge along its class, `first` finds confusedStart; against it,
  // the ends trade places and `first` finds confusedEnd.
  for (const Row& row : {Row{"along", KyrSubdBooleanTrue, &confusedStart, &confusedEnd},
                         Row{"against", KyrSubdBooleanFalse, &confusedEnd, &confusedStart}}) {
    SCOPED_TRACE(row.name);
    confused.SetOriVsClass(row.confusedAlongItsClass);
    EXPECT_EQ(e.FindVertexOnCurve(first, &confused), row.forFirst);
    EXPECT_EQ(e.FindVertexOnCurve(second, &confused), row.forSecond);
  }
  // `stranger` is the class of neither end of e, so there is no side to translate to the confused
  // edge and the call is refused rather than answering null.
  EXPECT_EQ(SubdCodeOf([&] { e.FindVertexOnCurve(stranger, &confused); }), kAbort);
  // Ends and classes are taken off while the stack vertices and the factory's model vertices are
  // all still alive.
  confused.SetStart(nullptr);
  confused.SetEnd(nullptr);
  start.SetClass(nullptr);
  end.SetClass(nullptr);
  e.SetStart(nullptr);
  e.SetEnd(nullptr);
}
