// The compatible fusion of two occurrences and its sorting into this-only, other-only and
// common pieces.

#include <exception>

#include "HashTableAssocList.h"
#include "KyrDisco3DCompatibleOp.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFSSeparatedByECIntError.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPerfo.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertexInFace.h"
#include "KyrSubdVolume.h"
#include "KyrSubdVolumeSeparatedBySkinIntError.h"
#include "KyrTopOpInError.h"
#include "KyrTopOpIntError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVq_NOrx.h"

namespace {

// Dissolves every live occurrence of `pieces` (a multi-volume with its composites) and hands it
// to the garbage collector, then empties the array. A null element is an internal error.
void DissolvePieces(KyrSubdArrayOccurenceP& pieces) {
  // A piece that is no longer live is neither destroyed nor handed over, but it still leaves the
  // array with the others.
  for (int i = 0; i < pieces.GetCount(); ++i) {
    KyrSubdOccurence* piece = pieces[i];
    if (!piece) KyrSubdBlockThrowInternalError();
    if (!KyrSubdOccurence::IsLive(piece)) continue;
    if (piece->IsMV() == KyrSubdBooleanTrue) {
      // The composites go first, while the multi-volume is still intact. The qualified call after
      // it bypasses virtual dispatch and runs the Destroy of KyrSubdMultiVolume itself.
      piece->DestroyComposites(KyrSubdBooleanFalse);
      static_cast<KyrSubdMultiVolume*>(piece)->KyrSubdMultiVolume::Destroy(nullptr);
    } else {
      piece->Destroy(nullptr);
    }
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(piece);
  }
  // Emptying the array keeps the caller from reaching pieces that have just been destroyed.
  pieces.RemoveAllFrom(0);
}

// Appends to `into` the volumes of every multi-volume of `from`, in order.
void VolumesOf(KyrSubdArrayOccurenceP& from, KyrSubdArrayOccurenceP& into) {
  for (int i = 0; i < from.GetCount(); ++i) {
    // The cast gives null both for a null entry and for an occurrence of another kind, so either
    // one is an internal error.
    auto* multiVolume = dynamic_cast<KyrSubdMultiVolume*>(from[i]);
    if (!multiVolume) KyrSubdBlockThrowInternalError();
    KyrSubdArrayVolumeP& volumes = multiVolume->GetVolumes();
    for (int k = 0; k < volumes.GetCount(); ++k) {
      if (!volumes[k]) KyrSubdBlockThrowInternalError();
      into.Add(volumes[k]);
    }
  }
}

}  // namespace
namespace {

// The level of `name`: its forced level, or `exported` when none is forced.
int ForcedOr(const char* name, int exported) {
  // -2 is the answer that means no level is forced. Any other value, 0 included, replaces the
  // exported level.
  const int forced = Get_BOO_Versionning_OrxLevel(name);
  return forced == -2 ? exported : forced;
}

// The level is worked out on the first call and kept for the life of the process, so a level
// forced later has no effect. The three functions below work the same way.
int VolumeDiscoLevel() {
  static const int level =
      ForcedOr("Compatible_VolDisco_via_DiscoEngine", KyrOrxVersionLevel_Compatible_VolDisco_via_DiscoEngine);
  return level;
}

// From this level on, Compatible treats the boundary skins of both multi-volumes and cleans the
// twins of the edges this yields.
int MultiFaceBoundarySkinsLevel() {
  static const int level = ForcedOr("Boolean_AllowMultiFaceBoundarySkins",
                                    KyrOrxVersionLevel_Boolean_AllowMultiFaceBoundarySkins);
  return level;
}

// Compatible uses this level twice: together with VolumeDiscoLevel to leave out the scar healing,
// and after a failure to decide whether the composites of the first operand are dropped.
int EdgeTwinningLevel() {
  static const int level =
      ForcedOr("Fix_EdgeTwinning_In_ISCreation", KyrOrxVersionLevel_Fix_EdgeTwinning_In_ISCreation);
  return level;
}

// From this level on, DisconnectVolumes also turns relevant free wires into full ones.
int FullWiresLevel() {
  static const int level =
      ForcedOr("Compatible_Create_FullWires", KyrOrxVersionLevel_Compatible_Create_FullWires);
  return level;
}

// A null occurrence answers false, so callers may ask before knowing whether the pointer is still
// set.
bool IsMultiVolume(KyrSubdOccurence* occurrence) {
  return occurrence && occurrence->IsMV() == KyrSubdBooleanTrue;
}

// Dissolves `occurrence` (a multi-volume with its composites) and hands it to the garbage
// collector.
void Dissolve(KyrSubdOccurence* occurrence) {
  // The occurrence must be non-null and live: neither is tested here, and both callers check
  // IsLive beforehand.
  if (occurrence->IsMV() == KyrSubdBooleanTrue) {
    occurrence->DestroyComposites(KyrSubdBooleanFalse);
    static_cast<KyrSubdMultiVolume*>(occurrence)->KyrSubdMultiVolume::Destroy(nullptr);
  } else {
    occurrence->Destroy(nullptr);
  }
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// Isolates `occurrence` and, unless it is `kept`, hands it to the garbage collector and clears
// it. Answers whether it went.
bool IsolateUnless(KyrSubdOccurence*& occurrence, const KyrSubdOccurence* kept) {
  // Isolation happens in both cases; only the hand-over depends on `kept`. The pointer is taken by
  // reference so that the caller's variable becomes null once the occurrence is gone, and later
  // tests on it can tell what survived.
  occurrence->Isolate();
  if (occurrence == kept) return false;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  occurrence = nullptr;
  return true;
}

// The model-cell interface of the class of `occurrence`.
KyrIOrxObject* InterfaceOf(KyrSubdOccurence* occurrence) {
  KyrVqCell* cell = occurrence ? occurrence->GetClass() : nullptr;
  KyrIOrxObject* object = cell ? cell->GetInterface() : nullptr;
  if (!object) KyrOrxnull(__FILE__, __LINE__);
  return object;
}

// One modification item per input volume of `associations` with the volumes it became.
void JournalAssociations(KyrOrxJournalList* journal, HashTableAssocList* associations) {
  KyrListPtrKyrIOrxObject firsts;
  KyrListPtrKyrIOrxObject lasts;
  // An input volume V that became V1 and V2 gives one report with V in the first list and V1, V2
  // in the second. A volume with no result is not reported. The inner list counts from 1.
  for (int i = 0; i < associations->Size(); ++i) {
    auto* key = static_cast<KyrSubdOccurence*>(associations->Get(i));
    if (!key) continue;
    if (KyrIOrxObject* object = InterfaceOf(key)) firsts.Append(object);
    KyrListPtrOrxVoid* made = associations->LocateAssoc(key);
    for (int k = 1; made && k <= made->Size(); ++k)
      if ((*made)[k])
        if (KyrIOrxObject* object = InterfaceOf(static_cast<KyrSubdOccurence*>((*made)[k])))
          lasts.Append(object);
    if (lasts.Size() > 0) journal->Report(23, firsts, lasts, nullptr);
    // Both lists are reused for the next input volume; without clearing them, its report would
    // repeat the volumes of this one.
    firsts.RemoveAll();
    lasts.RemoveAll();
  }
}

// Gives back the engine vertices in face of `vertices` and empties the array.
void DestroyVerticesInFace(KyrSubdArrayVertexP& vertices) {
  // The vertices are copied into an array of occurrences, the kind DestroyArray is given, and null
  // entries are dropped. The caller's array is emptied before the destruction, so it never holds a
  // destroyed vertex.
  KyrSubdArrayOccurenceP occurrences;
  for (int i = 0; i < vertices.GetCount(); ++i)
    if (vertices[i]) occurrences.Add(vertices[i]);
  vertices.RemoveAllFrom(0);
  KyrSubdVertexInFace::DestroyArray(&occurrences);
}

// Saves the bodies of the two operands when the model-dump switches ask for it.
void SaveOperandsOnError(KyrSubdMultiVolume* first, KyrSubdMultiVolume* second) {
  // Two switches take part: the first decides whether the bodies are built at all, the second
  // supplies the object that saves them. With the first alone nothing is written.
  if (!KyrVq_NOrx::GetDebug("SaveDisco3DErrMultiVol", "", 0)) return;
  KyrListPtrKyrIOrxObject bodies;
  for (KyrSubdMultiVolume* operand : {first, second})
    if (operand)
      if (KyrBody* body = operand->BuildBodyForNOrx()) bodies.Append(body);
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("Disco3DWithError")) dump->SaveObjects(bodies, "", 1);
}

// The volume work of two multi-volumes on the compatible operator of the three-dimensional
// disconnection: the result volumes, the journal of the volume associations, the full wires and
// the result multi-volumes appended to `firstPieces` and `secondPieces`.
void DisconnectVolumes(KyrSubdMultiVolume* a, KyrSubdMultiVolume* b, KyrSubdParameters* parameters,
                       KyrGeoFactory* factory, int level, KyrSubdArrayOccurenceP& firstPieces,
                       KyrSubdArrayOccurenceP& secondPieces) {
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  KyrSubdArrayVolumeP firstVolumes(2);
  KyrSubdArrayVolumeP secondVolumes(2);
  KyrDisco3DCompatibleOp* op = nullptr;
  std::exception_ptr held;
  try {
    // The operator is set up with its result body before Run, and its volumes are read after it.
    // It stays alive until the end because the association table is reached through it and is used
    // by the journal, the wires and their clean-up.
    op = KyrCreateDisco3DCompatibleOp(configuration, factory, a, b);
    if (!op) KyrOrxnull(__FILE__, __LINE__);
    op->SetResultBody(parameters->_ContainerBody);
    op->Run();
    op->GetCurves(firstVolumes, secondVolumes, 1);
    HashTableAssocList* associations = op->_VolumeAssociations;

    if (parameters->_Journal && parameters->_JournalMode == 1 && associations)
      JournalAssociations(parameters->_Journal, associations);

    KyrVqBody* body = parameters->_ContainerBody;
    if (!body || !body->GetInterface()) KyrSubdBlockThrowInternalError();
    KyrSubdArrayVertexP vertices(5);
    // The vertices activated here have to be given back whichever way the wire work ends, hence
    // the inner handler that destroys them and rethrows to the handlers below.
    body->ActivateVerticesInFace(vertices);
    try {
      // With an association table, the wires of both operands are moved in one call that can
      // follow each volume to its results. Without it, each operand is handled against its own
      // result volumes.
      if (associations) {
        KyrSubdMultiVolume::MoveFullWiresToResultVols(a, b, associations, body, configuration);
      } else {
        a->MoveFullWiresToResultVols(firstVolumes, body, configuration);
        b->MoveFullWiresToResultVols(secondVolumes, body, configuration);
      }
      if (level >= FullWiresLevel())
        KyrSubdMultiVolume::MakeRelevantFreeWiresAsFull(a, b, firstVolumes, secondVolumes,
                                                        associations, body, configuration, 0);
    } catch (...) {
      DestroyVerticesInFace(vertices);
      throw;
    }
    DestroyVerticesInFace(vertices);

    KyrSubdMultiVolume::FillResultAndCleanUpAfterDisco3D(configuration, a, b, firstVolumes,
                                                         secondVolumes, firstPieces, secondPieces);
  } catch (KyrTopOpIntError& error) {
    // A failure of the disconnection engine tells the caller that the cut is incomplete.
    error.Flush();
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << "BadErr thrown in KyrDisconnectEngine" << "\n";
    out << "Flushing to throw a 'IncompleteCut' error instead" << "\n";
    // The replacement error is held rather than thrown, so that the operands can be saved and the
    // operator deleted first. Other KyrError failures, caught below, are held unchanged.
    held = std::make_exception_ptr(
        KyrTopOpInError("TopObInBoolIncompleteCut_ERR_4503", "KyrTopologicalObjects"));
    SaveOperandsOnError(a, b);
  } catch (KyrError&) {
    held = std::current_exception();
    SaveOperandsOnError(a, b);
  }
  delete op;
  if (held) std::rethrow_exception(held);
}

}  // namespace

// Smartify supplies the working occurrences a and b; b may be a stand-alone occurrence or the
// caller's own. They are separated, then disconnected into the two piece arrays, by the engine
// route for two multi-volumes at a sufficient level and by Disconnect otherwise. An occurrence
// that has been replaced is isolated and given up, unless it is `this`, which is left to the
// caller. Errors are held until the garbage collector has been put back in order. On return
// *otherAddress is null if the caller's occurrence was consumed.
KyrSubdStatus KyrSubdOccurence::Compatible(KyrSubdOccurence** otherAddress,
                                           KyrSubdArrayOccurenceP* firstPieces,
                                           KyrSubdArrayOccurenceP* secondPieces) {
  if (!otherAddress || !*otherAddress || !firstPieces || !secondPieces)
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdOccurence* other = *otherAddress;
  KyrSubdStatus status = KyrSubdStatusUnset;
  bool copied = false;
  KyrGeoFactory* factory = GetFactory();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  // Without a configuration the current level applies, so the level tests below still choose a
  // route.
  const int level =
      configuration
          ? configuration->GetOrxLevel(
                "NonManifold_VolumeDisco_ScarHealing and Compatible_VolDisco_via_DiscoEngine")
          : KyrSoftwareConfiguration::GetCurrentLevel();

  KyrSubdOccurence* a = nullptr;
  KyrSubdOccurence* b = nullptr;
  KyrSubdGarbageCollector* ownCollector = nullptr;
  std::exception_ptr held;
  // The separation errors are answered by separating the other way round.
  auto recover = [&](KyrError& error) {
    error.Flush();
    if (!IsLive(a) || !IsLive(b)) KyrSubdBlockThrowInternalError(0x2000d);
    // The cast yields null when b is not a face surface, and that null is what gets passed on.
    const KyrSubdStatus s = a->IsSeparatedByFaceSurface(dynamic_cast<KyrSubdFaceSurface*>(b), *firstPieces);
    status = s;
    const KyrSubdStatus t = b->Disconnect(secondPieces);
    // "Replaced" is passed to the caller only when a is `this`. If a was another occurrence it is
    // disposed of here, and the status becomes "kept".
    if (s == KyrSubdStatusReplaced && IsolateUnless(a, this)) status = KyrSubdStatusKept;
    if (t == KyrSubdStatusReplaced) {
      b->Isolate();
      AddInGlobalGarbageCollectorOrDelete(b);
      b = nullptr;
      // The caller's pointer is cleared only if it designated b itself; when b was a copy, the
      // caller's occurrence is untouched.
      if (!copied) *otherAddress = nullptr;
    }
  };
  try {
    try {
      Smartify(other, a, b);
      // A collector already installed by an outer call is shared. Only a collector made here is
      // removed and flushed at the end.
      if (!parameters->_GarbageCollector) {
        ownCollector = new KyrSubdGarbageCollector();
        parameters->_GarbageCollector = ownCollector;
      }
      if (!IsLive(a) || !IsLive(b)) KyrSubdBlockThrowInternalError(0x2000d);
      // This decides ownership for the rest of the method: a copy is dissolved on failure and
      // leaves *otherAddress alone, while the caller's own occurrence survives a failure but is
      // cleared from *otherAddress once given up.
      copied = b != other;

      if ((level >= KyrOrxVersionLevel_NonManifold_VolumeDisco_ScarHealing ||
           level >= VolumeDiscoLevel()) &&
          IsMultiVolume(a) && IsMultiVolume(b)) {
        auto* first = static_cast<KyrSubdMultiVolume*>(a);
        auto* second = static_cast<KyrSubdMultiVolume*>(b);
        second->MutualDisconnectShells(first);
        if (level >= MultiFaceBoundarySkinsLevel()) {
          KyrSubdArrayIntersectionSkinP firstSkins(100);
          KyrSubdArrayIntersectionSkinP secondSkins(100);
          first->RetrieveAllSkins(&firstSkins, nullptr, nullptr);
          second->RetrieveAllSkins(&secondSkins, nullptr, nullptr);
          KyrSubdArrayEdgeP edges(10);
          KyrSubdTreatBoundarySkins(&firstSkins, &edges);
          KyrSubdTreatBoundarySkins(&secondSkins, &edges);
          KyrSubdArrayEdgeP cleaned(10);
          for (int i = 0; i < edges.GetCount(); ++i) {
            KyrSubdEdge* edge = edges[i];
            if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
            // The two skin treatments add to the same array, so an edge can appear more than once.
            // The list of cleaned edges makes sure CleanTwin runs once for each.
            if (cleaned.Find(edge) >= 0) continue;
            cleaned.Add(edge);
            edge->CleanTwin(KyrSubdBooleanFalse);
          }
        }
        // Healing is left out only when both levels are reached. With edge twinning at 10 and
        // volume disconnection at 20, for instance, level 15 still heals and level 20 does not.
        if (!(level >= EdgeTwinningLevel() && level >= VolumeDiscoLevel())) {
          KyrSubdArrayIntersectionSkinP skins(100);
          first->RetrieveAllSkins(&skins, nullptr, nullptr);
          second->RetrieveAllSkins(&skins, nullptr, nullptr);
          KyrSubdMultiVolume::HealScarForEdgeInIntersectionSkin(skins);
        }
      }

      a->Separate(b, *secondPieces);
      if (!b) KyrOrxnull(__FILE__, __LINE__);
      KyrSubdIntersectionSkin::ResetCounter();

      if (level >= VolumeDiscoLevel() && IsMultiVolume(a) && IsMultiVolume(b)) {
        DisconnectVolumes(static_cast<KyrSubdMultiVolume*>(a), static_cast<KyrSubdMultiVolume*>(b),
                          parameters, factory, level, *firstPieces, *secondPieces);
        // IsolateUnless nulls whichever operand is not `this`, so the comparisons that follow show
        // which one survived: a gives "replaced", b gives "unset", neither gives "kept".
        IsolateUnless(b, this);
        IsolateUnless(a, this);
        status = a == this ? KyrSubdStatusReplaced
                           : (b == this ? KyrSubdStatusUnset : KyrSubdStatusKept);
      } else {
        if (IsMultiVolume(a) && IsMultiVolume(b)) {
          // The status of b serves only to decide whether b is given up. The call on a below
          // overwrites it, so the value returned describes a.
          status = b->Disconnect(secondPieces);
          if (status == KyrSubdStatusReplaced && IsolateUnless(b, this)) status = KyrSubdStatusKept;
        }
        status = a->Disconnect(firstPieces);
        if (status == KyrSubdStatusReplaced && IsolateUnless(a, this)) status = KyrSubdStatusKept;
      }
      // If b was the caller's own occurrence and has been handed to the collector, the caller must
      // not keep a pointer to it.
      if (!copied && !b) *otherAddress = nullptr;
    } catch (KyrSubdFSSeparatedByECIntError& error) {
      // The separation errors need their handlers ahead of the general one: recover takes them as
      // KyrError, so the general handler would otherwise catch them and discard the work instead
      // of recovering.
      recover(error);
    } catch (KyrSubdVolumeSeparatedBySkinIntError& error) {
      recover(error);
    } catch (KyrError&) {
      // Nothing of a failed fusion stays on the other side.
      for (int i = 0; i < secondPieces->GetCount(); ++i) {
        KyrSubdOccurence* piece = (*secondPieces)[i];
        if (!piece) KyrSubdBlockThrowInternalError();
        if (IsLive(piece)) Dissolve(piece);
      }
      secondPieces->RemoveAllFrom(0);
      if (b) {
        // A copy belongs to this call and is dissolved. The caller's own occurrence stays in place
        // and loses at most its composites.
        if (copied) {
          if (IsLive(b)) Dissolve(b);
          b = nullptr;
        } else if (level >= VolumeDiscoLevel() && IsMultiVolume(b)) {
          b->DestroyComposites(KyrSubdBooleanFalse);
        }
      }
      // Only a multi-volume carries composites; an edge curve or a face surface has none to
      // drop, and asking it would replace the failure with a refusal.
      if (a && (level >= VolumeDiscoLevel() || level >= EdgeTwinningLevel()) && IsMultiVolume(a))
        a->DestroyComposites(KyrSubdBooleanFalse);
      // Captured last: if the clean-up above throws, the outer handler holds that error instead.
      held = std::current_exception();
    }
  } catch (KyrError&) {
    // An error of the recovery itself reaches the caller after the end.
    held = std::current_exception();
  }
  // The collector is taken out only if it is still the installed one, and before it is flushed and
  // deleted, so the session is never left pointing to a deleted collector.
  if (ownCollector && parameters->_GarbageCollector == ownCollector)
    parameters->_GarbageCollector = nullptr;
  if (level >= VolumeDiscoLevel() && parameters->_CurrentOccurences)
    parameters->_CurrentOccurences->CleanGarbage();
  if (ownCollector) {
    ownCollector->Flush();
    delete ownCollector;
  }
  // Rethrown only here, after the session has been restored, so success and failure share the same
  // ending.
  if (held) std::rethrow_exception(held);
  return status;
}


// Compatible first fills `mine` and b. Each piece of `mine` is then simplified against the three
// result arrays, the results are cleaned, and the session's callback, if there is one, is told of
// them. On failure the four arrays are dissolved and emptied.
KyrSubdStatus KyrSubdOccurence::SimplifiedCompatible(KyrSubdOccurence** other,
                                                     KyrSubdArrayOccurenceP* a,
                                                     KyrSubdArrayOccurenceP* b,
                                                     KyrSubdArrayOccurenceP* c,
                                                     KyrSubdBoolean side) {
  if (!other || !a || !b || !c) KyrSubdBlockThrowInternalError();
  KyrSubdStatus status = KyrSubdStatusUnset;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdCompatibleCallback callback = parameters ? parameters->_CompatibleCallback : nullptr;
  // The pieces of this side are gathered here and not in a, which therefore receives nothing
  // before the simplification step.
  KyrSubdArrayOccurenceP mine(4);
  KyrSubdPerfoMeasureStart("KyrSubdOccurence::SimplifiedCompatible");
  KyrSubdPerfoCumulMeasureStart(1);
  KyrSubdGarbageCollector* ownCollector = nullptr;
  std::exception_ptr kept;
  try {
    status = Compatible(other, &mine, b);
    // Compatible has by now removed any collector it installed itself, so the simplification needs
    // one of its own unless an outer call supplies it.
    if (parameters && !parameters->_GarbageCollector) {
      ownCollector = new KyrSubdGarbageCollector();
      if (!ownCollector) KyrSubdBlockThrowInternalError();
      parameters->_GarbageCollector = ownCollector;
    }
    for (int i = 0; i < mine.GetCount(); ++i) {
      if (!mine[i]) KyrSubdBlockThrowInternalError();
      mine[i]->SimplifyConfusedOccurence(a, b, c);
    }
    CleanCompatibleResults(mine, side);
    // The cleaning is a method of an occurrence, so the other side is cleaned through its first
    // piece. An empty b has nothing to call it on and is skipped.
    if (b->GetCount() > 0 && (*b)[0]) (*b)[0]->CleanCompatibleResults(*b, side);
    if (callback) {
      KyrSubdArrayOccurenceP x(4);
      KyrSubdArrayOccurenceP y(4);
      KyrSubdArrayOccurenceP z(4);
      // For multi-volumes the callback gets the volumes inside the results: a single result with
      // three volumes gives three entries in x. Otherwise it gets the result occurrences
      // themselves. Either way x, y and z are local arrays, separate from a, b and c.
      if (IsMV() == KyrSubdBooleanTrue) {
        VolumesOf(*a, x);
        VolumesOf(*b, y);
        VolumesOf(*c, z);
      } else {
        for (int i = 0; i < a->GetCount(); ++i) x.Add((*a)[i]);
        for (int i = 0; i < b->GetCount(); ++i) y.Add((*b)[i]);
        for (int i = 0; i < c->GetCount(); ++i) z.Add((*c)[i]);
      }
      // *other is read after Compatible has run and may be null by now, if the caller's occurrence
      // was consumed.
      callback(this, *other, x, y, z);
    }
  } catch (KyrError& error) {
    // Nothing of a failed fusion stays: every piece made so far is dissolved. An error of that
    // clean-up takes the place of the first one and, like it, reaches the caller only after the
    // timing has stopped and the collector this call installed has been taken out and flushed.
    error.SetSource(__FILE__, __LINE__);
    kept = std::current_exception();
    try {
      // A null entry in one array raises an error that ends this loop, leaving the later arrays as
      // they are.
      for (KyrSubdArrayOccurenceP* pieces : {&mine, a, b, c}) DissolvePieces(*pieces);
    } catch (KyrError&) {
      kept = std::current_exception();
    }
  }
  // The timers are stopped in the reverse order of their start, after both success and a held
  // KyrError.
  KyrSubdPerfoCumulMeasureStop(1);
  KyrSubdPerfoMeasureStop();
  // A collector is made only when the parameters exist, so testing ownCollector first also guards
  // the access to them.
  if (ownCollector && parameters->_GarbageCollector == ownCollector)
    parameters->_GarbageCollector = nullptr;
  if (ownCollector) {
    ownCollector->Flush();
    delete ownCollector;
  }
  if (kept) std::rethrow_exception(kept);
  return status;
}
