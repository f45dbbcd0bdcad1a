#pragma once

#include <cstdint>

/// The kind of boolean operation applied on a volume adjacent to a face shared by the two
/// operands of a dynamic boolean. The model interfaces give the values; the topology layer only
/// stores them, streams them as 16-bit integers and takes 2 before a value is read.
enum AdjVolOperationType : int32_t {};
