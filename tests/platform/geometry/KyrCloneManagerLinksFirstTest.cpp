// The links that a clone or transformation manager images before it asks an object for its own
// image: depth first in the query's order, each object once, a cycle ended without report, an
// image given in advance kept, and nothing imaged first without a query. A manager that replaces
// objects answers a settled replacement as the image, and builds the copies around it on it.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "KyrAssociation.h"
#include "KyrCartesianPoint.h"
#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrGeoTestSupport.h"
#include "KyrIOrxObject.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxObject.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSimplifyManager.h"
#include "KyrTransfoManager.h"

namespace {

// A point with named links whose copy, like a lump's, only looks up the images of its links; it
// writes down when it is copied or moved and which links had an image then.
class KyrLinkedObject : public KyrCartesianPoint {
 public:
  KyrLinkedObject(KyrOrxContainer* container, std::string name)
      : KyrCartesianPoint(container, KyrMathPoint(0, 0, 0)), name_(std::move(name)) {}

  KyrIOrxObject* Clone(KyrCloneManager& manager) override {
    Note(manager);
    KyrGeoFactory* target = manager.GetTargetFactory();
    return target ? (new KyrLinkedObject(target, name_ + "'"))->GetInterface() : nullptr;
  }
  void Move3D(KyrTransfoManager& manager) override { Note(manager); }

  std::vector<KyrOrxObject*> links;
  static inline std::vector<std::string> order;  // the objects copied or moved, in order
  static inline std::map<std::string, std::string> seen;  // per object, its links with an image

 private:
  void Note(KyrCloneManager& manager) {
    order.push_back(name_);
    std::string imaged;
    for (KyrOrxObject* link : links)
      if (manager.ReadImage(link)) imaged += static_cast<KyrLinkedObject*>(link)->name_;
    seen[name_] = imaged;
  }
  std::string name_;
};

void LinksOfLinkedObjects(const KyrOrxObject* object, std::vector<KyrOrxObject*>& links) {
  if (const auto* linked = dynamic_cast<const KyrLinkedObject*>(object)) links = linked->links;
}

class KyrCloneManagerLinksFirstTest : public ::testing::Test {
 protected:
  void SetUp() override {
    former_ = KyrCloneManager::SetLinksFirstQuery(&LinksOfLinkedObjects);
    KyrLinkedObject::order.clear();
    KyrLinkedObject::seen.clear();
  }
  void TearDown() override { KyrCloneManager::SetLinksFirstQuery(former_); }

  KyrLinkedObject* Make(const char* name) { return new KyrLinkedObject(&source_, name); }

  KyrCloneManager::LinksFirstQuery former_ = nullptr;
  KyrGeoFactory source_;
  KyrGeoFactory target_;
};

// A links B and C, B links D and C: D, C and B are copied before A (C once, though two objects
// link it), and every copy found the images of all its links.
TEST_F(KyrCloneManagerLinksFirstTest, LinksAreImagedDepthFirstAndOnceBeforeTheObject) {
  KyrLinkedObject *a = Make("A"), *b = Make("B"), *c = Make("C"), *d = Make("D");
  a->links = {b, c};
  b->links = {d, c};
  NullReportCounter reports;
  KyrCloneManager manager(&target_, KyrCloneManager::kCloneType, nullptr);
  manager.Add(a);
  manager.Run();
  EXPECT_EQ(KyrLinkedObject::order, (std::vector<std::string>{"D", "C", "B", "A"}));
  EXPECT_EQ(KyrLinkedObject::seen["A"], "BC");
  EXPECT_EQ(KyrLinkedObject::seen["B"], "DC");
  for (KyrOrxObject* object : {a, b, c, d}) {
    ASSERT_NE(manager.ReadImage(object), nullptr);
    EXPECT_EQ(manager.ReadImage(object)->GetContainer(), &target_);
  }
  EXPECT_EQ(reports.Count(), 0);
}

// A cycle (A links B, B links A, A links itself) ends at the object whose image is being made:
// no report, each copied once; an image given in advance is kept and its object never copied.
TEST_F(KyrCloneManagerLinksFirstTest, CyclesEndAndGivenImagesAreKept) {
  KyrLinkedObject *a = Make("A"), *b = Make("B"), *c = Make("C"), *given = Make("G");
  a->links = {a, b, c};
  b->links = {a};
  NullReportCounter reports;
  KyrCloneManager manager(&target_, KyrCloneManager::kCloneType, nullptr);
  manager.Add(c, given);
  manager.Add(a);
  manager.Run();
  EXPECT_EQ(KyrLinkedObject::order, (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(KyrLinkedObject::seen["B"], "") << "A's image was still being made";
  EXPECT_EQ(KyrLinkedObject::seen["A"], "BC");
  EXPECT_EQ(manager.ReadImage(c), given);
  EXPECT_EQ(reports.Count(), 0);
}

// Without a query the copy finds no image of its links; a transformation manager moving in
// place moves the links first as well.
TEST_F(KyrCloneManagerLinksFirstTest, WithoutQueryNothingFirst_AndMovesTakeTheLinksFirst) {
  KyrLinkedObject *a = Make("A"), *b = Make("B");
  a->links = {b};
  {
    KyrCloneManager::SetLinksFirstQuery(nullptr);
    KyrCloneManager manager(&target_, KyrCloneManager::kCloneType, nullptr);
    manager.Add(a);
    manager.Run();
    EXPECT_EQ(KyrLinkedObject::order, std::vector<std::string>{"A"});
    EXPECT_EQ(KyrLinkedObject::seen["A"], "");
    KyrCloneManager::SetLinksFirstQuery(&LinksOfLinkedObjects);
  }
  KyrLinkedObject::order.clear();
  KyrTransfoManager mover(KyrMathTransformation::Translation({1, 0, 0}), &source_,
                          KyrTransfoManager::kMoveType, nullptr);
  mover.Add(a);
  mover.Run();
  EXPECT_EQ(KyrLinkedObject::order, (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(KyrLinkedObject::seen["A"], "B");
  EXPECT_EQ(mover.ReadImage(b), b);
}

// A simplification manager whose association settles the plane to another plane: the plane's
// image is that plane (nothing copied) and the copy of a p-line on the plane lies on it; an
// association not settled yet (no output) lets the object be copied.
TEST(KyrSimplifyManagerImageTest, SettledReplacement_IsTheImageAndCopiesAreBuiltOnIt) {
  KyrGeoFactory factory;
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  KyrPlane* other = factory.CreatePlane(KyrMathPoint(0, 0, 1), KyrMathDirection(0, 0, 1));
  KyrPlane* open = factory.CreatePlane(KyrMathPoint(0, 0, 2), KyrMathDirection(0, 0, 1));
  KyrPLine* pline = factory.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0));
  NullReportCounter reports;
  KyrSimplifyManager manager(nullptr);
  manager.SetTargetFactory(&factory);
  auto* settled = new KyrAssociation(plane, other, 0, 0);
  auto* pending = new KyrAssociation(open, nullptr, 0, 0);
  manager.Own(settled);
  manager.Own(pending);
  manager.GetAssociationTable()->Insert(plane, settled);
  manager.GetAssociationTable()->Insert(open, pending);
  const int before = factory.Size();

  EXPECT_EQ(manager.ComputeImage(plane), other);
  auto* copy = dynamic_cast<KyrPLine*>(manager.ComputeImage(pline));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, pline);
  EXPECT_EQ(copy->GetSurface(), other);
  EXPECT_EQ(factory.Size(), before + 1) << "only the p-line was copied";
  KyrOrxObject* openImage = manager.ComputeImage(open);
  ASSERT_NE(openImage, nullptr);
  EXPECT_NE(openImage, open);
  EXPECT_EQ(reports.Count(), 0);
}

}  // namespace
