// The pairwise topology intersection of two operands' contents: which pairs meet, in which
// order, who runs each elementary intersection, where the occurrences go, and how free vertices
// that fall on the other operand leave their own or merge with the other's free vertices.

#include <exception>
#include <memory>

#include "KyrDiagOfPersistence.h"
#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdArrayVqVolumeP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "KyrWithinResolution.h"

namespace {

// The free-shell pairs of phase 2 flush the session's collector only above this count: 950 entries
// stay, 951 trigger the cleaning.
constexpr int kCollectorFlushCount = 950;

void ThrowIfNull(const void* p) {
  if (!p) KyrSubdBlockThrowInternalError();
}

// The working state of one call, shared by its phases.
struct PairRun {
  KyrSubdParameters* parameters = nullptr;
  KyrSoftwareConfiguration* configuration = nullptr;
  KyrSubdArrayOccurenceP* main = nullptr;
  KyrSubdArrayOccurenceP* receiving = nullptr;
  // The caller's flag, possibly null. With null the run can't be stopped through Stopped() and
  // goes through all the pairs; otherwise a nonzero value left by an elementary intersection ends
  // it.
  int* hasIntersection = nullptr;
  // The pointer the gated elementary intersections receive: null below the level.
  int* gated = nullptr;
  // False below the version level: GatedStopped() then answers false whatever the caller's flag
  // holds, so the gated pairs never end the run.
  bool gatedStops = false;
  KyrSubdBoolean* stop = nullptr;
  bool compatible = false;
  // The model volumes met in the compatible operation, in the order they were first met.
  std::unique_ptr<KyrSubdArrayVqVolumeP> touched;
  int touchedRoom = 0;
  // Set only when the session has no journal of its own and one of the operands has free vertices,
  // so putting null back in JournalOff() restores what the session had.
  bool vertexJournal = false;
  KyrOrxJournalList* ownJournal = nullptr;
  KyrSubdBoolean result = KyrSubdBooleanFalse;

  // The receiving list must be empty before each free-vertex pair of AgainstFreeWiresAndVertices()
  // and phase 4: they read its count to tell whether that one pair gave occurrences. Any such test
  // has to come before this call.
  void AppendAndEmpty() {
    main->Concat(*receiving);
    receiving->RemoveAllFrom(0);
  }
  // Stop test after a call that received the pointer.
  bool Stopped() {
    // The answer is read from the caller's flag, not from a return value, and is passed on to the
    // caller's `stop`, so the caller learns that the run was cut short.
    if (hasIntersection && *hasIntersection != 0) {
      *stop = KyrSubdBooleanTrue;
      return true;
    }
    return false;
  }
  bool GatedStopped() { return gatedStops && Stopped(); }
  // Called once the boxes overlap and before the elementary intersections, so in the compatible
  // operation a mere box overlap is enough to list the model volume and make the result true.
  // Outside that operation it does nothing.
  void Record(KyrSubdVolume* volume) {
    if (!compatible) return;
    KyrVqVolume* model = static_cast<KyrVqVolume*>(volume->GetClass());
    ThrowIfNull(model);
    if (!touched) touched = std::make_unique<KyrSubdArrayVqVolumeP>(touchedRoom);
    touched->FindOrAdd(model);
    result = KyrSubdBooleanTrue;
  }
  // The result is only ever raised here; an untouched object leaves an earlier true in place.
  void Touched(KyrOrxObject* object) {
    if (object->IsTouched()) result = KyrSubdBooleanTrue;
  }
  void JournalOn() {
    if (vertexJournal) parameters->_Journal = ownJournal;
  }
  void JournalOff() {
    if (vertexJournal) parameters->_Journal = nullptr;
  }
};

KyrMathBox BoxOf(KyrSubdVolume* volume) {
  KyrMathBox box;
  volume->GetMathBox(box);
  return box;
}

KyrMathBox BoxOf(KyrVqVertex* vertex) {
  KyrMathBox box;
  vertex->_GetBoundingBox(box);
  return box;
}

int CountOfDomains(KyrSubdVolume* volume) {
  // A volume without a domain list counts as 0. Located domains of every kind are counted, not the
  // shells alone.
  KyrVqLocatedDomains* domains = volume->GetDomains();
  return domains ? domains->Size() : 0;
}

// Walks the domains of `volume`: `onShell` for each shell, `onWire` for each wire (which must
// lie at location 2). Each answers true to stop the walk; the walk answers true then.
template <class OnShell, class OnWire>
bool WalkDomains(KyrSubdVolume* volume, OnShell onShell, OnWire onWire) {
  KyrVqLocatedDomains* domains = volume->GetDomains();
  for (int d = 0; domains && d < domains->Size(); ++d) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(d, domain, location);
    ThrowIfNull(domain);
    // A domain that is neither a shell nor a wire is passed over without an error.
    if (KyrVqShell* shell = domain->CastToShell()) {
      if (onShell(shell)) return true;
    } else if (KyrVqWire* wire = domain->CastToWire()) {
      if (location != 2) KyrSubdBlockThrowInternalError();
      if (onWire(wire)) return true;
    }
  }
  return false;
}

// The wires are still visited, with a callback that never stops, so the check on their location
// applies in this walk too.
template <class OnShell>
bool WalkShells(KyrSubdVolume* volume, OnShell onShell) {
  return WalkDomains(volume, onShell, [](KyrVqWire*) { return false; });
}

// Its callers leave the wire in this state for the pairs that follow, whereas the wire pairs
// inside VA in phase 1 call Hermetise() themselves and Dishermetise() after each pair.
void CompleteAndHermetise(KyrVqWire* wire, KyrSoftwareConfiguration* configuration) {
  wire->Done();
  wire->Hermetise(configuration);
}

// Removes every entry of `absorbed` from `vertices`, keeping the order of the others.
void RemoveAll(KyrSubdArrayVqVertexP& vertices, const KyrSubdArrayVqVertexP& absorbed) {
  // A vertex can stand more than once in the list, so each one is removed until Remove() answers a
  // negative index: [p, q, p] without p becomes [q].
  for (int i = 0; i < absorbed.GetCount(); ++i)
    while (vertices.Remove(absorbed[i]) >= 0) {
    }
}

// The session's journal switched to the vertex journal for a scope.
class JournalScope {
 public:
  // Tied to a scope so that an early return or an error also takes the vertex journal off the
  // session. Two of these must not be nested: the inner one would clear the journal for the rest
  // of the outer.
  explicit JournalScope(PairRun& run) : run_(run) { run_.JournalOn(); }
  ~JournalScope() { run_.JournalOff(); }
  JournalScope(const JournalScope&) = delete;
  JournalScope& operator=(const JournalScope&) = delete;

 private:
  PairRun& run_;
};

// The occurrences a phase leaves in the receiving list join the main list when it ends (not
// while an error leaves it).
class PhaseEnd {
 public:
  // The number of errors in flight is noted at the start and compared at the end, so a phase run
  // while another error unwinds still works: 1 at both ends is a normal exit, 2 at the end means
  // the phase itself failed.
  explicit PhaseEnd(PairRun& run) : run_(run), errors_(std::uncaught_exceptions()) {}
  ~PhaseEnd() {
    // A return from inside the phase counts as a normal end, so a stopped run still hands over the
    // occurrences found so far.
    if (std::uncaught_exceptions() == errors_) run_.AppendAndEmpty();
  }
  PhaseEnd(const PhaseEnd&) = delete;
  PhaseEnd& operator=(const PhaseEnd&) = delete;

 private:
  PairRun& run_;
  int errors_;
};

// `item` of A (a free shell or a free wire) against B's free wires, each completed and
// hermetised, then against B's free vertices under the vertex journal; a vertex that gave
// occurrences is recorded among `absorbedOfB`. Answers true when the run must stop.
template <class Item>
bool AgainstFreeWiresAndVertices(PairRun& run, Item* item, KyrSubdMultiVolume* b,
                                 KyrSubdArrayVqVertexP& absorbedOfB) {
  KyrSubdArrayVqWireP& wires = b->GetWires();
  for (int f = 0; f < wires.GetCount(); ++f) {
    KyrVqWire* wb = wires[f];
    ThrowIfNull(wb);
    CompleteAndHermetise(wb, run.configuration);
    // The gated pointer is null below the version level, so the elementary intersection then has
    // no flag to set and the loop goes on to the next wire.
    item->IntersectTopology(wb, run.receiving, run.gated);
    run.AppendAndEmpty();
    if (run.GatedStopped()) return true;
  }
  // Opened after the wires, so that only the vertex pairs report into the vertex journal.
  JournalScope vertexJournal(run);
  KyrSubdArrayVqVertexP& vertices = b->GetVertices();
  for (int p = 0; p < vertices.GetCount(); ++p) {
    KyrVqVertex* pb = vertices[p];
    ThrowIfNull(pb);
    item->IntersectTopology(pb, run.receiving, run.gated);
    // Read before the append, which empties the list. The vertex itself stays in B until phase 5,
    // which keeps the indices of this loop valid and lets other items of A meet it as well.
    if (run.receiving->GetCount() > 0) absorbedOfB.FindOrAdd(pb);
    run.AppendAndEmpty();
    if (run.GatedStopped()) return true;
  }
  return false;
}

// The holder is a function-local static, so all calls share one instance of it instead of asking
// for the threshold through a new one each time.
int ThresholdOfTouchedVolumes() {
  static KyrReadOnce<int> once;
  return once.Get(
      [] { return KyrSubdBooleanThresholdLevel("Compatible_TouchVols_WithBBoxInter"); });
}

}  // namespace

// The result is true when a volume was recorded, an object was found touched, a volume call
// answered so or two free vertices merged; it is no count of occurrences. A run that stops early
// returns from inside its phase, so phases 5 and 6, the ones that change the vertex lists, are not
// reached.
KyrSubdBoolean KyrSubdMultiVolume::IntersectTopology(KyrSubdMultiVolume*& other,
                                                     KyrSubdArrayOccurenceP*& occurrences,
                                                     KyrSubdArrayOccurenceP*& receiving,
                                                     int*& hasIntersection, KyrSubdBoolean& stop,
                                                     KyrSubdSmartManager* smart,
                                                     KyrSubdArrayVqVolumeP* touchedVolumes) {
  // Preparation.
  if (!other || other->GetCollectorMark() != 0 || !occurrences || !receiving)
    KyrSubdBlockThrowInternalError(0x2000c);
  // An error of the pairs leaves with this file's position; the temporary set of touched
  // volumes goes with the run on every exit.
  try {
    KyrSubdMultiVolume* b = other;
    PairRun run;
    run.parameters = KyrSubdSession::GetParameters();
    ThrowIfNull(run.parameters);
    run.configuration = run.parameters->_SoftwareConfiguration;
    // The level comes from the session's configuration when there is one, otherwise from the
    // current level. The gated stops, the recording of volumes and both journal conditions depend
    // on it.
    const int level = run.configuration
                          ? run.configuration->GetOrxLevel("Orx_Versionning_Compatible_Journal")
                          : KyrSoftwareConfiguration::GetCurrentLevel();
    KyrSubdGarbageCollector* collector = run.parameters->_GarbageCollector;
    run.main = occurrences;
    run.receiving = receiving;
    run.hasIntersection = hasIntersection;
    run.gatedStops = level >= KyrOrxVersionLevel_MultiVolume_InterTopo_HasIntersection;
    // Pairs given `run.gated` must be tested with GatedStopped(), and those given
    // `hasIntersection` with Stopped(). Mixing them would make a run below the level stop where it
    // should go on.
    run.gated = run.gatedStops ? hasIntersection : nullptr;
    run.stop = &stop;
    // A caller that only asks whether there is an intersection gets no list of touched volumes,
    // even in the compatible operation.
    run.compatible = level >= ThresholdOfTouchedVolumes() && !hasIntersection &&
                     run.parameters->_OperationType == KyrSubdOperationCompatible;
    // Half as much room again as there are volumes, in integer arithmetic: 4 volumes in A and 3 in
    // B give 3 * 7 / 2 = 10.
    run.touchedRoom = (3 * (_Volumes.GetCount() + b->_Volumes.GetCount())) / 2;

    KyrMathBox boxOfA;
    KyrMathBox boxOfB;
    GetMathBox(boxOfA);
    b->GetMathBox(boxOfB);
    // Operands whose boxes stay apart are settled here, before the report journal is created and
    // before either list of occurrences changes.
    if (!boxOfA.Intersects(boxOfB, KyrWithinResolution::Reach(GetFactoryResolution())))
      return KyrSubdBooleanFalse;

    // A journal already on the session is left in place and receives the vertex reports itself.
    if ((_Vertices.GetCount() > 0 || b->_Vertices.GetCount() > 0) && !run.parameters->_Journal &&
        level >= KyrOrxVersionLevel_InterTopo_ReportByCuttingsAlways) {
      run.vertexJournal = true;
      // Kept in the member, so a later call on this multi-volume finds the same journal and adds
      // to it.
      if (!_ReportJournal) _ReportJournal = new KyrOrxJournalList(run.configuration);
      run.ownJournal = _ReportJournal;
    }
    // A fast run splits B's volumes once: a persistent volume of A meets only B's volumes that
    // changed, the others meet all of them with the split to tell their persistence.
    KyrSubdContextForFastRunExt* context = run.parameters->_ContextForFastRun;
    // In back-up mode the fast-run context is ignored and the run treats all the volumes alike.
    if (context && context->GetBackUpMode()) context = nullptr;
    KyrSubdArrayVolumeP persistentOfB(b->_Volumes.GetCount());
    KyrSubdArrayVolumeP nonPersistentOfB(b->_Volumes.GetCount());
    KyrSubdBoolean secondDecision = KyrSubdBooleanUnset;
    if (context) {
      context->PersistenceDismantling(b->_Volumes, persistentOfB, nonPersistentOfB, 1,
                                      KyrSubdBooleanUnset);
      secondDecision = static_cast<KyrSubdBoolean>(0);
    }
    int pairsDone = 0;
    // Counters of shell pairs, passed by reference or address to the shell and volume
    // intersections. With 2 shells in A and 3 in B the run starts at 0 done and 6 remaining;
    // operands skipped by their boxes are deducted as well.
    int pairsRemaining = GetTotalNbShells() * b->GetTotalNbShells();
    const int shellsOfB = b->GetTotalNbShells();
    // Absorbed vertices are only noted during the phases. Removing them at once would shift the
    // vertex lists under the loops that walk them.
    KyrSubdArrayVqVertexP absorbedOfA;
    KyrSubdArrayVqVertexP absorbedOfB;

    // Phase 1: the volumes of A.
    {
      // Declared first in the block so that it is destroyed last, after the vertex journal is off
      // and whichever return is taken.
      PhaseEnd end(run);
      for (int v = 0; v < _Volumes.GetCount(); ++v) {
        KyrSubdVolume* va = _Volumes[v];
        ThrowIfNull(va);
        const KyrMathBox boxOfVa = BoxOf(va);
        if (!boxOfVa.Intersects(boxOfB, KyrWithinResolution::Reach(GetFactoryResolution()))) {
          // The pairs of a skipped volume are taken off the remaining ones: with 3 shells in B and
          // 2 shells as the only domains of VA, 6 pairs go.
          pairsRemaining -= shellsOfB * CountOfDomains(va);
          continue;
        }
        // 2. Against B's volumes, with the persistence of VA in a fast run.
        KyrSubdBoolean decision = KyrSubdBooleanUnset;
        if (context)
          decision =
              context->IsPersistentForFastRun(static_cast<KyrSubdOccurence*>(va), 1, nullptr) == 1
                  ? KyrSubdBooleanTrue
                  : KyrSubdBooleanFalse;
        KyrSubdBoolean pair = KyrSubdBooleanFalse;
        // Only reached as true with a context, since without one the decision stays unset; the
        // list of changed volumes has then been filled above.
        if (decision == KyrSubdBooleanTrue)
          pair = va->IntersectTopologyWithVolumes(
              nonPersistentOfB, run.main, run.receiving, hasIntersection, pairsDone, pairsRemaining,
              stop, smart, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr, nullptr);
        else
          pair = va->IntersectTopologyWithVolumes(
              b->_Volumes, run.main, run.receiving, hasIntersection, pairsDone, pairsRemaining,
              stop, smart, decision, secondDecision, context ? &persistentOfB : nullptr,
              context ? &nonPersistentOfB : nullptr);
        run.result = CombineResults(run.result, pair);
        // The volume calls set `stop` themselves, so it is tested directly here rather than
        // through Stopped(). The result is combined first, so that what this pair found is not
        // lost.
        if (stop == KyrSubdBooleanTrue) return run.result;
        // 3. Against B's free shells.
        run.result = CombineResults(
            run.result, va->IntersectTopologyWithShells(b->_Shells, run.main, run.receiving,
                                                        hasIntersection, pairsDone, pairsRemaining,
                                                        stop, smart, KyrSubdBooleanUnset,
                                                        KyrSubdBooleanUnset, nullptr, nullptr, 1));
        if (stop == KyrSubdBooleanTrue) return run.result;

        // 4. The wires inside VA.
        const bool stopped = WalkDomains(
            va, [](KyrVqShell*) { return false; },
            [&](KyrVqWire* w) {
              for (int s = 0; s < b->_Shells.GetCount(); ++s) {
                KyrVqShell* sb = b->_Shells[s];
                ThrowIfNull(sb);
                // The wires inside a volume receive the caller's flag itself, not the gated one,
                // so these pairs can stop the run at any version level.
                sb->IntersectTopology(w, run.receiving, hasIntersection);
                run.Touched(sb);
                if (run.Stopped()) return true;
              }
              for (int u = 0; u < b->_Volumes.GetCount(); ++u) {
                KyrSubdVolume* vb = b->_Volumes[u];
                ThrowIfNull(vb);
                // The whole of VB is skipped on its box before its domains are walked, which
                // spares this wire from meeting each of them.
                if (!BoxOf(vb).Intersects(boxOfVa,
                                          KyrWithinResolution::Reach(GetFactoryResolution())))
                  continue;
                const bool inner = WalkDomains(
                    vb,
                    [&](KyrVqShell* s) {
                      s->IntersectTopology(w, run.receiving, hasIntersection);
                      run.Touched(s);
                      return run.Stopped();
                    },
                    [&](KyrVqWire* w2) {
                      // Both wires are hermetised for this pair alone and put back below before
                      // the next one.
                      w->Hermetise(run.configuration);
                      w2->Hermetise(run.configuration);
                      w2->IntersectTopology(w, run.receiving, hasIntersection);
                      run.Touched(w);
                      run.AppendAndEmpty();
                      if (run.Stopped()) return true;
                      w->Dishermetise();
                      w2->Dishermetise();
                      return false;
                    });
                if (inner) return true;
              }
              for (int f = 0; f < b->_Wires.GetCount(); ++f) {
                KyrVqWire* wb = b->_Wires[f];
                ThrowIfNull(wb);
                w->Hermetise(run.configuration);
                wb->Hermetise(run.configuration);
                wb->IntersectTopology(w, run.receiving, hasIntersection);
                run.Touched(wb);
                if (run.Stopped()) return true;
                w->Dishermetise();
                wb->Dishermetise();
              }
              return false;
            });
        if (stopped) return run.result;

        // 5. B's free wires against VA's shells.
        for (int f = 0; f < b->_Wires.GetCount(); ++f) {
          KyrVqWire* wb = b->_Wires[f];
          ThrowIfNull(wb);
          // The wire's box is tested against VA alone: a wire that overlaps A's overall box may
          // still miss this volume.
          if (!wb->GetBoundingBox().Intersects(boxOfVa,
                                               KyrWithinResolution::Reach(GetFactoryResolution())))
            continue;
          run.Record(va);
          if (WalkShells(va, [&](KyrVqShell* s) {
                CompleteAndHermetise(wb, run.configuration);
                s->IntersectTopology(wb, run.receiving, run.gated);
                run.AppendAndEmpty();
                return run.GatedStopped();
              }))
            return run.result;
          run.Touched(wb);
        }

        // 6 to 8. B's free vertices against VA's shells, under the vertex journal.
        JournalScope vertexJournal(run);
        for (int p = 0; p < b->_Vertices.GetCount(); ++p) {
          KyrVqVertex* pb = b->_Vertices[p];
          ThrowIfNull(pb);
          // The free vertex is likewise filtered per volume, so a vertex far from VA neither
          // records it nor meets its shells.
          if (!BoxOf(pb).Intersects(boxOfVa, KyrWithinResolution::Reach(GetFactoryResolution())))
            continue;
          run.Record(va);
          if (WalkShells(va, [&](KyrVqShell* s) {
                s->IntersectTopology(pb, run.receiving, run.gated);
                if (run.receiving->GetCount() > 0) absorbedOfB.FindOrAdd(pb);
                run.AppendAndEmpty();
                run.Touched(s);
                return run.GatedStopped();
              }))
            return run.result;
        }
      }
    }

    // Phase 2: the free shells of A.
    {
      PhaseEnd end(run);
      for (int i = 0; i < _Shells.GetCount(); ++i) {
        KyrVqShell* sa = _Shells[i];
        ThrowIfNull(sa);
        const KyrMathBox boxOfSa = sa->GetBoundingBox();
        if (!boxOfSa.Intersects(boxOfB, KyrWithinResolution::Reach(GetFactoryResolution()))) {
          // A free shell counts for one, so skipping it removes one pair per shell of B.
          pairsRemaining -= shellsOfB;
          continue;
        }
        // Serves the shells inside B's volumes and B's free shells alike, so both are counted,
        // flushed and stopped in the same way.
        auto shellPair = [&](KyrVqShell* s) {
          sa->IntersectTopology(s, nullptr, nullptr, run.receiving, smart, hasIntersection,
                                &pairsDone, &pairsRemaining, KyrDiagNotDiagnosed,
                                KyrDiagNotDiagnosed);
          run.AppendAndEmpty();
          // The receiving list has just been emptied into the main one, so cleaning the main list
          // covers the occurrences of both before the collector is flushed. A session without a
          // collector skips this.
          if (collector && collector->GetCount() > kCollectorFlushCount) {
            run.main->CleanGarbage();
            collector->Flush();
          }
          return run.Stopped();
        };
        for (int u = 0; u < b->_Volumes.GetCount(); ++u) {
          KyrSubdVolume* vb = b->_Volumes[u];
          ThrowIfNull(vb);
          if (!BoxOf(vb).Intersects(boxOfSa, KyrWithinResolution::Reach(GetFactoryResolution()))) {
            pairsRemaining -= CountOfDomains(vb);
            continue;
          }
          run.Record(vb);
          // Two walks over the same domains: all the shells of VB are met first, then its wires,
          // whatever order the domains are stored in.
          if (WalkShells(vb, shellPair)) return run.result;
          if (WalkDomains(
                  vb, [](KyrVqShell*) { return false; },
                  [&](KyrVqWire* w) {
                    sa->IntersectTopology(w, run.receiving, hasIntersection);
                    run.AppendAndEmpty();
                    return run.Stopped();
                  }))
            return run.result;
        }
        for (int s = 0; s < b->_Shells.GetCount(); ++s) {
          ThrowIfNull(b->_Shells[s]);
          if (shellPair(b->_Shells[s])) return run.result;
        }
        if (AgainstFreeWiresAndVertices(run, sa, b, absorbedOfB)) return run.result;
        run.Touched(sa);
      }
    }

    // Phase 3: the free wires of A.
    {
      PhaseEnd end(run);
      for (int i = 0; i < _Wires.GetCount(); ++i) {
        KyrVqWire* wa = _Wires[i];
        ThrowIfNull(wa);
        const KyrMathBox boxOfWa = wa->GetBoundingBox();
        if (!boxOfWa.Intersects(boxOfB, KyrWithinResolution::Reach(GetFactoryResolution())))
          continue;
        // Done once before the pairs of this wire, and only when its box reaches B; a wire that is
        // skipped stays as it was.
        CompleteAndHermetise(wa, run.configuration);
        for (int u = 0; u < b->_Volumes.GetCount(); ++u) {
          KyrSubdVolume* vb = b->_Volumes[u];
          ThrowIfNull(vb);
          if (!BoxOf(vb).Intersects(boxOfWa, KyrWithinResolution::Reach(GetFactoryResolution())))
            continue;
          run.Record(vb);
          if (WalkShells(vb, [&](KyrVqShell* s) {
                s->IntersectTopology(wa, run.receiving, run.gated);
                run.AppendAndEmpty();
                return run.GatedStopped();
              }))
            return run.result;
          if (WalkDomains(
                  vb, [](KyrVqShell*) { return false; },
                  [&](KyrVqWire* w2) {
                    CompleteAndHermetise(w2, run.configuration);
                    w2->IntersectTopology(wa, run.receiving, hasIntersection);
                    // Here the stop test precedes the append; when it stops the run, the end of
                    // the phase moves the occurrences to the main list.
                    if (run.Stopped()) return true;
                    run.AppendAndEmpty();
                    return false;
                  }))
            return run.result;
        }
        for (int s = 0; s < b->_Shells.GetCount(); ++s) {
          KyrVqShell* sb = b->_Shells[s];
          ThrowIfNull(sb);
          sb->IntersectTopology(wa, run.receiving, run.gated);
          run.AppendAndEmpty();
          if (run.GatedStopped()) return run.result;
        }
        if (AgainstFreeWiresAndVertices(run, wa, b, absorbedOfB)) return run.result;
        run.Touched(wa);
      }
    }

    // Phase 4: the free vertices of A, under the vertex journal.
    {
      PhaseEnd end(run);
      JournalScope vertexJournal(run);
      for (int i = 0; i < _Vertices.GetCount(); ++i) {
        KyrVqVertex* pa = _Vertices[i];
        ThrowIfNull(pa);
        // The vertex's box is first enlarged by the reach, and the tests below still pass the
        // reach as their own argument, so a free vertex is filtered more loosely than a shell or a
        // wire.
        KyrMathBox grown = BoxOf(pa);
        grown.Enlarge(KyrWithinResolution::Reach(GetFactoryResolution()));
        if (!grown.Intersects(boxOfB, KyrWithinResolution::Reach(GetFactoryResolution()))) continue;
        // The common end of each vertex pair. The count must be read before the append empties the
        // list, and the touched state is taken before the stop test so that the result holds it on
        // return.
        auto absorb = [&](KyrOrxObject* touched) {
          if (run.receiving->GetCount() > 0) absorbedOfA.FindOrAdd(pa);
          run.AppendAndEmpty();
          run.Touched(touched);
          return run.GatedStopped();
        };
        for (int u = 0; u < b->_Volumes.GetCount(); ++u) {
          KyrSubdVolume* vb = b->_Volumes[u];
          ThrowIfNull(vb);
          if (!BoxOf(vb).Intersects(grown, KyrWithinResolution::Reach(GetFactoryResolution())))
            continue;
          run.Record(vb);
          if (WalkShells(vb, [&](KyrVqShell* s) {
                s->IntersectTopology(pa, run.receiving, run.gated);
                return absorb(s);
              }))
            return run.result;
        }
        for (int s = 0; s < b->_Shells.GetCount(); ++s) {
          KyrVqShell* sb = b->_Shells[s];
          ThrowIfNull(sb);
          sb->IntersectTopology(pa, run.receiving, run.gated);
          if (absorb(sb)) return run.result;
        }
        for (int f = 0; f < b->_Wires.GetCount(); ++f) {
          KyrVqWire* wb = b->_Wires[f];
          ThrowIfNull(wb);
          CompleteAndHermetise(wb, run.configuration);
          wb->IntersectTopology(pa, run.receiving, run.gated);
          if (absorb(wb)) return run.result;
        }
      }
    }

    // Phase 5: absorbed vertices leave their operand.
    RemoveAll(_Vertices, absorbedOfA);
    // Both removals come before the merging, so phase 6 only pairs the free vertices that gave no
    // occurrence with the other operand's contents.
    RemoveAll(b->_Vertices, absorbedOfB);

    // Phase 6: merging of free vertices, journalled in the vertex journal.
    {
      JournalScope vertexJournal(run);
      // May be null, when the session has no journal and no vertex journal was set up; the merges
      // then go unreported.
      KyrOrxJournalList* journal = run.vertexJournal ? run.ownJournal : run.parameters->_Journal;
      for (int i = 0; i < _Vertices.GetCount(); ++i) {
        for (int j = 0; j < b->_Vertices.GetCount(); ++j) {
          // Both entries are read again at each step because a merge replaces them. With A = [p]
          // and B = [q, r], p and q give m, and it is m, not p, that meets r next.
          KyrVqVertex* pa = _Vertices[i];
          KyrVqVertex* pb = b->_Vertices[j];
          ThrowIfNull(pa);
          ThrowIfNull(pb);
          KyrVqVertex* merged = pa->IntersectTopology(pb);
          if (!merged) continue;
          // A caller that only wants to know gets its answer here, before either list or the
          // journal is changed.
          if (hasIntersection) {
            *hasIntersection = 1;
            stop = KyrSubdBooleanTrue;
            return run.result;
          }
          // Each merge is reported as one creation from the two vertices followed by their
          // deletion, both with the same pair.
          if (journal && level >= KyrOrxVersionLevel_Compatible_Journal) {
            KyrListPtrKyrIOrxObject pair;
            pair.Append(pa->GetInterface());
            pair.Append(pb->GetInterface());
            journal->ReportCreation(pair, merged->GetInterface());
            journal->ReportDeletion(pair);
          }
          _Vertices[i] = merged;
          // B's slot takes the merged vertex too, so the later vertices of A meet it instead of
          // the replaced one. Noting it as absorbed makes the removal below take it out of B.
          b->_Vertices[j] = merged;
          absorbedOfB.FindOrAdd(merged);
          run.result = KyrSubdBooleanTrue;
        }
      }
    }
    // After this the merged vertices belong to A alone: A = [p] and B = [q, r] with p and q merged
    // into m end as A = [m] and B = [r].
    RemoveAll(b->_Vertices, absorbedOfB);

    // End: the model volumes met in the compatible operation.
    if (touchedVolumes && run.touched) {
      // Volumes already flagged as touched are left out, so the caller receives only the others.
      // Without an output array the set is dropped with the run.
      for (int i = 0; i < run.touched->GetCount(); ++i) {
        KyrVqVolume* volume = (*run.touched)[i];
        if (!volume->IsTouched()) touchedVolumes->Add(volume);
      }
    }
    return run.result;
  } catch (KyrError& error) {
    // The same error object travels on with its source position replaced; exceptions of other
    // types pass through unchanged.
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
}
