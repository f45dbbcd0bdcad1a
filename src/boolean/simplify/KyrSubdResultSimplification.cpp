// The last stage of the body builder: the faces and edges that the cutting split for nothing are
// merged again. The stage chooses the faces made by the operation (through its journal), cleans
// the twin data of their vertices, chooses the edges whose curves may be simplified and the
// cells the simplification may remove, runs the simplification operator and keeps the
// operation's journal whole.

#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrError.h"
#include "KyrFaceOrder.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBodyBuilder.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdDebug.h"
#include "KyrSubdInputFaceTables.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdResultSimplifOwed.h"
#include "KyrTopCellTrackerByOrxAttrId.h"
#include "KyrSubdSession.h"
#include "KyrSubdSkinGroup.h"
#include "KyrSubdVolume.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

// What both stages compute before they start.
struct StageSettings {
  KyrSubdParameters* parameters = nullptr;
  KyrSoftwareConfiguration* configuration = nullptr;
  KyrBody* body = nullptr;
  bool reportEdges = false;    // R: edge reports wanted
  bool simplify = false;       // S: cells may be merged
  short keepMergedCurves = 0;  // M: the curves of merged edges stay as they are
  int generalLevel = 0;        // L_g
  KyrBooleanFaceEqualityManager* manager = nullptr;
  KyrSubdContextForFastRunExt* context = nullptr;
};

StageSettings ReadSettings(KyrTopologicalOperator* topOperator, KyrVqBody* resultBody) {
  StageSettings s;
  s.parameters = KyrSubdSession::GetParameters();
  if (!topOperator || !s.parameters || !s.parameters->_SoftwareConfiguration || !resultBody)
    KyrSubdBlockThrowInternalError(0x2000d);
  s.configuration = s.parameters->_SoftwareConfiguration;
  s.body = static_cast<KyrBody*>(resultBody->GetInterface());
  if (!s.body) KyrSubdBlockThrowInternalError(0x2000d);
  s.reportEdges = s.parameters->_AllCellsExpected == 1 || s.parameters->_EdgeReportingMode == 1;
  s.simplify = topOperator->GetNoSimplif() == 0 && IsSubdNoSimplActive(nullptr) == 0;
  s.keepMergedCurves = topOperator->GetNoSimplif_MergedCurves();
  s.generalLevel = s.configuration->GetOrxLevel("");
  // The manager of the cells both operands share, made by the activation (null when none).
  s.manager = s.parameters->_FaceEqualityManager;
  s.context = s.parameters->_ContextForFastRun;
  return s;
}

// Runs `work`; an error of the platform's error class calls `release` first and goes on with
// this file as its source.
template <class Work, class Release>
void Guarded(Work&& work, Release&& release) {
  try {
    work();
  } catch (KyrError& error) {
    release();
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
}

// Adds to `faces` the faces of `result` that are no face of an operand and bound an edge that is
// no edge of an operand: faces the operation rebuilt around an edge it split, which the journal
// names only when the face itself was cut (two boxes touching along part of an edge: the
// difference rebuilds the faces of the first with that edge in three pieces and reports none).
// `operandFaces` holds the operands' face tables (made by MakeInputFaceTables on `operands`).
void AddFacesWithNewEdges(KyrVqBody* result, const KyrListPtrKyrBody& operands,
                          const KyrSubdBooleanOperators::InputFaceTables& operandFaces,
                          KyrCellHashTable* faces) {
  // The operands' faces, and their edges only once a face asks for them: most results hold no
  // face that is new and unnamed by the journal, and an operand's edges outnumber its faces (a
  // union into a large body would otherwise collect all its edges at every run).
  std::vector<KyrVqBody*> operandBodies;
  for (int i = 1; i <= operands.Size(); ++i)
    if (KyrVqBody* operand = KyrOrxTopologyImpl::GetImplementVqBody(operands[i]))
      operandBodies.push_back(operand);
  std::vector<std::unique_ptr<KyrCellHashTable>> operandEdges;
  auto isOperandCell = [](const std::vector<std::unique_ptr<KyrCellHashTable>>& tables,
                          KyrCell* cell) {
    for (const auto& table : tables)
      if (table && table->Locate(cell)) return true;
    return false;
  };
  KyrListPtrKyrCell resultFaces;
  result->GetAllCells(resultFaces, 2);
  for (int i = 1; i <= resultFaces.Size(); ++i) {
    KyrCell* face = resultFaces[i];
    if (isOperandCell(operandFaces, face) || faces->Locate(face)) continue;
    KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(face);
    if (!impl) continue;
    if (operandEdges.empty())
      for (KyrVqBody* operand : operandBodies) operandEdges.emplace_back(operand->GetAllCells(1));
    KyrListPtrKyrCell edges;
    impl->GetAllCells(edges, 1);
    for (int k = 1; k <= edges.Size(); ++k)
      if (!isOperandCell(operandEdges, edges[k])) {
        faces->Insert(face);
        break;
      }
  }
}

}  // namespace

bool KyrSubdBodyBuilder::UseJournalSimplification() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !operator_) KyrSubdBlockThrowInternalError(0x2000d);
  if (!journal_) return false;
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  if (!configuration) KyrSubdBlockThrowInternalError(0x2000d);
  const int level = configuration->GetOrxLevel("");
  if (level >= 32000) return true;
  if (level < KyrOrxVersionLevel_Boolean_StabilizationsForSimplify) return false;
  return operator_->GetFaceOrdering() != nullptr;
}

namespace {

// The face-ordering calls before the simplification, under a guard that deletes `faces`.
void OrderFaces(KyrTopologicalOperator* topOperator, KyrOrxJournalList* journal, KyrBody* body,
                std::unique_ptr<KyrCellHashTable>& faces) {
  KyrFaceOrder* ordering = topOperator->GetFaceOrdering();
  if (!ordering) return;
  Guarded(
      [&] {
        ordering->SetJournal(journal);
        ordering->SetOutputBody(body);
        ordering->Run_IndexingOfInputs();
        ordering->Run_IndexingOfJournal();
        ordering->Run_OrderingSubstitution();
      },
      [&] { faces.reset(); });
}

// The list of the shells of the volume skin groups, then of the shell skin groups.
void AppendGroupShells(const KyrListPtrKyrSubdSkinGroup& groups, KyrListPtrOf<KyrVqShell>& shells) {
  for (int i = 1; i <= groups.Size(); ++i) {
    if (!groups[i]) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrVqShell* shell = groups[i]->GetShell()) shells.Append(shell);
  }
}

// The older simplification, group by group, with the faces of the journal.
void RunOlderSimplification(const KyrListPtrKyrSubdSkinGroup& volumeGroups,
                            const KyrListPtrKyrSubdSkinGroup& shellGroups, KyrCellHashTable* faces,
                            KyrGeoFactory* factory, const StageSettings& s,
                            KyrOrxJournalList* journal, const KyrListPtrKyrBody& bodies) {
  KyrTopCellTrackerByOrxAttrId* tracker = KyrSubdBooleanOperators::CreateCellTrackerOnImprints(
      factory, s.configuration, s.body, journal, bodies);
  for (const KyrListPtrKyrSubdSkinGroup* groups : {&volumeGroups, &shellGroups}) {
    for (int i = 1; i <= groups->Size(); ++i) {
      if (!(*groups)[i]) KyrSubdBlockThrowInternalError(0x2000d);
      (*groups)[i]->SimplifyShell(faces, factory, s.configuration, journal, s.body,
                                  s.simplify ? 1 : 0, s.keepMergedCurves, tracker);
    }
  }
  delete tracker;
}

// The last steps of the single simplification: the cells that may be merged, the run;
// `bodyFaces`, when not null, holds the face tables of `bodies` already made.
void SimplifyCellsOfEdges(const StageSettings& s, KyrCellHashTable* edges,
                          const KyrListPtrKyrBody& bodies,
                          const KyrSubdBooleanOperators::InputFaceTables* bodyFaces,
                          KyrOrxJournalList* journal, KyrTopologicalOperator* topOperator) {
  if (!s.simplify) return;
  std::unique_ptr<KyrCellHashTable> cells(
      bodyFaces ? KyrSubdBooleanOperators::GetCellsToSimplify(s.configuration, s.body, edges,
                                                              bodies, journal, *bodyFaces)
                : KyrSubdBooleanOperators::GetCellsToSimplify(s.configuration, s.body, edges,
                                                              bodies, journal));
  if (!cells) return;
  KyrSubdBodyBuilder::SimplifyResultBody(s.configuration, s.body, cells.get(), journal,
                                         s.reportEdges,
                                         topOperator->GetAttributeKeyForFaceVsVolPosition(),
                                         topOperator->GetAttributeId());
}

}  // namespace

void KyrSubdBodyBuilder::SimplifyAfterSkinGroups() {
  const StageSettings s = ReadSettings(operator_, resultBody_);

  if (!UseJournalSimplification()) {
    if (journal_ && s.generalLevel >=
                        KyrOrxVersionLevel_Boolean_FixCleanTwinVertex) {
      std::unique_ptr<KyrCellHashTable> faces(CollectJournalFaces(journal_, 0));
      if (faces) CleanTwinVerticesOfFaces(faces.get());
    }
    for (const KyrListPtrKyrSubdSkinGroup* groups : {&volumeSkinGroups_, &shellSkinGroups_})
      for (int i = 1; i <= groups->Size(); ++i) {
        if (!(*groups)[i]) KyrSubdBlockThrowInternalError(0x2000d);
        (*groups)[i]->SimplifyMergedCurves();
      }
    if (!s.simplify) return;
    for (const KyrListPtrKyrSubdSkinGroup* groups : {&volumeSkinGroups_, &shellSkinGroups_})
      for (int i = 1; i <= groups->Size(); ++i)
        (*groups)[i]->RunSimplifyOperator(factory_, s.configuration, journal_, s.body,
                                          operator_->GetAttributeKeyForFaceVsVolPosition(),
                                          operator_->GetAttributeId());
    return;
  }

  std::unique_ptr<KyrCellHashTable> faces(CollectJournalFaces(journal_, 1));
  if (!faces) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrSubdBooleanOperators::InputFaceTables bodyFaces =
      KyrSubdBooleanOperators::MakeInputFaceTables(bodies_);
  AddFacesWithNewEdges(resultBody_, bodies_, bodyFaces, faces.get());
  if (s.generalLevel >=
      KyrOrxVersionLevel_Boolean_FixCleanTwinVertex)
    Guarded([&] { CleanTwinVerticesOfFaces(faces.get()); }, [&] { faces.reset(); });
  if (s.generalLevel >= KyrOrxVersionLevel_Boolean_FaceOrderBeforeSimplify && s.simplify)
    OrderFaces(operator_, journal_, s.body, faces);

  if (s.generalLevel < KyrOrxVersionLevel_Boolean_SingleSimplification) {
    RunOlderSimplification(volumeSkinGroups_, shellSkinGroups_, faces.get(), factory_, s,
                           journal_, bodies_);
    return;
  }

  std::unique_ptr<KyrCellHashTable> edges;
  if (!(s.keepMergedCurves != 0 && !s.simplify)) {
    KyrListPtrOf<KyrVqShell> shells;
    AppendGroupShells(volumeSkinGroups_, shells);
    AppendGroupShells(shellSkinGroups_, shells);
    edges.reset(SelectEdgesToSimplify(s.configuration, shells, faces.get(), s.manager, s.context));
  }
  if (s.keepMergedCurves == 0) SimplifyMergedCurvesOfEdges(s.configuration, edges.get());
  faces.reset();
  SimplifyCellsOfEdges(s, edges.get(), bodies_, &bodyFaces, journal_, operator_);
}

void KyrSubdBodyBuilder::SimplifyAfterDisco3D() {
  if (!operator_ || !resultBody_) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError(0x2000d);
  if (!resultBody_->GetInterface()) KyrSubdBlockThrowInternalError(0x2000d);

  // Calls `visit` on the engine volume of every volume of every lump of the result; a dead or
  // missing one is reported after the walk.
  auto forEachEngineVolume = [&](auto&& visit) {
    bool dead = false;
    KyrVqLocatedDomains* domains = resultBody_->GetDomains();
    for (int i = 0; domains && i < domains->Size(); ++i) {
      KyrVqDomain* domain = (*domains)[i];
      if (!domain || !domain->CastToLump()) continue;
      for (int c = 1; c <= domain->GetNbCellUses(); ++c) {
        KyrVqCell* cell = domain->GetCellImpl(c);
        KyrVqVolume* volume = cell ? cell->CastToVolume() : nullptr;
        if (!volume) continue;
        KyrSubdVolume* engine = volume->GetSubdVolume();
        if (!KyrSubdOccurence::IsLive(engine)) {
          dead = true;
          continue;
        }
        visit(engine);
      }
    }
    if (dead) KyrSubdBlockThrowInternalError(0x2000d);
  };
  forEachEngineVolume([](KyrSubdVolume* engine) { engine->DestroyComposites(KyrSubdBooleanFalse); });

  const StageSettings s = ReadSettings(operator_, resultBody_);
  std::unique_ptr<KyrCellHashTable> faces(CollectJournalFaces(journal_, 1));
  if (!faces) KyrSubdBlockThrowInternalError(0x2000d);
  if (s.generalLevel >=
      KyrOrxVersionLevel_Boolean_FixCleanTwinVertex)
    CleanTwinVerticesOfFaces(faces.get());
  if (s.generalLevel >= KyrOrxVersionLevel_Boolean_FaceOrderBeforeSimplify && s.simplify)
    OrderFaces(operator_, journal_, s.body, faces);

  if (s.generalLevel < KyrOrxVersionLevel_Boolean_SingleSimplification) {
    RunOlderSimplification(volumeSkinGroups_, shellSkinGroups_, faces.get(), factory_, s,
                           journal_, bodies_);
    return;
  }

  std::unique_ptr<KyrCellHashTable> edges;
  if (!(s.keepMergedCurves != 0 && !s.simplify)) {
    KyrListPtrOf<KyrVqShell> shells;
    forEachEngineVolume([&](KyrSubdVolume* engine) {
      KyrVqLocatedDomains* volumeDomains = engine->GetDomains();
      for (int j = 0; volumeDomains && j < volumeDomains->Size(); ++j) {
        KyrVqDomain* domain = (*volumeDomains)[j];
        if (KyrVqShell* shell = domain ? domain->CastToShell() : nullptr) shells.Append(shell);
      }
    });
    AppendGroupShells(shellSkinGroups_, shells);
    edges.reset(SelectEdgesToSimplify(s.configuration, shells, faces.get(), s.manager, s.context));
  }
  if (s.keepMergedCurves == 0 && edges && edges->Size() > 0)
    SimplifyMergedCurvesOfEdges(s.configuration, edges.get());
  faces.reset();
  SimplifyCellsOfEdges(s, edges.get(), bodies_, nullptr, journal_, operator_);
}
