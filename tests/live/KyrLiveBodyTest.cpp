// The live body made on a box: its identity, its attachment to the body, its cell manifolds
// made through the factory (counted, queried, refused and removed), and its removals.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "CreateBOAKyrIOrxDomainBinderOrx_DRepExt.h"
#include "KyrBody.h"
#include "KyrIOrxDomainBinder.h"
#include "KyrMetaClass.h"
#include "KyrCell.h"
#include "KyrCellManifoldGroupOrx.h"
#include "KyrCellManifoldOrx.h"
#include "live/KyrDRepLabel.h"
#include "KyrDRepOptions.h"
#include "KyrDatumManifold.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrManifoldOrx.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqAttributeIds.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"

namespace {
// Cross-casts from the interface of the topological face to its cell; an interface that is not a
// KyrCell gives null. The face itself is dereferenced, so it must not be null.
KyrCell* CellOf(KyrVqFace* face) { return dynamic_cast<KyrCell*>(face->GetInterface()); }
KyrCell* CellOf(KyrVqEdge* edge) { return dynamic_cast<KyrCell*>(edge->GetInterface()); }

// Keeps the order of the arguments, which matters to callers: the ownership test depends on which
// held cell comes first in its list. The resulting list is read from index 1, not 0.
KyrListPtrKyrCell Cells(std::initializer_list<KyrCell*> cells) {
  KyrListPtrKyrCell list;
  for (KyrCell* cell : cells) list.Append(cell);
  return list;
}

// Members are built in declaration order, so factory_ must stay above brep_, which is constructed
// from it, and it is destroyed after brep_. live_ is a plain pointer that the fixture does not
// release.
class KyrLiveBodyTest : public ::testing::Test {
 protected:
  // The cube is built before the two records are cleared, so nothing met while building it counts
  // against a test. The live body is made after the clearing, so its creation is covered by the
  // check in TearDown.
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    // A null model means there are no options to copy. The cast gives null if creation fails or
    // answers another type, and the assertion below then stops the test before its body runs.
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
  }
  // Runs after each test of this fixture and of the fixtures derived from it, so those tests need
  // no such check of their own.
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // The index counts from 0 and is not checked; the cube's faces are 0 to 5.
  KyrCell* Face(int i) const { return CellOf(solid_.faces[static_cast<size_t>(i)]); }
  // Gives null when the live body refuses the cells, so a test that goes on to use the result has
  // to check it first.
  KyrCellManifold* MakeOn(std::initializer_list<KyrCell*> cells) {
    KyrListPtrKyrCell list = Cells(cells);
    return live_->CreateCellManifold(list);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
};

// The domain binder of "Orx_DRep": the extension "Orx_DRepExt" of the live body's domain, whose
// binder names that domain.
TEST(KyrLiveBodyIdentityTest, DomainBinder_NamesTheLiveBodyDomain) {
  const KyrMetaClass* meta = CreateBOAKyrIOrxDomainBinderOrx_DRepExt_MetaObject();
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta->ClassName(), "Orx_DRepExt");
  EXPECT_STREQ(meta->GetExtendedName(), "Orx_DRep");
  // Cleared just before the creation so that the check after it speaks for that one call.
  ForgetOwedMembersMet();
  // Both arguments are null: the binder has to be made and name its domain without any object to
  // extend.
  KyrBaseUnknown* made = CreateBOAKyrIOrxDomainBinderOrx_DRepExt(nullptr, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  auto* binder = dynamic_cast<KyrIOrxDomainBinder*>(made);
  ASSERT_NE(binder, nullptr);
  EXPECT_STREQ(binder->GetDomainName(), "Orx_DRep");
  // The reference is given back through the pointer that creation returned; binder is a second
  // view of the same object and must not be used after this.
  made->Release();
}

TEST(KyrLiveBodyIdentityTest, Class_IsSecuredOverTheStreamAttributeWithItsOwnCreation) {
  const KyrOrxAttributeDef* def = KyrLiveBodyOrx::GetAttributeDef();
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->name, "KyrLiveBodyOrx");
  EXPECT_EQ(def->domain, "Orx_DRep");
  ASSERT_NE(def->parent, nullptr);
  EXPECT_EQ(def->parent->name, "KyrOrxStreamAttribute");
  EXPECT_EQ(def->creation, &KyrLiveBodyOrx::CreateAttribute);
  // Compares addresses, not values: the class and the attribute table must share one id object.
  EXPECT_EQ(&KyrLiveBodyOrx::GetId(), KyrVqAttributeIds::GetId("KyrLiveBodyOrx"));
  // Called twice on purpose: a repeated call has to give the same marker as the first.
  EXPECT_EQ(KyrLiveBodyOrx::KyrOrxAttrIdSecureInit(), KyrOrxAttrId::kRootMarker);
  EXPECT_EQ(KyrLiveBodyOrx::KyrOrxAttrIdSecureInit(), KyrOrxAttrId::kRootMarker);

  ForgetOwedMembersMet();
  // Goes through the pointer stored in the definition rather than the static method, so the
  // registered path is what gets exercised. The result is not attached to a body, and the checks
  // below fix its starting state: no body, no manifolds, no options, not validated.
  KyrOrxAttribute* made = def->creation();
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(made);
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->GetBody(), nullptr);
  EXPECT_EQ(live->GetNbDeclarativeManifolds(), 0);
  EXPECT_EQ(live->GetNbCellManifolds(), 0);
  EXPECT_EQ(live->GetDRepOptions(), nullptr);
  EXPECT_FALSE(live->IsCheckedAndValid());
  EXPECT_EQ(&live->GetOrxAttrId(), &KyrLiveBodyOrx::GetId());
  EXPECT_TRUE(NoOwedMemberMet());
  made->Release();
}

// Every live body draws its own debug tag.
TEST(KyrLiveBodyIdentityTest, DebugTags_DifferBetweenLiveBodies) {
  // Both live bodies exist when the tags are compared, so neither can have taken over the tag of a
  // released one.
  KyrOrxAttribute* a = KyrLiveBodyOrx::CreateAttribute();
  KyrOrxAttribute* b = KyrLiveBodyOrx::CreateAttribute();
  EXPECT_NE(static_cast<KyrLiveBodyOrx*>(a)->GetDebugTag(),
            static_cast<KyrLiveBodyOrx*>(b)->GetDebugTag());
  a->Release();
  b->Release();
}

TEST_F(KyrLiveBodyTest, CreateLiveBody_AttachesOnceAndAnswersTheSameLiveBodyAfterwards) {
  EXPECT_EQ(live_->GetBody(), brep_.BodyItf());
  EXPECT_EQ(KyrLiveBody::GetLiveBody(brep_.BodyItf()), live_);
  // A second call for the same body answers the attached live body, compared by address, instead
  // of making another.
  EXPECT_EQ(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr), live_);
  EXPECT_EQ(KyrLiveBody::GetLiveBody(nullptr), nullptr);
  // The count was reset in SetUp before the first creation, so zero covers that creation, the
  // repeated one and the lookup with a null body.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Options are copied from a model onto a new live body only (an industry 0 becoming -1); a
// body that already has a live body keeps it as it is.
TEST_F(KyrLiveBodyTest, CreateLiveBody_TakesTheModelsOptionsOnlyForANewLiveBody) {
  // The arguments are, in order, software level 5, origin modeler 2, application 3 and industry 0.
  // The copy checked below keeps the first three and turns the last into -1.
  live_->SetDRepOptions(new KyrDRepOptions(5, 2, 3, 0));
  KyrTestBrep other(factory_);
  other.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  auto* copy =
      dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(other.BodyItf(), live_));
  ASSERT_NE(copy, nullptr);
  // The model only lends its options; the other body must get a live body of its own.
  ASSERT_NE(copy, live_);
  ASSERT_NE(copy->GetDRepOptions(), nullptr);
  EXPECT_EQ(copy->GetDRepOptions()->GetOrxSoftWareLevel(), 5);
  EXPECT_EQ(copy->GetDRepOptions()->GetDeclarativeOriginModeler(), 2);
  EXPECT_EQ(copy->GetDRepOptions()->GetDeclarativeApplication(), 3);
  EXPECT_EQ(copy->GetDRepOptions()->GetDeclarativeContextIndustry(), -1);

  KyrTestBrep third(factory_);
  third.MakeClosedBox(KyrMathPoint(6, 0, 0), KyrMathPoint(7, 1, 1));
  auto* plain =
      dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(third.BodyItf(), nullptr));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetDRepOptions(), nullptr);
  // The third body already has a live body without options, so passing a model that has some
  // changes nothing: the same object comes back and its options stay null.
  EXPECT_EQ(KyrLiveBodyOrx::CreateLiveBody(third.BodyItf(), live_), plain);
  EXPECT_EQ(plain->GetDRepOptions(), nullptr);
}

TEST_F(KyrLiveBodyTest, RemoveLiveBody_DetachesItFromTheBody) {
  live_->RemoveLiveBody();
  // Only the lookup through the body is checked; live_ is not used again after its removal.
  EXPECT_EQ(KyrLiveBody::GetLiveBody(brep_.BodyItf()), nullptr);
}

// One cell manifold per face of the box: counted by scans, listed newest first, found by
// index in link order and from each of its cells.
TEST_F(KyrLiveBodyTest, CellManifoldsOfTheFaces_AreCountedListedAndFoundFromTheirCells) {
  // Filled in creation order, so made[i] is the cell manifold that holds Face(i). The later checks
  // rely on that pairing.
  std::vector<KyrCellManifold*> made;
  for (int i = 0; i < 6; ++i) {
    made.push_back(MakeOn({Face(i)}));
    ASSERT_NE(made.back(), nullptr) << i;
  }
  EXPECT_EQ(live_->GetNbCellManifolds(), 6);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), 0);
  // Indexes here start at 1 and follow link order: 1 is made[0], 6 is made[5], and 7 is past the
  // end and gives null.
  EXPECT_EQ(live_->GetCellManifold(1), made[0]);
  EXPECT_EQ(live_->GetCellManifold(6), made[5]);
  EXPECT_EQ(live_->GetCellManifold(7), nullptr);
  KyrListPtrKyrCellManifold listed;
  // With -1 the dimension does not filter. The order is the reverse of the indexed access:
  // listed[1] is made[5], the last one made.
  live_->GetCellManifolds(listed, -1);
  ASSERT_EQ(listed.Size(), 6);
  EXPECT_EQ(listed[1], made[5]);
  EXPECT_EQ(listed[6], made[0]);
  // The same list is passed again and holds 6 entries, not 12, so each call replaces the earlier
  // contents. The second argument is a dimension: 2 matches all six faces, while 1 matches none
  // and leaves the list empty.
  live_->GetCellManifolds(listed, 2);
  EXPECT_EQ(listed.Size(), 6);
  live_->GetCellManifolds(listed, 1);
  EXPECT_EQ(listed.Size(), 0);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(live_->GetCellManifoldFromCell(Face(i)), made[static_cast<size_t>(i)]);
    // The live body's Contains answers 0 for a linked manifold and 1 for one that is not linked,
    // whereas the cell manifold's own Contains, used below, is true when the cell is held.
    EXPECT_EQ(live_->Contains(made[static_cast<size_t>(i)]), 0);
    EXPECT_EQ(made[static_cast<size_t>(i)]->GetDimension(), 2);
    EXPECT_TRUE(made[static_cast<size_t>(i)]->Contains(Face(i)));
    // Each manifold is asked about the next face, and the remainder wraps the last one round: for
    // i = 5 it asks about Face(0).
    EXPECT_FALSE(made[static_cast<size_t>(i)]->Contains(Face((i + 1) % 6)));
  }
  EXPECT_EQ(live_->GetCellManifoldFromCell(nullptr), nullptr);
  // Face(0) does have an owner, but a cell manifold is not a declarative one, so this lookup stays
  // null.
  EXPECT_EQ(live_->GetDeclarativeManifoldFromCell(Face(0)), nullptr);
}

// A removed cell manifold leaves the links, the factory and the cells' record; the counters
// and the other cell manifolds stay.
TEST_F(KyrLiveBodyTest, Remove_OfACellManifold_UnlinksItAndForgetsItsCells) {
  KyrCellManifold* kept = MakeOn({Face(0)});
  KyrCellManifold* removed = MakeOn({Face(1), Face(2)});
  ASSERT_NE(removed, nullptr);
  // Read after both cell manifolds exist. The factory also holds the cube's objects, so only the
  // difference means anything: removal takes out exactly one object, and the faces stay.
  const int objects = factory_.Size();
  EXPECT_EQ(live_->Remove(removed), 0);
  EXPECT_EQ(factory_.Size(), objects - 1);
  EXPECT_EQ(live_->GetNbCellManifolds(), 1);
  // Here 1 is the answer for a manifold that is no longer linked.
  EXPECT_EQ(live_->Contains(removed), 1);
  EXPECT_EQ(live_->GetCellManifoldFromCell(Face(1)), nullptr);
  EXPECT_EQ(live_->GetCellManifoldFromCell(Face(0)), kept);
  // The cells are free again.
  EXPECT_NE(MakeOn({Face(1), Face(2)}), nullptr);
}

// Each declarative factory counts its manifold; the H-geometry factories leave the count alone.
struct FactoryCountRow {
  const char* name;
  // The factories return different types, and the row only needs to know whether something was
  // made, so each result is passed as an untyped pointer. The lambdas must stay without captures
  // to convert to this function pointer.
  const void* (*make)(KyrLiveBodyOrx*);
  // The amount the declarative count must rise by, 0 or 1; it is added to the earlier count as it
  // stands.
  int counted;
};

TEST_F(KyrLiveBodyTest, Factories_OnlyTheDeclarativeKindsRaiseTheDeclarativeCount) {
  const FactoryCountRow rows[] = {
      {"Datum", [](KyrLiveBodyOrx* l) -> const void* { return l->CreateDatumManifold(); }, 1},
      {"BoneFillet", [](KyrLiveBodyOrx* l) -> const void* { return l->CreateBoneFillet(); }, 1},
      {"JointFillet", [](KyrLiveBodyOrx* l) -> const void* { return l->CreateJointFillet(); }, 1},
      {"JointChamfer", [](KyrLiveBodyOrx* l) -> const void* { return l->CreateJointChamfer(); }, 1},
      {"Subdivision",
       [](KyrLiveBodyOrx* l) -> const void* { return l->CreateSubdivisionManifold(); }, 1},
      {"Plane", [](KyrLiveBodyOrx* l) -> const void* { return l->CreatePlaneManifold(); }, 1},
      {"Cylinder", [](KyrLiveBodyOrx* l) -> const void* { return l->CreateCylinderManifold(); }, 1},
      {"Sphere", [](KyrLiveBodyOrx* l) -> const void* { return l->CreateSphereManifold(); }, 1},
      {"Cone", [](KyrLiveBodyOrx* l) -> const void* { return l->CreateConeManifold(); }, 1},
      {"Torus", [](KyrLiveBodyOrx* l) -> const void* { return l->CreateTorusManifold(); }, 1},
      {"BoneChamfer", [](KyrLiveBodyOrx* l) -> const void* { return l->CreateBoneChamfer(); }, 1},
      {"Draft", [](KyrLiveBodyOrx* l) -> const void* { return l->CreateDraftManifold(); }, 1},
      {"Button", [](KyrLiveBodyOrx* l) -> const void* { return l->CreateButtonManifold(); }, 1},
      {"HEdge", [](KyrLiveBodyOrx* l) -> const void* { return l->CreateHEdge(); }, 0},
      {"IntersectionHVertex",
       [](KyrLiveBodyOrx* l) -> const void* { return l->CreateIntersectionHVertex(); }, 0},
      {"RatioHVertex", [](KyrLiveBodyOrx* l) -> const void* { return l->CreateRatioHVertex(); }, 0},
      {"DistanceHVertex",
       [](KyrLiveBodyOrx* l) -> const void* { return l->CreateDistanceHVertex(); }, 0},
  };
  // The rows share one live body and the counts build up, so both starting values are read again
  // for each row. Datum takes the declarative count from 0 to 1; when HEdge runs, it is 13 and
  // stays 13.
  for (const FactoryCountRow& row : rows) {
    SCOPED_TRACE(row.name);
    const int before = live_->GetNbDeclarativeManifolds();
    const std::size_t links = live_->GetLinks().size();
    EXPECT_NE(row.make(live_), nullptr);
    EXPECT_EQ(live_->GetNbDeclarativeManifolds(), before + row.counted);
    // Every kind is linked, counted or not, so the number of links rises by one even where the
    // declarative count does not move.
    EXPECT_EQ(live_->GetLinks().size(), links + 1);
  }
}

// A label is made only for a manifold linked to this live body.
TEST_F(KyrLiveBodyTest, CreateDRepLabel_OfAManifoldOfAnotherLiveBody_Null) {
  KyrTestBrep other(factory_);
  other.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  auto* foreign =
      dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(other.BodyItf(), nullptr));
  ASSERT_NE(foreign, nullptr);
  KyrDatumManifold* datum = foreign->CreateDatumManifold();
  ASSERT_NE(datum, nullptr);
  // CreateDRepLabel takes the implementation object, not the manifold interface, hence the step
  // through GetImpl. This one is linked to foreign, not to live_.
  auto* impl = dynamic_cast<KyrManifoldOrx*>(datum->GetImpl());
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(live_->CreateDRepLabel(impl), nullptr);
  EXPECT_EQ(live_->CreateDRepLabel(nullptr), nullptr);
}

// Labels are made for the declarative manifolds linked to the live body only: another manifold
// kind that the live body links (a cell-manifold group) gets no label and no name filed for it.
struct LinkedLabelRow {
  const char* name;
  // The face is there for kinds that need a cell to stand on; the datum row ignores it.
  KyrManifoldOrx* (*make)(KyrLiveBodyOrx* live, KyrCell* face);
  bool labelled;
};

// GoogleTest finds this by the argument's type and prints the row's name in failure messages;
// without it the row would be shown as raw bytes.
void PrintTo(const LinkedLabelRow& row, std::ostream* os) { *os << row.name; }

class KyrLiveBodyLinkedLabelTest : public KyrLiveBodyTest,
                                   public ::testing::WithParamInterface<LinkedLabelRow> {};

TEST_P(KyrLiveBodyLinkedLabelTest, LinkedManifold_LabelledOnlyWhenDeclarative) {
  const LinkedLabelRow& row = GetParam();
  KyrManifoldOrx* manifold = row.make(live_, Face(0));
  ASSERT_NE(manifold, nullptr);
  // Must hold beforehand, or the name found after the label call could have been there already and
  // the last check would prove nothing.
  ASSERT_FALSE(manifold->HasDRepName());
  // The caller owns the label, and the smart pointer deletes it at the end of the test; a null
  // result is fine here.
  std::unique_ptr<KyrDRepLabel> label(live_->CreateDRepLabel(manifold));
  EXPECT_EQ(label != nullptr, row.labelled);
  EXPECT_EQ(manifold->HasDRepName(), row.labelled) << "a name is filed with the label only";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KyrLiveBodyLinkedLabelTest,
    ::testing::Values(
        LinkedLabelRow{"Datum",
                       [](KyrLiveBodyOrx* live, KyrCell*) -> KyrManifoldOrx* {
                         KyrDatumManifold* datum = live->CreateDatumManifold();
                         // A datum that was not made gives null, which the assertion in the test
                         // body reports before anything uses it.
                         return datum ? dynamic_cast<KyrManifoldOrx*>(datum->GetImpl()) : nullptr;
                       },
                       true},
        LinkedLabelRow{"CellManifoldGroup",
                       [](KyrLiveBodyOrx* live, KyrCell* face) -> KyrManifoldOrx* {
                         KyrListPtrKyrCell cells;
                         cells.Append(face);
                         KyrListPtrKyrCellManifold leaves;
                         leaves.Append(live->CreateCellManifold(cells));
                         // The creation result was appended unchecked, so a refused cell manifold
                         // would sit in the list as null; it is caught here, before the group is
                         // built on it.
                         if (!leaves[1]) return nullptr;
                         KyrCellManifoldGroup* group = live->CreateCellManifoldGroup(
                             leaves, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
                         return group ? KyrCellManifoldGroupOrx::Implementation(group) : nullptr;
                       },
                       false}),
    [](const ::testing::TestParamInfo<LinkedLabelRow>& info) {
      return std::string(info.param.name);
    });

TEST(KyrLiveBodyNoBodyTest, WithoutBody_FactoriesAnswerNullAndRemovalsFail) {
  // Made directly and never attached, so it has no body; the calls below show what each operation
  // answers in that state.
  KyrOrxAttribute* made = KyrLiveBodyOrx::CreateAttribute();
  auto* live = static_cast<KyrLiveBodyOrx*>(made);
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrListPtrKyrCell none;
  EXPECT_EQ(live->CreateCellManifold(none), nullptr);
  EXPECT_EQ(live->CreateDatumManifold(), nullptr);
  // The two refused creations above add two to the count in total. It is read here, before the
  // other calls, so that they cannot affect it.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  // The casts pick the overload: Remove exists for both kinds, and a bare null would not say which
  // is meant.
  EXPECT_EQ(live->Remove(static_cast<KyrCellManifold*>(nullptr)), KYR_E_FAIL);
  EXPECT_EQ(live->Remove(static_cast<KyrDeclarativeManifold*>(nullptr)), KYR_E_FAIL);
  // The datum refused above must not have raised the count.
  EXPECT_EQ(live->GetNbDeclarativeManifolds(), 0);
  EXPECT_EQ(live->SynchronizeXVM(nullptr, nullptr), KYR_E_FAIL);
  EXPECT_EQ(live->CreateHierarchicalManifoldGroup(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  made->Release();
}

// Nothing in SetUp validates the live body, so the flag starts false and changes only through the
// call in this test.
TEST_F(KyrLiveBodyTest, Validation_IsSetOnceAndKept) {
  EXPECT_FALSE(live_->IsCheckedAndValid());
  live_->SetValidationOK();
  EXPECT_TRUE(live_->IsCheckedAndValid());
  live_->SetLiveBodyValidity(3);
  EXPECT_EQ(live_->GetLiveBodyValidity(), 3);
}

// Which lists of cells make a cell manifold: a cell owned already, or cells that no domain of
// the body holds together, are refused; nothing is linked then.
struct CellsCase {
  // Does two jobs: it selects the list in CellsFor and becomes the name of the test instance, so
  // it must be unique and made of characters allowed in a test name.
  const char* name;
  bool accepted;
};
void PrintTo(const CellsCase& c, std::ostream* os) { *os << c.name; }

class KyrLiveBodyCellsTest : public KyrLiveBodyTest,
                             public ::testing::WithParamInterface<CellsCase> {
 protected:
  // The names must match those of the instantiation at the end. A name without a branch here
  // yields an empty list, the same as "Empty", so a new case needs its own branch.
  KyrListPtrKyrCell CellsFor(const std::string& name) {
    if (name == "Empty") return {};
    if (name == "OneFace") return Cells({Face(3)});
    if (name == "TwoFacesOfOneShell") return Cells({Face(0), Face(5)});
    if (name == "FaceOfAnotherBody") {
      // The second body is built only for this case. One cell comes from each body, so no single
      // domain holds both.
      const KyrTestBrep::Solid box = other_.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
      return Cells({Face(0), CellOf(box.faces[0])});
    }
    // Cells of different dimensions may be mixed: the face and the edge belong to the same shell,
    // which is enough for acceptance.
    if (name == "FaceAndEdgeOfOneShell") return Cells({Face(0), CellOf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)))});
    return {};
  }
  // Shares the fixture's factory, so the two boxes differ by body and not by factory. As a member
  // it lasts as long as the test that uses its cells.
  KyrTestBrep other_{factory_};
};

TEST_P(KyrLiveBodyCellsTest, CreateCellManifold_AcceptsOnlyCellsOfOneDomain) {
  KyrListPtrKyrCell cells = CellsFor(GetParam().name);
  KyrCellManifold* manifold = live_->CreateCellManifold(cells);
  EXPECT_EQ(manifold != nullptr, GetParam().accepted);
  // SetUp makes no cell manifold, so the count is exactly 1 after acceptance and 0 after refusal.
  EXPECT_EQ(live_->GetNbCellManifolds(), GetParam().accepted ? 1 : 0);
  if (!manifold) return;
  KyrListPtrKyrCell held;
  manifold->GetCells(held);
  EXPECT_EQ(held.Size(), cells.Size());
  // The list counts from 1. For "Empty" both sizes are 0 and the loop does not run.
  for (int i = 1; i <= cells.Size(); ++i) EXPECT_EQ(live_->GetCellManifoldFromCell(cells[i]), manifold);
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrLiveBodyCellsTest,
                         ::testing::Values(CellsCase{"Empty", true}, CellsCase{"OneFace", true},
                                           CellsCase{"TwoFacesOfOneShell", true},
                                           CellsCase{"FaceOfAnotherBody", false},
                                           CellsCase{"FaceAndEdgeOfOneShell", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A cell already held is reported once, for the first such cell, and refused.
TEST_F(KyrLiveBodyTest, CreateCellManifold_OfOwnedCells_PrintsTheOwnershipLineOnce) {
  KyrCellManifold* first = MakeOn({Face(0), Face(1)});
  ASSERT_NE(first, nullptr);
  KyrOrxOutput::RedirectStandardToStrings(true);
  // The order decides the message: Face(2) is free, Face(1) is the first one already held, and
  // Face(0) is held too but comes later.
  KyrCellManifold* refused = MakeOn({Face(2), Face(1), Face(0)});
  // Copied into a string before the redirection is switched off on the next line.
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(refused, nullptr);
  EXPECT_EQ(live_->GetNbCellManifolds(), 1);
  // Face(2) was free and came first, yet it gains no owner: a refused list claims none of its
  // cells.
  EXPECT_EQ(live_->GetCellManifoldFromCell(Face(2)), nullptr);
  const std::string expected =
      "Throw in KyrLiveBody::CreateCellManifold : Cell#" +
      std::to_string(solid_.faces[1]->GetTag()) + " already belongs to CellManifold#" +
      std::to_string(first->GetPersistentTag()) + " inside KyrBody#" +
      std::to_string(brep_.Body()->GetTag()) + "\n";
  // Whole-text equality proves that the line is printed once; a second line for Face(0) would make
  // the texts differ.
  EXPECT_EQ(text, expected);
}

// Two free edges on the border of an open shell lie in no wire: the shell's border holds them.
TEST(KyrLiveBodyOpenShellTest, CreateCellManifold_OfTwoFreeBorderEdges_IsAcceptedThroughTheBorder) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeOpenShell();
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr);
  ASSERT_NE(live, nullptr);
  // Cleared after the live body is made, so unlike in the fixture only the cell manifold calls
  // below are checked. This test has no TearDown, so it makes the closing check itself.
  ForgetOwedMembersMet();
  // The two edges meet at (1, 1, 0) and both lie on the border of the shell.
  KyrListPtrKyrCell border = Cells({CellOf(brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))),
                                    CellOf(brep.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 1)))});
  EXPECT_NE(live->CreateCellManifold(border), nullptr);
  // These edges also meet, at (0, 0, 0), but are refused: sharing a vertex does not make two edges
  // belong to one domain.
  KyrListPtrKyrCell inner = Cells({CellOf(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))),
                                   CellOf(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0)))});
  EXPECT_EQ(live->CreateCellManifold(inner), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
