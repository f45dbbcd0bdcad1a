// The two interface operations that do more than forward: the runner's guarded run, which turns
// a platform error of the run into a return code and the thread's last error, and the clone of
// the propagation-edge interface object.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrIPGMRunnerOperatorImpl.h"
#include "KyrIPGMTopPropagationEdgeImpl.h"
#include "KyrItfTestOperators.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxItfDestrBehavior.h"
#include "KyrOrxLastError.h"
#include "KyrOrxOutput.h"
#include "KyrTopData.h"
#include "KyrTopObjInputError.h"
#include "KyrTopPropagationEdgeOrx.h"

namespace {

// How the run of the runner's operator ends.
enum class End { Success, FailureStatus, InputError, PlatformError, ForeignError, NotYetBuilt };

// Each case of the switch stands for one way the work can end, so a test picks its ending by the
// value it hands to the constructor.
class EndingExt : public KyrExtTopOperator {
 public:
  explicit EndingExt(End end) : end_(end) {}
  int RunOperator() override {
    switch (end_) {
      case End::Success:
        return 0;
      case End::FailureStatus:
        return 1;
      case End::InputError:
        KYR_THROW(KyrTopObjInputError(0x3001a, "EndingExt"));
      case End::PlatformError:
        KYR_THROW(KyrError("RunFailed", "KyrTopologicalObjects"));
      case End::ForeignError:
        throw std::runtime_error("not a platform error");
      case End::NotYetBuilt:
        KYR_NOT_YET_BUILT("EndingExt::RunOperator");
    }
    return 0;
  }

 private:
  End end_;
};

// The base class receives a new EndingExt, and that extension is the one place where the chosen
// ending is kept.
class EndingOperator : public KyrTopOperator {
 public:
  EndingOperator(KyrGeoFactory* factory, const KyrTopData& data, End end)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_Off, new EndingExt(end), "Ending") {}
};

// The answer is what the runner's Run() must return, which can differ from what
// EndingExt::RunOperator returns: for FailureStatus the work returns 1 and the row expects 0.
struct RunRow {
  const char* name;
  End end;
  int answer;
  const char* lastError;  // message identifier of the thread's last error; null: none
};

void PrintTo(const RunRow& row, std::ostream* os) { *os << row.name; }

// ForeignError and NotYetBuilt have no row because they leave Run() as exceptions and so give no
// answer to compare; the TEST_F below takes them. The input error's code 0x3001a must come back as
// the answer, and its message identifier ends in the same digits in capitals. KYR_E_FAIL is cut to
// 32 bits before it becomes an int, the type that Run()'s answer is compared with.
const RunRow kRunRows[] = {
    {"Success", End::Success, 0, nullptr},
    // The run's own integer is not the answer: only an error changes it.
    {"FailureStatus", End::FailureStatus, 0, nullptr},
    {"InputErrorGivesItsCode", End::InputError, 0x3001a, "TopObjInputError_3001A"},
    {"PlatformErrorWithoutCode", End::PlatformError,
     static_cast<int>(static_cast<uint32_t>(KYR_E_FAIL)), "RunFailed"},
};

class KyrIPGMRunnerOperatorGuardedRun : public KyrItfTest,
                                        public ::testing::WithParamInterface<RunRow> {
 protected:
  void SetUp() override {
    KyrItfTest::SetUp();
    KyrOrxOutput::RedirectStandardToStrings(true);
    // The last error belongs to the thread and outlives a test. Without this reset the rows that
    // expect none could meet the error of an earlier test.
    KyrResetLastError();
  }
  void TearDown() override {
    KyrResetLastError();
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrItfTest::TearDown();
  }
  // The runner is made by its registered maker and owns the operator, so a test releases just the
  // runner. The answer is the base interface, which callers cast to KyrIPGMRunnerOperator before
  // they can call Run().
  KyrBaseUnknown* MakeRunner(End end) {
    return RootMakerOf("KyrIPGMRunnerOperator")(new EndingOperator(&factory_, Data(), end),
                                                KyrOrxItfDestrWithInterface);
  }
  // The operators get a pointer to this factory, so a test must release its runner before the
  // fixture goes.
  KyrGeoFactory factory_;
};

TEST_P(KyrIPGMRunnerOperatorGuardedRun, AnswersTheErrorsReturnCodeAndKeepsItAsTheLastError) {
  const RunRow& row = GetParam();
  auto* runner = static_cast<KyrIPGMRunnerOperator*>(MakeRunner(row.end));
  ASSERT_NE(runner, nullptr);
  EXPECT_EQ(runner->Run(), row.answer);
  const KyrError* last = KyrGetLastError();
  if (row.lastError) {
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetMessageId(), row.lastError);
    EXPECT_EQ(KyrGetLastErrorObject(), nullptr);
  } else {
    EXPECT_EQ(last, nullptr);
  }
  // A count of 0 shows that the run, even one ended by an error, left no reference behind on the
  // runner.
  EXPECT_EQ(runner->Release(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ends, KyrIPGMRunnerOperatorGuardedRun, ::testing::ValuesIn(kRunRows),
                         [](const auto& info) { return std::string(info.param.name); });

// These endings must pass through Run() unchanged and must not be recorded. A TEST_F has no
// parameter even on this fixture, so GetParam() cannot be called here.
TEST_F(KyrIPGMRunnerOperatorGuardedRun, OtherErrorsAndOwedMembersGoOnToTheCaller) {
  auto* foreign = static_cast<KyrIPGMRunnerOperator*>(MakeRunner(End::ForeignError));
  ASSERT_NE(foreign, nullptr);
  EXPECT_THROW(foreign->Run(), std::runtime_error);
  EXPECT_EQ(KyrGetLastError(), nullptr);
  // The exception left Run() but not the runner's ownership, so the runner still has to be
  // released by hand.
  foreign->Release();

  auto* owed = static_cast<KyrIPGMRunnerOperator*>(MakeRunner(End::NotYetBuilt));
  ASSERT_NE(owed, nullptr);
  EXPECT_EQ(OwedMemberMetBy([&] { owed->Run(); }), "EndingExt::RunOperator");
  EXPECT_EQ(KyrGetLastError(), nullptr) << "an owed member is no return code";
  owed->Release();
}

// A propagation-edge operator whose clone is told by the test; it says when it is destroyed.
class CloningEdge : public KyrTopPropagationEdgeOrx {
 public:
  enum class Clones { Nothing, Itself };
  // The counter belongs to the caller and is passed on to each clone. One number therefore covers
  // the original and its clones, and it must outlive them all.
  CloningEdge(KyrGeoFactory* factory, const KyrTopData* data, Clones clones, int* alive)
      : KyrTopPropagationEdgeOrx(factory, data, nullptr, nullptr, KyrBody::KyrPropagationTypePr3{},
                                 nullptr),
        clones_(clones),
        alive_(alive) {
    ++*alive_;
  }
  ~CloningEdge() override { --*alive_; }
  KyrTopPropagationEdge* Clone() override {
    if (clones_ == Clones::Nothing) return nullptr;
    // Itself means a new operator with the same setting, not this object again. The clone gets the
    // factory but no data.
    return new CloningEdge(GetFactory(), nullptr, clones_, alive_);
  }

 private:
  Clones clones_;
  int* alive_;
};

// The interface object over a CloningEdge, and the count of CloningEdges alive.
class KyrIPGMTopPropagationEdgeClone : public KyrItfTest {
 protected:
  // The order is the reverse of MakeInterface: data first, then the factory, then the base
  // fixture. The tests have released their interface objects by now, so no operator is left that
  // was given these pointers.
  void TearDown() override {
    data_.reset();
    factory_.reset();
    KyrItfTest::TearDown();
  }

  // A new interface object owning a CloningEdge that clones as `clones` says.
  KyrIPGMTopPropagationEdgeImpl* MakeInterface(CloningEdge::Clones clones) {
    // The operator receives raw pointers to the factory and the data, so the fixture keeps both
    // alive. Call this once in a test: a second call would replace them under the first operator.
    factory_ = std::make_unique<KyrGeoFactory>();
    data_ = std::make_unique<KyrTopData>(Data());
    return new KyrIPGMTopPropagationEdgeImpl(
        new CloningEdge(factory_.get(), data_.get(), clones, &alive_),
        KyrOrxItfDestrWithInterface);
  }

  std::unique_ptr<KyrGeoFactory> factory_;
  std::unique_ptr<KyrTopData> data_;
  int alive_ = 0;
};

// With no cloned operator there is nothing to wrap, so the answer is null and not an interface
// object over a null operator. The count stays at 1, the original.
TEST_F(KyrIPGMTopPropagationEdgeClone, NoCloneFromTheOperator_GivesNull) {
  auto* itf = MakeInterface(CloningEdge::Clones::Nothing);
  EXPECT_EQ(itf->Clone(), nullptr);
  EXPECT_EQ(alive_, 1);
  EXPECT_EQ(itf->Release(), 0u);
  EXPECT_EQ(alive_, 0);
}

TEST_F(KyrIPGMTopPropagationEdgeClone, Clone_IsANewInterfaceObjectThatOwnsTheClone) {
  auto* itf = MakeInterface(CloningEdge::Clones::Itself);
  KyrIPGMTopPropagationEdge* clone = itf->Clone();
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(static_cast<void*>(clone), static_cast<void*>(itf));
  EXPECT_EQ(alive_, 2);
  EXPECT_NE(clone->GetInternalData()->GetHandledObject(),
            itf->GetInternalData()->GetHandledObject());
  EXPECT_EQ(clone->GetItfMetaClass(), itf->GetItfMetaClass());
  // The original goes first on purpose: the count falls from 2 to 1, and the clone must still be
  // whole for its own release to bring it to 0.
  EXPECT_EQ(itf->Release(), 0u);
  EXPECT_EQ(alive_, 1) << "the clone does not depend on the original";
  EXPECT_EQ(clone->Release(), 0u);
  EXPECT_EQ(alive_, 0);
}

TEST_F(KyrIPGMTopPropagationEdgeClone, AllocationFailure_GivesNullAndDropsTheClone) {
  auto* itf = MakeInterface(CloningEdge::Clones::Itself);
  // The failure is armed after MakeInterface, which allocates an interface object itself and would
  // otherwise use it up.
  KyrOrxVirtualItf::FailNextAllocations(1);
  EXPECT_EQ(itf->Clone(), nullptr);
  EXPECT_EQ(alive_, 1) << "the clone nobody holds must go";
  itf->Release();
}

}  // namespace
