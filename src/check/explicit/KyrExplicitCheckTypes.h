#pragma once

#include <cstdint>

/// The number of an anomaly kind of the explicit checks, 0 to 122 (see the anomaly factory,
/// KyrExplicitCheck_CreateAnomaly). Reports also carry 0 for the check-up's internal events and
/// 9999 for a name the catalogue does not know.
using KyrOrxExplicitCheckAnomaly = int32_t;

/// The label of an anomaly parameter, 1 to 75 (see
/// KyrVqExplicitCheckServices::KyrExplicitLabelParameter_FromLabelToString).
using KyrExplicitLabelParameter = int32_t;

/// The meaning of one value of an explicit-check report, 0 to 104 (see
/// KyrVqExplicitCheckServices::GetTypeOfValueInStr).
using KyrVqExplicitCheckValueType = short;

/// The severity of an explicit-check report: 1 warning, 2 error.
using KyrExplicitCheckSeverity = int32_t;

/// Result codes of the explicit checks.
constexpr int kKyrExplicitCheckSuccess = 0;
constexpr unsigned kKyrExplicitCheckFailure = 0x80004005u;
