/*
 * Keeps a numbered collection of typed data pointers that can be copied and streamed. Each entry
 * has one heap record holding its number; the queue keeps the records in order, and two tables map
 * the record to the data and to its type. Access by number therefore finds the record first and
 * then reads the tables. The records and types are owned here, while the data pointers are not
 * freed on replacement or clearing and are shared by copies.
 */
#include "KyrtfoDynMetaData.h"

#include "KyrError.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxStream.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoQueue.h"

KYR_DEFINE_POOL(KyrtfoDynMetaData, kyrorxPoolTEMP, 16)

namespace {
[[noreturn]] void MetaDataError(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrtfoDynMetaData", line), "KyrtfoDynMetaData",
           line);
}

// A transformation is written as its twelve coefficients (the matrix by rows, then the
// translation), the first under the field's label.
void WriteTransformation(KyrOrxStream& stream, const KyrMathTransformation& t) {
  double c[12];
  t.GetCoef(c);
  // Only the first coefficient carries the label, and ReadTransformation must use the same labels
  // in the same order.
  for (int i = 0; i < 12; ++i) stream.WriteDouble(c[i], i == 0 ? "MathTransfo" : "");
}

void ReadTransformation(KyrOrxStream& stream, KyrMathTransformation& t) {
  double c[12];
  for (int i = 0; i < 12; ++i) stream.ReadDouble(c[i], i == 0 ? "MathTransfo" : "");
  // The constructor takes the matrix by columns and the coefficients are stored by rows, hence the
  // steps of three. For instance c[1], first row and second column, becomes the first component of
  // the second vector.
  t = KyrMathTransformation(KyrMathVector(c[0], c[3], c[6]), KyrMathVector(c[1], c[4], c[7]),
                            KyrMathVector(c[2], c[5], c[8]), KyrMathVector(c[9], c[10], c[11]));
}
}  // namespace

KyrtfoDynMetaData::KyrtfoDynMetaData()
    : data_(new KyrOrxHashTableWithAssoc),
      types_(new KyrOrxHashTableWithAssoc),
      keys_(new KyrtfoQueue) {}

// Delegating first makes the containers that CopyFrom fills. It also means that the destructor
// runs if CopyFrom throws.
KyrtfoDynMetaData::KyrtfoDynMetaData(const KyrtfoDynMetaData& other) : KyrtfoDynMetaData() {
  CopyFrom(other);
}

KyrtfoDynMetaData& KyrtfoDynMetaData::operator=(const KyrtfoDynMetaData& other) {
  // Without this test a self-assignment would clear the source before copying it.
  if (this != &other) {
    Clear();
    CopyFrom(other);
  }
  return *this;
}

KyrtfoDynMetaData::~KyrtfoDynMetaData() {
  // Clear reads all three containers, so it has to come before their deletion.
  Clear();
  delete data_;
  delete types_;
  delete keys_;
}

void KyrtfoDynMetaData::Clear() {
  while (void* record = keys_->Pop()) {
    auto* key = static_cast<int32_t*>(record);
    // The type is found through its record, so it must be freed before the record. The data
    // pointer is left alone.
    delete static_cast<int32_t*>(types_->LocateAssoc(key));
    delete key;
  }
  data_->RemoveAll();
  types_->RemoveAll();
  lastKey_ = 0;
}

void KyrtfoDynMetaData::CopyFrom(const KyrtfoDynMetaData& other) {
  for (void* r = other.keys_->Next(nullptr); r; r = other.keys_->Next(r)) {
    const int32_t key = *static_cast<int32_t*>(r);
    if (key < 1) continue;
    // The lookup uses the other object's own record; AttachData then makes a new record here for
    // the same number.
    void* data = other.data_->LocateAssoc(r);
    auto* type = static_cast<int32_t*>(other.types_->LocateAssoc(r));
    if (!data || !type) MetaDataError(__LINE__);
    AttachData(data, key, *type);
  }
  lastKey_ = other.lastKey_;
}

// Entries are found by number, walking the queue from the front.
int32_t* KyrtfoDynMetaData::FindKey(int key) const {
  // The tables are looked up with the record pointer and not with the number, so every access by
  // number takes this linear walk.
  for (void* r = keys_->Next(nullptr); r; r = keys_->Next(r))
    if (*static_cast<int32_t*>(r) == key) return static_cast<int32_t*>(r);
  return nullptr;
}

int KyrtfoDynMetaData::AttachData(void* data, int type) {
  if (!data_ || !types_ || !data) return -1;
  // One above the highest number used: after entries 1 and 7 the next is 8. A result of -1 means
  // that nothing was attached.
  const int key = lastKey_ + 1;
  AttachData(data, key, type);
  return key;
}

void KyrtfoDynMetaData::AttachData(void* data, int key, int type) {
  if (!data_ || !types_ || !data || key < 1) return;
  // A number already in use keeps its record and its place in the queue; only its data and type
  // change.
  if (int32_t* record = FindKey(key)) {
    if (!data_->Locate(record) || !types_->Locate(record)) MetaDataError(__LINE__);
    data_->ReplaceAssoc(record, data);
    // The old type is freed before ReplaceAssoc, after which the table would no longer lead to it.
    delete static_cast<int32_t*>(types_->LocateAssoc(record));
    types_->ReplaceAssoc(record, new int32_t(type));
    return;
  }
  auto* record = new int32_t(key);
  keys_->Push(record);
  data_->Insert(record, data);
  types_->Insert(record, new int32_t(type));
  // An explicit number can only raise the counter: attaching 3 when the last is 7 leaves 7.
  if (key > lastKey_) lastKey_ = key;
}

void* KyrtfoDynMetaData::GetData(int key) const {
  if (!data_ || key < 1) return nullptr;
  int32_t* record = FindKey(key);
  return record ? data_->LocateAssoc(record) : nullptr;
}

void KyrtfoDynMetaData::GetDataAndType(int key, void*& data, int& type) const {
  if (!data_ || !types_ || key < 1) return;
  int32_t* record = FindKey(key);
  // For an unknown number both outputs keep the caller's values, so the caller should set them
  // beforehand.
  if (!record) return;
  data = data_->LocateAssoc(record);
  auto* t = static_cast<int32_t*>(types_->LocateAssoc(record));
  if (t) type = *t;
}

int KyrtfoDynMetaData::GetType(int key) const {
  if (!types_ || key < 1) return -1;
  int32_t* record = FindKey(key);
  auto* t = record ? static_cast<int32_t*>(types_->LocateAssoc(record)) : nullptr;
  return t ? *t : -1;
}

int KyrtfoDynMetaData::Size() const { return static_cast<int>(keys_->Size()); }

void KyrtfoDynMetaData::Stream(KyrOrxStream& stream) const {
  // The layout is the format number 1, the entry count, then number, type and value for each
  // entry. UnStream reads in exactly this order.
  stream.WriteLong(1, "");
  stream.WriteLong(Size(), "");
  for (void* r = keys_->Next(nullptr); r; r = keys_->Next(r)) {
    void* data = data_->LocateAssoc(r);
    if (!data) MetaDataError(__LINE__);
    auto* type = static_cast<int32_t*>(types_->LocateAssoc(r));
    const int32_t kind = type ? *type : 0;
    stream.WriteLong(*static_cast<int32_t*>(r), "");
    stream.WriteLong(kind, "");
    // The type decides how the untyped pointer is read, so it must match what was attached. A type
    // other than these two cannot be streamed and raises an error.
    if (kind == DynMetaData_Boolean)
      stream.WriteBoolean(*static_cast<bool*>(data), "Boolean");
    else if (kind == DynMetaData_MathTransfo)
      WriteTransformation(stream, *static_cast<KyrMathTransformation*>(data));
    else
      MetaDataError(__LINE__);
  }
}

void KyrtfoDynMetaData::UnStream(KyrOrxStream& stream) {
  // Reads only into an empty object. Otherwise it returns before touching the stream, whose
  // position does not move.
  if (!data_ || !types_ || Size() > 0) return;
  int32_t version = 0;
  stream.ReadLong(version, "");
  if (version != 1) MetaDataError(__LINE__);
  int32_t count = 0;
  stream.ReadLong(count, "");
  for (int32_t i = 0; i < count; ++i) {
    int32_t key = 0, type = 0;
    stream.ReadLong(key, "");
    stream.ReadLong(type, "");
    void* data = nullptr;
    if (type == DynMetaData_Boolean) {
      bool* value = new bool(false);
      stream.ReadBoolean(*value, "Boolean");
      data = value;
    } else if (type == DynMetaData_MathTransfo) {
      auto* value = new KyrMathTransformation;
      ReadTransformation(stream, *value);
      data = value;
    } else {
      MetaDataError(__LINE__);
    }
    // The value of an entry numbered below 1 is read and not attached; nobody takes it.
    if (key < 1) {
      // The pointer is untyped, so it is cast back to the type it was created with before
      // deletion.
      if (type == DynMetaData_Boolean) delete static_cast<bool*>(data);
      else delete static_cast<KyrMathTransformation*>(data);
      continue;
    }
    // Keeps the streamed number, so entries are found under the same numbers as before and the
    // counter ends at the highest one.
    AttachData(data, key, type);
  }
}
