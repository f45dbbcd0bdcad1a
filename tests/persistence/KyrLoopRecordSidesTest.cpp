// The sides a loop record writes for its edges ("MatterSidesAndOris": side, orientation on the
// edge, orientation in the loop for each use) are the sides the bounding edges answer
// themselves (GetSubdSide without shell), whatever the face's orientation, the loop's place in
// the face and its reversal: the writer looks up once what the edges of one loop share.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathStreamImpl.h"
#include "KyrMathVector.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxStreamVersion.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

// The "MatterSidesAndOris" values of the one loop record written with `loop`'s closure.
std::vector<short> RecordedValues(KyrVqLoop* loop) {
  std::vector<KyrStreamFieldTrace> trace;
  KyrOrxStream out;
  out.BeginWrite(KyrOrxStreamVersionOfKyrPartSaved(), 0);
  out.GetImpl()->SetFieldTrace(&trace);
  out.WriteObjects({loop});
  out.GetImpl()->SetFieldTrace(nullptr);
  out.EndWrite();
  std::vector<short> values;
  int records = 0;
  for (const KyrStreamFieldTrace& field : trace) {
    if (field.label != "MatterSidesAndOris") continue;
    ++records;
    for (std::size_t at = 4; at + 1 < field.bytes.size(); at += 2) {
      values.push_back(static_cast<short>(field.bytes[at] | (field.bytes[at + 1] << 8)));
    }
  }
  EXPECT_EQ(records, 1);
  return values;
}

// The sides the bounding edges of `loop` answer, in the loop's order.
std::vector<short> AnsweredSides(KyrVqLoop* loop) {
  std::vector<short> sides;
  KyrSubdBoundingEdge* first = loop->GetFirstEdgeNoExpand();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    sides.push_back(edge->GetSubdSide(nullptr, 0));
    edge = loop->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  return sides;
}

struct SidesCase {
  const char* name;
  short faceOrientation;
  bool reverseLoops;
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const SidesCase& row, std::ostream* os) { *os << row.name; }

class KyrLoopRecordSides : public ::testing::TestWithParam<SidesCase> {};

TEST_P(KyrLoopRecordSides, AreTheSidesItsEdgesAnswer) {
  const SidesCase& c = GetParam();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  // A square with a square hole: an outer loop and an inner one.
  KyrVqFace* face =
      brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                    {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}},
                    c.faceOrientation);
  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(face);
  ASSERT_EQ(loops.size(), 2u);
  for (KyrVqLoop* loop : loops) {
    ASSERT_NE(loop->GetFirstEdgeNoExpand(), nullptr) << "the loop keeps its chain of edges";
    if (c.reverseLoops) loop->SetReversedInFace(!loop->IsReversedInFace());
  }
  std::vector<std::vector<short>> sidesOfLoops;
  for (KyrVqLoop* loop : loops) {
    const std::vector<short> values = RecordedValues(loop);
    const std::vector<short> answered = AnsweredSides(loop);
    ASSERT_EQ(values.size(), 3 * answered.size());
    std::vector<short> recorded;
    for (std::size_t i = 0; i < values.size(); i += 3) recorded.push_back(values[i]);
    EXPECT_EQ(recorded, answered) << "location " << loop->GetLocation();
    for (short side : recorded) EXPECT_TRUE(side == 1 || side == -1) << side;
    sidesOfLoops.push_back(recorded);
  }
  // The sides depend on what the writer looks up once: the face's orientation and the loop's
  // reversal turn them over.
  if (c.faceOrientation == -1 || c.reverseLoops) {
    KyrGeoFactory plainFactory;
    KyrTestBrep plain(plainFactory);
    KyrVqFace* plainFace =
        plain.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                       {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}}, 1);
    const std::vector<KyrVqLoop*> plainLoops = KyrTestBrep::Loops(plainFace);
    ASSERT_EQ(plainLoops.size(), 2u);
    const bool flipped = (c.faceOrientation == -1) != c.reverseLoops;
    for (std::size_t l = 0; l < plainLoops.size(); ++l) {
      std::vector<short> expected = AnsweredSides(plainLoops[l]);
      if (flipped) {
        for (short& side : expected) side = static_cast<short>(-side);
      }
      EXPECT_EQ(sidesOfLoops[l], expected) << "loop " << l;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    FaceAndLoop, KyrLoopRecordSides,
    ::testing::Values(SidesCase{"Plain", 1, false}, SidesCase{"FaceReversed", -1, false},
                      SidesCase{"LoopsReversed", 1, true},
                      SidesCase{"FaceAndLoopsReversed", -1, true}),
    [](const ::testing::TestParamInfo<SidesCase>& info) { return std::string(info.param.name); });

}  // namespace
