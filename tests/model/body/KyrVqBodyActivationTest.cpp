// The body in the model's protocols and its activation services: its downward links, the
// refusal of upward links, touch marking at each depth, the disjoint activations of two bodies
// or two topologies and their inconsistencies, the forced activation and inactivation, the
// link listing, query propagation and the queries on its domains.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxQueryManager.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdInternalError.h"
#include "model/KyrTestDomain.h"
#include "KyrTestModel.h"
#include "KyrTestTopology.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdFactoryForTheCall.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLump.h"
#include "KyrVqScanData.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {
using KyrTestModel::CodeOf;

using KyrTestModel::SubdCodeOf;

// A test domain whose uses of cells are also its downward links (plain links), so that the
// downward scans of a body reach the cells through it.
class LinkedTestDomain : public KyrTestDomain {
 public:
  using KyrTestDomain::KyrTestDomain;
  // The dimension asked for is ignored: the cell uses are the only links, whatever the caller
  // passes.
  int GetNumberOfDownwardLinks(short) override { return GetNbCellUses(); }
  // Links count from 0 and cell uses from 1, hence the shift: link 0 is cell use 1. The index is
  // handed on without a range check, so callers stay below GetNumberOfDownwardLinks.
  void GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override {
    topology = GetCellImpl(index + 1);
    link = KyrVqLinkType::Plain();
  }
  // The domain itself is visited first. When beginDown answers true, its result ends the visit
  // before a cell is reached; otherwise the cells follow in the order of their uses, and the first
  // depthDown that answers true cuts the loop short. endDown is reached only when neither stopped
  // the scan.
  int DOWNWARD(KyrVqDOWN_DATA& record) override {
    int result = 0;
    if (beginDown(record, result)) return result;
    for (int i = 1; i <= GetNbCellUses(); ++i)
      if (depthDown(record, this, GetCellImpl(i), record.LinkToHand(KyrVqLinkType::Plain()),
                    result))
        return result;
    return endDown(record);
  }
};

// A query manager that records the objects it is asked to walk to, accepting only some.
class RecordingQueryManager : public KyrOrxQueryManager {
 public:
  RecordingQueryManager() : KyrOrxQueryManager(kUsefulDependencies) {}
  // The pair is recorded before the answer is given, so a refused object still appears in `tos`.
  // Both vectors grow together: froms[i] belongs to tos[i].
  bool AcceptPropagation(KyrIOrxUnknown* from, KyrIOrxUnknown* to) override {
    froms.push_back(from);
    tos.push_back(to);
    return to != refused;
  }
  std::vector<KyrIOrxUnknown*> froms;
  std::vector<KyrIOrxUnknown*> tos;
  // Left null, it refuses no real object, so the manager accepts each non-null target.
  KyrIOrxUnknown* refused = nullptr;
};

class KyrVqBodyActivationTest : public ::testing::Test {
 protected:
  // The count of null reports is shared by the whole program while the fixture is new for each
  // test; without the reset, a report from an earlier test would show in the counts below.
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  KyrVqBody* NewBody() {
    return KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  }
  // A body taken out of activity right after it is made, so that a test can see which calls
  // activate it again, as CheckWiresIntersection and KyrVqForceActivate do below.
  KyrVqBody* NewInactiveBody() {
    KyrVqBody* body = NewBody();
    body->Inactivate(1);
    return body;
  }
  // T cannot be deduced and has to be named by the caller. The cast is unchecked, so T must be the
  // class that `creation` really makes.
  template <class T>
  T* New(KyrTestModel::Creation creation) {
    return static_cast<T*>(KyrTestModel::Make(factory_, creation));
  }
  // The fixture keeps no list of these domains and deletes none itself; they are tied to factory_,
  // which clears its objects when the test ends. The defaults suit a domain placed directly in a
  // body.
  KyrTestDomain* NewDomain(short dimension = 3, short highDimension = 3, short location = 3) {
    return new KyrTestDomain(&factory_, dimension, highDimension, location);
  }
  static KyrBody* ItfOf(KyrVqBody* body) { return static_cast<KyrBody*>(body->GetInterface()); }

  KyrGeoFactory factory_;
};

// Downward and upward links ---------------------------------------------------------------------

TEST_F(KyrVqBodyActivationTest, GetDownwardLink_GivesTheDomainWithItsLocatedLink) {
  KyrVqBody* body = NewInactiveBody();
  auto* lump = New<KyrVqLump>(&KyrVqLump::CreationOrx);
  lump->SetLocation(3);
  body->AddDomainImpl(lump, 3);
  // The count is the same for a negative dimension, for the lump's own 3 and for values on either
  // side of it: the body does not filter its links by dimension.
  for (short dimension : {short(-1), short(0), short(3), short(4)})
    EXPECT_EQ(body->GetNumberOfDownwardLinks(dimension), 1);
  KyrVqTopology* lower = nullptr;
  KyrVqLinkType link;
  body->GetDownwardLink(0, lower, link);
  EXPECT_EQ(lower, lump);
  // The lump's own location and the one given to AddDomainImpl are both 3 here, so the test does
  // not tell which of them the link carries.
  EXPECT_EQ(link.GetKind(), 1u);
  EXPECT_EQ(link.GetLocation(), 3);
  // With one domain the only valid index is 0, so 1 is the first index past the end.
  EXPECT_EQ(CodeOf([&] { body->GetDownwardLink(1, lower, link); }), 0x2000f);
}

// Counting is harmless and answers 0, while reading, adding and removing throw.
// RemoveAllUpwardLink throws too, although there is nothing to remove.
TEST_F(KyrVqBodyActivationTest, UpwardLinks_AreRefusedWithTheInvalidUpwardModellingError) {
  KyrVqBody* body = NewBody();
  KyrVqBody* other = NewBody();
  KyrVqTopology* upper = nullptr;
  KyrVqLinkType link;
  EXPECT_EQ(body->GetNumberOfUpwardLinks(-1), 0);
  EXPECT_EQ(CodeOf([&] { body->GetUpwardLink(0, upper, link); }), 0x20009);
  EXPECT_EQ(CodeOf([&] { body->AddUpwardLink(other, link); }), 0x20009);
  EXPECT_EQ(CodeOf([&] { body->RemoveUpwardLink(other, link); }), 0x20009);
  EXPECT_EQ(CodeOf([&] { body->RemoveAllUpwardLink(); }), 0x20009);
}

// Touch marking -----------------------------------------------------------------------------------

TEST_F(KyrVqBodyActivationTest, CleanTouch_UntouchedBodyWithTouchedContents_ClearsThemAll) {
  KyrVqBody* body = NewInactiveBody();
  // The faces have to be reachable by a downward scan, which is what the overrides of
  // LinkedTestDomain provide.
  auto* domain = new LinkedTestDomain(&factory_, 2, 3, 3);
  auto* first = New<KyrVqFace>(&KyrVqFace::CreationOrx);
  auto* second = New<KyrVqFace>(&KyrVqFace::CreationOrx);
  domain->AddCellImpl(first, 1);
  domain->AddCellImpl(second, -1);
  body->AddDomainImpl(domain, 3);
  for (KyrVqTopology* t : std::vector<KyrVqTopology*>{domain, first, second}) t->SetTouched(true);
  // The body's own mark is taken off last, so the scan starts from an untouched root. A CleanTouch
  // that stopped at an untouched topology would leave the domain and both faces marked.
  body->SetTouched(false);

  body->CleanTouch();
  EXPECT_FALSE(body->IsTouched());
  EXPECT_FALSE(domain->IsTouched());
  EXPECT_FALSE(first->IsTouched());
  EXPECT_FALSE(second->IsTouched());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The reverse case: the mark sits on the body itself and there is nothing below it to scan.
TEST_F(KyrVqBodyActivationTest, CleanTouch_OfATouchedBodyWithoutDomainsClearsIt) {
  KyrVqBody* body = NewBody();
  body->SetTouched(true);
  body->CleanTouch();
  EXPECT_FALSE(body->IsTouched());
}

// One depth and the marks expected below the body. The body has no column because it ends touched
// at each depth tried, even -1.
struct DepthRow {
  // Also becomes the suffix of the test's name, so it must be unique among the rows and hold only
  // letters, digits or underscores.
  const char* name;
  int depth;
  bool domain;      // the body's domain is touched
  bool cell;        // the domain's cell use
  bool cellDomain;  // the domain of that cell
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DepthRow; without it a failing row would be printed as raw bytes.
void PrintTo(const DepthRow& row, std::ostream* os) { *os << row.name; }

class KyrVqBodyForceTouchTest : public KyrVqBodyActivationTest,
                                public ::testing::WithParamInterface<DepthRow> {};

TEST_P(KyrVqBodyForceTouchTest, ForceTouch_MarksDownToTheDepth) {
  const DepthRow row = GetParam();
  KyrVqBody* body = NewInactiveBody();
  // The shell is made before the volume: the factory clears its objects newest first, and a
  // volume cleared after its shell would unlink a shell already under removal.
  KyrTestDomain* shell = NewDomain(2, 3, 1);
  KyrTestDomain* lump = NewDomain(3, 3, 3);
  auto* volume = New<KyrVqVolume>(&KyrVqVolume::CreationOrx);
  volume->GetDomains()->Add(shell, 1, 0);
  lump->AddCellImpl(volume, 1);
  body->AddDomainImpl(lump, 3);

  // Each step down the chain costs one unit of depth: body 0, lump 1, volume 2, shell 3. Depth 2
  // therefore marks the lump and the volume and stops before the shell.
  body->ForceTouch(row.depth);
  EXPECT_TRUE(body->IsTouched());
  EXPECT_EQ(lump->IsTouched(), row.domain);
  EXPECT_EQ(volume->IsTouched(), row.cell);
  EXPECT_EQ(shell->IsTouched(), row.cellDomain);
}

// The end rows pin the limits: -1 gives the same marks as 0, and 7, deeper than the three steps of
// the chain, gives the same as 3.
INSTANTIATE_TEST_SUITE_P(Depths, KyrVqBodyForceTouchTest,
                         ::testing::Values(DepthRow{"Negative", -1, false, false, false},
                                           DepthRow{"Body", 0, false, false, false},
                                           DepthRow{"Domains", 1, true, false, false},
                                           DepthRow{"CellUses", 2, true, true, false},
                                           DepthRow{"DomainsOfCells", 3, true, true, true},
                                           DepthRow{"Deeper", 7, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The upward circle -------------------------------------------------------------------------------

TEST_F(KyrVqBodyActivationTest, KeepUpwardLinks_ActiveBodyDropsTheMembersWithoutLinks) {
  KyrVqBody* body = NewBody();
  KyrTestDomain* domain = NewDomain();
  body->AddDomainImpl(domain, 3);
  auto* loose = new KyrTestTopology(&factory_, 1, 0, body);
  // Two members but one with upward links: the domain entered the circle when it was added to the
  // active body, while `loose` was put there by its constructor and nothing lies above it. That
  // difference decides which one is dropped.
  ASSERT_EQ(body->GetNbCircleMembers(), 2);
  ASSERT_EQ(body->GetNbMembersWithUpwardLinks(), 1);
  body->KeepUpwardLinksInsideBoundaries();
  EXPECT_FALSE(loose->IsActive());
  EXPECT_EQ(domain->GetUpwardLinksBody(), body);
  EXPECT_EQ(body->GetNbCircleMembers(), 1);
  EXPECT_EQ(body->GetNbMembersWithUpwardLinks(), 1);
  // This pointer is static, so it is shared by all bodies; it has to be null again once the
  // members have been inactivated.
  EXPECT_EQ(KyrVqBody::_NextToInactivate, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqBodyActivationTest, KeepUpwardLinks_InactiveBodyInactivatesEveryMember) {
  KyrVqBody* body = NewInactiveBody();
  auto* first = new KyrTestTopology(&factory_, 1, 0, body);
  auto* second = new KyrTestTopology(&factory_, 2, 0, body);
  // An inactive body can still have members in its circle; these two name it as their upward body
  // although it is not active itself.
  ASSERT_EQ(first->GetUpwardLinksBody(), body);
  ASSERT_EQ(body->GetNbCircleMembers(), 2);
  body->KeepUpwardLinksInsideBoundaries();
  EXPECT_FALSE(first->IsActive());
  EXPECT_FALSE(second->IsActive());
  EXPECT_EQ(body->GetNbCircleMembers(), 0);
  // An empty circle is closed on the body itself, so its next member is the body and not null.
  EXPECT_EQ(body->GetNextUpward(), body);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Disjoint activation of two bodies
// -----------------------------------------------------------------

TEST_F(KyrVqBodyActivationTest, DisjointBodies_MovesTheDomainsOfBothIntoTheBody) {
  KyrVqBody* target = NewBody();
  KyrVqBody* first = NewInactiveBody();  // made its own context first
  KyrVqBody* second = NewBody();
  KyrTestDomain* a = NewDomain();
  KyrTestDomain* b = NewDomain();
  first->AddDomainImpl(a, 3);
  second->AddDomainImpl(b, 3);

  target->IsActiveBodyForDisjointBodies(first, second);
  EXPECT_EQ(a->GetUpwardLinksBody(), target);
  EXPECT_EQ(b->GetUpwardLinksBody(), target);
  EXPECT_FALSE(first->IsActive());
  EXPECT_FALSE(second->IsActive());
  // Two, not four: the domains enter the target's circle, while the bodies they came from stay out
  // of it and end inactive.
  EXPECT_EQ(target->GetNbCircleMembers(), 2);
  EXPECT_EQ(target->GetOriginOfSmartLegacy(), nullptr);  // recorded only under the trace flag
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqBodyActivationTest, DisjointBodies_TheSameBodyTwiceMovesItsDomainsOnce) {
  KyrVqBody* target = NewBody();
  KyrVqBody* body = NewBody();
  KyrTestDomain* a = NewDomain();
  body->AddDomainImpl(a, 3);
  target->IsActiveBodyForDisjointBodies(body, body);
  EXPECT_EQ(a->GetUpwardLinksBody(), target);
  // Passing one body in both places must not enter its domain in the circle twice, nor count as a
  // null argument.
  EXPECT_EQ(target->GetNbCircleMembers(), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqBodyActivationTest, DisjointBodies_NullOrRemovedBodiesAreNullReports) {
  KyrVqBody* target = NewBody();
  KyrVqBody* body = NewInactiveBody();
  KyrVqBody* removed = NewInactiveBody();
  removed->SetStateBits(KyrOrxObject::kBeingRemoved);
  // Each call has exactly one unusable argument, in the first or the second place, and gives one
  // report: a body marked as being removed is treated like a null one.
  target->IsActiveBodyForDisjointBodies(nullptr, body);
  target->IsActiveBodyForDisjointBodies(body, nullptr);
  target->IsActiveBodyForDisjointBodies(removed, body);
  target->IsActiveBodyForDisjointBodies(body, removed);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 4);
  // The usable body was passed in all four calls and is still inactive, so both arguments are
  // checked before either body is activated.
  EXPECT_FALSE(body->IsActive());
  // The mark was set by hand for this test; it is taken off so that the factory does not meet a
  // body that claims to be under removal when it clears its objects.
  removed->ClearStateBits(KyrOrxObject::kBeingRemoved);
}

// Disjoint activation of two topologies
// -------------------------------------------------------------

struct DisjointRow {
  const char* name;
  // True makes the topology start in the circle of the other body; false gives its constructor no
  // body at all.
  bool firstElsewhere;
  bool secondElsewhere;
};
void PrintTo(const DisjointRow& row, std::ostream* os) { *os << row.name; }

class KyrVqBodyDisjointTest : public KyrVqBodyActivationTest,
                              public ::testing::WithParamInterface<DisjointRow> {};

TEST_P(KyrVqBodyDisjointTest, DisjointTopologies_BothEndActiveInTheBody) {
  const DisjointRow row = GetParam();
  KyrVqBody* target = NewBody();
  KyrVqBody* elsewhere = NewBody();
  auto* first = new KyrTestTopology(&factory_, 1, 0, row.firstElsewhere ? elsewhere : nullptr);
  auto* second = new KyrTestTopology(&factory_, 1, 0, row.secondElsewhere ? elsewhere : nullptr);
  target->IsActiveBodyForDisjointTopologies(first, second);
  EXPECT_EQ(first->GetUpwardLinksBody(), target);
  EXPECT_EQ(second->GetUpwardLinksBody(), target);
  EXPECT_EQ(target->GetNbCircleMembers(), 2);
  // A topology belongs to one circle at a time, so entering the target's takes it out of the
  // other's. With both elsewhere, this count drops from 2 to 0.
  EXPECT_EQ(elsewhere->GetNbCircleMembers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Contexts, KyrVqBodyDisjointTest,
                         ::testing::Values(DisjointRow{"Neither", false, false},
                                           DisjointRow{"FirstElsewhere", true, false},
                                           DisjointRow{"SecondElsewhere", false, true},
                                           DisjointRow{"BothElsewhere", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Activating the face alone takes the shell above it out of the other body: the shell, active
// elsewhere and meant to be activated last, is then inactive.
TEST_F(KyrVqBodyActivationTest, DisjointTopologies_FirstMadeInactiveByTheSecondThrows0x20009) {
  KyrVqBody* target = NewBody();
  KyrVqBody* elsewhere = NewBody();
  auto* shell = new KyrTestTopology(&factory_, 2, 3);
  auto* face = new KyrTestTopology(&factory_, 2, 0);
  shell->LinkChild(face);
  // Only the shell is activated by name; the face follows because it is linked below it, as the
  // next assertion checks.
  shell->EnsureInverseCache(elsewhere, "test", 0);
  ASSERT_EQ(face->GetUpwardLinksBody(), elsewhere);
  EXPECT_EQ(CodeOf([&] { target->IsActiveBodyForDisjointTopologies(shell, face); }), 0x20009);
  // The error does not restore the earlier state: the shell was active in the other body before
  // the call and is inactive after it.
  EXPECT_FALSE(shell->IsActive());
}

TEST_F(KyrVqBodyActivationTest, DisjointTopologies_SharingTopologiesThrow0x20009) {
  KyrVqBody* target = NewBody();
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
  auto* first = New<KyrVqEdge>(&KyrVqEdge::CreationOrx);
  auto* second = New<KyrVqEdge>(&KyrVqEdge::CreationOrx);
  auto* vertex = New<KyrVqVertex>(&KyrVqVertex::CreationOrx);
  first->SetCurve(curve, 1);
  second->SetCurve(curve, 1);
  // The vertex bounds both edges, as start of the first and end of the second, so the two have a
  // topology in common and are not disjoint.
  first->SetStartVertex(vertex, 1);
  second->SetEndVertex(vertex, 1);
  EXPECT_EQ(CodeOf([&] { target->IsActiveBodyForDisjointTopologies(first, second); }), 0x20009);
  EXPECT_FALSE(first->IsActive());
  EXPECT_FALSE(second->IsActive());
}

TEST_F(KyrVqBodyActivationTest, DisjointTopologies_NullOrRemovedTopologiesAreNullReports) {
  KyrVqBody* target = NewBody();
  auto* topology = new KyrTestTopology(&factory_, 1, 0);
  auto* removed = new KyrTestTopology(&factory_, 1, 0);
  removed->SetStateBits(KyrOrxObject::kBeingRemoved);
  target->IsActiveBodyForDisjointTopologies(nullptr, topology);
  target->IsActiveBodyForDisjointTopologies(topology, nullptr);
  target->IsActiveBodyForDisjointTopologies(topology, removed);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
  EXPECT_FALSE(topology->IsActive());
  removed->ClearStateBits(KyrOrxObject::kBeingRemoved);
}

// Forced activation and inactivation
// ----------------------------------------------------------------

TEST_F(KyrVqBodyActivationTest, ForceActivate_MakesTheBodyItsContextThenActivatesTheTopology) {
  KyrVqBody* body = NewInactiveBody();
  auto* edge = New<KyrVqEdge>(&KyrVqEdge::CreationOrx);
  KyrVqForceActivate(ItfOf(body), static_cast<KyrTopology*>(edge->GetInterface()));
  // An active body is its own upward body. The edge can then be placed in it, which is why one
  // call is enough to activate both.
  EXPECT_EQ(body->GetUpwardLinksBody(), body);
  EXPECT_EQ(edge->GetUpwardLinksBody(), body);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // The edge is already active by now, yet a null body is still reported, as is a null topology in
  // the next call: one report each.
  KyrVqForceActivate(nullptr, static_cast<KyrTopology*>(edge->GetInterface()));
  KyrVqForceActivate(ItfOf(body), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

TEST_F(KyrVqBodyActivationTest, ForceInactive_InactivatesAnActiveBodyOnly) {
  KyrVqBody* body = NewBody();
  KyrVqForceInactive(ItfOf(body));
  EXPECT_FALSE(body->IsActive());
  // Asking again for a body that is already inactive changes nothing and is no error; only the
  // null body further down is reported.
  KyrVqForceInactive(ItfOf(body));
  EXPECT_FALSE(body->IsActive());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  KyrVqForceInactive(nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrVqBodyActivationTest, ForceInactiveEveryBody_InactivatesAndCountsTheTopologies) {
  EXPECT_EQ(KyrVqForceInactiveEveryBody(nullptr), -1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  // This 1 stands for the missing container and comes with a null report. Once the container
  // exists, the answers below are numbers of topologies, starting with 0 for an empty one.
  EXPECT_EQ(KyrVqForceInactiveEveryBody(&factory_), 1);  // no implementation container yet
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  KyrGeoFactoryProtected::InitRootContainer(&factory_);
  EXPECT_EQ(KyrVqForceInactiveEveryBody(&factory_), 0);

  KyrVqBody* first = NewBody();
  KyrVqBody* second = NewBody();
  KyrEdge* edge = first->CreateEdge();
  factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));  // not a topology
  ASSERT_NE(edge, nullptr);
  // Three are counted: the two bodies and the edge. The line lies in the same factory but is
  // geometry, so it is left out.
  EXPECT_EQ(KyrVqForceInactiveEveryBody(&factory_), 3);
  EXPECT_FALSE(first->IsActive());
  EXPECT_FALSE(second->IsActive());
  EXPECT_FALSE(KyrOrxTopologyImpl::GetImplementVqEdge(edge)->IsActive());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

// Links and queries
// --------------------------------------------------------------------------------

TEST_F(KyrVqBodyActivationTest, GetLinksOrx_ListsTheDomainsWithNamesAndTypes) {
  KyrVqBody* body = NewInactiveBody();
  KyrTestDomain* first = NewDomain();
  KyrTestDomain* second = NewDomain(2, 3, 3);
  body->AddDomainImpl(first, 3);
  body->AddDomainImpl(second, 3);
  KyrListPtrKyrIOrxObject links;
  // The three lists start with an old entry each, so the sizes of 2 below prove that GetLinksOrx
  // empties them before filling; appending would give 3.
  links.Append(first->GetInterface());
  KyrRawCollint types;
  types.Append(5);
  KyrListValKyrString names;
  names.Append(KyrString("old"));
  body->GetLinksOrx(links, 0, &types, &names);
  ASSERT_EQ(links.Size(), 2);
  // These lists count from 1, and links, names and types run in parallel: entry 2 of each
  // describes the second domain.
  EXPECT_EQ(links[1], first->GetInterface());
  EXPECT_EQ(links[2], second->GetInterface());
  ASSERT_EQ(names.Size(), 2);
  EXPECT_STREQ(names[1].CastToCharPtr(), "Domain #1");
  EXPECT_STREQ(names[2].CastToCharPtr(), "Domain #2");
  ASSERT_EQ(types.Size(), 2);
  EXPECT_EQ(types[1], 0);
  EXPECT_EQ(types[2], 0);

  KyrListPtrKyrIOrxObject alone;
  // The types and names are optional. Without domains the list of links stays empty.
  NewInactiveBody()->GetLinksOrx(alone, 0);
  EXPECT_EQ(alone.Size(), 0);
}

TEST_F(KyrVqBodyActivationTest, PropagateQuery_AsksTheManagerFromTheLastDomainToTheFirst) {
  KyrVqBody* body = NewInactiveBody();
  KyrTestDomain* first = NewDomain();
  KyrTestDomain* second = NewDomain();
  body->AddDomainImpl(first, 3);
  body->AddDomainImpl(second, 3);
  RecordingQueryManager manager;
  body->PropagateQuery(nullptr, &manager);
  // The manager refuses nothing here, so both domains are asked about, last added first, with the
  // body as the object the walk comes from.
  ASSERT_EQ(manager.tos.size(), 2u);
  EXPECT_EQ(manager.tos[0], second->GetInterface());
  EXPECT_EQ(manager.tos[1], first->GetInterface());
  EXPECT_EQ(manager.froms[0], body->GetInterface());
  body->PropagateQuery(nullptr, nullptr);
  // Both calls passed null as the first argument, but only the missing manager is reported: one
  // report in all.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrVqBodyActivationTest, IsLyingOn_WithoutCellsOrOtherBodyAnswersNone) {
  KyrVqBody* body = NewInactiveBody();
  KyrVqBody* other = NewBody();
  EXPECT_EQ(body->IsLyingOn(ItfOf(other)), KyrTopLyingOnNone);  // no domains
  body->AddDomainImpl(NewDomain(), 3);
  EXPECT_EQ(body->IsLyingOn(ItfOf(other)), KyrTopLyingOnNone);  // a domain without cells
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(body->IsLyingOn(nullptr), KyrTopLyingOnNone);
  // A null body gets the same answer as a body that is simply not lain on; the report is what
  // tells the two cases apart.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrVqBodyActivationTest, DomainQueries_CountAndGatherByKind) {
  KyrVqBody* body = NewInactiveBody();
  KyrVqShell* outer = body->CreateShellInContainer(3);
  KyrVqShell* other = body->CreateShellInContainer(3);
  KyrVqWire* wire = body->CreateWireInContainer();
  KyrVqDomain* point = body->CreateVertexInVolumeInContainer();
  KyrVqLump* lump = body->CreateLumpInContainer();
  // The kinds are interleaved, with the wire between the two shells, so that gathering by kind has
  // to skip over other domains and keep the order.
  for (KyrVqDomain* d : std::vector<KyrVqDomain*>{outer, wire, other, point, lump})
    body->AddDomainImpl(d, 3);

  // Started at -1, so that a count the call failed to write could not pass for a real one.
  int lumps = -1, shells = -1, wires = -1, points = -1;
  body->CountDomainsPerType(lumps, shells, wires, points);
  EXPECT_EQ(lumps, 1);
  EXPECT_EQ(shells, 2);
  EXPECT_EQ(wires, 1);
  EXPECT_EQ(points, 1);
  EXPECT_EQ(body->GetNbLumps(), 1);
  KyrSubdArrayVqWireP found;
  // A null entry put in beforehand shows that GetWireDomains keeps what the array holds, unlike
  // GetLinksOrx: the wire lands at index 1.
  found.Add(nullptr);
  body->GetWireDomains(found);
  ASSERT_EQ(found.GetCount(), 2);  // appended
  EXPECT_EQ(found[1], wire);

  body->RemoveDomainImpl(lump, 0);  // the volumes of a lump are not reachable yet
  KyrSubdArrayVqShellP gathered;
  body->GetShellDomains(gathered);
  ASSERT_EQ(gathered.GetCount(), 2);
  EXPECT_EQ(gathered[0], outer);
  EXPECT_EQ(gathered[1], other);
  EXPECT_EQ(body->GetNbShells(), 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqBodyActivationTest, CountDomainsPerType_DomainOfAnotherKindThrowsTheEngineError) {
  KyrVqBody* body = NewInactiveBody();
  body->AddDomainImpl(NewDomain(1, 2, 1), 3);  // a loop kind: not a domain of a body
  int lumps = 0, shells = 0, wires = 0, points = 0;
  // This error belongs to the subdivision engine, so it is read with SubdCodeOf and not with
  // CodeOf, which the modelling errors above use.
  EXPECT_EQ(SubdCodeOf([&] { body->CountDomainsPerType(lumps, shells, wires, points); }), 0x2000du);
}

TEST_F(KyrVqBodyActivationTest, CheckWiresIntersection_WithoutWiresAnswers0) {
  KyrVqBody* body = NewInactiveBody();
  EXPECT_EQ(body->CheckWiresIntersection(nullptr), 0);
  // The query has a side effect: the body was inactive and is its own context afterwards, even
  // though there was no wire to check.
  EXPECT_EQ(body->GetUpwardLinksBody(), body);  // ensured in its own context
  body->AddDomainImpl(NewDomain(2, 3, 3), 3);
  EXPECT_EQ(body->CheckWiresIntersection(nullptr), 0);
}

// The wires of a body checked against each other and themselves, inside a subdivision session
// on the body's factory:
// two wires crossing in the plane z = 0 answer 1; one open wire that does not cross itself, 0.
TEST(KyrVqBodyWiresIntersectionTest, CheckWiresIntersection_CrossingWiresOrOneWire) {
  struct Row {
    const char* name;
    // Each inner list holds the corners of one wire in order; neighbouring corners are joined by
    // an edge, so n corners give n - 1 edges.
    std::vector<std::vector<KyrMathPoint>> wires;
    unsigned char answer;
  };
  // The crossing pair are the diagonals of a square, which meet at (1, 1, 0); the pair apart run
  // parallel at y = 0 and y = 2. The single wire has three edges that meet only at their shared
  // corners, and such a joint does not count as a crossing.
  const Row rows[] = {
      {"OneOpenWire", {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}}, 0},
      {"TwoCrossingWires", {{{0, 0, 0}, {2, 2, 0}}, {{0, 2, 0}, {2, 0, 0}}}, 1},
      {"TwoWiresApart", {{{0, 0, 0}, {1, 0, 0}}, {{0, 2, 0}, {1, 2, 0}}}, 0},
  };
  KyrSoftwareConfiguration configuration;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // This test has no fixture, so each row resets the null reports itself.
    KyrOrxnullHooks::Reset();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    for (const std::vector<KyrMathPoint>& corners : row.wires) {
      KyrVqWire* wire = brep.Body()->CreateWireInContainer();
      // Written as i + 1 < size because size() - 1 would wrap round for an empty list. Four
      // corners run i from 0 to 2.
      for (size_t i = 0; i + 1 < corners.size(); ++i)
        wire->AddCellImpl(brep.Edge(corners[i], corners[i + 1]), 1);
      brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    }
    // Declared after the factory it wraps, so it is destroyed before that factory.
    KyrSubdFactoryForTheCall engineFactory(&factory);
    // A value no row expects, so a check that never ran cannot pass for an answer of 0.
    int answer = -1;
    // Clears what building the wires may have recorded, so that the later assertion speaks for the
    // session alone.
    ForgetOwedMembersMet();
    const int code = SubdCodeOf([&] {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
        // The configuration lives on the stack: the session must not release it, also when
        // the check throws.
        struct Lend {
          KyrSubdParameters* p;
          ~Lend() { p->_SoftwareConfiguration = nullptr; }
        } lend{parameters};
        // Set only once the guard exists, so there is no way out of this block that leaves the
        // session holding a pointer to the stack. `configuration` outlives all the sessions, being
        // declared before the loop.
        parameters->_SoftwareConfiguration = &configuration;
        answer = brep.Body()->CheckWiresIntersection(nullptr);
      });
    });
    // An engine error thrown inside the session arrives here as its code, with `answer` still at
    // -1, so this line tells why the row failed.
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  }
}

}  // namespace
