// The body tools given a polyhedral body of another library: the shells of a body that is not an
// exact topology cannot be reordered, which is said on the output and answered as a failure; a
// polyhedral body of wires is poly-linear compliant, one of higher dimension is not.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestPolyBody.h"
#include "KyrTopBodyTools.h"
#include "KyrTopTools.h"

namespace {

TEST(KyrTopBodyToolsPolyBody, ReorderShellsOfAPolyhedralBody_WarningAndFailure) {
  KyrGeoFactory factory;
  auto* poly = new KyrTestPolyBody(&factory);
  ASSERT_TRUE(KyrTopTools::IsAOrxPolyhedralTopology(poly->Body()));
  for (unsigned char undo : {0, 1}) {
    SCOPED_TRACE(int(undo));
    KyrOrxOutput::RedirectStandardToStrings(true);
    const long answer = KyrTopBodyTools::ReorderAllShellsOfBody(poly->Body(), undo);
    const std::string text = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(answer, static_cast<long>(0x80004005L));
    EXPECT_EQ(text,
              "Warning in : KyrTopBodyTools::ReorderAllShellsOfBody Method Failed : Non Exact "
              "Topology.\n");
  }
}

// A polyhedral body is poly-linear compliant once its cells are of dimension 1 (without being an
// infinite line), whatever this library could read of its geometry.
TEST(KyrTopBodyToolsPolyBody, PolyhedralWireBody_PolyLinearCompliant) {
  auto* configuration = new KyrSoftwareConfiguration();
  struct Row {
    int dimension;
    bool compliant;
  } rows[] = {{1, true}, {2, false}, {0, false}, {-1, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dimension);
    KyrOrxnullHooks::Reset();
    KyrGeoFactory factory;
    auto* poly = new KyrTestPolyBody(&factory);
    poly->highestDimension = row.dimension;
    unsigned char infiniteLine = 7;
    EXPECT_EQ(
        KyrTopBodyTools::IsBodyPolyLinearCompliant(configuration, poly->Body(), &infiniteLine),
        row.compliant);
    EXPECT_EQ(infiniteLine, 0);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  }
  configuration->Release();
}

}  // namespace
