// The platform's live-body interfaces: their meta objects are the platform's interface roots,
// and the live-body look-up of a body without body answers null.

#include <gtest/gtest.h>

#include <string>

#include "KyrMetaClass.h"
#include "KyrOrxPlatformInterfaces.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrHGeometry.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

namespace {
struct MetaCase {
  const char* name;
  const KyrMetaClass* (*meta)();
};
// GoogleTest finds this overload by argument-dependent look-up when it prints a parameter; without
// it a failing case would show the raw bytes of the struct instead of the interface name.
void PrintTo(const MetaCase& c, std::ostream* os) { *os << c.name; }

class KyrLiveInterfaceMetaTest : public ::testing::TestWithParam<MetaCase> {};

// Comparing the pointers at the second check demands the very same meta object, not merely an
// equal one; the name, kind and id are then checked on that object.
TEST_P(KyrLiveInterfaceMetaTest, MetaObject_IsThePlatformInterfaceOfThatName) {
  const KyrMetaClass* meta = GetParam().meta();
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta, KyrOrxPlatformMetaObject(GetParam().name));
  EXPECT_STREQ(meta->ClassName(), GetParam().name);
  EXPECT_EQ(meta->GetKind(), KyrMetaClass::kInterface);
  EXPECT_TRUE(meta->ClassId() == KyrOrxInterfaceId(GetParam().name));
}

// The generator makes the interface name the suffix of each test name, so the names must stay
// unique and free of characters GoogleTest does not accept.
INSTANTIATE_TEST_SUITE_P(
    Interfaces, KyrLiveInterfaceMetaTest,
    ::testing::Values(MetaCase{"KyrCellManifold", &KyrCellManifold::MetaObject},
                      MetaCase{"KyrDeclarativeManifold", &KyrDeclarativeManifold::MetaObject},
                      MetaCase{"KyrHGeometry", &KyrHGeometry::MetaObject},
                      MetaCase{"KyrCellManifoldGroup", &KyrCellManifoldGroup::MetaObject}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KyrLiveBodyLookUpTest, GetLiveBody_OfNoBody_IsNull) {
  EXPECT_EQ(KyrLiveBody::GetLiveBody(nullptr), nullptr);
}
}  // namespace
