// The interior healer of a shell: the self-intersection check in repair mode cuts the faces
// where they meet, the touched shell is rebuilt in a copy that is disconnected like a boolean
// operand, and the recomposition keeps the intersection skins that still make sense and turns
// them into shells.

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayVqShellPP.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPerfo.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdUpdateArrayFromJournal.h"
#include "KyrSubdVolume.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"
#include "KyrVq_NOrx.h"
#include "SubdTracesInNOrx.h"

namespace {

constexpr KyrSubdOperation kHealing = static_cast<KyrSubdOperation>(8);
constexpr KyrSubdOperation kNoOperation = static_cast<KyrSubdOperation>(-1);
// The version name under which the interior healer reads its level.
constexpr const char* kLevelName = "Vb yu v kqgn !";

// The threshold of a version name: its per-name override, else `constant`.
int Threshold(const char* name, int constant) {
  // The value -2 means that the name has no override. Any other answer replaces the constant, even
  // a lower one: with a constant of 20, an override of 0 gives 0, and -2 gives 20.
  const int forced = Get_BOO_Versionning_OrxLevel(name);
  return forced == -2 ? constant : forced;
}

// The result is compared with the session level by >=, so a lower threshold turns the behaviour on
// for more levels. It decides whether the simplification in InteriorHealer writes to a journal of
// its own.
int UpdateFacesThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    return Threshold("BodyHealer_UpdateFacesAfterSimplifyECrv",
                     KyrOrxVersionLevel_BodyHealer_UpdateFacesAfterSimplifyECrv);
  });
}

// The default is the plain number 32000 and not a named version level, so without an override the
// second face list follows the simplification only from level 32000 on. It is read only when the
// simplification is journaled apart, so it has no effect below UpdateFacesThreshold.
int UpdateInvalidFacesThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] { return Threshold("BodyHealer_UpdateInvalidFaces", 32000); });
}

// From this level on, phase B2 of the recomposition drops a boundary skin with a single-use scar
// edge instead of making a shell of it.
int RemoveBoundarySkinsThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    return Threshold("InteriorHealer_RemoveBoundaryIS",
                     KyrOrxVersionLevel_InteriorHealer_RemoveBoundaryIS);
  });
}

// From this level on, the recomposition by domains is followed by a removal of degenerated shells,
// and is run again if that removal reports a change.
int RemoveDegeneratedShellsThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    return Threshold("InteriorHealer_RemoveDegeneratedShells",
                     KyrOrxVersionLevel_InteriorHealer_RemoveDegeneratedShells);
  });
}

// Drops the collected entries of `occurrences`.
void DropCollected(KyrSubdArrayOccurenceP* occurrences) {
  // Null is a normal input: InteriorHealer makes the array only from a certain level on, and
  // passes its pointer without a test.
  if (!occurrences) return;
  // The walk goes from the last entry to the first, so that a removal cannot shift an entry that
  // is still to be tested. With live, dead, dead it removes index 2, then index 1, and leaves
  // index 0.
  for (int i = occurrences->GetCount() - 1; i >= 0; --i)
    if (!KyrSubdOccurence::IsLive((*occurrences)[i])) occurrences->RemoveByIndex(i);
}

// The removal of a skin of the recomposition: off its scars, its component shell out of the
// composite, its faces released, then collected.
void RemoveSkin(KyrSubdIntersectionSkin* skin) {
  // The order matters: the skin is taken off its scars and out of the composite while it is still
  // whole, and handed to the collector last. Callers must not use it afterwards. A loop over the
  // composite by index must also stay on the same index, because the number of components has
  // dropped by one.
  skin->TakeOffScars();
  skin->RemoveSingleComponent();
  skin->RemoveAfterHealing();
  KyrSubdOccurence* collected = skin;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
}

// The live skin of the component `i` of `composite`, held by exactly one component shell.
KyrSubdIntersectionSkin* SkinOfComponent(KyrSubdCompositeShell* composite, int i) {
  // The index is valid only until the next RemoveSkin, so loops that remove skins ask again for
  // the component at each turn. A missing component or a skin that is no longer live is an
  // internal error, not a case to skip.
  KyrSubdComponentShell* component = composite->GetComponents()[i];
  if (!component) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdIntersectionSkin* skin = component->GetSkin();
  if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError();
  return skin;
}

}  // namespace

// Works in two stages. The first optionally simplifies the edge curves, then intersects and cuts
// the shell; the second duplicates a touched shell and recomposes the copy into `outputs`. The
// return value is 1 when the cutting touched the shell and 0 when it did not. Errors of type
// KyrError in either stage are held until the cleaning of that stage is done, then thrown again,
// so the caller still sees them.
int KyrVqShell::InteriorHealer(KyrSubdVolume* volume, KyrSubdArrayFaceP* faces,
                               KyrSubdArrayFaceP* second, KyrSubdBoolean regularise,
                               KyrSubdBoolean simplify, KyrSubdArrayArrayVqShellPP* outputs) {
  if (!outputs) KyrSubdBlockThrowInternalError();
  if (KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  // The healing report is installed for the rest of the healing below: whatever road leaves this
  // function, the session's report procedure is given back as it was found.
  struct Installed {
    KyrSubdParameters* parameters;
    KyrSubdReportFunction previous;
    ~Installed() { parameters->_ReportFunction = previous; }
  } installed{parameters, parameters->_ReportFunction};
  parameters->_OperationType = kHealing;
  KyrSubdPerfoMeasureStart("InteriorHealing");
  KyrSubdPerfoCumulMeasureStart(1);
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  // All version tests of this function use this one level. Without a configuration in the session
  // parameters, the current level stands in for the one read under kLevelName.
  const int level = configuration ? configuration->GetOrxLevel(kLevelName)
                                  : KyrSoftwareConfiguration::GetCurrentLevel();

  // Below this level the pointer stays null, and the steps that receive it run without a list of
  // occurrences.
  std::unique_ptr<KyrSubdArrayOccurenceP> occurrences;
  if (level >= KyrOrxVersionLevel_XHealing_CleaningActionForDSP)
    occurrences = std::make_unique<KyrSubdArrayOccurenceP>(10);
  KyrVq_NOrx* traces = KyrVq_NOrx::GetDebug("SubdTraces");
  std::unique_ptr<KyrListPtrKyrIOrxObject> traceList;
  if (traces) traceList = std::make_unique<KyrListPtrKyrIOrxObject>();
  // Does nothing unless the debug traces are on, so the steps below can call it without a test.
  auto trace = [&](const char* step) {
    if (traces) SubdTracesBuildWireTrace(traces, traceList.get(), occurrences.get(), step, 0, 1);
  };

  // Gathers the shells made on the way. At the end, those that are not among the results are
  // removed from the factory, so a new temporary shell must be inserted here as soon as it exists,
  // or it stays behind after an error.
  KyrAdaptiveHashTable intermediate;
  KyrOrxJournalList* outerJournal = parameters->_Journal;
  KyrVqShell* simplified = nullptr;
  int result = 0;
  std::exception_ptr kept;
  try {
    if (simplify == KyrSubdBooleanTrue) {
      // The simplification is journaled apart from the newer level on, so that the face lists
      // follow the faces it replaces.
      const bool apart = level >= UpdateFacesThreshold();
      std::unique_ptr<KyrOrxJournalList> local;
      if (apart) {
        local = std::make_unique<KyrOrxJournalList>(configuration);
        parameters->_Journal = local.get();
      }
      // The answer is this shell itself when nothing could be simplified, and a new shell
      // otherwise. Inserting it is right in both cases, because the input shell is counted among
      // the results before the final removal.
      simplified = SimplifyEdgeCurves();
      if (simplified) intermediate.Insert(simplified);
      if (apart) {
        local->Tass();
        // The lists name faces of the shell as it was before the simplification. When that made a
        // copy, the intersection works on the copy, so the lists must be brought over to its faces
        // first.
        if (faces) KyrSubdUpdateArrayFromJournal(faces, local.get());
        if (second && level >= UpdateInvalidFacesThreshold())
          KyrSubdUpdateArrayFromJournal(second, local.get());
        // The outer journal takes over the local one. Without an outer journal the local one ends
        // with this block, which is why the session must be given its former journal back before
        // the block closes.
        if (outerJournal) outerJournal->InsertJournal(local.release());
        parameters->_Journal = outerJournal;
      }
    } else if (simplify == KyrSubdBooleanFalse) {
      simplified = this;
    } else {
      // KyrSubdBoolean also has an unset value, and here the caller has to choose: neither true
      // nor false is an error.
      KyrSubdBlockThrowInternalError();
    }
    if (!simplified || !parameters->_ContainerBody) KyrSubdBlockThrowInternalError();
    // From here on the session knows the shell to heal, which may be the simplified copy. If a
    // later step fails and the copy is removed, this pointer is cleared too, so that it does not
    // outlive the shell.
    parameters->_CurrentShell = simplified;
    simplified->InteriorHealerIntersectTopology(faces, second, regularise, occurrences.get());
    trace("InteriorHealerIntersectTopology");
    if (KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    // The healing report is put in place only after the intersection has been computed, just
    // before the report that uses it. The destructor of `installed` puts the former procedure
    // back.
    parameters->_ReportFunction = &KyrSubdIntersectionVertex::HealingReport;
    simplified->_Report(KyrSubdBooleanFalse, occurrences.get(), KyrSubdBooleanTrue);
    trace("SimpleReport");
    simplified->NonManifoldVerticesReport();
    trace("NonManifoldVerticesReport");
    simplified->HomogenizeCuttings(occurrences.get());
    trace("HomogenizeCuttings");
    // Read after the cuttings have been homogenized. The same touched state decides below whether
    // a recomposition takes place.
    result = simplified->IsTouched() ? 1 : 0;
  } catch (KyrError&) {
    // The error is held rather than thrown from here, so that the traces are still written and the
    // performance measures stopped before it leaves. The journal is restored at once, because the
    // local one has already been destroyed when the try block was left.
    kept = std::current_exception();
    parameters->_Journal = outerJournal;
    DropCollected(occurrences.get());
    occurrences.reset();
    // From this level on, the cuttings made by the failed intersection are taken off the shell
    // again. This has to come before the removal below, since it works on the shell itself.
    if (simplified && level >= KyrOrxVersionLevel_XHealing_CleaningActionForDSP)
      simplified->RemoveCuttings();
    // Only a copy made by the simplification is removed. The input shell belongs to the caller and
    // stays.
    if (simplified && simplified != this) {
      if (KyrGeoFactory* factory = GetFactory()) factory->Remove(simplified);
      parameters->_CurrentShell = nullptr;
    }
  }
  if (traces) SubdTracesStreamWireTraces(traces, traceList.get());
  traceList.reset();
  occurrences.reset();
  if (kept) {
    KyrSubdPerfoMeasureStop();
    KyrSubdPerfoCumulMeasureStop(1);
    std::rethrow_exception(kept);
  }

  std::exception_ptr failed;
  try {
    if (!simplified) KyrSubdBlockThrowInternalError();
    // Nothing was cut, so the shell is its own result: `outputs` gets one list with this single
    // shell, which is the input shell itself when no simplification made a copy.
    if (!simplified->IsTouched()) {
      auto* alone = new KyrSubdArrayVqShellP(1);
      alone->Add(simplified);
      outputs->Add(alone);
    } else {
      KyrVqBody* body = parameters->_ContainerBody;
      KyrTopData data(configuration, parameters->_Journal);
      KyrVqShell* copy = nullptr;
      {
        // The duplicator lives only in this block and is gone before the copy is disconnected.
        KyrVqSmartBodyDuplicator duplicator(GetFactory(), body, body, data);
        copy = dynamic_cast<KyrVqShell*>(simplified->SmartDuplicate(body, &duplicator));
      }
      if (!copy) KyrSubdBlockThrowInternalError();
      // Whether the copy survives is not known yet. The recomposition puts it among the results
      // only if it still has faces at the end; otherwise the final loop removes it.
      intermediate.Insert(copy);
      // The copy needs a link to its volume while it is disconnected. In the newer way the volume
      // is a federator set just for that call and cleared right after; in the older one the copy
      // becomes an outer shell of the volume, with side 1 when this shell has location 1 and -1
      // otherwise.
      const bool useCreateDomains = level >= KyrOrxVersionLevel_InteriorHealer_UseCreateDomains;
      if (useCreateDomains) {
        copy->SetFederator(volume);
      } else if (volume) {
        volume->AddOuterShell(copy, GetLocation() == 1 ? 1 : -1);
      } else {
        copy->SetLocation(3);
      }
      copy->Disconnect(1, KyrSubdBooleanFalse);
      if (useCreateDomains) copy->SetFederator(nullptr);
      // Must follow Disconnect, since the recomposition requires a composite shell on the copy.
      // Shells created there are entered in `intermediate` as well.
      copy->InteriorHealingRecomposition(outputs, volume ? 1 : 0, intermediate);
    }
  } catch (KyrError&) {
    // Held until the temporary shells are removed. The recomposition adds its list to `outputs`
    // near its end, so after an earlier error the shells it made are not among the results and go
    // too.
    failed = std::current_exception();
  }

  parameters->_OperationType = kNoOperation;
  KyrSubdPerfoMeasureStop();
  KyrSubdPerfoCumulMeasureStop(1);

  KyrAdaptiveHashTable results;
  // The input shell counts as a result whatever happened, because it may be in `intermediate` when
  // the simplification returned it unchanged, and it must not be removed from the factory.
  results.Insert(this);
  for (int a = 0; a < outputs->GetCount(); ++a) {
    KyrSubdArrayVqShellP* shells = (*outputs)[a];
    if (!shells) KyrSubdBlockThrowInternalError(0x2000d);
    for (int s = 0; s < shells->GetCount(); ++s) {
      KyrVqShell* shell = (*shells)[s];
      if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
      results.Insert(shell);
      for (int f = 0; f < shell->GetNbFaces(); ++f) {
        KyrVqFace* face = shell->GetOrientedFaces()[f];
        // The faces that are handed out are cleared of their boundary twins. A face without an
        // occurrence is passed over.
        if (KyrSubdFaceSurface* occurrence = face ? face->GetSubdFace() : nullptr)
          occurrence->CleanBoundaryTwin(KyrSubdBooleanFalse);
      }
    }
  }
  // Say the simplification made A, the duplication made B and the recomposition made C, and
  // `outputs` holds B and C: then only A is removed. Had B lost its last face, it would not be in
  // `outputs` and would go as well.
  for (int i = 0; i < intermediate.Size(); ++i) {
    auto* shell = static_cast<KyrVqShell*>(intermediate.Get(i));
    if (shell && !results.Locate(shell))
      if (KyrGeoFactory* factory = GetFactory()) factory->Remove(shell);
  }
  if (failed) std::rethrow_exception(failed);
  return result;
}

// The modes are set on the check object before the call, because the check itself does the cutting
// once it is in repair mode. Vertices lying in a face are accepted and tangent configurations are
// not. Both face lists are passed on as they are.
void KyrVqShell::InteriorHealerIntersectTopology(KyrSubdArrayFaceP* faces,
                                                 KyrSubdArrayFaceP* second,
                                                 KyrSubdBoolean regularise,
                                                 KyrSubdArrayOccurenceP* occurrences) {
  KyrSubdCheckParameters check(GetFactory(), KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
  check.SetRepairMode();
  check.SetRegularizatorMode(regularise);
  check.SetAcceptVerticesInFace(KyrSubdBooleanTrue);
  check.SetAcceptTangentConfigurations(KyrSubdBooleanFalse);
  CheckSelfIntersection(&check, faces, second, KyrSubdBooleanFalse, occurrences);
}

// Skin by skin: boundary skins keep or drop their confused partner, other skins go when the
// removal test says so; skins with open scar edges, skins of the inside and skins beside a
// boundary that was kept go too; the survivors become shells, and the result shells get their
// domains.
void KyrVqShell::InteriorHealingRecomposition(KyrSubdArrayArrayVqShellPP* outputs,
                                              unsigned char hasVolume,
                                              KyrAdaptiveHashTable& created) {
  // Runs on the disconnected copy, within a session that has a container body with an interface,
  // and a configuration. Each of these is required, and a missing one is an internal error.
  if (!outputs) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!body || !body->GetInterface() || !configuration) KyrSubdBlockThrowInternalError();
  KyrSubdCompositeShell* composite = GetComposite();
  if (!composite) KyrSubdBlockThrowInternalError(0x2000c);
  KyrOrxJournalList* journal = parameters->_Journal;
  const int level = configuration->GetOrxLevel(kLevelName);
  const bool validShells = level >= KyrOrxVersionLevel_BooleanHealer_CreateValidShells;

  auto* shells = new KyrSubdArrayVqShellP(4);
  // Holds the list until it is released into `outputs` at the end, so an error on the way frees
  // it. `shells` is the same list under a plain name.
  std::unique_ptr<KyrSubdArrayVqShellP> owned(shells);
  KyrAdaptiveHashTable nonManifoldEdges;
  KyrSubdArrayIntersectionSkinP keptBoundary(8);
  KyrSubdArrayIntersectionSkinP newShellSkins(4);
  // Set for each boundary skin that stays, while `keptBoundary` records only those for which
  // RemoveConfusedSkin answered 0. The two may therefore differ.
  bool boundaryKept = false;

  // With a single component there is nothing to choose between, so phases A and B are skipped and
  // the composite is dissolved directly.
  if (composite->GetNbComponentShells() != 1) {
    // Phase A: the boundary skins and the removal test.
    KyrSubdIntersectionSkin* largest = nullptr;
    // The index moves on only when the skin is kept. After a removal the same index has to be
    // looked at again, or the component that follows would be missed.
    for (int i = 0; i < composite->GetNbComponentShells();) {
      KyrSubdIntersectionSkin* skin = SkinOfComponent(composite, i);
      // SkinOfComponent does not test this. A skin held by several component shells could not be
      // removed by RemoveSkin, which takes out a single one.
      if (skin->GetSharings().GetCount() != 1) KyrSubdBlockThrowInternalError();
      bool remove = false;
      if (skin->GetPosition() == KyrSubdPositionBoundary) {
        const int answer = skin->RemoveConfusedSkin();
        if (answer == 0 && level >= KyrOrxVersionLevel_BodyHealer_MultipleFixes) {
          keptBoundary.Add(skin);
        } else if (answer == 1) {
          // Done while the skin is still on its scars; RemoveSkin takes it off them right after.
          skin->CleanNeighbourScarTwins();
          remove = true;
        } else if (answer != -1) {
          KyrSubdBlockThrowInternalError();
        }
        if (!remove) {
          boundaryKept = true;
          skin->MarkWithNeighbours(this);
        }
      } else {
        remove = skin->IsToRemoveAfterHealing(-1) == 1;
      }
      if (remove) {
        RemoveSkin(skin);
        continue;
      }
      // Only skins that passed the removal test compete, and a tie goes to the first: with 3, 5
      // and 5 faces the second skin is taken. Phase B1 uses it to spare the largest skin when it
      // has open scar edges.
      if (!largest || skin->GetSharedFaces().GetCount() > largest->GetSharedFaces().GetCount())
        largest = skin;
      ++i;
    }

    // Counted again because phase A may have left a single component, which needs no comparison
    // with neighbours.
    if (composite->GetNbComponentShells() != 1) {
      // Phase B1: open scar edges and the orientation of neighbours across the scar.
      KyrSubdArrayIntersectionSkinP k1(4), k2(4), inverted(4);
      for (int i = 0; i < composite->GetNbComponentShells();) {
        KyrSubdIntersectionSkin* skin = SkinOfComponent(composite, i);
        // A skin with fewer than two faces is kept without a test. It enters neither `k1` nor
        // `k2`, so the pass after this loop cannot drop it either.
        if (skin->GetSharedFaces().GetCount() < 2) {
          ++i;
          continue;
        }
        KyrAdaptiveHashTable openEdges;
        bool removeAtOnce = false;
        KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
        for (int s = 0; s < scar.GetCount() && !removeAtOnce; ++s) {
          KyrSubdEdgeCurve* curve = scar[s];
          if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
          KyrSubdEdge* adjacent = curve->GetAdjacentEdge(this, 1);
          if (!adjacent) {
            KyrVqEdge* model = curve->GetVqEdge();
            if (!model) KyrSubdBlockThrowInternalError();
            // No adjacent edge and a single use of the model edge: the scar is open here. Below
            // the named level one such edge is enough to remove the skin; from it on, the edge is
            // only noted and the test after this loop decides.
            if (model->GetSubdEdgesCount() == 1) {
              if (level < KyrOrxVersionLevel_BooleanHealer_DontLooseFaces)
                removeAtOnce = true;
              else
                openEdges.Insert(curve);
            }
            continue;
          }
          KyrSubdBoundingEdge* mine = curve->CastToBoundingEdge();
          KyrSubdBoundingEdge* theirs = adjacent->CastToBoundingEdge();
          const KyrSubdBoolean a = mine ? mine->IsLeft() : KyrSubdBooleanUnset;
          const KyrSubdBoolean b = theirs ? theirs->IsLeft() : KyrSubdBooleanUnset;
          // The product is 1 when both uses lie on the same side of the edge, and -1 when they lie
          // on opposite sides, as they should between two faces oriented alike. Only the first
          // case needs a turn, and an unset side gives no basis for one.
          if (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset || a * b != 1) continue;
          KyrSubdIntersectionSkin* other = adjacent->RetrieveShared();
          // A neighbour may be turned only once, as a second turn would undo the first. Being
          // asked to turn it again, or to turn the skin itself, means that the orientations
          // contradict each other, and this raises an error.
          if (!KyrSubdOccurence::IsLive(other) || other == skin || inverted.Find(other) >= 0)
            KyrSubdBlockThrowInternalError();
          inverted.Add(other);
          KyrSubdArrayBoundingFaceP& turned = other->GetSharedFaces();
          for (int f = 0; f < turned.GetCount(); ++f) {
            KyrVqFace* model = turned[f] ? turned[f]->GetVqFace() : nullptr;
            if (!model) KyrSubdBlockThrowInternalError();
            model->InvertShell();
          }
        }
        bool remove = removeAtOnce;
        // Open edges alone do not condemn a skin. It goes only if each of its other scar edges is
        // used exactly twice by its own faces, and if it is not the largest. With three scar
        // curves, one open and the others counted 2 and 2, it goes; with 2 and 1 it stays.
        if (!removeAtOnce && openEdges.Size() > 0) {
          bool allPass = true;
          for (int s = 0; s < scar.GetCount() && allPass; ++s) {
            KyrSubdEdgeCurve* curve = scar[s];
            if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
            if (openEdges.Locate(curve)) continue;
            KyrVqEdge* model = curve->GetVqEdge();
            int inSkin = 0;
            for (int k = 0; model && k < model->GetSubdEdgesCount(); ++k) {
              KyrSubdEdge* subd = model->GetSubdEdges()[k];
              if (!subd) KyrSubdBlockThrowInternalError(0x2000d);
              KyrSubdBoundingEdge* bounding = subd->CastToBoundingEdge();
              KyrSubdBoundingFace* face = bounding ? bounding->RetrieveFace() : nullptr;
              // Only live face surfaces that belong to this skin count, so uses by other skins do
              // not add to the total. A curve without a model edge counts 0 and fails the test.
              if (face && KyrSubdOccurence::IsLive(face) && face->CastToFaceSurface() &&
                  skin->GetSharedFaces().Find(face) >= 0)
                ++inSkin;
            }
            allPass = inSkin == 2;
          }
          remove = allPass && skin != largest;
        }
        if (remove) {
          RemoveSkin(skin);
          continue;
        }
        (skin->GetHasFreeEdges() == KyrSubdBooleanTrue ? k1 : k2).Add(skin);
        ++i;
      }
      // The skins beside a kept boundary, or inside the volume.
      for (int i = 0; i < k2.GetCount(); ++i) {
        KyrSubdIntersectionSkin* skin = k2[i];
        if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError();
        // With a volume, only the skins positioned inside it go. Without one, a single skin with
        // free edges is enough to drop all the skins of `k2`.
        const bool drop = hasVolume ? skin->GetPosition() == KyrSubdPositionIn : k1.GetCount() > 0;
        if (drop) RemoveSkin(skin);
      }

      // Phase B2: the non-manifold scar edges and the boundary skins with single-use edges.
      KyrSubdArrayIntersectionSkinP dropped(4);
      for (int i = 0; i < composite->GetNbComponentShells(); ++i) {
        KyrSubdIntersectionSkin* skin = SkinOfComponent(composite, i);
        bool excluded = false;
        bool singleUse = false;
        KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
        for (int s = 0; s < scar.GetCount(); ++s) {
          KyrSubdEdgeCurve* curve = scar[s];
          if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
          KyrVqEdge* model = curve->GetVqEdge();
          if (!model) KyrSubdBlockThrowInternalError();
          // The count is taken after the earlier removals. One scar edge with exactly two uses
          // keeps the skin in this shell: counts 3 and 3 lead to a new shell, 3 and 2 do not.
          // Edges with more than two uses are recorded in either case, even when the skin is
          // excluded.
          const int n = model->GetSubdEdgesCount();
          if (n == 1) singleUse = true;
          if (n == 2) excluded = true;
          if (n > 2) nonManifoldEdges.Insert(model);
        }
        if (excluded) continue;
        if (level >= RemoveBoundarySkinsThreshold() && singleUse &&
            skin->GetPosition() == KyrSubdPositionBoundary)
          dropped.Add(skin);
        else
          newShellSkins.Add(skin);
      }
      for (int i = 0; i < dropped.GetCount(); ++i) {
        if (!dropped[i]) KyrSubdBlockThrowInternalError(0x2000d);
        RemoveSkin(dropped[i]);
      }
      for (int i = 0; i < newShellSkins.GetCount(); ++i) {
        KyrSubdIntersectionSkin* skin = newShellSkins[i];
        if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
        KyrVqShell* shell = body->CreateShellInContainer(3);
        if (!shell) KyrSubdBlockThrowInternalError();
        // Entered at once, before the faces are moved, so that InteriorHealer can remove the shell
        // if a later step fails.
        created.Insert(shell);
        KyrSubdComponentShell* component =
            skin->GetSharings().GetCount() > 0 ? skin->GetSharings()[0] : nullptr;
        if (!component) KyrSubdBlockThrowInternalError();
        // The faces leave this shell for the new one, with the orientation that the component
        // shell gave the skin.
        skin->MoveFacesToShell(shell, this, component->GetOrientation());
        shells->Add(shell);
      }
      // Runs after the faces have moved. The faces around the recorded edges are gathered first,
      // then their loops are checked.
      if (validShells && nonManifoldEdges.Size() > 0) {
        KyrAdaptiveHashTable loopFaces;
        for (int e = 0; e < nonManifoldEdges.Size(); ++e) {
          auto* model = static_cast<KyrVqEdge*>(nonManifoldEdges.Get(e));
          for (int k = 0; model && k < model->GetSubdEdgesCount(); ++k) {
            KyrSubdEdge* subd = model->GetSubdEdges()[k];
            if (!subd) KyrSubdBlockThrowInternalError(0x2000d);
            KyrSubdBoundingEdge* bounding = subd->CastToBoundingEdge();
            if (!bounding || !KyrSubdOccurence::IsLive(bounding)) continue;
            KyrSubdBoundingFace* face = bounding->RetrieveFace();
            if (face && KyrSubdOccurence::IsLive(face) && face->GetVqFace()) loopFaces.Insert(face);
          }
        }
        for (int f = 0; f < loopFaces.Size(); ++f) {
          auto* face = static_cast<KyrSubdBoundingFace*>(loopFaces.Get(f));
          KyrVqLocatedDomains* domains = face->GetDomains();
          for (int d = 0; domains && d < domains->Size(); ++d) {
            KyrVqLoop* loop = (*domains)[d] ? (*domains)[d]->CastToLoop() : nullptr;
            // Only a loop whose check answers a definite false is turned. True and unset both
            // leave it as it is.
            if (!loop || loop->CheckOrientation(configuration) != KyrSubdBooleanFalse) continue;
            // A frozen loop must not be modified, so needing to turn one is an error rather than
            // something to skip.
            if (loop->IsFrozen()) KyrSubdBlockThrowInternalError();
            loop->SetOriVsFace(static_cast<KyrSubdBoolean>(-loop->GetOriVsFace()));
            if (loop->GetLocation() == 2) loop->SetReversedInFace(false);
          }
        }
      }
    }
  }

  // Phase C: the composite goes and the result shells get their domains.
  if (boundaryKept && !hasVolume) body->AddDomainImpl(this, 3);
  const KyrSubdBoolean side =
      validShells && newShellSkins.GetCount() > 0 ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
  // The composite is dissolved and isolated before it is deleted. From here on the lists of skins
  // are used only for their counts; their entries should not be followed.
  composite->DissolveOnSide(side, nullptr, nullptr, nullptr, -1);
  composite->Isolate();
  delete composite;
  // Asked only now, when the moves and the dissolution have settled which faces remain. An empty
  // shell is left out of the results, and InteriorHealer then removes it.
  if (GetNbFaces() > 0) shells->Add(this);
  if (level >= KyrOrxVersionLevel_InteriorHealer_UseCreateDomains) {
    RecomposeShellsByDomains(*shells, body, configuration, nullptr, &created);
    // Needs a journal and at least two shells. When the removal reports a change, the domains
    // computed just before no longer match the list, so they are computed again.
    if (level >= RemoveDegeneratedShellsThreshold() && journal && shells->GetCount() >= 2 &&
        RemoveDegeneratedShells(*shells, configuration, body, journal))
      RecomposeShellsByDomains(*shells, body, configuration, nullptr, &created);
  } else if (validShells && (keptBoundary.GetCount() > 0 || newShellSkins.GetCount() > 0)) {
    // The older way. `firsts` has one slot per shell, and a slot left null means that the shell
    // stays. The rebuilt list holds the slots in order, then the additions: shells A and B, with
    // firsts null and B1 and others C, give A, B1, C.
    KyrSubdArrayVqShellP firsts(4), others(4);
    for (int i = 0; i < shells->GetCount(); ++i) firsts.Add(nullptr);
    RecomposeHealedShells(*shells, body, firsts, others, keptBoundary.GetCount() > 0 ? 1 : 0);
    KyrSubdArrayVqShellP rebuilt(4);
    for (int i = 0; i < firsts.GetCount(); ++i) rebuilt.Add(firsts[i] ? firsts[i] : (*shells)[i]);
    for (int i = 0; i < others.GetCount(); ++i) rebuilt.Add(others[i]);
    shells->Reset();
    for (int i = 0; i < rebuilt.GetCount(); ++i) shells->Add(rebuilt[i]);
  }
  outputs->Add(owned.release());
  if (boundaryKept && !hasVolume) body->RemoveDomainImpl(this, 0);
}

namespace {

// The simplified curve of one model edge, made on the input shell and given to the edge's copy.
struct SimplifiedEdge {
  KyrVqEdge* edge = nullptr;
  KyrEdgeCurve* curve = nullptr;
  short orientation = 2;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
};

// The copy of `cell` made by `smart`: required, and another cell than `cell`.
KyrIOrxObject* RequiredCopy(KyrVqSmartBodyDuplicator& smart, KyrIOrxObject* cell) {
  auto* itf = dynamic_cast<KyrCell*>(cell);
  if (!itf) KyrSubdBlockThrowInternalError();
  // Getting the same cell back would mean that the changes meant for the copy fall on the input
  // shell, so this counts as a failure just like having no copy.
  KyrCell* copy = smart.GetDuplicatedCell(itf);
  if (!copy || copy == itf) KyrSubdBlockThrowInternalError();
  return copy;
}

}  // namespace

// The edges of the shell whose edge curve can be made simpler, and the vertices whose uses on
// an edge no longer meet within the resolution, are found on the shell as it stands; when there
// is any, the shell is duplicated into the container body and the copies take the simpler
// curves and fresh points, so that the input shell (frozen, an operand's) stays as it was.
KyrVqShell* KyrVqShell::SimplifyEdgeCurves() {
  KyrGeoFactory* factory = ::GetFactory();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqBody* container = parameters ? parameters->_ContainerBody : nullptr;
  if (!factory || !container) KyrSubdBlockThrowInternalError();
  const double tolerance = GetFactoryResolution();
  auto* target = dynamic_cast<KyrBody*>(container->GetInterface());
  if (!target) KyrSubdBlockThrowInternalError();

  std::vector<KyrVqEdge*> processed;
  std::vector<SimplifiedEdge> simplified;
  std::vector<std::pair<KyrVqVertex*, KyrVqEdge*>> gaps;
  std::vector<KyrVqVertex*> touched;
  processed.reserve(100);
  // A vertex to rebuild on the copy is touched on the container body, once.
  auto touch = [&](KyrVqEdge* edge, KyrVqVertex* vertex) {
    // The edge is passed only for this test, which is made even when the vertex is already in the
    // list. The vertices are kept in the order in which they were first met, and the copies are
    // treated in that order.
    if (!edge->IsFrozen()) KyrSubdBlockThrowInternalError();
    if (std::find(touched.begin(), touched.end(), vertex) != touched.end()) return;
    touched.push_back(vertex);
    vertex->Touch(target);
  };
  // GetFaceImpl counts from 1, unlike the array from GetOrientedFaces that InteriorHealer reads
  // from 0.
  for (int f = 1; f <= GetNbFaces(); ++f) {
    KyrVqFace* face = GetFaceImpl(f);
    KyrVqLocatedDomains* domains = face ? face->GetDomains() : nullptr;
    for (int d = 0; domains && d < domains->Size(); ++d) {
      KyrVqLoop* loop = (*domains)[d] ? (*domains)[d]->CastToLoop() : nullptr;
      if (!loop) continue;
      // The edges are read below without expansion, so a compact loop has to be expanded first.
      if (loop->IsCompactFirstEdge()) loop->ExpandDefinition();
      KyrSubdBoundingEdge* first = loop->GetFirstEdgeNoExpand();
      for (KyrSubdBoundingEdge* use = first; use;) {
        KyrSubdBoundingVertex* from = use->GetStart();
        KyrSubdBoundingVertex* to = use->GetEnd();
        if (!KyrSubdOccurence::IsLive(from) || !KyrSubdOccurence::IsLive(to))
          KyrSubdBlockThrowInternalError();
        KyrVqEdge* edge = use->GetVqEdge();
        KyrVqVertex* v1 = from->GetVqVertex();
        KyrVqVertex* v2 = to->GetVqVertex();
        if (!edge || !v1 || !v2) KyrSubdBlockThrowInternalError();
        // An edge shared by two faces is met twice, once in each loop. It is examined at the first
        // meeting only, so that it gets a single simplified curve.
        if (std::find(processed.begin(), processed.end(), edge) == processed.end()) {
          processed.push_back(edge);
          bool touchStart = false;
          bool touchEnd = false;
          use->RetrieveEdgeCurve(nullptr);
          SimplifiedEdge made;
          made.edge = edge;
          edge->CalculateSimplifiedCurve(made.curve, made.orientation, made.start, made.end,
                                         nullptr, nullptr, 0);
          // A null curve means that the edge cannot be made simpler. When there is one, both end
          // vertices are touched, because the new curve brings new end points.
          if (made.curve) {
            simplified.push_back(made);
            touchStart = touchEnd = true;
          }
          // A free edge has no adjacent use in the shell, and no gap to measure.
          KyrSubdEdgeCurve* curve = use->CastToEdgeCurve();
          if (curve && curve->GetAdjacentEdge(this, 1)) {
            // Only a gap strictly above the resolution counts; one equal to it is accepted.
            if (v1->ComputeGap(edge) > tolerance) {
              gaps.emplace_back(v1, edge);
              touchStart = true;
            }
            if (v2->ComputeGap(edge) > tolerance) {
              gaps.emplace_back(v2, edge);
              touchEnd = true;
            }
          }
          if (touchStart) touch(edge, v1);
          if (touchEnd) touch(edge, v2);
        }
        use = use->GetNextInEdgeDomainBis();
        if (use == first) break;
      }
    }
  }
  // The return value tells the caller whether a copy was made: it is this shell when there is
  // nothing to change. InteriorHealer compares it with the input before it removes anything.
  if (simplified.empty() && gaps.empty()) return this;

  KyrVqSmartBodyDuplicator smart(
      factory, nullptr, container,
      KyrTopData(parameters->_SoftwareConfiguration, parameters->_Journal));
  // The loops below ask for a copy of each touched vertex and each changed edge, and RequiredCopy
  // raises an error if one was not duplicated.
  smart.SetFullDuplication(1);
  auto* result = dynamic_cast<KyrVqShell*>(KyrVqTopology::SmartDuplicate(container, &smart));
  if (!result) KyrSubdBlockThrowInternalError();
  for (KyrVqVertex* vertex : touched) {
    if (!vertex || !vertex->GetInterface()) KyrSubdBlockThrowInternalError();
    KyrVqVertex* copy =
        KyrOrxTopologyImpl::GetImplementVqVertex(RequiredCopy(smart, vertex->GetInterface()));
    if (!copy) KyrSubdBlockThrowInternalError();
    // Comes before the two loops below, so that the changes to curves and points do not reach a
    // macro point that the copied vertex shares with others.
    copy->DuplicateMacroPointIfShared();
  }
  for (const SimplifiedEdge& made : simplified) {
    if (!made.edge) KyrSubdBlockThrowInternalError();
    KyrVqEdge* copy =
        KyrOrxTopologyImpl::GetImplementVqEdge(RequiredCopy(smart, made.edge->GetInterface()));
    if (!copy) KyrSubdBlockThrowInternalError();
    copy->UpdateSimplifiedCurve(made.curve, made.orientation, made.start, made.end, 0);
  }
  // A vertex whose uses drifted apart on an edge gets its point rebuilt on the copy from the
  // parameters that still agree.
  for (const auto& [vertex, edge] : gaps) {
    // The pairs are not reduced to one per vertex: a vertex with a gap on two edges is treated
    // once for each. This follows the curve updates, so the points are rebuilt against the edges
    // as they now are.
    if (!vertex || !edge) KyrSubdBlockThrowInternalError();
    KyrVqVertex* vertexCopy =
        KyrOrxTopologyImpl::GetImplementVqVertex(RequiredCopy(smart, vertex->GetInterface()));
    KyrVqEdge* edgeCopy =
        KyrOrxTopologyImpl::GetImplementVqEdge(RequiredCopy(smart, edge->GetInterface()));
    if (!vertexCopy || !edgeCopy) KyrSubdBlockThrowInternalError();
    vertexCopy->Simplify(edgeCopy);
  }
  SetTouched(false);
  return result;
}
