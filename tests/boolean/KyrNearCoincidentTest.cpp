// The four booleans of two boxes whose faces lie nearly on one plane: a box turned by a small
// angle about an axis in a face of the unit cube A, and a box offset by a small distance from
// A's top face (its top nearly flush with A's, or standing on A and overlapping it or leaving a
// gap). Below the resolution the operands read as lying on the plane (the merged reading: the
// box neither turned nor offset); beyond it they read exactly. Each row runs one operation in one
// operand order through the public boolean operator and checks that no owed member was met, that
// every shell is closed and has positive volume, the model's check-up, and the enclosed volume
// against the volume of the reading, computed here, within the sum of the face areas times the
// resolution. Where the turned box's bottom crosses A's top within the resolution, the
// intersection traces of the runs show the edge with which the scar completion closes a scar.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "KyrBenchBoxes.h"
#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdSettings.h"
#include "KyrTestBooleanRuns.h"
#include "KyrTestCheckUp.h"
#include "KyrTestCheckedBoolean.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"

namespace {

const double kResolution = KyrTolerance::kDefaultResolution;

// A point of the (y, z) plane.
struct Yz {
  double y, z;
};
using Polygon = std::vector<Yz>;

double Area(const Polygon& p) {
  double twice = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Yz& a = p[i];
    const Yz& b = p[(i + 1) % p.size()];
    twice += a.y * b.z - b.y * a.z;
  }
  return std::abs(twice) / 2;
}

// The part of the convex polygon `p` left of its edges' run, clipped by the counter-clockwise
// convex polygon `clip`.
Polygon Clip(Polygon p, const Polygon& clip) {
  for (size_t i = 0; i < clip.size() && !p.empty(); ++i) {
    const Yz& a = clip[i];
    const Yz& b = clip[(i + 1) % clip.size()];
    auto side = [&](const Yz& q) { return (b.y - a.y) * (q.z - a.z) - (b.z - a.z) * (q.y - a.y); };
    Polygon kept;
    for (size_t k = 0; k < p.size(); ++k) {
      const Yz& c = p[k];
      const Yz& d = p[(k + 1) % p.size()];
      const double sc = side(c), sd = side(d);
      if (sc >= 0) kept.push_back(c);
      if ((sc >= 0) != (sd >= 0)) {
        const double s = sc / (sc - sd);
        kept.push_back({c.y + (d.y - c.y) * s, c.z + (d.z - c.z) * s});
      }
    }
    p = kept;
  }
  return p;
}

// A box that is a prism along x: from x0 to x1 over a counter-clockwise rectangle of the
// (y, z) plane.
struct Prism {
  double x0, x1;
  Polygon section;
};

// The rectangle [y0,y1] x [z0,z1] turned by `angle` about (cy, cz).
Polygon Turned(double y0, double z0, double y1, double z1, double angle, double cy, double cz) {
  Polygon p = {{y0, z0}, {y1, z0}, {y1, z1}, {y0, z1}};
  const double c = std::cos(angle), s = std::sin(angle);
  for (Yz& q : p) q = {cy + c * (q.y - cy) - s * (q.z - cz), cz + s * (q.y - cy) + c * (q.z - cz)};
  return p;
}

Prism Cube(double side) { return {0, side, {{0, 0}, {side, 0}, {side, side}, {0, side}}}; }

// The layouts of B against A, for an amount (an angle or a distance).
enum Layout {
  // B = [1/2,3/2] x [0,1]^2 turned about the line y = 1/2, z = 1 of A's top face: its top, its
  // bottom and its sides y = 0 and y = 1 lean off A's planes by up to the angle.
  kTurnedHalfOver,
  // The same ten times larger: A = [0,10]^3, B = [5,15] x [0,10]^2 turned about y = 5, z = 10.
  kTurnedHalfOverTen,
  // B = [1/4,3/4]^2 x [1,2] turned about the same line: standing on A's top, half of its bottom
  // dips into A by up to the angle / 4.
  kTurnedOnTop,
  // B = [1/2,3/2] x [1/4,3/4] x [1/2, 1 + amount]: its top off A's top by the amount.
  kFlushTop,
  // B = [1/2,3/2] x [1/4,3/4] x [1 - amount, 2]: standing on A's top, overlapping it by the
  // amount (a gap when it is negative).
  kOnTop,
  // B = [1/4,3/4]^2 x [1 - amount, 2]: the same, standing inside A's top face.
  kOnTopInside,
  // B = [0,1]^2 x [1 - amount, 2]: the same, on the whole of A's top face.
  kOnTopWhole,
};

Prism PrismOf(Layout layout, double amount) {
  switch (layout) {
    case kTurnedHalfOver:
      return {0.5, 1.5, Turned(0, 0, 1, 1, amount, 0.5, 1)};
    case kTurnedHalfOverTen:
      return {5, 15, Turned(0, 0, 10, 10, amount, 5, 10)};
    case kTurnedOnTop:
      return {0.25, 0.75, Turned(0.25, 1, 0.75, 2, amount, 0.5, 1)};
    case kFlushTop:
      return {0.5, 1.5, Turned(0.25, 0.5, 0.75, 1 + amount, 0, 0, 0)};
    case kOnTop:
      return {0.5, 1.5, Turned(0.25, 1 - amount, 0.75, 2, 0, 0, 0)};
    case kOnTopInside:
      return {0.25, 0.75, Turned(0.25, 1 - amount, 0.75, 2, 0, 0, 0)};
    case kOnTopWhole:
      return {0, 1, Turned(0, 1 - amount, 1, 2, 0, 0, 0)};
  }
  return {};
}

// A for the layout.
Prism APrismOf(Layout layout) { return Cube(layout == kTurnedHalfOverTen ? 10 : 1); }

// How far B's faces leave A's planes for the amount.
double Lean(Layout layout, double amount) {
  const double lever = layout == kTurnedOnTop ? 0.25 : layout == kTurnedHalfOverTen ? 10 : 1;
  return std::abs(amount) * lever;
}

double Volume(const Prism& p) { return (p.x1 - p.x0) * Area(p.section); }

double CommonVolume(const Prism& p, const Prism& q) {
  const double length = std::min(p.x1, q.x1) - std::max(p.x0, q.x0);
  return length <= 0 ? 0 : length * Area(Clip(p.section, q.section));
}

enum Operation { kUnion, kInter, kAMinusB, kBMinusA };

double VolumeOf(Operation operation, const Prism& a, const Prism& b) {
  const double common = CommonVolume(a, b);
  switch (operation) {
    case kUnion:
      return Volume(a) + Volume(b) - common;
    case kInter:
      return common;
    case kAMinusB:
      return Volume(a) - common;
    case kBMinusA:
      return Volume(b) - common;
  }
  return NAN;
}

struct Case {
  std::string name;
  Layout layout;
  double amount;
  Operation operation;
  bool bFirst;                 // B is the first operand (for the union and the intersection)
  const char* stop = nullptr;  // the error the row meets, while it does
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KyrNearCoincidentTest : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override {
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }

  KyrBody* Build(const Prism& p) {
    auto* bodyItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory_));
    KyrVqBody* body = bodyItf ? KyrOrxTopologyImpl::GetImplementVqBody(bodyItf) : nullptr;
    if (!body) return nullptr;
    const Yz& o = p.section[0];
    const Yz& u = p.section[1];
    const Yz& w = p.section[3];
    KyrBench::BoxesBuilder build(factory_, body);
    build.Block(KyrMathPoint(p.x0, o.y, o.z), KyrMathVector(p.x1 - p.x0, 0, 0),
                KyrMathVector(0, u.y - o.y, u.z - o.z), KyrMathVector(0, w.y - o.y, w.z - o.z));
    body->Freeze();
    return bodyItf;
  }

  // The result of the case's operation on A and `b`, checked as every result must be: no owed
  // member met, every shell closed and bounding a positive volume, the check-up clean. Null for
  // an empty result; a failure when the run throws.
  KyrVqBody* Run(const Case& c, KyrBody* a, KyrBody* b) {
    KyrTestBooleanRuns::BooleanOperator run(factory_);
    if (!run.op) {
      ADD_FAILURE() << "no operator";
      return nullptr;
    }
    run.op->RequireExtensible()->SetModeFlags(KyrExtGeoOperator::kFlagWarningOn);
    const bool swap = c.operation == kBMinusA || c.bFirst;
    KyrTestBooleanEntry entry = c.operation == kUnion   ? &KyrTopologicalOperator::Union
                                : c.operation == kInter ? &KyrTopologicalOperator::Inter
                                                        : &KyrTopologicalOperator::Diff;
    ForgetOwedMembersMet();
    KyrBody* result = nullptr;
    try {
      result = (run.op.get()->*entry)(swap ? b : a, swap ? a : b, nullptr);
    } catch (KyrError& error) {
      ADD_FAILURE() << "the boolean failed: " << error.GetText() << " after "
                    << KyrNotYetBuiltHooks::MembersMet();
      return nullptr;
    }
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    if (!body) return nullptr;
    KyrSubdArrayVqShellP shells;
    body->GetShellDomains(shells);
    for (int i = 0; i < shells.GetCount(); ++i) {
      EXPECT_TRUE(shells[i]->IsClosed()) << "shell " << i;
      EXPECT_GT(KyrTestEnclosedVolume(shells[i]), 0) << "shell " << i << " bounds no volume";
    }
    KyrListPtrKyrIOrxObject checked;
    for (KyrBody* checkedBody : {result, a, b}) checked.Append(checkedBody);
    EXPECT_EQ(KyrTestCheckUpFaults(&factory_, checked, "near coincident"), 0);
    return body;
  }

  KyrGeoFactory factory_;
};

// The sum of the areas of the faces of `body`'s shells.
double FaceAreas(KyrVqBody* body) {
  double areas = 0;
  KyrSubdArrayVqShellP shells;
  body->GetShellDomains(shells);
  for (int i = 0; i < shells.GetCount(); ++i) {
    for (int k = 1; k <= shells[i]->GetNbFaces(); ++k) {
      short inShell = 0;
      areas += static_cast<KyrVqFace*>(shells[i]->GetCellImpl(k, &inShell))->CalcArea();
    }
  }
  return areas;
}

// Below the resolution the result is the merged reading: the cells of the same operation on B
// neither turned nor offset, and its volume; beyond it the exact volume; at the resolution
// either. A null result is the empty reading, and a reading that holds volume has a body.
TEST_P(KyrNearCoincidentTest, GivesItsReading) {
  const Case& c = GetParam();
  if (c.stop) GTEST_SKIP() << c.stop;
  const Prism a = APrismOf(c.layout);
  const Prism exact = PrismOf(c.layout, c.amount);
  const Prism merged = PrismOf(c.layout, 0);
  const double lean = Lean(c.layout, c.amount);
  KyrBody* operandA = Build(a);
  KyrBody* operandB = Build(exact);
  ASSERT_TRUE(operandA && operandB);
  KyrVqBody* body = Run(c, operandA, operandB);
  if (HasFailure()) return;
  const KyrTestSolid got = body ? KyrTestReadSolid(body) : KyrTestSolid{};
  const double tolerance = body ? FaceAreas(body) * kResolution : 0;

  bool matched = false;
  std::ostringstream readings;
  if (lean <= kResolution) {
    KyrBody* mergedB = Build(merged);
    ASSERT_NE(mergedB, nullptr);
    KyrVqBody* reference = Run(c, operandA, mergedB);
    ASSERT_FALSE(HasFailure()) << "the merged reading";
    const double volume = VolumeOf(c.operation, a, merged);
    if (reference) {
      const KyrTestSolid want = KyrTestReadSolid(reference);
      readings << "merged " << want << "; ";
      // The cells of a union or a difference also depend on whether the faces of the two
      // operands on one plane stay apart, which the merged run decides on its own; an
      // intersection keeps one face on each plane.
      const bool cells = c.operation != kInter || std::equal(got.cells, got.cells + 3, want.cells);
      matched =
          body && cells && got.lumps == want.lumps && std::abs(got.volume - volume) <= tolerance;
    } else {
      readings << "merged empty; ";
      matched = !body;
    }
  }
  if (lean >= kResolution && !matched) {
    const double volume = VolumeOf(c.operation, a, exact);
    readings << "exact volume " << volume;
    matched =
        body ? std::abs(got.volume - volume) <= tolerance : volume < kResolution * kResolution;
  }
  EXPECT_TRUE(matched) << "got " << (body ? "" : "no body ") << got << "; readings "
                       << readings.str() << " (volume within " << tolerance << ")";
}

// The rows that do not run through yet, with what they meet: none at present. A row that
// meets an error again is listed here with the error.
const char* StopOf(Layout, double, Operation, bool) { return nullptr; }

std::vector<Case> Cases() {
  struct Amounts {
    const char* name;
    Layout layout;
    std::vector<double> values;
  };
  // 5e-3, 3e-3 and 1.5e-3 beside the others: the band where B's bottom, turned on A's top,
  // crosses A's plane while every point of it lies within the resolution of that plane (up to
  // 3e-3) or just beyond it (5e-3).
  const std::vector<double> turns = {1e-2, 5e-3, 3e-3, 2e-3, 1.5e-3, 1e-3,
                                     2e-4, 1e-4, 1e-5, 1e-7, 1e-9,   1e-12};
  const std::vector<double> offsets = {1e-2, 1e-3, 5e-4, 1e-4, 1e-6, 1e-8, 1e-10, 1e-12};
  // Ten times larger, B's top corners stand 25 t^2 off A's sides: beside the common turns, those
  // that put them 1.6e-4 (8e-3), 3.6e-4 (1.2e-2) and 5.6e-4 (1.5e-2) off, within the resolution
  // while B's top edges cross A's side x = 10 near its vertical edges.
  std::vector<double> tenTurns = {1.5e-2, 1.2e-2, 8e-3};
  tenTurns.insert(tenTurns.end(), turns.begin(), turns.end());
  const Amounts layouts[] = {{"TurnedHalfOver", kTurnedHalfOver, turns},
                             {"TurnedHalfOverTen", kTurnedHalfOverTen, tenTurns},
                             {"TurnedOnTop", kTurnedOnTop, turns},
                             {"FlushTop", kFlushTop, offsets},
                             {"OnTop", kOnTop, offsets},
                             {"OnTopInside", kOnTopInside, offsets},
                             {"OnTopWhole", kOnTopWhole, offsets}};
  const struct {
    const char* name;
    Operation operation;
    bool bFirst;
  } operations[] = {{"Union", kUnion, false},     {"UnionBFirst", kUnion, true},
                    {"Inter", kInter, false},     {"InterBFirst", kInter, true},
                    {"AMinusB", kAMinusB, false}, {"BMinusA", kBMinusA, false}};
  std::vector<Case> cases;
  for (const Amounts& layout : layouts) {
    for (double value : layout.values) {
      for (int sign : {1, -1}) {
        char amount[32];
        std::snprintf(amount, sizeof amount, "%s%g", sign > 0 ? "Plus" : "Minus", value);
        std::string text(amount);
        std::replace(text.begin(), text.end(), '-', 'm');
        std::replace(text.begin(), text.end(), '.', 'p');
        for (const auto& op : operations) {
          cases.push_back({std::string(layout.name) + "_" + text + "_" + op.name, layout.layout,
                           sign * value, op.operation, op.bFirst,
                           StopOf(layout.layout, sign * value, op.operation, op.bFirst)});
        }
      }
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Boxes, KyrNearCoincidentTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return info.param.name;
                         });

}  // namespace

namespace {

// The intersection traces of one boolean run: the engine saves one trace body per step of the
// topology intersection, one wire for each model edge of the engine edges in the step's list.
// The last two are those of the scar completion and of the journal filled after it.
class KyrNearCoincidentScarTracesTest : public KyrNearCoincidentTest {
 protected:
  // The wires of each trace body of the case's run, with the level from which the scar
  // completion lists the intersection edges it created set `offset` from that level.
  std::vector<int> TraceWires(const Case& c, int offset) {
    KyrTestModelDump::ScopedDirectory directory;
    KyrTestModelDump::ScopedSetting setting(
        KyrTestModelDump::SettingFor(directory.Path(), {"SubdTraces"}).c_str());
    KyrBody* a = Build(APrismOf(c.layout));
    KyrBody* b = Build(PrismOf(c.layout, c.amount));
    auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    configuration->SetOrxLevel(
        "unused", KyrOrxVersionLevel_ScarComplete_UpdateCuttingsWithMissingIEs + offset);
    auto journal = std::make_unique<KyrOrxJournalList>(configuration);
    auto data = std::make_unique<KyrTopData>(configuration, journal.get());
    configuration->Release();
    std::unique_ptr<KyrTopBooleanOperator> op(
        KyrCreateTopBooleanOperator(&factory_, data.get(), nullptr));
    KyrTestBooleanEntry entry = c.operation == kUnion   ? &KyrTopologicalOperator::Union
                                : c.operation == kInter ? &KyrTopologicalOperator::Inter
                                                        : &KyrTopologicalOperator::Diff;
    const bool swap = c.operation == kBMinusA || c.bFirst;
    ForgetOwedMembersMet();
    KyrBody* result = nullptr;
    try {
      result = (op.get()->*entry)(swap ? b : a, swap ? a : b, nullptr);
    } catch (KyrError& error) {
      ADD_FAILURE() << "the boolean failed: " << error.GetText();
    }
    EXPECT_NE(result, nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    std::vector<int> wires;
    const std::vector<std::string> files = KyrTestModelDump::FilesIn(directory.Path());
    EXPECT_EQ(files.size(), 1u);
    if (files.size() != 1) return wires;
    KyrGeoFactory target;
    for (KyrOrxObject* root : KyrTestModelDump::ReadDump(directory.Path() / files[0], target)) {
      auto* trace = dynamic_cast<KyrVqBody*>(root);
      KyrVqLocatedDomains* domains = trace ? trace->GetDomains() : nullptr;
      wires.push_back(!trace ? -1 : domains ? domains->Size() : 0);
    }
    return wires;
  }
};

// B turned on A by the amounts where its bottom crosses A's top within the resolution: the scar
// completion closes an open scar with one intersection edge of its own making. From the level
// on it joins the intersection list, on a model edge no other edge of the list lies on: the
// trace of the scar completion and the one after it hold one wire more than below the level,
// and every trace before them is the same.
TEST_P(KyrNearCoincidentScarTracesTest, ScarClosedWithANewEdge_TheEdgeJoinsTheList) {
  const Case& c = GetParam();
  const std::vector<int> listed = TraceWires(c, 0);
  const std::vector<int> unlisted = TraceWires(c, -1);
  ASSERT_EQ(listed.size(), unlisted.size());
  ASSERT_GE(listed.size(), 3u);
  const size_t scar = listed.size() - 2;
  for (size_t i = 0; i < scar; ++i) EXPECT_EQ(listed[i], unlisted[i]) << "trace " << i;
  for (size_t i = scar; i < listed.size(); ++i)
    EXPECT_EQ(listed[i], unlisted[i] + 1) << "trace " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Turns, KyrNearCoincidentScarTracesTest,
    ::testing::Values(
        Case{"TurnedHalfOver_Plus0p0015_Union", kTurnedHalfOver, 1.5e-3, kUnion, false},
        Case{"TurnedHalfOver_Minus0p0015_Inter", kTurnedHalfOver, -1.5e-3, kInter, false},
        Case{"TurnedHalfOver_Plus0p0015_BMinusA", kTurnedHalfOver, 1.5e-3, kBMinusA, false},
        Case{"TurnedHalfOverTen_Plus0p0002_AMinusB", kTurnedHalfOverTen, 2e-4, kAMinusB, false},
        Case{"TurnedHalfOverTen_Minus0p0002_UnionBFirst", kTurnedHalfOverTen, -2e-4, kUnion, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
