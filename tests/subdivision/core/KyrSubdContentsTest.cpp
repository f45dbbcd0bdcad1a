// Contents of occurrences: contents of the same dimension kept by the occurrence root, contents
// of the dimension below kept by the upper-dimension container, moves between containers, and
// the searches of model cells and shells among contents.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayArrayBoundingFaceP.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrSubdVertex.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVolume.h"

using KyrSubdTest::BareOf;
using KyrSubdTest::CodeOf;
using KyrSubdTest::Kind;
using KyrSubdTest::NotYetBuiltMember;
using KyrSubdTest::Occurrence;
using KyrSubdTest::OccurrenceOf;
using KyrSubdTest::TheLog;

namespace {

// The code expected from CodeOf when a call is refused. GetOriVsClass of a container gives 0x20001
// instead, so comparing with the exact value tells a refused call from a member that has to be
// overridden.
constexpr unsigned kAbort = 0x2000d;

using Container = OccurrenceOf<KyrSubdUpperDimContainer>;

// Makes test occurrences and deletes, at the end of the test, those it still owns.
class KyrSubdContentsTest : public ::testing::Test {
 protected:
  // TearDown looks occurrences up in the log by address, and a new occurrence can get the address
  // of one deleted in an earlier test. An old entry would make TearDown take it for deleted and
  // skip it.
  void SetUp() override { TheLog().Clear(); }
  // Deletes in order of creation. The log is asked first, because a test may have had an
  // occurrence deleted through the engine (LowerIsolate does this with v0 and v1) and the pointer
  // then may not be followed.
  void TearDown() override {
    for (KyrSubdOccurence* o : owned_) {
      if (TheLog().WasDeleted(o)) continue;
      // The flag is dropped without going through the container: in most tests the container was
      // made before its content and has already been deleted when the loop gets here.
      o->UnSetContainedInSomeDimContentsWithoutControl();
      if (o->IsContainedInClassOccurences()) o->UnSetContainedInClassOccurences();
      o->PreDeleteClean();  // frees the contents array
      delete o;
    }
  }
  // Makes an occurrence that the fixture owns, so a test must not delete it itself. The type
  // defaults to the plain test occurrence; Container is asked for where contents of the dimension
  // below are needed.
  template <class T = Occurrence>
  T* Make(const char* name = "T", int dimension = 0) {
    T* o = new T(name, dimension);
    // Registered before the test sees it, so an ASSERT that ends the test early still leaves the
    // occurrence to TearDown.
    owned_.push_back(o);
    return o;
  }
  // Makes a bare model cell with the creation function of its class. The dimension has to fit that
  // class, 0 for a vertex and 1 for an edge, since it selects the cast. The cell is not entered in
  // owned_, which holds occurrences alone.
  KyrVqCell* NewCell(KyrTestModel::Creation creation, short dimension) {
    return KyrTestModel::Make(factory_, creation)->CastToCell(dimension);
  }
  // Destroyed after TearDown has run, so the factory is still there while the occurrences whose
  // class cells were made in it are deleted.
  KyrGeoFactory factory_;
  std::vector<KyrSubdOccurence*> owned_;
};

// Gives the text the dumps write after an occurrence's name: the address in capital hexadecimal
// digits without padding, so 0x1a2b becomes " (0x1A2B) ". A 64-bit address needs at most 16
// digits, 6 other characters and the final null, 23 in all, which fits in the 32.
std::string Addr(const void* p) {
  char text[32];
  std::snprintf(text, sizeof text, " (0x%" PRIxPTR ") ", reinterpret_cast<uintptr_t>(p));
  return text;
}

}  // namespace

// ---- Contents of the same dimension -----------------------------------------------------------

TEST_F(KyrSubdContentsTest, Link_ContentAlreadyHere_ChangesNothing) {
  Occurrence* container = Make("C");
  Occurrence* content = Make("c");
  container->LinkIsoDimContent(content, 0);
  // The second call finds the content already held by this container and returns without adding it
  // again; a duplicate entry would show as a count of 2.
  container->LinkIsoDimContent(content, 0);
  EXPECT_EQ(container->GetIsoDimContentsCount(), 1);
  EXPECT_EQ(content->IsContainedInSomeDimContents(), 1);
  EXPECT_EQ(content->GetContainer(), container);
  EXPECT_EQ(content->GetContainerDimension(), 0);
}

// A content has one container at a time. With 0 as second argument the link takes the content out
// of its former container itself, so the caller need not unlink first, and the held flag is still
// 1 afterwards.
TEST_F(KyrSubdContentsTest, Link_ContentHeldElsewhere_MovesIt) {
  Occurrence* first = Make("A");
  Occurrence* second = Make("B");
  Occurrence* content = Make("c");
  first->LinkIsoDimContent(content, 0);
  second->LinkIsoDimContent(content, 0);
  EXPECT_EQ(first->GetIsoDimContentsCount(), 0);
  EXPECT_EQ(second->GetIsoDimContentsCount(), 1);
  EXPECT_EQ((*second->GetIsoDimContents())[0], content);
  EXPECT_EQ(content->GetContainer(), second);
  EXPECT_EQ(content->IsContainedInSomeDimContents(), 1);
}

// The second argument 1 means link only: the content must already name this container with the
// right dimension difference and must not be held yet. Each case below breaks one of these
// conditions, or passes a content that no link accepts.
TEST_F(KyrSubdContentsTest, Link_RefusedCases_RaiseTheGenericError) {
  Occurrence* container = Make("C");
  Occurrence* other = Make("O");
  Occurrence* content = Make("c");
  EXPECT_EQ(CodeOf([&] { container->LinkIsoDimContent(nullptr, 0); }), kAbort);
  content->SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  EXPECT_EQ(CodeOf([&] { container->LinkIsoDimContent(content, 0); }), kAbort);
  // Set back to live, or the refusals below could come from the collected mark and not from the
  // condition each of them is about.
  content->SetCollectorMark(KyrSubdOccurence::kLiveMark);

  // Linking only a content that names another occurrence as its container.
  content->SetContainerAndDimension(other, 0);
  EXPECT_EQ(CodeOf([&] { container->LinkIsoDimContent(content, 1); }), kAbort);
  // Or that names this one with a dimension difference other than 0.
  content->SetContainerAndDimension(container, 1);
  EXPECT_EQ(CodeOf([&] { container->LinkIsoDimContent(content, 1); }), kAbort);
  // Or that is already held somewhere.
  content->SetContainerAndDimension(nullptr, -1);
  // A null container with dimension -1 is the unlinked state. From there the ordinary link puts
  // the content in the array of the other occurrence.
  other->LinkIsoDimContent(content, 0);
  EXPECT_EQ(CodeOf([&] { container->LinkIsoDimContent(content, 1); }), kAbort);
  // The refusal comes before anything is moved, so the content is still with its holder.
  EXPECT_EQ(other->GetIsoDimContentsCount(), 1);
}

// A content lies on a container when it names it without being in its array, and is contained when
// the array holds it. Link only turns the first state into the second, and unlinking with 1 turns
// it back; the container named by the content is the same throughout.
TEST_F(KyrSubdContentsTest, LyingOn_LinkOnlyAndUnlinkKeepingTheLink) {
  Occurrence* container = Make("C");
  Occurrence* content = Make("c");
  content->SetContainerAndDimension(container, 0);
  content->SetLyingOnState(KyrSubdBooleanTrue);

  container->LinkIsoDimContent(content, 1);
  EXPECT_EQ(content->IsLyingOn(), KyrSubdBooleanFalse);
  EXPECT_EQ(content->IsContainedInSomeDimContents(), 1);
  EXPECT_EQ(container->GetIsoDimContentsCount(), 1);

  // The answer 0 says that the content was taken out of the array. The argument 1 keeps the
  // container and dimension in the content, which goes back to lying on it.
  EXPECT_EQ(container->UnlinkIsoDimContent(content, 1), 0);
  EXPECT_EQ(content->IsLyingOn(), KyrSubdBooleanTrue);
  EXPECT_EQ(content->IsContainedInSomeDimContents(), 0);
  EXPECT_EQ(content->GetContainer(), container);
  EXPECT_EQ(container->GetIsoDimContentsCount(), 0);
}

// Here the content names the container but was never in its array. Unlinking with 0 has nothing to
// remove, which is what the answer -1 tells, yet it still resets the link to a null container and
// dimension -1.
TEST_F(KyrSubdContentsTest, Unlink_ALyingOnContent_AnswersMinusOneAndResetsTheLink) {
  Occurrence* container = Make("C");
  Occurrence* content = Make("c");
  content->SetContainerAndDimension(container, 0);
  content->SetLyingOnState(KyrSubdBooleanTrue);
  EXPECT_EQ(container->UnlinkIsoDimContent(content, 0), -1);
  EXPECT_EQ(content->GetContainer(), nullptr);
  EXPECT_EQ(content->GetContainerDimension(), -1);
}

TEST_F(KyrSubdContentsTest, Unlink_NeitherContainedNorLyingOn_RaisesTheGenericError) {
  Occurrence* container = Make("C");
  Occurrence* content = Make("c");
  // The content has neither the held flag nor the lying-on state, so there is no link to undo.
  // This is an error and not the answer -1.
  EXPECT_EQ(CodeOf([&] { container->UnlinkIsoDimContent(content, 0); }), kAbort);
  // A content that says it is held but is not in the array.
  content->SetContainedInSomeDimContents();
  EXPECT_EQ(CodeOf([&] { container->UnlinkIsoDimContent(content, 0); }), kAbort);
}

// The raw members edit the array and nothing else. They do not create it, so both are refused
// until a first link has done so, and they leave the content's held flag to the caller.
TEST_F(KyrSubdContentsTest, RawAddAndRemove_NeedTheArrayAndLeaveTheFlags) {
  Occurrence* container = Make("C");
  Occurrence* content = Make("c");
  Occurrence* stranger = Make("s");
  EXPECT_EQ(CodeOf([&] { container->AddIsoContents(content); }), kAbort);
  EXPECT_EQ(CodeOf([&] { container->RemoveIsoContents(content); }), kAbort);

  container->LinkIsoDimContent(content, 0);
  container->AddIsoContents(stranger);
  EXPECT_EQ(container->GetIsoDimContentsCount(), 2);
  // The count is 2 although the stranger does not know that it is held: keeping array and flag in
  // agreement is up to whoever uses the raw members.
  EXPECT_EQ(stranger->IsContainedInSomeDimContents(), 0);
  container->RemoveIsoContents(stranger);
  // The stranger is no longer in the array, and removing an absent entry is an error, not a silent
  // no-op.
  EXPECT_EQ(CodeOf([&] { container->RemoveIsoContents(stranger); }), kAbort);
  EXPECT_EQ(container->GetIsoDimContentsCount(), 1);
}

TEST_F(KyrSubdContentsTest, Compact_FreesOnlyAnEmptyArray) {
  Occurrence* container = Make("C");
  Occurrence* content = Make("c");
  // Without an array there is nothing to free, and the call is accepted.
  container->CompactIsoDimContents();
  container->LinkIsoDimContent(content, 0);
  container->CompactIsoDimContents();
  EXPECT_EQ(container->GetIsoDimContentsCount(), 1);
  container->UnlinkIsoDimContent(content, 0);
  // Set by hand so that the check after the compaction shows that freeing the array leaves the
  // container's other flags as they were.
  container->SetContainedInClassOccurences();
  container->CompactIsoDimContents();
  // After the compaction the array pointer is null, so code that reads the contents directly has
  // to test it first; the raw members would again be refused.
  EXPECT_EQ(container->GetIsoDimContents(), nullptr);
  EXPECT_EQ(container->IsContainedInClassOccurences(), 1);
  container->UnSetContainedInClassOccurences();
}

// The array itself changes owner and is not copied, hence the comparison of pointers. Each content
// is then told of its new container, while the old container is left without an array.
TEST_F(KyrSubdContentsTest, NewContainer_TakesTheWholeArray) {
  Occurrence* old = Make("old", 1);
  Occurrence* taker = Make("new", 1);
  Occurrence* a = Make("a", 1);
  Occurrence* b = Make("b", 1);
  old->LinkIsoDimContent(a, 0);
  old->LinkIsoDimContent(b, 0);
  // The old container's own held flag is set to show that giving away its contents does not change
  // whether it is itself a content of something.
  old->SetContainedInSomeDimContents();
  KyrSubdArrayOccurenceP* array = old->GetIsoDimContents();

  taker->NewContainerOfIsoDimContents(old);
  EXPECT_EQ(taker->GetIsoDimContents(), array);
  EXPECT_EQ(old->GetIsoDimContents(), nullptr);
  EXPECT_EQ(old->IsContainedInSomeDimContents(), 1);
  EXPECT_EQ(a->GetContainer(), taker);
  EXPECT_EQ(b->GetContainer(), taker);
  // The test occurrence records the dimension difference passed with each change of container: 0
  // for contents of the same dimension, where the lower-dimension variant passes 1.
  EXPECT_EQ(a->changeDimensions, std::vector<int>{0});

  // A container of nothing hands over nothing.
  Occurrence* empty = Make("empty", 1);
  Occurrence* other = Make("other", 1);
  other->NewContainerOfIsoDimContents(empty);
  EXPECT_EQ(other->GetIsoDimContents(), nullptr);
  old->UnSetContainedInSomeDimContents();
}

TEST_F(KyrSubdContentsTest, NewContainer_RefusedCases_RaiseTheGenericError) {
  Occurrence* holder = Make("holder", 1);
  Occurrence* held = Make("held", 1);
  Occurrence* old = Make("old", 1);
  Occurrence* face = Make("face", 2);
  holder->LinkIsoDimContent(held, 0);
  // The taker must have no array of its own, since the one it receives would replace it.
  EXPECT_EQ(CodeOf([&] { holder->NewContainerOfIsoDimContents(old); }), kAbort);
  // Contents of the same dimension can pass only between containers of equal dimension; here a
  // container of dimension 2 would take from one of dimension 1.
  EXPECT_EQ(CodeOf([&] { face->NewContainerOfIsoDimContents(old); }), kAbort);
  EXPECT_EQ(CodeOf([&] { old->NewContainerOfIsoDimContents(nullptr); }), kAbort);
  face->SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  EXPECT_EQ(CodeOf([&] { old->NewContainerOfIsoDimContents(face); }), kAbort);
  face->SetCollectorMark(KyrSubdOccurence::kLiveMark);
}

// ---- Moves between containers ---------------------------------------------------------------

TEST_F(KyrSubdContentsTest, LinkNewContainer_IntersectionVertexBetweenBoundingVertices) {
  Occurrence* oldVertex = Make("BV1");
  Occurrence* newVertex = Make("BV2");
  // The kinds of the content and of its containers select the road of the move. Between two
  // bounding vertices the intersection vertex is a content of the same dimension on both sides.
  oldVertex->SetKind(Kind::kBoundingVertex);
  newVertex->SetKind(Kind::kBoundingVertex);
  KyrVqCell* oldCell = NewCell(&KyrVqVertex::CreationOrx, 0);
  KyrVqCell* newCell = NewCell(&KyrVqVertex::CreationOrx, 0);
  oldVertex->SetClass(oldCell);
  newVertex->SetClass(newCell);
  // Both cells start as touched, so the checks can tell that the move clears the mark on the old
  // container's cell and leaves the one on the new container's cell.
  oldCell->SetTouched(true);
  newCell->SetTouched(true);
  Occurrence* iv = Make("IV");
  iv->SetKind(Kind::kIntersectionVertex);
  oldVertex->LinkIsoDimContent(iv, 0);

  KyrSubdOccurence::LinkNewContainer(iv, oldVertex, newVertex);
  EXPECT_EQ(oldVertex->GetIsoDimContentsCount(), 0);
  EXPECT_EQ(newVertex->GetIsoDimContentsCount(), 1);
  EXPECT_EQ(iv->GetContainer(), newVertex);
  EXPECT_EQ(iv->GetContainerDimension(), 0);
  EXPECT_FALSE(oldCell->IsTouched());
  EXPECT_TRUE(newCell->IsTouched());

  // Between two containers of the same class cell the cell keeps its touched mark.
  oldCell->SetTouched(true);
  // Now both containers have oldCell as class cell. Clearing the mark of the cell that is left
  // would also clear it for the cell that is reached, so the move must leave it alone.
  newVertex->SetClass(oldCell);
  KyrSubdOccurence::LinkNewContainer(iv, newVertex, oldVertex);
  EXPECT_TRUE(oldCell->IsTouched());
  EXPECT_EQ(oldVertex->GetIsoDimContentsCount(), 1);
}

TEST_F(KyrSubdContentsTest, LinkNewContainer_IntersectionVertexFromAnEdgeCurve) {
  Container* edgeCurve = Make<Container>("EC", 1);
  edgeCurve->SetKind(Kind::kEdgeCurve);
  edgeCurve->SetClass(NewCell(&KyrVqVertex::CreationOrx, 0));
  Occurrence* vertex = Make("BV");
  vertex->SetKind(Kind::kBoundingVertex);
  vertex->SetClass(NewCell(&KyrVqVertex::CreationOrx, 0));
  Occurrence* iv = Make("IV");
  iv->SetKind(Kind::kIntersectionVertex);
  // On an edge curve, of dimension 1, the intersection vertex is a content of the dimension below.
  // Moving it to a vertex thus changes both the array that holds it and the stored difference,
  // from 1 to 0.
  edgeCurve->LinkLowerDimContent(iv, 0);

  KyrSubdOccurence::LinkNewContainer(iv, edgeCurve, vertex);
  EXPECT_EQ(edgeCurve->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(vertex->GetIsoDimContentsCount(), 1);
  EXPECT_EQ(iv->GetContainer(), vertex);
  EXPECT_EQ(iv->GetContainerDimension(), 0);

  // The way back onto the edge curve needs an intersection vertex of the engine's own class,
  // whose container dimension is stored without checks before the edge curve takes it.
  EXPECT_EQ(CodeOf([&] { KyrSubdOccurence::LinkNewContainer(iv, vertex, edgeCurve); }), 0x2000du);
  // Made with new and not with Make, so TearDown does not know it; the test has to unlink and
  // delete it itself.
  auto* real = new KyrSubdIntersectionVertex;
  vertex->LinkIsoDimContent(real, 0);
  // The reverse move goes from the vertex's contents of the same dimension to the edge curve's
  // lower ones, and the stored difference becomes 1 again.
  KyrSubdOccurence::LinkNewContainer(real, vertex, edgeCurve);
  EXPECT_EQ(real->GetContainer(), edgeCurve);
  EXPECT_EQ(real->GetContainerDimension(), 1);
  EXPECT_EQ(real->IsContainedInSomeDimContents(), 1);
  EXPECT_EQ(edgeCurve->GetLowerDimContentsCount(), 1);
  EXPECT_EQ(real->IsLyingOn(), KyrSubdBooleanFalse);
  // Unlinked before it is deleted, or the edge curve's array would keep a pointer to freed memory.
  edgeCurve->UnlinkLowerDimContent(real, 0);
  delete real;
}

// A confused edge is a content of the same dimension of its edge. Held by the old edge, it ends up
// held by the new one, with its flag set and the lying-on state false. The class cells here are
// vertices, so the report state of a model edge does not come into play.
TEST_F(KyrSubdContentsTest, LinkNewContainer_ConfusedEdgeStaysLinkedOnly) {
  Occurrence* oldEdge = Make("EC1", 1);
  Occurrence* newEdge = Make("EC2", 1);
  oldEdge->SetClass(NewCell(&KyrVqVertex::CreationOrx, 0));
  newEdge->SetClass(NewCell(&KyrVqVertex::CreationOrx, 0));
  Occurrence* confused = Make("CE", 1);
  confused->SetKind(Kind::kConfusedEdge);
  oldEdge->LinkIsoDimContent(confused, 0);

  KyrSubdOccurence::LinkNewContainer(confused, oldEdge, newEdge);
  EXPECT_EQ(oldEdge->GetIsoDimContentsCount(), 0);
  EXPECT_EQ(newEdge->GetIsoDimContentsCount(), 1);
  EXPECT_EQ(confused->GetContainer(), newEdge);
  EXPECT_EQ(confused->IsLyingOn(), KyrSubdBooleanFalse);
  EXPECT_EQ(confused->IsContainedInSomeDimContents(), 1);
}

TEST_F(KyrSubdContentsTest, LinkNewContainer_FromAModelEdge_SetsItsReportState) {
  Occurrence* oldEdge = Make("E1", 1);
  Occurrence* newEdge = Make("E2", 1);
  oldEdge->SetClass(NewCell(&KyrVqEdge::CreationOrx, 1));
  newEdge->SetClass(NewCell(&KyrVqEdge::CreationOrx, 1));
  Occurrence* confused = Make("CE", 1);
  confused->SetKind(Kind::kConfusedEdge);
  oldEdge->LinkIsoDimContent(confused, 0);
  auto* oldModel = oldEdge->GetClass()->CastToEdge();
  auto* newModel = newEdge->GetClass()->CastToEdge();
  // Both edges start with the report done, so a change on either side would show. The move resets
  // the old edge to FALSE, stored as -1, and leaves the new edge at 1.
  oldModel->SetReportDone(1);
  newModel->SetReportDone(1);
  oldModel->SetTouched(true);
  KyrSubdOccurence::LinkNewContainer(confused, oldEdge, newEdge);
  EXPECT_EQ(oldModel->GetReportDone(), -1);  // FALSE
  EXPECT_FALSE(oldModel->IsTouched());
  EXPECT_EQ(newModel->GetReportDone(), 1);
  EXPECT_EQ(confused->GetContainer(), newEdge);
}

// The first refusals concern the arguments: the same container twice, a null old container, and a
// content whose kind has no road between containers.
TEST_F(KyrSubdContentsTest, LinkNewContainer_RefusedCases_RaiseTheGenericError) {
  Occurrence* a = Make("A");
  Occurrence* b = Make("B");
  Occurrence* plain = Make("P");
  Occurrence* iv = Make("IV");
  iv->SetKind(Kind::kIntersectionVertex);
  EXPECT_EQ(CodeOf([&] { KyrSubdOccurence::LinkNewContainer(iv, a, a); }), kAbort);
  EXPECT_EQ(CodeOf([&] { KyrSubdOccurence::LinkNewContainer(iv, nullptr, a); }), kAbort);
  EXPECT_EQ(CodeOf([&] { KyrSubdOccurence::LinkNewContainer(plain, a, b); }), kAbort);
  // An intersection vertex held by something that is neither an edge curve nor a bounding vertex.
  EXPECT_EQ(CodeOf([&] { KyrSubdOccurence::LinkNewContainer(iv, a, b); }), kAbort);

  // The move is done before the class cells are checked, and is not undone.
  a->SetKind(Kind::kBoundingVertex);
  b->SetKind(Kind::kBoundingVertex);
  // Neither container has been given a class cell. The link itself works, and the call then fails
  // on the missing cells.
  a->LinkIsoDimContent(iv, 0);
  EXPECT_EQ(CodeOf([&] { KyrSubdOccurence::LinkNewContainer(iv, a, b); }), kAbort);
  // Whoever catches this error must reckon with a content that already sits in the new container.
  EXPECT_EQ(b->GetIsoDimContentsCount(), 1);
}

// ---- Searches -----------------------------------------------------------------------------------

TEST_F(KyrSubdContentsTest, ClassInLowerDimContents_SearchesContentsThenBoundaries) {
  // The search compares class cells and its answer tells where the match was: 0 among the edge's
  // own lower contents, 1 among the contents of one of its boundaries, -1 nowhere. The matching
  // occurrence goes into the optional second argument.
  KyrVqCell* v1 = NewCell(&KyrVqVertex::CreationOrx, 0);
  KyrVqCell* v2 = NewCell(&KyrVqVertex::CreationOrx, 0);
  KyrVqCell* v3 = NewCell(&KyrVqVertex::CreationOrx, 0);
  Container* edge = Make<Container>("E", 1);
  Occurrence* lower = Make("v1");
  lower->SetClass(v1);
  edge->LinkLowerDimContent(lower, 0);

  // A boundary vertex with two contents of the same dimension.
  Occurrence* boundary = Make("BV");
  Occurrence* first = Make("iv0");
  Occurrence* second = Make("iv1");
  // The first content of the boundary carries v3 and the second v2, so finding v2 requires going
  // past a content that does not match.
  first->SetClass(v3);
  second->SetClass(v2);
  boundary->LinkIsoDimContent(first, 0);
  boundary->LinkIsoDimContent(second, 0);
  edge->AddBoundary(boundary);

  KyrSubdOccurence* found = nullptr;
  EXPECT_EQ(edge->GetClassInLowerDimContents(v1, &found), 0);
  EXPECT_EQ(found, lower);
  EXPECT_EQ(edge->GetClassInLowerDimContents(v2, &found), 1);
  EXPECT_EQ(found, second);
  EXPECT_EQ(edge->GetClassInLowerDimContents(v2), 1);
  // Cleared because the search before left its result here; otherwise the null check after the
  // failed search would prove nothing.
  found = nullptr;
  EXPECT_EQ(edge->GetClassInLowerDimContents(NewCell(&KyrVqVertex::CreationOrx, 0), &found), -1);
  EXPECT_EQ(found, nullptr);

  edge->AddBoundary(nullptr);
  EXPECT_EQ(CodeOf([&] { edge->GetClassInLowerDimContents(nullptr); }), kAbort);
}

TEST_F(KyrSubdContentsTest, SortLocatedDomains_NeedsAClassCell) {
  Occurrence* o = Make();
  alignas(8) char bytes[8] = {};
  auto& lists = *reinterpret_cast<KyrVqLocatedDomains*>(bytes);  // never used without class
  EXPECT_EQ(CodeOf([&] { o->SortLocatedDomains(lists, lists); }), kAbort);
}

TEST_F(KyrSubdContentsTest, GetOccurence_FirstOccurrenceOrEngineCell) {
  // The answer depends on the kind of cell: for an edge or a vertex the first entry of its list of
  // occurrences, for a face or a volume its single engine cell, and null for a null cell.
  EXPECT_EQ(GetOccurence(nullptr), nullptr);
  // A vertex or an edge without occurrences has none.
  EXPECT_EQ(GetOccurence(NewCell(&KyrVqEdge::CreationOrx, 1)), nullptr);
  EXPECT_EQ(GetOccurence(NewCell(&KyrVqVertex::CreationOrx, 0)), nullptr);

  // Cells from NewCell have no occurrences; the solid built here brings the engine cells that the
  // remaining checks compare with.
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  // An empty list must stop the test here, since the next line reads entry 0.
  ASSERT_GT(edge->GetOccurences().GetCount(), 0);
  EXPECT_EQ(GetOccurence(edge), static_cast<KyrSubdOccurence*>(edge->GetOccurences()[0]));
  KyrVqVertex* vertex = brep.Vertex(KyrMathPoint(0, 0, 0));
  ASSERT_GT(vertex->GetSubdVertices().GetCount(), 0);
  EXPECT_EQ(GetOccurence(vertex), static_cast<KyrSubdOccurence*>(vertex->GetSubdVertices()[0]));
  EXPECT_EQ(GetOccurence(cube.faces[0]), cube.faces[0]->GetSubdFace());
  EXPECT_EQ(GetOccurence(cube.volumes[0]), cube.volumes[0]->GetSubdVolume());
}

// The engine face sorts the domains of its face: the outer loop is answered, an inner loop goes
// to the first list, a vertex in face (located 2) to the second.
TEST_F(KyrSubdContentsTest, SortLocatedDomains_OuterAnsweredInnerAndFullListed) {
  KyrTestBrep brep(factory_);
  KyrVqFace* holed = brep.MakeFaceWithHole();
  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(holed);
  // Both loops are indexed below, so any other number has to end the test.
  ASSERT_EQ(loops.size(), 2u);
  KyrVqLocatedDomains inner;
  KyrVqLocatedDomains full;
  KyrVqDomain* outer = holed->GetSubdFace()->SortLocatedDomains(inner, full);
  // The order of the loops in the face is not assumed: the outer one is recognised by its location
  // 1, and the other must then be the hole.
  EXPECT_EQ(outer, loops[0]->GetLocation() == 1 ? loops[0] : loops[1]);
  ASSERT_EQ(inner.Size(), 1);
  KyrVqDomain* hole = nullptr;
  short location = 0;
  inner.Access(0, hole, location);
  EXPECT_EQ(hole, outer == loops[0] ? loops[1] : loops[0]);
  // Each entry of the lists keeps the location with the domain: -1 for an inner loop here, 2 for
  // the vertex in face below.
  EXPECT_EQ(location, -1);
  EXPECT_EQ(full.Size(), 0);

  const KyrTestBrep::FaceWithVertex made = brep.MakeVertexInFace();
  KyrVqLocatedDomains none;
  KyrVqLocatedDomains vertices;
  // This face has an outer loop and a vertex but no hole, so the first list stays empty and the
  // vertex's domain lands in the second.
  EXPECT_NE(made.face->GetSubdFace()->SortLocatedDomains(none, vertices), nullptr);
  EXPECT_EQ(none.Size(), 0);
  ASSERT_EQ(vertices.Size(), 1);
  KyrVqDomain* domain = nullptr;
  vertices.Access(0, domain, location);
  EXPECT_EQ(domain, made.domain);
  EXPECT_EQ(location, 2);
}

// The dumps of the occurrences of a cube name what their model cells hold: the vertex's point,
// the edge's curve, the face's loop with one line per edge.
TEST_F(KyrSubdContentsTest, Dumps_OfCubeOccurrences_ShowTheirModelCells) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  // The redirection acts on the shared output object, not on this test alone, so it is switched
  // off again at the end.
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput& out = KyrOrxOutput::GetOut();

  KyrVqVertex* vertex = brep.Vertex(KyrMathPoint(1, 0, 1));
  // The text accumulates over dumps. It is cleared before each one, or a search could match what
  // an earlier dump wrote.
  out.ClearText();
  vertex->GetSubdVertices()[0]->PrintForDebug();
  const std::string printed = out.GetText();
  EXPECT_NE(printed.find("\nVertex coordinates: ("), std::string::npos) << printed;

  // The full dump of a vertex occurrence ends with its model vertex's own dump.
  ForgetOwedMembersMet();
  out.ClearText();
  vertex->GetSubdVertices()[0]->SubdDumpDebug(KyrSubdBooleanFalse);
  const std::string vertexDump = out.GetText();
  const std::size_t vertexHeader =
      vertexDump.find("\n  Dump VqVertex[" + std::to_string(vertex->GetTag()) + "]\n");
  ASSERT_NE(vertexHeader, std::string::npos) << vertexDump;
  // The header of the model dump shows the cell's tag, while its summary line shows the persistent
  // tag; the two are read separately and need not be equal.
  const std::string vertexSummary =
      "VqVertex[" + std::to_string(vertex->GetPersistentTag()) + "] => ";
  // Starting just after the header makes the order part of the check: a summary printed before it
  // would not count.
  EXPECT_NE(vertexDump.find(vertexSummary, vertexHeader + 1), std::string::npos) << vertexDump;
  EXPECT_EQ(vertexDump.find("Dump VqVertex KO"), std::string::npos) << vertexDump;

  // The engine edge's lines come first, then the model edge's own dump: one line per edge curve
  // (a plain edge curve shows no intersection edge), then its gap rule, which needs the engine
  // factory this test does not set: the guard writes one line and the engine edge's dump goes
  // on.
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  out.ClearText();
  edge->GetOccurences()[0]->SubdDumpDebug(KyrSubdBooleanFalse);
  EXPECT_TRUE(NoOwedMemberMet());
  const std::string edgeDump = out.GetText();
  // The engine edge's line names the curve by its class and tag. Its position is compared with the
  // model header below to show that the engine part is written first.
  const std::string on = " ( on " + std::string(edge->GetCurve()->IsA()) + " [" +
                         std::to_string(edge->GetCurve()->GetTag()) + "] (";
  const std::size_t onAt = edgeDump.find(on);
  EXPECT_NE(onAt, std::string::npos) << edgeDump;
  const std::size_t edgeHeader =
      edgeDump.find("\n  Dump VqEdge[" + std::to_string(edge->GetTag()) + "]\n");
  ASSERT_NE(edgeHeader, std::string::npos) << edgeDump;
  EXPECT_LT(onAt, edgeHeader);
  // An edge of a closed cube borders two faces and so has two edge curves. The second search
  // starts one character after the first match, so the same line cannot be found twice.
  const std::size_t firstCurve = edgeDump.find("- EC()[+]@ Face[", edgeHeader);
  ASSERT_NE(firstCurve, std::string::npos) << edgeDump;
  const std::size_t secondCurve = edgeDump.find("- EC()[", firstCurve + 1);
  ASSERT_NE(secondCurve, std::string::npos) << edgeDump;
  EXPECT_EQ(edgeDump.find("Inter(", edgeHeader), std::string::npos) << edgeDump;
  // Searched from the second curve on: the guard's line must come after both curve lines, which
  // shows that these were written before the gap rule failed.
  EXPECT_NE(edgeDump.find("\n  **** Dump VqEdge KO ****\n\n", secondCurve), std::string::npos)
      << edgeDump;
  EXPECT_NE(edgeDump.find("  _EdgeDomain           :  ", edgeHeader), std::string::npos)
      << edgeDump;

  KyrVqFace* face = cube.faces[0];
  // A face of the cube has a single loop, so the first is the one the dump lists.
  KyrVqLoop* loop = KyrTestBrep::Loops(face).front();
  out.ClearText();
  face->GetSubdFace()->SubdDumpDebug(KyrSubdBooleanFalse);
  const std::string faceDump = out.GetText();
  const std::string header = "  _FaceDomains          :  \n                           Loop[" +
                             std::to_string(loop->GetTag()) + "] : 4 aretes : \n";
  const std::size_t at = faceDump.find(header);
  ASSERT_NE(at, std::string::npos) << faceDump;
  std::size_t lines = 0;
  // Counts the lines that begin with 30 spaces, one per edge of the loop, moving each time to just
  // after the next line end. The first line with a smaller indent stops the count, so the four
  // edges of a square face give 4. At the very end of the text the comparison sees an empty rest
  // and stops as well.
  for (std::size_t p = at + header.size(); faceDump.compare(p, 30, std::string(30, ' ')) == 0;
       p = faceDump.find('\n', p) + 1)
    ++lines;
  EXPECT_EQ(lines, 4u) << faceDump;
  KyrOrxOutput::RedirectStandardToStrings(false);
}

TEST_F(KyrSubdContentsTest, AllContainerFaces_RootFindsNone) {
  Occurrence* o = Make();
  KyrOrxHashTable faces;
  // The root's version adds nothing to the table; an occurrence with no container faces to offer
  // leaves it as it was passed in.
  o->GetAllContainerFaces(0, faces, 0);
  EXPECT_EQ(faces.Size(), 0);
}

namespace {
// A bounding face with nothing but its two shells set, either of which may be null. Being a
// derived class, it can write these members directly.
class ShellFace : public BareOf<KyrSubdBoundingFace> {
 public:
  ShellFace(KyrVqShell* left, KyrVqShell* right) {
    _LeftShell = left;
    _RightShell = right;
  }
};
}  // namespace

TEST_F(KyrSubdContentsTest, ContainsFaceLyingOnShell_LooksAtBothShellsOfEveryFace) {
  KyrVqShell* s1 = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  KyrVqShell* s2 = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  KyrVqShell* s3 = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  // One face has the shell on its left, one on its right and one has two shells, so a search that
  // looked at a single side would miss some of them.
  ShellFace f1(s1, nullptr), f2(nullptr, s1), f3(s1, s2);
  KyrSubdArrayBoundingFaceP inner1, inner2;
  inner1.Add(&f1);
  inner2.Add(&f2);
  inner2.Add(&f3);
  KyrSubdArrayArrayBoundingFaceP faces;
  // With no inner arrays the answer is false, not an error.
  EXPECT_FALSE(faces.ContainsFaceLyingOnShell(s1));
  faces.Add(&inner1);
  faces.Add(&inner2);
  EXPECT_TRUE(faces.ContainsFaceLyingOnShell(s1));
  EXPECT_TRUE(faces.ContainsFaceLyingOnShell(s2));  // second shell of the last face
  // A shell that is absent forces the search through every face, and the null shells of f1 and f2
  // on the way are no obstacle.
  EXPECT_FALSE(faces.ContainsFaceLyingOnShell(s3));

  inner2.Add(nullptr);
  // A null shell is accepted but a null face is not. Looking for s3, which no face has, takes the
  // search as far as the null entry.
  EXPECT_EQ(CodeOf([&] { faces.ContainsFaceLyingOnShell(s3); }), kAbort);
  faces.Add(nullptr);
  EXPECT_TRUE(faces.ContainsFaceLyingOnShell(s1));  // found before the null inner array
  // With the second array gone, s2 is in none of the faces left. The search passes f1 without a
  // match and meets the null array, whereas a search for s1 would end before it.
  faces[1] = nullptr;
  EXPECT_EQ(CodeOf([&] { faces.ContainsFaceLyingOnShell(s2); }), kAbort);
}

// ---- Contents of the dimension below
// -------------------------------------------------------------

TEST_F(KyrSubdContentsTest, LowerLink_AlreadyHereOrElsewhere) {
  Container* first = Make<Container>("E1", 1);
  Container* second = Make<Container>("E2", 1);
  Occurrence* vertex = Make("v");
  first->LinkLowerDimContent(vertex, 0);
  first->LinkLowerDimContent(vertex, 0);
  EXPECT_EQ(first->GetLowerDimContentsCount(), 1);
  // The vertex is one dimension below its container, and this difference is what it stores; for
  // contents of the same dimension it is 0.
  EXPECT_EQ(vertex->GetContainerDimension(), 1);

  second->LinkLowerDimContent(vertex, 0);
  EXPECT_EQ(first->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(second->GetLowerDimContentsCount(), 1);
  EXPECT_EQ(vertex->GetContainer(), second);
  // Link only is refused here because the vertex is held by the second edge and names that one as
  // its container.
  EXPECT_EQ(CodeOf([&] { first->LinkLowerDimContent(vertex, 1); }), kAbort);
}

TEST_F(KyrSubdContentsTest, LowerLink_LyingOnContent) {
  Container* edge = Make<Container>("E", 1);
  Occurrence* vertex = Make("v");
  vertex->SetContainerAndDimension(edge, 0);
  // Link only checks the stored difference: 0 is refused for a lower content, just as 1 is refused
  // for one of the same dimension.
  EXPECT_EQ(CodeOf([&] { edge->LinkLowerDimContent(vertex, 1); }), kAbort);
  vertex->SetContainerAndDimension(edge, 1);
  vertex->SetLyingOnState(KyrSubdBooleanTrue);
  edge->LinkLowerDimContent(vertex, 1);
  EXPECT_EQ(vertex->IsLyingOn(), KyrSubdBooleanFalse);
  EXPECT_EQ(edge->UnlinkLowerDimContent(vertex, 1), 0);
  EXPECT_EQ(vertex->IsLyingOn(), KyrSubdBooleanTrue);
  EXPECT_EQ(vertex->GetContainer(), edge);
}

TEST_F(KyrSubdContentsTest, LowerUnlink_NotInTheArray_OnlyForALyingOnContent) {
  Container* edge = Make<Container>("E", 1);
  Occurrence* vertex = Make("v");
  vertex->SetContainerAndDimension(edge, 1);
  // The vertex names the edge with the right difference but is neither in the array nor marked as
  // lying on it, so there is nothing to undo.
  EXPECT_EQ(CodeOf([&] { edge->UnlinkLowerDimContent(vertex, 0); }), kAbort);
  // Written again so that the next case starts from the same link, whatever the refused call has
  // left.
  vertex->SetContainerAndDimension(edge, 1);
  // The unset state is handled as lying on: the answer is -1 and the link is reset, not an error.
  vertex->SetLyingOnState(KyrSubdBooleanUnset);
  EXPECT_EQ(edge->UnlinkLowerDimContent(vertex, 0), -1);
  EXPECT_EQ(vertex->GetContainer(), nullptr);
  EXPECT_EQ(vertex->GetContainerDimension(), -1);
}

TEST_F(KyrSubdContentsTest, LowerArray_CompactSwapSortAndRawMembers) {
  Container* edge = Make<Container>("E", 1);
  Occurrence* v0 = Make("v0");
  Occurrence* v1 = Make("v1");
  Occurrence* v2 = Make("v2");
  EXPECT_EQ(CodeOf([&] { edge->AddLowerContents(v0); }), kAbort);
  // The swap needs exactly two contents. It is refused here without an array, and below with one
  // content and with three.
  EXPECT_EQ(CodeOf([&] { edge->SwapTwoOfLowerDimContents(); }), kAbort);
  edge->LinkLowerDimContent(v0, 0);
  EXPECT_EQ(CodeOf([&] { edge->SwapTwoOfLowerDimContents(); }), kAbort);
  edge->LinkLowerDimContent(v1, 0);
  edge->SwapTwoOfLowerDimContents();
  EXPECT_EQ((*edge->GetLowerDimContents())[0], v1);
  EXPECT_EQ((*edge->GetLowerDimContents())[1], v0);
  edge->LinkLowerDimContent(v2, 0);
  EXPECT_EQ(CodeOf([&] { edge->SwapTwoOfLowerDimContents(); }), kAbort);

  // Sorted by address, high to low.
  edge->SortLowerDimContents([](const void* a, const void* b) {
    const auto x = *static_cast<KyrSubdOccurence* const*>(a);
    const auto y = *static_cast<KyrSubdOccurence* const*>(b);
    return x < y ? 1 : (x > y ? -1 : 0);
  });
  const KyrSubdArrayOccurenceP& sorted = *edge->GetLowerDimContents();
  EXPECT_GT(sorted[0], sorted[1]);
  EXPECT_GT(sorted[1], sorted[2]);

  // Contents are still held, so the array must survive; it is freed further down, once the last
  // vertex is unlinked.
  edge->CompactLowerDimContents();
  EXPECT_EQ(edge->GetLowerDimContentsCount(), 3);
  Occurrence* raw = Make("raw");
  edge->AddLowerContents(raw);
  EXPECT_EQ(raw->IsContainedInSomeDimContents(), 0);
  edge->RemoveLowerContents(raw);
  EXPECT_EQ(CodeOf([&] { edge->RemoveLowerContents(raw); }), kAbort);
  for (Occurrence* v : {v0, v1, v2}) edge->UnlinkLowerDimContent(v, 0);
  edge->CompactLowerDimContents();
  EXPECT_EQ(edge->GetLowerDimContents(), nullptr);
  EXPECT_EQ(edge->GetLowerDimContentsCount(), 0);
}

TEST_F(KyrSubdContentsTest, LowerNewContainer_TakesTheArrayWithDimensionOne) {
  Container* old = Make<Container>("old", 1);
  Container* taker = Make<Container>("new", 1);
  Occurrence* v = Make("v");
  old->LinkLowerDimContent(v, 0);
  KyrSubdArrayOccurenceP* array = old->GetLowerDimContents();
  taker->NewContainerOfLowerDimContents(old);
  EXPECT_EQ(taker->GetLowerDimContents(), array);
  EXPECT_EQ(old->GetLowerDimContents(), nullptr);
  EXPECT_EQ(v->GetContainer(), taker);
  // The contents are told of the new container with the difference 1, not the 0 of the variant for
  // the same dimension.
  EXPECT_EQ(v->changeDimensions, std::vector<int>{1});

  Container* face = Make<Container>("face", 2);
  // The taker still has the array it has just received, and that is enough for a refusal even
  // though the old container has nothing left to give.
  EXPECT_EQ(CodeOf([&] { taker->NewContainerOfLowerDimContents(old); }), kAbort);
  EXPECT_EQ(CodeOf([&] { old->NewContainerOfLowerDimContents(face); }), kAbort);
  EXPECT_EQ(CodeOf([&] { old->NewContainerOfLowerDimContents(nullptr); }), kAbort);
}

TEST_F(KyrSubdContentsTest, LowerIsolate_DisposesOfTheContents) {
  Container* edge = Make<Container>("E", 1);
  Occurrence* v0 = Make("v0");
  Occurrence* v1 = Make("v1");
  edge->LinkLowerDimContent(v0, 0);
  edge->LinkLowerDimContent(v1, 0);
  // Isolating a container does not merely unlink its lower contents but deletes them, in the order
  // of the array. The pointers v0 and v1 may afterwards be compared but not followed, and TearDown
  // skips them thanks to the log.
  edge->Isolate();
  EXPECT_EQ(TheLog().deleted, (std::vector<const void*>{v0, v1}));
  EXPECT_EQ(edge->GetLowerDimContentsCount(), 0);
}

TEST_F(KyrSubdContentsTest, Container_OrientationAgainstClassMustBeOverridden) {
  Container* edge = Make<Container>("E", 1);
  EXPECT_EQ(CodeOf([&] { edge->GetOriVsClass(); }), 0x20001u);
}

TEST_F(KyrSubdContentsTest, ContainerDump_ListsLowerContentsSevenALine) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  Container* edge = Make<Container>("E", 1);
  // The argument true asks for the short form, the name and address alone; false gives the full
  // dump with the contents.
  edge->SubdDumpDebug(KyrSubdBooleanTrue);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "E" + Addr(edge));

  KyrOrxOutput::GetOut().ClearText();
  edge->SubdDumpDebug(KyrSubdBooleanFalse);
  std::string text = KyrOrxOutput::GetOut().GetText();
  EXPECT_NE(text.find("  _IsoDimContents       :  AUCUNE\n  _LowerDimContents     :  AUCUNE\n"),
            std::string::npos);

  std::vector<Occurrence*> vertices;
  // Eight contents are one more than fits on a line, so the expected text has one break and a
  // second line with a single entry.
  for (int i = 0; i < 8; ++i) {
    vertices.push_back(Make(("v" + std::to_string(i)).c_str()));
    edge->LinkLowerDimContent(vertices.back(), 0);
  }
  KyrOrxOutput::GetOut().ClearText();
  edge->SubdDumpDebug(KyrSubdBooleanFalse);
  std::string expected = "  _LowerDimContents     :  ";
  for (int i = 0; i < 8; ++i) {
    expected += "v" + std::to_string(i) + Addr(vertices[i]) + " ; ";
    // The break follows the seventh entry, at index 6. The 27 spaces are the width of the label
    // that starts the list, so the second line is aligned with the first entry.
    if (i == 6) expected += "\n" + std::string(27, ' ');
  }
  expected += "\n";
  text = KyrOrxOutput::GetOut().GetText();
  // The sizes are unsigned: were the dump shorter than the expected text, the subtraction below
  // would wrap around and substr would throw.
  ASSERT_GE(text.size(), expected.size());
  // The tail of the dump is compared, since the lower contents are the last thing the container
  // writes.
  EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
  KyrOrxOutput::RedirectStandardToStrings(false);
  for (Occurrence* v : vertices) edge->UnlinkLowerDimContent(v, 0);
}
