#pragma once

class KyrBody;
class KyrGeoFactory;
class KyrTopData;
class KyrTopOperator;

/// Brings `body` back to a clean model state after an operator used the boolean engine on it:
/// the touched state of each of its shells and their faces is recomputed, then the engine's
/// cleaner runs on the body for `op`. Nothing for a null body or a body without domain.
void KyrBooleanCleanerForOperator(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body,
                                  KyrTopOperator* op);
/// The domains of `source` activated in `target` when both are bodies of this model; else
/// nothing.
void ActivateDomainsInAnotherBodyTool(KyrBody* source, KyrBody* target);
