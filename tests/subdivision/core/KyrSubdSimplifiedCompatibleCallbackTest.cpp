// The session's compatible callback at the end of a simplified compatible fusion: a compatible
// boolean of two stacked boxes run inside a session that carries the callback (the boolean's
// own session copies it) calls it with the fused multi-volume and, since that is a multi-volume,
// with the volumes that the sorted multi-volumes hold rather than the multi-volumes; the
// boolean's result is the one it gives without callback.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestCompatibleStack.h"
#include "KyrTopBooleanOperator.h"

namespace {

struct Seen {
  int calls = 0;
  bool multiVolume = true;  // every call was made with a multi-volume
  bool onlyVolumes = true;  // every element of the three arrays is a volume
  int pieces = 0;           // the elements of the three arrays, over all calls
};
Seen gSeen;

int Record(KyrSubdOccurence* occurrence, KyrSubdOccurence*, KyrSubdArrayOccurenceP& thisOnly,
           KyrSubdArrayOccurenceP& otherOnly, KyrSubdArrayOccurenceP& both) {
  ++gSeen.calls;
  gSeen.multiVolume = gSeen.multiVolume && occurrence && occurrence->IsMV() == KyrSubdBooleanTrue;
  for (KyrSubdArrayOccurenceP* array : {&thisOnly, &otherOnly, &both}) {
    for (int i = 0; i < array->GetCount(); ++i) {
      KyrSubdOccurence* piece = (*array)[i];
      gSeen.onlyVolumes = gSeen.onlyVolumes && piece && piece->CastToVolume() != nullptr;
      ++gSeen.pieces;
    }
  }
  return 0;
}

struct NoRow {};
using KyrSubdSimplifiedCompatibleCallbackTest = KyrTestCompatibleStackFixture<NoRow>;

TEST_F(KyrSubdSimplifiedCompatibleCallbackTest, StackedBoxes_CallbackSeesTheSortedVolumes) {
  gSeen = Seen();
  KyrGeoFactory factory;
  KyrTestBrep lower(factory), upper(factory);
  lower.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  upper.MakeClosedBox(KyrMathPoint(0.125, 0.125, 1), KyrMathPoint(0.875, 0.875, 2));
  KyrTopBooleanOperator t(&factory, &data_, nullptr);
  KyrBody* result = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_CompatibleCallback = &Record;
    result = t.Compatible(lower.BodyItf(), upper.BodyItf());
    parameters->_CompatibleCallback = nullptr;
  });
  ASSERT_NE(result, nullptr);
  KyrTestExpectCompatibleStack(result, {12, 24, 16}, {0.5625});
  EXPECT_GE(gSeen.calls, 1);
  EXPECT_TRUE(gSeen.multiVolume);
  EXPECT_TRUE(gSeen.onlyVolumes);
  EXPECT_GE(gSeen.pieces, 2);
}

}  // namespace
