// Occurrences of edges and vertices in the subdivision engine: linking an engine edge or vertex
// to its cell, moving it between cells, removing it with and without its class, the status that
// tells the engine a cell lost its last occurrence, the hidden-occurrence flag; and the infinite
// geometry answer of a cell.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxPool.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrVq_FREEZE.h"

namespace {
using KyrTestModel::CodeOf;

/// The code of the engine's internal error raised by `f`, 0 when none.
unsigned EngineCodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const KyrSubdInternalError& e) {
    return e.GetId();
  }
  return 0;
}

class KyrVqCellOccurrenceTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  void TearDown() override {
    for (KyrSubdOccurence* occurrence : occurrences_) {
      if (KyrVqCell* cell = occurrence->GetClass()) cell->RemoveUpwardLink(occurrence);
      if (auto* edge = dynamic_cast<KyrSubdEdge*>(occurrence)) edge->SetClass(nullptr);
      if (auto* vertex = dynamic_cast<KyrSubdVertex*>(occurrence)) vertex->SetClass(nullptr);
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  }

  KyrVqEdge* NewEdge() {
    return KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  }
  KyrVqVertex* NewVertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  template <class T>
  T* Keep(T* occurrence) {
    occurrences_.push_back(occurrence);
    return occurrence;
  }

  KyrGeoFactory factory_;
  std::vector<KyrSubdOccurence*> occurrences_;
};

TEST_F(KyrVqCellOccurrenceTest, EdgeLink_ListedOnceMovedBetweenEdgesAndRemovedWithItsClass) {
  KyrVqEdge* edge = NewEdge();
  KyrVqEdge* other = NewEdge();
  KyrSubdEdge* subd = Keep(new KyrSubdEdge());
  edge->LinkOccurence(subd);
  edge->LinkOccurence(subd);
  EXPECT_EQ(subd->GetVqEdge(), edge);
  EXPECT_EQ(edge->GetOccurences().GetCount(), 1);
  EXPECT_TRUE(subd->IsContainedInClassOccurences());

  other->LinkOccurence(subd);
  EXPECT_EQ(subd->GetVqEdge(), other);
  EXPECT_EQ(edge->GetOccurences().GetCount(), 0);
  EXPECT_EQ(other->GetOccurences().GetCount(), 1);

  EXPECT_EQ(CodeOf([&] { edge->RemoveOccurence(subd, 0); }), 0x20009);
  EXPECT_EQ(other->RemoveOccurence(subd, 1), KyrSubdStatusReplaced);
  EXPECT_EQ(subd->GetVqEdge(), nullptr);
  EXPECT_FALSE(subd->IsContainedInClassOccurences());
  EXPECT_EQ(other->GetOccurences().GetCount(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqCellOccurrenceTest, EdgeRemove_LastOfAFrozenEdgeKeepsAndMissingFailsOnlyUnderCheck) {
  KyrVqEdge* edge = NewEdge();
  KyrSubdEdge* first = Keep(new KyrSubdEdge());
  KyrSubdEdge* second = Keep(new KyrSubdEdge());
  edge->LinkOccurence(first);
  edge->LinkOccurence(second);
  EXPECT_EQ(edge->RemoveOccurence(first, 1), KyrSubdStatusKept);

  edge->RemoveUpwardLink(second);
  EXPECT_EQ(second->GetVqEdge(), edge);
  EXPECT_FALSE(second->IsContainedInClassOccurences());
  EXPECT_EQ(EngineCodeOf([&] { edge->RemoveOccurence(second, 1); }), 0x2000du);
  EXPECT_EQ(second->GetVqEdge(), nullptr);

  edge->LinkOccurence(second);
  edge->RemoveUpwardLink(second);
  EXPECT_EQ(edge->RemoveOccurence(second, 0), KyrSubdStatusReplaced);

  edge->LinkOccurence(second);
  edge->SetStateBits(KyrOrxObject::kFrozen1);
  EXPECT_EQ(edge->RemoveOccurence(second, 1), KyrSubdStatusKept);
  edge->ClearStateBits(KyrOrxObject::kFrozen1);
}

// An edge that a wire chains has not lost its last use when the last entry of its occurrence list
// goes: the engine must not take it out of its factory. While the wire's body is active the
// wire's use stands in the list; once the body has left its upward-links context the use is off
// the list but the wire still chains the edge (an edge taken out then was met by the wire's
// clearing at the factory's close, and the factory threw). Once the wire lets the edge go, the
// removal of its last occurrence says so again.
TEST_F(KyrVqCellOccurrenceTest, EdgeRemove_LastListedOccurrenceOfAnEdgeAWireChainsKeepsIt) {
  struct Row {
    const char* what;
    bool active;
    int listed;  // the entries of the edge's list besides the engine edge
  } rows[] = {
      {"a wire of an active body", true, 1},
      {"a wire of a body out of its context", false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrGeoFactory factory;
    {
      KyrTestBrep brep(factory);
      KyrVqWire* wire = brep.Body()->CreateWireInContainer();
      KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
      wire->AddCellImpl(edge, 1);
      wire->AddCellImpl(brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)), 1);
      brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
      brep.Body()->EnsureInverseCache(brep.Body(), "EdgeRemove", 0, nullptr);
      // The vertex the two edges share moves into another body's context, and takes the wire
      // and its body out of theirs.
      KyrTestBrep other(factory);
      other.Body()->EnsureInverseCache(other.Body(), "EdgeRemove", 0, nullptr);
      if (!row.active)
        brep.Vertex(KyrMathPoint(1, 0, 0))
            ->EnsureInverseCache(other.Body(), "EdgeRemove", 0, nullptr);
      ASSERT_EQ(edge->IsActive(), row.active);
      EXPECT_EQ(edge->GetOccurences().GetCount(), row.listed);

      auto* subd = new KyrSubdEdge();
      edge->LinkOccurence(subd);
      EXPECT_EQ(edge->RemoveOccurence(subd, 1), KyrSubdStatusKept);
      KyrSubdOccurence* occurrence = subd;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      EXPECT_EQ(edge->GetContainer(), &factory);
      EXPECT_EQ(wire->GetCellImpl(1), edge);

      // The wire lets the edge go: the removal of its last occurrence tells it again.
      edge->AddRef();
      wire->RemoveCellImpl(edge, 0);
      auto* last = new KyrSubdEdge();
      edge->LinkOccurence(last);
      EXPECT_EQ(edge->RemoveOccurence(last, 1), KyrSubdStatusReplaced);
      occurrence = last;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      edge->Release();
    }
    SetFactory(nullptr);
  }
}

// An edge that has left its factory lives on through the reference of its last occurrence; its
// removal answers that the edge lost its last occurrence and frees the edge only once the edge's
// own bookkeeping is done (reading the edge after the occurrence let go of it was a use of freed
// memory, shown under a memory checker).
TEST_F(KyrVqCellOccurrenceTest, EdgeRemove_OfAnEdgeHeldOnlyByItsOccurrenceFreesItAfterwards) {
  KyrVqEdge* edge = NewEdge();
  KyrSubdEdge* subd = Keep(new KyrSubdEdge());
  edge->LinkOccurence(subd);
  edge->RemoveUpwardLink(subd);
  const long live = KyrOrxPoolStats::Live("KyrVqEdge");
  KyrOrxContainer* container = edge->GetContainer();
  ASSERT_NE(container, nullptr);
  ASSERT_TRUE(container->Remove(edge));
  ASSERT_EQ(KyrOrxPoolStats::Live("KyrVqEdge"), live);
  EXPECT_EQ(edge->RemoveOccurence(subd, 0), KyrSubdStatusReplaced);
  EXPECT_EQ(subd->GetVqEdge(), nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrVqEdge"), live - 1);
}

// The support an engine face attached to its model face leaves with the engine face: a face not
// cleared afterwards (one taken out of its factory during an operation) held its surface for ever.
TEST_F(KyrVqCellOccurrenceTest, FaceRemove_LetsGoOfTheSupportItsEngineFaceAttached) {
  auto* face = new KyrVqFace(&factory_);
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  const unsigned long before = plane->GetRefCount();
  face->SetSurface(plane, 1);
  KyrSubdFaceSurface* subd = face->GetSubdFace();
  ASSERT_NE(subd, nullptr);
  ASSERT_EQ(plane->GetRefCount(), before + 1);
  EXPECT_EQ(face->RemoveOccurence(subd, 0), KyrSubdStatusReplaced);
  EXPECT_EQ(face->GetSubdFace(), nullptr);
  EXPECT_EQ(plane->GetRefCount(), before);
  subd->SetClass(nullptr);
  KyrSubdOccurence* occurrence = subd;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// Removing a face's engine face, by the face's state. Taken off: the engine face gives its
// support back (the surface's count returns), forgets its class, and the answer tells whether
// the face is frozen. A frozen face keeps it (engine error) unless the face itself is going; a
// dead engine face is a null report and nothing changes.
struct FaceRemovalRow {
  const char* name;
  uint32_t faceBits;
  bool dead;
  unsigned code;          // engine error, 0 for none
  int nullReports;
  bool removed;           // the face no longer holds its engine face
  KyrSubdStatus status;   // when no error
};
void PrintTo(const FaceRemovalRow& row, std::ostream* out) { *out << row.name; }

class KyrVqFaceRemoveOccurrenceTest : public ::testing::TestWithParam<FaceRemovalRow> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrGeoFactory factory_;
};

TEST_P(KyrVqFaceRemoveOccurrenceTest, EngineFaceTakenOff_SupportAndClassGoWithIt) {
  const FaceRemovalRow& row = GetParam();
  auto* face = new KyrVqFace(&factory_);
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  const unsigned long before = plane->GetRefCount();
  face->SetSurface(plane, 1);
  KyrSubdFaceSurface* subd = face->GetSubdFace();
  ASSERT_NE(subd, nullptr);
  ASSERT_EQ(plane->GetRefCount(), before + 1);
  face->SetStateBits(row.faceBits);
  if (row.dead) subd->SetCollectorMark(KyrSubdOccurence::kLiveMark + 1);

  KyrSubdStatus status = KyrSubdStatusUnset;
  EXPECT_EQ(EngineCodeOf([&] { status = face->RemoveOccurence(subd, 0); }), row.code);
  EXPECT_EQ(KyrOrxnullHooks::Count(), row.nullReports);
  if (row.code == 0) {
    EXPECT_EQ(status, row.status);
  }
  if (row.removed) {
    EXPECT_EQ(face->GetSubdFace(), nullptr);
    EXPECT_EQ(subd->GetSupportSurface(), nullptr);
    EXPECT_EQ(subd->RetrieveClass(), nullptr);
    EXPECT_EQ(plane->GetRefCount(), before);
  } else {
    EXPECT_EQ(face->GetSubdFace(), subd);
    EXPECT_EQ(subd->GetSupportSurface(), plane);
    EXPECT_EQ(subd->RetrieveClass(), face);
    EXPECT_EQ(plane->GetRefCount(), before + 1);
  }

  face->ClearStateBits(row.faceBits);
  subd->SetCollectorMark(KyrSubdOccurence::kLiveMark);
  if (row.removed) {
    KyrSubdOccurence* occurrence = subd;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
}

INSTANTIATE_TEST_SUITE_P(
    FaceStates, KyrVqFaceRemoveOccurrenceTest,
    ::testing::Values(
        FaceRemovalRow{"Modifiable", 0, false, 0, 0, true, KyrSubdStatusReplaced},
        FaceRemovalRow{"FrozenAndBeingRemoved",
                       KyrOrxObject::kFrozen1 | KyrOrxObject::kBeingRemoved, false, 0, 0, true,
                       KyrSubdStatusKept},
        FaceRemovalRow{"Frozen", KyrOrxObject::kFrozen1, false, 0x2000du, 0, false,
                       KyrSubdStatusKept},
        FaceRemovalRow{"DeadEngineFace", 0, true, 0, 1, false, KyrSubdStatusKept}),
    [](const ::testing::TestParamInfo<FaceRemovalRow>& info) { return info.param.name; });

// A vertex's point taken out of the factory before the vertex (the failure road takes the newest
// objects out first) lives on for the vertex; the vertex's going is then the point's end. A point
// still in the factory stays there for the factory to drop.
TEST_F(KyrVqCellOccurrenceTest, VertexRemoved_ItsPointGoesWithItOnlyWhenOutOfTheFactory) {
  static int deleted;
  struct CountedPoint : KyrMacroPoint {
    using KyrMacroPoint::KyrMacroPoint;
    ~CountedPoint() override { ++deleted; }
  };
  for (bool pointFirst : {true, false}) {
    SCOPED_TRACE(pointFirst ? "point out first" : "point still in the factory");
    deleted = 0;
    KyrVqVertex* vertex = NewVertex();
    auto* point = new CountedPoint(&factory_);
    vertex->SetPoint(point, 0);
    const int objects = factory_.Size();
    if (pointFirst) {
      EXPECT_TRUE(factory_.Remove(point));
    }
    EXPECT_EQ(deleted, 0) << "the vertex still holds its point";
    EXPECT_TRUE(factory_.Remove(vertex));
    if (pointFirst) {
      EXPECT_EQ(deleted, 1);
      EXPECT_EQ(factory_.Size(), objects - 2);
    } else {
      EXPECT_EQ(deleted, 0);
      EXPECT_EQ(factory_.Size(), objects - 1);
      EXPECT_TRUE(factory_.Remove(point));
      EXPECT_EQ(deleted, 1);
    }
  }
}

// An engine edge destroyed while it still names its class (the class no longer lists it) lets go
// of the reference it held: the model edge was kept alive for ever.
TEST_F(KyrVqCellOccurrenceTest, EngineEdgeDeletedNamingItsClass_LetsGoOfIt) {
  KyrVqEdge* edge = NewEdge();
  const unsigned long before = edge->GetRefCount();
  auto* subd = new KyrSubdEdge();
  edge->LinkOccurence(subd);
  ASSERT_EQ(edge->GetRefCount(), before + 1);
  edge->RemoveUpwardLink(subd);
  ASSERT_EQ(subd->GetVqEdge(), edge);
  delete subd;
  EXPECT_EQ(edge->GetRefCount(), before);
}

TEST_F(KyrVqCellOccurrenceTest, EdgeHiddenFlag_SetByAHiddenOccurrenceOnlyNotByAnEdgeCurve) {
  KyrVqEdge* edge = NewEdge();
  KyrSubdEdgeCurve* curve = Keep(new KyrSubdEdgeCurve());
  edge->LinkOccurence(curve);
  EXPECT_EQ(edge->GetOccurences().GetCount(), 1);
  EXPECT_FALSE(edge->HasHiddenOccurrenceFlag());
  edge->LinkOccurence(Keep(new KyrSubdEdge()));
  EXPECT_TRUE(edge->HasHiddenOccurrenceFlag());
  EXPECT_EQ(edge->GetFlagWord() & KyrVqEdge::kFlagHiddenOccurrence,
            KyrVqEdge::kFlagHiddenOccurrence);
}

TEST_F(KyrVqCellOccurrenceTest, NullOrWrongKindOfOccurrence_IsANullReportAndChangesNothing) {
  KyrVqEdge* edge = NewEdge();
  KyrVqVertex* vertex = NewVertex();
  KyrSubdVertex* subdVertex = Keep(new KyrSubdVertex());
  edge->LinkOccurence(nullptr);
  edge->LinkOccurence(subdVertex);
  EXPECT_EQ(edge->RemoveOccurence(nullptr, 1), KyrSubdStatusKept);
  edge->RemoveUpwardLink(nullptr);
  vertex->RemoveUpwardLink(nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 5);
  EXPECT_EQ(edge->GetOccurences().GetCount(), 0);
  EXPECT_EQ(subdVertex->GetVqVertex(), nullptr);
}

TEST_F(KyrVqCellOccurrenceTest, VertexRemoveUpwardLink_KeepsTheClassAndMissingIsNoError) {
  KyrVqVertex* vertex = NewVertex();
  KyrSubdVertex* subd = Keep(new KyrSubdVertex());
  vertex->LinkOccurence(subd);
  vertex->RemoveUpwardLink(subd);
  EXPECT_EQ(vertex->GetSubdVerticesCount(), 0);
  EXPECT_EQ(subd->GetVqVertex(), vertex);
  EXPECT_FALSE(subd->IsContainedInClassOccurences());
  vertex->RemoveUpwardLink(subd);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  vertex->LinkOccurence(subd);
  EXPECT_EQ(vertex->GetSubdVerticesCount(), 1);
  EXPECT_TRUE(subd->IsContainedInClassOccurences());
}

struct InfiniteCase {
  const char* name;
  double x;
  bool infinite;
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const InfiniteCase& row, std::ostream* os) { *os << row.name; }

class KyrVqCellInfiniteTest : public KyrVqCellOccurrenceTest,
                              public ::testing::WithParamInterface<InfiniteCase> {};

TEST_P(KyrVqCellInfiniteTest, VertexAnswersFromItsPointAgainstTheInfiniteLength) {
  KyrVqVertex* vertex = NewVertex();
  KyrMacroPoint* macro = factory_.CreateMacroPoint();
  macro->AddPoint(factory_.CreateCartesianPoint(KyrMathPoint(GetParam().x, 0, 0)));
  vertex->SetPoint(macro, 1);
  EXPECT_EQ(vertex->HasInfiniteGeometry() != 0, GetParam().infinite);
}

INSTANTIATE_TEST_SUITE_P(Points, KyrVqCellInfiniteTest,
                         ::testing::Values(InfiniteCase{"Origin", 0.0, false},
                                           InfiniteCase{"Far", 5.0e6, false},
                                           InfiniteCase{"AtTheLimit", 1.0e7, true},
                                           InfiniteCase{"Beyond", 2.0e7, true}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace

namespace {

// The end of an edge use belongs to the use's edge domain: moving it to another vertex is
// refused, naming the operation, while that domain is frozen, and the end stays with its
// vertex; an unfrozen domain lets it go.
struct FrozenEndRow {
  const char* name;
  bool frozen;
};
void PrintTo(const FrozenEndRow& row, std::ostream* os) { *os << row.name; }

class KyrVqVertexLinkFrozenEndTest : public ::testing::TestWithParam<FrozenEndRow> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrVqVertexLinkFrozenEndTest, LinkOccurence_RefusedForTheEndOfAUseInAFrozenDomain) {
  const FrozenEndRow& row = GetParam();
  brep_.MakeUnitCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  ASSERT_NE(corner, nullptr);
  KyrSubdBoundingVertex* end = nullptr;
  KyrVqEdgeDomain* domain = nullptr;
  KyrSubdArrayMemVertexP& occurrences = corner->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount() && !end; ++i) {
    KyrSubdBoundingVertex* bounding = occurrences[i]->CastToBoundingVertex();
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    domain = edge && edge->IsInsertedInDomain() ? edge->RetrieveEdgeDomain() : nullptr;
    if (domain) end = bounding;
  }
  ASSERT_NE(end, nullptr);
  if (row.frozen) domain->SetStateBits(KyrOrxObject::kFrozen1);
  KyrVqVertex* other = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  const int held = occurrences.GetCount();
  if (row.frozen) {
    try {
      other->LinkOccurence(end);
      ADD_FAILURE() << "the frozen domain let its use's end go";
    } catch (KyrOrxFrozenObjectError&) {
    }
    EXPECT_EQ(end->GetVqVertex(), corner);
    EXPECT_EQ(occurrences.GetCount(), held);
    EXPECT_EQ(other->GetSubdVertices().GetCount(), 0);
    domain->ClearStateBits(KyrOrxObject::kFrozen1);
  } else {
    other->LinkOccurence(end);
    EXPECT_EQ(end->GetVqVertex(), other);
    EXPECT_EQ(occurrences.GetCount(), held - 1);
    EXPECT_EQ(other->GetSubdVertices().GetCount(), 1);
    corner->LinkOccurence(end);
    EXPECT_EQ(end->GetVqVertex(), corner);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Domains, KyrVqVertexLinkFrozenEndTest,
                         ::testing::Values(FrozenEndRow{"FrozenDomain", true},
                                           FrozenEndRow{"UnfrozenDomain", false}),
                         [](const ::testing::TestParamInfo<FrozenEndRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
