// The skins whose limits cover the period of a closed surface: two faces on a full cylinder and
// on a sphere (whose poles merge the vertices of its collapsed sides), four on a full torus,
// joined along seam and middle edges that carry one p-line for each face they bound.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrShell.h"
#include "KyrSkinOperatorExt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopHiddenSeamCellDecorator.h"
#include "KyrTopOpIntError.h"
#include "KyrTorus.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

struct Expected {
  const char* name;
  int faces;
  int edges;
  int vertices;
  int edgesPerLoop;
  int sharedEdges;  // edges bounding two faces, with one p-line for each
};

class SkinMultiFacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    for (KyrSkinOperatorExt* skin : skins_) skin->Release();
    delete journal_;
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // The skin of `surface` over its own limits but `u` in u and `v` in v (when given), run.
  KyrSkinOperatorExt* Run(KyrSurface* surface, const double* v = nullptr,
                          const double* u = nullptr) {
    KyrTopData data(configuration_, journal_);
    auto* skin = new KyrSkinOperatorExt(&factory_, data, surface);
    skins_.push_back(skin);
    KyrSurLimits limits;
    surface->GetLimits(limits);
    if (v) limits = KyrSurLimits(limits.GetLow().GetU(), v[0], limits.GetHigh().GetU(), v[1]);
    if (u) limits = KyrSurLimits(u[0], limits.GetLow().GetV(), u[1], limits.GetHigh().GetV());
    skin->SetLimits(limits);
    EXPECT_EQ(skin->RunOperator(), 0);
    return skin;
  }

  void Check(KyrSkinOperatorExt* skin, const Expected& expected) {
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(skin->GetFace(), nullptr) << "a multi-face skin has no single face";
    KyrBody* body = skin->GetTheResultBody();
    ASSERT_NE(body, nullptr);
    int vertices = 0, edges = 0, faces = 0, volumes = 0;
    body->GetCellNumbers(&vertices, &edges, &faces, &volumes);
    EXPECT_EQ(faces, expected.faces);
    EXPECT_EQ(edges, expected.edges);
    EXPECT_EQ(vertices, expected.vertices);
    auto* shell = static_cast<KyrShell*>(skin->GetBuiltDomain());
    ASSERT_NE(shell, nullptr);
    KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
    ASSERT_EQ(vqShell->GetNbFaces(), expected.faces);
    std::vector<KyrVqEdge*> seen;
    int shared = 0;
    for (int f = 1; f <= vqShell->GetNbFaces(); ++f) {
      KyrVqFace* face = vqShell->GetFaceImpl(f);
      EXPECT_EQ(face->GetSurface(), surface_);
      const KyrVqLocatedDomains* domains = face->GetDomains();
      ASSERT_TRUE(domains && domains->Size() == 1);
      KyrVqLoop* loop = (*domains)[0]->CastToLoop();
      ASSERT_NE(loop, nullptr);
      EXPECT_EQ(loop->GetLocation(), 1);
      EXPECT_EQ(loop->GetNbEdges(), expected.edgesPerLoop) << "face " << f;
    }
    // Every edge curve of an edge that two faces share carries the p-lines of both.
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, 1);
    for (KyrCell* cell : cells) {
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(static_cast<KyrEdge*>(cell));
      auto* curve = dynamic_cast<KyrEdgeCurve*>(edge->GetCurve());
      ASSERT_NE(curve, nullptr);
      if (curve->GetNumberOfCurves() == 2) ++shared;
    }
    EXPECT_EQ(shared, expected.sharedEdges);
    // Each face is journaled as made from the surface.
    std::vector<KyrOrxJournalItem*> items;
    journal_->CollectItems(items);
    int fromSurface = 0;
    for (KyrOrxJournalItem* item : items) {
      const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
      const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
      if (item->GetType() == 21 && firsts.Size() == 1 && firsts[1] == surface_->GetInterface() &&
          lasts.Size() == 1 && dynamic_cast<KyrFace*>(lasts[1]))
        ++fromSurface;
    }
    EXPECT_EQ(fromSurface, expected.faces);
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList* journal_ = new KyrOrxJournalList(configuration_);
  KyrSurface* surface_ = nullptr;
  std::vector<KyrSkinOperatorExt*> skins_;
};

TEST_F(SkinMultiFacesTest, FullCylinder_TwoFacesJoinedBySeamAndMiddle) {
  surface_ = factory_.CreateCylinder(KyrMathPoint(), KyrMathDirection(0, 0, 1), 1.0);
  ASSERT_NE(surface_, nullptr);
  const double v[2] = {0.0, 2.0};
  Check(Run(surface_, v), {"cylinder", 2, 6, 4, 4, 2});
}

// Outer p-curves given for a skin that closes on itself are not used: the skin is the two faces
// of the full cylinder, and the given p-curves, inputs of the operator, are not deleted.
TEST_F(SkinMultiFacesTest, FullCylinder_GivenOuterPCurvesAreNotUsed) {
  surface_ = factory_.CreateCylinder(KyrMathPoint(), KyrMathDirection(0, 0, 1), 1.0);
  ASSERT_NE(surface_, nullptr);
  KyrSurLimits limits;
  surface_->GetLimits(limits);
  const double lowU = limits.GetLow().GetU(), highU = limits.GetHigh().GetU();
  const KyrSurParam a(lowU, 0), b(highU, 0), c(highU, 2), d(lowU, 2);
  std::vector<KyrPCurve*> lines = {
      factory_.CreatePLine(surface_, a, b), factory_.CreatePLine(surface_, b, c),
      factory_.CreatePLine(surface_, c, d), factory_.CreatePLine(surface_, d, a)};
  KyrTopData data(configuration_, journal_);
  auto* skin = new KyrSkinOperatorExt(&factory_, data, 4, lines.data(), nullptr);
  skins_.push_back(skin);
  skin->SetLimits(KyrSurLimits(lowU, 0, highU, 2));
  ASSERT_EQ(skin->RunOperator(), 0);
  Check(skin, {"cylinder from p-curves", 2, 6, 4, 4, 2});
  std::vector<KyrOrxJournalItem*> items;
  journal_->CollectItems(items);
  for (KyrOrxJournalItem* item : items) EXPECT_NE(item->GetType(), 26);
  for (KyrPCurve* line : lines) {
    bool present = false;
    for (KyrOrxObject* object = factory_.First(); object; object = factory_.Next(object))
      present = present || object == line;
    EXPECT_TRUE(present);
  }
}

TEST_F(SkinMultiFacesTest, Sphere_PolesMergeTheVerticesOfTheCollapsedSides) {
  surface_ = factory_.CreateSphere(KyrMathPoint(), 1.0);
  ASSERT_NE(surface_, nullptr);
  Check(Run(surface_), {"sphere", 2, 2, 2, 2, 2});
}

// A sphere limited to its pole in v: the first face's low side collapses at the pole and its
// side along v has no length either; two collapsed sides in a row cannot bound a face, and the
// run fails with the bad-geometry error after its message.
TEST_F(SkinMultiFacesTest, Sphere_TwoCollapsedSidesInARow_BadGeometry) {
  surface_ = factory_.CreateSphere(KyrMathPoint(), 1.0);
  ASSERT_NE(surface_, nullptr);
  KyrSurLimits limits;
  surface_->GetLimits(limits);
  const double pole = limits.GetHigh().GetV();
  KyrTopData data(configuration_, journal_);
  auto* skin = new KyrSkinOperatorExt(&factory_, data, surface_);
  skins_.push_back(skin);
  skin->SetLimits(KyrSurLimits(limits.GetLow().GetU(), pole, limits.GetHigh().GetU(), pole));
  int number = -1;
  std::string message;
  try {
    skin->RunOperator();
  } catch (const KyrTopOpIntError& error) {
    number = error.GetErrorNumber();
    message = error.GetMessageId();
  }
  EXPECT_EQ(number, 16);
  EXPECT_EQ(message, "TopOpIntBadGeometry");
  EXPECT_NE(
      KyrOrxOutput::GetErr().GetText().find("<<< ERROR : KyrSkinOperator::MakeMultiFaces >>>"),
      std::string::npos);
}

TEST_F(SkinMultiFacesTest, FullTorus_FourFacesEightSharedEdgesFourVertices) {
  surface_ = factory_.CreateTorus(KyrMathPoint(), KyrMathDirection(0, 0, 1), 3.0, 1.0);
  ASSERT_NE(surface_, nullptr);
  Check(Run(surface_), {"torus", 4, 8, 4, 4, 8});
}

// Half a torus around its axis covers the period in v only: two faces, one below the middle
// of v and one above it.
TEST_F(SkinMultiFacesTest, HalfTorus_TwoFacesAcrossTheClosedDirection) {
  surface_ = factory_.CreateTorus(KyrMathPoint(), KyrMathDirection(0, 0, 1), 3.0, 1.0);
  ASSERT_NE(surface_, nullptr);
  const double u[2] = {0.0, KyrPI};
  Check(Run(surface_, nullptr, u), {"half torus", 2, 6, 4, 4, 2});
}

// With hidden seams active, the seam and middle edges of a full cylinder are hidden seams
// between its two faces, and the four vertices between the edges that go on through them; the
// other edges are not.
TEST_F(SkinMultiFacesTest, FullCylinder_HiddenSeamsWhenActive) {
  KyrTopHiddenSeamCellDecorator::SetActive(&factory_);
  surface_ = factory_.CreateCylinder(KyrMathPoint(), KyrMathDirection(0, 0, 1), 1.0);
  ASSERT_NE(surface_, nullptr);
  const double v[2] = {0.0, 2.0};
  KyrSkinOperatorExt* skin = Run(surface_, v);
  KyrBody* body = skin->GetTheResultBody();
  ASSERT_NE(body, nullptr);
  KyrListPtrKyrCell edges, vertices;
  body->GetAllCells(edges, 1);
  body->GetAllCells(vertices, 0);
  int hiddenEdges = 0, hiddenVertices = 0;
  for (KyrCell* edge : edges) {
    auto* curve = dynamic_cast<KyrEdgeCurve*>(
        KyrOrxTopologyImpl::GetImplementVqEdge(static_cast<KyrEdge*>(edge))->GetCurve());
    const bool shared = curve && curve->GetNumberOfCurves() == 2;
    EXPECT_EQ(KyrTopHiddenSeamCellDecorator::IsHiddenSeamCell(body, edge), shared);
    hiddenEdges += KyrTopHiddenSeamCellDecorator::IsHiddenSeamCell(body, edge) ? 1 : 0;
  }
  for (KyrCell* vertex : vertices)
    hiddenVertices += KyrTopHiddenSeamCellDecorator::IsHiddenSeamCell(body, vertex) ? 1 : 0;
  EXPECT_EQ(hiddenEdges, 2);
  EXPECT_EQ(hiddenVertices, 4);
}

// An inner loop on a full cylinder is cut out of the two faces by a boolean difference with its
// own skin: the difference runs through on the cylinder, the face that holds the square gets it
// as a second loop (its area less the square's), the other face keeps its area, nothing else is
// left, and the hole's skin leaves the factory.
TEST_F(SkinMultiFacesTest, FullCylinder_InnerLoopGoesToTheBooleanDifference) {
  surface_ = factory_.CreateCylinder(KyrMathPoint(), KyrMathDirection(0, 0, 1), 1.0);
  ASSERT_NE(surface_, nullptr);
  const double v[2] = {0.0, 2.0};
  KyrSkinOperatorExt* skin = Run(surface_, v);
  KyrBody* before = skin->GetTheResultBody();
  ASSERT_NE(before, nullptr);
  const KyrSurParam corners[4] = {{1.0, 0.5}, {1.5, 0.5}, {1.5, 1.0}, {1.0, 1.0}};
  std::vector<KyrPCurve*> hole;
  for (int i = 0; i < 4; ++i)
    hole.push_back(factory_.CreatePLine(surface_, corners[i], corners[(i + 1) % 4]));
  std::vector<KyrCrvLimits> limits(4, KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)));
  EXPECT_EQ(RunStopOf([&] { skin->AddInternalLoop(4, hole.data(), limits.data()); }), "");
  KyrBody* result = skin->GetTheResultBody();
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, before);
  EXPECT_EQ(skin->GetBuiltBody(), result);
  int holed = 0, whole = 0;
  KyrListPtrKyrCell faces;
  result->GetAllCells(faces, 2);
  for (KyrCell* cell : faces) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(static_cast<KyrFace*>(cell));
    if (face->GetNbDomains() == 2 && std::fabs(face->CalcArea() - (KyrPI * 2.0 - 0.25)) < 1e-9)
      ++holed;
    if (face->GetNbDomains() == 1 && std::fabs(face->CalcArea() - KyrPI * 2.0) < 1e-9) ++whole;
  }
  EXPECT_EQ(holed, 1);
  EXPECT_EQ(whole, 1);
  int bodies = 0;
  for (KyrOrxObject* object = factory_.First(); object; object = factory_.Next(object))
    bodies += dynamic_cast<KyrVqBody*>(object) ? 1 : 0;
  EXPECT_EQ(bodies, 1);
  // The difference keeps nothing of the square: the two faces above and no third one. The fused
  // face of the square is made by the piece of the cylinder's face that absorbs the hole's
  // confused face; the journal says that the hole's face went into it, so the difference finds
  // its origin in the hole and leaves it out.
  EXPECT_EQ(faces.Size(), 2);
}

}  // namespace
