// The face-editing context: tolerances and factory, temporary and protected bodies, the
// extended operator, interruption requests and nested progress ranges, and the dumps of all
// representations chosen by their settings.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrDRepBehavior.h"
#include "KyrEnvironment.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathPoint.h"
#include "KyrOrxInterruptError.h"
#include "KyrOrxOutput.h"
#include "KyrOrxProgressBar.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrVqBody.h"
#include "KyrtfoAlgoElt.h"
#include "KyrtfoChainMaster.h"
#include "KyrtfoContext.h"
#include "KyrtfoProgressBarManager.h"

namespace {

// Checks how an editing context finds its tolerances, disposes of bodies, passes on operator data,
// handles interruption and progress, and writes its dumps. The tests build a Context on the
// fixture's factory or on a body, then read its answers directly or look at the factory and the
// dump text once the context has gone out of scope. Elt and Context::Attach give the dump tests
// one element on one chain master. Those tests also change state shared by the whole process, the
// environment variables and the standard output, and must put it back.
class Elt : public KyrtfoAlgoElt {
 public:
  Elt(KyrtfoContext* context, KyrtfoChainMaster* master) : KyrtfoAlgoElt(context, master) {}
  void DumpObj(KyrOrxOutput& out, short mode, short brief) override {
    KyrtfoAlgoElt::DumpObj(out, mode, brief);
  }
};

class Context : public KyrtfoContext {
 public:
  using KyrtfoContext::KyrtfoContext;
  // Passes the new master to the context as an array of one and returns it so that an Elt can be
  // built on it. The kind comes back in the dump: "Face" gives " Face#1:".
  KyrtfoChainMaster* Attach(const char* kind) {
    KyrtfoChainMaster* master = new KyrtfoChainMaster(3, 0, kind);
    TakeAdmins(&master, 1);
    return master;
  }
};

class KyrtfoContextTest : public ::testing::Test {
 protected:
  // Both records are global, so they are cleared first; the tests compare the null reports with
  // absolute counts, 0 and then 1.
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  // The tolerance has to be filled through its setters before the factory is constructed from it,
  // hence the lambda called on the spot.
  KyrGeoFactory factory_{[] {
    KyrTolerance t;
    t.SetResolution(0.01);
    t.SetEpsgForLengthTest(1e-5);
    return t;
  }()};
};

TEST_F(KyrtfoContextTest, Tolerances_FromTheFactoryOrTheDefaults) {
  Context onFactory(&factory_);
  EXPECT_EQ(onFactory.GetFactory(0), &factory_);
  EXPECT_DOUBLE_EQ(onFactory.GetResolution(), 0.01);
  EXPECT_DOUBLE_EQ(onFactory.GetEpsgForLengthTest(), 1e-5);
  EXPECT_DOUBLE_EQ(onFactory.GetInfinite(), factory_.GetTolerance().GetInfiniteLength());
  EXPECT_EQ(onFactory.GetCtxOperator(), KyrtfoContext::kCtxOperUnknown);
  EXPECT_EQ(onFactory.GetLastUTag(), 0);
  // Reading tolerances through a real factory must not add a null report.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  KyrTestBrep model(factory_);
  Context onBody(model.BodyItf());
  EXPECT_EQ(onBody.GetFactory(1), &factory_) << "a body's context is on its container";

  // The cast picks the factory constructor; a bare nullptr would match the body constructor as
  // well.
  Context orphan(static_cast<KyrGeoFactory*>(nullptr));
  EXPECT_DOUBLE_EQ(orphan.GetResolution(), KyrGetDefaultTolerance().GetResolution());
  EXPECT_DOUBLE_EQ(orphan.GetEpsgForRelativeTest(),
                   KyrGetDefaultTolerance().GetEpsgForRelativeTest());
  EXPECT_EQ(orphan.GetFactory(0), nullptr);
  // One report in total for the construction, the two tolerance reads and GetFactory(0), so
  // falling back to the defaults does not report at each read.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1) << "no factory is reported";
}

TEST_F(KyrtfoContextTest, TemporaryBodies_RemovedUnlessProtected) {
  KyrTestBrep temporary(factory_);
  KyrTestBrep kept(factory_);
  KyrTestBrep both(factory_);
  // The tags are taken while all three bodies exist. Looking a tag up later tells whether a body
  // is gone without touching a pointer to it.
  const int keptTag = kept.Body()->GetTag();
  const int bothTag = both.Body()->GetTag();
  const int tempTag = temporary.Body()->GetTag();
  {
    // The inner block ends the context's life, and the removal is checked only after that.
    Context context(&factory_);
    context.AppendTemporaryBody(temporary.BodyItf());
    context.AppendTemporaryBody(both.BodyItf());
    context.AppendTemporaryBody(nullptr);
    context.AppendProtectedBody(kept.BodyItf());
    // This body is already in the temporary list, so the later protection has to win over the
    // earlier entry.
    context.AppendProtectedBody(both.BodyItf());
    EXPECT_EQ(context.GetTemporaryBodies().Size(), 2) << "a null body is ignored";
  }
  EXPECT_EQ(factory_.FindObjectFromTag(tempTag), nullptr);
  EXPECT_NE(factory_.FindObjectFromTag(keptTag), nullptr);
  EXPECT_NE(factory_.FindObjectFromTag(bothTag), nullptr) << "protected survives temporary";
}

TEST_F(KyrtfoContextTest, GeometryLockedAndRemoved) {
  Context context(&factory_);
  KyrCartesianPoint* point = factory_.CreateCartesianPoint(KyrMathPoint(1, 2, 3));
  EXPECT_EQ(context.IsAlive(point), 1);
  EXPECT_EQ(context.IsAlive(nullptr), 0);
  // The reference is taken before Remove because the same pointer is handed to IsAlive afterwards.
  context.AddRef(point);
  context.Remove(point, 1);
  EXPECT_EQ(context.IsAlive(point), 0) << "locked, so still readable, but out of the factory";
}

TEST_F(KyrtfoContextTest, ExtendedOperator_SetOnceAndGivesItsData) {
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopOperator op("MoveFaces", KyrTopData(configuration));
  // The test gives up its own reference here and from now on reaches the configuration only
  // through the operator's data.
  configuration->Release();
  KyrExtTopOperator* ext = op.GetTopExtensible(true);
  // The configuration argument is null although the operator has one, so the context starts
  // without a configuration until ComputeSoftwareConfiguration fetches it.
  Context context(&factory_, ext, nullptr, 1);
  EXPECT_EQ(context.GetExtOperator(), ext);
  KyrExtTopOperator other;
  context.SetExtOperator(&other);
  EXPECT_EQ(context.GetExtOperator(), ext) << "an operator already set stays";
  KyrTopData data;
  EXPECT_EQ(context.GetTopData(data), 1);
  EXPECT_EQ(data.GetSoftwareConfiguration(), ext->GetTopData().GetSoftwareConfiguration());
  EXPECT_EQ(context.GetSoftwareConfiguration(), nullptr);
  context.ComputeSoftwareConfiguration();
  EXPECT_EQ(context.GetSoftwareConfiguration(), ext->GetTopData().GetSoftwareConfiguration());
  EXPECT_EQ(context.IsActive(1), 1) << "the newest configuration reaches any level";
  EXPECT_EQ(context.GetDeclarativeApplication(), -1) << "no declarative behaviour";
  KyrPGMDRepBehavior* behaviour = KyrCreateDRepBehavior(nullptr, 3, 1);
  ext->SetDRepBehavior(behaviour);
  EXPECT_EQ(context.GetDeclarativeApplication(), 3) << "the behaviour's application";
  // The behaviour is detached before the test releases it, so the operator is not left pointing at
  // it.
  ext->SetDRepBehavior(nullptr);
  behaviour->Release();

  // Without an operator there is no data to copy: GetTopData answers 0, no level is active and the
  // application is -1.
  Context bare(&factory_);
  KyrTopData untouched;
  EXPECT_EQ(bare.GetTopData(untouched), 0);
  EXPECT_EQ(bare.IsActive(1), 0);
  EXPECT_EQ(bare.GetDeclarativeApplication(), -1);
}

TEST_F(KyrtfoContextTest, Interruption_RequestRaisedAndSeen) {
  Context context(&factory_);
  // The first argument asks for an exception: with 1 a pending request throws, with 0 it is only
  // returned. Here nothing is pending, so even 1 returns 0.
  EXPECT_EQ(context.IsInterrupted(1, 1, "here"), 0) << "no manager: never throws";
  EXPECT_EQ(context.GetInterruptionRequested(1), 0);
  // With no manager to report to, 1 still means go on, and the progress stays at 0.
  EXPECT_EQ(context.SetProgress(10, 100, 0, 1, "here"), 1);
  EXPECT_EQ(context.GetProgress(), 0.0);
  context.SetInterruptionRequested(1);
  ASSERT_NE(context.GetProgressBarManager(), nullptr) << "made by the request";
  EXPECT_EQ(context.IsInterrupted(0, 2, "here"), 1);
  // A try block instead of EXPECT_THROW, because the fields of the error are read as well.
  try {
    context.IsInterrupted(1, 3, "here");
    ADD_FAILURE() << "no interruption error";
  } catch (const KyrOrxInterruptError& error) {
    // The error carries the context's own fixed source name and line, not the "here" and 3 given
    // by the caller.
    EXPECT_STREQ(error.GetSourceFile(), "KyrtfoContext");
    EXPECT_EQ(error.GetSourceLine(), 617);
  }
  EXPECT_THROW(context.GetInterruptionRequested(1), KyrOrxInterruptError);
  context.SetInterruptionRequested(0);
  EXPECT_EQ(context.IsInterrupted(1, 4, "here"), 0) << "withdrawn: the operation goes on";
}

// A bar that stops the run once its progress passes a threshold.
class StoppingBar : public KyrOrxProgressBar {
 public:
  explicit StoppingBar(double stopAt) : stopAt_(stopAt) {}
  // The base class runs first so that GetProgress is up to date even for the call that stops.
  // Reaching the threshold is enough: with 90, a progress of 50 goes on, while 90 or 95 returns
  // false.
  bool SetProgress(double from, double to, int step, const char* text) override {
    KyrOrxProgressBar::SetProgress(from, to, step, text);
    ++calls;
    return from < stopAt_;
  }
  // Counts every report that arrives, the refused one included.
  int calls = 0;

 private:
  double stopAt_;
};

TEST_F(KyrtfoContextTest, Progress_NestedRangesReachTheOperatorsBar) {
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopOperator op("MoveFaces", KyrTopData(configuration));
  configuration->Release();
  Context context(&factory_, op.GetTopExtensible(true), configuration, 1);
  context.CreateProgressBarManager();
  StoppingBar bar(90.0);
  context.SetProgressBar(&bar);
  EXPECT_EQ(context.GetProgressBarManager()->GetName(), "MoveFaces");
  EXPECT_EQ(context.SetProgress(10, 100, 0, 1, "here"), 1);
  EXPECT_DOUBLE_EQ(context.GetProgress(), 10);

  KyrTopOperator sub("Sub", KyrTopData(configuration));
  // The child's 0 to 100 is mapped onto 20 to 60 of the operator's bar.
  KyrOrxProgressBar* child = context.CreateAChildProgressBar(20, 60, &sub);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(sub.RequireExtensible()->GetProgressBar(), child) << "the sub-operator reports there";
  KyrOrxProgressBar grandChild(child, 50, 100);
  EXPECT_TRUE(grandChild.SetProgress(50, 100, 0, nullptr));
  // 50% of [50, 100] of the child is 75% of it, which is 20 + 0.75 * 40 = 50 of the bar.
  EXPECT_DOUBLE_EQ(child->GetProgress(), 75);
  EXPECT_DOUBLE_EQ(bar.GetProgress(), 50);

  // 95 is not below 90, so the bar returns false and the context turns that into 0.
  EXPECT_EQ(context.SetProgress(95, 100, 0, 2, "here"), 0) << "the bar says stop";
  EXPECT_EQ(context.IsInterrupted(0, 3, "here"), 1) << "the flag stays without asking again";
  // The three calls are the reports at 10, 50 and 95. Creating the child and asking IsInterrupted
  // add none.
  EXPECT_EQ(bar.calls, 3);
}

// The three dump settings are read through the debug reader; this fixture makes debugging
// available and sets the variables for one test.
class KyrtfoContextDumps : public KyrtfoContextTest {
 protected:
  void SetUp() override {
    KyrtfoContextTest::SetUp();
    KyrOrxDebugAvailableHooks::Force(1);
    // A prefix for file names, not a directory: the tests append the rest of the name to it.
    dir_ = ::testing::TempDir() + "tfo_allreps_";
  }
  // The variables and the forced debug state outlive the fixture object, so they are undone here
  // to keep them from reaching the next test.
  void TearDown() override {
    for (const char* name :
         {"KyrTFO_AllRepsOpName", "KyrTFO_AllRepsOutputPath", "KyrTFO_AllRepsChronoOutputPath"})
      ::unsetenv(name);
    KyrOrxDebugAvailableHooks::Force(-1);
    KyrtfoContextTest::TearDown();
  }
  // A file that does not exist reads as an empty string, so an empty result does not prove that
  // the file was created.
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string dir_;
};

TEST_F(KyrtfoContextDumps, Console_IsTheStandardOutputLeftAlone) {
  ::setenv("KyrTFO_AllRepsOutputPath", "console", 1);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut().ClearText();
  {
    // The text is read after this block, when the context has ended and its output is complete.
    Context context(&factory_);
    new Elt(&context, context.Attach("Face"));
    context.CreateAllReps("MoveFaces");
    EXPECT_EQ(context.GetAllRepsOutPut(), &KyrOrxOutput::GetOut());
  }
  // The text is copied before the redirection is switched off.
  const std::string said = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_NE(said.find(" Face#1:"), std::string::npos);
  KyrOrxOutput::GetOut() << "";  // the standard output survives the context
}

TEST_F(KyrtfoContextDumps, FilePerOperatorWithoutFilter_OnlyTheFilteredOperatorWithIt) {
  // The path contains the word "console" but is not equal to it, and must still lead to files.
  const std::string stem = dir_ + "consolex_";
  ::setenv("KyrTFO_AllRepsOutputPath", stem.c_str(), 1);
  {
    Context first(&factory_);
    new Elt(&first, first.Attach("Face"));
    // With no operator filter set, the operator's name is appended to the path, giving one file
    // ending in "Move" and one in "Draft".
    first.CreateAllReps("Move");
    Context second(&factory_);
    new Elt(&second, second.Attach("Edge"));
    second.CreateAllReps("Draft");
  }
  EXPECT_NE(Read(stem + "Move").find(" Face#1:"), std::string::npos);
  EXPECT_NE(Read(stem + "Draft").find(" Edge#1:"), std::string::npos);
  std::remove((stem + "Move").c_str());
  std::remove((stem + "Draft").c_str());

  const std::string filtered = dir_ + "filtered";
  ::setenv("KyrTFO_AllRepsOutputPath", filtered.c_str(), 1);
  ::setenv("KyrTFO_AllRepsOpName", "Draft", 1);
  {
    Context context(&factory_);
    new Elt(&context, context.Attach("Face"));
    context.CreateAllReps("Move");
    EXPECT_STREQ(context.GetAllRepsOpName(), "Draft");
    // Flushed first, since an empty file could otherwise just mean that the text was still in the
    // buffer.
    context.GetAllRepsOutPut()->Flush();
    EXPECT_EQ(Read(filtered), "") << "another operator's name dumps nothing";
    // The same context dumps once the name matches the filter, this time to the path without any
    // name appended.
    context.CreateAllReps("Draft");
  }
  EXPECT_NE(Read(filtered).find(" Face#1:"), std::string::npos) << "the path as it stands";
  std::remove(filtered.c_str());
}

}  // namespace
