// The choice of the inside cell of a group when the inside body has several cells in it: the
// border edge at the level that prefers borders, and the vertex that bounds a mapped edge.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxArrayOfOrientedObjects.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTopData.h"
#include "KyrTopModify.h"
#include "KyrTopology.h"
#include "KyrVqEdge.h"
#include "KyrVqTopModify.h"
#include "KyrVqVertex.h"

namespace {

KyrIOrxObject* Obj(KyrVqTopology* topology) {
  return dynamic_cast<KyrIOrxObject*>(topology->GetInterface());
}

KyrOrxArrayOfOrientedObjects* Group(std::initializer_list<KyrIOrxObject*> objects) {
  auto* made = new KyrOrxArrayOfOrientedObjects();
  for (KyrIOrxObject* object : objects) made->Append(object, 1);
  return made;
}

// The inside body is the open shell (the unit cube without its face x = 1): its edges on x = 1
// bound one face, the others two. The external cells belong to a wire body.
class KyrTopModifyMappingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration();
    inside_.MakeOpenShell();
    other_.MakeWire();
    int tag = 500;
    for (KyrVqTopology* cell :
         std::initializer_list<KyrVqTopology*>{TwoFaces(), OneFace(), OtherOneFace(), Lone(),
                                               EdgeEnd(), External(), ExternalVertex()})
      Obj(cell)->GetBoundImplementation()->SetPersistentTag(++tag);
  }
  void TearDown() override {
    delete op_;
    configuration_->Release();
    ::SetFactory(nullptr);
  }
  KyrVqTopModify* Make() {
    delete op_;
    op_ = dynamic_cast<KyrVqTopModify*>(
        KyrCreateModify(inside_.BodyItf(), KyrTopData(configuration_, nullptr), 1));
    return op_;
  }
  KyrVqEdge* TwoFaces() { return inside_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)); }
  KyrVqEdge* OneFace() { return inside_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)); }
  KyrVqEdge* OtherOneFace() { return inside_.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 1)); }
  KyrVqVertex* Lone() { return inside_.Vertex(KyrMathPoint(0, 1, 1)); }
  KyrVqVertex* EdgeEnd() { return inside_.Vertex(KyrMathPoint(1, 0, 0)); }
  KyrVqEdge* External() { return other_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)); }
  KyrVqVertex* ExternalVertex() { return other_.Vertex(KyrMathPoint(0, 0, 0)); }

  KyrGeoFactory factory_;
  KyrTestBrep inside_{factory_};
  KyrTestBrep other_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrVqTopModify* op_ = nullptr;
};

// Two inside edges in one group: below the level that allows several inside cells the group is
// not mapped; at it (borders preferred too) the first inside edge that bounds one face of the
// inside body is chosen, the first inside edge when none does.
TEST_F(KyrTopModifyMappingTest, TwoInsideEdges_TheBorderEdgeFromTheLevelThatAllowsThem) {
  struct Case {
    const char* what;
    std::vector<KyrIOrxObject*> objects;
    int level;
    KyrVqTopology* chosen;
  };
  const int all = KyrOrxVersionLevel_TopModify_Unresolved_LyingOn;
  const Case cases[] = {
      {"below the level",
       {Obj(TwoFaces()), Obj(OneFace()), Obj(External())},
       KyrOrxVersionLevel_TopModify_Privilege_Border,
       nullptr},
      {"the border edge second",
       {Obj(TwoFaces()), Obj(OneFace()), Obj(External())},
       all,
       OneFace()},
      {"two border edges: the first",
       {Obj(OtherOneFace()), Obj(OneFace()), Obj(External())},
       all,
       OtherOneFace()},
      {"no border edge: the first",
       {Obj(TwoFaces()), Obj(inside_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0))),
        Obj(External())},
       all,
       TwoFaces()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrVqTopModify* op = Make();
    op->AddExternalTopology(dynamic_cast<KyrTopology*>(Obj(External())));
    auto* group = new KyrOrxArrayOfOrientedObjects();
    for (KyrIOrxObject* object : c.objects) group->Append(object, 1);
    std::vector<KyrOrxArrayOfOrientedObjects*> groups = {group};
    op->MapGroups(groups, c.level);
    EXPECT_EQ(op->GetNbRecords(), c.chosen ? 1 : 0);
    auto* external = dynamic_cast<KyrCell*>(Obj(External()));
    EXPECT_EQ(op->GetInsideCell(external),
              c.chosen ? dynamic_cast<KyrCell*>(Obj(c.chosen)) : nullptr);
  }
}

// A vertex group with two inside vertices is mapped to the one that bounds an edge mapped
// before it (edges first, whatever the order of the groups); with none of them on a mapped
// edge it is not mapped.
TEST_F(KyrTopModifyMappingTest, TwoInsideVertices_TheOneThatBoundsAMappedEdge) {
  const int level = KyrOrxVersionLevel_TopModify_Unresolved_LyingOn;
  for (const bool withEdge : {true, false}) {
    SCOPED_TRACE(withEdge);
    KyrVqTopModify* op = Make();
    op->AddExternalTopology(dynamic_cast<KyrTopology*>(Obj(External())));
    op->AddExternalTopology(dynamic_cast<KyrTopology*>(Obj(ExternalVertex())));
    std::vector<KyrOrxArrayOfOrientedObjects*> groups = {
        Group({Obj(Lone()), Obj(EdgeEnd()), Obj(ExternalVertex())})};
    if (withEdge) groups.push_back(Group({Obj(TwoFaces()), Obj(External())}));
    KyrOrxOutput::RedirectStandardToStrings(true);
    op->MapGroups(groups, level);
    KyrOrxOutput::RedirectStandardToStrings(false);
    auto* external = dynamic_cast<KyrCell*>(Obj(ExternalVertex()));
    EXPECT_EQ(op->GetNbRecords(), withEdge ? 2 : 0);
    EXPECT_EQ(op->FindRecord(dynamic_cast<KyrCell*>(Obj(EdgeEnd()))) != nullptr, withEdge);
    EXPECT_EQ(op->FindRecord(dynamic_cast<KyrCell*>(Obj(Lone()))), nullptr);
    EXPECT_EQ(op->GetInsideCell(external),
              withEdge ? dynamic_cast<KyrCell*>(Obj(EdgeEnd())) : nullptr);
  }
}

}  // namespace
