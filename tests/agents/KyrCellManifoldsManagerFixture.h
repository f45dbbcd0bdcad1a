#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrCellManifoldsManagerOpe.h"
#include "KyrDatumManifold.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestAgent.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

// An agent whose priority, same-priority rule, failure rule and work are set by the test; each
// run appends the agent's name to a shared trace.
class KyrManagerTestAgent : public KyrTestRunAgent {
 public:
  KyrManagerTestAgent(std::string name, int priority, std::vector<std::string>* trace = nullptr)
      : name_(std::move(name)), priority_(priority), trace_(trace) {}
  int GetPriority() override { return priority_; }
  bool AllowSamePriorityAgent() override { return allowSame_; }
  bool IsAllowedToFail() override { return allowedToFail_; }
  long CreateImageManifolds() override {
    if (trace_) trace_->push_back(name_);
    seenContext_ = GetAgentContext();
    seenJournal_ = GetCellManifoldJournal();
    if (work_) work_(*this);
    return code_;
  }
  const std::string& Name() const { return name_; }

  std::string name_;
  int priority_;
  std::vector<std::string>* trace_;
  bool allowSame_ = false;
  bool allowedToFail_ = true;
  long code_ = 0;
  std::function<void(KyrManagerTestAgent&)> work_;
  KyrDMAgentContext* seenContext_ = nullptr;
  KyrOrxJournalList* seenJournal_ = nullptr;
};

// A box's output body and a box's input body in one factory, and the manager of a run from the
// input to the output on an operator journal.
class KyrCellManifoldsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    inputSolid_ = input_.MakeClosedCube();
    outputSolid_ = output_.MakeClosedCube();
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // A manager from the given copy inputs to the output box.
  KyrCellManifoldsManager* MakeManager(const KyrListPtrKyrBody& inputs) {
    manager_.reset(new KyrCellManifoldsManager(&factory_, &configuration_, inputs,
                                               output_.BodyItf(), &operatorJournal_));
    return manager_.get();
  }
  KyrCellManifoldsManagerImpl* Impl() { return manager_->GetCMManagerImpl(); }
  // Drops the manager, then the live body that its run made on the output box.
  void DropManagerAndOutputLive() {
    manager_.reset();
    if (auto* live = dynamic_cast<KyrLiveBodyOrx*>(OutputLive())) live->RemoveLiveBody();
  }
  KyrListPtrKyrBody LiveInput() {
    KyrLiveBodyOrx::CreateLiveBody(input_.BodyItf(), nullptr);
    KyrListPtrKyrBody inputs;
    inputs.Append(input_.BodyItf());
    return inputs;
  }
  KyrLiveBody* OutputLive() const { return KyrLiveBody::GetLiveBody(output_.BodyItf()); }
  // Both boxes made live, each by the make-live road of a manager of its own without the canonic
  // recognizer: one cell manifold per face. The road meets no member not built yet and answers
  // 0; a fatal failure otherwise (call it under ASSERT_NO_FATAL_FAILURE).
  void MakeBothBoxesLive() {
    for (KyrBody* body : {input_.BodyItf(), output_.BodyItf()}) {
      KyrCellManifoldsManager maker(&factory_, &configuration_, body);
      maker.GetCMManagerImpl()->SetCanonicRecognizerMode(false);
      long code = -1;
      EXPECT_EQ(OwedMemberMetBy([&] { code = maker.CreateImageManifolds(nullptr); }), "");
      ASSERT_EQ(code, 0);
      ASSERT_NE(KyrLiveBody::GetLiveBody(body), nullptr);
    }
  }
  // The cell manifold in `live` of the face of rank `i` of `solid`.
  static KyrCellManifold* CellManifoldOfFace(KyrLiveBody* live, const KyrTestBrep::Solid& solid,
                                             int i) {
    return live->GetCellManifoldFromCell(
        dynamic_cast<KyrCell*>(solid.faces[static_cast<size_t>(i)]->GetInterface()));
  }
  // Adds an agent to the manager; answers it (still held by the list) or null when refused.
  KyrManagerTestAgent* Add(const std::string& name, int priority, bool allowSame = false) {
    auto* agent = new KyrManagerTestAgent(name, priority, &trace_);
    agent->allowSame_ = allowSame;
    KyrDeclarativeManifoldAgent* held = agent;
    if (Impl()->AddAgent(held) != 0) {
      held->Release();
      return nullptr;
    }
    return agent;
  }
  // The cell manifold of each face of the output box with its datum manifold, made in its live
  // body, reported as created in the agent's journal with the creation number 10 + the face's
  // rank.
  static void MakeFaceManifolds(KyrManagerTestAgent& agent) {
    KyrLiveBody* live = agent.GetOutputLiveBody();
    KyrListPtrKyrCell faces;
    agent.GetOutputBody()->GetAllCells(faces, 2);
    KyrListPtrKyrCellManifold made;
    for (int i = 1; i <= faces.Size(); ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(faces[i]);
      KyrCellManifold* cm = live->CreateCellManifold(cells);
      made.Append(cm);
      KyrListPtrKyrCellManifold representation;
      representation.Append(cm);
      live->CreateDatumManifold()->Init(representation);
      KyrListPtrKyrIOrxObject parents;
      auto* info = new KyrOrxJournalInfo(10 + i);
      agent.GetCellManifoldJournal()->ReportCreation(parents, cm, info);
      info->Release();
    }
    agent.AddCreatedCellManifold(made);
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  KyrTestBrep input_{factory_};
  KyrTestBrep output_{factory_};
  KyrTestBrep::Solid inputSolid_;
  KyrTestBrep::Solid outputSolid_;
  KyrOrxJournalList operatorJournal_;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  std::vector<std::string> trace_;
};
