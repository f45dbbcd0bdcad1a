#pragma once

/// The face-editing layer's integer switch reader: atoi of the variable `name` when it is set,
/// else `defaultValue`.
int GetTFOProjectIntegerEnv(int defaultValue, const char* name);
