// The journal entries of a bounding vertex: the projection of its confused edges onto model
// vertices of the other operand, and the occurrence an extremity is journalled as made from.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

// An edge with its two bounding vertices.
template <class E>
struct Edge {
  E edge;
  KyrSubdBoundingVertex start, end;
  Edge() {
    edge.LinkStart(&start);
    edge.LinkEnd(&end);
  }
  ~Edge() {
    edge.SetStart(nullptr);
    edge.SetEnd(nullptr);
  }
};

// The vertex asked is the start of an edge curve along which lies one confused edge; each of the
// confused edge's limits records an intersection vertex placed at a vertex of the fixture, whose
// class says whether that limit lies at the asked vertex's class. The confused edge's projection
// result, when set, is an intersection edge whose ends stand on model vertices `imageStart` and
// `imageEnd`.
class KyrSubdBoundingVertexJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    here_ = Vertex();
    elsewhere_ = Vertex();
    imageStart_ = Vertex();
    imageEnd_ = Vertex();
    mine_.start.SetClass(here_);
    confused_ = new KyrSubdConfusedEdge;
    confused_->SetOriVsClass(KyrSubdBooleanTrue);
    confused_->LinkStart(&limitStart_);
    confused_->LinkEnd(&limitEnd_);
    limitStart_.SetLimit(Place(atStart_));
    limitEnd_.SetLimit(Place(atEnd_));
    mine_.edge.LinkIsoDimContent(confused_, 0);
    result_.edge.SetOriVsClass(KyrSubdBooleanTrue);
    result_.start.SetClass(imageStart_);
    result_.end.SetClass(imageEnd_);
  }
  void TearDown() override {
    for (KyrSubdBoundingVertex* v : {&atStart_, &atEnd_, &mine_.start, &result_.start,
                                     &result_.end})
      v->SetClass(nullptr);
    limitStart_.SetLimit(nullptr);
    limitEnd_.SetLimit(nullptr);
    for (KyrSubdIntersectionVertex* iv : made_) {
      iv->Isolate();
      iv->SetClass(nullptr);
      delete iv;
    }
    confused_->SetProjectionResult(nullptr);
    mine_.edge.UnlinkIsoDimContent(confused_, 0);
    confused_->SetStart(nullptr);
    confused_->SetEnd(nullptr);
    KyrSubdOccurence* dead = confused_;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }
  KyrSubdIntersectionVertex* Place(KyrSubdBoundingVertex& at) {
    auto* iv = new KyrSubdIntersectionVertex;
    iv->SetClass(Vertex());
    at.LinkIsoDimContent(iv, 0);
    made_.push_back(iv);
    return iv;
  }
  KyrVqVertex* Vertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  // Runs the report with `vertices` in a session keeping `journal`, from the level that takes
  // every confused edge at the vertex when `stabilized`, below it otherwise.
  void Report(KyrOrxJournalList* journal, KyrSubdArrayVqVertexP* vertices,
              bool stabilized = true) {
    auto* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel("Orx_Versionning_Projection_BooleanStabilization",
                               KyrOrxVersionLevel_Projection_BooleanStabilization -
                                   (stabilized ? 0 : 1));
    KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_Journal = journal;
      parameters->_AllCellsExpected = 1;
      try {
        mine_.start.ReportProjectionInJournal(vertices);
      } catch (...) {
        parameters->_Journal = nullptr;
        parameters->SetConfiguration(nullptr);
        configuration->Release();
        throw;
      }
      parameters->_Journal = nullptr;
      parameters->SetConfiguration(nullptr);
    });
    configuration->Release();
  }

  KyrGeoFactory factory_;
  Edge<KyrSubdEdgeCurve> mine_;
  Edge<KyrSubdIntersectionEdge> result_;
  KyrSubdBoundingVertex atStart_, atEnd_;
  KyrSubdConfusionLimitVertex limitStart_, limitEnd_;
  KyrSubdConfusedEdge* confused_ = nullptr;
  KyrVqVertex* here_ = nullptr;
  KyrVqVertex* elsewhere_ = nullptr;
  KyrVqVertex* imageStart_ = nullptr;
  KyrVqVertex* imageEnd_ = nullptr;
  std::vector<KyrSubdIntersectionVertex*> made_;
};

constexpr int C = KyrOrxJournal::Creation;
constexpr int D = KyrOrxJournal::Deletion;

struct Written {
  int kind;
  KyrVqVertex* output;  // null: no output
};

}  // namespace

// Each limit at the vertex's class whose projection lands on a listed model vertex journals that
// vertex as made from this one and takes it off the list; a vertex with confused edges and no
// listed image is journalled as gone; one without confused edges writes nothing.
TEST_F(KyrSubdBoundingVertexJournalTest, ReportProjection_ImagesListedAreJournalledAndTaken) {
  struct Row {
    const char* name;
    bool startHere, endHere;  // the limits lying at the vertex's class
    bool projected;           // the confused edge has a projection result edge
    bool stabilized;          // every confused edge at the vertex, not only the first
    std::vector<KyrVqVertex*> listed;
    std::vector<Written> written;
    std::vector<KyrVqVertex*> left;
  };
  const std::vector<Row> rows = {
      {"NoConfusedEdgeAtTheVertex", false, false, true, true, {imageStart_}, {}, {imageStart_}},
      {"StartLimitImageListed", true, false, true, true, {elsewhere_, imageStart_},
       {{C, imageStart_}}, {elsewhere_}},
      {"EndLimitTakesTheResultsEnd", false, true, true, true, {imageEnd_, imageStart_},
       {{C, imageEnd_}}, {imageStart_}},
      {"BothLimitsBothImages", true, true, true, true, {imageStart_, imageEnd_},
       {{C, imageStart_}, {C, imageEnd_}}, {}},
      {"OlderLevel_OnlyTheFirstLimit", true, true, true, false, {imageStart_, imageEnd_},
       {{C, imageStart_}}, {imageEnd_}},
      {"ImageNotListed", true, false, true, true, {elsewhere_, imageEnd_}, {{D, nullptr}},
       {elsewhere_, imageEnd_}},
      {"NoProjectionResult", true, false, false, true, {imageStart_}, {{D, nullptr}},
       {imageStart_}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    atStart_.SetClass(row.startHere ? here_ : elsewhere_);
    atEnd_.SetClass(row.endHere ? here_ : elsewhere_);
    confused_->SetProjectionResult(row.projected ? &result_.edge : nullptr);
    KyrSubdArrayVqVertexP vertices;
    for (KyrVqVertex* v : row.listed) vertices.Add(v);
    KyrOrxJournalList journal;
    Report(&journal, &vertices, row.stabilized);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(journal.GetNumberOfChildren(), static_cast<int>(row.written.size()));
    const KyrOrxJournal* child = journal.Next();
    for (const Written& w : row.written) {
      ASSERT_NE(child, nullptr);
      auto* item = dynamic_cast<const KyrOrxJournalItem*>(child);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->GetType(), w.kind);
      EXPECT_TRUE(item->HasFirst(here_->GetInterface()));
      EXPECT_EQ(item->GetFirstObjs().Size(), 1);
      EXPECT_EQ(item->GetLastObjs().Size(), w.output ? 1 : 0);
      if (w.output) {
        EXPECT_TRUE(item->HasLast(w.output->GetInterface()));
      }
      child = journal.Next(child);
    }
    ASSERT_EQ(vertices.GetCount(), static_cast<int>(row.left.size()));
    for (int i = 0; i < vertices.GetCount(); ++i) EXPECT_EQ(vertices[i], row.left[i]);
  }
}

// The report needs the vertex list and a journal; a confused edge projected onto an edge whose
// image vertex has no class is a broken record.
TEST_F(KyrSubdBoundingVertexJournalTest, ReportProjection_MissingListJournalOrImageClassRaise) {
  atStart_.SetClass(here_);
  confused_->SetProjectionResult(&result_.edge);
  KyrSubdArrayVqVertexP vertices;
  KyrOrxJournalList journal;
  EXPECT_EQ(CodeOf([&] { Report(&journal, nullptr); }), kAbort);
  EXPECT_EQ(CodeOf([&] { Report(nullptr, &vertices); }), kAbort);
  result_.start.SetClass(nullptr);
  EXPECT_EQ(CodeOf([&] { Report(&journal, &vertices); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}
