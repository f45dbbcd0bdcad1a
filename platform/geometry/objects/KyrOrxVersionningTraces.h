#pragma once

#include <string>

class KyrSoftwareConfiguration;

/// The versioning-trace level of the process: above 1, operators write the configurations they
/// are given and give back to the standard output. 0 (no traces) unless a test sets it
/// (KyrOrxVersionningTraceHooks::SetTraces); this platform reads no switch for it.
int KyrOrxVersionningTraces();

/// When the versioning-trace level is above 1, writes `text` and a line end to the standard
/// output (KyrOrxOutput::GetOut), then the configuration's dump (none for a null one); nothing
/// otherwise.
void KyrOrxTraceConfiguration(const char* text, const KyrSoftwareConfiguration* configuration);

/// The platform's update of its versioning state when a configuration is handed to an operator;
/// `origin` says who hands it (null is the empty text). This platform keeps no versioning state
/// beyond the configurations themselves: the update only keeps the origin of the last call,
/// which KyrOrxVersionningTraceHooks::LastUpdateOrigin reads back.
void KyrOrxUpdateConfiguration(KyrSoftwareConfiguration* configuration, const char* origin);

/// Test hooks of the versioning traces and updates (nothing else in this platform sets them).
namespace KyrOrxVersionningTraceHooks {
/// Sets the level that KyrOrxVersionningTraces answers.
void SetTraces(int level);
/// The origin text of the last KyrOrxUpdateConfiguration ("" before any, or after
/// ForgetUpdates).
std::string LastUpdateOrigin();
void ForgetUpdates();
}  // namespace KyrOrxVersionningTraceHooks
