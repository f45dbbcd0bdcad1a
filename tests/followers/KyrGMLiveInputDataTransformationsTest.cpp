// The input-data managers on a box's live body, for what the live operator gives face by face and
// through a cell-manifolds manager: the per-face transformations a feature must agree on, the
// global transformation that overrides them, the transformation of a duplicated instance by its
// creation order, the parameters of a button edit, and a manager that has nothing to read.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "KyrButtonManifold.h"
#include "KyrCellManifoldsManager.h"
#include "KyrError.h"
#include "KyrGMLiveInputDataButtonManager.h"
#include "KyrGMLiveInputDataCarrierTestFixture.h"
#include "KyrGMLiveInputDataManager.h"
#include "KyrGMLiveInputDataSphereManager.h"
#include "KyrGMParameterStore.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalList.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrRawColl.h"
#include "KyrtfoAgentInputDataCarrier.h"
#include "live/KyrManifoldValue.h"

namespace {

KyrMathTransformation Shift(double x) {
  return KyrMathTransformation::Translation(KyrMathVector(x, 0, 0));
}

// The box's live body, with the carrier of a persistent operator whose input persistent body is
// the box.
class KyrGMLiveInputDataTransformations : public KyrGMLiveInputDataCarrierFixture {
 protected:
  // Gives each listed face of the box a translation along x (0: no transformation).
  void GiveShifts(const std::vector<std::pair<int, double>>& shifts) {
    auto* table = new KyrOrxHashTableWithAssoc;
    for (const auto& [face, x] : shifts) {
      if (x == 0.0) continue;
      table->Insert(PersistentFace(face), new KyrMathTransformation(Shift(x)));
    }
    carrier_->SetPersistentFaceToTransfo(table);
  }
  // One cell manifold per inner list, on the listed faces of the box.
  KyrListPtrKyrCellManifold Manifolds(const std::vector<std::vector<int>>& faces) {
    KyrListPtrKyrCellManifold manifolds;
    for (const std::vector<int>& ofOne : faces) {
      KyrListPtrKyrCell cells;
      for (int f : ofOne) cells.Append(Face(f));
      manifolds.Append(live_->CreateCellManifold(cells));
    }
    return manifolds;
  }
};

// Without carrier and without cell-manifolds manager there is nothing to read: every
// transformation query answers null and every offset query 0.
TEST_F(KyrGMLiveInputDataTransformations, NoCarrierNoManager_NullTransformationsZeroOffsets) {
  KyrGMLiveInputDataSphereManager manager(infra_, nullptr, input_, DatumOn({0, 1}), noEdges_);
  const KyrListPtrKyrCellManifold manifolds = Manifolds({{2}, {3}});
  EXPECT_EQ(manager.GetAgentInputDataCarrier(), nullptr);
  EXPECT_EQ(manager.GetGlobalTransfo(), nullptr);
  EXPECT_FALSE(manager.HasGlobalTransformation());
  EXPECT_EQ(manager.GetTransfoFromInput(manifolds), nullptr);
  EXPECT_EQ(manager.GetTransfoForDuplication(Shift(1.0), 3), nullptr);
  EXPECT_EQ(manager.GetTransfoForDuplication(Shift(1.0), -1), nullptr);
  EXPECT_EQ(manager.GetTransfoWithoutDuplication(), nullptr);
  EXPECT_EQ(manager.GetTransfo(manifolds), nullptr);
  EXPECT_EQ(manager.GetTransfo(false), nullptr);
  EXPECT_EQ(manager.GetTransfo(true), nullptr);
  EXPECT_FALSE(manager.HasTransformation());
  EXPECT_FALSE(manager.HasTransformationWithoutDuplication());
  EXPECT_DOUBLE_EQ(manager.GetOffsetValue(), 0.0);
  EXPECT_DOUBLE_EQ(manager.GetOffsetValue(manifolds), 0.0);
  EXPECT_FALSE(manager.GetIsOffset());
  EXPECT_TRUE(NoOwedMemberMet());
}

// The per-face transformations of a feature: the first one met on the first cell manifold stands
// only if every later face has the same; otherwise the feature keeps its geometry (null).
struct FaceShiftRow {
  const char* label;
  std::vector<std::vector<int>> manifolds;     // the faces of each cell manifold of the feature
  std::vector<std::pair<int, double>> shifts;  // per face: its translation along x (0: none)
  bool global;                                 // a global translation by 5 on the carrier
  double expectedX;                            // the answer's translation; NaN for null
};

void PrintTo(const FaceShiftRow& row, std::ostream* os) { *os << row.label; }

class KyrGMLiveInputDataFaceShifts : public KyrGMLiveInputDataTransformations,
                                     public ::testing::WithParamInterface<FaceShiftRow> {};

TEST_P(KyrGMLiveInputDataFaceShifts, TransformationFromTheFaces) {
  const FaceShiftRow& row = GetParam();
  GiveShifts(row.shifts);
  if (row.global) carrier_->SetGlobalTransformation(Shift(5.0));
  KyrGMLiveInputDataSphereManager manager(infra_, carrier_.get(), input_, DatumOn({5}), noEdges_);
  const KyrListPtrKyrCellManifold manifolds = Manifolds(row.manifolds);
  const KyrMathTransformation* answer = manager.GetTransfoFromInput(manifolds);
  if (std::isnan(row.expectedX)) {
    EXPECT_EQ(answer, nullptr);
    return;
  }
  ASSERT_NE(answer, nullptr);
  EXPECT_DOUBLE_EQ(answer->GetTranslation().GetX(), row.expectedX);
  if (row.global) {
    EXPECT_EQ(answer, carrier_->GetGlobalTransformation());
  }
  // The copy the feature gets outside duplication mode is the same transformation.
  std::unique_ptr<KyrMathTransformation> copy(manager.GetTransfo(manifolds));
  ASSERT_NE(copy, nullptr);
  EXPECT_DOUBLE_EQ(copy->GetTranslation().GetX(), row.expectedX);
}

constexpr double kNull = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Faces, KyrGMLiveInputDataFaceShifts,
    ::testing::Values(
        FaceShiftRow{"SameOnBothFaces", {{0, 1}}, {{0, 2.0}, {1, 2.0}}, false, 2.0},
        FaceShiftRow{"SameOnTwoManifolds", {{0}, {1}}, {{0, 2.0}, {1, 2.0}}, false, 2.0},
        FaceShiftRow{"DifferentOnTwoFaces", {{0, 1}}, {{0, 2.0}, {1, 3.0}}, false, kNull},
        FaceShiftRow{"FirstFaceWithoutIsSkipped", {{0, 1}}, {{1, 2.0}}, false, 2.0},
        FaceShiftRow{"LaterFaceWithout", {{0, 1}}, {{0, 2.0}}, false, kNull},
        FaceShiftRow{"LaterManifoldWithout", {{0}, {1}}, {{0, 2.0}}, false, kNull},
        FaceShiftRow{"OnlyALaterManifoldHasOne", {{0}, {1}}, {{1, 2.0}}, false, kNull},
        FaceShiftRow{"NoFaceHasOne", {{0}, {1}}, {}, false, kNull},
        FaceShiftRow{"GlobalOverDifferentFaces", {{0, 1}}, {{0, 2.0}, {1, 3.0}}, true, 5.0},
        FaceShiftRow{"GlobalOverFacesWithout", {{0}, {1}}, {{1, 2.0}}, true, 5.0}),
    [](const auto& info) { return std::string(info.param.label); });

// In shell mode a face with the values (0, 5) gives the non-zero one to a feature of type 1 (the
// number the shell journal gives the face bounded by the feature's first edge), 0 to one of
// type -1 (no report), and the error to any other type.
TEST_F(KyrGMLiveInputDataTransformations, ShellOffset_OneZeroValueChosenByTheType) {
  carrier_->SetShellMode(true);
  KyrRawColldouble first, second;
  first.Append(0.0);
  second.Append(5.0);
  KyrListPtrKyrPersistentFace faces;
  faces.Append(PersistentFace(0));
  carrier_->SetPersistentFaceToOffsetValue(faces, first, second);
  KyrListPtrKyrEdge borders, edges;
  KyrGMTessformUtilities::GetBorders(Face(0), borders);
  ASSERT_GT(borders.Size(), 0);
  edges.Append(borders[1]);
  KyrListPtrKyrCellManifold manifolds;
  manifolds.Append(ManifoldOfFace(0));
  {
    KyrGMLiveInputDataSphereManager manager(infra_, carrier_.get(), input_, nullptr, edges);
    EXPECT_DOUBLE_EQ(manager.GetOffsetValue(manifolds), 0.0) << "type -1";
  }
  for (int type : {1, 4}) {
    SCOPED_TRACE(type);
    auto* shells = new KyrOrxJournalList;  // the carrier owns it
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(Face(0));
    lasts.Append(Face(0));
    auto* info = new KyrOrxJournalInfo(type);
    shells->Report(23, firsts, lasts, info);
    info->Release();
    carrier_->SetShellJournal(shells);
    KyrGMLiveInputDataSphereManager manager(infra_, carrier_.get(), input_, nullptr, edges);
    if (type == 1) {
      EXPECT_DOUBLE_EQ(manager.GetOffsetValue(manifolds), 5.0);
    } else {
      EXPECT_EQ(RunStopOf([&] { manager.GetOffsetValue(manifolds); }), "TopOpInAllTopo_ERR_7505");
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Through a cell-manifolds manager: the creation order of the feature is that of its first image
// cell manifold in the manager's cell-manifold journal; it is cached and read by
// IsFromCreationOrder only once computed. In duplication mode the instance of order 3 is moved by
// the transformation cubed, unless the carrier lists instance 3 with its own.
class KyrGMLiveInputDataManaged : public KyrGMLiveInputDataTransformations {
 protected:
  void SetUp() override {
    KyrGMLiveInputDataTransformations::SetUp();
    KyrListPtrKyrBody inputs;
    inputs.Append(box_.BodyItf());
    manager_ = std::make_unique<KyrCellManifoldsManager>(&geoFactory_, configuration_, inputs,
                                                         box_.BodyItf(), &journal_);
    manager_->SetLiveInfra(infra_);
  }
  void TearDown() override {
    manager_.reset();
    KyrGMLiveInputDataTransformations::TearDown();
  }
  // Reports `manifold` created with the creation number `order` in the manager's journal.
  void GiveOrder(KyrCellManifold* manifold, int order) {
    KyrListPtrKyrIOrxObject none;
    auto* info = new KyrOrxJournalInfo(order);
    manager_->GetCellManifoldJournal()->ReportCreation(none, manifold, info);
    info->Release();
  }

  KyrOrxJournalList journal_{configuration_};
  std::unique_ptr<KyrCellManifoldsManager> manager_;
};

TEST_F(KyrGMLiveInputDataManaged, CreationOrder_ReadOnceComputedAndCubesTheStep) {
  const KyrListPtrKyrCellManifold images = Manifolds({{4}});
  GiveOrder(images[1], 3);
  carrier_->SetGlobalTransformation(Shift(1.0));
  carrier_->SetDuplicationMode(true);
  manager_->SetAgentInputDataCarrier(carrier_.get());
  KyrGMLiveInputDataManager manager(manager_.get(), DatumOn({0}), images);
  EXPECT_EQ(manager.IsFromCreationOrder(), 0) << "nothing computed yet";
  EXPECT_EQ(manager.GetCreationOrder(), 3);
  EXPECT_EQ(manager.IsFromCreationOrder(), 3);
  std::unique_ptr<KyrMathTransformation> instance(manager.GetTransfo(false));
  ASSERT_NE(instance, nullptr);
  EXPECT_DOUBLE_EQ(instance->GetTranslation().GetX(), 3.0);
  EXPECT_EQ(manager.GetTransfoWithoutDuplication(), nullptr) << "duplication mode";
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGMLiveInputDataManaged, CreationOrder_ListedInstanceKeepsItsOwnTransformation) {
  const KyrListPtrKyrCellManifold images = Manifolds({{4}});
  GiveOrder(images[1], 3);
  carrier_->SetGlobalTransformation(Shift(1.0));
  carrier_->SetDuplicationMode(true);
  KyrMathTransformation own = Shift(40.0);
  KyrListValShort numbers;
  numbers.Append(3);
  KyrListPtrKyrMathTransformation transformations;
  transformations.Append(&own);
  carrier_->SetInstanceNumberList(numbers);
  carrier_->SetInstanceTransformationList(transformations);
  manager_->SetAgentInputDataCarrier(carrier_.get());
  KyrGMLiveInputDataManager manager(manager_.get(), DatumOn({0}), images);
  std::unique_ptr<KyrMathTransformation> instance(manager.GetTransfo(false));
  ASSERT_NE(instance, nullptr);
  EXPECT_DOUBLE_EQ(instance->GetTranslation().GetX(), 40.0);
}

// A button edited by the live operation: a sphere radius (key 35) of -4.0 puts the button inside
// with a sphere of radius 4; a cap height (key 36) equal to the edge radius gives a sphere of the
// edge radius centred on the edge circle's centre. Only the parameters of the manager's father
// operator count.
struct ButtonRow {
  const char* label;
  int key;
  double value;
  int operatorOfTheParameter;
  int side;  // 0 unknown, 1 inner, 2 outer
  double radius;
  double centreZ;
  bool refused = false;  // the parameter describes no sphere through the edge circle
};

void PrintTo(const ButtonRow& row, std::ostream* os) { *os << row.label; }

class KyrGMLiveInputDataButtons : public KyrGMLiveInputDataManaged,
                                  public ::testing::WithParamInterface<ButtonRow> {};

TEST_P(KyrGMLiveInputDataButtons, SideAndSphereFromTheParameters) {
  const ButtonRow& row = GetParam();
  KyrButtonManifold* button = live_->CreateButtonManifold();
  KyrListPtrKyrCellManifold cells, contexts;
  cells.Append(ManifoldOfFace(0));
  contexts.Append(ManifoldOfFace(1));
  // Edge circle of radius 2 about (0, 0, 1) in the plane z = 1; sphere of radius 3 (9 - 4 = 5).
  button->Init(cells, contexts, KyrMathPoint(0, 0, 1 - std::sqrt(5.0)), 3.0, 0, 2,
               KyrMathPoint(0, 0, 1), 2.0,
               KyrMathPlane(KyrMathPoint(0, 0, 1), KyrMathDirection(0, 0, 1)));
  auto* parameter = new KyrManifoldValue(static_cast<KyrDeclarativeManifold*>(button), row.key,
                                         row.value, 1, false, false);
  parameter->SetValue(row.value, 1);
  KyrListPtrKyrManifoldParameter parameters;
  parameters.Append(parameter);
  infra_->GetSpecInfra()->SetParameterList(parameters, row.operatorOfTheParameter);
  parameter->Release();
  manager_->SetNumFatherOperator(7);
  KyrListPtrKyrCellManifold images;
  images.Append(ManifoldOfFace(0));
  KyrGMLiveInputDataButtonManager manager(manager_.get(), button, images);

  EXPECT_EQ(manager.HasEditingData(), row.side != 0);
  EXPECT_EQ(static_cast<int>(manager.GetNewButtonSide()), row.side);
  KyrMathPoint centre(7, 7, 7);
  double radius = 3.0;
  if (row.refused) {
    EXPECT_THROW(manager.GetNewSphereData(centre, radius), KyrError);
    return;
  }
  manager.GetNewSphereData(centre, radius);
  EXPECT_NEAR(radius, row.radius, 1e-12);
  EXPECT_NEAR(centre.GetX(), row.side ? 0.0 : 7.0, 1e-12);
  EXPECT_NEAR(centre.GetZ(), row.centreZ, 1e-12);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Parameters, KyrGMLiveInputDataButtons,
    ::testing::Values(
        // Inner: the centre goes down the normal by sqrt(16 - 4).
        ButtonRow{"NegativeSphereRadiusIsInner", 35, -4.0, 7, 1, 4.0, 1.0 - std::sqrt(12.0)},
        ButtonRow{"PositiveSphereRadiusIsOuter", 35, 4.0, 7, 2, 4.0, 1.0 + std::sqrt(12.0)},
        ButtonRow{"CapHeightOfTheEdgeRadius", 36, 2.0, 7, 2, 2.0, 1.0},
        ButtonRow{"ParameterOfAnotherOperator", 35, -4.0, 8, 0, 3.0, 7.0},
        ButtonRow{"ParameterOfAnotherKey", 3, -4.0, 7, 0, 3.0, 7.0},
        // A sphere radius of the edge radius (2) sits on the edge circle's centre; a smaller one,
        // or a cap of no height, reaches no point of the edge circle.
        ButtonRow{"SphereRadiusOfTheEdgeRadius", 35, 2.0, 7, 2, 2.0, 1.0},
        ButtonRow{"SphereRadiusBelowTheEdgeRadius", 35, -1.5, 7, 1, 0.0, 0.0, true},
        ButtonRow{"CapOfNoHeight", 36, 0.0, 7, 2, 0.0, 0.0, true}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
