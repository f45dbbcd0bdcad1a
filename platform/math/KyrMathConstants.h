#pragma once

/// The ratio of a circle's circumference to its diameter, to double precision.
inline constexpr double KyrPI = 3.14159265358979323846;
