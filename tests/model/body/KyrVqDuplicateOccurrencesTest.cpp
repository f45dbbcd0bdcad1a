// Duplication of the engine's edge uses and vertex occurrences, and of the edge domains through
// them: a frozen wire or loop is copied into a new domain of new modifiable uses on the same
// edges, orientations and location, the old domain deactivated; a domain that may be modified
// keeps its uses.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSurLimits.h"
#include "KyrTestBrep.h"
#include "model/KyrTestEdgeDomainUses.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "KyrVqduplicateManager.h"

namespace {

using KyrTestModel::Make;

using KyrTestEdgeDomainUses::Uses;

/// The bounding edges of the chain of `domain` from its first one.
std::vector<KyrSubdBoundingEdge*> Chain(KyrVqEdgeDomain* domain) {
  std::vector<KyrSubdBoundingEdge*> chain;
  KyrSubdBoundingEdge* first = domain->GetFirstEdge();
  for (KyrSubdBoundingEdge* e = first; e;) {
    chain.push_back(e);
    e = domain->GetNextEdgeInDomain(e);
    if (e == first || chain.size() > 32) break;
  }
  return chain;
}

const KyrMathPoint kP0(0, 0, 0), kP1(1, 0, 0), kP2(1, 1, 0), kP3(2, 1, 0);

class KyrVqDuplicateOccurrencesTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  /// A wire through p0, p1, p2, p3 in the fixture's body, its middle edge used backwards.
  KyrVqWire* NewWire() {
    KyrVqWire* wire = Make(factory_, &KyrVqWire::CreationOrx)->CastToWire();
    wire->AddCellImpl(brep_.Edge(kP0, kP1), 1);
    wire->AddCellImpl(brep_.Edge(kP2, kP1), -1);
    wire->AddCellImpl(brep_.Edge(kP2, kP3), 1);
    brep_.Body()->AddDomainImpl(wire, 3);
    return wire;
  }
  /// Marks `domain` as part of a completed model: its uses may no longer be modified.
  static void Freeze(KyrVqEdgeDomain* domain) {
    domain->SetCleanerReplaceModeDefinition(0);
    domain->SetTouched(true);
    domain->SetStateBits(KyrOrxObject::kFrozen1);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// A frozen domain of each kind: the copy has new modifiable uses on the same edges in the same
// order and orientations, each with new extremities on the same vertices; the source keeps its
// own uses and leaves the model.
struct FrozenCase {
  const char* name;
  KyrVqEdgeDomain* (*make)(KyrVqDuplicateOccurrencesTest&, KyrTestBrep&);
  /// Names the row in the test output.
  friend void PrintTo(const FrozenCase& row, std::ostream* os) { *os << row.name; }
};

class KyrVqDuplicateFrozenDomainTest : public KyrVqDuplicateOccurrencesTest,
                                       public ::testing::WithParamInterface<FrozenCase> {
 public:
  KyrVqWire* Wire() { return NewWire(); }
};

TEST_P(KyrVqDuplicateFrozenDomainTest, Duplicate_NewDomainOfNewUsesOnTheSameEdges) {
  KyrVqEdgeDomain* source = GetParam().make(*this, brep_);
  ASSERT_NE(source, nullptr);
  const auto uses = Uses(source);
  const auto chain = Chain(source);
  const short location = source->GetLocation();
  ASSERT_EQ(uses.size(), chain.size());
  Freeze(source);

  KyrVqBody* target = brep_.Body();
  KyrVqduplicateManager manager(target, nullptr, 1, source, 2, 0);
  KyrVqTopology* result = source->duplicate(target, nullptr, &manager);
  ASSERT_NE(result, nullptr);
  KyrVqEdgeDomain* copy = result->CastToEdgeDomain();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, source);
  EXPECT_EQ(copy->GetLocation(), location);
  EXPECT_EQ(Uses(copy), uses);
  EXPECT_FALSE(source->IsActive());
  EXPECT_TRUE(copy->IsTouched());
  EXPECT_FALSE(source->IsTouched());

  const auto copied = Chain(copy);
  ASSERT_EQ(copied.size(), chain.size());
  for (std::size_t i = 0; i < chain.size(); ++i) {
    SCOPED_TRACE(i);
    KyrSubdBoundingEdge* use = copied[i];
    EXPECT_NE(use, chain[i]);
    EXPECT_EQ(use->IsModifiable(), KyrSubdBooleanTrue);
    EXPECT_EQ(use->GetSupportCurve(), chain[i]->GetSupportCurve());
    EXPECT_EQ(use->GetOriVsClass(), chain[i]->GetOriVsClass());
    EXPECT_EQ(use->GetOriVsEdgeDomain(), chain[i]->GetOriVsEdgeDomain());
    EXPECT_EQ(use->ReturnEdgeDomain(), copy);
    ASSERT_NE(use->GetStart(), nullptr);
    ASSERT_NE(use->GetEnd(), nullptr);
    EXPECT_NE(use->GetStart(), chain[i]->GetStart());
    EXPECT_NE(use->GetEnd(), chain[i]->GetEnd());
    EXPECT_EQ(use->GetStartClass(), chain[i]->GetStartClass());
    EXPECT_EQ(use->GetEndClass(), chain[i]->GetEndClass());
    EXPECT_EQ(use->GetStart()->GetSupportPoint(), chain[i]->GetStart()->GetSupportPoint());
    EXPECT_EQ(chain[i]->ReturnEdgeDomain(), source);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

const FrozenCase kFrozenCases[] = {
    {"WireOfThreeEdges",
     [](KyrVqDuplicateOccurrencesTest& test, KyrTestBrep&) -> KyrVqEdgeDomain* {
       return static_cast<KyrVqDuplicateFrozenDomainTest&>(test).Wire();
     }},
    {"OuterLoopOfASquareFace",
     [](KyrVqDuplicateOccurrencesTest&, KyrTestBrep& brep) -> KyrVqEdgeDomain* {
       KyrVqFace* face = brep.MakeUnitCube()[0];
       return KyrTestBrep::Loops(face)[0];
     }},
};

INSTANTIATE_TEST_SUITE_P(Domains, KyrVqDuplicateFrozenDomainTest, ::testing::ValuesIn(kFrozenCases),
                         [](const ::testing::TestParamInfo<FrozenCase>& info) {
                           return std::string(info.param.name);
                         });

// A frozen loop whose uses carry intersection vertices at their ends (two at one corner, one at
// another) and a confused edge on one of them: each new extremity holds what was placed at the
// extremity it replaces, in order, the new use what lay on the old one, and each is their
// container; the sources keep none. Left behind, they would go with the old loop and a cutting
// ending at that corner would end nowhere.
TEST_F(KyrVqDuplicateOccurrencesTest, FrozenLoop_PlacedAndLyingContentsFollowTheCopies) {
  KyrVqFace* face = brep_.MakeUnitCube()[0];
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  const auto chain = Chain(loop);
  ASSERT_GE(chain.size(), 3u);
  KyrSubdBoundingVertex* corner = chain[0]->GetStart();
  KyrSubdBoundingVertex* other = chain[2]->GetEnd();
  std::vector<KyrSubdIntersectionVertex*> placed;
  for (KyrSubdBoundingVertex* at : {corner, corner, other}) {
    auto* vertex = new KyrSubdIntersectionVertex();
    at->LinkIsoDimContent(vertex, 0);
    placed.push_back(vertex);
  }
  auto* lying = new KyrSubdConfusedEdge();
  chain[1]->LinkIsoDimContent(lying, 0);
  Freeze(loop);
  KyrVqduplicateManager manager(brep_.Body(), nullptr, 1, loop, 2, 0);
  KyrVqTopology* result = loop->duplicate(brep_.Body(), nullptr, &manager);
  ASSERT_NE(result, nullptr);
  KyrVqEdgeDomain* copy = result->CastToEdgeDomain();
  ASSERT_NE(copy, loop);
  const auto copied = Chain(copy);
  ASSERT_EQ(copied.size(), chain.size());
  EXPECT_EQ(chain[1]->GetIsoDimContentsCount(), 0);
  ASSERT_EQ(copied[1]->GetIsoDimContentsCount(), 1);
  EXPECT_EQ((*copied[1]->GetIsoDimContents())[0], lying);
  EXPECT_EQ(lying->GetContainer(), copied[1]);
  copied[1]->UnlinkIsoDimContent(lying, 0);
  delete lying;
  KyrSubdBoundingVertex* newCorner = copied[0]->GetStart();
  KyrSubdBoundingVertex* newOther = copied[2]->GetEnd();
  ASSERT_NE(newCorner, corner);
  ASSERT_NE(newOther, other);
  EXPECT_EQ(corner->GetIsoDimContentsCount(), 0);
  EXPECT_EQ(other->GetIsoDimContentsCount(), 0);
  ASSERT_EQ(newCorner->GetIsoDimContentsCount(), 2);
  ASSERT_EQ(newOther->GetIsoDimContentsCount(), 1);
  EXPECT_EQ((*newCorner->GetIsoDimContents())[0], placed[0]);
  EXPECT_EQ((*newCorner->GetIsoDimContents())[1], placed[1]);
  EXPECT_EQ((*newOther->GetIsoDimContents())[0], placed[2]);
  EXPECT_EQ(placed[0]->GetContainer(), newCorner);
  EXPECT_EQ(placed[1]->GetContainer(), newCorner);
  EXPECT_EQ(placed[2]->GetContainer(), newOther);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  for (KyrSubdIntersectionVertex* vertex : placed) {
    vertex->GetContainer()->UnlinkIsoDimContent(vertex, 0);
    delete vertex;
  }
}

// A wire that may be modified is duplicated in place: the same wire with the same uses, each
// still bound to the extremities it had.
// A frozen loop with a cached box on its surface: the copy gets its own box with the same
// limits, mode and 3D box, made on the copy's surface.
TEST_F(KyrVqDuplicateOccurrencesTest, FrozenLoopWithCachedBox_CopyGetsItsOwnBox) {
  KyrVqFace* face = brep_.MakeUnitCube()[0];
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  const KyrSurLimits limits(0, 0, 1, 1);
  const KyrMathBox box(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 0));
  loop->DefineBoxFromStream(limits, loop->RetrieveSurface(), 1, box);
  Freeze(loop);
  KyrVqduplicateManager manager(brep_.Body(), nullptr, 1, loop, 2, 0);
  KyrVqTopology* result = loop->duplicate(brep_.Body(), nullptr, &manager);
  ASSERT_NE(result, nullptr);
  auto* copy = static_cast<KyrVqLoop*>(result->CastToEdgeDomain());
  ASSERT_NE(copy, loop);
  KyrSubdBoundingBox* cached = copy->HasAlreadyBox();
  ASSERT_NE(cached, nullptr);
  ASSERT_NE(cached, loop->HasAlreadyBox());
  KyrSubdBoundingBoxUV* boxUV = cached->CastToBoxUV();
  ASSERT_NE(boxUV, nullptr);
  EXPECT_EQ(boxUV->GetSurface(), copy->RetrieveSurface());
  EXPECT_TRUE(boxUV->IsMadeFor(copy->RetrieveSurface()));
  double lu, lv, hu, hv;
  boxUV->GetLimits().GetExtremities(lu, lv, hu, hv);
  EXPECT_EQ(lu, 0);
  EXPECT_EQ(hv, 1);
  EXPECT_EQ(boxUV->GetMode(), 1);
  ASSERT_NE(boxUV->GetBoxXYZ(), nullptr);
  EXPECT_EQ(boxUV->GetBoxXYZ()->GetBox(), box);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqDuplicateOccurrencesTest, ModifiableWire_KeepsItsUsesAndTheirExtremities) {
  KyrVqWire* wire = NewWire();
  const auto uses = Uses(wire);
  const auto chain = Chain(wire);
  std::vector<std::pair<KyrSubdBoundingVertex*, KyrSubdBoundingVertex*>> ends;
  for (KyrSubdBoundingEdge* use : chain) ends.emplace_back(use->GetStart(), use->GetEnd());
  wire->SetTouched(true);

  KyrVqduplicateManager manager(brep_.Body(), nullptr, 1, wire, 2, 0);
  EXPECT_EQ(wire->duplicate(brep_.Body(), nullptr, &manager), wire);
  EXPECT_EQ(Uses(wire), uses);
  EXPECT_EQ(Chain(wire), chain);
  for (std::size_t i = 0; i < chain.size(); ++i) {
    EXPECT_EQ(chain[i]->GetStart(), ends[i].first);
    EXPECT_EQ(chain[i]->GetEnd(), ends[i].second);
  }
  EXPECT_TRUE(wire->IsActive());
}

// The occurrences need a manager, and a vertex occurrence its edge and its vertex: without them
// the answer is null after a report and nothing changes.
TEST_F(KyrVqDuplicateOccurrencesTest, MissingManagerEdgeOrClass_NullAfterAReport) {
  KyrVqWire* wire = NewWire();
  KyrSubdBoundingEdge* use = wire->GetFirstEdge();
  ASSERT_NE(use, nullptr);
  KyrVqduplicateManager manager(brep_.Body(), nullptr, 1, wire, 2, 0);
  EXPECT_EQ(use->duplicate(brep_.Body(), nullptr, nullptr), nullptr);
  EXPECT_EQ(use->GetStart()->duplicate(brep_.Body(), nullptr, nullptr), nullptr);
  KyrSubdBoundingVertex lone;
  EXPECT_EQ(lone.duplicate(brep_.Body(), nullptr, &manager), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
  EXPECT_EQ(use->ReturnEdgeDomain(), wire);
}

// Faces and volumes are always copied into the target: the copy is a new cell of the body, the
// source's touched mark is cleared. A face's copy keeps the source's
// orientation and touched mark; a volume's copy takes the touched mark only from a smart
// duplicator, so without one it is untouched.
struct CellCase {
  const char* name;
  bool volume;
  short orientation;
  bool touched;
  /// Names the row in the test output.
  friend void PrintTo(const CellCase& row, std::ostream* os) { *os << row.name; }
};

class KyrVqDuplicateCellCopyTest : public KyrVqDuplicateOccurrencesTest,
                                   public ::testing::WithParamInterface<CellCase> {};

TEST_P(KyrVqDuplicateCellCopyTest, Duplicate_NewCellRecordedWithTheSourcesMarks) {
  const CellCase& c = GetParam();
  KyrVqBody* body = brep_.Body();
  KyrVqCell* source = nullptr;
  if (c.volume) {
    source = body->CreateVolumeInContainer();
  } else {
    source = brep_.MakeFace(kP0, KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                            {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, c.orientation);
  }
  ASSERT_NE(source, nullptr);
  source->SetTouched(c.touched);

  KyrVqduplicateManager manager(body, nullptr, 1, source, 1, 0);
  KyrVqTopology* result = source->duplicate(body, nullptr, &manager);
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, source);
  KyrVqCell* copy = result->CastToCell();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetDimension(), source->GetDimension());
  EXPECT_EQ(copy->GetContainer(), source->GetContainer());
  EXPECT_EQ(copy->IsTouched(), c.touched && !c.volume);
  EXPECT_FALSE(source->IsTouched());
  if (!c.volume) {
    EXPECT_EQ(copy->GetGeometryOrientation(), c.orientation);
    EXPECT_NE(copy->CastToFace()->GetSubdFace(), source->CastToFace()->GetSubdFace());
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(source->duplicate(nullptr, nullptr, &manager), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

const CellCase kCellCases[] = {
    {"TouchedFace", false, 1, true},
    {"UntouchedFaceTurnedOver", false, -1, false},
    {"TouchedVolume", true, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Cells, KyrVqDuplicateCellCopyTest, ::testing::ValuesIn(kCellCases),
                         [](const ::testing::TestParamInfo<CellCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
