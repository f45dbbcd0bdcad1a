// The booleans of the public operator on operands that no boolean can work on as given, or that
// it must refuse: the same body twice, a null body, two empty bodies, a body of another factory,
// a box whose shell is open and boxes far from the origin. Each row asserts the clear error or
// the right result, and that the operands answer after the call what they answered before it.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBenchBoxes.h"
#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrTestBooleanRuns.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLog.h"
#include "KyrVqShell.h"

namespace {

using Entry = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                   KyrListPtrDynBoolSharedFaceData*);

const Entry kUnion = &KyrTopologicalOperator::Union;
const Entry kInter = &KyrTopologicalOperator::Inter;
const Entry kDiff = &KyrTopologicalOperator::Diff;
const Entry kDelta = &KyrTopologicalOperator::Delta;

// What a body answers: its solid, whether each of its shells is closed, whether it is frozen
// and what the factory's check-up finds in it.
struct Answers {
  KyrTestSolid solid;
  std::vector<bool> closed;
  bool frozen = false;
  int anomalies = 0;
};

Answers AnswersOf(KyrGeoFactory& factory, KyrBody* body) {
  Answers answers{};
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  answers.solid = KyrTestReadSolid(vq);
  if (!vq) return answers;
  KyrSubdArrayVqShellP shells;
  vq->GetShellDomains(shells);
  for (int i = 0; i < shells.GetCount(); ++i) answers.closed.push_back(shells[i]->IsClosed());
  answers.frozen = vq->IsFrozen();
  KyrListPtrKyrIOrxObject checked;
  checked.Append(body);
  answers.anomalies = KyrVqLog::check(&factory, checked, "operand checks");
  return answers;
}

void ExpectSameAnswers(const Answers& got, const Answers& before) {
  for (int i = 0; i < 4; ++i) EXPECT_EQ(got.solid.cells[i], before.solid.cells[i]) << i;
  EXPECT_EQ(got.solid.lumps, before.solid.lumps);
  EXPECT_NEAR(got.solid.volume, before.solid.volume, 1e-9);
  EXPECT_EQ(got.closed, before.closed) << "the closure of each shell";
  EXPECT_EQ(got.frozen, before.frozen);
  EXPECT_EQ(got.anomalies, before.anomalies) << "the check-up";
}

// Builds the operands of the rows: boxes, open boxes and empty bodies in a factory.
class Boxes {
 public:
  explicit Boxes(KyrGeoFactory& factory) : factory_(factory) {}

  // The body of the box [lo, lo + side]^3, frozen; with `open`, not frozen and its shell lacking
  // one face.
  KyrBody* Box(double lo, double side, bool open = false) {
    KyrVqBody* body = NewBody();
    if (!body) return nullptr;
    KyrBench::BoxesBuilder build(factory_, body);
    build.Box(KyrMathPoint(lo, lo, lo), KyrMathPoint(lo + side, lo + side, lo + side));
    if (open) {
      KyrSubdArrayVqShellP shells;
      body->GetShellDomains(shells);
      if (shells.GetCount() != 1) return nullptr;
      KyrVqShell* shell = shells[0];
      KyrListPtrKyrCell faces;
      shell->GetAllCells(faces, 2);
      if (faces.Size() != 6) return nullptr;
      shell->RemoveCellImpl(KyrOrxTopologyImpl::GetImplementVqFace(faces[2]), 1);
    }
    if (!open) body->Freeze();
    return static_cast<KyrBody*>(body->GetInterface());
  }

  // A body with nothing in it.
  KyrBody* Empty() {
    KyrVqBody* body = NewBody();
    return body ? static_cast<KyrBody*>(body->GetInterface()) : nullptr;
  }

 private:
  KyrVqBody* NewBody() {
    auto* itf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory_));
    return itf ? KyrOrxTopologyImpl::GetImplementVqBody(itf) : nullptr;
  }
  KyrGeoFactory& factory_;
};

// Where a run stops: the error's class and message identifier, and its parameters, empty when
// it runs through; `result` receives its answer.
struct Stop {
  std::string id;
  std::string parameters;
};

Stop RunBoolean(KyrTopBooleanOperator* op, Entry entry, KyrBody* first, KyrBody* second,
                KyrBody*& result) {
  result = nullptr;
  try {
    result = (op->*entry)(first, second, nullptr);
  } catch (const KyrError& error) {
    Stop stop{std::string(error.ClassName()) + " " + error.GetMessageId(), {}};
    for (const std::string& p : error.GetParameters()) stop.parameters += "[" + p + "]";
    return stop;
  }
  return {};
}

const char* Name(Entry entry) {
  return entry == kUnion ? "Union" : entry == kInter ? "Inter" : entry == kDiff ? "Diff" : "Delta";
}

// The operands a refused row hands over.
enum class Operands {
  kFirstNull,      // a null first operand, a box second
  kSecondNull,     // a box first, a null second operand
  kForeignSecond,  // a box, then a box of another factory that lives on
  kForeignEnded,   // a box of another factory first, a box second; that factory ends after
  kOpenSecond,     // a box, then an overlapping box whose shell lacks a face (not frozen)
  kOpenFirst,      // the open box first
  kFarSecond,      // a box at the origin, a box beyond the model size
};

struct Refusal {
  const char* name;
  Entry entry;
  Operands operands;
  const char* stop;  // the error's class and message identifier
  const char* says;  // a text the parameters hold
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class KyrBooleanOperandRefusalsTest : public ::testing::TestWithParam<Refusal> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { ForgetOwedMembersMet(); }
  KyrGeoFactory factory_;
  Boxes boxes_{factory_};
};

// A refused operand is refused before the activation completes or freezes anything: the error
// names the fault, no body is left behind, and both operands answer as before (the open shell
// stays open, an operand that was not frozen stays so).
TEST_P(KyrBooleanOperandRefusalsTest, ClearErrorAndOperandsUnchanged) {
  const Refusal& c = GetParam();
  KyrBody* first = nullptr;
  KyrBody* second = nullptr;
  std::unique_ptr<KyrGeoFactory> other;
  std::unique_ptr<Boxes> otherBoxes;
  if (c.operands == Operands::kForeignSecond || c.operands == Operands::kForeignEnded) {
    other = std::make_unique<KyrGeoFactory>();
    otherBoxes = std::make_unique<Boxes>(*other);
  }
  switch (c.operands) {
    case Operands::kFirstNull:
      second = boxes_.Box(0, 1);
      break;
    case Operands::kSecondNull:
      first = boxes_.Box(0, 1);
      break;
    case Operands::kForeignSecond:
      first = boxes_.Box(0, 1);
      second = otherBoxes->Box(0.5, 1);
      break;
    case Operands::kForeignEnded:
      first = otherBoxes->Box(0.5, 1);
      second = boxes_.Box(0, 1);
      break;
    case Operands::kOpenSecond:
      first = boxes_.Box(0, 1);
      second = boxes_.Box(0.5, 1, true);
      break;
    case Operands::kOpenFirst:
      first = boxes_.Box(0.5, 1, true);
      second = boxes_.Box(0, 1);
      break;
    case Operands::kFarSecond:
      first = boxes_.Box(0, 1);
      second = boxes_.Box(2e6, 1);
      break;
  }
  KyrBody* ours = first && first->GetFactory() == &factory_ ? first : second;
  Answers before[2] = {AnswersOf(factory_, first), AnswersOf(factory_, second)};
  if (c.operands == Operands::kOpenFirst || c.operands == Operands::kOpenSecond) {
    const Answers& open = before[c.operands == Operands::kOpenFirst ? 0 : 1];
    ASSERT_EQ(open.closed, std::vector<bool>{false}) << "the fixture's shell is open";
  }
  const int bodies = KyrTestBodiesIn(factory_);

  KyrTestBooleanRuns::BooleanOperator t(factory_);
  ASSERT_NE(t.op, nullptr);
  KyrBody* result = nullptr;
  const Stop stop = RunBoolean(t.op.get(), c.entry, first, second, result);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(stop.id, c.stop);
  EXPECT_NE(stop.parameters.find(c.says), std::string::npos) << stop.parameters;
  EXPECT_NE(stop.parameters.find(Name(c.entry)), std::string::npos) << stop.parameters;
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies) << "no body left behind";

  KyrBody* operands[2] = {first, second};
  for (int i = 0; i < 2; ++i) {
    if (!operands[i] || operands[i]->GetFactory() != &factory_) continue;
    SCOPED_TRACE(i == 0 ? "first operand" : "second operand");
    ExpectSameAnswers(AnswersOf(factory_, operands[i]), before[i]);
  }
  // Once the other factory has ended, nothing of ours names its cells.
  otherBoxes.reset();
  other.reset();
  KyrListPtrKyrIOrxObject checked;
  checked.Append(ours);
  EXPECT_EQ(KyrTestCheckUpFaults(&factory_, checked, "after the other factory"), 0);
}

const Refusal kRefusals[] = {
    {"UnionFirstNull", kUnion, Operands::kFirstNull, "KyrSubdInternalError Abort",
     "the first operand is null"},
    {"InterSecondNull", kInter, Operands::kSecondNull, "KyrSubdInternalError Abort",
     "the second operand is null"},
    {"DiffFirstNull", kDiff, Operands::kFirstNull, "KyrSubdInternalError Abort",
     "the first operand is null"},
    {"DeltaSecondNull", kDelta, Operands::kSecondNull, "KyrSubdInternalError Abort",
     "the second operand is null"},
    {"UnionForeign", kUnion, Operands::kForeignSecond,
     "KyrInputError BooleanOperandOfAnotherFactory", "second operand"},
    {"InterForeignEnded", kInter, Operands::kForeignEnded,
     "KyrInputError BooleanOperandOfAnotherFactory", "first operand"},
    {"DiffForeign", kDiff, Operands::kForeignSecond, "KyrInputError BooleanOperandOfAnotherFactory",
     "second operand"},
    {"DeltaForeignEnded", kDelta, Operands::kForeignEnded,
     "KyrInputError BooleanOperandOfAnotherFactory", "first operand"},
    {"UnionOpenShell", kUnion, Operands::kOpenSecond, "KyrInputError BooleanOperandOpenShell",
     "open shell"},
    {"InterOpenShell", kInter, Operands::kOpenFirst, "KyrInputError BooleanOperandOpenShell",
     "first operand"},
    {"DiffOpenShell", kDiff, Operands::kOpenSecond, "KyrInputError BooleanOperandOpenShell",
     "second operand"},
    {"DiffOfOpenShell", kDiff, Operands::kOpenFirst, "KyrInputError BooleanOperandOpenShell",
     "first operand"},
    {"DeltaOpenShell", kDelta, Operands::kOpenSecond, "KyrInputError BooleanOperandOpenShell",
     "second operand"},
    {"UnionBeyondModelSize", kUnion, Operands::kFarSecond,
     "KyrInputError BooleanOperandBeyondModelSize", "beyond the model size"},
    {"DiffBeyondModelSize", kDiff, Operands::kFarSecond,
     "KyrInputError BooleanOperandBeyondModelSize", "second operand"},
};

INSTANTIATE_TEST_SUITE_P(Operands, KyrBooleanOperandRefusalsTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The answers of the booleans whose operands need no work: the same body twice, two empty bodies.
enum class Answer {
  kFirst,     // the first operand itself
  kSecond,    // the second operand itself
  kNull,      // null: the empty result
  kNewEmpty,  // a new body without domain
};

struct Trivial {
  const char* name;
  Entry entry;
  bool same;  // the same box twice, else two empty bodies
  Answer answer;
};

void PrintTo(const Trivial& c, std::ostream* os) { *os << c.name; }

class KyrBooleanTrivialOperandsTest : public ::testing::TestWithParam<Trivial> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { ForgetOwedMembersMet(); }
  KyrGeoFactory factory_;
  Boxes boxes_{factory_};
};

TEST_P(KyrBooleanTrivialOperandsTest, AnswersWithoutWork) {
  const Trivial& c = GetParam();
  KyrBody* first = c.same ? boxes_.Box(0, 1) : boxes_.Empty();
  KyrBody* second = c.same ? first : boxes_.Empty();
  const Answers before = AnswersOf(factory_, first);
  const int bodies = KyrTestBodiesIn(factory_);
  KyrTestBooleanRuns::BooleanOperator t(factory_);
  ASSERT_NE(t.op, nullptr);
  KyrBody* result = nullptr;
  const Stop stop = RunBoolean(t.op.get(), c.entry, first, second, result);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_EQ(stop.id, "") << stop.parameters;
  switch (c.answer) {
    case Answer::kFirst:
      EXPECT_EQ(result, first);
      break;
    case Answer::kSecond:
      EXPECT_EQ(result, second);
      break;
    case Answer::kNull:
      EXPECT_EQ(result, nullptr);
      break;
    case Answer::kNewEmpty:
      ASSERT_NE(result, nullptr);
      EXPECT_NE(result, first);
      EXPECT_NE(result, second);
      EXPECT_EQ(result->GetNbDomains(), 0);
      break;
  }
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + (c.answer == Answer::kNewEmpty ? 1 : 0));
  ExpectSameAnswers(AnswersOf(factory_, first), before);
}

const Trivial kTrivials[] = {
    {"UnionOfItself", kUnion, true, Answer::kFirst},
    {"InterOfItself", kInter, true, Answer::kFirst},
    {"DiffOfItself", kDiff, true, Answer::kNull},
    {"DeltaOfItself", kDelta, true, Answer::kNull},
    {"UnionOfEmpties", kUnion, false, Answer::kSecond},
    {"InterOfEmpties", kInter, false, Answer::kNewEmpty},
    {"DiffOfEmpties", kDiff, false, Answer::kFirst},
    {"DeltaOfEmpties", kDelta, false, Answer::kSecond},
};

INSTANTIATE_TEST_SUITE_P(Operands, KyrBooleanTrivialOperandsTest, ::testing::ValuesIn(kTrivials),
                         [](const auto& info) { return std::string(info.param.name); });

// Two unit boxes overlapping by half a side on each axis, at `at` from the origin: the union
// holds 2 - 1/8, the intersection 1/8, each one lump. Beyond the model size (10^6) the operands
// are refused, within it the results are exact.
struct Far {
  const char* name;
  double at;
  bool refused;
};

void PrintTo(const Far& c, std::ostream* os) { *os << c.name; }

class KyrBooleanFarOperandsTest : public ::testing::TestWithParam<Far> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { ForgetOwedMembersMet(); }
  KyrGeoFactory factory_;
  Boxes boxes_{factory_};
};

TEST_P(KyrBooleanFarOperandsTest, RightOrRefused) {
  const Far& c = GetParam();
  const struct {
    Entry entry;
    double volume;
    double lo, hi;
  } runs[] = {{kUnion, 1.875, c.at, c.at + 1.5}, {kInter, 0.125, c.at + 0.5, c.at + 1}};
  for (const auto& run : runs) {
    SCOPED_TRACE(Name(run.entry));
    KyrBody* a = boxes_.Box(c.at, 1);
    KyrBody* b = boxes_.Box(c.at + 0.5, 1);
    const Answers before[2] = {AnswersOf(factory_, a), AnswersOf(factory_, b)};
    KyrTestBooleanRuns::BooleanOperator t(factory_);
    ASSERT_NE(t.op, nullptr);
    KyrBody* result = nullptr;
    const Stop stop = RunBoolean(t.op.get(), run.entry, a, b, result);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    if (c.refused) {
      EXPECT_EQ(stop.id, "KyrInputError BooleanOperandBeyondModelSize");
      EXPECT_NE(stop.parameters.find("first operand"), std::string::npos) << stop.parameters;
      EXPECT_EQ(result, nullptr);
      ExpectSameAnswers(AnswersOf(factory_, a), before[0]);
      ExpectSameAnswers(AnswersOf(factory_, b), before[1]);
      continue;
    }
    ASSERT_EQ(stop.id, "") << stop.parameters;
    KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    ASSERT_NE(body, nullptr);
    const KyrTestSolid got = KyrTestReadSolid(body);
    EXPECT_EQ(got.lumps, 1);
    EXPECT_NEAR(got.volume, run.volume, 1e-6);
    for (int k = 0; k < 3; ++k) {
      EXPECT_DOUBLE_EQ(got.lo[k], run.lo);
      EXPECT_DOUBLE_EQ(got.hi[k], run.hi);
    }
    KyrListPtrKyrIOrxObject checked;
    for (KyrBody* checkedBody : {result, a, b}) checked.Append(checkedBody);
    EXPECT_EQ(KyrTestCheckUpFaults(&factory_, checked, "far operands"), 0);
  }
}

const Far kFar[] = {
    {"At1e3", 1e3, false},
    {"WithinTheModelSize", 1e6 - 2, false},
    {"At1e7", 1e7, true},
    {"At1e9", 1e9, true},
};

INSTANTIATE_TEST_SUITE_P(Operands, KyrBooleanFarOperandsTest, ::testing::ValuesIn(kFar),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
