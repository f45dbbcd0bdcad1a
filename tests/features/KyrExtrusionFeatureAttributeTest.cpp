// The attributes of the extrusion-like features (extrusion, hole, pad-pocket, notch, slot) on
// cell-manifold groups of a box's live body: their identifiers and kinds, their content, their
// records at each version, their clones with the live body, their images through a journal of
// cell manifolds, their geometric comparison and their dumps.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrError.h"
#include "KyrExtrusionManifoldAttribute.h"
#include "KyrFace.h"
#include "KyrFeatureNavigatorTestSupport.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrHoleManifoldAttribute.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathDirection.h"
#include "KyrMathTransformation.h"
#include "KyrNotchManifoldAttribute.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxPoolFailures.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrPadPocketManifoldAttribute.h"
#include "KyrPrototypeExtrusion.h"
#include "KyrRawColl.h"
#include "KyrSlotManifoldAttribute.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrTransfoManager.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"

namespace {

// The status expected from a hole's parameter getters when its type is not the one they measure.
// The tests that compare with it also check that the outputs were set to 0.
constexpr long kFailure = 0x80004005L;
// The identifier expected when an image is refused, for want of a journal or of a prototype. The
// allocation tests expect the same text, read from the caught error itself.
constexpr const char* kInvalidData = "TopOpInAllTopo_ERR_7505";
constexpr double kPi = 3.14159265358979323846;

// The layer under which the clone test groups the six manifolds, so that the group can carry an
// extrusion attribute.
KyrCellManifoldGroupLayer* Extrusion() {
  return KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer();
}

// The attributes are reference counted: the test holds the one reference it made.
template <class T>
using Held = KyrHeldAttribute<T>;

// Gives each test a closed cube, its live body and six cell manifolds. Manifold i is built from
// face i alone, so one index from 0 to 5 names both, and an expected list can be written as
// Cms({2}) or Faces({2}).
class KyrExtrusionFeatureAttributeTest : public ::testing::Test {
 protected:
  // The order matters: the cube must exist before the live body, which is made on its body, and
  // the live body before the manifolds it creates. Securing the identifiers again for each test is
  // harmless, since a repeated call answers the same marker.
  void SetUp() override {
    KyrExtrusionManifoldAttribute::KyrOrxAttrIdSecureInit();
    KyrHoleManifoldAttribute::KyrOrxAttrIdSecureInit();
    KyrPadPocketManifoldAttribute::KyrOrxAttrIdSecureInit();
    KyrNotchManifoldAttribute::KyrOrxAttrIdSecureInit();
    KyrSlotManifoldAttribute::KyrOrxAttrIdSecureInit();
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    // cms_ is a std::vector and counts from 0, while the Kyr lists in these tests count from 1: in
    // Cms({2, 4}), element 1 is cms_[2] and element 2 is cms_[4].
    for (int i = 0; i < 6; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(Face(i));
      cms_.push_back(live_->CreateCellManifold(cells));
      ASSERT_NE(cms_.back(), nullptr);
    }
    // The fixture owns the reference made here and gives it back in TearDown. Attributes may hold
    // further references, which the allocation test checks by comparing GetRefCount before and
    // after a failure.
    configuration_ = new KyrSoftwareConfiguration;
    // From here on Out() can read what the comparisons print. Tests call this again before a
    // comparison whose message they search for.
    KyrOrxOutput::RedirectStandardToStrings(true);
    // Comes last, once the cube, the live body and the manifolds are made, so that the check in
    // TearDown concerns the calls of the test itself.
    ForgetOwedMembersMet();
  }
  // The locals of the test body are already destroyed when this runs, so attributes in a Held or
  // on the stack are gone before the fixture releases the configuration. A test that switched the
  // output back itself, as the one on refused images does, is switched back once more.
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // The cube hands out its faces by interface; the cell is reached from there with a dynamic cast.
  // i runs from 0 to 5.
  KyrCell* Face(int i) const {
    return dynamic_cast<KyrCell*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  KyrFace* FaceItf(int i) const { return dynamic_cast<KyrFace*>(Face(i)); }
  // Takes the manifolds in the order given and keeps repeated indices, so Cms({5, 5, 1}) can feed
  // a setter with a duplicate. at() throws std::out_of_range for an index that SetUp did not fill.
  KyrListPtrKyrCellManifold Cms(std::initializer_list<int> indices) const {
    KyrListPtrKyrCellManifold list;
    for (int i : indices) list.Append(cms_.at(static_cast<size_t>(i)));
    return list;
  }
  KyrListPtrKyrFace Faces(std::initializer_list<int> indices) const {
    KyrListPtrKyrFace list;
    for (int i : indices) list.Append(FaceItf(i));
    return list;
  }
  // A hole of the prototype form: walls 0 and 1 (transitions 2), support 3, end 4, exit 5.
  KyrHoleManifoldAttribute* MakeHole(KyrHoleManifoldAttribute::KyrHoleType type) {
    // Built by hand rather than through the cell-manifold constructor, because that form takes no
    // transitions: with them the hole has something to answer in GetTransitionManifolds and
    // GetIntermediateFaces.
    auto* prototype = new KyrPrototypeExtrusion;
    prototype->SetExtrusionManifolds(Cms({0, 1}));
    prototype->SetTransitionManifolds1(Cms({2}));
    KyrListPtrKyrPrototypeExtrusion prototypes;
    prototypes.Append(prototype);
    // The lists follow the roles: supports 3, no support dress-ups, ends 4, no end dress-ups,
    // exits 5. Tests that need dress-ups set them afterwards. The hole is returned with the
    // reference that new gave it, so the caller must put it in a Held or release it.
    return new KyrHoleManifoldAttribute(configuration_, KyrMathVector(0, 0, 1), prototypes,
                                        Cms({3}), Cms({}), Cms({4}), Cms({}), Cms({5}), type);
  }
  // Writes `attribute`'s record and reads it back into a new attribute of the class.
  template <class T>
  Held<T> RoundTrip(const T& attribute) {
    // The record is written in the format of the attribute's own stream version, so a test chooses
    // the format by calling SetStreamVersion before this.
    const std::vector<uint8_t> bytes = KyrMarkedRecordAt(
        kKyrOrxStreamLevelDRepLabels, [&](KyrOrxStream& out) { attribute.Stream(out); });
    // The reader starts from a default attribute: whatever the record leaves out shows up as the
    // default value, such as -1 for the both-side state or -999 for a draft angle. Reading goes
    // through factory_, which holds the cube, so the lists read back can be compared with cms_ by
    // pointer.
    Held<T> read(static_cast<T*>(T::CreateAttribute()));
    KyrReadMarkedAttribute(factory_, bytes, *read);
    return read;
  }
  // The text gathered since the redirection. It serves both to search for an expected message and
  // as the explanation of a comparison that failed unexpectedly.
  static std::string Out() { return KyrOrxOutput::GetOut().GetText(); }

  KyrGeoFactory factory_;
  // Built on factory_, so factory_ must stay declared above it: members are constructed in the
  // order of their declaration and destroyed in reverse.
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrCellManifold*> cms_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Identifiers and kinds.

struct KindRow {
  const char* name;
  const char* parent;
  // Functions are stored here and for the identifier instead of their results, because the table
  // is filled before main runs, when SetUp has not yet secured the identifiers. The return type is
  // the root class, hence the dynamic cast in the test.
  std::function<KyrOrxAttribute*()> create;
  const KyrOrxAttrId& (*id)();
  bool hole, padPocket, slot, notch;
  bool decoration14;  // the dress-ups belong to a record of version 14
};
// GoogleTest finds this by argument-dependent lookup and shows a failing row by its class name
// instead of a dump of its bytes.
void PrintTo(const KindRow& row, std::ostream* os) { *os << row.name; }

// Adds the row as parameter to the fixture above, so each kind is tested with a fresh cube and
// freshly secured identifiers.
class KyrExtrusionFeatureKindTest : public KyrExtrusionFeatureAttributeTest,
                                    public ::testing::WithParamInterface<KindRow> {};

// Checks a default attribute of the row's class: its identifier, which casts answer it, and the
// values it has before anything is set. The casts that the row does not flag must answer null.
TEST_P(KyrExtrusionFeatureKindTest, Identifier_KindCastsAndDecoration) {
  const KindRow& row = GetParam();
  const KyrOrxAttrId& id = row.id();
  ASSERT_TRUE(id.IsSecured());
  Held<KyrManifoldAttribute> made(dynamic_cast<KyrManifoldAttribute*>(row.create()));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetName(), row.name);
  EXPECT_EQ(&made->GetOrxAttrId(), &id);
  EXPECT_TRUE(made->IsOfId(KyrExtrusionManifoldAttribute::GetId())) << "of the family";
  EXPECT_TRUE(made->IsOfId(KyrManifoldAttribute::GetRootId()));
  EXPECT_EQ(made->GetAttributeDefinition(), id.GetDefinition());
  KyrExtrusionManifoldAttribute* extrusion = made->GetAsExtrusionManifoldAttribute();
  // The cast to the family answers the very object and not a converted copy. It is an assertion
  // because the checks below go through this pointer.
  ASSERT_EQ(extrusion, made.get());
  EXPECT_EQ(made->GetAsHoleManifoldAttribute() != nullptr, row.hole);
  EXPECT_EQ(made->GetAsPadPocketManifoldAttribute() != nullptr, row.padPocket);
  EXPECT_EQ(made->GetAsSlotManifoldAttribute() != nullptr, row.slot);
  EXPECT_EQ(extrusion->GetAsNotchManifoldAttribute() != nullptr, row.notch);
  EXPECT_EQ(made->GetAsPatternManifoldSpecificationAttribute(), nullptr);
  EXPECT_EQ(extrusion->DecorationStreamed(), row.decoration14);
  EXPECT_EQ(extrusion->GetStreamVersion(), 14);
  EXPECT_EQ(extrusion->GetBothSideDirectionState(), -1);
  // Starts away from zero, so a getter that left its argument untouched would be noticed.
  KyrMathVector direction(1, 1, 1);
  extrusion->GetDirection(direction);
  EXPECT_EQ(direction.Norm(), 0.0) << "a default attribute has no direction";
  int r = -1, g = -1, b = -1;
  made->GetColor(r, g, b);
  // One number checks three components: (7, 0, 0) gives 7 * 100 + 0 * 10 + 0 = 700, while outputs
  // left at -1 would give -111.
  EXPECT_EQ(r * 100 + g * 10 + b, 700);
  KyrExtrusionManifoldAttribute plain;
  EXPECT_TRUE(made->HaveSameType(plain)) << "any attribute of the family";
  EXPECT_TRUE(plain.HaveSameType(*made));
}

// The five flags are positional: hole, padPocket, slot, notch, decoration14. The slot is the third
// flag and the notch the fourth, although the notch's row comes first. The plain extrusion and the
// notch have no decoration flag, in keeping with the record tests, where neither stores its
// dress-ups.
const KindRow kKindRows[] = {
    {"KyrExtrusionManifoldAttribute", "KyrManifoldAttribute",
     &KyrExtrusionManifoldAttribute::CreateAttribute, &KyrExtrusionManifoldAttribute::GetId, false,
     false, false, false, false},
    {"KyrHoleManifoldAttribute", "KyrExtrusionManifoldAttribute",
     &KyrHoleManifoldAttribute::CreateAttribute, &KyrHoleManifoldAttribute::GetId, true, false,
     false, false, true},
    {"KyrPadPocketManifoldAttribute", "KyrExtrusionManifoldAttribute",
     &KyrPadPocketManifoldAttribute::CreateAttribute, &KyrPadPocketManifoldAttribute::GetId, false,
     true, false, false, true},
    {"KyrNotchManifoldAttribute", "KyrExtrusionManifoldAttribute",
     &KyrNotchManifoldAttribute::CreateAttribute, &KyrNotchManifoldAttribute::GetId, false, false,
     false, true, false},
    {"KyrSlotManifoldAttribute", "KyrExtrusionManifoldAttribute",
     &KyrSlotManifoldAttribute::CreateAttribute, &KyrSlotManifoldAttribute::GetId, false, false,
     true, false, true},
};
INSTANTIATE_TEST_SUITE_P(Rows, KyrExtrusionFeatureKindTest, ::testing::ValuesIn(kKindRows));

// SetUp has already secured the identifier, so both calls here are repeats and must answer the
// same marker. The kind relation runs one way: a hole is of the extrusion's kind, as the
// parameterised test shows, but an extrusion is not of the hole's.
TEST_F(KyrExtrusionFeatureAttributeTest, Identifier_SecuredOnceUnderItsParent) {
  const short marker = KyrHoleManifoldAttribute::KyrOrxAttrIdSecureInit();
  EXPECT_EQ(KyrHoleManifoldAttribute::KyrOrxAttrIdSecureInit(), marker);
  EXPECT_NE(KyrHoleManifoldAttribute::GetAttributeDef(), nullptr);
  Held<KyrExtrusionManifoldAttribute> plain(new KyrExtrusionManifoldAttribute);
  EXPECT_FALSE(plain->IsOfId(KyrHoleManifoldAttribute::GetId()))
      << "the parent is not of the child's kind";
}

// ---------------------------------------------------------------------------------------------
// Content.

TEST_F(KyrExtrusionFeatureAttributeTest, CellManifoldForm_OnePrototypeAndTheRoles) {
  // The four lists are the walls, the supports, the ends and the exits. This form has no place for
  // dress-ups, so their getter answers an empty list until a setter is called.
  KyrExtrusionManifoldAttribute attribute(configuration_, KyrMathVector(0, 0, 2), Cms({0, 1}),
                                          Cms({2}), Cms({3}), Cms({4}));
  KyrListPtrKyrPrototypeExtrusion prototypes;
  attribute.GetPrototypeList(prototypes);
  ASSERT_EQ(prototypes.Size(), 1);
  KyrListPtrKyrCellManifold manifolds;
  attribute.GetExtrManifolds(manifolds);
  EXPECT_EQ(manifolds, Cms({0, 1}));
  KyrListPtrKyrFace faces;
  attribute.GetExtrFaces(faces);
  EXPECT_EQ(faces, Faces({0, 1})) << "the faces of the prototype's manifolds";
  // The same list is passed to one getter after another. It still holds walls 0 and 1 here and
  // must come back as 2 alone, so a getter replaces the content of the list and does not append to
  // it.
  attribute.GetSupports(manifolds);
  EXPECT_EQ(manifolds, Cms({2}));
  attribute.GetEnds(faces);
  EXPECT_EQ(faces, Faces({3}));
  attribute.GetExits(faces);
  EXPECT_EQ(faces, Faces({4}));
  attribute.GetSupportDressUps(faces);
  EXPECT_EQ(faces.Size(), 0);
  // The first occurrence keeps its place: {5, 5, 1} becomes {5, 1}. The faces asked for below are
  // then derived from the shortened list.
  attribute.SetSupportDressUps(Cms({5, 5, 1}));
  attribute.GetSupportDressUps(manifolds);
  EXPECT_EQ(manifolds, Cms({5, 1})) << "duplicates removed";
  attribute.GetSupportDressUps(faces);
  EXPECT_EQ(faces, Faces({5, 1}));
  KyrListPtrKyrIOrxObject links;
  attribute.GetLinksOrx(links, nullptr, nullptr);
  EXPECT_EQ(links.Size(), 0) << "only the prototype form links";
}

TEST_F(KyrExtrusionFeatureAttributeTest, FaceForm_AnswersItsFacesAndHasNoPrototype) {
  // The attribute knows faces alone. Manifolds exist on these very faces, but the attribute does
  // not look for them, so the manifold queries answer empty lists.
  KyrExtrusionManifoldAttribute attribute(configuration_, KyrMathVector(1, 0, 0), Faces({0}),
                                          Faces({1}), Faces({2}), Faces({}));
  KyrListPtrKyrPrototypeExtrusion prototypes;
  attribute.GetPrototypeList(prototypes);
  EXPECT_EQ(prototypes.Size(), 0);
  KyrListPtrKyrFace faces;
  attribute.GetExtrFaces(faces);
  EXPECT_EQ(faces, Faces({0}));
  attribute.GetSupports(faces);
  EXPECT_EQ(faces, Faces({1}));
  KyrListPtrKyrCellManifold manifolds;
  attribute.GetSupports(manifolds);
  EXPECT_EQ(manifolds.Size(), 0);
  // Compare with the manifold setter, which drops duplicates: here {4, 4} stays {4, 4}, so code
  // that counts the dress-ups of a face form may meet the same face twice.
  attribute.SetEndDressUps(Faces({4, 4}));
  attribute.GetEndDressUps(faces);
  EXPECT_EQ(faces, Faces({4, 4})) << "the face form keeps the list as given";
}

TEST_F(KyrExtrusionFeatureAttributeTest, PrototypeForm_LinksEveryManifoldAndNamesTheLinks) {
  Held<KyrHoleManifoldAttribute> hole(MakeHole(KyrHoleManifoldAttribute::Simple));
  KyrListPtrKyrIOrxObject links;
  KyrRawCollint types;
  KyrListValKyrString names;
  hole->GetLinksOrx(links, &types, &names);
  // Prototype (walls 0 1, transition 2), then supports 3, ends 4, exits 5.
  ASSERT_EQ(links.Size(), 6);
  // Links count from 1 and manifolds from 0, so links[i] is cms_[i - 1] for this hole. The casts
  // bring both sides to the same base class before the pointers are compared.
  EXPECT_EQ(links[1], static_cast<KyrIOrxObject*>(cms_[0]));
  EXPECT_EQ(links[3], static_cast<KyrIOrxObject*>(cms_[2]));
  EXPECT_EQ(links[4], static_cast<KyrIOrxObject*>(cms_[3]));
  EXPECT_EQ(links[5], static_cast<KyrIOrxObject*>(cms_[4]));
  EXPECT_EQ(links[6], static_cast<KyrIOrxObject*>(cms_[5]));
  ASSERT_EQ(names.Size(), 6);
  // One counter runs through all the roles: the walls take 1 and 2, the transition 3, the support
  // 4, the end 5 and the exit 6. It does not start again at a new role.
  EXPECT_EQ(std::string(names[1].CastToCharPtr()), "AttributeLink 1");
  EXPECT_EQ(std::string(names[6].CastToCharPtr()), "AttributeLink 6");
  ASSERT_EQ(types.Size(), 6);
  for (int i = 1; i <= types.Size(); ++i) EXPECT_EQ(types[i], 2);
  KyrListPtrKyrCellManifold transitions;
  hole->GetTransitionManifolds(transitions);
  EXPECT_EQ(transitions, Cms({2}));
  KyrListPtrKyrFace intermediate;
  hole->GetIntermediateFaces(intermediate);
  EXPECT_EQ(intermediate, Faces({2})) << "the first prototype's transitions";
}

TEST_F(KyrExtrusionFeatureAttributeTest, BothSideDirectionState_OnlyZeroOrOne) {
  KyrExtrusionManifoldAttribute attribute(configuration_, KyrMathVector(0, 0, 1), Cms({0}), Cms({}),
                                          Cms({}), Cms({}));
  // A valid value is set first so that a refusal can be told from a reset: a setter that fell back
  // to the default would show -1, not 1.
  attribute.SetBothSideDirectionState(1);
  EXPECT_EQ(attribute.GetBothSideDirectionState(), 1);
  // -1 is refused too, although it is the value of a new attribute: once set, the state can change
  // between 0 and 1 but cannot be made undefined again.
  for (int refused : {-1, 2, 7}) {
    EXPECT_EQ(RunStopOf([&] { attribute.SetBothSideDirectionState(refused); }),
              "TopOpIntInvalidInput")
        << refused;
    EXPECT_EQ(attribute.GetBothSideDirectionState(), 1) << "kept";
  }
  attribute.SetBothSideDirectionState(0);
  EXPECT_EQ(attribute.GetBothSideDirectionState(), 0);
}

TEST_F(KyrExtrusionFeatureAttributeTest, Move3D_DirectionTurnedAndNormalised) {
  // The direction is given with length 3, so the result shows the normalisation as well as the
  // turn.
  KyrExtrusionManifoldAttribute attribute(configuration_, KyrMathVector(0, 0, 3), Cms({0}), Cms({}),
                                          Cms({}), Cms({}));
  const KyrMathTransformation turn =
      KyrMathTransformation::Rotation(KyrMathPoint(), KyrMathDirection(1, 0, 0), kPi / 2);
  KyrTransfoManager manager(turn, &factory_, 10, configuration_);
  attribute.Move3D(manager);
  KyrMathVector direction;
  attribute.GetDirection(direction);
  EXPECT_NEAR(direction.GetX(), 0.0, 1e-12);
  // A quarter turn about x carries (0, 0, 3) onto the y axis, as (0, 3, 0) or (0, -3, 0) by the
  // sense of the rotation, and normalising leaves 1 or -1. The test accepts either sign. The
  // tolerance is needed because the cosine of kPi / 2 is not exactly 0 in floating point.
  EXPECT_NEAR(std::fabs(direction.GetY()), 1.0, 1e-12);
  EXPECT_NEAR(direction.GetZ(), 0.0, 1e-12);
}

TEST_F(KyrExtrusionFeatureAttributeTest, DerivedAccessors_StoredAndDerivedAnswers) {
  KyrSlotManifoldAttribute slot;
  short declarative = -1;
  slot.GetDeclarativeType(declarative);
  EXPECT_EQ(declarative, 0);
  // An unknown type is ignored without a stop, unlike a both-side state out of range, which
  // throws. A caller that must know whether the value was taken has to read it back.
  slot.SetDeclarativeType(9);
  slot.GetDeclarativeType(declarative);
  EXPECT_EQ(declarative, 0) << "only round and rectangular slots";
  slot.SetDeclarativeType(8);
  slot.GetDeclarativeType(declarative);
  EXPECT_EQ(declarative, 8);
  // The slot stores its own blind type and does not derive it from the exits: it has none here and
  // is still not blind. 1 means blind; the default 0 and the 2 used in other tests do not.
  EXPECT_FALSE(slot.IsBlind());
  slot.SetBlindType(1);
  EXPECT_TRUE(slot.IsBlind());

  // A pad-pocket derives its blindness from its exits: this one has an empty exit list and is
  // blind, while the one built further down with exit 3 is not.
  KyrPadPocketManifoldAttribute pad(configuration_, KyrMathVector(0, 0, 1), Cms({0}), Cms({1}),
                                    Cms({2}), Cms({}));
  EXPECT_TRUE(pad.IsBlind()) << "no exit";
  EXPECT_EQ(pad.GetDraftAngle(), -999.0);
  // The angle of a local extrusion and the draft angle are one stored value: setting 0.25 here
  // changes what GetDraftAngle answers from the default -999 to 0.25.
  pad.SetAngleForLocalExtrusion(0.25);
  EXPECT_EQ(pad.GetDraftAngle(), 0.25);
  for (int legacy : {0, 1, 2, 3, 4, 5}) {
    pad.SetType(legacy);
    EXPECT_EQ(pad.HasOpenWall(), legacy == 4 || legacy == 5) << legacy;
  }
  KyrPadPocketManifoldAttribute through(configuration_, KyrMathVector(0, 0, 1), Cms({0}), Cms({1}),
                                        Cms({2}), Cms({3}));
  EXPECT_FALSE(through.IsBlind());
  KyrListPtrKyrPrototypeExtrusion none;
  // The type given to the constructor decides both answers: 8 and 9 are local extrusions, 10 and
  // 11 have inner fillets, and 0, 1 and 2 are neither. No type tried here is both.
  for (int type : {1, 2, 8, 9, 10, 11, 0}) {
    KyrPadPocketManifoldAttribute typed(configuration_, type, KyrMathVector(0, 0, 1), none, Cms({}),
                                        Cms({}), Cms({}), Cms({}), Cms({}));
    EXPECT_EQ(typed.GetPadPocketType(), type);
    EXPECT_EQ(typed.IsLocalExtrusion(), type == 8 || type == 9) << type;
    EXPECT_EQ(typed.HasInnerFillets(), type == 10 || type == 11) << type;
  }
}

// ---------------------------------------------------------------------------------------------
// Records.

TEST_F(KyrExtrusionFeatureAttributeTest, Record_Version14HoldsManifoldsAndNeverFaces) {
  // A countersink is chosen on purpose: its intermediate faces also take in the support dress-ups,
  // which the last check relies on.
  Held<KyrHoleManifoldAttribute> hole(MakeHole(KyrHoleManifoldAttribute::CounterSink));
  hole->SetSupportDressUps(Cms({1}));
  hole->SetEndDressUps(Cms({2}));
  // Face 3 is set so that its absence after reading shows that the record drops this list. The
  // faces then come from elsewhere: 2 from the prototype's transitions and 1 from the support
  // dress-ups.
  hole->SetIntermediateFaces(Faces({3}));
  // Set to 1, which is not the default, so that the -1 read back proves the state is missing from
  // the record.
  hole->SetBothSideDirectionState(1);
  Held<KyrHoleManifoldAttribute> read = RoundTrip(*hole);
  EXPECT_EQ(read->GetStreamVersion(), 14);
  EXPECT_EQ(read->GetHoleType(), KyrHoleManifoldAttribute::CounterSink);
  EXPECT_EQ(read->GetBothSideDirectionState(), -1) << "not stored";
  KyrMathVector direction;
  read->GetDirection(direction);
  EXPECT_EQ(direction.GetZ(), 1.0);
  KyrListPtrKyrCellManifold manifolds;
  read->GetExtrManifolds(manifolds);
  EXPECT_EQ(manifolds, Cms({0, 1}));
  read->GetTransitionManifolds(manifolds);
  EXPECT_EQ(manifolds, Cms({2}));
  read->GetSupports(manifolds);
  EXPECT_EQ(manifolds, Cms({3}));
  read->GetEnds(manifolds);
  EXPECT_EQ(manifolds, Cms({4}));
  read->GetExits(manifolds);
  EXPECT_EQ(manifolds, Cms({5}));
  read->GetSupportDressUps(manifolds);
  EXPECT_EQ(manifolds, Cms({1})) << "a hole stores its dress-ups from version 11";
  read->GetEndDressUps(manifolds);
  EXPECT_EQ(manifolds, Cms({2}));
  KyrListPtrKyrFace faces;
  read->GetIntermediateFaces(faces);
  // The transitions of the prototype, then (a countersink of version 14) the support dress-ups.
  EXPECT_EQ(faces, Faces({2, 1})) << "the intermediate-face list is written empty";
}

TEST_F(KyrExtrusionFeatureAttributeTest, Record_OlderVersionsLeaveOutTheirLaterFields) {
  // Version 10: no prototype and no manifold list; version 5: neither exits nor hole type.
  for (short version : {short(10), short(5), short(2)}) {
    Held<KyrHoleManifoldAttribute> hole(MakeHole(KyrHoleManifoldAttribute::Simple));
    // The version is set on the attribute that writes. The reader takes it from the record and
    // keeps it, so an old attribute written again stays in its old format.
    hole->SetStreamVersion(version);
    Held<KyrHoleManifoldAttribute> read = RoundTrip(*hole);
    EXPECT_EQ(read->GetStreamVersion(), version);
    KyrListPtrKyrPrototypeExtrusion prototypes;
    read->GetPrototypeList(prototypes);
    EXPECT_EQ(prototypes.Size(), 0) << version;
    KyrListPtrKyrCellManifold manifolds;
    read->GetSupports(manifolds);
    EXPECT_EQ(manifolds.Size(), 0) << version;
    // The hole type enters the record at version 6: version 10 reads back Simple, while 5 and 2
    // fall back to the Unknown of a default hole.
    EXPECT_EQ(read->GetHoleType(),
              version >= 6 ? KyrHoleManifoldAttribute::Simple : KyrHoleManifoldAttribute::Unknown)
        << version;
  }
}

TEST_F(KyrExtrusionFeatureAttributeTest, Record_SlotFieldsByVersion) {
  // version and declarative are what is written. declarativeRead, widthRead and lengthRead are
  // what the copy must answer, where 0 for the type and -1 for a measure are the defaults of a
  // field that the record lacks.
  struct Row {
    short version;
    short declarative;
    short blindRead;
    short declarativeRead;
    double widthRead, lengthRead;
  };
  // At version 9 the type decides about the width: a slot of type 7 keeps its 3.0 and one of type
  // 8 loses it, and neither keeps its length. From version 10 the type 8 slot stores both. At
  // version 2 the declarative type is missing as well, so 7 comes back as 0.
  const Row rows[] = {
      {14, 7, 2, 7, 3.0, 9.0}, {10, 8, 2, 8, 3.0, 9.0},  {9, 8, 2, 8, -1.0, -1.0},
      {9, 7, 2, 7, 3.0, -1.0}, {2, 7, 2, 0, -1.0, -1.0}, {1, 7, 0, 0, -1.0, -1.0},
  };
  for (const Row& row : rows) {
    KyrSlotManifoldAttribute slot(configuration_, KyrMathVector(0, 0, 1), Cms({0}), Cms({1}),
                                  Cms({}), Cms({}));
    slot.SetBlindType(2);
    slot.SetDeclarativeType(row.declarative);
    slot.SetWidth(3.0);
    slot.SetLength(9.0);
    slot.SetStreamVersion(row.version);
    Held<KyrSlotManifoldAttribute> read = RoundTrip(slot);
    // The starting values differ from every expected one in the table, so a getter that wrote
    // nothing would fail the check.
    short declarative = -1;
    double width = 0.0, length = 0.0;
    read->GetDeclarativeType(declarative);
    read->GetWidth(width);
    read->GetLength(length);
    EXPECT_EQ(read->IsBlind(), false) << row.version;
    EXPECT_EQ(declarative, row.declarativeRead) << row.version;
    EXPECT_EQ(width, row.widthRead) << row.version << " " << row.declarative;
    EXPECT_EQ(length, row.lengthRead) << row.version;
  }
}

TEST_F(KyrExtrusionFeatureAttributeTest, Record_NotchAndPadPocketFieldsByVersion) {
  struct NotchRow {
    short version;
    int type, endWall;
  };
  // The type and the end wall came into the record at different times: version 14 reads back both
  // as 2, version 12 the type alone, and version 4 neither, so both are 0.
  for (const NotchRow& row : {NotchRow{14, 2, 2}, NotchRow{12, 2, 0}, NotchRow{4, 0, 0}}) {
    KyrNotchManifoldAttribute notch(configuration_, KyrMathVector(0, 0, 1), Cms({0}), Cms({1}),
                                    Cms({}), Cms({}));
    notch.SetType(2);
    notch.SetEndWallType(2);
    // Set so that the empty list read back, even at version 14, can come from nothing but the
    // record.
    notch.SetSupportDressUps(Cms({3}));
    notch.SetStreamVersion(row.version);
    Held<KyrNotchManifoldAttribute> read = RoundTrip(notch);
    EXPECT_EQ(read->GetType(), row.type) << row.version;
    EXPECT_EQ(read->GetEndWallType(), row.endWall) << row.version;
    KyrListPtrKyrCellManifold dressUps;
    read->GetSupportDressUps(dressUps);
    EXPECT_EQ(dressUps.Size(), 0) << "a notch never stores its dress-ups";
  }
  struct PadRow {
    short version;
    int padPocketType;
    bool drafted;
    double angle;
  };
  // The pocket type is read back from versions 14 and 13 but not from 11, and the draft from
  // version 14 alone: at 13 the flag comes back false and the angle as -999. The type set with
  // SetType is in all three records.
  for (const PadRow& row :
       {PadRow{14, 2, true, 0.1}, PadRow{13, 2, false, -999.0}, PadRow{11, 0, false, -999.0}}) {
    KyrListPtrKyrPrototypeExtrusion none;
    // The list after the supports holds the support dress-ups, so manifold 2 is what the last
    // check of the loop expects at each version.
    KyrPadPocketManifoldAttribute pocket(configuration_, 2, KyrMathVector(0, 0, 1), none, Cms({1}),
                                         Cms({2}), Cms({}), Cms({}), Cms({}));
    pocket.SetType(3);
    pocket.SetConstantDrafted(true);
    pocket.SetDraftAngle(0.1);
    pocket.SetStreamVersion(row.version);
    Held<KyrPadPocketManifoldAttribute> read = RoundTrip(pocket);
    EXPECT_EQ(read->GetType(), 3) << row.version;
    EXPECT_EQ(read->GetPadPocketType(), row.padPocketType) << row.version;
    EXPECT_EQ(read->IsConstantDrafted(), row.drafted) << row.version;
    EXPECT_EQ(read->GetDraftAngle(), row.angle) << row.version;
    KyrListPtrKyrCellManifold dressUps;
    read->GetSupportDressUps(dressUps);
    EXPECT_EQ(dressUps, Cms({2})) << "a pad-pocket stores its dress-ups";
  }
}

// The face form is never written, a plain attribute never stores its dress-ups, and a version
// above 14 (a negative one too, taken unsigned) is reported and read in the format of 14.
TEST_F(KyrExtrusionFeatureAttributeTest, Record_FaceFormDressUpsAndVersionsAbove14) {
  KyrExtrusionManifoldAttribute faceForm(configuration_, KyrMathVector(0, 1, 0), Faces({0}),
                                         Faces({1}), Faces({2}), Faces({3}));
  faceForm.SetSupportDressUps(Faces({4}));
  // The report counter keeps running, so tests compare it with a count taken beforehand. Leaving
  // the faces out of the record must not raise a report.
  long reports = KyrOrxnullHooks::Count();
  Held<KyrExtrusionManifoldAttribute> read = RoundTrip(faceForm);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports);
  KyrMathVector direction;
  read->GetDirection(direction);
  EXPECT_EQ(direction.GetY(), 1.0);
  // The queries below refer to the attribute that read holds now. They must run before read is
  // given another attribute further down, since their reference would then point to a released
  // object.
  KyrExtrusionManifoldAttribute& faceRead = *read;
  const std::function<void(KyrListPtrKyrFace&)> queries[] = {
      [&](KyrListPtrKyrFace& f) { faceRead.GetExtrFaces(f); },
      [&](KyrListPtrKyrFace& f) { faceRead.GetSupports(f); },
      [&](KyrListPtrKyrFace& f) { faceRead.GetEnds(f); },
      [&](KyrListPtrKyrFace& f) { faceRead.GetExits(f); },
      [&](KyrListPtrKyrFace& f) { faceRead.GetSupportDressUps(f); }};
  for (const auto& query : queries) {
    // The list starts with face 5 in it, so each query must empty it and cannot pass by doing
    // nothing.
    KyrListPtrKyrFace faces = Faces({5});
    query(faces);
    EXPECT_EQ(faces.Size(), 0) << "no face is written";
  }

  KyrExtrusionManifoldAttribute plain(configuration_, KyrMathVector(0, 0, 1), Cms({0}), Cms({1}),
                                      Cms({2}), Cms({3}));
  plain.SetSupportDressUps(Cms({4}));
  plain.SetEndDressUps(Cms({5}));
  read = RoundTrip(plain);
  KyrListPtrKyrCellManifold manifolds;
  read->GetSupportDressUps(manifolds);
  EXPECT_EQ(manifolds.Size(), 0) << "a plain extrusion never stores its dress-ups";
  read->GetEndDressUps(manifolds);
  EXPECT_EQ(manifolds.Size(), 0);
  read->GetExits(manifolds);
  // The exits set at construction do come back, which shows that the record was read and that the
  // empty dress-ups are a choice of the format.
  EXPECT_EQ(manifolds, Cms({3}));

  for (short version : {short(15), short(40), short(-1)}) {
    Held<KyrHoleManifoldAttribute> hole(MakeHole(KyrHoleManifoldAttribute::Simple));
    hole->SetStreamVersion(version);
    reports = KyrOrxnullHooks::Count();
    Held<KyrHoleManifoldAttribute> newer = RoundTrip(*hole);
    // Writing and reading together raise exactly one report. The version itself is kept as it was
    // set, 15, 40 or -1, and is not lowered to 14.
    EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1) << version;
    EXPECT_EQ(newer->GetStreamVersion(), version);
    // For 15 and 40 the content must match the format of version 14, with exit 5 and walls 0 and
    // 1. For -1 the checks stop at the report and the version.
    if (version > 14) {
      newer->GetExits(manifolds);
      EXPECT_EQ(manifolds, Cms({5})) << version;
      newer->GetExtrManifolds(manifolds);
      EXPECT_EQ(manifolds, Cms({0, 1})) << version;
    }
  }
}

// The record is made by hand because it needs a class type that the reader does not know. It holds
// nothing but that number, and the reader must answer null for it.
TEST_F(KyrExtrusionFeatureAttributeTest, Record_PrototypeOfUnknownClassTypeIsNotMade) {
  KyrOrxStream out;
  out.BeginWrite(kKyrOrxStreamLevelDRepLabels, 0);
  // The factory section must be closed again before EndWrite, and the reader opens and closes the
  // matching section around its call. Writing needs no factory here, as the record refers to no
  // object; the reader is given the fixture's.
  out.GetImpl()->OpenFactoryForWrite(nullptr, 0);
  out.WriteShort(3, "ClassType");
  out.GetImpl()->CloseFactoryForWrite();
  std::vector<uint8_t> bytes = out.EndWrite();
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetImpl()->OpenFactoryForRead(&factory_, 0);
  EXPECT_EQ(KyrPrototypeExtrusion::CreateAndUnstream(in), nullptr);
  in.GetImpl()->CloseFactoryForRead();
}

// ---------------------------------------------------------------------------------------------
// Clones with the live body, and the geometric comparison.

TEST_F(KyrExtrusionFeatureAttributeTest, Clone_WithTheLiveBodyOntoTheCopiedManifolds) {
  // The group spans all six manifolds, so every manifold that the hole names lies in the group
  // that carries it.
  KyrListPtrKyrCellManifold leaves = Cms({0, 1, 2, 3, 4, 5});
  KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(leaves, Extrusion());
  ASSERT_NE(group, nullptr);
  KyrHoleManifoldAttribute* hole = MakeHole(KyrHoleManifoldAttribute::General);
  hole->SetBothSideDirectionState(1);
  group->SetManifoldAttribute(hole);
  // Gives back the test's own reference. The group holds one of its own, which is why hole can
  // still be used below, for as long as the group keeps the attribute.
  hole->Release();

  KyrGeoFactory target;
  KyrCloneManager manager(&target, 1, configuration_);
  // The body is cloned first. The live body's clone is then made on the copied body with the same
  // manager, and map receives the image of each original.
  manager.Add(static_cast<KyrIOrxObject*>(brep_.BodyItf()));
  manager.Run();
  KyrLiveBodyImageMap map;
  KyrIOrxObject* image = live_->Clone(manager, &map);
  ASSERT_NE(image, nullptr);
  auto* live =
      dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(dynamic_cast<KyrBody*>(image)));
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCellManifoldGroup groups;
  live->GetCellManifoldGroups(groups);
  ASSERT_EQ(groups.Size(), 1);
  KyrManifoldAttribute* copied = groups[1]->GetManifoldAttribute();
  ASSERT_NE(copied, nullptr);
  // A shared attribute would still point at the manifolds of the original body, so the copy must
  // be another object.
  ASSERT_NE(copied, hole);
  KyrHoleManifoldAttribute* copy = copied->GetAsHoleManifoldAttribute();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetHoleType(), KyrHoleManifoldAttribute::General);
  EXPECT_EQ(copy->GetBothSideDirectionState(), -1) << "not copied";
  // Looks up the image of manifold i. The key must be the base pointer under which the clone filed
  // it, hence the static cast. The lists checked below count from 1, so manifolds[1] is compared
  // with imageOf(0).
  auto imageOf = [&](int i) {
    return dynamic_cast<KyrCellManifold*>(map[static_cast<KyrIOrxObject*>(cms_[size_t(i)])]);
  };
  KyrListPtrKyrCellManifold manifolds;
  copy->GetExtrManifolds(manifolds);
  ASSERT_EQ(manifolds.Size(), 2);
  EXPECT_EQ(manifolds[1], imageOf(0));
  EXPECT_EQ(manifolds[2], imageOf(1));
  copy->GetTransitionManifolds(manifolds);
  ASSERT_EQ(manifolds.Size(), 1);
  EXPECT_EQ(manifolds[1], imageOf(2));
  copy->GetExits(manifolds);
  ASSERT_EQ(manifolds.Size(), 1);
  EXPECT_EQ(manifolds[1], imageOf(5));

  // The copy lies on faces of the same geometry: the two are equivalent, both ways.
  EXPECT_TRUE(hole->IsEquivalentTo(*copy, nullptr)) << Out();
  EXPECT_TRUE(copy->IsEquivalentTo(*hole, nullptr)) << Out();
}

TEST_F(KyrExtrusionFeatureAttributeTest, IsEquivalentTo_DirectionKindAndRoles) {
  // The walls stay the same and the direction and supports vary, so each comparison below differs
  // from pad in one respect. Each caller sets the legacy type to 3 for the same reason.
  auto make = [&](KyrMathVector direction, std::initializer_list<int> supports) {
    return Held<KyrPadPocketManifoldAttribute>(new KyrPadPocketManifoldAttribute(
        configuration_, direction, Cms({0, 1}), Cms(supports), Cms({}), Cms({})));
  };
  auto pad = make(KyrMathVector(0, 0, 1), {2});
  pad->SetType(3);
  auto same = make(KyrMathVector(0, 0, 1), {2});
  same->SetType(3);
  EXPECT_TRUE(pad->IsEquivalentTo(*same, nullptr)) << Out();

  KyrOrxOutput::RedirectStandardToStrings(true);
  auto opposite = make(KyrMathVector(0, 0, -1), {2});
  opposite->SetType(3);
  // A direction must agree in sense and not merely be parallel: (0, 0, 1) against (0, 0, -1) is a
  // mismatch as long as the both-side state is not 1.
  EXPECT_FALSE(pad->IsEquivalentTo(*opposite, nullptr));
  EXPECT_NE(Out().find("Bodies Mapping Error : mismatch in extrusion vector"), std::string::npos);
  // pad keeps this state for the rest of the test. The failures expected below are therefore those
  // of the lists and of the class, not of the direction.
  pad->SetBothSideDirectionState(1);
  EXPECT_TRUE(pad->IsEquivalentTo(*opposite, nullptr)) << "the reversed direction is as good";
  EXPECT_FALSE(opposite->IsEquivalentTo(*pad, nullptr)) << "the first attribute's state counts";

  KyrOrxOutput::RedirectStandardToStrings(true);
  auto otherSupport = make(KyrMathVector(0, 0, 1), {3});
  otherSupport->SetType(3);
  // Both support lists have one element, so the sizes agree and the difference lies in the
  // geometry: face 2 against face 3. With two supports against one, further down, the message is
  // the one about the size.
  EXPECT_FALSE(pad->IsEquivalentTo(*otherSupport, nullptr));
  EXPECT_NE(Out().find("Bodies Mapping Error : lists do not match"), std::string::npos);

  KyrOrxOutput::RedirectStandardToStrings(true);
  auto moreSupports = make(KyrMathVector(0, 0, 1), {2, 3});
  moreSupports->SetType(3);
  EXPECT_FALSE(pad->IsEquivalentTo(*moreSupports, nullptr));
  EXPECT_NE(Out().find("Bodies Mapping Error : mismatch in size of lists"), std::string::npos);

  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrSlotManifoldAttribute slot(configuration_, KyrMathVector(0, 0, 1), Cms({0, 1}), Cms({2}),
                                Cms({}), Cms({}));
  // The relation is not symmetric across classes. The slot accepts another attribute of the family
  // and compares the extrusion data, while the pad-pocket insists on its own class. Which
  // attribute is asked therefore matters.
  EXPECT_TRUE(slot.IsEquivalentTo(*same, nullptr)) << "the slot compares the extrusion data";
  EXPECT_FALSE(pad->IsEquivalentTo(slot, nullptr));
  EXPECT_NE(Out().find("Bodies Mapping Error : Attribute is not a KyrPadPocketManifoldAttribute"),
            std::string::npos);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrForeignFeatureAttribute foreign;  // outside the extrusion family
  EXPECT_FALSE(slot.IsEquivalentTo(foreign, nullptr));
  EXPECT_NE(Out().find("Bodies Mapping Error : Attribute is not a KyrExtrusionManifoldAttribute"),
            std::string::npos);
}

TEST_F(KyrExtrusionFeatureAttributeTest, IsEquivalentTo_PadPocketTypesAndDraft) {
  // Angles come in degrees for the table and are stored in radians: 10.4 becomes about 0.1815. An
  // angle of 0.0 means that the pocket is not drafted at all, so this helper cannot make one
  // drafted by zero.
  auto make = [&](short version, int legacy, int padPocketType, double angleDegrees) {
    auto* prototype = new KyrPrototypeExtrusion;
    prototype->SetExtrusionManifolds(Cms({0}));
    KyrListPtrKyrPrototypeExtrusion prototypes;
    prototypes.Append(prototype);
    auto* pocket =
        new KyrPadPocketManifoldAttribute(configuration_, padPocketType, KyrMathVector(0, 0, 1),
                                          prototypes, Cms({1}), Cms({}), Cms({}), Cms({}), Cms({}));
    pocket->SetType(legacy);
    pocket->SetStreamVersion(version);
    if (angleDegrees != 0.0) {
      pocket->SetConstantDrafted(true);
      pocket->SetDraftAngle(angleDegrees * kPi / 180.0);
    }
    return Held<KyrPadPocketManifoldAttribute>(pocket);
  };
  struct Row {
    const char* what;
    short v1;
    int legacy1, type1;
    double angle1;
    short v2;
    int legacy2, type2;
    double angle2;
    bool equivalent;
  };
  // The first two rows bracket the tolerance on the angle: 10.0 against 10.4 is accepted and 10.0
  // against 10.6 refused. The third repeats the refused pair with a first pocket of version 13,
  // and the draft is no longer looked at. In the fifth, a legacy type 3 of version 11 stands for
  // the pocket type 2 that its record cannot hold.
  const Row rows[] = {
      {"angles 0.4 degree apart", 14, 3, 2, 10.0, 14, 3, 2, 10.4, true},
      {"angles 0.6 degree apart", 14, 3, 2, 10.0, 14, 3, 2, 10.6, false},
      {"draft below version 14 not compared", 13, 3, 2, 10.0, 14, 3, 2, 10.6, true},
      {"drafted against not drafted", 14, 3, 2, 10.0, 14, 3, 2, 0.0, false},
      {"legacy pocket of version 11 as pocket type", 11, 3, 0, 0.0, 14, 3, 2, 0.0, true},
      {"legacy types differ", 14, 3, 2, 0.0, 14, 2, 2, 0.0, false},
      {"pad-pocket types differ", 14, 3, 2, 0.0, 14, 3, 9, 0.0, false},
      {"open wall against closed", 14, 4, 2, 0.0, 14, 5, 2, 0.0, false},
  };
  for (const Row& row : rows) {
    auto first = make(row.v1, row.legacy1, row.type1, row.angle1);
    auto second = make(row.v2, row.legacy2, row.type2, row.angle2);
    EXPECT_EQ(first->IsEquivalentTo(*second, nullptr), row.equivalent) << row.what;
  }
}

// Only an angle below 100 in absolute value is compared, and only the first attribute's: the
// default -999 of a drafted pocket never is.
TEST_F(KyrExtrusionFeatureAttributeTest, IsEquivalentTo_TheDefaultAngleIsNeverCompared) {
  auto make = [&](double angle) {
    auto* pocket = new KyrPadPocketManifoldAttribute(configuration_, KyrMathVector(0, 0, 1),
                                                     Cms({0}), Cms({1}), Cms({}), Cms({}));
    pocket->SetType(3);
    pocket->SetConstantDrafted(true);
    // The default is left alone rather than set again, so the pocket is drafted while its angle
    // was never given.
    if (angle != -999.0) pocket->SetDraftAngle(angle);
    return Held<KyrPadPocketManifoldAttribute>(pocket);
  };
  auto unset = make(-999.0);
  // The test rests on this default; if it changed, the comparisons below would prove nothing.
  ASSERT_EQ(unset->GetDraftAngle(), -999.0);
  auto drafted = make(0.1);
  auto wide = make(150.0);
  EXPECT_TRUE(unset->IsEquivalentTo(*drafted, nullptr)) << Out();
  KyrOrxOutput::RedirectStandardToStrings(true);
  // The same pair the other way round: the first angle is now 0.1, which is below 100, so it is
  // compared with -999 and the attributes differ.
  EXPECT_FALSE(drafted->IsEquivalentTo(*unset, nullptr));
  EXPECT_NE(Out().find("Bodies Mapping Error : mismatch in pad/pocket Angle value"),
            std::string::npos)
      << Out();
  EXPECT_TRUE(wide->IsEquivalentTo(*drafted, nullptr)) << "150 is not below 100";
}

TEST_F(KyrExtrusionFeatureAttributeTest, IsEquivalentTo_HoleTypeIntermediateFacesAndClog) {
  // Both holes of type General come from the same helper, with the same walls, supports, ends and
  // exits, so the type is all that separates them from the tapered one.
  Held<KyrHoleManifoldAttribute> general(MakeHole(KyrHoleManifoldAttribute::General));
  Held<KyrHoleManifoldAttribute> tapered(MakeHole(KyrHoleManifoldAttribute::Tapered));
  Held<KyrHoleManifoldAttribute> general2(MakeHole(KyrHoleManifoldAttribute::General));
  EXPECT_TRUE(general->IsEquivalentTo(*general2, nullptr)) << Out();
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_FALSE(general->IsEquivalentTo(*tapered, nullptr));
  EXPECT_NE(Out().find("Bodies Mapping Error : mismatch in hole type"), std::string::npos);
  // Ends make the clog a question of geometry: without ends both are clog-less.
  KyrHoleManifoldAttribute::KyrHoleClogType clog = KyrHoleManifoldAttribute::Flat;
  // Both outputs start at values that the first answer must change, Flat to ClogLess and 1.0 to
  // 0.0, so the getter is seen to write them even for a hole without ends.
  double tip = 1.0;
  KyrHoleManifoldAttribute faceHole(configuration_, KyrMathVector(0, 0, 1), Faces({0}), Faces({}),
                                    Faces({}), Faces({}), KyrHoleManifoldAttribute::General);
  faceHole.GetClogType(clog, tip);
  EXPECT_EQ(clog, KyrHoleManifoldAttribute::ClogLess);
  EXPECT_EQ(tip, 0.0);
  // This hole has end 4, a face of the cube and so a plane, which gives a flat clog.
  general->GetClogType(clog, tip);
  EXPECT_EQ(clog, KyrHoleManifoldAttribute::Flat) << "the end manifold lies on a plane";
}

TEST_F(KyrExtrusionFeatureAttributeTest, NoFactory_CompareCellsAndEquivalenceFailAfterAReport) {
  // With every list empty the attribute has no face from which to reach a factory, so even a face
  // compared with itself answers 0. The attribute with face 0 in its walls answers 1 to the same
  // question.
  KyrExtrusionManifoldAttribute empty(configuration_, KyrMathVector(0, 0, 1), Faces({}), Faces({}),
                                      Faces({}), Faces({}));
  EXPECT_EQ(empty.CompareCells(Face(0), Face(0)), 0);
  KyrExtrusionManifoldAttribute other(configuration_, KyrMathVector(0, 0, 1), Faces({0}), Faces({}),
                                      Faces({}), Faces({}));
  EXPECT_FALSE(empty.IsEquivalentTo(other, nullptr));
  EXPECT_EQ(other.CompareCells(Face(0), Face(0)), 1);
}

// ---------------------------------------------------------------------------------------------
// Images across a live operation.

TEST_F(KyrExtrusionFeatureAttributeTest, Images_ThroughAJournalOfCellManifolds) {
  Held<KyrHoleManifoldAttribute> hole(MakeHole(KyrHoleManifoldAttribute::CounterBored));
  // A journal without items changes nothing, so each manifold is its own image and the hole has no
  // need of a new attribute.
  KyrOrxJournalList untouched(configuration_);
  EXPECT_TRUE(hole->AreImagesEqualToParents(&untouched));

  // The exit 5 becomes 1; the wall 0 becomes 3.
  KyrOrxJournalList journal(configuration_);
  KyrListPtrKyrIOrxObject before, after;
  before.Append(cms_[5]);
  after.Append(cms_[1]);
  journal.ReportUnspecModify(before, after);
  KyrListPtrKyrIOrxObject wallBefore, wallAfter;
  wallBefore.Append(cms_[0]);
  wallAfter.Append(cms_[3]);
  journal.ReportUnspecModify(wallBefore, wallAfter);
  EXPECT_FALSE(hole->AreImagesEqualToParents(&journal));

  Held<KyrHoleManifoldAttribute> image(hole->CreateImageThroughJournal(&journal));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetHoleType(), KyrHoleManifoldAttribute::CounterBored);
  EXPECT_EQ(image->GetStreamVersion(), 14);
  KyrListPtrKyrCellManifold manifolds;
  image->GetExtrManifolds(manifolds);
  // Wall 0 has an item and becomes 3, wall 1 has none and stays, and the order of the list is
  // kept. Support 3 also stays 3 below, although it is now the image of a wall: the journal is
  // followed from a manifold to its image and not back.
  EXPECT_EQ(manifolds, Cms({3, 1}));
  image->GetExits(manifolds);
  EXPECT_EQ(manifolds, Cms({1}));
  image->GetSupports(manifolds);
  EXPECT_EQ(manifolds, Cms({3})) << "a manifold without item is its own image";

  KyrNotchManifoldAttribute notch(configuration_, KyrMathVector(0, 0, 1), Cms({0}), Cms({5}),
                                  Cms({}), Cms({}));
  // Neither value reaches the image, which is built anew from the mapped lists: the wall goes from
  // 0 to 3 and the support from 5 to 1, while both types start again at 0.
  notch.SetType(1);
  notch.SetEndWallType(2);
  Held<KyrNotchManifoldAttribute> notchImage(notch.CreateImageThroughJournal(&journal));
  EXPECT_EQ(notchImage->GetType(), 0);
  EXPECT_EQ(notchImage->GetEndWallType(), 0);
  notchImage->GetExtrManifolds(manifolds);
  EXPECT_EQ(manifolds, Cms({3}));
  notchImage->GetSupports(manifolds);
  EXPECT_EQ(manifolds, Cms({1}));

  KyrSlotManifoldAttribute slot(configuration_, KyrMathVector(0, 0, 1), Cms({0}), Cms({}), Cms({}),
                                Cms({5}));
  slot.SetBlindType(1);
  Held<KyrSlotManifoldAttribute> slotImage(slot.CreateImageThroughJournal(&journal));
  EXPECT_FALSE(slotImage->IsBlind()) << "the image's own fields are those of construction";
  slotImage->GetExits(manifolds);
  EXPECT_EQ(manifolds, Cms({1}));

  KyrListPtrKyrPrototypeExtrusion none;
  // The type 9 is an argument of the constructor and carries over to the image, as the hole's type
  // does. The legacy type 2, set afterwards, does not and reads 0. The pocket is imaged although
  // it has no prototype, which a slot or a notch refuses.
  KyrPadPocketManifoldAttribute pocket(configuration_, 9, KyrMathVector(0, 0, 1), none, Cms({5}),
                                       Cms({}), Cms({}), Cms({}), Cms({}));
  pocket.SetType(2);
  Held<KyrPadPocketManifoldAttribute> pocketImage(pocket.CreateImageThroughJournal(&journal));
  EXPECT_EQ(pocketImage->GetPadPocketType(), 9);
  EXPECT_EQ(pocketImage->GetType(), 0);
}

TEST_F(KyrExtrusionFeatureAttributeTest, Images_RefusedWithoutJournalOrOnePrototype) {
  Held<KyrHoleManifoldAttribute> hole(MakeHole(KyrHoleManifoldAttribute::Simple));
  KyrListPtrKyrCellManifoldGroup parents;
  // Starts null and must still be null at the end: a refused call hands out no attribute.
  KyrManifoldAttribute* result = nullptr;
  EXPECT_EQ(RunStopOf([&] { hole->CreateImageAttribute(parents, nullptr, nullptr, result); }),
            kInvalidData);
  EXPECT_EQ(RunStopOf([&] { hole->CreateImageThroughJournal(nullptr); }), kInvalidData);
  EXPECT_EQ(RunStopOf([&] { hole->AreSpecificDatasImagesEqualToParents(nullptr); }), kInvalidData);
  KyrOrxJournalList journal(configuration_);
  // The journal is valid here, so the refusal comes from the face form, which has no prototype to
  // image.
  KyrSlotManifoldAttribute faceSlot(configuration_, KyrMathVector(0, 0, 1), Faces({0}), Faces({}),
                                    Faces({}), Faces({}));
  EXPECT_EQ(RunStopOf([&] { faceSlot.CreateImageThroughJournal(&journal); }), kInvalidData)
      << "no prototype";
  KyrNotchManifoldAttribute faceNotch(configuration_, KyrMathVector(0, 0, 1), Faces({0}), Faces({}),
                                      Faces({}), Faces({}));
  EXPECT_EQ(RunStopOf([&] { faceNotch.CreateImageAttribute(parents, nullptr, nullptr, result); }),
            kInvalidData);
  EXPECT_EQ(result, nullptr);
  // The report of the shared single-prototype imaging's refusal names the attribute that asked.
  const auto reportOf = [](const std::function<void()>& run) {
    KyrOrxOutput::RedirectStandardToStrings(true);
    try {
      run();
    } catch (KyrError& error) {
      // Flush puts the error's text into the redirected output. It must be read before the
      // redirection is switched off below. If run does not throw, the text lacks the file name and
      // the check that uses it fails.
      error.Flush();
    }
    std::string text = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    return text;
  };
  EXPECT_NE(reportOf([&] { faceSlot.CreateImageThroughJournal(&journal); })
                .find("KyrSlotManifoldAttribute.cpp("),
            std::string::npos);
  EXPECT_NE(reportOf([&] { faceNotch.CreateImageThroughJournal(&journal); })
                .find("KyrNotchManifoldAttribute.cpp("),
            std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Measures that refuse, and dumps.

TEST_F(KyrExtrusionFeatureAttributeTest, HoleParameters_RefusedForAnotherType) {
  // A general hole has none of these sets of parameters. Each getter must answer the failure
  // status and still set its outputs to 0, so a caller that ignores the status does not go on with
  // old values.
  Held<KyrHoleManifoldAttribute> general(MakeHole(KyrHoleManifoldAttribute::General));
  double a = 1.0, b = 1.0, c = 1.0;
  EXPECT_EQ(general->GetSimpleHoleParameters(a), kFailure);
  EXPECT_EQ(a, 0.0);
  // The call before has zeroed the outputs, so they are set to 1 again; otherwise the next check
  // would pass even if the getter wrote nothing.
  a = b = 1.0;
  EXPECT_EQ(general->GetTaperedHoleParameters(a, b), kFailure);
  EXPECT_EQ(a + b, 0.0);
  a = b = 1.0;
  EXPECT_EQ(general->GetCountersunkHoleParameters(a, b), kFailure);
  EXPECT_EQ(a + b, 0.0);
  a = b = c = 1.0;
  EXPECT_EQ(general->GetCounterdrilledHoleParameters(a, b, c), kFailure);
  EXPECT_EQ(a + b + c, 0.0);
  EXPECT_EQ(general->GetAdditionalDepth(), 0.0) << "no step to measure";
}

TEST_F(KyrExtrusionFeatureAttributeTest, NotchWidth_OnlyForTheMeasurableEndWall) {
  KyrNotchManifoldAttribute notch(configuration_, KyrMathVector(0, 0, 1), Cms({0}), Cms({}),
                                  Cms({}), Cms({}));
  // Only an end wall of type 2 can be measured. The length is asked for straight after the refused
  // width because both come from one computation: had the first call marked it as done, the second
  // would answer a value instead of stopping.
  for (int endWall : {0, 1, 3}) {
    notch.SetEndWallType(endWall);
    EXPECT_EQ(RunStopOf([&] { notch.GetWidth(); }), "TopOpIntInvalidInput") << endWall;
    EXPECT_EQ(RunStopOf([&] { notch.GetLength(); }), "TopOpIntInvalidInput")
        << "nothing marked computed after a refusal";
  }
  KyrNotchManifoldAttribute faceNotch(configuration_, KyrMathVector(0, 0, 1), Faces({0}), Faces({}),
                                      Faces({}), Faces({}));
  // Type 2 passes the check on the end wall, so this refusal comes from the missing manifolds of
  // the face form.
  faceNotch.SetEndWallType(2);
  EXPECT_EQ(RunStopOf([&] { faceNotch.ComputeWidthLength(); }), "TopOpIntInvalidInput")
      << "no extrusion manifold";
}

TEST_F(KyrExtrusionFeatureAttributeTest, Dump_LinesOfEachKind) {
  KyrSlotManifoldAttribute slot(configuration_, KyrMathVector(0, 0, 1), Cms({0}), Cms({1}), Cms({}),
                                Cms({}));
  // 2 is printed as a through slot and 7 as a round one, and whole measures appear without
  // decimals: 2.0 as 2 and 5.0 as 5.
  slot.SetBlindType(2);
  slot.SetDeclarativeType(7);
  slot.SetWidth(2.0);
  slot.SetLength(5.0);
  KyrOrxOutput out;
  slot.Dump(out);
  const std::string text = out.GetText();
  EXPECT_NE(text.find("\n |->Extrusion Attributes: \n      Direction: (0, 0, 1)\n"),
            std::string::npos)
      << text;
  // The cell-manifold form gave the slot a prototype of its own, which the dump lists. The hole
  // below is of the face form and prints its faces by tag instead.
  EXPECT_NE(text.find("      Prototypes:\n\t      Prototype #1"), std::string::npos) << text;
  EXPECT_NE(text.find("\n      Through Slot\n      Round Slot\n      Width = 2   Length = 5\n"),
            std::string::npos)
      << text;

  KyrHoleManifoldAttribute hole(configuration_, KyrMathVector(0, 0, 1), Faces({0}), Faces({1}),
                                Faces({}), Faces({}), KyrHoleManifoldAttribute::Unknown);
  KyrOrxOutput holeOut;
  hole.Dump(holeOut);
  EXPECT_NE(holeOut.GetText().find("      Faces of Extrusion     - tags: "), std::string::npos);
  EXPECT_NE(holeOut.GetText().find("\n      Hole Type: Unknown\n      Clog Type: Clog-less"),
            std::string::npos)
      << holeOut.GetText();

  KyrListPtrKyrPrototypeExtrusion none;
  KyrPadPocketManifoldAttribute pocket(configuration_, 9, KyrMathVector(0, 0, 1), none, Cms({}),
                                       Cms({}), Cms({}), Cms({}), Cms({}));
  // The expected lines follow from four facts: legacy type 4 is the blind open pocket, type 9 the
  // local pocket, the empty exit list makes it blind, and kPi / 4 radians is printed as 45
  // degrees.
  pocket.SetType(4);
  pocket.SetAngleForLocalExtrusion(kPi / 4);
  KyrOrxOutput pocketOut;
  pocket.Dump(pocketOut);
  EXPECT_NE(pocketOut.GetText().find("\n      (Legacy)Type: Blind Open Pocket\n      Type: "
                                     "LocalPocket\n      IsBlind: TRUE\n      Is a local "
                                     "extrusion\n      Local Angle for extrusion =45 deg"),
            std::string::npos)
      << pocketOut.GetText();
}


// A clone whose allocation fails: the notch reports it and answers null, the slot throws the
// invalid-internal-data error; neither leaves a half-made copy alive.
TEST_F(KyrExtrusionFeatureAttributeTest, Clone_FailedAllocation_NotchNullAfterAReportSlotThrows) {
  KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, configuration_);
  KyrNotchManifoldAttribute notch(configuration_, KyrMathVector(0, 0, 1), Cms({0}), Cms({1}),
                                  Cms({}), Cms({}));
  // Counted after the notch on the stack was made, so the number must be the same after the failed
  // clone.
  const long notches = KyrOrxPoolStats::Live("KyrNotchManifoldAttribute");
  const long reports = KyrOrxnullHooks::Count();
  KyrOrxPoolStats::FailNextAllocationsOf("KyrNotchManifoldAttribute", 1);
  EXPECT_EQ(notch.Clone(manager), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrNotchManifoldAttribute"), notches);

  KyrSlotManifoldAttribute slot(configuration_, KyrMathVector(0, 0, 1), Cms({0}), Cms({1}),
                                Cms({}), Cms({}));
  KyrOrxPoolStats::FailNextAllocationsOf("KyrSlotManifoldAttribute", 1);
  try {
    // Should a clone be made after all, Held releases it, and the failure is reported without
    // leaking the object.
    Held<KyrManifoldAttribute> clone(slot.Clone(manager));
    ADD_FAILURE() << "a slot clone made without memory";
  } catch (const KyrTopOpInError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopOpInAllTopo_ERR_7505");
  }
  // Withdraws the failures asked for, so that no later allocation in this process is made to fail.
  KyrOrxPoolStats::FailNextAllocationsOf(nullptr, 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A prototype that cannot be allocated while an extrusion attribute is made, cloned or imaged:
// the invalid-internal-data error, and nothing half-made stays alive (neither the attribute, nor
// a prototype, nor a reference on the configuration).
TEST_F(KyrExtrusionFeatureAttributeTest, PrototypeNotAllocated_ThrowsAndLeavesNothingHalfMade) {
  KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, configuration_);
  // The attributes to be cloned and imaged are made before any failure is asked for, so their own
  // prototypes are allocated as usual.
  Held<KyrSlotManifoldAttribute> slot(new KyrSlotManifoldAttribute(
      configuration_, KyrMathVector(0, 0, 1), Cms({0}), Cms({1}), Cms({}), Cms({})));
  Held<KyrNotchManifoldAttribute> notch(new KyrNotchManifoldAttribute(
      configuration_, KyrMathVector(0, 0, 1), Cms({0}), Cms({1}), Cms({}), Cms({})));
  Held<KyrHoleManifoldAttribute> hole(MakeHole(KyrHoleManifoldAttribute::Simple));
  KyrListPtrKyrPrototypeExtrusion two;  // a hole of two steps
  for (int step = 0; step < 2; ++step) {
    two.Append(new KyrPrototypeExtrusion);
    // The new prototype is the last in the list, at index Size() since the list counts from 1.
    // Step 0 gets wall 0 and step 1 gets wall 1.
    two[two.Size()]->SetExtrusionManifolds(Cms({step}));
  }
  Held<KyrHoleManifoldAttribute> stepped(
      new KyrHoleManifoldAttribute(configuration_, KyrMathVector(0, 0, 1), two, Cms({3}), Cms({}),
                                   Cms({4}), Cms({}), Cms({5}), KyrHoleManifoldAttribute::General));
  KyrOrxJournalList journal(configuration_);
  struct Case {
    const char* what;
    const char* className;  // the class whose objects must not outlive the failure
    // With 0 the first prototype fails. With 1 the first step succeeds and the second fails, so
    // the code under test must also free the prototype that it has already made.
    int madeBefore;         // prototypes made as usual before the one that fails
    std::function<void()> run;
  };
  const Case cases[] = {
      {"a notch of the cell-manifold form", "KyrNotchManifoldAttribute", 0,
       [&] {
         // The constructor is expected to throw. The language then gives back the memory of the
         // object and delete is never reached; if the constructor did succeed, delete would free
         // the notch.
         delete new KyrNotchManifoldAttribute(configuration_, KyrMathVector(0, 0, 1), Cms({0}),
                                              Cms({1}), Cms({}), Cms({}));
       }},
      {"the clone of a slot", "KyrSlotManifoldAttribute", 0,
       [&] { Held<KyrManifoldAttribute> clone(slot->Clone(manager)); }},
      {"the clone of a notch", "KyrNotchManifoldAttribute", 0,
       [&] { Held<KyrManifoldAttribute> clone(notch->Clone(manager)); }},
      {"the clone of a hole", "KyrHoleManifoldAttribute", 0,
       [&] { Held<KyrManifoldAttribute> clone(hole->Clone(manager)); }},
      {"the clone of a hole of two steps, at its second step", "KyrHoleManifoldAttribute", 1,
       [&] { Held<KyrManifoldAttribute> clone(stepped->Clone(manager)); }},
      {"the image through a journal of a hole of two steps, at its second step",
       "KyrHoleManifoldAttribute", 1,
       [&] { Held<KyrHoleManifoldAttribute> image(stepped->CreateImageThroughJournal(&journal)); }},
      {"the clone images of a prototype list, at the second", "KyrHoleManifoldAttribute", 1,
       [&] {
         KyrListPtrKyrPrototypeExtrusion prototypes, images;
         hole->GetPrototypeList(prototypes);
         // The same prototype is put in twice, so that two images are needed and the second
         // allocation can fail.
         prototypes.Append(prototypes[1]);
         KyrGMTessformUtilities::ComputeImage(manager, prototypes, images);
         // Reached only if both images were made. When the second fails, ComputeImage throws and
         // must itself have freed the first, as the count of live prototypes checks.
         for (KyrPrototypeExtrusion* image : images) delete image;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The counts are taken anew for each case, before the failure is armed, so the objects made
    // above for the whole test are part of them.
    const long prototypes = KyrOrxPoolStats::Live("KyrPrototypeExtrusion");
    const long objects = KyrOrxPoolStats::Live(c.className);
    const unsigned long references = configuration_->GetRefCount();
    KyrOrxPoolStats::FailAllocationsOfAfter("KyrPrototypeExtrusion", c.madeBefore, 1);
    try {
      c.run();
      ADD_FAILURE() << "made without its prototype";
    } catch (const KyrTopOpInError& error) {
      EXPECT_EQ(error.GetMessageId(), "TopOpInAllTopo_ERR_7505");
    }
    // Disarmed before the checks, so that neither they nor the next case meet a failure left over
    // from a case that allocated less than expected.
    KyrOrxPoolStats::FailNextAllocationsOf(nullptr, 0);
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrPrototypeExtrusion"), prototypes);
    EXPECT_EQ(KyrOrxPoolStats::Live(c.className), objects);
    // The attribute had already received the configuration when its prototype failed. An equal
    // count shows that no reference stayed with the object that was given up.
    EXPECT_EQ(configuration_->GetRefCount(), references);
  }
}

}  // namespace
