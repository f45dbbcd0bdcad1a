// The topology entry object: the look-up of the registered implementation, the static entry
// points (their neutral answers without an implementation and their forwarding with one), body
// creation in a factory with its modes, and the trace name of a body.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "KyrBody.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrGeoFactory.h"
#include "KyrOrxDebug.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxExtrapolations.h"
#include "KyrOrxOutput.h"
#include "KyrTopOperator.h"
#include "KyrOrxWeakTopologicalLinks.h"
#include "KyrTrace.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrLine.h"
#include "KyrOrxContainerCleanerMode.h"
#include "KyrVq_MEMORY.h"
#include "KyrVqShell.h"
#include "KyrVertex.h"
#include "KyrDomain.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrVqCell.h"
#include "KyrNotYetBuilt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrEdgeCurveSharpness.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxPool.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrMapX.h"
#include "KyrTestEdges.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrUnicodeString.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeometricTypes.h"
#include "KyrLiveBodyOrx.h"
#include "live/KyrLiveBody.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrVqEdge.h"
#include "KyrYbnMeasure.h"
#include "KyrVqLoop.h"
#include "KyrVqEdgeDomain.h"
#include "KyrOrxTopoVqMODEL_ClosureVertex.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrOrxTopoVqMODEL_BoundingEdges.h"
#include "KyrOrxTopoVqMODEL_FatAble.h"
#include "KyrVqVertex.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrCartesianPoint.h"
#include "KyrMacroPoint.h"
#include "KyrLine.h"
#include "KyrEdgeCurve.h"
#include "KyrOrxTopoVqMODEL_DbgPoseSur.h"
#include "KyrOrxStream.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrTopology.h"
#include "KyrCrvParam.h"

namespace {
using KyrTestModel::CodeOf;

// What the fake implementation answers: a recognisable address for the objects, 7 for the
// closure vertex.
char sAnswer;
template <class T>
T* Answer() {
  return reinterpret_cast<T*>(&sAnswer);
}

// A registered implementation that records the operation called and its distinctive argument.
class FakeTopology : public KyrOrxTopoVqMODEL {
 public:
  using KyrOrxTopoVqMODEL::_CreateOrxQueryNegativeOffsets;
  using KyrOrxTopoVqMODEL::_CreateOrxQueryUsefulLimits;
  using KyrOrxTopoVqMODEL::_Activate;
  using KyrOrxTopoVqMODEL::_CheckActivation;
  using KyrOrxTopoVqMODEL::_CommonRemove;
  using KyrOrxTopoVqMODEL::_Remove;
  using KyrOrxTopoVqMODEL::_RemoveRootContents;
  using KyrOrxTopoVqMODEL::_CreateBody;
  using KyrOrxTopoVqMODEL::_DumpStaticSharpnessDataTopo;
  using KyrOrxTopoVqMODEL::_DumpFatDetailedDiagnosis;
  using KyrOrxTopoVqMODEL::_GetUselessPoecPCurve;
  using KyrOrxTopoVqMODEL::_SimplifyEdgeCurve;
  using KyrOrxTopoVqMODEL::_CompactSubd;
  using KyrOrxTopoVqMODEL::_GetLyingOnLinks;
  using KyrOrxTopoVqMODEL::_DumpLyingOnLinks;
  using KyrOrxTopoVqMODEL::_CheckLyingOnAfterUnStream;
  using KyrOrxTopoVqMODEL::_StreamLyingOnData;
  using KyrOrxTopoVqMODEL::_UnStreamLyingOnData;
  using KyrOrxTopoVqMODEL::CreateListDbgPoseSurHashTable;
  using KyrOrxTopoVqMODEL::DeleteListDbgPoseSurHashTable;
  using KyrOrxTopoVqMODEL::UpdateEdgeSimplifiedSupport;
  using KyrOrxTopoVqMODEL::_IsLyingOn;
  using KyrOrxTopoVqMODEL::_DumpSubdStats;
  using KyrOrxTopoVqMODEL::_DumpUpDownStats;
  using KyrOrxTopoVqMODEL::_FullLoading;
  using KyrOrxTopoVqMODEL::ResetTouched;
  using KyrOrxTopoVqMODEL::SetCleanerReplaceMode;
  using KyrOrxTopoVqMODEL::_UnlinkUselessGeometry;
  using KyrOrxTopoVqMODEL::_BetweenStreamAndMemory;
  using KyrOrxTopoVqMODEL::_GetCellNumbers;
  using KyrOrxTopoVqMODEL::_GetLatestBodyWithMostCells;
  using KyrOrxTopoVqMODEL::_GetStaticSharpnessData;
  using KyrOrxTopoVqMODEL::_IsActive;
  using KyrOrxTopoVqMODEL::_IsOutsideAnySubdSession;
  using KyrOrxTopoVqMODEL::_KyrVqTopology_UpDown_Traces;
  using KyrOrxTopoVqMODEL::_SetCleanerReplaceModeDefinition;

  std::string lastCall;
  long lastArgument = 0;
  // Whether the queries made are the platform's own (otherwise a recognisable address).
  bool realQueries = false;

 protected:
  template <class T>
  T* Record(const char* name, long argument) {
    lastCall = name;
    lastArgument = argument;
    return Answer<T>();
  }
  KyrBodiesMapping* _KyrCreateBodiesMapping(KyrTopData*, const KyrBody*, const KyrBody*,
                                            int mode) override {
    return Record<KyrBodiesMapping>("KyrCreateBodiesMapping", mode);
  }
  KyrBodiesMapping* _CreateBodiesMapping(const KyrBody*, const KyrBody*, int mode) override {
    return Record<KyrBodiesMapping>("CreateBodiesMapping", mode);
  }
  KyrJournalsMapping* _CreateJournalsMapping(const KyrBody*, const char*, const KyrBody*,
                                             const KyrOrxJournal*, int mode) override {
    return Record<KyrJournalsMapping>("CreateJournalsMapping(name)", mode);
  }
  KyrJournalsMapping* _CreateJournalsMapping(const KyrBody*, const KyrOrxJournal*, const KyrBody*,
                                             const KyrOrxJournal*, KyrOrxOutput&) override {
    return Record<KyrJournalsMapping>("CreateJournalsMapping(output)", 0);
  }
  KyrJournalsMapping* _CreateJournalsMappingMulti(const KyrListPtrKyrBody*, const char*,
                                                  const KyrListPtrKyrBody*,
                                                  const KyrListPtrKyrOrxJournal*,
                                                  const KyrMultiBodiesMapping*, int mode) override {
    return Record<KyrJournalsMapping>("CreateJournalsMappingMulti(name)", mode);
  }
  KyrJournalsMapping* _CreateJournalsMappingMulti(const KyrListPtrKyrBody*,
                                                  const KyrListValKyrString*,
                                                  const KyrListPtrKyrBody*,
                                                  const KyrListPtrKyrOrxJournal*,
                                                  const KyrMultiBodiesMapping*, int mode) override {
    return Record<KyrJournalsMapping>("CreateJournalsMappingMulti(names)", mode);
  }
  KyrJournalMatcher* _CreateJournalMatcher(const char*, int mode) override {
    return Record<KyrJournalMatcher>("CreateJournalMatcher", mode);
  }
  KyrTopGeometricalMapping* _CreateMapping(const KyrTopData&, KyrGeoFactory*, unsigned int first,
                                           unsigned int, unsigned int) override {
    return Record<KyrTopGeometricalMapping>("CreateMapping(factory)", first);
  }
  KyrTopGeometricalMapping* _CreateMapping(const KyrTopData&, KyrBody*, unsigned int first,
                                           unsigned int, unsigned int) override {
    return Record<KyrTopGeometricalMapping>("CreateMapping(body)", first);
  }
  KyrTopGeometricalMapping* _CreateMapping(const KyrTopData&, const KyrListPtrKyrIOrxUnknown&,
                                           unsigned int first, unsigned int,
                                           unsigned int) override {
    return Record<KyrTopGeometricalMapping>("CreateMapping(list)", first);
  }
  KyrOrxQueryManager* _CreateQuery(KyrOrxQueryManager::TypeOfQuery type,
                                   KyrSoftwareConfiguration* configuration,
                                   const KyrListPtrKyrIOrxUnknown& objects) override {
    KyrOrxQueryManager* answer = Record<KyrOrxQueryManager>("CreateQuery", type);
    return realQueries ? new KyrOrxQueryManager(type, configuration, objects) : answer;
  }
  KyrEdgeCurveTransientExtrapolManager* _CreateEdgeCurveTransientExtrapolManager(
      KyrGeoFactory*, KyrSoftwareConfiguration*, KyrBody*) override {
    return Record<KyrEdgeCurveTransientExtrapolManager>("CreateEdgeCurveTransientExtrapolManager",
                                                        0);
  }
  KyrBodyDatumiser* _CreateDatumiser(KyrGeoFactory*, const KyrListPtrKyrBody&, const KyrTopData&,
                                     const KyrListPtrKyrIOrxObject*) override {
    return Record<KyrBodyDatumiser>("CreateDatumiser(list)", 0);
  }
  KyrBodyDatumiser* _CreateDatumiser(KyrGeoFactory*, KyrBody*, const KyrTopData&,
                                     const KyrListPtrKyrIOrxObject*) override {
    return Record<KyrBodyDatumiser>("CreateDatumiser(body)", 0);
  }
  KyrBodyDatumiser* _CreateFactoryDatumiser(KyrGeoFactory*, const KyrTopData&) override {
    return Record<KyrBodyDatumiser>("CreateFactoryDatumiser", 0);
  }
  KyrOrxObjectConvert* _CreateOrxObjectConvert(KyrGeoFactory*, KyrSoftwareConfiguration*) override {
    return Record<KyrOrxObjectConvert>("CreateOrxObjectConvert", 0);
  }
  int _InsertClosureVertex(KyrGeoFactory*, KyrBody*, KyrBody*, KyrBody*& result,
                           const KyrTopData&) override {
    result = Record<KyrBody>("InsertClosureVertex", 0);
    if (closureResult) result = closureResult;
    return closureAnswer;
  }

 public:
  // What the closure-vertex insertion answers: its status and, when set, its result body.
  int closureAnswer = 7;
  KyrBody* closureResult = nullptr;

 protected:
  void _SplitEdge(KyrGeoFactory*, KyrBody*, KyrEdge*, const KyrSetOfCrvParams&, KyrBody*& result,
                  const KyrTopData&, unsigned char first, KyrVertex**, KyrEdge**,
                  unsigned char) override {
    result = Record<KyrBody>("SplitEdge", first);
  }
  KyrCanonicalGeometry* _CreateCanonicalGeometry(KyrTopData*, const KyrListPtrKyrCell&,
                                                 unsigned int mode) override {
    return Record<KyrCanonicalGeometry>("CreateCanonicalGeometry", mode);
  }
};

// A registered hook that is not this model's entry object.
class OtherTopology : public KyrOrxTopo {};

FakeTopology sFake;
OtherTopology sOther;
int sMakerCalls = 0;
KyrOrxTopo* MakeFake() {
  ++sMakerCalls;
  return &sFake;
}
KyrOrxTopo* MakeOther() { return &sOther; }
KyrOrxTopo* MakeNothing() { return nullptr; }

void RegisterMaker(KyrOrxTopo::Maker maker) {
  KyrOrxFunctionRegistry::Register(KyrOrxTopo::kImplementationLibrary, KyrOrxTopo::kMakerFunction,
                                   reinterpret_cast<void*>(maker));
}

// An intersection vertex of `vertex` lying through `point` on `container`, an occurrence of
// dimension `dimension`.
KyrSubdIntersectionVertex* LyingVertex(KyrVqVertex* vertex, KyrPoint* point,
                                       KyrSubdOccurence* container, int dimension) {
  auto* iv = new KyrSubdIntersectionVertex();
  iv->SetSupportPoint(point);
  iv->SetContainerAndDimension(container, dimension);
  iv->SetLyingOn(KyrSubdBooleanTrue);
  vertex->LinkOccurence(iv);
  return iv;
}
// The lying intersection vertex `iv` of `vertex` lets go of everything and goes; the null
// reports are forgotten.
void DropLyingVertex(KyrVqVertex* vertex, KyrSubdIntersectionVertex* iv) {
  vertex->RemoveUpwardLink(iv);
  iv->SetContainerAndDimension(nullptr, -1);
  iv->SetSupportPoint(nullptr);
  iv->SetClass(nullptr);
  KyrSubdOccurence* occurrence = iv;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  KyrOrxnullHooks::Reset();
}

// A shell of `brep`'s body holding `face` alone (its orientation 1), which the body holds as a
// domain of dimension 3.
void AddShellOfFace(KyrTestBrep& brep, KyrVqFace* face) {
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(face, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
}

// Every test starts with no implementation looked up nor registered.
class KyrOrxTopoVqMODELTest : public ::testing::Test {
 protected:
  void SetUp() override { Forget(); }
  void TearDown() override { Forget(); }
  static void Forget() {
    KyrOrxTopo::_KyrVq = nullptr;
    KyrOrxTopo::_alreadyInitialised = 0;
    RegisterMaker(nullptr);
    sMakerCalls = 0;
    sFake.lastCall.clear();
    sFake.lastArgument = 0;
    sFake.realQueries = false;
    KyrOrxnullHooks::Reset();
    KyrYbnMeasure::Reset();
    KyrOrxDebug::Reset();
  }
};

// Look-up
// -------------------------------------------------------------------------------------------

TEST_F(KyrOrxTopoVqMODELTest, FindOrxImplement_CallsTheRegisteredMakerOnce) {
  EXPECT_EQ(KyrOrxTopo::FindOrxImplement(), nullptr);
  EXPECT_EQ(KyrOrxTopo::_alreadyInitialised, 1);
  RegisterMaker(&MakeFake);
  EXPECT_EQ(KyrOrxTopo::FindOrxImplement(), &sFake);
  EXPECT_EQ(KyrOrxTopo::FindOrxImplement(), &sFake);
  EXPECT_EQ(sMakerCalls, 1);
  EXPECT_EQ(KyrOrxTopo::_KyrVq, &sFake);
}

TEST_F(KyrOrxTopoVqMODELTest, FindOrxImplement_MakerAnsweringNullLeavesNoImplementation) {
  RegisterMaker(&MakeNothing);
  EXPECT_EQ(KyrOrxTopo::FindOrxImplement(), nullptr);
  EXPECT_EQ(KyrOrxTopo::_alreadyInitialised, 1);
}

TEST_F(KyrOrxTopoVqMODELTest, StaticMember_LooksUpOnlyWhileNotInitialised) {
  KyrOrxTopo::_alreadyInitialised = 1;
  RegisterMaker(&MakeFake);
  EXPECT_EQ(KyrOrxTopoVqMODEL::CreateJournalMatcher("x", 1), nullptr);
  EXPECT_EQ(sMakerCalls, 0);
  KyrOrxTopo::_alreadyInitialised = 0;
  EXPECT_EQ(KyrOrxTopoVqMODEL::CreateJournalMatcher("x", 1), Answer<KyrJournalMatcher>());
  EXPECT_EQ(sMakerCalls, 1);
}

// The negative-offsets and useful-limits queries are the registered implementation's queries of
// kinds 3 and 1; without an implementation there is none.
TEST_F(KyrOrxTopoVqMODELTest, NegativeOffsetsQuery_IsTheImplementationsQueryOfType3) {
  KyrListPtrKyrIOrxUnknown objects;
  EXPECT_EQ(sFake._CreateOrxQueryNegativeOffsets(nullptr, objects), nullptr);
  EXPECT_TRUE(sFake.lastCall.empty());
  Forget();
  RegisterMaker(&MakeFake);
  EXPECT_EQ(sFake._CreateOrxQueryNegativeOffsets(nullptr, objects), Answer<KyrOrxQueryManager>());
  EXPECT_EQ(sFake.lastCall, "CreateQuery");
  EXPECT_EQ(sFake.lastArgument, 3);
  // The useful-limits query is the one of kind 1.
  EXPECT_EQ(sFake._CreateOrxQueryUsefulLimits(nullptr, objects), Answer<KyrOrxQueryManager>());
  EXPECT_EQ(sFake.lastArgument, 1);
}

// Static entry points
// --------------------------------------------------------------------------------

struct EntryRow {
  const char* name;
  std::function<intptr_t()> call;
  intptr_t neutral;  // the answer without implementation
  intptr_t answer;   // the answer of the fake implementation
  long argument;     // the distinctive argument the implementation must receive
};
void PrintTo(const EntryRow& row, std::ostream* os) { *os << row.name; }

template <class T>
intptr_t Ptr(T* p) {
  return reinterpret_cast<intptr_t>(p);
}

KyrTopData sData;
KyrGeoFactory* const kFactory = nullptr;
KyrBody* const kBody = nullptr;
KyrListPtrKyrBody sBodies;
KyrListPtrKyrIOrxUnknown sObjects;
KyrListPtrKyrCell sCells;
KyrListValKyrString sNames;
KyrOrxOutput sOut;
KyrBody* sSentinelResult = reinterpret_cast<KyrBody*>(&sData);
// The curve parameters are a type the entry point only hands on: it is never read here.
const KyrSetOfCrvParams& NoParams() { return *reinterpret_cast<const KyrSetOfCrvParams*>(&sData); }
KyrBody* sResult = nullptr;

const intptr_t kAnswer = Ptr(Answer<char>());

std::vector<EntryRow> EntryRows() {
  using M = KyrOrxTopoVqMODEL;
  return {
      {"KyrCreateBodiesMapping",
       [] { return Ptr(M::KyrCreateBodiesMapping(&sData, kBody, kBody, 3)); }, 0, kAnswer, 3},
      {"CreateBodiesMapping", [] { return Ptr(M::CreateBodiesMapping(kBody, kBody, 4)); }, 0,
       kAnswer, 4},
      {"CreateJournalsMapping(name)",
       [] { return Ptr(M::CreateJournalsMapping(kBody, "J", kBody, nullptr, 5)); }, 0, kAnswer, 5},
      {"CreateJournalsMapping(output)",
       [] { return Ptr(M::CreateJournalsMapping(kBody, nullptr, kBody, nullptr, sOut)); }, 0,
       kAnswer, 0},
      {"CreateJournalsMappingMulti(name)",
       [] {
         return Ptr(M::CreateJournalsMappingMulti(&sBodies, "J", &sBodies, nullptr, nullptr, 6));
       },
       0, kAnswer, 6},
      {"CreateJournalsMappingMulti(names)",
       [] {
         return Ptr(
             M::CreateJournalsMappingMulti(&sBodies, &sNames, &sBodies, nullptr, nullptr, 8));
       },
       0, kAnswer, 8},
      {"CreateJournalMatcher", [] { return Ptr(CreateJournalMatcher("text", 9)); }, 0, kAnswer, 9},
      {"CreateMapping(factory)", [] { return Ptr(M::CreateMapping(sData, kFactory, 11u, 0u, 0u)); },
       0, kAnswer, 11},
      {"CreateMapping(body)", [] { return Ptr(M::CreateMapping(sData, kBody, 12u, 0u, 0u)); }, 0,
       kAnswer, 12},
      {"CreateMapping(list)", [] { return Ptr(M::CreateMapping(sData, sObjects, 13u, 0u, 0u)); }, 0,
       kAnswer, 13},
      {"CreateQuery",
       [] { return Ptr(M::CreateQuery(KyrOrxQueryManager::kUsefulLimits, nullptr, sObjects)); }, 0,
       kAnswer, 1},
      {"CreateEdgeCurveTransientExtrapolManager",
       [] { return Ptr(KyrCreateEdgeCurveTransientExtrapolManager(kFactory, nullptr, kBody)); }, 0,
       kAnswer, 0},
      {"CreateDatumiser(list)",
       [] { return Ptr(KyrCreateBodyDatumiser(kFactory, sBodies, sData, nullptr)); }, 0, kAnswer,
       0},
      {"CreateDatumiser(body)",
       [] { return Ptr(KyrCreateBodyDatumiser(kFactory, kBody, sData, nullptr)); }, 0, kAnswer, 0},
      {"CreateFactoryDatumiser", [] { return Ptr(KyrCreateFactoryDatumiser(kFactory, sData)); }, 0,
       kAnswer, 0},
      {"CreateOrxObjectConvert", [] { return Ptr(KyrCreateOrxObjectConvert(kFactory, nullptr)); },
       0, kAnswer, 0},
      {"InsertClosureVertex",
       [] {
         sResult = sSentinelResult;
         return static_cast<intptr_t>(
             M::InsertClosureVertex(kFactory, kBody, kBody, sResult, sData));
       },
       -1, 7, 0},
      {"SplitEdge",
       [] {
         sResult = sSentinelResult;
         KyrTopSplitEdge(kFactory, kBody, nullptr, NoParams(), sResult, sData, 14, nullptr, nullptr,
                         0);
         return sResult == sSentinelResult ? intptr_t(0) : Ptr(sResult);
       },
       0, kAnswer, 14},
      {"CreateCanonicalGeometry",
       [] { return Ptr(KyrCreateCanonicalGeometry(&sData, sCells, 15u)); }, 0, kAnswer, 15},
  };
}

class KyrOrxTopoVqMODELEntryTest : public KyrOrxTopoVqMODELTest,
                                   public ::testing::WithParamInterface<EntryRow> {};

TEST_P(KyrOrxTopoVqMODELEntryTest, WithoutImplementation_AnswersTheNeutralValue) {
  const EntryRow row = GetParam();
  EXPECT_EQ(row.call(), row.neutral);
  EXPECT_EQ(KyrOrxTopo::_alreadyInitialised, 1);
  if (std::string(row.name) == "InsertClosureVertex" || std::string(row.name) == "SplitEdge") {
    EXPECT_EQ(sResult, sSentinelResult);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_P(KyrOrxTopoVqMODELEntryTest, OtherKindOfImplementation_AnswersTheNeutralValue) {
  RegisterMaker(&MakeOther);
  EXPECT_EQ(GetParam().call(), GetParam().neutral);
  EXPECT_EQ(KyrOrxTopo::_KyrVq, &sOther);
}

TEST_P(KyrOrxTopoVqMODELEntryTest, WithImplementation_ForwardsToItsOperation) {
  const EntryRow row = GetParam();
  RegisterMaker(&MakeFake);
  EXPECT_EQ(row.call(), row.answer);
  EXPECT_EQ(sFake.lastCall, row.name);
  EXPECT_EQ(sFake.lastArgument, row.argument);
}

INSTANTIATE_TEST_SUITE_P(Statics, KyrOrxTopoVqMODELEntryTest, ::testing::ValuesIn(EntryRows()),
                         [](const auto& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// Body creation
// -------------------------------------------------------------------------------------

struct ModeRow {
  const char* name;
  int mode;
  bool active;
};
void PrintTo(const ModeRow& row, std::ostream* os) { *os << row.name; }

class KyrOrxTopoVqMODELCreateBodyTest : public KyrOrxTopoVqMODELTest,
                                        public ::testing::WithParamInterface<ModeRow> {};

TEST_P(KyrOrxTopoVqMODELCreateBodyTest, CreateBody_ModeOneAloneKeepsTheBodyActive) {
  const ModeRow row = GetParam();
  KyrGeoFactory factory;
  const int created = KyrVqBody::_NumberOfCreatedBodies;
  KyrBody* body = sFake._CreateBody(&factory, row.mode, "Name", "Caller", 3);
  ASSERT_NE(body, nullptr);
  KyrVqBody* impl = KyrOrxTopologyImpl::GetImplementVqBody(body);
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(impl->IsActive(), row.active);
  EXPECT_EQ(impl->GetFactory(), &factory);
  EXPECT_EQ(factory.GetImplContainer(), &factory);
  EXPECT_EQ(KyrVqBody::_NumberOfCreatedBodies, created + 1);
  // Without activation traces the body keeps no name.
  EXPECT_EQ(impl->GetName(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, KyrOrxTopoVqMODELCreateBodyTest,
                         ::testing::Values(ModeRow{"Zero", 0, false}, ModeRow{"One", 1, true},
                                           ModeRow{"Two", 2, false}, ModeRow{"Minus", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrOrxTopoVqMODELTest, CreateBody_WithoutFactoryAnswersNullAfterANullReport) {
  EXPECT_EQ(sFake._CreateBody(nullptr, 1, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrOrxTopoVqMODELTest, CreateBody_FollowsTheCreationModeAndTheImplicitEvents) {
  KyrGeoFactory factory;
  factory.SetCreationMode(2);
  KyrBody* body = sFake._CreateBody(&factory, 1, nullptr, nullptr, 0);
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqBody(body)->GetMode(), 8);
  factory.SetCreationMode(0);
  KyrOrxDebug::SetEventsOnImplicit(true);
  body = sFake._CreateBody(&factory, 1, nullptr, nullptr, 0);
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqBody(body)->GetMode(), 0);
  EXPECT_EQ(factory.GetCallbackCount(0), 1);
}

// Trace names
// ------------------------------------------------------------------------------------------

std::string TraceName(const char* name, const char* callerText, int count) {
  KyrUnicodeString* text = KyrOrxTopoVqMODEL::TraceNameOfBody(name, callerText, count);
  std::string answer = text->CastToCharPtr();
  delete text;
  return answer;
}

TEST_F(KyrOrxTopoVqMODELTest, TraceName_PrefersTheNameThenTheMeasuresThenTheCaller) {
  EXPECT_EQ(TraceName("Mine", "Caller", 7), "Mine.#7");
  EXPECT_EQ(TraceName("", nullptr, 7), "Body.#7");
  EXPECT_EQ(TraceName(nullptr, nullptr, 12), "Body.#12");
  EXPECT_EQ(TraceName("", "Caller", 7), "Caller.#7");

  KyrYbnMeasure::OpenNode("Boolean", KyrYbnMeasure::kGeoFactoryDomain);
  KyrYbnMeasure::OpenNode("Union", KyrYbnMeasure::kGeoFactoryDomain);
  EXPECT_EQ(TraceName("", "Caller", 2), "Caller.#2");  // not monitored
  KyrYbnMeasure::SetMonitored(true);
  EXPECT_EQ(TraceName("", "Caller", 2), "Boolean.Union.#2");
  EXPECT_EQ(TraceName("Mine", "Caller", 2), "Mine.#2");
  KyrYbnMeasure::SetOptions(KyrYbnMeasure::kSuspendOption);
  EXPECT_EQ(TraceName("", nullptr, 2), "Body.#2");
  KyrYbnMeasure::SetOptions(0);
  KyrYbnMeasure::CloseNode();
  KyrYbnMeasure::CloseNode();
  EXPECT_EQ(TraceName("", "Caller", 2), "Caller.#2");  // no nested measure left
}

TEST_F(KyrOrxTopoVqMODELTest, TraceName_LeavesOutTheMeasureNamesThatDoNotFit) {
  const std::string first(1000, 'a');
  const std::string tooLong(30, 'b');
  const std::string fits(21, 'c');  // 1000 + 1 + 21 + final zero = 1023
  KyrYbnMeasure::SetMonitored(true);
  KyrYbnMeasure::OpenNode(first.c_str(), 1);
  KyrYbnMeasure::OpenNode(tooLong.c_str(), 1);
  KyrYbnMeasure::OpenNode(fits.c_str(), 1);
  KyrYbnMeasure::OpenNode("d", 1);  // 1023 + 1 + 1 + 1 > 1024
  EXPECT_EQ(TraceName(nullptr, nullptr, 1), first + "." + fits + ".#1");
}

// Model services
// ------------------------------------------------------------------------------------------

TEST_F(KyrOrxTopoVqMODELTest, ModelServices_TracesDoNothingAndFullLoadingAsksTheContainer) {
  KyrOrxOutput out;
  sFake._KyrVqTopology_UpDown_Traces(1, 2);
  sFake._DumpUpDownStats(nullptr, out);
  sFake._DumpSubdStats(out, 1);
  EXPECT_EQ(out.GetText(), "");
  EXPECT_NO_THROW(sFake._CheckActivation()) << "nothing to check without topological debug";
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory geometryOnly;
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  EXPECT_EQ(sFake._FullLoading(&factory), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // Without a factory, or a factory of geometry alone (no topology container): false.
  EXPECT_EQ(sFake._FullLoading(nullptr), 0);
  EXPECT_EQ(sFake._FullLoading(&geometryOnly), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The hooks of objects passing between stream and memory hand the unlinking of useless points
// to the vertices (a stray point of the vertex that is gone shows that it was asked):
// one vertex through its interface, other topology left alone, a null one reported; the walk
// from an object of the container to the end of its ring asks the vertices on the way, none
// when it starts past the last one, and nothing at all when the stream's reading state skips
// the unlinking.
TEST_F(KyrOrxTopoVqMODELTest, StreamAndMemoryHooks_TheVerticesOnTheWayAreAskedToUnlink) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqVertex* vertex = brep.Vertex(KyrMathPoint(0, 0, 0));
  ASSERT_NE(vertex, nullptr);
  auto* macro = dynamic_cast<KyrMacroPoint*>(vertex->GetPoint());
  ASSERT_NE(macro, nullptr);
  // Two stray cartesian points on the vertex: the second is never the best point, so a vertex
  // asked to unlink drops it. It is known by its tag (a held reference would be a use of it).
  auto addStray = [&] {
    macro->AddPoint(factory.CreateCartesianPoint(KyrMathPoint(0, 0, 0)));
    KyrCartesianPoint* stray = factory.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
    macro->AddPoint(stray);
    return stray->GetTag();
  };
  auto dropped = [&](int strayTag) {
    for (KyrPoint* point : macro->GetPoints())
      if (point->GetTag() == strayTag) {
        macro->RemovePoint(point);
        return false;
      }
    return true;
  };
  auto* vertexItf = static_cast<KyrTopology*>(vertex->GetInterface());
  int stray = addStray();
  sFake._UnlinkUselessGeometry(vertexItf, 512, nullptr, 1);
  EXPECT_TRUE(dropped(stray));
  KyrOrxnullHooks::Reset();
  sFake._UnlinkUselessGeometry(static_cast<KyrTopology*>(cube.faces[0]->GetInterface()), 512,
                               nullptr, 1);
  sFake._UnlinkUselessGeometry(static_cast<KyrTopology*>(brep.Body()->GetInterface()), 512,
                               nullptr, 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  sFake._UnlinkUselessGeometry(nullptr, 512, nullptr, 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_TRUE(NoOwedMemberMet());

  KyrOrxContainer* container = factory.GetImplContainer();
  KyrOrxObject* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 1));
  ASSERT_NE(line, nullptr);
  KyrOrxStream stream;
  KyrOrxnullHooks::Reset();
  stray = addStray();
  sFake._BetweenStreamAndMemory(container, line, stream, 256);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_FALSE(dropped(stray)) << "no vertex after the stray line";
  stray = addStray();
  sFake._BetweenStreamAndMemory(container, container->First(), stream, 256);
  EXPECT_TRUE(dropped(stray));
  stray = addStray();
  stream.GetImpl()->SetUselessGeometryUnlinkSkipped(true);
  sFake._BetweenStreamAndMemory(container, container->First(), stream, 256);
  EXPECT_FALSE(dropped(stray)) << "the reading state skips the unlinking";
  stream.GetImpl()->SetUselessGeometryUnlinkSkipped(false);
  sFake._BetweenStreamAndMemory(nullptr, container->First(), stream, 256);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The small services: the position of a cube corner is its point while the shell-faces reorder
// switch is off, and the average of its macro point's points while it is on (a stray point one
// below the corner moves it down by one over their number); a shell no longer touched; the
// cleaner replace mode given to the factory's topology container. Null arguments are reported.
TEST_F(KyrOrxTopoVqMODELTest, SmallServices_BaryCenterTouchedShellAndCleanerMode) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqVertex* corner = brep.Vertex(KyrMathPoint(0, 0, 0));
  auto* macro = dynamic_cast<KyrMacroPoint*>(corner->GetPoint());
  ASSERT_NE(macro, nullptr);
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, -1));
  KyrEdgeCurve* edgeCurve = factory.CreateEdgeCurve(line);
  ASSERT_TRUE(macro->AddPoint(factory.CreatePointOnEdgeCurve(line, KyrCrvParam(1), edgeCurve)));
  const int count = macro->GetNumberOfPoints();
  ASSERT_GE(count, 2);
  auto* vertex = static_cast<KyrVertex*>(corner->GetInterface());
  struct ReOrderBack {
    ~ReOrderBack() { KyrVq_MEMORY::SetReOrderForTest(3, false); }
  } back;
  for (const bool average : {false, true}) {
    SCOPED_TRACE(average);
    KyrVq_MEMORY::SetReOrderForTest(3, average);
    KyrMathPoint center(5, 5, 5);
    KyrOrxTopoVqMODEL::EstimateBaryCenter(vertex, center, nullptr);
    EXPECT_DOUBLE_EQ(center.GetX(), 0.0);
    EXPECT_DOUBLE_EQ(center.GetY(), 0.0);
    EXPECT_DOUBLE_EQ(center.GetZ(), average ? -1.0 / count : 0.0);
  }
  KyrMathPoint untouched(5, 5, 5);
  KyrOrxTopoVqMODEL::EstimateBaryCenter(nullptr, untouched, nullptr);
  EXPECT_DOUBLE_EQ(untouched.GetX(), 5.0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  KyrVqShell* shell = cube.shells[0];
  shell->SetTouched(true);
  sFake.ResetTouched(static_cast<KyrDomain*>(shell->GetInterface()));
  EXPECT_FALSE(shell->IsTouched());
  sFake.ResetTouched(nullptr);

  EXPECT_EQ(KyrOrxContainerGetCleanerReplaceMode(factory.GetImplContainer()), 0);
  FakeTopology::SetCleanerReplaceMode(&factory, 3);
  EXPECT_EQ(KyrOrxContainerGetCleanerReplaceMode(factory.GetImplContainer()), 3);
  FakeTopology::SetCleanerReplaceMode(nullptr, 3);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The stored records of a cube edge: the first record and the count of those whose objects
// remain; one dump line per record with its objects, continuity and convexity, a value out of
// range printed with the error mark; a face is neither an edge nor a vertex.
TEST_F(KyrOrxTopoVqMODELTest, StaticSharpness_CountedAndDumpedPerRecord) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  std::vector<KyrPCurve*> pcurves;
  for (KyrVqFace* face : cube.faces)
    if (KyrPCurve* p = KyrTestBrep::PLineOf(edge, face)) pcurves.push_back(p);
  ASSERT_EQ(pcurves.size(), 2u);
  KyrPCurve* a = pcurves[0];
  KyrPCurve* b = pcurves[1];
  KyrCell* cell = static_cast<KyrCell*>(edge->GetInterface());
  int count = -1;
  int curveCount = -1;
  EXPECT_EQ(sFake._GetStaticSharpnessData(cell, count, curveCount, nullptr), nullptr);
  EXPECT_EQ(count, 0);
  edge->CreateAndStoreSharpnessData(a, b, 0, 7, -1, 0.1);
  edge->CreateAndStoreSharpnessData(a, a, 0, 1, 1, 0.1);
  EXPECT_EQ(sFake._GetStaticSharpnessData(cell, count, curveCount, nullptr),
            edge->HasSharpnessData());
  EXPECT_EQ(count, 2);
  EXPECT_EQ(curveCount, 0);
  // The pairs the edge's curve stores a sharpness for are the edge-curve count.
  ASSERT_TRUE(KyrEdgeCurveSetSharpness(edge->GetCurve(), a, b, 2, 0));
  ASSERT_TRUE(KyrEdgeCurveSetSharpness(edge->GetCurve(), b, a, 2, 0));
  ASSERT_TRUE(KyrEdgeCurveSetSharpness(edge->GetCurve(), a, b, 1, 1));
  sFake._GetStaticSharpnessData(cell, count, curveCount, nullptr);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(curveCount, 2);
  KyrOrxOutput out;
  sFake._DumpStaticSharpnessDataTopo(cell, "> ", out);
  const std::string pa = std::string(a->IsA()) + " " + std::to_string(a->GetTag());
  const std::string pb = std::string(b->IsA()) + " " + std::to_string(b->GetTag());
  EXPECT_EQ(out.GetText(), "> 1) " + pa + " / " + pa + " : Continuity SHARP, Convexity CONVEX\n" +
                               "> 2) " + pa + " / " + pb +
                               " : Continuity 7* * * ERROR * * *, Convexity CONCAVE\n");
  KyrOrxOutput faceOut;
  sFake._DumpStaticSharpnessDataTopo(static_cast<KyrCell*>(cube.faces[0]->GetInterface()),
                                     nullptr, faceOut);
  EXPECT_EQ(faceOut.GetText(),
            "* * * ERROR : the Geometry is NEITHER a KyrVertex NOR a KyrEdge * * *");
  EXPECT_TRUE(NoOwedMemberMet());
}

// On the unit cube: its cells are counted through the body and through a face; a face of the
// active body is active in it, and an inactive body is activated for itself; an object that is
// no edge domain is left alone by the cleaner mode; no session is open.
TEST_F(KyrOrxTopoVqMODELTest, ModelServices_ActivationAndCountsOfTheCube) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrBody* body = brep.BodyItf();
  auto* face = static_cast<KyrTopology*>(cube.faces[0]->GetInterface());
  int counts[4] = {-1, -1, -1, -1};
  sFake._GetCellNumbers(body, counts[0], counts[1], counts[2], counts[3]);
  EXPECT_EQ(std::vector<int>(counts, counts + 4), (std::vector<int>{8, 12, 6, 1}));
  sFake._GetCellNumbers(face, counts[0], counts[1], counts[2], counts[3]);
  EXPECT_EQ(std::vector<int>(counts, counts + 4), (std::vector<int>{4, 4, 0, 0}))
      << "the cells below the face";

  EXPECT_EQ(sFake._IsActive(face, body), 1);
  EXPECT_EQ(sFake._IsActive(nullptr, body), 0);
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
  vqBody->Inactivate(1);
  ASSERT_NE(vqBody->GetUpwardLinksBody(), vqBody);
  EXPECT_EQ(sFake._IsActive(body, body), 0);
  sFake._Activate(body);
  EXPECT_EQ(vqBody->GetUpwardLinksBody(), vqBody);
  EXPECT_EQ(sFake._IsActive(body, body), 1);

  EXPECT_NO_THROW(sFake._SetCleanerReplaceModeDefinition(cube.faces[0], 1));
  EXPECT_NO_THROW(sFake._SetCleanerReplaceModeDefinition(nullptr, 1));
  EXPECT_EQ(sFake._IsOutsideAnySubdSession(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Among a cube, two cubes side by side and a second cube of the same counts as the first: the two
// cubes have the most cells and the most volumes; by faces too. Two bodies of equal counts go to
// the later one (the greater tag). A type that is no cell type is refused.
TEST_F(KyrOrxTopoVqMODELTest, LatestBodyWithMostCells_MostOfTheKindThenTheLaterBody) {
  KyrGeoFactory factory;
  KyrTestBrep first(factory);
  first.MakeClosedCube();
  KyrTestBrep pair(factory);
  pair.MakeTwoCubes();
  KyrTestBrep second(factory);
  second.MakeClosedCube();
  int tag = 100;
  for (KyrTestBrep* brep : {&first, &pair, &second})
    brep->BodyItf()->GetBoundImplementation()->SetPersistentTag(tag++);
  int v = -1, e = -1, f = -1, w = -1;
  for (unsigned int type : {0x8010004u, 0x8013005u, 0x8012005u}) {
    EXPECT_EQ(sFake._GetLatestBodyWithMostCells(&factory, type, v, e, f, w), pair.BodyItf())
        << std::hex << type;
    EXPECT_EQ(std::vector<int>({v, e, f, w}), (std::vector<int>{12, 20, 11, 2}));
  }
  KyrGeoFactory cubes;
  KyrTestBrep older(cubes);
  older.MakeClosedCube();
  KyrTestBrep later(cubes);
  later.MakeClosedCube();
  older.BodyItf()->GetBoundImplementation()->SetPersistentTag(7);
  later.BodyItf()->GetBoundImplementation()->SetPersistentTag(9);
  EXPECT_EQ(sFake._GetLatestBodyWithMostCells(&cubes, 0x8011005u, v, e, f, w), later.BodyItf());
  EXPECT_EQ(e, 12);
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(sFake._GetLatestBodyWithMostCells(&cubes, 0x8000004u, v, e, f, w), nullptr);
  EXPECT_EQ(std::vector<int>({v, e, f, w}), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// Two bodies of one face each, asked for the face type: the one whose other counts are more
// (the face with a hole: 8 edges, 8 vertices, against 4 and 4) wins whatever the tags.
TEST_F(KyrOrxTopoVqMODELTest, LatestBodyWithMostCells_SameFacesMoreEdgesWinsOverTheTag) {
  for (const bool holeFirst : {true, false}) {
    KyrGeoFactory factory;
    KyrTestBrep a(factory);
    KyrTestBrep b(factory);
    KyrTestBrep& holed = holeFirst ? a : b;
    KyrTestBrep& plain = holeFirst ? b : a;
    for (KyrTestBrep* brep : {&holed, &plain}) {
      KyrVqFace* face =
          brep == &holed
              ? brep->MakeFaceWithHole()
              : brep->MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                               KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
      AddShellOfFace(*brep, face);
    }
    holed.BodyItf()->GetBoundImplementation()->SetPersistentTag(5);
    plain.BodyItf()->GetBoundImplementation()->SetPersistentTag(50);
    int v = -1, e = -1, f = -1, w = -1;
    EXPECT_EQ(sFake._GetLatestBodyWithMostCells(&factory, 0x8012005u, v, e, f, w), holed.BodyItf())
        << (holeFirst ? "hole first" : "hole second");
    EXPECT_EQ(std::vector<int>({v, e, f, w}), (std::vector<int>{8, 8, 1, 0}));
  }
}

// Removal of a body with a journal and a configuration: one deletion item, made before the
// body goes, of its faces and of its edges and vertices that bound fewer than two cells of it,
// each once (the open shell's four border edges, though the lump's shell and the shell itself
// would each list them; none of the closed cube's edges; a wire's edges and its two ends). The
// body leaves its container; the release-reference mode is back as it was.
TEST_F(KyrOrxTopoVqMODELTest, Remove_WithJournalAndConfiguration_OneDeletionOfWhatGoes) {
  struct Row {
    const char* name;
    int shape;  // 0 closed cube, 1 open shell, 2 wire
    int faces, edges, vertices;
  };
  for (const Row& row : {Row{"closed cube", 0, 6, 0, 0}, Row{"open shell", 1, 5, 4, 0},
                         Row{"wire", 2, 0, 3, 2}}) {
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    if (row.shape == 0) brep.MakeClosedCube();
    if (row.shape == 1) brep.MakeOpenShell();
    if (row.shape == 2) brep.MakeWire();
    KyrBody* body = brep.BodyItf();
    KyrOrxObject* impl = body->GetBoundImplementation();
    auto* configuration = new KyrSoftwareConfiguration(0);
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    const bool former = KyrOrxObject::SetReleaseReference(false);
    sFake._Remove(&factory, body, &data);
    EXPECT_FALSE(KyrOrxObject::GetReleaseReference()) << row.name;
    KyrOrxObject::SetReleaseReference(former);
    ASSERT_EQ(journal.GetNumberOfChildren(), 1) << row.name;
    KyrOrxJournalItem* item = journal.Next() ? journal.Next()->CastToReportItem() : nullptr;
    ASSERT_NE(item, nullptr) << row.name;
    EXPECT_EQ(item->GetType(), KyrOrxJournal::Deletion) << row.name;
    const KyrListPtrKyrIOrxObject& deleted = item->GetFirstObjs();
    int counts[3] = {0, 0, 0};
    for (int i = 1; i <= deleted.Size(); ++i) {
      EXPECT_EQ(deleted.Locate(deleted[i]), i) << row.name << ": listed twice";
      if (auto* cell = dynamic_cast<KyrCell*>(deleted[i]))
        if (KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell)) {
          const short dimension = vq->GetDimension();
          if (dimension >= 0 && dimension <= 2) ++counts[2 - dimension];
        }
    }
    EXPECT_EQ(std::vector<int>(counts, counts + 3),
              (std::vector<int>{row.faces, row.edges, row.vertices}))
        << row.name;
    bool stillThere = false;
    for (KyrOrxObject* o = factory.GetImplContainer()->First(); o;
         o = factory.GetImplContainer()->Next(o))
      stillThere = stillThere || o == impl;
    EXPECT_FALSE(stillThere) << row.name;
    configuration->Release();
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
  }
}

// Without configuration the journal is told of each face, edge or vertex as its container
// removes it: a face removed on its own is one deletion of that face; the body removed next
// takes along its other cells, one deletion each (its 5 other faces, 12 edges and 8 vertices),
// and the event ends with the removal. Without journal nothing is reported; a null topology is
// nothing to remove.
TEST_F(KyrOrxTopoVqMODELTest, CommonRemove_OtherJournalWaysAndNullTopology) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  ForgetOwedMembersMet();
  KyrOrxJournalList journal;
  KyrIOrxObject* face = cube.faces[0]->GetInterface();
  sFake._CommonRemove(&factory, static_cast<KyrTopology*>(face),
                      KyrIOrxContainer::kRemoveDependancies, &journal, nullptr);
  EXPECT_FALSE(KyrOrxObject::GetReleaseReference());
  ASSERT_EQ(journal.GetNumberOfChildren(), 1);
  KyrOrxJournalItem* item = journal.Next() ? journal.Next()->CastToReportItem() : nullptr;
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetType(), KyrOrxJournal::Deletion);
  ASSERT_EQ(item->GetFirstObjs().Size(), 1);
  EXPECT_EQ(item->GetFirstObjs()[1], face);
  KyrOrxJournalList bodyJournal;
  sFake._CommonRemove(&factory, brep.BodyItf(), KyrIOrxContainer::kRemoveDependancies,
                      &bodyJournal, nullptr);
  EXPECT_EQ(bodyJournal.GetNumberOfChildren(), 5 + 12 + 8);
  for (KyrOrxJournal* child = bodyJournal.Next(); child; child = bodyJournal.Next(child)) {
    KyrOrxJournalItem* deletion = child->CastToReportItem();
    ASSERT_NE(deletion, nullptr);
    EXPECT_NE(deletion->GetFirstObjs()[1], face);
  }
  EXPECT_TRUE(NoOwedMemberMet());

  KyrGeoFactory other;
  KyrTestBrep otherBrep(other);
  otherBrep.MakeClosedCube();
  const int before = other.GetImplContainer()->Size();
  sFake._CommonRemove(&other, otherBrep.BodyItf(), KyrIOrxContainer::kKeepDependancies, nullptr,
                      nullptr);
  EXPECT_EQ(other.GetImplContainer()->Size(), before - 1);
  sFake._CommonRemove(&other, nullptr, KyrIOrxContainer::kKeepDependancies, nullptr, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}


// A body removed with its dependencies, a journal and no configuration: the container removes,
// after the body, the cells that no other live body holds, so the journal gets one deletion per
// face, edge and vertex, each once (volumes and domains are no such cell). A face shared with a
// second body stays, with its edges and vertices, and the second body keeps its counts. Kept
// dependencies remove the body alone and report nothing.
TEST_F(KyrOrxTopoVqMODELTest, CommonRemove_BodyWithJournalOnly_ReportsEachCellItAloneHeld) {
  struct Row {
    const char* name;
    int shape;  // 0 closed cube, 1 closed cube and a second body holding its first face, 2 wire
    KyrIOrxContainer::KyrRemovingDependancies dependencies;
    int faces, edges, vertices;  // reported
  };
  const auto remove = KyrIOrxContainer::kRemoveDependancies;
  const auto keep = KyrIOrxContainer::kKeepDependancies;
  for (const Row& row : {Row{"cube", 0, remove, 6, 12, 8}, Row{"shared face", 1, remove, 5, 8, 4},
                         Row{"wire", 2, remove, 0, 3, 4}, Row{"kept", 0, keep, 0, 0, 0}}) {
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrTestBrep second(factory);
    std::vector<KyrCell*> cells;  // the body's cells, before the removal
    std::vector<KyrCell*> shared;
    if (row.shape == 2) {
      brep.MakeWire();
    } else {
      const KyrTestBrep::Solid cube = brep.MakeClosedCube();
      if (row.shape == 1) {
        AddShellOfFace(second, cube.faces[0]);
        KyrListPtrKyrCell below;
        second.Body()->GetAllCells(below, -1);
        for (int i = 1; i <= below.Size(); ++i) shared.push_back(below[i]);
      }
    }
    KyrListPtrKyrCell all;
    brep.Body()->GetAllCells(all, -1);
    // Held, so that those that go (the volume too, which no journal row holds) can be asked
    // after.
    for (int i = 1; i <= all.Size(); ++i) {
      cells.push_back(all[i]);
      all[i]->AddRef();
    }
    struct Release {
      std::vector<KyrCell*>& cells;
      ~Release() {
        for (KyrCell* cell : cells) cell->Release();
      }
    } release{cells};
    const auto held = [&](KyrCell* cell) {
      for (KyrOrxObject* o = factory.First(); o; o = factory.Next(o))
        if (o == cell->GetBoundImplementation()) return true;
      return false;
    };

    KyrOrxJournalList journal;
    sFake._CommonRemove(&factory, brep.BodyItf(), row.dependencies, &journal, nullptr);
    EXPECT_FALSE(KyrOrxObject::GetReleaseReference()) << row.name;
    int counts[3] = {0, 0, 0};
    std::vector<KyrIOrxObject*> reported;
    for (KyrOrxJournal* child = journal.Next(); child; child = journal.Next(child)) {
      KyrOrxJournalItem* item = child ? child->CastToReportItem() : nullptr;
      ASSERT_NE(item, nullptr) << row.name;
      EXPECT_EQ(item->GetType(), KyrOrxJournal::Deletion) << row.name;
      ASSERT_EQ(item->GetFirstObjs().Size(), 1) << row.name;
      KyrIOrxObject* object = item->GetFirstObjs()[1];
      EXPECT_EQ(std::count(reported.begin(), reported.end(), object), 0) << row.name;
      reported.push_back(object);
      auto* cell = dynamic_cast<KyrCell*>(object);
      ASSERT_NE(cell, nullptr) << row.name;
      EXPECT_EQ(std::count(cells.begin(), cells.end(), cell), 1) << row.name;
      EXPECT_EQ(std::count(shared.begin(), shared.end(), cell), 0) << row.name;
      EXPECT_FALSE(held(cell)) << row.name;
      const short dimension = KyrOrxTopologyImpl::GetImplementVqCell(cell)->GetDimension();
      ASSERT_TRUE(dimension >= 0 && dimension <= 2) << row.name;
      ++counts[2 - dimension];
    }
    EXPECT_EQ(std::vector<int>(counts, counts + 3),
              (std::vector<int>{row.faces, row.edges, row.vertices}))
        << row.name;
    // Every cell of the body left the container but those the second body holds (all of them
    // with kept dependencies).
    for (KyrCell* cell : cells) {
      const bool stays = row.dependencies == keep ||
                         std::count(shared.begin(), shared.end(), cell) == 1;
      EXPECT_EQ(held(cell), stays) << row.name;
    }
    if (row.shape == 1) {
      int v = 0, e = 0, f = 0, w = 0;
      second.Body()->GetCellNumbers(&v, &e, &f, &w);
      EXPECT_EQ(std::vector<int>({v, e, f, w}), (std::vector<int>{4, 4, 1, 0}));
    }
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0) << row.name;
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
  }
}

// A body removed with its dependencies leaves nothing of its own in the container: no lump,
// shell, wire or loop of it stays behind naming cells that went. Every topology left is the
// second body or held by it, everything below it is still in the container, every upward link
// names a topology still there, and nothing that went still uses what stays (a face shared with
// the second body is used by that body's shell only, its vertices by the edges that stay only).
// Every object of the container written to a
// stream and read into another factory gives back the same topologies, kind by kind, and the
// second body with its cells; the walks of the whole container (useless geometry, compaction, the
// body with most cells) meet nothing to report as impossible.
TEST_F(KyrOrxTopoVqMODELTest, CommonRemove_BodyWithDependencies_LeavesNoDomainOfItsOwnBehind) {
  struct Row {
    const char* name;
    // 0 closed cube, 1 closed cube and a second body holding its first face, 2 wire, 3 two cubes
    // sharing a face
    int shape;
    std::vector<int> second;  // the second body's vertices, edges, faces, volumes, read back
  };
  for (const Row& row : {Row{"cube", 0, {0, 0, 0, 0}}, Row{"shared face", 1, {4, 4, 1, 0}},
                         Row{"wire", 2, {0, 0, 0, 0}}, Row{"two volumes", 3, {0, 0, 0, 0}}}) {
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrTestBrep second(factory);
    if (row.shape == 2) {
      brep.MakeWire();
    } else if (row.shape == 3) {
      brep.MakeTwoCubes();
    } else {
      const KyrTestBrep::Solid cube = brep.MakeClosedCube();
      if (row.shape == 1) {
        AddShellOfFace(second, cube.faces[0]);
      }
    }
    sFake._CommonRemove(&factory, brep.BodyItf(), KyrIOrxContainer::kRemoveDependancies, nullptr,
                        nullptr);

    // The container is, use count by use count, the one made straight with what stays: an empty
    // body, or a body whose one shell holds one square face. A use that a removed shell, loop or
    // edge kept on a face, edge or vertex that stays would show here.
    const auto uses = [](const KyrGeoFactory& f) {
      std::multiset<std::pair<std::string, unsigned>> all;
      for (KyrOrxObject* o = f.First(); o; o = f.Next(o))
        if (o->CastToKyrVqTopology()) all.insert({o->IsA(), o->GetUseCount()});
      return all;
    };
    {
      KyrGeoFactory straight;
      KyrTestBrep made(straight);
      if (row.shape == 1) {
        KyrVqFace* face = made.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
        AddShellOfFace(made, face);
      }
      EXPECT_EQ(uses(factory), uses(straight)) << row.name;
    }

    KyrOrxContainer* container = factory.GetImplContainer();
    const auto inContainer = [&](const KyrOrxObject* object) {
      return object && object->GetContainer() == container && !object->IsBeingRemoved();
    };
    std::unordered_set<const KyrOrxObject*> ofSecond;
    {
      std::unique_ptr<KyrOrxObjectHashTable> below(second.Body()->GetAllTopologies());
      for (int i = 0; i < below->Size(); ++i) ofSecond.insert(below->Get(i));
    }
    const auto kinds = [](const KyrGeoFactory& f) {
      std::map<std::string, int> count;
      for (KyrOrxObject* o = f.First(); o; o = f.Next(o))
        if (o->CastToKyrVqTopology()) ++count[o->IsA()];
      return count;
    };
    std::vector<KyrOrxObject*> everything;
    for (KyrOrxObject* o = factory.First(); o; o = factory.Next(o)) {
      everything.push_back(o);
      KyrVqTopology* topology = o->CastToKyrVqTopology();
      if (!topology) continue;
      EXPECT_EQ(ofSecond.count(o), 1u) << row.name << ": " << o->IsA() << " " << o->GetTag();
      std::unique_ptr<KyrOrxObjectHashTable> below(topology->GetAllTopologies());
      for (int i = 0; i < below->Size(); ++i)
        EXPECT_TRUE(inContainer(below->Get(i)))
            << row.name << ": " << o->IsA() << " " << o->GetTag() << " names "
            << below->Get(i)->IsA() << " " << below->Get(i)->GetTag();
      if (topology->IsBody()) continue;
      for (int i = 0; i < topology->GetNumberOfUpwardLinks(0); ++i) {
        KyrVqTopology* upper = nullptr;
        KyrVqLinkType link;
        topology->GetUpwardLink(i, upper, link);
        EXPECT_TRUE(inContainer(upper))
            << row.name << ": " << o->IsA() << " " << o->GetTag() << " upward link " << i;
      }
    }

    KyrOrxStream out;
    out.BeginWrite(kKyrOrxStreamLevelModelBlocks, 0);
    out.WriteObjects(everything);
    const std::vector<uint8_t> bytes = out.EndWrite();
    KyrGeoFactory target;
    KyrOrxStream in;
    in.BeginRead(bytes);
    in.ReadObjects(target);
    EXPECT_EQ(kinds(target), kinds(factory)) << row.name;
    std::vector<int> cells{-1, -1, -1, -1};
    for (KyrOrxObject* o = target.First(); o; o = target.Next(o)) {
      KyrVqTopology* body = o->CastToKyrVqTopology();
      if (body && body->IsBody()) body->GetCellNumbers(&cells[0], &cells[1], &cells[2], &cells[3]);
    }
    EXPECT_EQ(cells, row.second) << row.name;

    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrListPtrKyrIOrxObject points;
    KyrListPtrKyrIOrxObject curves;
    sFake._GetUselessPoecPCurve(&factory, points, curves, 0);
    for (int i = 1; i <= curves.Size(); ++i)
      EXPECT_TRUE(inContainer(curves[i]->GetBoundImplementation())) << row.name;
    EXPECT_FALSE(sFake._CompactSubd(&factory)) << row.name;
    KyrOrxOutput::RedirectStandardToStrings(false);
    int v = 0, e = 0, f = 0, w = 0;
    sFake._GetLatestBodyWithMostCells(&factory, 0x8010004, v, e, f, w);
    EXPECT_EQ(std::vector<int>({v, e, f, w}), row.second) << row.name;
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0) << row.name;
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
  }
}

// The report of geometry no topology uses: the points of macro points and the curves of edge
// curves left over in a factory, the report written to the trace output, and the detail lines of
// fat cells and of arc counts.

std::string Name(const KyrOrxObject* object) {
  return std::string(object->IsA()) + " " + std::to_string(object->GetTag());
}

class KyrOrxTopoVqMODELUselessTest : public KyrOrxTopoVqMODELTest {
 protected:
  void SetUp() override {
    KyrOrxTopoVqMODELTest::SetUp();
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrOrxTopoVqMODELTest::TearDown();
  }
  static std::string Report() { return KyrOrxOutput::GetOut().GetText(); }
};

// A cube and nothing else: nothing is useless in either mode, and the report shows zero counts.
TEST_F(KyrOrxTopoVqMODELUselessTest, Cube_NothingUselessAndAReportOfZeros) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrListPtrKyrIOrxObject points;
  KyrListPtrKyrIOrxObject curves;
  EXPECT_EQ(sFake._GetUselessPoecPCurve(&factory, points, curves, 0), 0);
  EXPECT_EQ(points.Size(), 0);
  EXPECT_EQ(curves.Size(), 0);
  const std::string report = Report();
  EXPECT_NE(report.find("KyrOrxTopoVqMODEL::_GetUselessPoecPCurve(...) :\n"), std::string::npos);
  EXPECT_NE(report.find("      MacroPoint(s)  : 0\n      EdgeCurve(s)   : 0\n"
                        "      Cell(s)        : 0\n\n\n\n   FatVertex et FatEdge :\n"),
            std::string::npos);
  EXPECT_NE(report.find("      FatVertex(ces) : 0\n      FatEdge(s)     : 0\n"
                        "      Total          : 0\n"),
            std::string::npos);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without a factory or with an empty one there is nothing to report; stale outputs are emptied.
TEST_F(KyrOrxTopoVqMODELUselessTest, NoFactoryOrEmptyFactory_AnswersFalseWithEmptyOutputs) {
  KyrGeoFactory factory;
  KyrListPtrKyrIOrxObject points;
  KyrListPtrKyrIOrxObject curves;
  KyrGeoFactory other;
  KyrLine* line = other.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  points.Append(line->GetInterface());
  curves.Append(line->GetInterface());
  EXPECT_EQ(sFake._GetUselessPoecPCurve(nullptr, points, curves, 0), 0);
  EXPECT_EQ(points.Size() + curves.Size(), 0);
  EXPECT_EQ(sFake._GetUselessPoecPCurve(&factory, points, curves, 0), 0);
  EXPECT_EQ(Report(), "") << "nothing is reported without geometry";
}

// A vertex's macro point given a point on an edge curve no edge uses, and an edge curve holding a
// curve no loop uses: the point and the curve come back in non-optimal mode, each once, while the
// optimal mode finds no fat cell; the used marks are all cleared afterwards.
TEST_F(KyrOrxTopoVqMODELUselessTest, StrayPointAndCurve_ReturnedInNonOptimalModeOnly) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrVqVertex* vertex = brep.Vertex(KyrMathPoint(0, 0, 0));
  auto* macro = dynamic_cast<KyrMacroPoint*>(vertex->GetPoint());
  ASSERT_NE(macro, nullptr);
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, -1));
  KyrEdgeCurve* edgeCurve = factory.CreateEdgeCurve(line);
  KyrPointOnEdgeCurve* stray = factory.CreatePointOnEdgeCurve(line, KyrCrvParam(0), edgeCurve);
  ASSERT_NE(stray, nullptr);
  ASSERT_TRUE(macro->AddPoint(stray));

  KyrListPtrKyrIOrxObject points;
  KyrListPtrKyrIOrxObject curves;
  EXPECT_EQ(sFake._GetUselessPoecPCurve(&factory, points, curves, 0), 1);
  ASSERT_EQ(points.Size(), 1);
  EXPECT_EQ(points[1], stray->GetInterface());
  ASSERT_EQ(curves.Size(), 1);
  EXPECT_EQ(curves[1], line->GetInterface());
  EXPECT_NE(Report().find("      MacroPoint(s)  : 1\n      EdgeCurve(s)   : 1\n"
                          "      Cell(s)        : 2\n"),
            std::string::npos);
  for (KyrOrxObject* o = factory.GetImplContainer()->First(); o;
       o = factory.GetImplContainer()->Next(o))
    EXPECT_FALSE(o->HasStateBits(1u << 23)) << Name(o);

  EXPECT_TRUE(NoOwedMemberMet());
  // The optimal analysis of the cube's topology asks the useful-dependencies query: without a
  // registered implementation none is made (an impossible null, false); the registered one is
  // asked for the query of kind 0, which it runs.
  const int reports = KyrOrxnullHooks::Count();
  EXPECT_EQ(sFake._GetUselessPoecPCurve(&factory, points, curves, 1), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
  EXPECT_TRUE(NoOwedMemberMet());
  Forget();
  RegisterMaker(&MakeFake);
  sFake.realQueries = true;
  EXPECT_EQ(OwedMemberMetBy([&] { sFake._GetUselessPoecPCurve(&factory, points, curves, 1); }),
            "");
  EXPECT_EQ(sFake.lastCall, "CreateQuery");
  EXPECT_EQ(sFake.lastArgument, 0);
}

// The optimal analysis through the platform's useful-dependencies query, on a cube: alone, no
// cell is fat; a point no edge ends on added to a vertex's macro point makes that vertex fat
// (its macro point comes back, the point is its useless support); a curve no face uses added to
// an edge's edge curve makes that edge fat. A wire's edges are used by no face: excluded, not
// fat. The non-optimal mode still answers the marking's result.
TEST_F(KyrOrxTopoVqMODELUselessTest, OptimalAnalysis_FatVerticesAndEdgesOfACube) {
  struct Row {
    const char* name;
    int extra;  // 0 none, 1 a point in a vertex's macro point, 2 a curve in an edge's edge curve
    int fatVertices, fatEdges;
  };
  for (const Row& row : {Row{"cube alone", 0, 0, 0}, Row{"stray point", 1, 1, 0},
                         Row{"stray curve", 2, 0, 1}}) {
    Forget();
    RegisterMaker(&MakeFake);
    sFake.realQueries = true;
    ForgetOwedMembersMet();
    KyrOrxOutput::GetOut().ClearText();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    brep.MakeClosedCube();
    KyrVqVertex* vertex = brep.Vertex(KyrMathPoint(0, 0, 0));
    KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrOrxObject* stray = nullptr;
    if (row.extra == 1) {
      auto* macro = dynamic_cast<KyrMacroPoint*>(vertex->GetPoint());
      ASSERT_NE(macro, nullptr);
      KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, -1));
      KyrEdgeCurve* edgeCurve = factory.CreateEdgeCurve(line);
      auto* point = factory.CreatePointOnEdgeCurve(line, KyrCrvParam(0), edgeCurve);
      ASSERT_TRUE(macro->AddPoint(point));
      stray = point;
    } else if (row.extra == 2) {
      // A second line along the edge, parametrised as its reference line is.
      KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
      if (!edge->GetCurve()->AddCurve(line)) {
        line = factory.CreateLine(KyrMathPoint(1, 0, 0), KyrMathPoint(0, 0, 0));
        ASSERT_TRUE(edge->GetCurve()->AddCurve(line));
      }
      stray = line;
    }
    KyrListPtrKyrIOrxObject points;
    KyrListPtrKyrIOrxObject curves;
    const unsigned char answer = sFake._GetUselessPoecPCurve(&factory, points, curves, 1);
    EXPECT_EQ(answer, row.fatVertices + row.fatEdges > 0 ? 1 : 0) << row.name;
    ASSERT_EQ(points.Size(), row.fatVertices) << row.name;
    ASSERT_EQ(curves.Size(), row.fatEdges) << row.name << "\n" << Report();
    if (row.fatVertices) {
      EXPECT_EQ(points[1], vertex->GetPoint()->GetInterface()) << row.name;
    }
    if (row.fatEdges) {
      EXPECT_EQ(curves[1], edge->GetCurve()->GetInterface()) << row.name;
    }
    const std::string report = Report();
    EXPECT_NE(report.find("      FatVertex(ces) : " + std::to_string(row.fatVertices) +
                          "\n      FatEdge(s)     : " + std::to_string(row.fatEdges) + "\n"),
              std::string::npos)
        << row.name << "\n" << report;
    if (stray) {
      EXPECT_NE(report.find(" - useless support : " + Name(stray) + "\n"), std::string::npos)
          << row.name << "\n" << report;
    }
    EXPECT_EQ(report.find("EXCLUE"), std::string::npos) << row.name;
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
  }
}


// A wire's edge used by no face, given a second curve along it: its edge curve has a support
// no use records, but the edge is in a wire, so it is excluded with that reason, not fat; the
// report lists it in the excluded section and the optimal mode answers nothing.
TEST_F(KyrOrxTopoVqMODELUselessTest, OptimalAnalysis_WireEdgeIsExcludedNotFat) {
  RegisterMaker(&MakeFake);
  sFake.realQueries = true;
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeWire();
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_TRUE(edge->GetCurve()->AddCurve(line));
  KyrListPtrKyrIOrxObject points;
  KyrListPtrKyrIOrxObject curves;
  EXPECT_EQ(sFake._GetUselessPoecPCurve(&factory, points, curves, 1), 0);
  EXPECT_EQ(points.Size() + curves.Size(), 0);
  const std::string report = Report();
  EXPECT_NE(report.find("   1 cellule(s) EXCLUE(S) :\n"), std::string::npos) << report;
  EXPECT_NE(report.find(" - useless support : " + Name(line) + " - Edge dans Wire\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("      Total          : 0\n"), std::string::npos) << report;
  EXPECT_TRUE(NoOwedMemberMet());
}

// A factory of geometry alone has no topology container: neither mode looks at its stray point,
// both answer false, and nothing is reported.
TEST_F(KyrOrxTopoVqMODELUselessTest, GeometryOnly_NoTopologyContainerNothingToLookAt) {
  KyrGeoFactory factory;
  KyrMacroPoint* macro = factory.CreateMacroPoint();
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdgeCurve* edgeCurve = factory.CreateEdgeCurve(line);
  KyrPointOnEdgeCurve* stray = factory.CreatePointOnEdgeCurve(line, KyrCrvParam(0), edgeCurve);
  ASSERT_TRUE(macro->AddPoint(stray));
  KyrListPtrKyrIOrxObject points;
  KyrListPtrKyrIOrxObject curves;
  for (unsigned char optimal : {0, 1}) {
    EXPECT_EQ(sFake._GetUselessPoecPCurve(&factory, points, curves, optimal), 0) << int(optimal);
    EXPECT_EQ(points.Size() + curves.Size(), 0);
  }
  EXPECT_EQ(Report(), "");
  EXPECT_TRUE(NoOwedMemberMet());
}

// Detail lines of fat cells: only the cells of the type asked, numbered among those written; the
// supports not needed; for edges the edge-curve supports left out and a null support told as a
// multi-level edge curve; an override reason after " -". Then one line per arc count.
TEST_F(KyrOrxTopoVqMODELUselessTest, FatDetailLines_PerCellTypeAndPerArcCount) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrVqVertex* vertex = brep.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrOrxObject* point = vertex->GetPoint();
  KyrEdgeCurve* curve = edge->GetCurve();
  KyrLine* needed = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrLine* useless = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  KyrEdgeCurve* nested = factory.CreateEdgeCurve(needed);

  KyrOrxGeometryOfFatAble fatVertex(vertex, point);
  fatVertex.GetSupports().Append(needed);
  fatVertex.GetSupports().Append(useless);
  fatVertex.GetNeededSupports().Append(needed);
  KyrOrxGeometryOfFatAble fatEdge(edge, curve);
  fatEdge.GetSupports().Append(useless);
  fatEdge.GetSupports().Append(nested);
  fatEdge.GetSupports().Append(nullptr);
  fatEdge.SetOverrideFatStatusReason([](KyrOrxOutput& out) { out << " lying on"; });
  KyrOrxGeometryOfFatAble bareEdge(edge, curve);
  bareEdge.SetOverrideFatStatusReason([](KyrOrxOutput& out) { out << "kept"; });
  KyrListPtrOf<KyrOrxGeometryOfFatAble> fat;
  fat.Append(&fatEdge);
  fat.Append(&fatVertex);
  fat.Append(&bareEdge);

  const std::string cellOfVertex =
      std::string(vertex->IsA()) + " " + std::to_string(vertex->GetPersistentTag());
  const std::string cellOfEdge =
      std::string(edge->IsA()) + " " + std::to_string(edge->GetPersistentTag());
  KyrOrxOutput vertices;
  sFake._DumpFatDetailedDiagnosis(vertices, fat, KyrOrxTopoVqMODEL::kVertexCellType);
  EXPECT_EQ(vertices.GetText(), "         1) " + cellOfVertex + " / " + Name(point) +
                                    " - useless support : " + Name(useless) + "\n");
  KyrOrxOutput edges;
  sFake._DumpFatDetailedDiagnosis(edges, fat, KyrOrxTopoVqMODEL::kEdgeCellType);
  EXPECT_EQ(edges.GetText(),
            "         1) " + cellOfEdge + " / " + Name(curve) + " - useless support : " +
                Name(useless) + " - Multi level EdgeCurve - lying on\n" + "         2) " +
                cellOfEdge + " / " + Name(curve) + " - useless support : kept\n");

  KyrOrxLimOfParm first(useless, 3, 1);
  KyrOrxLimOfParm second(curve, 2, 2);
  KyrListPtrOf<KyrOrxLimOfParm> limits;
  limits.Append(&first);
  limits.Append(&second);
  KyrOrxOutput arcs;
  sFake._DumpFatDetailedDiagnosis(arcs, limits);
  EXPECT_EQ(arcs.GetText(), "         1) " + Name(useless) +
                                " - current # arcs : 3 - optimum # arcs : 1\n         2) " +
                                Name(curve) + " - current # arcs : 2 - optimum # arcs : 2\n");
}


// Simplification of a cube edge's edge curve (its line and the p-lines of its two faces).
class KyrOrxTopoVqMODELSimplifyTest : public KyrOrxTopoVqMODELTest {
 protected:
  void SetUp() override {
    KyrOrxTopoVqMODELTest::SetUp();
    ForgetOwedMembersMet();
    cube = brep.MakeClosedCube();
    edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    curve = edge->GetCurve();
    for (KyrVqFace* face : cube.faces)
      if (KyrPCurve* p = KyrTestBrep::PLineOf(edge, face)) plines.push_back(p);
    ASSERT_EQ(plines.size(), 2u);
  }
  int ObjectCount() {
    int n = 0;
    for (KyrOrxObject* o = factory.GetImplContainer()->First(); o;
         o = factory.GetImplContainer()->Next(o))
      ++n;
    return n;
  }
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrTestBrep::Solid cube;
  KyrVqEdge* edge = nullptr;
  KyrEdgeCurve* curve = nullptr;
  std::vector<KyrPCurve*> plines;
  KyrEdgeCurve* newCurve = nullptr;
  short orientation = 0;
  unsigned char resultFlag = 0;
  KyrPointOnEdgeCurve* newStart = nullptr;
  KyrPointOnEdgeCurve* newEnd = nullptr;
  unsigned char pointsFlag = 0;
  unsigned char turned = 0;
  unsigned char Simplify(KyrOrxGeometryOfFatAble* fat, unsigned char* simulation) {
    return sFake._SimplifyEdgeCurve(nullptr, fat, &newCurve, &orientation, &resultFlag, &newStart,
                                    &newEnd, &pointsFlag, &turned, simulation);
  }
};

// Keeping the two p-lines of the three curves: the simulation says it can be done and leaves the
// factory as it was; the real run keeps a new edge curve of the two p-lines, the first as its
// reference, with new end points on it.
TEST_F(KyrOrxTopoVqMODELSimplifyTest, TwoOfThreeCurvesNeeded_SimulatedThenSimplified) {
  KyrOrxGeometryOfFatAble fat(edge, curve);
  fat.GetNeededSupports().Append(plines[0]);
  fat.GetNeededSupports().Append(plines[1]);
  const int before = ObjectCount();
  unsigned char simulation = 7;
  EXPECT_EQ(Simplify(&fat, &simulation), 1);
  EXPECT_EQ(simulation, 1);
  EXPECT_EQ(ObjectCount(), before) << "a simulation makes nothing";

  ASSERT_EQ(Simplify(&fat, nullptr), 1);
  ASSERT_NE(newCurve, nullptr);
  EXPECT_NE(newCurve, curve);
  EXPECT_EQ(newCurve->GetNumberOfCurves(), 2);
  EXPECT_EQ(newCurve->GetReferenceCurve(), plines[0]);
  EXPECT_EQ(orientation, 1);
  EXPECT_EQ(resultFlag, 1);
  EXPECT_EQ(pointsFlag, 1);
  EXPECT_EQ(turned, 0);
  ASSERT_NE(newStart, nullptr);
  ASSERT_NE(newEnd, nullptr);
  EXPECT_FALSE(newCurve->IsBeingRemoved());
  EXPECT_TRUE(NoOwedMemberMet());
}

// Every curve needed, the line first: nothing to simplify, so the answer is false with null
// outputs and nothing made stays in the factory. Missing outputs or a fat edge that is no edge
// are impossible nulls answered true with null outputs.
TEST_F(KyrOrxTopoVqMODELSimplifyTest, NothingToSimplifyOrMissingInputs_NothingKept) {
  KyrOrxGeometryOfFatAble fat(edge, curve);
  fat.GetNeededSupports().Append(curve->GetReferenceCurve());
  fat.GetNeededSupports().Append(plines[0]);
  fat.GetNeededSupports().Append(plines[1]);
  const int before = ObjectCount();
  EXPECT_EQ(Simplify(&fat, nullptr), 0);
  EXPECT_EQ(newCurve, nullptr);
  EXPECT_EQ(newStart, nullptr);
  EXPECT_EQ(newEnd, nullptr);
  EXPECT_EQ(ObjectCount(), before);

  KyrOrxGeometryOfFatAble notAnEdge(cube.faces[0], curve);
  EXPECT_EQ(Simplify(&notAnEdge, nullptr), 1);
  EXPECT_EQ(newCurve, nullptr);
  EXPECT_EQ(sFake._SimplifyEdgeCurve(nullptr, &fat, nullptr, &orientation, &resultFlag, &newStart,
                                     &newEnd, &pointsFlag, &turned, nullptr),
            1);
  unsigned char simulation = 7;
  EXPECT_EQ(Simplify(nullptr, &simulation), 1);
  EXPECT_EQ(simulation, 0);
  EXPECT_EQ(ObjectCount(), before);
}

// A vertex lying on the start vertex of the edge through the edge's old start point (its engine
// vertex is a limit of one of the edge's bounding edges) moves to the new start point when the
// edge takes its simplified curve.
TEST_F(KyrOrxTopoVqMODELSimplifyTest, VertexLyingOnAnEndThroughTheOldPoint_MovesToTheNewPoint) {
  KyrOrxGeometryOfFatAble fat(edge, curve);
  fat.GetNeededSupports().Append(plines[0]);
  fat.GetNeededSupports().Append(plines[1]);
  KyrPointOnEdgeCurve* oldStart = edge->GetStartPointOnEdgeCurve();
  KyrVqVertex* ends[2] = {nullptr, nullptr};
  edge->GetVerticesImpl(&ends[0], &ends[1]);
  ASSERT_NE(ends[0], nullptr);
  KyrArrayBoundingEdgeHashTable* boundings =
      KyrOrxTopoVqMODEL::CreateArrayBoundingEdgeHashTable(nullptr, &factory);
  ASSERT_NE(boundings, nullptr);
  auto* uses = static_cast<KyrSubdArrayBoundingEdgeP*>(boundings->LocateAssoc(edge->GetInterface()));
  ASSERT_TRUE(uses && uses->GetCount() > 0);
  KyrSubdBoundingVertex* limits[2] = {nullptr, nullptr};
  (*uses)[0]->RetrieveLimitsVsEdgeDomain(limits[0], limits[1]);
  KyrSubdBoundingVertex* onStart = nullptr;
  for (KyrSubdBoundingVertex* limit : limits)
    if (limit && limit->RetrievePOEC() == oldStart) onStart = limit;
  ASSERT_NE(onStart, nullptr);
  ASSERT_EQ(onStart->GetClass(), ends[0]);

  KyrVqVertex* lying = brep.Vertex(KyrMathPoint(5, 5, 5));
  KyrSubdIntersectionVertex* iv = LyingVertex(lying, oldStart, onStart, 0);

  ASSERT_EQ(Simplify(&fat, nullptr), 1);
  ASSERT_TRUE(newCurve && newStart && newEnd);
  KyrListDbgPoseSurHashTable* lyingOn = FakeTopology::CreateListDbgPoseSurHashTable(
      nullptr, &factory, KyrOrxTopoVqMODEL::kVertexCellType, KyrGeometricTypes::kPointOnEdgeCurve);
  ASSERT_NE(lyingOn, nullptr);
  ASSERT_NE(lyingOn->LocateAssoc(oldStart), nullptr);
  KyrOrxnullHooks::Reset();
  FakeTopology::UpdateEdgeSimplifiedSupport(&fat, static_cast<KyrEdge*>(edge->GetInterface()),
                                            newCurve, orientation, newStart, newEnd, boundings,
                                            lyingOn);
  EXPECT_EQ(iv->GetSupportPoint(), static_cast<KyrPoint*>(newStart));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  FakeTopology::DeleteListDbgPoseSurHashTable(lyingOn);
  KyrOrxTopoVqMODEL::DeleteArrayBoundingEdgeHashTable(boundings);

  DropLyingVertex(lying, iv);
}

// The table lists, for each cube edge, its bounding edges once each, whether built from the
// factory or from a list holding the faces' loops twice; a list without loops gives an empty
// table. Deleting null does nothing.
TEST_F(KyrOrxTopoVqMODELSimplifyTest, BoundingEdgeTable_EachEdgeWithItsBoundingEdgesOnce) {
  KyrArrayBoundingEdgeHashTable* all =
      KyrOrxTopoVqMODEL::CreateArrayBoundingEdgeHashTable(nullptr, &factory);
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->Size(), 12);
  auto* ofEdge =
      static_cast<KyrSubdArrayBoundingEdgeP*>(all->LocateAssoc(edge->GetInterface()));
  ASSERT_NE(ofEdge, nullptr);
  EXPECT_EQ(ofEdge->GetCount(), 2) << "one bounding edge in each of the two faces' loops";
  for (int i = 0; i < ofEdge->GetCount(); ++i) EXPECT_EQ((*ofEdge)[i]->GetVqEdge(), edge);

  KyrListPtrKyrIOrxObject loops;
  for (int pass = 0; pass < 2; ++pass)
    for (KyrOrxObject* o = factory.GetImplContainer()->First(); o;
         o = factory.GetImplContainer()->Next(o))
      if (o->CastToKyrVqTopology() && o->CastToKyrVqTopology()->CastToLoop())
        loops.Append(o->GetInterface());
  KyrArrayBoundingEdgeHashTable* listed =
      KyrOrxTopoVqMODEL::CreateArrayBoundingEdgeHashTable(&loops, nullptr);
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(listed->Size(), 12);
  auto* again =
      static_cast<KyrSubdArrayBoundingEdgeP*>(listed->LocateAssoc(edge->GetInterface()));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetCount(), 2) << "a loop given twice adds nothing";

  KyrListPtrKyrIOrxObject faces;
  faces.Append(cube.faces[0]->GetInterface());
  KyrArrayBoundingEdgeHashTable* none =
      KyrOrxTopoVqMODEL::CreateArrayBoundingEdgeHashTable(&faces, nullptr);
  EXPECT_EQ(none->Size(), 0);
  EXPECT_EQ(KyrOrxTopoVqMODEL::CreateArrayBoundingEdgeHashTable(nullptr, nullptr), nullptr);
  KyrOrxTopoVqMODEL::DeleteArrayBoundingEdgeHashTable(all);
  KyrOrxTopoVqMODEL::DeleteArrayBoundingEdgeHashTable(listed);
  KyrOrxTopoVqMODEL::DeleteArrayBoundingEdgeHashTable(none);
  KyrOrxTopoVqMODEL::DeleteArrayBoundingEdgeHashTable(nullptr);
}


// The simplified edge curve taken by the edge: the model edge holds the new curve and end points,
// the macro points of its vertices gather the new points too, and the engine's bounding edges of
// the edge (one in each face's loop) have their limit vertices on the new points, none left on
// the old ones; the weak links of the new points are no fewer than before, so no link is lost.
TEST_F(KyrOrxTopoVqMODELSimplifyTest, SimplifiedCurve_TheEdgeAndItsEngineUsesFollow) {
  KyrOrxGeometryOfFatAble fat(edge, curve);
  fat.GetNeededSupports().Append(plines[0]);
  fat.GetNeededSupports().Append(plines[1]);
  KyrPointOnEdgeCurve* oldStart = edge->GetStartPointOnEdgeCurve();
  KyrPointOnEdgeCurve* oldEnd = edge->GetEndPointOnEdgeCurve();
  ASSERT_EQ(Simplify(&fat, nullptr), 1);
  ASSERT_TRUE(newCurve && newStart && newEnd);
  KyrArrayBoundingEdgeHashTable* boundings =
      KyrOrxTopoVqMODEL::CreateArrayBoundingEdgeHashTable(nullptr, &factory);
  KyrListDbgPoseSurHashTable* lyingOn = FakeTopology::CreateListDbgPoseSurHashTable(
      nullptr, &factory, KyrOrxTopoVqMODEL::kVertexCellType, 0x4000002);
  ASSERT_TRUE(boundings && lyingOn);
  KyrOrxnullHooks::Reset();

  FakeTopology::UpdateEdgeSimplifiedSupport(&fat, static_cast<KyrEdge*>(edge->GetInterface()),
                                            newCurve, orientation, newStart, newEnd, boundings,
                                            lyingOn);
  EXPECT_EQ(edge->GetCurve(), newCurve);
  EXPECT_EQ(edge->GetStartPointOnEdgeCurve(), newStart);
  EXPECT_EQ(edge->GetEndPointOnEdgeCurve(), newEnd);
  KyrVqVertex* ends[2] = {nullptr, nullptr};
  edge->GetVerticesImpl(&ends[0], &ends[1]);
  KyrPointOnEdgeCurve* const points[2] = {newStart, newEnd};
  for (int side = 0; side < 2; ++side) {
    auto* macro = ends[side] ? dynamic_cast<KyrMacroPoint*>(ends[side]->GetPoint()) : nullptr;
    ASSERT_NE(macro, nullptr);
    EXPECT_NE(macro->Locate(points[side]), 0) << side;
  }
  auto* uses = static_cast<KyrSubdArrayBoundingEdgeP*>(boundings->LocateAssoc(edge->GetInterface()));
  ASSERT_NE(uses, nullptr);
  ASSERT_EQ(uses->GetCount(), 2);
  for (int i = 0; i < uses->GetCount(); ++i) {
    SCOPED_TRACE(i);
    KyrSubdBoundingVertex* limits[2] = {nullptr, nullptr};
    (*uses)[i]->RetrieveLimitsVsEdgeDomain(limits[0], limits[1]);
    for (KyrSubdBoundingVertex* limit : limits) {
      ASSERT_NE(limit, nullptr);
      KyrPoint* point = limit->GetSupportPoint();
      EXPECT_TRUE(point == newStart || point == newEnd);
      EXPECT_FALSE(point == oldStart || point == oldEnd);
    }
  }
  EXPECT_EQ(fat.lostLinks, 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  FakeTopology::DeleteListDbgPoseSurHashTable(lyingOn);
  KyrOrxTopoVqMODEL::DeleteArrayBoundingEdgeHashTable(boundings);
}

// The simplification records the weak links of the old end points, so that the update flags the
// links the new points did not take over: none lost, one lost at the start, one lost at the end
// (a link of another user that stays on the old point). The engine's own links move along.
TEST_F(KyrOrxTopoVqMODELSimplifyTest, WeakLinksLeftOnAnOldEndPoint_FlagLostLinks) {
  struct Row {
    const char* name;
    int leftOnStart;
    int leftOnEnd;
    unsigned char lost;
  } rows[] = {{"NoneLeft", 0, 0, 0}, {"OneLeftOnStart", 1, 0, 1}, {"TwoLeftOnEnd", 0, 2, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory rowFactory;
    KyrTestBrep rowBrep(rowFactory);
    rowBrep.MakeClosedCube();
    KyrVqEdge* rowEdge = rowBrep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrEdgeCurve* rowCurve = rowEdge->GetCurve();
    KyrOrxGeometryOfFatAble fat(rowEdge, rowCurve);
    for (int i = 1; i <= rowCurve->GetNumberOfCurves(); ++i)
      if (rowCurve->GetCurve(i) != rowCurve->GetReferenceCurve())
        fat.GetNeededSupports().Append(rowCurve->GetCurve(i));
    ASSERT_EQ(fat.GetNeededSupports().Size(), 2);
    KyrPointOnEdgeCurve* oldStart = rowEdge->GetStartPointOnEdgeCurve();
    KyrPointOnEdgeCurve* oldEnd = rowEdge->GetEndPointOnEdgeCurve();
    int users[2] = {0, 0};
    for (int i = 0; i < row.leftOnStart; ++i) KyrOrxWeakTopologicalLinks::Add(oldStart, &users[i]);
    for (int i = 0; i < row.leftOnEnd; ++i) KyrOrxWeakTopologicalLinks::Add(oldEnd, &users[i]);
    const int startLinks = KyrOrxWeakTopologicalLinks::Count(oldStart);
    const int endLinks = KyrOrxWeakTopologicalLinks::Count(oldEnd);
    EXPECT_GE(startLinks, row.leftOnStart + 1) << "the engine's links and the row's";
    ASSERT_EQ(Simplify(&fat, nullptr), 1);
    ASSERT_TRUE(newCurve && newStart && newEnd);
    EXPECT_EQ(fat.startWeakLinks, static_cast<uint32_t>(startLinks));
    EXPECT_EQ(fat.endWeakLinks, static_cast<uint32_t>(endLinks));
    KyrArrayBoundingEdgeHashTable* boundings =
        KyrOrxTopoVqMODEL::CreateArrayBoundingEdgeHashTable(nullptr, &rowFactory);
    KyrListDbgPoseSurHashTable* lyingOn = FakeTopology::CreateListDbgPoseSurHashTable(
        nullptr, &rowFactory, KyrOrxTopoVqMODEL::kVertexCellType, 0x4000002);
    ASSERT_TRUE(boundings && lyingOn);
    FakeTopology::UpdateEdgeSimplifiedSupport(&fat, static_cast<KyrEdge*>(rowEdge->GetInterface()),
                                              newCurve, orientation, newStart, newEnd, boundings,
                                              lyingOn);
    EXPECT_EQ(KyrOrxWeakTopologicalLinks::Count(newStart), startLinks - row.leftOnStart);
    EXPECT_EQ(KyrOrxWeakTopologicalLinks::Count(newEnd), endLinks - row.leftOnEnd);
    EXPECT_EQ(fat.lostLinks, row.lost);
    FakeTopology::DeleteListDbgPoseSurHashTable(lyingOn);
    KyrOrxTopoVqMODEL::DeleteArrayBoundingEdgeHashTable(boundings);
    for (int i = 0; i < row.leftOnStart; ++i) KyrOrxWeakTopologicalLinks::Remove(oldStart, &users[i]);
    for (int i = 0; i < row.leftOnEnd; ++i) KyrOrxWeakTopologicalLinks::Remove(oldEnd, &users[i]);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The fake implementation, registered and looked up again, answers a closure-vertex insertion
// with success and `result` until the end of the scope.
struct FakeClosureAnswer {
  explicit FakeClosureAnswer(KyrBody* result) {
    RegisterMaker(&MakeFake);
    KyrOrxTopo::_alreadyInitialised = 0;
    sFake.closureAnswer = 0;
    sFake.closureResult = result;
  }
  ~FakeClosureAnswer() {
    sFake.closureAnswer = 7;
    sFake.closureResult = nullptr;
  }
};

// The live closure-vertex insertion carries the manifolds of two live inputs to the result
// through the insertion's journal, whose items the manager's journal then replaces; inputs that
// are not both live, or data without journal, leave the plain answer and journal.
TEST_F(KyrOrxTopoVqMODELTest, InsertLiveClosureVertex_CarriesTheManifoldsOfLiveInputs) {
  KyrGeoFactory factory;
  KyrTestBrep first(factory), second(factory), plain(factory), made(factory);
  KyrTestBrep::Solid cube = first.MakeClosedCube();
  second.MakeClosedCube();
  plain.MakeClosedCube();
  made.MakeClosedCube();
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(first.BodyItf(), nullptr);
  KyrListPtrKyrCell cells;
  cells.Append(dynamic_cast<KyrCell*>(cube.faces[0]->GetInterface()));
  ASSERT_NE(live->CreateCellManifold(cells), nullptr);
  ASSERT_NE(KyrLiveBodyOrx::CreateLiveBody(second.BodyItf(), nullptr), nullptr);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal(configuration);
  journal.ReportKeeping(first.BodyItf());
  const KyrTopData data(configuration, &journal);
  const FakeClosureAnswer answers(made.BodyItf());
  ForgetOwedMembersMet();
  KyrBody* result = nullptr;
  EXPECT_EQ(KyrTopInsertLiveClosureVertex(&factory, first.BodyItf(), plain.BodyItf(), result, data),
            0);
  EXPECT_EQ(result, made.BodyItf());
  EXPECT_EQ(journal.GetNumberOfChildren(), 1) << "the second input is not live";
  EXPECT_EQ(KyrTopInsertLiveClosureVertex(&factory, first.BodyItf(), second.BodyItf(), result,
                                          KyrTopData(configuration, nullptr)),
            0);
  EXPECT_EQ(KyrLiveBody::GetLiveBody(made.BodyItf()), nullptr) << "no journal, nothing carried";
  EXPECT_TRUE(NoOwedMemberMet());
  // Both inputs live and a journal: the manager's agents carry the manifolds to the result.
  int carried = -1;
  EXPECT_EQ(OwedMemberMetBy([&] {
              carried = KyrTopInsertLiveClosureVertex(&factory, first.BodyItf(), second.BodyItf(),
                                                      result, data);
            }),
            "");
  EXPECT_EQ(carried, 0);
  EXPECT_NE(KyrLiveBody::GetLiveBody(made.BodyItf()), nullptr) << "the result is made live";
  EXPECT_EQ(journal.GetNumberOfChildren(), 1) << "the insertion's journal is kept";
  configuration->Release();
}

// A result body that is already live makes the manager refuse the run (nothing done), which its
// public call answers as success: no image manifold was made, so the journal keeps the plain
// insertion's items and the result its own live body.
TEST_F(KyrOrxTopoVqMODELTest, InsertLiveClosureVertex_ResultAlreadyLive_KeepsThePlainJournal) {
  KyrGeoFactory factory;
  KyrTestBrep first(factory), second(factory), made(factory);
  first.MakeClosedCube();
  second.MakeClosedCube();
  made.MakeClosedCube();
  ASSERT_NE(KyrLiveBodyOrx::CreateLiveBody(first.BodyItf(), nullptr), nullptr);
  ASSERT_NE(KyrLiveBodyOrx::CreateLiveBody(second.BodyItf(), nullptr), nullptr);
  KyrLiveBody* madeLive = KyrLiveBodyOrx::CreateLiveBody(made.BodyItf(), nullptr);
  ASSERT_NE(madeLive, nullptr);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal(configuration);
  journal.ReportKeeping(first.BodyItf());
  const KyrTopData data(configuration, &journal);
  const FakeClosureAnswer answers(made.BodyItf());
  KyrBody* result = nullptr;
  int answer = -1;
  EXPECT_EQ(OwedMemberMetBy([&] {
              answer = KyrTopInsertLiveClosureVertex(&factory, first.BodyItf(), second.BodyItf(),
                                                     result, data);
            }),
            "");
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(result, made.BodyItf());
  EXPECT_EQ(KyrLiveBody::GetLiveBody(made.BodyItf()), madeLive);
  ASSERT_EQ(journal.GetNumberOfChildren(), 1) << "the plain insertion's journal is kept";
  KyrOrxJournalItem* item = journal.Next() ? journal.Next()->CastToReportItem() : nullptr;
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetType(), KyrOrxJournal::Keep);
  configuration->Release();
}

// Closure-vertex insertion: an exact body goes to the registered implementation (-1 without
// one), another body to the polyhedral bridge, which answers 1 until it can be loaded and is then
// called with the data first. The live variant takes the registered implementation only and
// gives back its failure at once. The bridge, once found, stays for the process, so the absent
// case is checked first.
int sBridgeCalls = 0;
int FakeBridge(const KyrTopData&, KyrGeoFactory*, KyrBody*, KyrBody*, KyrBody*& result) {
  ++sBridgeCalls;
  result = Answer<KyrBody>();
  return 5;
}

TEST_F(KyrOrxTopoVqMODELTest, InsertClosureVertex_ExactThroughTheModelOtherThroughTheBridge) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeWire();
  KyrBody* exact = brep.BodyItf();
  const KyrTopData data;
  KyrBody* result = nullptr;
  EXPECT_EQ(KyrTopInsertClosureVertex(&factory, exact, nullptr, result, data), -1);
  EXPECT_EQ(KyrTopInsertLiveClosureVertex(&factory, exact, nullptr, result, data), -1);
  EXPECT_EQ(result, nullptr);

  RegisterMaker(&MakeFake);
  KyrOrxTopo::_alreadyInitialised = 0;
  EXPECT_EQ(KyrTopInsertClosureVertex(&factory, exact, nullptr, result, data), 7);
  EXPECT_EQ(sFake.lastCall, "InsertClosureVertex");
  EXPECT_EQ(result, Answer<KyrBody>());
  result = nullptr;
  EXPECT_EQ(KyrTopInsertLiveClosureVertex(&factory, exact, nullptr, result, data), 7);
  EXPECT_EQ(result, Answer<KyrBody>());

  result = nullptr;
  if (!KyrOrxFunctionRegistry::Find("KyrGMPolyOperators", "KyrPolyWireInsertClosureVertex_Bridge")) {
    sBridgeCalls = 0;
    EXPECT_EQ(KyrTopInsertClosureVertex(&factory, nullptr, nullptr, result, data), 1);
    EXPECT_EQ(result, nullptr);
    KyrOrxFunctionRegistry::Register("KyrGMPolyOperators", "KyrPolyWireInsertClosureVertex_Bridge",
                                     reinterpret_cast<void*>(&FakeBridge));
    EXPECT_EQ(KyrTopInsertClosureVertex(&factory, nullptr, nullptr, result, data), 5);
    EXPECT_EQ(sBridgeCalls, 1);
    EXPECT_EQ(result, Answer<KyrBody>());
    KyrOrxFunctionRegistry::Register("KyrGMPolyOperators", "KyrPolyWireInsertClosureVertex_Bridge",
                                     nullptr);
  }
}


// Compaction: one loop of this model compacts and answers true, a face or null answers false; a
// factory compacts every loop of its cube (none is the context of a lying-on link) and answers
// false.
TEST_F(KyrOrxTopoVqMODELTest, CompactSubd_OneEdgeDomainOrEveryOneOfTheFactory) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  std::vector<KyrVqEdgeDomain*> loops;
  for (KyrOrxObject* o = factory.GetImplContainer()->First(); o;
       o = factory.GetImplContainer()->Next(o))
    if (o->CastToKyrVqTopology() && o->CastToKyrVqTopology()->CastToLoop()) {
      loops.push_back(o->CastToKyrVqTopology()->CastToEdgeDomain());
      loops.back()->ExpandDefinition();
      ASSERT_EQ(loops.back()->GetCompactBlock(), nullptr);
    }
  ASSERT_EQ(loops.size(), 6u);
  EXPECT_EQ(sFake._CompactSubd(static_cast<KyrOrxObject*>(loops[0])), 1);
  EXPECT_NE(loops[0]->GetCompactBlock(), nullptr);
  EXPECT_EQ(sFake._CompactSubd(static_cast<KyrOrxObject*>(cube.faces[0])), 0);
  EXPECT_EQ(sFake._CompactSubd(static_cast<KyrOrxObject*>(nullptr)), 0);

  EXPECT_EQ(sFake._CompactSubd(&factory), 0);
  for (KyrVqEdgeDomain* loop : loops) EXPECT_NE(loop->GetCompactBlock(), nullptr);
  KyrGeoFactory empty;
  EXPECT_EQ(sFake._CompactSubd(&empty), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A vertex lying in the bottom face of a cube through an intersection vertex has one link: from
// the vertex to the face, through the vertex's point, in the leader of the face's engine face.
// The vertex lies on that face and not on the top one; an edge without lying-on occurrence has
// no link, and a face is asked for nothing. Compaction still compacts every loop: the context
// of the link is not an edge domain.
TEST_F(KyrOrxTopoVqMODELTest, LyingOnLinks_OfAVertexInAFace) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqFace* bottom = cube.faces[0];
  KyrVqFace* top = cube.faces[1];
  KyrVqVertex* vertex = brep.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_NE(bottom->GetSubdFace(), nullptr);
  KyrSubdIntersectionVertex* iv =
      LyingVertex(vertex, vertex->GetPoint(), bottom->GetSubdFace(), 2);

  auto* vertexItf = static_cast<KyrCell*>(vertex->GetInterface());
  KyrListPtrKyrOrxDbgPoseSur links;
  sFake._GetLyingOnLinks(vertexItf, links);
  ASSERT_EQ(links.Size(), 1);
  const KyrOrxDbgPoseSur* record = links[1];
  EXPECT_EQ(record->From(), vertexItf);
  EXPECT_EQ(record->To(), static_cast<KyrCell*>(bottom->GetInterface()));
  EXPECT_EQ(record->With(), vertex->GetPoint());
  ASSERT_NE(record->Context(), nullptr);
  EXPECT_EQ(record->NumberOfDuplicate(), 0);
  KyrOrxDbgPoseSur copy(*record);
  EXPECT_EQ(CompareKyrOrxDbgPoseSur(&copy, record), 0);
  EXPECT_EQ(HashKeyKyrOrxDbgPoseSur(&copy), HashKeyKyrOrxDbgPoseSur(record));
  KyrOrxOutput out;
  record->Dump(out);
  EXPECT_EQ(out.GetText().rfind(std::string(vertex->IsA()) + " " +
                                    std::to_string(vertex->GetTag()) + " --[ ",
                                0),
            0u)
      << out.GetText();
  for (KyrOrxDbgPoseSur* r : links) delete r;
  links.RemoveAll();

  // The dump: a header with the cell counter, one line per link, and the definition check,
  // which refuses a vertex on a face whose link is not a point on a surface. A face has no link.
  unsigned int errors = 0;
  unsigned int cells = 4;
  KyrOrxOutput dump;
  EXPECT_EQ(sFake._DumpLyingOnLinks(vertexItf, dump, &links, &errors, &cells), 1u);
  EXPECT_EQ(links.Size(), 0);
  EXPECT_EQ(errors, 1u);
  EXPECT_EQ(cells, 5u);
  const std::string header = "\n   5) " + std::string(vertex->IsA()) + " " +
                             std::to_string(vertex->GetTag()) + " has 1 lying on link(s) :\n";
  EXPECT_EQ(dump.GetText().rfind(header, 0), 0u) << dump.GetText();
  EXPECT_NE(dump.GetText().find("         1) On " + std::string(bottom->IsA()) + " " +
                                std::to_string(bottom->GetTag()) + " ("),
            std::string::npos)
      << dump.GetText();
  EXPECT_NE(dump.GetText().find(" the link geometric support is of BAD type.\n"),
            std::string::npos);
  KyrOrxOutput none;
  EXPECT_EQ(sFake._DumpLyingOnLinks(static_cast<KyrCell*>(bottom->GetInterface()), none, nullptr,
                                    nullptr, nullptr),
            0u);
  EXPECT_EQ(none.GetText(), "");

  EXPECT_EQ(sFake._IsLyingOn(vertex->GetInterface(), bottom->GetInterface()), 1);
  EXPECT_EQ(sFake._IsLyingOn(vertex->GetInterface(), top->GetInterface()), 0);
  sFake._GetLyingOnLinks(static_cast<KyrCell*>(edge->GetInterface()), links);
  EXPECT_EQ(links.Size(), 0);
  sFake._GetLyingOnLinks(static_cast<KyrCell*>(bottom->GetInterface()), links);
  EXPECT_EQ(links.Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // A face is not a cell that lies on anything: an impossible null, and false.
  EXPECT_EQ(sFake._IsLyingOn(bottom->GetInterface(), top->GetInterface()), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  EXPECT_EQ(sFake._CompactSubd(&factory), 0);
  for (KyrOrxObject* o = factory.GetImplContainer()->First(); o;
       o = factory.GetImplContainer()->Next(o))
    if (o->CastToKyrVqTopology() && o->CastToKyrVqTopology()->CastToLoop()) {
      EXPECT_NE(o->CastToKyrVqTopology()->CastToEdgeDomain()->GetCompactBlock(), nullptr);
    }
  EXPECT_TRUE(NoOwedMemberMet());

  // The table by support geometry lists the link under the vertex's point, with the engine
  // vertex as private data; a geometry type the point is not of lists nothing.
  KyrListDbgPoseSurHashTable* table = FakeTopology::CreateListDbgPoseSurHashTable(
      nullptr, &factory, KyrOrxTopoVqMODEL::kVertexCellType, 0x4000002);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->Size(), 1);
  EXPECT_EQ(table->GetKey(0), static_cast<void*>(vertex->GetPoint()));
  auto* listed = static_cast<KyrListPtrKyrOrxDbgPoseSur*>(table->GetAssoc(0));
  ASSERT_NE(listed, nullptr);
  ASSERT_EQ(listed->Size(), 1);
  EXPECT_EQ((*listed)[1]->To(), static_cast<KyrCell*>(bottom->GetInterface()));
  FakeTopology::DeleteListDbgPoseSurHashTable(table);
  KyrListDbgPoseSurHashTable* empty = FakeTopology::CreateListDbgPoseSurHashTable(
      nullptr, &factory, KyrOrxTopoVqMODEL::kVertexCellType, 0x4310004);
  EXPECT_EQ(empty->Size(), 0);
  EXPECT_EQ(KyrOrxPoolStats::Family("KyrListDbgPoseSurHashTable"), kyrorxPoolTEMP);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount("KyrListDbgPoseSurHashTable"), 3);
  FakeTopology::DeleteListDbgPoseSurHashTable(empty);
  // A table the pool cannot give is a null report and no table.
  KyrOrxnullHooks::Reset();
  KyrOrxPoolStats::FailNextAllocations(1);
  EXPECT_EQ(FakeTopology::CreateListDbgPoseSurHashTable(nullptr, &factory,
                                                        KyrOrxTopoVqMODEL::kVertexCellType,
                                                        0x4000002),
            nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  // The support update asks for every argument.
  KyrOrxnullHooks::Reset();
  FakeTopology::UpdateEdgeSimplifiedSupport(nullptr, static_cast<KyrEdge*>(edge->GetInterface()),
                                            nullptr, 1, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_TRUE(NoOwedMemberMet());

  DropLyingVertex(vertex, iv);
}

// An edge lying on the cube's edge (0,0,0)-(1,0,0) through the p-line of that edge on the bottom
// face, a hundredth away from it (through an intersection edge in the bottom face and the
// confused edge made with it on the support's use). The link on the support edge warns of the
// gap at the start points, then at the end points (the factory resolution is a thousandth); the
// link on the face has no such check.
TEST_F(KyrOrxTopoVqMODELTest, LyingOnLinks_OfAnEdgeOnAnEdge_ResolutionWarningsStartFirst) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqFace* bottom = cube.faces[0];
  KyrVqEdge* support = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrPCurve* pline = KyrTestBrep::PLineOf(support, bottom);
  ASSERT_NE(pline, nullptr);
  KyrSubdEdge* on = nullptr;
  KyrSubdArrayMemEdgeP& uses = support->GetOccurences();
  for (int i = 0; i < uses.GetCount(); ++i)
    if (uses[i]->ReturnLoop() && uses[i]->RetrievePCurve() == pline) on = uses[i];
  ASSERT_NE(on, nullptr);
  KyrVqEdge* lying = KyrTestLooseEdge(brep, factory, KyrMathPoint(0, 0.01, 0),
                                      KyrMathPoint(1, 0.01, 0));
  KyrEdgeCurve* own = lying->GetCurve();
  const KyrMathPoint atZero = pline->EvalPoint(KyrCrvParam(0));
  const bool same = atZero.DistanceTo(KyrMathPoint(0, 0, 0)) < 0.5;
  ASSERT_TRUE(own->AddCurveWithinTolerance(pline, same ? KyrMapX() : KyrMapX(-1.0, 1.0), 0.02));
  KyrSubdIntersectionEdge* ie = lying->CreateIntersectionEdge(
      bottom->GetSubdFace(), pline, static_cast<KyrSubdBoolean>(0), 5, 4, 4, 4, 4);
  ASSERT_NE(ie, nullptr);
  KyrSubdConfusedEdge* confused = lying->CreateConfusedEdge(on, ie);
  ASSERT_NE(confused, nullptr);

  auto* lyingItf = static_cast<KyrCell*>(lying->GetInterface());
  KyrListPtrKyrOrxDbgPoseSur links;
  sFake._GetLyingOnLinks(lyingItf, links);
  ASSERT_EQ(links.Size(), 2);
  int onSupport = 0;
  for (KyrOrxDbgPoseSur* r : links)
    if (r->To() == static_cast<KyrCell*>(support->GetInterface())) ++onSupport;
  EXPECT_EQ(onSupport, 1);
  for (KyrOrxDbgPoseSur* r : links) delete r;
  links.RemoveAll();
  KyrOrxOutput dump;
  unsigned int errors = 0;
  EXPECT_EQ(sFake._DumpLyingOnLinks(lyingItf, dump, &links, &errors, nullptr), 2u);
  EXPECT_EQ(errors, 0u);
  const std::string text = dump.GetText();
  const std::string warning = "            * * * Resolution WARNING * * * : POEC ";
  const size_t first = text.find(warning);
  ASSERT_NE(first, std::string::npos) << text;
  const size_t second = text.find(warning, first + 1);
  ASSERT_NE(second, std::string::npos) << text;
  EXPECT_EQ(text.find(warning, second + 1), std::string::npos) << text;
  const std::string startLine =
      warning + std::to_string(lying->GetStartPointOnEdgeCurve()->GetTag()) + " (Edge " +
      std::to_string(lying->GetTag()) + ") and POEC ";
  EXPECT_EQ(text.compare(first, startLine.size(), startLine), 0) << text;
  EXPECT_NE(text.find(" have a gap of 0.01 > 0.001 (the factory resolution).\n", first),
            std::string::npos)
      << text;
  EXPECT_TRUE(NoOwedMemberMet());
}

// A vertex lying on the edge (0,0,0)-(1,0,0) of a cube through a point on an edge curve, with the
// edge's engine edge curve in the loop of the bottom face as container, so that the loop is the
// context of the link. The dump lists one link and checks its definition: the point on the
// edge's own edge curve matches, a point on another edge's edge curve does not. Compaction of
// the factory leaves that loop alone (listed once in the trace) and compacts the other loops;
// asked on the loop alone, it compacts it.
TEST_F(KyrOrxTopoVqMODELTest, LyingOnLinks_OfAVertexOnAnEdge_KeepTheLoopOfTheirContext) {
  struct Row {
    const char* name;
    bool ownCurve;
    unsigned int errors;
  } rows[] = {{"the edge's own curve", true, 0u}, {"another edge's curve", false, 1u}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    const KyrTestBrep::Solid cube = brep.MakeClosedCube();
    KyrVqFace* bottom = cube.faces[0];
    KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrVqEdge* other = brep.Edge(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
    KyrVqVertex* vertex = brep.Vertex(KyrMathPoint(0.5, 0, 0));
    KyrEdgeCurve* curve = (row.ownCurve ? edge : other)->GetCurve();
    ASSERT_NE(curve, nullptr);
    KyrPointOnEdgeCurve* point =
        factory.CreatePointOnEdgeCurve(curve->GetReferenceCurve(), KyrCrvParam(0.5), curve);
    KyrSubdBoundingEdge* support =
        edge->GetSubdEdge(static_cast<KyrFace*>(bottom->GetInterface()), 2);
    ASSERT_NE(support, nullptr);
    KyrSubdIntersectionVertex* iv = LyingVertex(vertex, point, support, 1);

    auto* vertexItf = static_cast<KyrCell*>(vertex->GetInterface());
    KyrListPtrKyrOrxDbgPoseSur links;
    sFake._GetLyingOnLinks(vertexItf, links);
    ASSERT_EQ(links.Size(), 1);
    EXPECT_EQ(links[1]->To(), static_cast<KyrCell*>(edge->GetInterface()));
    EXPECT_EQ(links[1]->With(), static_cast<KyrGeometry*>(point));
    KyrOrxObject* context = links[1]->Context() ? links[1]->Context()->GetImpl(0) : nullptr;
    ASSERT_NE(context, nullptr);
    ASSERT_NE(context->CastToKyrVqTopology(), nullptr);
    KyrVqEdgeDomain* loop = context->CastToKyrVqTopology()->CastToEdgeDomain();
    ASSERT_NE(loop, nullptr);
    ASSERT_NE(loop->CastToLoop(), nullptr);
    for (KyrOrxDbgPoseSur* r : links) delete r;
    links.RemoveAll();

    unsigned int errors = 0;
    KyrOrxOutput dump;
    EXPECT_EQ(sFake._DumpLyingOnLinks(vertexItf, dump, &links, &errors, nullptr), 1u);
    EXPECT_EQ(errors, row.errors);
    EXPECT_NE(dump.GetText().find("         1) On " + std::string(edge->IsA()) + " " +
                                  std::to_string(edge->GetTag()) + " (" +
                                  std::string(edge->GetCurve()->IsA()) + " " +
                                  std::to_string(edge->GetCurve()->GetTag()) + ") through "),
              std::string::npos)
        << dump.GetText();
    EXPECT_EQ(dump.GetText().find(" the geometric support tags DO NOT match.\n") !=
                  std::string::npos,
              row.errors == 1u)
        << dump.GetText();
    EXPECT_EQ(dump.GetText().find("BAD type"), std::string::npos) << dump.GetText();

    if (row.ownCurve) {
      std::vector<KyrVqEdgeDomain*> loops;
      for (KyrOrxObject* o = factory.GetImplContainer()->First(); o;
           o = factory.GetImplContainer()->Next(o))
        if (o->CastToKyrVqTopology() && o->CastToKyrVqTopology()->CastToLoop()) {
          loops.push_back(o->CastToKyrVqTopology()->CastToEdgeDomain());
          loops.back()->ExpandDefinition();
        }
      ASSERT_EQ(loops.size(), 6u);
      KyrOrxOutput::RedirectStandardToStrings(true);
      EXPECT_EQ(sFake._CompactSubd(&factory), 0);
      const std::string trace = KyrOrxOutput::GetOut().GetText();
      KyrOrxOutput::RedirectStandardToStrings(false);
      const std::string line = "   1) " + std::string(loop->IsA()) + " " +
                               std::to_string(loop->GetTag()) +
                               " will NOT be compacted because it is the context of a LyingOn "
                               "link.\n";
      EXPECT_EQ(trace, line);
      for (KyrVqEdgeDomain* each : loops) {
        if (each == loop) {
          EXPECT_EQ(each->GetCompactBlock(), nullptr);
        } else {
          EXPECT_NE(each->GetCompactBlock(), nullptr);
        }
      }
      EXPECT_EQ(sFake._CompactSubd(static_cast<KyrOrxObject*>(loop)), 1);
      EXPECT_NE(loop->GetCompactBlock(), nullptr);
      loop->ExpandDefinition();
    }
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_TRUE(NoOwedMemberMet());

    DropLyingVertex(vertex, iv);
  }
}

// The check after reading runs the strict collection of each registered edge and vertex and
// meets no owed member on cells without lying-on data; anything else in the table is an
// impossible null, and no table is nothing to do.
TEST_F(KyrOrxTopoVqMODELTest, CheckLyingOnAfterUnStream_CollectsEachCellStrictly) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrOrxObjectHashTable cells;
  cells.Insert(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  cells.Insert(brep.Vertex(KyrMathPoint(0, 0, 0)));
  KyrOrxStream stream;
  stream.BeginWrite(kKyrOrxStreamLevelModelBlocks, 0);
  sFake._CheckLyingOnAfterUnStream(factory.GetImplContainer(), &cells, stream);
  sFake._CheckLyingOnAfterUnStream(factory.GetImplContainer(), nullptr, stream);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  cells.Insert(cube.faces[0]);
  sFake._CheckLyingOnAfterUnStream(factory.GetImplContainer(), &cells, stream);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  stream.EndWrite();
  KyrOrxnullHooks::Reset();
}

// The check after reading a stream older than 1007, whose confused edges had no corner bytes, so
// that their limits hung at the corner of their side: a cube edge's confused edge on its use in
// the loop that runs against it, its end limit moved to the corner of its side, which that
// orientation does not allow, is a bad link of the edge; the check hangs it at an allowed corner
// again, so that the edge collects its confused edge once more. From 1007 the check moves
// nothing.
TEST_F(KyrOrxTopoVqMODELTest, CheckLyingOnAfterUnStream_RepairsCornersBelow1007) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrSubdEdge* on = nullptr;
  for (int i = 0; i < edge->GetOccurences().GetCount() && !on; ++i)
    if (edge->GetOccurences()[i]->ReturnLoop() &&
        edge->GetOccurences()[i]->GetOriVsEdgeDomain() == KyrSubdBooleanFalse)
      on = edge->GetOccurences()[i];
  ASSERT_NE(on, nullptr);
  KyrSubdIntersectionEdge* ie = edge->CreateIntersectionEdge(
      nullptr, on->RetrievePCurve(), static_cast<KyrSubdBoolean>(0), 5, 4,
      4, 4, 4);
  ASSERT_NE(ie, nullptr);
  KyrSubdConfusedEdge* confused = edge->CreateConfusedEdge(on, ie);
  ASSERT_NE(confused, nullptr);
  KyrSubdConfusionLimitVertex* limit = confused->GetEnd()->CastToCLV();
  ASSERT_NE(limit, nullptr);
  KyrSubdIntersectionVertex* owner = limit->GetLimit();
  ASSERT_NE(owner, nullptr);
  const int allowed = owner->FindConfusionLimitCorner(limit);
  auto collectsConfused = [&] {
    KyrSubdArrayMemEdgeP collected;
    edge->GetLyingOnIEandCE(collected, 0);
    return collected.Find(confused) >= 0;
  };
  ASSERT_TRUE(collectsConfused());
  KyrOrxObjectHashTable cells;
  cells.Insert(edge);
  // The corner of the limit's side, where a reader without corner bytes hangs it.
  const int wrong = limit->GetSide();
  ASSERT_NE(wrong, allowed);
  for (int level : {kKyrOrxStreamLevelConfusionCorners, kKyrOrxStreamLevelConfusionCorners - 1}) {
    SCOPED_TRACE(level);
    owner->UnlinkConfusionLimit(allowed);
    owner->SetConfusionLimit(wrong, limit);
    ASSERT_FALSE(collectsConfused());
    KyrOrxStream stream;
    stream.BeginWrite(level, 0);
    sFake._CheckLyingOnAfterUnStream(factory.GetImplContainer(), &cells, stream);
    stream.EndWrite();
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_EQ(collectsConfused(), level < kKyrOrxStreamLevelConfusionCorners);
    EXPECT_EQ(limit->GetLimit(), owner);
    if (level >= kKyrOrxStreamLevelConfusionCorners) {
      owner->UnlinkConfusionLimit(wrong);
      owner->SetConfusionLimit(allowed, limit);
    }
  }
  KyrOrxnullHooks::Reset();
}

// Below 1013 the lying-on data stay in the cell records: the model-level block writes nothing
// for the registered cells, and its reader reads nothing, whatever count it is given.
TEST_F(KyrOrxTopoVqMODELTest, LyingOnData_Below1013_NeitherWrittenNorRead) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrOrxObjectHashTable cells;
  cells.Insert(brep.Vertex(KyrMathPoint(0, 0, 0)));
  cells.Insert(brep.Vertex(KyrMathPoint(1, 0, 0)));
  cells.Insert(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  for (int level : {kKyrOrxStreamLevelConfusionCorners - 1, kKyrOrxStreamLevelModelBlocks - 1}) {
    SCOPED_TRACE(level);
    KyrOrxStream plain;
    plain.BeginWrite(level, 0);
    const std::vector<uint8_t> empty = plain.EndWrite();
    KyrOrxStream out;
    out.BeginWrite(level, 0);
    sFake._StreamLyingOnData(factory.GetImplContainer(), &cells, out);
    EXPECT_EQ(out.EndWrite(), empty);
    KyrOrxStream in;
    in.BeginRead(empty);
    const std::size_t before = in.GetImpl()->GetPosition();
    sFake._UnStreamLyingOnData(factory.GetImplContainer(), nullptr, in, 3, 0);
    EXPECT_EQ(in.GetImpl()->GetPosition(), before);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

// The extrapolation manager's end of a run asks the registered implementation for the
// useful-limits query over the objects handed over, runs it, dumps it, completes it and dumps it
// again (on the standard output), then ends the manager's part without a null report.
namespace {
class PlainOperator : public KyrTopOperator {
 public:
  PlainOperator(KyrGeoFactory* factory, const KyrTopData& data)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, nullptr, "Plain") {}
};
}  // namespace

TEST_F(KyrOrxTopoVqMODELTest, ExtrapolationsEnd_RunsAndDumpsTheLimitsQuery) {
  RegisterMaker(&MakeFake);
  sFake.realQueries = true;
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal;
  {
    PlainOperator op(&factory, KyrTopData(configuration, &journal));
    KyrOrxExtrapolations::Trace().SetActive(1);
    const unsigned short depth = KyrOrxExtrapolations::GetDepthCount();
    std::unique_ptr<KyrOrxExtrapolations> manager(KyrOrxExtrapolations::Create(op));
    ASSERT_NE(manager, nullptr);
    KyrLine* first = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrLine* second = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
    KyrListPtrKyrIOrxObject objects;
    objects.Append(first->GetInterface());
    objects.Append(second->GetInterface());
    objects.Append(first->GetInterface());
    testing::internal::CaptureStdout();
    const std::string met = OwedMemberMetBy([&] { manager->End(objects); });
    const std::string out = testing::internal::GetCapturedStdout();
    KyrOrxExtrapolations::Trace().SetActive(0);
    EXPECT_EQ(met, "");
    EXPECT_EQ(sFake.lastCall, "CreateQuery");
    EXPECT_EQ(sFake.lastArgument, 1);
    const std::size_t run = out.find("KyrOrxQueryManager kind 1 (dump mode 87) run\n");
    const std::size_t complete = out.find("KyrOrxQueryManager kind 1 (dump mode 87) run complete\n");
    ASSERT_NE(run, std::string::npos) << out;
    ASSERT_NE(complete, std::string::npos) << out;
    EXPECT_LT(run, complete);
    EXPECT_NE(out.find("   Start objects  : 3\n   Reached        : 2\n"), std::string::npos) << out;
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_EQ(KyrOrxExtrapolations::GetDepthCount(), depth);
  }
  configuration->Release();
}
