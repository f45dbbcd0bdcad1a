// The answer of an is-candidate question turned into result bodies and checked against the
// recorded reference: a "yes" is one body holding the cell, a "no" is no body at all, which the
// check compares with no reference and accepts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrExtTopGrpCellsManager.h"
#include "KyrExtTopIsCandForRepManager.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

TEST(KyrGenericNamingAnswers, IsCandidate_NoGivesNoResultBodyAndMatchesNoReference) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrListPtrKyrCell edges;
  brep.BodyItf()->GetAllCells(edges, 1);
  ASSERT_GT(edges.Size(), 0);
  KyrCell* face = dynamic_cast<KyrCell*>(brep.Faces()[0]->GetInterface());
  struct Row {
    const char* name;
    KyrCell* cell;
    unsigned char answer;
    int bodies;
  };
  // An inner edge of a closed shell is not reported; its faces are.
  const Row rows[] = {{"face of a volume", face, 1, 1}, {"edge of a volume", edges[1], 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxOutput::RedirectStandardToStrings(true);
    auto* ext = new KyrExtTopIsCandForRepManager(&factory, nullptr, "GenService_IsCandForRep",
                                                 brep.BodyItf(), row.cell, 0);
    EXPECT_EQ(ext->RunOperator(), 0);
    EXPECT_EQ(ext->GetResult_IsCandForRep(), row.answer);
    ext->CreateStreamData(1, 1);
    ASSERT_NE(ext->GetStreamData(), nullptr);
    ext->MakeResultBodies();
    EXPECT_EQ(ext->GetBodies().Size(), row.bodies);
    if (row.bodies == 0) {
      // The recorded reference of a "no" holds no body either.
      KyrOrxOutput out;
      EXPECT_EQ(ext->ValidateBodyMapping(out), 1) << out.GetText();
      EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "   BodyMapping : OK\n");
    }
    KyrOrxOutput::RedirectStandardToStrings(false);
    ext->Release();
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// With "GenService_BM_LightMode" set (read once, hence a process of its own), the bodies are
// mapped by tags only: a reference whose tag no result has is written to the status output, and
// the mapping still succeeds.
TEST(KyrGenericNamingAnswers, LightMode_MissingReferenceTagIsToldAndAccepted) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("GenService_BM_LightMode", "1", 1);
        KyrGeoFactory factory;
        KyrTestBrep result(factory);
        result.MakeClosedCube();
        KyrTestBrep reference(factory);
        reference.MakeTwoCubes();
        KyrOrxOutput::RedirectStandardToStrings(true);
        auto* ext = new KyrExtTopGrpCellsManager(&factory, nullptr, "GenService_GrpCells");
        ext->CreateStreamData(2, 2);
        ext->GetBodies().Append(result.BodyItf());
        ext->GetStreamData()->GetResultBodies().Append(reference.BodyItf());
        KyrOrxOutput out;
        const int answer = ext->ValidateBodyMapping(out);
        const std::string status = KyrOrxOutput::GetOut().GetText();
        const bool told =
            status == "   BodyMapping : B_" + std::to_string(reference.Body()->GetTag()) +
                          "has not been found in results\n   BodyMapping : OK\n";
        ext->Release();
        std::exit(answer == 1 && told ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
