#pragma once

#include <exception>
#include <string>
#include <vector>

/// Base of the platform's error hierarchy. Errors are thrown as C++ exceptions by value (through
/// KYR_THROW, which records the source file and line) and caught by class, by reference. A handler
/// that deals with an error calls Flush() on it; one that cannot rethrows it with `throw;`.
class KyrError : public std::exception {
 public:
  /// An error with a message identifier (may be empty) and a message catalogue name (may be empty).
  explicit KyrError(std::string messageId = {}, std::string catalog = {});
  ~KyrError() override;
  KyrError(const KyrError&) = default;
  KyrError& operator=(const KyrError&) = default;

  /// Name of the error class ("KyrError" here); each subclass answers its own.
  virtual const char* ClassName() const;
  /// Whether the error is of the named class or of one of its subclasses.
  virtual bool IsAKindOf(const char* className) const;
  /// A heap copy of the error with its dynamic class, owned by the caller (error histories).
  virtual KyrError* Clone() const;

  /// Records where the error is thrown (done by KYR_THROW).
  void SetSource(const char* file, int line);
  const char* GetSourceFile() const { return file_; }
  int GetSourceLine() const { return line_; }

  /// The message identifier and its catalogue ("KyrTopologicalObjects" and the like).
  const std::string& GetMessageId() const { return messageId_; }
  const std::string& GetCatalog() const { return catalog_; }
  /// Free parameters of the message (a member name, a class name...), in order.
  void AddParameter(std::string value) { parameters_.push_back(std::move(value)); }
  const std::vector<std::string>& GetParameters() const { return parameters_; }

  /// Readable text: class, message identifier, parameters and source position.
  std::string GetText() const;
  const char* what() const noexcept override;

  /// Marks the error as handled. An error is a value, so there is nothing to free; Flush() is
  /// kept so that a handler says in the code that it consumed the error.
  void Flush() { flushed_ = true; }
  bool IsFlushed() const { return flushed_; }

 private:
  std::string messageId_;
  std::string catalog_;
  std::vector<std::string> parameters_;
  const char* file_ = nullptr;
  int line_ = 0;
  bool flushed_ = false;
  mutable std::string what_;
};

/// Internal failure (a broken invariant of the code, not of the input).
class KyrInternalError : public KyrError {
 public:
  using KyrError::KyrError;
  const char* ClassName() const override;
  bool IsAKindOf(const char* className) const override;
  KyrError* Clone() const override;
};

/// Failure caused by the input of an operation.
class KyrInputError : public KyrError {
 public:
  using KyrError::KyrError;
  const char* ClassName() const override;
  bool IsAKindOf(const char* className) const override;
  KyrError* Clone() const override;
};

/// The platform's out-of-memory error (an allocation that must succeed did not).
class KyrOrxNoMoreMemory : public KyrError {
 public:
  KyrOrxNoMoreMemory();
  const char* ClassName() const override;
  bool IsAKindOf(const char* className) const override;
  KyrError* Clone() const override;
};

/// Throws `error` after recording the source position. Used through KYR_THROW.
template <class E>
[[noreturn]] void KyrThrow(E error, const char* file, int line) {
  error.SetSource(file, line);
  throw error;
}

/// Throws an error object with the current source file and line.
#define KYR_THROW(error) ::KyrThrow((error), __FILE__, __LINE__)

/// Declares the three class-identity overrides of an error class whose parent is `Parent`.
#define KYR_DECLARE_ERROR_CLASS()                            \
  const char* ClassName() const override;                   \
  bool IsAKindOf(const char* className) const override;     \
  KyrError* Clone() const override

/// Defines those overrides for class `Cls` with parent `Parent`.
#define KYR_DEFINE_ERROR_CLASS(Cls, Parent)                                         \
  const char* Cls::ClassName() const { return #Cls; }                               \
  bool Cls::IsAKindOf(const char* className) const {                                \
    return KyrErrorNameIs(#Cls, className) || Parent::IsAKindOf(className);         \
  }                                                                                 \
  KyrError* Cls::Clone() const { return new Cls(*this); }

/// Whether two class names are equal (null never matches).
bool KyrErrorNameIs(const char* a, const char* b);
