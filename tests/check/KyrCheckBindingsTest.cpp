// What the check subsystem hands the platform: the model's domain binder and the creation
// function of the edge check attribute.

#include <gtest/gtest.h>

#include "CreateBOAKyrIOrxDomainBinderKyrVqOrxDomainBinder.h"
#include "KyrCheckIdOnlyAttributes.h"
#include "KyrIOrxDomainBinder.h"
#include "KyrMetaClass.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrTestOwedMembers.h"

namespace {

// Checks two creation functions through the objects they make. Each test first reads the
// description, a meta object or an attribute definition, then creates an object from null
// arguments or none, casts it to the expected interface and compares what it reports with that
// description. The test releases the object it made.
TEST(KyrCheckBindingsTest, DomainBinder_NamesTheModelAttributeDomain) {
  const KyrMetaClass* meta = CreateBOAKyrIOrxDomainBinderKyrVqOrxDomainBinder_MetaObject();
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta->ClassName(), "KyrVqOrxDomainBinder");
  EXPECT_STREQ(meta->GetExtendedName(), "KyrOrxTopology");
  ForgetOwedMembersMet();
  KyrBaseUnknown* made = CreateBOAKyrIOrxDomainBinderKyrVqOrxDomainBinder(nullptr, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  auto* binder = dynamic_cast<KyrIOrxDomainBinder*>(made);
  ASSERT_NE(binder, nullptr);
  // The domain of the model's own attribute class.
  EXPECT_STREQ(binder->GetDomainName(), "Topology");
  made->Release();
}

TEST(KyrCheckBindingsTest, EdgeCheckAttribute_CreatedOfItsOwnClassWithoutData) {
  const KyrOrxAttributeDef* def = KyrEdgeCheckAttribute::GetAttributeDef();
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->name, "KyrEdgeCheckAttribute");
  EXPECT_EQ(def->domain, "Topology");
  ASSERT_NE(def->creation, nullptr);
  // Cleared after the definition is fetched, so the check below concerns the creation alone.
  ForgetOwedMembersMet();
  KyrOrxAttribute* made = def->creation();
  EXPECT_TRUE(NoOwedMemberMet());
  auto* attribute = dynamic_cast<KyrOrxStreamAttribute*>(made);
  ASSERT_NE(attribute, nullptr);
  // Compares addresses, not values: the attribute must return the very id object of its class.
  EXPECT_EQ(&attribute->GetOrxAttrId(), &KyrEdgeCheckAttribute::GetId());
  EXPECT_EQ(attribute->GetAttributeDefinition(), def);
  made->Release();
}

}  // namespace
