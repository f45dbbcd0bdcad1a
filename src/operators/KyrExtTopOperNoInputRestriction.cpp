/*
 * Gives an operator an extension that never blocks it: every run answers 1 without doing work, and
 * polyhedral inputs are accepted.
 */
#include "KyrExtTopOperNoInputRestriction.h"

KyrExtTopOperNoInputRestriction::KyrExtTopOperNoInputRestriction(KyrTopOperator* op)
    : KyrExtTopOperator(op) {}

int KyrExtTopOperNoInputRestriction::RunOperator() { return 1; }

int KyrExtTopOperNoInputRestriction::RunExactOperator() { return 1; }

int KyrExtTopOperNoInputRestriction::RunPolyOperator() { return 1; }

bool KyrExtTopOperNoInputRestriction::Is_PolyInputs_Allowed() { return true; }
