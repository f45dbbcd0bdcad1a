#pragma once

#include <cstdint>

/// The codes of the model's internal error (KyrTopObjInternalError) and the situation in which
/// the model raises each. The model never raises 0x20004, 0x2000e or 0x20011 with its internal
/// error; the subdivision engine raises codes of the same block with its own error class.
enum KyrVqModelErrorCode : uint32_t {
  /// The operation is not available for this object (a member the class does not implement, a
  /// missing container, a location a face does not accept, a missing or non-similar transform).
  KyrVqModelErrorNotAvailable = 0x20001,
  /// An object of the wrong dimension, or a base-class member that only a subclass implements.
  KyrVqModelErrorWrongDimension = 0x20002,
  /// An object that is not a domain, or a domain whose dimension differs from the cell's.
  KyrVqModelErrorNotADomain = 0x20003,
  /// Geometry not defined yet (an edge without curve, a vertex without point).
  KyrVqModelErrorNoGeometry = 0x20005,
  /// Several candidates where one is expected.
  KyrVqModelErrorSeveralCandidates = 0x20006,
  /// A consistency assertion failed: the generic failure of the model, its tools and checks.
  KyrVqModelErrorAssertion = 0x20007,
  /// Working data missing or not computable (allocation failure, operator not initialised).
  KyrVqModelErrorMissingData = 0x20008,
  /// Invalid input or context (inconsistent streamed data, unexpected count, frozen cells merged,
  /// an upward link that breaks the model, a negative index in a typed array).
  KyrVqModelErrorInvalidInput = 0x20009,
  /// An evaluation cannot be done (tangent without curve, normal without surface...).
  KyrVqModelErrorEvaluation = 0x2000a,
  /// An orientation that is neither 1 nor -1, or a face without its surface data.
  KyrVqModelErrorOrientation = 0x2000b,
  /// An argument value that the member does not accept.
  KyrVqModelErrorBadArgument = 0x2000c,
  /// A domain location that the container refuses.
  KyrVqModelErrorLocationRefused = 0x2000d,
  /// An index out of range, or lists of different lengths.
  KyrVqModelErrorIndexOutOfRange = 0x2000f,
  /// Inconsistent links or arguments (an object of another body, a cell outside its container,
  /// an open loop where a closed one is needed, a frozen object added...).
  KyrVqModelErrorInconsistentLinks = 0x20010,
  /// An iterator used without a current object.
  KyrVqModelErrorNoCurrentObject = 0x20012,
  /// Vertex parameters asked of an edge without curve.
  KyrVqModelErrorNoEdgeCurve = 0x20013
};

/// The source position with which the model's internal-error exit throws.
inline constexpr const char* kKyrVqModelErrorSource = "Topology/KyrVqModelError";

/// The model's internal-error exit: throws a KyrTopObjInternalError carrying `code` (one of
/// KyrVqModelErrorCode), with the source position "Topology/KyrVqModelError" (line 0) and no
/// parameter. Never returns.
[[noreturn]] void KyrVqThrowModelError(uint32_t code);

/// The same error with the source file and line of the caller recorded instead, for the places
/// that want the failing line in the error's text. Used through KYR_VQ_THROW_MODEL_ERROR(code).
[[noreturn]] void KyrVqThrowModelError(int code, const char* file, int line);

/// Raises the model's internal error `code` at the place of the call.
#define KYR_VQ_THROW_MODEL_ERROR(code) KyrVqThrowModelError((code), __FILE__, __LINE__)
