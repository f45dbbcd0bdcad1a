// Declarative manifolds over the cell manifolds of a box, through the datum manifold: the
// representation and its single ownership, the update status, the casts of the interface,
// the manifold operations of a kind without parameters, and the default image creation.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrCell.h"
#include "KyrCellManifoldOrx.h"
#include "KyrDatumManifold.h"
#include "KyrDatumManifoldOrx.h"
#include "KyrFace.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
using namespace kyr_canonical_test;

KyrDatumManifoldOrx* Impl(KyrDatumManifold* datum) {
  return dynamic_cast<KyrDatumManifoldOrx*>(datum->GetImpl());
}

class KyrDeclarativeManifoldTest : public LiveCubeTest {
 protected:
  KyrDatumManifold* Datum(std::initializer_list<KyrCellManifold*> manifolds) {
    KyrDatumManifold* datum = live_->CreateDatumManifold();
    EXPECT_NE(datum, nullptr);
    if (!datum) return nullptr;
    KyrListPtrKyrCellManifold list = List(manifolds);
    datum->Init(list);
    return datum;
  }
};

TEST_F(KyrDeclarativeManifoldTest, Datum_OverTwoCellManifolds_OwnsThemAndIsFoundFromTheirCells) {
  KyrDatumManifold* datum = Datum({cms_[0], cms_[1]});
  ASSERT_NE(datum, nullptr);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), 1);
  EXPECT_EQ(live_->GetDeclarativeManifold(1), datum);
  EXPECT_EQ(live_->Contains(static_cast<KyrDeclarativeManifold*>(datum)), 0);
  EXPECT_EQ(cms_[0]->GetDeclarativeManifold(), datum);
  EXPECT_EQ(cms_[1]->GetDeclarativeManifold(), datum);
  EXPECT_EQ(cms_[2]->GetDeclarativeManifold(), nullptr);
  EXPECT_EQ(live_->GetDeclarativeManifoldFromCell(CellOf(solid_.faces[1])), datum);
  KyrListPtrKyrCellManifold rep;
  datum->GetCellManifolds(rep);
  ASSERT_EQ(rep.Size(), 2);
  EXPECT_EQ(rep[1], cms_[0]);
  EXPECT_EQ(rep[2], cms_[1]);
  KyrListPtrKyrCell cells;
  Impl(datum)->GetCells(cells);
  ASSERT_EQ(cells.Size(), 2);
  EXPECT_EQ(cells[2], CellOf(solid_.faces[1]));
  // The datum's debug colour is on its cells.
  int r = -1, g = -1, b = -1;
  ASSERT_TRUE(solid_.faces[0]->GetColor(r, g, b));
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({0, 12, 0}));
}

// A cell manifold taken by another declarative manifold leaves the first one's
// representation; an empty representation leaves every former cell manifold without owner.
TEST_F(KyrDeclarativeManifoldTest, SetCellManifolds_MovesOwnershipAndEmptyingFreesTheCellManifolds) {
  KyrDatumManifold* a = Datum({cms_[0], cms_[1]});
  KyrDatumManifold* b = Datum({cms_[1], nullptr, cms_[2]});
  KyrListPtrKyrCellManifold rep;
  a->GetCellManifolds(rep);
  ASSERT_EQ(rep.Size(), 1);
  EXPECT_EQ(rep[1], cms_[0]);
  rep.RemoveAll();
  b->GetCellManifolds(rep);
  EXPECT_EQ(rep.Size(), 2);
  EXPECT_EQ(cms_[1]->GetDeclarativeManifold(), b);
  Impl(b)->SetCellManifolds(KyrListPtrKyrCellManifold());
  EXPECT_EQ(cms_[1]->GetDeclarativeManifold(), nullptr);
  EXPECT_EQ(cms_[2]->GetDeclarativeManifold(), nullptr);
  EXPECT_EQ(cms_[0]->GetDeclarativeManifold(), a);
  KyrListPtrKyrCellManifold none;
  b->Init(none);
  rep.RemoveAll();
  b->GetAllCellManifolds(rep);
  EXPECT_EQ(rep.Size(), 0);
}

// A removed declarative manifold is counted out and its cell manifolds lose their owner.
TEST_F(KyrDeclarativeManifoldTest, Remove_OfADatum_UncountsItAndFreesItsCellManifolds) {
  KyrDatumManifold* datum = Datum({cms_[3]});
  EXPECT_EQ(live_->Remove(static_cast<KyrDeclarativeManifold*>(datum)), 0);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), 0);
  EXPECT_EQ(live_->GetDeclarativeManifold(1), nullptr);
  EXPECT_EQ(cms_[3]->GetDeclarativeManifold(), nullptr);
  EXPECT_EQ(live_->GetNbCellManifolds(), 6);
}

// A removed cell manifold stays whole while a declarative manifold still names it.
TEST_F(KyrDeclarativeManifoldTest, Remove_OfAnOwnedCellManifold_KeepsItReadableByItsOwner) {
  KyrDatumManifold* datum = Datum({cms_[4]});
  EXPECT_EQ(live_->Remove(cms_[4]), 0);
  KyrListPtrKyrCellManifold rep;
  datum->GetCellManifolds(rep);
  ASSERT_EQ(rep.Size(), 1);
  EXPECT_EQ(rep[1]->GetDeclarativeManifold(), datum);
  EXPECT_EQ(rep[1]->GetDimension(), 2);
}

struct StatusCase {
  int before;
  int afterNotUpToDate;
};
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.before; }

class KyrDeclarativeStatusTest : public KyrDeclarativeManifoldTest,
                                 public ::testing::WithParamInterface<StatusCase> {};

TEST_P(KyrDeclarativeStatusTest, SetNotUpToDate_KeepsANegativeStatusAndMarksAPositiveOne) {
  KyrDatumManifoldOrx* datum = Impl(Datum({cms_[0]}));
  EXPECT_EQ(datum->GetUpdateStatus(), 1);
  datum->SetUpdateStatus(GetParam().before);
  EXPECT_EQ(datum->IsUpToDate(), GetParam().before > 0);
  datum->SetNotUpToDate();
  EXPECT_EQ(datum->GetUpdateStatus(), GetParam().afterNotUpToDate);
  EXPECT_FALSE(datum->IsUpToDate());
}

INSTANTIATE_TEST_SUITE_P(Statuses, KyrDeclarativeStatusTest,
                         ::testing::Values(StatusCase{1, -1}, StatusCase{2, -1},
                                           StatusCase{-1, -1}, StatusCase{-2, -2},
                                           StatusCase{-3, -3}));

// The casts of the declarative interface: the datum answers its own interface from the two
// casts that describe it, and null from every other.
TEST_F(KyrDeclarativeManifoldTest, Casts_OfADatum_AnswerOnlyItsOwnKinds) {
  KyrDatumManifold* datum = Datum({cms_[0]});
  KyrDeclarativeManifold* itf = datum;
  EXPECT_EQ(itf->GetAsDatumManifold(), datum);
  EXPECT_EQ(itf->GetAsDeclarativeManifold(), itf);
  EXPECT_EQ(itf->GetAsCellManifoldGroup(), nullptr);
  const std::vector<std::pair<const char*, void*>> others = {
      {"Geometric", itf->GetAsGeometricManifold()},   {"Subdivision", itf->GetAsSubdivisionManifold()},
      {"Plane", itf->GetAsPlaneManifold()},           {"Cylinder", itf->GetAsCylinderManifold()},
      {"Sphere", itf->GetAsSphereManifold()},         {"Cone", itf->GetAsConeManifold()},
      {"Torus", itf->GetAsTorusManifold()},           {"Contextual", itf->GetAsContextualManifold()},
      {"Bone", itf->GetAsBoneManifold()},             {"BoneFillet", itf->GetAsBoneFillet()},
      {"JointFillet", itf->GetAsJointFillet()},       {"BoneChamfer", itf->GetAsBoneChamfer()},
      {"Draft", itf->GetAsDraftManifold()},           {"Button", itf->GetAsButtonManifold()},
      {"JointChamfer", itf->GetAsJointChamfer()},     {"Joint", itf->GetAsJointManifold()}};
  for (const auto& [name, answer] : others) EXPECT_EQ(answer, nullptr) << name;
}

// A kind without parameter objects, auxiliary object or name.
TEST_F(KyrDeclarativeManifoldTest, ManifoldOperations_OfAKindWithoutParameters) {
  KyrDatumManifold* datum = Datum({cms_[0]});
  KyrListPtrKyrManifoldBaseParameter params;
  EXPECT_EQ(datum->GetManifoldParams(params), KYR_E_FAIL);
  EXPECT_EQ(params.Size(), 0);
  EXPECT_TRUE(datum->IsPublishable());
  EXPECT_FALSE(datum->HasDRepName());
  EXPECT_EQ(datum->CreateDRepLabelIfNamed(), nullptr);
  EXPECT_EQ(datum->CreateDRepLabel(nullptr), nullptr);
  EXPECT_EQ(datum->GetAuxiliaryObject(), nullptr);
  EXPECT_TRUE(Impl(datum)->CanCreateImage(nullptr));
  EXPECT_THROW(Impl(datum)->CreateUXDRepImpl(), KyrTopOpInError);
  KyrMathBox box = datum->GetBoundingBox();
  EXPECT_FALSE(box.IsEmpty());
}

// A kind without an implementation of parameter edits: the error's trace line names the base
// class's source and line, not a path of the build.
TEST_F(KyrDeclarativeManifoldTest, ParameterEditImplementation_OfAKindWithoutOneNamesTheBase) {
  KyrDatumManifold* datum = Datum({cms_[0]});
  KyrOrxOutput::RedirectStandardToStrings(true);
  bool thrown = false;
  try {
    Impl(datum)->CreateUXDRepImpl();
  } catch (KyrTopOpInError&) {
    thrown = true;
  }
  const std::string traced = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(thrown);
  EXPECT_EQ(traced, "KyrManifoldOrx(163): TessformOperator Error -- Invalid internal data\n");
}

// The default image creation: one image cell manifold gives one datum over it; none gives
// nothing.
TEST_F(KyrDeclarativeManifoldTest, DefaultImages_OneImageMakesOneDatumAndNoneMakesNothing) {
  KyrDatumManifold* antecedent = Datum({cms_[0]});
  KyrListPtrKyrDeclarativeManifold antecedents, result;
  antecedents.Append(antecedent);
  KyrListPtrKyrCellManifold images = List({cms_[5]});
  result.Append(antecedent);
  Impl(antecedent)->CreateImageManifolds(live_, antecedents, images, nullptr, result);
  ASSERT_EQ(result.Size(), 1);
  ASSERT_NE(result[1], nullptr);
  EXPECT_NE(result[1], antecedent);
  EXPECT_EQ(cms_[5]->GetDeclarativeManifold(), result[1]);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), 2);
  KyrListPtrKyrCellManifold none;
  Impl(antecedent)->CreateImageManifoldsWithDefault(live_, antecedents, none, nullptr, result,
                                                    false);
  EXPECT_EQ(result.Size(), 0);
}

// Image cell manifolds without faces (here over edges) go together into one extra datum, after
// the datums of the faces.
TEST_F(KyrDeclarativeManifoldTest, DefaultImages_CellManifoldsWithoutFacesShareOneDatum) {
  KyrDatumManifold* antecedent = Datum({cms_[0]});
  KyrListPtrKyrCell first, second;
  first.Append(dynamic_cast<KyrCell*>(
      brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface()));
  second.Append(dynamic_cast<KyrCell*>(
      brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0))->GetInterface()));
  KyrCellManifold* edgeA = live_->CreateCellManifold(first);
  KyrCellManifold* edgeB = live_->CreateCellManifold(second);
  ASSERT_NE(edgeA, nullptr);
  ASSERT_NE(edgeB, nullptr);
  KyrListPtrKyrDeclarativeManifold antecedents, result;
  antecedents.Append(antecedent);
  KyrListPtrKyrCellManifold images = List({edgeA, edgeB});
  const int before = live_->GetNbDeclarativeManifolds();
  Impl(antecedent)->CreateImageManifolds(live_, antecedents, images, nullptr, result);
  ASSERT_EQ(result.Size(), 1);
  ASSERT_NE(result[1], nullptr);
  EXPECT_EQ(edgeA->GetDeclarativeManifold(), result[1]);
  EXPECT_EQ(edgeB->GetDeclarativeManifold(), result[1]);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), before + 1);
}

// The switch "KyrDeclMF_NoColor" (read once per process, so each value runs in a child) stops
// the colouring of the cells only when it is exactly "Yes".
TEST_F(KyrDeclarativeManifoldTest, NoColorSwitch_OnlyYesStopsTheColouring) {
  struct Row {
    const char* value;
    bool coloured;
  };
  for (const Row& row : {Row{"yes", true}, Row{"Yes", false}}) {
    SCOPED_TRACE(row.value);
    auto child = [&] {
      ::setenv("KyrDeclMF_NoColor", row.value, 1);
      KyrOrxDebugAvailableHooks::Force(1);
      KyrDatumManifold* datum = Datum({cms_[2]});
      Impl(datum)->SetDebugColorOnCells();
      int r = -1, g = -1, b = -1;
      const bool coloured = solid_.faces[2]->GetColor(r, g, b);
      std::exit(coloured == row.coloured ? 0 : 1);
    };
    EXPECT_EXIT(child(),
        ::testing::ExitedWithCode(0), "");
  }
}

// A datum copy is made empty in the root container of the manifold's factory.
TEST_F(KyrDeclarativeManifoldTest, CreateDatumCopy_MakesAnEmptyDatumInTheSameFactory) {
  KyrDatumManifold* datum = Datum({cms_[0]});
  KyrDatumManifoldOrx* copy = Impl(datum)->CreateDatumCopy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetFactory(), &factory_);
  KyrListPtrKyrCellManifold rep;
  copy->GetCellManifolds(rep);
  EXPECT_EQ(rep.Size(), 0);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), 1);
}
}  // namespace
