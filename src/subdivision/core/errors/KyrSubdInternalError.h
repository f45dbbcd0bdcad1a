#pragma once

#include <cstddef>
#include <source_location>
#include <string>

#include "KyrErrDsc.h"
#include "KyrError.h"
#include "KyrOrxPool.h"

class KyrGUID;
class KyrMetaClass;

/// Declares the members that every engine internal error class `Cls` has over its parent:
/// constructors, Setup, CloneSelf, its error table and meta class, and its pooled allocation
/// (TEMP family, 20 objects a block, tagged with the class name).
#define KYR_SUBD_DECLARE_INTERNAL_ERROR(Cls)                                                     \
 public:                                                                                         \
  /** An error with `code`; its message identifier is the code's key in the class table (empty   \
      for a code the table does not hold), its catalogue "KyrTopologicalObjects". */             \
  explicit Cls(unsigned int code);                                                               \
  /** An error with `code`, the message identifier `messageId` and the catalogue `catalog`       \
      (null texts count as empty). */                                                            \
  Cls(unsigned int code, const char* messageId, const char* catalog);                            \
  /** Records the source position and answers the error itself. */                               \
  Cls* Setup(const char* file, int line);                                                        \
  /** A copy of the error from the class pool; null when the pool has no memory. */              \
  KyrError* CloneSelf() const override;                                                          \
  /** The class table and its number of entries, through the two pointers (each may be null). */ \
  void GetErrorTable(unsigned int* count, const KyrErrDsc** table) const override;               \
  /** The class's meta class, made on first call and kept in `meta_object`. */                   \
  static const KyrMetaClass* MetaObject();                                                       \
  /** The class identifier kept by the meta class. */                                            \
  static const KyrGUID& ClassId();                                                               \
  /** Null: error classes are not made by the meta-class factory. */                             \
  static KyrError* CreateItself() { return nullptr; }                                            \
  /** The error itself, typed as its class. */                                                   \
  Cls* Self() { return this; }                                                                   \
  const KyrMetaClass* GetMetaObject() const override;                                            \
  const char* IsA() const override;                                                              \
  const char* ClassName() const override;                                                        \
  bool IsAKindOf(const char* className) const override;                                          \
  KyrError* Clone() const override;                                                              \
  /** Pooled allocation; null when the pool has no memory (nothing is then constructed). */      \
  static void* operator new(std::size_t size) noexcept;                                          \
  static void operator delete(void* p);                                                          \
  /** The class's table of codes. */                                                             \
  static const KyrErrDsc errorTable[];                                                           \
  /** Its number of entries. */                                                                  \
  static const unsigned int errorTableLength;                                                    \
                                                                                                 \
 private:                                                                                        \
  static const KyrMetaClass* meta_object;                                                        \
  static KyrOrxNewMetaBloc* poolHandle_

/// The internal error of the subdivision engine: raised when the engine meets a situation it
/// cannot handle, with a numeric code whose meaning its table gives (0x2000d "Abort",
/// "Impossible situation", is the generic failure; 0x20002 "VirtualMethodCallIllegal" an
/// operation that a kind of engine object does not support). The subclasses name the engine
/// step that failed; each numbers its own codes from 0x20001.
///
/// Errors are thrown by value (KyrSubdBlockThrowInternalError) and caught by reference as
/// KyrSubdInternalError, KyrInternalError or KyrError; copies made by the error handling
/// (CloneSelf, Clone) come from the class pools.
class KyrSubdInternalError : public KyrInternalError {
 public:
  /// An error with `code`; its message identifier is the code's key in the class table (empty
  /// for a code the table does not hold), its catalogue "KyrTopologicalObjects".
  explicit KyrSubdInternalError(unsigned int code);
  /// An error with `code`, the message identifier `messageId` and the catalogue `catalog`
  /// (null texts count as empty).
  KyrSubdInternalError(unsigned int code, const char* messageId, const char* catalog);
  KyrSubdInternalError(const KyrSubdInternalError&) = default;
  KyrSubdInternalError& operator=(const KyrSubdInternalError&) = default;
  ~KyrSubdInternalError() override;

  /// The error code.
  unsigned int GetId() const { return id_; }
  /// The entry of the code in the error's own class table, null when the table has none.
  const KyrErrDsc* GetDescriptor() const;
  /// Records the source position and answers the error itself.
  KyrSubdInternalError* Setup(const char* file, int line);
  /// A copy of the error from its class pool; null when the pool has no memory.
  virtual KyrError* CloneSelf() const;
  /// The class table and its number of entries, through the two pointers (each may be null).
  virtual void GetErrorTable(unsigned int* count, const KyrErrDsc** table) const;

  /// The class's meta class, made on first call (parent: the platform internal error's).
  static const KyrMetaClass* MetaObject();
  /// The class identifier kept by the meta class.
  static const KyrGUID& ClassId();
  /// Null: error classes are not made by the meta-class factory.
  static KyrError* CreateItself() { return nullptr; }
  /// The error itself.
  KyrSubdInternalError* Self() { return this; }
  /// The meta class of the error's class.
  virtual const KyrMetaClass* GetMetaObject() const;
  /// The name of the error's class, as its meta class keeps it ("KyrSubdInternalError").
  virtual const char* IsA() const;
  /// The same name (the platform's class-name query).
  const char* ClassName() const override;
  /// True for the class's own name and the names of its ancestors, the platform's included.
  bool IsAKindOf(const char* className) const override;
  /// The platform's copy query: CloneSelf.
  KyrError* Clone() const override;

  /// Pooled allocation (TEMP family, 20 objects a block, tag "KyrSubdInternalError"); null
  /// when the pool has no memory (nothing is then constructed).
  static void* operator new(std::size_t size) noexcept;
  /// Gives the memory back to the class pool.
  static void operator delete(void* p);

  /// The class's table of codes (17 entries, 0x20001 to 0x20011).
  static const KyrErrDsc errorTable[];
  /// Its number of entries.
  static const unsigned int errorTableLength;

 private:
  static const KyrMetaClass* meta_object;
  static KyrOrxNewMetaBloc* poolHandle_;
  unsigned int id_;
};

/// Throws a KyrSubdInternalError with `code`, with the source position of the caller (`where`
/// is left to its default). This is the common exit of all engine code when a pointer that must
/// be set is null or a state cannot occur. Never returns.
[[noreturn]] void KyrSubdBlockThrowInternalError(
    unsigned int code, std::source_location where = std::source_location::current());
/// The same with the code 0x2000d ("Abort": "Impossible situation").
[[noreturn]] void KyrSubdBlockThrowInternalError(
    std::source_location where = std::source_location::current());
