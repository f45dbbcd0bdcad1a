// Display data of cells: the record a cell keeps for one body, and what an edge, a vertex and
// a face tell a display layer about themselves in a body.

#include <memory>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEnvironment.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVisuData.h"
#include "KyrOrxVisuDataStored.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrTopHiddenSeamCellQuery.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVertex.h"

namespace {
// Where long has 64 bits this value stays positive, so a caller recognises the failure by
// comparing with the full value and not by testing for a negative result.
constexpr long kFailed = static_cast<long>(0x80004005L);
// Half a degree in radians (0.5 * pi / 180), the angle used when a caller of ComputeOrxVisuData
// passes none.
constexpr double kHalfDegree = 0.0087266463;

// Flags of the edge and vertex records.
constexpr uint32_t kContinuityMask = 0x3;
constexpr uint32_t kStatic = 1u << 2;
constexpr uint32_t kContinuityKnown = 1u << 3;
// Bits 4 and 5 hold the continuity of forced requests, apart from bits 0 and 1 for plain ones, so
// one record can keep both answers without either overwriting the other.
constexpr uint32_t kForcedShift = 4;
constexpr uint32_t kForcedKnown = 1u << 6;
constexpr uint32_t kCellsKnown = 1u << 7;
constexpr uint32_t kSomeContinuity = 1u << 8;
constexpr uint32_t kHiddenSeam = 1u << 30;
constexpr uint32_t kHiddenSeamKnown = 1u << 31;
// Flags of the face record.
constexpr uint32_t kFaceOrientationMask = 0x3;
constexpr uint32_t kFaceBoundsVolume = 1u << 2;
constexpr uint32_t kFaceOrientationKnown = 1u << 5;
// Bit 6 means kForcedKnown in an edge or vertex record, so the flags of a face record must never
// be read with the constants above; the dynamic_cast to the record class keeps the two kinds
// apart.
constexpr uint32_t kFaceBoundsVolumeKnown = 1u << 6;

// The debug switch "KyrVq_PHYSICAL_SHARPNESS" makes every request of an edge or a vertex a forced
// one (read once, only when the platform's debugging is available).
KyrReadOnce<bool> gPhysicalSharpness;
bool PhysicalSharpness() {
  return gPhysicalSharpness.Get([] {
    // Only the presence of the variable counts, not its value.
    return KyrOrxDebugAvailable() && KyrGetEnv("KyrVq_PHYSICAL_SHARPNESS") != nullptr;
  });
}

// The top objects of `body` that `cell` bounds, with the domain of each use.
struct Bounded {
  // The two arrays run in parallel: domains[i] is the use through which objects[i] was found, and
  // may be null.
  std::vector<KyrTopology*> objects;
  std::vector<KyrDomain*> domains;
};

Bounded BoundedIn(KyrVqCell* cell, KyrBody* body, int room) {
  Bounded bounded;
  bounded.objects.assign(room, nullptr);
  bounded.domains.assign(room, nullptr);
  std::vector<short> orientations(room, 2);
  // `room` is a first guess. An edge asks with room for 2; if the call answers 3, the arrays are
  // resized to 3 and the query runs again, so no neighbour is lost.
  int count = cell->GetBoundedTopObjects(body, bounded.objects.data(), orientations.data(), room,
                                         bounded.domains.data(), nullptr);
  if (count > room) {
    bounded.objects.assign(count, nullptr);
    bounded.domains.assign(count, nullptr);
    orientations.assign(count, 2);
    count = cell->GetBoundedTopObjects(body, bounded.objects.data(), orientations.data(), count,
                                       bounded.domains.data(), nullptr);
  }
  // A negative count is treated as no neighbours, which keeps the resize calls below valid.
  if (count < 0) count = 0;
  bounded.objects.resize(count);
  bounded.domains.resize(count);
  return bounded;
}

// Whether the record holds the same cells: one or two in either order, more each found.
bool SameCells(const KyrOrxCellsVisuDataStored& record, const std::vector<KyrTopology*>& cells) {
  const int n = record.GetNbElements();
  // Without kCellsKnown the elements of the record mean nothing yet, so even two empty lists do
  // not count as equal.
  if (n != static_cast<int>(cells.size()) || !(record.GetFlags() & kCellsKnown)) return false;
  void* const* held = record.GetElements();
  if (n <= 2 && (record.GetFlags() & KyrOrxCellsVisuDataStored::kHeapArray) == 0 && n > 0 &&
      !held[0])
    return false;
  // With equal counts, finding each cell in the record is enough because the caller lists its
  // adjacent cells without repeats.
  for (KyrTopology* cell : cells) {
    bool found = false;
    for (int i = 0; i < n && !found; ++i) found = held[i] == cell;
    if (!found) return false;
  }
  return true;
}

// What the edge and the vertex share: the adjacent cells, their continuity evaluated by
// `evaluate` (pair of cells in, continuity and static flag out), the hidden seam, the answers.
template <class Record, class Evaluate>
bool CellsVisuData(KyrVqCell* cell, KyrVqBody* body, KyrOrxVisuData* data, unsigned int request,
                   bool forced, unsigned char multiple, unsigned char keep, int room,
                   bool (*adjacent)(KyrTopology*), bool hasSharpness, Evaluate evaluate) {
  if (!body || !data) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  auto* bodyItf = static_cast<KyrBody*>(body->GetInterface());
  // A stored record of another class gives null here and is treated as if the cell had no record
  // for this body.
  auto* stored = dynamic_cast<Record*>(cell->GetOrxVisuDataForBody(body));
  const uint32_t storedFlags = stored ? stored->GetFlags() : 0;
  // Each mode looks at its own known bit, so a plain answer in the record does not serve a forced
  // request. A forced answer already recorded is reused like a plain one.
  const bool needContinuity =
      (request & 0x02) &&
      !((storedFlags & kSomeContinuity) && (storedFlags & (forced ? kForcedKnown : kContinuityKnown)));
  const bool needCells = (request & 0x01) && !(storedFlags & kCellsKnown);
  const bool needSeam = (request & 0x20) && !(storedFlags & kHiddenSeamKnown);
  // A result is kept only while both cell and body are frozen, since either could otherwise change
  // its adjacency and leave the record stale.
  const bool kept = keep && cell->IsFrozen() && body->IsFrozen();
  std::unique_ptr<Record> fresh;  // a new record or a copy: stored on the cell when kept
  Record* record = stored;
  bool computed = false;
  if (needContinuity || needCells) {
    const Bounded bounded = BoundedIn(cell, bodyItf, room);
    std::vector<KyrTopology*> cells;
    KyrTopology* inside = nullptr;  // a face that holds the edge inside a full loop
    for (std::size_t i = 0; i < bounded.objects.size(); ++i) {
      KyrTopology* object = bounded.objects[i];
      if (!object || !adjacent(object)) continue;
      if (KyrVqDomain* domain = bounded.domains[i] ? KyrOrxTopologyImpl::GetImplementVqDomain(
                                                         bounded.domains[i])
                                                   : nullptr) {
        // Location 2 marks a full domain: the edge lies within the face and does not separate it
        // from another one. Such a face is set aside and appended last, and it decides the
        // continuity below.
        const bool full = domain->GetLocation() == 2;
        if (full) {
          inside = object;
          continue;
        }
      }
      // A face met through two uses, as along a seam, is listed once. The list then has one entry,
      // no pair is evaluated and the continuity keeps its default of 1.
      bool listed = false;
      for (KyrTopology* c : cells) listed = listed || c == object;
      if (!listed) cells.push_back(object);
    }
    if (inside) cells.push_back(inside);
    // With unchanged neighbours the recorded answers still hold, so the record is extended, for
    // instance by the forced continuity beside the plain one. With other neighbours nothing is
    // carried over, because the old continuity was found for other cells.
    if (stored && SameCells(*stored, cells)) {
      if (!kept) {
        // A result that is not kept must not alter the record on the cell, so the work goes on in
        // a copy.
        fresh.reset(stored->Copy());
        record = fresh.get();
      }
    } else {
      fresh.reset(Record::Create(body));
      record = fresh.get();
    }
    if (needContinuity) {
      // 1 is the answer when there is no pair to evaluate: one neighbour, none, or more than two
      // without `multiple` or sharpness data. ComputeOrxVisuData passes `multiple` as 0, so there
      // a cell with three neighbours gets 1.
      short continuity = 1;
      unsigned char isStatic = 0;
      if (inside) {
        continuity = 0;
      } else if (cells.size() == 2) {
        evaluate(cells[0], cells[1], continuity, isStatic);
      } else if (cells.size() > 2 && multiple && hasSharpness) {
        // Visits each unordered pair once, 6 pairs for 4 cells, and stops at the first pair
        // reported static. The vertex evaluator always clears that flag, so a vertex goes through
        // all its pairs.
        for (std::size_t a = 0; a + 1 < cells.size() && !isStatic; ++a)
          for (std::size_t b = a + 1; b < cells.size() && !isStatic; ++b)
            evaluate(cells[a], cells[b], continuity, isStatic);
      }
      uint32_t flags = record->GetFlags();
      // For continuity 2, a forced request adds 0x20 for the value, 0x40 for kForcedKnown and
      // 0x100 for kSomeContinuity. A plain one with the static flag adds 0x2, 0x4, 0x8 and 0x100.
      // The old bits of that mode are masked out first, as OR alone could not lower a value.
      if (forced) {
        flags = (flags & ~(kContinuityMask << kForcedShift)) |
                ((static_cast<uint32_t>(continuity) & kContinuityMask) << kForcedShift) |
                kForcedKnown;
      } else {
        flags = (flags & ~(kContinuityMask | kStatic)) |
                (static_cast<uint32_t>(continuity) & kContinuityMask) |
                (isStatic ? kStatic : 0u) | kContinuityKnown;
      }
      record->SetFlags(flags | kSomeContinuity);
    }
    // The cells are recorded even when only the continuity was asked: SameCells rejects a record
    // without them, and the continuity would be thrown away at the next computation.
    if (needCells || !(record->GetFlags() & kCellsKnown)) {
      std::vector<void*> words(cells.begin(), cells.end());
      record->SetElements(static_cast<int>(words.size()), words.data());
      record->SetFlags(record->GetFlags() | kCellsKnown);
    }
    computed = true;
  }
  if (needSeam) {
    if (!record) {
      if (stored && !kept) {
        fresh.reset(stored->Copy());
      } else if (!stored) {
        fresh.reset(Record::Create(body));
      }
      record = fresh ? fresh.get() : stored;
    }
    const bool seam = KyrTopHiddenSeamCellQuery::IsHiddenSeamCell(
        bodyItf, static_cast<KyrCell*>(cell->GetInterface()));
    // The answer bit is cleared before it is set, and the known bit tells a recorded "no" from a
    // question never asked.
    record->SetFlags((record->GetFlags() & ~kHiddenSeam) | (seam ? kHiddenSeam : 0u) |
                     kHiddenSeamKnown);
    computed = true;
  }
  bool failed = false;
  // From here on the answers are read from the record alone, whether it was just filled or found
  // on the cell.
  const uint32_t flags = record ? record->GetFlags() : 0;
  if (request & 0x02) {
    if (!(flags & kSomeContinuity) || !(flags & (forced ? kForcedKnown : kContinuityKnown))) {
      failed = true;
    } else {
      data->continuity = static_cast<short>(forced ? (flags >> kForcedShift) & kContinuityMask
                                                   : flags & kContinuityMask);
      // The forced mode has no static bit in the record, so a forced request always answers 0.
      data->isStatic = !forced && (flags & kStatic) ? 1 : 0;
    }
  }
  if (request & 0x01) {
    if (!(flags & kCellsKnown)) {
      failed = true;
    } else {
      data->nbCells = record->GetNbElements();
      // The array belongs to the record, so the pointer is handed out only when the record will
      // live on in the cell. Otherwise the caller gets the count with a null pointer.
      data->cells = kept ? reinterpret_cast<KyrTopology* const*>(record->GetElements()) : nullptr;
    }
  }
  if (request & 0x20) data->hiddenSeam = (flags & kHiddenSeam) ? 1 : 0;
  // Ownership passes to the cell, which deletes its previous record; `stored` may dangle after
  // this call. `data->cells` stays valid because the new record itself is not copied or moved.
  if (fresh && kept) cell->StoreOrxVisuData(fresh.release());
  // Also drops a pointer the caller left in `data` when the cells were not asked.
  if (!kept && data->cells) data->cells = nullptr;
  if (failed) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // False here is no failure: repeating a request on a frozen edge fills `data` from the record
  // and returns false, as nothing was computed.
  return computed;
}

// The edge's filter in CellsVisuData. It lets only faces into the list, which the casts to KyrFace
// in the edge's evaluator rely on.
bool IsFace(KyrTopology* object) {
  KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(dynamic_cast<KyrCell*>(object));
  return cell && cell->CastToFace();
}

// The same filter for the vertex, whose evaluator casts its neighbours to KyrEdge.
bool IsEdge(KyrTopology* object) {
  KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(dynamic_cast<KyrCell*>(object));
  return cell && cell->CastToEdge();
}

// ComputeOrxVisuData of every cell: `work` on the model's body behind `body` with the counts
// cleared first; 0 when it computed, 1 when not, 0x80004005 without body of this model or data.
template <class Work>
long ComputeVisuData(KyrBody* body, KyrOrxVisuData* data, Work work) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vqBody || !data) return kFailed;
  // Only these two fields are reset; the others keep the caller's values unless the request asks
  // for them.
  data->nbCells = 0;
  data->cells = nullptr;
  // 1 covers both an answer taken whole from the record and one that could not be given, so it
  // does not tell the caller which happened.
  return work(vqBody) ? 0 : 1;
}
}  // namespace

void KyrVqCell::DeleteAllVisuData() {
  delete visuData_;
  visuData_ = nullptr;
}

// The cell takes ownership of `record` and frees the one it held, unless both are the same object.
// A null record is reported and leaves the cell without display data.
void KyrVqCell::StoreOrxVisuData(KyrOrxVisuDataStored* record) {
  if (!record) KyrOrxnull(__FILE__, __LINE__);
  if (record != visuData_) delete visuData_;
  visuData_ = record;
}

// A cell holds one record, valid for the body whose tag it carries. Asking for another body gives
// null, and storing that body's result replaces the first, so alternating between two bodies
// computes again each time.
KyrOrxVisuDataStored* KyrVqCell::GetOrxVisuDataForBody(KyrVqBody* body) {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (visuData_ && visuData_->GetBodyTag() == static_cast<uint32_t>(body->GetPersistentTag()))
    return visuData_;
  return nullptr;
}

long KyrVqEdge::ComputeOrxVisuData(KyrBody* body, KyrOrxVisuData* data, unsigned int request,
                                   double* angle) {
  return ComputeVisuData(body, data, [&](KyrVqBody* vqBody) {
    return GetOrxVisuData(vqBody, data, request, angle ? *angle : kHalfDegree, 0, 1);
  });
}

bool KyrVqEdge::GetOrxVisuData(KyrVqBody* body, KyrOrxVisuData* data, unsigned int request,
                               double angle, unsigned char multiple, unsigned char keep) {
  // Bit 0x10 does two things: it makes the request forced, so the answer goes to the forced bits,
  // and it selects kind 3 for the continuity evaluation.
  const bool forced = (request & 0x8000) || (request & 0x10) || PhysicalSharpness();
  const int kind = (request & 0x10) ? 3 : 0;
  return CellsVisuData<KyrOrxEdgeVisuDataStored>(
      this, body, data, request, forced, multiple, keep, 2, &IsFace,
      HasSharpnessData() != nullptr,
      [&](KyrTopology* a, KyrTopology* b, short& continuity, unsigned char& isStatic) {
        GetGlobalContinuity(kind, nullptr, static_cast<KyrFace*>(a), static_cast<KyrFace*>(b),
                            continuity, &isStatic, angle, forced ? 1 : 0);
      });
}

long KyrVqVertex::ComputeOrxVisuData(KyrBody* body, KyrOrxVisuData* data, unsigned int request,
                                     double* angle) {
  return ComputeVisuData(body, data, [&](KyrVqBody* vqBody) {
    return GetOrxVisuData(vqBody, data, request, angle ? *angle : kHalfDegree, 0, 1);
  });
}

bool KyrVqVertex::GetOrxVisuData(KyrVqBody* body, KyrOrxVisuData* data, unsigned int request,
                                 double angle, unsigned char multiple, unsigned char keep) {
  // Unlike for an edge, bit 0x10 has no effect here.
  const bool forced = (request & 0x8000) != 0 || PhysicalSharpness();
  return CellsVisuData<KyrOrxVertexVisuDataStored>(
      this, body, data, request, forced, multiple, keep, 4, &IsEdge,
      HasSharpnessData() != nullptr,
      [&](KyrTopology* a, KyrTopology* b, short& continuity, unsigned char& isStatic) {
        // The vertex's answer is the same in both modes; it has no static flag to give.
        EvalSharpness(static_cast<KyrEdge*>(a), static_cast<KyrEdge*>(b), continuity, nullptr,
                      nullptr, nullptr, angle, 1);
        isStatic = 0;
      });
}

long KyrVqFace::ComputeOrxVisuData(KyrBody* body, KyrOrxVisuData* data, unsigned int request,
                                   double*) {
  return ComputeVisuData(body, data,
                         [&](KyrVqBody* vqBody) { return GetOrxVisuData(vqBody, data, request, 1); });
}

bool KyrVqFace::GetOrxVisuData(KyrVqBody* body, KyrOrxVisuData* data, unsigned int request,
                               unsigned char keep) {
  if (!body || !data) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  auto* stored = dynamic_cast<KyrOrxFaceVisuDataStored*>(GetOrxVisuDataForBody(body));
  const uint32_t storedFlags = stored ? stored->GetFlags() : 0;
  // Bit 0x8000 computes again even when the record already has the answers; otherwise only a
  // missing answer that was asked starts the work.
  const bool needed = (request & 0x8000) ||
                      ((request & 0x04) && !(storedFlags & kFaceOrientationKnown)) ||
                      ((request & 0x08) && !(storedFlags & kFaceBoundsVolumeKnown));
  const bool kept = keep && IsFrozen() && body->IsFrozen();
  std::unique_ptr<KyrOrxFaceVisuDataStored> fresh;
  KyrOrxFaceVisuDataStored* record = stored;
  bool computed = false;
  if (needed) {
    KyrTopology* object = nullptr;
    // 2 is no valid orientation. If it is still there after the query, the face bounds nothing in
    // this body, and the method gives up before touching `data` or the record.
    short orientation = 2;
    GetBoundedTopObjects(static_cast<KyrBody*>(body->GetInterface()), &object, &orientation, 1,
                         nullptr, nullptr);
    if (orientation == 2) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    // Three cases: without a record a new one is made, a record that may not be kept is copied,
    // and a kept one is updated in place with `fresh` left null, so nothing needs storing at the
    // end.
    if (!stored) {
      fresh.reset(KyrOrxFaceVisuDataStored::Create(body));
      record = fresh.get();
    } else if (!kept) {
      fresh.reset(stored->Copy());
      record = fresh.get();
    }
    record->SetBodyTag(static_cast<uint32_t>(body->GetPersistentTag()));
    KyrVqCell* bounded =
        object ? KyrOrxTopologyImpl::GetImplementVqCell(dynamic_cast<KyrCell*>(object)) : nullptr;
    const bool volume = bounded && bounded->CastToVolume();
    uint32_t flags = record->GetFlags() & ~(kFaceOrientationMask | kFaceBoundsVolume);
    // The orientation is shifted by one to fit two unsigned bits: -1 is stored as 0, 0 as 1 and 1
    // as 2. Reading subtracts the 1 again, so both places must change together.
    flags |= static_cast<uint32_t>(orientation + 1) & kFaceOrientationMask;
    if (volume) flags |= kFaceBoundsVolume;
    // Both answers come from the same query, so both are marked known whichever was asked; a later
    // request for the other one needs no new query.
    record->SetFlags(flags | kFaceOrientationKnown | kFaceBoundsVolumeKnown);
    computed = true;
  }
  bool failed = false;
  const uint32_t flags = record ? record->GetFlags() : 0;
  if (request & 0x04) {
    if (!(flags & kFaceOrientationKnown))
      failed = true;
    else
      data->orientation = static_cast<short>(static_cast<int>(flags & kFaceOrientationMask) - 1);
  }
  if (request & 0x08) {
    if (!(flags & kFaceBoundsVolumeKnown))
      failed = true;
    else
      data->boundsVolume = (flags & kFaceBoundsVolume) ? 1 : 0;
  }
  // `fresh` is set only for a new record or a copy. When it is not kept, it is freed on return,
  // after its answers were copied into `data`.
  if (fresh && kept) StoreOrxVisuData(fresh.release());
  if (failed) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  return computed;
}
