/*
 * Grows a shell outward from a start face, breadth first, across edges used at most twice by the
 * listed faces. A first pass over the list records which faces use each edge and on which side.
 * The walk then takes faces from a queue, removes each from the caller's list, reads its
 * orientation in the shell and derives that of its neighbours from the recorded sides. The start
 * face must itself be in the list, otherwise it is added to the shell but nothing spreads from it.
 */
#include "KyrTopToolsFillShellWithFaces.h"

#include <array>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrObjectModel.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrTopData.h"
#include "KyrTopToolsForwardingExt.h"
#include "KyrVqCell.h"
#include "KyrVqShell.h"

namespace {

constexpr const char* kOperatorId = "KyrVqTopToolsFillShellWithFaces";

// The key of the edge records, drawn once per process.
int EdgeRecordKey() {
  static std::once_flag once;
  static int key = 0;
  std::call_once(once, [] { key = KyrGiveUniqueAttributeKey(); });
  return key;
}

// The faces of the list an edge bounds (up to three, the third telling that the edge is shared
// by more than two), each with its side on the edge.
struct EdgeRecord {
  std::array<KyrCell*, 3> faces{};
  std::array<short, 3> sides{};
  int count = 0;
};

// Answers -1 for a null cell or one without implementation, which matches no real dimension.
short DimensionOf(KyrCell* cell) {
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return impl ? impl->GetDimension() : -1;
}

// The edges of the boundary of `face` with the face's side on each.
std::vector<std::pair<KyrCell*, short>> EdgesOf(KyrCell* face) {
  std::vector<std::pair<KyrCell*, short>> edges;
  KyrVqCell* impl = face ? KyrOrxTopologyImpl::GetImplementVqCell(face) : nullptr;
  KyrBoundaryIterator* it = impl ? impl->CreateBoundaryIterator() : nullptr;
  if (!it) return edges;
  short side = 0;
  KyrDomain* domain = nullptr;
  int newDomain = 0;
  // An edge that the iterator gives twice is kept twice, so a face meeting itself along an edge
  // counts as two uses of it.
  for (KyrCell* cell = it->Next(&side, &domain, &newDomain); cell;
       cell = it->Next(&side, &domain, &newDomain))
    if (DimensionOf(cell) == 1) edges.emplace_back(cell, side);
  // The iterator belongs to the caller here and is released once the edges are copied out.
  delete it;
  return edges;
}

class KyrVqTopToolsFillShellWithFaces : public KyrTopToolsFillShellWithFaces {
 public:
  KyrVqTopToolsFillShellWithFaces(KyrGeoFactory* factory, const KyrTopData& data,
                                  KyrShell* shell, KyrListPtrKyrFace& faces, KyrFace* startFace,
                                  short orientation)
      : KyrTopToolsFillShellWithFaces(factory, data),
        shell_(shell),
        faces_(faces),
        startFace_(startFace),
        orientation_(orientation) {}

  const char* GetOperatorId() const override { return kOperatorId; }

  int RunOperator() override {
    KyrVqShell* shell = KyrOrxTopologyImpl::GetImplementVqShell(shell_);
    if (!shell || !startFace_) {
      KyrOrxnull(__FILE__, __LINE__);
      return -1;
    }
    (void)EdgeRecordKey();
    // A face listed twice would count twice on its edges: an edge shared by two faces would reach
    // 3 and stop the walk there. It would also leave a second entry in the list after its removal.
    faces_.RemoveDuplicates();
    // The start face goes in first because its orientation is the reference from which the others
    // are derived.
    shell->AddCell(startFace_, orientation_);

    // The records of the edges, under the key, removed again before the run ends.
    std::unordered_map<KyrCell*, EdgeRecord> records;
    for (int i = 1; i <= faces_.Size(); ++i) {
      if (!faces_[i]) continue;
      for (const auto& [edge, side] : EdgesOf(faces_[i])) {
        EdgeRecord& record = records[edge];
        // The arrays stop at three entries, but the count goes on, so an edge used five times has
        // a count of 5 and stays within bounds.
        if (record.count < 3) {
          record.faces[record.count] = faces_[i];
          record.sides[record.count] = side;
        }
        ++record.count;
      }
    }

    int status = 0;
    std::unordered_set<KyrCell*> visited;
    std::unordered_set<KyrCell*> queued;
    std::deque<KyrCell*> queue{startFace_};
    queued.insert(startFace_);
    while (!queue.empty()) {
      KyrCell* face = queue.front();
      queue.pop_front();
      if (!face) {
        status = -1;
        break;
      }
      if (visited.count(face)) continue;
      // Locate gives a 1-based position, with 0 for a face that is not in the list. Removing the
      // face here leaves the records intact, as they were built beforehand.
      const int rank = faces_.Locate(static_cast<KyrFace*>(face));
      if (rank == 0) continue;
      faces_.RemovePosition(rank);
      visited.insert(face);
      // 2 marks "no orientation found", distinct from 1 and -1. A face still at 2 after Owns has
      // nothing to pass on to its neighbours.
      short inShell = 2;
      shell->Owns(face, &inShell);
      if (inShell == 2) continue;
      for (const auto& [edge, side] : EdgesOf(face)) {
        const EdgeRecord& record = records[edge];
        // With three or more uses there is no single neighbour across the edge, so the walk does
        // not cross it. Faces beyond may still be reached over other edges.
        if (record.count > 2) continue;
        for (int k = 0; k < record.count; ++k) {
          KyrCell* other = record.faces[k];
          // A face is added to the shell when it is queued, not when it is taken out. The queued
          // set therefore keeps a face reached over two edges from being added twice, and the
          // first edge to reach it decides its orientation.
          if (!other || other == face || visited.count(other) || queued.count(other)) continue;
          // Faces on the same side of the edge need opposite orientations, faces on opposite sides
          // the same one. With inShell 1, sides 1 and 1 give -1, while sides 1 and -1 give 1.
          const short added = static_cast<short>(-(record.sides[k] * side * inShell));
          shell->AddCell(other, added);
          queue.push_back(other);
          queued.insert(other);
        }
      }
    }
    records.clear();
    return status;
  }

 private:
  KyrShell* shell_;
  // The caller's list itself, which must outlive the operator; the run removes the faces it
  // visits.
  KyrListPtrKyrFace& faces_;
  KyrFace* startFace_;
  short orientation_;
};

}  // namespace

const KyrOrxVirtualMetaClass* KyrTopToolsFillShellWithFaces::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopToolsFillShellWithFaces", KyrTopOperator::StaticMetaClass());  // kept until exit
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopToolsFillShellWithFaces::GetMetaClass() const {
  return StaticMetaClass();
}

KyrTopToolsFillShellWithFaces::KyrTopToolsFillShellWithFaces(KyrGeoFactory* factory,
                                                             const KyrTopData& data)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On,
                     new KyrTopToolsForwardingExt<KyrTopToolsFillShellWithFaces>(), kOperatorId) {}

KyrTopToolsFillShellWithFaces* KyrCreateTopToolsFillShellWithFaces(KyrShell* shell,
                                                                    KyrListPtrKyrFace& faces,
                                                                    KyrFace* startFace,
                                                                    short orientation,
                                                                    const KyrTopData& data) {
  // The start face is not checked here: a null one is reported by the run, which then returns -1
  // before touching the list or the shell.
  KyrVqShell* impl = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  KyrGeoFactory* factory = impl ? impl->GetFactory() : nullptr;
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return new KyrVqTopToolsFillShellWithFaces(factory, data, shell, faces, startFace, orientation);
}
