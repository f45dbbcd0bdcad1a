/*
 * Cuts two lists of face/face records into batches and hands them out one at a time as operators.
 * BuildBatches fixes the groups and local chunks once; GetNextBatch then walks them with cursors,
 * and both NextOperator and IsNextOperatorSequential go through it. Three pieces of state steer
 * the choice: the number of running worker operators, whether the last batch was a group, and the
 * sequential-only flag. NextOperator and EndOperator must be paired, because they raise and lower
 * the running count.
 */
#include "KyrMProcBooleanInterManager2.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "KyrMProcBooleanInterOperator2.h"
#include "KyrMProcUtilities.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayInterFaceFaceP.h"
#include "KyrSubdFace.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSurface.h"

namespace {

constexpr long kFail = static_cast<long>(0x80004005);

// Separate from the counter of the same name in KyrMProcBooleanInterManager.cpp: each lies in its
// own file's unnamed namespace, so resetting one leaves the other alone.
unsigned int complexCount = 0;

// Whether the geometry of `face`'s surface is of one of the kinds whose groups are split.
bool IsOnSplitKind(KyrSubdFace* face) {
  KyrSurface* surface = face ? face->GetSupportSurface() : nullptr;
  KyrSurface* canonical = surface ? surface->GetCanonicalSurface() : nullptr;
  KyrSurface* geometry = canonical ? canonical : surface;
  if (!geometry) return false;
  for (int type : {0x6090004, 0x6051005, 0x6053005, 0x6054005, 0x6052005})
    if (geometry->IsATypeOf(type)) return true;
  return false;
}

KyrSubdInterFaceFace* RecordAt(KyrSubdArrayInterFaceFaceP& list, int index) {
  KyrSubdInterFaceFace* record = list[index];
  if (!record) KyrSubdBlockThrowInternalError(0x2000d);
  return record;
}

}  // namespace

KyrMProcBooleanInterManager2::KyrMProcBooleanInterManager2(
    const char* functionName, const char* libraryName, KyrGeoFactory* factory,
    KyrSubdArrayInterFaceFaceP* multiProcess, KyrSubdArrayInterFaceFaceP* local)
    : KyrMProcAppliManagerOrx(functionName, libraryName, factory),
      multiProcess_(multiProcess),
      local_(local) {
  // BuildBatches uses this list without a test, so a null one is refused here. A null local list
  // just counts as empty.
  if (!multiProcess_) KyrSubdBlockThrowInternalError();
}

KyrMProcBooleanInterManager2::~KyrMProcBooleanInterManager2() {
  multiProcess_ = nullptr;
  local_ = nullptr;
}

bool KyrMProcBooleanInterManager2::CountPairKind(KyrSubdInterFaceFace* record) {
  if (!record) return false;
  const int code = record->GetSurfaceTypeCode();
  if (code == 4 || code == 5 || code == 6 || code == 8) {
    ++complexCount;
    return true;
  }
  return false;
}

unsigned int KyrMProcBooleanInterManager2::GetNbComplexPairs() { return complexCount; }

void KyrMProcBooleanInterManager2::ResetPairCounters() { complexCount = 0; }

int KyrMProcBooleanInterManager2::LocalCount() const { return local_ ? local_->GetCount() : 0; }

void KyrMProcBooleanInterManager2::PrepareBatches() {
  // Two empty lists stand for "not built yet". With no records at all the build is repeated and
  // again finds nothing.
  if (groupStarts_.Size() == 0 && localChunkSizes_.Size() == 0) BuildBatches();
  lastWasGroup_ = false;
}

void KyrMProcBooleanInterManager2::BuildBatches() {
  int processes = GetMaxNbProcessesToUse();
  // A maximum of 0 means no limit was given, so the processor count is taken.
  if (processes == 0) processes = KyrMProcUtilities::GetNbAvailableProcessors();
  const int P = std::max(processes, 1);
  int W = P;
  const int N = multiProcess_->GetCount();

  // Groups: runs of records with one first face.
  groupStarts_.RemoveAll();
  groupSizes_.RemoveAll();
  KyrSubdFace* openFace = nullptr;
  for (int i = 0; i < N; ++i) {
    KyrSubdInterFaceFace* record = RecordAt(*multiProcess_, i);
    // Only neighbouring records join: first faces f, f, g, f give starts 1, 3, 4 and sizes 2, 1,
    // 1. The size test opens the first group even if its face is null.
    if (groupStarts_.Size() == 0 || record->GetFace1() != openFace) {
      groupStarts_.Append(i + 1);
      groupSizes_.Append(0);
      openFace = record->GetFace1();
    }
    ++groupSizes_[groupSizes_.Size()];
  }

  // Order: by decreasing size, the larger start first among equal sizes.
  if (groupStarts_.Size() > 0) {
    int exponent = 0;
    while ((int64_t{1} << exponent) < N) ++exponent;
    // R is greater than N, so a start, at most N, survives the remainder. With N = 5, R is 16:
    // size 3 at start 1 packs to 49 and size 2 at start 4 to 36; 49 / 16 = 3 and 49 % 16 = 1 give
    // the first group back.
    const int64_t R = int64_t{1} << (exponent + 1);
    std::vector<int64_t> packed;
    for (int g = 1; g <= groupStarts_.Size(); ++g)
      packed.push_back(int64_t{groupSizes_[g]} * R + groupStarts_[g]);
    std::sort(packed.begin(), packed.end());
    groupStarts_.RemoveAll();
    groupSizes_.RemoveAll();
    for (auto it = packed.rbegin(); it != packed.rend(); ++it) {
      groupSizes_.Append(static_cast<int>(*it / R));
      groupStarts_.Append(static_cast<int>(*it % R));
    }
  }

  // Limit and split width.
  int G = groupStarts_.Size();
  // L is how many groups at the end of the order may be split. With P = 4 and 20 groups only the
  // last four, the smallest, qualify; with 16 or fewer all do. Very few groups also get a larger
  // W, so that one group can yield up to 4 * P pieces.
  int L = P;
  if (G <= 4 * P) {
    L = G;
    if (G >= 2 && G < 4) W = 2 * P;
    if (G < 2) W = 4 * P;
  }

  // Splitting, counting through the groups in their new order along the list.
  int cursor = 0;  // 0-based position of the record that starts the count of group g
  for (int g = 1; g <= G && cursor < N; ++g) {
    const int S = groupSizes_[g];
    KyrSubdInterFaceFace* tested = RecordAt(*multiProcess_, cursor);
    cursor += S;
    if (!IsOnSplitKind(tested->GetFace1()) || G - g >= L || W <= 1) continue;
    std::vector<int> pieces;
    if (S <= W) {
      pieces.assign(static_cast<std::size_t>(S), 1);
    } else {
      // The remainder goes to the leading pieces: S = 10 and W = 4 give 3, 3, 2, 2.
      const int q = S / W;
      const int r = S % W;
      for (int p = 0; p < W; ++p) pieces.push_back(p < r ? q + 1 : q);
    }
    if (pieces.size() <= 1) continue;
    // The group keeps the first piece and the rest are inserted behind it: start 5 with sizes 3,
    // 3, 2, 2 gives starts 5, 8, 11, 13. Since g and G grow together, the loop skips the new
    // pieces and G - g still counts the groups left.
    groupSizes_[g] = pieces[0];
    int previousStart = groupStarts_[g];
    int previousSize = pieces[0];
    for (std::size_t p = 1; p < pieces.size(); ++p) {
      const int start = previousStart + previousSize;
      ++g;
      ++G;
      groupStarts_.InsertAt(g, start);
      groupSizes_.InsertAt(g, pieces[p]);
      previousStart = start;
      previousSize = pieces[p];
    }
  }

  // Worker count.
  const int B = LocalCount();
  // One worker is asked for per four groups: with P = 8, 20 groups give 5. Four to seven groups
  // ask for 2 if there is local work; otherwise everything runs in the caller's process.
  if (G < 4 * P) {
    const int p = G / 4;
    if (p >= 2) {
      SetMaxNbProcessesToUse(p);
    } else if (p == 1 && B > 0) {
      SetMaxNbProcessesToUse(2);
    } else {
      sequentialOnly_ = true;
    }
  }

  // Local chunks.
  localChunkSizes_.RemoveAll();
  if (B > 0) {
    // There are at most as many chunks as groups, so the two can alternate. Here the remainder
    // goes to the last chunks: B = 10 and G = 4 give 2, 2, 3, 3.
    const int d = B <= G ? B : std::max(G, 1);
    const int q = B / d;
    const int r = B % d;
    for (int c = 0; c < d; ++c) localChunkSizes_.Append(c < d - r ? q : q + 1);
  }
}

int KyrMProcBooleanInterManager2::GetNextBatch(KyrSubdArrayInterFaceFaceP& batch, bool& local,
                                               bool peek) {
  if (groupStarts_.Size() == 0 && localChunkSizes_.Size() == 0) {
    BuildBatches();
    lastWasGroup_ = false;
  }
  if (groupStarts_.Size() != groupSizes_.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  local = false;
  const int B = LocalCount();
  const int G = groupStarts_.Size();
  // Local work is due when the workers number one less than the processors and the last batch was
  // a group, or when the groups are used up. The flag stops local chunks from following each other
  // while groups remain.
  const bool takeLocal =
      localCursor_ < B &&
      ((runningCount_ == KyrMProcUtilities::GetNbAvailableProcessors() - 1 && lastWasGroup_) ||
       groupCursor_ >= G);
  int first = 0;
  int size = 0;
  KyrSubdArrayInterFaceFaceP* list = nullptr;
  if (takeLocal) {
    list = local_;
    first = localCursor_;
    size = localChunkCursor_ < localChunkSizes_.Size() ? localChunkSizes_[localChunkCursor_ + 1]
                                                        : 1;
    local = true;
  } else if (groupCursor_ < G) {
    list = multiProcess_;
    // Starts are 1-based and the record list is 0-based, hence the - 1; the + 1 is there because
    // the cursor is 0-based and the collection is not.
    first = groupStarts_[groupCursor_ + 1] - 1;
    size = groupSizes_[groupCursor_ + 1];
  }
  int count = 0;
  if (list) {
    const int end = std::min(first + size, list->GetCount());
    for (int i = first; i < end; ++i) {
      batch.Add(RecordAt(*list, i));
      ++count;
    }
    // A peek leaves the cursors alone, so the next real call returns the same batch.
    if (!peek) {
      if (takeLocal) {
        lastWasGroup_ = false;
        ++localChunkCursor_;
        localCursor_ = end;
      } else {
        lastWasGroup_ = true;
        ++groupCursor_;
      }
    }
  }
  // Batches still come from the groups in this case, but they are marked to run in the caller's
  // process.
  if (sequentialOnly_) local = true;
  return count;
}

KyrMProcAppliOperatorOrx* KyrMProcBooleanInterManager2::NextOperator(void*& data) {
  KyrSubdArrayInterFaceFaceP batch;
  bool local = false;
  if (GetNextBatch(batch, local, false) == 0) return nullptr;
  auto* op = new KyrMProcBooleanInterOperator2(local, this, data, batch);
  // Only worker operators are counted; EndOperator applies the same test through IsLocal.
  if (!local) ++runningCount_;
  return op;
}

long KyrMProcBooleanInterManager2::EndOperator(KyrMProcAppliOperatorOrx* op) {
  if (!op) return kFail;
  auto* inter = dynamic_cast<KyrMProcBooleanInterOperator2*>(op);
  if (inter && !inter->IsLocal()) --runningCount_;
  delete op;
  return 0;
}

long KyrMProcBooleanInterManager2::IsNextOperatorSequential(const KyrListPtrOrxVoid& pending,
                                                            void*, bool& local, int& value,
                                                            bool& hasNext) {
  local = false;
  value = 0;
  hasNext = false;
  KyrSubdArrayInterFaceFaceP batch;
  bool localBatch = false;
  // Peeks, so the batch judged here is the one NextOperator will take. A worker batch is announced
  // only if the first pending entry is not null.
  if (GetNextBatch(batch, localBatch, true) > 0) {
    if (localBatch) {
      local = true;
      hasNext = true;
    } else if (pending.Size() > 0 && pending[1]) {
      value = 1;
      hasNext = true;
    }
  }
  return 0;
}

KyrMProcAppliOperatorOrx* KyrMProcBooleanInterManager2::NextTask(unsigned char*& buffer,
                                                                 unsigned int& capacity,
                                                                 unsigned int& length,
                                                                 void*& data) {
  KyrMProcAppliOperatorOrx* op = NextOperator(data);
  if (!op) return nullptr;
  op->SetApplicationData(data);
  op->StreamInput(buffer, capacity, length);
  // The data is read back from the operator after streaming, so the caller sees what the operator
  // holds by then.
  data = op->GetApplicationData();
  return op;
}

long KyrMProcBooleanInterManager2::EndTask(KyrMProcAppliOperatorOrx* task,
                                           const unsigned char* buffer, unsigned int length) {
  if (task && length >= 2) return task->UnstreamOutput(buffer, length);
  return 0;
}
