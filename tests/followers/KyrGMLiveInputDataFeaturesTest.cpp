// The input-data managers of the feature kinds on a box's live body, run with the carrier of a
// persistent operator whose input is the box: the transformation of a duplicated instance, the
// offset values the operator gives the faces, and the new values of fillets, chamfers, drafts,
// cylinders, spheres and buttons under a similitude.

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrButtonManifold.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDraftManifold.h"
#include "KyrError.h"
#include "KyrGMLiveInputDataButtonManager.h"
#include "KyrGMLiveInputDataCarrierTestFixture.h"
#include "KyrGMLiveInputDataChamferManager.h"
#include "KyrGMLiveInputDataCylinderManager.h"
#include "KyrGMLiveInputDataDraftManager.h"
#include "KyrGMLiveInputDataFilletManager.h"
#include "KyrGMLiveInputDataSphereManager.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalList.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrRawColl.h"
#include "KyrtfoAgentInputDataCarrier.h"
#include "live/KyrCylinderManifold.h"

namespace {

KyrMathTransformation Scale(double s) {
  return KyrMathTransformation(KyrMathVector(s, 0, 0), KyrMathVector(0, s, 0),
                               KyrMathVector(0, 0, s), KyrMathVector(0, 0, 0));
}

// The box's live body, with a persistent operator whose input persistent body is the box and
// the carrier of that operator.
class KyrGMLiveInputDataFeatures : public KyrGMLiveInputDataCarrierFixture {
 protected:
  void GiveOffsets(int face, std::vector<double> first, std::vector<double> second) {
    KyrRawColldouble a, b;
    for (double v : first) a.Append(v);
    for (double v : second) b.Append(v);
    KyrListPtrKyrPersistentFace faces;
    faces.Append(PersistentFace(face));
    carrier_->SetPersistentFaceToOffsetValue(faces, a, b);
  }
  KyrBoneFillet* Fillet() {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold cells, contexts[2];
    cells.Append(ManifoldOfFace(0));
    contexts[0].Append(ManifoldOfFace(1));
    contexts[1].Append(ManifoldOfFace(2));
    bone->Init(cells, contexts, 1.0);
    return bone;
  }
  KyrBoneChamfer* Chamfer(KyrLiveTypeChamfer type) {
    KyrBoneChamfer* chamfer = live_->CreateBoneChamfer();
    KyrListPtrKyrCellManifold cells, left, right;
    cells.Append(ManifoldOfFace(0));
    left.Append(ManifoldOfFace(1));
    right.Append(ManifoldOfFace(2));
    chamfer->Init(cells, left, right, type, 2.0, 3.0);
    return chamfer;
  }
  KyrDraftManifold* Draft() {
    KyrDraftManifold* draft = live_->CreateDraftManifold();
    KyrListPtrKyrCellManifold cells, none;
    cells.Append(ManifoldOfFace(0));
    const double z[3] = {0, 0, 1};
    draft->SetDraftData(cells, none, none, 0, 0, z, 0.1, 0);
    return draft;
  }
};

// The transformation of an instance n of a duplication: T to the power n, unless the carrier
// lists the instance with a transformation of its own; a feature without order is instance 0.
struct DuplicationRow {
  const char* label;
  bool duplication;
  int order;
  std::vector<short> listed;  // instances with their own transformation (translation by 10 * n)
  double expectedX;           // the translation along x of the answer
};

void PrintTo(const DuplicationRow& row, std::ostream* os) { *os << row.label; }

class KyrGMLiveInputDataDuplication : public KyrGMLiveInputDataFeatures,
                                      public ::testing::WithParamInterface<DuplicationRow> {};

TEST_P(KyrGMLiveInputDataDuplication, TransformationOfAnInstance) {
  const DuplicationRow& row = GetParam();
  carrier_->SetDuplicationMode(row.duplication);
  std::vector<std::unique_ptr<KyrMathTransformation>> own;
  if (!row.listed.empty()) {
    KyrListValShort numbers;
    KyrListPtrKyrMathTransformation transformations;
    for (short n : row.listed) {
      numbers.Append(n);
      own.push_back(std::make_unique<KyrMathTransformation>(
          KyrMathTransformation::Translation(KyrMathVector(10.0 * n, 0, 0))));
      transformations.Append(own.back().get());
    }
    carrier_->SetInstanceNumberList(numbers);
    carrier_->SetInstanceTransformationList(transformations);
  }
  KyrGMLiveInputDataSphereManager manager(infra_, carrier_.get(), input_, DatumOn({0}), noEdges_);
  const KyrMathTransformation step = KyrMathTransformation::Translation(KyrMathVector(1, 0, 0));
  std::unique_ptr<KyrMathTransformation> answer(manager.GetTransfoForDuplication(step, row.order));
  ASSERT_NE(answer, nullptr);
  EXPECT_DOUBLE_EQ(answer->GetTranslation().GetX(), row.expectedX);
  EXPECT_DOUBLE_EQ(answer->GetTranslation().GetY(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Instances, KyrGMLiveInputDataDuplication,
    ::testing::Values(DuplicationRow{"NoDuplicationCopiesTheStep", false, 3, {}, 1.0},
                      DuplicationRow{"OrderThreeIsTheStepCubed", true, 3, {}, 3.0},
                      DuplicationRow{"ListedInstanceHasItsOwn", true, 3, {2, 3}, 30.0},
                      DuplicationRow{"UnlistedInstanceIsThePower", true, 3, {2}, 3.0},
                      DuplicationRow{"NoOrderIsTheIdentity", true, -1, {}, 0.0},
                      DuplicationRow{"NoOrderTakesInstanceZero", true, -1, {0}, 0.0},
                      DuplicationRow{"NoOrderWithInstanceOneListed", true, -1, {1}, 0.0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(KyrGMLiveInputDataFeatures, Duplication_NullListedTransformationIsRefused) {
  carrier_->SetDuplicationMode(true);
  KyrListValShort numbers;
  numbers.Append(2);
  KyrListPtrKyrMathTransformation transformations;
  transformations.Append(nullptr);
  carrier_->SetInstanceNumberList(numbers);
  carrier_->SetInstanceTransformationList(transformations);
  KyrGMLiveInputDataSphereManager manager(infra_, carrier_.get(), input_, DatumOn({0}), noEdges_);
  EXPECT_THROW(manager.GetTransfoForDuplication(KyrMathTransformation(), 2), KyrError);
}

// The offset the operator gives a feature from the values of its faces: the faces of one cell
// manifold must agree, and so must the cell manifolds; in shell mode the feature's type
// (-1 without journal) chooses between the two values.
struct OffsetRow {
  const char* label;
  std::vector<std::vector<int>> manifolds;  // the faces of each cell manifold of the feature
  std::vector<std::vector<double>> first;   // per face of the box (0 to 3): the first values
  std::vector<std::vector<double>> second;
  bool shell;
  double expected;
  bool throws;
};

void PrintTo(const OffsetRow& row, std::ostream* os) { *os << row.label; }

class KyrGMLiveInputDataOffsets : public KyrGMLiveInputDataFeatures,
                                  public ::testing::WithParamInterface<OffsetRow> {};

TEST_P(KyrGMLiveInputDataOffsets, OffsetOfTheFeature) {
  const OffsetRow& row = GetParam();
  carrier_->SetShellMode(row.shell);
  for (size_t f = 0; f < row.first.size(); ++f)
    if (!row.first[f].empty() || !row.second[f].empty())
      GiveOffsets(static_cast<int>(f), row.first[f], row.second[f]);
  KyrListPtrKyrCellManifold manifolds;
  for (const std::vector<int>& faces : row.manifolds) {
    KyrListPtrKyrCell cells;
    for (int f : faces) cells.Append(Face(f));
    manifolds.Append(live_->CreateCellManifold(cells));
  }
  KyrGMLiveInputDataSphereManager manager(infra_, carrier_.get(), input_, DatumOn({5}), noEdges_);
  if (row.throws) {
    EXPECT_THROW(manager.GetOffsetValue(manifolds), KyrError);
    return;
  }
  EXPECT_DOUBLE_EQ(manager.GetOffsetValue(manifolds), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, KyrGMLiveInputDataOffsets,
    ::testing::Values(
        OffsetRow{"TwoFacesAgree", {{0, 1}}, {{2.0}, {2.0}}, {{}, {}}, false, 2.0, false},
        OffsetRow{
            "FacesDisagreeKeepThePrevious", {{0, 1}}, {{2.0}, {3.0}}, {{}, {}}, false, 0.0, false},
        OffsetRow{"ManifoldsDisagree", {{0}, {1}}, {{2.0}, {3.0}}, {{}, {}}, false, 0.0, false},
        OffsetRow{"ManifoldsAgree", {{0}, {1}}, {{2.0}, {2.0}}, {{}, {}}, false, 2.0, false},
        OffsetRow{"FaceWithoutValuesIsSkipped", {{0, 1}}, {{2.0}, {}}, {{}, {}}, false, 2.0, false},
        OffsetRow{"ShellSmallerOfTwo", {{0}}, {{2.0}}, {{5.0}}, true, 2.0, false},
        OffsetRow{"ShellOneZeroGivesZero", {{0}}, {{0.0}}, {{5.0}}, true, 0.0, false},
        OffsetRow{"ShellBothZeroIsRefused", {{0}}, {{0.0}}, {{0.0}}, true, 0.0, true},
        OffsetRow{"OutsideShellTheFirstValue", {{0}}, {{0.0}}, {{5.0}}, false, 0.0, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(KyrGMLiveInputDataFeatures, Offsets_NoCarrierOrNoManifoldGivesZero) {
  GiveOffsets(0, {2.0}, {});
  KyrGMLiveInputDataSphereManager without(infra_, nullptr, input_, DatumOn({0}), noEdges_);
  EXPECT_DOUBLE_EQ(without.GetOffsetValue(), 0.0);
  KyrGMLiveInputDataSphereManager with(infra_, carrier_.get(), input_, DatumOn({0}), noEdges_);
  EXPECT_DOUBLE_EQ(with.GetOffsetValue(KyrListPtrKyrCellManifold()), 0.0);
  EXPECT_DOUBLE_EQ(with.GetOffsetValue(), 2.0);
  EXPECT_EQ(with.GetInputBody(), box_.BodyItf());
  EXPECT_EQ(with.GetInputPersistentBody(), input_);
}

// A feature given by edges: its offset type in shell mode is the number that the shell journal
// gives a face bounded by its first edge (the last report wins), -1 without one; its creation
// order reads the creation numbers of those faces, none on the plain box.
struct EdgeTypeRow {
  const char* label;
  std::vector<int> numbers;  // the numbers of the reports about face 0, in order (0: no info)
  bool faceAmongTheLasts;
  double expected;  // face 0 offsets 2 and 5: the smaller for -1, the larger for 1
};

void PrintTo(const EdgeTypeRow& row, std::ostream* os) { *os << row.label; }

class KyrGMLiveInputDataEdgeType : public KyrGMLiveInputDataFeatures,
                                   public ::testing::WithParamInterface<EdgeTypeRow> {
 protected:
  // An edge of face 0 of the box.
  KyrListPtrKyrEdge EdgeOfTheBottom() {
    KyrListPtrKyrEdge borders, first;
    KyrGMTessformUtilities::GetBorders(Face(0), borders);
    EXPECT_GT(borders.Size(), 0);
    if (borders.Size() > 0) first.Append(borders[1]);
    return first;
  }
};

TEST_P(KyrGMLiveInputDataEdgeType, ShellOffsetChosenByTheJournalOfTheEdgesFaces) {
  const EdgeTypeRow& row = GetParam();
  carrier_->SetShellMode(true);
  GiveOffsets(0, {2.0}, {5.0});
  auto* shells = new KyrOrxJournalList;  // the carrier owns it
  for (int number : row.numbers) {
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(Face(0));
    lasts.Append(row.faceAmongTheLasts ? Face(0) : Face(3));
    KyrOrxJournalInfo* info = number ? new KyrOrxJournalInfo(number) : nullptr;
    shells->Report(23, firsts, lasts, info);
    if (info) info->Release();
  }
  carrier_->SetShellJournal(shells);
  KyrGMLiveInputDataSphereManager manager(infra_, carrier_.get(), input_, nullptr,
                                          EdgeOfTheBottom());
  KyrListPtrKyrCellManifold manifolds;
  manifolds.Append(ManifoldOfFace(0));
  EXPECT_DOUBLE_EQ(manager.GetOffsetValue(manifolds), row.expected);
  EXPECT_EQ(manager.GetCreationOrder(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Reports, KyrGMLiveInputDataEdgeType,
    ::testing::Values(EdgeTypeRow{"NoReportIsMinusOne", {}, true, 2.0},
                      EdgeTypeRow{"NumberOne", {1}, true, 5.0},
                      EdgeTypeRow{"ANegativeNumberIsSkipped", {1, -1}, true, 5.0},
                      EdgeTypeRow{"TheLastOfTwoNumbers", {7, 1}, true, 5.0},
                      EdgeTypeRow{"ReportWithoutInfoIsSkipped", {1, 0}, true, 5.0},
                      EdgeTypeRow{"FaceNotAmongTheLasts", {1}, false, 2.0}),
    [](const auto& info) { return std::string(info.param.label); });

// A null first edge, or an output persistent body without body, is invalid data.
TEST_F(KyrGMLiveInputDataFeatures, EdgeFeature_NullFirstEdgeRefused) {
  KyrListPtrKyrEdge edges;
  edges.Append(nullptr);
  KyrGMLiveInputDataSphereManager manager(infra_, carrier_.get(), input_, nullptr, edges);
  EXPECT_EQ(RunStopOf([&] { manager.GetCreationOrder(); }), "TopOpInAllTopo_ERR_7505");
}

// Under a similitude of ratio 2 the lengths of the features double; the chamfer's angles do not.
TEST_F(KyrGMLiveInputDataFeatures, Similitude_ScalesTheFeatureLengths) {
  carrier_->SetGlobalTransformation(Scale(2.0));
  KyrGMLiveInputDataFilletManager fillet(infra_, carrier_.get(), input_, Fillet(), noEdges_);
  EXPECT_EQ(fillet.GetAsInputDataFilletManager(), &fillet);
  EXPECT_DOUBLE_EQ(fillet.GetNewRadius(1.5), 3.0);

  struct ChamferRow {
    KyrLiveTypeChamfer type;
    double left, right;
  };
  for (const ChamferRow& row :
       {ChamferRow{KyrLiveTypeChamferd1d2, 4.0, 6.0}, ChamferRow{KyrLiveTypeChamferd1a1, 4.0, 3.0},
        ChamferRow{KyrLiveTypeChamfera1a2, 2.0, 3.0}}) {
    SCOPED_TRACE(row.type);
    KyrGMLiveInputDataChamferManager chamfer(infra_, carrier_.get(), input_, Chamfer(row.type),
                                             noEdges_);
    double left = 0, right = 0;
    chamfer.GetNewLeftAndRightValues(2.0, 3.0, left, right);
    EXPECT_DOUBLE_EQ(left, row.left);
    EXPECT_DOUBLE_EQ(right, row.right);
  }

  KyrGMLiveInputDataSphereManager sphere(infra_, carrier_.get(), input_, DatumOn({3}), noEdges_);
  double radius = 0;
  sphere.GetNewRadius(1.5, radius);
  EXPECT_DOUBLE_EQ(radius, 3.0);

  KyrCylinderManifold* cylinder = live_->CreateCylinderManifold();
  KyrListPtrKyrCellManifold cells;
  cells.Append(ManifoldOfFace(4));
  cylinder->Init(cells, KyrMathLine(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1)), 1.0);
  KyrGMLiveInputDataCylinderManager cylinders(infra_, carrier_.get(), input_, cylinder, noEdges_);
  EXPECT_EQ(cylinders.GetNewRadius(1.5, radius), 0);
  EXPECT_DOUBLE_EQ(radius, 3.0);
  KyrMathLine axis;
  cylinders.GetNewAxis(KyrMathLine(KyrMathPoint(1, 0, 0), KyrMathDirection(0, 0, 1)), axis);
  EXPECT_DOUBLE_EQ(axis.GetOrigin().GetX(), 2.0);
  EXPECT_DOUBLE_EQ(axis.GetDirection().GetZ(), 1.0);
}

// A similitude that reverses orientation (a mirror, a point reflection) keeps angles like any
// other: every length of a feature is scaled by the absolute value of its ratio, so a radius
// stays positive, for the fillet, the cylinder and the sphere alike.
struct MirrorRow {
  const char* label;
  double x, y, z;  // the diagonal of the linear part
  double ratio;    // the absolute value of its ratio
};

void PrintTo(const MirrorRow& row, std::ostream* os) { *os << row.label; }

class KyrGMLiveInputDataMirrors : public KyrGMLiveInputDataFeatures,
                                  public ::testing::WithParamInterface<MirrorRow> {};

TEST_P(KyrGMLiveInputDataMirrors, RadiusScaledByTheAbsoluteRatio) {
  const MirrorRow& row = GetParam();
  carrier_->SetGlobalTransformation(
      KyrMathTransformation(KyrMathVector(row.x, 0, 0), KyrMathVector(0, row.y, 0),
                            KyrMathVector(0, 0, row.z), KyrMathVector(0, 0, 0)));
  KyrGMLiveInputDataFilletManager fillet(infra_, carrier_.get(), input_, Fillet(), noEdges_);
  EXPECT_DOUBLE_EQ(fillet.GetNewRadius(1.5), 1.5 * row.ratio);

  KyrGMLiveInputDataSphereManager sphere(infra_, carrier_.get(), input_, DatumOn({3}), noEdges_);
  double radius = 0;
  sphere.GetNewRadius(1.5, radius);
  EXPECT_DOUBLE_EQ(radius, 1.5 * row.ratio);

  KyrCylinderManifold* cylinder = live_->CreateCylinderManifold();
  KyrListPtrKyrCellManifold cells;
  cells.Append(ManifoldOfFace(4));
  cylinder->Init(cells, KyrMathLine(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1)), 1.0);
  KyrGMLiveInputDataCylinderManager cylinders(infra_, carrier_.get(), input_, cylinder, noEdges_);
  radius = 0;
  EXPECT_EQ(cylinders.GetNewRadius(1.5, radius), 0);
  EXPECT_DOUBLE_EQ(radius, 1.5 * row.ratio);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Similitudes, KyrGMLiveInputDataMirrors,
                         ::testing::Values(MirrorRow{"ScaleByTwo", 2, 2, 2, 2.0},
                                           MirrorRow{"PlaneMirror", 1, 1, -1, 1.0},
                                           MirrorRow{"PlaneMirrorScaledByThree", -3, 3, 3, 3.0},
                                           MirrorRow{"PointReflectionByTwo", -2, -2, -2, 2.0}),
                         [](const auto& info) { return std::string(info.param.label); });

// Without carrier, input body or transformation every feature keeps its values; a cylinder
// without any edit reports failure.
TEST_F(KyrGMLiveInputDataFeatures, NoEdit_KeepsTheValues) {
  KyrGMLiveInputDataFilletManager fillet(infra_, nullptr, input_, Fillet(), noEdges_);
  EXPECT_DOUBLE_EQ(fillet.GetNewRadius(1.5), 1.5);
  KyrGMLiveInputDataFilletManager filletWithCarrier(infra_, carrier_.get(), input_, Fillet(),
                                                    noEdges_);
  EXPECT_DOUBLE_EQ(filletWithCarrier.GetNewRadius(1.5), 1.5);
  KyrGMLiveInputDataChamferManager chamfer(infra_, carrier_.get(), input_,
                                           Chamfer(KyrLiveTypeChamferd1d2), noEdges_);
  double left = 0, right = 0;
  chamfer.GetNewLeftAndRightValues(2.0, 3.0, left, right);
  EXPECT_EQ(std::vector<double>({left, right}), std::vector<double>({2.0, 3.0}));
  KyrGMLiveInputDataCylinderManager cylinder(infra_, carrier_.get(), input_, DatumOn({4}),
                                             noEdges_);
  double radius = 0;
  EXPECT_EQ(cylinder.GetNewRadius(1.5, radius), 0x80004005L);
  EXPECT_DOUBLE_EQ(radius, 1.5);
  EXPECT_TRUE(cylinder.HasEditingData() == false || cylinder.HaveTheKyrSurfacesChanged());
}

// The feature questions refuse a declarative manifold of another kind.
TEST_F(KyrGMLiveInputDataFeatures, WrongKind_IsRefused) {
  KyrDeclarativeManifold* datum = DatumOn({0});
  KyrGMLiveInputDataFilletManager fillet(infra_, carrier_.get(), input_,
                                         static_cast<KyrBoneFillet*>(nullptr), noEdges_);
  EXPECT_THROW(fillet.GetNewRadius(1.0), KyrError);
  KyrGMLiveInputDataChamferManager chamfer(infra_, carrier_.get(), input_, datum, noEdges_);
  double l = 0, r = 0;
  EXPECT_THROW(chamfer.GetNewLeftAndRightValues(1, 1, l, r), KyrError);
  KyrGMLiveInputDataDraftManager draft(infra_, carrier_.get(), input_, datum, noEdges_);
  double d[3];
  double a = 0;
  const double z[3] = {0, 0, 1};
  EXPECT_THROW(draft.GetNewValues(z, 0.1, d, a), KyrError);
  KyrGMLiveInputDataButtonManager button(infra_, carrier_.get(), input_, datum, noEdges_);
  EXPECT_THROW(button.GetNewButtonSide(), KyrError);
}

// The pulling direction follows a rotation and stays unit length under a similitude; a shear is
// refused with its trace line, the direction moved all the same.
TEST_F(KyrGMLiveInputDataFeatures, Draft_DirectionFollowsTheTransformation) {
  struct Row {
    const char* label;
    KyrMathTransformation transformation;
    bool supported;
    double x, y, z;
  };
  const double inv = 1.0 / std::sqrt(2.0);
  const std::vector<Row> rows = {
      {"Rotation",
       KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0),
                                       1.5707963267948966),
       true, 0, -1, 0},
      {"Scale", Scale(3.0), true, 0, 0, 1},
      {"Shear",
       KyrMathTransformation(KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(1, 0, 1),
                             KyrMathVector(0, 0, 0)),
       false, inv, 0, inv},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    carrier_->SetGlobalTransformation(row.transformation);
    KyrGMLiveInputDataDraftManager draft(infra_, carrier_.get(), input_, Draft(), noEdges_);
    const double z[3] = {0, 0, 1};
    double d[3] = {0, 0, 0};
    double angle = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(draft.GetNewValues(z, 0.1, d, angle), row.supported);
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_EQ(trace.find("DRAFTMANIFOLD TRANSO ERROR") != std::string::npos, !row.supported);
    EXPECT_NEAR(d[0], row.x, 1e-12);
    EXPECT_NEAR(d[1], row.y, 1e-12);
    EXPECT_NEAR(d[2], row.z, 1e-12);
    EXPECT_DOUBLE_EQ(angle, 0.1);
  }
}

// A button without parameters is not edited: its side is unknown and nothing is written.
TEST_F(KyrGMLiveInputDataFeatures, Button_WithoutParametersIsNotEdited) {
  KyrButtonManifold* button = live_->CreateButtonManifold();
  KyrListPtrKyrCellManifold cells, contexts;
  cells.Append(ManifoldOfFace(0));
  contexts.Append(ManifoldOfFace(1));
  button->Init(cells, contexts, KyrMathPoint(0, 0, 1), 2.0, 0, 2, KyrMathPoint(0, 0, 0), 1.0,
               KyrMathPlane());
  KyrGMLiveInputDataButtonManager manager(infra_, carrier_.get(), input_, button, noEdges_);
  EXPECT_EQ(manager.GetAsInputDataButtonManager(), &manager);
  EXPECT_FALSE(manager.HasEditingData());
  EXPECT_EQ(manager.GetNewButtonSide(), static_cast<KyrGMTessformButtonSide>(0));
  KyrMathPoint centre(7, 7, 7);
  double radius = 9.0;
  manager.GetNewSphereData(centre, radius);
  KyrMathPlane plane;
  manager.GetNewEdgeData(centre, radius, plane);
  EXPECT_DOUBLE_EQ(centre.GetX(), 7.0);
  EXPECT_DOUBLE_EQ(radius, 9.0);
}

// A fillet manager run by a cell-manifolds manager reads the manager's copy of the live
// operator's inputs and the manager's input body: the similitude of the operation scales the
// radius.
TEST_F(KyrGMLiveInputDataFeatures, CellManifoldsManager_GivesItsCarrierAndInputBody) {
  KyrListPtrKyrBody inputs;
  inputs.Append(box_.BodyItf());
  KyrOrxJournalList journal(configuration_);
  KyrCellManifoldsManager manager(&geoFactory_, configuration_, inputs, box_.BodyItf(), &journal);
  EXPECT_EQ(manager.GetAgentInputDataCarrier(), nullptr);
  carrier_->SetGlobalTransformation(Scale(2.0));
  manager.SetAgentInputDataCarrier(carrier_.get());
  ASSERT_NE(manager.GetAgentInputDataCarrier(), nullptr);
  EXPECT_NE(manager.GetAgentInputDataCarrier(), carrier_.get()) << "the manager's copy";
  KyrListPtrKyrCellManifold images;
  images.Append(ManifoldOfFace(5));
  KyrGMLiveInputDataFilletManager fillet(&manager, Fillet(), images);
  EXPECT_EQ(fillet.GetAgentInputDataCarrier(), manager.GetAgentInputDataCarrier());
  EXPECT_EQ(fillet.GetInputBody(), box_.BodyItf());
  EXPECT_DOUBLE_EQ(fillet.GetNewRadius(1.5), 3.0);
}

}  // namespace
