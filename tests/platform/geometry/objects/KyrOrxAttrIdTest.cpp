// The platform's registry of attribute identifiers.

#include <gtest/gtest.h>

#include "KyrOrxAttrId.h"

// Registers one attribute under a built-in root, looks it up again, and checks that a second
// SecureInit changes nothing. The registry is reached through static calls and outlives a single
// identifier, so its size is compared with a count taken just before registering. Lookup needs
// both the name and the domain to match.
TEST(KyrOrxAttrId, SecureInit_RegistersOnceWithItsParent) {
  const KyrOrxAttrId* root = KyrOrxAttrId::Root("KyrOrxStreamAttribute");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->IsSecured());
  EXPECT_EQ(KyrOrxAttrId::Root("KyrOrxStreamAttribute"), root);
  EXPECT_EQ(KyrOrxAttrId::Root("NotARoot"), nullptr);

  // Being static, the identifier stays secured for the rest of the process; a second run of this
  // body there would leave def null.
  static KyrOrxAttrId id;
  const KyrOrxAttributeDef* def = nullptr;
  const std::size_t before = KyrOrxAttrId::RegistrationOrder().size();
  id.SecureInit("KyrTestAttribute", "TestDomain", root, 1, nullptr, 0, def);
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->name, "KyrTestAttribute");
  EXPECT_EQ(def->domain, "TestDomain");
  EXPECT_EQ(def->parent, root->GetDefinition());
  EXPECT_EQ(KyrOrxAttrId::RegistrationOrder().size(), before + 1);
  EXPECT_EQ(KyrOrxAttrId::RegistrationOrder().back(), def);
  EXPECT_EQ(KyrOrxAttrId::Find("KyrTestAttribute", "TestDomain"), def);
  EXPECT_EQ(KyrOrxAttrId::Find("KyrTestAttribute", "OtherDomain"), nullptr);

  const KyrOrxAttributeDef* again = nullptr;
  id.SecureInit("KyrTestAttribute", "TestDomain", root, 1, nullptr, 0, again);
  EXPECT_EQ(again, nullptr);  // a secured identifier fills nothing
  EXPECT_EQ(KyrOrxAttrId::RegistrationOrder().size(), before + 1);
}

TEST(KyrOrxAttrId, UniqueKeys_AreAllDifferent) {
  const int a = KyrGiveUniqueAttributeKey();
  const int b = KyrGiveUniqueAttributeKey();
  EXPECT_NE(a, b);
}
