#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "KyrListTypes.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxStreamTables.h"

class KyrGeoFactory;
class KyrIOrxObject;
class KyrOrxContainer;
class KyrOrxHashTable;
class KyrOrxIncrementalStreamGlobalData;
class KyrOrxObjectHashTable;
class KyrOrxObject;
class KyrOrxStream;
class KyrSurLimits;

/// The object stream: modeler objects written as records that refer to each other, over the
/// labelled primitive stream.
///
/// Container (a whole stream, as in a file), little-endian:
///   magic "KYRS" (4 bytes), format version of this container (u32, 1), stream level (i32),
///   option bits (u32), stream format (u32: 0 current, 1 to 4 the old formats V2R0 to V2R3), then
///   one factory block holding the root list.
/// Factory block (a field of kind 'F'): u32 length of the block, u32 number of records, the
///   records, then the fields the writer put inside the block (for a whole stream: the list of the
///   root objects, and nothing else). Records come before the fields that refer to them, so that
///   a reader finds every referenced object made and read when it reads the fields.
/// List of linked objects (a field of kind 'R', WriteListOfLinkedObjects): u32 count, then one
///   i32 tag per object (0 for null), each naming a record of the block or of an enclosing one.
/// Reference blocks (opened with mode 1, as the records of operators open them): the tags of
///   their records are unique over all the reference blocks of a stream, and an object written
///   by several of them keeps one tag. Reading a reference block into a factory, a record whose
///   tag and type are those of an object that an earlier reference block of the stream read into
///   that factory is that object: it is not made again, and its fields are not read again. So the
///   cells an operator's question names are the cells of the bodies read before them, not
///   copies; a reader that skipped the earlier block, or reads into another factory, gets the
///   records made anew as they stand. NewReferenceScope starts over (the replay starts one for
///   each half of an operator's record).
/// Record: u32 length of what follows, u32 record type (the object's GetType), i32 tag (the
///   object's tag in its factory; objects of several factories that share a tag get fresh tags
///   above the block's highest), 2 bytes of header extra bits, u32 number of linked objects,
///   one i32 tag per linked object (0 for a null link), then the object's fields.
///
/// Writing: the objects of a block are the closure of the objects the writer refers to (each
///   record's linked objects are followed); objects that are not streamable at the level
///   (_IsStreamable) are written as null links. Records are ordered by GetStreamPreferedRank
///   (geometry before topology: vertex 10 ... body 19), then by tag.
/// Reading: every record's header is read and checked first (lengths, counts, tags, references,
///   types); then each object is made through the stream binder (KyrOrxStreamBinder, by record
///   type) in the target factory with the tag it had when that tag is free there (state
///   kCreated); then, in stream order, each object's UnStream gets its linked objects resolved to
///   their public interfaces (null for a null link) inside a frame bounding its fields (state
///   kRead). A record whose reader leaves fields unread (unless it skips them on purpose with
///   SkipRemainingFieldsToRead) is refused, and so are bytes after the last block of a whole
///   stream: no writer leaves any, and a record of one type read as another one shows there.
///
/// Errors: KyrOrxStreamError for damaged data (counts checked against the bytes left before
/// anything is allocated, references to tags that no record of the block has, unknown types,
/// unread data, links to objects of a class the reader does not take);
/// errors raised by the objects' readers pass through. After an error ReadObjects removes from the
/// target factory every object the reading made (as a group, so that links between them are let
/// go whatever they are; RemoveMadeObjects) before it rethrows, and leaves the objects the factory
/// held before as they were.
class KyrOrxStreamImpl : public KyrMathStreamImpl {
 public:
  /// Stream formats: the current records and the four old layouts.
  static constexpr int kFormatCurrent = 0;
  static constexpr int kFormatV2R0 = 1;
  static constexpr int kFormatV2R1 = 2;
  static constexpr int kFormatV2R2 = 3;
  static constexpr int kFormatV2R3 = 4;
  /// Reading states of an object.
  static constexpr int kStateUnknown = 0;
  static constexpr int kStateCreated = 1;
  static constexpr int kStateRead = 2;

  KyrOrxStreamImpl();
  ~KyrOrxStreamImpl() override;

  // Whole streams.
  /// Starts a stream: level, option bits and format go into the container header.
  void BeginWrite(int level, uint32_t options, int format = kFormatCurrent);
  /// Writes `roots` and every object they refer to, as one factory block with the roots' list.
  void WriteObjects(const std::vector<KyrOrxObject*>& roots);
  /// Ends the stream and hands its bytes (the misuse error when a block is still open or when a
  /// write of this stream failed).
  std::vector<uint8_t> EndWrite();
  /// Starts reading a stream: checks the container header and takes level, options and format
  /// from it (KyrOrxStreamError 3 when the header is not one this platform writes).
  void BeginRead(const uint8_t* data, std::size_t size);
  /// The same for bytes the caller hands over: the stream reads them where they are, without a
  /// copy of its own.
  void BeginRead(std::vector<uint8_t>&& bytes);
  /// Reads the factory block into `target` and answers the root objects, in the order written
  /// (the implementation objects, each with one reference held by `target`).
  std::vector<KyrOrxObject*> ReadObjects(KyrGeoFactory& target);
  /// Stream format (kFormatCurrent or an old format).
  int GetFormat() const { return format_; }

  // Factory blocks and lists of linked objects inside records of operators.
  /// Opens a factory block for writing: objects referred to by the lists written until the close
  /// are written as records of the block. `factory` is the factory of those objects.
  void OpenFactoryForWrite(KyrGeoFactory* factory, int mode);
  void CloseFactoryForWrite();
  /// Opens the next factory block for reading: its records are read into `factory` first.
  void OpenFactoryForRead(KyrGeoFactory* factory, int mode);
  void CloseFactoryForRead();
  /// While reading: whether the next field is a factory block (a reader of a record whose
  /// layout changed tells the newer layout from the older one by it).
  bool NextIsFactoryBlock() const;
  /// Starts a new scope of reference blocks: the blocks that follow neither refer to nor find
  /// the objects of the reference blocks before (a stream starts with one scope).
  void NewReferenceScope();
  /// Names objects that both ends of a transfer hold, by position, in the current scope of
  /// reference blocks: written, `objects`[i] is recorded under the tag i + 1, which no other
  /// object of those blocks takes; read, a record of tag i + 1 whose type is that of `objects`[i]
  /// and that is read into its factory is that object (not made again, its fields not read), as
  /// for an object an earlier reference block read. Null entries name nothing.
  void SetSharedReferences(const std::vector<KyrOrxObject*>& objects);
  /// Writes a list of objects as references of the open block.
  void WriteListOfLinkedObjects(const KyrListPtrKyrIOrxObject& objects, const char* label,
                                int flag);
  /// Reads a list written by WriteListOfLinkedObjects (resolved to interfaces, null kept).
  void ReadListOfLinkedObjects(KyrListPtrKyrIOrxObject& objects, const char* label, int flag);

  // What the objects' writers call (on the object being written).
  /// Announces `count` linked objects of `writer`'s record. `flag` is the compact flag of the
  /// modeler's stream: passed through and stored, it changes nothing in this layout.
  void WriteLinkedObjectsCount(const KyrOrxObject* writer, int count, int flag);
  /// Writes one linked object (null allowed) of the record; `owner` is the writing object's
  /// public interface, or null: this stream does not use it (the record being written is the
  /// owner), so a writer need not fetch its tie for it. More calls than announced raise the
  /// misuse error.
  void WriteObject(const KyrIOrxObject* owner, const KyrOrxObject* object, const char* label,
                   int flag);
  void WriteObject(const KyrIOrxObject* owner, const KyrIOrxObject* object, const char* label,
                   int flag);
  /// Writes a null link.
  void WriteObject(const KyrIOrxObject* owner, std::nullptr_t, const char* label, int flag) {
    WriteObject(owner, static_cast<const KyrOrxObject*>(nullptr), label, flag);
  }
  /// The number of linked objects of the record being read (`compact` as for the writer).
  int ReadLinkedObjectsCount(int compact);
  /// Marks the linked objects of the record being read as consumed.
  void SkipRemainingLinkedObjectsToRead();
  /// Skips what is left of the fields of the record being read: a reader that stops reading on
  /// purpose says so, since the fields a reader leaves otherwise are refused.
  void SkipRemainingFieldsToRead();
  /// `object`, a linked object of the record being read, checked to be of the platform type
  /// `code` (KyrOrxValidObject; `user` is the reader's interface): answers it, or null for a null
  /// link (the reader reports what it misses). A link to an object of another class is the
  /// stream error kBadReference naming the record and `label`.
  KyrIOrxObject* ValidLinkedObject(KyrIOrxObject* object, unsigned int code,
                                   const KyrIOrxObject* user, const char* label) const;
  /// Counts a linked object that a reader drops without a report of its own (a null link where
  /// an object is required, skipped as its record says); GetDroppedLinkCount tells how many since
  /// BeginRead, so that a caller can tell a complete read from one that lost parts.
  void CountDroppedLink() { ++droppedLinks_; }
  int GetDroppedLinkCount() const { return droppedLinks_; }
  /// Raises the stream error `number` naming the record being read (or the stream when no record
  /// is being read) and `what`.
  [[noreturn]] void FailInRecord(int number, const char* what) const;
  /// Goes back to the first field of the record being read.
  void ResetToObjectUnstreaming();
  /// Whether writing `object` (or anything, for null) is allowed: true in this platform.
  bool IsAllowedToStream(const KyrOrxObject* object = nullptr) const;
  /// Writes and reads surface limits as one field (label "SurLimits" by the callers).
  void WriteSurLimits(const KyrSurLimits& limits, const char* label);
  void ReadSurLimits(KyrSurLimits& limits, const char* label);

  // Transaction, incremental saves, registrations.
  /// Whether `object` is written by the current stream (it is in the closure being written).
  bool IsOfCurrentStreamTransaction(const KyrOrxObject* object) const;
  /// Whether the stream is an incremental save (off unless SetIncrementalSave).
  bool IsIncrementalSave() const { return incremental_; }
  /// The global data of the incremental save, null when none.
  KyrOrxIncrementalStreamGlobalData* GetIncrementalStreamGlobalData() const { return global_; }
  /// Makes the stream an incremental save with `data` (not owned; null for none).
  void SetIncrementalSave(bool on, KyrOrxIncrementalStreamGlobalData* data);
  /// The reading state that suppresses the unlinking of useless geometry when objects pass
  /// between the stream and memory (the topology model's hook then leaves its vertices' macro
  /// points as they are); off unless set.
  bool IsUselessGeometryUnlinkSkipped() const { return skipUselessUnlink_; }
  void SetUselessGeometryUnlinkSkipped(bool on) { skipUselessUnlink_ = on; }
  /// Registration of geometry utilities (the modeler's registration switch; off by default).
  bool IsGeomUtilRegistrationOn() const { return geomUtilOn_; }
  void SetGeomUtilRegistration(bool on) { geomUtilOn_ = on; }
  void RegisterGeomUtil(unsigned int type);
  void RegisterGeomUtil(unsigned int type, int flags, int tag);
  /// Number of registrations made (tests).
  int GetGeomUtilRegistrationCount() const { return geomUtilCount_; }
  /// The stream's error report: a reader tells the stream of an object found inconsistent.
  void ReportError(const KyrOrxObject* object);
  int GetErrorReportCount() const { return errorReports_; }

  // Model-level blocks (level 1013 and above). A cell record registers its cell when the cell
  // has lying-on or sharpness data; once the records of a factory block are written, the model's
  // writer gets the registered cells of each kind and writes their data in one section of the
  // block, between its records and its fields:
  //   raw byte 'M', UChar "ModelBlock" (the kind), ULong "NbCells", then the model's block.
  // A reader finds the sections once every record of the block is read, and hands each one to the
  // model's reader with its number of cells. A block without registered cells has no section, so
  // the streams written before the sections existed read as they did.
  static constexpr int kModelBlockLyingOn = 0;
  static constexpr int kModelBlockSharpness = 1;
  using ModelBlockWriter = void (*)(int kind, KyrOrxContainer* root,
                                    KyrOrxObjectHashTable& cells, KyrOrxStream& stream);
  using ModelBlockReader = void (*)(int kind, KyrOrxContainer* root, KyrOrxStream& stream,
                                    unsigned int count);
  /// The model's check of what a factory block made, run once every record of the block and its
  /// model-level and attribute sections are read: it refuses (throws) a block whose objects do
  /// not make a sound model, and may recompute what the records hold as caches. `made` holds the
  /// objects the block's records made, in record order.
  using ReadCheck = void (*)(const std::vector<KyrOrxObject*>& made, KyrOrxStream& stream);
  /// Installs the model's check (a later call replaces it; null for none).
  static void SetReadCheck(ReadCheck check);
  /// Installs the model's writer and reader (a later call replaces them; null for none). Without
  /// a writer the registered cells are dropped: the block has no section.
  static void SetModelBlockHandlers(ModelBlockWriter writer, ModelBlockReader reader);
  /// Registers `cell` for the model-level block `kind` of the factory block being written (or
  /// read: registrations made while reading are dropped). Null, an unknown kind or a cell
  /// registered already change nothing.
  void RegisterModelBlockCell(int kind, KyrOrxObject* cell);
  /// The cells registered for `kind` so far (null for an unknown kind).
  KyrOrxObjectHashTable* GetRegisteredModelBlockCells(int kind) const;
  /// The tag the innermost block being written gives `object` (0 when none).
  int GetStreamTag(const KyrOrxObject* object) const;
  /// The table of read positions kept for the readings of this stream (sharpness records).
  KyrOrxHashTable** GetReadPositionsTable() { return &readPositions_; }

  // Objects of the stream.
  /// The object of the stream (or of the target factory) with this tag, null when none.
  KyrOrxObject* ExtFindObjectFromTag(int tag) const;
  /// The reading state of `object` (kStateUnknown for an object not of this stream).
  int GetObjectState(const KyrOrxObject* object) const;
  /// Removes from `target` every object not in `before` (the objects a failed reading made) and
  /// forgets their reading states. They go as a group, as the factory's close removes everything
  /// (KyrOrxContainer::RemoveGroup), so that links a damaged file left one-sided go too; the
  /// objects of `before` stay. Throws nothing but the error of a member not built yet: an error
  /// raised while the objects are cleared is dropped.
  void RemoveMadeObjects(KyrGeoFactory& target, const std::vector<KyrOrxObject*>& before);
  /// The stream this implementation serves (what objects' Stream and UnStream receive).
  KyrOrxStream& GetStream() const { return *stream_; }
  void SetStream(KyrOrxStream* stream) { stream_ = stream; }

 private:
  // The implementation's own state (records of the open block, reference checks, reading maps).
  struct Block;
  struct RecordOut;
  struct RecordIn;
  int ReferTo(Block& block, const KyrOrxObject* object);
  void WriteRecord(Block& block, const KyrOrxObject* object, int tag);
  // One pass over the records of a block being closed.
  void WriteRecords(Block& block);
  // Whether an object the block's records were told was not of the transaction has been named by
  // the block since.
  bool TransactionGrew(const Block& block) const;
  // Takes the block back to its first `roots` pending objects, the objects the pass named known
  // to the transaction, for another pass.
  void StartRecordsAgain(Block& block, std::size_t roots);
  // The model-level cells registered so far, by kind, and their restoration.
  using ModelCellsSnapshot = std::array<std::vector<KyrOrxObject*>, 2>;
  ModelCellsSnapshot SnapshotModelCells() const;
  void RestoreModelCells(const ModelCellsSnapshot& snapshot);
  // Gives their tags to the linked objects `record` has named since the last call.
  void TagLinkedObjects(Block& block, RecordOut& record);
  // Finishes the oldest record of `block` waiting to be finished: gives its linked objects their
  // tags and puts its bytes with the block's records.
  void FinishOldestRecord(Block& block);
  // Finishes every record of `block` (of every block being written) waiting to be finished, in
  // writing order: what the stream answers about the objects it writes, and what a record's
  // finishing changes, is then what it would be had each record been finished at once. Every
  // member a record's writer may call, other than its fields and linked objects, calls it first.
  void FinishWaitingRecords(Block& block);
  void FinishAllWaitingRecords() const;
  KyrOrxObject* Resolve(int tag) const;
  Block* InnermostBlock(bool writing) const;
  void DropBlocks();
  // Checks the container header of the stream just started and takes its level, options and
  // format.
  void ReadContainerHeader();
  /// Refuses a whole stream one of whose records neither the root list nor a link of another
  /// record or attribute names (the stream error kBadReference naming the record), unless a
  /// link of the stream is null: the reader that met it tells that loss (ReadObjects does not
  /// check a read whose readers made a null report or dropped a link, for the same reason).
  void CheckEveryRecordReached();
  KyrOrxStream* stream_ = nullptr;
  KyrGeoFactory* target_ = nullptr;
  bool broken_ = false;  // a write failed: EndWrite refuses to hand out the bytes
  KyrOrxStreamObjectStates states_;  // the reading state of each object read
  int format_ = kFormatCurrent;
  bool incremental_ = false;
  KyrOrxIncrementalStreamGlobalData* global_ = nullptr;
  bool geomUtilOn_ = false;
  bool skipUselessUnlink_ = false;
  int geomUtilCount_ = 0;
  int referenceBlocksClosed_ = 0;  // reference blocks closed since the stream began
  int errorReports_ = 0;
  int droppedLinks_ = 0;
  std::vector<Block*> blocks_;
  // The records of the reference blocks closed so far: the tag of each object when writing
  // (and the highest of them), the object of each tag when reading.
  std::unordered_map<const KyrOrxObject*, int32_t> referenceTagOf_;
  std::unordered_map<int32_t, const KyrOrxObject*> referenceObjectOf_;
  int32_t referenceMaxTag_ = 0;
  std::unordered_map<int32_t, KyrOrxObject*> referenceRead_;
  // The cells registered for the model-level blocks, by kind, and the read positions table.
  KyrOrxObjectHashTable* modelCells_[2] = {nullptr, nullptr};
  KyrOrxHashTable* readPositions_ = nullptr;
  void DropModelBlockCells();
  // Writes the sections of the registered cells into `out` (the block's records are written).
  void WriteModelBlocks(std::vector<uint8_t>& out);
  // Reads the sections at the read position of the block's fields.
  void ReadModelBlocks(KyrGeoFactory* factory);
  // The attributes of `object` (tagged `tag`) that have a record of their own, kept for the
  // block's attribute sections; their linked objects are referred to (written) with the block.
  void RecordStreamAttributes(Block& block, const KyrOrxObject* object, int tag);
  // Writes the block's attribute sections into `out`, after its model-level sections.
  void WriteAttributeSections(Block& block, std::vector<uint8_t>& out);
  // Reads the attribute sections at the read position of the block's fields.
  void ReadAttributeSections();
};
