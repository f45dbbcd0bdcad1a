/*
 * Holds the process-wide chain recording settings in file-local variables, which the functions
 * below read and write directly. Directory and name are copied when set, so the caller's buffer
 * need not outlive the call.
 */
#include "KyrPGMChain.h"

#include <string>

namespace {
int chainRecordMode = 0;
bool chainRecordAuthorized = false;
int chainRecordDepth = 1;
std::string chainRecordDirectory;
std::string chainRecordName;
}  // namespace

int KyrOrxChainRecordParams::GetMode() { return chainRecordMode; }
void KyrOrxChainRecordParams::SetMode(int mode) { chainRecordMode = mode; }
bool KyrOrxChainRecordParams::_IsAuthorized() { return chainRecordAuthorized; }
void KyrOrxChainRecordParams::SetAuthorized(bool on) { chainRecordAuthorized = on; }
int KyrOrxChainRecordParams::GetDepthToRecord() { return chainRecordDepth; }
void KyrOrxChainRecordParams::SetDepthToRecord(int depth) { chainRecordDepth = depth; }

// The pointer aims into the stored string, so a later SetRecordDirectory may invalidate it.
const char* KyrOrxChainRecordParams::GetRecordDirectory() {
  return chainRecordDirectory.empty() ? nullptr : chainRecordDirectory.c_str();
}

void KyrOrxChainRecordParams::SetRecordDirectory(const char* directory) {
  // Null is mapped to "" first, because a std::string must not be assigned a null pointer.
  chainRecordDirectory = directory ? directory : "";
}

// Unlike the directory, an unset name reads as "", not null.
const char* KyrOrxChainRecordParams::GetRecordName() { return chainRecordName.c_str(); }
void KyrOrxChainRecordParams::SetRecordName(const char* name) { chainRecordName = name ? name : ""; }
