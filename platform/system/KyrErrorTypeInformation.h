#pragma once

/// The information on error type that an error may carry beside its message: a code that the
/// error's maker sets to say what kind of failure it reports, handed on to the diagnoses made
/// from the error (KyrOrxDiagnosis::SetInformationOnErrorType). An error class that carries it
/// derives from this class as well as from its KyrError class; an error that does not carry it
/// has none, which reads as 0. The codes are the makers' own.
class KyrErrorTypeInformation {
 public:
  virtual ~KyrErrorTypeInformation() = default;

  /// The code, 0 until set.
  int GetInformationOnErrorType() const { return information_; }
  /// Sets the code.
  void SetInformationOnErrorType(int information) { information_ = information; }

  /// The information on error type of `error` (any polymorphic error object): its code when it
  /// carries one, else 0.
  template <class Error>
  static int Of(const Error& error) {
    const auto* carried = dynamic_cast<const KyrErrorTypeInformation*>(&error);
    return carried ? carried->information_ : 0;
  }

 private:
  int information_ = 0;
};
