#pragma once

/// Raises the model's internal error: a KyrTopObjInternalError with `code` (0x20001 operation not
/// available, 0x20002 wrong dimension, 0x20009 invalid upward model ...), recording the source
/// file and line of the call. Never returns. Use through KYR_VQ_THROW_MODEL_ERROR(code).
[[noreturn]] void KyrVqThrowModelError(int code, const char* file, int line);

/// Raises the model's internal error `code` at the place of the call.
#define KYR_VQ_THROW_MODEL_ERROR(code) KyrVqThrowModelError((code), __FILE__, __LINE__)
