// The shell's records: the faces with their orientations (as shorts, or packed into bits with
// stream option 0x400), the location and the closed flag; in an incremental save the faces taken
// over from the shell of the previous save are described as blocks of its face list. Also the
// old format and the debug reordering of a shell's faces.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "KyrEnvironment.h"
#include "KyrIOrxObject.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxIncrementalStreamGlobalData.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrTopOperatorUtilities.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqReadCheck.h"
#include "KyrVq_MEMORY.h"

namespace {

constexpr uint32_t kOptionPackedOrientations = 0x400;
constexpr unsigned kFaceType = 0x8012005;
constexpr int kReOrderShellFaces = 3;
constexpr unsigned kReOrderShellsOnRead = 2;

// Whether "DesactiveIncrementalShell" is set (read once).
bool IncrementalShellDisabled() {
  static KyrReadOnce<bool> disabledOnce;
  const bool disabled =
      disabledOnce.Get([&] { return KyrGetEnv("DesactiveIncrementalShell") != nullptr; });
  return disabled;
}

// Whether `object` belongs to an earlier incremental save: its dynamic object tracks changes.
bool BelongsToEarlierSave(const KyrOrxObject* object) {
  const KyrOrxDynObject* dyn = object ? object->GetDynObject() : nullptr;
  return dyn && dyn->TracksDifferences();
}

[[noreturn]] void CountOutOfRange(const char* label) {
  throw KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, label);
}

// Checks that `count` values of `bytesPerValue` bytes can still be in the record.
void CheckCountFits(uint64_t count, uint64_t bytesPerValue, const KyrOrxStreamImpl& impl,
                    const char* label) {
  if (count * bytesPerValue > impl.GetNumberOfBytesToRead()) CountOutOfRange(label);
}

// The packed "Orientations" bytes: the location in bits 0-3 of the first byte (8 for -1), then
// one bit per face (set for +1), faces 1 to 4 in bits 4-7 of the first byte and 8 faces in each
// further byte.
void WritePackedOrientations(KyrOrxStreamImpl& impl, short location,
                             const std::vector<short>& orientations) {
  // Bits 0-2 hold a location from 0 to 7; another one (the unknown location 10) cannot be
  // packed: it is reported and its low bits are written.
  if (location < -1 || location > 7) KyrOrxnull();
  unsigned char byte = location == -1 ? 8 : static_cast<unsigned char>(location & 7);
  int bit = 4;
  const std::size_t n = orientations.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (bit == 8) {
      impl.WriteUChar(byte, "Orientations");
      byte = 0;
      bit = 0;
    }
    if (orientations[i] == 1) byte = static_cast<unsigned char>(byte | (1u << bit));
    ++bit;
  }
  impl.WriteUChar(byte, "Orientations");
}

// Reads what WritePackedOrientations wrote for `count` faces.
short ReadPackedOrientations(KyrOrxStreamImpl& impl, std::vector<short>& orientations,
                             std::size_t count) {
  CheckCountFits(count / 8, 2, impl, "Orientations");
  unsigned char byte = 0;
  impl.ReadUChar(byte, "Orientations");
  const short location = (byte & 8) ? static_cast<short>(-1) : static_cast<short>(byte & 7);
  orientations.assign(count, 1);
  int bit = 4;
  for (std::size_t i = 0; i < count; ++i) {
    if (bit == 8) {
      impl.ReadUChar(byte, "Orientations");
      bit = 0;
    }
    orientations[i] = (byte & (1u << bit)) ? 1 : -1;
    ++bit;
  }
  return location;
}

// The faces and stored orientations of `shell`, in order.
void CopyFaces(const KyrVqOrientedFaces& faces, std::vector<KyrVqFace*>& list,
               std::vector<short>& orientations) {
  const int n = faces.Size() > 0 ? faces.Size() : 0;
  list.resize(static_cast<std::size_t>(n));
  orientations.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) faces.Access(i, list[i], orientations[i]);
}

// Fetches from memory, ahead of the closed test, what it walks for the faces of a shell: the
// faces, their domains and the chains of edges of their loops, one level at a time for every face
// together (the objects lie far apart: fetched one after the other, each would wait for the
// last). Only reads; what the test meets it checks itself.
void FetchWhatTheClosedTestWalks(const std::vector<KyrVqFace*>& faces) {
  for (const KyrVqFace* face : faces) __builtin_prefetch(face);
  std::vector<const KyrVqLocatedDomains*> domainLists;
  domainLists.reserve(faces.size());
  for (const KyrVqFace* face : faces) {
    if (const KyrVqLocatedDomains* domains = face ? face->GetDomains() : nullptr) {
      __builtin_prefetch(domains);
      domainLists.push_back(domains);
    }
  }
  std::vector<const KyrVqDomain*> domains;
  domains.reserve(domainLists.size());
  for (const KyrVqLocatedDomains* list : domainLists) {
    for (int i = 0; i < list->Size(); ++i) {
      if (const KyrVqDomain* domain = (*list)[i]) {
        __builtin_prefetch(domain);
        domains.push_back(domain);
      }
    }
  }
  struct Chain {
    const KyrSubdBoundingEdge* first;
    const KyrSubdBoundingEdge* at;
  };
  std::vector<Chain> chains;
  chains.reserve(domains.size());
  for (const KyrVqDomain* domain : domains) {
    const KyrVqLoop* loop = domain->CastToLoop();
    const KyrSubdBoundingEdge* first = loop ? loop->GetFirstEdgeNoExpand() : nullptr;
    if (first) {
      __builtin_prefetch(first);
      chains.push_back({first, first});
    }
  }
  // The chains are walked side by side, a few steps at most: the test walks them whole.
  constexpr int kSteps = 16;
  for (int step = 0; step < kSteps && !chains.empty(); ++step) {
    std::size_t kept = 0;
    for (Chain& chain : chains) {
      if (!KyrSubdOccurence::IsLive(chain.at)) continue;
      if (const KyrVqEdge* edge = chain.at->GetVqEdge()) __builtin_prefetch(edge);
      const KyrSubdBoundingEdge* next = chain.at->GetNextLink();
      if (!next || next == chain.first) continue;
      __builtin_prefetch(next);
      chain.at = next;
      chains[kept++] = chain;
    }
    chains.resize(kept);
  }
}

// The incremental blocks read from a record.
struct Blocks {
  uint32_t oldShellTag = 0;
  uint32_t nbFaces = 0;
  std::vector<uint32_t> lengths;
  std::vector<uint32_t> oldStarts;
  std::vector<uint32_t> newStarts;
};

// Rebuilds the face list of an incremental record: the blocks' faces from the old shell, the
// new faces (`linked`, in order) in the positions between them. Positions that nothing fills
// (an old shell that was not found, new faces used up) hold null.
std::vector<KyrIOrxObject*> RebuildFaces(const Blocks& blocks, const KyrVqShell* oldShell,
                                         const std::vector<KyrIOrxObject*>& newFaces) {
  std::vector<KyrIOrxObject*> faces;
  const uint64_t total = blocks.nbFaces;
  faces.reserve(static_cast<std::size_t>(total));
  std::size_t block = 0;
  std::size_t nextNew = 0;
  uint64_t position = 0;
  while (position < total) {
    while (block < blocks.newStarts.size() && blocks.newStarts[block] < position) ++block;
    if (block < blocks.newStarts.size() && blocks.newStarts[block] == position) {
      const uint64_t length = blocks.lengths[block];
      for (uint64_t j = 0; j < length && position < total; ++j, ++position) {
        KyrIOrxObject* face = nullptr;
        if (oldShell) {
          const uint64_t oldPosition = uint64_t{blocks.oldStarts[block]} + j;
          const KyrVqOrientedFaces& old = oldShell->GetOrientedFaces();
          if (oldPosition >= static_cast<uint64_t>(old.Size() > 0 ? old.Size() : 0))
            old.IndexOutOfRange(
                static_cast<int>(oldPosition > 0x7fffffff ? 0x7fffffff : oldPosition));
          KyrVqFace* oldFace = old[static_cast<int>(oldPosition)];
          face = oldFace ? oldFace->GetInterface() : nullptr;
        }
        faces.push_back(face);
      }
      ++block;
      continue;
    }
    faces.push_back(nextNew < newFaces.size() ? newFaces[nextNew++] : nullptr);
    ++position;
  }
  return faces;
}

}  // namespace

// Blocks of the incremental layout ------------------------------------------------------------

bool KyrVqShell::GetIncrementalStreamFormatInfo(const KyrVqShell* newShell,
                                                const KyrVqShell* oldShell, unsigned& nbBlocks,
                                                std::vector<uint32_t>& lengths,
                                                std::vector<uint32_t>& oldStarts,
                                                std::vector<uint32_t>& newStarts,
                                                KyrListPtrKyrOrxObject& newFaces) {
  nbBlocks = 0;
  lengths.clear();
  oldStarts.clear();
  newStarts.clear();
  if (!newShell || !oldShell) {
    KyrOrxnull();
    return false;
  }
  std::unordered_map<int, int> positionOfTag;
  const KyrVqOrientedFaces& old = oldShell->GetOrientedFaces();
  for (int i = 0; i < old.Size(); ++i)
    if (KyrVqFace* face = old[i]) positionOfTag.emplace(face->GetTag(), i);

  const KyrVqOrientedFaces& faces = newShell->GetOrientedFaces();
  const int n = faces.Size() > 0 ? faces.Size() : 0;
  int runLength = 0;
  int runNewStart = 0;
  int runOldStart = 0;
  auto endRun = [&]() {
    if (runLength >= 4) {
      lengths.push_back(static_cast<uint32_t>(runLength));
      oldStarts.push_back(static_cast<uint32_t>(runOldStart));
      newStarts.push_back(static_cast<uint32_t>(runNewStart));
      ++nbBlocks;
    } else {
      for (int j = 0; j < runLength; ++j) newFaces.Append(faces[runNewStart + j]);
    }
    runLength = 0;
  };
  for (int i = 0; i < n; ++i) {
    KyrVqFace* face = faces[i];
    auto found = face ? positionOfTag.find(face->GetTag()) : positionOfTag.end();
    if (found == positionOfTag.end()) {
      endRun();
      newFaces.Append(face);
      continue;
    }
    const int p = found->second;
    if (runLength > 0 && p == runOldStart + runLength) {
      ++runLength;
      continue;
    }
    if (runLength > 0) endRun();
    runLength = 1;
    runNewStart = i;
    runOldStart = p;
  }
  endRun();

  if (newFaces.Size() >= n) {
    KyrOrxOutput::GetOut() << "Shell incremental stream format error : NbNewFaceToStream >= "
                              "NbAllFaces\n";
    return false;
  }
  return nbBlocks > 0;
}

// Current record -------------------------------------------------------------------------------

void KyrVqShell::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& impl = *stream.GetImpl();
  const int level = impl.GetLevel();
  const bool withFormatField =
      level >= kKyrOrxStreamLevelIncrementalShell && !IncrementalShellDisabled();
  KyrOrxIncrementalStreamGlobalData* global = impl.GetIncrementalStreamGlobalData();

  std::vector<KyrVqFace*> faces;
  std::vector<short> orientations;
  CopyFaces(faces_, faces, orientations);
  const int n = static_cast<int>(faces.size());

  unsigned nbBlocks = 0;
  std::vector<uint32_t> lengths;
  std::vector<uint32_t> oldStarts;
  std::vector<uint32_t> newStarts;
  KyrListPtrKyrOrxObject newFaces;
  bool blockLayout = false;
  if (withFormatField && impl.IsIncrementalSave() && global &&
      global->GetNumberOfIncrementalSave() >= 1 && !BelongsToEarlierSave(this) && oldShell_ &&
      BelongsToEarlierSave(oldShell_) && int64_t{sharedFaces_} * 10 >= int64_t{n} * 8) {
    KyrOrxOutput::GetOut() << "IncrementalShellActive"
                           << "\n";
    blockLayout = GetIncrementalStreamFormatInfo(this, oldShell_, nbBlocks, lengths, oldStarts,
                                                 newStarts, newFaces);
  }

  // The stream does not use the writer\'s interface: its tie is not fetched for it.
  const KyrIOrxObject* owner = nullptr;
  if (blockLayout) {
    impl.WriteLinkedObjectsCount(this, newFaces.Size(), 0);
    for (int i = 1; i <= newFaces.Size(); ++i) impl.WriteObject(owner, newFaces[i], "Face", 0);
    impl.WriteBoolean(true, "IncrementalStreamFormat");
    impl.WriteULong(static_cast<uint32_t>(oldShell_->GetTag()), "OldShellTag");
    impl.WriteULong(static_cast<uint32_t>(n), "ULongNbFaces");
    impl.WriteULong(nbBlocks, "NbBlocks");
    const int b = static_cast<int>(nbBlocks);
    impl.WriteULongArray(lengths.data(), b, "ListOfNbFacesInBlock");
    impl.WriteULongArray(oldStarts.data(), b, "ListOfStartPosOfBlockInShell_old");
    impl.WriteULongArray(newStarts.data(), b, "ListOfStartPosOfBlockInShell_new");
  } else {
    impl.WriteLinkedObjectsCount(this, n, 0);
    for (int i = 0; i < n; ++i) impl.WriteObject(owner, faces[i], "Face", 0);
    if (withFormatField) impl.WriteBoolean(false, "IncrementalStreamFormat");
  }

  const short location = GetLocation();
  if (!impl.HasOption(kOptionPackedOrientations)) {
    impl.WriteULong(static_cast<uint32_t>(n), "NbFaces");
    impl.WriteShort(location, "Location");
    if (n > 0) impl.WriteShortArray(orientations.data(), n, "Orientations");
  } else {
    WritePackedOrientations(impl, location, orientations);
  }
  // The closed test of a shell that does not keep its answer walks the faces' loops.
  if (GetClosedCache() == kClosedUnknown && !IsFrozen()) FetchWhatTheClosedTestWalks(faces);
  const short closed = const_cast<KyrVqShell*>(this)->IsClosed() ? 1 : 0;
  impl.WriteShort(closed, "IsClosed");

  if (impl.IsIncrementalSave() && global && !HasStateBits(KyrOrxObject::kFrozen1))
    global->AppendTopoNoFrozen(const_cast<KyrVqShell*>(this));
  ForgetIncrementalOldShell();
}

void KyrVqShell::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrOrxStreamImpl& impl = *stream.GetImpl();
  const int level = impl.GetLevel();
  const int k = linked.Size();

  // 1. The incremental layout: blocks of the old shell and the new faces between them.
  bool incremental = false;
  Blocks blocks;
  if (level >= kKyrOrxStreamLevelIncrementalShell && !IncrementalShellDisabled())
    impl.ReadBoolean(incremental, "IncrementalStreamFormat");
  std::vector<KyrIOrxObject*> faces;
  uint64_t count = 0;
  if (incremental) {
    uint32_t nbBlocks = 0;
    impl.ReadULong(blocks.oldShellTag, "OldShellTag");
    impl.ReadULong(blocks.nbFaces, "ULongNbFaces");
    impl.ReadULong(nbBlocks, "NbBlocks");
    CheckCountFits(uint64_t{nbBlocks} * 3, 4, impl, "NbBlocks");
    // Every face costs at least one bit of the orientations that follow.
    CheckCountFits(blocks.nbFaces / 8, 1, impl, "ULongNbFaces");
    blocks.lengths.resize(nbBlocks);
    blocks.oldStarts.resize(nbBlocks);
    blocks.newStarts.resize(nbBlocks);
    const int b = static_cast<int>(nbBlocks);
    impl.ReadULongArray(blocks.lengths.data(), b, "ListOfNbFacesInBlock");
    impl.ReadULongArray(blocks.oldStarts.data(), b, "ListOfStartPosOfBlockInShell_old");
    impl.ReadULongArray(blocks.newStarts.data(), b, "ListOfStartPosOfBlockInShell_new");

    std::vector<KyrIOrxObject*> newFaces;
    if (static_cast<uint64_t>(k) < blocks.nbFaces) {
      for (int i = 1; i <= k; ++i) newFaces.push_back(linked[i]);
    } else {
      blocks.nbFaces = static_cast<uint32_t>(k);
    }
    const KyrVqShell* oldShell = nullptr;
    KyrOrxContainer* container = GetContainer();
    KyrOrxObject* found =
        container ? container->FindObjectFromTag(static_cast<int>(blocks.oldShellTag)) : nullptr;
    KyrVqTopology* topology = found ? found->CastToKyrVqTopology() : nullptr;
    oldShell = topology ? topology->CastToShell() : nullptr;
    if (!oldShell) KyrOrxnull();
    faces = RebuildFaces(blocks, oldShell, newFaces);
    count = blocks.nbFaces;
  } else {
    for (int i = 1; i <= k; ++i) faces.push_back(linked[i]);
    count = static_cast<uint64_t>(k);
  }
  impl.SkipRemainingLinkedObjectsToRead();

  // 2-3. Location and orientations.
  std::vector<short> orientations;
  short location = 10;
  if (!impl.HasOption(kOptionPackedOrientations)) {
    uint32_t nbFaces = 0;
    impl.ReadULong(nbFaces, "NbFaces");
    impl.ReadShort(location, "Location");
    CheckCountFits(nbFaces, 2, impl, "NbFaces");
    if (!incremental) count = nbFaces;
    orientations.resize(nbFaces);
    if (nbFaces > 0)
      impl.ReadShortArray(orientations.data(), static_cast<int>(nbFaces), "Orientations");
  } else {
    location = ReadPackedOrientations(impl, orientations, static_cast<std::size_t>(count));
  }
  if (!KyrVqIsStoredLocation(location))
    KyrVqRefuseRecord(*this, "shell", "location " + std::to_string(location) + " out of range");
  SetLocation(location);
  for (std::size_t i = 0; i < orientations.size(); ++i) {
    if (orientations[i] != 1 && orientations[i] != -1) {
      KyrVqRefuseRecord(*this, "shell",
                        "orientation " + std::to_string(orientations[i]) + " of face " +
                            std::to_string(i + 1) + " is neither +1 nor -1");
    }
  }

  // 4. Debug reorder.
  const int n = static_cast<int>(count);
  std::vector<int> order(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
  const bool byOperator =
      KyrTopOperatorUtilities::Is_KyrTopOperator_ReOrderShells_Activated(kReOrderShellsOnRead);
  if (n > 0 && (KyrVq_MEMORY::IsReOrder(kReOrderShellFaces) || byOperator)) {
    KyrVq_MEMORY::ReOrderRange(n, order.data());
    if (byOperator && n > 1) KyrOrxTopoVqMODEL::MarkReorderedShell(this, 0);
  }

  // 5. The faces with their orientations.
  const KyrIOrxObject* user = GetInterface();
  for (int i = 0; i < n; ++i) {
    const std::size_t position = static_cast<std::size_t>(order[static_cast<std::size_t>(i)]);
    KyrIOrxObject* object = position < faces.size() ? faces[position] : nullptr;
    KyrIOrxObject* valid = impl.ValidLinkedObject(object, kFaceType, user, "Face");
    KyrVqFace* face = valid ? KyrOrxTopologyImpl::GetImplementVqFace(valid) : nullptr;
    if (!face) {
      impl.CountDroppedLink();
      continue;
    }
    const short orientation = position < orientations.size() ? orientations[position] : 1;
    faces_.Add(face, orientation, -1);
  }

  // 6. Closed flag.
  short closed = 0;
  impl.ReadShort(closed, "IsClosed");
  if (closed != 0 && closed != 1)
    KyrVqRefuseRecord(*this, "shell", "closed flag " + std::to_string(closed) + " out of range");
  SetClosedCache(closed ? 1 : 0);
}

// Old format -----------------------------------------------------------------------------------

void KyrVqShell::StreamV2R0(KyrOrxObject& object, KyrOrxStream& stream) {
  KyrVqShell* shell = dynamic_cast<KyrVqShell*>(&object);
  if (!shell) {
    KyrOrxnull();
    return;
  }
  std::vector<KyrVqFace*> faces;
  std::vector<short> orientations;
  CopyFaces(shell->faces_, faces, orientations);
  const int n = static_cast<int>(faces.size());
  stream.WriteLinkedObjectsCount(n + 1);
  for (KyrVqFace* face : faces) stream.WriteObject(face);
  KyrVqDomain* next = shell->GetNextDomainForOldStream();
  stream.WriteObject(next ? static_cast<KyrOrxObject*>(next) : shell);
  stream.WriteULong(static_cast<uint32_t>(n));
  stream.WriteShort(shell->GetLocation());
  if (n > 0) stream.GetMathImpl()->WriteShortArray(orientations.data(), n, "");
  stream.WriteShort(shell->IsClosed() ? 1 : 0);
}

void KyrVqShell::UnStreamV2R0(KyrOrxObject& object, KyrListPtrKyrIOrxObject& linked,
                              KyrOrxStream& stream) {
  KyrVqShell* shell = dynamic_cast<KyrVqShell*>(&object);
  if (!shell) {
    KyrOrxnull();
    return;
  }
  KyrOrxStreamImpl& impl = *stream.GetImpl();
  uint32_t n = 0;
  stream.ReadULong(n);
  short location = 10;
  stream.ReadShort(location);
  shell->SetLocation(location);
  CheckCountFits(n, 2, impl, "NbFaces");
  std::vector<short> orientations(n);
  if (n > 0) stream.GetMathImpl()->ReadShortArray(orientations.data(), static_cast<int>(n), "");
  const KyrIOrxObject* user = shell->GetInterface();
  const int faces = static_cast<int>(n) < linked.Size() ? static_cast<int>(n) : linked.Size();
  for (int i = 1; i <= faces; ++i) {
    KyrIOrxObject* valid = impl.ValidLinkedObject(linked[i], kFaceType, user, "Face");
    KyrVqFace* face = valid ? KyrOrxTopologyImpl::GetImplementVqFace(valid) : nullptr;
    if (face)
      shell->faces_.Add(face, orientations[static_cast<std::size_t>(i - 1)], -1);
    else
      impl.CountDroppedLink();
  }
  impl.SkipRemainingLinkedObjectsToRead();
  if (impl.GetLevel() < kKyrOrxStreamLevelFixedTrailingFields) {
    short closed = 1;
    if (impl.GetNumberOfBytesToRead() > 0) stream.ReadShort(closed);
    shell->SetClosedCache(closed ? 1 : 0);
  } else if (impl.GetNumberOfBytesToRead() > 0) {
    // The old writer still puts the closed flag last at these levels: it is read and not used.
    short ignored = 0;
    stream.ReadShort(ignored);
  }
}

// Debug reordering -----------------------------------------------------------------------------

void KyrVqShell::DoUnDoReOrder(unsigned char undo) {
  const bool marked = KyrOrxTopoVqMODEL::IsReorderedShell(this);
  if ((undo == 0 && marked) || (undo != 0 && !marked)) return;
  KyrOrxTopoVqMODEL::MarkReorderedShell(this, undo);
  std::vector<KyrVqFace*> faces;
  std::vector<short> orientations;
  CopyFaces(faces_, faces, orientations);
  const int n = static_cast<int>(faces.size());
  if (n == 0) return;
  std::vector<int> permutation(static_cast<std::size_t>(n));
  KyrVq_MEMORY::ReOrderRange(n, permutation.data());
  for (int i = 0; i < n; ++i) {
    const std::size_t from = static_cast<std::size_t>(permutation[static_cast<std::size_t>(i)]);
    faces_.SimpleReplaceByIndex(i, faces[from], orientations[from], 0);
  }
}
