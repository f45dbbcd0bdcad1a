// The debug switches of the make-live run's agent loop: the one that leaves chamfer
// recognizers out and the one that gives every extrusion creator a container of its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KyrCellManifoldsManagerFixture.h"
#include "KyrChamferRecognizer.h"
#include "KyrDMAgentContext.h"
#include "KyrEnvironment.h"
#include "KyrExtrusionManifoldCreatorBase.h"
#include "KyrTestRecordingProgressBar.h"
#include "live/KyrGMLiveExtrusionPrimitivesContainer.h"

namespace {

// A chamfer recognizer that only records that it ran.
class KyrRecordingChamferRecognizer : public KyrChamferRecognizer {
 public:
  explicit KyrRecordingChamferRecognizer(std::vector<std::string>* trace) : trace_(trace) {}
  long CreateImageManifolds() override {
    trace_->push_back("chamfer");
    return 0;
  }

 private:
  std::vector<std::string>* trace_;
};

// An extrusion creator that records the container it holds when it runs.
class KyrRecordingExtrusionCreator : public KyrExtrusionManifoldCreatorBase {
 public:
  KyrRecordingExtrusionCreator(int priority, KyrGMLiveExtrusionPrimitivesContainer* own)
      : KyrExtrusionManifoldCreatorBase(own), priority_(priority) {}
  int GetPriority() override { return priority_; }
  int GetPriorityWithConfig(KyrSoftwareConfiguration*) override { return priority_; }
  long CreateImageManifolds() override {
    seen_ = GetExtPrimContainer();
    return 0;
  }
  KyrGMLiveExtrusionPrimitivesContainer* seen_ = nullptr;

 private:
  int priority_;
};

// Debugging available and the debug switch `name` set to `value` (unset when null) for the
// life of the object.
class DebugSwitch {
 public:
  DebugSwitch(const char* name, const char* value) : name_(name) {
    KyrOrxDebugAvailableHooks::Force(1);
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~DebugSwitch() {
    ::unsetenv(name_);
    KyrOrxDebugAvailableHooks::Force(-1);
  }
  DebugSwitch(const DebugSwitch&) = delete;
  DebugSwitch& operator=(const DebugSwitch&) = delete;

 private:
  const char* name_;
};

class KyrCellManifoldsManagerDebugSwitchesTest : public KyrCellManifoldsManagerTest {
 protected:
  KyrDMAgentContext* PrepareLiveBody() {
    EXPECT_NE(Impl()->CreateLiveBodyWithDRepOptions(), nullptr);
    return Impl()->CreateAgentContext();
  }
  void Hold(KyrDeclarativeManifoldAgent* agent) {
    KyrDeclarativeManifoldAgent* held = agent;
    ASSERT_EQ(Impl()->AddAgent(held), 0);
  }
};

// "KyrDeclMF_NoChmfer" set to "Yes" leaves the chamfer recognizer out of the run, and out of
// the progress too; any other value, or no debugging, runs it.
TEST_F(KyrCellManifoldsManagerDebugSwitchesTest, NoChamfer_LeavesTheChamferRecognizerOut) {
  struct Row {
    const char* name;
    const char* value;
    bool debugAvailable;
    bool chamferRuns;
  };
  const Row rows[] = {{"Yes", "Yes", true, false},
                      {"No", "No", true, true},
                      {"unset", nullptr, true, true},
                      {"Yes without debugging", "Yes", false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    trace_.clear();
    DebugSwitch debugSwitch("KyrDeclMF_NoChmfer", row.value);
    if (!row.debugAvailable) KyrOrxDebugAvailableHooks::Force(0);
    KyrGeoFactory factory;
    KyrTestBrep output(factory);
    output.MakeClosedCube();
    manager_.reset(new KyrCellManifoldsManager(&factory, &configuration_, KyrListPtrKyrBody(),
                                               output.BodyItf(), &operatorJournal_));
    KyrRecordingProgressBar bar;
    manager_->SetProgressBar(&bar);
    KyrManagerTestAgent* maker = Add("maker", 1);
    maker->work_ = MakeFaceManifolds;
    Hold(new KyrRecordingChamferRecognizer(&trace_));
    Add("last", 30);
    KyrDMAgentContext* context = PrepareLiveBody();
    EXPECT_EQ(Impl()->RunAgentsOnLiveBody(nullptr, false, context), 0);
    const std::vector<std::string> expected =
        row.chamferRuns ? std::vector<std::string>{"maker", "chamfer", "last"}
                        : std::vector<std::string>{"maker", "last"};
    EXPECT_EQ(trace_, expected);
    // The manager's own progress after each agent that ran (the agents' children set none).
    const std::vector<double> progress = row.chamferRuns
                                             ? std::vector<double>{100.0 / 3, 200.0 / 3, 100.0}
                                             : std::vector<double>{100.0 / 3, 100.0};
    ASSERT_EQ(bar.seen.size(), progress.size());
    for (size_t i = 0; i < progress.size(); ++i) EXPECT_DOUBLE_EQ(bar.seen[i], progress[i]);
    manager_->SetProgressBar(nullptr);
    manager_.reset();
  }
}

// By default the extrusion creators of a run share the manager's one container; with
// "KyrBuildExtrusionPrimitiveSets_Shared" set to "No" each keeps the container it had.
TEST_F(KyrCellManifoldsManagerDebugSwitchesTest, SharedPrimitives_NoKeepsEachCreatorsContainer) {
  struct Row {
    const char* name;
    const char* value;
    bool shared;
  };
  const Row rows[] = {{"unset", nullptr, true}, {"No", "No", false}, {"Yes", "Yes", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DebugSwitch debugSwitch("KyrBuildExtrusionPrimitiveSets_Shared", row.value);
    KyrGeoFactory factory;
    KyrTestBrep output(factory);
    output.MakeClosedCube();
    manager_.reset(new KyrCellManifoldsManager(&factory, &configuration_, KyrListPtrKyrBody(),
                                               output.BodyItf(), &operatorJournal_));
    KyrManagerTestAgent* maker = Add("maker", 1);
    maker->work_ = MakeFaceManifolds;
    KyrGMLiveExtrusionPrimitivesContainer own1, own2;
    auto* first = new KyrRecordingExtrusionCreator(12, &own1);
    auto* second = new KyrRecordingExtrusionCreator(13, &own2);
    Hold(first);
    Hold(second);
    KyrDMAgentContext* context = PrepareLiveBody();
    EXPECT_EQ(Impl()->RunAgentsOnLiveBody(nullptr, false, context), 0);
    if (row.shared) {
      EXPECT_NE(first->seen_, nullptr);
      EXPECT_NE(first->seen_, &own1);
      EXPECT_EQ(first->seen_, second->seen_);
    } else {
      EXPECT_EQ(first->seen_, &own1);
      EXPECT_EQ(second->seen_, &own2);
    }
    // The creators forget the containers of the test before they go.
    first->SetExtPrimContainer(nullptr);
    second->SetExtPrimContainer(nullptr);
    manager_.reset();
  }
}

}  // namespace
