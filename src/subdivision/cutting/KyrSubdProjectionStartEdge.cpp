// The start edge of a joined projection: the chosen confused edges are split into edges groups
// along the chain they project onto, the groups are strung into runs, and the run where the
// projected wire starts gives its first usable edge.

#include <exception>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgesGroup.h"
#include "KyrSubdEdgesGroupRun.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectedChains.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestedEdges.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"

namespace {

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

[[noreturn]] void Abort(int line) {
  throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdIntersect", line);
}

// Outside a session the parameters are taken as null without being asked for, so that case ends in
// the same internal error as a missing configuration.
KyrSoftwareConfiguration* Configuration() {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  return parameters->_SoftwareConfiguration;
}

// The model vertices of the two ends of `edge` (both alive with a model vertex).
void EndClasses(KyrSubdEdge* edge, KyrVqCell*& start, KyrVqCell*& end) {
  if (!IsLive(edge) || !IsLive(edge->GetStart()) || !IsLive(edge->GetEnd()))
    KyrSubdBlockThrowInternalError();
  start = edge->GetStart()->GetClass();
  end = edge->GetEnd()->GetClass();
  if (!start || !end) KyrSubdBlockThrowInternalError();
}

KyrSubdConfusedEdge* Confused(KyrSubdEdge* edge) {
  return edge ? edge->CastToConfusedEdge() : nullptr;
}

}  // namespace

// Walks the chosen edges in order and offers each one only to the newest group, so a group holds
// edges in chain order; a refusal opens the next group. The caller owns the table and the groups
// in it, and gets a count of 0 when no edge was kept.
void KyrSubdGroupConfusedEdges(KyrSubdTestedEdges* tested, KyrSubdArrayEdgeP* chosen, int* count,
                               KyrSubdEdgesGroup*** groups) {
  if (!tested || !chosen || !count || !groups) KyrSubdBlockThrowInternalError();
  const int level = Configuration()->GetOrxLevel("Orx_Versionning_Project_NewDistanceComputation");
  const int n = chosen->GetCount();
  *count = 1;
  // The slots start out null and the table is handed over at once with a count of 1, so if a later
  // step throws, the caller can still delete every slot up to the count.
  KyrSubdEdgesGroup** table = new KyrSubdEdgesGroup*[n > 0 ? n : 1]();
  *groups = table;
  table[0] = new KyrSubdEdgesGroup(tested);
  int flag = 1;
  if (n >= 2) {
    KyrVqCell *s0 = nullptr, *e0 = nullptr, *s1 = nullptr, *e1 = nullptr;
    EndClasses((*chosen)[0], s0, e0);
    EndClasses((*chosen)[1], s1, e1);
    // v tells which way the first edge is run through: 1 from start to end, -1 from end to start.
    // With edges A-B and B-C the start A is not shared, so v is 1; with B-A and B-C the start B is
    // shared, so v is -1. Two edges that share both ends, A-B and B-A, give no such hint and keep
    // 1.
    int v = 1;
    if (s0 == s1 || s0 == e1) v = (n == 2 && (e0 == s1 || e0 == e1)) ? 1 : -1;
    KyrSubdOccurence* holder = (*chosen)[0]->HasContainer();
    KyrSubdEdge* source = IsLive(holder) ? holder->CastToEdge() : nullptr;
    if (!source) KyrSubdBlockThrowInternalError();
    // The flag passed with every edge is 1 when the source edge's orientation equals v, so -1
    // against -1 also gives 1.
    flag = source->GetOriVsEdgeDomain() == v ? 1 : -1;
  }
  for (int i = 0; i < n; ++i) {
    KyrSubdConfusedEdge* edge = Confused((*chosen)[i]);
    if (!edge) Abort(9082);
    KyrSubdEdgesGroup* last = table[*count - 1];
    if (!last) KyrSubdBlockThrowInternalError();
    // Only -1 means that the group refuses the edge; any other answer ends the work on this edge.
    if (last->AddEdge(edge, flag) != -1) continue;
    KyrSubdEdgesGroup* fresh = new KyrSubdEdgesGroup(tested);
    table[(*count)++] = fresh;
    // A fresh group has to accept the edge it was opened for, otherwise the grouping cannot go on.
    if (fresh->AddEdge(edge, flag) != 1) KyrSubdBlockThrowInternalError();
  }
  // With no chosen edges the first group stays empty; it is removed so that the caller sees a
  // count of 0 and not a group without edges.
  if (*count == 1 && table[0]->GetNbEdges() == 0) {
    delete table[0];
    table[0] = nullptr;
    *count = 0;
  } else if (*count >= 2 && n >= 2) {
    KyrVqCell *s0 = nullptr, *e0 = nullptr, *sN = nullptr, *eN = nullptr;
    EndClasses((*chosen)[0], s0, e0);
    EndClasses((*chosen)[n - 1], sN, eN);
    auto among = [&](KyrVqCell* cell) { return cell == sN || cell == eN; };
    // Tells whether the last edge comes back to the first. Two neighbouring edges A-B and B-C
    // already share B, so for n = 2 the newer level asks for both ends to be shared; the looser
    // test would call this open pair closed.
    const bool closes = (n == 2 && level >= KyrOrxVersionLevel_Projection_ProjEdgeEdge)
                            ? among(s0) && among(e0)
                            : among(s0) || among(e0);
    KyrSubdEdgesGroup* first = table[0];
    KyrSubdEdgesGroup* last = table[*count - 1];
    if (closes && first && last && first->GetDirection() == last->GetDirection()) {
      // On a closed chain the cut between last and first group is only where the list begins, so
      // the last group is put in front of the first. Its slot is then nulled and the count
      // lowered, which keeps the caller from deleting it again.
      first->Prepend(last);
      delete last;
      table[--(*count)] = nullptr;
    }
  }
}

// Strings the groups, in order, into runs: each group goes to the current run, and a refusal
// starts a new one. The caller owns the runs and must pass at least one group.
void KyrSubdChainEdgeGroups(int count, KyrSubdEdgesGroup** groups, int* runCount,
                            KyrSubdEdgesGroupRun*** runs) {
  if (!groups || !runCount || !runs) KyrSubdBlockThrowInternalError();
  *runCount = 1;
  if (count < 1) KyrSubdBlockThrowInternalError();
  KyrSubdEdgesGroupRun** table = new KyrSubdEdgesGroupRun*[count]();
  *runs = table;
  table[0] = new KyrSubdEdgesGroupRun();
  KyrSubdEdgesGroupRun* current = table[0];
  // Passed by address to each call below, so its value carries over from one group to the next
  // until a run changes it.
  int extension = 2;
  for (int i = 0; i < count; ++i) {
    KyrSubdEdgesGroup* group = groups[i];
    if (current->AppendGroup(group, &extension) == -1) {
      KyrSubdEdgesGroupRun* fresh = new KyrSubdEdgesGroupRun();
      table[(*runCount)++] = fresh;
      // The new run is started from both the refused group and the run that refused it, so the old
      // run must still exist here.
      fresh->StartFromReversal(group, current, &extension);
      current = fresh;
    }
    // An extension of 1 makes the current run replace all the earlier ones. With three runs, the
    // first two are deleted, the third moves to slot 0 and the count returns to 1.
    if (extension == 1 && *runCount >= 2) {
      for (int r = 0; r < *runCount; ++r) {
        if (table[r] != current) delete table[r];
        table[r] = nullptr;
      }
      table[0] = current;
      *runCount = 1;
    }
  }
  if (*runCount == 1 && table[0]->GetNbGroups() == 0) {
    delete table[0];
    table[0] = nullptr;
    *runCount = 0;
  }
}

// Looks only at the first group of the run and takes the first edge that passes the tests. A null
// or empty run gives a null edge.
void KyrSubdFirstUsableEdgeOfChain(KyrSubdEdgesGroupRun* run, KyrSubdEdge** edge) {
  if (!edge) KyrSubdBlockThrowInternalError();
  const int level = Configuration()->GetOrxLevel("Orx_Versionning_Project_NewDistanceComputation");
  *edge = nullptr;
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  const double tolerance = factory->GetResolution();
  KyrSubdEdgesGroup* group = run && run->GetNbGroups() > 0 ? run->GetGroup(0) : nullptr;
  const int n = group ? group->GetNbEdges() : 0;
  for (int i = 0; i < n && !*edge; ++i) {
    KyrSubdConfusedEdge* candidate = group->GetEdge(i);
    if (!candidate) continue;
    if (candidate->IsDegeneratedEdge(tolerance) == KyrSubdBooleanTrue) continue;
    // From this level on, the edge made by the projection is tested too; a candidate that has no
    // such edge is still accepted.
    if (level >= KyrOrxVersionLevel_Projection_ProjEdgeEdge) {
      KyrSubdIntersectionEdge* result = candidate->GetProjectionResultEdge();
      if (result) {
        if (result->IsDegeneratedEdge(tolerance) == KyrSubdBooleanTrue) continue;
        KyrVqCell* cell = result->GetClass();
        KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
        if (model && model->GetJunctionStatus() == 1) continue;
      }
    }
    *edge = candidate;
  }
  // When every edge was turned down, the first of the group is used all the same.
  if (!*edge && n > 0) *edge = group->GetEdge(0);
}

// Picks a run by comparison and takes its first usable edge; a tie, a lack of groups or a held
// error falls back to the chosen edges themselves.
void KyrSubdChooseProjectionStartEdge(KyrSubdArrayEdgeP* chain, KyrSubdArrayBoolean* orientations,
                                      KyrSubdArrayEdgeP* chosen, KyrSubdEdge*& first) {
  if (!chain || !orientations || !chosen) KyrSubdBlockThrowInternalError();
  first = nullptr;
  const int level = Configuration()->GetOrxLevel("Orx_Versionning_Intersect_StabilizeOrientation2");
  const bool warnings = KyrSubdStabilizationWarningsWanted();
  // A sign of -1 means that runs[index] decides, 1 that the choice is undecided and the fallback
  // applies.
  int sign = 1;
  int index = 0;
  KyrSubdTestedEdges* tested = nullptr;
  KyrSubdEdgesGroup** groups = nullptr;
  int groupCount = 0;
  KyrSubdEdgesGroupRun** runs = nullptr;
  int runCount = 0;
  std::exception_ptr held;
  // Frees in the reverse order of building: runs, groups, then the tested edges. The pointers are
  // nulled, so a second call does nothing.
  auto cleanUp = [&] {
    if (runs)
      for (int r = 0; r < runCount; ++r) delete runs[r];
    delete[] runs;
    runs = nullptr;
    if (groups)
      for (int g = 0; g < groupCount; ++g) delete groups[g];
    delete[] groups;
    groups = nullptr;
    delete tested;
    tested = nullptr;
  };
  try {
    tested = new KyrSubdTestedEdges(chain, orientations);
    KyrSubdGroupConfusedEdges(tested, chosen, &groupCount, &groups);
    if (groupCount >= 1) {
      KyrSubdChainEdgeGroups(groupCount, groups, &runCount, &runs);
      if (!runs) KyrSubdBlockThrowInternalError();
      sign = -1;
      index = 0;
    }
    if (runCount >= 2) {
      KyrSubdEdgesGroupRun* r0 = runs[0];
      if (!r0) KyrSubdBlockThrowInternalError();
      if (r0->GetCovered() == 1) {
        KyrSubdEdgesGroupRun* current = r0;
        for (int i = 1; i < runCount; ++i) {
          if (!runs[i]) KyrSubdBlockThrowInternalError();
          // An answer of 1 lets this run take over and clears an earlier tie; 0 records a tie; -1
          // changes nothing. Answers 0 then 1 over three runs select index 2, while 1 then 0 end
          // in the fallback.
          const int answer = runs[i]->CompareWith(current);
          if (answer == 1) {
            index = i;
            current = runs[i];
            sign = -1;
          } else if (answer == 0) {
            sign = 1;
          }
        }
      } else if (runCount % 2 == 1) {
        sign = -1;
        index = 0;
      } else {
        KyrSubdEdgesGroupRun* lastRun = runs[runCount - 1];
        if (!lastRun) KyrSubdBlockThrowInternalError();
        // Here the first run is the one asking, so -1 selects the last run.
        const int answer = r0->CompareWith(lastRun);
        if (answer == -1) {
          index = runCount - 1;
          sign = -1;
        } else if (answer == 0) {
          sign = 1;
        } else {
          sign = -1;
          index = 0;
        }
      }
    }
    if (sign == -1) KyrSubdFirstUsableEdgeOfChain(runs[index], &first);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      cleanUp();
      throw;
    }
    // The held error is not thrown again; it only forces the fallback below.
    held = std::current_exception();
    first = nullptr;
  } catch (...) {
    cleanUp();
    throw;
  }
  cleanUp();
  if (held || sign == 1) {
    const int n = chosen->GetCount();
    first = n > 0 ? (*chosen)[0] : nullptr;
    if (level >= KyrOrxVersionLevel_Project_PointReference) {
      // Moves on to the first edge that has a projection result. With three edges and no result on
      // the first two, the third is taken without being tested.
      for (int i = 0; first && i < n - 1; ++i) {
        KyrSubdConfusedEdge* confused = Confused(first);
        if (confused && confused->GetProjectionResultEdge()) break;
        first = (*chosen)[i + 1];
      }
    }
    if (warnings) {
      KyrSubdArrayArrayEdgePP chains(4);
      chains.Add(chosen);
      KyrSubdAppendStabilizationWarning(chain, &chains);
      chains.RemoveAllFrom(0);
    }
  }
  // Covers a selected run that yielded no edge; the result is then null only if there is no chosen
  // edge or the first entry is null.
  if (!first && chosen->GetCount() > 0) first = (*chosen)[0];
}
