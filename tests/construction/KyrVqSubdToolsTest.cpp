// Whether the model data an engine occurrence lies on is gone: not lying on anything, lying on
// a live, removed or missing cell, and the intersection edge that borrows the cell of its
// confused partner. The relinking of the engine vertices of a duplicated vertex that stand on
// intersection edges of foreign cells.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdTypes.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqSubdTools.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVqduplicateManager.h"

namespace {

// An engine edge whose kind and lying-on answers the test sets.
class KyrFakeLyingEdge : public KyrSubdEdge {
 public:
  // The defaults describe an edge that lies on nothing, is of neither kind and has no cell, so a
  // test sets just the answers its row needs. KyrSubdOccurenceTestCellFlag reads them back through
  // the overrides below.
  KyrSubdBoolean lying = KyrSubdBooleanFalse;
  KyrSubdBoolean intersection = KyrSubdBooleanFalse;
  KyrSubdBoolean confused = KyrSubdBooleanFalse;
  // Borrowed pointer to a cell held by the fixture's model. Null while lying is true stands for a
  // missing cell, which counts as gone.
  KyrVqTopology* lyingOn = nullptr;

  KyrSubdBoolean IsLyingOn() const override { return lying; }
  KyrVqTopology* RetrieveVqLyingOn() override { return lyingOn; }
  KyrSubdBoolean IsIE() const override { return intersection; }
  KyrSubdBoolean IsCE() const override { return confused; }
};

enum class Cell { kNone, kLive, kRemoved };
enum class Partner { kNone, kConfused, kNotConfused };

// One row of the decision table. A flag of 0 means the occurrence lies on nothing or its cell is
// live; 1 means the cell is removed or cannot be found.
struct FlagCase {
  const char* name;
  bool lying;
  bool intersection;
  Cell own;
  Partner partner;
  // Read only when partner is not kNone; rows without a partner leave it at kNone.
  Cell partnerCell;
  int flag;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in failure
// messages instead of its raw bytes.
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

class KyrVqSubdToolsCellFlag : public ::testing::TestWithParam<FlagCase> {
 protected:
  // Undoes what the test body did before the members are destroyed: the removed mark is cleared
  // while the model still exists, and the links between the two edges are cut before either edge
  // is given up, so neither is left pointing at the other.
  void TearDown() override {
    removed_->ClearStateBits(KyrOrxObject::kBeingRemoved);
    for (KyrSubdEdge* edge :
         {static_cast<KyrSubdEdge*>(edge_), static_cast<KyrSubdEdge*>(partner_)}) {
      edge->SetConfusedEdge(nullptr);
      KyrSubdOccurence* occurrence = edge;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  }
  KyrVqTopology* CellOf(Cell cell) const {
    return cell == Cell::kLive ? live_ : cell == Cell::kRemoved ? removed_ : nullptr;
  }

  // The declaration order matters: brep_ needs factory_, and the two cells need brep_. Members are
  // initialized from top to bottom and destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqTopology* live_ = brep_.Edge({0, 0, 0}, {1, 0, 0});
  KyrVqTopology* removed_ = brep_.Edge({0, 0, 0}, {0, 1, 0});
  // Both engine edges are made for each row, even when the row has no partner, and are handed to
  // the garbage collector in TearDown rather than deleted by a destructor.
  KyrFakeLyingEdge* edge_ = new KyrFakeLyingEdge();
  KyrFakeLyingEdge* partner_ = new KyrFakeLyingEdge();
};

TEST_P(KyrVqSubdToolsCellFlag, Occurrence_FlagOfTheCellItLiesOn) {
  const FlagCase& c = GetParam();
  // Removal is simulated by a state bit alone. The cell object stays readable, which is how a
  // removed cell differs here from a missing one.
  removed_->SetStateBits(KyrOrxObject::kBeingRemoved);
  edge_->lying = c.lying ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  edge_->intersection = c.intersection ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  edge_->lyingOn = CellOf(c.own);
  // The link is set in both directions. The partner itself lies on something in these rows; what
  // varies is whether it answers that it is confused and which cell it offers.
  if (c.partner != Partner::kNone) {
    edge_->SetConfusedEdge(partner_);
    partner_->SetConfusedEdge(edge_);
    partner_->lying = KyrSubdBooleanTrue;
    partner_->confused = c.partner == Partner::kConfused ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    partner_->lyingOn = CellOf(c.partnerCell);
  }
  EXPECT_EQ(KyrSubdOccurenceTestCellFlag(edge_), c.flag);
}

// Neighbouring rows isolate one condition. NotLying carries a removed cell and still gives 0, so
// the lying answer comes before the cell. IntersectionOwnCellFirst gives 0 although the partner's
// cell is removed. PlainEdgeBorrowsNothing differs from IntersectionBorrowsLiveCell only in not
// being an intersection edge, and its flag goes from 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Table, KyrVqSubdToolsCellFlag,
    ::testing::Values(
        FlagCase{"NotLying", false, false, Cell::kRemoved, Partner::kNone, Cell::kNone, 0},
        FlagCase{"LyingOnLiveCell", true, false, Cell::kLive, Partner::kNone, Cell::kNone, 0},
        FlagCase{"LyingOnRemovedCell", true, false, Cell::kRemoved, Partner::kNone, Cell::kNone, 1},
        FlagCase{"LyingOnNothing", true, false, Cell::kNone, Partner::kNone, Cell::kNone, 1},
        FlagCase{"IntersectionOwnCellFirst", true, true, Cell::kLive, Partner::kConfused,
                 Cell::kRemoved, 0},
        FlagCase{"IntersectionBorrowsLiveCell", true, true, Cell::kNone, Partner::kConfused,
                 Cell::kLive, 0},
        FlagCase{"IntersectionBorrowsRemovedCell", true, true, Cell::kNone, Partner::kConfused,
                 Cell::kRemoved, 1},
        FlagCase{"IntersectionPartnerNotConfused", true, true, Cell::kNone, Partner::kNotConfused,
                 Cell::kLive, 1},
        FlagCase{"PlainEdgeBorrowsNothing", true, false, Cell::kNone, Partner::kConfused,
                 Cell::kLive, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The answer -1 keeps a null occurrence apart from the valid answers 0 and 1. The hook counter is
// reset first so that the count of 1 belongs to this call.
TEST(KyrVqSubdToolsCellFlagNull, NullOccurrence_NullReportAndMinusOne) {
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(KyrSubdOccurenceTestCellFlag(nullptr), -1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// ---- Engine vertices of a duplicated vertex ---------------------------------------------------

enum class Owner { kInactive, kThisBody, kOtherBody };

struct LinkCase {
  const char* name;
  int lyingOnMode;
  bool withSmart;
  bool intersection;
  Owner owner;
  bool linked;
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class KyrVqSubdToolsForeignVertices : public ::testing::TestWithParam<LinkCase> {
 protected:
  // Returns a model edge with the wanted owner: one made by the factory outside both fixtures'
  // bodies, one of brep_, or one of other_. The last case leaves the switch, so the final return
  // serves it.
  KyrVqEdge* ModelEdge(Owner owner) {
    switch (owner) {
      case Owner::kInactive:
        return KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
      case Owner::kThisBody:
        return brep_.Edge({0, 0, 0}, {0, 0, 1});
      case Owner::kOtherBody:
        break;
    }
    return other_.Edge({0, 0, 0}, {0, 0, 1});
  }

  // Both bodies come from the same factory, so a cell of other_ is foreign because of its body and
  // not because of its factory.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep other_{factory_};
};

TEST_P(KyrVqSubdToolsForeignVertices, VertexOnIntersectionEdge_LinkedToTheSourceWhenForeign) {
  const LinkCase& c = GetParam();
  KyrVqVertex* source = brep_.Vertex({0, 0, 0});
  KyrVqVertex* copy = brep_.Vertex({5, 0, 0});
  auto* edge = new KyrFakeLyingEdge();
  edge->lying = KyrSubdBooleanTrue;
  edge->intersection = c.intersection ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  // Attaches the engine edge to the model edge; the owner of that model edge is what makes the
  // engine vertex foreign or not.
  edge->SetClass(ModelEdge(c.owner));
  auto* vertex = new KyrSubdBoundingVertex();
  vertex->SetEdge(edge);
  copy->LinkOccurence(vertex);
  // The test compares counts before and after, so engine vertices the source may already have do
  // not disturb the result.
  const int before = source->GetSubdVerticesCount();
  auto* smart = new KyrVqSmartBodyDuplicator(&factory_, nullptr, brep_.Body(), nullptr);
  {
    // The manager receives the duplicator in each row; withSmart changes just the argument of the
    // link call. The inner scope ends the manager before the duplicator it was given is released.
    KyrVqduplicateManager manager(brep_.Body(), smart, KyrVqduplicateManager::kModelKind, nullptr,
                                  c.lyingOnMode, 0);
    KyrVqLinkForeignSubdVertices(copy, source, brep_.Body(), c.withSmart ? smart : nullptr,
                                 &manager);
  }
  // Both ends of the link are checked: the source gains one engine vertex, and the engine vertex
  // names the source as its model vertex. Otherwise it stays with the copy.
  EXPECT_EQ(source->GetSubdVerticesCount() - before, c.linked ? 1 : 0);
  EXPECT_EQ(vertex->GetVqVertex(), c.linked ? source : copy);

  // The engine vertex is taken off whichever model vertex now holds it, then parted from its edge,
  // and the edge from its model edge, before both go to the garbage collector.
  vertex->GetVqVertex()->RemoveOccurence(vertex, 0);
  vertex->SetEdge(nullptr);
  edge->SetClass(nullptr);
  for (KyrSubdOccurence* occurrence :
       {static_cast<KyrSubdOccurence*>(vertex), static_cast<KyrSubdOccurence*>(edge)})
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  smart->Release();
}

// The later rows each change one input of the first. A cell of no body is still relinked, like one
// of another body; a cell of this body, the mode that copies the lying-on, a null duplicator or a
// plain edge leaves the vertex on the copy.
INSTANTIATE_TEST_SUITE_P(
    Table, KyrVqSubdToolsForeignVertices,
    ::testing::Values(LinkCase{"CellOfAnotherBody", KyrVqduplicateManager::kRelinkLyingOn, true,
                               true, Owner::kOtherBody, true},
                      LinkCase{"CellOfNoBody", KyrVqduplicateManager::kRelinkLyingOn, true, true,
                               Owner::kInactive, true},
                      LinkCase{"CellOfThisBody", KyrVqduplicateManager::kRelinkLyingOn, true, true,
                               Owner::kThisBody, false},
                      LinkCase{"LyingOnCopied", KyrVqduplicateManager::kDuplicateLyingOn, true,
                               true, Owner::kOtherBody, false},
                      LinkCase{"NoDuplicator", KyrVqduplicateManager::kRelinkLyingOn, false, true,
                               Owner::kOtherBody, false},
                      LinkCase{"NotAnIntersectionEdge", KyrVqduplicateManager::kRelinkLyingOn, true,
                               false, Owner::kOtherBody, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
