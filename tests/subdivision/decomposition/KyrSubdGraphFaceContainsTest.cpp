// Graph faces by the positions of their contours' paths: whether one lies inside another (never
// inside itself, nor inside a face one of whose holes does not rule it out), and the loop that a
// graph face without holes gives its new face.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../core/KyrSubdTestOccurrence.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdContour.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGraphFace.h"
#include "KyrSubdGraphWeb.h"
#include "KyrSubdLaidBarsFixture.h"
#include "KyrVqLocatedDomains.h"

using KyrSubdTest::CodeOf;

namespace {

class KyrSubdGraphFaceContainsTest : public KyrSubdLaidBarsTest {
 protected:
  void TearDown() override {
    for (auto& face : faces_) {
      face->_OuterContour = nullptr;
      face->_InnerContours.Reset();
    }
    for (auto& contour : mins_) contour->_Path = nullptr;  // the graph deletes the paths
    KyrSubdLaidBarsTest::TearDown();
  }
  // A graph face whose outer contour runs along `outer` and whose holes run along `holes` (the
  // paths stay the graph's).
  KyrSubdGraphFace* GraphFace(KyrSubdPath* outer, const std::vector<KyrSubdPath*>& holes = {}) {
    auto face = std::make_unique<KyrSubdGraphFace>();
    mins_.push_back(std::make_unique<KyrSubdContourMin>(nullptr));
    mins_.back()->_Path = outer;  // the bars stay available: no set to take them from
    face->_OuterContour = mins_.back().get();
    for (KyrSubdPath* hole : holes) {
      maxes_.push_back(std::make_unique<KyrSubdContourMax>(hole, 1));
      face->_InnerContours.Add(maxes_.back().get());
    }
    faces_.push_back(std::move(face));
    return faces_.back().get();
  }
  std::vector<std::unique_ptr<KyrSubdContourMin>> mins_;
  std::vector<std::unique_ptr<KyrSubdContourMax>> maxes_;
  std::vector<std::unique_ptr<KyrSubdGraphFace>> faces_;
};

// [1, 2]^2 inside [0, 3]^2: inside the face without holes and the face with a small hole away
// from it; not inside the face whose hole runs along it (that hole cannot tell), nor inside
// itself.
TEST_F(KyrSubdGraphFaceContainsTest, Contains_ItselfOrPastAnUndecidedHoleIsNotInside) {
  KyrSubdPath* inner = PathAround({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
  KyrSubdGraphFace* small = GraphFace(inner);
  for (int i = 0; i < inner->GetBarCount(); ++i) KyrSubdGraphTest::MakeTwin(inner->GetBar(i));
  KyrSubdPath* along = inner->CreateOppositePath();
  graph_._Paths.Add(along);
  KyrSubdPath* big = PathAround({{0, 0}, {3, 0}, {3, 3}, {0, 3}});
  KyrSubdGraphFace* whole = GraphFace(big);
  KyrSubdGraphFace* holedAway =
      GraphFace(big, {PathAround({{0.2, 0.2}, {0.4, 0.2}, {0.4, 0.4}, {0.2, 0.4}})});
  KyrSubdGraphFace* holedAlong = GraphFace(big, {along});
  InSession([&] {
    EXPECT_EQ(whole->Contains(whole), -1);
    EXPECT_EQ(whole->Contains(small), 1);
    EXPECT_EQ(holedAway->Contains(small), 1);
    EXPECT_EQ(holedAlong->_InnerContours[0]->Contains(small->_OuterContour), 0);
    EXPECT_EQ(holedAlong->Contains(small), -1);
    EXPECT_EQ(small->Contains(whole), -1);
  });
  EXPECT_EQ(CodeOf([&] { whole->Contains(nullptr); }), 0x2000du);
}

// Without holes the new face gets the one loop of the outer path, as its outer loop.
TEST_F(KyrSubdGraphFaceContainsTest, ExportToFace_WithoutHolesGivesOneOuterLoop) {
  KyrSubdGraphFace* face = GraphFace(PathAround({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
  KyrSubdFace* target = Face({{5, 5}, {6, 5}, {6, 6}, {5, 6}})->GetSubdFace();
  target->UnlinkLoop(target->GetFirstOuterLoop());
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    parameters->_ContainerBody = brep_.Body();
    EXPECT_EQ(CodeOf([&] { face->ExportToFace(target); }), 0u);
    parameters->_ContainerBody = nullptr;
  });
  KyrVqLocatedDomains* domains = target->GetDomains();
  ASSERT_NE(domains, nullptr);
  ASSERT_EQ(domains->Size(), 1);
  KyrVqDomain* domain = nullptr;
  short location = 0;
  domains->Access(0, domain, location);
  EXPECT_NE(dynamic_cast<KyrVqLoop*>(domain), nullptr);
  EXPECT_EQ(location, 1);
}

}  // namespace
