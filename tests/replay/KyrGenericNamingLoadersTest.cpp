// The loaders of the generic-naming questions refuse a stream that no replay reads, each under
// its own operator identifier.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqReplayLoaders.h"

namespace {

TEST(KyrGenericNamingLoaders, WithoutReplay_EachLoaderRefusesUnderItsIdentifier) {
  struct Row {
    const char* identifier;
    KyrOrxOperator* (*load)(KyrOrxStream&);
  };
  const Row rows[] = {
      {"GenService_GrpCells", &KyrLoadGenService_GrpCells},
      {"GenService_ExpCellsForRep", &KyrLoadGenService_ExpCellsForRep},
      {"GenService_IsCandForRep", &KyrLoadGenService_IsCandForRep},
      {"GenService_CellNeighbours", &KyrLoadGenService_CellNeighbours},
      {"GenService_SelectEdgesFromFaces", &KyrLoadGenService_SelectEdgesFromFaces},
      {"GenService_VertexBoundedCells", &KyrLoadGenService_VertexBoundedCells},
      {"GenService_CommonEdges", &KyrLoadGenService_CommonEdges},
  };
  ForgetOwedMembersMet();
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  out.WriteShort(1, "iVersion");
  const std::vector<uint8_t> bytes = out.EndWrite();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.identifier);
    KyrOrxnullHooks::Reset();
    KyrOrxStream in;
    in.BeginRead(bytes);
    EXPECT_EQ(row.load(in), nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
    const std::string expected = std::string("OrxReplay Load ") + row.identifier + " : no replay";
    EXPECT_NE(KyrOrxOutput::GetErr().GetText().find(expected), std::string::npos);
  }
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
