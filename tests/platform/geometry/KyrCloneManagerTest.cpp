// The clone manager: inputs, images computed once and shared, images given in advance, the
// failures it reports, its context answers, and the copy entries of the modeler-object base.

#include <gtest/gtest.h>

#include <string>

#include "KyrCartesianPoint.h"
#include "KyrCloneManager.h"
#include "KyrEdgeCurve.h"
#include "platform/geometry/curves/KyrEdgeCurveFixture.h"
#include "KyrExtCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrGeoTestSupport.h"
#include "KyrIOrxObject.h"
#include "KyrLine.h"
#include "KyrListPtrOf.h"
#include "KyrOrxAttribute.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestModel.h"
#include "KyrTransfoManager.h"

namespace {
// The cube edge of the fixture with a point at each end, copied into a second factory.
class KyrCloneManagerTest : public KyrCubeEdgeFixture {
 protected:
  // The base set-up comes first because it makes the factory, the line, the p-lines and the edge
  // curve that the two points are built on.
  void SetUp() override {
    KyrCubeEdgeFixture::SetUp();
    start_ = factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(0.0), edgeCurve_);
    // Parameter 0 on the front p-line is the far end of the edge. That curve runs against the
    // line, with the map (-1, 1) checked below, so 0 there is -1 * 0 + 1 = 1 along the edge, the
    // point (1, 0, 0).
    end_ = factory_.CreatePointOnEdgeCurve(onFront_, KyrCrvParam(0.0), edgeCurve_);
    ASSERT_NE(start_, nullptr);
    ASSERT_NE(end_, nullptr);
  }
  // Apart from the source factory on purpose: nothing is put in it by hand, so its size counts the
  // copies made.
  KyrGeoFactory target_;
  KyrPointOnEdgeCurve* start_ = nullptr;
  KyrPointOnEdgeCurve* end_ = nullptr;
};

// A modeler object of a class that has no copy of its own: it keeps the base's entries.
class KyrPlainObject : public KyrOrxObject {
 public:
  // The tests below create these objects with new and leave them to the container they are given.
  explicit KyrPlainObject(KyrOrxContainer* container) : KyrOrxObject(container) {}
  int IsATypeOf(unsigned int) const override { return 0; }
  unsigned int GetVolatileType() const override { return 0; }
  // CreateOfSameType depends on this override to get an object of the derived class, in the
  // container asked for.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override {
    return new KyrPlainObject(container);
  }
  bool _IsStreamable(int, unsigned char&) const override { return 0; }
  void Stream(KyrOrxStream&) const override {}
  void UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) override {}
  int GetType() const override { return 0; }
  int GetStaticMemoryBytes() const override { return sizeof(*this); }
  // Leaves two traces for the reframing test: the scale it was called with, and a new attribute
  // whose first reference passes to the caller.
  KyrOrxAttribute* ReframeDesignLimits(double scale, KyrCloneManager*) override {
    lastScale = scale;
    return new KyrOrxAttribute("Reframed");
  }
  double lastScale = 0.0;
};

// A point whose copy asks for its own image.
class KyrSelfPoint : public KyrCartesianPoint {
 public:
  using KyrCartesianPoint::KyrCartesianPoint;
  // The manager is already making this object's image when it calls here, so the request comes
  // back null. That null is passed on as the result of the copy, which makes the outer request
  // fail too.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override {
    KyrOrxObject* image = manager.ComputeImage(this);
    return image ? image->GetInterface() : nullptr;
  }
};
}  // namespace

TEST_F(KyrCloneManagerTest, EdgeCurveAndItsPoints_AreCopiedOnceAndShared) {
  NullReportCounter reports;
  KyrCloneManager manager(&target_, KyrCloneManager::kCloneType, nullptr);
  manager.Add(start_);
  manager.Add(end_);
  // Adding only registers an input; no image exists until Run or ComputeImage makes one.
  EXPECT_EQ(manager.ReadImage(start_), nullptr);
  manager.Run();
  EXPECT_EQ(reports.Count(), 0);
  // The cast gives null both for a missing image and for one of another class, so the assertions
  // below cover the two cases.
  auto* startImage = dynamic_cast<KyrPointOnEdgeCurve*>(manager.ReadImage(start_));
  auto* endImage = dynamic_cast<KyrPointOnEdgeCurve*>(manager.ReadImage(end_));
  ASSERT_NE(startImage, nullptr);
  ASSERT_NE(endImage, nullptr);
  KyrEdgeCurve* edgeCurve = startImage->GetEdgeCurve();
  EXPECT_EQ(edgeCurve, endImage->GetEdgeCurve());
  // The edge curve was not added as an input. It is copied because the points refer to it, and the
  // second point finds the image made for the first.
  EXPECT_EQ(edgeCurve, manager.ReadImage(edgeCurve_));
  // line, two planes, two p-lines, the edge curve and the two points: each copied once.
  EXPECT_EQ(target_.Size(), 8);
  EXPECT_EQ(edgeCurve->GetReferenceCurve(), manager.ReadImage(line_));
  // Curves keep their positions in the copy: 2 is still the p-line on the bottom plane and 3 the
  // one on the front plane, each with its own map.
  EXPECT_EQ(edgeCurve->GetCurve(3), manager.ReadImage(onFront_));
  EXPECT_EQ(edgeCurve->GetMap(3), KyrMapX(-1.0, 1.0));
  // The copied p-line must lie on the copied plane. A reference to the source plane would tie the
  // two factories together.
  EXPECT_EQ(static_cast<KyrPLine*>(edgeCurve->GetCurve(2))->GetSurface(),
            manager.ReadImage(bottom_));
  ExpectNear(startImage->GetMathPoint(), KyrMathPoint(0, 0, 0));
  ExpectNear(endImage->GetMathPoint(), KyrMathPoint(1, 0, 0));
  // Asking again answers the known images and copies nothing more.
  EXPECT_EQ(manager.ComputeImage(end_), endImage);
  // A second run over the same inputs finds their images in place, so the size stays at 8.
  manager.Run();
  EXPECT_EQ(target_.Size(), 8);
}

TEST_F(KyrCloneManagerTest, InterfaceEntries_AnswerTheInterfacesOfTheImages) {
  KyrCloneManager manager(&target_, KyrCloneManager::kCloneType, nullptr);
  KyrIOrxObject* itf = start_->GetInterface();
  ASSERT_NE(itf, nullptr);
  manager.Add(itf);
  manager.Run();
  // An interface given to ReadImage is answered by an interface, so the comparison with the image
  // of start_ goes through the bound implementation.
  KyrIOrxObject* image = manager.ReadImage(static_cast<const KyrIOrxObject*>(itf));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetBoundImplementation(), manager.ReadImage(start_));
  EXPECT_EQ(manager.Compute(itf), image);
  EXPECT_EQ(manager.GetNbInputs(), 1);
  // Inputs are numbered from 1, and one added by its interface is listed as the implementation
  // object.
  EXPECT_EQ(manager.GetInput(1), start_);
}

TEST_F(KyrCloneManagerTest, GivenImage_IsUsedInsteadOfACopy) {
  NullReportCounter reports;
  KyrCloneManager manager(&target_, KyrCloneManager::kCloneType, nullptr);
  // The edge curve and its curves are shared, not copied: the points are copied onto them.
  for (KyrCurve* curve : {static_cast<KyrCurve*>(edgeCurve_), static_cast<KyrCurve*>(line_),
                          static_cast<KyrCurve*>(onBottom_), static_cast<KyrCurve*>(onFront_)})
    manager.Add(curve, curve);
  manager.Add(start_);
  manager.Add(end_);
  manager.Run();
  EXPECT_EQ(reports.Count(), 0);
  auto* image = dynamic_cast<KyrPointOnEdgeCurve*>(manager.ReadImage(end_));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetEdgeCurve(), edgeCurve_);
  // The end point was defined on the front p-line. As that curve is its own image, the copy lies
  // on the source curve itself.
  EXPECT_TRUE(image->IsOnCurve(onFront_));
  // Just the two points. The planes are not copied either: they would be reached through the
  // p-lines, whose images are given.
  EXPECT_EQ(target_.Size(), 2);
  // A given image counts as an input as well: four curves and two points make 6.
  EXPECT_EQ(manager.GetNbInputs(), 6);
}

TEST_F(KyrCloneManagerTest, GivenImagesThatDoNotHangTogether_AreRefused) {
  NullReportCounter reports;
  KyrCloneManager manager(&target_, KyrCloneManager::kCloneType, nullptr);
  // The edge curve is shared but its line would be copied: the copy of the point on the line
  // would not lie on a curve of the shared edge curve.
  manager.Add(edgeCurve_, edgeCurve_);
  // The point was not added: ComputeImage also takes an object that is no input, and answers null
  // when its copy cannot be built.
  EXPECT_EQ(manager.ComputeImage(start_), nullptr);
  EXPECT_GT(reports.Count(), 0);
}

TEST_F(KyrCloneManagerTest, Failures_AreNullReports) {
  NullReportCounter reports;
  KyrCloneManager manager(&target_, KyrCloneManager::kCloneType, nullptr);
  // The cast picks the overload for objects, since a bare nullptr would fit the one for interfaces
  // equally well.
  EXPECT_EQ(manager.ComputeImage(static_cast<KyrOrxObject*>(nullptr)), nullptr);
  EXPECT_EQ(reports.Count(), 1);
  // A refused null adds one report but no input, so the count of inputs stays 0 and index 1 is out
  // of range just below.
  manager.Add(static_cast<KyrOrxObject*>(nullptr));
  EXPECT_EQ(reports.Count(), 2);
  EXPECT_EQ(manager.GetNbInputs(), 0);
  EXPECT_EQ(manager.GetInput(1), nullptr);
  EXPECT_EQ(reports.Count(), 3);

  // No target factory: the copy fails.
  KyrCloneManager noTarget(nullptr, KyrCloneManager::kCloneType, nullptr);
  EXPECT_EQ(noTarget.ComputeImage(line_), nullptr);
  // A failed copy leaves no image behind, so a later lookup does not find a half-made one.
  EXPECT_EQ(noTarget.ReadImage(line_), nullptr);
  // More than 3 is all that is asked, because the number of reports a failed copy gives is not
  // part of what is tested.
  EXPECT_GT(reports.Count(), 3);

  // A copy that asks for its own image is a cycle.
  KyrSelfPoint* self = new KyrSelfPoint(&factory_, KyrMathPoint(1, 1, 1));
  // The count is taken afresh because the failure above added a number of reports that is not
  // fixed.
  const long before = reports.Count();
  EXPECT_EQ(manager.ComputeImage(self), nullptr);
  EXPECT_GT(reports.Count(), before);
  EXPECT_EQ(manager.ReadImage(self), nullptr);
}

TEST_F(KyrCloneManagerTest, Context_IsAnsweredAsGiven) {
  // Created with one reference, which belongs to the test. The manager takes a second for its
  // lifetime, so the count goes 1, 2 and back to 1 when the inner block ends.
  auto* configuration = new KyrSoftwareConfiguration(1000);
  // Declared outside the block so that it outlives the manager, which is given its address.
  KyrExtCloneManager extension;
  {
    KyrCloneManager manager(&target_, 7, configuration);
    EXPECT_EQ(configuration->GetRefCount(), 2u);
    EXPECT_EQ(manager.GetTargetFactory(), &target_);
    EXPECT_EQ(manager.GetCloneType(), 7);
    EXPECT_EQ(manager.GetSoftwareConfiguration(), configuration);
    EXPECT_EQ(manager.GetExtCloneManager(), nullptr);
    manager.SetExtCloneManager(&extension);
    EXPECT_EQ(manager.GetExtCloneManager(), &extension);
    // Geometric inputs only: not bodies.
    EXPECT_FALSE(manager.OnlyBodiesInInput());
    // Until here the manager had no input at all, which also answers false; the line is its first.
    manager.Add(line_);
    EXPECT_FALSE(manager.OnlyBodiesInInput());
    EXPECT_FALSE(manager.FactoryScaleIsChanging());
  }
  EXPECT_EQ(configuration->GetRefCount(), 1u);
  configuration->Release();
}

TEST(KyrCloneManagerInputTest, OnlyBodiesInInput_NeedsBodiesAndNothingElse) {
  KyrTestModel::Creation bodyCreation = nullptr, faceCreation = nullptr;
  // The creation functions are looked up by class name. A name absent from the table leaves its
  // pointer null, and the assertions stop the test before Make is called with it.
  for (const KyrTestModel::ModelClass& c : KyrTestModel::ModelClasses()) {
    if (std::string(c.name) == "KyrVqBody") bodyCreation = c.creation;
    if (std::string(c.name) == "KyrVqFace") faceCreation = c.creation;
  }
  ASSERT_NE(bodyCreation, nullptr);
  ASSERT_NE(faceCreation, nullptr);
  KyrGeoFactory source, target;
  KyrVqTopology* body1 = KyrTestModel::Make(source, bodyCreation);
  KyrVqTopology* body2 = KyrTestModel::Make(source, bodyCreation);
  KyrVqTopology* face = KyrTestModel::Make(source, faceCreation);
  ASSERT_TRUE(body1 && body2 && face);
  KyrCloneManager manager(&target, KyrCloneManager::kCloneType, nullptr);
  // No input is not the same as only bodies: the empty manager answers false.
  EXPECT_FALSE(manager.OnlyBodiesInInput());
  manager.Add(body1);
  manager.Add(body2);
  EXPECT_TRUE(manager.OnlyBodiesInInput());
  // One face after two bodies is enough to turn the answer back to false.
  manager.Add(face);
  EXPECT_FALSE(manager.OnlyBodiesInInput());
}

TEST(KyrCloneManagerScaleTest, TargetOfAnotherScale_ChangesTheScale) {
  KyrTolerance coarse;
  // Ten times the 0.001 that the SameScale row below treats as unchanged, hence the source scale
  // of 10 expected here; the target keeps the default tolerance.
  coarse.SetResolution(0.01);
  KyrGeoFactory source(coarse), target;
  KyrCartesianPoint* point = source.CreateCartesianPoint(KyrMathPoint());
  KyrCloneManager manager(&target, KyrCloneManager::kCloneType, nullptr);
  // The manager was told its target alone, so it is this input that ties it to the source factory
  // and its scale.
  manager.Add(point);
  EXPECT_DOUBLE_EQ(manager.GetSourceScale(), 10.0);
  EXPECT_TRUE(manager.FactoryScaleIsChanging());
}

TEST(KyrOrxObjectCloneTest, Base_CannotCopyOrMoveButMakesEmptyObjectsOfItsClass) {
  KyrGeoFactory source, target;
  NullReportCounter reports;
  auto* object = new KyrPlainObject(&source);
  KyrCloneManager manager(&target, KyrCloneManager::kCloneType, nullptr);
  EXPECT_EQ(object->Clone(manager), nullptr);
  EXPECT_EQ(reports.Count(), 1);
  KyrTransfoManager transfo(KyrMathTransformation(), &target, KyrTransfoManager::kMoveType,
                            nullptr);
  object->Move3D(transfo);
  EXPECT_EQ(reports.Count(), 2);
  // This one call adds two reports, from 2 to 4, where Clone and Move3D added one each.
  EXPECT_EQ(object->CloneAndMove3D(transfo), nullptr);
  EXPECT_EQ(reports.Count(), 4);

  // Works although Clone fails for this class: the new object is empty and comes from NewSameType,
  // with nothing copied from the source.
  KyrOrxObject* made = object->CreateOfSameType(&target);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<KyrPlainObject*>(made), nullptr);
  EXPECT_EQ(made->GetContainer(), &target);
  const long before = reports.Count();
  // Without a container the request is refused with a single report, before any object is handed
  // out.
  EXPECT_EQ(object->CreateOfSameType(nullptr), nullptr);
  EXPECT_EQ(reports.Count(), before + 1);
}

TEST(KyrOrxObjectCloneTest, CloneAndMove3D_CopiesThroughCloneAndMarksTheCopyModified) {
  KyrGeoFactory source, target;
  KyrPlane* plane = source.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  KyrPLine* pline = source.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0));
  // The copy type with a shift of 1 along z: the source plane stays where it is and its image lies
  // at z = 1.
  KyrTransfoManager manager(KyrMathTransformation::Translation({0, 0, 1}), &target,
                            KyrTransfoManager::kCopyType, nullptr);
  // The p-line has no transformed copy of its own: the base copies it onto the moved plane.
  KyrIOrxObject* copy = pline->CloneAndMove3D(manager);
  ASSERT_NE(copy, nullptr);
  auto* image = dynamic_cast<KyrPLine*>(copy->GetBoundImplementation());
  ASSERT_NE(image, nullptr);
  // The mark is checked on the implementation, which is why the returned interface was resolved
  // first.
  EXPECT_TRUE(image->HasStateBits(KyrOrxObject::kModified));
  // Parameter 1 is the surface point (1, 0), at (1, 0, 0) on the source plane. The p-line keeps
  // these surface parameters, and the moved plane beneath it brings the point to (1, 0, 1).
  ExpectNear(image->EvalPoint(KyrCrvParam(1.0)), KyrMathPoint(1, 0, 1));
}

namespace {
// A row pairs the resolution of the target with the scale handed to the call. The second row keeps
// the target at 0.001, so its scale of 10 alone must start the reframing; in the third the
// target's resolution differs as well.
struct ReframeRow {
  const char* name;
  double targetResolution;
  double givenScale;
  bool reframed;
};

// Must stay in the namespace of the row type, where GoogleTest finds it by argument-dependent
// lookup; failures then print the name instead of raw bytes.
void PrintTo(const ReframeRow& row, std::ostream* os) { *os << row.name; }

class KyrOrxObjectReframeTest : public ::testing::TestWithParam<ReframeRow> {};
}  // namespace

// The row names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Scales, KyrOrxObjectReframeTest,
                         ::testing::Values(ReframeRow{"SameScale", 0.001, 1.0, false},
                                           ReframeRow{"SourceScaleDiffers", 0.001, 10.0, true},
                                           ReframeRow{"ManagerChangesScale", 0.0001, 0.1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrOrxObjectReframeTest, ReframeDesignRange_RunsOnlyWhenTheScaleChanges) {
  const ReframeRow& row = GetParam();
  KyrGeoFactory source;
  KyrTolerance tolerance;
  tolerance.SetResolution(row.targetResolution);
  KyrGeoFactory target(tolerance);
  KyrCartesianPoint* input = source.CreateCartesianPoint(KyrMathPoint());
  KyrCloneManager manager(&target, KyrCloneManager::kCloneType, nullptr);
  // The input has no link with the object being reframed; it is there to give the manager a source
  // scale.
  manager.Add(input);
  auto* copy = new KyrPlainObject(&target);
  copy->ReframeDesignRange(row.givenScale, manager);
  // An attribute on the object is the sign that ReframeDesignLimits ran, since the object was
  // created without one.
  EXPECT_EQ(copy->HasAttributes(), row.reframed);
  if (row.reframed) {
    EXPECT_DOUBLE_EQ(copy->lastScale, row.givenScale);
    EXPECT_EQ(copy->GetFirstAttribute()->GetName(), "Reframed");
    // One reference, held by the object: it took over the one the attribute was created with and
    // added none.
    EXPECT_EQ(copy->GetFirstAttribute()->GetRefCount(), 1u);
  }
}

TEST(KyrExtCloneManagerTest, Reports_KeepTheirAttributesInOrder) {
  KyrGeoFactory factory;
  KyrCartesianPoint* a = factory.CreateCartesianPoint(KyrMathPoint());
  KyrCartesianPoint* b = factory.CreateCartesianPoint(KyrMathPoint());
  auto* attribute = new KyrOrxAttribute("Colour");
  KyrListPtrKyrOrxAttribute attributes;
  attributes.Append(attribute);
  NullReportCounter reports;
  {
    KyrExtCloneManager extension;
    extension.TodoReportClonableAttribute(a->GetInterface(), b->GetInterface(), attributes);
    extension.TodoReportClonableAttribute(b->GetInterface(), nullptr, attributes);
    // An empty list of attributes is skipped without a null report, whereas the null object on the
    // next line is refused with one. Of the four calls, two reports are kept.
    extension.TodoReportClonableAttribute(a->GetInterface(), nullptr, KyrListPtrKyrOrxAttribute());
    extension.TodoReportClonableAttribute(nullptr, nullptr, attributes);
    EXPECT_EQ(reports.Count(), 1);
    ASSERT_EQ(extension.GetNbReports(), 2);
    EXPECT_EQ(extension.GetReport(1).object, a->GetInterface());
    EXPECT_EQ(extension.GetReport(1).copy, b->GetInterface());
    EXPECT_EQ(extension.GetReport(2).copy, nullptr);
    EXPECT_EQ(extension.GetReport(2).attributes.front(), attribute);
    // The test's own reference plus one for each of the two reports kept. The local list takes
    // none, as the count of 1 after the block shows while that list still exists.
    EXPECT_EQ(attribute->GetRefCount(), 3u);
  }
  EXPECT_EQ(attribute->GetRefCount(), 1u);
  attribute->Release();
}

// The reverse associations bring each reported copy back as its source: a manager filled with
// them and asked for the copies answers the sources without making anything, and a move in
// place (no copy) gives it nothing to learn.
TEST(KyrExtCloneManagerTest, ReverseAssociations_BringTheCopiesBackAsTheirSources) {
  KyrGeoFactory source, target;
  KyrCartesianPoint* a = source.CreateCartesianPoint(KyrMathPoint(1, 0, 0));
  KyrCartesianPoint* b = source.CreateCartesianPoint(KyrMathPoint(2, 0, 0));
  KyrCartesianPoint* c = source.CreateCartesianPoint(KyrMathPoint(3, 0, 0));
  // The way out: real copies of two points are made in the target, to be led back to their sources
  // below. The third point is left out and has no copy.
  KyrCloneManager manager(&target, KyrCloneManager::kCloneType, nullptr);
  manager.Add(a);
  manager.Add(b);
  manager.Run();
  KyrOrxObject* copyA = manager.ReadImage(a);
  KyrOrxObject* copyB = manager.ReadImage(b);
  ASSERT_NE(copyA, nullptr);
  ASSERT_NE(copyB, nullptr);
  auto* attribute = new KyrOrxAttribute("Colour");
  KyrListPtrKyrOrxAttribute attributes;
  attributes.Append(attribute);
  NullReportCounter reports;
  {
    KyrExtCloneManager extension;
    extension.TodoReportClonableAttribute(a->GetInterface(), copyA->GetInterface(), attributes);
    extension.TodoReportClonableAttribute(b->GetInterface(), copyB->GetInterface(), attributes);
    extension.TodoReportClonableAttribute(c->GetInterface(), nullptr, attributes);
    // Its target is the source factory, so a copy made by mistake on the way back would show as
    // growth of that factory.
    KyrCloneManager back(&source, KyrCloneManager::kCloneType, nullptr);
    extension.FillCloneWithReverseAssoc(back);
    // Two of the three reports give an input, the copy with its source as given image; the one
    // without a copy gives none.
    EXPECT_EQ(back.GetNbInputs(), 2);
    const int sizeBefore = source.Size();
    back.Run();
    EXPECT_EQ(back.ReadImage(copyA), a);
    EXPECT_EQ(back.ReadImage(copyB), b);
    // The third point was known to the extension only as a source, so the reverse manager has no
    // image for it.
    EXPECT_EQ(back.ReadImage(c), nullptr);
    EXPECT_EQ(source.Size(), sizeBefore) << "the way back copies nothing";
  }
  EXPECT_EQ(reports.Count(), 0);
  // The extension has given up its references at the end of the block, so this drops the one from
  // creation.
  attribute->Release();
}
