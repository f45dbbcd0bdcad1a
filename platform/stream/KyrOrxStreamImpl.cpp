#include "KyrOrxStreamImpl.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>

#include "KyrCastCache.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListPtrOf.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxContainer.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamBinder.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrOrxStreamHistoricalTags.h"
#include "KyrOrxStreamMemory.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSurLimits.h"
#include "KyrTopObjInternalError.h"

namespace {

constexpr uint8_t kMagic[4] = {'K', 'Y', 'R', 'S'};
constexpr uint32_t kContainerVersion = 1;
constexpr uint8_t kBlockKind = 'F';
constexpr uint8_t kListKind = 'R';
// Bytes of a record after its length word when it has no linked object and no field: type, tag,
// extra bits, number of linked objects.
constexpr std::size_t kRecordHeaderBytes = 4 + 4 + 2 + 4;
// About the bytes of a record, header and fields, of a model's cell or geometry (what a block's
// arena takes at first for each object it expects).
constexpr std::size_t kExpectedRecordBytes = 64;
// The bytes at the start of an object that giving it its tag reads (its virtual table, tag and
// container).
constexpr std::size_t kLinkedHeadBytes = 40;
// The records whose linked objects wait for their tags while the next records are written: time
// for the linked objects' lines, fetched when named, to arrive from memory.
constexpr std::size_t kWaitingRecords = 3;

void AppendU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void EncodeU32(uint8_t* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t DecodeU32(const uint8_t* in) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[i]) << (8 * i);
  return v;
}

// The tags of the linked objects of a record read, where they lie in the stream's buffer (which
// does not change while a stream is read): i32 little-endian words, decoded when asked.
class LinkTags {
 public:
  class Iterator {
   public:
    explicit Iterator(const uint8_t* at) : at_(at) {}
    int32_t operator*() const { return static_cast<int32_t>(DecodeU32(at_)); }
    Iterator& operator++() {
      at_ += 4;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return at_ != other.at_; }

   private:
    const uint8_t* at_;
  };
  void Assign(const uint8_t* at, uint32_t count) {
    at_ = at;
    count_ = count;
  }
  std::size_t size() const { return count_; }
  int32_t operator[](std::size_t i) const { return static_cast<int32_t>(DecodeU32(at_ + 4 * i)); }
  Iterator begin() const { return Iterator(at_); }
  Iterator end() const { return Iterator(at_ + 4 * static_cast<std::size_t>(count_)); }

 private:
  const uint8_t* at_ = nullptr;
  uint32_t count_ = 0;
};

// The tags of the `count` linked objects of a record read whose fields start at `fieldsStart` in
// the stream's buffer `bytes`: they lie just before the fields.
LinkTags LinksOf(const std::vector<uint8_t>& bytes, std::size_t fieldsStart, uint32_t count) {
  LinkTags tags;
  tags.Assign(bytes.data() + fieldsStart - 4 * static_cast<std::size_t>(count), count);
  return tags;
}

std::string RecordName(uint32_t type, int32_t tag) {
  return "record type " + std::to_string(type) + " tag " + std::to_string(tag);
}

[[noreturn]] void Fail(int number, const std::string& where) {
  KYR_THROW(KyrOrxStreamError(number, where.c_str()));
}

KyrOrxObject* ImplOf(const KyrIOrxObject* itf) { return itf ? itf->GetImpl(0) : nullptr; }

// The model's check of the blocks read (installed once by the model's bindings).
std::atomic<KyrOrxStreamImpl::ReadCheck>& ReadCheckSlot() {
  static std::atomic<KyrOrxStreamImpl::ReadCheck> check{nullptr};
  return check;
}

// A record written into a block's record bytes: its rank and tag (which order the records in the
// stream) and where its bytes lie. The block keeps none of these while it writes (its records are
// found again in the bytes of their rank, through their length words); they are listed only when
// the records of a rank were not written in the order of their tags and must be put in order.
struct WrittenRecord {
  int rank = 0;
  int tag = 0;
  const uint8_t* bytes = nullptr;
  std::size_t size = 0;
};

// The memory of a block's record bytes: chunks taken one after the other, each twice as large
// as the one before (the first sized from the objects the block expects), handed out in pieces
// that never move. The chunks are given back when the block goes.
class RecordArena {
 public:
  static constexpr std::size_t kSmallestChunk = std::size_t{256} << 10;
  static constexpr std::size_t kLargestChunk = std::size_t{16} << 20;
  RecordArena() = default;
  RecordArena(const RecordArena&) = delete;
  RecordArena& operator=(const RecordArena&) = delete;
  ~RecordArena() {
    for (uint8_t* chunk : chunks_) KyrOrxStreamMemory::Free(chunk);
  }
  // The first chunk takes about `bytes` (within the smallest and the largest chunk).
  void Expect(std::size_t bytes) {
    if (chunks_.empty()) next_ = std::min(kLargestChunk, std::max(kSmallestChunk, bytes));
  }
  // Gives back every chunk: the next Take starts anew.
  void Clear() {
    for (uint8_t* chunk : chunks_) KyrOrxStreamMemory::Free(chunk);
    chunks_.clear();
    at_ = nullptr;
    left_ = 0;
    next_ = kSmallestChunk;
  }
  // Room for `size` bytes that stays where it is.
  uint8_t* Take(std::size_t size) {
    if (chunks_.empty() || left_ < size) {
      const std::size_t room = std::max(next_, size);
      chunks_.reserve(chunks_.size() + 1);
      chunks_.push_back(KyrOrxStreamMemory::Allocate(room));
      at_ = chunks_.back();
      left_ = room;
      next_ = std::min(kLargestChunk, 2 * next_);
    }
    uint8_t* piece = at_;
    at_ += size;
    left_ -= size;
    return piece;
  }

 private:
  std::vector<uint8_t*> chunks_;
  uint8_t* at_ = nullptr;
  std::size_t left_ = 0;
  std::size_t next_ = kSmallestChunk;
};

// The record bytes of the records of one rank, in the order they were written, in pieces of the
// block's arena: a piece is filled, then the next one started, each twice as large as the one
// before up to kLargestPiece (or as large as a record that needs more). The stream takes the
// records by rank, then by tag; when the records of each rank were written in the order of their
// tags, as they are when the objects of a factory are found in the order they were made, the
// stream is the pieces one after the other, read straight through.
struct RankRecords {
  static constexpr std::size_t kFirstPiece = 4096;
  static constexpr std::size_t kLargestPiece = std::size_t{1} << 20;
  struct Piece {
    uint8_t* data = nullptr;
    std::size_t size = 0;  // bytes written
    std::size_t room = 0;
  };
  int rank = 0;
  std::vector<Piece> pieces;
  int lastTag = 0;         // of the last record written
  bool inTagOrder = true;  // every record's tag above the one of the record before it
  std::size_t bytes = 0;   // of its records

  // Lists the records of the rank, in writing order, into `out`: each piece holds whole records,
  // one after the other, each starting with the length of what follows its length word and with
  // its tag 8 bytes in.
  void ListRecords(std::vector<WrittenRecord>& out) const {
    for (const Piece& piece : pieces) {
      for (std::size_t at = 0; at + 12 <= piece.size;) {
        WrittenRecord w;
        w.rank = rank;
        w.tag = static_cast<int32_t>(DecodeU32(piece.data + at + 8));
        w.bytes = piece.data + at;
        w.size = 4 + std::size_t{DecodeU32(piece.data + at)};
        out.push_back(w);
        at += w.size;
      }
    }
  }

  // The piece that takes the next `size` bytes, started when the last one has no room for them.
  Piece& PieceFor(std::size_t size, RecordArena& arena) {
    if (pieces.empty() || pieces.back().room - pieces.back().size < size) {
      const std::size_t room = std::max(
          size, pieces.empty() ? kFirstPiece : std::min(kLargestPiece, 2 * pieces.back().room));
      Piece piece;
      piece.data = arena.Take(room);
      piece.room = room;
      pieces.push_back(piece);
    }
    return pieces.back();
  }
};

}  // namespace

// A record being written or waiting to be finished: what its writer announced, its linked
// objects and their tags, the buffer of its fields, its type and its tag. A
// linked object is fetched from memory when the writer names it and given its tag later: when
// the records written after this one have given its line the time to arrive (see
// KyrOrxStreamImpl::WriteRecord), or at once when the stream is asked about the objects it writes.
// The objects a record links to lie far apart, and are fetched together this way. They are given
// their tags in the order named, record after record, as if each were given its tag at once.
struct KyrOrxStreamImpl::RecordOut {
  const KyrOrxObject* object = nullptr;
  bool counted = false;
  int announced = 0;
  std::vector<const KyrOrxObject*> linked;
  std::vector<int32_t> links;  // the tags of the first linked objects
  std::vector<uint8_t> fields;
  int type = 0;
  int tag = 0;
};

// The record being read: where it starts, as an offset from the start of the block's records (a
// block's length is a 32-bit word, so it fits one), its tag and its object. Its type, extra bits,
// length, the number and tags of its linked objects and where its fields lie are read again from
// its header in the buffer when asked (the buffer does not change while a stream is read, and the
// first pass checked them). A block keeps no record of its own per object: the records are walked
// one after the other through their length words, and an object is found again by its tag.
struct KyrOrxStreamImpl::RecordIn {
  uint32_t start = 0;  // of its length word
  int32_t tag = 0;
  KyrOrxObject* object = nullptr;

  // `records` is the start of the block's records in the buffer.
  uint32_t Type(const uint8_t* records) const { return DecodeU32(records + start + 4); }
  KyrOrxHeaderExtraBits Extra(const uint8_t* records) const {
    KyrOrxHeaderExtraBits extra;
    extra.bytes[0] = records[start + 12];
    extra.bytes[1] = records[start + 13];
    return extra;
  }
  uint32_t LinkCount(const uint8_t* records) const { return DecodeU32(records + start + 14); }
  uint32_t FieldsStart(const uint8_t* records) const {
    return start + 4 + static_cast<uint32_t>(kRecordHeaderBytes) + 4 * LinkCount(records);
  }
  uint32_t End(const uint8_t* records) const { return start + 4 + DecodeU32(records + start); }
  // Moves to the record after this one (its tag read from its header; no object yet).
  void Next(const uint8_t* records) {
    start = End(records);
    tag = static_cast<int32_t>(DecodeU32(records + start + 8));
    object = nullptr;
  }
  // Moves to the first record.
  void First(const uint8_t* records) {
    start = 0;
    tag = static_cast<int32_t>(DecodeU32(records + 8));
    object = nullptr;
  }
};

// A factory block open for writing or reading.
struct KyrOrxStreamImpl::Block {
  bool writing = true;
  KyrGeoFactory* factory = nullptr;
  int mode = 0;
  int headerDepth = 0;

  // Writing: the enclosing buffer (restored at the close), the fields of the block, the closure
  // of the objects referred to (stream tag of each; the tables sized at the first object by its
  // container), the objects whose record is still to write and the records written: their
  // bytes by rank, in writing order (RankRecords), and how many. The records waiting to be
  // finished and the record being written are kept in a ring of slots, from one record to the
  // next, with the room of their lists and buffers.
  std::vector<uint8_t> outer;
  bool tablesSized = false;
  const KyrOrxContainer* home = nullptr;
  std::size_t expected = 0;
  KyrOrxStreamObjectTable tagOf;
  KyrOrxStreamTagSet usedTags;
  int maxTag = 0;
  struct Pending {
    const KyrOrxObject* object = nullptr;
    int tag = 0;
  };
  std::vector<Pending> pending;
  uint32_t recordCount = 0;  // records written
  RecordArena arena;
  std::vector<RankRecords> ranks;  // in the order their first record was written
  // The index in `ranks` of each small rank (the ranks objects give are small numbers), -1 for
  // none yet; other ranks are looked for in `ranks`.
  static constexpr int kSmallRanks = 64;
  std::array<int16_t, kSmallRanks> rankIndex = MakeRankIndex();

  static std::array<int16_t, kSmallRanks> MakeRankIndex() {
    std::array<int16_t, kSmallRanks> index;
    index.fill(-1);
    return index;
  }
  // The index in `ranks` of the records of `rank`, made when it is the first of its rank.
  std::size_t RankIndexOf(int rank) {
    const bool small = rank >= 0 && rank < kSmallRanks;
    if (small && rankIndex[static_cast<std::size_t>(rank)] >= 0) {
      return static_cast<std::size_t>(rankIndex[static_cast<std::size_t>(rank)]);
    }
    if (!small) {
      for (std::size_t i = 0; i < ranks.size(); ++i) {
        if (ranks[i].rank == rank) return i;
      }
    }
    ranks.emplace_back();
    ranks.back().rank = rank;
    if (small && ranks.size() <= INT16_MAX) {
      rankIndex[static_cast<std::size_t>(rank)] = static_cast<int16_t>(ranks.size() - 1);
    }
    return ranks.size() - 1;
  }
  // The attributes with a record of their own met on the objects written, with the tag of their
  // object and the tags of their linked objects, in the order met.
  struct AttributeOut {
    int32_t ownerTag = 0;
    const KyrOrxStreamAttribute* attribute = nullptr;
    std::vector<int32_t> links;
  };
  std::vector<AttributeOut> attributes;
  // The ring: `waiting` records, oldest first from slot `firstWaiting`, then the slot of the
  // record being written (`current`, null between records).
  std::array<RecordOut, kWaitingRecords + 1> slots;
  std::size_t firstWaiting = 0;
  std::size_t waiting = 0;
  RecordOut* current = nullptr;
  // The transaction of the block: the objects a record asked about (IsOfCurrentStreamTransaction)
  // before the block had named them, and the objects an earlier pass over the block's records
  // wrote (value 1), which belong to the transaction before this pass names them.
  std::vector<const KyrOrxObject*> missed;
  KyrOrxStreamObjectStates ofTransaction;
  bool hasOfTransaction = false;

  // Reading: the number of records of the block and the set of their tags; `base` is the offset
  // in the buffer that the records' offsets count from. The object of a record is the object of
  // the factory with the record's tag, unless it is in `elsewhere`: an object that could not take
  // its recorded tag, or that an earlier reference block read.
  std::size_t base = 0;
  uint32_t count = 0;
  KyrOrxStreamTagSet tags;
  int32_t highestTag = 0;
  // The tags that a link of another record or of an attribute names: with the root list, what a
  // whole stream reaches from its roots; and whether a link of the block is null (a record that
  // lost its only link is then told by its reader, as a null report or a dropped link).
  KyrOrxStreamTagSet named;
  bool nullLink = false;
  std::unordered_map<int32_t, KyrOrxObject*> elsewhere;
  std::vector<bool> known;  // by record: the object an earlier reference block read (made and
                            // read already); empty when there is none
  KyrListPtrKyrIOrxObject linked;  // the linked objects of the record being read (room kept)
  std::size_t fieldsStart = 0;
  RecordIn recordIn;        // the record being read
  RecordIn* currentIn = nullptr;
  int recordDepth = 0;

  // The object of the block's record tagged `tag` (a tag of the block), null when it is gone.
  KyrOrxObject* ObjectOf(int32_t tag) const {
    if (!elsewhere.empty()) {
      const auto found = elsewhere.find(tag);
      if (found != elsewhere.end()) return found->second;
    }
    return factory->FindObjectFromTag(tag);
  }
};

KyrOrxStreamImpl::KyrOrxStreamImpl() = default;

KyrOrxStreamImpl::~KyrOrxStreamImpl() {
  KyrOrxStreamHistoricalTags::Forget(this);
  DropBlocks();
  DropModelBlockCells();
  for (KyrOrxObjectHashTable*& cells : modelCells_) {
    delete cells;
    cells = nullptr;
  }
}

void KyrOrxStreamImpl::DropBlocks() {
  for (Block* b : blocks_) delete b;
  blocks_.clear();
}

KyrOrxStreamImpl::Block* KyrOrxStreamImpl::InnermostBlock(bool writing) const {
  if (blocks_.empty() || blocks_.back()->writing != writing) return nullptr;
  return blocks_.back();
}

// Whole streams.

void KyrOrxStreamImpl::BeginWrite(int level, uint32_t options, int format) {
  if (format < kFormatCurrent || format > kFormatV2R3) {
    Fail(KyrOrxStreamError::kMisuse, "format " + std::to_string(format));
  }
  if (level <= 0 || level > kKyrOrxCurrentVersionLevel) {
    Fail(KyrOrxStreamError::kMisuse, "level " + std::to_string(level));
  }
  KyrOrxStreamBinder::RunBindings();
  DropBlocks();
  DropModelBlockCells();
  states_.Reset(nullptr, 0);
  target_ = nullptr;
  NewReferenceScope();
  broken_ = false;
  StartWriting();
  SetLevel(level);
  SetOptions(options);
  format_ = format;
  PutBytes(kMagic, 4);
  std::vector<uint8_t> head;
  AppendU32(head, kContainerVersion);
  AppendU32(head, static_cast<uint32_t>(level));
  AppendU32(head, options);
  AppendU32(head, static_cast<uint32_t>(format));
  PutBytes(head.data(), head.size());
}

void KyrOrxStreamImpl::WriteObjects(const std::vector<KyrOrxObject*>& roots) {
  KyrListPtrKyrIOrxObject list(static_cast<int>(roots.size()));
  OpenFactoryForWrite(nullptr, 0);
  try {
    // Roots go by implementation: an object without interface is still written.
    Block& block = *blocks_.back();
    std::vector<int32_t> tags;
    tags.reserve(roots.size());
    for (KyrOrxObject* root : roots) tags.push_back(ReferTo(block, root));
    const uint8_t kind = kListKind;
    PutBytes(&kind, 1);
    std::vector<uint8_t> bytes;
    AppendU32(bytes, static_cast<uint32_t>(tags.size()));
    for (int32_t t : tags) AppendU32(bytes, static_cast<uint32_t>(t));
    PutBytes(bytes.data(), bytes.size());
    CloseFactoryForWrite();
  } catch (...) {
    DropBlocks();
    broken_ = true;
    throw;
  }
}

std::vector<uint8_t> KyrOrxStreamImpl::EndWrite() {
  if (broken_ || !IsWriting() || !blocks_.empty() || GetOpenHeaderCount() != 0) {
    DropBlocks();
    broken_ = false;
    TakeBytes();
    Fail(KyrOrxStreamError::kMisuse, "end of writing with open blocks");
  }
  return TakeBytes();
}

void KyrOrxStreamImpl::BeginRead(const uint8_t* data, std::size_t size) {
  KyrOrxStreamBinder::RunBindings();
  DropBlocks();
  DropModelBlockCells();
  states_.Reset(nullptr, 0);
  target_ = nullptr;
  NewReferenceScope();
  StartReading(data, size);
  ReadContainerHeader();
}

void KyrOrxStreamImpl::BeginRead(std::vector<uint8_t>&& bytes) {
  KyrOrxStreamBinder::RunBindings();
  DropBlocks();
  DropModelBlockCells();
  states_.Reset(nullptr, 0);
  target_ = nullptr;
  NewReferenceScope();
  StartReading(std::move(bytes));
  ReadContainerHeader();
}

void KyrOrxStreamImpl::ReadContainerHeader() {
  droppedLinks_ = 0;
  if (GetNumberOfBytesToRead() < 20) Fail(KyrOrxStreamError::kBadHeader, "container header");
  uint8_t head[20];
  GetBytesRaw(head, sizeof head);
  if (!std::equal(kMagic, kMagic + 4, head)) Fail(KyrOrxStreamError::kBadHeader, "magic");
  const uint32_t version = DecodeU32(head + 4);
  const auto level = static_cast<int32_t>(DecodeU32(head + 8));
  const uint32_t options = DecodeU32(head + 12);
  const uint32_t format = DecodeU32(head + 16);
  if (version != kContainerVersion) Fail(KyrOrxStreamError::kBadHeader, "container version");
  if (level <= 0 || level > kKyrOrxCurrentVersionLevel) {
    Fail(KyrOrxStreamError::kBadHeader, "level " + std::to_string(level));
  }
  if (format > static_cast<uint32_t>(kFormatV2R3)) Fail(KyrOrxStreamError::kBadHeader, "format");
  SetLevel(level);
  SetOptions(options);
  format_ = static_cast<int>(format);
}

std::vector<KyrOrxObject*> KyrOrxStreamImpl::ReadObjects(KyrGeoFactory& target) {
  if (IsWriting()) Fail(KyrOrxStreamError::kMisuse, "ReadObjects while writing");
  std::vector<KyrOrxObject*> before;
  before.reserve(static_cast<std::size_t>(target.Size()));
  for (KyrOrxObject* o = target.First(); o; o = target.Next(o)) before.push_back(o);
  target_ = &target;
  KyrListPtrKyrIOrxObject list;
  const long nullsBefore = KyrOrxnullHooks::Count();
  try {
    OpenFactoryForRead(&target, 0);
    ReadListOfLinkedObjects(list, "Roots", 0);
    // The block of a whole stream holds its records and the root list, nothing else.
    if (GetNumberOfBytesToRead() != 0) Fail(KyrOrxStreamError::kCountOutOfRange, "Roots");
    // A whole stream holds the closure of its roots: a record that nothing reaches is one whose
    // root or link was changed. A read whose readers told a loss (a null report, a dropped link)
    // has its unreached records told already.
    if (KyrOrxnullHooks::Count() == nullsBefore && droppedLinks_ == 0) CheckEveryRecordReached();
    CloseFactoryForRead();
    // And the stream ends with its block.
    if (GetNumberOfBytesToRead() != 0) {
      Fail(KyrOrxStreamError::kUnreadData,
           std::to_string(GetNumberOfBytesToRead()) + " bytes after the last block of the stream");
    }
  } catch (...) {
    DropBlocks();
    RemoveMadeObjects(target, before);
    throw;
  }
  std::vector<KyrOrxObject*> roots;
  roots.reserve(static_cast<std::size_t>(list.Size()));
  for (KyrIOrxObject* itf : list) roots.push_back(ImplOf(itf));
  return roots;
}

void KyrOrxStreamImpl::RemoveMadeObjects(KyrGeoFactory& target,
                                         const std::vector<KyrOrxObject*>& before) {
  const std::unordered_set<KyrOrxObject*> kept(before.begin(), before.end());
  // Every object the reading made in the target.
  std::vector<KyrOrxObject*> made;
  for (KyrOrxObject* o = target.First(); o; o = target.Next(o)) {
    if (kept.count(o) == 0) made.push_back(o);
  }
  for (KyrOrxObject* o : made) states_.Erase(o);
  // They go as a group, as the factory's close removes everything: each carries the
  // being-removed flag under the factory's removal status while they are cleared, so that their
  // links go whatever they are. A damaged file can leave links that are not mutual (an object
  // that names a container that does not name it back, a record given twice), which a clearing
  // one object at a time refuses, leaving objects in the factory. The clean-up runs while the
  // read's own error is on its way: an error of a Clear is dropped (the group still goes whole),
  // unless it is that of a member not built yet.
  try {
    target.RemoveGroup(made);
  } catch (const KyrError&) {
    KyrTopObjInternalError::RethrowIfNotYetBuilt();
  }
}

void KyrOrxStreamImpl::NewReferenceScope() {
  FinishAllWaitingRecords();
  referenceTagOf_.clear();
  referenceObjectOf_.clear();
  referenceMaxTag_ = 0;
  referenceRead_.clear();
}

void KyrOrxStreamImpl::SetSharedReferences(const std::vector<KyrOrxObject*>& objects) {
  FinishAllWaitingRecords();
  const int32_t count = static_cast<int32_t>(objects.size());
  for (int32_t i = 0; i < count; ++i) {
    KyrOrxObject* object = objects[static_cast<std::size_t>(i)];
    if (!object) continue;
    referenceTagOf_[object] = i + 1;
    referenceObjectOf_[i + 1] = object;
    referenceRead_[i + 1] = object;
  }
  referenceMaxTag_ = std::max(referenceMaxTag_, count);
}

// Factory blocks, writing.

void KyrOrxStreamImpl::OpenFactoryForWrite(KyrGeoFactory* factory, int mode) {
  FinishAllWaitingRecords();
  if (!IsWriting()) Fail(KyrOrxStreamError::kMisuse, "OpenFactoryForWrite while reading");
  auto* block = new Block;
  block->writing = true;
  block->factory = factory;
  block->mode = mode;
  block->headerDepth = GetOpenHeaderCount();
  SwapBuffer(block->outer);
  blocks_.push_back(block);
}

int KyrOrxStreamImpl::ReferTo(Block& block, const KyrOrxObject* object) {
  if (!object) return 0;
  if (!block.tablesSized) {
    // The objects of a block mostly come from the container of its first object.
    const KyrOrxContainer* home = object->GetContainer();
    const std::size_t expected = home ? static_cast<std::size_t>(home->Size()) : 0;
    block.home = home;
    block.expected = expected;
    block.tagOf.Reset(home, expected);
    block.usedTags.Reset(expected);
    // The lists of the block are given room for the home's objects up front (room not written
    // to costs no memory until it is used).
    block.pending.reserve(expected);
    block.arena.Expect(expected * kExpectedRecordBytes);
    block.tablesSized = true;
  }
  const int32_t known = block.tagOf.Find(object);
  if (known >= 0) return known;
  unsigned char flag = 0;
  // An object is written when it answers true with its streamable flag set: an edge of some
  // junction kinds answers true with the flag clear below the level that knows them.
  if (!object->_IsStreamable(GetLevel(), flag) || flag == 0) {
    block.tagOf.Set(object, 0);
    return 0;
  }
  int tag = object->GetTag();
  if (block.mode == 1 && !referenceTagOf_.empty()) {
    // In a reference block, an object an earlier one wrote keeps its tag there, and no other
    // object takes one of those tags.
    const auto earlier = referenceTagOf_.find(object);
    if (earlier != referenceTagOf_.end()) {
      tag = earlier->second;
    } else if (tag > 0 && referenceObjectOf_.count(tag) != 0) {
      tag = 0;
    }
  }
  if (tag <= 0 || block.usedTags.Contains(tag)) {
    const int highest = block.mode == 1 ? std::max(block.maxTag, referenceMaxTag_) : block.maxTag;
    if (highest == std::numeric_limits<int>::max()) {
      Fail(KyrOrxStreamError::kMisuse, "no tag left for a new record");
    }
    tag = highest + 1;
  }
  block.usedTags.Insert(tag);
  block.maxTag = std::max(block.maxTag, tag);
  block.tagOf.Set(object, tag);
  block.pending.push_back({object, tag});
  return tag;
}

// Writes the record of `object`, tagged `tag`: its writer puts the record's fields in the
// record's own buffer and names its linked objects. A record whose writer left nothing to check
// and whose object has no attribute waits to be finished (its linked objects given their tags,
// its bytes put together) until kWaitingRecords records more are written, so that the lines of
// its linked objects, fetched when they were named, arrive in the meantime. The records are
// finished in writing order, and whatever asks the stream about the objects it writes (or about
// anything a record's finishing changes) has the waiting records finished first: every object
// gets the tag, and every query the answer, it would get if each record were finished at once.
// An error raised while a record is written comes after the waiting records are finished, so
// that an error one of them raises, which would have come first, is the one that goes out.
void KyrOrxStreamImpl::WriteRecord(Block& block, const KyrOrxObject* object, int tag) {
  RecordOut& record = block.slots[(block.firstWaiting + block.waiting) % block.slots.size()];
  record.object = object;
  record.counted = false;
  record.announced = 0;
  record.linked.clear();
  record.links.clear();
  record.tag = tag;
  record.type = object->GetType();
  // The record's fields go to its own buffer, emptied with its room kept.
  record.fields.clear();
  SwapBuffer(record.fields);
  block.current = &record;
  const int headers = GetOpenHeaderCount();
  try {
    KyrOrxStreamBinder::StreamFunction old = nullptr;
    if (format_ != kFormatCurrent) old = KyrOrxStreamBinder::FindStreaming(format_, record.type);
    if (old) {
      old(const_cast<KyrOrxObject&>(*object), GetStream());
    } else {
      object->Stream(GetStream());
    }
    block.current = nullptr;
    const bool plain =
        GetOpenHeaderCount() == headers && !object->HasAttributes() &&
        (!record.counted || static_cast<int>(record.linked.size()) == record.announced);
    if (!plain) {
      // Finished at once, as its checks and its attributes' linked objects need.
      FinishWaitingRecords(block);
      TagLinkedObjects(block, record);
      if (object->HasAttributes()) RecordStreamAttributes(block, object, tag);
      if (GetOpenHeaderCount() != headers) {
        Fail(KyrOrxStreamError::kMisuse,
             RecordName(static_cast<uint32_t>(record.type), tag) + ": open header");
      }
    }
    SwapBuffer(record.fields);
    ++block.waiting;
    if (!plain || block.waiting > kWaitingRecords) FinishOldestRecord(block);
  } catch (...) {
    FinishWaitingRecords(block);
    throw;
  }
}

void KyrOrxStreamImpl::FinishOldestRecord(Block& block) {
  RecordOut& record = block.slots[block.firstWaiting];
  block.firstWaiting = (block.firstWaiting + 1) % block.slots.size();
  --block.waiting;
  TagLinkedObjects(block, record);
  const int tag = record.tag;
  const auto where = [&] { return RecordName(static_cast<uint32_t>(record.type), tag); };
  if (record.counted && static_cast<int>(record.links.size()) != record.announced) {
    Fail(KyrOrxStreamError::kMisuse, where() + ": fewer linked objects than announced");
  }
  const std::vector<uint8_t>& fields = record.fields;
  const KyrOrxHeaderExtraBits extra = record.object->GetStreamExtraBits();
  const int rankOfRecord = record.object->GetStreamPreferedRank();
  const std::size_t length = kRecordHeaderBytes + 4 * record.links.size() + fields.size();
  if (length > 0xffffffffu) Fail(KyrOrxStreamError::kMisuse, where() + ": record too long");
  RankRecords& rank = block.ranks[block.RankIndexOf(rankOfRecord)];
  RankRecords::Piece& out = rank.PieceFor(4 + length, block.arena);
  if (tag <= rank.lastTag) rank.inTagOrder = false;
  rank.lastTag = tag;
  rank.bytes += 4 + length;
  // The header, the links and the fields go straight to their place: the record bytes are
  // written once, with no filling beforehand.
  uint8_t* at = out.data + out.size;
  EncodeU32(at, static_cast<uint32_t>(length));
  EncodeU32(at + 4, static_cast<uint32_t>(record.type));
  EncodeU32(at + 8, static_cast<uint32_t>(tag));
  at[12] = extra.bytes[0];
  at[13] = extra.bytes[1];
  EncodeU32(at + 14, static_cast<uint32_t>(record.links.size()));
  at += 18;
  for (int32_t t : record.links) {
    EncodeU32(at, static_cast<uint32_t>(t));
    at += 4;
  }
  if (!fields.empty()) std::memcpy(at, fields.data(), fields.size());
  out.size += 4 + length;
  ++block.recordCount;
}

void KyrOrxStreamImpl::FinishWaitingRecords(Block& block) {
  while (block.waiting > 0) FinishOldestRecord(block);
}

void KyrOrxStreamImpl::FinishAllWaitingRecords() const {
  auto* self = const_cast<KyrOrxStreamImpl*>(this);
  for (Block* b : blocks_) {
    if (b->writing) self->FinishWaitingRecords(*b);
  }
}

// The order of a block's records in the stream: by rank, then by tag (tags are unique in a
// block, so no two records compare equal). Only indices move. Where the tags are dense, as they
// are for the objects of one factory, the records are placed by a walk over the tags, one pass per
// rank bucket's count; otherwise they are sorted.
namespace {
std::vector<uint32_t> WritingOrder(const std::vector<WrittenRecord>& records, int maxTag) {
  const std::size_t n = records.size();
  std::vector<uint32_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(i);
  const auto byRankThenTag = [&records](uint32_t a, uint32_t b) {
    const WrittenRecord& x = records[a];
    const WrittenRecord& y = records[b];
    return x.rank != y.rank ? x.rank < y.rank : x.tag < y.tag;
  };
  // The ranks met, few in a block (one per kind of object).
  std::vector<int> ranks;
  for (const WrittenRecord& w : records) {
    if (std::find(ranks.begin(), ranks.end(), w.rank) != ranks.end()) continue;
    ranks.push_back(w.rank);
    if (ranks.size() > 64) break;
  }
  const auto reach = static_cast<uint64_t>(n) * 4 + 1024;
  if (n < 2 || ranks.size() > 64 || maxTag <= 0 || static_cast<uint64_t>(maxTag) > reach) {
    std::sort(order.begin(), order.end(), byRankThenTag);
    return order;
  }
  std::sort(ranks.begin(), ranks.end());
  const auto bucketOf = [&ranks](int rank) {
    return static_cast<std::size_t>(std::lower_bound(ranks.begin(), ranks.end(), rank) -
                                    ranks.begin());
  };
  // Record of each tag, then the start of each rank's run, then the records in tag order.
  constexpr uint32_t kNoRecord = std::numeric_limits<uint32_t>::max();
  std::vector<uint32_t> recordOfTag(static_cast<std::size_t>(maxTag) + 1, kNoRecord);
  std::vector<uint8_t> bucket(n);
  std::vector<std::size_t> start(ranks.size() + 1, 0);
  for (std::size_t i = 0; i < n; ++i) {
    const WrittenRecord& w = records[i];
    recordOfTag[static_cast<std::size_t>(w.tag)] = static_cast<uint32_t>(i);
    bucket[i] = static_cast<uint8_t>(bucketOf(w.rank));
    ++start[bucket[i] + 1];
  }
  for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
  for (const uint32_t i : recordOfTag) {
    if (i != kNoRecord) order[start[bucket[i]]++] = i;
  }
  return order;
}
}  // namespace

void KyrOrxStreamImpl::CloseFactoryForWrite() {
  Block* block = InnermostBlock(true);
  if (!block || block->current) Fail(KyrOrxStreamError::kMisuse, "CloseFactoryForWrite");
  if (GetOpenHeaderCount() != block->headerDepth) {
    Fail(KyrOrxStreamError::kMisuse, "CloseFactoryForWrite: open header");
  }
  std::vector<uint8_t> fields;
  SwapBuffer(fields);
  // A record that asks whether an object belongs to the transaction (a sharpness record bound to
  // a face, a lying-on link) is answered by the objects named so far; an object the block names
  // only later was answered no, and what the record dropped for it would be lost. The records are
  // then written again, the objects of the pass before known from the start, until every answer
  // holds: a block whose answers held at once is written once, as it always was. What a pass
  // leaves on the stream (model-level cells, registration counts) is set back before the next.
  const std::size_t roots = block->pending.size();
  const ModelCellsSnapshot cells = SnapshotModelCells();
  const int geomUtils = geomUtilCount_;
  const int errorReports = errorReports_;
  const int referenceBlocks = referenceBlocksClosed_;
  constexpr int kMostPasses = 8;
  for (int pass = 1;; ++pass) {
    WriteRecords(*block);
    // A pass over records that closed reference blocks of their own is not repeated: those
    // blocks gave their objects tags for the rest of the stream.
    if (pass == kMostPasses || incremental_ || referenceBlocksClosed_ != referenceBlocks ||
        !TransactionGrew(*block))
      break;
    StartRecordsAgain(*block, roots);
    RestoreModelCells(cells);
    geomUtilCount_ = geomUtils;
    errorReports_ = errorReports;
  }
  // The model-level sections of the cells the records registered, while the block's tags are
  // still known.
  std::vector<uint8_t> model;
  WriteModelBlocks(model);
  WriteAttributeSections(*block, model);
  std::size_t total = 4;
  for (const RankRecords& rank : block->ranks) total += rank.bytes;
  total += model.size() + fields.size();
  if (total > 0xffffffffu) Fail(KyrOrxStreamError::kMisuse, "factory block too long");
  // The block goes straight into the enclosing buffer, given its room at once.
  SwapBuffer(block->outer);
  blocks_.pop_back();
  std::unique_ptr<Block> closed(block);
  if (block->mode == 1) {
    ++referenceBlocksClosed_;
    for (const Block::Pending& p : block->pending) {
      referenceTagOf_.emplace(p.object, p.tag);
      referenceObjectOf_.emplace(p.tag, p.object);
      referenceMaxTag_ = std::max(referenceMaxTag_, p.tag);
    }
  }
  ReserveToWrite(1 + 4 + total);
  uint8_t head[9];
  head[0] = kBlockKind;
  EncodeU32(head + 1, static_cast<uint32_t>(total));
  EncodeU32(head + 5, block->recordCount);
  PutBytes(head, sizeof head);
  bool inTagOrder = true;
  for (const RankRecords& rank : block->ranks) inTagOrder = inTagOrder && rank.inTagOrder;
  if (inTagOrder) {
    std::vector<const RankRecords*> byRank;
    byRank.reserve(block->ranks.size());
    for (const RankRecords& rank : block->ranks) byRank.push_back(&rank);
    std::sort(byRank.begin(), byRank.end(),
              [](const RankRecords* a, const RankRecords* b) { return a->rank < b->rank; });
    for (const RankRecords* rank : byRank) {
      for (const RankRecords::Piece& piece : rank->pieces) PutBytes(piece.data, piece.size);
    }
  } else {
    std::vector<WrittenRecord> records;
    records.reserve(block->recordCount);
    for (const RankRecords& rank : block->ranks) rank.ListRecords(records);
    for (const uint32_t i : WritingOrder(records, block->maxTag)) {
      PutBytes(records[i].bytes, records[i].size);
    }
  }
  PutBytes(model.data(), model.size());
  PutBytes(fields.data(), fields.size());
}

void KyrOrxStreamImpl::WriteRecords(Block& block) {
  // Writing a record may discover further objects: the pending list grows while it is walked.
  // The objects are far apart in memory: each one is fetched a few records ahead, its first
  // kAheadLines cache lines (about the size of a model's cell or geometry: what its writer reads
  // of it); a fetch past a smaller object's end only brings its neighbours in.
  constexpr std::size_t kAhead = 8;
  constexpr std::size_t kAheadLines = 4;
  // The records waiting to be finished may name more objects: they are finished when the list
  // runs out.
  for (std::size_t i = 0;; ++i) {
    if (i >= block.pending.size()) {
      FinishWaitingRecords(block);
      if (i >= block.pending.size()) break;
    }
    if (i + kAhead < block.pending.size()) {
      const auto* ahead = reinterpret_cast<const char*>(block.pending[i + kAhead].object);
      for (std::size_t line = 0; line < kAheadLines; ++line) __builtin_prefetch(ahead + 64 * line);
    }
    const Block::Pending next = block.pending[i];
    WriteRecord(block, next.object, next.tag);
  }
}

bool KyrOrxStreamImpl::TransactionGrew(const Block& block) const {
  for (const KyrOrxObject* object : block.missed)
    if (block.tagOf.Find(object) > 0) return true;
  return false;
}

void KyrOrxStreamImpl::StartRecordsAgain(Block& block, std::size_t roots) {
  if (!block.hasOfTransaction) {
    block.ofTransaction.Reset(block.home, block.expected);
    block.hasOfTransaction = true;
  }
  for (const Block::Pending& p : block.pending) block.ofTransaction.Set(p.object, 1);
  // The roots keep the tags the block's fields already carry; every other object is named again
  // by the records that link to it.
  block.pending.resize(roots);
  block.tagOf.Reset(block.home, block.expected);
  block.usedTags.Reset(block.expected);
  block.maxTag = 0;
  for (const Block::Pending& p : block.pending) {
    block.tagOf.Set(p.object, p.tag);
    block.usedTags.Insert(p.tag);
    block.maxTag = std::max(block.maxTag, p.tag);
  }
  block.missed.clear();
  block.recordCount = 0;
  block.ranks.clear();
  block.rankIndex = Block::MakeRankIndex();
  block.arena.Clear();
  block.arena.Expect(block.expected * kExpectedRecordBytes);
  block.attributes.clear();
}

void KyrOrxStreamImpl::WriteListOfLinkedObjects(const KyrListPtrKyrIOrxObject& objects,
                                                const char* label, int flag) {
  (void)flag;
  FinishAllWaitingRecords();
  Block* block = InnermostBlock(true);
  if (!block || block->current) {
    Fail(KyrOrxStreamError::kMisuse, std::string("list outside a factory block ") +
                                         (label ? label : ""));
  }
  std::vector<uint8_t> bytes;
  bytes.push_back(kListKind);
  AppendU32(bytes, static_cast<uint32_t>(objects.Size()));
  for (KyrIOrxObject* itf : objects) {
    AppendU32(bytes, static_cast<uint32_t>(ReferTo(*block, ImplOf(itf))));
  }
  PutBytes(bytes.data(), bytes.size());
}

// Factory blocks, reading.

bool KyrOrxStreamImpl::NextIsFactoryBlock() const {
  return !IsWriting() && GetNumberOfBytesToRead() >= 1 && GetBytes()[GetPosition()] == kBlockKind;
}

void KyrOrxStreamImpl::OpenFactoryForRead(KyrGeoFactory* factory, int mode) {
  if (IsWriting()) Fail(KyrOrxStreamError::kMisuse, "OpenFactoryForRead while writing");
  if (!factory) Fail(KyrOrxStreamError::kMisuse, "OpenFactoryForRead without factory");
  uint8_t kind = 0;
  if (GetNumberOfBytesToRead() < 1) Fail(KyrOrxStreamError::kEndOfData, "factory block");
  GetBytesRaw(&kind, 1);
  if (kind != kBlockKind) Fail(KyrOrxStreamError::kKindMismatch, "factory block");
  uint8_t word[4];
  if (GetNumberOfBytesToRead() < 4) Fail(KyrOrxStreamError::kEndOfData, "factory block");
  GetBytesRaw(word, 4);
  const uint32_t length = DecodeU32(word);
  if (length > GetNumberOfBytesToRead()) Fail(KyrOrxStreamError::kRecordOverrun, "factory block");
  PushFrame(GetPosition() + length);
  auto* block = new Block;
  block->writing = false;
  block->factory = factory;
  block->mode = mode;
  blocks_.push_back(block);

  if (GetNumberOfBytesToRead() < 4) Fail(KyrOrxStreamError::kEndOfData, "factory block");
  GetBytesRaw(word, 4);
  const uint32_t count = DecodeU32(word);
  if (static_cast<uint64_t>(count) * (4 + kRecordHeaderBytes) > GetNumberOfBytesToRead()) {
    Fail(KyrOrxStreamError::kCountOutOfRange, "number of records");
  }
  block->base = GetPosition();
  block->count = count;
  block->tags.Reset(count);
  block->named.Reset(count);
  // The reading states are kept by the tags of the first factory read into (each object's tag is
  // restored before its state is set).
  if (states_.Size() == 0) {
    states_.Reset(factory, static_cast<std::size_t>(factory->Size()) + count);
  }

  // First pass: the headers of every record, checked before anything is made.
  for (uint32_t i = 0; i < count; ++i) {
    GetBytesRaw(word, 4);
    const uint32_t recordLength = DecodeU32(word);
    if (recordLength < kRecordHeaderBytes || recordLength > GetNumberOfBytesToRead()) {
      Fail(KyrOrxStreamError::kRecordOverrun, "record " + std::to_string(i + 1));
    }
    const std::size_t end = GetPosition() + recordLength;
    uint8_t head[kRecordHeaderBytes];
    GetBytesRaw(head, sizeof head);
    const uint32_t type = DecodeU32(head);
    const auto tag = static_cast<int32_t>(DecodeU32(head + 4));
    const uint32_t links = DecodeU32(head + 10);
    const auto where = [tag, type] { return RecordName(type, tag); };
    if (static_cast<uint64_t>(links) * 4 > end - GetPosition()) {
      Fail(KyrOrxStreamError::kCountOutOfRange, where() + ": linked objects");
    }
    SeekTo(GetPosition() + 4 * static_cast<std::size_t>(links));
    if (tag <= 0) Fail(KyrOrxStreamError::kBadReference, where() + ": tag");
    if (!block->tags.Insert(tag)) {
      Fail(KyrOrxStreamError::kBadReference, where() + ": tag used twice");
    }
    block->highestTag = std::max(block->highestTag, tag);
    SeekTo(end);
  }
  block->fieldsStart = GetPosition();

  // Records come grouped by type: the constructor of the previous record's type is kept.
  uint32_t lastType = 0;
  KyrOrxStreamBinder::Constructor lastMake = nullptr;
  const uint8_t* records = GetBytes().data() + block->base;
  RecordIn r;
  for (uint32_t i = 0; i < count; ++i) {
    if (i == 0) {
      r.First(records);
    } else {
      r.Next(records);
    }
    const uint32_t type = r.Type(records);
    for (int32_t link :
         LinksOf(GetBytes(), block->base + r.FieldsStart(records), r.LinkCount(records))) {
      if (link == 0) {
        block->nullLink = true;
        continue;
      }
      if (link != r.tag) block->named.Insert(link);
      bool found = false;
      for (const Block* b : blocks_) {
        if (!b->writing && b->tags.Contains(link)) found = true;
      }
      if (!found) {
        Fail(KyrOrxStreamError::kBadReference,
             RecordName(type, r.tag) + ": link to tag " + std::to_string(link));
      }
    }
    if (!lastMake || type != lastType) {
      lastType = type;
      lastMake = KyrOrxStreamBinder::FindConstructor(static_cast<int>(type));
    }
    if (!lastMake) Fail(KyrOrxStreamError::kUnknownType, RecordName(type, r.tag));
  }

  // Every object is made before any is read, so that a reader finds each object it refers to.
  // The objects of a run of one type come from one constructor (every type has one: checked
  // above) as objects of one class: the cast to their interface is found for the first of the
  // run.
  factory->ReserveTags(static_cast<int>(count), block->highestTag);
  if (states_.Size() == 0) states_.ReserveTags(block->highestTag);
  KyrCastCache<KyrIOrxUnknown, KyrBaseUnknown> interfaceOf;
  lastMake = nullptr;
  for (uint32_t i = 0; i < count; ++i) {
    if (i == 0) {
      r.First(records);
    } else {
      r.Next(records);
    }
    const uint32_t type = r.Type(records);
    if (mode == 1 && !referenceRead_.empty()) {
      const auto earlier = referenceRead_.find(r.tag);
      KyrOrxObject* known = earlier == referenceRead_.end() ? nullptr : earlier->second;
      if (known && static_cast<uint32_t>(known->GetType()) == type &&
          known->GetContainer() == factory) {
        block->elsewhere.emplace(r.tag, known);
        if (block->known.empty()) block->known.assign(count, false);
        block->known[i] = true;
        continue;
      }
    }
    if (!lastMake || type != lastType) {
      lastType = type;
      lastMake = KyrOrxStreamBinder::FindConstructor(static_cast<int>(type));
      interfaceOf.Reset();
    }
    KyrBaseUnknown* made = lastMake(factory);
    KyrIOrxUnknown* itf = interfaceOf.Cast(made);
    KyrOrxObject* object = itf ? itf->GetImpl(0) : nullptr;
    if (!object) Fail(KyrOrxStreamError::kUnknownType, RecordName(type, r.tag) + ": not made");
    // An object whose recorded tag is taken in the factory (a reference read beside the objects
    // of a replayed run) keeps that tag as its persistent tag: records that name objects by the
    // tag they were written with still find it.
    KyrOrxContainer* c = object->GetContainer();
    if (!c || !c->RestoreTag(object, r.tag)) {
      if (c) object->SetPersistentTag(static_cast<int>(r.tag));
      block->elsewhere.emplace(r.tag, object);
    } else if (c != factory) {
      block->elsewhere.emplace(r.tag, object);
    }
    states_.Set(object, kStateCreated);
  }

  // Second pass: each record's fields, in stream order, inside a frame that skips what the
  // reader leaves.
  for (uint32_t i = 0; i < count; ++i) {
    RecordIn& current = block->recordIn;
    if (i == 0) {
      current.First(records);
    } else {
      current.Next(records);
    }
    if (!block->known.empty() && block->known[i]) continue;
    current.object = block->ObjectOf(current.tag);
    if (!current.object) {
      Fail(KyrOrxStreamError::kBadReference, RecordName(current.Type(records), current.tag) +
                                                 ": its object is gone");
    }
    const uint32_t type = current.Type(records);
    const uint32_t fieldsStart = current.FieldsStart(records);
    SeekTo(block->base + fieldsStart);
    PushFrame(block->base + current.End(records));
    KyrListPtrKyrIOrxObject& linked = block->linked;
    linked.RemoveAll();
    for (int32_t link :
         LinksOf(GetBytes(), block->base + fieldsStart, current.LinkCount(records))) {
      KyrOrxObject* target = link == 0 ? nullptr : Resolve(link);
      linked.Append(target ? target->GetInterface() : nullptr);
    }
    current.object->UpdateUnstreamExtraBits(current.Extra(records));
    block->currentIn = &current;
    block->recordDepth = GetFrameDepth();
    KyrOrxStreamBinder::UnStreamFunction old = nullptr;
    if (format_ != kFormatCurrent) {
      old = KyrOrxStreamBinder::FindUnstreaming(format_, static_cast<int>(type));
    }
    if (old) {
      old(*current.object, linked, GetStream());
    } else {
      current.object->UnStream(GetStream(), linked);
    }
    block->currentIn = nullptr;
    if (GetFrameDepth() != block->recordDepth) {
      Fail(KyrOrxStreamError::kMisuse, RecordName(type, current.tag) + ": open header");
    }
    // Every writer's fields are read back whole by the reader of its type: bytes left over are
    // damage, or the record of another type.
    if (GetNumberOfBytesToRead() != 0) {
      Fail(KyrOrxStreamError::kUnreadData, RecordName(type, current.tag) + ": " +
                                               std::to_string(GetNumberOfBytesToRead()) +
                                               " bytes left unread by its reader");
    }
    PopFrame();
    states_.Set(current.object, kStateRead);
  }
  SeekTo(block->fieldsStart);
  // The model-level sections come first among the block's fields.
  ReadModelBlocks(factory);
  ReadAttributeSections();
  block->fieldsStart = GetPosition();
  // Every record is read: the model checks what they make together.
  if (const ReadCheck check = ReadCheckSlot().load()) {
    std::vector<KyrOrxObject*> made;
    made.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      if (i == 0) {
        r.First(records);
      } else {
        r.Next(records);
      }
      if (!block->known.empty() && block->known[i]) continue;
      if (KyrOrxObject* object = block->ObjectOf(r.tag)) made.push_back(object);
    }
    check(made, GetStream());
  }
}

void KyrOrxStreamImpl::SetReadCheck(ReadCheck check) { ReadCheckSlot().store(check); }

void KyrOrxStreamImpl::CheckEveryRecordReached() {
  Block* block = InnermostBlock(false);
  if (!block || block->count == 0 || block->nullLink) return;
  const uint8_t* records = GetBytes().data() + block->base;
  RecordIn r;
  for (uint32_t i = 0; i < block->count; ++i) {
    if (i == 0) {
      r.First(records);
    } else {
      r.Next(records);
    }
    if (!block->named.Contains(r.tag)) {
      Fail(KyrOrxStreamError::kBadReference,
           RecordName(r.Type(records), r.tag) +
               ": neither a root nor linked by any other record of the stream");
    }
  }
}

void KyrOrxStreamImpl::CloseFactoryForRead() {
  Block* block = InnermostBlock(false);
  if (!block || block->currentIn) Fail(KyrOrxStreamError::kMisuse, "CloseFactoryForRead");
  if (block->mode == 1 && block->count > 0) {
    const uint8_t* records = GetBytes().data() + block->base;
    RecordIn r;
    for (uint32_t i = 0; i < block->count; ++i) {
      if (i == 0) {
        r.First(records);
      } else {
        r.Next(records);
      }
      referenceRead_.emplace(r.tag, block->ObjectOf(r.tag));
    }
  }
  if (block->factory) block->factory->MarkTagsStored();
  PopFrame();
  blocks_.pop_back();
  delete block;
}

void KyrOrxStreamImpl::ReadListOfLinkedObjects(KyrListPtrKyrIOrxObject& objects,
                                               const char* label, int flag) {
  (void)flag;
  const std::string where = label ? label : "";
  if (!InnermostBlock(false)) Fail(KyrOrxStreamError::kMisuse, "list outside a block " + where);
  uint8_t kind = 0;
  if (GetNumberOfBytesToRead() < 5) Fail(KyrOrxStreamError::kEndOfData, where);
  GetBytesRaw(&kind, 1);
  if (kind != kListKind) Fail(KyrOrxStreamError::kKindMismatch, where);
  uint8_t word[4];
  GetBytesRaw(word, 4);
  const uint32_t count = DecodeU32(word);
  if (static_cast<uint64_t>(count) * 4 > GetNumberOfBytesToRead()) {
    Fail(KyrOrxStreamError::kCountOutOfRange, where);
  }
  KyrListPtrKyrIOrxObject read(static_cast<int>(count));
  for (uint32_t i = 0; i < count; ++i) {
    GetBytesRaw(word, 4);
    const auto tag = static_cast<int32_t>(DecodeU32(word));
    if (tag == 0) {
      InnermostBlock(false)->nullLink = true;
      read.Append(nullptr);
      continue;
    }
    KyrOrxObject* object = Resolve(tag);
    if (!object) Fail(KyrOrxStreamError::kBadReference, where + ": tag " + std::to_string(tag));
    InnermostBlock(false)->named.Insert(tag);
    read.Append(object->GetInterface());
  }
  objects = std::move(read);
}

KyrOrxObject* KyrOrxStreamImpl::Resolve(int tag) const {
  for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it) {
    const Block* b = *it;
    if (b->writing) continue;
    if (b->tags.Contains(tag)) return b->ObjectOf(tag);
  }
  return nullptr;
}

// Attribute sections: after the model-level sections of a block, one section per attribute that
// has a record of its own, in the order its objects were written:
//   raw byte 'A', Long "Owner" (the tag of its object's record), String "Attribute" and String
//   "Domain" (the names its class is registered under), ULong "NbLinks" and one Long tag per
//   linked object (0 for null), then a header block holding the attribute's own fields.
// They are read once every record of the block is read, so that an attribute's reader finds its
// object and its linked objects complete.

namespace {
constexpr uint8_t kAttributeKind = 'A';
}  // namespace

void KyrOrxStreamImpl::RecordStreamAttributes(Block& block, const KyrOrxObject* object, int tag) {
  for (KyrOrxAttribute* a : object->GetAttributes()) {
    const auto* attribute = dynamic_cast<const KyrOrxStreamAttribute*>(a);
    if (!attribute || !attribute->HasStreamRecord(GetLevel()) || !attribute->IsStreamable()) continue;
    if (!attribute->GetAttributeDefinition()) {
      Fail(KyrOrxStreamError::kMisuse, "attribute " + a->GetName() + " has no definition");
    }
    Block::AttributeOut out;
    out.ownerTag = tag;
    out.attribute = attribute;
    KyrListPtrKyrIOrxObject links;
    attribute->GetStreamLinks(links);
    out.links.reserve(static_cast<std::size_t>(links.Size()));
    for (KyrIOrxObject* link : links) out.links.push_back(ReferTo(block, ImplOf(link)));
    block.attributes.push_back(std::move(out));
  }
}

void KyrOrxStreamImpl::WriteAttributeSections(Block& block, std::vector<uint8_t>& out) {
  if (block.attributes.empty()) return;
  SwapBuffer(out);
  try {
    for (const Block::AttributeOut& a : block.attributes) {
      const KyrOrxAttributeDef* definition = a.attribute->GetAttributeDefinition();
      PutBytes(&kAttributeKind, 1);
      WriteLong(a.ownerTag, "Owner");
      WriteString(definition->name, "Attribute");
      WriteString(definition->domain, "Domain");
      WriteULong(static_cast<uint32_t>(a.links.size()), "NbLinks");
      for (int32_t link : a.links) WriteLong(link, "");
      OpenWriteStreamHeader(1);
      a.attribute->Stream(GetStream());
      CloseWriteStreamHeader();
    }
  } catch (...) {
    SwapBuffer(out);
    block.attributes.clear();
    throw;
  }
  SwapBuffer(out);
  block.attributes.clear();
}

// An object that already carries an attribute of the section's class (an object an earlier
// reference block read, not read again) keeps it: the section is skipped.
void KyrOrxStreamImpl::ReadAttributeSections() {
  while (GetNumberOfBytesToRead() > 0 && GetBytes()[GetPosition()] == kAttributeKind) {
    uint8_t kind = 0;
    GetBytesRaw(&kind, 1);
    int32_t ownerTag = 0;
    std::string name, domain;
    uint32_t count = 0;
    ReadLong(ownerTag, "Owner");
    ReadString(name, "Attribute");
    ReadString(domain, "Domain");
    ReadULong(count, "NbLinks");
    const std::string where = "attribute " + name + " of domain " + domain;
    if (static_cast<uint64_t>(count) * 5 > GetNumberOfBytesToRead()) {
      Fail(KyrOrxStreamError::kCountOutOfRange, where + ": NbLinks");
    }
    KyrListPtrKyrIOrxObject links(static_cast<int>(count));
    for (uint32_t i = 0; i < count; ++i) {
      int32_t tag = 0;
      ReadLong(tag, "");
      KyrOrxObject* linked = tag == 0 ? nullptr : Resolve(tag);
      if (linked) InnermostBlock(false)->named.Insert(tag);
      if (tag == 0) InnermostBlock(false)->nullLink = true;
      if (tag != 0 && !linked) {
        Fail(KyrOrxStreamError::kBadReference, where + ": link to tag " + std::to_string(tag));
      }
      links.Append(linked ? linked->GetInterface() : nullptr);
    }
    KyrOrxObject* owner = Resolve(ownerTag);
    if (!owner) {
      Fail(KyrOrxStreamError::kBadReference, where + ": owner tag " + std::to_string(ownerTag));
    }
    const KyrOrxAttributeDef* definition = KyrOrxAttrId::Find(name.c_str(), domain.c_str());
    if (!definition || !definition->creation) Fail(KyrOrxStreamError::kUnknownType, where);
    const KyrStreamHeaderMark mark = OpenReadStreamHeader(1);
    bool present = false;
    for (KyrOrxAttribute* a : owner->GetAttributes()) {
      const auto* held = dynamic_cast<const KyrOrxStreamAttribute*>(a);
      present = held && held->GetAttributeDefinition() == definition;
      if (present) break;
    }
    if (!present) {
      KyrOrxAttribute* made = definition->creation();
      auto* attribute = dynamic_cast<KyrOrxStreamAttribute*>(made);
      if (!attribute) {
        if (made) made->Release();
        Fail(KyrOrxStreamError::kUnknownType, where + ": not made");
      }
      owner->AddAttribute(attribute);  // the object holds the attribute from now on
      attribute->Release();
      attribute->PutObject(owner->GetInterface());
      attribute->SetStreamLinks(links);
      attribute->UnStream(GetStream());
      if (GetNumberOfBytesToRead() != 0) {
        Fail(KyrOrxStreamError::kUnreadData,
             where + ": " + std::to_string(GetNumberOfBytesToRead()) +
                 " bytes left unread by its reader");
      }
    }
    CloseReadStreamHeader(mark);
  }
}

// What the objects' writers and readers call.

void KyrOrxStreamImpl::WriteLinkedObjectsCount(const KyrOrxObject* writer, int count, int flag) {
  (void)flag;
  Block* block = InnermostBlock(true);
  if (!block || !block->current) Fail(KyrOrxStreamError::kMisuse, "linked objects outside record");
  RecordOut& record = *block->current;
  if (writer && writer != record.object) {
    Fail(KyrOrxStreamError::kMisuse, "linked objects announced for another object");
  }
  if (record.counted || count < 0) Fail(KyrOrxStreamError::kMisuse, "linked objects count");
  record.counted = true;
  record.announced = count;
  record.linked.reserve(static_cast<std::size_t>(count));
  record.links.reserve(static_cast<std::size_t>(count));
}

void KyrOrxStreamImpl::WriteObject(const KyrIOrxObject* owner, const KyrOrxObject* object,
                                   const char* label, int flag) {
  (void)owner;
  (void)flag;
  Block* block = InnermostBlock(true);
  const auto where = [label] { return std::string(label ? label : ""); };
  if (!block || !block->current) Fail(KyrOrxStreamError::kMisuse, "linked object " + where());
  RecordOut& record = *block->current;
  if (!record.counted || static_cast<int>(record.linked.size()) >= record.announced) {
    Fail(KyrOrxStreamError::kMisuse, "linked object not announced " + where());
  }
  if (object) {
    // What giving it its tag reads of it: its virtual table (at its start), its tag and its
    // container, a few words in, which lie on the line after when the object starts late in
    // its line.
    const auto* at = reinterpret_cast<const char*>(object);
    __builtin_prefetch(at);
    __builtin_prefetch(at + kLinkedHeadBytes - 1);
  }
  record.linked.push_back(object);
}

void KyrOrxStreamImpl::TagLinkedObjects(Block& block, RecordOut& record) {
  for (std::size_t i = record.links.size(); i < record.linked.size(); ++i) {
    record.links.push_back(ReferTo(block, record.linked[i]));
  }
}

void KyrOrxStreamImpl::WriteObject(const KyrIOrxObject* owner, const KyrIOrxObject* object,
                                   const char* label, int flag) {
  WriteObject(owner, ImplOf(object), label, flag);
}

int KyrOrxStreamImpl::ReadLinkedObjectsCount(int compact) {
  (void)compact;
  Block* block = InnermostBlock(false);
  if (!block || !block->currentIn) Fail(KyrOrxStreamError::kMisuse, "linked objects count");
  return static_cast<int>(block->currentIn->LinkCount(GetBytes().data() + block->base));
}

void KyrOrxStreamImpl::SkipRemainingLinkedObjectsToRead() {
  // The linked objects come resolved in the list the reader receives: nothing is left in the
  // byte stream to skip.
}

void KyrOrxStreamImpl::SkipRemainingFieldsToRead() {
  Block* block = InnermostBlock(false);
  if (!block || !block->currentIn || GetFrameDepth() != block->recordDepth) {
    Fail(KyrOrxStreamError::kMisuse, "SkipRemainingFieldsToRead");
  }
  SeekTo(block->base + block->currentIn->End(GetBytes().data() + block->base));
}

void KyrOrxStreamImpl::FailInRecord(int number, const char* what) const {
  const Block* block = InnermostBlock(false);
  std::string where = block && block->currentIn
                          ? RecordName(block->currentIn->Type(GetBytes().data() + block->base),
                                       block->currentIn->tag)
                          : std::string("stream");
  if (what && *what) where += std::string(": ") + what;
  Fail(number, where);
}

KyrIOrxObject* KyrOrxStreamImpl::ValidLinkedObject(KyrIOrxObject* object, unsigned int code,
                                                   const KyrIOrxObject* user,
                                                   const char* label) const {
  if (!object) return nullptr;
  KyrIOrxObject* valid = KyrOrxValidObject(object, code, user);
  if (!valid) {
    const KyrOrxObject* impl = object->GetImpl(0);
    std::string what = "link ";
    if (label && *label) what += std::string(label) + " ";
    what += "to ";
    what += impl ? RecordName(static_cast<uint32_t>(impl->GetType()), impl->GetTag())
                 : std::string("an object");
    what += ", not of the class the record takes";
    FailInRecord(KyrOrxStreamError::kBadReference, what.c_str());
  }
  return valid;
}

void KyrOrxStreamImpl::ResetToObjectUnstreaming() {
  Block* block = InnermostBlock(false);
  if (!block || !block->currentIn || GetFrameDepth() != block->recordDepth) {
    Fail(KyrOrxStreamError::kMisuse, "ResetToObjectUnstreaming");
  }
  SeekTo(block->base + block->currentIn->FieldsStart(GetBytes().data() + block->base));
}

bool KyrOrxStreamImpl::IsAllowedToStream(const KyrOrxObject* object) const {
  (void)object;
  return true;
}

void KyrOrxStreamImpl::WriteSurLimits(const KyrSurLimits& limits, const char* label) {
  double lowU = 0, lowV = 0, highU = 0, highV = 0;
  if (!limits.IsEmpty()) limits.GetExtremities(lowU, lowV, highU, highV);
  const int32_t patches[4] = {0, 0, 0, 0};
  WriteSurLimitsField(lowU, lowV, highU, highV, limits.IsEmpty(), patches, label);
}

void KyrOrxStreamImpl::ReadSurLimits(KyrSurLimits& limits, const char* label) {
  double lowU = 0, lowV = 0, highU = 0, highV = 0;
  bool empty = true;
  int32_t patches[4] = {0, 0, 0, 0};
  ReadSurLimitsField(lowU, lowV, highU, highV, empty, patches, label);
  if (empty) {
    limits.SetToEmpty();
  } else {
    limits = KyrSurLimits(lowU, lowV, highU, highV);
  }
}

// Transaction, incremental saves, registrations.

bool KyrOrxStreamImpl::IsOfCurrentStreamTransaction(const KyrOrxObject* object) const {
  if (!object) return false;
  // The linked objects named so far by the records being written (in a block and in the blocks
  // around it) are part of the answer.
  FinishAllWaitingRecords();
  for (Block* b : blocks_) {
    if (b->writing && b->current) {
      const_cast<KyrOrxStreamImpl*>(this)->TagLinkedObjects(*b, *b->current);
    }
  }
  Block* innermost = nullptr;
  for (Block* b : blocks_) {
    if (!b->writing) continue;
    if (b->tagOf.Find(object) > 0 || (b->hasOfTransaction && b->ofTransaction.Find(object) > 0)) return true;
    innermost = b;
  }
  if (states_.Find(object) >= 0) return true;
  // Not named yet: the block may still name it; its close tells (CloseFactoryForWrite).
  if (innermost) innermost->missed.push_back(object);
  return false;
}

void KyrOrxStreamImpl::SetIncrementalSave(bool on, KyrOrxIncrementalStreamGlobalData* data) {
  FinishAllWaitingRecords();
  incremental_ = on;
  global_ = data;
}

void KyrOrxStreamImpl::RegisterGeomUtil(unsigned int type) {
  (void)type;
  FinishAllWaitingRecords();
  ++geomUtilCount_;
}

void KyrOrxStreamImpl::RegisterGeomUtil(unsigned int type, int flags, int tag) {
  (void)type;
  (void)flags;
  (void)tag;
  FinishAllWaitingRecords();
  ++geomUtilCount_;
}

void KyrOrxStreamImpl::ReportError(const KyrOrxObject* object) {
  FinishAllWaitingRecords();
  ++errorReports_;
  KyrOrxOutput& err = KyrOrxOutput::GetErr();
  if (object) {
    err.Printf("<** stream: inconsistent object read (type %d, tag %d)\n", object->GetType(),
               object->GetTag());
  } else {
    err.Printf("<** stream: inconsistent object read\n");
  }
}

// Objects of the stream.

KyrOrxObject* KyrOrxStreamImpl::ExtFindObjectFromTag(int tag) const {
  FinishAllWaitingRecords();
  if (tag <= 0) return nullptr;
  if (KyrOrxObject* object = Resolve(tag)) return object;
  for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it) {
    if ((*it)->factory) return (*it)->factory->FindObjectFromTag(tag);
  }
  return target_ ? target_->FindObjectFromTag(tag) : nullptr;
}

int KyrOrxStreamImpl::GetStreamTag(const KyrOrxObject* object) const {
  FinishAllWaitingRecords();
  for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it) {
    if (!(*it)->writing) continue;
    const int32_t tag = (*it)->tagOf.Find(object);
    return tag > 0 ? tag : 0;
  }
  return 0;
}

int KyrOrxStreamImpl::GetObjectState(const KyrOrxObject* object) const {
  FinishAllWaitingRecords();
  const int32_t state = states_.Find(object);
  return state < 0 ? kStateUnknown : state;
}
