#include "KyrDisconnectEngine.h"

KyrDisconnectEngine::KyrDisconnectEngine() = default;
KyrDisconnectEngine::~KyrDisconnectEngine() = default;

int KyrDisconnectEngine::IsContainedCB(void*, int, void**) { return 0; }

int KyrDisconnectEngine::IsSetEnclosingCB(int, void**, short*, int, void**) { return 0; }

int KyrDisconnectEngine::IsMatterInsideCB(int, void**, int*) { return 0; }

void KyrDisconnectEngine::CandidateDiscoCellsCB(int, void**, BasicList*) {}

void KyrDisconnectEngine::DumpCB(void*) {}
