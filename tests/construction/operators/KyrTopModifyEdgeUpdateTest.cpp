// The pieces of the in-place modification's edge update that decide its numbers: the merge
// tolerance from the measured gaps, the order of an occurrence edge's ends on the target edge
// and the pairs of a new point on edge curve; and the operator's input record.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopModify.h"
#include "KyrVqTopModify.h"

namespace {

using Tolerances = KyrVqTopModify::MergeTolerances;

// The merge tolerance: a measured distance d above the adjusted tolerance makes it d plus one
// resolution (three resolutions give four), and the gap at least that; an edge curve whose own
// gap exceeds the gap makes the gap that gap times (1 + resolution / 10); the tolerance is the
// gap at or above MaxGap, the adjusted tolerance below.
TEST(KyrTopModifyEdgeUpdate, MergeToleranceFollowsTheMeasuredGaps) {
  const double r = 0.001;
  struct Case {
    const char* what;
    double gapBefore;
    std::vector<double> distances;
    double edgeCurveGap;
    bool maxGap;
    double gap;
    double adjusted;
    double tolerance;
  };
  const double widened = (1.0 + r / 10.0) * 10 * r;
  const Case cases[] = {
      {"nothing measured", 0, {}, 0, true, r, r, r},
      {"three resolutions apart", 0, {3 * r, 0}, 0, true, 4 * r, 4 * r, 4 * r},
      {"three resolutions apart, below MaxGap", 0, {3 * r, 0}, 0, false, 4 * r, 4 * r, 4 * r},
      {"a larger second distance", 0, {3 * r, 5 * r}, 0, true, 6 * r, 6 * r, 6 * r},
      {"a distance within the adjusted tolerance", 0, {0.5 * r, r}, 0, true, r, r, r},
      {"the gap of an earlier occurrence edge stays", 8 * r, {3 * r}, 0, true, 8 * r, 4 * r, 8 * r},
      {"the same, below MaxGap", 8 * r, {3 * r}, 0, false, 8 * r, 4 * r, 4 * r},
      {"the edge curve's own gap exceeds every measured one",
       0,
       {3 * r},
       10 * r,
       true,
       widened,
       4 * r,
       widened},
      {"the same, below MaxGap", 0, {3 * r}, 10 * r, false, widened, 4 * r, 4 * r},
      {"the edge curve's gap below the measured one", 0, {3 * r}, 2 * r, true, 4 * r, 4 * r, 4 * r},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tolerances t;
    t.gap = c.gapBefore;
    t.adjusted = 123.0;  // restarts at the resolution for each occurrence edge
    const double tolerance =
        KyrVqTopModify::ComputeMergeTolerance(t, c.distances, c.edgeCurveGap, r, c.maxGap);
    EXPECT_DOUBLE_EQ(t.gap, c.gap);
    EXPECT_DOUBLE_EQ(t.adjusted, c.adjusted);
    EXPECT_DOUBLE_EQ(tolerance, c.tolerance);
  }
}

// The ends of an occurrence edge keep their order when it runs like its class and the target's
// geometry runs like its curve, or both against; one against swaps them; an undecided
// orientation is reported and swaps them too.
TEST(KyrTopModifyEdgeUpdate, EndOrderFollowsBothOrientations) {
  struct Case {
    int oriVsClass;
    int geometry;
    bool keeps;
    long reports;
  };
  const Case cases[] = {{1, 1, true, 0},   {-1, -1, true, 0}, {1, -1, false, 0},
                        {-1, 1, false, 0}, {2, 1, false, 1},  {1, 0, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.oriVsClass << "," << c.geometry);
    KyrOrxnullHooks::Reset();
    EXPECT_EQ(KyrVqTopModify::KeepsEndOrder(c.oriVsClass, c.geometry), c.keeps);
    EXPECT_EQ(KyrOrxnullHooks::Count(), c.reports);
  }
}

// The pairs of a new point on edge curve: those of the present point first, then one per new
// support curve; each curve once, at most 16 in all.
TEST(KyrTopModifyEdgeUpdate, NewPointPairsTakeEachCurveOnceAndAtMostSixteen) {
  // Distinct curve addresses without geometry: only their identity matters here.
  std::vector<char> storage(40);
  auto curve = [&](int i) { return reinterpret_cast<KyrCurve*>(&storage[i]); };
  using Pairs = std::vector<std::pair<KyrCurve*, KyrCrvParam>>;
  struct Case {
    const char* what;
    Pairs present;
    Pairs others;
    std::vector<int> curves;  // indices of the curves collected, in order
  };
  Pairs many;
  for (int i = 10; i < 30; ++i) many.emplace_back(curve(i), KyrCrvParam(i));
  std::vector<int> firstSixteen = {0, 1};
  for (int i = 10; i < 24; ++i) firstSixteen.push_back(i);
  const Case cases[] = {
      {"present then new", {{curve(0), KyrCrvParam(0.0)}}, {{curve(1), KyrCrvParam(1.0)}}, {0, 1}},
      {"a new curve already present",
       {{curve(0), KyrCrvParam(0.0)}, {curve(1), KyrCrvParam(1.0)}},
       {{curve(1), KyrCrvParam(5.0)}, {curve(2), KyrCrvParam(2.0)}},
       {0, 1, 2}},
      {"more than sixteen distinct curves",
       {{curve(0), KyrCrvParam(0.0)}, {curve(1), KyrCrvParam(1.0)}},
       many,
       firstSixteen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrCurve* curves[16];
    KyrCrvParam params[16];
    const int count = KyrVqTopModify::CollectPairs(c.present, c.others, curves, params);
    ASSERT_EQ(count, static_cast<int>(c.curves.size()));
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(curves[i], curve(c.curves[i])) << i;
      // A curve keeps the parameter of its first pair.
      const Pairs* from = i < static_cast<int>(c.present.size()) ? &c.present : &c.others;
      for (const auto& [owner, param] : *from) {
        if (owner != curves[i]) continue;
        EXPECT_EQ(params[i].GetParam(), param.GetParam()) << i;
        break;
      }
    }
  }
}

// The input record: the operator base's common record, then a stream header with the version
// 1 and the vertex mapping type; the dump ends with the inside body's persistent tag.
TEST(KyrTopModifyRecord, InputRecordEndsWithVersionAndVertexMapType) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep inside(factory);
  inside.MakeWire();
  inside.BodyItf()->GetBoundImplementation()->SetPersistentTag(77);
  auto* configuration = new KyrSoftwareConfiguration();
  for (const unsigned int type : {1u, 2u}) {
    SCOPED_TRACE(type);
    auto* op = dynamic_cast<KyrVqTopModify*>(
        KyrCreateModify(inside.BodyItf(), KyrTopData(configuration, nullptr), type));
    ASSERT_NE(op, nullptr);
    KyrOrxStream written;
    written.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    op->WriteInput(written);
    KyrOrxStream expected;
    expected.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    op->KyrTopOperator::WriteInput(expected);
    expected.OpenWriteStreamHeader(1);
    expected.WriteShort(1, "iVersion");
    expected.WriteULong(type, "VertexMapType");
    expected.CloseWriteStreamHeader();
    const std::vector<uint8_t> bytes = written.EndWrite();
    EXPECT_EQ(bytes, expected.EndWrite());
    KyrOrxOutput::RedirectStandardToStrings(true);
    op->Dump(KyrOrxOutput::GetOut());
    const std::string dump = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    const std::string last = " inputCopyBody : 77\n";
    ASSERT_GE(dump.size(), last.size());
    EXPECT_EQ(dump.substr(dump.size() - last.size()), last);
    EXPECT_TRUE(NoOwedMemberMet());
    delete op;
  }
  configuration->Release();
  ::SetFactory(nullptr);
}

}  // namespace
