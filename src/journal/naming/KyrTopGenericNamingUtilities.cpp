/*
 * Defines the single static list that the reordering functions share.
 */
#include "KyrTopGenericNamingUtilities.h"

KyrListPtrListPOfKyrCell KyrTopGenericNamingUtilities::_ReoderingResult;
