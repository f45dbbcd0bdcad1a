// The engine's self-check of a lump and of the vertices in face and in volume: a lump checks
// the engine volume of each of its volumes (one missing is a broken invariant); a vertex held
// by a domain prints the check of its vertex, with the findings of its engine vertices.

#include <gtest/gtest.h>

#include <string>

#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqLump.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

namespace {

class KyrVqDomainSubdCheckTest : public ::testing::Test {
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
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  }
  static std::string Heading(KyrVqVertex* vertex) {
    return std::string(95, '=') + "\n KyrVqVertex::SubdCheck Vertex[" +
           std::to_string(vertex->GetTag()) + "]\n" + std::string(95, '-') + "\n";
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Outside a boolean the volumes of a lump have no engine volume: the lump's check and the
// body's, which checks its lumps the same way, refuse with the engine's broken invariant.
TEST_F(KyrVqDomainSubdCheckTest, LumpWithoutEngineVolumes_BrokenInvariant) {
  const KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { cubes.lump->SubdCheck(); }), 0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { brep_.Body()->SubdCheck("b"); }), 0x2000du);
}

// The vertex in face checks its vertex: without engine vertex nothing is found; an engine
// vertex without point is a finding printed under the vertex's heading.
TEST_F(KyrVqDomainSubdCheckTest, VertexInFace_ChecksItsVertex) {
  const KyrTestBrep::FaceWithVertex made = brep_.MakeVertexInFace();
  KyrOrxOutput::GetOut().ClearText();
  made.domain->SubdCheck();
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(),
            Heading(made.vertex) + " * List of diagnoses (0 item):\n" + std::string(95, '=') +
                "\n");

  auto* occurrence = new KyrSubdBoundingVertex(0);
  made.vertex->LinkOccurence(occurrence);
  KyrOrxOutput::GetOut().ClearText();
  made.domain->SubdCheck();
  const std::string text = KyrOrxOutput::GetOut().GetText();
  EXPECT_EQ(text.rfind(Heading(made.vertex), 0), 0u) << text;
  EXPECT_NE(text.find(" * List of diagnoses (1 item):\n"), std::string::npos) << text;
  EXPECT_NE(text.find("The vertex has no associated geometry"), std::string::npos) << text;
  made.vertex->RemoveOccurence(occurrence, 0);
  occurrence->SetClass(nullptr);
  KyrSubdOccurence* gone = occurrence;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
}

}  // namespace
