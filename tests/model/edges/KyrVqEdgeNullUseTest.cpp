// A null entry in an edge's list of subdivision edges is the engine's error 0x2000d in every
// walk of the edge's engine services, and the walk leaves nothing changed behind it.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrTestModel.h"
#include "model/edges/KyrVqEdgeSimplifiedCurveFixture.h"

namespace {

using KyrTestModel::SubdCodeOf;

class KyrVqEdgeNullUseTest : public KyrVqEdgeSimplifiedCurveTest {};

TEST_F(KyrVqEdgeNullUseTest, EngineWalks_NullEntryIsAnEngineError) {
  KyrSubdArrayMemEdgeP& uses = shared_->GetOccurences();
  ASSERT_EQ(uses.GetCount(), 2);
  struct Row {
    const char* name;
    bool inSession;
    std::function<void()> walk;
  };
  KyrSubdArrayCurveP useful(4);
  KyrSubdArrayBoundingEdgeP binomials;
  KyrSubdArrayEdgeP inShell, offShell;
  const Row rows[] = {
      {"CalculateTouched", false, [&] { shared_->CalculateTouched(); }},
      {"FindUsefulPCurves", true,
       [&] { shared_->FindUsefulPCurves(useful, nullptr, nullptr); }},
      {"RetrieveBinomialAndMonomialEdges", false,
       [&] {
         shared_->RetrieveBinomialAndMonomialEdges(&binomials, &inShell, &offShell, nullptr,
                                                   nullptr, KyrSubdBooleanFalse, nullptr);
       }},
  };
  // The null entry comes after the two uses and, for a second pass, before them.
  for (const bool first : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (first ? ", null first" : ", null last"));
      KyrSubdEdge* a = uses[0];
      KyrSubdEdge* b = uses[1];
      uses.RemoveAllFrom(0);
      if (first) uses.Add(nullptr);
      uses.Add(a);
      uses.Add(b);
      if (!first) uses.Add(nullptr);
      unsigned code = 0;
      if (row.inSession)
        InSession(-1, [&] { code = SubdCodeOf(row.walk); });
      else
        code = SubdCodeOf(row.walk);
      EXPECT_EQ(code, 0x2000du);
      uses.RemoveAllFrom(0);
      uses.Add(a);
      uses.Add(b);
      EXPECT_EQ(useful.GetCount(), 0);
    }
  }
}

}  // namespace
