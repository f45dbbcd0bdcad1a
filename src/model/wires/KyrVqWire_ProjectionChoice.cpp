// The choice of the cuttings among the projection solutions of a wire: solutions are ranked by
// their largest projection distance; in passes, the nearest ones are candidates, solutions that
// share projections are merged or absorbed, a narrow or far candidate hands over to a wider
// one, a candidate doubled in another is set aside, until one candidate is left. Its confused
// edges are appended slot by slot to the cuttings.

#include <cmath>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayArrayIntersectionVertexPP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdSettings.h"
#include "KyrTolerance.h"
#include "KyrTopOpInError.h"
#include "KyrVqWire_SolutionWalk.h"

using namespace KyrVqWireSolutions;

namespace {

// Each pass of ChooseCuttings works on two arrays kept in step with the solutions: `mark` flags
// the candidates and `distance` ranks them, an infinite distance putting a solution out of the
// running. The steps of a pass depend on their order, since each one reads the marks, `best` and
// the candidate count left by the one before. A pass ends with one candidate, with an error, or
// with another pass if it removed something. Version levels switch the individual steps on.
constexpr const char* kCatalog = "KyrTopologicalObjects";
constexpr const char* kEqualSolutions = "TopObInSmartProjEqualSolution_ERR_4520";
constexpr const char* kIncompleteSolution = "TopObInSmartProjIncompleteSolution_ERR_4522";

// Frees the inner arrays and the outer one, but not the vertices they point to. Nulling the
// caller's pointer makes a second call, such as the one in the catch block, do nothing.
void DeleteCommon(KyrSubdArrayArrayIntersectionVertexPP*& common) {
  if (!common) return;
  for (int p = 0; p < common->GetCount(); ++p) delete (*common)[p];
  delete common;
  common = nullptr;
}

}  // namespace

// May change the caller's `solutions`: their slots are chained and an entry can be replaced by a
// merged solution. `maxDistance` is optional and holds the infinite value if the choice fails
// among several solutions. A single solution skips ranking and merging but still has to pass the
// mode 1 check.
void KyrVqWire::ChooseCuttings(int count, KyrSubdArrayArrayConfusedEdgePP** solutions,
                               KyrSubdArrayArrayConfusedEdgePP* cuttings, int mode,
                               double* maxDistance) {
  KyrGeoFactory* factory = GetFactory();
  const KyrTolerance& tolerance = factory->GetTolerance();
  const double resolution = tolerance.GetResolution();
  const double infinite = tolerance.GetScaleFactor() * KyrMathInfinite;
  if (maxDistance) *maxDistance = infinite;
  const int level = RequiredLevel(kChoiceLevelName);
  if (!solutions || !cuttings) KyrSubdBlockThrowInternalError();
  const int n = GetNbCellUses();
  if (n < 1) KyrSubdBlockThrowInternalError();

  KyrSubdArrayArrayIntersectionVertexPP* common = nullptr;
  try {
    int result = -1;
    if (count == 1) {
      result = 0;
      if (maxDistance) *maxDistance = ComputeMaxDistance(solutions[0]);
    } else {
      if (count < 1) KyrSubdBlockThrowInternalError();
      std::vector<double> distance(count, 0.0);
      std::vector<int> mark(count, 0);
      for (int i = 0; i < count; ++i) distance[i] = ComputeMaxDistance(solutions[i]);
      const bool complete = level >= KyrOrxVersionLevel_SmartProject_Complete;
      const bool onVertices = level >= KyrOrxVersionLevel_SmartProjection_MergeSolutionsOnVertices;
      const bool minimals = level >= KyrOrxVersionLevel_SmartProjection_MergeMinimals;
      if (complete)
        for (int i = 0; i < count; ++i) ChainSolutionSlots(solutions[i]);

      int best = 0;
      double passMinimum = infinite;
      int candidates = 0;
      auto firstMarked = [&] {
        for (int i = 0; i < count; ++i)
          if (mark[i]) return i;
        return -1;
      };
      // Measures progress: no step turns an infinite distance back into a finite one, so this
      // count can only fall from pass to pass.
      auto finiteCount = [&] {
        int finite = 0;
        for (double d : distance)
          if (d < infinite) ++finite;
        return finite;
      };
      for (;;) {
        const int finiteBefore = finiteCount();
        // Selection of the nearest solutions.
        passMinimum = infinite;
        candidates = 0;
        // With first-pass distances 5, 3, 3, solution 0 is marked, then unmarked when solution 1
        // turns out nearer, and solution 2 joins solution 1: best is 1 with two candidates.
        // Distances closer than the resolution count as equal and do not lower the minimum.
        for (int i = 0; i < count; ++i) {
          if (std::fabs(distance[i] - passMinimum) < resolution) {
            mark[i] = 1;
            ++candidates;
          } else if (distance[i] < passMinimum) {
            int unmarked = 0;
            for (int j = best < 0 ? 0 : best; j < i && unmarked < candidates; ++j)
              if (mark[j]) mark[j] = 0, ++unmarked;
            mark[i] = 1;
            passMinimum = distance[i];
            best = i;
            candidates = 1;
          }
        }

        // Merge of solutions that share projections.
        if (complete) {
          // Solution j leaves the running and i takes the larger distance of the two: 3 absorbing
          // 5 becomes 5. Since i is still marked, firstMarked always finds a new `best` here.
          auto absorb = [&](int i, int j) {
            if (mark[j]) mark[j] = 0, --candidates;
            distance[i] = std::fmax(distance[i], distance[j]);
            distance[j] = infinite;
            if (j == best) best = firstMarked();
          };
          for (int i = 0; i < count; ++i) {
            if (!mark[i]) continue;
            // j runs over all solutions, not just the candidates, so a farther solution can also
            // be merged into a near one.
            for (int j = 0; j < count; ++j) {
              if (j == i) continue;
              if (onVertices) {
                if (!(distance[j] < infinite)) continue;
                const KyrSubdBoolean shared =
                    GetCommonProjectionVertices(solutions[i], solutions[j], common);
                if (shared == KyrSubdBooleanTrue) {
                  KyrSubdArrayArrayConfusedEdgePP* merged = nullptr;
                  BuildMergedSolution(solutions[i], solutions[j], common, merged);
                  if (!merged) KyrSubdBlockThrowInternalError();
                  absorb(i, j);
                  // BuildMergedSolution may hand back solutions[i] itself, which must then not be
                  // deleted. Otherwise the old solution goes and the merged one takes its place in
                  // the caller's array.
                  if (merged != solutions[i]) {
                    DeleteSolution(solutions[i]);
                    solutions[i] = merged;
                  }
                }
                // GetCommonProjectionVertices allocates `common` even when it returns FALSE, so it
                // is released after each pair and not only after a merge.
                DeleteCommon(common);
              } else if ((!mark[j] || minimals) && distance[j] < infinite &&
                         FirstHasCommonProjections(solutions[i], solutions[j]) ==
                             KyrSubdBooleanTrue &&
                         Compare(solutions[j], solutions[i]) != 0) {
                // Only marks and distances change on this path; the contents of solutions[i] stay
                // as they were.
                absorb(i, j);
              }
            }
          }
        }

        // A narrow candidate that shares projections with a wider solution hands over.
        if (candidates > 1 && level >= KyrOrxVersionLevel_Projection_ProjEdgeEdge) {
          if (best < 0 || best >= count) KyrSubdBlockThrowInternalError();
          for (int i = best; i < count && candidates > 0; ++i) {
            if (!mark[i]) continue;
            for (int j = 0; j < count && distance[i] < infinite; ++j) {
              if (j == i) continue;
              if (FirstIsNarrow(solutions[i], solutions[j]) == KyrSubdBooleanTrue &&
                  FirstHasCommonProjections(solutions[i], solutions[j]) == KyrSubdBooleanTrue) {
                // With minimals, an unmarked j takes over the mark of i and the count is
                // unchanged: two candidates remain two. In the other cases the count drops by one.
                // The infinite distance given to i also ends the loop over j.
                mark[i] = 0;
                if (!minimals || mark[j])
                  --candidates;
                else
                  mark[j] = 1;
                distance[i] = infinite;
                if (i == best) best = j;
              }
            }
          }
        }

        // Whether a candidate leaves an edge of its projection unrecovered.
        bool unrecovered = false;
        if (level >= KyrOrxVersionLevel_SmartProject_EraseArtefacts) {
          if (best < 0 || best >= count) KyrSubdBlockThrowInternalError();
          for (int i = best; i < count && candidates > 0 && !unrecovered; ++i)
            if (mark[i] && IsRecovered(solutions[i], 0) == KyrSubdBooleanFalse) unrecovered = true;
        }

        // A narrow candidate no nearer than a wider solution is set aside.
        if (((best >= 0 && unrecovered) || mode == 1) && best < count) {
          int processed = 0;
          for (int i = best < 0 ? 0 : best; i < count && processed < candidates; ++i) {
            if (!mark[i]) continue;
            // Counts as closed unless the solution is unrecovered, the level is high enough and
            // IsClosedSolution denies it.
            bool closed = true;
            if (IsRecovered(solutions[i], 0) == KyrSubdBooleanFalse &&
                level >= KyrOrxVersionLevel_SmartProject_IncompleteSolution)
              closed = IsClosedSolution(solutions[i]) == KyrSubdBooleanTrue;
            for (int j = 0; j < count && distance[i] < infinite; ++j) {
              if (j == i) continue;
              // In mode 2 a closed candidate is compared with other candidates only. In other
              // modes, or when it is not closed, it is compared with every other solution.
              if (!(mark[j] || mode != 2 || !closed)) continue;
              if (NarrowIsFar(solutions[i], solutions[j]) == KyrSubdBooleanTrue) {
                mark[i] = 0;
                distance[i] = infinite;
                --candidates;
                // Cancels the increment at the end of the loop body, so that a removed candidate
                // is not counted as processed. With three candidates and the first removed, two
                // remain and zero are processed, so both are still visited.
                --processed;
                if (i == best) best = -1;
              }
            }
            // When `best` was set aside, the next surviving candidate takes its place. If none
            // survives it stays -1, which the next pass accepts.
            if (mark[i] && best == -1) best = i;
            ++processed;
          }
        }

        // A candidate doubled in another candidate is set aside.
        if (candidates > 1 && onVertices) {
          std::vector<int> doubled(count, 0);
          int doubledCount = 0;
          for (int i = 0; i < count; ++i)
            if (mark[i] && HasDoubleSolution(solutions[i]) == KyrSubdBooleanTrue)
              doubled[i] = 1, ++doubledCount;
          // Goes ahead only if at most one candidate is not doubled: with three candidates, two
          // must be doubled.
          if (doubledCount >= candidates - 1) {
            for (int i = 0; i < count; ++i) {
              if (!doubled[i]) continue;
              for (int j = 0; j < count; ++j) {
                // A candidate is dropped only in favour of one still marked, so two solutions
                // doubled in each other cannot both vanish and at least one candidate remains.
                if (!mark[j] || j == i) continue;
                if (IsDoubledIn(solutions[i], solutions[j]) == KyrSubdBooleanTrue) {
                  mark[i] = 0;
                  --candidates;
                  if (i == best) best = j;
                  break;
                }
              }
            }
          }
        }

        // Verdict of the pass.
        if (candidates == 1) {
          result = best;
          break;
        }
        // Several candidates left are an ambiguity that another pass is not asked to settle. Only
        // a pass that ends with none goes on to the checks below and may be repeated.
        if (candidates >= 2) KYR_THROW(KyrTopOpInError(kEqualSolutions, kCatalog));
        if (passMinimum == infinite) KYR_THROW(KyrTopOpInError(kEqualSolutions, kCatalog));
        // A pass that set nothing aside would be run again as it stands: the choice stays
        // ambiguous.
        if (finiteCount() == finiteBefore) KYR_THROW(KyrTopOpInError(kEqualSolutions, kCatalog));
      }
      if (maxDistance) *maxDistance = passMinimum;
    }

    // Mode 1 accepts only a recovered solution, and this also applies when it was the only one
    // given.
    if (mode == 1 && result >= 0 && IsRecovered(solutions[result], 1) == KyrSubdBooleanFalse)
      KYR_THROW(KyrTopOpInError(kIncompleteSolution, kCatalog));
    if (result < 0 || result >= count) KyrSubdBlockThrowInternalError();
    KyrSubdArrayArrayConfusedEdgePP* chosen = solutions[result];
    if (!chosen) KyrSubdBlockThrowInternalError();
    // Slots beyond the end of the chosen solution count as empty. An empty slot leaves its cutting
    // untouched, null included, and a cutting that already has edges keeps them in front of the
    // new ones.
    for (int k = 0; k < n; ++k) {
      KyrSubdArrayConfusedEdgeP* slot = k < chosen->GetCount() ? (*chosen)[k] : nullptr;
      if (IsEmpty(slot)) continue;
      KyrSubdArrayConfusedEdgeP* target = (*cuttings)[k];
      if (!target) {
        target = new KyrSubdArrayConfusedEdgeP;
        if (!target) KyrSubdBlockThrowInternalError();
        (*cuttings)[k] = target;
      }
      target->Concat(*slot);
    }
  } catch (...) {
    // `common` is still set if the exception came while two solutions were being compared or
    // merged, even from inside GetCommonProjectionVertices, which assigns it before reading the
    // slots.
    DeleteCommon(common);
    throw;
  }
}
