#pragma once

/// Process-wide settings of the platform that govern operator warnings.
///
/// The forced warning mode: when the environment variable "KyrOrx_Warning_ForceMode" holds 701,
/// 702 or 703 when first asked, every operator checks its warnings against that mode (see the
/// operators' AppendWarning); otherwise no mode is forced. The internal check mode: on when the
/// environment variable "KyrOrxInternalDS" is set to anything but "0" when first asked. Both
/// are read once per process; tests force them through KyrOrxWarningSettingsHooks.

/// The forced warning mode, or `noneValue` when no mode is forced.
int GetKyrOrxWarningForceMode(int noneValue);
/// Whether the platform's internal check mode is on.
bool IsOrxInternalDS_Activated();

namespace KyrOrxWarningSettingsHooks {
/// Forces the forced warning mode to `mode` (-1: no mode forced; -2: back to the environment).
void ForceWarningMode(int mode);
/// Forces the internal check mode: 1 on, 0 off, -1 back to the environment.
void ForceInternalDS(int answer);
}  // namespace KyrOrxWarningSettingsHooks
