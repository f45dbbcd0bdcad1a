#pragma once

// The integrity reports of the face-editing framework: switchable consistency checks that
// report what they find and never change a result.

/// Whether the check `checker` is to run: false while integrity checking is off (the setting
/// "KyrtfoIntegrityChecker" not 0 turns it on), true when no checker filter is set (the setting
/// "KyrtfoIntegritySubChecker"), else true exactly for the checker the filter names. Both settings are read once, and only when
/// the platform's debugging is available. `owner` is not consulted.
bool IsIntegrityActive(const char* checker, const char* owner);

/// Writes one report on the platform's trace output, between line ends: "TFO_INTEGRITY_ERROR"
/// for kind 1, "TFO_INTEGRITY_WARNING" otherwise (kind 2), then " - owner - checker : message".
void DumpIntegrityError(const char* checker, const char* owner, const char* message, int kind);

namespace KyrtfoIntegrityHooks {
/// Reads the two settings again from the environment (tests).
void Reload();
}  // namespace KyrtfoIntegrityHooks
