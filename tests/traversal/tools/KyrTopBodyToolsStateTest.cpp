// KyrTopBodyTools: state queries of a body, activation of its upward-link cache, the emptiness
// test of its domains and the merge of bodies under a default configuration.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStreamClonableAttribute.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdSkin.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBodyTools.h"
#include "KyrVqBody.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"

struct KyrTopBodyToolsProtoAccess {
  static long Make(KyrBody* body, KyrBody*& result) {
    return KyrTopBodyTools::CreateFullSmartBodyProto(nullptr, body, result);
  }
};

namespace {

constexpr long kFailure = static_cast<long>(0x80004005);

TEST(KyrTopBodyToolsState, FlagsAndCounters_ReadFromTheModelBody) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  brep.MakeClosedCube();
  KyrBody* body = brep.BodyItf();

  // Never completed: the all-ones level answers -1, as does a null body.
  EXPECT_EQ(KyrTopBodyTools::SoftLevelAtCompletion(body), -1);
  EXPECT_EQ(KyrTopBodyTools::SoftLevelAtCompletion(nullptr), -1);
  brep.Body()->SetCompletedLevel(1234);
  EXPECT_EQ(KyrTopBodyTools::SoftLevelAtCompletion(body), 1234);

  EXPECT_EQ(KyrTopBodyTools::NbTopologyAtFreezeActivate(nullptr), 0);
  brep.Body()->SetFrozenSnapshot(17);
  EXPECT_EQ(KyrTopBodyTools::NbTopologyAtFreezeActivate(body), 17);

  // The tessellated bit is set by the running tessellation and leaves the other bits alone.
  brep.Body()->SetStateFlags(KyrVqBody::kDetectedConnectivity);
  EXPECT_FALSE(KyrTopBodyTools::HasBeenTessellated(body));
  KyrTopBodyTools::IsRunningTessOperator(body);
  EXPECT_TRUE(KyrTopBodyTools::HasBeenTessellated(body));
  EXPECT_EQ(brep.Body()->GetStateFlags(),
            KyrVqBody::kDetectedConnectivity | KyrVqBody::kTessellated);
  EXPECT_FALSE(KyrTopBodyTools::HasBeenTessellated(nullptr));
  KyrTopBodyTools::IsRunningTessOperator(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrTopBodyToolsState, InactivateThenForceActivate_CacheFollows) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  brep.MakeClosedCube();
  KyrBody* body = brep.BodyItf();
  ASSERT_TRUE(KyrTopBodyTools::IsWithInverseCacheLinks(body));

  KyrTopBodyTools::Inactivate(body);
  EXPECT_FALSE(KyrTopBodyTools::IsWithInverseCacheLinks(body));
  EXPECT_EQ(brep.Body()->GetUpwardLinksBody(), nullptr);

  KyrTopBodyTools::ForceActivate(body);
  EXPECT_TRUE(KyrTopBodyTools::IsWithInverseCacheLinks(body));
  EXPECT_EQ(brep.Body()->GetUpwardLinksBody(), brep.Body());
  // Forcing an active body rebuilds its cache and leaves it active.
  KyrTopBodyTools::ForceActivate(body);
  EXPECT_TRUE(KyrTopBodyTools::IsWithInverseCacheLinks(body));

  EXPECT_FALSE(KyrTopBodyTools::IsWithInverseCacheLinks(nullptr));
  KyrTopBodyTools::ForceActivate(nullptr);
  KyrTopBodyTools::Inactivate(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrTopBodyToolsState, IsDomainsBodyEmpty_AnswersAndFlag) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep solid{factory};
  solid.MakeClosedCube();
  KyrTestBrep bare{factory};

  struct Case {
    const char* name;
    KyrBody* body;
    long answer;
    unsigned char flag;
  };
  const Case cases[] = {
      {"cube", solid.BodyItf(), 0, 0},
      // No domain to look at is a failure, the flag cleared first.
      {"no domain", bare.BodyItf(), kFailure, 0},
      // A null body fails and leaves the flag as it was.
      {"null", nullptr, kFailure, 7},
  };
  for (const Case& c : cases) {
    unsigned char flag = 7;
    EXPECT_EQ(KyrTopBodyTools::IsDomainsBodyEmpty(c.body, flag), c.answer) << c.name;
    EXPECT_EQ(flag, c.flag) << c.name;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrTopBodyToolsState, MergeBodies_GathersDomainsUnderDefaultConfiguration) {
  ForgetOwedMembersMet();
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrGeoFactory factory;
  KyrTestBrep cube{factory};
  cube.MakeClosedCube();
  KyrTestBrep wire{factory};
  wire.MakeWire();
  KyrListPtrKyrBody bodies;
  bodies.Append(cube.BodyItf());
  bodies.Append(wire.BodyItf());
  KyrBody* result = nullptr;
  KyrTopBodyTools::MergeBodies(&factory, bodies, result, KyrTopBodyTools::Freeze);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetNbDomains(), 2);
  EXPECT_EQ(result->GetDomain(1), cube.BodyItf()->GetDomain(1));
  EXPECT_EQ(result->GetDomain(2), wire.BodyItf()->GetDomain(1));
  EXPECT_NE(KyrTopBodyTools::SoftLevelAtCompletion(result), -1);

  KyrBody* open = nullptr;
  KyrTopBodyTools::MergeBodies(&factory, bodies, open, KyrTopBodyTools::NoFreeze);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(KyrTopBodyTools::SoftLevelAtCompletion(open), -1);
  EXPECT_EQ(KyrOrxOutput::GetErr().GetText(), "");
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A clonable attribute whose report hangs a copy of itself on the clone and answers it, as the
// reports of the library's clonable attributes do.
class HangingCopyAttribute : public KyrOrxStreamClonableAttribute {
 public:
  HangingCopyAttribute() : KyrOrxStreamClonableAttribute("HangingCopyAttribute") {}
  const KyrOrxAttrId& GetOrxAttrId() const override {
    static KyrOrxAttrId id;
    return id;
  }
  KyrOrxAttribute* ReportClonableAttributes(KyrCloneManager*, KyrOrxObject* source,
                                            KyrOrxObject* target) override {
    if (!source || !target || source == target) return nullptr;
    auto* copy = new HangingCopyAttribute();
    target->AddAttribute(copy);
    copy->Release();
    return copy;
  }
};

// The attributes hung on `object`, walked from its first.
int AttributeCount(const KyrOrxObject* object) {
  int count = 0;
  for ([[maybe_unused]] KyrOrxAttribute* a : object->GetAttributes()) ++count;
  return count;
}

// The full smart body carries what each clonable attribute of the input body reports onto it:
// one copy per attribute, hung once by the report, the chain of attributes ending after it.
TEST(KyrTopBodyToolsState, CreateFullSmartBody_ReportedAttributesHangOnceOnTheNewBody) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  brep.MakeClosedCube();
  for (const int attributes : {1, 2}) {
    SCOPED_TRACE(attributes);
    KyrVqBody* source = brep.Body();
    std::vector<HangingCopyAttribute*> hung;
    for (int i = 0; i < attributes; ++i) {
      hung.push_back(new HangingCopyAttribute());
      source->AddAttribute(hung.back());
      hung.back()->Release();
    }
    KyrBody* result = nullptr;
    ASSERT_EQ(KyrTopBodyTools::CreateFullSmartBody(nullptr, brep.BodyItf(), result, 0), 0);
    ASSERT_NE(result, nullptr);
    KyrVqBody* full = KyrOrxTopologyImpl::GetImplementVqBody(result);
    EXPECT_EQ(AttributeCount(full), attributes);
    for (KyrOrxAttribute* a : full->GetAttributes())
      EXPECT_NE(dynamic_cast<HangingCopyAttribute*>(a), nullptr);
    for (KyrOrxAttribute* a : full->GetAttributes()) EXPECT_EQ(a->GetRefCount(), 1u);
    for (HangingCopyAttribute* a : hung) source->RemoveAttribute(a);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrTopBodyToolsState, CreateFullSmartBody_SharesDomainsAndKeepsTheBox) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  brep.MakeWire();
  KyrBody* body = brep.BodyItf();
  KyrMathBox box;
  brep.Body()->_GetBoundingBox(box);
  ASSERT_EQ(brep.Body()->GetCachedBoxStatus(), KyrVqTopology::CachedBoxToReset);

  for (unsigned char keepBox : {0, 1}) {
    KyrBody* result = reinterpret_cast<KyrBody*>(1);
    ASSERT_EQ(KyrTopBodyTools::CreateFullSmartBody(nullptr, body, result, keepBox), 0);
    ASSERT_NE(result, nullptr);
    KyrVqBody* full = KyrOrxTopologyImpl::GetImplementVqBody(result);
    ASSERT_NE(full, nullptr);
    ASSERT_EQ(full->GetNbDomains(), brep.Body()->GetNbDomains());
    for (int i = 1; i <= full->GetNbDomains(); ++i) {
      short location = 0, original = 0;
      EXPECT_EQ(full->GetDomainImpl(i, &location), brep.Body()->GetDomainImpl(i, &original));
      EXPECT_EQ(location, original);
    }
    // The input body still holds its domains; their links now live in the new body's context.
    EXPECT_EQ(brep.Body()->GetNbDomains(), 2);
    EXPECT_EQ(cube.lump->GetUpwardLinksBody(), full);
    EXPECT_EQ(KyrVqBody::_CloneBody, nullptr);
    if (keepBox) {
      EXPECT_EQ(full->GetCachedBoxStatus(), KyrVqTopology::CachedBoxToReset);
      EXPECT_EQ(full->GetBox3D().GetLow().GetX(), box.GetLow().GetX());
      EXPECT_EQ(full->GetBox3D().GetHigh().GetZ(), box.GetHigh().GetZ());
    } else {
      EXPECT_EQ(full->GetCachedBoxStatus(), KyrVqTopology::CachedBoxNone);
    }
  }

  KyrBody* none = reinterpret_cast<KyrBody*>(1);
  EXPECT_EQ(KyrTopBodyTools::CreateFullSmartBody(nullptr, nullptr, none, 1), kFailure);
  EXPECT_EQ(none, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The private 3D variant: the same domains, all located in 3D, the links in the new body's
// context when the input was active, and a shell of an engine skin still federated by it with
// its orientation.
TEST(KyrTopBodyToolsState, CreateFullSmartBodyProto_PutsEveryDomainIn3D) {
  ForgetOwedMembersMet();
  for (bool active : {false, true}) {
    SCOPED_TRACE(active ? "active" : "inactive");
    KyrGeoFactory factory;
    KyrTestBrep brep{factory};
    const KyrTestBrep::Solid cube = brep.MakeClosedCube();
    KyrVqShell* open = brep.MakeOpenShell();
    brep.MakeWire();
    KyrVqBody* source = brep.Body();
    auto* skin = new KyrSubdSkin();
    skin->SetShell(open, -1);
    source->Inactivate(1);
    if (active) source->EnsureInverseCache("Test", source);
    ASSERT_EQ(source->IsActive(), active);

    KyrBody* result = reinterpret_cast<KyrBody*>(1);
    ASSERT_EQ(KyrTopBodyToolsProtoAccess::Make(brep.BodyItf(), result), 0);
    KyrVqBody* made = KyrOrxTopologyImpl::GetImplementVqBody(result);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->GetNbDomains(), 3);
    for (int i = 1; i <= made->GetNbDomains(); ++i) {
      short location = 0;
      EXPECT_EQ(made->GetDomainImpl(i, &location), source->GetDomainImpl(i));
      EXPECT_EQ(location, 3);
    }
    EXPECT_EQ(source->GetNbDomains(), 3);
    EXPECT_EQ(skin->GetShell(), open);
    EXPECT_EQ(open->GetFederator(), skin);
    EXPECT_EQ(open->GetOriVsFederator(), -1);
    if (active) {
      EXPECT_EQ(made->GetUpwardLinksBody(), made);
      EXPECT_EQ(cube.lump->GetUpwardLinksBody(), made);
    }
    skin->RemoveShell(open);
    delete skin;
  }
  KyrBody* none = reinterpret_cast<KyrBody*>(1);
  EXPECT_EQ(KyrTopBodyToolsProtoAccess::Make(nullptr, none), kFailure);
  EXPECT_EQ(none, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
