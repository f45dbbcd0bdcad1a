// The inverse-link cache: activation of a topology in a body, moves between bodies,
// inactivation, and the bookkeeping of links added and removed.
//
// The model's cells get their links with the next issue; until then the topologies below the
// bodies are fixture topologies (KyrItfTestTopology), and these tests move to real cells then.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrItfTestTopology.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxnull.h"
#include "KyrTestDomain.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqActivateTraces.h"
#include "KyrVqBody.h"
#include "KyrVq_FREEZE.h"

namespace {

using T = KyrVqTopology;
using KyrTestModel::Make;

using KyrTestModel::CodeOf;

class KyrVqInverseCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  KyrItfTestTopology* New(short dimension, short highDimension) {
    return new KyrItfTestTopology(&factory_, dimension, highDimension);
  }
  KyrVqBody* NewBody() { return Make(factory_, &KyrVqBody::CreationOrx)->CastToBody(); }

  // Lump -> shell -> two faces sharing the edge e[1]; each edge bounded by two vertices.
  //   f[0]: e[0], e[1]      f[1]: e[1], e[2]
  //   e[0]: v[0] v[1]       e[1]: v[1] v[2]       e[2]: v[2] v[3]
  void BuildLump() {
    lump_ = New(3, 3);
    shell_ = New(2, 3);
    lump_->AddChild(shell_);
    for (int i = 0; i < 2; ++i) f_.push_back(New(2, 0));
    for (int i = 0; i < 3; ++i) e_.push_back(New(1, 0));
    for (int i = 0; i < 4; ++i) v_.push_back(New(0, 0));
    shell_->AddChild(f_[0], KyrVqLinkType::Oriented(1));
    shell_->AddChild(f_[1], KyrVqLinkType::Oriented(-1));
    f_[0]->AddChild(e_[0]);
    f_[0]->AddChild(e_[1]);
    f_[1]->AddChild(e_[1]);
    f_[1]->AddChild(e_[2]);
    for (int i = 0; i < 3; ++i) {
      e_[i]->AddChild(v_[i], KyrVqLinkType::VertexOfEdge(1));
      e_[i]->AddChild(v_[i + 1], KyrVqLinkType::VertexOfEdge(-1));
    }
  }
  std::vector<KyrItfTestTopology*> Below() const {
    std::vector<KyrItfTestTopology*> all{shell_};
    for (auto* list : {&f_, &e_, &v_}) all.insert(all.end(), list->begin(), list->end());
    return all;
  }

  // The members of the body's upward circle, walked forward.
  static std::vector<T*> Circle(KyrVqBody* body) {
    std::vector<T*> members;
    for (T* t = body->GetNextUpward(); t && t != body; t = t->GetNextUpward()) {
      members.push_back(t);
      if (members.size() > 1000) break;
    }
    return members;
  }
  // The circle is consistent with the body's counts and every member's context.
  static void ExpectCircleExact(KyrVqBody* body) {
    const std::vector<T*> members = Circle(body);
    EXPECT_EQ(static_cast<int>(members.size()), body->GetNbCircleMembers());
    EXPECT_EQ(static_cast<int>(std::set<T*>(members.begin(), members.end()).size()),
              static_cast<int>(members.size()))
        << "a member appears twice";
    int linked = 0;
    for (T* t : members) {
      EXPECT_EQ(t->GetUpwardLinksBody(), body);
      if (t->GetNumberOfUpwardLinksCount() > 0) ++linked;
    }
    EXPECT_EQ(linked, body->GetNbMembersWithUpwardLinks());
  }
  static int OwnersOf(const KyrItfTestTopology* t, const T* owner) {
    int n = 0;
    for (const auto& link : t->Owners()) n += link.topology == owner;
    return n;
  }

  KyrGeoFactory factory_;
  KyrItfTestTopology* lump_ = nullptr;
  KyrItfTestTopology* shell_ = nullptr;
  std::vector<KyrItfTestTopology*> f_, e_, v_;
};

}  // namespace

// Activation ---------------------------------------------------------------------------------

TEST_F(KyrVqInverseCacheTest, Ensure_CircleHoldsExactlyTheActiveMembers) {
  BuildLump();
  KyrVqBody* body = NewBody();
  lump_->EnsureInverseCache(body, "Test", 0);

  EXPECT_TRUE(lump_->HasUpwardLinksInContextOfBody(body));
  for (KyrItfTestTopology* t : Below()) EXPECT_TRUE(t->HasUpwardLinksInContextOfBody(body));
  EXPECT_EQ(body->GetNbCircleMembers(), 1 + static_cast<int>(Below().size()));
  ExpectCircleExact(body);
  // Each link is recorded once on the contained topology, with its link type.
  EXPECT_EQ(lump_->GetNumberOfUpwardLinksCount(), 0u);
  EXPECT_EQ(e_[1]->GetNumberOfUpwardLinksCount(), 2u);
  EXPECT_EQ(OwnersOf(e_[1], f_[0]), 1);
  EXPECT_EQ(OwnersOf(e_[1], f_[1]), 1);
  ASSERT_EQ(f_[1]->Owners().size(), 1u);
  EXPECT_EQ(f_[1]->Owners()[0].link, KyrVqLinkType::Oriented(-1));
  EXPECT_EQ(T::_pCurrentActivationBody, nullptr);
}

TEST_F(KyrVqInverseCacheTest, Ensure_AlreadyActiveOrWithoutLinks_ChangesNothingMore) {
  BuildLump();
  KyrVqBody* body = NewBody();
  lump_->EnsureInverseCache(body, "Test", 0);
  const int members = body->GetNbCircleMembers();
  shell_->EnsureInverseCache(body, "Test", 0);
  lump_->EnsureInverseCache(body, "Test", 0);
  EXPECT_EQ(body->GetNbCircleMembers(), members);
  EXPECT_EQ(e_[1]->GetNumberOfUpwardLinksCount(), 2u);

  KyrItfTestTopology* alone = New(0, 0);
  alone->EnsureInverseCache(body, "Test", 0);
  EXPECT_TRUE(alone->HasUpwardLinksInContextOfBody(body));
  EXPECT_EQ(alone->GetNumberOfUpwardLinksCount(), 0u);
  ExpectCircleExact(body);
}

TEST_F(KyrVqInverseCacheTest, Ensure_NullBodyInactivates) {
  BuildLump();
  KyrVqBody* body = NewBody();
  lump_->EnsureInverseCache(body, "Test", 0);
  lump_->EnsureInverseCache(nullptr, "Test", 0);
  EXPECT_FALSE(lump_->IsActive());
  EXPECT_EQ(shell_->GetNumberOfUpwardLinksCount(), 0u);
  ExpectCircleExact(body);
}

// A face shared by a shell of each body: the second activation moves the face and what lies
// below it, and the first body's shell and lump, which lose it, leave their context.
TEST_F(KyrVqInverseCacheTest, SharedFace_MovesToSecondBodyAndInactivatesWhatTheFirstLoses) {
  BuildLump();
  KyrVqBody* first = NewBody();
  KyrVqBody* second = NewBody();
  KyrItfTestTopology* otherShell = New(2, 3);
  otherShell->AddChild(f_[0], KyrVqLinkType::Oriented(1));
  lump_->EnsureInverseCache(first, "Test", 0);

  otherShell->EnsureInverseCache(second, "Test", 0);

  for (KyrItfTestTopology* t : {otherShell, f_[0], e_[0], e_[1], v_[0], v_[1], v_[2]})
    EXPECT_TRUE(t->HasUpwardLinksInContextOfBody(second)) << t->GetTag();
  ASSERT_EQ(f_[0]->Owners().size(), 1u);
  EXPECT_EQ(f_[0]->Owners()[0].topology, otherShell);
  EXPECT_FALSE(shell_->IsActive());
  EXPECT_FALSE(lump_->IsActive());
  // The edge shared with the face left behind keeps only the link of the moved face.
  EXPECT_EQ(OwnersOf(e_[1], f_[0]), 1);
  EXPECT_EQ(OwnersOf(e_[1], f_[1]), 0);
  EXPECT_EQ(e_[1]->GetNumberOfUpwardLinksCount(), 1u);
  ExpectCircleExact(first);
  ExpectCircleExact(second);
  EXPECT_EQ(T::_pCurrentActivationBody, nullptr);
}

// A topology whose only upward link is the one followed moves with its link, not rebuilt.
TEST_F(KyrVqInverseCacheTest, SingleLinkTopology_MovesKeepingItsLink) {
  BuildLump();
  KyrVqBody* first = NewBody();
  KyrVqBody* second = NewBody();
  lump_->EnsureInverseCache(first, "Test", 0);
  const int firstLinked = first->GetNbMembersWithUpwardLinks();

  shell_->EnsureInverseCache(second, "Test", 0);

  EXPECT_FALSE(lump_->IsActive());
  ASSERT_EQ(f_[0]->Owners().size(), 1u);
  EXPECT_EQ(f_[0]->Owners()[0].topology, shell_);
  EXPECT_EQ(v_[0]->Owners().size(), 1u);
  EXPECT_EQ(v_[0]->GetNumberOfUpwardLinksCount(), 1u);
  EXPECT_EQ(second->GetNbCircleMembers(), static_cast<int>(Below().size()));
  EXPECT_EQ(first->GetNbCircleMembers(), 0);
  EXPECT_LT(first->GetNbMembersWithUpwardLinks(), firstLinked);
  ExpectCircleExact(first);
  ExpectCircleExact(second);
}

TEST_F(KyrVqInverseCacheTest, ActivateDomainsIntoItselfOrNull_IsNullReportAndNoChange) {
  BuildLump();
  KyrVqBody* body = NewBody();
  lump_->EnsureInverseCache(body, "Test", 0);
  const int members = body->GetNbCircleMembers();
  body->ActivateDomainsInAnotherBody(body);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  body->ActivateDomainsInAnotherBody(nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_TRUE(body->HasUpwardLinksInContextOfBody(body));
  EXPECT_EQ(body->GetNbCircleMembers(), members);
  ExpectCircleExact(body);
}

// Bodies with domains (domains of the tests, without cells) ------------------------------------

TEST_F(KyrVqInverseCacheTest, Body_OwnCacheLinksItsDomains) {
  KyrVqBody* body = NewBody();
  body->Inactivate(0);
  EXPECT_FALSE(body->IsActive());
  auto* lump = new KyrTestDomain(&factory_, 3, 3, 3);
  auto* wire = new KyrTestDomain(&factory_, 1, 3, 3);
  body->AddDomainImpl(lump, 3);
  body->AddDomainImpl(wire, 3);
  EXPECT_FALSE(lump->IsActive());  // an inactive body links nothing

  body->EnsureInverseCache(body, "Test", 0);

  EXPECT_TRUE(body->HasUpwardLinksInContextOfBody(body));
  for (KyrVqDomain* domain : {static_cast<KyrVqDomain*>(lump), static_cast<KyrVqDomain*>(wire)}) {
    EXPECT_TRUE(domain->HasUpwardLinksInContextOfBody(body));
    EXPECT_EQ(domain->GetNumberOfUpwardLinks(-1), 1);
    KyrVqTopology* owner = nullptr;
    KyrVqLinkType link;
    domain->GetUpwardLink(0, owner, link);
    EXPECT_EQ(owner, body);
    EXPECT_EQ(link, KyrVqLinkType::Located(3));
  }
  EXPECT_EQ(body->GetNbMembersWithUpwardLinks(), 2);
  ExpectCircleExact(body);
}

TEST_F(KyrVqInverseCacheTest, ActivateDomainsInAnotherBody_BothActive_MovesTheCircleWhole) {
  KyrVqBody* source = NewBody();
  KyrVqBody* target = NewBody();
  auto* lump = new KyrTestDomain(&factory_, 3, 3, 3);
  auto* wire = new KyrTestDomain(&factory_, 1, 3, 3);
  source->AddDomainImpl(lump, 3);
  source->AddDomainImpl(wire, 3);
  KyrItfTestTopology* alone = New(2, 3);
  alone->EnsureInverseCache(target, "Test", 0);
  ASSERT_EQ(source->GetNbCircleMembers(), 2);
  const unsigned long sourceRefs = source->GetRefCount();
  const unsigned long targetRefs = target->GetRefCount();

  source->ActivateDomainsInAnotherBody(target);

  EXPECT_FALSE(source->IsActive());
  EXPECT_EQ(source->GetNbCircleMembers(), 0);
  EXPECT_EQ(source->GetNbMembersWithUpwardLinks(), 0);
  EXPECT_EQ(source->GetNextUpward(), source);
  EXPECT_TRUE(lump->HasUpwardLinksInContextOfBody(target));
  EXPECT_TRUE(wire->HasUpwardLinksInContextOfBody(target));
  EXPECT_EQ(lump->GetNumberOfUpwardLinksCount(), 0u);  // the link to the source is gone
  EXPECT_EQ(target->GetNbCircleMembers(), 3);
  EXPECT_EQ(Circle(target).front(), alone);  // spliced after the target's own members
  EXPECT_EQ(source->GetRefCount(), sourceRefs - 2);
  EXPECT_EQ(target->GetRefCount(), targetRefs + 2);
  ExpectCircleExact(target);
  ExpectCircleExact(source);
  EXPECT_EQ(T::_pCurrentActivationBody, nullptr);
}

TEST_F(KyrVqInverseCacheTest, EnsureBodyInAnotherBody_InactiveSourceEnsuresEachDomain) {
  KyrVqBody* source = NewBody();
  KyrVqBody* target = NewBody();
  source->Inactivate(0);
  auto* lump = new KyrTestDomain(&factory_, 3, 3, 3);
  source->AddDomainImpl(lump, 3);

  source->EnsureInverseCache(target, "Test", 0);

  EXPECT_TRUE(lump->HasUpwardLinksInContextOfBody(target));
  EXPECT_FALSE(source->IsActive());
  EXPECT_EQ(target->GetNbCircleMembers(), 1);
  ExpectCircleExact(target);
}

TEST_F(KyrVqInverseCacheTest, RemovingTheLastDomain_MakesTheBodyItsOwnContextAgain) {
  KyrVqBody* body = NewBody();
  auto* lump = new KyrTestDomain(&factory_, 3, 3, 3);
  body->AddDomainImpl(lump, 3);
  ASSERT_TRUE(lump->HasUpwardLinksInContextOfBody(body));
  lump->AddRef();
  body->RemoveDomainImpl(lump, 0);
  EXPECT_FALSE(lump->IsActive());
  EXPECT_EQ(lump->GetNumberOfUpwardLinksCount(), 0u);
  EXPECT_TRUE(body->HasUpwardLinksInContextOfBody(body));
  EXPECT_EQ(body->GetNbCircleMembers(), 0);
  ExpectCircleExact(body);
  lump->Release();
}

// Inactivation -----------------------------------------------------------------------------------

TEST_F(KyrVqInverseCacheTest, Inactivate_TakesContainersAboveAndUnlinksDirectContents) {
  BuildLump();
  KyrVqBody* body = NewBody();
  lump_->EnsureInverseCache(body, "Test", 0);

  shell_->Inactivate(0);

  EXPECT_FALSE(shell_->IsActive());
  EXPECT_FALSE(lump_->IsActive());
  for (KyrItfTestTopology* face : f_) {
    EXPECT_TRUE(face->IsActive());
    EXPECT_EQ(face->GetNumberOfUpwardLinksCount(), 0u);
    EXPECT_TRUE(face->Owners().empty());
  }
  EXPECT_EQ(e_[0]->GetNumberOfUpwardLinksCount(), 1u);
  ExpectCircleExact(body);

  body->KeepUpwardLinksInsideBoundaries();
  // The faces had no link left: they and everything that lost its last link leave.
  for (KyrItfTestTopology* t : Below()) EXPECT_FALSE(t->IsActive()) << t->GetTag();
  EXPECT_EQ(body->GetNbCircleMembers(), 0);
  ExpectCircleExact(body);
}

// Links added and removed
// --------------------------------------------------------------------------

TEST_F(KyrVqInverseCacheTest, AddedInto_ActiveContainer_LinksAndActivatesTheNewContent) {
  BuildLump();
  KyrVqBody* body = NewBody();
  lump_->EnsureInverseCache(body, "Test", 0);
  KyrItfTestTopology* vertex = New(0, 0);
  const unsigned long before = vertex->GetRefCount();
  const int linked = body->GetNbMembersWithUpwardLinks();

  f_[0]->AddChild(vertex);
  EXPECT_EQ(vertex->AddedInto(f_[0], KyrVqLinkType::Plain()), before + 1);

  EXPECT_TRUE(vertex->HasUpwardLinksInContextOfBody(body));
  EXPECT_EQ(vertex->GetNumberOfUpwardLinksCount(), 1u);
  EXPECT_EQ(OwnersOf(vertex, f_[0]), 1);
  EXPECT_EQ(body->GetNbMembersWithUpwardLinks(), linked + 1);

  // A second container in the same body adds a link, not a member.
  f_[1]->AddChild(vertex);
  vertex->AddedInto(f_[1], KyrVqLinkType::Plain());
  EXPECT_EQ(vertex->GetNumberOfUpwardLinksCount(), 2u);
  EXPECT_EQ(body->GetNbMembersWithUpwardLinks(), linked + 1);
  ExpectCircleExact(body);
  // The fixture containers do not let go of the references of their contents.
  vertex->Release();
  vertex->Release();
}

TEST_F(KyrVqInverseCacheTest, AddedInto_InactiveContainer_OnlyTakesTheReference) {
  KyrItfTestTopology* face = New(2, 0);
  KyrItfTestTopology* vertex = New(0, 0);
  face->AddChild(vertex);
  EXPECT_EQ(vertex->AddedInto(face, KyrVqLinkType::Plain()), 2u);
  EXPECT_FALSE(vertex->IsActive());
  EXPECT_TRUE(vertex->Owners().empty());
  vertex->Release();
}

TEST_F(KyrVqInverseCacheTest, AddedInto_ResetsTheCachedBoxesAboveTheContainer) {
  BuildLump();
  KyrVqBody* body = NewBody();
  lump_->EnsureInverseCache(body, "Test", 0);
  shell_->SetCachedBoxStatus(T::CachedBoxToReset);
  lump_->SetCachedBoxStatus(T::CachedBoxToReset);
  KyrItfTestTopology* face = New(2, 0);
  shell_->AddChild(face);
  face->AddedInto(shell_, KyrVqLinkType::Oriented(1));
  EXPECT_EQ(shell_->ResetCachedBoxCount(), 1);
  EXPECT_EQ(lump_->ResetCachedBoxCount(), 1);

  // No cached box on the container: nothing above it is looked at.
  shell_->SetCachedBoxStatus(T::CachedBoxNone);
  KyrItfTestTopology* other = New(2, 0);
  shell_->AddChild(other);
  other->AddedInto(shell_, KyrVqLinkType::Oriented(1));
  EXPECT_EQ(lump_->ResetCachedBoxCount(), 1);
  face->Release();
  other->Release();
}

TEST_F(KyrVqInverseCacheTest, AddedInto_Refusals) {
  KyrItfTestTopology* face = New(2, 0);
  KyrItfTestTopology* vertex = New(0, 0);

  EXPECT_EQ(vertex->AddedInto(nullptr, KyrVqLinkType::Plain()), 0u);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  auto* noInterface = new KyrTestTopology(&factory_, 2, 0);
  EXPECT_EQ(vertex->AddedInto(noInterface, KyrVqLinkType::Plain()), 0u);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);

  vertex->SetStateBits(KyrOrxObject::kBeingRemoved);
  EXPECT_EQ(CodeOf([&] { vertex->AddedInto(face, KyrVqLinkType::Plain()); }),
            KyrTopObjInternalError::kLinkChangeRefused);
  vertex->ClearStateBits(KyrOrxObject::kBeingRemoved);

  // A frozen container reports the freeze error after the reference was taken.
  face->SetStateBits(KyrOrxObject::kFrozen1);
  const unsigned long before = vertex->GetRefCount();
  EXPECT_THROW(vertex->AddedInto(face, KyrVqLinkType::Plain()), KyrOrxFrozenObjectError);
  EXPECT_EQ(vertex->GetRefCount(), before + 1);
  // Both temporary-change bits let the change through.
  face->SetStateBits(KyrOrxObject::kTemporaryChange1 | KyrOrxObject::kTemporaryChange2);
  EXPECT_EQ(vertex->AddedInto(face, KyrVqLinkType::Plain()), before + 2);
  vertex->Release();
  vertex->Release();
}

// The tests of RemovedFrom link their topology with AddedInto alone: a container has taken its
// downward link away when it calls RemovedFrom.
TEST_F(KyrVqInverseCacheTest, RemovedFrom_LastLinkDepthInactivates) {
  BuildLump();
  KyrVqBody* body = NewBody();
  lump_->EnsureInverseCache(body, "Test", 0);
  KyrItfTestTopology* face = New(2, 0);
  KyrItfTestTopology* ownEdge = New(1, 0);
  KyrItfTestTopology* ownVertex = New(0, 0);
  face->AddChild(e_[1]);
  face->AddChild(ownEdge);
  ownEdge->AddChild(ownVertex, KyrVqLinkType::VertexOfEdge(1));
  face->AddedInto(shell_, KyrVqLinkType::Oriented(1));
  EXPECT_TRUE(ownVertex->HasUpwardLinksInContextOfBody(body));
  EXPECT_EQ(e_[1]->GetNumberOfUpwardLinksCount(), 3u);
  const unsigned long before = face->GetRefCount();

  EXPECT_EQ(
      face->RemovedFrom(shell_, KyrVqLinkType::Oriented(1), KyrIOrxContainer::kKeepDependancies),
      before - 1);

  EXPECT_FALSE(face->IsActive());
  EXPECT_FALSE(ownEdge->IsActive());  // its only link was to the face
  EXPECT_FALSE(ownVertex->IsActive());
  EXPECT_TRUE(e_[1]->IsActive());  // still under the shell's faces
  EXPECT_EQ(e_[1]->GetNumberOfUpwardLinksCount(), 2u);
  EXPECT_EQ(OwnersOf(e_[1], face), 0);
  EXPECT_FALSE(face->HasStateBits(KyrOrxObject::kReleaseGuard));
  ExpectCircleExact(body);
}

TEST_F(KyrVqInverseCacheTest, RemovedFrom_KeptActiveByTheContainerOrABodyTransaction) {
  BuildLump();
  KyrVqBody* body = NewBody();
  lump_->EnsureInverseCache(body, "Test", 0);
  KyrItfTestTopology* kept = New(2, 0);
  KyrItfTestTopology* held = New(2, 0);
  kept->AddedInto(shell_, KyrVqLinkType::Oriented(1));
  held->AddedInto(shell_, KyrVqLinkType::Oriented(1));

  shell_->KeepActiveOnLastRemoveFrom();
  kept->RemovedFrom(shell_, KyrVqLinkType::Oriented(1), KyrIOrxContainer::kKeepDependancies);
  EXPECT_TRUE(kept->IsActive());
  EXPECT_EQ(kept->GetNumberOfUpwardLinksCount(), 0u);
  shell_->KeepActiveOnLastRemoveFrom(false);

  {
    KyrOrxTransaction transaction(8, body->GetInterface());
    held->RemovedFrom(shell_, KyrVqLinkType::Oriented(1), KyrIOrxContainer::kKeepDependancies);
    EXPECT_TRUE(held->IsActive());
  }
  ExpectCircleExact(body);
}

TEST_F(KyrVqInverseCacheTest, RemovedFrom_RemovingDependenciesReleasesUnderTheGuard) {
  KyrItfTestTopology* face = New(2, 0);
  KyrItfTestTopology* vertex = New(0, 0);
  vertex->AddedInto(face, KyrVqLinkType::Plain());
  vertex->AddRef();
  EXPECT_EQ(
      vertex->RemovedFrom(face, KyrVqLinkType::Plain(), KyrIOrxContainer::kRemoveDependancies), 2u);
  EXPECT_FALSE(vertex->HasStateBits(KyrOrxObject::kReleaseGuard));
  vertex->Release();
}

// A vertex whose removal is over (out of any factory, alive through the edge that still names
// it) is let go by that edge without a refusal; with the removal mark inside its factory the
// same release is refused.
TEST_F(KyrVqInverseCacheTest, RemovedFrom_AContentOutOfItsFactoryIsLetGo) {
  BuildLump();
  auto* loose = new KyrItfTestTopology(nullptr, 0, 0);
  for (KyrItfTestTopology* vertex : {v_[0], loose}) {
    SCOPED_TRACE(vertex == loose ? "out of its factory" : "in its factory");
    vertex->SetStateBits(KyrOrxObject::kBeingRemoved);
    EXPECT_EQ(CodeOf([&] {
                vertex->RemovedFrom(e_[0], KyrVqLinkType::Plain(),
                                    KyrIOrxContainer::kKeepDependancies);
              }),
              vertex == loose ? 0 : KyrTopObjInternalError::kLinkChangeRefused);
    // The loose vertex was let go: it is not read again.
    if (vertex != loose) vertex->ClearStateBits(KyrOrxObject::kBeingRemoved);
  }
}

TEST_F(KyrVqInverseCacheTest, RemovedFrom_Refusals) {
  BuildLump();
  KyrVqBody* body = NewBody();
  shell_->EnsureInverseCache(body, "Test", 0);

  EXPECT_EQ(
      f_[0]->RemovedFrom(nullptr, KyrVqLinkType::Plain(), KyrIOrxContainer::kKeepDependancies), 0u);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  // A content that is not active in its active container's body is an invalid modelling.
  KyrItfTestTopology* stranger = New(2, 0);
  EXPECT_EQ(CodeOf([&] {
              stranger->RemovedFrom(shell_, KyrVqLinkType::Plain(),
                                    KyrIOrxContainer::kKeepDependancies);
            }),
            KyrTopObjInternalError::kInvalidUpwardModelling);

  f_[0]->SetStateBits(KyrOrxObject::kBeingRemoved);
  EXPECT_EQ(CodeOf([&] {
              f_[0]->RemovedFrom(shell_, KyrVqLinkType::Oriented(1),
                                 KyrIOrxContainer::kKeepDependancies);
            }),
            KyrTopObjInternalError::kLinkChangeRefused);
  f_[0]->ClearStateBits(KyrOrxObject::kBeingRemoved);

  shell_->SetStateBits(KyrOrxObject::kFrozen2);
  EXPECT_THROW(
      f_[0]->RemovedFrom(shell_, KyrVqLinkType::Oriented(1), KyrIOrxContainer::kKeepDependancies),
      KyrOrxFrozenObjectError);
  EXPECT_TRUE(f_[0]->IsActive());
  shell_->ClearStateBits(KyrOrxObject::kFrozen2);
}

// A topology added to a container and removed again leaves the counts as they were.
TEST_F(KyrVqInverseCacheTest, AddedIntoThenRemovedFrom_LeavesTheCacheAsItWas) {
  BuildLump();
  KyrVqBody* body = NewBody();
  lump_->EnsureInverseCache(body, "Test", 0);
  const int members = body->GetNbCircleMembers();
  const int linked = body->GetNbMembersWithUpwardLinks();
  // A cell with a vertex of its own (an edge's bounded uses come with the cells).
  KyrItfTestTopology* edge = New(2, 0);
  KyrItfTestTopology* end = New(0, 0);
  edge->AddChild(end);
  const unsigned long references = edge->GetRefCount();

  edge->AddedInto(f_[0], KyrVqLinkType::Plain());
  EXPECT_TRUE(end->HasUpwardLinksInContextOfBody(body));
  EXPECT_EQ(body->GetNbCircleMembers(), members + 2);
  edge->RemovedFrom(f_[0], KyrVqLinkType::Plain(), KyrIOrxContainer::kKeepDependancies);

  EXPECT_FALSE(edge->IsActive());
  EXPECT_FALSE(end->IsActive());
  EXPECT_EQ(body->GetNbCircleMembers(), members);
  EXPECT_EQ(body->GetNbMembersWithUpwardLinks(), linked);
  EXPECT_EQ(edge->GetRefCount(), references);
  ExpectCircleExact(body);
}

// Upward paths
// -------------------------------------------------------------------------------------

TEST_F(KyrVqInverseCacheTest, HasUpwardPathToBody_FollowsTheActiveLinks) {
  BuildLump();
  KyrVqBody* body = NewBody();
  lump_->EnsureInverseCache(body, "Test", 0);
  KyrItfTestTopology* otherShell = New(2, 3);
  otherShell->EnsureInverseCache(body, "Test", 0);

  EXPECT_EQ(v_[0]->HasUpwardPathToBody(body, lump_), body);
  EXPECT_EQ(v_[0]->HasUpwardPathToBody(body, shell_), body);
  EXPECT_EQ(v_[0]->HasUpwardPathToBody(body, otherShell), nullptr);
  EXPECT_EQ(v_[3]->HasUpwardPathToBody(body, f_[0]), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(v_[0]->HasUpwardPathToBody(nullptr, lump_), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  EXPECT_EQ(v_[0]->MakeUpwardLinksUnderBody(body), 1);
  KyrItfTestTopology* outside = New(0, 0);
  EXPECT_EQ(outside->MakeUpwardLinksUnderBody(body), 0);
  EXPECT_EQ(outside->HasUpwardPathToBody(body, lump_), nullptr);
}

TEST_F(KyrVqInverseCacheTest, PropagateActivateWith_EntersTheOthersBody) {
  BuildLump();
  KyrVqBody* body = NewBody();
  shell_->EnsureInverseCache(body, "Test", 0);
  KyrItfTestTopology* face = New(2, 0);
  face->PropagateActivateWith(shell_);
  EXPECT_TRUE(face->HasUpwardLinksInContextOfBody(body));
  KyrItfTestTopology* inactive = New(2, 3);
  KyrItfTestTopology* other = New(2, 0);
  other->PropagateActivateWith(inactive);
  EXPECT_FALSE(other->IsActive());
}

// Activation traces ----------------------------------------------------------------------------

namespace {

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The statistics and the full activation traces switched on for one test, without an output
// directory (nothing is written), and the process-wide flag through which the model calls them.
class KyrVqInverseCacheTracesTest : public KyrVqInverseCacheTest {
 protected:
  void SetUp() override {
    KyrVqInverseCacheTest::SetUp();
    // The first body of the process settles the flag from the switches: it is made before the
    // test sets the flag.
    NewBody();
    bodyTraces_ = KyrVqBody::_KyrVqActivateTraces;
    KyrVqActivateTraces::SetSwitchesForTest(false, true, true, -1, "");
    KyrVqBody::_KyrVqActivateTraces = 1;
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    KyrVqBody::_KyrVqActivateTraces = bodyTraces_;
    KyrVqActivateTraces::ForgetSwitchesForTest();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  static const std::string& Steps() { return KyrVqActivateTraces::BufferForTest(0); }
  static const std::string& InverseCacheLines() { return KyrVqActivateTraces::BufferForTest(3); }

  unsigned char bodyTraces_ = 0;
};

}  // namespace

TEST_F(KyrVqInverseCacheTracesTest, BodyComputingItsCache_OneActivationOnAClosedLine) {
  KyrVqBody* body = NewBody();
  body->Inactivate(0);
  body->AddDomainImpl(new KyrTestDomain(&factory_, 3, 3, 3), 3);

  body->EnsureInverseCache(body, "Test", 0);

  const std::string& steps = Steps();
  ASSERT_EQ(Occurrences(steps, ",Activate,"), 1) << steps;
  // The body's one domain is its one topology with an upward link.
  EXPECT_NE(steps.find(",1,,\n", steps.find(",Activate,")), std::string::npos) << steps;
  const std::string& lines = InverseCacheLines();
  EXPECT_EQ(lines.rfind("1,EnsureInverseCache,", 0), 0u) << lines;
  EXPECT_NE(lines.find(",0,Test,"), std::string::npos) << lines;  // counted before the scan
  EXPECT_EQ(Occurrences(lines, "\n"), 1) << lines;
  EXPECT_EQ(lines.back(), '\n');

  // Already active: nothing more is traced.
  body->EnsureInverseCache(body, "Test", 0);
  EXPECT_EQ(Occurrences(Steps(), ",Activate,"), 1);
  EXPECT_EQ(Occurrences(InverseCacheLines(), "\n"), 1);
}

// The second activation takes topologies out of the first body's context: its line tells of the
// first body's deactivations, the first line of none. Each line is closed, also for the
// activation of a topology that is not a body.
TEST_F(KyrVqInverseCacheTracesTest, SharedFaceMoved_TheLineOfTheMoveCountsDeactivations) {
  BuildLump();
  KyrVqBody* first = NewBody();
  KyrVqBody* second = NewBody();
  KyrItfTestTopology* otherShell = New(2, 3);
  otherShell->AddChild(f_[0], KyrVqLinkType::Oriented(1));
  lump_->EnsureInverseCache(first, "First", 0);
  otherShell->EnsureInverseCache(second, "Second", 0);

  ASSERT_TRUE(f_[0]->HasUpwardLinksInContextOfBody(second));
  const std::string& lines = InverseCacheLines();
  ASSERT_EQ(Occurrences(lines, "\n"), 2) << lines;
  const std::string firstLine = lines.substr(0, lines.find('\n') + 1);
  const std::string secondLine = lines.substr(firstLine.size());
  EXPECT_NE(firstLine.find(",First,"), std::string::npos) << firstLine;
  EXPECT_EQ(Occurrences(firstLine, " deactivations,"), 0) << firstLine;
  EXPECT_EQ(secondLine.rfind("2,EnsureInverseCache,", 0), 0u) << secondLine;
  EXPECT_NE(secondLine.find(",Second,"), std::string::npos) << secondLine;
  // One entry for the one body whose topologies left their context.
  EXPECT_EQ(Occurrences(secondLine, " deactivations,"), 1) << secondLine;
  // Topologies only, no body: no activation step.
  EXPECT_EQ(Occurrences(Steps(), ",Activate,"), 0) << Steps();
}
