#pragma once

#include "KyrCrvParam.h"
#include "KyrMathStream.h"

/// Curve parameters in the operators' input records: one Double, the parameter's value, under
/// `label`.
inline void KyrOrxStreamWriteCrvParam(KyrMathStream& stream, const KyrCrvParam& param,
                                      const char* label = "") {
  stream.WriteDouble(param.GetParam(), label);
}

/// Reads back what KyrOrxStreamWriteCrvParam wrote.
inline void KyrOrxStreamReadCrvParam(KyrMathStream& stream, KyrCrvParam& param,
                                     const char* label = "") {
  double value = 0.0;
  stream.ReadDouble(value, label);
  param.SetParam(value);
}
