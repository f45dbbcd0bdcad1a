// The topology base object: kind-and-state word, casts, link types, upward circle, dynamic
// object and dump.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxnull.h"
#include "KyrTestModel.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqScanData.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqWire.h"
#include "KyrechAttribute.h"

#include <functional>

using KyrTestModel::Itf;
using KyrTestModel::Make;
using KyrTestModel::ModelClasses;

namespace {
using KyrTestModel::CodeOf;

class KyrVqTopologyTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrVqBody* NewBody() { return Make(factory_, &KyrVqBody::CreationOrx)->CastToBody(); }
  KyrGeoFactory factory_;
};
}  // namespace

TEST_F(KyrVqTopologyTest, KindWord_NewObjectsHoldOnlyTheirDimensions) {
  for (const auto& cls : ModelClasses()) {
    KyrVqTopology* t = Make(factory_, cls.creation);
    // The dimension sits from bit 20 and the high dimension from bit 23. For an edge, 1 and 0, the
    // word is 0x100000; for a loop, 1 and 2, it is 0x1100000. Comparing the whole word also shows
    // that no state bit is set on a new object.
    uint32_t dims = (uint32_t(cls.dimension) << 20) | (uint32_t(cls.highDimension) << 23);
    if (t->IsBody()) continue;  // a body is its own context; its word is checked below
    EXPECT_EQ(t->GetKindWord(), dims) << cls.name;
    EXPECT_FALSE(t->IsActive()) << cls.name;
  }
  KyrVqBody* body = NewBody();
  // The dimension field of a body holds 4. The word has no other bit set although the body is
  // already active, its context being itself.
  EXPECT_EQ(body->GetKindWord(), 4u << 20);
  EXPECT_TRUE(body->IsActive());
  EXPECT_EQ(body->GetUpwardLinksBody(), body);
}

TEST_F(KyrVqTopologyTest, Casts_FollowTheTwoDimensionFields) {
  struct Row {
    KyrTestModel::Creation creation;
    bool body, cell, domain, edgeDomain, topObject;
  };
  // A cell and a domain exclude each other, and the body is neither. Loop and wire count as edge
  // domains while shell and lump do not, and the domains are the rows that are not top objects.
  const Row rows[] = {
      {&KyrVqBody::CreationOrx, true, false, false, false, true},
      {&KyrVqEdge::CreationOrx, false, true, false, false, true},
      {&KyrVqFace::CreationOrx, false, true, false, false, true},
      {&KyrVqLoop::CreationOrx, false, false, true, true, false},
      {&KyrVqWire::CreationOrx, false, false, true, true, false},
      {&KyrVqShell::CreationOrx, false, false, true, false, false},
      {&KyrVqLump::CreationOrx, false, false, true, false, false},
  };
  for (const Row& r : rows) {
    KyrVqTopology* t = Make(factory_, r.creation);
    SCOPED_TRACE(t->IsA());
    EXPECT_EQ(t->CastToBody() != nullptr, r.body);
    EXPECT_EQ(t->CastToCell() != nullptr, r.cell);
    EXPECT_EQ(t->CastToDomain() != nullptr, r.domain);
    EXPECT_EQ(t->CastToEdgeDomain() != nullptr, r.edgeDomain);
    EXPECT_EQ(t->CastToTopObject() != nullptr, r.topObject);
  }
  KyrVqTopology* edge = Make(factory_, &KyrVqEdge::CreationOrx);
  EXPECT_EQ(edge->CastToCell(1), edge);
  // A cast that names dimensions answers null unless they match: the edge is a cell of dimension
  // 1, not 2, and the loop is refused as (1, 3) because the second dimension counts too.
  EXPECT_EQ(edge->CastToCell(2), nullptr);
  EXPECT_EQ(edge->CastToEdge(), edge);
  EXPECT_EQ(edge->CastToLoop(), nullptr);
  KyrVqTopology* loop = Make(factory_, &KyrVqLoop::CreationOrx);
  EXPECT_EQ(loop->CastToDomain(1, 2), loop);
  EXPECT_EQ(loop->CastToDomain(1, 3), nullptr);
  EXPECT_EQ(loop->CastToLoop(), loop);
  EXPECT_EQ(loop->CastToWire(), nullptr);
}

TEST(KyrVqLinkTypeTest, Encodings_KindAndBiasedPayload) {
  // The kind is read from the low bits: the last hexadecimal digit of this value is 5, the kind
  // expected on the next line.
  EXPECT_EQ(KyrVqLinkType::Default().Value(), 0x66112805u);
  EXPECT_EQ(KyrVqLinkType::Default().GetKind(), 5u);
  EXPECT_EQ(KyrVqLinkType::Plain().GetKind(), 0u);
  for (short loc : {-1, 0, 1, 2, 3, 4, 10}) {
    KyrVqLinkType l = KyrVqLinkType::Located(loc);
    EXPECT_EQ(l.GetKind(), 1u);
    EXPECT_EQ(l.GetLocation(), loc);
    // The location is stored with 256 added, so that negative ones fit an unsigned field. Location
    // -1 is kept as 255 and location 10 as 266, above the four bits that hold the kind.
    EXPECT_EQ((l.Value() >> 4) & 0xFFFF, uint64_t(loc + 256));
  }
  EXPECT_EQ(KyrVqLinkType::Oriented(-1).GetOrientation(), -1);
  EXPECT_EQ(KyrVqLinkType::Oriented(1).GetKind(), 2u);
  EXPECT_EQ(KyrVqLinkType::VertexOfEdge(-1).GetKind(), 4u);
  KyrVqLinkType compact = KyrVqLinkType::CompactEntry(41);
  EXPECT_EQ(compact.GetKind(), 6u);
  EXPECT_EQ(compact.GetCompactIndex(), 41u);
  // Only the address makes the round trip; the storage is never used as an edge. The alignment
  // leaves the three low bits of the address clear, as for a pointer to a real object.
  alignas(8) static char edgeStorage[8];
  auto* edge = reinterpret_cast<KyrSubdEdge*>(edgeStorage);
  KyrVqLinkType through = KyrVqLinkType::ThroughSubdEdge(edge);
  EXPECT_EQ(through.GetKind(), 3u);
  EXPECT_EQ(through.GetSubdEdge(), edge);
}

TEST(KyrVqLinkTypeTest, OwnerCodes_TableAndRefusals) {
  EXPECT_EQ(KyrVqLinkType::OwnerCodeOf(KyrVqLinkType::Plain()), 0u);
  // The position in this table gives the code, less one: location -1 has code 1, location 1 has
  // code 2, and so on up to location 10 with code 6. Codes and locations are easy to mix up,
  // because location 2 has code 3. Code 0 is left for the plain link and matches no located one.
  const short locations[] = {-1, 1, 2, 3, 4, 10};
  for (unsigned code = 1; code <= 6; ++code) {
    KyrVqLinkType l = KyrVqLinkType::Located(locations[code - 1]);
    EXPECT_EQ(KyrVqLinkType::OwnerCodeOf(l), code);
    EXPECT_TRUE(KyrVqLinkType::OwnerCodeMatches(code, l));
    EXPECT_FALSE(KyrVqLinkType::OwnerCodeMatches(0, l));
    EXPECT_EQ(KyrVqLinkType::LocationOfOwnerCode(code), locations[code - 1]);
    EXPECT_EQ(KyrVqLinkType::RelocatedOwnerCode(1, locations[code - 1]), code);
  }
  EXPECT_TRUE(KyrVqLinkType::OwnerCodeMatches(0, KyrVqLinkType::Plain()));
  EXPECT_FALSE(KyrVqLinkType::OwnerCodeMatches(2, KyrVqLinkType::Located(2)));  // 2 is outer
  // A neutral location has no compact code; other kinds are refused too.
  for (KyrVqLinkType bad : {KyrVqLinkType::Located(0), KyrVqLinkType::Located(7),
                            KyrVqLinkType::Oriented(1), KyrVqLinkType::Default()})
    EXPECT_EQ(CodeOf([&] { KyrVqLinkType::OwnerCodeOf(bad); }), 0x20009);
  // A plain link, code 0, has no location that could be changed, and the neutral location 0 has no
  // code to change to. Both are refused with an error instead of an invented code.
  EXPECT_EQ(CodeOf([] { KyrVqLinkType::RelocatedOwnerCode(0, 1); }), 0x20009);
  EXPECT_EQ(CodeOf([] { KyrVqLinkType::RelocatedOwnerCode(3, 0); }), 0x20009);

  EXPECT_EQ(KyrVqLinkType::OrientedOwnerBit(KyrVqLinkType::Oriented(-1)), 0u);
  EXPECT_EQ(KyrVqLinkType::OrientedOwnerBit(KyrVqLinkType::Oriented(1)), 1u);
  EXPECT_EQ(CodeOf([] { KyrVqLinkType::OrientedOwnerBit(KyrVqLinkType::Located(1)); }), 0x20009);
}

TEST_F(KyrVqTopologyTest, VertexOwnerTag_EdgeEndsAndDomains) {
  KyrVqTopology* edge = Make(factory_, &KyrVqEdge::CreationOrx);
  KyrVqTopology* vif = Make(factory_, &KyrVqVertexInFace::CreationOrx);
  KyrVqTopology* face = Make(factory_, &KyrVqFace::CreationOrx);
  // The sense is the reverse of OrientedOwnerBit: here orientation 1 gives 0 and -1 gives 1, while
  // there -1 gives 0 and 1 gives 1. The two results must not be exchanged.
  EXPECT_EQ(KyrVqLinkType::VertexOwnerTag(edge, KyrVqLinkType::VertexOfEdge(1)), 0u);
  EXPECT_EQ(KyrVqLinkType::VertexOwnerTag(edge, KyrVqLinkType::VertexOfEdge(-1)), 1u);
  EXPECT_EQ(KyrVqLinkType::VertexOwnerTag(vif, KyrVqLinkType::Plain()), 2u);
  EXPECT_EQ(CodeOf([&] { KyrVqLinkType::VertexOwnerTag(edge, KyrVqLinkType::Plain()); }), 0x20009);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // A face is no proper owner for this tag. It still gets 2, the answer for a domain, but with a
  // report, whereas an edge with the wrong link kind throws.
  EXPECT_EQ(KyrVqLinkType::VertexOwnerTag(face, KyrVqLinkType::Plain()), 2u);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrVqTopologyTest, UpwardCircle_MembersInOrderEachHoldingTheBody) {
  KyrVqBody* body = NewBody();
  // An empty circle is the body pointing at itself, so walking it needs no null check.
  EXPECT_EQ(body->GetNextUpward(), body);
  EXPECT_EQ(body->GetNbCircleMembers(), 0);
  // Reference counts are compared with this starting value, because the body may already be held
  // elsewhere.
  unsigned long bodyRefs = body->GetRefCount();

  std::vector<KyrVqTopology*> members;
  for (auto creation : {&KyrVqEdge::CreationOrx, &KyrVqLoop::CreationOrx, &KyrVqFace::CreationOrx})
    members.push_back(Make(factory_, creation));
  // The call answers the former context, which is null for a member that had none.
  for (KyrVqTopology* m : members) EXPECT_EQ(m->SetUpwardLinksComputedForBody(body), nullptr);

  EXPECT_EQ(body->GetNbCircleMembers(), 3);
  EXPECT_EQ(body->GetRefCount(), bodyRefs + 3);
  std::vector<KyrVqTopology*> walked;
  for (KyrVqTopology* t = body->GetNextUpward(); t != body; t = t->GetNextUpward()) walked.push_back(t);
  EXPECT_EQ(walked, members);
  for (KyrVqTopology* m : members) {
    // The length counts the body as well: three members and the body make 4, from whichever
    // element the count starts.
    EXPECT_EQ(m->GetNbUpwardLinksFromprevUpward(), 4);
    EXPECT_TRUE(m->HasUpwardLinksInContextOfBody(body));
    EXPECT_EQ(m->GetBackward(), Itf(body));
  }
  EXPECT_EQ(body->GetNbUpwardLinksFromprevUpward(), 4);

  // Leaving: the cursor moves off the leaver, the circle closes, the reference is released.
  KyrVqBody::_NextToInactivate = members[1];
  // The cursor stands on the member that leaves. It has to move on to the next one, or a walk
  // using it would go on from an object that is no longer in the circle.
  EXPECT_EQ(members[1]->SetUpwardLinksComputedForBody(nullptr), body);
  EXPECT_EQ(KyrVqBody::_NextToInactivate, members[2]);
  EXPECT_EQ(members[0]->GetNextUpward(), members[2]);
  EXPECT_EQ(body->GetNbCircleMembers(), 2);
  EXPECT_EQ(body->GetRefCount(), bodyRefs + 2);
  EXPECT_EQ(members[1]->GetNbUpwardLinksFromprevUpward(), 0);
  // The cursor is static and outlives this test, so it is cleared before the factory and its
  // objects go away.
  KyrVqBody::_NextToInactivate = nullptr;

  // Destroying an active member takes it out of the circle too.
  factory_.Remove(members[0]);
  EXPECT_EQ(body->GetNbCircleMembers(), 1);
  EXPECT_EQ(body->GetNextUpward(), members[2]);
  EXPECT_EQ(body->GetRefCount(), bodyRefs + 1);
  members[2]->Clear();
  EXPECT_EQ(body->GetNbCircleMembers(), 0);
  EXPECT_EQ(body->GetNextUpward(), body);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqTopologyTest, ContextChange_MovesMemberToAnotherBody) {
  KyrVqBody* first = NewBody();
  KyrVqBody* second = NewBody();
  KyrVqTopology* shell = Make(factory_, &KyrVqShell::CreationOrx);
  shell->SetUpwardLinksComputedForBody(first);
  // Moving straight from one body to another leaves the first circle and joins the second in one
  // call, and answers the body that was left.
  EXPECT_EQ(shell->SetUpwardLinksComputedForBody(second), first);
  EXPECT_EQ(first->GetNbCircleMembers(), 0);
  EXPECT_EQ(second->GetNbCircleMembers(), 1);
  EXPECT_TRUE(shell->HasUpwardLinksInContextOfDifferentBody(first));
  KyrListPtrKyrBody bodies;
  bodies.Append(static_cast<KyrBody*>(Itf(first)));
  bodies.Append(static_cast<KyrBody*>(Itf(second)));
  EXPECT_EQ(shell->HasUpwardLinksInContextOfBodies(bodies), Itf(second));
  // With a null entry in the list the answer becomes null with one report, although the second
  // body is still listed.
  bodies.InsertAt(1, nullptr);
  EXPECT_EQ(shell->HasUpwardLinksInContextOfBodies(bodies), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrVqTopologyTest, BodyUnderTransaction_CannotLeaveItsContext) {
  KyrVqBody* body = NewBody();
  {
    // The inner scope matters: this transaction must have ended before the next one starts. While
    // it runs, the refusal leaves the body in its own context; under the other transaction the
    // same call succeeds and answers the body as its former context.
    KyrOrxTransaction running(8, Itf(body));
    EXPECT_EQ(CodeOf([&] { body->SetUpwardLinksComputedForBody(nullptr); }), 0x20009);
    EXPECT_EQ(body->GetUpwardLinksBody(), body);
  }
  KyrOrxTransaction other(7, Itf(body));
  EXPECT_EQ(body->SetUpwardLinksComputedForBody(nullptr), body);
  EXPECT_FALSE(body->IsActive());
}

TEST_F(KyrVqTopologyTest, CircleCounts_OnlyABodyCountsMembersWithLinks) {
  KyrVqBody* body = NewBody();
  KyrVqTopology* edge = Make(factory_, &KyrVqEdge::CreationOrx);
  // The count is kept by the body and follows these two calls, from 0 to 1 and back. On an edge
  // the insertion is refused with a report, and so is the setting up of a circle, which leaves the
  // edge pointing at itself.
  body->InsertFirstUpwardLink(edge);
  EXPECT_EQ(body->GetNbMembersWithUpwardLinks(), 1);
  body->RemoveLastUpwardLink(edge);
  EXPECT_EQ(body->GetNbMembersWithUpwardLinks(), 0);
  edge->InsertFirstUpwardLink(edge);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  edge->InitializeUpwardCircle();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_EQ(edge->GetNextUpward(), edge);
  edge->Clear();  // inactive: nothing to leave
}

TEST_F(KyrVqTopologyTest, DynObject_NextDomainForOldStreamKeepsItUseful) {
  auto* lump = Make(factory_, &KyrVqLump::CreationOrx)->CastToDomain();
  auto* shell = Make(factory_, &KyrVqShell::CreationOrx)->CastToDomain();
  EXPECT_TRUE(lump->DynObjectIsUseless());
  lump->SetNextDomainForOldStream(shell);
  EXPECT_EQ(lump->GetNextDomainForOldStream(), shell);
  EXPECT_FALSE(lump->DynObjectIsUseless());
  // The dynamic object already exists, made when the next domain was set, so creating it again is
  // reported.
  lump->CreateDynObject();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  // Clearing the only content removes the dynamic object itself, after which the getter must cope
  // with its absence and answer null.
  lump->SetNextDomainForOldStream(nullptr);
  EXPECT_EQ(lump->GetDynObject(), nullptr);
  EXPECT_EQ(lump->GetNextDomainForOldStream(), nullptr);
}

TEST_F(KyrVqTopologyTest, Dump_ContextLineOrNothingInBriefMode) {
  KyrVqBody* body = NewBody();
  KyrVqTopology* face = Make(factory_, &KyrVqFace::CreationOrx);
  KyrOrxOutput out;
  // The qualified name switches off virtual dispatch, so the text is that of the base class alone,
  // without what the face would add.
  face->KyrVqTopology::Dump(out);
  EXPECT_EQ(out.GetText(), "\nNo Upward Links\n");
  face->SetUpwardLinksComputedForBody(body);
  out.ClearText();
  face->KyrVqTopology::Dump(out);
  EXPECT_EQ(out.GetText(),
            "\nUpward Links computed in context Of Body " + std::to_string(body->GetTag()) + "\n");
  out.ClearText();
  out.SetBrief(true);
  face->KyrVqTopology::Dump(out);
  EXPECT_EQ(out.GetText(), "");
}

TEST_F(KyrVqTopologyTest, BaseAnswers_OfTheTopologyClass) {
  KyrVqTopology* face = Make(factory_, &KyrVqFace::CreationOrx);
  EXPECT_EQ(face->GetLimitsManagement(), 48);
  EXPECT_TRUE(face->IsAdvancedBoundingBoxTypeAvailable(0));
  EXPECT_FALSE(face->IsAdvancedBoundingBoxTypeAvailable(1));
  EXPECT_EQ(face->GetCachedBoxStatus(), KyrVqTopology::CachedBoxBase);
  EXPECT_TRUE(face->NeedToResetCachedBox());
  // A non-null start value that is never followed. It proves that the call itself sets the
  // attribute to null and doesn't merely leave it as it was.
  KyrechAttribute* attribute = reinterpret_cast<KyrechAttribute*>(face);
  EXPECT_FALSE(face->_HasNonTrivialConnectivity(0, attribute));
  EXPECT_EQ(attribute, nullptr);
  // The base answer is null with one report. An entry that calls it adds a report of its own,
  // which is why DuplicateTopology on a plain fixture topology counts 2.
  EXPECT_EQ(face->duplicate(nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(CodeOf([] { KyrVqTopology::InvalidUpwardModelisation(); }), 0x20009);
  KyrVqDOWN_DATA record;
  EXPECT_EQ(CodeOf([&] { face->DOWNWARD(record); }), 0);
}
