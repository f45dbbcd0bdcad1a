// The flattening of a wire after a subdivision: a wire with neither degenerated nor flattened
// edges keeps every edge and meets nothing still owed.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqWire.h"

namespace {

TEST(KyrVqWireFlattenTest, PlainWireKeepsItsEdges) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrVqWire* wire = brep.MakeWire();
  ASSERT_EQ(wire->GetNbEdges(), 3);

  KyrSubdArrayBoundingEdgeP kept;
  KyrSubdArrayEdgeP candidates;
  wire->EliminateDegeneratedBoundaries(&kept, &candidates);
  EXPECT_EQ(kept.GetCount(), 3);
  EXPECT_EQ(candidates.GetCount(), 0);  // no multi-confused extremity
  EXPECT_EQ(wire->DetectFlattenedEdges(&candidates, &kept), KyrSubdBooleanFalse);
  wire->EliminateMultiConfused(&kept);
  EXPECT_EQ(kept.GetCount(), 3);

  wire->FlattenTreatment();
  EXPECT_EQ(wire->GetNbEdges(), 3);
  EXPECT_TRUE(NoOwedMemberMet());

  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { wire->EliminateDegeneratedBoundaries(nullptr, &candidates); }),
            0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { wire->DetectFlattenedEdges(nullptr, &kept); }),
            0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { wire->EliminateMultiConfused(nullptr); }), 0x2000du);
  SetFactory(nullptr);
}

}  // namespace
