// Continuity of edges of an open shell of three squares: A and B side by side in z = 0 (a smooth
// edge between them), C standing on A's edge x = 0 (a sharp edge); the outer edges bound one face
// each (continuity 0).

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

TEST(KyrGMTessformEdgeContinuityTest, BorderSmoothAndSharpEdgesOfAnOpenShell) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const std::vector<std::vector<std::pair<double, double>>> square = {
      {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(
      brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), square),
      1);
  shell->AddCellImpl(
      brep.MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), square),
      1);
  shell->AddCellImpl(
      brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), KyrMathVector(0, 1, 0), square),
      1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrBody* body = brep.BodyItf();
  auto edge = [&](KyrMathPoint a, KyrMathPoint b) {
    return static_cast<KyrEdge*>(brep.Edge(a, b)->GetInterface());
  };
  KyrEdge* smooth = edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrEdge* sharp = edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  KyrEdge* border = edge(KyrMathPoint(2, 0, 0), KyrMathPoint(2, 1, 0));
  auto* configuration = new KyrSoftwareConfiguration;
  EXPECT_EQ(KyrGMTessformUtilities::GetEdgeContinuity(configuration, body, border, nullptr), 0);
  EXPECT_EQ(KyrGMTessformUtilities::GetEdgeContinuity(configuration, body, smooth, nullptr), 2);
  EXPECT_EQ(KyrGMTessformUtilities::GetEdgeContinuity(configuration, body, sharp, nullptr), 1);
  KyrListPtrKyrEdge edges;
  edges.Append(sharp);
  edges.Append(smooth);
  edges.Append(border);
  EXPECT_EQ(KyrGMTessformUtilities::GetEdgeContinuity(configuration, body, edges, true, nullptr),
            1);
  EXPECT_EQ(KyrGMTessformUtilities::GetEdgeContinuity(configuration, body, edges, false, nullptr),
            2);
  KyrListPtrKyrEdge matching;
  KyrGMTessformUtilities::GetEdgesMatchingContinuity(configuration, body, edges, 0, matching,
                                                     nullptr);
  ASSERT_EQ(matching.Size(), 1);
  EXPECT_EQ(matching[1], border);
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
