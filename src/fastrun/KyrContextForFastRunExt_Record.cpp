// The record of the fast-run context in an operator's replay record: written at version 10,
// read at every version from 1 to 10, and the comparison of a replayed run's statuses with the
// reference values read from the record.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrContextForFastRunExt.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrString.h"
#include "KyrTopData.h"
#include "KyrUnicodeString.h"
#include "KyrVqBody.h"

namespace {

// This is both the version written and the highest one accepted on reading. ReadInput and
// ReadListsOfInputs also compare with it to select the version 10 layout, while ReadOldResults
// serves versions 1 to 9. Raising it alone would leave a version 10 record without a branch for
// its old result.
constexpr short kRecordVersion = 10;
// FindObject hands these codes to IsATypeOf, so that an object of another type is refused before
// the cast to a body or a cell.
constexpr unsigned int kBodyTypeCode = 0x8000004;
constexpr unsigned int kCellTypeCode = 0x8010004;
// The smallest size of one field of each kind in the stream: its kind byte and its payload.
constexpr uint32_t kULongFieldBytes = 5;
constexpr uint32_t kLongFieldBytes = 5;
constexpr uint32_t kBooleanFieldBytes = 2;
constexpr uint32_t kShortFieldBytes = 3;

// The tag under which the record names an object: its tag in its factory (0 for none).
uint32_t TagOf(const KyrIOrxObject* object) {
  // A null object, an object without implementation and a tag that is not above 0 all give 0.
  // FindObject turns 0 back into null, so an empty position in a list survives writing and
  // reading.
  const KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl && impl->GetTag() > 0 ? static_cast<uint32_t>(impl->GetTag()) : 0u;
}

// Tag 0 and tags above INT32_MAX are refused before the cast to int, which could otherwise give a
// negative tag. An object of another type also gives null, so callers see the same result for no
// object, an unknown tag and a wrong type.
KyrOrxObject* FindObject(KyrGeoFactory* factory, uint32_t tag, unsigned int code) {
  if (!factory || tag == 0 || tag > INT32_MAX) return nullptr;
  KyrOrxObject* object = factory->FindObjectFromTag(static_cast<int>(tag));
  return object && object->IsATypeOf(code) ? object : nullptr;
}

KyrBody* FindBody(KyrGeoFactory* factory, uint32_t tag) {
  KyrOrxObject* object = FindObject(factory, tag, kBodyTypeCode);
  return object ? dynamic_cast<KyrBody*>(object->GetInterface()) : nullptr;
}

KyrCell* FindCell(KyrGeoFactory* factory, uint32_t tag) {
  KyrOrxObject* object = FindObject(factory, tag, kCellTypeCode);
  return object ? dynamic_cast<KyrCell*>(object->GetInterface()) : nullptr;
}

// A count read from the record sizes what follows: a negative one, or one that announces more
// entries of at least `entryBytes` bytes each than the bytes left, is a damaged record.
int32_t CheckedCount(KyrOrxStream& stream, int64_t count, uint32_t entryBytes, const char* label) {
  // A negative count is tested first because the cast to unsigned would lose its sign. The product
  // is taken in 64 bits, so a large count cannot wrap and pass. With 14 bytes left, 3 entries of 5
  // bytes need 15 and throw, while 2 need 10 and pass.
  if (count < 0 || static_cast<uint64_t>(count) * entryBytes > stream.GetNumberOfBytesToRead()) {
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, label));
  }
  return static_cast<int32_t>(count);
}

int32_t ReadCount(KyrOrxStream& stream, uint32_t entryBytes, const char* label) {
  // Starting at -1 means that a read which leaves the value unchanged is refused as a negative
  // count and not taken for an empty list.
  int32_t count = -1;
  stream.ReadLong(count, label);
  return CheckedCount(stream, count, entryBytes, label);
}

void WriteCellList(KyrOrxStream& stream, const KyrListPtrKyrCell* cells) {
  // A null list and an empty one are kept apart: null writes only false, empty writes true and the
  // count 0. ReadCellList gives them back as a null pointer and as an empty list.
  stream.WriteBoolean(cells != nullptr, "ListPresent");
  if (!cells) return;
  stream.WriteLong(cells->Size(), "NbCells");
  for (KyrCell* cell : *cells) stream.WriteULong(TagOf(cell), "CurrentCellTag");
}

std::unique_ptr<KyrListPtrKyrCell> ReadCellList(KyrOrxStream& stream, KyrGeoFactory* factory) {
  bool present = false;
  stream.ReadBoolean(present, "ListPresent");
  if (!present) return nullptr;
  const int32_t count = ReadCount(stream, kULongFieldBytes, "NbCells");
  auto cells = std::make_unique<KyrListPtrKyrCell>();
  for (int32_t i = 0; i < count; ++i) {
    uint32_t tag = 0;
    stream.ReadULong(tag, "CurrentCellTag");
    // A cell that is not found is appended as null, so the cells after it keep their positions.
    cells->Append(FindCell(factory, tag));
  }
  return cells;
}

void ReadBodies(KyrOrxStream& stream, KyrGeoFactory* factory, int32_t count, const char* label,
                KyrListPtrKyrBody& bodies, std::vector<uint32_t>& tags) {
  for (int32_t i = 0; i < count; ++i) {
    uint32_t tag = 0;
    stream.ReadULong(tag, label);
    // The body and its tag are added together, even when the body is null. The body at position i
    // of the 1-based list therefore has its tag at tags[i - 1], which ReadListsOfInputs relies on.
    bodies.Append(FindBody(factory, tag));
    tags.push_back(tag);
  }
}

// A status read from a record: 0 and 1 stay, anything else is unset.
int StatusOf(short value) { return value == 0 || value == 1 ? value : -1; }

// Body names: the prefix, then " - " and the current name when the body has one.
std::string CurrentName(KyrBody* body) {
  KyrVqBody* implementation = KyrOrxTopologyImpl::GetImplementVqBody(body);
  const KyrUnicodeString* name = implementation ? implementation->GetName() : nullptr;
  return name ? std::string(name->CastToCharPtr()) : std::string();
}

void PutName(KyrBody* body, const std::string& name) {
  KyrVqBody* implementation = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (implementation) implementation->SetName(new KyrUnicodeString(name.c_str()));
}

void NameBody(KyrBody* body, const std::string& prefix) {
  if (!body) return;
  // The old name is kept behind the prefix, so a second call lengthens it: "Pad" named twice with
  // "OldResult" becomes "OldResult - OldResult - Pad". Callers therefore first test that the
  // context has no inputs or no old result yet.
  const std::string current = CurrentName(body);
  PutName(body, current.empty() ? prefix : prefix + " - " + current);
}

std::string Numbered(const char* prefix, int position) {
  return std::string(prefix) + std::to_string(position);
}

// The last position (1-based) of `tags` that holds `tag`, 0 when none.
int LastPositionOfTag(const std::vector<uint32_t>& tags, uint32_t tag) {
  // The index is unsigned, so the loop runs from the size down to 1 and reads at i - 1. For the
  // tags 7, 9, 7 the tag 7 gives 3, and an empty vector gives 0.
  for (std::size_t i = tags.size(); i > 0; --i)
    if (tags[i - 1] == tag) return static_cast<int>(i);
  return 0;
}

// The last position of `bodies` whose body carries `tag`, 0 when none.
int LastPositionOfTag(const KyrListPtrKyrBody& bodies, uint32_t tag) {
  for (int i = bodies.Size(); i >= 1; --i)
    if (bodies[i] && TagOf(bodies[i]) == tag) return i;
  return 0;
}

// Reads a topological-data record and hands over its journal (null when none).
std::unique_ptr<KyrOrxJournalList> ReadJournal(KyrOrxStream& stream, KyrGeoFactory* factory) {
  KyrTopData data;
  data.UnStream(factory, stream, 1);
  return std::unique_ptr<KyrOrxJournalList>(data.GetJournal());
}

// Splits the trace setting at its commas and looks for a field that begins with `prefix`. A longer
// field such as "KOifImprouvementX" also matches, but a field with a blank after the comma does
// not. Empty fields are passed over, so an empty setting gives false.
bool HasTraceField(const char* prefix) {
  const std::string text = KyrDebugUtilitiesForFastUpdate::Get_FastRun_Traces().CastToCharPtr();
  const std::string wanted(prefix);
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find(',', start);
    const std::string field =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!field.empty() && field.compare(0, wanted.size(), wanted) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// The text ends the parenthesis that CheckStatusForReplay opens with " (ref", which gives for
// example " (ref Possible)".
const char* FastRunStatusText(int status) {
  return status == KyrFastRunPossible     ? " Possible)"
         : status == KyrFastRunImpossible ? " Impossible)"
                                          : " Unset)";
}

const char* SmartificationStatusText(int status) {
  return status == KyrSmartificationDone         ? " Done)"
         : status == KyrSmartificationImpossible ? " Impossible)"
                                                 : " Unset)";
}

KyrString Number(int value) { return KyrString(std::to_string(value).c_str()); }

}  // namespace

// Writing.

void KyrContextForFastRunExt::WriteInput(KyrOrxStream& stream, KyrGeoFactory* factory) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (!impl || !factory) KyrOrxnull();
  // The count is taken once and serves both the header and the loop at the end, so the two use the
  // same number.
  const int nbInternal = GetNbInternalContextForFastRun();
  stream.WriteShort(kRecordVersion, "iCtxVersion");
  stream.WriteShort(static_cast<short>(nbInternal), "NbInternalContexts");
  stream.WriteShort(static_cast<short>(GetStatus()), "");
  stream.WriteShort(static_cast<short>(GetSmartificationStatus()), "");
  stream.WriteLong(oldInputs_.Size(), "nbOldInputBodies");
  // A null body is written as tag 0 and not left out, because the reader expects as many tags as
  // the count announces and pairs inputs by position.
  for (KyrBody* body : oldInputs_) stream.WriteULong(TagOf(body), "OldInputBodyTag");
  stream.WriteLong(oldInputCells_.Size(), "NbLists");
  for (KyrListPtrKyrCell* cells : oldInputCells_) WriteCellList(stream, cells);
  stream.WriteLong(newInputs_.Size(), "nbNewInputBodies");
  for (KyrBody* body : newInputs_) stream.WriteULong(TagOf(body), "NewInputBodyTag");
  stream.WriteULong(TagOf(_OldOutput), "OldOutputBodyTag");
  WriteCellList(stream, oldOutputCells_);
  // The flag tells ReadOldResult whether a topological record follows. Without it the reader could
  // not tell the start of a journal from the completed flag.
  stream.WriteBoolean(_OldJournal != nullptr, "");
  if (_OldJournal) {
    _OldJournal->Tass();
    KyrTopData data(_OldJournal->GetConfiguration(), _OldJournal);
    data.Stream(factory, stream);
  }
  stream.WriteBoolean(journalCompleted_ != 0, "");
  WriteFastLevelToStream(impl);
  stream.WriteLong(GetSmartLevel(), "");
  for (int i = 1; i <= nbInternal; ++i) {
    int resultID = 0;
    KyrContextForFastRunExt* internal = GetInternalContextForFastRunExt(i, resultID);
    if (!internal) {
      KyrOrxOutput::GetOut() << "Error in KyrContextForFastRunExt::WriteInput: "
                                "InternalContextThis = NULL.\n";
      KyrOrxnull();
      continue;
    }
    // The result ID comes first because ReadInput looks up the internal context by it, not by its
    // position. The record after it has the same layout as this one, with its own version and its
    // own internal contexts.
    stream.WriteLong(resultID, "ResultID");
    internal->WriteInput(stream, factory);
    internal->Release();
  }
}

// Gathers the bodies of this context and of its internal ones, each body once. `count` is
// increased and not reset, so it adds up over the recursion. New inputs A, B, old inputs B, C and
// old result D append A, B, C, D to an empty list and raise the count by 4.
void KyrContextForFastRunExt::WriteFastRunBodies(int& count, KyrListPtrKyrIOrxObject& objects) {
  auto add = [&](KyrBody* body) {
    if (!body || objects.Locate(static_cast<KyrIOrxObject*>(body)) != 0) return;
    objects.Append(body);
    ++count;
  };
  for (KyrBody* body : newInputs_) add(body);
  for (KyrBody* body : oldInputs_) add(body);
  add(GetOldResult(1));
  const int nbInternal = GetNbInternalContextForFastRun();
  for (int i = 1; i <= nbInternal; ++i) {
    int resultID = 0;
    KyrContextForFastRunExt* internal = GetInternalContextForFastRunExt(i, resultID);
    if (!internal) continue;
    internal->WriteFastRunBodies(count, objects);
    internal->Release();
  }
}

void KyrContextForFastRunExt::WriteFastLevelToStream(KyrOrxStreamImpl* stream) {
  if (!stream) {
    KyrOrxnull();
    return;
  }
  int fastSize = 0;
  double percentage = 0.0;
  // The level is asked for only when the fast run is possible. Otherwise 0 and 0.0 are written,
  // because the reader takes both fields whatever the status is.
  if (GetStatus() == KyrFastRunPossible) fastSize = GetFastLevel(nullptr, &percentage);
  stream->WriteLong(fastSize, "");
  stream->WriteDouble(percentage, "");
}

void KyrContextForFastRunExt::ReadFastLevelFromStream(KyrOrxStreamImpl* stream) {
  if (!stream) {
    KyrOrxnull();
    return;
  }
  int32_t fastSize = -1;
  double percentage = -1.0;
  stream->ReadLong(fastSize, "");
  stream->ReadDouble(percentage, "");
  StoreFastLevelComingFromStream(fastSize);
  StoreFastLevelPercentageComingFromStream(percentage);
}

// Reading.

void KyrContextForFastRunExt::ReadInput(KyrOrxStream& stream, KyrGeoFactory* factory) {
  if (!factory || !stream.GetImpl()) KyrOrxnull();
  short version = -1;
  // The version decides which fields follow. Each of them must be read in the order it was
  // written, even when its value is then dropped, because the next read starts where the last one
  // ended.
  stream.ReadShort(version, "iCtxVersion");
  if (version < 1 || version > kRecordVersion) KyrOrxnull();

  int nbInternal = 0;
  bool onlyInternalRecords = false;
  if (version >= 7) {
    short count = -1;
    stream.ReadShort(count, "NbInternalContexts");
    if (count < 0) {
      KyrOrxOutput::GetOut() << "Error in KyrContextForFastRunExt::ReadInput: "
                                "NbInternalContexts < 0.\n";
      KyrOrxnull();
      count = 0;
    }
    // Each internal record holds at least its result ID and its version.
    nbInternal =
        CheckedCount(stream, count, kLongFieldBytes + kShortFieldBytes, "NbInternalContexts");
    if (nbInternal >= 1) StoreNbOldResultsComingFromStream(nbInternal);
    // Only version 7 can meet this test. With internal contexts, such a record goes straight from
    // the count to the internal records, so the outer context has no fields of its own to read.
    onlyInternalRecords = nbInternal != 0 && version < 8;
  }

  if (!onlyInternalRecords) {
    short status = -1;
    stream.ReadShort(status, "");
    StoreFastRunStatusComingFromStream(StatusOf(status));
    // Version 6 holds this status with each old result, where ReadOldResults reads it. Versions 1
    // to 4 have none, and the status in the context is then left as it was.
    if (version == 5 || version >= 7) {
      short smartification = -1;
      stream.ReadShort(smartification, "");
      StoreSmartificationStatusComingFromStream(StatusOf(smartification));
    }
    if (version == 1 || version == 2) ReadPairsOfInputs(stream, factory);
    if (version >= 3) ReadListsOfInputs(stream, factory, version);
    if (version == kRecordVersion) ReadOldResult(stream, factory, nbInternal);
    if (version >= 1 && version <= 9) ReadOldResults(stream, factory, version, nbInternal);
    if (version >= 2) ReadFastLevelFromStream(stream.GetImpl());
    // Version 4 already has the smart level, although the smartification status only comes with
    // version 5. Version 6 is left out because its levels stand with the old results.
    if (version >= 4 && version != 6) {
      int32_t smartLevel = -1;
      stream.ReadLong(smartLevel, "");
      StoreSmartLevelComingFromStream(smartLevel);
    }
  }

  for (int i = 1; i <= nbInternal; ++i) {
    int32_t resultID = 0;
    stream.ReadLong(resultID, "ResultID");
    KyrContextForFastRunExt* internal = GetInternalContextForFastRunExt(resultID);
    if (!internal) {
      // The record of a result without context is still read, into a context of its own, so
      // that the fields after it are read where they are.
      KyrOrxnull();
      internal = new KyrContextForFastRunExt();
    }
    // The mode must be passed on before the nested read, because the Store methods test it to
    // choose between the current and the reference values.
    internal->SetReadingReferenceResult(GetReadingReferenceResult());
    internal->ReadInput(stream, factory);
    internal->Release();
  }

  // These settings reach the internal contexts too, since each of them is read through this same
  // method.
  SetUnstreamedFromAReplayFile(1);
  SetIgnoreAttributeManagement(1);
  SetDoJournalCompletion(0);
}

// Versions 1 and 2: the inputs as pairs of tags. A pair already at the same position of both
// input lists is not added again.
void KyrContextForFastRunExt::ReadPairsOfInputs(KyrOrxStream& stream, KyrGeoFactory* factory) {
  const int32_t count = ReadCount(stream, 2 * kULongFieldBytes, "nbInputBodies");
  for (int32_t pair = 0; pair < count; ++pair) {
    uint32_t oldTag = 0;
    uint32_t newTag = 0;
    stream.ReadULong(oldTag, "OldInputBodyTag");
    stream.ReadULong(newTag, "NewInputBodyTag");
    KyrBody* oldBody = FindBody(factory, oldTag);
    KyrBody* newBody = FindBody(factory, newTag);
    // Position 0 stands for "not there yet". With A at 1 in the old list and B at 1 in the new
    // one, the pair (A, B) gives p = q = 1 and is skipped, while (A, C) gives 1 and 0 and is
    // added. Two null bodies give 0 and 0 while the lists are short of the count, and are added.
    int p = LastPositionOfTag(oldInputs_, oldTag);
    if (!oldBody) p = oldInputs_.Size() == count ? oldInputs_.Size() : 0;
    int q = LastPositionOfTag(newInputs_, newTag);
    if (!newBody) q = newInputs_.Size() == count ? newInputs_.Size() : 0;
    // Once either list has reached the announced count, the remaining pairs are still read from
    // the stream but no longer added.
    if (oldInputs_.Size() < count && newInputs_.Size() < count) {
      if (!((p >= 1 || q >= 1) && p == q)) AddInput(oldBody, newBody);
    }
  }
}

// Version 3 and later: the old inputs, their cells to follow (version 10) and the new inputs
// as lists. They are taken only into a context that has no inputs yet.
void KyrContextForFastRunExt::ReadListsOfInputs(KyrOrxStream& stream, KyrGeoFactory* factory,
                                                short version) {
  // Both tests are made before either list is set, so setting the new inputs cannot change what is
  // decided for the old ones.
  const bool hadOldInputs = oldInputs_.Size() > 0;
  const bool hadNewInputs = newInputs_.Size() > 0;
  KyrListPtrKyrBody oldBodies;
  std::vector<uint32_t> oldTags;
  const int32_t nbOld = ReadCount(stream, kULongFieldBytes, "nbOldInputBodies");
  ReadBodies(stream, factory, nbOld, "OldInputBodyTag", oldBodies, oldTags);
  // The old inputs must be named before the new ones, because the naming of a body present in both
  // lists looks for "OldInput" in its name.
  if (!hadOldInputs) {
    for (int i = 1; i <= oldBodies.Size(); ++i) NameBody(oldBodies[i], Numbered("OldInput.", i));
  }
  std::vector<std::unique_ptr<KyrListPtrKyrCell>> cellLists;
  if (version == kRecordVersion) {
    const int32_t nbLists = ReadCount(stream, kBooleanFieldBytes, "NbLists");
    for (int32_t i = 0; i < nbLists; ++i) cellLists.push_back(ReadCellList(stream, factory));
  } else {
    // Versions before 10 hold no cell lists. One null list for each old input keeps the lists of
    // cells and of bodies the same length.
    cellLists.resize(static_cast<std::size_t>(nbOld));
  }
  KyrListPtrKyrBody newBodies;
  std::vector<uint32_t> newTags;
  const int32_t nbNew = ReadCount(stream, kULongFieldBytes, "nbNewInputBodies");
  ReadBodies(stream, factory, nbNew, "NewInputBodyTag", newBodies, newTags);
  if (!hadNewInputs) {
    for (int j = 1; j <= newBodies.Size(); ++j) {
      KyrBody* body = newBodies[j];
      if (!body) continue;
      // A body at the same position in both lists is an unchanged input: "Pad" at 2 became
      // "OldInput.2 - Pad" and is now "Input.2 - Pad". At 1 in the old list and 2 in the new one
      // it becomes "NewInput.2 - OldInput.1 - Pad".
      if (LastPositionOfTag(oldTags, newTags[static_cast<std::size_t>(j - 1)]) == j) {
        std::string name = CurrentName(body);
        const std::size_t at = name.find("OldInput");
        if (at != std::string::npos) name.replace(at, 8, "Input");
        PutName(body, name);
      } else {
        NameBody(body, Numbered("NewInput.", j));
      }
    }
    SetSubstitueNewInputList(newBodies);
  }
  if (!hadOldInputs) {
    KyrListPtrListPOfKyrCell lists;
    for (const auto& cells : cellLists) lists.Append(cells.get());
    PrivateSetSubstitueOldInputList(oldBodies, &lists);
  }
}

// Version 10: the old result with its cells to follow, its journal and the completed flag.
void KyrContextForFastRunExt::ReadOldResult(KyrOrxStream& stream, KyrGeoFactory* factory,
                                            int nbInternal) {
  uint32_t tag = 0;
  stream.ReadULong(tag, "OldOutputBodyTag");
  KyrBody* body = FindBody(factory, tag);
  std::unique_ptr<KyrListPtrKyrCell> cells = ReadCellList(stream, factory);
  bool journalPresent = false;
  stream.ReadBoolean(journalPresent, "");
  std::unique_ptr<KyrOrxJournalList> journal;
  if (journalPresent) journal = ReadJournal(stream, factory);
  bool completed = false;
  stream.ReadBoolean(completed, "");
  // This test comes after the last read, so that a context that already has an old result still
  // leaves the stream at the fast level that follows.
  if (_OldOutput || _OldJournal) return;
  NameBody(body, "OldResult");
  if (nbInternal == 0) PrivateSetOldResult(body, cells.get(), journal.get(), completed ? 1 : 0);
}

// Versions 1 to 9: the old results with their journals (several of them in version 6, each
// with its smartification status and smart level).
void KyrContextForFastRunExt::ReadOldResults(KyrOrxStream& stream, KyrGeoFactory* factory,
                                             short version, int nbInternal) {
  uint32_t nbResults = 1;
  if (version == 6) {
    stream.ReadULong(nbResults, "Number of results");
    // Each result takes at least its ID and its body tag, 10 bytes, so the check bounds the loop
    // before it starts.
    CheckedCount(stream, nbResults, 2 * kULongFieldBytes, "Number of results");
  }
  for (uint32_t r = 1; r <= nbResults; ++r) {
    uint32_t resultID = 1;
    if (version == 6) stream.ReadULong(resultID, "ResultID");
    uint32_t tag = 0;
    stream.ReadULong(tag, "OldOutputBodyTag");
    KyrBody* body = FindBody(factory, tag);
    // Below version 9 there is no flag and a journal record is expected for each result, hence the
    // starting value true.
    bool journalPresent = true;
    if (version >= 9) stream.ReadBoolean(journalPresent, "");
    std::unique_ptr<KyrOrxJournalList> journal;
    if (journalPresent) journal = ReadJournal(stream, factory);
    if (!_OldOutput && !_OldJournal) {
      NameBody(body, "OldResult");
      if (version < 7 || nbInternal == 0) {
        SetOldResult(body, journal.get(), static_cast<int>(resultID));
      }
    }
    if (version == 6) {
      short smartification = -1;
      int32_t smartLevel = -1;
      stream.ReadShort(smartification, "");
      stream.ReadLong(smartLevel, "");
      // Each result of version 6 brings its own status and level, but only those of the first are
      // kept. The others are read to reach the next result.
      if (r == 1) {
        StoreSmartificationStatusComingFromStream(StatusOf(smartification));
        if (GetReadingReferenceResult()) SetSmartLevelStoredForReplay(smartLevel);
      }
    }
  }
}

// Values read: current values, or reference values while a reference result is read.

void KyrContextForFastRunExt::StoreFastRunStatusComingFromStream(int status) {
  if (GetReadingReferenceResult()) {
    SetStatusStoredForReplay(status);
  } else {
    SetStatus(static_cast<KyrFastRunStatus>(status));
  }
}

void KyrContextForFastRunExt::StoreSmartificationStatusComingFromStream(int status) {
  if (GetReadingReferenceResult()) {
    SetSmartificationStatusStoredForReplay(static_cast<KyrSmartificationStatus>(status));
  } else {
    SetSmartificationStatus(static_cast<KyrSmartificationStatus>(status));
  }
}

// Outside a reference read the size is dropped: CheckStatusForReplay takes the current size from
// GetFastLevel and only the reference from what is stored here.
void KyrContextForFastRunExt::StoreFastLevelComingFromStream(int size) {
  if (GetReadingReferenceResult()) SetFastJournalSizeStoredForReplay(size);
}

void KyrContextForFastRunExt::StoreFastLevelPercentageComingFromStream(double percentage) {
  if (GetReadingReferenceResult()) SetFastLevelPercentageStoredForReplay(percentage);
}

void KyrContextForFastRunExt::StoreSmartLevelComingFromStream(int level) {
  if (GetReadingReferenceResult()) SetSmartLevelStoredForReplay(level);
}

// Unlike the values above, this number is set in both reading modes.
void KyrContextForFastRunExt::StoreNbOldResultsComingFromStream(int n) { SetNbOldResults(n); }

// Replay check.

unsigned char KyrContextForFastRunExt::CheckStatusForReplay(KyrOrxOutput& output, KyrString& text) {
  (void)output;
  // Normally a better value than the reference is only reported in the text. With this trace field
  // it also makes the answer 0.
  const bool koIfImprovement = HasTraceField("KOifImprouvement");
  const int status = GetStatus();
  text.Append(status == KyrFastRunPossible     ? "FastRunPossible"
              : status == KyrFastRunImpossible ? "FastRunImpossible"
                                               : "FastRunUnset");
  unsigned char answer = 1;
  // Any difference of status gives 0, even from unset or impossible to possible. The trace field
  // plays no part here.
  if (status != GetStatusStoredForReplay()) {
    text.Append(" (ref");
    text.Append(FastRunStatusText(GetStatusStoredForReplay()));
    answer = 0;
  }
  if (status == KyrFastRunPossible) {
    double percentage = -1.0;
    const int fast = GetFastLevel(nullptr, &percentage);
    if (fast >= 0) {
      text.Append(" | FastJournal size : ");
      text.Append(Number(fast));
      const int reference = GetFastJournalSizeStoredForReplay();
      if (fast != reference) {
        text.Append(" (ref ");
        text.Append(Number(reference));
        text.Append(")");
        // A smaller journal size than the reference is a loss. Against a reference of 10, a size
        // of 8 gives 0, while 12 adds " (ref 10)" and leaves the answer alone unless improvements
        // count as failures.
        if (fast < reference || koIfImprovement) answer = 0;
      }
    }
    if (percentage >= 0.0) {
      text.Append(" | Fast/Old : ");
      text.Append(FormatTwoDecimalsCut(percentage));
      text.Append("%");
      const double reference = GetFastLevelPercentageStoredForReplay();
      const double difference = percentage - reference;
      // A negative reference means that there is none to compare with. Differences within 0.01 are
      // ignored: 42.505 against 42.50 passes, while 42.48 is 0.02 lower and gives 0.
      if (reference >= 0.0 && (difference > 0.01 || difference < -0.01)) {
        text.Append(" (ref ");
        text.Append(FormatTwoDecimalsCut(reference));
        text.Append("%)");
        if (difference < -0.01 || koIfImprovement) answer = 0;
      }
    }
  }
  const int smartification = GetSmartificationStatus();
  text.Append(smartification == KyrSmartificationDone         ? " | SmartifDone"
              : smartification == KyrSmartificationImpossible ? " | SmartifImpossible"
                                                              : " | SmartifUnset");
  const int smartificationReference = GetSmartificationStatusStoredForReplay();
  if (smartification != smartificationReference) {
    // Leaving an unset reference counts as an improvement, whichever status is reached. A change
    // from a reference that was done or impossible gives 0.
    if (smartificationReference != KyrSmartificationUnset || koIfImprovement) answer = 0;
    text.Append(" (ref");
    text.Append(SmartificationStatusText(smartificationReference));
  }
  const int smartLevel = GetSmartLevel();
  const int smartLevelReference = GetSmartLevelStoredForReplay();
  // When neither run has a smart level, nothing about it is added to the text. If only the current
  // one is missing, the text shows for example "-1 (ref 2)" and the answer becomes 0.
  if (smartLevel < 0 && smartLevelReference < 0) return answer;
  text.Append(" | SmartLevel : ");
  text.Append(Number(smartLevel));
  if (smartLevelReference >= 0 && smartLevelReference != smartLevel) {
    text.Append(" (ref ");
    text.Append(Number(smartLevelReference));
    text.Append(")");
    if (smartLevel < smartLevelReference || koIfImprovement) answer = 0;
  }
  return answer;
}
