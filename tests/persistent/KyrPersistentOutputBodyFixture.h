/*
 * Builds two equal boxes and gives the maker a host whose answers come from plain public fields,
 * so a test can set a level or a list before a call and read afterwards what the maker recorded.
 * The first box becomes the only input persistent body, while the second stays a bare body until a
 * test or the maker wraps it. A test reports a journal from cells of the first box to cells of the
 * second, runs the maker, then looks up persistent cells on both sides. The second fixture adds an
 * output persistent body that is still without cells, for transfers made directly into it.
 */
#pragma once

// What the tests of the making of output persistent bodies share: the infrastructure's state as
// the maker reads it (a host of the test's own), the maker over a persistent body of a box and a
// second box as the "operator" result, and the same with a persistent body of the second box for
// the transfer of user persistent cells.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathPoint.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentCellCellFollower.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrPersistentCellsJournalItem.h"
#include "KyrPersistentOutputBodyMaker.h"
#include "KyrPersistentOutputHost.h"
#include "KyrPersistentTestFixture.h"
#include "KyrTopData.h"
#include "KyrTopJournalSpy.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqTools.h"
#include "KyrVqVertex.h"
#include "KyrWeekVersioning.h"
#include "KyrtfoJournalUtil.h"

namespace kyr_persistent_output {

// The infrastructure's state, as the maker reads it.
class TestHost : public KyrPersistentOutputHost {
 public:
  // Keeps the pointers without owning them, so the factory, context, journal and configuration
  // must outlive the host. The journal may be null: some tests build such a host to check the
  // maker without one.
  TestHost(KyrPersistentCellFactory* factory, const KyrAutoBaseThreadContext* context,
           KyrPersistentCellsJournal* journal, KyrSoftwareConfiguration* configuration)
      : factory_(factory), context_(context), journal_(journal), configuration_(configuration) {}

  KyrPersistentCellFactory* GetPersistentCellFactory() const override { return factory_; }
  const KyrAutoBaseThreadContext* GetThreadContext() const override { return context_; }
  KyrPersistentCellsJournal* GetPersistentCellsJournal() const override { return journal_; }
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const override { return configuration_; }
  int GetNewPCellsLevel() const override { return newPCellsLevel; }
  int GetExpectedCellsReportingMode() const override { return reportingMode; }
  KyrListPtrKyrPersistentBody& GetInputPersistentBodies() override { return inputs; }
  KyrListPtrKyrPersistentEdge& GetUserPersistentEdges() override { return userEdges; }
  KyrListPtrKyrPersistentVertex& GetUserPersistentVertices() override { return userVertices; }
  bool GetHasUserPersistentEdges() const override { return hasUserEdges; }
  void SetHasUserPersistentEdges(bool on) override { hasUserEdges = on; }
  bool GetHasUserPersistentVertices() const override { return hasUserVertices; }
  void SetHasUserPersistentVertices(bool on) override { hasUserVertices = on; }
  KyrPersistentBody* GetPersistentBodyFromBody(const KyrBody* body) override {
    // Searched from the newest record back, so when two persistent bodies stand on the same body
    // the one recorded last is returned.
    for (auto it = registry.rbegin(); it != registry.rend(); ++it)
      if (it->first->GetBody(*context_) == body) return it->first;
    return nullptr;
  }
  void RecordPersistentBody(KyrPersistentBody* body, int kind) override {
    // Appended without looking for duplicates. The tests rely on the order: the last entry is the
    // body recorded most recently, with its kind.
    registry.emplace_back(body, kind);
  }
  void GetCommonPersistentCells(const KyrListPtrKyrPersistentBody& containers,
                                KyrListPtrKyrPersistentCell& out) const override {
    out.RemoveAll();
    // With fewer than two containers nothing can be common, and the list stays empty.
    if (containers.Size() < 2) return;
    KyrListPtrKyrPersistentCell seen;
    for (KyrPersistentBody* container : containers) {
      KyrListPtrKyrPersistentCell cells;
      container->GetAllCells(cells, -1, nullptr);
      // The lookup comes before this container's cells join those seen, otherwise each cell would
      // match itself and count as common.
      for (KyrPersistentCell* p : cells)
        if (seen.Locate(p)) out.Append(p);
      seen.Append(cells);
    }
    // A cell held by three containers is appended at the second and again at the third; this
    // leaves it once.
    out.RemoveDuplicates();
  }
  // The completion on the bodies of the inputs: the test inputs report their bodies' cells.
  void CompleteMinimalValidJournal(const KyrListPtrKyrPersistentBody& given, KyrBody* body,
                                   KyrOrxJournalList& journal) override {
    KyrListPtrKyrBody bodies;
    for (KyrPersistentBody* input : given) bodies.Append(input->GetBody(*context_));
    // The second list of bodies is passed empty, so only the bodies of the given inputs take part.
    KyrtfoJournalUtil::CompleteMinimalValidJournal(bodies, KyrListPtrKyrBody(), body, journal);
  }
  long CreateManifolds(KyrPersistentBody*& body, KyrOrxJournalList* journal,
                       KyrtfoPersistentContext*, KyrListPtrKyrDeclarativeManifold* notUpToDate,
                       KyrListPtrKyrPersistentBody* inputs) override {
    // Makes no manifold: it notes the arguments and reports 0. A size of -1 means that the list
    // was null, which keeps it apart from an empty list, noted as 0.
    manifoldCalls.push_back({body, journal != nullptr, notUpToDate ? notUpToDate->Size() : -1,
                             inputs ? inputs->Size() : -1});
    return 0;
  }

  struct ManifoldCall {
    KyrPersistentBody* body;
    bool withJournal;
    int notUpToDate;
    int inputs;
  };
  std::vector<ManifoldCall> manifoldCalls;
  // The tests set 0 to reach the older making and filling, and 3 to have user cells looked up in
  // the body's own table instead of the lists below.
  int newPCellsLevel = 2;
  int reportingMode = 0;
  bool hasUserEdges = false;
  bool hasUserVertices = false;
  KyrListPtrKyrPersistentBody inputs;
  KyrListPtrKyrPersistentEdge userEdges;
  KyrListPtrKyrPersistentVertex userVertices;
  std::vector<std::pair<KyrPersistentBody*, int>> registry;

 private:
  KyrPersistentCellFactory* factory_;
  const KyrAutoBaseThreadContext* context_;
  KyrPersistentCellsJournal* journal_;
  KyrSoftwareConfiguration* configuration_;
};

// True only for the error with this one message. Work that ends normally or raises the same error
// type with another message gives false, and an exception of another type passes through to the
// test.
inline bool RaisesInvalidData(const std::function<void()>& work) {
  try {
    work();
  } catch (KyrTopOpInError& error) {
    return error.GetMessageId() == "TopOpInAllTopo_ERR_7505";
  }
  return false;
}

// Keeps the order given, which matters where a test compares whole lists; no cells give an empty
// list.
inline KyrListPtrKyrIOrxObject Objects(std::initializer_list<KyrCell*> cells) {
  KyrListPtrKyrIOrxObject objects;
  for (KyrCell* cell : cells) objects.Append(cell);
  return objects;
}

class KyrPersistentOutputBody : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    // Same corners for both boxes, so that a position in one box's lists of faces or cells names
    // the matching cell in the other.
    a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    cellsJournal_ =
        std::make_unique<KyrPersistentCellsJournal>(*factory_, *configuration_, context_);
    host_ =
        std::make_unique<TestHost>(factory_.get(), &context_, cellsJournal_.get(), configuration_);
    // Built last because the maker works on the host, which in turn holds the raw pointer to the
    // journal of persistent cells.
    maker_ = std::make_unique<KyrPersistentOutputBodyMaker>(*host_);
    input_ = factory_->CreatePersistentBody(context_, a_.BodyItf(), false);
    input_->CreateDomainDimAndBorderCellsFromBodyDomains(context_);
    host_->inputs.Append(input_);
    host_->RecordPersistentBody(input_, 0);
    input_->GetExpectedCellsForReporting(context_, inCells_);
    // Read from the body itself, since the second box has no persistent body yet.
    KyrVqTools::GetExpectedCellsForReporting(b_.BodyItf(), outCells_, 0, 0);
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    // Released in the reverse order of making, before the base fixture's own teardown: the maker
    // uses the host, the host points to the journal, and the journal was built on the base
    // fixture's factory.
    maker_.reset();
    host_.reset();
    cellsJournal_.reset();
    KyrPersistentTest::TearDown();
  }

  // The i-th face (0-based) of each box.
  KyrCell* InFace(int i) { return CellOf(a_.Faces()[i]); }
  KyrCell* OutFace(int i) { return CellOf(b_.Faces()[i]); }
  // Reports a modification of every expected cell of the input but faces to the cell of the
  // output at the same position (both boxes are made alike).
  void ModifyEdgesAndVertices(KyrOrxJournalList& journal) {
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_EQ(inCells_.Size(), outCells_.Size());
    // These lists count from 1, unlike the faces of a box, which count from 0.
    for (int i = 1; i <= inCells_.Size(); ++i) {
      const int d = KyrPersistentCellTools::DimensionOf(inCells_[i]);
      ASSERT_EQ(d, KyrPersistentCellTools::DimensionOf(outCells_[i]));
      if (d < 2)
        journal.Report(KyrOrxJournal::Modification, Objects({inCells_[i]}),
                       Objects({outCells_[i]}));
    }
  }
  KyrPersistentCell* PCellIn(KyrCell* cell, KyrPersistentBody* body) {
    // This lookup passes over user persistent cells: once an edge's persistent edge is in the
    // host's user list, the result is null although the cell exists.
    return maker_->GetTheJournalPersistentCellInContainer(*cell, *body);
  }
  KyrPersistentBody* RunV3(KyrOrxJournalList& journal) {
    KyrRawCollint modes;
    // One mode for the one input added by the setup. Tests with two inputs call the maker
    // themselves with two modes.
    modes.Append(1);
    return maker_->CreatePersistentBodyFromJournal_V3(b_.BodyItf(), host_->inputs, modes, &journal,
                                                      0);
  }
  // The items of `journal` whose only last object is `cell`, as "type:firsts:info".
  std::string ItemsEndingIn(KyrOrxJournalList& journal, KyrCell* cell) {
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    std::string text;
    for (KyrOrxJournalItem* item : items) {
      // An item with several results is skipped even if the cell is among them, so a subdivision
      // into two faces shows up for neither.
      if (item->GetLastObjs().Size() != 1 || item->GetLastObjs()[1] != cell) continue;
      // A modification from one face with the information 7 reads "23:1:7 ", and a creation from
      // nothing without information "21:0:- ". Several items follow one another in the journal's
      // order, each with its closing space.
      text += std::to_string(item->GetType()) + ":" + std::to_string(item->GetFirstObjs().Size()) +
              ":" +
              (item->GetAssociatedInfo() ? std::to_string(item->GetAssociatedInfo()->GetNumber())
                                         : std::string("-")) +
              " ";
    }
    return text;
  }

  KyrTestBrep a_{geoFactory_};
  KyrTestBrep b_{geoFactory_};
  std::unique_ptr<KyrPersistentCellsJournal> cellsJournal_;
  std::unique_ptr<TestHost> host_;
  std::unique_ptr<KyrPersistentOutputBodyMaker> maker_;
  KyrPersistentBody* input_ = nullptr;
  KyrListPtrKyrCell inCells_, outCells_;
};

// User persistent edges follow their edges and faces into the output; user persistent vertices
// follow the persistent edges of the edges they bound.
class KyrPersistentUserCellTransfer : public KyrPersistentOutputBody {
 protected:
  void SetUp() override {
    KyrPersistentOutputBody::SetUp();
    // Only the body is wrapped, without creating its cells, so a representation found in it later
    // was put there by the test or by the transfer.
    output_ = factory_->CreatePersistentBody(context_, b_.BodyItf(), false);
  }
  KyrVertex* VertexOf(KyrTestBrep& brep, const KyrMathPoint& at) {
    // The cast is unchecked, so the point must be a corner of the box.
    return static_cast<KyrVertex*>(CellOf(brep.Vertex(at)));
  }
  KyrEdge* EdgeOf(KyrTestBrep& brep, const KyrMathPoint& from, const KyrMathPoint& to) {
    return static_cast<KyrEdge*>(CellOf(brep.Edge(from, to)));
  }
  // The user persistent vertex of the corner `at` of the input box, whose three edges have
  // persistent edges represented in the output by the output box's edges.
  KyrPersistentVertex* FollowCorner(const KyrMathPoint& at) {
    KyrPersistentVertex* pv = input_->AddKyrVertex(context_, VertexOf(a_, at));
    host_->userVertices.Append(pv);
    // Each end flips one coordinate between 0 and 2: from (2, 0, 2) they are (0, 0, 2), (2, 2, 2)
    // and (2, 0, 0). This holds only for corners of the box from 0 to 2.
    const KyrMathPoint ends[] = {KyrMathPoint(2 - at.GetX(), at.GetY(), at.GetZ()),
                                 KyrMathPoint(at.GetX(), 2 - at.GetY(), at.GetZ()),
                                 KyrMathPoint(at.GetX(), at.GetY(), 2 - at.GetZ())};
    for (const KyrMathPoint& end : ends) {
      KyrPersistentEdge* pe = input_->AddKyrEdge(context_, EdgeOf(a_, at, end), 1);
      // Written into the current output body, so a test using another one must assign it first.
      // The vertex itself gets no representation here; finding it is the transfer's work.
      pe->SetRepresentationInContainer(context_, output_, EdgeOf(b_, at, end), 1, nullptr, 1);
    }
    return pv;
  }
  void Transfer() {
    // Left empty, so the vertices can be found only through the representations of their
    // persistent edges.
    KyrOrxJournalList journal(configuration_);
    KyrTopJournalSpy spy(configuration_);
    spy.SetFollowOnlyUsingModifyOrders(true);
    KyrRawCollint modes;
    modes.Append(1);
    maker_->TransferPersistentVertexRepresentation(host_->inputs, output_, &journal, spy, modes);
  }
  KyrPersistentBody* output_ = nullptr;
};

}  // namespace kyr_persistent_output
