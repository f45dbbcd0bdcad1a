// The self-check of a multi-volume reaches its free vertices: each prints its check under its
// tag, with the findings of the bounding vertices that stand for it.

#include <gtest/gtest.h>

#include <string>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdMultiVolumeFreeVertexCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrOrxOutput::GetOut().ClearText();
  }
  void TearDown() override {
    KyrOrxOutput::GetOut().ClearText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  std::string Heading(KyrVqVertex* vertex) const {
    return std::string(95, '=') + "\n KyrVqVertex::SubdCheck Vertex[" +
           std::to_string(vertex->GetTag()) + "]\n" + std::string(95, '-') + "\n";
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrSubdMultiVolumeFreeVertexCheckTest, FreeVertexWithoutOccurrence_NoDiagnosis) {
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddVertex(vertex);
  multiVolume.SubdCheck();
  const std::string text = KyrOrxOutput::GetOut().GetText();
  EXPECT_EQ(text,
            Heading(vertex) + " * List of diagnoses (0 item):\n" + std::string(95, '=') + "\n");
  multiVolume.GetVertices().Reset();
}

// A bounding vertex that stands for the vertex runs its own check: one without point is a
// finding.
TEST_F(KyrSubdMultiVolumeFreeVertexCheckTest, BoundingOccurrence_ItsFindingsArePrinted) {
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(0, 0, 0));
  auto* occurrence = new KyrSubdBoundingVertex(0);
  vertex->LinkOccurence(occurrence);
  vertex->SubdCheck();
  const std::string text = KyrOrxOutput::GetOut().GetText();
  EXPECT_EQ(text.rfind(Heading(vertex), 0), 0u) << text;
  EXPECT_NE(text.find(" * List of diagnoses (1 item):\n"), std::string::npos) << text;
  EXPECT_NE(text.find("The vertex has no associated geometry"), std::string::npos) << text;
  vertex->RemoveOccurence(occurrence, 0);
  occurrence->SetClass(nullptr);
  KyrSubdOccurence* gone = occurrence;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
}

}  // namespace
