// The one-face shell cut by edges: a skin of the surface whose face receives the given edges as
// intersection edges, in a shell of the given body, made in a subdivision session of its own;
// and what an error leaves behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPlane.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators_CurveRanges.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurLimits.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

using KyrSubdTest::CodeOf;
namespace Ops = KyrSubdBooleanOperators;

class OneFaceShellTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { configuration_->Release(); }

  // The engine-wide factory, null when none is set.
  static KyrGeoFactory* EngineFactory() {
    return HasFactory() == KyrSubdBooleanTrue ? GetFactory() : nullptr;
  }

  int BodiesInFactory() {
    int count = 0;
    for (KyrOrxObject* object = factory_.First(); object; object = factory_.Next(object))
      count += dynamic_cast<KyrVqBody*>(object) ? 1 : 0;
    return count;
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTestBrep brep_{factory_};
  KyrTestBrep target_{factory_};
  // The plane z = 0 limited to [0, 4] x [0, 2].
  KyrPlane* plane_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1),
                                          KyrSurLimits(0, 0, 4, 2));
};

// The edges of a square on the same plane (and a null entry, skipped) are laid on the skin's
// face as intersection edges: the new shell of the target body, disconnected along them, holds
// the square and the ring around it, bounded by the given edges; the session is closed and the
// skin's own body has left the factory.
TEST_F(OneFaceShellTest, EdgesLaidOnTheSkinFace) {
  KyrVqFace* square =
      brep_.MakeFaceOnPlane(plane_, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                            KyrMathVector(0, 1, 0), {{{1, 0.5}, {3, 0.5}, {3, 1.5}, {1, 1.5}}});
  ASSERT_NE(square, nullptr);
  KyrListPtrKyrEdge edges;
  for (const auto& [from, to] : {std::pair{KyrMathPoint(1, 0.5, 0), KyrMathPoint(3, 0.5, 0)},
                                 std::pair{KyrMathPoint(3, 0.5, 0), KyrMathPoint(3, 1.5, 0)},
                                 std::pair{KyrMathPoint(3, 1.5, 0), KyrMathPoint(1, 1.5, 0)},
                                 std::pair{KyrMathPoint(1, 1.5, 0), KyrMathPoint(1, 0.5, 0)}})
    edges.Append(static_cast<KyrEdge*>(brep_.Edge(from, to)->GetInterface()));
  edges.Append(nullptr);
  const int bodies = BodiesInFactory();
  const int16_t level = KyrSubdSession::GetGlobalLevel();
  const int32_t sessions = KyrSubdSession::GetNbSession();
  KyrGeoFactory* engineFactory = EngineFactory();
  KyrShell* shell = Ops::CreateOneFaceShellCutByEdges(&factory_, configuration_, plane_, edges,
                                                      target_.BodyItf());
  ASSERT_NE(shell, nullptr);
  // The factory served the call only: the engine must not keep one its caller deletes.
  EXPECT_EQ(EngineFactory(), engineFactory);
  EXPECT_GT(KyrSubdSession::GetNbSession(), sessions);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
  EXPECT_EQ(BodiesInFactory(), bodies);
  KyrVqShell* vq = KyrOrxTopologyImpl::GetImplementVqShell(shell);
  ASSERT_NE(vq, nullptr);
  ASSERT_GE(vq->GetNbFaces(), 1);
  // Disconnected along the laid edges: the square and the ring around it, both on the plane.
  ASSERT_EQ(vq->GetNbFaces(), 2);
  std::vector<double> areas;
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(vq->GetFaceImpl(i)->GetSurface(), plane_);
    areas.push_back(vq->GetFaceImpl(i)->CalcArea());
  }
  std::sort(areas.begin(), areas.end());
  EXPECT_NEAR(areas[0], 2.0, 1e-9);
  EXPECT_NEAR(areas[1], 6.0, 1e-9);
  for (int i = 1; i <= edges.Size(); ++i) {
    if (!edges[i]) continue;
    EXPECT_TRUE(
        KyrOrxTopologyImpl::GetImplementVqEdge(edges[i])->IsInside(target_.BodyItf(), shell, 1));
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The plane of an ordinary face has no limits of its own: the skin is then the infinite face,
// and the square laid on it still cuts it into the square and the rest.
TEST_F(OneFaceShellTest, UnlimitedPlane_SquareCutOut) {
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  brep_.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                        KyrMathVector(0, 1, 0), {{{1, 0.5}, {3, 0.5}, {3, 1.5}, {1, 1.5}}});
  const KyrMathPoint corners[4] = {KyrMathPoint(1, 0.5, 0), KyrMathPoint(3, 0.5, 0),
                                   KyrMathPoint(3, 1.5, 0), KyrMathPoint(1, 1.5, 0)};
  KyrListPtrKyrEdge edges;
  for (int i = 0; i < 4; ++i)
    edges.Append(
        static_cast<KyrEdge*>(brep_.Edge(corners[i], corners[(i + 1) % 4])->GetInterface()));
  KyrShell* shell =
      Ops::CreateOneFaceShellCutByEdges(&factory_, configuration_, plane, edges, target_.BodyItf());
  ASSERT_NE(shell, nullptr);
  KyrVqShell* vq = KyrOrxTopologyImpl::GetImplementVqShell(shell);
  ASSERT_EQ(vq->GetNbFaces(), 2);
  std::vector<double> areas = {vq->GetFaceImpl(1)->CalcArea(), vq->GetFaceImpl(2)->CalcArea()};
  std::sort(areas.begin(), areas.end());
  EXPECT_NEAR(areas[0], 2.0, 1e-6);
  EXPECT_GT(areas[1], 1e12);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A missing input or an empty list gives null without opening a session.
TEST_F(OneFaceShellTest, NothingToLay_NoSession) {
  KyrListPtrKyrEdge edges;
  edges.Append(static_cast<KyrEdge*>(
      brep_.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(2, 1, 0))->GetInterface()));
  KyrListPtrKyrEdge none;
  KyrBody* body = target_.BodyItf();
  const struct {
    const char* name;
    KyrGeoFactory* factory;
    KyrSoftwareConfiguration* configuration;
    KyrSurface* surface;
    KyrListPtrKyrEdge* edges;
    KyrBody* body;
  } kCases[] = {{"no factory", nullptr, configuration_, plane_, &edges, body},
                {"no configuration", &factory_, nullptr, plane_, &edges, body},
                {"no surface", &factory_, configuration_, nullptr, &edges, body},
                {"no body", &factory_, configuration_, plane_, &edges, nullptr},
                {"no edge", &factory_, configuration_, plane_, &none, body}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const int32_t sessions = KyrSubdSession::GetNbSession();
    EXPECT_EQ(
        Ops::CreateOneFaceShellCutByEdges(c.factory, c.configuration, c.surface, *c.edges, c.body),
        nullptr);
    EXPECT_EQ(KyrSubdSession::GetNbSession(), sessions);
  }
}

// An edge without p-curve on the plane cannot be laid: the engine's internal error reaches the
// caller, the session is closed and the skin's body has left the factory.
TEST_F(OneFaceShellTest, EdgeOffThePlane_SessionClosedAndSkinRemoved) {
  KyrListPtrKyrEdge edges;
  edges.Append(static_cast<KyrEdge*>(
      brep_.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(2, 1, 0))->GetInterface()));
  const int bodies = BodiesInFactory();
  const int16_t level = KyrSubdSession::GetGlobalLevel();
  KyrGeoFactory* engineFactory = EngineFactory();
  EXPECT_EQ(CodeOf([&] {
              Ops::CreateOneFaceShellCutByEdges(&factory_, configuration_, plane_, edges,
                                                target_.BodyItf());
            }),
            0x2000du);
  EXPECT_EQ(EngineFactory(), engineFactory);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
  EXPECT_EQ(BodiesInFactory(), bodies);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
