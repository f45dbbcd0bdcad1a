/*
 * Passes the constructor arguments unchanged to the forwarding base, which builds the embedded
 * record from them; the behaviour comes from that base.
 */
#include "KyrCheckDiagnosisImpl.h"

KyrCheckDiagnosisImpl::KyrCheckDiagnosisImpl(KyrIOrxObject* associated, unsigned char mustThrow,
                                             unsigned char mustDump,
                                             KyrCheckDiagnosis::MessageId id,
                                             const char* specificMessage)
    : KyrCheckDiagnosisForward(associated, mustThrow, mustDump, id, specificMessage) {}

KyrCheckDiagnosisImpl::~KyrCheckDiagnosisImpl() = default;
