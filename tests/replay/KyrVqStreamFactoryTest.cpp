/*
 * Checks the operator table, the library lookup and the object-model registration of the stream
 * factory. The first tests call a factory built on the stack, so they see its answers without any
 * interface in between. The later ones reach it as the platform does, through a replay object and
 * its interface, then through the creation function registered for the companion class. Those
 * paths hand out counted references, which each test releases itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "KyrExtOrxReplay.h"
#include "KyrICreateInstance.h"
#include "KyrIOrxStreamFactory.h"
#include "KyrListTypes.h"
#include "KyrMetaClass.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrString.h"
#include "KyrVqStreamFactory.h"
#include "KyrVqStreamFactoryCreate.h"

namespace {

// The order counts as well as the names, since entries are compared position by position. The loop
// that reads this table is bounded by kAvailableOperatorCount, not by the table's size, so the two
// must change together.
const char* const kExpected[] = {
    "TopSmartBodyDuplicator",
    "TopCreateDomains",
    "TopSewSkin",
    "TopTouchDownSkin",
    "TopPropagationFace",
    "TopCompatible",
    "TopEdgePropagation",
    "TopGeoSimplify",
    "PositionPtFace",
    "PositionPtVolOperator",
    "RecomposeShells",
    "TopVoBOperator",
    "CellManifoldGroupOperator",
    "KyrExplicitCheckOperator",
    "KyrTopManifolder",
    "KyrTopRelimitByVolume",
    "GMTessformManifoldTracker",
    "FaceBoundaryIntersectionChecker",
    "FaceOperator",
    "CellManifoldsManagerOperator",
    "TopExtrudeRecog",
    "TopExtrusionRetriever",
    "TopExtrusionConverger",
    "Checker_WireIntersectionId",
    "Checker_ShellIntersectionId",
    "GMDRepLabelServices",
    "TopLayDownWiresOnShell",
};

TEST(KyrVqStreamFactory, AvailableOperators_AreAppendedAfterWhatTheListHolds) {
  KyrVqStreamFactory factory;
  KyrListValKyrString list;
  list.Append(KyrString("Before1"));
  list.Append(KyrString("Before2"));
  EXPECT_EQ(factory.GetAvailableOperators(list), 0);
  // Asserted before any indexing: the list counts from 1, so the last read below is
  // list[kAvailableOperatorCount + 2], exactly this size.
  ASSERT_EQ(list.Size(), 2 + KyrVqStreamFactory::kAvailableOperatorCount);
  EXPECT_STREQ(list[1].CastToCharPtr(), "Before1");
  EXPECT_STREQ(list[2].CastToCharPtr(), "Before2");
  for (int i = 0; i < KyrVqStreamFactory::kAvailableOperatorCount; ++i)
    EXPECT_STREQ(list[3 + i].CastToCharPtr(), kExpected[i]) << "position " << i + 1;
}

struct LibraryRow {
  const char* name;
  const char* identifier;
  const char* library;
};
void PrintTo(const LibraryRow& row, std::ostream* os) { *os << row.name; }

class KyrVqStreamFactoryLibrary : public ::testing::TestWithParam<LibraryRow> {};

TEST_P(KyrVqStreamFactoryLibrary, Identifier_GivesItsLibrary) {
  KyrVqStreamFactory factory;
  char* library = reinterpret_cast<char*>(1);
  EXPECT_EQ(factory.GetSharedlibOfOperator(GetParam().identifier, &library), 0);
  ASSERT_NE(library, nullptr);
  EXPECT_STREQ(library, GetParam().library);
  // The name comes back as an array the caller owns, hence delete[] after each successful lookup.
  delete[] library;
}

// An identifier without a library of its own is no error: it still answers 0 and gives
// KyrTopologicalObjects, even when empty. Matching is exact, so "FaceOperator" gives
// KyrTopologicalOperatorsLight while "faceoperator" and "FaceOperatorX" fall back to the default.
INSTANTIATE_TEST_SUITE_P(
    Table, KyrVqStreamFactoryLibrary,
    ::testing::Values(LibraryRow{"BodyDatumiser", "BodyDatumiser", "KyrTopologicalObjectsOrx"},
                      LibraryRow{"OrxObjectConvert", "OrxObjectConvert",
                                 "KyrTopologicalObjectsOrx"},
                      LibraryRow{"GMLiveReplicator", "GMLiveReplicator", "KyrGMLiveOperator"},
                      LibraryRow{"FaceOperator", "FaceOperator", "KyrTopologicalOperatorsLight"},
                      LibraryRow{"ListedOperator", "TopSewSkin", "KyrTopologicalObjects"},
                      LibraryRow{"UnknownOperator", "NoSuchOperator", "KyrTopologicalObjects"},
                      LibraryRow{"Empty", "", "KyrTopologicalObjects"},
                      LibraryRow{"CaseMatters", "faceoperator", "KyrTopologicalObjects"},
                      LibraryRow{"PrefixIsNotEnough", "FaceOperatorX", "KyrTopologicalObjects"}),
    [](const ::testing::TestParamInfo<LibraryRow>& info) { return std::string(info.param.name); });

TEST(KyrVqStreamFactory, NullIdentifier_IsRefusedWithoutLibrary) {
  KyrVqStreamFactory factory;
  // A non-null start value that is never dereferenced: the null found afterwards must have been
  // written by the refused call.
  char* library = reinterpret_cast<char*>(1);
  EXPECT_TRUE(KyrExtOrxReplay::Failed(factory.GetSharedlibOfOperator(nullptr, &library)));
  EXPECT_EQ(library, nullptr);
  EXPECT_TRUE(KyrExtOrxReplay::Failed(factory.GetSharedlibOfOperator("TopSewSkin", nullptr)));
}

TEST(KyrVqStreamFactory, MetaObjects_AreThoseTheObjectModelRegistered) {
  const KyrMetaClass* meta = KyrVqStreamFactory::MetaObject();
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta->ClassName(), "KyrVqStreamFactory");
  EXPECT_EQ(meta->GetKind(), 1);
  // Compared by address: the parent must be the very meta object the platform registered, not an
  // equal copy.
  EXPECT_EQ(meta->GetParent(), KyrOrxPlatformMetaObject("KyrExtOrxReplay"));
  EXPECT_EQ(meta->IsAKindOf("KyrExtOrxReplay"), 1);
  KyrVqStreamFactory factory;
  EXPECT_STREQ(factory.IsA(), "KyrVqStreamFactory");
  EXPECT_EQ(factory.IsAKindOf("KyrExtOrxReplay"), 1);
  EXPECT_EQ(factory.IsAKindOf("KyrVqStreamFactoryCreate"), 0);
  EXPECT_EQ(factory.IsAKindOf(nullptr), 0);
  EXPECT_EQ(factory.GetMetaObject(), meta);
  // This entry gives no instance; factories are made through the companion's KyrICreateInstance
  // binding instead.
  EXPECT_EQ(KyrVqStreamFactory::CreateItself(), nullptr);
  const KyrMetaClass* companion = KyrVqStreamFactoryCreate::MetaObject();
  EXPECT_EQ(companion->GetKind(), 3);
  EXPECT_STREQ(companion->GetExtendedName(), "KyrVqStreamFactory");
}

// The platform makes its replay objects through the object model: the companion's binding to
// the instance-creation interface gives a stream factory, whose binding to the stream-factory
// interface forwards to it.
TEST(KyrVqStreamFactory, ReplayOfThePlatform_IsAFactoryMadeThroughCreateInstance) {
  KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
  ASSERT_NE(replay, nullptr);
  EXPECT_EQ(replay->GetMetaObject(), KyrVqStreamFactory::MetaObject());
  KyrIOrxStreamFactory* itf = KyrExtOrxReplay::GetStreamFactoryInterface(replay);
  ASSERT_NE(itf, nullptr);
  EXPECT_EQ(itf->GetOrxExtension(), replay);
  EXPECT_STREQ(itf->GetShortName(), "OrxReplay");
  KyrListValKyrString list;
  EXPECT_EQ(itf->GetAvailableOperators(list), 0);
  EXPECT_EQ(list.Size(), KyrVqStreamFactory::kAvailableOperatorCount);
  char* library = nullptr;
  EXPECT_EQ(itf->GetSharedlibOfOperator("GMLiveReplicator", &library), 0);
  EXPECT_STREQ(library, "KyrGMLiveOperator");
  delete[] library;
  // Set through the interface and read back on the replay object, which shows that both share one
  // state.
  EXPECT_EQ(itf->SetRecording(true), 0);
  EXPECT_TRUE(replay->GetRecording());
  void* again = nullptr;
  // The same interface pointer comes back with a reference of its own, so it is released at once,
  // apart from the release of itf further down.
  EXPECT_EQ(itf->QueryInterface(KyrIOrxStreamFactory::ClassIID(), &again), 0);
  EXPECT_EQ(again, itf);
  static_cast<KyrIOrxStreamFactory*>(again)->Release();
  // `again` still holds the earlier pointer here, so the null checked next proves that a failed
  // query clears its output.
  EXPECT_NE(itf->QueryInterface(KyrICreateInstance::ClassIID(), &again), KYR_S_OK);
  EXPECT_EQ(again, nullptr);
  // Must come before the count is read: the interface holds a reference on the factory while it
  // lives, and only the one from CreateReplay may remain.
  itf->Release();
  EXPECT_EQ(replay->GetRefCount(), 1u) << "the tie's reference on the factory is given back";
  replay->Release();
}

TEST(KyrVqStreamFactory, CompanionTie_CreatesFactories) {
  KyrTieCreationFunction creation = KyrObjectModel::FindCreation(
      KyrVqStreamFactoryCreate::MetaObject(), KyrOrxPlatformMetaObject("KyrICreateInstance"));
  ASSERT_NE(creation, nullptr);
  KyrBaseUnknown* tie = creation(nullptr, nullptr);
  ASSERT_NE(tie, nullptr);
  void* itf = nullptr;
  ASSERT_EQ(tie->QueryInterface(KyrICreateInstance::ClassIID(), &itf), 0);
  auto* creator = static_cast<KyrICreateInstance*>(itf);
  void* made = nullptr;
  EXPECT_EQ(creator->CreateInstance(&made), 0);
  ASSERT_NE(made, nullptr);
  // The void pointer is cast straight to KyrExtOrxReplay, so CreateInstance has to hand out a
  // pointer of exactly that type.
  auto* factory = static_cast<KyrExtOrxReplay*>(made);
  EXPECT_EQ(factory->GetMetaObject(), KyrVqStreamFactory::MetaObject());
  EXPECT_EQ(factory->GetOperator(), nullptr);
  factory->Release();
  EXPECT_TRUE(KyrExtOrxReplay::Failed(creator->CreateInstance(nullptr)));
  // The queried interface and the tie from the creation function are separate references, and each
  // needs its own release.
  creator->Release();
  tie->Release();
}

}  // namespace
