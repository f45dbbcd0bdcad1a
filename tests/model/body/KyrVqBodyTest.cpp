// The body: construction, domains, the cached 3D box, the queries on its domains, the dump and
// the tie that presents it as a KyrBody.
//
// The domains are fixture domains (KyrTestDomain) until the model's domains hold their cells;
// the tests of the cell queries (manifoldness, infinite cells) move to real cells with them.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "model/KyrTestDomain.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopObjInternalError.h"
#include "KyrUnicodeString.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqLocatedDomains.h"

namespace {
using KyrTestModel::CodeOf;

// The low corner goes first and the high corner second; the expected boxes below are written in
// that order, so a union can be compared with them directly.
KyrMathBox Box(double x0, double y0, double z0, double x1, double y1, double z1) {
  return KyrMathBox(KyrMathPoint(x0, y0, z0), KyrMathPoint(x1, y1, z1));
}

// One factory per test serves the bodies and the fixture domains alike. Tests add domains through
// `AddDomainImpl` and read the result back from both ends: the body's list and cached box, and the
// domain's owner entries and location.
class KyrVqBodyTest : public ::testing::Test {
 protected:
  // The hook count is static and outlives a test, so it is cleared here; that lets the tests
  // compare it with exact totals instead of differences.
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  KyrVqBody* NewBody() {
    return KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  }
  // `location` is the one the domain holds before it is added. It is separate from the location
  // handed to `AddDomainImpl`, and the two may differ, which is the relocation case tested below.
  KyrTestDomain* NewDomain(short dimension = 3, short highDimension = 3,
                           short location = KyrLocationUnknown) {
    return new KyrTestDomain(&factory_, dimension, highDimension, location);
  }
  static KyrBody* ItfOf(KyrVqBody* body) { return static_cast<KyrBody*>(body->GetInterface()); }
  // The brief switch must be set on the output before the dump runs, because the body reads it
  // from there while writing.
  static std::string DumpOf(const KyrVqBody* body, bool brief = false) {
    KyrOrxOutput out;
    out.SetBrief(brief);
    body->Dump(out);
    return out.GetText();
  }
  // The closing lines of a full dump. The tag differs from body to body, so the text is built from
  // the body under test rather than written out.
  static std::string ContextLines(const KyrVqBody* body) {
    return "\nUpward Links computed in context Of Body " + std::to_string(body->GetTag()) + "\n";
  }
  // The name the dump gives a fixture domain. The prefix is the same whatever the domain's
  // dimension, so only the tag tells two domains apart.
  static std::string NameOf(const KyrVqTopology* t) {
    return "KyrVqDomain_" + std::to_string(t->GetTag());
  }

  // As a fixture member it outlives the test body, so the pointer handed to each domain stays
  // valid for the whole test.
  KyrGeoFactory factory_;
};

// Construction ---------------------------------------------------------------------------------

TEST_F(KyrVqBodyTest, NewBody_IsItsOwnContextWithoutDomainsNorBox) {
  // The counter is static and has already counted the bodies of earlier tests, hence the
  // comparison with a value read just before.
  const int before = KyrVqBody::_NumberOfCreatedBodies;
  KyrVqBody* body = NewBody();
  EXPECT_EQ(KyrVqBody::_NumberOfCreatedBodies, before + 1);
  EXPECT_EQ(body->GetNbDomains(), 0);
  EXPECT_EQ(body->GetDomains()->GetOwner(), body);
  EXPECT_EQ(body->GetCachedBoxStatus(), KyrVqTopology::CachedBoxNone);
  EXPECT_EQ(body->GetCompletedLevel(), -1);
  EXPECT_EQ(body->GetFrozenSnapshot(), 0);
  EXPECT_EQ(body->GetStateFlags(), 0);
  EXPECT_EQ(body->GetUpwardLinksBody(), body);
  // A ring of one: the next-upward pointer of a body without domains comes back to the body
  // itself.
  EXPECT_EQ(body->GetNextUpward(), body);
  EXPECT_EQ(body->GetName(), nullptr);
  EXPECT_EQ(body->GetType(), 500);
  EXPECT_EQ(body->GetStreamPreferedRank(), 19);
  EXPECT_EQ(body->GetDependencyDimension(), 7);
  EXPECT_EQ(body->GetDynamicMemoryBytes(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqBodyTest, Dump_OfANewBodyWritesNoDomainAndNoBox) {
  KyrVqBody* body = NewBody();
  EXPECT_EQ(DumpOf(body),
            " 0 Domains  : \n"
            " not computed (or empty) 3D-BoundingBox\n"
            " Body with active backward links\n" +
                ContextLines(body));
  // The brief dump stops after the domain list: neither the box, nor the activity line, nor the
  // context follows.
  EXPECT_EQ(DumpOf(body, true), " 0 Domains  : \n");
  body->Inactivate(1);
  EXPECT_NE(DumpOf(body).find(" Body not active\n"), std::string::npos);
}

// The domains are added as unknown, inner, outer but listed as outer, unknown, inner, so the
// position in the list comes from the location and not from the order of the calls.
TEST_F(KyrVqBodyTest, Dump_ListsTheLocationsAndRoundsTheExtentsToTheResolution) {
  KyrVqBody* body = NewBody();
  KyrTestDomain* outer = NewDomain(2, 3, 1);
  KyrTestDomain* unknown = NewDomain(1, 3);
  KyrTestDomain* inner = NewDomain(2, 3, -1);
  // The X extent of 0.00049 is below the default resolution of 0.001, so its depth prints as 0,
  // while the interval and the product keep the exact value: 0.00049 * 2 * 3 = 0.00294. The other
  // two domains get no support box and add nothing to the extents.
  outer->SetSupportBox(Box(0, 0, 0, 0.00049, 2, 3));
  body->AddDomainImpl(unknown, 10);
  body->AddDomainImpl(inner, -1);
  body->AddDomainImpl(outer, 1);
  KyrMathBox box;
  // The dump prints the cached box and does not compute it. Without this call it would write the
  // "not computed" line instead.
  body->GetBoundingBox(box);
  EXPECT_EQ(DumpOf(body),
            " 3 Domains  : \n"
            " [0]  Outer " +
                NameOf(outer) +
                "\n"
                " [1]  Unknown " +
                NameOf(unknown) +
                "\n"
                " [2]  Inner " +
                NameOf(inner) +
                "\n"
                " computed 3D-BoundingBox = 0.00294\n"
                "    X = [ 0 , 0.00049 ]  Depth = 0\n"
                "    Y = [ 0 , 2 ]  Width = 2\n"
                "    Z = [ 0 , 3 ]  Height = 3\n"
                " Body with active backward links\n" +
                ContextLines(body));
}

// Domains --------------------------------------------------------------------------------------

TEST_F(KyrVqBodyTest, AddDomainImpl_LinksTheDomainIntoTheActiveBody) {
  KyrVqBody* body = NewBody();
  KyrTestDomain* lump = NewDomain(3, 3, 3);
  body->AddDomainImpl(lump, 3);
  EXPECT_EQ(body->GetNbDomains(), 1);
  EXPECT_EQ(lump->GetUpwardLinksBody(), body);
  EXPECT_EQ(lump->GetNumberOfUpwardLinks(0), 1);
  KyrVqTopology* owner = nullptr;
  KyrVqLinkType link;
  // Upward links are numbered from 0, and the link type carries the location given at the
  // addition, here 3.
  lump->GetUpwardLink(0, owner, link);
  EXPECT_EQ(owner, body);
  EXPECT_EQ(link, KyrVqLinkType::Located(3));
  EXPECT_EQ(body->GetNbCircleMembers(), 1);
  EXPECT_EQ(body->GetNbMembersWithUpwardLinks(), 1);

  KyrVqTopology* down = nullptr;
  body->GetDownwardLink(0, down, link);
  EXPECT_EQ(down, lump);
  EXPECT_EQ(link, KyrVqLinkType::Located(3));
  EXPECT_EQ(body->GetNumberOfDownwardLinks(2), 1);
  // Downward links are numbered from 0 too, so with one domain index 1 is already out of range.
  // `GetDomain` raises the same code but counts from 1.
  EXPECT_EQ(CodeOf([&] { body->GetDownwardLink(1, down, link); }), 0x2000f);
}

// Adding a new domain drops the cached box, as the box status test shows. Here the status stays
// `CachedBoxToReset`, so the repeated addition is recognised before the box is touched, and the
// domain keeps a single owner entry.
TEST_F(KyrVqBodyTest, AddDomainImpl_TwiceAddsOnceAndLeavesTheBoxAlone) {
  KyrVqBody* body = NewBody();
  KyrTestDomain* lump = NewDomain(3, 3, 3);
  lump->SetSupportBox(Box(0, 0, 0, 1, 1, 1));
  body->AddDomainImpl(lump, 3);
  KyrMathBox box;
  body->GetBoundingBox(box);
  // An assertion that stops the test: without a cached box at this point, the later status check
  // would prove nothing.
  ASSERT_EQ(body->GetCachedBoxStatus(), KyrVqTopology::CachedBoxToReset);
  body->AddDomainImpl(lump, 3);
  EXPECT_EQ(body->GetNbDomains(), 1);
  EXPECT_EQ(body->GetCachedBoxStatus(), KyrVqTopology::CachedBoxToReset);
  EXPECT_EQ(lump->GetNbOwnerEntries(), 1u);
}

TEST_F(KyrVqBodyTest, AddDomainImpl_ElsewhereLocatedDomainIsRelocatedOnlyWhenFree) {
  KyrVqBody* body = NewBody();
  // The domain starts at location 10, the one the dump prints as Unknown, and has no owner yet.
  // Adding it at 3 therefore rewrites its own location to 3.
  KyrTestDomain* free = NewDomain(2, 3, 10);
  body->AddDomainImpl(free, 3);
  EXPECT_EQ(free->GetLocation(), 3);
  short location = 0;
  EXPECT_EQ(body->GetDomainImpl(1, &location), free);
  EXPECT_EQ(location, 3);

  KyrVqBody* other = NewBody();
  EXPECT_EQ(CodeOf([&] { other->AddDomainImpl(free, 2); }), 0x2000d);  // used by `body`
  // A refused addition leaves both sides as they were: the second body gets no entry and the
  // domain keeps the location its first body gave it.
  EXPECT_EQ(other->GetNbDomains(), 0);
  EXPECT_EQ(free->GetLocation(), 3);

  KyrTestDomain* frozen = NewDomain(2, 3, 10);
  // This domain has no owner, so the frozen state alone causes the refusal: moving it from 10 to 3
  // would modify it.
  frozen->SetStateBits(KyrOrxObject::kFrozen1);
  EXPECT_EQ(CodeOf([&] { other->AddDomainImpl(frozen, 3); }), 0x2000d);
  frozen->ClearStateBits(KyrOrxObject::kFrozen1);

  // A null domain is not raised as an error; the call returns after one null report. The total of
  // 1 also shows that the two refusals above made no such report.
  body->AddDomainImpl(nullptr, 3);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// Walks the cached box through its states. It is absent until the first query and cached by that
// query. Adding a new domain, removing one, or either reset call drops it again.
TEST_F(KyrVqBodyTest, BoxStatus_FollowsTheAdditionsAndRemovals) {
  KyrVqBody* body = NewBody();
  KyrTestDomain* a = NewDomain(3, 3, 3);
  KyrTestDomain* b = NewDomain(3, 3, 3);
  a->SetSupportBox(Box(0, 0, 0, 1, 1, 1));
  b->SetSupportBox(Box(-1, 0, 0, 0, 2, 1));
  body->AddDomainImpl(a, 3);
  EXPECT_EQ(body->GetCachedBoxStatus(), KyrVqTopology::CachedBoxNone);

  KyrMathBox box;
  body->GetBoundingBox(box);
  EXPECT_EQ(box, Box(0, 0, 0, 1, 1, 1));
  EXPECT_EQ(body->GetCachedBoxStatus(), KyrVqTopology::CachedBoxToReset);
  EXPECT_TRUE(body->IsAdvancedBoundingBoxCache(0, 1));

  body->AddDomainImpl(b, 3);
  EXPECT_EQ(body->GetCachedBoxStatus(), KyrVqTopology::CachedBoxNone);
  EXPECT_FALSE(body->IsAdvancedBoundingBoxCache(0, 1));
  body->GetBoundingBox(box);
  // The union of both support boxes: X from min(0, -1) = -1 to max(1, 0) = 1, Y from 0 to max(1,
  // 2) = 2, and Z from 0 to 1.
  EXPECT_EQ(box, Box(-1, 0, 0, 1, 2, 1));
  EXPECT_EQ(body->GetBox3D(), box);

  body->RemoveDomainImpl(b, 0);
  EXPECT_EQ(body->GetCachedBoxStatus(), KyrVqTopology::CachedBoxNone);
  // Fills the cache again, so that the reset on the next line has a box to drop; the query before
  // `ResetBoundingBox` is there for the same reason.
  body->GetBoundingBox(box);
  body->ResetCachedBox();
  EXPECT_EQ(body->GetCachedBoxStatus(), KyrVqTopology::CachedBoxNone);
  body->GetBoundingBox(box);
  body->ResetBoundingBox();
  EXPECT_EQ(body->GetCachedBoxStatus(), KyrVqTopology::CachedBoxNone);

  // The box has just been dropped. In that state the pair 0, 0 is the one that answers true; 0, 1
  // was already seen to be false after the second domain was added.
  EXPECT_TRUE(body->IsAdvancedBoundingBoxCache(0, 0));
  EXPECT_FALSE(body->IsAdvancedBoundingBoxCache(1, 0));
  EXPECT_FALSE(body->IsAdvancedBoundingBoxCache(1, 1));
}

TEST_F(KyrVqBodyTest, BodyWithoutDomains_ComputesAnEmptyBoxEachTime) {
  KyrVqBody* body = NewBody();
  // Starts as a non-empty box, so the emptiness check proves that the query overwrites its output
  // even when there is no domain to measure.
  KyrMathBox box(KyrMathPoint(1, 1, 1), KyrMathPoint(2, 2, 2));
  body->GetBoundingBox(box);
  EXPECT_TRUE(box.IsEmpty());
  EXPECT_EQ(body->GetCachedBoxStatus(), KyrVqTopology::CachedBoxNone);
}

TEST_F(KyrVqBodyTest, RemoveLastDomain_MakesTheBodyItsOwnContextAgain) {
  KyrVqBody* body = NewBody();
  // Inactivated first, so that the return to its own context has to come from the removal of the
  // last domain. Removing the first of the two leaves the body inactive.
  body->Inactivate(1);
  ASSERT_FALSE(body->IsActive());
  KyrTestDomain* first = NewDomain(3, 3, 3);
  KyrTestDomain* second = NewDomain(1, 3, 3);
  body->AddDomainImpl(first, 3);
  body->AddDomainImpl(second, 3);
  body->RemoveDomainImpl(first, 0);
  EXPECT_FALSE(body->IsActive());
  body->RemoveDomainImpl(second, 0);
  EXPECT_EQ(body->GetUpwardLinksBody(), body);
  EXPECT_EQ(second->GetNbOwnerEntries(), 0u);
  // Removing null is handled like adding it: one null report and no error.
  body->RemoveDomainImpl(nullptr, 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrVqBodyTest, GetDomain_CountsFromOneAndRefusesOutOfRange) {
  KyrVqBody* body = NewBody();
  KyrTestDomain* inner = NewDomain(2, 3, -1);
  KyrTestDomain* outer = NewDomain(2, 3, 1);
  body->AddDomainImpl(inner, -1);
  // With one domain the valid range is 1 to 1, so 0 and 2 test both sides of it. The interface and
  // the implementation accessor refuse with the same code.
  EXPECT_EQ(CodeOf([&] { body->GetDomain(0); }), 0x2000f);
  EXPECT_EQ(CodeOf([&] { body->GetDomain(2); }), 0x2000f);
  EXPECT_EQ(CodeOf([&] { body->GetDomainImpl(0); }), 0x2000f);
  // The outer domain is added second yet takes position 1 and pushes the inner one to 2. A
  // position is therefore not a lasting handle on a domain: an addition can shift it.
  body->AddDomainImpl(outer, 1);
  short location = 0;
  EXPECT_EQ(body->GetDomain(1, &location), outer->Itf());
  EXPECT_EQ(location, 1);
  // The location output is optional; leaving it out does not change which domain is returned.
  EXPECT_EQ(body->GetDomain(2), inner->Itf());
  body->GetDomain(2, &location);
  EXPECT_EQ(location, -1);
}

TEST_F(KyrVqBodyTest, Clear_UnlinksTheDomainsAndInactivatesTheBody) {
  KyrVqBody* body = NewBody();
  KyrTestDomain* lump = NewDomain(3, 3, 3);
  body->AddDomainImpl(lump, 3);
  body->Clear();
  EXPECT_EQ(body->GetNbDomains(), 0);
  // After `Clear` the list itself answers -1, not 0, while `GetNbDomains` answers 0. Code that
  // asks the list for its size must allow for the negative value.
  EXPECT_EQ(body->GetDomains()->Size(), -1);
  EXPECT_EQ(lump->GetNbOwnerEntries(), 0u);
  // One reference is left, so the domain outlives its removal and can still be read here.
  EXPECT_EQ(lump->GetRefCount(), 1u);
  EXPECT_FALSE(lump->IsActive());
  EXPECT_FALSE(body->IsActive());
}

TEST_F(KyrVqBodyTest, DynamicMemory_IsThatOfTheLocatedDomains) {
  KyrVqBody* body = NewBody();
  for (int i = 0; i < 4; ++i) body->AddDomainImpl(NewDomain(3, 3, 3), 3);
  // Four domains account for six slots, so the size is not simply the number of domains times the
  // slot size. A body without domains reports 0.
  EXPECT_EQ(body->GetDynamicMemoryBytes(), 6 * KyrVqLocatedDomains::kSlotBytes);
}

// Queries on the domains -----------------------------------------------------------------------

struct HighestRow {
  const char* name;
  std::vector<short> dimensions;  // of the domains (high dimension 3)
  int dimension;
  unsigned char homogeneous;
  unsigned char manifold;
};

// GoogleTest calls this when it reports a parameter; otherwise it would print the raw bytes of the
// struct.
void PrintTo(const HighestRow& row, std::ostream* os) { *os << row.name; }

// `KyrVqBodyTest` already derives from `::testing::Test`, so the parameter comes in through
// `WithParamInterface`; `TestWithParam` would bring in a second `Test` base.
class KyrVqBodyHighestTest : public KyrVqBodyTest,
                             public ::testing::WithParamInterface<HighestRow> {};

TEST_P(KyrVqBodyHighestTest, GetCellsHighestDimension_AnswersDimensionAndHomogeneity) {
  const HighestRow& row = GetParam();
  KyrVqBody* body = NewBody();
  for (short d : row.dimensions) body->AddDomainImpl(NewDomain(d, 3, 3), 3);
  // No row expects 99, so an output the query leaves unwritten makes the checks fail.
  int dimension = 99;
  unsigned char homogeneous = 99;
  unsigned char manifold = 99;
  body->GetCellsHighestDimension(dimension, homogeneous, &manifold);
  EXPECT_EQ(dimension, row.dimension);
  EXPECT_EQ(homogeneous, row.homogeneous);
  EXPECT_EQ(manifold, row.manifold);
  // Without the manifold output, dimension and homogeneity only.
  body->GetCellsHighestDimension(dimension, homogeneous);
  EXPECT_EQ(dimension, row.dimension);
}

// An empty body answers -1, which keeps it apart from the vertex row, whose highest dimension is a
// real 0. Mixing dimensions 3 and 1 clears both flags in either order of addition, while domains
// of one dimension without cells count as homogeneous and manifold.
INSTANTIATE_TEST_SUITE_P(Bodies, KyrVqBodyHighestTest,
                         ::testing::Values(HighestRow{"Empty", {}, -1, 1, 1},
                                           HighestRow{"LumpAndWire", {3, 1}, 3, 0, 0},
                                           HighestRow{"WireThenLump", {1, 3}, 3, 0, 0},
                                           HighestRow{"TwoCelllessLumps", {3, 3}, 3, 1, 1},
                                           HighestRow{"VertexInVolume", {0}, 0, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// On complete bodies the cells of the dimension below are counted in the cells they bound: a
// closed cube is manifold; an open shell with a third face on one of its edges is not, there.
TEST(KyrVqBodyHighestOnBrepTest, GetCellsHighestDimension_ListsTheCellsBoundingThreeOrMore) {
  // A plain `TEST` does not run the fixture's `SetUp`, so the count has to be cleared here for the
  // final check of 0.
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep cube(factory);
  cube.MakeClosedCube();
  int dimension = 0;
  unsigned char homogeneous = 0;
  unsigned char manifold = 0;
  // The same list serves both queries. The cube leaves it empty, so the single entry found later
  // comes from the finned body.
  KyrListPtrKyrCell nonManifold;
  cube.Body()->GetCellsHighestDimension(dimension, homogeneous, &manifold, &nonManifold);
  EXPECT_EQ(dimension, 3);
  EXPECT_EQ(homogeneous, 1);
  EXPECT_EQ(manifold, 1);
  EXPECT_EQ(nonManifold.Size(), 0);

  KyrTestBrep finned(factory);
  KyrVqShell* shell = finned.MakeOpenShell();
  // The fin's corners map to (0,0,0), (1,0,0), (1,0,-1) and (0,0,-1). Its first side is an edge
  // that two faces of the open shell already share, so that edge now bounds three faces.
  shell->AddCellImpl(finned.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 0, -1), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
                     1);
  finned.Body()->GetCellsHighestDimension(dimension, homogeneous, &manifold, &nonManifold);
  EXPECT_EQ(dimension, 2);
  EXPECT_EQ(homogeneous, 1);
  EXPECT_EQ(manifold, 0);
  ASSERT_EQ(nonManifold.Size(), 1);
  // The list counts from 1 and holds interfaces, so the edge is compared through its own interface
  // and not as an implementation pointer.
  EXPECT_EQ(nonManifold[1], static_cast<KyrCell*>(
                                finned.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))
                                    ->GetInterface()));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A closed shell held by the body itself (no lump): its faces are the highest cells, one kind
// only, and every edge bounds exactly two of them.
TEST(KyrVqBodyHighestOnBrepTest, GetCellsHighestDimension_ClosedShellIsManifoldFaces) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  // Creating the shell does not make it a domain of the body. It is filled with its faces first,
  // and `AddDomain` below then attaches it directly, without a lump.
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  for (KyrVqFace* face : brep.MakeUnitCube()) shell->AddCellImpl(face, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  int dimension = 0;
  unsigned char homogeneous = 0;
  unsigned char manifold = 0;
  KyrListPtrKyrCell nonManifold;
  brep.Body()->GetCellsHighestDimension(dimension, homogeneous, &manifold, &nonManifold);
  EXPECT_EQ(dimension, 2);
  EXPECT_EQ(homogeneous, 1);
  // Six faces with four edges each make 24 edge uses, shared by the 12 edges of the cube: two for
  // each edge, which is the manifold case.
  EXPECT_EQ(manifold, 1);
  EXPECT_EQ(nonManifold.Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The full-in-volume dump counts the volumes, and those with full shells or full wires.
TEST(KyrVqBodyHighestOnBrepTest, DumpStatsForFullInVolume_CountsTheCubesVolume) {
  KyrGeoFactory factory;
  KyrTestBrep cube(factory);
  cube.MakeClosedCube();
  KyrOrxOutput out;
  cube.Body()->DumpStatsForFullInVolume(out);
  const std::string text = out.GetText();
  EXPECT_NE(text.find("*   Nb volumes : 1\n"), std::string::npos) << text;
  // The cube's shell bounds its volume rather than lying inside it as a full shell, so the volume
  // is counted but neither of the two narrower counts rises.
  EXPECT_NE(text.find("*   Nb volumes with full shells : 0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("*   Nb volumes with full wires  : 0\n"), std::string::npos) << text;
}

TEST_F(KyrVqBodyTest, HasInfiniteGeometry_IsFalseWithALumpAndForACelllessBody) {
  KyrVqBody* lumpBody = NewBody();
  KyrTestDomain* lump = NewDomain(3, 3, 3);
  lump->SetSupportBox(Box(0, 0, 0, 2e7, 1, 1));  // not even looked at
  lumpBody->AddDomainImpl(lump, 3);
  EXPECT_EQ(lumpBody->HasInfiniteGeometry(), 0);

  KyrVqBody* shellBody = NewBody();
  KyrTestDomain* shell = NewDomain(2, 3, 3);
  // The same box makes the box rule answer 1 in the `LeavesTheCube` row further down. The 0
  // expected here shows that a body without cells is answered before its box is considered.
  shell->SetSupportBox(Box(0, 0, 0, 2e7, 1, 1));
  shellBody->AddDomainImpl(shell, 3);
  EXPECT_EQ(shellBody->HasInfiniteGeometry(), 0);  // no cell: no infinite geometry
  EXPECT_EQ(NewBody()->HasInfiniteGeometry(), 0);
}

// A face flagged infinite (the face of an unlimited plane, or one read from an old record) makes
// a body of faces infinite although its loops bound the unit cube's box; a lump answers false
// without looking at its faces.
struct FlaggedFaceRow {
  const char* name;
  bool solid;  // the closed cube (a lump) rather than the open shell
  // An index from 0 into the faces of the test shape.
  int flagged;  // the face flagged infinite, -1 for none
  unsigned char expected;
};

void PrintTo(const FlaggedFaceRow& row, std::ostream* os) { *os << row.name; }

class KyrVqBodyFlaggedFaceTest : public ::testing::TestWithParam<FlaggedFaceRow> {};

TEST_P(KyrVqBodyFlaggedFaceTest, HasInfiniteGeometry_ReadsTheFacesFlag) {
  const FlaggedFaceRow& row = GetParam();
  // Declared before the shape that uses it, so it is destroyed after it.
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  if (row.solid)
    brep.MakeClosedCube();
  else
    brep.MakeOpenShell();
  if (row.flagged >= 0) brep.Faces()[row.flagged]->SetInfinite(1);
  // Building the shape may have met owed members; forgetting them limits the last check to the two
  // queries.
  ForgetOwedMembersMet();
  EXPECT_EQ(brep.Body()->HasInfiniteGeometry(), row.expected);
  EXPECT_EQ(brep.BodyItf()->HasInfiniteGeometry(), row.expected);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The second and third rows flag the face at the same index, once in an open shell and once in a
// closed cube. The answers 1 and 0 differ because of the lump alone.
INSTANTIATE_TEST_SUITE_P(
    Faces, KyrVqBodyFlaggedFaceTest,
    ::testing::Values(FlaggedFaceRow{"OpenShell", false, -1, 0},
                      FlaggedFaceRow{"OpenShellWithAFlaggedFace", false, 2, 1},
                      FlaggedFaceRow{"ClosedCubeWithAFlaggedFace", true, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The body's box decides once it has cells; the test reaches the box rule directly.
class KyrVqBoxRuleBody : public KyrVqBody {
 public:
  explicit KyrVqBoxRuleBody(KyrOrxContainer* container) : KyrVqBody(container) {}
  using KyrVqTopObject::HasBoundingBoxInfiniteGeometry;
};

struct InfiniteRow {
  const char* name;
  KyrMathBox box;
  unsigned char expected;
};

void PrintTo(const InfiniteRow& row, std::ostream* os) { *os << row.name; }

class KyrVqBodyInfiniteTest : public KyrVqBodyTest,
                              public ::testing::WithParamInterface<InfiniteRow> {};

// Default tolerances: infinite length 1e7, model size 1e6, resolution 0.001, so the limit is
// 1e7 - 1e6 - 0.001 (the model size times the square root of 3 is below it).
TEST_P(KyrVqBodyInfiniteTest, HasBoundingBoxInfiniteGeometry_FollowsTheLimits) {
  const InfiniteRow& row = GetParam();
  // Created with `new` because `NewBody` makes a plain `KyrVqBody`, on which the box rule cannot
  // be called from here.
  auto* body = new KyrVqBoxRuleBody(&factory_);
  KyrTestDomain* shell = NewDomain(2, 3, 3);
  // This is the body's sole domain, so the box the rule examines is exactly the row's box.
  shell->SetSupportBox(row.box);
  body->AddDomainImpl(shell, 3);
  EXPECT_EQ(body->HasBoundingBoxInfiniteGeometry(), row.expected);
}

// The limit works out at 8999999.999. In `FarCornerInsideTheCube` each coordinate stays under it,
// but the corner at (-8.5e6, 8.5e6) lies about 1.2e7 from the origin, so the answer is 1. In
// `JustBelowTheLimit` the farthest corner is about 8.9e6 away, which still passes as finite.
INSTANTIATE_TEST_SUITE_P(
    Boxes, KyrVqBodyInfiniteTest,
    ::testing::Values(InfiniteRow{"Empty", KyrMathBox(), 0},
                      InfiniteRow{"Small", Box(1, 1, 1, 2, 2, 2), 0},
                      InfiniteRow{"LeavesTheCube", Box(0, 0, 0, 2e7, 1, 1), 1},
                      InfiniteRow{"FarCornerInsideTheCube", Box(-8.5e6, 0, 0, 1, 8.5e6, 1), 1},
                      InfiniteRow{"JustBelowTheLimit", Box(0, 0, 0, 8.9e6, 1, 1), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqBodyTest, FacePropagateReflectLineAndApplyTransformation_AreNotProvided) {
  KyrVqBody* body = NewBody();
  // Both operations are called through the interface, which raises 0x20001 for them instead of
  // returning quietly.
  KyrBody* itf = ItfOf(body);
  KyrListPtrKyrFace faces;
  EXPECT_EQ(CodeOf([&] {
              itf->FacePropagateReflectLine(KyrBody::KyrReflectPropagationType{},
                                            KyrMathVector(0, 0, 1), 0.5, &faces);
            }),
            0x20001);
  EXPECT_EQ(CodeOf([&] { itf->ApplyTransformation(KyrMathTransformation()); }), 0x20001);
}

// A null list and an empty list both give an empty result; only the null report tells them apart.
// The two null calls raise the count to 2, and the two empty lists leave it there.
TEST_F(KyrVqBodyTest, Wrappers_RefuseMissingInputsWithANullReport) {
  KyrVqBody* body = NewBody();
  EXPECT_EQ(body->KyrEdgePropagate(nullptr, KyrBody::KyrPropagationTypePr3{}).Size(), 0);
  EXPECT_EQ(body->KyrFacePropagate(nullptr).Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  KyrListPtrKyrFace noFaces;
  KyrListPtrKyrCell noEdges;
  EXPECT_EQ(body->KyrFacePropagate(&noFaces).Size(), 0);
  EXPECT_EQ(body->KyrEdgePropagate(&noEdges, KyrBody::KyrPropagationTypePr3{}).Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

// Freezing and origins -------------------------------------------------------------------------

TEST_F(KyrVqBodyTest, Freeze_CompletesTheBodyAsFrozen) {
  KyrVqBody* body = NewBody();
  // Called on the interface and checked on the implementation. Freezing does two things: it marks
  // the body as completed for good and sets its frozen state.
  ItfOf(body)->Freeze();
  EXPECT_TRUE(body->HasBeenCompletedAsNoMoreModifiable());
  EXPECT_TRUE(body->IsFrozen());
}

// With the activation traces on, the body is named after the count of bodies and its
// construction meets no owed step.
TEST_F(KyrVqBodyTest, ConstructionWithActivationTraces_NamesTheBody) {
  // The flag is static and would affect bodies created by later tests, so its value is kept and
  // put back.
  const unsigned char traces = KyrVqBody::_KyrVqActivateTraces;
  KyrVqBody::_KyrVqActivateTraces = 1;
  KyrVqBody* body = nullptr;
  // `CodeOf` turns a raised error into a code, so the flag is restored on the next line even if
  // the construction fails. The assertions that could leave the test come after that.
  EXPECT_EQ(CodeOf([&] { body = NewBody(); }), 0);
  KyrVqBody::_KyrVqActivateTraces = traces;
  ASSERT_NE(body, nullptr);
  ASSERT_NE(body->GetName(), nullptr);
  // The number is the counter's value after this construction, so the body counts itself in its
  // own name.
  EXPECT_EQ(std::string(body->GetName()->CastToCharPtr()),
            "Unstream_#" + std::to_string(KyrVqBody::_NumberOfCreatedBodies));
}

TEST_F(KyrVqBodyTest, AddOriginOfSmartLegacy_RecordsOnlyUnderTheTraceFlag) {
  KyrVqBody* body = NewBody();
  KyrVqBody* first = NewBody();
  KyrVqBody* second = NewBody();
  // Kept as a base to show that a recorded origin is held by exactly one more reference, and that
  // a call with the flag off takes none.
  const unsigned long uses = first->GetRefCount();
  body->AddOriginOfSmartLegacy(first);
  EXPECT_EQ(body->GetOriginOfSmartLegacy(), nullptr);
  EXPECT_EQ(first->GetRefCount(), uses);

  KyrVqBody::_KyrVqActivateTraces = 1;
  // The first origin takes the single slot, the second goes to the list of further origins, and
  // null is ignored.
  body->AddOriginOfSmartLegacy(first);
  body->AddOriginOfSmartLegacy(second);
  body->AddOriginOfSmartLegacy(nullptr);
  KyrVqBody::_KyrVqActivateTraces = 0;
  EXPECT_EQ(body->GetOriginOfSmartLegacy(), first);
  EXPECT_EQ(first->GetRefCount(), uses + 1);
  ASSERT_NE(body->GetFurtherOrigins(), nullptr);
  EXPECT_EQ(*body->GetFurtherOrigins(), std::vector<KyrVqTopology*>{second});
  body->Clear();  // lets go of the origins
  EXPECT_EQ(body->GetOriginOfSmartLegacy(), nullptr);
  EXPECT_EQ(first->GetRefCount(), uses);
}

// The tie --------------------------------------------------------------------------------------

TEST_F(KyrVqBodyTest, Tie_ForwardsTheDomainOperationsToTheBody) {
  KyrVqBody* body = NewBody();
  KyrBody* itf = ItfOf(body);
  ASSERT_NE(itf, nullptr);
  // The way back from the interface must lead to the same body, since the tie is a view of it and
  // not a copy.
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqBody(itf), body);
  KyrTestDomain* shell = NewDomain(2, 3, 1);
  KyrTestDomain* wire = NewDomain(1, 3, 3);
  itf->AddDomainWithLocation(shell->Itf(), 1);
  itf->AddDomain(wire->Itf(), 3);
  EXPECT_EQ(itf->GetNbDomains(), 2);
  short location = 0;
  EXPECT_EQ(itf->GetDomain(1, &location), shell->Itf());
  EXPECT_EQ(location, 1);
  // Null arrays with a count of 0 are accepted as "nothing given": the answer is 0, and the hook
  // count checked further down stays at 0.
  EXPECT_EQ(itf->GetBoundaryTopObjects(nullptr, nullptr, 0, nullptr, nullptr), 0);

  int dimension = 0;
  unsigned char homogeneous = 0;
  itf->GetCellsHighestDimension(dimension, homogeneous);
  EXPECT_EQ(dimension, 2);
  // A shell of dimension 2 beside a wire of dimension 1: the highest dimension is 2 and the body
  // is not homogeneous.
  EXPECT_EQ(homogeneous, 0);
  EXPECT_EQ(itf->HasInfiniteGeometry(), 0);

  KyrBody* other = ItfOf(NewBody());
  EXPECT_EQ(itf->GetBoundedTopObjects(other, nullptr, nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(itf->IsBoundaryOfTopObject(other, nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(itf->GetFactory(), &factory_);

  // Removal through the interface must also undo the domain's own link, hence the check of its
  // owner entries and not just of the body's count.
  itf->RemoveDomain(shell->Itf(), 0);
  EXPECT_EQ(itf->GetNbDomains(), 1);
  EXPECT_EQ(shell->GetNbOwnerEntries(), 0u);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // The creation members are forwarded too.
  EXPECT_NE(itf->CreateLump(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
