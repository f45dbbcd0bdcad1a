// The toolbox's lists of the cells cutting a face, an edge in a face and a vertex in a face,
// and its report of a vertex, on a closed cube: without cuttings the lists stay as they were,
// an edge with no engine edge in the face is refused, and a corner's report names the three
// edges it bounds and no cutting vertex; with cuts linked by hand on a corner's occurrences,
// the list for the corner in a face holds the cuts of its occurrences in that face only.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "subdivision/core/KyrSubdTestOccurrence.h"

namespace {

class TopDumpCuttingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    data_ = new KyrTopData(configuration_);
    solid_ = cube_.MakeClosedCube();
    toolbox_ = new KyrTopologicalOperator(&factory_, data_, cube_.BodyItf(), nullptr);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
    delete toolbox_;
    delete data_;
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    ::SetFactory(nullptr);
  }
  KyrFace* Bottom() { return static_cast<KyrFace*>(solid_.faces[0]->GetInterface()); }
  KyrEdge* EdgeItf(const KyrMathPoint& from, const KyrMathPoint& to) {
    return static_cast<KyrEdge*>(cube_.Edge(from, to)->GetInterface());
  }
  KyrVertex* VertexItf(const KyrMathPoint& at) {
    return static_cast<KyrVertex*>(cube_.Vertex(at)->GetInterface());
  }

  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTopData* data_ = nullptr;
  KyrTopologicalOperator* toolbox_ = nullptr;
};

// Nothing cuts the cube: each list form leaves a list it is handed as it was (the cell already
// in it stays, alone), and without a face or a cell nothing happens.
TEST_F(TopDumpCuttingTest, Lists_WithoutCuttings_Unchanged) {
  KyrListPtrKyrCell cells;
  cells.Append(Bottom());
  toolbox_->DumpCutting(Bottom(), cells);
  toolbox_->DumpCutting(Bottom(), EdgeItf({0, 0, 0}, {1, 0, 0}), cells);
  toolbox_->DumpCutting(Bottom(), VertexItf({0, 0, 0}), cells);
  toolbox_->DumpCutting(nullptr, cells);
  toolbox_->DumpCutting(nullptr, EdgeItf({0, 0, 0}, {1, 0, 0}), cells);
  toolbox_->DumpCutting(Bottom(), static_cast<KyrEdge*>(nullptr), cells);
  toolbox_->DumpCutting(Bottom(), static_cast<KyrVertex*>(nullptr), cells);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], Bottom());
}

// An edge of the top of the cube has no engine edge in its bottom face and cuts nothing there.
TEST_F(TopDumpCuttingTest, EdgeOutsideTheFace_Refused) {
  KyrListPtrKyrCell cells;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              toolbox_->DumpCutting(Bottom(), EdgeItf({0, 0, 1}, {1, 0, 1}), cells);
            }),
            0x2000du);
  EXPECT_EQ(cells.Size(), 0);
}

// A corner of the cube bounds three edges and nothing cuts it: its report names each edge once
// and closes on the corner's tag.
TEST_F(TopDumpCuttingTest, VertexReport_CornerBordersThreeEdges) {
  KyrOrxOutput::GetOut().ClearText();
  KyrVqVertex* corner = cube_.Vertex({0, 0, 0});
  toolbox_->DumpCutting(static_cast<KyrVertex*>(corner->GetInterface()));
  const std::string text = KyrOrxOutput::GetOut().GetText();
  const std::string tag = std::to_string(corner->GetTag());
  EXPECT_EQ(text.rfind("DUMP Vertex de Tag : " + tag + "\n", 0), 0u) << text;
  int bordering = 0;
  for (size_t at = text.find("   - bordant l'Edge de Tag : "); at != std::string::npos;
       at = text.find("   - bordant l'Edge de Tag : ", at + 1))
    ++bordering;
  EXPECT_EQ(bordering, 3) << text;
  for (const KyrVqEdge* edge : {cube_.Edge({0, 0, 0}, {1, 0, 0}), cube_.Edge({0, 0, 0}, {0, 1, 0}),
                                cube_.Edge({0, 0, 0}, {0, 0, 1})})
    EXPECT_NE(text.find("bordant l'Edge de Tag : " + std::to_string(edge->GetTag()) + "\n"),
              std::string::npos)
        << text;
  EXPECT_NE(text.find("Aucun autre Vertex n'est coupant dans ce Vertex.\nFin de DUMP du Vertex de "
                      "Tag : " +
                      tag + ".\n\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("coupant dans : "), std::string::npos) << text;
  EXPECT_EQ(
      KyrTestModel::SubdCodeOf([&] { toolbox_->DumpCutting(static_cast<KyrVertex*>(nullptr)); }),
      0x2000du);
}

}  // namespace

namespace {

// A vertex without occurrence: the header, the line that nothing cuts it and the closing line,
// nothing else.
TEST_F(TopDumpCuttingTest, VertexReport_WithoutOccurrenceIsTheFrameOnly) {
  KyrTestBrep other(factory_);
  KyrVqVertex* lone = other.Vertex({5, 5, 5});
  ASSERT_EQ(lone->GetSubdVerticesCount(), 0);
  KyrOrxOutput::GetOut().ClearText();
  toolbox_->DumpCutting(static_cast<KyrVertex*>(lone->GetInterface()));
  const std::string tag = std::to_string(lone->GetTag());
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(),
            "DUMP Vertex de Tag : " + tag +
                "\nAucun autre Vertex n'est coupant dans ce Vertex.\nFin de DUMP du Vertex de Tag "
                ": " +
                tag + ".\n\n");
}

// Every occurrence of the corner borders an edge: one empty line each, then one "bordant" line
// per distinct edge in the order the occurrences first meet them.
TEST_F(TopDumpCuttingTest, VertexReport_OneEmptyLinePerBorderingOccurrence) {
  KyrVqVertex* corner = cube_.Vertex({0, 0, 0});
  const int occurrences = corner->GetSubdVerticesCount();
  ASSERT_GT(occurrences, 3);
  std::string expected = "DUMP Vertex de Tag : " + std::to_string(corner->GetTag()) + "\n";
  std::vector<KyrVqCell*> bordered;
  KyrSubdArrayMemVertexP& vertices = corner->GetSubdVertices();
  for (int i = 0; i < vertices.GetCount(); ++i) {
    KyrSubdBoundingVertex* bounding = vertices[i]->CastToBoundingVertex();
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    ASSERT_NE(edge, nullptr) << i;
    expected += "\n";
    if (std::find(bordered.begin(), bordered.end(), edge->GetClass()) == bordered.end())
      bordered.push_back(edge->GetClass());
  }
  ASSERT_EQ(bordered.size(), 3u);
  for (KyrVqCell* edge : bordered)
    expected += "   - bordant l'Edge de Tag : " + std::to_string(edge->GetTag()) + "\n";
  expected += "Aucun autre Vertex n'est coupant dans ce Vertex.\nFin de DUMP du Vertex de Tag : " +
              std::to_string(corner->GetTag()) + ".\n\n";
  KyrOrxOutput::GetOut().ClearText();
  toolbox_->DumpCutting(static_cast<KyrVertex*>(corner->GetInterface()));
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), expected);
}

// Each occurrence of the corner (0, 0, 0) holds, as its cut, an occurrence of the corner
// (1, 1, 1), and so does one more occurrence of the corner held inside the bottom's engine face
// but at the end of no edge. The corner ends two edges of each of the three faces it lies in, so
// the list for one of those faces names the far corner twice (the occurrence inside the bottom
// face is no end of its loops' edges) and that for a face away from it stays empty.
TEST_F(TopDumpCuttingTest, VertexInFace_ListsTheCutsOfItsOccurrencesInThatFaceOnly) {
  KyrVqVertex* corner = cube_.Vertex({0, 0, 0});
  KyrVqVertex* far = cube_.Vertex({1, 1, 1});
  KyrSubdArrayMemVertexP& at = corner->GetSubdVertices();
  std::vector<std::unique_ptr<KyrSubdTest::Occurrence>> cuts;
  for (int i = 0; i < at.GetCount(); ++i) {
    cuts.push_back(std::make_unique<KyrSubdTest::Occurrence>("cut", 0));
    cuts.back()->SetClass(far);
    at[i]->LinkIsoDimContent(cuts.back().get(), 0);
  }
  KyrSubdTest::OccurrenceOf<KyrSubdVertex> inside("inside", 0);
  inside.SetClass(corner);
  inside.SetContainerAndDimension(solid_.faces[0]->GetSubdFace(), 2);
  KyrSubdTest::Occurrence insideCut("cut", 0);
  insideCut.SetClass(far);
  inside.LinkIsoDimContent(&insideCut, 0);
  at.Add(&inside);
  // Faces z = 0, z = 1, y = 0, y = 1, x = 0, x = 1.
  const std::vector<int> expected = {2, 0, 2, 0, 2, 0};
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE("face " + std::to_string(f));
    KyrListPtrKyrCell cells;
    toolbox_->DumpCutting(static_cast<KyrFace*>(solid_.faces[f]->GetInterface()),
                          static_cast<KyrVertex*>(corner->GetInterface()), cells);
    ASSERT_EQ(cells.Size(), expected[f]);
    for (int k = 1; k <= cells.Size(); ++k)
      EXPECT_EQ(cells[k], static_cast<KyrVertex*>(far->GetInterface()));
  }
  at.RemoveByIndex(at.GetCount() - 1);
  inside.UnlinkIsoDimContent(&insideCut, 0);
  for (int i = 0; i < at.GetCount(); ++i) at[i]->UnlinkIsoDimContent(cuts[i].get(), 0);
}

}  // namespace
