#pragma once

class KyrBody;
class KyrGeoFactory;
class KyrTopData;

/// Inserts a closure vertex into the closed wire of `body`: exact topology of this model through
/// the registered topology implementation (-1 without one), other topology through the
/// polyhedral bridge (1 when it cannot be loaded; loading is tried again at the next call).
/// Answers 0 on success, else the operation's answer.
int KyrTopInsertClosureVertex(KyrGeoFactory* factory, KyrBody* body, KyrBody* second,
                              KyrBody*& result, const KyrTopData& data);
/// The same through the registered implementation only, then the live-body data of the inputs
/// carried over into the data's journal when both bodies have a live body.
int KyrTopInsertLiveClosureVertex(KyrGeoFactory* factory, KyrBody* body, KyrBody* second,
                                  KyrBody*& result, const KyrTopData& data);
