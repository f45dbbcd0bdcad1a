#pragma once

/// The level that the running session's software configuration gives for `name`; missing
/// session parameters or configuration raise the engine's internal error.
int KyrSubdGroupLevel(const char* name);

class KyrSoftwareConfiguration;
/// The running session's software configuration; missing: the engine's internal error.
KyrSoftwareConfiguration* KyrSubdGroupConfiguration();
