// The topological intersection of two occurrences and the members it runs on: the reports
// onto an occurrence, the cells that connect two occurrences, the relimitation and selection
// of pieces, the disconnection, the homogenisation and the recovery after a failed
// intersection. The occurrences are scripted: each answers what the test sets and records
// what it was asked.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdFaceSurface.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;
using KyrSubdTest::TheLog;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kInvalidPosition = 0x20003;
constexpr unsigned kInvalidBoolean = 0x20006;

/// A confused face without support.
class UnsupportedConfusedFace : public KyrSubdConfusedFace {
 public:
  UnsupportedConfusedFace() : KyrSubdConfusedFace(nullptr) {}
};

/// The cutting occurrences in the order of their Separate calls.
std::vector<KyrSubdOccurence*>& SeparationOrder() {
  static std::vector<KyrSubdOccurence*> order;
  return order;
}

/// A test occurrence whose answers are set by the test and whose calls are counted.
template <class Base>
class ScriptedOf : public KyrSubdTest::OccurrenceOf<Base> {
 public:
  using Occurrence = KyrSubdTest::OccurrenceOf<Base>;
  explicit ScriptedOf(std::string name = "S", int dimension = 1)
      : Occurrence(std::move(name), dimension) {}
  ~ScriptedOf() override {
    if (registry) registry->erase(this);
  }
  /// The live scripted occurrences of the test, which this one leaves when it is deleted.
  std::set<KyrSubdOccurence*>* registry = nullptr;

  // Kinds.
  KyrSubdBoolean isFS = KyrSubdBooleanFalse;
  KyrSubdBoolean isIE = KyrSubdBooleanFalse;
  KyrSubdBoolean IsFS() const override { return isFS; }
  KyrSubdBoolean IsIE() const override { return isIE; }

  // Geometry: what IntersectGeometry appends.
  std::vector<KyrSubdOccurence*> rawResults;
  std::function<void()> onIntersect;
  int intersectCalls = 0;
  void IntersectGeometry(KyrSubdOccurence*, KyrSubdArrayOccurenceP& results) override {
    ++intersectCalls;
    if (onIntersect) onIntersect();
    for (KyrSubdOccurence* r : rawResults) results.Add(r);
  }

  // Cutting: the treated occurrence is its own single piece unless pieces are given.
  std::map<KyrSubdOccurence*, std::vector<KyrSubdOccurence*>> cutInto;
  std::vector<KyrSubdOccurence*> separated;
  KyrSubdStatus Separate(KyrSubdOccurence*& treated, KyrSubdArrayOccurenceP& pieces) override {
    separated.push_back(treated);
    SeparationOrder().push_back(this);
    auto it = cutInto.find(treated);
    if (it == cutInto.end()) {
      pieces.Add(treated);
      return KyrSubdStatusKept;
    }
    for (KyrSubdOccurence* p : it->second) pieces.Add(p);
    return KyrSubdStatusReplaced;
  }
  // Positions of the pieces against this occurrence (IN unless set).
  std::map<KyrSubdOccurence*, KyrSubdPosition> positions;
  KyrSubdPosition Position(KyrSubdOccurence* piece, KyrSubdPosition& position) override {
    auto it = positions.find(piece);
    position = it == positions.end() ? KyrSubdPositionIn : it->second;
    return position;
  }

  // Pairs and redress.
  KyrSubdOccurence* partner = nullptr;
  KyrSubdOccurence* RetrieveIntersector() override { return partner; }
  KyrSubdStatus redress = KyrSubdStatusKept;
  KyrSubdStatus RedressGeomVsTopo() override { return redress; }
  KyrSubdBoolean needsPosition = KyrSubdBooleanFalse;
  KyrSubdBoolean NeedToBePositionned() override { return needsPosition; }
  KyrSubdStatus repositioned = KyrSubdStatusKept;
  std::vector<KyrSubdOccurence*> repositionedInto;
  KyrSubdStatus IsRepositionnedBy(KyrSubdOccurence*, KyrSubdArrayOccurenceP& pieces) override {
    for (KyrSubdOccurence* p : repositionedInto) pieces.Add(p);
    return repositioned;
  }
  std::vector<KyrSubdOccurence*> replacedBy;  // what Destroy hands over
  bool destroyOwed = false;                    // Destroy stops at a not-yet-built marker
  void Destroy(KyrSubdArrayOccurenceP* occurrences) override {
    if (destroyOwed) KYR_NOT_YET_BUILT("ScriptedOf::Destroy");
    Occurrence::Destroy(occurrences);
    if (occurrences)
      for (KyrSubdOccurence* r : replacedBy) occurrences->Add(r);
  }

  // States.
  KyrSubdBoolean modifiable = KyrSubdBooleanTrue;
  KyrSubdBoolean touched = KyrSubdBooleanFalse;
  KyrSubdBoolean IsModifiable() override { return modifiable; }
  KyrSubdBoolean IsTouched() override { return touched; }

  // Disconnection.
  std::vector<std::string> calls;
  KyrSubdStatus interiorStatus = KyrSubdStatusKept;
  void DisconnectBoundary(KyrSubdBoolean state) override {
    calls.push_back(state == KyrSubdBooleanFalse ? "boundary(FALSE)" : "boundary(?)");
  }
  void FlattenTreatment(KyrSubdArrayVqEdgeP* edges) override {
    calls.push_back(edges ? "flatten(edges)" : "flatten");
  }
  KyrSubdStatus DisconnectInterior(KyrSubdArrayOccurenceP& results) override {
    calls.push_back("interior");
    results.Add(this);
    return interiorStatus;
  }

  // Cuttings, validation, homogenisation.
  int concatCalls = 0;
  void ConcatenCutting(KyrSubdOccurence* other, KyrSubdArrayOccurenceP& input,
                       KyrSubdArrayOccurenceP& output) override {
    ++concatCalls;
    Occurrence::ConcatenCutting(other, input, output);
  }
  KyrSubdBoolean valid = KyrSubdBooleanTrue;
  KyrSubdBoolean ValidateIntersection(KyrSubdOccurence*, KyrSubdArrayOccurenceP&) override {
    calls.push_back("validate");
    return valid;
  }
  KyrSubdBoolean selectAnswer = KyrSubdBooleanFalse;
  KyrSubdBoolean HomogenizationSelect(KyrSubdOccurence*&, KyrSubdArrayOccurenceP&) override {
    calls.push_back("select");
    return selectAnswer;
  }
  KyrSubdStatus classStatus = KyrSubdStatusKept;
  std::vector<KyrSubdOccurence*> classPieces;
  KyrSubdStatus DisconnectClass(KyrSubdBoolean, KyrSubdArrayOccurenceP* pieces) override {
    calls.push_back("class");
    for (KyrSubdOccurence* p : classPieces) pieces->Add(p);
    return classStatus;
  }

  // Confusion and projection.
  KyrSubdOccurence* confused = nullptr;
  KyrSubdOccurence* RetrieveConfusedOccurence() override { return confused; }
  int simplifications = 0;
  void SimplifyConfusion() override { ++simplifications; }
  std::vector<KyrSubdOccurence*> projected;
  int projections = 0;
  void ProjectXYZ(KyrSubdOccurence*, KyrSubdBoundingBox*, KyrSubdBoolean, KyrSubdBoolean,
                  KyrSubdArrayOccurenceP& results) override {
    ++projections;
    for (KyrSubdOccurence* p : projected) results.Add(p);
  }
  KyrSubdArrayOccurenceP lower;
  KyrSubdArrayOccurenceP* GetLowerDimContents() const override {
    return const_cast<KyrSubdArrayOccurenceP*>(&lower);
  }
  int GetLowerDimContentsCount() const override { return lower.GetCount(); }
  void LinkLowerDimContent(KyrSubdOccurence* content, int) override {
    lower.Add(content);
    content->SetContainer(this);
  }
  /// The occurrences that left their container, in order (they may be deleted since).
  static std::vector<const void*>& LeftContainer() {
    static std::vector<const void*> left;
    return left;
  }
  void CleanContainer() override { LeftContainer().push_back(this); }
  KyrSubdOccurence* RetrieveContainer() override { return this->GetContainer(); }
  // Contents of two dimensions below, and the dimension difference to the container.
  std::vector<KyrSubdOccurence*> unlinkedVertices;
  int UnlinkLower2DimContent(KyrSubdOccurence* content, int) override {
    unlinkedVertices.push_back(content);
    return 0;
  }
  std::vector<int> containerDimensions;
  void SetContainerDimension(int dimension) override { containerDimensions.push_back(dimension); }

  // The faces adjacent to the container face of this result (side A) and of its partner (B).
  std::vector<KyrSubdFace*> sideA, sideB;
  void RetrieveAdjacentContainerFaces(KyrSubdArrayFaceP&, KyrSubdArrayFaceP& a,
                                      KyrSubdArrayFaceP& b) override {
    for (KyrSubdFace* f : sideA) a.Add(f);
    for (KyrSubdFace* f : sideB) b.Add(f);
  }
};
using Scripted = ScriptedOf<KyrSubdOccurence>;

/// Owns the scripted occurrences of a test and deletes those the engine did not delete.
class Occurrences {
 public:
  ~Occurrences() {
    while (!live_.empty()) delete *live_.begin();
  }
  template <class Base = KyrSubdOccurence>
  ScriptedOf<Base>* Make(const std::string& name, int dimension = 1) {
    auto* s = new ScriptedOf<Base>(name, dimension);
    s->registry = &live_;
    live_.insert(s);
    return s;
  }
  /// Whether the engine deleted `s`.
  bool Deleted(const KyrSubdOccurence* s) const {
    return live_.count(const_cast<KyrSubdOccurence*>(s)) == 0;
  }
  // Two occurrences that stand for each other, as each raw result and its partner do.
  std::pair<Scripted*, Scripted*> Pair(const std::string& name) {
    Scripted* a = Make(name);
    Scripted* b = Make(name + "'");
    a->partner = b;
    b->partner = a;
    return {a, b};
  }

 private:
  std::set<KyrSubdOccurence*> live_;
};

class TopologyIntersection : public ::testing::Test {
 protected:
  void SetUp() override {
    TheLog().Clear();
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrVqCell* NewEdge() { return KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToCell(1); }
  static std::vector<KyrSubdOccurence*> Items(const KyrSubdArrayOccurenceP& a) {
    std::vector<KyrSubdOccurence*> items;
    for (int i = 0; i < a.GetCount(); ++i) items.push_back(a[i]);
    return items;
  }
  KyrGeoFactory factory_;
  Occurrences made_;
};

}  // namespace

// ---- Reports and the root stage members ---------------------------------------------------

TEST_F(TopologyIntersection, Report_FindsAnExistingImageOrProjects) {
  KyrVqCell* cell = NewEdge();
  KyrVqCell* otherCell = NewEdge();
  RunInConfiguredSession([&] {
    Scripted* host = made_.Make("host", 2);
    Scripted* source = made_.Make("source");
    source->SetClass(cell);
    Scripted* existing = made_.Make("existing");
    existing->SetClass(cell);
    Scripted* stranger = made_.Make("stranger");
    stranger->SetClass(otherCell);
    host->lower.Add(stranger);
    host->lower.Add(existing);

    // An image of the same class is found without projecting.
    EXPECT_EQ(host->Report(source, KyrSubdBooleanTrue, KyrSubdBooleanTrue, nullptr,
                           KyrSubdBooleanFalse),
              existing);
    EXPECT_EQ(host->projections, 0);

    // Without search the projection decides: nothing found is null, or an error when required.
    EXPECT_EQ(host->Report(source, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr,
                           KyrSubdBooleanFalse),
              nullptr);
    EXPECT_EQ(CodeOf([&] {
                host->Report(source, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr,
                             KyrSubdBooleanFalse);
              }),
              kAbort);
    EXPECT_EQ(CodeOf([&] {
                host->Report(source, KyrSubdBooleanTrue, KyrSubdBooleanUnset, nullptr,
                             KyrSubdBooleanFalse);
              }),
              kInvalidBoolean);

    // A projected image with a class of its own is linked into the host and returned as is.
    Scripted* image = made_.Make("image");
    image->SetClass(cell);
    host->projected = {image};
    EXPECT_EQ(host->Report(source, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr,
                           KyrSubdBooleanFalse),
              image);
    EXPECT_EQ(image->GetContainer(), host);
    EXPECT_EQ(host->lower.Find(image), 2);

    // Two projected images are one too many.
    host->projected = {image, existing};
    EXPECT_EQ(CodeOf([&] {
                host->Report(source, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr,
                             KyrSubdBooleanFalse);
              }),
              kAbort);
  });
}

// An image that takes the class of an edge not yet bounded gives that edge the model vertices
// at the ends of the reported engine edge.
TEST_F(TopologyIntersection, Report_AnUnboundedEdgeClassTakesTheEndsOfTheReportedEdge) {
  KyrVqEdge* model = NewEdge()->CastToEdge();
  KyrVqVertex* first = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrVqVertex* last = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrSubdEdgeCurve source;
  KyrSubdBoundingVertex start, end;
  source.SetClass(model);
  source.LinkStart(&start);
  source.LinkEnd(&end);
  source.SetOriVsClass(KyrSubdBooleanTrue);
  first->LinkOccurence(&start);
  last->LinkOccurence(&end);
  RunInConfiguredSession([&] {
    Scripted* host = made_.Make("host", 2);
    Scripted* image = made_.Make("image");
    host->projected = {image};
    EXPECT_EQ(host->Report(&source, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr,
                           KyrSubdBooleanFalse),
              image);
    EXPECT_TRUE(NoOwedMemberMet());
    KyrVqVertex *from = nullptr, *to = nullptr;
    model->GetVerticesImpl(&from, &to);
    EXPECT_EQ(from, first);
    EXPECT_EQ(to, last);
    model->RemoveOccurence(image, 0);
  });
  first->RemoveOccurence(&start, 0);
  last->RemoveOccurence(&end, 0);
  source.SetClass(nullptr);
}

TEST_F(TopologyIntersection, ReportContents_FollowsTheOrderAndReportsNothingWhenUnset) {
  RunInConfiguredSession([&] {
    Scripted* host = made_.Make("host", 2);
    Scripted* source = made_.Make("source", 2);
    Scripted* a = made_.Make("a");
    Scripted* b = made_.Make("b");
    source->lower.Add(a);
    source->lower.Add(b);
    // Without search each content is projected once; the order does not change the count but
    // UNSET reports nothing.
    const struct {
      KyrSubdBoolean order;
      int projections;
    } rows[] = {{KyrSubdBooleanTrue, 2}, {KyrSubdBooleanFalse, 2}, {KyrSubdBooleanUnset, 0}};
    for (const auto& row : rows) {
      host->projections = 0;
      host->ReportContents(source, row.order, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
      EXPECT_EQ(host->projections, row.projections) << row.order;
    }
  });
}

TEST_F(TopologyIntersection, SimplifyConfusedOccurence_SortsBySingleOrConfused) {
  Scripted* single = made_.Make("single");
  Scripted* confusedOne = made_.Make("confused");
  Scripted* twin = made_.Make("twin");
  confusedOne->confused = twin;
  KyrSubdArrayOccurenceP a, b, c;
  b.Add(twin);

  single->SimplifyConfusedOccurence(&a, &b, &c);
  EXPECT_EQ(Items(a), (std::vector<KyrSubdOccurence*>{single}));

  confusedOne->SimplifyConfusedOccurence(&a, &b, &c);
  EXPECT_EQ(b.GetCount(), 0);
  EXPECT_EQ(Items(c), (std::vector<KyrSubdOccurence*>{confusedOne}));
  EXPECT_EQ(confusedOne->simplifications, 1);

  // The twin is no longer listed; a twin that may not change is refused.
  EXPECT_EQ(CodeOf([&] { confusedOne->SimplifyConfusedOccurence(&a, &b, &c); }), kAbort);
  b.Add(twin);
  twin->modifiable = KyrSubdBooleanFalse;
  EXPECT_EQ(CodeOf([&] { confusedOne->SimplifyConfusedOccurence(&a, &b, &c); }), kAbort);
}

// ---- Connection cells ---------------------------------------------------------------------

TEST_F(TopologyIntersection, IsConnectedTo_AppendsSharedClassesOnceAndRestoresTheMarks) {
  KyrVqCell* shared = NewEdge();
  KyrVqCell* mine = NewEdge();
  KyrVqCell* theirs = NewEdge();
  auto mark = [](KyrVqCell* c) -> KyrOrxObject& { return *static_cast<KyrOrxObject*>(c); };
  Scripted* first = made_.Make("first", 2);
  Scripted* second = made_.Make("second", 2);
  Scripted* bShared1 = made_.Make("b1", 0);
  Scripted* bShared2 = made_.Make("b2", 0);
  Scripted* bMine = made_.Make("b3", 0);
  Scripted* bTheirs = made_.Make("b4", 0);
  bShared1->SetClass(shared);
  bShared2->SetClass(shared);
  bMine->SetClass(mine);
  bTheirs->SetClass(theirs);

  // No common class: nothing appended, and a mark set before the call is set after it.
  first->AddBoundary(bMine);
  second->AddBoundary(bTheirs);
  mark(mine).SetTouched(true);
  KyrSubdArrayVqCellP cells;
  EXPECT_EQ(first->IsConnectedTo(second, &cells), KyrSubdBooleanFalse);
  EXPECT_EQ(cells.GetCount(), 0);
  EXPECT_TRUE(mark(mine).IsTouched());
  EXPECT_FALSE(mark(theirs).IsTouched());

  // A shared class, already listed before the call, is not appended again; both lists have
  // the same length.
  first->AddBoundary(bShared1);
  second->AddBoundary(bShared2);
  cells.Add(shared);
  first->IsConnectedTo(second, &cells);
  EXPECT_EQ(cells.GetCount(), 1);
  cells.Reset();
  second->IsConnectedTo(first, &cells);
  ASSERT_EQ(cells.GetCount(), 1);
  EXPECT_EQ(cells[0], shared);
  EXPECT_FALSE(mark(shared).IsTouched());
  EXPECT_TRUE(mark(mine).IsTouched());
  mark(mine).SetTouched(false);
}

// ---- Topology intersection ----------------------------------------------------------------

TEST_F(TopologyIntersection, FaceSurfaceAgainstAVertex_GivesRawResultsWithoutRelimitation) {
  RunInConfiguredSession([&] {
    Scripted* vertex = made_.Make("vertex", 0);
    Scripted* face = made_.Make("face", 2);
    face->isFS = KyrSubdBooleanTrue;
    auto [r1, r1p] = made_.Pair("r1");
    auto [r2, r2p] = made_.Pair("r2");
    face->rawResults = {r1, r2};
    KyrSubdArrayOccurenceP results;
    vertex->IntersectTopology(face, &results);
    EXPECT_EQ(Items(results), (std::vector<KyrSubdOccurence*>{r1, r2}));
    EXPECT_TRUE(face->separated.empty());
    EXPECT_EQ(vertex->concatCalls, 0);
  });
}

TEST_F(TopologyIntersection, MergeOfCuttings_RunsOnlyFromTwoResults) {
  for (int count : {0, 1, 2}) {
    RunInConfiguredSession([&] {
      Scripted* self = made_.Make("T", 2);
      Scripted* other = made_.Make("O", 2);
      std::vector<KyrSubdOccurence*> expected;
      for (int i = 0; i < count; ++i) {
        // A raw result lies on the other occurrence's side; its partner on this side stays.
        auto [raw, mine] = made_.Pair("r" + std::to_string(i));
        other->rawResults.push_back(raw);
        expected.push_back(mine);
      }
      KyrSubdArrayOccurenceP results;
      results.Add(self);  // what the array held before stays in front
      self->IntersectTopology(other, &results);
      expected.insert(expected.begin(), self);
      EXPECT_EQ(Items(results), expected) << count;
      EXPECT_EQ(self->concatCalls, count >= 2 ? 1 : 0) << count;
      // Each raw result was cut by the other occurrence, each partner by this one.
      EXPECT_EQ(other->separated.size(), static_cast<size_t>(count));
      EXPECT_EQ(self->separated.size(), static_cast<size_t>(count));
      EXPECT_EQ(KyrSubdSession::GetParameters()->_GarbageCollector, nullptr);
      EXPECT_EQ(KyrSubdSession::GetParameters()->_CreatedConfusedFaces, nullptr);
    });
  }
}

TEST_F(TopologyIntersection, RelimitTopology_RedressesThePiecesAndConsumesTheRawResults) {
  RunInConfiguredSession([&] {
    Scripted* self = made_.Make("T", 2);
    Scripted* other = made_.Make("O", 2);
    auto [kept, keptMine] = made_.Pair("kept");
    auto [dropped, droppedMine] = made_.Pair("dropped");
    auto [spare, spareMine] = made_.Pair("spare");
    // The piece on this side of `dropped` lies outside: its partner is dissolved and what
    // replaces it stands in for it.
    droppedMine->redress = KyrSubdStatusReplaced;
    dropped->replacedBy = {spare};
    KyrSubdArrayOccurenceP raw, results;
    raw.Add(kept);
    raw.Add(dropped);
    self->RelimitTopology(other, &raw, &results);
    EXPECT_EQ(Items(results), (std::vector<KyrSubdOccurence*>{keptMine, spareMine}));
    EXPECT_EQ(raw.GetCount(), 0);
    EXPECT_TRUE(made_.Deleted(dropped));
  });
}

TEST_F(TopologyIntersection, FailedIntersection_CleansUpAndRethrows) {
  RunInConfiguredSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    Scripted* self = made_.Make("T", 2);
    Scripted* other = made_.Make("O", 2);
    auto [raw, mine] = made_.Pair("r");
    other->rawResults = {raw};
    // The partner cannot be relimited: the engine error goes through the recovery, which
    // finds no created confused face, and comes back unchanged.
    self->positions[mine] = KyrSubdPositionUnknown;
    KyrSubdArrayOccurenceP results;
    EXPECT_EQ(CodeOf([&] { self->IntersectTopology(other, &results); }), kInvalidPosition);
    EXPECT_EQ(parameters->_GarbageCollector, nullptr);
    EXPECT_EQ(parameters->_CreatedConfusedFaces, nullptr);
    // A member not built yet is reported as it is, without recovery.
    other->onIntersect = [] { KYR_NOT_YET_BUILT("Owed::Member"); };
    EXPECT_EQ(NotYetBuiltMember([&] { self->IntersectTopology(other, &results); }),
              "Owed::Member");
    ForgetOwedMembersMet();
    EXPECT_EQ(parameters->_GarbageCollector, nullptr);
  });
}

TEST_F(TopologyIntersection, ErrorInIntersectionCheck_DissolvesWhatTheIntersectionCreated) {
  RunInConfiguredSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    Scripted* self = made_.Make("T", 2);
    Scripted* other = made_.Make("O", 2);
    KyrSubdArrayOccurenceP work, confusedFaces, created;
    parameters->_CurrentOccurences = &work;
    parameters->_CreatedConfusedFaces = &confusedFaces;
    KyrSubdArrayVqCellP cells;

    // Nothing created: the session lists are reset and the answer is FALSE.
    EXPECT_EQ(self->ErrorInIntersectionCheck(other, cells, created), KyrSubdBooleanFalse);
    EXPECT_EQ(parameters->_CurrentOccurences, nullptr);
    EXPECT_EQ(parameters->_CreatedConfusedFaces, nullptr);

    // Without other occurrence only the list is dissolved, each element leaving its container
    // first; a null element is refused.
    Scripted* a = made_.Make("a");
    Scripted* b = made_.Make("b");
    created.Add(a);
    created.Add(b);
    parameters->_CurrentOccurences = &work;
    Scripted::LeftContainer().clear();
    EXPECT_EQ(self->ErrorInIntersectionCheck(nullptr, cells, created), KyrSubdBooleanFalse);
    EXPECT_EQ(parameters->_CurrentOccurences, &work);
    EXPECT_EQ(Scripted::LeftContainer(), (std::vector<const void*>{a, b}));
    EXPECT_TRUE(made_.Deleted(a));
    EXPECT_TRUE(made_.Deleted(b));
    parameters->_CurrentOccurences = nullptr;
    KyrSubdArrayOccurenceP withNull;
    withNull.Add(nullptr);
    EXPECT_EQ(CodeOf([&] { self->ErrorInIntersectionCheck(nullptr, cells, withNull); }), kAbort);
  });
}

// ---- Relimitation, subdivision, selection -------------------------------------------------

TEST_F(TopologyIntersection, Relimit_KeepsInAndBoundaryAndDissolvesOut) {
  const struct {
    KyrSubdPosition position;
    bool kept;
  } rows[] = {{KyrSubdPositionIn, true},
              {KyrSubdPositionBoundary, true},
              {KyrSubdPositionOut, false}};
  for (const auto& row : rows) {
    RunInConfiguredSession([&] {
      Scripted* cutter = made_.Make("cutter", 2);
      KyrSubdOccurence* piece = made_.Make("piece");
      cutter->positions[piece] = row.position;
      KyrSubdArrayOccurenceP kept;
      cutter->Relimit(&piece, &kept);
      EXPECT_EQ(kept.GetCount(), row.kept ? 1 : 0) << row.position;
      EXPECT_EQ(made_.Deleted(piece), !row.kept) << row.position;
    });
  }
}

TEST_F(TopologyIntersection, Relimit_IsAllOrNothing) {
  RunInConfiguredSession([&] {
    Scripted* cutter = made_.Make("cutter", 2);
    Scripted* treated = made_.Make("treated");
    Scripted* first = made_.Make("first");
    Scripted* outside = made_.Make("outside");
    Scripted* last = made_.Make("last");
    Scripted* before = made_.Make("before");
    cutter->cutInto[treated] = {first, outside, last};
    // An OUT piece that may not change breaks the invariant: what was kept, what was there
    // before and what was left to judge are all dissolved.
    cutter->positions[outside] = KyrSubdPositionOut;
    outside->modifiable = KyrSubdBooleanFalse;
    KyrSubdArrayOccurenceP kept;
    kept.Add(before);
    KyrSubdOccurence* t = treated;
    EXPECT_EQ(CodeOf([&] { cutter->Relimit(&t, &kept); }), kAbort);
    EXPECT_EQ(kept.GetCount(), 0);
    for (Scripted* s : {first, outside, last, before}) EXPECT_TRUE(made_.Deleted(s));
  });
}

// The clean-up after a failure meets a failure of its own (here a not-yet-built step in the
// destruction of a kept piece and of a piece left to judge): the error passed on is still the
// one that stopped the work, and the other pieces are dissolved all the same.
TEST_F(TopologyIntersection, Relimit_AFailedCleanUpKeepsTheFirstError) {
  RunInConfiguredSession([&] {
    Scripted* cutter = made_.Make("cutter", 2);
    Scripted* treated = made_.Make("treated");
    Scripted* first = made_.Make("first");
    Scripted* outside = made_.Make("outside");
    Scripted* stuck = made_.Make("stuck");
    Scripted* last = made_.Make("last");
    Scripted* before = made_.Make("before");
    cutter->cutInto[treated] = {first, outside, stuck, last};
    cutter->positions[outside] = KyrSubdPositionOut;
    outside->modifiable = KyrSubdBooleanFalse;
    first->destroyOwed = true;
    stuck->destroyOwed = true;
    KyrSubdArrayOccurenceP kept;
    kept.Add(before);
    KyrSubdOccurence* t = treated;
    ForgetOwedMembersMet();
    EXPECT_EQ(CodeOf([&] { cutter->Relimit(&t, &kept); }), kAbort);
    EXPECT_FALSE(NoOwedMemberMet()) << "the markers met in the clean-up are still counted";
    EXPECT_EQ(kept.GetCount(), 0);
    ForgetOwedMembersMet();
    for (Scripted* s : {before, outside, last}) EXPECT_TRUE(made_.Deleted(s));
    for (Scripted* s : {first, stuck}) {
      EXPECT_FALSE(made_.Deleted(s));
      s->destroyOwed = false;
      KyrSubdOccurence* o = s;
      o->Destroy(nullptr);
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(o);
    }
  });
}

TEST_F(TopologyIntersection, SelectAndSubdivide_RefuseAnIndefinitePosition) {
  RunInConfiguredSession([&] {
    Scripted* judge = made_.Make("judge", 2);
    KyrSubdOccurence* piece = made_.Make("piece");
    judge->positions[piece] = KyrSubdPositionUnknown;
    KyrSubdStatus status = KyrSubdStatusKept;
    KyrSubdArrayOccurenceP replacements;
    EXPECT_EQ(CodeOf([&] { judge->Select(&piece, &status, &replacements); }), kInvalidPosition);
    EXPECT_EQ(status, KyrSubdStatusError);
    KyrSubdArrayOccurenceP pieces;
    EXPECT_EQ(CodeOf([&] { judge->Subdivide(&piece, &pieces); }), kInvalidPosition);

    // Every piece gets a definite position and nothing is dropped.
    judge->positions[piece] = KyrSubdPositionOut;
    pieces.Reset();
    judge->Subdivide(&piece, &pieces);
    EXPECT_EQ(Items(pieces), (std::vector<KyrSubdOccurence*>{piece}));
    EXPECT_FALSE(made_.Deleted(piece));
  });
}

// ---- Disconnection ------------------------------------------------------------------------

TEST_F(TopologyIntersection, Disconnect_UntouchedAnswersItselfAndTouchedRunsTheSteps) {
  Scripted* s = made_.Make("s", 2);
  KyrSubdArrayOccurenceP pieces;
  EXPECT_EQ(s->Disconnect(&pieces), KyrSubdStatusKept);
  EXPECT_EQ(Items(pieces), (std::vector<KyrSubdOccurence*>{s}));
  EXPECT_TRUE(s->calls.empty());

  s->touched = KyrSubdBooleanTrue;
  s->interiorStatus = KyrSubdStatusReplaced;
  pieces.Reset();
  EXPECT_EQ(s->Disconnect(&pieces), KyrSubdStatusReplaced);
  EXPECT_EQ(s->calls, (std::vector<std::string>{"boundary(FALSE)", "flatten", "interior"}));

  for (auto [touched, modifiable] : {std::pair{KyrSubdBooleanUnset, KyrSubdBooleanTrue},
                                     std::pair{KyrSubdBooleanTrue, KyrSubdBooleanUnset}}) {
    s->touched = touched;
    s->modifiable = modifiable;
    EXPECT_EQ(CodeOf([&] { s->Disconnect(&pieces); }), kInvalidBoolean);
  }
  EXPECT_EQ(CodeOf([&] { s->Disconnect(nullptr); }), kAbort);
}

// ---- Homogenisation -----------------------------------------------------------------------

TEST_F(TopologyIntersection, Homogenize_ReplacesTheOccurrenceInTheWorkListWhenValid) {
  RunInConfiguredSession([&] {
    Scripted* self = made_.Make("T", 1);
    Scripted* other = made_.Make("O", 1);
    Scripted* piece = made_.Make("piece");
    KyrSubdArrayOccurenceP work;
    work.Add(self);
    KyrSubdSession::GetParameters()->_CurrentOccurences = &work;
    self->classStatus = KyrSubdStatusReplaced;
    self->classPieces = {piece};
    KyrSubdOccurence* o = other;
    KyrSubdStatus status = KyrSubdStatusUnset;
    KyrSubdArrayOccurenceP pieces, selection;
    EXPECT_EQ(self->Homogenize(&o, &status, &pieces, &selection, 0), KyrSubdBooleanTrue);
    EXPECT_EQ(status, KyrSubdStatusReplaced);
    EXPECT_EQ(other->calls, (std::vector<std::string>{"validate"}));
    EXPECT_EQ(self->calls, (std::vector<std::string>{"select", "class"}));
    EXPECT_EQ(Items(work), (std::vector<KyrSubdOccurence*>{piece}));
    KyrSubdSession::GetParameters()->_CurrentOccurences = nullptr;
  });
}

TEST_F(TopologyIntersection, Homogenize_NotValidAnswersFalseAndLeavesTheStatus) {
  // Below the level of the clean-up of a non-valid intersection.
  RunInConfiguredSession(
      [&] {
        Scripted* self = made_.Make("T", 1);
        Scripted* other = made_.Make("O", 1);
        other->valid = KyrSubdBooleanFalse;
        KyrSubdOccurence* o = other;
        KyrSubdStatus status = KyrSubdStatusUnset;
        KyrSubdArrayOccurenceP pieces, selection;
        EXPECT_EQ(self->Homogenize(&o, &status, &pieces, &selection, 0), KyrSubdBooleanFalse);
        EXPECT_EQ(status, KyrSubdStatusUnset);
        EXPECT_TRUE(self->calls.empty());
      },
      KyrOrxVersionLevel_Subd_Homogenize_CleanIntersectionIfNotValid - 1);
}

// ---- Intersection of adjacent faces -------------------------------------------------------

TEST_F(TopologyIntersection, Adjacency_FacesSharingAnEdgeOrAlreadyTreatedAreNotIntersected) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdFace* bottom = cube.faces[0]->GetSubdFace();  // z = 0
  KyrSubdFace* front = cube.faces[2]->GetSubdFace();   // y = 0, shares an edge with z = 0
  KyrSubdFace* top = cube.faces[1]->GetSubdFace();     // z = 1
  SetFactory(&factory_);
  RunInConfiguredSession([&] {
    Scripted* edge = made_.Make("IE");
    Scripted* pair = made_.Make("IE'");
    edge->partner = pair;
    pair->partner = edge;
    // The same face on both sides, a pair that shares an edge, and a pair both treated.
    edge->sideA = {bottom, top};
    edge->sideB = {bottom, front};
    KyrSubdArrayFaceP treated;
    treated.Add(top);
    treated.Add(front);
    KyrSubdArrayIntersectionEdgeP found;
    edge->ComputeIntersectionByAdjacence(&treated, &found);
    EXPECT_EQ(found.GetCount(), 0);
    EXPECT_EQ(treated.GetCount(), 2);
    for (KyrSubdFace* f : {bottom, front, top}) EXPECT_EQ(f->GetAdjacenceIntersection(), 0);
    // Without partner there is nothing to start from.
    edge->partner = nullptr;
    EXPECT_EQ(CodeOf([&] { edge->ComputeIntersectionByAdjacence(&treated, &found); }), kAbort);
    EXPECT_EQ(CodeOf([&] { edge->ComputeIntersectionByAdjacence(nullptr, &found); }), kAbort);
  });
  SetFactory(nullptr);
}

TEST_F(TopologyIntersection, IdenticalSurfaces_TheFaceWithFewerEdgesIsRelimitedByTheOther) {
  KyrTestBrep brep(factory_);
  KyrVqFace* square = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(square)[0];
  for (bool fewerEdges : {true, false}) {
    RunInConfiguredSession([&] {
      auto* self = made_.Make<KyrSubdFaceSurface>("T", 2);
      auto* other = made_.Make<KyrSubdFaceSurface>("O", 2);
      self->isFS = other->isFS = KyrSubdBooleanTrue;
      if (fewerEdges) other->AddExternalLoop(loop, 1);
      // One complete, not identical confused face on the other's side, linked to its twin on
      // this side.
      auto* onOther = made_.Make<UnsupportedConfusedFace>("X", 2);
      auto* onSelf = made_.Make<UnsupportedConfusedFace>("P", 2);
      onOther->partner = onSelf;
      onSelf->partner = onOther;
      onOther->SetComplete(KyrSubdBooleanTrue);
      onOther->SetIdentical(KyrSubdBooleanFalse);
      onOther->SetConfusedFace(onSelf);
      onSelf->SetConfusedFace(onOther);
      other->rawResults = {onOther};
      SeparationOrder().clear();
      KyrSubdArrayOccurenceP results;
      self->IntersectTopology(other, &results);
      // Either way the result lies on this side; the shortcut cuts this side's twin first.
      EXPECT_EQ(Items(results), (std::vector<KyrSubdOccurence*>{onSelf})) << fewerEdges;
      const std::vector<KyrSubdOccurence*> order =
          fewerEdges ? std::vector<KyrSubdOccurence*>{self, other}
                     : std::vector<KyrSubdOccurence*>{other, self};
      EXPECT_EQ(SeparationOrder(), order) << fewerEdges;
      if (fewerEdges) other->RemoveLoop(loop);
      onOther->SetConfusedFace(nullptr);
      onSelf->SetConfusedFace(nullptr);
    });
  }
}

TEST_F(TopologyIntersection, RelimitTopology_DetachesRawResultsOnlyFromTheParallelLevel) {
  for (bool detach : {true, false}) {
    RunInConfiguredSession(
        [&] {
          Scripted* self = made_.Make("T", 2);
          Scripted* other = made_.Make("O", 2);
          self->isFS = other->isFS = KyrSubdBooleanTrue;
          // An intersection vertex on the other's face and its partner on this face.
          auto [vertex, mine] = made_.Pair("iv");
          vertex->SetKind(KyrSubdTest::Kind::kIntersectionVertex);
          vertex->SetContainer(other);
          mine->SetContainer(self);
          KyrSubdArrayOccurenceP raw, results;
          raw.Add(vertex);
          self->RelimitTopology(other, &raw, &results);
          const std::vector<KyrSubdOccurence*> none;
          EXPECT_EQ(other->unlinkedVertices, detach ? std::vector<KyrSubdOccurence*>{vertex} : none);
          EXPECT_EQ(self->unlinkedVertices, detach ? std::vector<KyrSubdOccurence*>{mine} : none);
          EXPECT_EQ(vertex->containerDimensions, detach ? std::vector<int>{2} : std::vector<int>{});
          EXPECT_EQ(Items(results), (std::vector<KyrSubdOccurence*>{mine}));
          if (!detach) return;
          // The partner must lie on this occurrence.
          mine->SetContainer(other);
          raw.Add(vertex);
          EXPECT_EQ(CodeOf([&] { self->RelimitTopology(other, &raw, &results); }), kAbort);
        },
        detach ? -1 : KyrOrxVersionLevel_Parallelized_InterTopo - 1);
  }
}

// ---- Projection records ---------------------------------------------------------------------

TEST_F(TopologyIntersection, ProjectionRecords_RetargetTheirEdgeAndGoWhenEmpty) {
  auto* vertex = new KyrSubdIntersectionVertex;
  auto* first = new KyrSubdConfusedEdge;
  auto* second = new KyrSubdConfusedEdge;
  EXPECT_EQ(vertex->GetProjectionSources(), nullptr);
  vertex->LinkProjectionData(new KyrSubdProjectionData(nullptr, first));
  vertex->LinkProjectionData(new KyrSubdProjectionData(nullptr, second));
  ASSERT_NE(vertex->GetProjectionSources(), nullptr);
  EXPECT_EQ(vertex->GetProjectionSources()->GetCount(), 2);
  EXPECT_EQ(first->GetProjectionResult(), vertex);

  // The first record goes; the second moves down; the last one takes the array with it.
  vertex->UnlinkProjectionData(first);
  EXPECT_EQ(first->GetProjectionResult(), nullptr);
  ASSERT_EQ(vertex->GetProjectionSources()->GetCount(), 1);
  EXPECT_EQ((*vertex->GetProjectionSources())[0]->GetConfusedEdge(), second);
  vertex->UnlinkProjectionData(second);
  EXPECT_EQ(vertex->GetProjectionSources(), nullptr);
  EXPECT_EQ(second->GetProjectionResult(), nullptr);

  // Refusals: no records, a record without edge, an occurrence that keeps no records.
  EXPECT_EQ(CodeOf([&] { vertex->UnlinkProjectionData(first); }), kAbort);
  EXPECT_EQ(CodeOf([&] { vertex->LinkProjectionData(nullptr); }), kAbort);
  KyrSubdProjectionData withoutEdge(nullptr, nullptr);
  EXPECT_EQ(CodeOf([&] { vertex->LinkProjectionData(&withoutEdge); }), kAbort);
  EXPECT_EQ(CodeOf([&] { first->GetProjectionSources(); }), kAbort);
  delete vertex;
  delete first;
  delete second;
}

// ---- Validation of a contact by the connecting cells -----------------------------------

namespace {
/// A confused edge whose limits stand on intersection vertices held by containers of a given
/// kind and class, as the validation by connecting cells walks them.
class ContactSide {
 public:
  ContactSide(Occurrences& made, KyrVqCell* containerClass)
      : made_(made), edge_(made.Make<KyrSubdConfusedEdge>("CE")) {
    edge_->SetKind(KyrSubdTest::Kind::kConfusedEdge);
    Scripted* container = made.Make("face", 2);
    container->SetClass(containerClass);
    edge_->SetContainer(container);
  }
  ~ContactSide() {
    for (KyrSubdConfusionLimitVertex* limit : limits_) {
      limit->SetLimit(nullptr);
      delete limit;
    }
  }
  /// A limit on a vertex of class `limited` held by a container of `kind` and class `cell`.
  void AddLimit(KyrSubdTest::Kind kind, KyrVqCell* cell, KyrVqCell* limited) {
    Scripted* container = made_.Make("container", 0);
    container->SetKind(kind);
    container->SetClass(cell);
    auto* vertex = made_.Make<KyrSubdIntersectionVertex>("IV", 0);
    vertex->SetClass(limited);
    vertex->SetContainer(container);
    auto* limit = new KyrSubdConfusionLimitVertex;
    limit->SetLimit(vertex);
    limits_.push_back(limit);
    edge_->AddBoundary(limit);
  }
  /// A limit on a vertex of class `limited` that no container holds (an intersection not yet
  /// positioned in a face).
  void AddUnheldLimit(KyrVqCell* limited) {
    auto* vertex = made_.Make<KyrSubdIntersectionVertex>("IV", 0);
    vertex->SetClass(limited);
    auto* limit = new KyrSubdConfusionLimitVertex;
    limit->SetLimit(vertex);
    limits_.push_back(limit);
    edge_->AddBoundary(limit);
  }
  ScriptedOf<KyrSubdConfusedEdge>* Edge() const { return edge_; }

 private:
  Occurrences& made_;
  ScriptedOf<KyrSubdConfusedEdge>* edge_;
  std::vector<KyrSubdConfusionLimitVertex*> limits_;
};
}  // namespace

TEST_F(TopologyIntersection, ValidatedByConnectingCells_NeedsOneMatchOnEachSideAndFourInside) {
  using KyrSubdTest::Kind;
  KyrVqCell* connecting = NewEdge();
  std::vector<KyrVqCell*> c;
  for (int i = 0; i < 8; ++i) c.push_back(NewEdge());
  KyrSubdArrayVqCellP cells;
  cells.Add(connecting);

  const struct {
    const char* name;
    int extraInside;      // more inside limits on the own side, of new classes
    bool insideMatched;   // an own inside limit of the class of the own matched limit
    bool secondOwnMatch;  // a second own limit held by the connecting cell
    bool sameContainer;   // the partner lies in a container of the same class
    int expected;
    bool unheld = false;  // one more limit, on a vertex no container holds, on the side below
    bool unheldOnPartner = false;
  } rows[] = {
      {"fewer than four inside", 0, false, false, false, 2},
      {"four inside, one matched", 1, true, false, false, 1},
      {"four inside, none matched", 2, false, false, false, 2},
      {"two own matches", 1, true, true, false, 0},
      {"partner in a container of the same class", 1, true, false, true, 0},
      // A limit that no container holds cannot be explained by the connecting cells.
      {"an own limit held by nothing", 1, true, false, false, 0, true},
      {"a partner limit held by nothing", 1, true, false, false, 0, true, true},
  };
  for (const auto& row : rows) {
    ContactSide own(made_, c[0]);
    ContactSide partner(made_, row.sameContainer ? c[0] : c[1]);
    own.Edge()->SetConfusedEdge(partner.Edge());
    partner.Edge()->SetConfusedEdge(own.Edge());
    own.AddLimit(Kind::kBoundingVertex, connecting, c[2]);
    own.AddLimit(Kind::kEdgeCurve, nullptr, c[3]);
    for (int i = 0; i < row.extraInside; ++i) own.AddLimit(Kind::kEdgeCurve, nullptr, c[6 + i]);
    if (row.insideMatched) own.AddLimit(Kind::kEdgeCurve, nullptr, c[2]);
    if (row.secondOwnMatch) own.AddLimit(Kind::kBoundingVertex, connecting, c[7]);
    partner.AddLimit(Kind::kBoundingVertex, connecting, c[4]);
    partner.AddLimit(Kind::kEdgeCurve, nullptr, c[5]);
    if (row.unheld) (row.unheldOnPartner ? partner : own).AddUnheldLimit(c[1]);
    EXPECT_EQ(KyrSubdIsValidatedByConnectingCells(own.Edge(), &cells), row.expected) << row.name;
  }

  // A container without class decides nothing; a limit that stands on nothing is refused.
  ContactSide lone(made_, nullptr);
  EXPECT_EQ(KyrSubdIsValidatedByConnectingCells(lone.Edge(), &cells), 0);
  ContactSide broken(made_, c[0]);
  auto* limit = new KyrSubdConfusionLimitVertex;
  broken.Edge()->AddBoundary(limit);
  EXPECT_EQ(CodeOf([&] { KyrSubdIsValidatedByConnectingCells(broken.Edge(), &cells); }), kAbort);
  delete limit;
}

TEST_F(TopologyIntersection, MergeOfProjectionRecords_FromAnOccurrenceWithoutRecordsDoesNothing) {
  auto* target = new KyrSubdIntersectionVertex;
  auto* source = new KyrSubdIntersectionVertex;
  KyrSubdBoolean moved = KyrSubdBooleanUnset;
  target->_MergeProjectionData(source, KyrSubdBooleanTrue, &moved);
  EXPECT_EQ(moved, KyrSubdBooleanFalse);
  EXPECT_EQ(target->GetProjectionSources(), nullptr);
  // Only intersection vertices and edges keep records.
  Scripted* plain = made_.Make("plain");
  EXPECT_EQ(CodeOf([&] { plain->_MergeProjectionData(source, KyrSubdBooleanTrue, &moved); }),
            kAbort);
  EXPECT_EQ(CodeOf([&] { target->_MergeProjectionData(nullptr, KyrSubdBooleanTrue, &moved); }),
            kAbort);
  delete target;
  delete source;
}

TEST_F(TopologyIntersection, RelimitTopology_PositionsAgainThePiecesOfACutRawResult) {
  for (KyrSubdStatus repositioned :
       {KyrSubdStatusKept, KyrSubdStatusReplaced, KyrSubdStatusUnset}) {
    RunInConfiguredSession([&] {
      Scripted* self = made_.Make("T", 2);
      Scripted* other = made_.Make("O", 2);
      Scripted* raw = made_.Make("raw");
      // The other occurrence cuts the raw result into a piece whose partner must be
      // positioned again.
      auto [piece, mine] = made_.Pair("piece");
      other->cutInto[raw] = {piece};
      mine->needsPosition = KyrSubdBooleanTrue;
      piece->repositioned = repositioned;
      auto [moved, movedMine] = made_.Pair("moved");
      piece->repositionedInto = {moved};
      KyrSubdArrayOccurenceP rawResults, results;
      rawResults.Add(raw);
      if (repositioned == KyrSubdStatusUnset) {
        // Neither kept nor replaced is refused.
        EXPECT_EQ(CodeOf([&] { self->RelimitTopology(other, &rawResults, &results); }), kAbort);
        return;
      }
      self->RelimitTopology(other, &rawResults, &results);
      if (repositioned == KyrSubdStatusKept) {
        EXPECT_EQ(Items(results), (std::vector<KyrSubdOccurence*>{mine}));
        EXPECT_FALSE(made_.Deleted(piece));
      } else {
        // Replaced: the partners of the new pieces stand in, the old piece is dissolved.
        EXPECT_EQ(Items(results), (std::vector<KyrSubdOccurence*>{movedMine}));
        EXPECT_TRUE(made_.Deleted(piece));
      }
    });
  }
}

TEST_F(TopologyIntersection, ErrorInIntersectionCheck_RecomputesGapsOnlyBetweenTwoModelFaces) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdFace* bottom = cube.faces[0]->GetSubdFace();
  KyrSubdFace* front = cube.faces[2]->GetSubdFace();
  RunInConfiguredSession([&] {
    KyrSubdArrayOccurenceP created;
    KyrSubdArrayVqCellP cells;
    cells.Add(nullptr);
    // Between two occurrences that are not faces the connecting cells are not read.
    Scripted* a = made_.Make("a", 2);
    Scripted* b = made_.Make("b", 2);
    EXPECT_EQ(a->ErrorInIntersectionCheck(b, cells, created), KyrSubdBooleanFalse);
    // Between two model faces each connecting edge has its gap recomputed; a null one is
    // refused.
    EXPECT_EQ(CodeOf([&] { bottom->ErrorInIntersectionCheck(front, cells, created); }), kAbort);
    KyrSubdArrayVqEdgeP shared;
    KyrSubdArrayVqVertexP vertices;
    bottom->RetrieveCommonEdgesWith(front, vertices, shared, KyrSubdBooleanTrue);
    ASSERT_EQ(shared.GetCount(), 1);
    cells.Reset();
    cells.Add(shared[0]);
    EXPECT_EQ(bottom->ErrorInIntersectionCheck(front, cells, created), KyrSubdBooleanFalse);
  });
}
