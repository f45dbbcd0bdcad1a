// The model vertices shared by the results of one projection where they meet along the
// projected edge.

#include "KyrSubdConnectIVertexOnIE.h"

#include <algorithm>
#include <vector>

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertex.h"
#include "KyrVqCell.h"

namespace {

constexpr unsigned int kAbort = 0x2000d;

// Level 0 covers each case where no configuration can be reached: no session, no parameters, or
// parameters without a configuration.
int ConfigurationLevel() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return 0;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  return configuration ? configuration->GetOrxLevel("Vb yu v kqgn !") : 0;
}

// The ends of the single source edge of `result`, in the order its orientation against the
// projection gives; `isEdge` tells whether the result is an intersection edge.
void SourceEnds(KyrSubdOccurence* result, bool isEdge, KyrSubdVertex*& start,
                KyrSubdVertex*& end) {
  KyrSubdArrayProjectionDataP* sources = result->GetProjectionSources();
  if (!sources || sources->GetCount() != 1 || !(*sources)[0])
    KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdOccurence* named = (*sources)[0]->GetConfusedEdge();
  // The liveness test runs before the cast, so a collected source edge becomes a null edge and
  // raises the same error as a source that is no edge.
  KyrSubdEdge* edge = KyrSubdOccurence::IsLive(named) ? named->CastToEdge() : nullptr;
  if (!edge) KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdConfusedEdge* confused = edge->CastToConfusedEdge();
  const int orientation = confused ? static_cast<int>(confused->GetThisVsProjection())
                                    : static_cast<int>(edge->GetOriVsClass());
  // With -1 the ends are swapped: a source edge running from A to B gives start B and end A, so
  // that each end lines up with the rank of the result's own start or end.
  if (orientation == -1) {
    start = edge->GetEnd();
    end = edge->GetStart();
    return;
  }
  // An intersection edge needs exactly 1 or -1, while for a vertex result any value but -1 is
  // taken as forward.
  if (orientation != 1 && isEdge) KyrSubdBlockThrowInternalError(kAbort);
  start = edge->GetStart();
  end = edge->GetEnd();
}

KyrVqCell* ClassOf(KyrSubdVertex* vertex) { return vertex ? vertex->GetClass() : nullptr; }

}  // namespace

void KyrSubdConnectIVertexOnIE(int count, KyrSubdOccurence* const* occurrences,
                               const int32_t* startRanks, const int32_t* endRanks) {
  if (count <= 0) return;
  if (!occurrences || !startRanks || !endRanks) KyrSubdBlockThrowInternalError(kAbort);
  const bool withSources =
      ConfigurationLevel() >= KyrOrxVersionLevel_Projection_ConnectCEinInputEdges;

  // Starts fill the first half and ends the second: with count 3, result 1 owns records 1 and 4.
  // The records hold indexes instead of vertices, which lets one sorted array serve both merging
  // passes.
  std::vector<KyrSubdRankRecord> records(2 * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    records[i] = {startRanks[i], i, 0};
    records[count + i] = {endRanks[i], i, 1};
  }

  std::vector<KyrSubdVertex*> starts(count, nullptr), ends(count, nullptr);
  std::vector<KyrSubdVertex*> sourceStarts(count, nullptr), sourceEnds(count, nullptr);
  // Everything is gathered and checked before the first merge, so an error raised in this loop
  // leaves the model vertices as they were.
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* result = occurrences[i];
    if (!KyrSubdOccurence::IsLive(result)) KyrSubdBlockThrowInternalError(kAbort);
    bool isEdge = false;
    if (result->IsIE() == KyrSubdBooleanTrue) {
      KyrSubdEdge* edge = result->CastToEdge();
      if (!edge) KyrSubdBlockThrowInternalError(kAbort);
      starts[i] = edge->GetStart();
      ends[i] = edge->GetEnd();
      isEdge = true;
    } else if (result->IsIV() == KyrSubdBooleanTrue) {
      KyrSubdVertex* vertex = result->CastToIntersectionVertex();
      if (!vertex) KyrSubdBlockThrowInternalError(kAbort);
      // One vertex fills both slots, so it takes part in the run of its start rank and in that of
      // its end rank.
      starts[i] = ends[i] = vertex;
    } else {
      KyrSubdBlockThrowInternalError(kAbort);
    }
    if (withSources) SourceEnds(result, isEdge, sourceStarts[i], sourceEnds[i]);
  }

  // The stable sort settles which model vertex survives: within a rank, starts come before ends,
  // and lower indexes first. With start ranks 1, 2 and end ranks 2, 3, the run of rank 2 opens
  // with the start of result 1, whose model vertex absorbs that of the end of result 0.
  std::stable_sort(records.begin(), records.end(),
                   [](const KyrSubdRankRecord& a, const KyrSubdRankRecord& b) {
                     return a.rank < b.rank;
                   });
  KyrSubdConnectIVertexOnIEMerge(count, starts.data(), ends.data(), records.data());
  if (withSources)
    KyrSubdConnectIVertexOnIEMerge(count, sourceStarts.data(), sourceEnds.data(),
                                   records.data());
}

void KyrSubdConnectIVertexOnIEMerge(int count, KyrSubdVertex* const* starts,
                                    KyrSubdVertex* const* ends,
                                    const KyrSubdRankRecord* records) {
  if (count <= 0) return;
  if (!starts || !ends || !records) KyrSubdBlockThrowInternalError(kAbort);
  auto vertexOf = [&](const KyrSubdRankRecord& record) {
    return record.end == 1 ? ends[record.index] : starts[record.index];
  };
  const int total = 2 * count;
  for (int first = 0; first < total;) {
    int next = first + 1;
    // When the first record of a run has no vertex or no model vertex, this is null and the whole
    // run passes without a merge.
    KyrVqCell* kept = ClassOf(vertexOf(records[first]));
    for (; next < total && records[next].rank == records[first].rank; ++next) {
      KyrVqCell* other = ClassOf(vertexOf(records[next]));
      // Records that already share the kept model vertex are passed over, so it is not merged into
      // itself.
      if (kept && other && other != kept) kept->Merge(other, nullptr);
    }
    first = next;
  }
}
