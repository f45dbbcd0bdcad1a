// The intersections derived by adjacency: a pair of faces whose intersection gives two results,
// or one result that is no intersection edge, keeps nothing (the results are dissolved, no edge
// is found, no face is marked or treated); a pair that gives one intersection edge inside both
// faces keeps it, marks both faces and treats them. The faces: the U-shaped cap of a prism and a
// face of a box across its arms or lying on one.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestPrism.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"

namespace {

// An occurrence that stands between the faces it is given on each side, with a partner.
class AdjacentTo : public KyrSubdTest::OccurrenceOf<KyrSubdOccurence> {
 public:
  AdjacentTo(KyrSubdFace* a, KyrSubdFace* b, KyrSubdOccurence* partner)
      : OccurrenceOf("T", 1), a_(a), b_(b), partner_(partner) {}
  void RetrieveAdjacentContainerFaces(KyrSubdArrayFaceP&, KyrSubdArrayFaceP& a,
                                      KyrSubdArrayFaceP& b) override {
    a.Add(a_);
    b.Add(b_);
  }
  KyrSubdOccurence* RetrieveIntersector() override { return partner_; }

 private:
  KyrSubdFace* a_;
  KyrSubdFace* b_;
  KyrSubdOccurence* partner_;
};

// The U-shaped cap of a prism (arms x in [0, 1] and [2, 3] rising from z = 1 to z = 2 in
// y = 0) and face `index` of the box [lo, hi] (in the closed box's order), with a body for the
// edges made.
struct Faces {
  Faces(const KyrMathPoint& lo, const KyrMathPoint& hi, int index)
      : prism({{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}),
        box(prism.Factory()),
        result(prism.Factory()) {
    box.MakeClosedBox(lo, hi);
    cap = KyrOrxTopologyImpl::GetImplementVqFace(prism.Face(prism.Count() - 2))->GetSubdFace();
    bottom = box.Faces()[index]->GetSubdFace();
  }
  // Runs `work` in a configured session whose parameters hold the result body.
  template <class Work>
  void InSession(Work&& work) {
    SetFactory(&prism.Factory());
    RunInConfiguredSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = result.Body();
      work();
      parameters->_ContainerBody = nullptr;
    });
    SetFactory(nullptr);
  }
  KyrTestPrism prism;
  KyrTestBrep box;
  KyrTestBrep result;
  KyrSubdFace* cap = nullptr;
  KyrSubdFace* bottom = nullptr;
};

TEST(KyrSubdAdjacenceResults, TwoResultsKeepNothingOneIntersectionEdgeIsKept) {
  struct Row {
    const char* name;
    KyrMathPoint lo, hi;  // the box
    int index;            // its face
    int results;          // of the intersection of the two faces
    int found;
  };
  // The bottom z = 1.5 of a box across both arms or one; the face y = 0 of a box lying on the
  // left arm, whose one result is a confused face.
  for (const Row& row : {Row{"across both arms", {-1, -1, 1.5}, {4, 1, 2.5}, 0, 2, 0},
                         Row{"across one arm", {-1, -1, 1.5}, {1.5, 1, 2.5}, 0, 1, 1},
                         Row{"on one arm", {0.25, -1, 1.25}, {0.75, 0, 1.75}, 3, 1, 0}}) {
    SCOPED_TRACE(row.name);
    {
      Faces faces(row.lo, row.hi, row.index);
      faces.InSession([&] {
        KyrSubdArrayOccurenceP results;
        faces.cap->IntersectTopology(faces.bottom, &results);
        EXPECT_EQ(results.GetCount(), row.results);
        if (row.results == 1 && row.found == 0) {
          EXPECT_EQ(results[0]->IsCF(), KyrSubdBooleanTrue);
        }
        results.DestroyAll(nullptr);
      });
    }
    Faces faces(row.lo, row.hi, row.index);
    faces.InSession([&] {
      KyrSubdTest::Occurrence partner("P", 1);
      AdjacentTo edge(faces.cap, faces.bottom, &partner);
      KyrSubdArrayFaceP treated;
      KyrSubdArrayIntersectionEdgeP found;
      edge.ComputeIntersectionByAdjacence(&treated, &found);
      EXPECT_EQ(found.GetCount(), row.found);
      EXPECT_EQ(treated.GetCount(), row.found ? 2 : 0);
      EXPECT_EQ(faces.cap->GetAdjacenceIntersection(), row.found ? 1 : 0);
      EXPECT_EQ(faces.bottom->GetAdjacenceIntersection(), row.found ? 1 : 0);
    });
  }
}

}  // namespace
