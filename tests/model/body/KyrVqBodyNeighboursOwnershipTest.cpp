// The ownership test of the cell queries: a cell of the body passes, a cell of another body is
// listed and refused.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "KyrActivateAndTestOwnership.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "model/KyrTestCubeShell.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {
const std::string kStars(68, '*');

int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class KyrVqBodyNeighboursOwnershipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    cube_ = brep_.MakeUnitCube();
    // The faces reach the body through a shell of the body.
    KyrTestCloseInShell(brep_, cube_);
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override { KyrOrxOutput::RedirectStandardToStrings(false); }
  const std::string& ErrText() const { return KyrOrxOutput::GetErr().GetText(); }
  // The face leaves the body's context while the body stays active.
  void LoseTheContextOf(KyrVqFace* face) {
    brep_.Body()->EnsureInverseCache(brep_.Body(), "Test", 0);
    ASSERT_TRUE(face->HasUpwardLinksInContextOfBody(brep_.Body()));
    face->SetUpwardLinksComputedForBody(nullptr);
    ASSERT_TRUE(brep_.Body()->HasUpwardLinksInContextOfBody(brep_.Body()));
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::array<KyrVqFace*, 6> cube_{};
};

TEST_F(KyrVqBodyNeighboursOwnershipTest, CellOfTheBody_PassesSilently) {
  for (KyrVqFace* face : cube_) ActivateAndTestOwnership(face, brep_.Body());
  EXPECT_EQ(ErrText(), "");
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqBodyNeighboursOwnershipTest, CellOfAnotherBody_ListedThenRefused) {
  KyrTestBrep other(factory_);
  const std::array<KyrVqFace*, 6> otherCube = other.MakeUnitCube();
  try {
    ActivateAndTestOwnership(otherCube[0], brep_.Body());
    ADD_FAILURE() << "no error";
  } catch (const KyrInputError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopObIntCellNotInBody_ERR_4600");
    EXPECT_EQ(error.GetCatalog(), "KyrTopologicalObjects");
    ASSERT_EQ(error.GetParameters().size(), 3u);
    EXPECT_EQ(error.GetParameters()[2], "ActivateAndTestOwnership(...)");
    EXPECT_TRUE(error.IsAKindOf("KyrTopObInError")) << error.ClassName();
  }
  const std::string& text = ErrText();
  EXPECT_EQ(text.rfind(kStars + "\n", 0), 0u) << text;
  EXPECT_EQ(CountOf(text, kStars + "\n"), 2) << text;
  EXPECT_EQ(CountOf(text, " does not belong to "), 1);
  EXPECT_EQ(CountOf(text, "    List of Body's Cell(s) os same dimension : \n"), 1);
  // The six faces of the body, one line each ("   " and the name) between the frames.
  const size_t list = text.find("dimension : \n") + 13;
  const std::string lines = text.substr(list, text.rfind(kStars) - list);
  EXPECT_EQ(CountOf(lines, "\n"), 6) << lines;
  EXPECT_EQ(CountOf(lines, "   KyrVqFace_"), 6) << lines;
}

// A face of the active body that has lost its context (what a fault of the inverse links would
// leave) is found in the body only downward: the finding is reported, the body's links are
// computed again, and since the face's shell kept its context the new links do not reach the
// face, which is the model error 0x20010.
TEST_F(KyrVqBodyNeighboursOwnershipTest, CellMissingFromTheUpwardLinks_ReportedAndRecomputed) {
  LoseTheContextOf(cube_[0]);
  ASSERT_FALSE(cube_[0]->HasUpwardLinksInContextOfBody(brep_.Body()));

  EXPECT_EQ(KyrTestModel::CodeOf([&] { ActivateAndTestOwnership(cube_[0], brep_.Body()); }),
            0x20010);

  EXPECT_EQ(ErrText(),
            "\n\n *** Activation Bug detected in the Topological Model Software,  *** Please "
            "report it to your favorite NewTopologicalObjects' guy.\n");
  EXPECT_TRUE(brep_.Body()->HasUpwardLinksInContextOfBody(brep_.Body()));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Under a test scenario the same finding ends the run with the code 66.
TEST_F(KyrVqBodyNeighboursOwnershipTest, CellMissingFromTheUpwardLinks_EndsATestScenarioRun) {
  LoseTheContextOf(cube_[0]);
  KyrOrxIsUnderNox::SetOutput("ActivationBug");
  EXPECT_EXIT(ActivateAndTestOwnership(cube_[0], brep_.Body()), ::testing::ExitedWithCode(66), "");
  KyrOrxIsUnderNox::SetOutput(nullptr);
}

TEST_F(KyrVqBodyNeighboursOwnershipTest, NullArguments_NullReports) {
  ActivateAndTestOwnership(nullptr, brep_.Body());
  ActivateAndTestOwnership(cube_[0], nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}
}  // namespace
