// The creation function of the library's stream binder, and the once-only registration.

#include <gtest/gtest.h>

#include <string>

#include "CreateTIEKyrOrxStreamBinderKyrOrxStreamBinderTopo.h"
#include "KyrBaseUnknown.h"
#include "KyrMetaClass.h"
#include "KyrOrxStreamBinder.h"
#include "KyrOrxStreamBinderTopo.h"
#include "KyrOrxStreamImpl.h"
#include "KyrTestOwedMembers.h"

namespace {

KyrBaseUnknown* NoObject(KyrOrxContainer*) { return nullptr; }

TEST(KyrOrxStreamBinderTopoCreator, GivesABinderWithTheModelClassesRegisteredOnce) {
  // Clears what earlier tests may have recorded, so that the check at the end speaks for this test
  // alone.
  ForgetOwedMembersMet();
  KyrOrxStreamBinderTopo* binder = KyrTopologicalObjects_OrxStreamBinderCreator();
  ASSERT_NE(binder, nullptr);
  EXPECT_EQ(binder->GetRefCount(), 1u);
  // Kept so that the real constructor of type 500 can be put back after the test replaces it.
  const KyrOrxStreamBinder::Constructor body = KyrOrxStreamBinder::FindConstructor(500);
  EXPECT_NE(body, nullptr);
  for (int type : {502, 510, 511, 512, 513, 520, 521, 523, 524, 525})
    EXPECT_NE(KyrOrxStreamBinder::FindConstructor(type), nullptr) << type;
  // Both ends of the format range are included. Types 500, 510 and 525 are checked for a
  // constructor only, not for streaming functions.
  for (int format = KyrOrxStreamImpl::kFormatV2R0; format <= KyrOrxStreamImpl::kFormatV2R3;
       ++format)
    for (int type : {513, 512, 511, 521, 502, 520, 523, 524}) {
      EXPECT_NE(KyrOrxStreamBinder::FindStreaming(format, type), nullptr) << format << " " << type;
      EXPECT_NE(KyrOrxStreamBinder::FindUnstreaming(format, type), nullptr)
          << format << " " << type;
    }

  // A second binder and a second registration leave a replaced constructor as it is.
  KyrOrxStreamBinder::RegisterConstructor(500, &NoObject);
  KyrOrxStreamBinderTopo* second = KyrTopologicalObjects_OrxStreamBinderCreator();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, binder);
  // Registration is asked for directly as well as through the second binder. If either registered
  // the classes again, type 500 would get its real constructor back and the next check would fail.
  KyrOrxStreamBinderTopo::Register();
  EXPECT_EQ(KyrOrxStreamBinder::FindConstructor(500), &NoObject);
  // Constructors are looked up through static functions, not through a binder, so the replacement
  // would outlast both binders and affect later tests in the process.
  KyrOrxStreamBinder::RegisterConstructor(500, body);
  // Each creation hands one reference to the caller, so a single Release brings the count to 0.
  EXPECT_EQ(second->Release(), 0u);
  EXPECT_EQ(binder->Release(), 0u);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrOrxStreamBinderTopoCreator, MetaObjectExtendsTheLibrary) {
  const KyrMetaClass* meta = CreateTIEKyrOrxStreamBinderKyrOrxStreamBinderTopo_MetaObject();
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta->GetKind(), 1);
  EXPECT_EQ(std::string(meta->GetExtendedName()), "KyrTopologicalObjects");
  EXPECT_EQ(std::string(meta->GetLibraryName()), "NewTopologicalObjects");
  EXPECT_EQ(meta->GetObjectSize(), 32u);
  // A second call must give the same meta object, not an equal copy.
  EXPECT_EQ(meta, CreateTIEKyrOrxStreamBinderKyrOrxStreamBinderTopo_MetaObject());
}

}  // namespace
