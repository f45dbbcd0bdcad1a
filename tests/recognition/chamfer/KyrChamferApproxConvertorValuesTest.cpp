// The approximate chamfer parameter convertor once a piece holds the face: only active pieces
// count, the converted values are those of the original specifications when exactly two are
// given, and a new face given to the convertor forgets the values of the last one.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrChamferApproxParamConvertor.h"
#include "KyrChamferManifoldCreator.h"
#include "KyrEdge.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxOutput.h"
#include "KyrRawColl.h"
#include "KyrTopData.h"
#include "live/KyrDRepSeed.h"
#include "recognition/KyrTestChamferAgents.h"

namespace {

constexpr const char* kLibrary = "KyrTopologicalOperators";

KyrBody* gWithoutTheChamfer = nullptr;
bool RemoveFace(KyrGeoFactory*, KyrTopData*, KyrBody*, KyrListPtrKyrFace&, KyrBody*& result) {
  result = gWithoutTheChamfer;
  return result != nullptr;
}

// The original specifications, as the other library would give them: the values it is handed
// plus 10, as many as `gSpecsGiven`; the edge and the support it was handed are kept.
int gSpecsGiven = 2;
KyrEdge* gSpecsEdge = nullptr;
KyrFace* gSpecsSupport = nullptr;
bool OriginalSpecs(KyrGeoFactory*, KyrTopData*, KyrBody*, KyrListPtrKyrFace&, KyrBody*,
                   KyrEdge* edge, KyrFace* support, const KyrRawColldouble& approximate,
                   KyrRawColldouble& out) {
  gSpecsEdge = edge;
  gSpecsSupport = support;
  for (int i = 1; i <= gSpecsGiven; ++i)
    out.Append((i <= approximate.Size() ? approximate[i] : 0.0) + 10.0);
  return true;
}

class KyrChamferApproxConvertorValuesTest : public KyrChamferAgentsTest {
 protected:
  void SetUp() override {
    KyrChamferAgentsTest::SetUp();
    gWithoutTheChamfer = factory_.CreateBody(0, "without the chamfer");
    gSpecsGiven = 2;
    gSpecsEdge = nullptr;
    gSpecsSupport = nullptr;
    KyrOrxFunctionRegistry::Register(kLibrary, "KyrRunRemoveFace",
                                     reinterpret_cast<void*>(&RemoveFace));
    KyrOrxFunctionRegistry::Register(kLibrary, "KyrGetOriginalInputSpecsForApproximateChamfer",
                                     reinterpret_cast<void*>(&OriginalSpecs));
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrOrxFunctionRegistry::Register(kLibrary, "KyrRunRemoveFace", nullptr);
    KyrOrxFunctionRegistry::Register(kLibrary, "KyrGetOriginalInputSpecsForApproximateChamfer",
                                     nullptr);
    for (KyrDRepSeed* seed : pieces_) delete seed;
    KyrChamferAgentsTest::TearDown();
  }
  // A chamfer piece of 0.2 and 0.3 on the cube's top between its front and left sides.
  KyrGMLiveChamferRibbonPiece* TopPiece() {
    const auto [top, front, left] = Corner();
    KyrListPtrKyrFace rep, first, second;
    rep.Append(top);
    first.Append(front);
    second.Append(left);
    auto* piece = new KyrGMLiveChamferRibbonPiece(configuration_, rep, 0, 0.2, 0.3, first, second,
                                                  false, nullptr, false, 0);
    pieces_.Append(piece);
    return piece;
  }
  // The one bone: the cube's top.
  KyrListPtrListPOfKyrCellManifold Bones() {
    bone_.Append(CellManifoldOf(1));
    KyrListPtrListPOfKyrCellManifold bones;
    bones.Append(&bone_);
    return bones;
  }

  KyrListPtrKyrDRepSeed pieces_;
  KyrListPtrKyrCellManifold bone_;
};

// A face whose only piece is inactive is not converted, though both functions would answer.
TEST_F(KyrChamferApproxConvertorValuesTest, OnlyInactivePieces_Fails) {
  Manage(new KyrChamferManifoldCreator);
  TopPiece()->DeActivate();
  KyrChamferApproxParamConvertor convertor(configuration_, &factory_, brep_.BodyItf(), Bones(),
                                           pieces_);
  convertor.SetData(Corner().top, 1.0, 2.0);
  EXPECT_EQ(convertor.Run(), kFail);
  double first = 7.0, second = 7.0;
  EXPECT_EQ(convertor.GetConvertedValues(first, second), kFail);
  EXPECT_EQ(gSpecsEdge, nullptr) << "the original specifications are never asked";
  EXPECT_TRUE(NoOwedMemberMet());
}

// An inactive piece is passed over for an active one that holds the face: the original
// specifications are asked on the edge between the supports' images (the front and left sides,
// kept by a removal that journals nothing) and the front side, with the piece's values. Two
// values given are the converted ones; one value given is a successful run whose values cannot
// be had. Each face given anew forgets the values of the last.
TEST_F(KyrChamferApproxConvertorValuesTest, ConvertedValuesByTheNumberGivenAndForgottenOnSetData) {
  Manage(new KyrChamferManifoldCreator);
  TopPiece()->DeActivate();
  TopPiece();
  const auto [top, front, left] = Corner();
  KyrChamferApproxParamConvertor convertor(configuration_, &factory_, brep_.BodyItf(), Bones(),
                                           pieces_);
  convertor.SetData(top, 1.0, 2.0);
  ASSERT_EQ(convertor.Run(), 0);
  double first = 7.0, second = 7.0;
  ASSERT_EQ(convertor.GetConvertedValues(first, second), 0);
  EXPECT_DOUBLE_EQ(first, 10.2);
  EXPECT_DOUBLE_EQ(second, 10.3);
  EXPECT_EQ(gSpecsSupport, front);
  ASSERT_NE(gSpecsEdge, nullptr);
  KyrListPtrKyrFace frontAndLeft[2];
  frontAndLeft[0].Append(front);
  frontAndLeft[1].Append(left);
  KyrListPtrKyrEdge common;
  KyrGMTessformUtilities::GetCommonBoundingEdges(frontAndLeft[0], frontAndLeft[1], common);
  ASSERT_EQ(common.Size(), 1);
  EXPECT_EQ(gSpecsEdge, common[1]);

  convertor.SetData(top, 1.0, 2.0);
  first = second = 7.0;
  EXPECT_EQ(convertor.GetConvertedValues(first, second), kFail) << "forgotten on SetData";
  EXPECT_EQ(first, 7.0);

  gSpecsGiven = 1;
  EXPECT_EQ(convertor.Run(), 0) << "the original specifications answered";
  EXPECT_EQ(convertor.GetConvertedValues(first, second), kFail) << "one value only";
  EXPECT_EQ(first, 7.0);

  gSpecsGiven = 2;
  convertor.SetData(Itf(solid_.faces[0]), 1.0, 2.0);
  EXPECT_EQ(convertor.Run(), kFail) << "the bottom is in no bone";
  EXPECT_EQ(convertor.GetConvertedValues(first, second), kFail)
      << "the top's values are not reported for the bottom";
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
