// Body creation through the platform factory and the body tools that make and chain bodies.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTopBodyTools.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"

namespace {

// Checks how bodies are made, through the factory and through a topology's type, and how
// ChainingSmart links a target body to its origins. Each test builds its own factory and crosses
// from the KyrBody interface to the KyrVqBody behind it with Vq, where activation, factory and
// origins can be read. The chaining tests switch on a static trace flag, so they save it first and
// put it back before their checks. Null reports are counted in static hooks, which must be reset
// before the calls being counted.
KyrVqBody* Vq(KyrBody* body) { return KyrOrxTopologyImpl::GetImplementVqBody(body); }

TEST(KyrTopBodyCreation, FactoryBody_ModeSetsActivation) {
  KyrGeoFactory factory;
  KyrBody* active = factory.CreateBody(1, "");
  KyrBody* inactive = factory.CreateBody(0, "Inactive");
  ASSERT_NE(active, nullptr);
  ASSERT_NE(inactive, nullptr);
  ASSERT_NE(Vq(active), nullptr);
  EXPECT_TRUE(Vq(active)->IsActive());
  EXPECT_FALSE(Vq(inactive)->IsActive());
  EXPECT_EQ(active->GetNbDomains(), 0);
  EXPECT_EQ(Vq(active)->GetFactory(), &factory);
}

TEST(KyrTopBodyCreation, SameTypeOf_TakesTheTopologysFactory) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrBody* made = KyrTopTools::CreateBodyWithTheSameTypeOf(brep.BodyItf(), nullptr, 1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Vq(made)->GetFactory(), &factory);
  EXPECT_NE(Vq(made), brep.Body());

  KyrGeoFactory other;
  // A factory passed explicitly wins over the one the topology belongs to, so this body lands in
  // `other`.
  KyrBody* elsewhere = KyrTopTools::CreateBodyWithTheSameTypeOf(brep.BodyItf(), &other, 1);
  ASSERT_NE(elsewhere, nullptr);
  EXPECT_EQ(Vq(elsewhere)->GetFactory(), &other);
}

TEST(KyrTopBodyCreation, SameTypeOf_NothingToMakeItIn_NullReport) {
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(KyrTopTools::CreateBodyWithTheSameTypeOf(nullptr, nullptr, 1), nullptr);
  // Read before the next call, so the single report belongs to the call that had neither a
  // topology nor a factory.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  KyrGeoFactory factory;
  EXPECT_NE(KyrTopTools::CreateBodyWithTheSameTypeOf(nullptr, &factory, 1), nullptr);
}

// Origins are recorded only while the body traces are on.
TEST(KyrTopBodyCreation, ChainingSmart_RecordsOriginsInOrder) {
  KyrGeoFactory factory;
  KyrBody* target = factory.CreateBody(1, "");
  KyrBody* first = factory.CreateBody(1, "");
  KyrBody* second = factory.CreateBody(1, "");
  KyrBody* third = factory.CreateBody(1, "");
  // The flag is static and outlives the test; no ASSERT stands between saving and restoring it, so
  // no early return can leave it switched on.
  const unsigned char traces = KyrVqBody::_KyrVqActivateTraces;
  KyrVqBody::_KyrVqActivateTraces = 1;
  KyrListPtrKyrBody origins;
  origins.Append(first);
  origins.Append(second);
  KyrTopBodyTools::ChainingSmart(origins, target);
  KyrTopBodyTools::ChainingSmart(third, target);
  // A null target, tried while the traces are on; the origins checked below must be just those of
  // the two calls before it.
  KyrTopBodyTools::ChainingSmart(first, nullptr);
  KyrVqBody::_KyrVqActivateTraces = traces;

  // The first origin goes to the legacy slot and later ones queue behind it, across calls: first,
  // then [second, third].
  EXPECT_EQ(Vq(target)->GetOriginOfSmartLegacy(), Vq(first));
  const auto* further = Vq(target)->GetFurtherOrigins();
  ASSERT_NE(further, nullptr);
  ASSERT_EQ(further->size(), 2u);
  EXPECT_EQ((*further)[0], Vq(second));
  EXPECT_EQ((*further)[1], Vq(third));
}

TEST(KyrTopBodyCreation, ChainingSmart_NullEntryReportedAndSkipped) {
  KyrGeoFactory factory;
  KyrBody* target = factory.CreateBody(1, "");
  KyrBody* origin = factory.CreateBody(1, "");
  const unsigned char traces = KyrVqBody::_KyrVqActivateTraces;
  KyrVqBody::_KyrVqActivateTraces = 1;
  KyrListPtrKyrBody origins;
  origins.Append(nullptr);
  origins.Append(origin);
  KyrOrxnullHooks::Reset();
  KyrTopBodyTools::ChainingSmart(origins, target);
  KyrVqBody::_KyrVqActivateTraces = traces;
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  // The skipped null does not use up the legacy slot, which goes to the first real origin.
  EXPECT_EQ(Vq(target)->GetOriginOfSmartLegacy(), Vq(origin));
}

}  // namespace
