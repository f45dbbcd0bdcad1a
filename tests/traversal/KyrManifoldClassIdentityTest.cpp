// The class identities of the manifold interfaces: identifiers, names and parents.

#include <gtest/gtest.h>

#include <cstring>

#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrButtonManifold.h"
#include "KyrContextualManifold.h"
#include "KyrDatumManifold.h"
#include "KyrDraftManifold.h"
#include "KyrJointChamfer.h"
#include "KyrJointFillet.h"
#include "KyrMetaClass.h"

namespace {

// A row holds pointers to the static functions rather than their results, so nothing is asked of a
// class until the loop runs. The name serves twice, as the expected class name and as the label in
// failure messages.
struct Row {
  const char* name;
  const KyrMetaClass* (*meta)();
  const KyrIID& (*id)();
  const char* (*className)();
  // Points at the interface's identifier constant; the loop dereferences it, so identifiers are
  // compared as objects and not by address.
  const KyrIID* expectedId;
  const char* parent;
};

// Each identity answers its own identifier and name, and names its parent interface; the
// contextual manifold's parent is the platform's declarative manifold.
TEST(KyrManifoldClassIdentityTest, IdentifiersNamesAndParents) {
  const Row rows[] = {
      {"KyrBoneChamfer", &KyrBoneChamfer::MetaObject, &KyrBoneChamfer::ClassId,
       &KyrBoneChamfer::ClassName, &IID_KyrBoneChamfer, "KyrContextualManifold"},
      {"KyrBoneFillet", &KyrBoneFillet::MetaObject, &KyrBoneFillet::ClassId,
       &KyrBoneFillet::ClassName, &IID_KyrBoneFillet, "KyrContextualManifold"},
      {"KyrButtonManifold", &KyrButtonManifold::MetaObject, &KyrButtonManifold::ClassId,
       &KyrButtonManifold::ClassName, &IID_KyrButtonManifold, "KyrContextualManifold"},
      {"KyrContextualManifold", &KyrContextualManifold::MetaObject,
       &KyrContextualManifold::ClassId, &KyrContextualManifold::ClassName,
       &IID_KyrContextualManifold, "KyrDeclarativeManifold"},
      {"KyrDatumManifold", &KyrDatumManifold::MetaObject, &KyrDatumManifold::ClassId,
       &KyrDatumManifold::ClassName, &IID_KyrDatumManifold, "KyrDeclarativeManifold"},
      {"KyrDraftManifold", &KyrDraftManifold::MetaObject, &KyrDraftManifold::ClassId,
       &KyrDraftManifold::ClassName, &IID_KyrDraftManifold, "KyrContextualManifold"},
      {"KyrJointChamfer", &KyrJointChamfer::MetaObject, &KyrJointChamfer::ClassId,
       &KyrJointChamfer::ClassName, &IID_KyrJointChamfer, "KyrContextualManifold"},
      {"KyrJointFillet", &KyrJointFillet::MetaObject, &KyrJointFillet::ClassId,
       &KyrJointFillet::ClassName, &IID_KyrJointFillet, "KyrContextualManifold"},
  };
  // A null meta object or parent ends the whole test through ASSERT_NE, so the rows after it go
  // unchecked; a mismatch reported by EXPECT lets the loop go on.
  for (const Row& row : rows) {
    EXPECT_TRUE(row.id() == *row.expectedId) << row.name;
    EXPECT_STREQ(row.className(), row.name);
    const KyrMetaClass* meta = row.meta();
    ASSERT_NE(meta, nullptr) << row.name;
    // Asking twice must give the same pointer: a class has one meta object, not a new one for each
    // call.
    EXPECT_EQ(meta, row.meta()) << row.name;
    // The parent is dereferenced on the next line, so a null one has to stop the test here.
    ASSERT_NE(meta->GetParent(), nullptr) << row.name;
    EXPECT_STREQ(meta->GetParent()->ClassName(), row.parent);
  }
}

}  // namespace
