// The ties of the cell manifold and the datum manifold: the type codes of the classes, the
// type tests and casts through the interface, reference counting and the interface query, and
// the binding of each interface to its class.

#include <gtest/gtest.h>

#include <string>

#include "KyrCell.h"
#include "KyrCellManifoldOrx.h"
#include "KyrDatumManifold.h"
#include "KyrDatumManifoldOrx.h"
#include "KyrGeoFactory.h"
#include "KyrMetaClass.h"
#include "KyrObjectModel.h"
#include "KyrTestOwedMembers.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
// A type code, and whether each class answers it.
struct CodeCase {
  unsigned code;
  bool cellManifold;
  bool datum;
};
void PrintTo(const CodeCase& c, std::ostream* os) { *os << std::hex << "0x" << c.code; }

class KyrLiveTypeCodesTest : public ::testing::TestWithParam<CodeCase> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrLiveTypeCodesTest, IsATypeOf_ComparesTheLeadingDigitsTheCodeNames) {
  auto* cm = new KyrCellManifoldOrx(&factory_);
  auto* datum = new KyrDatumManifoldOrx(&factory_);
  auto* cmItf = cm->GetCellManifoldInterface();
  auto* datumItf = dynamic_cast<KyrDatumManifold*>(datum->GetInterface());
  ASSERT_NE(cmItf, nullptr);
  ASSERT_NE(datumItf, nullptr);
  EXPECT_EQ(cmItf->IsATypeOf(GetParam().code) != 0, GetParam().cellManifold);
  EXPECT_EQ(datumItf->IsATypeOf(GetParam().code) != 0, GetParam().datum);
  EXPECT_EQ(cmItf->CastToImplementation(GetParam().code) != nullptr, GetParam().cellManifold);
  EXPECT_EQ(datumItf->CastToImplementation(GetParam().code) != nullptr, GetParam().datum);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, KyrLiveTypeCodesTest,
    ::testing::Values(CodeCase{0x1100003, true, false},  // cell manifold
                      CodeCase{0x1600003, false, true},  // manifold
                      CodeCase{0x1610004, false, true},  // declarative manifold
                      CodeCase{0x1611005, false, true},  // datum manifold
                      CodeCase{0x1612106, false, false}, // subdivision manifold
                      CodeCase{0x1613005, false, false}, // contextual manifold
                      CodeCase{0x1620004, false, false}, // cell-manifold group
                      CodeCase{0x1300003, false, false}, // manifold group
                      CodeCase{0x1400003, false, false}, // H-geometry
                      CodeCase{0x8000004, false, false}, // body
                      CodeCase{0x1, true, true}));       // any object

TEST(KyrLiveTiesTest, OwnCodes_AreThoseOfTheClasses) {
  KyrGeoFactory factory;
  auto* cm = new KyrCellManifoldOrx(&factory);
  auto* datum = new KyrDatumManifoldOrx(&factory);
  EXPECT_EQ(cm->GetVolatileType(), 0x1100003u);
  EXPECT_EQ(cm->GetType(), 0x213);
  EXPECT_EQ(datum->GetVolatileType(), 0x1611005u);
  EXPECT_EQ(datum->GetType(), 540);
  EXPECT_STREQ(cm->IsA(), "KyrCellManifoldOrx");
  EXPECT_TRUE(datum->IsAKindOf("KyrDeclarativeManifoldOrx"));
  EXPECT_TRUE(datum->IsAKindOf("KyrManifoldOrx"));
  EXPECT_TRUE(datum->IsAKindOf("KyrGeometryOrx"));
  EXPECT_FALSE(cm->IsAKindOf("KyrManifoldOrx"));
  EXPECT_EQ(cm->GetStaticMemoryBytes(), static_cast<int>(sizeof(KyrCellManifoldOrx)));
}

// References taken on the interface are references on the object; the interface query answers
// the interface itself for its own identifier and those it extends, and nothing else.
TEST(KyrLiveTiesTest, ReferencesAndQuery_GoThroughTheImplementation) {
  KyrGeoFactory factory;
  auto* datum = new KyrDatumManifoldOrx(&factory);
  auto* itf = dynamic_cast<KyrDatumManifold*>(datum->GetInterface());
  ASSERT_NE(itf, nullptr);
  const unsigned long before = datum->GetRefCount();
  EXPECT_EQ(itf->AddRef(), before + 1);
  EXPECT_EQ(datum->GetRefCount(), before + 1);
  EXPECT_EQ(itf->GetUseCount(11), datum->GetUseCount());
  EXPECT_EQ(itf->Release(), before);

  void* out = nullptr;
  EXPECT_EQ(itf->QueryInterface(KyrDatumManifold::ClassId(), &out), KYR_S_OK);
  EXPECT_EQ(out, static_cast<void*>(itf));
  EXPECT_EQ(datum->GetRefCount(), before + 1);
  itf->Release();
  EXPECT_EQ(itf->QueryInterface(KyrDeclarativeManifold::MetaObject()->ClassId(), &out), KYR_S_OK);
  EXPECT_EQ(out, static_cast<void*>(itf));
  itf->Release();
  EXPECT_EQ(itf->QueryInterface(KyrCellManifold::MetaObject()->ClassId(), &out),
            KYR_E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(datum->GetRefCount(), before);

  EXPECT_EQ(itf->GetImplementation(), datum);
  EXPECT_EQ(itf->CastToImplementation(1), datum);
  EXPECT_EQ(itf->GetPersistentTag(), datum->GetTag());
  EXPECT_TRUE(itf->IsUnfrozen());
  datum->SetStateBits(KyrOrxObject::kFrozen2);
  EXPECT_FALSE(itf->IsUnfrozen());
  datum->ClearStateBits(KyrOrxObject::kFrozen2);
  EXPECT_FALSE(itf->HasRemovalMark());
  EXPECT_EQ(itf->Check(), 0);
}

// Each built class is bound to its interface through its own creation function, which makes
// a tie presenting the interface on the object it is given.
struct BindingCase {
  const char* implementation;
  const char* itf;
  const char* parent;
};
void PrintTo(const BindingCase& c, std::ostream* os) { *os << c.implementation; }

class KyrLiveBindingTest : public ::testing::TestWithParam<BindingCase> {};

TEST_P(KyrLiveBindingTest, Load_BindsTheInterfaceToTheClassThroughATieOnTheObject) {
  const KyrMetaClass* impl = KyrMetaClassFind(GetParam().implementation);
  const KyrMetaClass* itf = KyrMetaClassFind(GetParam().itf);
  ASSERT_NE(impl, nullptr);
  ASSERT_NE(itf, nullptr);
  EXPECT_EQ(impl->GetKind(), 1);
  EXPECT_STREQ(impl->GetLibraryName(), "NewTopologicalObjects");
  ASSERT_NE(impl->GetParent(), nullptr);
  EXPECT_STREQ(impl->GetParent()->ClassName(), GetParam().parent);
  const KyrObjectModel::Binding* first = KyrObjectModel::FindFirstBinding(impl);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->itf, itf);
  KyrGeoFactory factory;
  KyrOrxObject* object = std::string(GetParam().implementation) == "KyrCellManifoldOrx"
                             ? static_cast<KyrOrxObject*>(new KyrCellManifoldOrx(&factory))
                             : static_cast<KyrOrxObject*>(new KyrDatumManifoldOrx(&factory));
  ForgetOwedMembersMet();
  KyrBaseUnknown* tie = first->creation(object, nullptr);
  ASSERT_NE(tie, nullptr);
  auto* bound = dynamic_cast<KyrIOrxObject*>(tie);
  ASSERT_NE(bound, nullptr);
  EXPECT_EQ(bound->GetImpl(), object);
  EXPECT_NE(bound, object->GetInterface());
  delete tie;
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Classes, KyrLiveBindingTest,
    ::testing::Values(BindingCase{"KyrCellManifoldOrx", "KyrCellManifold", "KyrGeometryOrx"},
                      BindingCase{"KyrDatumManifoldOrx", "KyrDatumManifold",
                                  "KyrDeclarativeManifoldOrx"}),
    [](const auto& info) { return std::string(info.param.implementation); });
}  // namespace
