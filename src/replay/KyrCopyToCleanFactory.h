#pragma once

#include "KyrListTypes.h"

class KyrGeoFactory;
class KyrSoftwareConfiguration;

/// Copies the objects of a loaded record into a fresh factory, so that a replay runs on a
/// factory holding only what the record brought, with tags from a known first tag on.
///
/// The first tag is the debug integer "CleanFacto_FirstTag" (read once; 0 without debugging), and
/// 101 when it is below 1: the fresh factory first makes and removes first tag minus one
/// placeholder points, so that the copies get tags from the first tag on. The fresh factory has
/// the tolerances of `factory`; the objects are cloned there through a clone manager with
/// `configuration` (may be null), in the order of `objects`.
///
/// On success `factory` becomes the fresh factory (the caller owns it; the former factory and
/// its objects are untouched) and `objects` holds the copies, in the same order (a null entry
/// stays null, after a null report). Nothing happens for a null `factory`. A platform error
/// raised by the copy is flushed: `objects` and `factory` are left as they were and the fresh
/// factory is deleted. Other errors pass through, after the same clean-up.
void CopyToCleanFactory(KyrSoftwareConfiguration* configuration, KyrGeoFactory*& factory,
                        KyrListPtrKyrIOrxObject& objects);

/// The first tag of the copies for the value `value` of "CleanFacto_FirstTag": `value`, or 101
/// when it is below 1.
int CleanFactoryFirstTag(int value);
