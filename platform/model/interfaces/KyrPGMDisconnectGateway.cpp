/*
 * Defines the gateway's construction and destruction out of line; neither does any work of its
 * own.
 */
#include "KyrPGMDisconnectGateway.h"

KyrPGMDisconnectGateway::KyrPGMDisconnectGateway() = default;
KyrPGMDisconnectGateway::~KyrPGMDisconnectGateway() = default;
