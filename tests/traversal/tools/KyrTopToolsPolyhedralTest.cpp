// A polyhedral topology of another library given to the tools that make bodies of the same kind:
// this platform has no polyhedral factory, so none is made, not even by the exact factory.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrTestPolyTopology.h"
#include "KyrTopTools.h"

namespace {

int ObjectsIn(KyrOrxContainer& container) {
  int count = 0;
  for (KyrOrxObject* o = container.First(); o; o = container.Next(o)) ++count;
  return count;
}

TEST(KyrTopToolsPolyhedral, SameTypeOfAPolyhedralTopology_NoBodyAndANullReport) {
  KyrGeoFactory factory;
  auto* poly = new KyrGMPolyTopology(&factory);
  auto* topology = dynamic_cast<KyrTopology*>(poly->GetInterface());
  ASSERT_NE(topology, nullptr);
  ASSERT_TRUE(KyrTopTools::IsAOrxPolyhedralTopology(topology));
  const int before = ObjectsIn(factory);
  struct Row {
    const char* name;
    KyrGeoFactory* factory;
  } rows[] = {{"the topology's own factory", nullptr}, {"a factory given", &factory}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    EXPECT_EQ(KyrTopTools::CreateBodyWithTheSameTypeOf(topology, row.factory, 1), nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
    EXPECT_EQ(ObjectsIn(factory), before);
  }
  KyrOrxnullHooks::Reset();
}

}  // namespace
