#pragma once

#include <cstdint>

#include "KyrOrxPool.h"

class KyrOrxHashTableWithAssoc;
class KyrOrxStream;
class KyrtfoQueue;

/// The types of data that the stream form of KyrtfoDynMetaData knows.
enum DynMetaData_OBJECT_TYPE : int {
  DynMetaData_Boolean = 1,      ///< a boolean (one byte), stream label "Boolean"
  DynMetaData_MathTransfo = 2,  ///< a KyrMathTransformation, stream label "MathTransfo"
};

/// Numbered slots that face-editing operators attach to their data: each holds an untyped data
/// pointer with a type code, kept in the order of attachment, with a stream form for booleans
/// and transformations. The object owns its key and type records and its tables, never the
/// data: attached data stays the caller's, and data read by UnStream goes to whoever takes it.
///
/// Errors: the invalid-internal-data error (file "KyrtfoDynMetaData") for a stream version
/// other than 1, a type other than 1 and 2 in the stream form, an entry without data when
/// streamed or copied, and an entry known to one table and not to the other.
class KyrtfoDynMetaData {
 public:
  KYR_DECLARE_POOL();
  KyrtfoDynMetaData();
  /// The same entries, in the same order, in records of its own (entries numbered below 1 are
  /// not copied).
  KyrtfoDynMetaData(const KyrtfoDynMetaData& other);
  KyrtfoDynMetaData& operator=(const KyrtfoDynMetaData& other);
  /// Frees the records and tables; the data stays.
  virtual ~KyrtfoDynMetaData();

  /// Writes version 1, the count, then key, type and value of each entry in order.
  virtual void Stream(KyrOrxStream& stream) const;
  /// Reads entries into an empty object (nothing is read into one that has entries).
  virtual void UnStream(KyrOrxStream& stream);

  /// Attaches `data` (not owned) with `type` under the next number and answers it; -1 for
  /// null data.
  int AttachData(void* data, int type);
  /// Attaches `data` with `type` under `key` (at least 1), replacing the data and type of an
  /// entry of that number; nothing for null data or a key below 1.
  void AttachData(void* data, int key, int type);
  /// The data of entry `key`; null when none.
  void* GetData(int key) const;
  /// Sets `data` and `type` of entry `key`; leaves them as they were when there is none.
  void GetDataAndType(int key, void*& data, int& type) const;
  /// The type of entry `key`; -1 when none.
  int GetType(int key) const;
  /// The number of entries.
  int Size() const;

 private:
  int32_t* FindKey(int key) const;
  void Clear();
  void CopyFrom(const KyrtfoDynMetaData& other);

  KyrOrxHashTableWithAssoc* data_ = nullptr;
  KyrOrxHashTableWithAssoc* types_ = nullptr;
  KyrtfoQueue* keys_ = nullptr;
  int32_t lastKey_ = 0;
};
