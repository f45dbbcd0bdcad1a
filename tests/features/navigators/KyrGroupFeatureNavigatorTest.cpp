// The cutout, logo and pairing attributes and their navigators over groups of a box's live
// body: the navigators' queries, construction errors and records; the attributes' records,
// copies, dumps and the pairing table.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrCellManifoldCutoutNavigator.h"
#include "KyrCellManifoldLogoNavigator.h"
#include "KyrCellManifoldPairingGroupNavigator.h"
#include "KyrCloneManager.h"
#include "KyrBendManifoldAttribute.h"
#include "KyrCutoutManifoldAttribute.h"
#include "features/KyrFeatureNavigatorTestSupport.h"
#include "KyrHoleManifoldAttribute.h"
#include "KyrLogoManifoldAttribute.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPairingManifoldAttribute.h"
#include "KyrWallManifoldAttribute.h"

namespace {

// The navigators return this value on failure, and so does GetPairing of the pairing attribute.
// AppendPairingCellManifolds and FindPairing answer -1 instead, so the two are not interchangeable
// in the expectations below.
constexpr long kFailure = kNavigatorFailure;

// Owner for attributes that a test makes without a group. Attributes passed to Group go in as bare
// pointers and are not put into a Held as well.
template <class T>
using Held = KyrHeldAttribute<T>;

// Adds helpers to the shared fixture for building cutouts and for records written by hand. The
// integers given to Cutout, Cms and Group are indexes of the box's cell manifolds, not tags:
// Cms({2}) holds cms_[2]. Records hold tags, so they go through TagOf.
class KyrGroupFeatureNavigatorTest : public KyrFeatureNavigatorFixture {
 protected:
  // Returns a bare pointer, which the caller must give to a group or a Held. The two lists live in
  // a local array that ends with this call, so the attribute has to keep its own copy of them.
  // Either side may be empty.
  KyrCutoutManifoldAttribute* Cutout(std::initializer_list<int> first,
                                     std::initializer_list<int> second) {
    KyrListPtrKyrCellManifold sides[2] = {Cms(first), Cms(second)};
    return new KyrCutoutManifoldAttribute(sides);
  }
  int TagOf(KyrCellManifold* manifold) const { return manifold->GetImpl()->GetTag(); }
  template <class Navigator>
  void ExpectRecordRefused(Navigator& navigator, const char* versionLabel) {
    // Writes a navigator record by hand with version 2, a flag, the tag of the fixture's body and
    // a last field of 0. The version's label is a parameter because the pairing navigator names
    // that field differently.
    const uint32_t bodyTag = static_cast<uint32_t>(brep_.BodyItf()->GetImpl()->GetTag());
    std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) {
      out.WriteShort(2, versionLabel);
      out.WriteBoolean(true, "");
      out.WriteULong(bodyTag, "");
      out.WriteULong(0, "");
    });
    // The result of ReadBack is ignored, since the read is expected to stop with this error
    // instead of returning.
    EXPECT_EQ(RunStopOf([&] { ReadBack(bytes, navigator); }), "TopOpInAllTopo_ERR_7505");
  }
};

// The feature kinds under the root of manifold attributes: each identifier is secured under the
// root, with its own definition, and names the attributes its creation function makes.
TEST_F(KyrGroupFeatureNavigatorTest, RootKinds_IdentifierSecuredUnderTheRoot) {
  // Holds the static functions of an attribute class as plain pointers, so that one loop can run
  // the same checks on the five kinds and compare each kind with the others.
  struct Row {
    const char* name;
    short (*secure)();
    const KyrOrxAttrId& (*id)();
    const KyrOrxAttributeDef* (*definition)();
    KyrOrxAttribute* (*create)();
  };
// The stringised class name becomes row.name, which is later compared with GetName(). The reported
// name therefore has to match the class name letter for letter.
#define KIND_ROW(Cls) \
  Row { #Cls, &Cls::KyrOrxAttrIdSecureInit, &Cls::GetId, &Cls::GetAttributeDef, &Cls::CreateAttribute }
  const Row rows[] = {KIND_ROW(KyrWallManifoldAttribute), KIND_ROW(KyrBendManifoldAttribute),
                      KIND_ROW(KyrCutoutManifoldAttribute), KIND_ROW(KyrLogoManifoldAttribute),
                      KIND_ROW(KyrPairingManifoldAttribute)};
#undef KIND_ROW
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // This call goes first so that the identifier has been through its initialisation before
    // IsSecured is asked. The expected result is the root's marker, the same for the five kinds.
    EXPECT_EQ(row.secure(), KyrOrxAttrId::kRootMarker);
    const KyrOrxAttrId& id = row.id();
    ASSERT_TRUE(id.IsSecured());
    ASSERT_NE(row.definition(), nullptr);
    EXPECT_EQ(id.GetDefinition(), row.definition());
    // The creation function returns the general attribute type. The cast gives null for anything
    // that is no manifold attribute, and the assertion below then ends the test before the pointer
    // is used.
    Held<KyrManifoldAttribute> made(dynamic_cast<KyrManifoldAttribute*>(row.create()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), row.name);
    // Addresses are compared, not values: the attribute must return the very identifier object
    // that GetId() returns, not an equal copy.
    EXPECT_EQ(&made->GetOrxAttrId(), &id);
    EXPECT_EQ(made->GetAttributeDefinition(), row.definition());
    EXPECT_TRUE(made->IsOfId(KyrManifoldAttribute::GetRootId()));
    EXPECT_FALSE(made->IsOfId(KyrExtrusionManifoldAttribute::GetId())) << "not of the extrusions";
    // Compares the kind with its four siblings. For the first row, this loop has not yet called
    // secure on any of those, and the answer must still be false.
    for (const Row& other : rows) {
      if (&other == &row) continue;
      EXPECT_FALSE(made->IsOfId(other.id())) << other.name;
    }
  }
}

TEST_F(KyrGroupFeatureNavigatorTest, Cutout_SupportsAndCellManifolds) {
  KyrCutoutManifoldAttribute* cutout = Cutout({0, 1}, {2});
  KyrCellManifoldGroup* group = Group({0, 1, 2}, cutout);
  // The navigator comes from the attribute's own factory function, and made owns it. The
  // dynamic_cast below only borrows the pointer and proves which kind the cutout attribute chose.
  std::unique_ptr<KyrCellManifoldGroupNavigator> made(
      cutout->CreateGroupNavigator(live_, nullptr, group));
  auto* navigator = dynamic_cast<KyrCellManifoldCutoutNavigator*>(made.get());
  ASSERT_NE(navigator, nullptr);
  EXPECT_EQ(navigator->GetAsCutoutNavigator(), navigator);
  EXPECT_EQ(navigator->GetAsLogoNavigator(), nullptr);
  EXPECT_EQ(navigator->GetAsAdvancedStampNavigator(), nullptr);
  EXPECT_EQ(navigator->GetLiveBody(), live_);
  KyrCellManifoldGroup* network = nullptr;
  EXPECT_EQ(navigator->GetNetworkGroup(network), 0);
  EXPECT_EQ(network, group);
  // The list starts with manifold 4, which is not in the group. A query that appended would give
  // {4, 0, 1, 2}, so equality with {0, 1, 2} shows that the old content is replaced. The two side
  // lists below start the same way.
  KyrListPtrKyrCellManifold all = Cms({4});
  EXPECT_EQ(navigator->GetAllCellManifolds(all), 0);
  EXPECT_EQ(all, Cms({0, 1, 2}));
  KyrListPtrKyrCellManifold sides[2] = {Cms({4}), Cms({4})};
  EXPECT_EQ(navigator->GetCutoutSupports(sides), 0);
  EXPECT_EQ(sides[0], Cms({0, 1}));
  EXPECT_EQ(sides[1], Cms({2}));

  // The navigator made from another has its group and live body.
  KyrCellManifoldCutoutNavigator other(navigator);
  EXPECT_EQ(other.GetCutoutManifoldAttribute(), cutout);
  // The argument is an object here and not a pointer, so this goes through the copy constructor,
  // checked apart from the pointer constructor used for other.
  KyrCellManifoldCutoutNavigator copy(other);
  EXPECT_EQ(copy.GetCutoutManifoldAttribute(), cutout);

  // A group whose attribute is no cutout: both lists cleared, a failure; the cell manifolds
  // still answered.
  KyrCellManifoldGroup* hole = Group({3}, new KyrHoleManifoldAttribute);
  KyrCellManifoldCutoutNavigator notCutout(live_, hole);
  // Both lists are filled again so that the sum of 0 below can only come from the failing call
  // clearing them.
  sides[0] = Cms({4});
  sides[1] = Cms({4});
  EXPECT_EQ(notCutout.GetCutoutSupports(sides), kFailure);
  EXPECT_EQ(sides[0].Size() + sides[1].Size(), 0);
  EXPECT_EQ(notCutout.GetAllCellManifolds(all), 0);
  EXPECT_EQ(all, Cms({3}));
  // CreateAttribute makes a navigator with neither live body nor group, the state a record is
  // later read into. It returns a more general type, hence the cast, and the caller owns the
  // result.
  KyrCellManifoldCutoutNavigator* empty = static_cast<KyrCellManifoldCutoutNavigator*>(
      KyrCellManifoldCutoutNavigator::CreateAttribute());
  std::unique_ptr<KyrCellManifoldCutoutNavigator> owned(empty);
  // The list still holds manifold 3 from the query before, so its size of 0 afterwards shows that
  // a failure without a group clears it too.
  EXPECT_EQ(empty->GetAllCellManifolds(all), kFailure);
  EXPECT_EQ(all.Size(), 0);
}

TEST_F(KyrGroupFeatureNavigatorTest, Construction_RefusedWithoutLiveBodyOrGroup) {
  KyrCellManifoldGroup* group = Group({0}, nullptr);
  // Each case leaves out one thing: the live body, the group, or the navigator to copy from. The
  // created navigators are not kept, because each call is expected to stop before it returns one.
  for (auto make : std::initializer_list<std::function<void()>>{
           [&] { KyrCreateCellManifoldCutoutNavigator(nullptr, group); },
           [&] { KyrCreateCellManifoldCutoutNavigator(live_, nullptr); },
           [&] { KyrCreateCellManifoldLogoNavigator(nullptr, group); },
           [&] { KyrCreateCellManifoldPairingGroupNavigator(live_, nullptr); },
           [&] {
             // The cast gives the null pointer a type and so selects the constructor that takes
             // another navigator.
             KyrCellManifoldLogoNavigator(static_cast<KyrCellManifoldLogoNavigator*>(nullptr));
           },
       }) {
    EXPECT_EQ(RunStopOf(make), "TopOpInAllTopo_ERR_7505");
  }
}

TEST_F(KyrGroupFeatureNavigatorTest, Records_ReadBackAndRefuseOtherVersions) {
  // The three groups share no cell manifold: {0, 2}, {1} and {3, 4}. A navigator that read back
  // the wrong group would therefore differ in its attribute or its members.
  KyrCellManifoldGroup* cutoutGroup = Group({0, 2}, Cutout({0}, {2}));
  KyrCellManifoldGroup* logoGroup = Group({1}, new KyrLogoManifoldAttribute);
  KyrCellManifoldGroup* pairingGroup = Group({3, 4}, new KyrPairingManifoldAttribute);

  KyrCellManifoldCutoutNavigator cutout(live_, cutoutGroup);
  std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) { cutout.Stream(out, &factory_); });
  std::unique_ptr<KyrCellManifoldCutoutNavigator> cutoutRead(
      static_cast<KyrCellManifoldCutoutNavigator*>(
          KyrCellManifoldCutoutNavigator::CreateAttribute()));
  // The read goes into an empty navigator, so the live body and the group found afterwards can
  // only come from the record. Both must be the existing objects, not new ones, as the pointer
  // comparisons below require.
  ASSERT_TRUE(ReadBack(bytes, *cutoutRead));
  EXPECT_EQ(cutoutRead->GetLiveBody(), live_);
  EXPECT_EQ(cutoutRead->GetCutoutManifoldAttribute(), cutoutGroup->GetManifoldAttribute());

  KyrCellManifoldLogoNavigator logo(live_, logoGroup);
  bytes = Record([&](KyrOrxStream& out) { logo.Stream(out, &factory_); });
  std::unique_ptr<KyrCellManifoldLogoNavigator> logoRead(
      static_cast<KyrCellManifoldLogoNavigator*>(KyrCellManifoldLogoNavigator::CreateAttribute()));
  ASSERT_TRUE(ReadBack(bytes, *logoRead));
  EXPECT_EQ(logoRead->GetLogoManifoldAttribute(), logoGroup->GetManifoldAttribute());

  // The pairing navigator names its version "StreamVersion".
  KyrCellManifoldPairingGroupNavigator pairing(live_, pairingGroup);
  bytes = Record([&](KyrOrxStream& out) { pairing.Stream(out, &factory_); });
  // Only the first two fields are read by hand here: a long that stands ahead of the version, then
  // the version under its label. The rest stays unread, and ReadBack below takes the whole record
  // from its start.
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetImpl()->OpenFactoryForRead(&factory_, 0);
  int32_t marker = 0;
  short version = 0;
  in.ReadLong(marker, "");
  in.ReadShort(version, "StreamVersion");
  in.GetImpl()->CloseFactoryForRead();
  EXPECT_EQ(version, 1);
  std::unique_ptr<KyrCellManifoldPairingGroupNavigator> pairingRead(
      static_cast<KyrCellManifoldPairingGroupNavigator*>(
          KyrCellManifoldPairingGroupNavigator::CreateAttribute()));
  ASSERT_TRUE(ReadBack(bytes, *pairingRead));
  EXPECT_TRUE(pairingRead->BelongsToPairingGroup(cms_[4]));

  // The refused reads reuse the navigators filled above. They come last, so no check depends on
  // the state a stopped read leaves behind.
  ExpectRecordRefused(*cutoutRead, "Version");
  ExpectRecordRefused(*logoRead, "Version");
  ExpectRecordRefused(*pairingRead, "StreamVersion");
}

TEST_F(KyrGroupFeatureNavigatorTest, Logo_SizeAndHeightByRecordVersionAndMembership) {
  auto* logo = new KyrLogoManifoldAttribute(configuration_, Cms({0}), Cms({1}));
  logo->SetStreamVersion(1);
  KyrCellManifoldGroup* group = Group({0, 2}, logo);
  std::unique_ptr<KyrCellManifoldGroupNavigator> made(
      logo->CreateGroupNavigator(live_, nullptr, group));
  auto* navigator = dynamic_cast<KyrCellManifoldLogoNavigator*>(made.get());
  ASSERT_NE(navigator, nullptr);
  EXPECT_EQ(navigator->GetAsLogoNavigator(), navigator);
  // The start values 7.0 and 8.0 show whether the outputs are written. With a version 1 logo both
  // queries return 1, which is neither success (0) nor kFailure, and leave the outputs alone.
  double size = 7.0, height = 8.0;
  EXPECT_EQ(navigator->GetSize(size), 1);
  EXPECT_EQ(navigator->GetHeight(height), 1);
  EXPECT_EQ(size, 7.0);
  EXPECT_EQ(height, 8.0) << "no value from a record that knows none";
  // Unlike the two measures above, a failed type query does write its output: 5 becomes 0.
  int type = 5;
  EXPECT_EQ(navigator->GetDeclarativeType(type), kFailure);
  EXPECT_EQ(type, 0);
  // Membership follows the group {0, 2} and not the logo's own lists, which hold 0 and 1. Manifold
  // 2 belongs although the logo does not name it.
  EXPECT_TRUE(navigator->BelongsToLogo(cms_[2]));
  EXPECT_FALSE(navigator->BelongsToLogo(cms_[3]));
  // The version is changed on the attribute after the navigator was made. The navigator must ask
  // the attribute at each call: size now goes from 7.0 to 0.0, where version 1 left it untouched.
  logo->SetStreamVersion(2);
  EXPECT_EQ(OwedMemberMetBy([&] { navigator->GetSize(size); }), "");
  EXPECT_EQ(size, 0.0) << "a border without support all along has no axis, so no measure";

  // A group whose attribute is no logo: failures, and the cell manifolds still listed.
  KyrCellManifoldGroup* other = Group({3}, Cutout({3}, {}));
  KyrCellManifoldLogoNavigator notLogo(live_, other);
  EXPECT_EQ(notLogo.GetSize(size), kFailure);
  EXPECT_EQ(notLogo.GetHeight(height), kFailure);
  EXPECT_TRUE(notLogo.BelongsToLogo(cms_[3]));
  EXPECT_FALSE(notLogo.BelongsToLogo(cms_[0])) << "a cell manifold of another group";
  std::unique_ptr<KyrCellManifoldLogoNavigator> empty(
      static_cast<KyrCellManifoldLogoNavigator*>(KyrCellManifoldLogoNavigator::CreateAttribute()));
  EXPECT_FALSE(empty->BelongsToLogo(cms_[0])) << "no group";
}

// A logo navigator on a group whose attribute is no logo still lists the group's cell manifolds;
// without group it lists none.
TEST_F(KyrGroupFeatureNavigatorTest, Logo_NotALogoStillListsItsCellManifolds) {
  KyrCellManifoldGroup* other = Group({3, 4}, Cutout({3}, {}));
  KyrCellManifoldLogoNavigator notLogo(live_, other);
  // Starts with manifold 0 from outside the group, so a query that appended would give {0, 3, 4}.
  KyrListPtrKyrCellManifold all = Cms({0});
  EXPECT_EQ(notLogo.GetAllCellManifolds(all), 0);
  EXPECT_EQ(all, Cms({3, 4}));
  std::unique_ptr<KyrCellManifoldLogoNavigator> empty(
      static_cast<KyrCellManifoldLogoNavigator*>(KyrCellManifoldLogoNavigator::CreateAttribute()));
  EXPECT_EQ(empty->GetAllCellManifolds(all), kFailure);
}

TEST_F(KyrGroupFeatureNavigatorTest, CutoutAttribute_RecordDumpAndCopies) {
  Held<KyrCutoutManifoldAttribute> cutout(Cutout({0, 1}, {3}));
  Held<KyrCutoutManifoldAttribute> read = AttributeRoundTrip(*cutout);
  KyrListPtrKyrCellManifold sides[2];
  read->GetCutoutSupports(sides);
  EXPECT_EQ(sides[0], Cms({0, 1}));
  EXPECT_EQ(sides[1], Cms({3}));

  // Layout, and a tag that no cell manifold answers: a null entry, written back as tag 0.
  std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) {
    // The fields in order are the version, then for each side a count followed by that many tags.
    // Here the first side has two entries, the second of them with a tag that resolves to nothing,
    // and the second side has none.
    out.WriteShort(1, "");
    out.WriteLong(2, "nCMs");
    out.WriteLong(TagOf(cms_[2]), "CMTag");
    out.WriteLong(999999, "CMTag");
    out.WriteLong(0, "nCMs");
  });
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetImpl()->OpenFactoryForRead(&factory_, 0);
  int32_t marker = 0;
  in.ReadLong(marker, "");
  // UnStream is called directly, between a long read before it and one after it, so that the test
  // can check where the reading stops.
  Held<KyrCutoutManifoldAttribute> unknown(new KyrCutoutManifoldAttribute);
  unknown->UnStream(in);
  in.ReadLong(marker, "");
  in.GetImpl()->CloseFactoryForRead();
  // Reading -2 next shows that UnStream took just the attribute's own fields. One tag too few or
  // too many would put this read at another place in the record.
  EXPECT_EQ(marker, -2);
  unknown->GetCutoutSupports(sides);
  // An assertion and not an expectation, since the entries are indexed next. The lists count from
  // 1, so [1] and [2] are the first and second entry, while the array of sides counts from 0.
  ASSERT_EQ(sides[0].Size(), 2);
  EXPECT_EQ(sides[0][1], cms_[2]);
  EXPECT_EQ(sides[0][2], nullptr);
  KyrOrxOutput out;
  unknown->Dump(out);
  // The null entry is printed with tag 0, as CM_0, and the empty second side still gets its own
  // line with nothing after the colon.
  EXPECT_NE(out.GetText().find("\nCutoutSupports :\n    [0] : CM_" +
                               std::to_string(TagOf(cms_[2])) + " CM_0 \n    [1] : \n"),
            std::string::npos)
      << out.GetText();
  const std::vector<uint8_t> written = Record([&](KyrOrxStream& o) { unknown->Stream(o); });
  const std::vector<uint8_t> withZero = Record([&](KyrOrxStream& o) {
    o.WriteShort(1, "");
    o.WriteLong(2, "nCMs");
    o.WriteLong(TagOf(cms_[2]), "CMTag");
    o.WriteLong(0, "CMTag");
    o.WriteLong(0, "nCMs");
  });
  EXPECT_EQ(written, withZero) << "the unknown entry is written back as tag 0";

  // A version 0 record holds no side.
  bytes = Record([&](KyrOrxStream& o) { o.WriteShort(0, ""); });
  KyrOrxStream in0;
  in0.BeginRead(bytes);
  in0.GetImpl()->OpenFactoryForRead(&factory_, 0);
  in0.ReadLong(marker, "");
  Held<KyrCutoutManifoldAttribute> none(new KyrCutoutManifoldAttribute);
  none->UnStream(in0);
  in0.ReadLong(marker, "");
  in0.GetImpl()->CloseFactoryForRead();
  EXPECT_EQ(marker, -2);
  // The lists still hold the two entries of the unknown cutout, so the sum of 0 shows that sides
  // without content replace what was there.
  none->GetCutoutSupports(sides);
  EXPECT_EQ(sides[0].Size() + sides[1].Size(), 0);

  // A copy has the sides; Clone is empty; kind, colour and equivalence with another kind.
  Held<KyrCutoutManifoldAttribute> copy(new KyrCutoutManifoldAttribute(*cutout));
  copy->GetCutoutSupports(sides);
  EXPECT_EQ(sides[0], Cms({0, 1}));
  KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, configuration_);
  Held<KyrManifoldAttribute> clone(cutout->Clone(manager));
  ASSERT_NE(clone->GetAsCutoutManifoldAttribute(), nullptr);
  clone->GetAsCutoutManifoldAttribute()->GetCutoutSupports(sides);
  EXPECT_EQ(sides[0].Size() + sides[1].Size(), 0);
  Held<KyrHoleManifoldAttribute> hole(new KyrHoleManifoldAttribute);
  EXPECT_TRUE(cutout->HaveSameType(*copy));
  EXPECT_FALSE(cutout->HaveSameType(*hole));
  // The exact comparison below needs the buffer to hold just this call's message. The redirection
  // must be switched off again afterwards, or later output would keep going to strings.
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_FALSE(cutout->IsEquivalentTo(*hole, &factory_));
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(),
            "Bodies Mapping Error : Attribute is not a KyrCutoutManifoldAttribute\n");
  KyrOrxOutput::RedirectStandardToStrings(false);
  int r = 0, g = 0, b = 0;
  cutout->GetColor(r, g, b);
  // Packs the three components into one number so that a single check covers them: 5, 5 and 15
  // give 5 * 10000 + 5 * 100 + 15 = 50515.
  EXPECT_EQ(r * 10000 + g * 100 + b, 50515);
}

// A logo answers from its own configuration after everyone else let it go: one made on it, a
// copy, an assigned one, and a clone of a logo without one (which takes the manager's). Each
// configuration is lowered below the support level, so that any logo maps for the one holding it.
TEST_F(KyrGroupFeatureNavigatorTest, LogoAttribute_HoldsItsConfigurationPastItsMakers) {
  using Logo = KyrLogoManifoldAttribute;
  // make gets a configuration and returns a new logo that the caller owns. Helper logos and
  // managers inside the lambdas end with them, so the returned logo cannot lean on their hold of
  // the configuration.
  struct Row {
    const char* what;
    std::function<Logo*(KyrSoftwareConfiguration*)> make;
  };
  const Row rows[] = {
      {"made on it", [&](KyrSoftwareConfiguration* c) { return new Logo(c, Cms({0}), Cms({})); }},
      {"copied",
       [&](KyrSoftwareConfiguration* c) {
         Held<Logo> made(new Logo(c, Cms({0}), Cms({})));
         return new Logo(*made);
       }},
      {"assigned",
       [&](KyrSoftwareConfiguration* c) {
         Held<Logo> made(new Logo(c, Cms({0}), Cms({})));
         // The target is made without a configuration, so what it answers with later can only have
         // come through the assignment.
         Logo* assigned = new Logo;
         *assigned = *made;
         return assigned;
       }},
      {"cloned without one",
       [&](KyrSoftwareConfiguration* c) {
         // The bare logo has no configuration to pass on, so the clone has to take the manager's.
         // GetAsLogoManifoldAttribute returns the clone under its own type, and ownership goes to
         // the caller.
         Held<Logo> bare(new Logo);
         KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, c);
         return bare->Clone(manager)->GetAsLogoManifoldAttribute();
       }},
  };
  Held<Logo> other(new Logo(configuration_, Cms({0}), Cms({1})));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto* configuration = new KyrSoftwareConfiguration;
    Held<Logo> logo(row.make(configuration));
    // The level is lowered only after the logo was made, so the logo must refer to this shared
    // object and not to a level noted earlier. One below the constant is the highest level still
    // without support handling.
    configuration->SetOrxLevel("LogoRecognition_SelectSupportFromSkin",
                               KyrOrxVersionLevel_LogoRecognition_SelectSupportFromSkin - 1);
    // Gives up the test's own reference, after its last use of the pointer. From here on the
    // configuration lives only through what the logo holds.
    configuration->Release();
    ASSERT_NE(logo, nullptr);
    // The logo has no support and other has one. With the level in force the counts 0 and 1 would
    // not map, so true here proves that the lowered configuration is still the one asked.
    EXPECT_TRUE(logo->IsEquivalentTo(*other, &factory_)) << "below the level any logo maps";
    // The manager carries the fixture's configuration at its normal level. That the clone is empty
    // even so shows that the logo's own level decides.
    KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, configuration_);
    Held<KyrManifoldAttribute> clone(logo->Clone(manager));
    KyrListPtrKyrCellManifold manifolds;
    clone->GetAsLogoManifoldAttribute()->GetLogoManifolds(manifolds);
    EXPECT_EQ(manifolds.Size(), 0) << "cloned below the level: an empty logo";
    // Nor does it keep the low configuration: against a logo of the current level with one
    // support, the other's level holds and the support counts differ.
    KyrOrxOutput::RedirectStandardToStrings(true);
    EXPECT_FALSE(clone->IsEquivalentTo(*other, &factory_));
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
}

TEST_F(KyrGroupFeatureNavigatorTest, LogoAttribute_RecordByVersionCloneAndDump) {
  Held<KyrLogoManifoldAttribute> logo(
      new KyrLogoManifoldAttribute(configuration_, Cms({0, 2}), Cms({1})));
  Held<KyrLogoManifoldAttribute> read = AttributeRoundTrip(*logo);
  KyrListPtrKyrCellManifold manifolds;
  read->GetLogoManifolds(manifolds);
  EXPECT_EQ(manifolds, Cms({0, 2}));
  read->GetSupportManifolds(manifolds);
  EXPECT_EQ(manifolds, Cms({1}));
  EXPECT_TRUE(read->SupportsSizeAndHeight());

  // A version 1 record carries its lists, but a reader leaves them.
  logo->SetStreamVersion(1);
  read = AttributeRoundTrip(*logo);
  EXPECT_EQ(read->GetStreamVersion(), 1);
  EXPECT_FALSE(read->SupportsSizeAndHeight());
  read->GetLogoManifolds(manifolds);
  EXPECT_EQ(manifolds.Size(), 0);
  logo->SetStreamVersion(2);

  // Clone: below the support level an empty logo, from it the images of both lists.
  KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, configuration_);
  Held<KyrManifoldAttribute> clone(logo->Clone(manager));
  ASSERT_NE(clone->GetAsLogoManifoldAttribute(), nullptr);
  EXPECT_EQ(clone->GetAsLogoManifoldAttribute()->GetStreamVersion(), 2);
  // The logo was made on this configuration and the manager uses it too, so lowering the level
  // here changes what the same logo and manager produce.
  configuration_->SetOrxLevel("LogoRecognition_SelectSupportFromSkin",
                              KyrOrxVersionLevel_LogoRecognition_SelectSupportFromSkin - 1);
  Held<KyrManifoldAttribute> old(logo->Clone(manager));
  old->GetAsLogoManifoldAttribute()->GetSupportManifolds(manifolds);
  EXPECT_EQ(manifolds.Size(), 0);
  Held<KyrLogoManifoldAttribute> fewer(
      new KyrLogoManifoldAttribute(configuration_, Cms({0}), Cms({})));
  EXPECT_TRUE(logo->IsEquivalentTo(*fewer, &factory_)) << "below the level any logo maps";
  // With the level restored the same two logos no longer map, one support against none. The logos
  // compared and dumped below also use this configuration and need its normal level.
  configuration_->ResetOrxLevel("LogoRecognition_SelectSupportFromSkin");
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_FALSE(logo->IsEquivalentTo(*fewer, &factory_));
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(),
            "Bodies Mapping Error : Number of support faces in KyrLogoManifoldAttribute do not "
            "map\n");
  KyrOrxOutput::RedirectStandardToStrings(false);
  Held<KyrLogoManifoldAttribute> same(
      new KyrLogoManifoldAttribute(configuration_, Cms({3}), Cms({4})));
  // Equivalence holds although the manifolds differ and the logos have two and one of them. With
  // one support on each side, the support counts agree.
  EXPECT_TRUE(logo->IsEquivalentTo(*same, &factory_));

  // The dump shows at most 10 supports.
  Held<KyrLogoManifoldAttribute> many(new KyrLogoManifoldAttribute(
      configuration_, Cms({0}), Cms({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2})));
  KyrOrxOutput out;
  many->Dump(out);
  const std::string& text = out.GetText();
  // The list holds manifold 1 eleven times and then manifold 2. Duplicates are counted, which
  // gives 12, and manifold 2 comes last, so its tag would appear only if the dump went on past the
  // tenth support.
  EXPECT_NE(text.find("Nb Support = 12 - tags:  Warning : display only 10supports."),
            std::string::npos)
      << text;
  // The search includes the text after the tag, because the bare digits could also turn up as a
  // face tag or inside a longer number.
  EXPECT_EQ(text.find(std::to_string(TagOf(cms_[2])) + " (Faces:"), std::string::npos)
      << "the eleventh and twelfth supports are not shown";
  // Each manifold is its tag and its faces' tags, separated by spaces, in parentheses.
  const auto faceTag = [&](int i) { return std::to_string(solid_.faces[i]->GetTag()); };
  EXPECT_NE(text.find("tags: " + std::to_string(TagOf(cms_[0])) + " (Faces:" + faceTag(0) + " " +
                      faceTag(1) + ")  \n"),
            std::string::npos)
      << text;
}

TEST_F(KyrGroupFeatureNavigatorTest, PairingAttribute_UnorderedPairsAndTheirLargestDistance) {
  Held<KyrPairingManifoldAttribute> pairing(new KyrPairingManifoldAttribute);
  EXPECT_EQ(pairing->GetStreamVersion(), 1);
  EXPECT_EQ(pairing->GetNbPairings(), 0);
  KyrCellManifold* a = cms_[0];
  KyrCellManifold* b = cms_[1];
  KyrCellManifold* c = cms_[2];
  // The result is the index of the pair in the table. The first pair gets 0, and adding the same
  // two manifolds again in either order returns 0 instead of a new index.
  EXPECT_EQ(pairing->AppendPairingCellManifolds(a, b, 1.0), 0);
  EXPECT_EQ(pairing->AppendPairingCellManifolds(b, a, 2.0), 0) << "the same pair";
  double distance = 0;
  EXPECT_EQ(pairing->FindPairing(a, b, distance), 0);
  EXPECT_EQ(distance, 2.0) << "the larger distance";
  EXPECT_EQ(pairing->AppendPairingCellManifolds(a, b, 0.5), 0);
  EXPECT_EQ(pairing->FindPairing(b, a, distance), 0);
  EXPECT_EQ(distance, 2.0) << "a smaller distance changes nothing";
  // A null manifold is refused with -1 and takes no place in the table: the next new pair gets
  // index 1.
  EXPECT_EQ(pairing->AppendPairingCellManifolds(a, nullptr, 1.0), -1);
  EXPECT_EQ(pairing->AppendPairingCellManifolds(a, c, 3.0), 1);
  EXPECT_EQ(pairing->AppendPairingCellManifolds(b, c, 4.0), 2) << "past the first capacity";
  EXPECT_EQ(pairing->FindPairing(c, c, distance), -1);
  // distance was 2.0 before the call, so a search that finds nothing resets it to 0.0.
  EXPECT_EQ(distance, 0.0);
  KyrCellManifold *first = a, *second = a;
  // Three pairs have the indexes 0 to 2, so 3 is the first one out of range. Both pointers start
  // as a, which shows that the failing call sets first to null.
  EXPECT_EQ(pairing->GetPairing(3, first, second, distance), kFailure);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(pairing->GetPairing(2, first, second, distance), 0);
  EXPECT_EQ(first, b);
  EXPECT_EQ(second, c);
  EXPECT_EQ(distance, 4.0);

  // A copy has its own table.
  {
    // The copy is changed, cut from four pairs down to one and released at the end of this block.
    // Only then is the original checked, so a table shared between the two would show up as lost
    // or damaged pairs.
    Held<KyrPairingManifoldAttribute> copy(new KyrPairingManifoldAttribute(*pairing));
    copy->AppendPairingCellManifolds(cms_[3], cms_[4], 5.0);
    copy->ResizeTabOfPairingCM(1);
    EXPECT_EQ(copy->GetNbPairings(), 1);
  }
  EXPECT_EQ(pairing->GetNbPairings(), 3);
  EXPECT_EQ(pairing->GetPairing(2, first, second, distance), 0);
  EXPECT_EQ(distance, 4.0);

  // The record reads back; a pair whose tag is no cell manifold is dropped.
  Held<KyrPairingManifoldAttribute> read = AttributeRoundTrip(*pairing);
  EXPECT_EQ(read->GetNbPairings(), 3);
  // The pair was added as (a, c) and is asked for as (c, a). It keeps both its index 1 and its
  // distance through the record.
  EXPECT_EQ(read->FindPairing(c, a, distance), 1);
  EXPECT_EQ(distance, 3.0);
  std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) {
    out.OpenWriteStreamHeader(1);
    out.WriteShort(1, "_PairingStreamVersion");
    // The count is that of the written pairs, each being two tags and a distance. The first pair
    // has a tag that resolves to nothing, so fewer pairs come out than the count says.
    out.WriteLong(2, "");
    out.WriteULong(static_cast<uint32_t>(TagOf(a)), "");
    out.WriteULong(999999, "");
    out.WriteDouble(1.0, "");
    out.WriteULong(static_cast<uint32_t>(TagOf(c)), "");
    out.WriteULong(static_cast<uint32_t>(TagOf(b)), "");
    out.WriteDouble(6.0, "");
    out.CloseWriteStreamHeader();
  });
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetImpl()->OpenFactoryForRead(&factory_, 0);
  int32_t marker = 0;
  in.ReadLong(marker, "");
  Held<KyrPairingManifoldAttribute> dropped(new KyrPairingManifoldAttribute);
  dropped->UnStream(in);
  in.ReadLong(marker, "");
  in.GetImpl()->CloseFactoryForRead();
  // The fields of the dropped pair, its distance included, must still be consumed. Otherwise the
  // second pair and this long would be read from the wrong place.
  EXPECT_EQ(marker, -2);
  EXPECT_EQ(dropped->GetNbPairings(), 1);
  // The surviving pair was second in the record but now has index 0, so a dropped pair leaves no
  // gap in the table.
  EXPECT_EQ(dropped->FindPairing(b, c, distance), 0);
  EXPECT_EQ(distance, 6.0);

  // Clone refers to the same cell manifolds; the navigator it makes lists the group.
  KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, configuration_);
  Held<KyrManifoldAttribute> clone(pairing->Clone(manager));
  ASSERT_NE(clone->GetAsPairingManifoldAttribute(), nullptr);
  EXPECT_EQ(clone->GetAsPairingManifoldAttribute()->FindPairing(a, b, distance), 0);
  EXPECT_TRUE(pairing->HaveSameType(*clone));
  // The group gets a copy, because pairing itself stays owned by its Held.
  KyrCellManifoldGroup* group = Group({0, 1, 2}, new KyrPairingManifoldAttribute(*pairing));
  std::unique_ptr<KyrCellManifoldGroupNavigator> made(
      group->GetManifoldAttribute()->CreateGroupNavigator(live_, nullptr, group));
  auto* navigator = dynamic_cast<KyrCellManifoldPairingGroupNavigator*>(made.get());
  ASSERT_NE(navigator, nullptr);
  EXPECT_EQ(navigator->GetAsPairingGroupNavigator(), navigator);
  EXPECT_TRUE(navigator->BelongsToPairingGroup(c));
  EXPECT_FALSE(navigator->BelongsToPairingGroup(cms_[3]));
  int type = 3;
  EXPECT_EQ(navigator->GetDeclarativeType(type), kFailure);
  EXPECT_EQ(type, 0);
  std::unique_ptr<KyrCellManifoldPairingGroupNavigator> empty(
      static_cast<KyrCellManifoldPairingGroupNavigator*>(
          KyrCellManifoldPairingGroupNavigator::CreateAttribute()));
  KyrListPtrKyrCellManifold all;
  EXPECT_EQ(empty->GetAllCellManifolds(all), kFailure);
  EXPECT_FALSE(empty->BelongsToPairingGroup(c));
}

// The pairing record's version: 0 holds no pairing and is read silently; 2 is reported, then
// read as a version that holds pairings.
TEST_F(KyrGroupFeatureNavigatorTest, PairingAttribute_RecordVersionsZeroAndTwo) {
  // One record version with what reading it must give: how many reports are made and how many
  // pairings the attribute holds.
  struct Row {
    short version;
    int reports;
    int pairings;
  };
  for (const Row& row : {Row{0, 0, 0}, Row{2, 1, 1}}) {
    SCOPED_TRACE(row.version);
    std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) {
      out.OpenWriteStreamHeader(1);
      out.WriteShort(row.version, "_PairingStreamVersion");
      // A version 0 record ends right after its version, without even a count. The version 2
      // record is given the version 1 layout with a single pair.
      if (row.version >= 1) {
        out.WriteLong(1, "");
        out.WriteULong(static_cast<uint32_t>(TagOf(cms_[0])), "");
        out.WriteULong(static_cast<uint32_t>(TagOf(cms_[1])), "");
        out.WriteDouble(2.5, "");
      }
      out.CloseWriteStreamHeader();
    });
    // The counter is a running total, so only the difference says anything. It is taken after the
    // record was written, which leaves just the reports made while reading.
    const int before = KyrOrxnullHooks::Count();
    Held<KyrPairingManifoldAttribute> read = ReadAttributeAs<KyrPairingManifoldAttribute>(bytes);
    EXPECT_EQ(KyrOrxnullHooks::Count() - before, row.reports);
    // The attribute keeps the version found in the record: it stays 2 and is not brought down to
    // 1, even though the pairs were read in the known layout.
    EXPECT_EQ(read->GetStreamVersion(), row.version);
    EXPECT_EQ(read->GetNbPairings(), row.pairings);
    if (row.pairings == 1) {
      double distance = 0.0;
      EXPECT_EQ(read->FindPairing(cms_[1], cms_[0], distance), 0);
      EXPECT_EQ(distance, 2.5);
    }
  }
}

}  // namespace
