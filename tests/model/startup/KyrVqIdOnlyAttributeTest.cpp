// The attribute classes that hold only their identifier: securing through the shared template
// and the creation function each row gives.

#include <gtest/gtest.h>

#include <string>

#include "KyrDeclarativeIdOnlyAttributes.h"
#include "KyrLiveEditIdOnlyAttributes.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxAttribute.h"
#include "KyrPersistentIdOnlyAttributes.h"
#include "KyrTraversalIdOnlyAttributes.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqAttributeIds.h"

namespace {
// The member a not-yet-built error names, "" when `create` makes an attribute.
std::string OwedMemberOf(KyrOrxAttributeCreation create) {
  try {
    KyrOrxAttribute* made = create();
    if (made) made->Release();
  } catch (const KyrTopObjInternalError& error) {
    EXPECT_EQ(error.GetCode(), KyrTopObjInternalError::kNotProvided);
    return error.GetParameters().empty() ? "?" : error.GetParameters()[0];
  }
  return "";
}
}  // namespace

TEST(KyrVqIdOnlyAttribute, ClassOfEachList_IsSecuredOverItsParentWithItsOwnCreation) {
  // The declarative list has no id-only class left: its recognizer is an agent of its own,
  // secured in the table and made by its creation function.
  const KyrOrxAttributeDef* recognizer = KyrSubdivisionRecognizer::GetAttributeDef();
  ASSERT_NE(recognizer, nullptr);
  ASSERT_NE(recognizer->parent, nullptr);
  EXPECT_EQ(recognizer->parent->name, "KyrDeclarativeManifoldAgent");
  EXPECT_EQ(&KyrSubdivisionRecognizer::GetId(),
            KyrVqAttributeIds::GetId("KyrSubdivisionRecognizer"));
  EXPECT_EQ(OwedMemberOf(recognizer->creation), "");
  // The persistent list has no id-only class left: its carrier is an agent of its own, secured
  // in the table and made by its creation function.
  EXPECT_EQ(&KyrAdvancedManifoldCarrier::GetId(),
            KyrVqAttributeIds::GetId("KyrAdvancedManifoldCarrier"));
  const KyrOrxAttributeDef* carrier = KyrAdvancedManifoldCarrier::GetAttributeDef();
  ASSERT_NE(carrier, nullptr);
  ASSERT_NE(carrier->parent, nullptr);
  EXPECT_EQ(carrier->parent->name, "KyrDeclarativeManifoldAgent");
  EXPECT_EQ(OwedMemberOf(carrier->creation), "");
}

// The topological-data attribute has its own class now: secured over the platform's base
// attribute, twice with the same answer, its creation making an empty attribute of the class.
TEST(KyrVqIdOnlyAttribute, TopDataAttribute_SecuredOnceAndMadeEmpty) {
  const KyrOrxAttributeDef* def = KyrOrxAttrTopData::GetAttributeDef();
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(&KyrOrxAttrTopData::GetId(), KyrVqAttributeIds::GetId("KyrOrxAttrTopData"));
  EXPECT_EQ(def->name, "KyrOrxAttrTopData");
  ASSERT_NE(def->parent, nullptr);
  EXPECT_EQ(def->parent->name, "KyrOrxAttribute");
  const short marker = KyrOrxAttrTopData::KyrOrxAttrIdSecureInit();
  EXPECT_EQ(KyrOrxAttrTopData::KyrOrxAttrIdSecureInit(), marker);
  EXPECT_EQ(KyrOrxAttrTopData::GetAttributeDef(), def);
  EXPECT_EQ(OwedMemberOf(def->creation), "");
  KyrOrxAttribute* made = def->creation();
  ASSERT_NE(made, nullptr);
  auto* attribute = dynamic_cast<KyrOrxAttrTopData*>(made);
  ASSERT_NE(attribute, nullptr);
  EXPECT_EQ(&attribute->GetOrxAttrId(), &KyrOrxAttrTopData::GetId());
  EXPECT_EQ(attribute->GetName(), "KyrOrxAttrTopData");
  made->Release();
}

TEST(KyrVqIdOnlyAttribute, CreationNotBuilt_NamesTheClassOfItsRow) {
  // A creation function that reports the class as not built yet names that class, not another
  // row's; the classes whose attributes are written make one.
  int owed = 0;
  for (int i = 0; i < KyrVqAttributeIds::Count(); ++i) {
    const KyrVqAttributeIds::Row& row = KyrVqAttributeIds::At(i);
    const KyrOrxAttributeDef* def = row.getAttributeDef();
    ASSERT_NE(def, nullptr) << row.name;
    // The agent base and the group specification base are abstract: they are registered
    // without creation function.
    if (std::string(row.name) == "KyrDeclarativeManifoldAgent" ||
        std::string(row.name) == "KyrGroupSpecParams") {
      EXPECT_EQ(def->creation, nullptr);
      continue;
    }
    ASSERT_NE(def->creation, nullptr) << row.name;
    const std::string member = OwedMemberOf(def->creation);
    if (member.empty()) continue;
    ++owed;
    EXPECT_EQ(member, std::string(row.name) + "::CreateAttribute");
  }
  // Every class of the table has its attribute written now.
  EXPECT_EQ(owed, 0);
}
