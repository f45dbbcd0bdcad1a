// Query walks through faces and volumes: what a face tells the query about its surface, and the
// order in which faces and volumes hand the query to their domains.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxQueryManager.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrVolume.h"
#include "KyrOrxnull.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

// Records every step it is asked about and refuses them all, so that the walk stops at the
// domains of the cell under test.
class RefusingQuery : public KyrOrxQueryManager {
 public:
  explicit RefusingQuery(TypeOfQuery kind) : KyrOrxQueryManager(kind) {}
  bool AcceptPropagation(KyrIOrxUnknown* from, KyrIOrxUnknown* to) override {
    // The pair is stored before the refusal, so a refused step still counts and `asked` keeps the
    // order of the calls.
    asked.push_back({from, to});
    return false;
  }
  struct Step {
    KyrIOrxUnknown* from;
    KyrIOrxUnknown* to;
  };
  std::vector<Step> asked;
};

class KyrVqCellQueryTest : public ::testing::Test {
 protected:
  // The null-report counter is reached through static calls and outlives a fixture, so it is
  // cleared here for the tests that end by expecting a count of 0.
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrGeoFactory factory_;
  // Built from `factory_`, which must stay declared above it because members are initialised in
  // declaration order.
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrVqCellQueryTest, Face_RecordsItsSurfaceAndAsksForItsLoopsLastFirst) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  const auto loops = KyrTestBrep::Loops(face);
  // Fatal on purpose: `loops[1]` is indexed below.
  ASSERT_EQ(loops.size(), 2u);
  RefusingQuery query(KyrOrxQueryManager::kUsefulDependencies);
  face->PropagateQuery(nullptr, &query);
  // The surface shows up here and not in `asked`: it is recorded as a dependency without going
  // through AcceptPropagation.
  ASSERT_EQ(query.GetDependencies().size(), 1u);
  EXPECT_EQ(query.GetDependencies()[0].from, face->GetInterface());
  EXPECT_EQ(query.GetDependencies()[0].to, face->GetSurface()->GetInterface());
  EXPECT_EQ(query.GetDependencies()[0].kind, 2);
  ASSERT_EQ(query.asked.size(), 2u);
  EXPECT_EQ(query.asked[0].from, face->GetInterface());
  // With two loops, the first step goes to index 1 and the second to index 0.
  EXPECT_EQ(query.asked[0].to, loops[1]->GetInterface());
  EXPECT_EQ(query.asked[1].to, loops[0]->GetInterface());

  // A limits query records no dependency.
  RefusingQuery limits(KyrOrxQueryManager::kUsefulLimits);
  // A fresh query keeps the first walk's records out of the counts; both loops are still asked
  // for, whatever the kind.
  face->PropagateQuery(nullptr, &limits);
  EXPECT_TRUE(limits.GetDependencies().empty());
  EXPECT_EQ(limits.asked.size(), 2u);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqCellQueryTest, CellsWithoutDomains_DoNothing) {
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep_.Body()->CreateFace());
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(brep_.Body()->CreateVolume());
  // This is the kind for which a face with loops records its surface, so an empty dependency list
  // is a real result here.
  RefusingQuery query(KyrOrxQueryManager::kUsefulDependencies);
  face->PropagateQuery(nullptr, &query);
  volume->PropagateQuery(nullptr, &query);
  EXPECT_TRUE(query.asked.empty());
  EXPECT_TRUE(query.GetDependencies().empty());
}

TEST_F(KyrVqCellQueryTest, Volume_AsksForItsShells) {
  auto cube = brep_.MakeUnitCube();
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(1);
  for (KyrVqFace* face : cube) shell->AddCellImpl(face, 1);
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(brep_.Body()->CreateVolume());
  // The static_cast is unchecked and relies on the shell's interface being a KyrDomain.
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  RefusingQuery query(KyrOrxQueryManager::kUsefulDependencies);
  volume->PropagateQuery(nullptr, &query);
  // The shell holds the cube's faces, yet there is one step only: refusing the shell ends the walk
  // before them.
  ASSERT_EQ(query.asked.size(), 1u);
  EXPECT_EQ(query.asked[0].from, volume->GetInterface());
  EXPECT_EQ(query.asked[0].to, shell->GetInterface());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
