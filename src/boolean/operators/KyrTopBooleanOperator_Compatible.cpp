// The toolbox's pairwise compatible fusion and intersection of two bodies without volume
// domain. Both run one road: the operands are activated, put into one multi-volume each and
// split by each other through the engine's simplified compatible; the pieces are then joined
// into a new body (their intersection skins simplified for the fusion, the engine's body
// intersection for the clash form), the engine data are cleaned off, and the fusion's journal is
// put into the form its callers follow.

#include <cmath>
#include <exception>
#include <unordered_map>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxContainer.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSolidMeasures.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanRunGuards.h"
#include "KyrSubdCompatible.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectBodies.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopJournalTools.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqTools.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

int Get_BOO_Versionning_OrxLevel(const char* name);

namespace {

using KyrSubdBooleanRun::CleanUpStep;
using KyrSubdBooleanRun::IsOwed;

constexpr const char* kSource = "KyrTopBooleanOperator_Compatible";

[[noreturn]] void Abort(int line) { throw *KyrSubdInternalError(0x2000d).Setup(kSource, line); }

// The level of a wall switch: its process-wide override when one is set, else `constant`.
int WallLevel(const char* name, int constant) {
  const int forced = Get_BOO_Versionning_OrxLevel(name);
  return forced != -2 ? forced : constant;
}

int CreateFullShellsLevel() {
  static KyrReadOnce<int> level;
  return level.Get([] {
    return WallLevel("Compatible_Create_FullShells",
                     KyrOrxVersionLevel_Compatible_Create_FullShells);
  });
}

int MultipleFacesLevel() {
  static KyrReadOnce<int> level;
  return level.Get([] {
    return WallLevel("FullShells_Support_MultipleFaces",
                     KyrOrxVersionLevel_FullShells_Support_MultipleFaces);
  });
}

// Whether the journal dumps of the fusion are asked ("Use_Boolean_JournalDump" set).
bool JournalDump() {
  static KyrReadOnce<bool> on;
  return on.Get([] { return KyrGetEnv("Use_Boolean_JournalDump") != nullptr; });
}

void DumpJournal(const char* title, KyrOrxJournalList* journal) {
  if (!JournalDump()) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << title << "\n";
  journal->Dump(out);
}

void RemoveFromFactory(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr;
  if (container) container->Remove(impl);
}

// The multi-volume at `i` of `pieces`, required.
KyrSubdMultiVolume* PieceAt(KyrSubdArrayOccurenceP& pieces, int i) {
  auto* piece = dynamic_cast<KyrSubdMultiVolume*>(pieces[i]);
  if (!piece) Abort(__LINE__);
  return piece;
}

// Hands `mv` to the global garbage collector (its composites destroyed first when asked) and
// forgets it; nothing for null or an occurrence already dead.
void Collect(KyrSubdMultiVolume*& mv, bool composites) {
  KyrSubdOccurence* occurrence = mv;
  mv = nullptr;
  if (!KyrSubdOccurence::IsLive(occurrence)) return;
  if (composites) occurrence->DestroyComposites(KyrSubdBooleanFalse);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// The shells of a piece that the result body holds as domains are the result's: the piece lets
// go of them before it is collected, since a collected multi-volume takes its unfrozen free
// shells out of the factory, and with them the result's faces.
void LeaveResultShells(KyrSubdMultiVolume* piece, KyrBody* result) {
  KyrSubdArrayVqShellP& shells = piece->GetShells();
  for (int k = shells.GetCount() - 1; k >= 0; --k)
    if (shells[k] && shells[k]->IsInside(result, nullptr, 0)) shells.RemoveByIndex(k);
}

// The composite data that the run left on the shells and volumes of an operand, released and
// deleted while the run's collector still holds the skins they name; every shell keeps its
// touched mark. The older levels leave the operands touched after the join, but a composite
// shell left bound to an operand's shell names skins that are freed at the end of the run and
// is deleted by no one: it was lost with the shell.
void CancelCompositesKeepingMarks(KyrVqBody* body) {
  std::vector<std::pair<KyrVqShell*, bool>> marks;
  auto remember = [&](KyrVqLocatedDomains* domains) {
    for (int i = 0; domains && i < domains->Size(); ++i)
      if (KyrVqShell* shell = (*domains)[i] ? (*domains)[i]->CastToShell() : nullptr)
        marks.emplace_back(shell, shell->IsTouched());
  };
  KyrListPtrKyrCell volumes(10);
  body->GetAllCells(volumes, 3);
  for (int i = 1; i <= volumes.Size(); ++i) {
    KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(volumes[i]);
    KyrVqVolume* volume = cell ? cell->CastToVolume() : nullptr;
    if (KyrSubdVolume* engine = volume ? volume->GetSubdVolume() : nullptr)
      remember(engine->GetDomains());
  }
  remember(body->GetDomains());
  KyrSubdBooleanOperators::CancelCompositesOfBody(body);
  for (auto [shell, touched] : marks) shell->SetTouched(touched);
}

// Destroys the vertices in faces that the activation of the multi-volumes made, hands them to
// the collector and empties the array. With `strict` an entry that is no vertex in face is the
// engine's internal error; without, it is skipped.
void DestroyVerticesInFaces(KyrSubdArrayOccurenceP& vertices, bool strict) {
  for (int i = 0; i < vertices.GetCount(); ++i) {
    KyrSubdOccurence* vertex = vertices[i];
    if (!vertex) Abort(__LINE__);
    if (vertex->IsVIF() != KyrSubdBooleanTrue) {
      if (strict) KyrSubdBlockThrowInternalError(0x2000d);
      continue;
    }
    vertex->Destroy(nullptr);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(vertex);
  }
  vertices.RemoveAllFrom(0);
}

// Takes out of `result` the duplicated wires of `wires` that it holds.
void RemoveDuplicatedWires(KyrBody* result, KyrSubdArrayVqWireP& wires) {
  if (!result) return;
  for (int i = 0; i < wires.GetCount(); ++i) {
    KyrVqWire* wire = wires[i];
    auto* domain = wire ? dynamic_cast<KyrDomain*>(wire->GetInterface()) : nullptr;
    if (!domain) KyrSubdBlockThrowInternalError(0x2000d);
    if (wire->IsInside(result, nullptr, 0)) result->RemoveDomain(domain, 1);
  }
}

// The journal treatment of the fusion: the journal in use `journal` compacted, and, for a result
// whose every cell was not asked for, its outputs made the cells callers follow.
void TreatJournal(KyrSoftwareConfiguration* configuration, int level, KyrOrxJournalList* journal,
                  KyrBody* b1, KyrBody* b2, KyrBody* result, KyrSubdParameters* parameters) {
  DumpJournal("Journal Avant Tass", journal);
  journal->Tass();
  if (!result || parameters->_AllCellsExpected != -1 ||
      level < KyrOrxVersionLevel_Compatible_Journal)
    return;
  KyrTopJournalTools tools(journal, result, nullptr);
  if (level >= KyrOrxVersionLevel_IntersectionChecker_IsValidIntersection) {
    tools.AddInputCopyBody(b1);
    tools.AddInputCopyBody(b2);
    if (level >= KyrOrxVersionLevel_SubdCompatible_NewJournalTreatment) {
      tools.CorrectOutputs(0, 1, 1, 0, 1, 1, 1, 0, 0);
    } else {
      tools.CorrectOutputs(0, 1, 0, 0, 0, 1, 1, 0, 0);
      tools.ConvertCreationToModify();
    }
    return;
  }
  KyrListPtrKyrBody inputs;
  inputs.Append(b1);
  inputs.Append(b2);
  tools.AddInputBodies(inputs);
  if (level >= KyrOrxVersionLevel_Compatible_JournalQWV) {
    DumpJournal("Journal Avant conversion des output en cellules suivies", journal);
    tools.ConvertOutput();
    DumpJournal("Journal avant changement des creations en modifications ", journal);
    tools.ConvertCreationToModify();
    DumpJournal("Journal resultat du compatible ", journal);
    if (level >= KyrOrxVersionLevel_Compatible_Vertices) {
      KyrSubdCompatible::TreatVanishedVertices(configuration, b1, b2, journal, result);
      DumpJournal("Journal resultat du compatible ", journal);
    }
  } else {
    tools.TrimJournal(0, 0);
  }
}

// The space the volumes of `body` hold: for each volume, the volumes its shells bound, outer and
// inner (a wall inside a volume, location 2, bounds nothing). NaN when a face cannot be measured.
double VolumeOfVolumes(KyrVqBody* body) {
  double total = 0;
  for (int i = 1; body && i <= body->GetNbDomains(); ++i) {
    KyrVqLump* lump = KyrOrxTopologyImpl::GetImplementVqLump(body->GetDomain(i));
    for (int v = 1; lump && v <= lump->GetNbVolumes(); ++v) {
      KyrVqCell* cell = lump->GetCellImpl(v);
      KyrVqVolume* volume = cell ? cell->CastToVolume() : nullptr;
      KyrVqLocatedDomains* shells = volume ? volume->GetDomains() : nullptr;
      for (int s = 0; shells && s < shells->Size(); ++s) {
        KyrVqDomain* domain = nullptr;
        short location = 0;
        shells->Access(s, domain, location);
        KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
        if (shell && location != 2) total += KyrMeasureShellVolume(shell);
      }
    }
  }
  return total;
}

// Whether the fusion's result holds less space than an operand held (`held`, measured before the
// run): the fusion keeps every cell of both, so its volumes fill the union of the operands'. A
// run that lost a volume, or the pieces of one outside the other operand, would otherwise be
// reported as a sound body. Nothing is said when a face cannot be measured.
bool LostSpace(KyrVqBody* result, const double held[2]) {
  const double got = VolumeOfVolumes(result);
  if (std::isnan(got)) return false;
  for (int i = 0; i < 2; ++i)
    if (!std::isnan(held[i]) && got < held[i] - 1e-6 * std::abs(held[i])) return true;
  return false;
}

}  // namespace

KyrBody* KyrTopBooleanOperator::Compatible(KyrBody* first, KyrBody* second) {
  return UnionOrIntersection(first, second, 0);
}

KyrBody* KyrTopBooleanOperator::IntersectBodies(KyrBody* first, KyrBody* second) {
  return UnionOrIntersection(first, second, 1);
}

KyrBody* KyrTopBooleanOperator::UnionOrIntersection(KyrBody* b1, KyrBody* b2,
                                                    unsigned char intersect) {
  if (!b1 || !b2 || b1 == b2) KyrSubdBlockThrowInternalError(0x2000d);
  {
    KyrListPtrKyrBody first, second;
    first.Append(b1);
    second.Append(b2);
    KyrSubdBooleanRun::SaveBodies("Compatible", first, second);
  }
  KyrSubdArrayOccurenceP verticesInFaces(4);
  KyrSubdMultiVolume* m1 = new KyrSubdMultiVolume();
  KyrSubdMultiVolume* m2 = new KyrSubdMultiVolume();
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level = configuration
                        ? configuration->GetOrxLevel("Orx_Versionning_Projection_AllDistances")
                        : KyrSoftwareConfiguration::GetCurrentLevel();
  KyrOrxJournalList* journal = GetJournal();
  const bool copyRoad = level >= KyrOrxVersionLevel_IntersectionChecker_IsValidIntersection;
  KyrOrxJournalList* local = copyRoad && journal ? new KyrOrxJournalList(configuration) : nullptr;
  KyrSubdArrayVqWireP wires1, wires2;
  KyrSubdArrayOccurenceP a(4), b(4), c(4);
  if (!m1 || !m2 || !factory) {
    Collect(m1, false);
    Collect(m2, false);
    delete local;
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  KyrVqBody* x1 = KyrOrxTopologyImpl::GetImplementVqBody(b1);
  KyrVqBody* x2 = KyrOrxTopologyImpl::GetImplementVqBody(b2);

  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* ownCollector = nullptr;
  KyrSubdArrayOccurenceP* work = nullptr;
  KyrBody* result = nullptr;
  KyrVqBody* vqResult = nullptr;
  KyrBody* activated = nullptr;
  std::exception_ptr kept;
  std::exception_ptr owed;
  try {
    if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
    if (!parameters->_GarbageCollector) {
      ownCollector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = ownCollector;
    }
    KyrOrxJournalList* inUse = copyRoad ? local : journal;

    work = new KyrSubdArrayOccurenceP(4);
    parameters->SetConfiguration(configuration);
    parameters->_OperationType = KyrSubdOperationCompatible;
    parameters->_Journal = inUse;
    parameters->_CurrentOccurences = work;
    parameters->_EdgeReportingMode = 1;
    parameters->_CallingOperator = this;
    {
      KyrListPtrKyrBody inputs, none;
      inputs.Append(b1);
      inputs.Append(b2);
      SetInputBodies(inputs, none);
    }
    const int allCells = GetVertexReporting() == 1 || intersect ? 1 : 0;
    if (allCells) parameters->_AllCellsExpected = 1;
    // Asking for the vertices asks the journal of cuttings for the ends of the reported edges
    // and for the intersection vertices: without it no vertex that a cutting made is traced.
    if (GetVertexReporting() == 1) parameters->_ReportMode = 1;
    const int volumes = GetVolumeReporting() == 1 ? 1 : 0;
    if (volumes) parameters->_VolumeReportingMode = 1;

    result = factory->CreateBody(1, "", __FILE__, __LINE__);
    vqResult = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    if (!vqResult) Abort(__LINE__);
    parameters->_ContainerBody = vqResult;

    if (!x1 || !x2) Abort(__LINE__);
    const double held[2] = {intersect ? std::nan("") : VolumeOfVolumes(x1),
                            intersect ? std::nan("") : VolumeOfVolumes(x2)};
    x1->CompletedFreeze(this);
    x2->CompletedFreeze(this);
    KyrBody* operand = b1;
    if (KyrTopOperator_ActivateBodies(this, operand, x1, x2, inUse, 0, 0, 1, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, volumes) != 0 &&
        operand != b1)
      activated = operand;
    if (!x1 || !x2) Abort(__LINE__);
    KyrBody* first = activated ? activated : b1;

    for (KyrVqBody* x : {x1, x2})
      if (x->GetUpwardLinksBody() != x) x->EnsureInverseCache(x, "UnionOrIntersection", 0);
    m1->FillWithBody(x1);
    m2->FillWithBody(x2);
    m1->ActivateVerticesInFace(&verticesInFaces);
    m2->ActivateVerticesInFace(&verticesInFaces);
    KyrSubdIntersectionSkin::ResetCounter();
    m1->CheckNoLyingOnThisBody();
    m2->CheckNoLyingOnThisBody();
    m1->DuplicateWiresLyingOnOtherBody(first, &wires1);
    m2->DuplicateWiresLyingOnOtherBody(b2, &wires2);

    // The simplified compatible runs without the collector made here: what was collected so
    // far is deleted first.
    work->CleanGarbage();
    if (ownCollector) {
      ownCollector->Flush();
      parameters->_GarbageCollector = nullptr;
    }
    KyrSubdOccurence* other = m2;
    const KyrSubdStatus status = m1->SimplifiedCompatible(&other, &a, &b, &c, KyrSubdBooleanTrue);
    if (!other) m2 = nullptr;
    if (ownCollector) parameters->_GarbageCollector = ownCollector;
    if (status == 2) Collect(m1, false);

    if (!intersect)
      KyrSubdBooleanOperators::SimplifyIntersectionSkins(a, b, c);
    else
      KyrSubdIntersectBodies(a, b, c);
    for (KyrSubdArrayOccurenceP* pieces : {&a, &b, &c})
      for (int i = 0; i < pieces->GetCount(); ++i)
        PieceAt(*pieces, i)->DestroyComposites(KyrSubdBooleanFalse);
    if (!intersect) {
      int chains = 0;
      KyrSubdIntersectKernel(vqResult, work, chains);
    }
    if (level >= KyrOrxVersionLevel_Compatible_VolumeVsImmersedShell) {
      KyrSubdBooleanOperators::CancelCompositesOfBody(x1);
      KyrSubdBooleanOperators::CancelCompositesOfBody(x2);
    } else {
      CancelCompositesKeepingMarks(x1);
      CancelCompositesKeepingMarks(x2);
    }
    if (level >= CreateFullShellsLevel() && level < MultipleFacesLevel())
      KyrSubdCompatible::OneFacePerFullShell(vqResult);

    // The intersection vertices of the run go, newest first; dead entries only leave the array.
    for (int i = work->GetCount() - 1; i >= 0; --i) {
      KyrSubdOccurence* entry = (*work)[i];
      if (!entry) continue;
      if (!KyrSubdOccurence::IsLive(entry)) {
        work->RemoveByIndex(i);
        continue;
      }
      if (entry->IsIV() != KyrSubdBooleanTrue) continue;
      entry->Destroy(nullptr);
      work->RemoveByIndex(i);
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(entry);
    }
    DestroyVerticesInFaces(verticesInFaces, true);

    if (!intersect) {
      KyrSubdArrayVqWireP* keptWires[3] = {&wires1, &wires2, nullptr};
      KyrSubdArrayOccurenceP* sides[3] = {&a, &b, &c};
      for (int s = 0; s < 3; ++s) {
        for (int i = 0; i < sides[s]->GetCount(); ++i) {
          KyrSubdMultiVolume* piece = PieceAt(*sides[s], i);
          piece->DestroyWires(keptWires[s]);
          LeaveResultShells(piece, result);
          Collect(piece, false);
        }
        sides[s]->RemoveAllFrom(0);
      }
      RemoveDuplicatedWires(result, wires1);
      RemoveDuplicatedWires(result, wires2);
    } else {
      vqResult->CompletedFreeze(this);
      for (KyrSubdArrayOccurenceP* pieces : {&a, &b, &c}) {
        if (pieces->GetCount() == 0 || !ownCollector) continue;
        KyrSubdMultiVolume* piece = PieceAt(*pieces, 0);
        piece->CleanModelObjects(factory);
        pieces->RemoveByIndex(0);
        Collect(piece, false);
      }
    }

    if (vqResult->GetUpwardLinksBody() != vqResult)
      vqResult->EnsureInverseCache(vqResult, "UnionOrIntersection", 0);
    vqResult->KeepUpwardLinksInsideBoundaries();
    if (level >= KyrOrxVersionLevel_Compatible_FatEdge) SimplifyCompatibleECrvs(result, allCells);

    vqResult->SubdCleaner(KyrSubdBooleanTrue, "Compatible(VqBody1::Error)");
    if (!intersect && LostSpace(vqResult, held)) Abort(__LINE__);
    if (GetFreezeResultBody() != 0) vqResult->CompletedFreeze(this);
    if (vqResult->GetNbDomains() == 0) {
      RemoveFromFactory(result);
      result = nullptr;
      vqResult = nullptr;
    }
    if (!intersect && inUse)
      TreatJournal(configuration, level, inUse, first, b2, result, parameters);
    if (ownCollector) parameters->_GarbageCollector = nullptr;
    if (copyRoad && local && journal) {
      journal->InsertJournal(local);
      local = nullptr;
    }
    parameters->_CurrentOccurences = nullptr;
    delete work;
    work = nullptr;
    session->SubdCleaner(nullptr);
    delete session;
    session = nullptr;
  } catch (KyrError& error) {
    if (parameters) parameters->_CurrentOccurences = nullptr;
    if (ownCollector && parameters) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(&error);
    delete session;
    session = nullptr;
    delete work;
    work = nullptr;
    // A session of its own takes the engine data of the failed run off everything it touched.
    auto* cleaning = new KyrSubdSession(KyrSubdBooleanTrue, 1);
    KyrSubdParameters* p2 = KyrSubdSession::GetParameters();
    try {
      if (p2 && ownCollector) p2->_GarbageCollector = ownCollector;
      for (KyrSubdMultiVolume** mv : {&m1, &m2}) {
        if (!KyrSubdOccurence::IsLive(*mv)) {
          *mv = nullptr;
          continue;
        }
        KyrSubdMultiVolume* held = *mv;
        CleanUpStep(owed, [&] {
          held->SubdCleaner(KyrSubdBooleanTrue,
                            mv == &m1 ? "Compatible(Multi1::Error)" : "Compatible(Multi2::Error)");
        });
        CleanUpStep(owed, [&] { Collect(*mv, true); });
      }
      CleanUpStep(owed, [&] { DestroyVerticesInFaces(verticesInFaces, false); });
      if (!x1 || !x2) KyrSubdBlockThrowInternalError(0x2000d);
      for (KyrSubdArrayOccurenceP* pieces : {&a, &b, &c})
        for (int i = 0; i < pieces->GetCount(); ++i)
          if (KyrSubdOccurence::IsLive((*pieces)[i]))
            CleanUpStep(owed, [&] { (*pieces)[i]->DestroyComposites(KyrSubdBooleanFalse); });
      CleanUpStep(owed, [&] { x1->SubdCleaner(KyrSubdBooleanTrue, "Compatible(VqBody1::Error)"); });
      CleanUpStep(owed, [&] { x2->SubdCleaner(KyrSubdBooleanTrue, "Compatible(VqBody2::Error)"); });
      for (KyrSubdArrayOccurenceP* pieces : {&a, &b}) {
        for (int i = 0; i < pieces->GetCount(); ++i) {
          KyrSubdOccurence* piece = (*pieces)[i];
          if (KyrSubdOccurence::IsLive(piece))
            CleanUpStep(owed,
                        [&] { KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(piece); });
        }
        pieces->RemoveAllFrom(0);
      }
      CleanUpStep(owed, [&] { RemoveDuplicatedWires(result, wires1); });
      CleanUpStep(owed, [&] { RemoveDuplicatedWires(result, wires2); });
      if (vqResult && vqResult->GetInterface()) {
        CleanUpStep(owed, [&] { KyrSubdBooleanCleaner(vqResult, nullptr, 1, this, nullptr, 1); });
        CleanUpStep(owed, [&] { vqResult->CleanNewerUnused(0); });
      }
      if (p2 && ownCollector) p2->_GarbageCollector = nullptr;
      cleaning->SubdCleaner(nullptr);
      delete cleaning;
    } catch (KyrError& second) {
      if (p2 && ownCollector) p2->_GarbageCollector = nullptr;
      cleaning->SubdCleaner(&second);
      delete cleaning;
      if (KyrTopObjInternalError::IsNotYetBuilt(second)) {
        if (!owed) owed = std::current_exception();
      } else {
        second.Flush();
      }
    }
    // The pieces that the failed run made and left to nobody go with the result.
    if (vqResult) CleanUpStep(owed, [&] { KyrSubdBooleanRun::ReleaseNewerLeftovers(vqResult); });
    RemoveFromFactory(result);
    result = nullptr;
    vqResult = nullptr;
    KyrOrxOutput::GetOut() << error.GetText() << "\n";
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource(kSource, __LINE__);
    kept = std::current_exception();
  }
  ResetInputBodies();
  delete local;
  if (activated && !intersect) RemoveBody(activated);
  if (ownCollector) {
    ownCollector->Flush();
    delete ownCollector;
  }
  if (kept) std::rethrow_exception(owed && !IsOwed(kept) ? owed : kept);
  return result;
}

// ---- Steps of the fusion ------------------------------------------------------------------------

void KyrSubdCompatible::OneFacePerFullShell(KyrVqBody* body) {
  if (!body) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    KyrVqDomain* lump = body->GetDomainImpl(i);
    if (!lump || lump->GetDimension() != 3) continue;
    KyrListPtrKyrCell volumes;
    lump->GetAllCells(volumes, 3);
    for (int v = 1; v <= volumes.Size(); ++v) {
      auto* volume = dynamic_cast<KyrVqVolume*>(KyrOrxTopologyImpl::GetImplementVqCell(volumes[v]));
      if (!volume) continue;
      // The walls of several faces, gathered before new walls join the located domains.
      std::vector<KyrVqShell*> walls;
      KyrVqLocatedDomains* located = volume->GetDomains();
      for (int d = 0; located && d < located->Size(); ++d) {
        KyrVqDomain* domain = nullptr;
        short location = 0;
        located->Access(d, domain, location);
        KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
        if (shell && location == 2 && shell->GetNbCellUses() > 1) walls.push_back(shell);
      }
      for (KyrVqShell* wall : walls) {
        KyrSubdVolume* engine = volume->GetSubdVolume();
        if (!engine) KyrSubdBlockThrowInternalError(0x2000d);
        // The last face leaves the wall for a wall of its own, until the first stays alone.
        while (wall->GetNbCellUses() > 1) {
          short orientation = 0;
          KyrVqCell* face = wall->GetCellImpl(wall->GetNbCellUses(), &orientation);
          if (!face || !face->CastToFace()) KyrSubdBlockThrowInternalError(0x2000d);
          if (orientation != 1 && orientation != -1 && orientation != 2)
            KyrSubdBlockThrowInternalError(0x2000d);
          KyrVqShell* own = body->CreateShellInContainer(2);
          if (!own) KyrSubdBlockThrowInternalError(0x2000d);
          own->AddCellImpl(face, orientation);
          engine->AddInsideShell(own);
          wall->RemoveCellImpl(face, 0);
        }
      }
    }
  }
}

void KyrSubdCompatible::TreatVanishedVertices(KyrSoftwareConfiguration* configuration, KyrBody* b1,
                                              KyrBody* b2, KyrOrxJournalList* journal,
                                              KyrBody* result) {
  if (!b1 || !b2 || !journal || !result) {
    KyrOrxnull(kSource, __LINE__);
    return;
  }
  // Marks of the operands' vertices: even while nothing accounts for the vertex, odd after.
  std::unordered_map<KyrCell*, int> marks;
  auto isVertex = [](KyrCell* cell) {
    return cell && KyrOrxTopologyImpl::GetImplementVqVertex(cell) != nullptr;
  };
  auto accountFor = [&](KyrCell* cell) {
    auto found = cell ? marks.find(cell) : marks.end();
    if (found != marks.end() && found->second % 2 == 0) ++found->second;
  };
  KyrListPtrKyrCell cells1, cells2, cellsR;
  KyrOrxJournalList* extra = nullptr;
  try {
    KyrVqTools::GetExpectedCellsForReporting(b1, cells1, 0, 0);
    KyrVqTools::GetExpectedCellsForReporting(b2, cells2, 0, 0);
    for (const KyrListPtrKyrCell* cells : {&cells1, &cells2})
      for (int i = 1; i <= cells->Size(); ++i)
        if (isVertex((*cells)[i])) marks.emplace((*cells)[i], 2);
    KyrVqTools::GetExpectedCellsForReporting(result, cellsR, 0, 0);
    for (int i = 1; i <= cellsR.Size(); ++i)
      if (isVertex(cellsR[i])) accountFor(cellsR[i]);
    std::vector<KyrOrxJournal*> stack{journal};
    while (!stack.empty()) {
      KyrOrxJournal* element = stack.back();
      stack.pop_back();
      if (!element || !element->IsActive()) continue;
      if (KyrOrxJournalList* list = element->CastToReportList()) {
        for (KyrOrxJournal* child = list->Next(); child; child = list->Next(child))
          stack.push_back(child);
        continue;
      }
      KyrOrxJournalItem* item = element->CastToReportItem();
      if (!item) continue;
      const int type = item->GetType();
      if (type != KyrOrxJournal::Modification && type != KyrOrxJournal::Subdivision &&
          type != KyrOrxJournal::Absorption && type != KyrOrxJournal::Deletion)
        continue;
      // The deleted objects of a deletion are its objects before.
      const KyrListPtrKyrIOrxObject& objects = item->GetFirstObjs();
      for (int i = 1; i <= objects.Size(); ++i) {
        auto* cell = dynamic_cast<KyrCell*>(objects[i]);
        if (isVertex(cell)) accountFor(cell);
      }
    }
    for (const KyrListPtrKyrCell* cells : {&cells1, &cells2}) {
      for (int i = 1; i <= cells->Size(); ++i) {
        KyrCell* cell = (*cells)[i];
        auto found = isVertex(cell) ? marks.find(cell) : marks.end();
        if (found == marks.end() || found->second % 2 != 0) continue;
        if (!extra) extra = new KyrOrxJournalList(configuration);
        KyrListPtrKyrIOrxObject deleted;
        deleted.Append(cell);
        extra->ReportDeletion(deleted);
      }
    }
    if (extra) {
      journal->InsertJournal(extra);
      extra = nullptr;
    }
  } catch (KyrError& error) {
    delete extra;
    if (!KyrTopObjInternalError::IsNotYetBuilt(error))
      error.SetSource("KyrSubdCompatible", __LINE__);
    throw;
  }
}
