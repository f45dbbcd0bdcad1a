// The passes of the body healer: one healing pass over every domain of the body to heal, the
// healing of the wires of a wire body against each other, the interior pass restricted to the
// images of the faces to heal, and the finishing of the healed bodies.

#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeometricTypes.h"
#include "KyrMacroPoint.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxCheckBehavior.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayArrayVqShellPP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrVqTopology.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrSubdCutting.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanOperators_Healing.h"
#include "KyrSubdFace.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrTopBodyHealerOperatorOrx.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrDomain.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

int Get_BOO_Versionning_OrxLevel(const char* name);

namespace {

constexpr const char* kBoundaryLabel = "KyrTopBodyHealerOperator_Boundary";
constexpr const char* kInteriorLabel = "KyrTopBodyHealerOperator_Interior";

KyrBody* PublicOf(KyrVqBody* body) {
  return body ? static_cast<KyrBody*>(body->GetInterface()) : nullptr;
}

void RemoveFromFactory(KyrVqBody* body) {
  if (KyrOrxContainer* container = body ? body->GetContainer() : nullptr) container->Remove(body);
}

// The post-treatment level: an override of "Healing_PostJournalOptimization" read once, else
// its constant.
int PostTreatmentLevel() {
  static const int level = [] {
    const int forced = Get_BOO_Versionning_OrxLevel("Healing_PostJournalOptimization");
    return forced != -2 ? forced : KyrOrxVersionLevel_Healing_PostJournalOptimization;
  }();
  return level;
}

// A new body of `factory`; its implementation is required.
KyrVqBody* NewBody(KyrGeoFactory* factory) {
  KyrBody* made = factory->CreateBody(1, "", __FILE__, __LINE__);
  KyrVqBody* body = made ? KyrOrxTopologyImpl::GetImplementVqBody(made) : nullptr;
  if (!body) KyrSubdBlockThrowInternalError();
  return body;
}

// The session of one step: opened with parameters copied from the enclosing ones, with a
// garbage collector of its own when it has none.
struct Session {
  KyrSubdSession* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* collector = nullptr;
  void InstallCollector() {
    if (!parameters) KyrSubdBlockThrowInternalError();
    if (!parameters->_GarbageCollector) {
      collector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = collector;
    }
  }
  void TakeCollectorAway() {
    if (collector && parameters && parameters->_GarbageCollector == collector)
      parameters->_GarbageCollector = nullptr;
  }
  void Close(KyrError* error) {
    TakeCollectorAway();
    session->SubdCleaner(error);
    delete session;
    session = nullptr;
  }
  ~Session() {
    if (session) Close(nullptr);
    if (collector) {
      collector->Flush();
      delete collector;
    }
  }
};

void FreeGroups(KyrSubdArrayArrayVqShellPP& groups) {
  for (int i = 0; i < groups.GetCount(); ++i) delete groups[i];
  groups.RemoveAllFrom(0);
}

// The modifiable edges of `body` whose two vertices are modifiable, in cell order.
void ModifiableEdges(KyrVqBody* body, KyrListPtrKyrCell& out) {
  KyrListPtrKyrCell edges;
  body->GetAllCells(edges, 1);
  for (int i = 1; i <= edges.Size(); ++i) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
    if (!edge || edge->IsFrozen()) continue;
    KyrVqVertex *start = nullptr, *end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    if (!start || !end || start->IsFrozen() || end->IsFrozen()) continue;
    out.Append(edges[i]);
  }
}

}  // namespace

void KyrTopBodyHealerOperatorOrx::RunHealingPass(KyrSubdBoolean mode) {
  KyrGeoFactory* factory = GetFactory();
  if (!factory || !_BodyToHeal) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level = configuration ? configuration->GetOrxLevel("Vb yu v kqgn !") : 0;
  const int postLevel = PostTreatmentLevel();
  const char* label = mode == KyrSubdBooleanFalse ? kBoundaryLabel : kInteriorLabel;
  KyrOrxJournalList* journal = GetJournal();

  KyrVqBody* made = NewBody(factory);
  _Results.Add(made);
  KyrTopData data(configuration, journal);
  KyrCellTagHashTable* tags = nullptr;
  KyrSubdArrayArrayVqShellPP groups(2);
  Session step;
  try {
    step.InstallCollector();
    KyrSubdParameters* parameters = step.parameters;
    parameters->_ContainerBody = made;
    parameters->_Journal = journal;
    parameters->_HealingSwitch = 1;
    parameters->_StabilizeConfusions =
        _StabilizeConfusion == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    if (GetWarningMode() == 701) {
      parameters->_WarningCollection = 1;
      parameters->_CallingOperator = this;
    }
    if (_RegularizatorMode == 1) parameters->_RegularizationWarning = 1;
    parameters->SetConfiguration(configuration);
    const bool optimised = level >= KyrOrxVersionLevel_Healing_JournalOptimization && journal;
    if (optimised) {
      const int domains = _BodyToHeal->GetNbDomains();
      tags = new KyrCellTagHashTable(domains > 100 ? domains : 100);
    }
    const auto regularise = static_cast<KyrSubdBoolean>(_RegularizatorMode);
    const auto fat = static_cast<KyrSubdBoolean>(_EliminateInitialFatGeometry);
    const auto small = static_cast<KyrSubdBoolean>(_RegularizeSmallEdgeOnly);

    std::vector<KyrVqDomain*> domains;
    {
      KyrVqBodyIterator it(_BodyToHeal);
      while (KyrVqDomain* domain = it.NextBodyDomain()) domains.push_back(domain);
    }
    for (KyrVqDomain* domain : domains) {
      domain->EnsureInverseCache(made, "BodyHealer", 0);
      if (KyrVqLump* lump = domain->CastToLump()) {
        parameters->_ShellHealing = 1;
        KyrVqLump* healedLump = made->CreateLumpInContainer();
        for (int v = 1; v <= lump->GetNbCellUses(); ++v) {
          KyrVqVolume* volume = dynamic_cast<KyrVqVolume*>(lump->GetCellImpl(v));
          KyrSubdVolume* engine = volume ? volume->GetSubdVolume() : nullptr;
          if (!engine) KyrSubdBlockThrowInternalError();
          KyrSubdArrayVqShellP shells(4);
          engine->Healer(mode, _FacesToHeal, regularise, fat, small, &_ReturnedFaces, &shells);
          // The healed shells of a volume bound a volume of the healed lump.
          KyrVqVolume* healedVolume = made->CreateVolumeInContainer();
          for (int k = 0; k < shells.GetCount(); ++k) {
            if (!shells[k]) KyrSubdBlockThrowInternalError();
            healedVolume->AddDomain(static_cast<KyrDomain*>(shells[k]->GetInterface()), 1);
          }
          healedLump->AddCellImpl(healedVolume, 1);
        }
        made->AddDomainImpl(healedLump, 3);
        if (journal) journal->Tass();
        if (optimised) CollectJournalCells(journal, tags);
      } else if (KyrVqShell* shell = domain->CastToShell()) {
        parameters->_ShellHealing = 1;
        KyrOrxJournalList* local = nullptr;
        bool ownLocal = false;
        if (journal) {
          if (level < postLevel) {
            local = journal;
          } else {
            local = new KyrOrxJournalList(configuration);
            journal->InsertJournal(local);
          }
        }
        (void)ownLocal;
        parameters->_Journal = local;
        if (mode == KyrSubdBooleanFalse && local && parameters->_HealingSwitch == 1) {
          if (!_FreeEdges) _FreeEdges = new KyrSubdArrayArrayEdgePP(2);
          shell->RetrieveFreeEdges(configuration, _FreeEdges, 0);
        }
        shell->Healer(mode, nullptr, _FacesToHeal, regularise, fat, small, &_ReturnedFaces,
                      &groups);
        if (local) local->Tass();
        if (optimised && level < postLevel) CollectJournalCells(local, tags);
        for (int g = 0; g < groups.GetCount(); ++g) {
          KyrSubdArrayVqShellP* group = groups[g];
          if (!group) KyrSubdBlockThrowInternalError();
          KyrVqBody* target = made;
          if (g > 0) {
            target = NewBody(factory);
          }
          for (int k = 0; k < group->GetCount(); ++k) {
            if (!(*group)[k]) KyrSubdBlockThrowInternalError();
            target->AddDomainImpl((*group)[k], 3);
          }
          if (g > 0) {
            if (level < KyrOrxVersionLevel_BodyHealer_ResultCleaning) {
              if (level >= KyrOrxVersionLevel_Healing_MergedCurvesSimplification)
                SimplifyHealedMergedCurves(target, local, configuration, 0);
              KyrTopData completion(configuration, local);
              target->Completed(1, label, &completion);
            }
            _Results.Add(target);
          }
          if (_FreeEdges && _FreeEdges->GetCount() > 0 && local &&
              parameters->_HealingSwitch == 1) {
            for (int k = 0; k < group->GetCount(); ++k) {
              if (level < postLevel)
                (*group)[k]->HealingJournalPostTreatment(_FreeEdges, local, tags);
              else
                (*group)[k]->HealingJournalPostTreatment(_FreeEdges, local);
            }
          }
        }
        FreeGroups(groups);
        parameters->_Journal = journal;
        if (level >= postLevel && journal) journal->Tass();
      } else if (KyrVqWire* wire = domain->CastToWire()) {
        parameters->_WireHealing = 1;
        KyrVqBody* healed = nullptr;
        wire->Healer(healed, static_cast<KyrSubdBoolean>(_DetectDeadEnd), small);
        if (optimised) CollectJournalCells(journal, tags);
      }
    }

    if (level >= KyrOrxVersionLevel_BodyHealer_ResultCleaning) {
      const int flag = (_ComputeInteriorHealing == 1 && mode == KyrSubdBooleanFalse) ? 0 : 1;
      FinalizeHealedBodies(configuration, journal, label, flag);
      made->CleanNewerUnused(0);
    } else {
      try {
        if (level >= KyrOrxVersionLevel_Healing_MergedCurvesSimplification)
          SimplifyHealedMergedCurves(made, journal, configuration, 0);
        made->Completed(1, label, &data);
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error) ||
            !(_ComputeInteriorHealing == 1 && mode == KyrSubdBooleanFalse))
          throw;
        error.Flush();
      }
    }
  } catch (KyrError& error) {
    step.Close(&error);
    FreeGroups(groups);
    delete tags;
    if (level >= KyrOrxVersionLevel_XHealing_CleaningActionForDSP) {
      const int at = _Results.Find(made);
      if (at >= 0) _Results.RemoveByIndex(at);
      RemoveFromFactory(made);
    }
    throw;
  }
  delete tags;
}

void KyrTopBodyHealerOperatorOrx::ShellHealing() {
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level = configuration ? configuration->GetOrxLevel("HealerOpeFreezeInputBody") : 0;
  if (configuration && level >= KyrOrxVersionLevel_HealerOpeFreezeInputBody) {
    if (!_BodyToHeal) KyrSubdBlockThrowInternalError();
    // The input stays as it is: it is completed before the engine works on it.
    if (!_BodyToHeal->IsFrozen()) _BodyToHeal->Completed(1, "TopBodyHealerOp::ShellHealing", nullptr);
  }
  RunHealingPass(KyrSubdBooleanFalse);
  if (_ComputeInteriorHealing != 1) return;

  // The faces to heal are followed to their images through the boundary pass.
  KyrSubdArrayFaceP before(4);
  if (_FacesToHeal) {
    for (int i = 0; i < _FacesToHeal->GetCount(); ++i) before.Add((*_FacesToHeal)[i]);
    _FacesToHeal->RemoveAllFrom(0);
  }
  KyrOrxJournalList* journal = GetJournal();
  for (int i = 0; i < before.GetCount(); ++i) {
    KyrSubdFace* face = before[i];
    KyrVqFace* model = face ? face->GetVqFace() : nullptr;
    if (!model) KyrSubdBlockThrowInternalError();
    char line[64];
    std::snprintf(line, sizeof line, "Face a healer[%u]", static_cast<unsigned>(model->GetTag()));
    KyrOrxOutput::GetOut() << line << KyrOrxEndl;
    KyrSubdFace* image = KyrSubdGetFaceImageInJournal(face, journal);
    _FacesToHeal->Add(image && image != face ? image : face);
  }

  KyrSubdArrayVqBodyP boundary(4);
  for (int i = 0; i < _Results.GetCount(); ++i) boundary.Add(_Results[i]);
  _Results.RemoveAllFrom(0);
  KyrVqBody* input = _BodyToHeal;
  std::exception_ptr kept;
  for (int i = 0; i < boundary.GetCount(); ++i) {
    KyrVqBody* result = boundary[i];
    if (!kept) {
      _BodyToHeal = result;
      try {
        RunHealingPass(KyrSubdBooleanTrue);
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error) ||
            level < KyrOrxVersionLevel_XHealing_CleaningActionForDSP) {
          _BodyToHeal = input;
          throw;
        }
        kept = std::current_exception();
      }
    }
    RemoveFromFactory(result);
  }
  _BodyToHeal = input;
  if (kept) std::rethrow_exception(kept);
}

void KyrTopBodyHealerOperatorOrx::HealWireEachOther() {
  KyrGeoFactory* factory = GetFactory();
  if (!factory || !_BodyToHeal) KyrSubdBlockThrowInternalError();
  KyrVqBody* made = NewBody(factory);
  _Results.Add(made);
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  KyrOrxJournalList* journal = GetJournal();
  KyrTopData data(configuration, journal);
  Session step;
  try {
    step.InstallCollector();
    KyrSubdParameters* parameters = step.parameters;
    parameters->_ContainerBody = made;
    parameters->_Journal = journal;
    parameters->_WireHealing = 1;
    parameters->_HealingSwitch = 1;
    parameters->SetConfiguration(configuration);
    parameters->_HealingTreatment = 8;

    std::vector<KyrVqWire*> wires;
    {
      KyrVqBodyIterator it(_BodyToHeal);
      while (KyrVqWire* wire = it.NextWire()) wires.push_back(wire);
    }
    for (KyrVqWire* wire : wires) {
      wire->EnsureInverseCache(made, "BodyHealer", 0);
      wire->Done();
      wire->Hermetise(configuration);
    }
    KyrSubdArrayOccurenceP crossings(4);
    for (std::size_t i = 0; i + 1 < wires.size(); ++i)
      for (std::size_t j = i + 1; j < wires.size(); ++j) {
        int found = 0;
        wires[i]->IntersectTopology(wires[j], &crossings, &found);
      }
    for (KyrVqWire* wire : wires) {
      wire->Dishermetise();
      wire->HomogenizeCuttings(KyrSubdBooleanTrue);
    }
    // A wire that the intersections left untouched joins the new body as it is (the
    // recomposition works on cut edges only); a touched wire is duplicated into the new body,
    // disconnected at its cuttings, and the duplicate's bounding edges are rebuilt into wires.
    KyrSubdArrayOccurenceP edges(8);
    for (KyrVqWire* wire : wires) {
      if (!wire->IsTouched()) {
        made->AddDomainImpl(wire, 3);
        continue;
      }
      KyrVqTopology* copy = nullptr;
      {
        KyrVqSmartBodyDuplicator duplicator(factory, nullptr, made, data);
        copy = wire->SmartDuplicate(made, &duplicator);
      }
      KyrVqWire* duplicate = copy ? copy->CastToWire() : nullptr;
      if (!duplicate) KyrSubdBlockThrowInternalError();
      duplicate->Disconnect();
      duplicate->FlattenTreatment();
      duplicate->CleanDisconnectInfo();
      duplicate->SetTouched(false);
      KyrSubdArrayBoundingEdgeP bounding(8);
      duplicate->ComputeEdges(&bounding);
      for (int k = 0; k < bounding.GetCount(); ++k) edges.Add(bounding[k]);
    }
    if (edges.GetCount() > 0) {
      KyrSubdArrayArrayEdgePP chains(3);
      KyrSubdArrayInt branchEnds(3);
      KyrSubdArrayVqVertexP starts(5), ends(5);
      auto freeChains = [&chains] {
        for (int k = 0; k < chains.GetCount(); ++k) delete chains[k];
        chains.RemoveAllFrom(0);
      };
      int count = 0;
      try {
        KyrSubdIntersectWiresAndShells(made, KyrSubdBooleanTrue, 1, KyrSubdBooleanTrue,
                                       _DetectDeadEnd, &edges, &count, &chains, &branchEnds,
                                       &starts, &ends, 0);
      } catch (KyrError&) {
        freeChains();
        throw;
      }
      freeChains();
    }

    made->Completed(1, "KyrTopBodyHealerOperatorOrx::HealWireEachOther", &data);
    parameters->_HealingTreatment = -1;
    step.Close(nullptr);
  } catch (KyrError& error) {
    if (step.parameters) step.parameters->_HealingTreatment = -1;
    if (step.session) step.Close(&error);
    const int at = _Results.Find(made);
    if (at >= 0) _Results.RemoveByIndex(at);
    RemoveFromFactory(made);
    throw;
  }
}

void KyrTopBodyHealerOperatorOrx::FinalizeHealedBodies(KyrSoftwareConfiguration* configuration,
                                                       KyrOrxJournalList* journal,
                                                       const char* label, int flag) {
  if (_Results.GetCount() == 0) return;
  KyrVqBody* first = _Results[0];
  if (first->GetUpwardLinksBody() != first)
    first->EnsureInverseCache(first, "FinalizeHealedBodies", 0);
  for (int i = 1; i < _Results.GetCount(); ++i) _Results[i]->ActivateDomainsInAnotherBody(first);
  for (int i = 0; i < _Results.GetCount(); ++i) {
    if (_Results[i]->IsFrozen()) continue;
    KyrListPtrKyrCell edges;
    ModifiableEdges(_Results[i], edges);
    KyrSubdBooleanOperators::SimplifyEdgeCurves(PublicOf(_Results[i]), journal, edges, 0, 0, 0);
  }
  for (int i = 0; i < _Results.GetCount(); ++i) CleanVertexPointCurves(_Results[i]);
  for (int i = 0; i < _Results.GetCount(); ++i)
    CompleteHealedBody(_Results[i], configuration, journal, flag, label);
}

void KyrTopBodyHealerOperatorOrx::CleanVertexPointCurves(KyrVqBody* body) {
  if (!body || body->IsFrozen()) return;
  // The curves each vertex's edges use, gathered over the body's edges.
  std::map<KyrVqVertex*, std::set<KyrCurve*>> used;
  KyrListPtrKyrCell edges;
  body->GetAllCells(edges, 1);
  for (int i = 1; i <= edges.Size(); ++i) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
    KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
    if (!curve) continue;
    KyrVqVertex *start = nullptr, *end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    for (KyrVqVertex* vertex : {start, end})
      if (vertex) used[vertex].insert(curve);
  }
  KyrListPtrKyrCell vertices;
  body->GetAllCells(vertices, 0);
  for (int i = 1; i <= vertices.Size(); ++i) {
    KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertices[i]);
    if (!vertex || vertex->IsFrozen() || (vertex->GetVertexFlags() & 0x10u)) continue;
    KyrPoint* point = vertex->GetPoint();
    if (!point || point->GetVolatileType() != KyrGeometricTypes::kMacroPoint) continue;
    auto* macro = static_cast<KyrMacroPoint*>(point);
    const std::set<KyrCurve*>& kept = used[vertex];
    std::vector<KyrPoint*> stale;
    for (int k = 1; k <= macro->GetNumberOfPoints(); ++k) {
      auto* onCurve = dynamic_cast<KyrPointOnEdgeCurve*>(macro->GetPoint(k));
      if (onCurve && !kept.count(onCurve->GetEdgeCurve())) stale.push_back(onCurve);
    }
    for (KyrPoint* each : stale) macro->RemovePoint(each);
  }
}

void KyrTopBodyHealerOperatorOrx::CompleteHealedBody(KyrVqBody* body,
                                                     KyrSoftwareConfiguration* configuration,
                                                     KyrOrxJournalList* journal, int flag,
                                                     const char* label) {
  KyrTopData data(configuration, journal);
  // The behaviour is deleted on every path, before an error leaves.
  std::unique_ptr<KyrOrxCheckBehavior> behaviour;
  if (flag == 0) behaviour = std::make_unique<KyrOrxCheckBehavior>(3);
  body->Completed(1, label, &data);
}

void KyrTopBodyHealerOperatorOrx::SimplifyHealedMergedCurves(
    KyrVqBody* body, KyrOrxJournalList* journal, KyrSoftwareConfiguration* configuration,
    int option) {
  if (!body || body->IsFrozen()) return;
  KyrListPtrKyrCell edges;
  ModifiableEdges(body, edges);
  KyrSubdBooleanOperators::MergedCurvesSimplify(PublicOf(body), edges, journal, configuration,
                                                option);
}

void KyrTopBodyHealerOperatorOrx::CollectJournalCells(KyrOrxJournalList* journal,
                                                      KyrCellTagHashTable* table) {
  if (!journal || !table) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items);
  auto insert = [table](const KyrListPtrKyrIOrxObject& objects) {
    for (int i = 1; i <= objects.Size(); ++i)
      if (auto* cell = dynamic_cast<KyrCell*>(objects[i])) table->Insert(cell);
  };
  for (KyrOrxJournalItem* item : items) {
    insert(item->GetFirstObjs());
    insert(item->GetLastObjs());
  }
}
